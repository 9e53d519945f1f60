/*
 * Turns keys and taps on a downloaded page into actions. ActivatePageItem sends arrow keys to
 * MovePageKey and Enter to FollowLink, which by link type sends a page, action or clip request,
 * opens the browser or runs an input dialog; otherwise it opens or closes the row text box of a
 * truncated line. TapPageItem maps a pen position to a line, puts the cursor row there and goes
 * through ActivatePageItem, so taps and Enter share one path. Throughout, the focused line is
 * layout.firstVisibleLine + layout.cursorRow.
 */
#include "download/page_links.h"

#include <array>

#include "core/app_context.h"
#include "core/help_and_pages.h"
#include "core/menu_bar.h"
#include "download/download_centre.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "download/page_view.h"
#include "download/requests.h"
#include "download/word_pick.h"
#include "ui/dialog_base.h"
#include "ui/dialog_templates.h"
#include "ui/row_text_box.h"
#include "ui/text_input_dialog.h"
#include "ui/text_layout_view.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

constexpr std::string_view kGroupPage = "group/visit.jsp";
constexpr std::size_t kMaxInputLength = 100;

// The query is cut off first, so only the path is compared: "h/group/visit.jsp?x=1" matches, while
// a path shorter than kGroupPage fails the size check before any compare.
bool IsGroupPage(std::string_view base) {
    const std::string_view path = base.substr(0, base.find('?'));
    return path.size() >= kGroupPage.size() && path.substr(path.size() - kGroupPage.size()) == kGroupPage;
}

// The argument is passed through to the request: 0 for plain follows, kLinkForcedFollow for forced
// ones. The result is always kHandled because the new page arrives later.
int Follow(AppContext& ctx, const PageItem& item, int argument) {
    SendRequest(ctx, item.url, {}, kRequestPage, argument);
    return kHandled;
}

}  // namespace

std::optional<std::string> BuildPageUrl(AppContext& ctx, std::string_view base, std::string_view extra,
                                        std::string_view suffix) {
    std::string url(base);
    // Base "a/b?x=1" gets "&clientid=...", while base "a/b" gets "?clientid=...". A missing
    // profile sends client id 0.
    url += base.find('?') == std::string_view::npos ? '?' : '&';
    url += "clientid=" + std::to_string(ctx.profile != nullptr ? ctx.profile->clientId : 0);
    url += "&ver=2500";
    if (IsGroupPage(base)) {
        // Without an open courseware the group page cannot be addressed, so nothing is built.
        if (ctx.coursewareId == 0) return std::nullopt;
        url += "&lid=" + std::to_string(ctx.coursewareId);
    }
    url += extra;
    url += suffix;
    // kMaxPageUrl counts a terminator, so a 199-character address passes and a 200-character one
    // is refused.
    if (url.size() >= kMaxPageUrl) return std::nullopt;
    return url;
}

void OpenPageInBrowser(AppContext& ctx, std::string_view base, std::string_view extra, std::string_view suffix) {
    const auto url = BuildPageUrl(ctx, base, extra, suffix);
    if (!url) return;
    // Each byte becomes the unit of its own code: a char widened with its
    // sign would turn byte C2 into U+FFC2, another address. OpenUrlInBrowser
    // takes only http and https addresses without spaces or control
    // characters, and starts the browser without a shell.
    std::u16string wide;
    wide.reserve(url->size());
    for (const unsigned char byte : *url) wide.push_back(byte);
    OpenUrlInBrowser(ctx, wide);
}

void SetBackSoftKey(AppContext& ctx) {
    const SoftKeyBar bar = ctx.shell.screenMenuBar;
    if (bar == 0 || ctx.screenMode != kDownloadCentre) return;
    const DownloadWork* work = ctx.downloadWork.get();
    // The two calls pass the same two commands in swapped order, each with its label: one when the
    // page has a previous-page link (previousPageLink >= 0), the other when it has none or no work
    // exists.
    if (work != nullptr && work->pageView.previousPageLink >= 0) {
        ctx.host->SetSoftKeyButton(bar, cmd::kMainScreen, u"上一页", centre_cmd::kPreviousPage);
    } else {
        ctx.host->SetSoftKeyButton(bar, centre_cmd::kPreviousPage, u"主界面", cmd::kMainScreen);
    }
}

