#include "tools/qelgen/text_demo.h"

#include <span>
#include <string>

#include "tools/qelgen/text_builder.h"

namespace vane::qelgen {
namespace {

constexpr const char16_t* kStory[] = {
    u"Once upon a time there was a small town by a wide river. Every morning the people of the "
    u"town walked down to the water to wash, to fish and to talk about the day before.",
    u"One spring the river rose higher than anyone could remember. It covered the fields and the "
    u"roads, and the children watched from the hill as boats drifted past the church.",
    u"The mayor called everyone to the market square. \"We cannot stop the river,\" she said, "
    u"\"but we can build a wall of stones before the next rain comes.\"",
    u"So they worked together for seven days and seven nights, carrying stones from the old "
    u"quarry, and when the rain came again the wall held and the town stayed dry.",
};

constexpr const char16_t* kChineseText[] = {
    u"春天到了，公园里的花都开了。小朋友们在草地上放风筝，老人们坐在长椅上聊天。",
    u"河边的柳树长出了新叶，微风吹过，水面上泛起一层层的波纹。",
    u"傍晚，太阳慢慢落下，天空变成了橙红色，人们三三两两地回家去了。",
    u"奶奶指着河对岸说：「你看——那就是我在《童年的河》里写过的小桥……」孙子问：「后来呢？」奶奶笑了：「后来啊，桥还在，我们都长大了。」",
};

// Chinese in the foreign text, which wraps at words: numbered points in
// brackets, quotations around a number and a year in brackets, each at the
// start of a paragraph or behind a few characters.
constexpr const char16_t* kStudyNotes[] = {
    u"（1）先听录音，不看原文，试着听懂每一句话的意思；遇到听不懂的句子，可以反复播放，直到听懂为止。",
    u"本课程分为三部分（2）第一部分是课文，第二部分是生词，第三部分是练习，每一部分都配有录音和中文翻译。",
    u"他说“3”遍以后再看原文，效果最好，请每天坚持学习半小时，不要一次学得太多，也不要中途放弃。",
    u"这套课文初版于（1990年）——后来又修订过两次，每次都加入了新的对话和练习……",
};

struct Pair {
    const char16_t* text1;
    const char16_t* text2;
};

constexpr Pair kTravel[] = {
    {u"Excuse me, where is the station?", u"打扰一下，车站在哪里？"},
    {u"Go straight and turn left at the bank.", u"直走，在银行那里左转。"},
    {u"How long does it take on foot?", u"走路要多长时间？"},
    {u"About ten minutes.", u"大约十分钟。"},
    {u"Thank you very much.", u"非常感谢。"},
};

constexpr Pair kFood[] = {
    {u"I would like a cup of tea.", u"我想要一杯茶。"},
    {u"Would you like some sugar?", u"你要加糖吗？"},
    {u"No, thank you.", u"不用了，谢谢。"},
};

constexpr Pair kWeather[] = {
    {u"It is sunny today.", u"今天天气晴朗。"},
    {u"It may rain tomorrow.", u"明天可能下雨。"},
    {u"Take an umbrella with you.", u"带上一把伞吧。"},
};

std::u16string Paragraphs(std::span<const char16_t* const> paragraphs) {
    std::u16string text;
    for (const char16_t* paragraph : paragraphs) text += std::u16string(paragraph) + u"\r";
    return text;
}

// Sentences one after the other in the companion audio, 25 ms for each
// character of the foreign text, so that the demo's sentences fit its ten
// seconds of audio.
TextChapterPlan SentenceChapter(std::u16string title, std::span<const Pair> pairs, bool audio,
                                std::uint32_t& clockMs) {
    TextChapterPlan chapter;
    chapter.title = std::move(title);
    chapter.audio = audio;
    for (const Pair& pair : pairs) {
        const std::u16string text1 = pair.text1;
        const auto length = static_cast<std::uint32_t>(text1.size() * 25);
        chapter.sentences.push_back({text1, pair.text2, clockMs, clockMs + length});
        clockMs += length + 100;
    }
    return chapter;
}

// A river story of many numbered paragraphs, longer than the reading
// course's window, so that reading it moves the window on.
std::u16string LongStory() {
    std::u16string text;
    for (int round = 1; round <= 80; ++round) {
        for (const char16_t* paragraph : kStory) {
            const std::string number = std::to_string(round);
            text += u"(" + std::u16string(number.begin(), number.end()) + u") " + paragraph + u"\r";
        }
    }
    return text;
}

// Short lessons whose every sentence names the river, so that a search for
// it finds more than a list holds.
TextChapterPlan Lesson(int number, bool audio) {
    static constexpr Pair kLines[] = {
        {u"The river runs past the school.", u"河从学校旁边流过。"},
        {u"We walk along the river after lunch.", u"午饭后我们沿着河散步。"},
        {u"Boats carry apples down the river.", u"船把苹果运到河的下游。"},
        {u"The river is cold in winter.", u"冬天河水很冷。"},
        {u"Children swim in the river in summer.", u"夏天孩子们在河里游泳。"},
        {u"A bridge crosses the river near the market.", u"市场附近有一座桥横跨河面。"},
        {u"Birds sing in the trees by the river.", u"鸟儿在河边的树上唱歌。"},
        {u"The river shines in the evening sun.", u"河水在夕阳下闪闪发光。"},
        {u"Fishermen wait by the river all day.", u"渔夫整天在河边等待。"},
        {u"The town grew up beside the river.", u"小镇沿河而建。"},
    };
    const std::string digits = std::to_string(number);
    TextChapterPlan chapter;
    chapter.title = u"第" + std::u16string(digits.begin(), digits.end()) + u"课";
    chapter.audio = audio;
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        // Every lesson plays from the same ten seconds of audio.
        const auto start = static_cast<std::uint32_t>(i * 950);
        chapter.sentences.push_back({kLines[i].text1, kLines[i].text2, start, start + 900});
    }
    return chapter;
}

constexpr int kLessons = 24;

// A chapter that is not one sentence a line runs its sentences together as
// one text, so each foreign sentence but the last keeps a blank after it,
// counted in its length; the Chinese sentences need none.
void SeparateSentences(TextCoursePlan& course) {
    for (TextChapterPlan& chapter : course.chapters) {
        if (chapter.sentencePerLine || chapter.sentences.empty()) continue;
        for (std::size_t i = 0; i + 1 < chapter.sentences.size(); ++i) chapter.sentences[i].text1 += u' ';
    }
}

void WriteDemoText(ByteWriter& out, TextCoursePlan& course) {
    SeparateSentences(course);
    WriteTextBody(out, course);
}

}  // namespace

