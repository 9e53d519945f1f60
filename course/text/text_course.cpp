/*
 * Reads and writes a text course's body. The body holds, in order: a state block with the current
 * chapter and bookmarks, fixed-size chapter records, two-byte folder entries, the folder titles
 * and then the chapter titles, the titles in UTF-16. LoadTextCourseState must run first. It fills
 * the TextCourse, links it to the course file and takes the chapter area out of the file's work
 * area; every later offset is computed from the record and folder counts it loaded. Saved places
 * and the state block are written back in place, and either kind of write that fails sets the
 * course's writeFailed flag.
 */
#include "course/text/text_course.h"

#include <algorithm>

#include "base/file_io.h"
#include "base/little_endian.h"
#include "course/course_file.h"
#include "course/utf16_text.h"

namespace vane {
namespace {

// Each folder entry is two single bytes, brace-initialised into a TextFolder in file order.
constexpr std::size_t kFolderEntryBytes = 2;
// Bookmark chapters take one byte each from offset 8, which leaves room for 100 of them before the
// four-byte positions begin at 108.
constexpr std::size_t kBookmarkChaptersAt = 8;
constexpr std::size_t kBookmarkPositionsAt = 108;
// Rows of the table of contents are valued by their entry's index; values
// from 0x800 on stand for a folder's "..." row, so entries stay below it.
constexpr std::size_t kMostTocEntries = 0x800;

// Decodes the state block field by field; bytes must span kTextStateBytes, which the caller's
// fixed-size array provides.
TextCourseState ParseTextState(std::span<const std::uint8_t> bytes) {
    TextCourseState state;
    state.currentChapter = bytes[0];
    state.bookmarkCount = bytes[1];
    state.chapterCount = bytes[2];
    state.chapterTitleChars = bytes[3];
    state.folderCount = ReadLe16(bytes, 4);
    state.folderTitleChars = ReadLe16(bytes, 6);
    for (std::size_t i = 0; i < kMaxBookmarks; ++i) {
        state.bookmarkChapters[i] = bytes[kBookmarkChaptersAt + i];
        state.bookmarkPositions[i] = ReadLe32(bytes, kBookmarkPositionsAt + 4 * i);
    }
    return state;
}

// The inverse of ParseTextState. The array starts zeroed, so bytes that no field covers are
// written as zero.
std::array<std::uint8_t, kTextStateBytes> StateBytes(const TextCourseState& state) {
    std::array<std::uint8_t, kTextStateBytes> bytes{};
    bytes[0] = state.currentChapter;
    bytes[1] = state.bookmarkCount;
    bytes[2] = state.chapterCount;
    bytes[3] = state.chapterTitleChars;
    StoreLe16(bytes, 4, state.folderCount);
    StoreLe16(bytes, 6, state.folderTitleChars);
    for (std::size_t i = 0; i < kMaxBookmarks; ++i) {
        bytes[kBookmarkChaptersAt + i] = state.bookmarkChapters[i];
        StoreLe32(bytes, kBookmarkPositionsAt + 4 * i, state.bookmarkPositions[i]);
    }
    return bytes;
}

ChapterRecord ParseChapterRecord(std::span<const std::uint8_t> bytes) {
    ChapterRecord record;
    record.savedPosition = ReadLe32(bytes, 0);
    // storedPosition mirrors the value in the file, so WriteChapterPosition can skip the write
    // while savedPosition has not moved.
    record.storedPosition = record.savedPosition;
    record.sentencePerLine = bytes[4] != 0;
    record.titleLength = bytes[5];
    record.level = bytes[6];
    record.hasAudio = bytes[7] != 0;
    record.sentenceCount = ReadLe32(bytes, 8);
    record.length1 = ReadLe32(bytes, 12);
    record.length2 = ReadLe32(bytes, 16);
    record.dataOffset = ReadLe32(bytes, 20);
    return record;
}

// A short read counts as failure, so callers never parse a partly filled buffer.
bool ReadBody(CourseFile& courseFile, std::uint64_t offset, void* buffer, std::size_t count) {
    return SeekCourseBody(courseFile, offset) &&
           ReadBytes(courseFile.file.get(), buffer, count) == count;
}

bool WriteBody(CourseFile& courseFile, std::uint64_t offset, const void* buffer,
               std::size_t count) {
    // Succeeds only when the seek, the full write and Sync all succeed.
    return SeekCourseBody(courseFile, offset) &&
           WriteBytes(courseFile.file.get(), buffer, count) == count && courseFile.file->Sync();
}

// Body offsets of what follows the chapter records.
std::uint64_t FoldersOffset(const TextCourse& course) {
    // Uses chapters.size(), so ReadRecords must have filled the chapters before ReadFolders
    // computes its offset from this.
    return kTextStateBytes + kChapterRecordBytes * std::uint64_t{course.chapters.size()};
}

std::uint64_t FolderTitlesOffset(const TextCourse& course) {
    return FoldersOffset(course) + kFolderEntryBytes * std::uint64_t{course.folders.size()};
}

std::uint64_t ChapterTitlesOffset(const TextCourse& course) {
    // Folder titles take two bytes per character: with 10 folder title characters, the chapter
    // titles start 20 bytes after the folder titles.
    return FolderTitlesOffset(course) + 2 * std::uint64_t{course.state.folderTitleChars};
}

bool ReadRecords(CourseFile& courseFile, TextCourse& course) {
    const std::size_t count = course.state.chapterCount;
    // The count comes from the state block's chapter byte, so at most 255 records are read in one
    // piece.
    std::vector<std::uint8_t> bytes(kChapterRecordBytes * count);
    if (!ReadBody(courseFile, kTextStateBytes, bytes.data(), bytes.size())) return false;
    for (std::size_t c = 0; c < count; ++c)
        course.chapters.push_back(
            ParseChapterRecord(std::span(bytes).subspan(kChapterRecordBytes * c, kChapterRecordBytes)));
    return true;
}

bool ReadFolders(CourseFile& courseFile, TextCourse& course) {
    const std::size_t count = course.state.folderCount;
    std::vector<std::uint8_t> bytes(kFolderEntryBytes * count);
    if (!ReadBody(courseFile, FoldersOffset(course), bytes.data(), bytes.size())) return false;
    for (std::size_t f = 0; f < count; ++f)
        course.folders.push_back({bytes[kFolderEntryBytes * f], bytes[kFolderEntryBytes * f + 1]});
    return true;
}

// A level byte only means something in a course with folders; one that
// names no folder (and every level of a course without folders) is the top
// level.
void ReadLevelsAsFolders(TextCourse& course) {
    const auto level = [&](std::uint8_t& byte) {
        // Any level at or past the folder count becomes kTocTopLevel; with no folders, every level
        // does.
        if (byte >= course.folders.size()) byte = kTocTopLevel;
    };
    for (ChapterRecord& chapter : course.chapters) level(chapter.level);
    for (TextFolder& folder : course.folders) level(folder.level);
}

// The totals and entry count the chapter list and the table of contents
// rely on.
bool StructureAgrees(const TextCourse& course) {
    const TextCourseState& state = course.state;
    // The folder count is 16-bit, so this cap keeps every entry index below the 0x800 values used
    // for "..." rows.
    if (course.folders.size() + course.chapters.size() >= kMostTocEntries) return false;
    std::size_t chapterTitles = 0;
    for (const ChapterRecord& chapter : course.chapters) chapterTitles += chapter.titleLength;
    std::size_t folderTitles = 0;
    for (const TextFolder& folder : course.folders) folderTitles += folder.titleLength;
    // Matching totals keep every title slice taken in BuildTableOfContents inside the text read.
    return chapterTitles == state.chapterTitleChars && folderTitles == state.folderTitleChars;
}

// Keeps the first 100 bookmarks that name a chapter, in order.
void DropDamagedBookmarks(TextCourse& course) {
    TextCourseState& state = course.state;
    // Caps the count first, so the loop never reads past the bookmark arrays.
    state.bookmarkCount = static_cast<std::uint8_t>(std::min<std::size_t>(state.bookmarkCount, kMaxBookmarks));
    // Walks backwards because DeleteBookmark shifts later entries down. Entries above i have
    // already been checked, so none is skipped.
    for (std::size_t i = state.bookmarkCount; i-- > 0;) {
        if (state.bookmarkChapters[i] >= state.chapterCount) DeleteBookmark(course, i);
    }
}

std::size_t ReadTitleChars(TextCourse& course, std::uint64_t offset, std::span<char16_t> buffer,
                           std::size_t characters) {
    // Returns 0 with no linked file or a failed seek; the count read is capped to the buffer.
    if (!course.courseFile || !SeekCourseBody(*course.courseFile, offset)) return 0;
    return ReadUtf16Text(*course.courseFile, buffer, std::min(characters, buffer.size()));
}

}  // namespace

std::optional<std::uint8_t> LoadTextCourseState(CourseFile& courseFile, TextCourse& course) {
    course = TextCourse{};
    std::array<std::uint8_t, kTextStateBytes> bytes{};
    if (!ReadBody(courseFile, 0, bytes.data(), bytes.size())) return std::nullopt;
    course.state = ParseTextState(bytes);
    // The work area reserves the view block and room for each chapter record. Whatever follows
    // them becomes chapterArea.
    const std::size_t recordsEnd = kTextViewBytes + kChapterRecordBytes * course.state.chapterCount;
    const std::span<std::byte> area = courseFile.WorkArea();
    if (recordsEnd > area.size() || !ReadRecords(courseFile, course) ||
        !ReadFolders(courseFile, course) || !StructureAgrees(course)) {
        // A failed load leaves an empty course with no file link rather than a half-filled one.
        course = TextCourse{};
        return std::nullopt;
    }
    ReadLevelsAsFolders(course);
    // The file is linked only after the whole structure has checked out.
    course.courseFile = &courseFile;
    course.chapterArea = {reinterpret_cast<std::uint8_t*>(area.data()) + recordsEnd,
                          area.size() - recordsEnd};
    DropDamagedBookmarks(course);
    const std::uint8_t saved = course.state.currentChapter;
    // Falls back to 0 when the saved index names no chapter, which includes a course with no
    // chapters.
    return saved < course.chapters.size() ? saved : 0;
}

bool IsLongTextChapter(const ChapterRecord& chapter) { return chapter.sentenceCount == 0; }

// A long text lives in a single text: text 2, in UTF-16, when text 1 is empty.
bool LongTextIsText2(const ChapterRecord& chapter) { return chapter.length1 == 0; }

std::uint32_t LongTextLength(const ChapterRecord& chapter) {
    return LongTextIsText2(chapter) ? chapter.length2 : chapter.length1;
}

std::size_t WindowCapacity(const TextCourse& course) {
    const std::size_t reserved = kLongTextWindowBytes + kWindowTailBytes;
    // Counts char16_t units after the reserve. For example, a 1000-byte area with 200 reserved
    // bytes holds 400 characters; the result is 0 when the area is no larger than the reserve.
    return course.chapterArea.size() > reserved ? (course.chapterArea.size() - reserved) / 2 : 0;
}

std::u16string_view CurrentChapterTitle(const TextCourse& course) {
    return {course.title.data(), course.titleLength};
}

std::uint64_t CourseCharBytes(const TextCourse& course) {
    // The width of text 1's characters only; text 2 is always two bytes per character.
    return IsWideCourseText(course.courseFile->header.encoding) ? 2 : 1;
}

std::size_t ReadChapterText(TextCourse& course, std::uint64_t offset, bool text2,
                            std::span<char16_t> buffer, std::size_t characters) {
    CourseFile* courseFile = course.courseFile;
    // Chapter data offsets are taken from the file's base directly, not through SeekCourseBody as
    // the state and titles are.
    if (!IsCourseFileOpen(courseFile) || !courseFile->file->Seek(courseFile->base + offset)) return 0;
    characters = std::min(characters, buffer.size());
    // Text 2 is always read as UTF-16, while text 1 is decoded in the course's own encoding.
    return text2 ? ReadUtf16Text(*courseFile, buffer, characters)
                 : ReadCourseText(*courseFile, buffer, characters);
}

bool AddBookmarkAt(TextCourse& course, TextPosition position) {
    if (!course.current) return false;
    TextCourseState& state = course.state;
    // A duplicate counts as added before capacity is checked, so even a full list accepts a
    // bookmark it already holds.
    for (std::size_t i = 0; i < state.bookmarkCount; ++i) {
        if (state.bookmarkChapters[i] == *course.current && state.bookmarkPositions[i] == position)
            return true;
    }
    if (state.bookmarkCount >= kMaxBookmarks) return false;
    state.bookmarkChapters[state.bookmarkCount] = *course.current;
    state.bookmarkPositions[state.bookmarkCount] = position;
    ++state.bookmarkCount;
    return true;
}

void DeleteBookmark(TextCourse& course, std::size_t index) {
    TextCourseState& state = course.state;
    if (index >= state.bookmarkCount) return;
    // Shifts the entries after index down one slot and zeroes the freed last slot, so the state
    // block keeps zeros past the count.
    const std::size_t last = state.bookmarkCount - 1u;
    std::copy(state.bookmarkChapters.begin() + index + 1, state.bookmarkChapters.begin() + last + 1,
              state.bookmarkChapters.begin() + index);
    std::copy(state.bookmarkPositions.begin() + index + 1,
              state.bookmarkPositions.begin() + last + 1, state.bookmarkPositions.begin() + index);
    state.bookmarkChapters[last] = 0;
    state.bookmarkPositions[last] = 0;
    --state.bookmarkCount;
}

std::size_t ReadBookmarkText(TextCourse& course, std::size_t index, std::span<char16_t> buffer) {
    const TextCourseState& state = course.state;
    if (!course.courseFile || index >= state.bookmarkCount ||
        state.bookmarkChapters[index] >= course.chapters.size())
        return 0;
    const ChapterRecord& chapter = course.chapters[state.bookmarkChapters[index]];
    const TextPosition position = state.bookmarkPositions[index];
    const std::uint64_t charBytes = CourseCharBytes(course);
    if (IsLongTextChapter(chapter)) {
        const bool text2 = LongTextIsText2(chapter);
        const std::uint32_t length = LongTextLength(chapter);
        if (position >= length) return 0;
        // A long-text position is a plain character index, scaled by the width of the text it lies
        // in.
        const std::uint64_t at = chapter.dataOffset + position * (text2 ? 2 : charBytes);
        // Reads from the position to the end of the text, capped by the buffer.
        return ReadChapterText(course, at, text2, buffer, length - position);
    }
    // Sentence data holds two bytes per sentence, then text 1 in the course encoding, then text 2
    // in UTF-16. For example, with 10 sentences, one-byte text 1 of length 500 and a text-2 offset
    // of 30, the read starts at dataOffset + 20 + 500 + 60.
    const std::uint64_t texts = chapter.dataOffset + 2 * std::uint64_t{chapter.sentenceCount};
    // The kText2Position bit picks the text; the masked low bits give the character offset within
    // it.
    const std::uint32_t offset = position & kPositionChars;
    if (position & kText2Position) {
        if (offset >= chapter.length2) return 0;
        const std::uint64_t at = texts + chapter.length1 * charBytes + 2 * std::uint64_t{offset};
        return ReadChapterText(course, at, true, buffer, chapter.length2 - offset);
    }
    if (offset >= chapter.length1) return 0;
    return ReadChapterText(course, texts + offset * charBytes, false, buffer,
                            chapter.length1 - offset);
}

std::size_t ReadChapterTitle(TextCourse& course, std::span<char16_t> buffer, std::size_t chapter) {
    if (chapter >= course.chapters.size()) return 0;
    std::uint64_t before = 0;
    // Titles are stored back to back. With earlier title lengths 5 and 7, chapter 2 starts 12
    // characters, or 24 bytes, into the chapter titles.
    for (std::size_t c = 0; c < chapter; ++c) before += course.chapters[c].titleLength;
    return ReadTitleChars(course, ChapterTitlesOffset(course) + 2 * before, buffer,
                          course.chapters[chapter].titleLength);
}

std::size_t ReadChapterTitles(TextCourse& course, std::span<char16_t> buffer) {
    return ReadTitleChars(course, ChapterTitlesOffset(course), buffer, course.state.chapterTitleChars);
}

std::vector<TocEntry> BuildTableOfContents(TextCourse& course) {
    // A course without folders has no table of contents; a short title read also gives an empty
    // list.
    if (course.folders.empty()) return {};
    const std::size_t folderChars = course.state.folderTitleChars;
    const std::size_t chapterChars = course.state.chapterTitleChars;
    std::u16string titles(folderChars + chapterChars, u'\0');
    // Folder titles run straight into chapter titles, so one read from the folder titles covers
    // both.
    if (ReadTitleChars(course, FolderTitlesOffset(course), titles, titles.size()) != titles.size())
        return {};
    std::vector<TocEntry> entries;
    std::size_t at = 0;
    for (const TextFolder& folder : course.folders) {
        entries.push_back({kTocFolder, folder.level, titles.substr(at, folder.titleLength)});
        at += folder.titleLength;
    }
    for (std::size_t c = 0; c < course.chapters.size(); ++c) {
        const ChapterRecord& chapter = course.chapters[c];
        // A chapter's index is its row value; it fits a byte because the chapter count is one
        // byte.
        entries.push_back({static_cast<std::uint8_t>(c), chapter.level,
                           titles.substr(at, chapter.titleLength)});
        at += chapter.titleLength;
    }
    return entries;
}

bool WriteChapterPosition(TextCourse& course, std::size_t chapter) {
    if (!course.courseFile || chapter >= course.chapters.size()) return false;
    ChapterRecord& record = course.chapters[chapter];
    // Nothing is written while the place matches what the file holds.
    if (record.savedPosition == record.storedPosition) return true;
    std::array<std::uint8_t, 4> bytes{};
    StoreLe32(bytes, 0, record.savedPosition);
    // savedPosition occupies the first four bytes of the chapter's record.
    if (!WriteBody(*course.courseFile, kTextStateBytes + kChapterRecordBytes * chapter,
                   bytes.data(), bytes.size())) {
        // storedPosition is left unchanged, so a later call still sees the difference and tries
        // the write again.
        course.writeFailed = true;
        return false;
    }
    record.storedPosition = record.savedPosition;
    return true;
}

// Rewrites the whole block, current chapter and bookmarks together, with unused bookmark slots as
// stored in the state.
bool WriteTextCourseState(TextCourse& course) {
    if (!course.courseFile) return false;
    const std::array<std::uint8_t, kTextStateBytes> bytes = StateBytes(course.state);
    if (WriteBody(*course.courseFile, 0, bytes.data(), bytes.size())) return true;
    course.writeFailed = true;
    return false;
}

}  // namespace vane
