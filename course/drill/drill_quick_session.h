// The quick-memorise view's data: a whole study list, one row per word, in a
// row list that pages and moves a cursor like a text layout without lines.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/text_layout.h"

namespace vane {

struct DrillCourse;
struct DrillWord;

// Row marks below the word's state bits (new, note, due), which are copied
// in when the row is built.
namespace quick_mark {
constexpr std::uint8_t kKnown = 0x01;
constexpr std::uint8_t kShowExplanation = 0x02;
constexpr std::uint8_t kShowWord = 0x04;
}  // namespace quick_mark

struct QuickRow {
    std::uint8_t marks = 0;
    std::uint8_t headwordWidth = 0;  // the screen's cache: drawn width + 5, 0 until drawn
    std::uint16_t word = 0;
};

struct QuickSession {
    std::uint8_t list = 255;  // a drill_list code; 255 until the first list is set
    std::uint8_t displayMode = 0;
    std::uint16_t rowCount = 0;
    TextLayout rowList;  // no line table: its line count is the row count
    DrillCourse* drill = nullptr;
    std::uint16_t currentRow = 0;
    std::unique_ptr<QuickRow[]> rows;  // room for every word
};

// A session over the drill showing list; null when memory is short. The
// widths are those of the normal font.
std::unique_ptr<QuickSession> CreateQuickSession(DrillCourse& drill, std::uint8_t displayMode,
                                                 std::uint8_t list, int textHeight, int spacing,
                                                 int wideCharWidth, int narrowCharWidth, int left,
                                                 int top, int width, int height);
// Shows another list: the known marks of the list shown so far take their
// words out of it, then the rows are built again, from the list's saved
// position on. Nothing when the list is shown already.
void SetQuickSessionList(QuickSession& session, std::uint8_t displayMode, std::uint8_t list);
// Puts the current row's word into the notes, or takes it out.
void ToggleQuickSessionNote(QuickSession& session);
// Loads a row's word; null for a row beyond the list or a word that cannot
// be loaded.
QuickRow* LoadQuickSessionWord(QuickSession& session, DrillWord& word, std::uint16_t row);
// Keeps the first shown row as the list's saved position, commits the known
// marks, leaves the drill without a current list, and frees the session.
void FreeQuickSession(std::unique_ptr<QuickSession>& session);

}  // namespace vane
