/*
 * Opens, lays out and navigates the chapters of a text course. A sentence chapter is read whole
 * into the course's chapter area (its table of per-sentence length pairs, then text 1 and text 2
 * as UTF-16) and is laid out in one of three content modes. A long-text chapter holds a single
 * text, which is read through a window of the chapter area that is reloaded as the reader shifts
 * or jumps. Positions are character offsets: within a sentence chapter they are tagged with
 * kText2Position for text 2, and within a long text they count from the text's start. OpenChapter
 * saves the place in the chapter being left before it switches, and CloseTextCourse writes every
 * chapter's place and the state block before closing the file.
 */
#include "course/text/text_chapter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/file_io.h"
#include "base/little_endian.h"
#include "course/course_file.h"
#include "course/utf16_text.h"
#include "ui/text_layout.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

// Long texts separate paragraphs with carriage returns; EndParagraph counts each one as laid out,
// so that character counts in the layout keep matching offsets in the window.
constexpr char16_t kParagraphEnd = u'\r';
// Each sentence's audio range is two little-endian 32-bit values.
constexpr std::size_t kAudioRangeBytes = 8;

std::size_t Index(WhichText which) { return static_cast<std::size_t>(which); }

WhichText OtherText(WhichText which) {
    return which == WhichText::kText1 ? WhichText::kText2 : WhichText::kText1;
}

bool IsOpen(const TextCourse& course) { return IsCourseFileOpen(course.courseFile); }

// current is empty when no chapter is open, including after CloseTextCourse.
const ChapterRecord* CurrentRecord(const TextCourse& course) {
    return course.current ? &course.chapters[*course.current] : nullptr;
}

// An odd trailing byte is left out: 7 bytes give 3 characters.
std::span<char16_t> AreaChars(std::span<std::uint8_t> bytes) {
    return {reinterpret_cast<char16_t*>(bytes.data()), bytes.size() / 2};
}

// The sentence table and both texts in UTF-16, as the work area holds them.
std::uint64_t SentenceChapterBytes(const ChapterRecord& chapter) {
    // With 10 sentences and texts of 300 and 200 characters, the area needs 2 * (10 + 300 + 200) =
    // 1020 bytes; the 64-bit sum cannot wrap before it is compared with the area's size.
    return 2 * (std::uint64_t{chapter.sentenceCount} + chapter.length1 + chapter.length2);
}

// What the chapter's data takes in the file.
std::uint64_t StoredBytes(const TextCourse& course, const ChapterRecord& chapter) {
    const std::uint64_t charBytes = CourseCharBytes(course);
    // A long text is UTF-16 when it is text 2, and in the course's character size otherwise.
    if (IsLongTextChapter(chapter))
        return LongTextLength(chapter) * (LongTextIsText2(chapter) ? 2 : charBytes);
    const std::uint64_t n = chapter.sentenceCount;
    // The sentence table, text 1 in the course's character size, text 2 in UTF-16, then 8 bytes
    // per sentence when there is audio: 10 sentences, 300 one-byte and 200 UTF-16 characters with
    // audio make 20 + 300 + 400 + 80 = 800 bytes.
    return 2 * n + chapter.length1 * charBytes + 2 * std::uint64_t{chapter.length2} +
           (chapter.hasAudio ? kAudioRangeBytes * n : 0);
}

// Base-relative: behind the sentence table and both texts.
std::uint64_t AudioTableOffset(const TextCourse& course, const ChapterRecord& chapter) {
    // Callers add courseFile->base to this offset before reading.
    return chapter.dataOffset + 2 * std::uint64_t{chapter.sentenceCount} +
           chapter.length1 * CourseCharBytes(course) + 2 * std::uint64_t{chapter.length2};
}

bool InsideFile(TextCourse& course, const ChapterRecord& chapter) {
    const std::optional<std::uint64_t> size = course.courseFile->file->Size();
    // An unknown file size counts as not fitting; the whole chapter must end at or before the
    // file's end.
    return size && course.courseFile->base + chapter.dataOffset + StoredBytes(course, chapter) <= *size;
}

bool SentenceDataFits(TextCourse& course, const ChapterRecord& chapter) {
    // Only a sentence chapter can be read whole, and its table and both texts must fit the chapter
    // area together.
    return !IsLongTextChapter(chapter) &&
           SentenceChapterBytes(chapter) <= course.chapterArea.size() && InsideFile(course, chapter);
}

