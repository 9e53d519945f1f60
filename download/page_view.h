// The download centre's page view: a parsed page laid out one item per line
// in a line-cursor TextLayout of its own, the reading position and the focus.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "download/compiled_page.h"
#include "platform/gfx/surface.h"
#include "profiles/screen_profile.h"
#include "ui/text_layout.h"
#include "ui/text_layout_words.h"

namespace vane {

struct AppContext;
struct TextPainter;

// Lines the page view's line table has room for.
constexpr std::uint32_t kPageViewLines = kMaxPageLines;

// Where a page is drawn in a screen profile (pixels).
struct PageGeometry {
    int screenWidth;
    int viewHeight;  // without a status bar
    bool hasTitleBar;  // its left piece is the download sheet's title piece
    int left, top, right, bottom;  // the page area
    int messageHeightBase, messageTopOffset, messageLeft, messageRight;
    int messageWidth;  // the widest line of a page message
};
const PageGeometry& PageGeometryOf(ProfileId profile);

// The first visible line and the cursor row.
struct PagePosition {
    std::uint16_t firstLine = 0;
    std::uint16_t cursorRow = 0;
};

// A text shown in the page area in place of (or over) the page.
struct PageMessage {
    std::u16string text;
    std::vector<std::uint8_t> lineLengths;
};

struct PageView {
    TextLayout layout;
    CompiledPage page;
    std::vector<PageItem> body;  // page lines: the body items, multi-line texts one item per line
    int previousPageLink = -1;   // a body line
    int focusedAtPaint = -1;     // the body line focused at the last paint
    std::vector<int> clipLines;  // body lines of the clip links
    bool hasStatusBar = false;   // the page asks for the download status bar
    PageMessage message;
    // The whole text of the focused line when it does not fit its line; a
    // line count of 0: closed.
    TextLayout rowBox;
    // Word-pick mode: the page line whose words are picked (-1: browse
    // mode), and its words (of the row text box when that is open).
    int wordLine = -1;
    WordSpans wordSpans;
    bool wordsInBox = false;  // the spans are of the row text box's lines
    // The decoded pictures of the page, by picture number.
    std::array<std::optional<gfx::Surface>, kMaxPagePictures> pictureImages;

    PageView() = default;
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;
};

// Gives the view and its row text box their line tables; false when
// memory is short.
bool CreatePageView(AppContext& ctx, PageView& view);

// Sets the line height, spacing, box and lines per page for the font size
// of the large-font setting. With saved, first stores the current position.
void SetPageGeometry(AppContext& ctx, PageView& view, bool largeFont, PagePosition* saved);

// Lays the page's body out with painter (set up for the page's font) and the
// CJK width of the font: one line per body item, a multi-line text one line
// per line it wraps into, never past the line table or the item limit.
void LayOutPageBody(AppContext& ctx, PageView& view, TextPainter& painter, int cjkWidth, bool largeFont);

// Restores a reading position, clamped to the page: the first line within
// the page, the cursor row within the visible lines. A cursor on an inert
// line moves to the first focusable line of the first page.
void RestorePagePosition(PageView& view, PagePosition stored, std::optional<PagePosition> saved);

// Moves the cursor row to the next (or previous) focusable line of the
// visible page; 1 when it moved, 0 when there is none that way.
int MovePageFocus(PageView& view, bool forward);

// Decodes the stored pictures of the page on screen and requests the first
// one missing (one request at a time, three at most for each picture).
void LoadPagePictures(AppContext& ctx);

// The item under the cursor row, or null.
const PageItem* FocusedPageItem(const PageView& view);

// The characters of a page line as drawn on it.
std::u16string_view PageLineText(const PageItem& item);

// Opens the row text box under the cursor row with the whole text of item,
// in the large or normal font; a box of one line is scrolled once to show
// that there is no more. Returns the box's lines.
int OpenPageRowTextBox(AppContext& ctx, PageView& view, const PageItem& item, bool largeFont);
bool PageRowTextBoxOpen(const PageView& view);
void ClosePageRowTextBox(PageView& view);

}  // namespace vane
