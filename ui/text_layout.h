// The line table of one or two texts, and how it is built: characters are
// appended run by run in one of six wrapping modes, lines are closed, the
// table grows, and the finished layout shows its first page. The layout
// never copies text; it keeps one byte per line (character count and two
// flags) and finds every line's characters from the table alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace vane {

class Host;
struct TextPainter;

// Which of a layout's two texts: text 1 the foreign text, text 2 the
// Chinese one (or the single text of a layout with kSingleText2).
enum class WhichText : std::uint8_t { kText1 = 0, kText2 = 1 };

namespace layout_flags {
constexpr std::uint8_t kSingleText2 = 0x01;      // one text, and its lines count as text 2
constexpr std::uint8_t kInterleaved = 0x02;      // two texts interleaved line by line
constexpr std::uint8_t kWrapAround = 0x10;       // navigation wraps around at both ends
constexpr std::uint8_t kCursorOnLastRow = 0x20;  // the line cursor may stand on a page's last row
constexpr std::uint8_t kKeepLineOpen = 0x40;     // an interleaved append leaves its last line open
constexpr std::uint8_t kLineCursor = 0x80;
}  // namespace layout_flags

// The byte of one line.
namespace line_byte {
constexpr std::uint8_t kCount = 0x3F;       // characters on the line
constexpr std::uint8_t kBitmapRuns = 0x40;  // holds characters of the bitmap font
constexpr std::uint8_t kMark = 0x80;        // interleaved: a text-2 line; else a paragraph start
}  // namespace line_byte

constexpr std::uint32_t kMaxLineChars = line_byte::kCount;
// Entries the line table grows by when it is full.
constexpr std::uint32_t kLineTableGrowth = 1024;

// How Append lays characters out, and from which text.
namespace append_mode {
constexpr int kWordWrap = 0;       // text 1
constexpr int kCharWrap = 1;       // text 2
constexpr int kWordStartWrap = 2;  // text 2: character wrap, breaking at word starts
constexpr int kCharWrapText1 = 3;  // text 1
constexpr int kNoWrap = 4;         // text 1: everything onto the open line
constexpr int kNoWrapText2 = 5;    // text 2
}  // namespace append_mode

struct TextRun {
    const char16_t* text = nullptr;
    std::uint32_t length = 0;        // characters the text holds
    std::uint32_t laidOut = 0;       // characters laid out so far
    const void* attached = nullptr;  // the caller's; the layout does not use it
};

struct TextLayout {
    // Each text is one built-in run, or a caller's run array filled by AddRun.
    std::array<TextRun, 2> builtInRuns{};
    std::array<std::span<TextRun>, 2> externalRuns{};
    std::array<std::uint16_t, 2> currentRun{};  // index of the run being appended from

    // Characters of each text before line countedLine: the first visible
    // line once the view has been placed.
    std::array<std::uint32_t, 2> charsBefore{};
    std::uint32_t countedLine = 0;

    // Set by the caller before building; Reset leaves them alone.
    std::uint8_t cjkWidth = 0;    // pixels of a Chinese character in the layout's font
    std::uint8_t latinWidth = 0;  // pixels of "W"
    std::uint16_t linesPerPage = 0;
    std::uint8_t flags = 0;        // layout_flags
    std::uint8_t lineHeight = 0;   // pixels from one line to the next
    std::uint8_t lineSpacing = 0;  // pixels of spacing inside lineHeight
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;

    // The view.
    std::uint32_t firstVisibleLine = 0;
    std::uint16_t linesShown = 0;  // lines of the current page; 0 while building
    std::uint16_t cursorRow = 0;   // row of the line cursor within the page

    // Building.
    std::uint32_t lineCount = 0;  // committed lines; the open line is the entry at this index
    TextPainter* painter = nullptr;
    std::int32_t widthLeft = 0;  // pixels left on the open line

    Host* host = nullptr;  // gives the line table's memory
    std::unique_ptr<std::byte[]> storage;
    std::uint8_t* lines = nullptr;  // capacity line bytes inside storage; null: no table
    std::uint32_t capacity = 0;
};

// The byte of a line; every line of a layout without a line table is empty.
std::uint8_t LineByte(const TextLayout& layout, std::uint32_t line);
// The text a line with that byte belongs to.
WhichText TextOfLine(const TextLayout& layout, std::uint8_t lineByte);
// The runs of a text that have been given characters, in order.
std::span<const TextRun> RunsOf(const TextLayout& layout, WhichText which);

// Clears the layout and gives it a line table of capacity entries (none
// for capacity 0), keeping the host for growth; false when memory is short.
bool CreateTextLayout(Host& host, TextLayout& layout, std::uint32_t capacity);
void FreeTextLayout(TextLayout& layout);

// Points the built-in run of a text at the caller's characters; Reset then
// lays it out from its start.
void SetLayoutText(TextLayout& layout, WhichText which, std::u16string_view text);
// Starts a building pass with painter measuring: no lines, the view at the
// top, the first run of each text current with nothing laid out.
void Reset(TextLayout& layout, TextPainter* painter);
// Makes the next run of a text's external array current (when the current
// one has characters laid out) and gives it text. False without an
// external array, or when the array has no room for another run.
bool AddRun(TextLayout& layout, std::u16string_view text, const void* attached, WhichText which);

// Lays out the next count characters of the current run of the mode's text;
// a count beyond what the run holds is cut to it. False when the line table
// is full and cannot grow: the append stops there and the caller reports it.
bool Append(TextLayout& layout, std::uint32_t count, int mode, bool newParagraph);
// Closes the open line when it holds anything; with blankLine also adds one
// empty line. False when the line table is full.
bool Break(TextLayout& layout, bool blankLine);
// Ends building: commits the open line (or drops a trailing empty line) and
// shows the first page.
void Finish(TextLayout& layout);
// Keeps lineCount lines from fromLine on (when that is fewer than there
// are) and counts the kept characters as laid out from the current run of
// the text, which must have begun at fromLine.
void Truncate(TextLayout& layout, std::uint32_t fromLine, std::uint32_t lineCount, WhichText which);
// Shrinks the view from the top to n lines (0: the lines per page) plus 2
// pixels, keeping its bottom edge; with n, lines per page becomes n.
void SetShownLines(TextLayout& layout, int n);

// Puts count more characters onto the open line (at most 63 to a line) and
// returns how many it took; count 0 closes a line that holds anything.
std::uint32_t AddToLine(TextLayout& layout, std::uint32_t count, bool bitmapRuns);
// Commits the open line and opens an empty one, growing the table when it
// is nearly full. False when it cannot grow: the line stays open.
bool NewLine(TextLayout& layout);

// How many of text's characters fit into width when laid one chunk of
// (width left / charWidth) characters after another; stops when no whole
// chunk is left. usedWidth, when given, receives the width they take.
std::size_t FitChars(TextPainter& painter, int charWidth, std::u16string_view text, int width,
                     int* usedWidth);

}  // namespace vane