// The sentences' lengths add up to the texts' lengths, and no sentence has
// Chinese text without foreign text (the layout and the search skip those).
bool SentenceLengthsAgree(std::span<const std::uint8_t> lengths, const ChapterRecord& chapter) {
    std::uint64_t text1 = 0;
    std::uint64_t text2 = 0;
    // The table holds one (text 1, text 2) length pair per sentence, and a trailing odd byte is
    // ignored. [3,2, 0,0, 4,1] sums to 7 and 3, while a pair such as [0,5] is rejected outright.
    for (std::size_t i = 0; i + 1 < lengths.size(); i += 2) {
        if (lengths[i] == 0 && lengths[i + 1] != 0) return false;
        text1 += lengths[i];
        text2 += lengths[i + 1];
    }
    return text1 == chapter.length1 && text2 == chapter.length2;
}

bool ReadSentenceTable(TextCourse& course, const ChapterRecord& chapter,
                       std::span<std::uint8_t> into) {
    File* file = course.courseFile->file.get();
    // The table is rejected if the seek fails, if fewer bytes than asked are read, or if the
    // lengths disagree with the chapter's totals.
    return file->Seek(course.courseFile->base + chapter.dataOffset) &&
           ReadBytes(file, into.data(), into.size()) == into.size() &&
           SentenceLengthsAgree(into, chapter);
}

bool ChapterCanOpen(TextCourse& course, const ChapterRecord& chapter) {
    // A long text needs a window with room for at least one character and data that lies inside
    // the file.
    if (IsLongTextChapter(chapter)) return WindowCapacity(course) > 0 && InsideFile(course, chapter);
    if (!SentenceDataFits(course, chapter)) return false;
    // The table goes into a scratch vector and not the chapter area, because the area still holds
    // the open chapter's texts, which the layout points into; a chapter that fails this check
    // leaves the current one untouched.
    std::vector<std::uint8_t> table(2 * std::size_t{chapter.sentenceCount});
    return ReadSentenceTable(course, chapter, table);
}

std::uint8_t ContentFlags(int mode) {
    // kForeign gets no flag, so only text 1 is laid out; ContentModeOf maps the flags back.
    if (mode == content_mode::kBoth) return layout_flags::kInterleaved;
    if (mode == content_mode::kChinese) return layout_flags::kSingleText2;
    return 0;
}

bool Shows(const TextLayout& layout, WhichText which) {
    const int mode = ContentModeOf(layout);
    // In a single-text mode, text 2 shows only in kChinese and text 1 only in the other mode.
    return mode == content_mode::kBoth || (which == WhichText::kText2) == (mode == content_mode::kChinese);
}

// Lays the sentence chapter out in the layout's content mode, with the line
// cursor; a chapter of one sentence per line ends a line after each sentence
// unless the texts are interleaved.
void LayoutSentenceChapter(TextCourse& course, TextLayout& layout, TextPainter* painter) {
    const ChapterRecord& chapter = *CurrentRecord(course);
    const int mode = ContentModeOf(layout);
    // The flags are rebuilt from the layout's own mode, so callers set the mode in layout.flags
    // before calling.
    layout.flags = ContentFlags(mode) | layout_flags::kLineCursor;
    SetLayoutText(layout, WhichText::kText1, course.texts.text1);
    SetLayoutText(layout, WhichText::kText2, course.texts.text2);
    Reset(layout, painter);
    // Text 1 breaks between any characters for encodings that wrap that way and between words
    // otherwise; text 2 always breaks between characters.
    const int foreign = WrapsAtAnyCharacter(course.courseFile->header.encoding)
                            ? append_mode::kCharWrapText1
                            : append_mode::kWordWrap;
    const std::span<const std::uint8_t> lengths = course.texts.sentenceLengths;
    bool placed = true;
    for (std::size_t i = 0; placed && i + 1 < lengths.size(); i += 2) {
        // SentenceLengthsAgree makes text 2 empty wherever text 1 is, so skipping such a sentence
        // skips no characters.
        if (lengths[i] == 0) continue;
        if (mode != content_mode::kChinese) placed = Append(layout, lengths[i], foreign, false);
        if (placed && mode != content_mode::kForeign)
            placed = Append(layout, lengths[i + 1], append_mode::kCharWrap, false);
        // A single-text chapter of one sentence per line gets a line break after each sentence;
        // interleaved texts do not.
        if (placed && mode != content_mode::kBoth && chapter.sentencePerLine)
            placed = Break(layout, false);
    }
    Finish(layout);
    // The loop stops at the first sentence that cannot be placed, and the flag records that the
    // rest was left out.
    course.layoutIncomplete = !placed;
}

