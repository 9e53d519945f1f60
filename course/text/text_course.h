// Reading and sentence courseware: chapters of text, each a table of
// sentences with the foreign text (text 1) and its Chinese translation
// (text 2), optionally with an audio range per sentence, or one long text
// read through a sliding window. The learner's place in every chapter, the
// current chapter and up to 100 bookmarks are kept in the courseware and
// written back in place: a chapter's place when the chapter is left, the
// rest at close.
//
// The current chapter's texts (or the long text's window) live in the
// courseware's work area, behind the state block, the view's fields as the
// handheld laid them out and the chapter records, so the courseware's work
// size bounds what fits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vane {

struct CourseFile;

constexpr std::size_t kTextStateBytes = 508;
constexpr std::size_t kChapterRecordBytes = 24;
constexpr std::size_t kMaxBookmarks = 100;
// The state block and the view's fields, in front of the chapter records.
constexpr std::size_t kTextViewBytes = kTextStateBytes + 64;
// The long text's window: its record, then its characters up to this many
// bytes before the end of the work object.
constexpr std::size_t kLongTextWindowBytes = 24;
constexpr std::size_t kWindowTailBytes = 50;
// Characters of the current chapter's title kept for the title bar.
constexpr std::size_t kShownTitleChars = 14;
// The level of a chapter or folder in no folder.
constexpr std::uint8_t kTocTopLevel = 255;
// A folder's chapter number in the table of contents.
constexpr std::uint8_t kTocFolder = 255;

// A place in a chapter, naming the first character of a layout line: in a
// sentence chapter bit 31 marks text 2 and the low 31 bits count the
// characters of that text before it; in a long-text chapter the character
// offset in its text. Low 31 bits of 0: the top of the chapter.
using TextPosition = std::uint32_t;
constexpr TextPosition kText2Position = 0x80000000;
constexpr TextPosition kPositionChars = 0x7FFFFFFF;

struct TextCourseState {
    std::uint8_t currentChapter = 0;
    std::uint8_t bookmarkCount = 0;
    std::uint8_t chapterCount = 0;       // C
    std::uint8_t chapterTitleChars = 0;  // CT
    std::uint16_t folderCount = 0;       // F; 0: a flat chapter list
    std::uint16_t folderTitleChars = 0;  // FT
    std::array<std::uint8_t, kMaxBookmarks> bookmarkChapters{};
    std::array<TextPosition, kMaxBookmarks> bookmarkPositions{};
};

struct ChapterRecord {
    TextPosition savedPosition = 0;   // the chapter's place, in memory
    TextPosition storedPosition = 0;  // what the file holds
    bool sentencePerLine = false;     // every sentence ends its line
    std::uint8_t titleLength = 0;
    std::uint8_t level = kTocTopLevel;  // the parent folder's index
    bool hasAudio = false;
    std::uint32_t sentenceCount = 0;  // 0: a long-text chapter
    std::uint32_t length1 = 0;        // characters of text 1
    std::uint32_t length2 = 0;        // characters of text 2
    std::uint32_t dataOffset = 0;     // base-relative
};

struct TextFolder {
    std::uint8_t level = kTocTopLevel;
    std::uint8_t titleLength = 0;
};

// A sentence chapter's data as read into the work area.
struct ChapterTexts {
    std::span<const std::uint8_t> sentenceLengths;  // text-1 and text-2 length of each sentence
    std::u16string_view text1;
    std::u16string_view text2;
};

struct LongTextWindow {
    bool reachesEnd = false;
    std::uint32_t start = 0;  // first character loaded
    std::uint32_t count = 0;  // characters loaded
    std::span<char16_t> buffer;
};

struct TextCourse {
    CourseFile* courseFile = nullptr;
    TextCourseState state;
    std::vector<ChapterRecord> chapters;
    std::vector<TextFolder> folders;
    std::optional<std::uint8_t> current;  // the open chapter
    std::array<char16_t, kShownTitleChars> title{};
    std::uint8_t titleLength = 0;
    std::uint64_t audioTableOffset = 0;  // base-relative; 0: the chapter has none
    std::span<std::uint8_t> chapterArea;
    ChapterTexts texts;     // of the current sentence chapter
    LongTextWindow window;  // of the current long-text chapter
    // The last layout ran out of memory for its line table and stops early.
    bool layoutIncomplete = false;
    // A write back that failed or fell short; the screen reports it once.
    bool writeFailed = false;
};

// Reads the state block, the chapter records and the folder entries of the
// open courseware; no chapter is current afterwards. Returns the chapter to
// show: the saved one, or 0 when it is not below the chapter count. nullopt
// when they cannot be read or do not agree: the records do not fit the work
// area, folders and chapters reach 2048, or the title lengths do not add up
// to their totals. A level that names no folder (every level, in a course
// without folders) becomes the top level. Bookmarks beyond 100 or naming no
// chapter are dropped.
std::optional<std::uint8_t> LoadTextCourseState(CourseFile& courseFile, TextCourse& course);

bool IsLongTextChapter(const ChapterRecord& chapter);
// The text of a long-text chapter: text 2 when it has no text 1.
bool LongTextIsText2(const ChapterRecord& chapter);
std::uint32_t LongTextLength(const ChapterRecord& chapter);
// Characters the long-text window holds.
std::size_t WindowCapacity(const TextCourse& course);
std::u16string_view CurrentChapterTitle(const TextCourse& course);
// Bytes of a text-1 character: 2 in UTF-16 courseware, else 1.
std::uint64_t CourseCharBytes(const TextCourse& course);
// Reads up to characters of a chapter's text at a base-relative offset, text
// 1 in the course encoding, text 2 as UTF-16; characters read.
std::size_t ReadChapterText(TextCourse& course, std::uint64_t offset, bool text2,
                            std::span<char16_t> buffer, std::size_t characters);

// Bookmarks change memory only. Adding needs a current chapter and a laid-out
// position (given by the caller: the cursor line's); one already there is not
// added again but counts as added. False with no chapter or 100 bookmarks.
bool AddBookmarkAt(TextCourse& course, TextPosition position);
// Closes the gap and clears the freed last slot; nothing for no such index.
void DeleteBookmark(TextCourse& course, std::size_t index);
// Reads up to buffer.size() characters of the bookmark's chapter from its
// position to the end of the text it names, from the file. 0 for no such
// bookmark or a position beyond its text.
std::size_t ReadBookmarkText(TextCourse& course, std::size_t index, std::span<char16_t> buffer);

// A chapter's title, cut to buffer.size(); all titles back to back (the
// chapter title total, cut to buffer.size()). Characters read.
std::size_t ReadChapterTitle(TextCourse& course, std::span<char16_t> buffer, std::size_t chapter);
std::size_t ReadChapterTitles(TextCourse& course, std::span<char16_t> buffer);

// One entry per folder, then one per chapter, in file order.
struct TocEntry {
    std::uint8_t chapter = kTocFolder;
    std::uint8_t level = kTocTopLevel;  // the parent folder's entry, kTocTopLevel for none
    std::u16string title;
};
// Empty when the course has no folders or its titles cannot be read.
std::vector<TocEntry> BuildTableOfContents(TextCourse& course);

// Writes the chapter's place when it differs from what the file holds,
// synced. False when that write failed or fell short.
bool WriteChapterPosition(TextCourse& course, std::size_t chapter);
// Writes the 508-byte state block (current chapter and bookmarks), synced.
bool WriteTextCourseState(TextCourse& course);

}  // namespace vane
