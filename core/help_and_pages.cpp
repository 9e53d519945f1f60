#include "core/help_and_pages.h"

#include <optional>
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

// The page address as the outside pages' builder takes it: one byte a
// character, each byte the character's own code. An address with a
// character beyond that has no such form (nullopt).
std::optional<std::string> NarrowAddress(std::u16string_view url) {
    std::string narrow;
    narrow.reserve(url.size());
    for (const char16_t c : url) {
        if (c > 0xFF) return std::nullopt;
        narrow.push_back(static_cast<char>(c));
    }
    return narrow;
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
    const std::optional<std::string> narrow = NarrowAddress(url);
    if (!narrow) {
        ShowMessage(ctx, kUnsafeAddress, kMessageWarning);
        return;
    }
    OpenPageInBrowser(ctx, *narrow);
}

}  // namespace vane