// Counts a paragraph's carriage return onto the line that ends it, skips it
// in the run, and ends the line.
bool EndParagraph(TextLayout& layout, TextRun& run) {
    // When the current line has no room for the carriage return, a new line is started and the
    // return is tried there; only if that fails too does the paragraph fail.
    if (AddToLine(layout, 1, false) == 0 && (!NewLine(layout) || AddToLine(layout, 1, false) == 0))
        return false;
    // The return is counted in the run so that later offsets still match the window, although
    // nothing is drawn for it.
    ++run.laidOut;
    return Break(layout, false);
}

// Lays the loaded window out, a paragraph at a time. A window that does not
// reach the end of the text loses its last line, which may be cut short: the
// next window begins with it.
void LayoutLongTextWindow(TextCourse& course, TextLayout& layout, TextPainter* painter) {
    const bool text2 = LongTextIsText2(*CurrentRecord(course));
    const WhichText which = text2 ? WhichText::kText2 : WhichText::kText1;
    const std::u16string_view window(course.window.buffer.data(), course.window.count);
    // A text-2 window is laid out as a single text 2 without the line cursor, and a text-1 window
    // with it.
    layout.flags = text2 ? layout_flags::kSingleText2 : layout_flags::kLineCursor;
    SetLayoutText(layout, which, window);
    SetLayoutText(layout, OtherText(which), {});
    Reset(layout, painter);
    TextRun& run = layout.builtInRuns[Index(which)];
    const int mode = text2 ? append_mode::kCharWrap : append_mode::kWordWrap;
    // Only a window from the text's start opens with a paragraph; any other window begins inside
    // the line carried over from the previous one.
    bool paragraph = course.window.start == 0;
    bool placed = true;
    for (std::size_t at = 0; placed && at < window.size();) {
        // Without another carriage return the piece runs to the window's end. For "ab\rcd", 2
        // characters and a paragraph end are placed, then 2 more, and at reaches 6, past the
        // window.
        const std::size_t end = std::min(window.find(kParagraphEnd, at), window.size());
        placed = Append(layout, static_cast<std::uint32_t>(end - at), mode, paragraph);
        if (placed && end < window.size()) placed = EndParagraph(layout, run);
        paragraph = true;
        at = end + 1;
    }
    Finish(layout);
    // A single line is kept whole, since truncating it would leave nothing to show.
    if (!course.window.reachesEnd && layout.lineCount > 1) {
        Truncate(layout, 0, layout.lineCount - 1, which);
        // The view is scrolled back to the top after truncating.
        ScrollTo(layout, 0, 0);
    }
    course.layoutIncomplete = !placed;
}

// The first character, in the other text, of the sentence that holds offset
// of which; past the last sentence the other text's end.
std::uint32_t SameSentenceInOtherText(const ChapterTexts& texts, WhichText which,
                                      std::uint32_t offset) {
    const std::size_t own = Index(which);
    std::array<std::uint64_t, 2> before{};
    const std::span<const std::uint8_t> lengths = texts.sentenceLengths;
    for (std::size_t i = 0; i + 1 < lengths.size(); i += 2) {
        // before sums, in both texts, the sentences wholly before the one holding offset. With
        // lengths [3,2, 4,1], text 1 and offset 5, sentence 0 ends at 3, so it adds 3 and 2;
        // sentence 1 reaches 7 > 5 and stops the loop, giving 2.
        if (before[own] + lengths[i + own] > offset) break;
        before[0] += lengths[i];
        before[1] += lengths[i + 1];
    }
    return static_cast<std::uint32_t>(before[1 - own]);
}

bool PlaceAt(TextLayout& layout, std::uint32_t offset, WhichText which) {
    LinePosition position;
    // False when the layout has no line holding that offset.
    if (!LineOfCharOffset(layout, position, offset, which)) return false;
    ApplyPosition(layout, position, position.line);
    return true;
}

