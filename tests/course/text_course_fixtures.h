// Text courses for the tests: sentence chapters whose texts name their
// chapter and sentence, long texts of numbered paragraphs, and a course open
// on a test device with a layout measured by the metric font.
#pragma once

#include <optional>
#include <string>

#include "course/text/text_chapter.h"
#include "course/text/text_search.h"
#include "tests/course/course_fixtures.h"
#include "tests/ui/layout_fixtures.h"
#include "tools/qelgen/text_builder.h"

namespace vane::testing {

inline std::u16string Number(std::size_t n) {
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

inline std::u16string Sentence1(std::size_t chapter, std::size_t i) {
    return u"Caf\u00E9 " + Number(chapter) + u"." + Number(i) + u" has a few words to wrap.";
}

inline std::u16string Sentence2(std::size_t chapter, std::size_t i) {
    return u"第" + Number(chapter) + u"章第" + Number(i) + u"句有几个字。";
}

// Where sentence i of a chapter made by SentenceChapter begins in text 1 or 2.
inline std::uint32_t SentenceStart(std::size_t chapter, std::size_t i, bool text2) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < i; ++k) at += (text2 ? Sentence2(chapter, k) : Sentence1(chapter, k)).size();
    return static_cast<std::uint32_t>(at);
}

inline std::u16string ChapterText(std::size_t chapter, std::size_t count, bool text2) {
    std::u16string text;
    for (std::size_t k = 0; k < count; ++k) text += text2 ? Sentence2(chapter, k) : Sentence1(chapter, k);
    return text;
}

// Sentences whose audio ranges are a second each.
inline qelgen::TextChapterPlan SentenceChapter(std::u16string title, std::size_t chapter,
                                               std::size_t count, bool audio = false) {
    qelgen::TextChapterPlan plan;
    plan.title = std::move(title);
    plan.audio = audio;
    for (std::size_t i = 0; i < count; ++i) {
        const auto start = static_cast<std::uint32_t>(1000 * i);
        plan.sentences.push_back({Sentence1(chapter, i), Sentence2(chapter, i), start, start + 900});
    }
    return plan;
}

// Paragraphs of different lengths, each ended by a carriage return.
inline std::u16string Paragraphs(std::size_t count) {
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += u"Paragraph " + Number(i) + u" tells";
        for (std::size_t w = 0; w < i % 7; ++w) text += u" more and more";
        text += u".\r";
    }
    return text;
}

inline qelgen::TextChapterPlan LongChapter(std::u16string title, std::u16string text,
                                           bool text2 = false) {
    qelgen::TextChapterPlan plan;
    plan.title = std::move(title);
    plan.longText = std::move(text);
    plan.longTextIsText2 = text2;
    return plan;
}

// A text course on a device, with the layout and painter a screen would give.
struct OpenTextCourse {
    OpenTextCourse(const qelgen::Image& image, qelgen::Layout layout = qelgen::Layout::Plain)
        : file(view.device, image, layout) {}

    std::optional<std::uint8_t> Load() {
        CourseFile* courseFile = file.Open();
        if (!courseFile) return std::nullopt;
        return LoadTextCourseState(*courseFile, course);
    }
    bool Open(std::size_t chapter) { return OpenChapter(course, chapter, view.layout, &view.painter); }
    bool Close() { return CloseTextCourse(course, view.layout); }

    TextPosition Top() const { return CurrentTextPosition(course, view.layout, false); }
    // The first visible line holds the place.
    bool TopHolds(TextPosition place) const {
        const TextPosition top = Top();
        const std::uint32_t count = LineByte(view.layout, view.layout.firstVisibleLine) & line_byte::kCount;
        return ((top ^ place) & kText2Position) == 0 && (place & kPositionChars) >= (top & kPositionChars) &&
               (place & kPositionChars) < (top & kPositionChars) + count;
    }
    std::u16string TopLine() const { return view.Line(view.layout.firstVisibleLine); }

    MetricLayout view;
    CoursewareOnDevice file;
    TextCourse course;
};

// Runs a whole-course search for a letter to its end; the hits.
inline std::size_t SearchAll(TextCourse& course, std::u16string_view text = u"a") {
    SearchCursor cursor;
    StartSearch(course, cursor, text, false);
    std::size_t hits = 0;
    while (SearchNext(course, cursor)) ++hits;
    EndSearch(course, cursor);
    return hits;
}

}  // namespace vane::testing