namespace {

// The line a tap at y hits, the rows of an open row text box below its own
// line counted out; -1 when none.
std::int64_t PageLineAtY(const PageView& view, int y) {
    const TextLayout& box = view.rowBox;
    // A tap below an open multi-row box is shifted up by the extra rows, so LineAtY sees the y the
    // line would have without the box. With lineHeight 20 and a box at top 100 showing 3 rows, a
    // tap at y 170 becomes 130.
    if (box.lineCount > 1 && box.linesShown > 1 && y >= box.top + box.lineHeight * box.linesShown) {
        y -= (box.linesShown - 1) * view.layout.lineHeight;
    }
    const std::int64_t line = LineAtY(view.layout, y);
    // A y past the last body line, such as empty space below the page, gives -1.
    return line >= 0 && static_cast<std::uint64_t>(line) < view.body.size() ? line : -1;
}

bool InRowTextBox(const PageView& view, int y) {
    const TextLayout& box = view.rowBox;
    // One pixel of slack above and below the box counts as inside it.
    return box.lineCount > 1 && y >= box.top - 1 && y < box.top + 1 + box.lineHeight * box.linesShown;
}

// A tap on a scroll mark turns the page; the focus (or the word line)
// settles on the new page.
int TurnPageByMark(AppContext& ctx, PageView& view, int mark) {
    TextLayout& l = view.layout;
    // The box belongs to the old cursor line, so it is closed before the page turns.
    ClosePageRowTextBox(view);
    Navigate(l, mark == scroll_mark::kUp ? nav_code::kPageUp : nav_code::kPageDown);
    // Resetting focusedAtPaint makes the next paint treat the focus as new, which lets it open the
    // box for a truncated line.
    view.focusedAtPaint = -1;
    const std::uint32_t line = l.firstVisibleLine + l.cursorRow;
    // In word pick mode the word line follows the cursor, and lineIndex -1 drops the old line's
    // word spans.
    if (WordPickOn(view)) {
        view.wordLine = static_cast<int>(line);
        view.wordSpans.lineIndex = -1;
        ctx.markedWordTapWidth = 0;
    } else if (FocusedPageItem(view) == nullptr || FocusedPageItem(view)->state == PageItemState::Inert) {
        // When the cursor lands on nothing focusable, the search runs forward from the top row and
        // backward from any other row.
        MovePageFocus(view, l.cursorRow == 0);
    }
    return kRepaint;
}

}  // namespace

int TapPageItem(AppContext& ctx, int x, int y, PageView& view) {
    const bool largeFont = ctx.downloadWork != nullptr && ctx.downloadWork->largeFont;
    const bool picking = WordPickOn(view);
    if (InRowTextBox(view, y)) {
        // Outside word pick, a tap in the box acts as Enter, which follows its link or closes the
        // box.
        if (!picking) return ActivatePageItem(ctx, kKeyEnter, view);
        // The words of the box's line are split once per opening; wordsInBox records that this is
        // done.
        if (!view.wordsInBox) {
            WordsOfCursorLine(view.rowBox, view.wordSpans);
            view.wordsInBox = true;
        }
        return HandleTextLayoutTap(ctx, view.rowBox, x, y, largeFont ? 1 : 0, view.wordSpans);
    }
    const int mark = HitScrollMarks(view.layout, x, y);
    if (mark != scroll_mark::kNone) return TurnPageByMark(ctx, view, mark);
    const std::int64_t line = PageLineAtY(view, y);
    if (line < 0) {
        // A tap on no line only closes an open box; with no box it changes nothing and returns 0.
        if (!PageRowTextBoxOpen(view)) return 0;
        ClosePageRowTextBox(view);
        return kRepaint;
    }
    if (picking) return WordPickTapOnLine(ctx, view, x, static_cast<std::uint32_t>(line), largeFont);
    TextLayout& l = view.layout;
    if (view.body[static_cast<std::size_t>(line)].state == PageItemState::Inert) return 0;
    const std::uint32_t row = static_cast<std::uint32_t>(line) - l.firstVisibleLine;
    // Moving to another row closes the old line's box and clears focusedAtPaint. The result is
    // then kRepaint even when the link returned kHandled, so the new focus gets drawn.
    const bool moved = row != l.cursorRow;
    if (moved) {
        ClosePageRowTextBox(view);
        view.focusedAtPaint = -1;
    }
    l.cursorRow = static_cast<std::uint16_t>(row);
    const int result = ActivatePageItem(ctx, kKeyEnter, view);
    return moved ? kRepaint : result;
}

void PromptPageInput(AppContext& ctx, const PageItem& link) {
    std::array<char16_t, kMaxInputLength + 1> buffer{};
    // Only kLinkDigitsInput asks for digits; the other input types get free text.
    TextInputDialog dialog(ctx, link.text, {}, buffer, link.linkType == kLinkDigitsInput ? kInputDigits : kInputText,
                           static_cast<std::uint8_t>(kMaxInputLength));
    // Cancelling or entering nothing sends no request.
    if (RunDialog(dialog, dialog_template::kTextInput) != kDialogOk || dialog.resultLength == 0) return;
    SendRequest(ctx, link.url, std::u16string_view(buffer.data(), dialog.resultLength), kRequestPage,
                link.linkType);
}

