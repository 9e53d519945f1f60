/*
 * Lays out the download centre's page body in its own line-cursor TextLayout and keeps the reading
 * position and the focus on it. SetPageGeometry sizes the layout for the font. LayOutPageBody then
 * turns each body item of the compiled page into one or more page lines, growing body and the
 * layout's line table together, index for index. RestorePagePosition and MovePageFocus place the
 * cursor only on lines that are not Inert. A second layout, rowBox, holds the whole text of one
 * item while open, and a line count of zero means it is closed.
 */
#include "download/page_view.h"

#include <algorithm>

#include "core/app_context.h"
#include "ui/draw.h"
#include "ui/row_text_box.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// An icon takes this much of a text line, a link marker this much more.
constexpr int kIconWidth = 18;
constexpr int kLinkMarkerWidth = 13;

// Indexed by ProfileId in PageGeometryOf, so the order must follow the profile ids. The fields
// follow PageGeometry: for VGA the page area runs from left 0, top 47 to right 480, bottom 536,
// giving a layout width of 480.
constexpr PageGeometry kGeometries[] = {
    {480, 485, true, 0, 47, 480, 536, 489, 42, 68, 410, 337},  // VGA
    {240, 234, true, 0, 30, 240, 268, 238, 25, 34, 205, 166},  // QVGA Pocket PC
    {240, 232, true, 0, 30, 240, 266, 236, 25, 34, 205, 166},  // QVGA Smartphone
    {320, 182, false, 0, 0, 320, 186, 186, -5, 45, 273, 223},  // landscape
    {176, 152, true, 0, 24, 176, 180, 156, 19, 25, 150, 120},  // 176x220
};

// Line numbers at or past the table's capacity are skipped, although the caller still appends the
// item to body. The count is capped at line_byte::kCount so it stays within the count bits.
void SetLineByte(TextLayout& layout, std::size_t line, std::size_t chars) {
    if (line < layout.capacity) {
        layout.lines[line] = static_cast<std::uint8_t>(std::min<std::size_t>(chars, line_byte::kCount));
    }
}

// Lines of a multi-line text: each line's first character and count.
std::vector<std::pair<std::uint16_t, std::uint8_t>> WrapLines(AppContext& ctx, const TextLayout& view,
                                                              TextPainter& painter, int x,
                                                              std::u16string_view text, bool largeFont) {
    // Built in a scratch layout of row-text-box size. If that layout cannot be created the result
    // is empty, and LayOutText then falls back to one line holding the whole text.
    std::vector<std::pair<std::uint16_t, std::uint8_t>> lines;
    TextLayout box;
    if (!CreateTextLayout(*ctx.host, box, kRowTextBoxLines)) return lines;
    const bool savedLineFeed = painter.lineFeed;
    const std::uint8_t savedTransform = painter.transformMode;
    // Break at line feeds and measure untransformed, then restore both settings so later items are
    // laid out as before.
    painter.lineFeed = true;
    painter.transformMode = 1;
    RowTextBox::Init(ctx, box, view, painter, x, text, largeFont ? 1 : 0, append_mode::kWordWrap);
    painter.lineFeed = savedLineFeed;
    painter.transformMode = savedTransform;
    std::uint32_t start = 0;
    // Lines are consecutive, each starting where the previous one ended: counts 10 and 8 give
    // (0,10) and (10,8). The loop stops early once the text is used up.
    for (std::uint32_t line = 0; line < box.lineCount && start < text.size(); ++line) {
        const std::uint32_t count = LineByte(box, line) & line_byte::kCount;
        lines.emplace_back(static_cast<std::uint16_t>(start), static_cast<std::uint8_t>(count));
        start += count;
    }
    return lines;
}

