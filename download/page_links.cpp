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
#include "ui/dialog.h"
#include "ui/dialog_templates.h"
#include "ui/text_input_dialog.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

constexpr CommandId kPreviousPageCommand = 32826;
constexpr CommandId kStartDownloadCommand = 32848;
constexpr std::string_view kGroupPage = "group/visit.jsp";
constexpr std::size_t kMaxInputLength = 100;

bool IsGroupPage(std::string_view base) {
    const std::string_view path = base.substr(0, base.find('?'));
    return path.size() >= kGroupPage.size() && path.substr(path.size() - kGroupPage.size()) == kGroupPage;
}

int Follow(AppContext& ctx, const PageItem& item, int argument) {
    SendRequest(ctx, item.url, {}, kRequestPage, argument);
    return kHandled;
}

}  // namespace

std::optional<std::string> BuildPageUrl(AppContext& ctx, std::string_view base, std::string_view extra,
                                        std::string_view suffix) {
    std::string url(base);
    url += base.find('?') == std::string_view::npos ? '?' : '&';
    url += "clientid=" + std::to_string(ctx.profile != nullptr ? ctx.profile->clientId : 0);
    url += "&ver=2500";
    if (IsGroupPage(base)) {
        if (ctx.coursewareId == 0) return std::nullopt;
        url += "&lid=" + std::to_string(ctx.coursewareId);
    }
    url += extra;
    url += suffix;
    if (url.size() >= kMaxPageUrl) return std::nullopt;
    return url;
}

void OpenPageInBrowser(AppContext& ctx, std::string_view base, std::string_view extra, std::string_view suffix) {
    const auto url = BuildPageUrl(ctx, base, extra, suffix);
    if (!url) return;
    // OpenUrlInBrowser takes only http and https addresses without spaces or
    // control characters, and starts the browser without a shell.
    OpenUrlInBrowser(ctx, std::u16string(url->begin(), url->end()));
}

void SetBackSoftKey(AppContext& ctx) {
    const SoftKeyBar bar = ctx.shell.screenMenuBar;
    if (bar == 0 || ctx.screenMode != kDownloadCentre) return;
    const DownloadWork* work = ctx.downloadWork.get();
    if (work != nullptr && work->pageView.previousPageLink >= 0) {
        ctx.host->SetSoftKeyButton(bar, cmd::kMainScreen, u"上一页", kPreviousPageCommand);
    } else {
        ctx.host->SetSoftKeyButton(bar, kPreviousPageCommand, u"主界面", cmd::kMainScreen);
    }
}

int TapPageItem(AppContext& ctx, int, int y, PageView& view) {
    TextLayout& l = view.layout;
    const std::int64_t line = LineAtY(l, y);
    if (line < 0 || static_cast<std::uint64_t>(line) >= view.body.size()) return 0;
    if (view.body[static_cast<std::size_t>(line)].state == PageItemState::Inert) return 0;
    const std::uint32_t row = static_cast<std::uint32_t>(line) - l.firstVisibleLine;
    const bool moved = row != l.cursorRow;
    l.cursorRow = static_cast<std::uint16_t>(row);
    const int result = ActivatePageItem(ctx, kKeyEnter, view);
    return moved ? kRepaint : result;
}

void PromptPageInput(AppContext& ctx, const PageItem& link) {
    std::array<char16_t, kMaxInputLength + 1> buffer{};
    TextInputDialog dialog(ctx, link.text, {}, buffer, link.linkType == kLinkDigitsInput ? kInputDigits : kInputText,
                           static_cast<std::uint8_t>(kMaxInputLength));
    if (RunDialog(dialog, dialog_template::kTextInput) != kDialogOk || dialog.resultLength == 0) return;
    SendRequest(ctx, link.url, std::u16string_view(buffer.data(), dialog.resultLength), kRequestPage,
                link.linkType);
}

int ActivatePageItem(AppContext& ctx, int key, PageView& view) {
    TextLayout& l = view.layout;
    if (key != kKeyEnter) {
        const bool forward = key == kKeyDown || key == kKeyRight;
        if (MovePageFocus(view, forward) != 0) return kRepaint;
        // No focusable line that way on this page: scroll by a line.
        if (forward && l.firstVisibleLine + l.linesPerPage < l.lineCount) {
            ++l.firstVisibleLine;
            if (l.cursorRow > 0) --l.cursorRow;
            MovePageFocus(view, true);
            return kRepaint;
        }
        if (!forward && l.firstVisibleLine > 0) {
            --l.firstVisibleLine;
            if (l.cursorRow + 1u < l.linesPerPage) ++l.cursorRow;
            MovePageFocus(view, false);
            return kRepaint;
        }
        return 0;
    }
    const PageItem* focused = FocusedPageItem(view);
    if (focused == nullptr || focused->state == PageItemState::Inert || !focused->HasUrl()) return 0;
    const PageItem item = *focused;
    ctx.repaintFlags |= 0x400;
    switch (item.linkType) {
    case kLinkFollow:
    case kLinkPreviousPage: return Follow(ctx, item, 0);
    case kLinkBrowser:
        OpenPageInBrowser(ctx, item.url);
        return 0;
    case kLinkServerAction:
        ShowPageMessage(ctx, u"操作中...");
        SendRequest(ctx, item.url, {}, kRequestAction, 0);
        return kRepaint;
    case kLinkRestartDownload:
        RestartDownload(ctx);
        return Follow(ctx, item, 0);
    case kLinkStartDownload: return ctx.handlers.command(ctx, kStartDownloadCommand);
    case kLinkClip:
        return ActivateClip(ctx, static_cast<int>(l.firstVisibleLine + l.cursorRow), item.url);
    case kLinkForcedFollow: return Follow(ctx, item, kLinkForcedFollow);
    default:
        if (item.linkType >= kLinkDigitsInput && item.linkType <= kLinkLastInput) {
            PromptPageInput(ctx, item);
            return 0;
        }
        return 0;
    }
}

}  // namespace vane