bool ShowSentencePosition(const TextCourse& course, TextLayout& layout, TextPosition position) {
    WhichText which = (position & kText2Position) ? WhichText::kText2 : WhichText::kText1;
    std::uint32_t offset = position & kPositionChars;
    // A position in a text the current mode hides is moved to the start of the same sentence in
    // the text that is shown.
    if (!Shows(layout, which)) {
        offset = SameSentenceInOtherText(course.texts, which, offset);
        which = OtherText(which);
    }
    const std::size_t length =
        which == WhichText::kText1 ? course.texts.text1.size() : course.texts.text2.size();
    if (length == 0) return false;
    // An offset past the text, such as the other text's end, is clamped to its last character; an
    // empty text cannot be shown.
    return PlaceAt(layout, std::min<std::uint32_t>(offset, static_cast<std::uint32_t>(length - 1)), which);
}

bool ShowLongTextPosition(TextCourse& course, TextLayout& layout, TextPosition position,
                          TextPainter* painter) {
    const ChapterRecord& chapter = *CurrentRecord(course);
    const std::uint32_t length = LongTextLength(chapter);
    if (length == 0) return false;
    // Long-text positions carry no text tag, and any offset past the end is clamped to the last
    // character.
    const std::uint32_t offset = std::min(position, length - 1);
    const WhichText which = LongTextIsText2(chapter) ? WhichText::kText2 : WhichText::kText1;
    const LongTextWindow& window = course.window;
    // PlaceAt can fail even inside the window, on the last line that layout cut off.
    if (offset >= window.start && offset - window.start < window.count &&
        PlaceAt(layout, offset - window.start, which))
        return true;
    // Outside the window, or on the line cut from its end: the window moves.
    LoadTextWindow(course, offset);
    LayoutLongTextWindow(course, layout, painter);
    // window refers to course.window, so this checks the reloaded window; when the reload reaches
    // the end it may start before offset.
    return offset >= window.start && PlaceAt(layout, offset - window.start, which);
}

void LayOutChapter(TextCourse& course, TextLayout& layout, TextPainter* painter) {
    // This dispatch lets RetypesetChapter use the same relayout for either kind of chapter.
    if (IsLongTextChapter(*CurrentRecord(course)))
        LayoutLongTextWindow(course, layout, painter);
    else
        LayoutSentenceChapter(course, layout, painter);
}

}  // namespace

int ContentModeOf(const TextLayout& layout) {
    // The interleaved flag is tested first, so it wins over the text-2 flag.
    if (layout.flags & layout_flags::kInterleaved) return content_mode::kBoth;
    if (layout.flags & layout_flags::kSingleText2) return content_mode::kChinese;
    return content_mode::kForeign;
}

std::optional<ChapterTexts> ReadChapterData(TextCourse& course, std::size_t chapter) {
    if (!IsOpen(course) || chapter >= course.chapters.size()) return std::nullopt;
    const ChapterRecord& record = course.chapters[chapter];
    // Long texts and chapters whose data does not fit the area or the file give nullopt.
    if (!SentenceDataFits(course, record)) return std::nullopt;
    const std::size_t tableBytes = 2 * std::size_t{record.sentenceCount};
    // The area is laid out as [table 2n][text 1, 2 * length1][text 2, 2 * length2], each text as
    // UTF-16.
    const std::span<std::uint8_t> table = course.chapterArea.first(tableBytes);
    if (!ReadSentenceTable(course, record, table)) return std::nullopt;
    const std::span<char16_t> text1 =
        AreaChars(course.chapterArea.subspan(tableBytes, 2 * std::size_t{record.length1}));
    const std::span<char16_t> text2 = AreaChars(course.chapterArea.subspan(
        tableBytes + 2 * std::size_t{record.length1}, 2 * std::size_t{record.length2}));
    CourseFile& courseFile = *course.courseFile;
    // Text 1 goes through the course's encoding, text 2 is read as UTF-16, and a short read of
    // either rejects the chapter.
    if (ReadCourseText(courseFile, text1, text1.size()) != text1.size() ||
        ReadUtf16Text(courseFile, text2, text2.size()) != text2.size())
        return std::nullopt;
    // The views point into the chapter area and are overwritten the next time the area is filled.
    return ChapterTexts{table, {text1.data(), text1.size()}, {text2.data(), text2.size()}};
}

