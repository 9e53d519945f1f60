// The compiled page the courseware server sends: a table of UTF-16 strings
// followed by ASCII lines of '$'-separated fields, one line per page element.
// A page comes from the network and is untrusted: every table, count and
// index is checked against the page before it is used, and every limit of
// the page view is kept by ignoring the lines that do not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vane {

// Line types of a compiled page.
enum PageLineType : std::uint8_t {
    kPageTitle = 0,
    kPageDownloadStatus = 4,
    kPageStatusText = 5,
    kPageStatusTextOnBackground = 6,
    kPageUserId = 8,
    kPageBackground = 9,
    kPageFontStyle = 11,
    kPageEmptyLine = 20,
    kPagePicture = 21,
    kPageCentredText = 22,
    kPageCentredTextOnBackground = 23,
    kPageText = 26,
    kPageTextOnBackground = 27,
};

// Link types the layout treats specially.
enum PageLinkType : std::uint8_t {
    kLinkClip = 10,
    kLinkPreviousPage = 11,
    kLinkMultiLineText = 13,
};

constexpr std::size_t kMaxPagePictures = 5;
constexpr std::size_t kMaxPageItems = 255;
constexpr std::size_t kMaxPageLines = 210;
constexpr std::size_t kMaxPageFields = 20;
constexpr std::size_t kMaxUserIdLength = 23;
// The background of a page that sets none of its own.
constexpr std::uint32_t kPageWhite = 0xFFFFFF;

enum class PageItemState : std::uint8_t { Inert = 0, Focusable = 1, Truncated = 2 };

// A background field index beyond the page's fields: the continuation lines
// of a multi-line text share the first line's background.
constexpr std::uint8_t kSharedBackground = 255;
constexpr int kNoPagePicture = -1;

struct PageItem {
    PageItemState state = PageItemState::Inert;
    std::uint8_t shown = 0;  // characters shown on its line (set by the layout)
    std::uint8_t icon = 0;
    std::uint8_t lineType = 0;
    std::uint8_t linkType = 0;
    std::uint8_t backgroundField = 0;  // 0 none, 5 or 8: the field of its r
    std::uint8_t textLength = 0;
    std::uint8_t firstLineLength = 0;  // characters before the first line feed
    std::uint16_t x = 0;
    std::uint16_t width = 0;
    std::uint32_t colour = 0;      // COLORREF
    std::uint32_t background = 0;  // COLORREF, when backgroundField is not 0
    std::uint16_t textStart = 0;   // a continuation line's first character
    std::u16string_view text;      // into the page's string table
    std::string_view url;          // into the page's lines; empty: none
    int picture = kNoPagePicture;      // a picture line's PagePicture

    bool HasUrl() const { return !url.empty(); }
};

struct PagePicture {
    std::uint8_t requests = 0;  // requests made for it
    bool loaded = false;
    bool failed = false;        // its bytes could not be decoded
    std::uint8_t percent = 0;
    std::uint8_t lines = 0;     // lines spanned
    std::uint8_t alignment = 0;  // 0 left, 1 centre, 2 right
    std::uint16_t drawLine = 0xFFFF;
    std::uint16_t firstLine = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::string_view url;
};

// A parsed page. The page's bytes and decoded strings live here, in vectors
// whose storage survives a move; items and pictures point into them, so a
// page is moved, never copied.
struct CompiledPage {
    std::vector<std::uint8_t> bytes;
    std::vector<char16_t> strings;  // every string, each followed by a 0 unit
    std::vector<std::uint32_t> stringStarts;
    std::vector<std::uint8_t> stringLengths;

    std::optional<std::u16string_view> title;
    std::optional<std::uint32_t> background;
    std::uint8_t fontStyle = 0;
    std::string userId;  // empty unless the page assigns a valid one
    std::vector<PageItem> items;
    std::vector<PagePicture> pictures;
    int statusItem = -1;
    int firstBodyItem = -1;

    CompiledPage() = default;
    CompiledPage(const CompiledPage&) = delete;
    CompiledPage& operator=(const CompiledPage&) = delete;
    CompiledPage(CompiledPage&&) = default;
    CompiledPage& operator=(CompiledPage&&) = default;
};

// Parses a page; lineHeight (at least 1) sets how many lines a picture spans.
// A page without the magic, with an odd or zero string count, with a string
// table longer than the page, or without '$' behind its strings has no
// items. The body lines (from the first body item) never exceed
// kMaxPageLines, nor the items kMaxPageItems.
CompiledPage ParseCompiledPage(std::vector<std::uint8_t> bytes, int lineHeight);

// The string of a string field: none for an index of n or more.
std::u16string_view PageString(const CompiledPage& page, std::string_view field);

// A colour of three decimal fields, each taken modulo 256.
std::uint32_t PageColour(std::span<const std::string_view> fields, std::size_t first);

// The user ids a page may assign: 1-23 characters of A-Z a-z 0-9 '_' '-'.
bool IsValidUserId(std::string_view id);

}  // namespace vane
