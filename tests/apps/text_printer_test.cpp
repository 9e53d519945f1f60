/*
 * Checks the content part of an inspection of text courses: state, bookmarks, folders and every
 * chapter with its sentences or long text, in JSON and in one-fact-per-line text. The images come
 * from qelgen plans through InspectImage, across both layouts and both encodings. Other cases
 * damage single bytes to see a chapter marked unreadable, or the whole content refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/apps/inspect_fixtures.h"
#include "tests/course/text_course_fixtures.h"
#include "tools/qelgen/damage.h"

namespace vane {
namespace {

using qelgen::Layout;
using testing::InspectImage;

// A course with two chapters. Their titles have 4 + 5 = 9 characters and the folder title has 4.
// The first chapter's texts add up to 3 + 4 = 7 and 2 + 3 = 5 characters. saved position
// 0x80000002 comes out as saved_position 2 with saved_in_text2 true. The bookmark at chapter 1,
// position 5 skips the five characters of "One.\r" and shows "Two\\.\r".
qelgen::TextCoursePlan Small() {
    qelgen::TextCoursePlan course;
    course.currentChapter = 1;
    course.folders = {{u"Unit", qelgen::kTopLevel}};
    qelgen::TextChapterPlan sentences;
    sentences.title = u"Talk";
    sentences.level = 0;
    sentences.audio = true;
    sentences.savedPosition = 0x80000002;
    sentences.sentences = {{u"Hi.", u"嗨。", 0, 800}, {u"Bye.", u"再见。", 800, 2000}};
    course.chapters = {sentences, testing::LongChapter(u"Story", u"One.\rTwo\\.\r")};
    course.bookmarks = {{1, 5}};
    return course;
}

TEST(TextPrinter, JsonHoldsStateBookmarksFoldersAndEveryChapter) {
    const std::string json =
        FormatJson(InspectImage(qelgen::BuildTextCourse(testing::FixtureContainer(Layout::Plain, 0x02), Small())));
    const std::size_t content = json.find(",\"content\":");
    ASSERT_NE(content, std::string::npos) << json;
    EXPECT_EQ(json.substr(content),
              ",\"content\":{\"current_chapter\":1,\"chapter_shown_first\":1,\"chapter_count\":2,"
              "\"chapter_title_chars\":9,\"folder_count\":1,\"folder_title_chars\":4,\"bookmark_count\":1,"
              "\"bookmarks\":[{\"chapter\":1,\"position\":5,\"in_text2\":false,\"text\":\"Two\\\\.\\u000d\"}],"
              "\"folders\":[{\"title\":\"Unit\",\"level\":255}],\"chapters\":["
              "{\"title\":\"Talk\",\"level\":0,\"sentence_per_line\":false,\"audio\":true,"
              "\"saved_position\":2,\"saved_in_text2\":true,\"sentence_count\":2,\"text1_length\":7,"
              "\"text2_length\":5,\"long_text\":false,\"readable\":true,\"sentences\":["
              "{\"text1\":\"Hi.\",\"text2\":\"\\u55e8\\u3002\",\"start_ms\":0,\"end_ms\":800},"
              "{\"text1\":\"Bye.\",\"text2\":\"\\u518d\\u89c1\\u3002\",\"start_ms\":800,\"end_ms\":2000}]},"
              "{\"title\":\"Story\",\"level\":255,\"sentence_per_line\":false,\"audio\":false,"
              "\"saved_position\":0,\"saved_in_text2\":false,\"sentence_count\":0,\"text1_length\":11,"
              "\"text2_length\":0,\"long_text\":true,\"readable\":true,\"long_text_is_text2\":false,"
              "\"text\":\"One.\\u000dTwo\\\\.\\u000d\"}]}}");
}

// The text form escapes the carriage return as \r and doubles the backslash, but writes CJK text
// as raw UTF-8.
TEST(TextPrinter, PlainOutputHasOneFactALine) {
    const std::string text =
        FormatText(InspectImage(qelgen::BuildTextCourse(testing::FixtureContainer(Layout::Plain), Small())));
    for (const char* line : {"  content.chapter_count  2\n", "  content.folders[0].title  Unit\n",
                             "  content.chapters[0].sentences[1].text2  \xE5\x86\x8D\xE8\xA7\x81\xE3\x80\x82\n",
                             "  content.chapters[0].sentences[1].end_ms  2000\n",
                             "  content.chapters[1].text  One.\\rTwo\\\\.\\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
}

// Every text the writer put in comes out as a JSON string, in both layouts
// and encodings, a long text larger than any window too.
TEST(TextPrinter, EveryTextWrittenIsAJsonString) {
    qelgen::TextCoursePlan course;
    course.folders = {{u"Folder one", qelgen::kTopLevel}, {u"Folder two", 0}};
    course.chapters = {testing::SentenceChapter(u"A", 0, 30, true), testing::SentenceChapter(u"B", 1, 3),
                       testing::LongChapter(u"C", testing::Paragraphs(3000)),
                       testing::LongChapter(u"D", u"长的中文\r课文", true)};
    course.chapters[1].level = 1;
    // Each of the four layout and encoding pairs must give every title, sentence text and folder
    // title as an escaped JSON string. It must also hold a sentence timed 29000 to 29900 ms.
    for (const Layout layout : {Layout::Plain, Layout::Embedded}) {
        for (const std::uint8_t encoding : {std::uint8_t{0x02}, std::uint8_t{0x03}}) {
            const std::string json = FormatJson(
                InspectImage(qelgen::BuildTextCourse(testing::FixtureContainer(layout, encoding), course)));
            const auto has = [&](std::u16string_view text) {
                return json.find("\"" + JsonEscaped(text) + "\"") != std::string::npos;
            };
            for (const qelgen::TextChapterPlan& chapter : course.chapters) {
                EXPECT_TRUE(has(chapter.title));
                // The long text is checked only for chapters without sentences.
                if (chapter.sentences.empty()) {
                    EXPECT_TRUE(has(chapter.longText));
                }
                for (const qelgen::TextSentencePlan& s : chapter.sentences)
                    EXPECT_TRUE(has(s.text1) && has(s.text2)) << std::string(s.text1.begin(), s.text1.end());
            }
            for (const qelgen::TextFolderPlan& folder : course.folders) EXPECT_TRUE(has(folder.title));
            EXPECT_NE(json.find("\"start_ms\":29000,\"end_ms\":29900"), std::string::npos);
        }
    }
}

TEST(TextPrinter, DamagedContentIsRefusedAndADamagedChapterShown) {
    qelgen::Image image = qelgen::BuildTextCourse(testing::FixtureContainer(Layout::Plain), Small());
    // The chapter copy is damaged on its own, so the later change to image starts from an
    // undamaged course.
    qelgen::Image chapter = image;
    qelgen::SetU8(chapter, "data_0", 9);  // sentence lengths that do not add up
    // A damaged chapter leaves the content readable and marks just that chapter readable false,
    // with no sentences listed.
    const std::string json = FormatJson(InspectImage(chapter));
    EXPECT_NE(json.find("\"long_text\":false,\"readable\":false}"), std::string::npos) << json;

    // A chapter_title_chars byte of 8 instead of 9 refuses the whole content and names the error.
    qelgen::SetU8(image, "chapter_title_chars", 8);
    const Inspection refused = InspectImage(image);
    EXPECT_TRUE(refused.contentRefused);
    EXPECT_NE(FormatJson(refused).find("\"content\":null,\"content_error\":\"damaged course data\"}"),
              std::string::npos);
}

}  // namespace
}  // namespace vane