// The item is as wide as the pixels its fitted characters use, plus 4. It is centred on the screen
// when narrower than the page area: screenWidth 240 and 100 pixels used give width 104 and x 68.
void LayOutCentredText(const PageView& view, PageItem& item, TextPainter& painter, int cjkWidth, int screenWidth) {
    int used = 0;
    item.shown = static_cast<std::uint8_t>(FitChars(painter, cjkWidth, item.text, view.layout.width, &used));
    const int width = used + 4;
    item.width = static_cast<std::uint16_t>(width);
    item.x = static_cast<std::uint16_t>(view.layout.width > width ? (screenWidth - width) / 2 : 0);
}

// A text or link line: one page line, or for a multi-line text one per line
// it wraps into, as far as lineRoom allows.
void LayOutText(AppContext& ctx, PageView& view, PageItem item, TextPainter& painter, int cjkWidth,
                bool largeFont, std::size_t lineRoom) {
    // An icon moves the text right by kIconWidth: with left 0 and width 480, x becomes 18 and 462
    // pixels remain.
    const int left = view.layout.left;
    int x = item.icon != 0 ? left + kIconWidth : left;
    int textWidth = item.icon != 0 ? view.layout.width - kIconWidth : view.layout.width;
    // Wrapped lines become Inert, so the focus passes them by, and they carry no link.
    if (item.linkType == kLinkMultiLineText) {
        item.state = PageItemState::Inert;
        item.url = {};
        item.linkType = 0;
        item.x = static_cast<std::uint16_t>(x);
        item.width = static_cast<std::uint16_t>(std::max(textWidth, 0));
        auto lines = WrapLines(ctx, view.layout, painter, x, item.text, largeFont);
        if (lines.empty()) lines.emplace_back(0, item.textLength);
        // lineRoom keeps body within the caller's maxLines. Lines of the wrap beyond it are
        // dropped.
        for (std::size_t i = 0; i < lines.size() && i < lineRoom; ++i) {
            PageItem line = item;
            line.textStart = lines[i].first;
            line.shown = lines[i].second;
            // Continuation lines drop the icon and use the shared background.
            if (i > 0) {
                line.icon = 0;
                line.backgroundField = kSharedBackground;
            }
            SetLineByte(view.layout, view.body.size(), line.shown);
            view.body.push_back(line);
        }
        return;
    }
    // A link leaves room for its marker in front of the text.
    if (item.HasUrl()) {
        x += kLinkMarkerWidth;
        textWidth -= kLinkMarkerWidth;
    }
    // The body index this item is about to take. It is recorded for the previous-page link and for
    // clip links.
    const int line = static_cast<int>(view.body.size());
    if (item.linkType == kLinkPreviousPage) view.previousPageLink = line;
    if (item.linkType == kLinkClip && item.HasUrl()) view.clipLines.push_back(line);
    int used = 0;
    item.shown = static_cast<std::uint8_t>(
        FitChars(painter, cjkWidth, item.text.substr(0, item.firstLineLength), std::max(textWidth, 0), &used));
    item.x = static_cast<std::uint16_t>(x);
    item.width = static_cast<std::uint16_t>(used + 2);
    // Marked Truncated when the first line does not fully fit, or the text goes on past it:
    // firstLineLength 20 with 15 shown, or 20 of a 35-character text.
    if (item.shown < item.firstLineLength || item.firstLineLength < item.textLength) {
        item.state = PageItemState::Truncated;
    }
    SetLineByte(view.layout, view.body.size(), item.shown);
    view.body.push_back(item);
}

// Rows from the first visible line to the end of the page, at most one page's worth; 0 when the
// first visible line lies past the end.
std::size_t VisibleRows(const PageView& view) {
    const TextLayout& l = view.layout;
    const std::size_t below = l.lineCount > l.firstVisibleLine ? l.lineCount - l.firstVisibleLine : 0;
    return std::min<std::size_t>(l.linesPerPage, below);
}

bool Focusable(const PageView& view, std::size_t line) {
    return line < view.body.size() && view.body[line].state != PageItemState::Inert;
}

}  // namespace

// The profile id is used directly as the table index.
const PageGeometry& PageGeometryOf(ProfileId profile) { return kGeometries[static_cast<std::size_t>(profile)]; }

