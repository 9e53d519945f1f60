#include "tools/qelgen/listen_demo.h"

#include "tools/qelgen/listen_builder.h"
#include "tools/qelgen/media.h"

namespace vane::qelgen {
namespace {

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

// 1.2 s a sentence; each word of the sentence gets an equal share of it.
constexpr std::uint16_t kSentenceTenths = 12;

std::vector<TimedWordSpec> WordsOf(std::u16string_view text, std::uint32_t startMs) {
    std::vector<TimedWordSpec> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(u' ', at), text.size());
        words.push_back({static_cast<std::uint8_t>(at), static_cast<std::uint8_t>(end - at), 0, 0});
        at = end + 1;
    }
    const std::uint32_t share = kSentenceTenths * 100 / static_cast<std::uint32_t>(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i].durationMs = share;
        words[i].startMs = startMs + share * static_cast<std::uint32_t>(i);
    }
    return words;
}

}  // namespace

void WriteDemoListening(ByteWriter& out) {
    ListenCourseSpec course;
    course.timedWords = true;
    course.timedWordsInText1 = true;
    for (std::size_t i = 0; i < std::size(kDialogue); ++i) {
        const Line& line = kDialogue[i];
        ListenSentenceSpec sentence;
        sentence.startTenths = static_cast<std::uint16_t>(kSentenceTenths * i);
        sentence.text = line.text;
        sentence.translation = line.translation;
        if (line.note) sentence.notes = {line.note};
        sentence.picture = i < 3 ? 0 : 0xFFFF;  // the first chapter has a picture
        sentence.timedWords = WordsOf(sentence.text, sentence.startTenths * 100u);
        course.sentences.push_back(sentence);
    }
    course.chapters = {{u"问候 Greetings", 0}, {u"去图书馆 To the library", 3}};
    course.pictures = {CheckerPng(160, 96, 0xF4D03F, 0x5DADE2)};
    WriteListenBody(out, course);
}

}  // namespace vane::qelgen