void WriteDemoReading(ByteWriter& out) {
    TextCoursePlan course;
    std::uint32_t clock = 0;
    TextChapterPlan story;
    story.title = u"The river 河流的故事";
    story.longText = LongStory();
    TextChapterPlan chinese;
    chinese.title = u"春天 Spring";
    chinese.longText = Paragraphs(kChineseText);
    chinese.longTextIsText2 = true;
    TextChapterPlan notes;
    notes.title = u"学习方法 How to study";
    notes.longText = Paragraphs(kStudyNotes);
    course.chapters = {story, chinese, notes, SentenceChapter(u"问路 Asking the way", kTravel, false, clock)};
    for (int lesson = 1; lesson <= kLessons; ++lesson) course.chapters.push_back(Lesson(lesson, false));
    course.bookmarks = {{0, 0}, {0, 2000}, {3, 0}, {6, 0}};
    WriteDemoText(out, course);
}

void WriteDemoStory(ByteWriter& out) {
    TextCoursePlan course;
    std::uint32_t clock = 0;
    TextChapterPlan story;
    story.title = u"河边小镇 The town by the river";
    story.longText = Paragraphs(kStory);
    course.chapters = {story, SentenceChapter(u"点餐 Food", kFood, false, clock),
                       SentenceChapter(u"天气 Weather", kWeather, false, clock)};
    WriteDemoText(out, course);
}

void WriteDemoSentences(ByteWriter& out) {
    TextCoursePlan course;
    // Unit 1 holds Part A; the lessons are in a folder of their own.
    course.folders = {{u"第一单元 Unit 1", kTopLevel},
                      {u"第二单元 Unit 2", kTopLevel},
                      {u"A部分 Part A", 0},
                      {u"练习 Practice", kTopLevel}};
    std::uint32_t clock = 0;
    course.chapters = {SentenceChapter(u"问路 The way", kTravel, true, clock),
                       SentenceChapter(u"点餐 Food", kFood, true, clock),
                       SentenceChapter(u"天气 Weather", kWeather, true, clock)};
    course.chapters[0].level = 0;
    course.chapters[1].level = 2;
    course.chapters[2].level = 1;
    course.chapters[2].sentencePerLine = true;
    for (int lesson = 1; lesson <= kLessons; ++lesson) {
        course.chapters.push_back(Lesson(lesson, true));
        course.chapters.back().level = 3;
    }
    course.bookmarks = {{0, 0}, {3, 0}};
    WriteDemoText(out, course);
}

}  // namespace vane::qelgen
