// Searching the sentence chapters of a text course, the current chapter or
// the whole course, a sentence at a time: each sentence gives at most one
// hit, in its foreign text when it holds the search text there, else in its
// Chinese text. Long-text chapters are not searched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "course/text/text_course.h"

namespace vane {

struct TextLayout;
struct TextPainter;

struct SearchHit {
    std::uint8_t chapter = 0;
    bool inText2 = false;
    std::u16string_view sentence;       // the text of the sentence that holds the hit
    std::uint32_t offset = 0;           // of the hit in the sentence
    std::uint32_t sentencePosition = 0; // of the sentence's first character in its text
};

struct SearchCursor {
    std::u16string text;
    std::optional<std::uint8_t> startChapter;
    bool chapterOnly = false;
    std::size_t chapter = 0;   // the chapter whose sentences are searched
    std::size_t sentence = 0;  // the next sentence to look at
    std::array<std::uint32_t, 2> before{};  // characters of each text before it
    ChapterTexts texts;        // of the chapter searched
    bool areaReused = false;   // another chapter's texts were read over the current one's
    SearchHit hit;
};

// Starts at the current chapter (chapterOnly) or at the course's first one.
void StartSearch(TextCourse& course, SearchCursor& cursor, std::u16string_view text,
                 bool chapterOnly);
// The next hit into cursor.hit; false at the end.
bool SearchNext(TextCourse& course, SearchCursor& cursor);
// Puts the current chapter's texts back when the search read others.
void EndSearch(TextCourse& course, SearchCursor& cursor);
// Opens the hit's chapter (unless it is the current one) and shows the hit's
// sentence; false when the chapter does not open or no line holds it.
bool GotoSearchHit(TextCourse& course, std::uint8_t chapter, bool inText2, std::uint32_t position,
                   TextLayout& layout, TextPainter* painter);

}  // namespace vane