// The window holds capacity K characters of the text's L: K from start when
// more than K follow it; otherwise it reaches the end: the whole text from 0
// when start is 0 or the text fits, else the last K.
void LoadTextWindow(TextCourse& course, std::uint32_t start) {
    LongTextWindow& window = course.window;
    const ChapterRecord* chapter = CurrentRecord(course);
    // The count is cleared first, so with no long-text chapter the window is left empty.
    window.count = 0;
    if (!chapter || !IsLongTextChapter(*chapter)) return;
    const std::uint32_t length = LongTextLength(*chapter);
    const std::size_t capacity = window.buffer.size();
    start = std::min(start, length);
    std::uint32_t from = 0;
    std::size_t count = length;
    // With length 1000 and capacity 300: start 100 leaves 900, so the window holds 100 to 399;
    // start 800 leaves 200, so it reaches the end and holds 700 to 999. A length of 0 reaches the
    // end with nothing to read.
    window.reachesEnd = length - start <= capacity;
    if (!window.reachesEnd) {
        from = start;
        count = capacity;
    } else if (start != 0 && length > capacity) {
        from = static_cast<std::uint32_t>(length - capacity);
        count = capacity;
    }
    const bool text2 = LongTextIsText2(*chapter);
    // The base-relative file offset of character from, at 2 bytes per character for text 2 and the
    // course's character size otherwise.
    const std::uint64_t at = chapter->dataOffset + from * (text2 ? 2 : CourseCharBytes(course));
    window.start = from;
    // count is what was actually read, which may be fewer characters than asked for.
    window.count = static_cast<std::uint32_t>(ReadChapterText(course, at, text2, window.buffer, count));
}

TextPosition CurrentTextPosition(const TextCourse& course, const TextLayout& layout,
                                 bool withCursor) {
    const ChapterRecord* chapter = CurrentRecord(course);
    if (!chapter) return 0;
    // Without the cursor this is the first visible line; with it, the line the cursor is on.
    const std::int64_t line =
        std::int64_t{layout.firstVisibleLine} + (withCursor ? layout.cursorRow : 0);
    LinePosition position;
    // A line the layout cannot place, or no open chapter, gives position 0.
    if (!PositionOfLine(layout, line, position)) return 0;
    const std::uint32_t before = position.charsBefore[Index(position.which)];
    // Long-text positions count from the text's start, so the window's start is added.
    if (IsLongTextChapter(*chapter)) return course.window.start + before;
    // Sentence positions tag text 2 with kText2Position, so a line of text 2 and a line of text 1
    // with the same count stay distinct.
    return before | (position.which == WhichText::kText2 ? kText2Position : 0);
}

bool ShowTextPosition(TextCourse& course, TextLayout& layout, TextPosition position,
                      TextPainter* painter) {
    const ChapterRecord* chapter = CurrentRecord(course);
    if (!chapter) return false;
    if (IsLongTextChapter(*chapter)) return ShowLongTextPosition(course, layout, position, painter);
    return ShowSentencePosition(course, layout, position);
}

bool OpenChapter(TextCourse& course, std::size_t chapter, TextLayout& layout,
                 TextPainter* painter) {
    // Asking for the open chapter again, or for one that cannot open, changes nothing.
    if (!IsOpen(course) || chapter >= course.chapters.size() || course.current == chapter ||
        !ChapterCanOpen(course, course.chapters[chapter]))
        return false;
    // The place in the chapter being left is saved and written before current changes, and the
    // layout is reset.
    SaveChapterPosition(course, layout);
    const ChapterRecord& record = course.chapters[chapter];
    course.current = static_cast<std::uint8_t>(chapter);
    course.titleLength = static_cast<std::uint8_t>(ReadChapterTitle(course, course.title, chapter));
    // Texts, window and audio offset are cleared so nothing of the previous chapter remains.
    course.texts = {};
    course.window = {};
    course.audioTableOffset = 0;
    if (IsLongTextChapter(record)) {
        const std::size_t reserved = kLongTextWindowBytes + kWindowTailBytes;
        // The window uses the chapter area without its first kLongTextWindowBytes and last
        // kWindowTailBytes.
        course.window.buffer =
            AreaChars(course.chapterArea.subspan(kLongTextWindowBytes,
                                                 course.chapterArea.size() - reserved));
        const std::uint32_t third = static_cast<std::uint32_t>(WindowCapacity(course) / 3);
        // The window starts a third of its capacity before the saved place, leaving text above it:
        // with capacity 3000, a saved place of 5000 loads from 4000, and one of 800 loads from 0.
        LoadTextWindow(course, record.savedPosition > third ? record.savedPosition - third : 0);
        LayoutLongTextWindow(course, layout, painter);
        ShowTextPosition(course, layout, record.savedPosition, painter);
        return true;
    }
    // If reading fails here, the chapter still opens with empty texts.
    course.texts = ReadChapterData(course, chapter).value_or(ChapterTexts{});
    // An offset of 0 means the chapter has no audio; ReadSentenceAudioRange tests for that.
    if (record.hasAudio) course.audioTableOffset = AudioTableOffset(course, record);
    LayoutSentenceChapter(course, layout, painter);
    // A saved place whose character part is zero is not placed explicitly.
    if (record.savedPosition & kPositionChars)
        ShowTextPosition(course, layout, record.savedPosition, painter);
    return true;
}

