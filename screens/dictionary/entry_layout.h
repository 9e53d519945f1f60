// Typesetting of the entry view: every contributing dictionary's block of
// lines (title, headword, phonetic, definitions, labelled notes, examples,
// synonyms and antonyms), and the selectable cells of synonyms, antonyms
// and word-list entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/text_painter.h"

namespace vane {

struct DictionarySlot;

// Pixel width of a text in the font the entry is typeset with.
using TextMeasurer = std::function<int(std::u16string_view)>;
// The lines a phonetic transcription breaks into at a width, in the
// phonetic font.
using PhoneticBreaker = std::function<std::vector<PhoneticLine>(std::span<const std::uint8_t>, int)>;

// Section lines of a slot's block; kNoSectionLine when absent.
namespace entry_section {
constexpr std::size_t kTitle = 0;
constexpr std::size_t kHeadword = 1;
constexpr std::size_t kDefinitions = 2;
constexpr std::size_t kNotes = 3;
constexpr std::size_t kExamples = 4;
constexpr std::size_t kSynonyms = 5;
constexpr std::size_t kAntonyms = 6;
constexpr std::size_t kWordCells = 7;
constexpr std::size_t kBlockEnd = 8;
constexpr std::size_t kPhonetic = 10;
constexpr std::size_t kCount = 11;
}  // namespace entry_section
constexpr std::int32_t kNoSectionLine = -1;

// Cells are bounded: the whole view keeps at most kMaxCellRows rows, one
// block at most kMaxBlockRows; words beyond are shown but not selectable.
constexpr std::size_t kMaxCellRows = 300;
constexpr int kMaxBlockRows = 255;
constexpr int kMaxCellsPerRow = 5;
constexpr std::uint8_t kNoCellSelected = 255;
constexpr std::size_t kMaxHeadwordLines = 9;

enum class EntryLineKind : std::uint8_t {
    Blank,        // an empty line: a label row, the second half of a headword row, a gap
    Text,         // definitions, notes, example sentences, unselectable words
    Translation,  // an example's translation
    Headword,     // one line of the headword
    Phonetic,     // a row of the phonetic transcription
    Cells,        // a CellRow
};

struct EntryLine {
    EntryLineKind kind = EntryLineKind::Blank;
    std::uint8_t slot = 0;
    std::uint8_t section = 0;  // the section of the slot's block the line lies in
    std::u16string text;
    std::size_t cellRow = 0;   // Cells: index into EntryLayout::rows
    PhoneticLine phonetic;     // Phonetic: the part of the transcription on the line
};

struct CellRow {
    std::uint8_t selected = kNoCellSelected;
    std::vector<std::u16string> cells;  // 1 to kMaxCellsPerRow words
};

struct CellBlock {
    int cellsPerRow = 0;
    int cellWidth = 0;
    int rowCount = 0;
    std::uint32_t firstLine = 0;
    std::size_t firstRow = 0;
};

struct SlotLayout {
    std::array<std::int32_t, entry_section::kCount> sectionLines{};
    // Headword lines and the characters of the headword before each (the
    // entry after the last line holds the total).
    std::size_t headwordLines = 0;
    std::array<std::size_t, kMaxHeadwordLines + 1> headwordStarts{};
    std::array<CellBlock, 2> blocks{};  // synonyms or a word list's words; antonyms
};

struct EntryLayout {
    int width = 0;  // the typesetting width
    std::vector<EntryLine> lines;
    std::vector<CellRow> rows;
    std::array<SlotLayout, 3> slots{};
    std::uint32_t top = 0;  // the first line shown
    // The selected row, and the first and last row drawn on the page at the
    // last paint (firstDrawn kNoRowDrawn: none).
    std::size_t selectedRow = 0;
    static constexpr std::size_t kNoRowDrawn = 0xFFFF;
    std::size_t firstDrawn = kNoRowDrawn;
    std::size_t lastDrawn = 0;
    // The selected cell's word when the last paint drew it.
    std::optional<std::u16string> selectedWord;

    std::uint32_t LineCount() const { return static_cast<std::uint32_t>(lines.size()); }
};

// Adds slot's block (its index slotIndex) to the layout.
void LayoutSlotEntry(EntryLayout& layout, std::size_t slotIndex, const DictionarySlot& slot,
                     const TextMeasurer& measure, const PhoneticBreaker& breakPhonetic);
// Adds words as cells in block: as many to a row as the widest word allows
// (at most 5), or one to a row wrapped over several lines when it is wider
// than the view. wrapAnyCharacter: words wrap at any character.
void LayoutWordCells(EntryLayout& layout, std::size_t slotIndex, std::uint8_t section,
                     const std::vector<std::u16string>& words, CellBlock& block,
                     bool wrapAnyCharacter, const TextMeasurer& measure);
// Splits text into lines no wider than width: at blanks (byWords) or at any
// character; a word wider than the line is cut. A full-width closing mark
// never starts a line: it joins the line before when it fits there, else
// the character before it goes down with it (the rule of every wrap).
std::vector<std::u16string> WrapLines(std::u16string_view text, int width, bool byWords,
                                      const TextMeasurer& measure);

}  // namespace vane