namespace {

// Up, down, left and right: the row text box scrolls first, then the focus
// moves over the visible page, then the page scrolls by a line.
int MovePageKey(PageView& view, int key) {
    TextLayout& l = view.layout;
    const bool boxOpen = PageRowTextBoxOpen(view);
    // A non-zero result from Scroll means the box used the key itself.
    if (boxOpen && RowTextBox::Scroll(view.rowBox, l, key) != 0) return kRepaint;
    const bool forward = key == kKeyDown || key == kKeyRight;
    // A non-zero result means the focus moved within the visible lines.
    if (MovePageFocus(view, forward) != 0) {
        ClosePageRowTextBox(view);
        view.focusedAtPaint = -1;
        return kRepaint;
    }
    // No focusable line that way on this page: scroll by a line.
    if (forward && l.firstVisibleLine + l.linesPerPage < l.lineCount) {
        ++l.firstVisibleLine;
        // The row is lowered so the same line stays under the cursor after the scroll. The forward
        // search then looks for the next focusable line.
        if (l.cursorRow > 0) --l.cursorRow;
        MovePageFocus(view, true);
        ClosePageRowTextBox(view);
        return kRepaint;
    }
    if (!forward && l.firstVisibleLine > 0) {
        --l.firstVisibleLine;
        // The row goes up by one only while it stays inside the page.
        if (l.cursorRow + 1u < l.linesPerPage) ++l.cursorRow;
        MovePageFocus(view, false);
        ClosePageRowTextBox(view);
        return kRepaint;
    }
    const std::size_t focusedLine = l.firstVisibleLine + l.cursorRow;
    // At either end of the page, the key only closes an open box, and only when lines follow the
    // focused one.
    if (boxOpen && focusedLine + 1 < view.body.size()) {
        ClosePageRowTextBox(view);
        return kRepaint;
    }
    return 0;
}

// What a link does on Enter; -1 when it does nothing.
int FollowLink(AppContext& ctx, PageView& view, const PageItem& item, bool boxOpen) {
    TextLayout& l = view.layout;
    // Links that leave the page for a dialog or the browser close the box.
    const int closedBox = boxOpen ? kRepaint : 0;
    switch (item.linkType) {
    case kLinkFollow:
    case kLinkPreviousPage: return Follow(ctx, item, 0);
    case kLinkBrowser:
        ClosePageRowTextBox(view);
        OpenPageInBrowser(ctx, item.url);
        return closedBox;
    case kLinkServerAction:
        // The message stays up while the action request runs.
        ShowPageMessage(ctx, u"操作中...");
        SendRequest(ctx, item.url, {}, kRequestAction, 0);
        return kRepaint;
    case kLinkRestartDownload:
        RestartDownload(ctx);
        return Follow(ctx, item, 0);
    case kLinkStartDownload: return ctx.handlers.command(ctx, centre_cmd::kStartDownload);
    // The clip is keyed by the cursor line, which ActivateClip looks up in the page's clip lines.
    case kLinkClip: return ActivateClip(ctx, static_cast<int>(l.firstVisibleLine + l.cursorRow), item.url);
    case kLinkForcedFollow: return Follow(ctx, item, kLinkForcedFollow);
    default:
        // Types 2 to 5 are input links.
        if (item.linkType >= kLinkDigitsInput && item.linkType <= kLinkLastInput) {
            ClosePageRowTextBox(view);
            PromptPageInput(ctx, item);
            return closedBox;
        }
        // -1 lets ActivatePageItem go on to its row text box handling.
        return -1;
    }
}

}  // namespace

int ActivatePageItem(AppContext& ctx, int key, PageView& view) {
    if (key != kKeyEnter) return MovePageKey(view, key);
    const PageItem* focused = FocusedPageItem(view);
    if (focused == nullptr || focused->state == PageItemState::Inert) return 0;
    // Following a link may load another page: work on a copy.
    const PageItem item = *focused;
    const bool boxOpen = PageRowTextBoxOpen(view);
    // A truncated link line acts in two steps. The first Enter opens its box (it is not Focusable
    // and no box is open); the second, with the box open, follows the link.
    if ((boxOpen || item.state == PageItemState::Focusable) && item.HasUrl()) {
        ctx.repaintFlags |= repaint::kDownloadIndicator;
        const int result = FollowLink(ctx, view, item, boxOpen);
        if (result >= 0) return result;
    }
    // Enter on an open box with no link action closes the box.
    if (boxOpen) {
        ClosePageRowTextBox(view);
        return kRepaint;
    }
    if (item.state != PageItemState::Truncated) return 0;
    OpenPageRowTextBox(ctx, view, item, ctx.downloadWork != nullptr && ctx.downloadWork->largeFont);
    return kRepaint;
}

}  // namespace vane