// The && stops at the first failure, so rowBox is left without a table when the layout's own
// cannot be created.
bool CreatePageView(AppContext& ctx, PageView& view) {
    return CreateTextLayout(*ctx.host, view.layout, kPageViewLines) &&
           CreateTextLayout(*ctx.host, view.rowBox, kRowTextBoxLines);
}

void SetPageGeometry(AppContext& ctx, PageView& view, bool largeFont, PagePosition* saved) {
    TextLayout& l = view.layout;
    if (saved != nullptr) {
        // The first line is clamped to fit PagePosition's 16 bits.
        saved->firstLine = static_cast<std::uint16_t>(std::min<std::uint32_t>(l.firstVisibleLine, 0xFFFF));
        saved->cursorRow = l.cursorRow;
    }
    const FontMetrics& font = ctx.fontMetrics[largeFont ? 1 : 0];
    const PageGeometry& g = PageGeometryOf(ctx.profile->id);
    l.lineHeight = static_cast<std::uint8_t>(font.cjkLineHeight + 1);
    l.lineSpacing = 1;
    l.cjkWidth = font.cjkWidth;
    l.latinWidth = font.latinWidth;
    l.left = static_cast<std::int16_t>(g.left);
    l.top = static_cast<std::int16_t>(g.top);
    l.width = static_cast<std::int16_t>(g.right - g.left);
    l.height = static_cast<std::int16_t>(g.viewHeight);
    // Whole lines only: a view height of 485 with a line height of 17 gives 28 lines per page.
    l.linesPerPage = static_cast<std::uint16_t>(l.lineHeight != 0 ? g.viewHeight / l.lineHeight : 0);
    l.flags = layout_flags::kLineCursor | layout_flags::kSingleText2;
}

void LayOutPageBody(AppContext& ctx, PageView& view, TextPainter& painter, int cjkWidth, bool largeFont) {
    view.body.clear();
    view.clipLines.clear();
    view.previousPageLink = -1;
    const CompiledPage& page = view.page;
    // A page without body items gets no lines.
    if (page.firstBodyItem < 0) {
        view.layout.lineCount = 0;
        return;
    }
    const int screenWidth = PageGeometryOf(ctx.profile->id).screenWidth;
    // The page's items may grow by the lines of multi-line texts, up to the
    // item limit, and its lines up to the line table.
    const std::size_t headItems = static_cast<std::size_t>(page.firstBodyItem);
    const std::size_t maxLines = std::min(kMaxPageLines, kMaxPageItems - headItems);
    for (std::size_t i = headItems; i < page.items.size() && view.body.size() < maxLines; ++i) {
        PageItem item = page.items[i];
        switch (item.lineType) {
        case kPagePicture:
            // Each picture records the first page line of its run of consecutive lines.
            if (i == headItems || page.items[i - 1].picture != item.picture) {
                view.page.pictures[static_cast<std::size_t>(item.picture)].firstLine =
                    static_cast<std::uint16_t>(view.body.size());
            }
            break;
        case kPageCentredText:
        case kPageCentredTextOnBackground: LayOutCentredText(view, item, painter, cjkWidth, screenWidth); break;
        case kPageText:
        case kPageTextOnBackground:
            // LayOutText appends its own lines, so the shared append below must be skipped for it.
            LayOutText(ctx, view, item, painter, cjkWidth, largeFont, maxLines - view.body.size());
            continue;
        default: break;
        }
        SetLineByte(view.layout, view.body.size(), item.shown);
        view.body.push_back(item);
    }
    view.layout.lineCount = static_cast<std::uint32_t>(view.body.size());
}

