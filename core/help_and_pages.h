// The program's help and the web pages opened in the user's browser.
#pragma once

#include <string>
#include <string_view>

namespace vane {

struct AppContext;
struct Settings;

// Community pages below the CommunityServerUrl setting.
constexpr std::u16string_view kCommunityPagePath = u"/client_vist_bbs.jsp";
constexpr std::u16string_view kRecommendPagePath = u"/client_push.jsp";

// Shows the help topic (0-6, one per screen mode).
void ShowHelp(AppContext& ctx, int topic);

// An address the browser may be started on: http or https, no leading '-',
// no blanks or control characters.
bool IsSafeBrowserUrl(std::u16string_view url);
// Starts the browser on url. An address that is not safe is refused, and a
// browser that cannot be started is reported; both with a message box.
void OpenUrlInBrowser(AppContext& ctx, std::u16string_view url);
// Opens the community page at path below the CommunityServerUrl setting,
// built as every outside page is (the client's query, the address limit); a
// missing setting is reported as not configured, and an address with a
// character beyond one byte is refused as invalid.
void OpenCommunityPage(AppContext& ctx, std::u16string_view path);

}  // namespace vane
