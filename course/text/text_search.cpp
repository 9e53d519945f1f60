/*
 * Searches sentence chapters one sentence at a time, keeping the chapter, the next sentence and
 * the characters of each text before it in a SearchCursor, so that each SearchNext call resumes
 * where the last hit left off. StartSearch either borrows the current chapter's texts already in
 * memory or reads chapter 0's. Reading any other chapter writes over the chapter area and sets
 * areaReused. EndSearch checks that flag to reload the current chapter's texts or its long-text
 * window. GotoSearchHit turns a hit into a text position and shows it, opening the chapter first
 * when needed.
 */
#include "course/text/text_search.h"

#include "course/text/text_chapter.h"
#include "ui/text_layout_words.h"

namespace vane {
namespace {

// Points the cursor at the first sentence of a chapter; a long-text chapter
// or one whose data cannot be read has none.
void SearchFromChapter(TextCourse& course, SearchCursor& cursor, std::size_t chapter) {
    cursor.chapter = chapter;
    cursor.sentence = 0;
    cursor.before = {};
    cursor.texts = {};
    // A chapter past the end leaves empty texts and ends SearchNext's loop; a long-text chapter
    // also keeps empty texts, so SearchChapter returns false at once and the search moves on.
    if (chapter >= course.chapters.size() || IsLongTextChapter(course.chapters[chapter])) return;
    // Set before the read, so EndSearch restores the current chapter whatever the read leaves in
    // the area.
    cursor.areaReused = true;
    // A chapter whose data cannot be read gets empty texts: it has no sentences and is skipped.
    cursor.texts = ReadChapterData(course, chapter).value_or(ChapterTexts{});
}

// Looks through the rest of the cursor's chapter.
bool SearchChapter(SearchCursor& cursor) {
    const std::span<const std::uint8_t> lengths = cursor.texts.sentenceLengths;
    // The lengths come in pairs, text-1 then text-2 length per sentence, and an odd last byte is
    // ignored. With lengths {3,5,4,6}, sentence 1 starts with before {3,5}.
    while (2 * cursor.sentence + 1 < lengths.size()) {
        const std::size_t length1 = lengths[2 * cursor.sentence];
        const std::size_t length2 = lengths[2 * cursor.sentence + 1];
        const std::u16string_view text1 = cursor.texts.text1.substr(cursor.before[0], length1);
        const std::u16string_view text2 = cursor.texts.text2.substr(cursor.before[1], length2);
        // Copied before the cursor moves on, so the hit records where its own sentence starts. The
        // cursor then already names the next sentence, and the next call does not find the same
        // hit again.
        const std::array<std::uint32_t, 2> before = cursor.before;
        ++cursor.sentence;
        cursor.before[0] += static_cast<std::uint32_t>(length1);
        cursor.before[1] += static_cast<std::uint32_t>(length2);
        // A sentence with no text 1 is skipped even when its text 2 holds the search text.
        if (length1 == 0) continue;
        std::ptrdiff_t at = FindSubstring(text1, cursor.text);
        bool inText2 = false;
        // Text 2 is searched only when text 1 has no match, so a sentence gives at most one hit.
        if (at < 0) {
            at = FindSubstring(text2, cursor.text);
            inText2 = true;
        }
        if (at < 0) continue;
        // The offset is within the sentence; the sentence position is its start in the whole text.
        cursor.hit = {static_cast<std::uint8_t>(cursor.chapter), inText2, inText2 ? text2 : text1,
                      static_cast<std::uint32_t>(at), before[inText2 ? 1 : 0]};
        return true;
    }
    return false;
}

}  // namespace

void StartSearch(TextCourse& course, SearchCursor& cursor, std::u16string_view text,
                 bool chapterOnly) {
    cursor = SearchCursor{};
    cursor.text = text;
    cursor.startChapter = course.current;
    cursor.chapterOnly = chapterOnly;
    if (!chapterOnly) {
        SearchFromChapter(course, cursor, 0);
        return;
    }
    // The current chapter's texts are in memory already; a long text has no sentences.
    if (!course.current || IsLongTextChapter(course.chapters[*course.current])) {
        // The chapter count marks the end, so SearchNext returns false without looking at
        // anything.
        cursor.chapter = course.chapters.size();
        return;
    }
    cursor.chapter = *course.current;
    // The current texts are shared without a read, so areaReused stays false and EndSearch
    // restores nothing.
    cursor.texts = course.texts;
}

bool SearchNext(TextCourse& course, SearchCursor& cursor) {
    if (cursor.text.empty()) return false;
    while (cursor.chapter < course.chapters.size()) {
        if (SearchChapter(cursor)) return true;
        if (cursor.chapterOnly) break;
        SearchFromChapter(course, cursor, cursor.chapter + 1);
    }
    // Left at the end, so later calls return false without reading another chapter.
    cursor.chapter = course.chapters.size();
    return false;
}

void EndSearch(TextCourse& course, SearchCursor& cursor) {
    // There is nothing to restore when only the current chapter's texts were used or no chapter is
    // open.
    if (!cursor.areaReused || !course.current) return;
    cursor.areaReused = false;
    const std::uint8_t current = *course.current;
    if (IsLongTextChapter(course.chapters[current]))
        LoadTextWindow(course, course.window.start);
    else
        course.texts = ReadChapterData(course, current).value_or(ChapterTexts{});
}

bool GotoSearchHit(TextCourse& course, std::uint8_t chapter, bool inText2, std::uint32_t position,
                   TextLayout& layout, TextPainter* painter) {
    if (course.current != chapter && !OpenChapter(course, chapter, layout, painter)) return false;
    // The position is rebuilt as a TextPosition: the character count in the low 31 bits plus the
    // text-2 bit. Any bit 31 of the given position is dropped first.
    return ShowTextPosition(course, layout, (position & kPositionChars) | (inText2 ? kText2Position : 0),
                            painter);
}

}  // namespace vane
