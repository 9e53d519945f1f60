/*
 * Writes the demo exam courseware together with its companion audio. PaperWriter assembles each of
 * the two papers: English and Chinese lines go into two running texts, the exam stream records one
 * run per line, and each question's blank is stored as an offset into its own text. DemoExam
 * supplies fixed passage times. WriteDemoExam tries to speak the three passage texts into an MP3
 * and uses the measured times when that works; otherwise it writes ten seconds of silence and
 * keeps the fixed times.
 */
#include "tools/qelgen/demo_exam.h"

#include <array>
#include <string_view>

#include "tools/qelgen/container.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/speech.h"

namespace vane::qelgen {
namespace {

// A paper written line by line: English lines into text 1, Chinese lines
// into text 2, each its own run; a question's blank is the middle of the
// "( )" in its line.
class PaperWriter {
public:
    explicit PaperWriter(std::u16string title) { paper_.title = std::move(title); }

    // Lines are appended with no separator, and the run length is cast to 8 bits, so a line must
    // stay within 255 code units.
    PaperWriter& English(std::u16string_view line) {
        paper_.text1 += line;
        paper_.stream.Text1({static_cast<std::uint8_t>(line.size())});
        return *this;
    }
    PaperWriter& Chinese(std::u16string_view line) {
        paper_.text2 += line;
        paper_.stream.Text2({static_cast<std::uint8_t>(line.size())});
        return *this;
    }
    // The blank offset is taken before the line is appended: the length of the chosen text so far,
    // plus the position of "( )", plus one to land on its space. After "Listen and choose." (18
    // units), question 1 has "( )" at 7, giving offset 26. Question 7 goes into the Chinese text
    // after 25 units with "( )" at 9, giving 35. The line must contain "( )".
    PaperWriter& Question(std::u16string_view line, ExamQuestionPlan question, bool inChinese = false) {
        const std::u16string& text = inChinese ? paper_.text2 : paper_.text1;
        question.blankInText2 = inChinese;
        question.blankOffset = static_cast<std::uint16_t>(text.size() + line.find(u"( )") + 1);
        paper_.questions.push_back(question);
        return inChinese ? Chinese(line) : English(line);
    }
    ExamStream& Stream() { return paper_.stream; }
    // Closes the stream, attaches the explanation groups and returns the paper by value; the
    // writer's work ends here.
    ExamPaperPlan Finish(std::vector<std::vector<std::u16string>> explanations) {
        paper_.stream.End();
        paper_.explanationGroups = std::move(explanations);
        return paper_;
    }

private:
    ExamPaperPlan paper_;
};

// right is the 1-based position of the correct option. Question 1's answer, goes, is option B,
// hence 2.
ExamQuestionPlan Choice(std::uint8_t right, std::uint8_t group, std::uint8_t points) {
    ExamQuestionPlan question;
    question.right = right;
    question.group = group;
    question.points = points;
    return question;
}

// A true-or-false question reuses the choice fields: true is answer 1 and false is answer 2, with
// choice turned off.
ExamQuestionPlan TrueOrFalse(bool isTrue, std::uint8_t group, std::uint8_t points) {
    ExamQuestionPlan question = Choice(isTrue ? 1 : 2, group, points);
    question.choice = false;
    return question;
}

ExamPaperPlan FirstPaper() {
    PaperWriter paper(u"第一卷 Listening and reading");
    paper.Stream().Passage(0);
    paper.English(u"Listen and choose.").Chinese(u"听录音，选择正确答案。");
    paper.Question(u"1. Tom ( ) to school by bus every day.", Choice(2, 1, 5))
        .English(u"   A. go   B. goes   C. going   D. gone")
        .Chinese(u"汤姆每天乘公共汽车上学。");
    paper.Question(u"2. There are ( ) apples on the table.", Choice(3, 2, 5))
        .English(u"   A. much   B. a little   C. many   D. any")
        .Chinese(u"桌子上有许多苹果。");
    paper.Stream().Passage(2).Picture(0);
    paper.English(u"Look at the picture and choose.").Chinese(u"看图选择。");
    paper.Question(u"3. The boy is ( ) football in the park.", Choice(4, 3, 10))
        .English(u"   A. play   B. plays   C. played   D. playing")
        .Chinese(u"男孩正在公园里踢足球。");
    paper.Stream().NoPassage();
    paper.Question(u"4. ( ) you help me, please?", Choice(1, 0, 5))
        .English(u"   A. Can   B. Must   C. Need   D. Should")
        .Chinese(u"你能帮我一下吗？");
    // The nonzero groups used above run 1 to 3, matching the three explanation groups given here
    // in order; question 4 uses group 0.
    return paper.Finish({
        {u"主语 Tom 是第三人称单数，一般现在时的动词要加 -s。"},
        {u"apples 是可数名词复数，用 many 修饰。", u"much 和 a little 修饰不可数名词。"},
        {u"is 加现在分词构成现在进行时。"},
    });
}

ExamPaperPlan SecondPaper() {
    PaperWriter paper(u"第二卷 True or false");
    paper.Stream().Passage(4).KeepLinesOpen();
    paper.English(u"Read and judge: ").English(u"true or false.");
    paper.Stream().CloseLines();
    paper.Chinese(u"阅读并判断正误。");
    paper.Question(u"5. The sun rises in the west. ( )", TrueOrFalse(false, 1, 5))
        .Chinese(u"太阳从西方升起。");
    paper.Question(u"6. Water freezes at 0 \u00B0C. ( )", TrueOrFalse(true, 2, 5))
        .Chinese(u"水在零摄氏度结冰。");
    paper.Stream().NoPassage().Picture(1);
    paper.English(u"7. Beijing is the capital of China.")
        .Question(u"北京是中国的首都。( )", TrueOrFalse(true, 0, 5), true);
    return paper.Finish({
        {u"太阳从东方升起，在西方落下。"},
        {u"在标准大气压下，水在 0 \u00B0C 结冰。"},
    });
}

// What each passage of the passage table says, in its order.
constexpr std::array<std::u16string_view, 3> kPassageTexts = {
    u"Tom goes to school by bus every day. There are many apples on the table.",
    u"Look at the picture. The boy is playing football in the park.",
    u"The sun rises in the east. Water freezes at zero degrees.",
};
// Length of the silent fallback audio, long enough for the fixed passages, whose latest end is 9
// s.
constexpr std::uint32_t kSilentAudioMs = 10000;

}  // namespace

bool WriteDemoExam(const std::filesystem::path& courseware, bool& spoken) {
    ExamPlan exam = DemoExam();
    const std::vector<std::u16string> texts(kPassageTexts.begin(), kPassageTexts.end());
    // The audio sits beside the courseware with the extension swapped, so exam.qel gives exam.mp3.
    const std::filesystem::path audio = std::filesystem::path(courseware).replace_extension(".mp3");
    const std::optional<std::vector<SpokenSentence>> timings = SpeakToMp3(texts, audio);
    spoken = timings.has_value();
    if (spoken) {
        exam.passages.clear();
        for (const SpokenSentence& passage : *timings) {
            exam.passages.push_back(passage.startTenths);
            // Each passage becomes a start and an end in tenths, with the end rounded up. A start
            // of 40 with 4510 ms of speech ends at 40 + 46 = 86.
            exam.passages.push_back(static_cast<std::uint16_t>(passage.startTenths + (passage.speechMs + 99) / 100));
        }
    } else if (!WriteFileBytes(audio, SilentMp3(Mp3FramesFor(kSilentAudioMs)))) {
        return false;
    }
    CoursewarePlan plan;
    plan.courseType = 6;
    plan.title = u"考试示例 Exam";
    plan.courseId = 90006;
    return WriteFileBytes(courseware, BuildCourseware(plan, [&](ByteWriter& out) { WriteExamBody(out, exam); }).bytes);
}

ExamPlan DemoExam() {
    ExamPlan plan;
    plan.pictures = {{CheckerPng(200, 60, 0x3060C0, 0xF0F0F0), 60},
                     {CheckerPng(160, 40, 0xC08030, 0xF0F0F0), 40}};
    // Passages in 100 ms of the companion audio: 0-4 s, 4-9 s, 1-6 s.
    plan.passages = {0, 40, 40, 90, 10, 60};
    plan.papers = {FirstPaper(), SecondPaper()};
    return plan;
}

}  // namespace vane::qelgen
