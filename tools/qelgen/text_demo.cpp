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
TextChapterSpec SentenceChapter(std::u16string title, std::span<const Pair> pairs, bool audio,
                                std::uint32_t& clockMs) {
    TextChapterSpec chapter;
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

}  // namespace

void WriteDemoReading(ByteWriter& out) {
    TextCourseSpec course;
    std::uint32_t clock = 0;
    TextChapterSpec story;
    story.title = u"The river 河流的故事";
    story.longText = Paragraphs(kStory);
    TextChapterSpec chinese;
    chinese.title = u"春天 Spring";
    chinese.longText = Paragraphs(kChineseText);
    chinese.longTextIsText2 = true;
    course.chapters = {story, chinese, SentenceChapter(u"问路 Asking the way", kTravel, false, clock)};
    WriteTextBody(out, course);
}

void WriteDemoSentences(ByteWriter& out) {
    TextCourseSpec course;
    course.folders = {{u"第一单元 Unit 1", kTopLevel}, {u"第二单元 Unit 2", kTopLevel}};
    std::uint32_t clock = 0;
    course.chapters = {SentenceChapter(u"问路 The way", kTravel, true, clock),
                       SentenceChapter(u"点餐 Food", kFood, true, clock),
                       SentenceChapter(u"天气 Weather", kWeather, true, clock)};
    course.chapters[0].level = 0;
    course.chapters[1].level = 0;
    course.chapters[2].level = 1;
    course.chapters[2].sentencePerLine = true;
    WriteTextBody(out, course);
}

}  // namespace vane::qelgen
