// What the links of a page do: following, the browser, input forms, server
// actions, clips; the left soft key; the addresses of outside pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vane {

struct AppContext;
struct PageItem;
struct PageView;

// Link types of text lines.
enum PageLinkAction : std::uint8_t {
    kLinkFollow = 0,
    kLinkBrowser = 1,
    kLinkDigitsInput = 2,
    kLinkLastInput = 5,
    kLinkRestartDownload = 7,
    kLinkServerAction = 8,
    kLinkStartDownload = 9,
    kLinkForcedFollow = 12,
};

// Longest outside address, terminator included.
constexpr std::size_t kMaxPageUrl = 200;

// base, its query (with '?', or '&' when base has one already): the client
// id and version, on the group page the open courseware's id, then extra and
// suffix. nullopt when nothing is to be opened: the group page without an
// open courseware, or an address longer than kMaxPageUrl - 1.
std::optional<std::string> BuildPageUrl(AppContext& ctx, std::string_view base, std::string_view extra = {},
                                        std::string_view suffix = {});
// Opens the built address in the browser (http and https only).
void OpenPageInBrowser(AppContext& ctx, std::string_view base, std::string_view extra = {},
                       std::string_view suffix = {});

// The browse-mode action of a screen key on the page; a HandlerResult.
int ActivatePageItem(AppContext& ctx, int key, PageView& view);
// A pen-down on the page: a tap on the focused line acts as Enter, a tap
// on another focusable line focuses it and acts at once; a HandlerResult.
int TapPageItem(AppContext& ctx, int x, int y, PageView& view);
// The input dialog of an input link; the page is requested with the text.
void PromptPageInput(AppContext& ctx, const PageItem& link);

}  // namespace vane
