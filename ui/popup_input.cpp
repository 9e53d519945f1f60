// Keys and taps of the selection pop-up: the row cursor, the row text box
// scrolled first, and the choice of a row.
#include <algorithm>

#include "core/app_context.h"
#include "ui/row_text_box.h"
#include "ui/selection_popup.h"
#include "ui/text_layout_view.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

int Choose(AppContext& ctx) { return ctx.handlers.command(ctx, cmd::kPopupSelect); }

bool InRowTextBox(const TextLayout& box, int x, int y) {
    if (box.lineCount == 0) return false;
    return x >= box.left && x < box.left + box.width && y >= box.top - 1 &&
           y < box.top + 1 + box.lineHeight * box.linesShown;
}

}  // namespace

int PopupKey(AppContext& ctx, int screenKey) {
    SelectionPopup* popup = ctx.selectionPopup.get();
    if (!popup) return kNotHandled;
    ctx.repaintFlags |= repaint::kPressedButton;
    if (screenKey == kKeyEnter) return Choose(ctx);
    TextLayout& list = popup->rowList;
    if (popup->rowTextBox.lineCount > 1) {
        const int scrolled = RowTextBox::Scroll(popup->rowTextBox, list, screenKey);
        if (scrolled != 0) return scrolled;
        // The box on the last row hides the rows' end: down starts over.
        if (screenKey == kKeyDown &&
            list.firstVisibleLine + list.cursorRow + 1u >= popup->rowCount) {
            list.firstVisibleLine = 0;
            list.cursorRow = 0;
            ClearRowTextBox(*popup);
            return kRepaint;
        }
    }
    return Navigate(list, screenKey).kind != nav_kind::kNothing ? kRepaint : kNotHandled;
}

int PopupPen(AppContext& ctx, int x, int y, int down) {
    SelectionPopup* popup = ctx.selectionPopup.get();
    if (!popup || !down) return kNotHandled;
    ctx.repaintFlags |= repaint::kPressedButton;
    const TextLayout& box = popup->rowTextBox;
    if (InRowTextBox(box, x, y)) return Choose(ctx);
    TextLayout& list = popup->rowList;
    switch (HitScrollMarks(list, x, y)) {
    case scroll_mark::kUp: return Navigate(list, nav_code::kPageUp).kind;
    case scroll_mark::kDown: return Navigate(list, nav_code::kPageDown).kind;
    default: break;
    }
    std::int64_t line = LineAtY(list, y);
    if (line < 0) return kNotHandled;
    const std::int64_t first = list.firstVisibleLine;
    const std::int64_t cursor = first + list.cursorRow;
    // Below the top of an expanded box the rows are drawn its extra lines
    // further down; beside the box lies the cursor row itself.
    if (box.lineCount > 1 && y > box.top)
        line = std::max(cursor, line - (box.linesShown - 1));
    line = std::min<std::int64_t>(line, std::int64_t{popup->rowCount} - 1);
    if (line < first) return kNotHandled;
    if (line == cursor) return Choose(ctx);
    list.cursorRow = static_cast<std::uint16_t>(line - first);
    return kRepaint;
}

}  // namespace vane