void RestorePagePosition(PageView& view, PagePosition stored, std::optional<PagePosition> saved) {
    TextLayout& l = view.layout;
    PagePosition p = stored;
    // The saved position wins only if its first line still lies on the page.
    if (saved && saved->firstLine < l.lineCount) p = *saved;
    const std::uint32_t perPage = std::max<std::uint32_t>(l.linesPerPage, 1);
    std::uint32_t first = p.firstLine;
    std::uint32_t row = p.cursorRow;
    // A cursor row past the page scrolls instead: perPage 10, first 5 and row 12 become first 8
    // and row 9.
    if (row >= perPage) {
        first += row - (perPage - 1);
        row = perPage - 1;
    }
    // Line counts change with the font size: keep the position on the page.
    if (first >= l.lineCount) first = l.lineCount > 0 ? l.lineCount - 1 : 0;
    const std::uint32_t rows = std::min(perPage, l.lineCount - std::min(first, l.lineCount));
    if (row >= rows) row = rows > 0 ? rows - 1 : 0;
    l.firstVisibleLine = first;
    l.cursorRow = static_cast<std::uint16_t>(row);
    l.linesShown = static_cast<std::uint16_t>(rows);
    // If the cursor would land on an inert or missing line, reading starts from the top.
    // MovePageFocus looks from row 1 on, so row 0 is tested here first.
    if (!Focusable(view, first + row)) {
        l.firstVisibleLine = 0;
        l.cursorRow = 0;
        l.linesShown = static_cast<std::uint16_t>(VisibleRows(view));
        if (!Focusable(view, 0)) MovePageFocus(view, true);
    }
}

// Only the visible rows are searched, and the page is never scrolled.
int MovePageFocus(PageView& view, bool forward) {
    TextLayout& l = view.layout;
    const std::size_t rows = VisibleRows(view);
    const std::size_t first = l.firstVisibleLine;
    if (forward) {
        for (std::size_t r = l.cursorRow + 1u; r < rows; ++r) {
            if (Focusable(view, first + r)) {
                l.cursorRow = static_cast<std::uint16_t>(r);
                return 1;
            }
        }
        return 0;
    }
    // r-- > 0 tests rows from cursorRow-1 down to 0 without unsigned wrap-around.
    for (std::size_t r = l.cursorRow; r-- > 0;) {
        if (Focusable(view, first + r)) {
            l.cursorRow = static_cast<std::uint16_t>(r);
            return 1;
        }
    }
    return 0;
}

std::u16string_view PageLineText(const PageItem& item) {
    // textStart is clamped so substr cannot throw; substr itself cuts a count that runs past the
    // end.
    return item.text.substr(std::min<std::size_t>(item.textStart, item.text.size()), item.shown);
}

int OpenPageRowTextBox(AppContext& ctx, PageView& view, const PageItem& item, bool largeFont) {
    // Without a line table the box stays closed and 0 is returned.
    if (view.rowBox.lines == nullptr) return 0;
    const int fontIndex = largeFont ? 1 : 0;
    {
        // The braces end the text drawing before the box is scrolled.
        TextDrawing drawing = BeginTextDrawing(ctx, fontIndex);
        TextPainter& painter = ctx.textPainter;
        // Line feeds of the text end lines; the text is laid out untransformed.
        const std::uint8_t savedTransform = painter.transformMode;
        painter.lineFeed = true;
        painter.transformMode = 1;
        RowTextBox::Init(ctx, view.rowBox, view.layout, painter, item.x, item.text, fontIndex,
                         append_mode::kWordWrap);
        painter.transformMode = savedTransform;
    }
    if (view.rowBox.lineCount == 1) RowTextBox::Scroll(view.rowBox, view.layout, kKeyDown);
    return static_cast<int>(view.rowBox.lineCount);
}

bool PageRowTextBoxOpen(const PageView& view) { return view.rowBox.lineCount != 0; }

void ClosePageRowTextBox(PageView& view) {
    view.rowBox.lineCount = 0;
    view.rowBox.linesShown = 0;
    // Words taken from the box no longer name anything.
    if (view.wordsInBox) {
        view.wordSpans.lineIndex = -1;
        view.wordsInBox = false;
    }
}

const PageItem* FocusedPageItem(const PageView& view) {
    // The focused line is the first visible line plus the cursor row; null once that is past the
    // body.
    const std::size_t line = view.layout.firstVisibleLine + view.layout.cursorRow;
    return line < view.body.size() ? &view.body[line] : nullptr;
}

}  // namespace vane
