// The entry view's page: which cell rows it shows, the keys that move
// between cells or scroll, and taps on all three views of the dictionary.
#pragma once

#include <cstdint>

#include "screens/dictionary/entry_layout.h"
#include "ui/text_layout.h"

namespace vane {

struct AppContext;
struct DictionaryState;

// The entry text's x and drawing width per profile, and the width its
// lines are typeset at, so that they end inside the view.
int EntryTextX(const AppContext& ctx);
int EntryTextWidth(const AppContext& ctx);
int EntryLayoutWidth(const AppContext& ctx);
// The view of the lists and the entries: from the left edge, this wide and
// high below the header band; the scroll marks lie right of it.
int DictionaryViewWidth(const AppContext& ctx);
int DictionaryViewHeight(const AppContext& ctx);

// The shown view (the word list, the book or the entry view) as the frame
// the scroll marks are drawn and hit in; it has no line table.
TextLayout DictionaryViewFrame(const AppContext& ctx, const DictionaryState& state);

// Finds the rows drawn on the page from top; when the selected cell is not
// among them, the first cell of the first drawn row becomes selected. Sets
// the selected word (none without a drawn selection).
void PlaceEntryPage(EntryLayout& layout, int linesPerPage);
// Scrolls by a line (Up, Down) or a page (Left, Right); false at the ends.
bool ScrollEntryView(EntryLayout& layout, int linesPerPage, int key);
// The keys of the entry view: between cells, scrolling past the page's
// rows; Enter looks the selected word up.
int EntryViewKey(AppContext& ctx, DictionaryState& state, int key);
// The pen slot: the header band, the rows of the word list and the book,
// and the cells of the entry view.
int DictionaryPen(AppContext& ctx, int x, int y, int down);

}  // namespace vane