void RetypesetChapter(TextCourse& course, TextLayout& layout, TextPainter* painter) {
    if (!course.current) return;
    // The place is taken from the first visible line before the relayout discards it, then shown
    // again.
    const TextPosition position = CurrentTextPosition(course, layout, false);
    LayOutChapter(course, layout, painter);
    if (position & kPositionChars) ShowTextPosition(course, layout, position, painter);
}

bool SetTextContentMode(TextCourse& course, TextLayout& layout, TextPainter* painter, int mode) {
    const ChapterRecord* chapter = CurrentRecord(course);
    // Only a sentence chapter changes mode; the test accepts just kForeign to kBoth, and asking
    // for the current mode does nothing.
    if (!chapter || IsLongTextChapter(*chapter) || mode < content_mode::kForeign ||
        mode > content_mode::kBoth || mode == ContentModeOf(layout))
        return false;
    ChapterRecord& record = course.chapters[*course.current];
    // The place goes into the record, so it survives the relayout and is written when the chapter
    // is left.
    record.savedPosition = CurrentTextPosition(course, layout, false);
    // The flags are set before the layout because LayoutSentenceChapter reads the mode from them.
    layout.flags = ContentFlags(mode) | layout_flags::kLineCursor;
    LayoutSentenceChapter(course, layout, painter);
    if (record.savedPosition & kPositionChars)
        ShowTextPosition(course, layout, record.savedPosition, painter);
    return true;
}

bool ShiftTextWindow(TextCourse& course, TextLayout& layout, TextPainter* painter, bool backwards) {
    const ChapterRecord* chapter = CurrentRecord(course);
    if (!chapter || !IsLongTextChapter(*chapter)) return false;
    const TextPosition position = CurrentTextPosition(course, layout, false);
    // Going back, the window starts two thirds of its capacity before the first visible position,
    // so that position lands near the window's end: with capacity 3000, position 5000 loads from
    // 3000. Going on, the window starts at the position.
    const std::uint32_t back = static_cast<std::uint32_t>(2 * (WindowCapacity(course) / 3));
    LoadTextWindow(course, backwards ? (position > back ? position - back : 0) : position);
    LayoutLongTextWindow(course, layout, painter);
    ShowTextPosition(course, layout, position, painter);
    return true;
}

namespace {

// Whether a bookmark of the current chapter lies on the cursor line, which
// begins at position. Bookmarks keep character positions, and a layout that
// wraps otherwise than the one they were added in puts them inside a line.
bool BookmarkedLine(const TextCourse& course, const TextLayout& layout, TextPosition position) {
    LinePosition line;
    if (!PositionOfLine(layout, std::int64_t{layout.firstVisibleLine} + layout.cursorRow, line)) return false;
    // The line covers at least one character, so a line with no characters still matches a
    // bookmark at its start.
    const TextPosition end = position + std::max<std::uint32_t>(line.count, 1);
    const TextCourseState& state = course.state;
    for (std::size_t i = 0; i < state.bookmarkCount; ++i) {
        const TextPosition bookmark = state.bookmarkPositions[i];
        // Only bookmarks of the open chapter count.
        if (state.bookmarkChapters[i] == *course.current && bookmark >= position && bookmark < end) return true;
    }
    return false;
}

}  // namespace

