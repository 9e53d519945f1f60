#include "core/help_and_pages.h"

#include <algorithm>
#include <string>

#include "base/text_convert.h"
#include "core/app_context.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "download/page_links.h"

namespace vane {
namespace {

constexpr std::u16string_view kHelpFailed = u"无法打开帮助！";
constexpr std::u16string_view kBrowserFailed = u"无法启动浏览器！";
constexpr std::u16string_view kUnsafeAddress = u"网页地址无效！";
constexpr std::u16string_view kCommunityNotConfigured = u"社区网址未设置！";

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

void ShowHelp(AppContext& ctx, int topic) {
    if (!ctx.host->ShowHelp(topic)) ShowMessage(ctx, kHelpFailed, kMessageWarning);
}

bool IsSafeBrowserUrl(std::u16string_view url) {
    std::u16string_view rest;
    if (StartsWithIgnoringCase(url, u"http://"))
        rest = url.substr(7);
    else if (StartsWithIgnoringCase(url, u"https://"))
        rest = url.substr(8);
    else
        return false;
    // A host must follow the scheme.
    if (rest.empty() || rest.front() == u'/') return false;
    for (const char16_t c : url) {
        // Blanks and controls, including the Unicode line and paragraph
        // separators and the byte-order mark a browser would read apart.
        if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
            c == 0xFEFF)
            return false;
    }
    return true;
}

void OpenUrlInBrowser(AppContext& ctx, std::u16string_view url) {
    if (!IsSafeBrowserUrl(url)) {
        ShowMessage(ctx, kUnsafeAddress, kMessageWarning);
        return;
    }
    if (!ctx.host->OpenInBrowser(url)) ShowMessage(ctx, kBrowserFailed, kMessageWarning);
}

void OpenCommunityPage(AppContext& ctx, std::u16string_view path) {
    const std::optional<std::u16string> base =
        ctx.settings ? ctx.settings->Get(setting::kCommunityServerUrl) : std::nullopt;
    if (!base) {
        ShowMessage(ctx, kCommunityNotConfigured, kMessageInfo);
        return;
    }
    std::u16string url = *base;
    while (!url.empty() && url.back() == u'/') url.pop_back();
    url += path;
    // The page gets the client's query, as every outside page does; an
    // address beyond ASCII is left to the browser check to refuse.
    if (std::any_of(url.begin(), url.end(), [](char16_t c) { return c > 0x7F; })) {
        OpenUrlInBrowser(ctx, url);
        return;
    }
    OpenPageInBrowser(ctx, std::string(url.begin(), url.end()));
}

}  // namespace vane
