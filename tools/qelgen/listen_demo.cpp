/*
 * Builds the demo listening course from a fixed eight-line dialogue. WriteDialogueCourse asks
 * SpeakToMp3 for audio and per-sentence timings. When that yields nothing, it writes silent MP3
 * audio and uses matching equal timings of 1.2 s a sentence. ListeningCourse then turns the
 * timings into sentence starts and per-word timings through WordsOf. It adds four chapters and one
 * checkerboard picture and returns the built file's bytes.
 */
#include "tools/qelgen/listen_demo.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/qelgen/container.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/listen_builder.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/speech.h"

namespace vane::qelgen {
namespace {

// A dialogue line; a null note means the sentence has no note lines.
struct Line {
    const char16_t* text;
    const char16_t* translation;
    const char16_t* note;
};

constexpr Line kDialogue[] = {
    {u"Good morning, Anna.", u"早上好，安娜。", u"morning: 早晨"},
    {u"Good morning! How are you?", u"早上好！你好吗？", nullptr},
    {u"I am fine, thank you.", u"我很好，谢谢。", u"fine: 好的"},
    {u"Where are you going?", u"你要去哪里？", nullptr},
    {u"I am going to the library.", u"我要去图书馆。", u"library: 图书馆"},
    {u"May I come with you?", u"我可以和你一起去吗？", nullptr},
    {u"Of course. Let us go.", u"当然。我们走吧。", u"of course: 当然"},
    {u"See you later!", u"回头见！", nullptr},
};

// 12 tenths, so each silent sentence lasts 1.2 s.
constexpr std::uint16_t kSilentSentenceTenths = 12;

// Each word of the sentence gets a share of its speech as long as its letters.
std::vector<TimedWordPlan> WordsOf(std::u16string_view text, std::uint32_t startMs, std::uint32_t speechMs) {
    std::vector<TimedWordPlan> words;
    // Splits on single spaces, and at = end + 1 steps over each space. "See you later!" gives (0,
    // 3), (4, 3), (8, 6).
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(u' ', at), text.size());
        words.push_back({static_cast<std::uint8_t>(at), static_cast<std::uint8_t>(end - at), 0, 0});
        at = end + 1;
    }
    // letters includes the spaces, so speech time is shared over every character. An empty text
    // makes no words, so there is no division by zero.
    const std::uint32_t letters = static_cast<std::uint32_t>(text.size());
    std::uint32_t before = 0;
    for (TimedWordPlan& word : words) {
        // Example: "See you later!" (14 units) over 1400 ms gives starts +0, +400 and +800 and
        // durations 300, 300 and 600.
        word.startMs = startMs + speechMs * before / letters;
        word.durationMs = speechMs * word.length / letters;
        before += word.length + 1u;
    }
    return words;
}

// Silent audio with every sentence the same length.
std::vector<SpokenSentence> SilentTimings(std::size_t count) {
    std::vector<SpokenSentence> timings;
    for (std::size_t i = 0; i < count; ++i)
        timings.push_back({static_cast<std::uint16_t>(kSilentSentenceTenths * i), kSilentSentenceTenths * 100u});
    return timings;
}

Bytes ListeningCourse(const std::vector<SpokenSentence>& timings, CoursewarePlan plan) {
    ListenCoursePlan course;
    course.timedWords = true;
    course.timedWordsInText1 = true;
    // timings must hold at least one entry per dialogue line, since it is indexed by line.
    for (std::size_t i = 0; i < std::size(kDialogue); ++i) {
        const Line& line = kDialogue[i];
        ListenSentencePlan sentence;
        sentence.startTenths = timings[i].startTenths;
        sentence.text = line.text;
        sentence.translation = line.translation;
        if (line.note) sentence.notes = {line.note};
        // Sentences 0 and 1 show picture 0; the rest carry 0xFFFF, meaning none.
        sentence.picture = i < 2 ? 0 : 0xFFFF;  // the first chapter has a picture
        // Tenths times 100 gives the sentence's start in milliseconds, from which each word's
        // start is offset.
        sentence.timedWords = WordsOf(sentence.text, sentence.startTenths * 100u, timings[i].speechMs);
        course.sentences.push_back(sentence);
    }
    // Chapter titles longer than a row of the chapter list, so that its row
    // text box has something to show.
    course.chapters = {
        {u"第一课 问候：在学校门口遇见老朋友时怎样打招呼 Greetings at the school gate", 0},
        {u"第二课 寒暄：询问对方近况并礼貌地回答 Asking how someone is", 2},
        {u"第三课 去图书馆：说明自己要去的地方 Going to the library", 4},
        {u"第四课 同行与告别：请求同行、答应以及约定再见 Walking together and saying goodbye", 6},
    };
    // The single picture is index 0, the one the first two sentences name.
    course.pictures = {CheckerPng(160, 96, 0xF4D03F, 0x5DADE2)};
    plan.courseType = 1;
    return BuildListenCourse(plan, course).bytes;
}

}  // namespace

bool WriteDialogueCourse(const std::filesystem::path& courseware, const std::u16string& title,
                         std::uint32_t courseId, bool& spoken) {
    std::vector<std::u16string> texts;
    for (const Line& line : kDialogue) texts.emplace_back(line.text);
    // Works on a copy, so listening.qel yields listening.mp3 and courseware keeps its extension.
    const std::filesystem::path audio = std::filesystem::path(courseware).replace_extension(".mp3");
    std::optional<std::vector<SpokenSentence>> timings = SpeakToMp3(texts, audio);
    // Set before the fallback, so the caller learns whether speech worked even though audio is
    // always written.
    spoken = timings.has_value();
    if (!timings) {
        timings = SilentTimings(texts.size());
        // 1200 ms × 8 sentences = 9600 ms, which Mp3FramesFor turns into 368 frames.
        const std::uint32_t lastingMs = kSilentSentenceTenths * 100u * static_cast<std::uint32_t>(texts.size());
        // A failed audio write returns false before the courseware is written.
        if (!WriteFileBytes(audio, SilentMp3(Mp3FramesFor(lastingMs)))) return false;
    }
    CoursewarePlan plan;
    plan.title = title;
    plan.courseId = courseId;
    return WriteFileBytes(courseware, ListeningCourse(*timings, plan));
}

bool WriteDemoListening(const std::filesystem::path& folder, bool& spoken) {
    // The title is longer than the title bar, so that it scrolls there.
    return WriteDialogueCourse(folder / "listening.qel", u"听力示例：校园英语日常会话 Listening: Campus Talk", 90001,
                               spoken);
}

}  // namespace vane::qelgen