bool AddBookmark(TextCourse& course, const TextLayout& layout) {
    if (!course.current) return false;
    const TextPosition position = CurrentTextPosition(course, layout, true);
    // A bookmark already on the cursor line counts as added and none is duplicated; otherwise the
    // result is AddBookmarkAt's.
    return BookmarkedLine(course, layout, position) || AddBookmarkAt(course, position);
}

bool GotoBookmark(TextCourse& course, std::size_t index, TextLayout& layout, TextPainter* painter) {
    const TextCourseState& state = course.state;
    if (!IsOpen(course) || index >= state.bookmarkCount) return false;
    const std::uint8_t chapter = state.bookmarkChapters[index];
    const TextPosition position = state.bookmarkPositions[index];
    // A bookmark naming a chapter the course no longer has fails.
    if (chapter >= course.chapters.size()) return false;
    if (course.current == chapter) return ShowTextPosition(course, layout, position, painter);
    ChapterRecord& record = course.chapters[chapter];
    const TextPosition before = record.savedPosition;
    // The bookmark's position is put in the record so OpenChapter shows it; if opening fails, the
    // record's own place is put back.
    record.savedPosition = position;
    if (OpenChapter(course, chapter, layout, painter)) return true;
    record.savedPosition = before;
    return false;
}

AudioRange ReadSentenceAudioRange(TextCourse& course, const TextLayout& layout) {
    // No audio table, or no open chapter, gives an empty range.
    if (course.audioTableOffset == 0 || !course.current) return {};
    const TextPosition position = CurrentTextPosition(course, layout, true);
    const std::size_t which = (position & kText2Position) ? 1 : 0;
    std::uint32_t rest = position & kPositionChars;
    const std::span<const std::uint8_t> lengths = course.texts.sentenceLengths;
    for (std::size_t i = 0; i + 1 < lengths.size(); i += 2) {
        // The cursor's offset is walked through the sentences' lengths in its own text. With
        // text-1 lengths 3 and 4 and offset 5, sentence 0 leaves 2, which falls in sentence 1;
        // zero-length sentences are passed over.
        if (lengths[i + which] > rest) return ReadChapterAudioRange(course, *course.current, i / 2);
        rest -= lengths[i + which];
    }
    return {};
}

AudioRange ReadChapterAudioRange(TextCourse& course, std::size_t chapter, std::size_t sentence) {
    if (!IsOpen(course) || chapter >= course.chapters.size()) return {};
    const ChapterRecord& record = course.chapters[chapter];
    // Only sentence chapters with audio have ranges, one per sentence.
    if (!record.hasAudio || IsLongTextChapter(record) || sentence >= record.sentenceCount) return {};
    std::array<std::uint8_t, kAudioRangeBytes> bytes{};
    // The range lies at base + audio table + 8 bytes per preceding sentence; a failed read gives
    // an empty range.
    const std::uint64_t at = course.courseFile->base + AudioTableOffset(course, record) +
                             kAudioRangeBytes * std::uint64_t{sentence};
    if (!ReadAt(course.courseFile->file.get(), at, bytes.data(), bytes.size())) return {};
    return {ReadLe32(bytes, 0), ReadLe32(bytes, 4)};
}

bool SaveChapterPosition(TextCourse& course, TextLayout& layout) {
    bool saved = true;
    if (course.current) {
        // An empty layout knows no place: the record keeps its own.
        if (layout.lineCount > 0)
            course.chapters[*course.current].savedPosition = CurrentTextPosition(course, layout, false);
        // The place is written even when it did not change.
        saved = WriteChapterPosition(course, *course.current);
    }
    // The layout is reset even with no open chapter, so it never keeps lines of a chapter being
    // left.
    Reset(layout, layout.painter);
    return saved;
}

bool CloseTextCourse(TextCourse& course, TextLayout& layout) {
    // A course that is not open has nothing to write, which counts as success.
    if (!IsOpen(course)) return true;
    bool saved = SaveChapterPosition(course, layout);
    // Places whose write failed when their chapter was left go now.
    for (std::size_t chapter = 0; chapter < course.chapters.size(); ++chapter)
        saved = WriteChapterPosition(course, chapter) && saved;
    // The open chapter is recorded in the state block before that block is written.
    if (course.current) course.state.currentChapter = *course.current;
    saved = WriteTextCourseState(course) && saved;
    CloseCourseFile(*course.courseFile);
    // current is cleared so that later calls see no open chapter.
    course.current.reset();
    return saved;
}

}  // namespace vane
