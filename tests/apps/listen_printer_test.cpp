/*
 * Tests how qelinspect prints a listening course, in JSON and in plain text. Each test builds a
 * course image with the qelgen writer inside a fixture container and inspects it from memory
 * through InspectImage. It then checks FormatJson or FormatText. The tests cover the exact JSON of
 * a small course, one fact per text line with escapes, every written text surviving in both
 * container layouts, and refusal of content after a size field is overwritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/apps/inspect_fixtures.h"
#include "tests/course/text_course_fixtures.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/listen_builder.h"

namespace vane {
namespace {

using qelgen::Layout;
using testing::InspectImage;

// Two sentences, one chapter starting at sentence 0 and one three-byte picture, with the current
// sentence set to 1. Only the first sentence has note lines and a timed word; the second uses
// picture 9. The expected JSON shows the leading numbers 5 and 31 coming out as start_ms 500 and
// 3100, a factor of 100.
qelgen::ListenCoursePlan TwoSentences() {
    qelgen::ListenCoursePlan course;
    course.currentSentence = 1;
    course.timedWords = true;
    course.timedWordsInText1 = true;
    course.sentences = {{5, u"Hello there.", u"你好。", {u"hi", u"\"there\""}, 0, {{0, 5, 300, 500}}},
                        {31, u"Bye.", u"再见。", {}, 9, {}}};
    course.chapters = {{u"Greetings", 0}};
    course.pictures = {qelgen::Bytes{1, 2, 3}};
    return course;
}

TEST(ListenPrinter, JsonHoldsStateChaptersPicturesAndEverySentence) {
    const Inspection inspection =
        InspectImage(qelgen::BuildListenCourse(testing::FixtureContainer(Layout::Plain), TwoSentences()));
    const std::string json = FormatJson(inspection);
    // Only the part from the content key on is compared, so the header fields before it don't
    // matter here.
    const std::size_t content = json.find(",\"content\":");
    ASSERT_NE(content, std::string::npos) << json;
    EXPECT_EQ(json.substr(content),
              ",\"content\":{\"current_sentence\":1,\"sentence_count\":2,\"chapter_count\":1,"
              "\"picture_count\":1,\"item_count\":0,\"index_size\":38,\"has_timed_words\":true,"
              "\"timed_words_in_text1\":true,\"chapters\":[{\"title\":\"Greetings\",\"first_sentence\":0}],"
              "\"pictures\":[{\"offset\":470,\"size\":3}],\"sentences\":["
              "{\"start_ms\":500,\"end_ms\":3100,\"damaged\":false,\"text\":\"Hello there.\","
              "\"translation\":\"\\u4f60\\u597d\\u3002\",\"notes\":\"hi\\\"there\\\"\","
              "\"note_lines\":[{\"text\":\"hi\"},{\"text\":\"\\\"there\\\"\"}],\"picture\":0,"
              "\"timed_words\":[{\"text\":\"Hello\",\"first\":0,\"length\":5,\"start_ms\":500,"
              "\"duration_ms\":300}]},"
              "{\"start_ms\":3100,\"end_ms\":4294967295,\"damaged\":false,\"text\":\"Bye.\","
              "\"translation\":\"\\u518d\\u89c1\\u3002\",\"notes\":\"\",\"note_lines\":[],"
              "\"picture\":9,\"timed_words\":[]}]}}");
}

TEST(ListenPrinter, PlainOutputHasOneFactALine) {
    qelgen::ListenCoursePlan course = TwoSentences();
    course.sentences[1].notes = {u"a\tb\\c\r"};
    const std::string text =
        FormatText(InspectImage(qelgen::BuildListenCourse(testing::FixtureContainer(Layout::Plain), course)));
    for (const char* line : {"  content.sentence_count  2\n", "  content.chapters  1 entries\n",
                             "  content.chapters[0].title  Greetings\n",
                             "  content.sentences[0].translation  \xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x82\n",
                             "  content.sentences[0].timed_words[0].start_ms  500\n",
                             "  content.sentences[1].end_ms  4294967295\n",
                             "  content.sentences[1].notes  a\\tb\\\\c\\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
    // Counting newlines pins the number of facts, so adding or dropping one fails even when every
    // line searched for above is present.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 48);  // 7 of the header, 41 facts
}

// Every text the writer put in comes out as a JSON string, in both layouts.
TEST(ListenPrinter, EveryTextWrittenIsAJsonString) {
    qelgen::ListenCoursePlan course;
    course.timedWords = true;
    // Forty sentences with quotes-free but accented and Chinese texts. Sentence i starts at 10 * i
    // with a timed word at 100 * i, and five chapters begin every eight sentences.
    for (std::uint16_t i = 0; i < 40; ++i) {
        const std::u16string n = testing::Number(i);
        course.sentences.push_back({static_cast<std::uint16_t>(10 * i), u"Sentence \u00E9 " + n,
                                    u"第" + n + u"句", {u"note " + n, u"line\r" + n}, 0xFFFF,
                                    {{0, 1, 10, 100u * i}}});
    }
    for (std::uint16_t c = 0; c < 5; ++c) course.chapters.push_back({u"Chapter " + testing::Number(c), static_cast<std::uint16_t>(8 * c)});
    // Both layouts must give the same texts, so the check runs once for each.
    for (const Layout layout : {Layout::Plain, Layout::Embedded}) {
        const std::string json =
            FormatJson(InspectImage(qelgen::BuildListenCourse(testing::FixtureContainer(layout), course)));
        // Wrapping the escaped text in quotes makes it match only a whole JSON string value, not
        // part of a longer one.
        const auto has = [&](std::u16string_view text) {
            return json.find("\"" + JsonEscaped(text) + "\"") != std::string::npos;
        };
        for (const qelgen::ListenSentencePlan& s : course.sentences) {
            EXPECT_TRUE(has(s.text) && has(s.translation) && has(s.notes[0]) && has(s.notes[1]))
                << std::string(s.text.begin(), s.text.end());
        }
        for (const qelgen::ListenChapterPlan& c : course.chapters) EXPECT_TRUE(has(c.title));
        // The last sentence, i = 39, has start 390, which prints as 39000 ms; being last, it ends
        // at 4294967295.
        EXPECT_NE(json.find("\"start_ms\":39000,\"end_ms\":4294967295"), std::string::npos);
    }
}

TEST(ListenPrinter, DamagedContentIsRefused) {
    qelgen::Image image = qelgen::BuildListenCourse(testing::FixtureContainer(Layout::Plain), TwoSentences());
    // Overwriting the field named index_size with 4 damages the course. The header is still
    // printed, but the content becomes null with an error in JSON and a refused line in text.
    qelgen::SetU16(image, "index_size", 4);
    const Inspection inspection = InspectImage(image);
    EXPECT_TRUE(inspection.contentRefused);
    const std::string json = FormatJson(inspection);
    EXPECT_EQ(json.substr(json.find(",\"content\"")),
              ",\"content\":null,\"content_error\":\"damaged course data\"}");
    EXPECT_NE(FormatText(inspection).find("  content      refused (damaged course data)\n"), std::string::npos);
}

}  // namespace
}  // namespace vane
