/*
 * Parses a compiled page's bytes into a CompiledPage. The string table is decoded first. Then each
 * '\r'-ended line that starts with '$' is split into fields, and its first field picks the line
 * type: the line either sets a page property (title, user id, background, font style) or becomes
 * one or more items that hold views into the page's own bytes and strings. Every item goes through
 * AddItem, which marks firstBodyItem, and RoomFor counts against it to keep the item and body-line
 * limits; lines that do not fit or are malformed are dropped.
 */
#include "download/compiled_page.h"

#include <algorithm>
#include <array>

#include "base/little_endian.h"
#include "core/number_format.h"

namespace vane {
namespace {

constexpr std::size_t kStringTableStart = 4;

// Fields of a line behind its first '$'; the text behind the last '$' is not
// a field. A page has thousands of lines: splitting one allocates nothing.
struct PageFields {
    std::array<std::string_view, kMaxPageFields> at;
    std::size_t count = 0;

    std::span<const std::string_view> All() const { return {at.data(), count}; }
};

// False for more than kMaxPageFields fields (the line is ignored).
bool SplitFields(std::string_view line, PageFields& fields) {
    // Starts behind the leading '$' that ParseCompiledPage requires. For "$26$0$0$0$1$2$3$url$"
    // the fields are 26, 0, 0, 0, 1, 2, 3 and url, eight in all; a line with no second '$' has no
    // fields.
    std::size_t start = 1;
    for (std::size_t end = line.find('$', start); end != std::string_view::npos;
         end = line.find('$', start)) {
        // Checked before storing, so one field beyond kMaxPageFields fails the whole line.
        if (fields.count == kMaxPageFields) return false;
        fields.at[fields.count++] = line.substr(start, end - start);
        start = end + 1;
    }
    return true;
}

// Decodes the string table; false when it does not fit the page or the
// byte behind it is not '$'. Sets where the lines begin.
bool ReadStringTable(CompiledPage& page, std::size_t& linesStart) {
    const auto& bytes = page.bytes;
    if (bytes.size() < kStringTableStart || bytes[0] != 'Q' || bytes[1] != 'e' || bytes[2] != 'L') return false;
    // bytes[3] is the string count, and the next n bytes each hold one string's length in UTF-16
    // units.
    const std::size_t n = bytes[3];
    if (n == 0 || n % 2 != 0 || bytes.size() < kStringTableStart + n) return false;
    std::size_t units = 0;
    // Each string takes its length plus a terminating unit: with n = 2 and lengths 3 and 1 that is
    // 6 units, so the strings start at byte 6 and the lines at 6 + 12 = 18, which must hold '$'.
    for (std::size_t i = 0; i < n; ++i) units += bytes[kStringTableStart + i] + 1u;
    const std::size_t stringsAt = kStringTableStart + n;
    linesStart = stringsAt + 2 * units;
    if (linesStart >= bytes.size() || bytes[linesStart] != '$') return false;

    page.strings.resize(units);
    for (std::size_t u = 0; u < units; ++u) page.strings[u] = static_cast<char16_t>(ReadLe16(bytes, stringsAt + 2 * u));
    page.stringLengths.assign(bytes.begin() + kStringTableStart, bytes.begin() + static_cast<std::ptrdiff_t>(stringsAt));
    page.stringStarts.reserve(n);
    std::uint32_t start = 0;
    // Starts accumulate length + 1, so lengths 3 and 1 give starts 0 and 4, skipping each string's
    // 0 unit.
    for (std::uint8_t length : page.stringLengths) {
        page.stringStarts.push_back(start);
        start += length + 1u;
    }
    return true;
}

std::size_t BodyLines(const CompiledPage& page) {
    return page.firstBodyItem < 0 ? 0 : page.items.size() - static_cast<std::size_t>(page.firstBodyItem);
}

// How many more items of this type the page takes.
std::size_t RoomFor(const CompiledPage& page, std::uint8_t type) {
    const std::size_t items = kMaxPageItems - page.items.size();
    // A line type below 10 that comes before any body item is bounded only by kMaxPageItems; once
    // the body has begun, every item also uses one of the kMaxPageLines body lines.
    if (type < 10 && page.firstBodyItem < 0) return items;
    return std::min(items, kMaxPageLines - BodyLines(page));
}

void AddItem(CompiledPage& page, const PageItem& item) {
    // The first item of type 10 or more marks where the body begins; every later item counts as
    // body, whatever its type.
    if (page.firstBodyItem < 0 && item.lineType >= 10) page.firstBodyItem = static_cast<int>(page.items.size());
    page.items.push_back(item);
}

// The text of a text line, its colour and its background; false when the
// text is empty.
bool TakeText(const CompiledPage& page, std::span<const std::string_view> fields, std::size_t textField,
              PageItem& item) {
    // An index outside the table gives an empty view, so the line is dropped.
    item.text = PageString(page, fields[textField]);
    if (item.text.empty()) return false;
    item.textLength = static_cast<std::uint8_t>(item.text.size());
    const auto feed = item.text.find(u'\n');
    // Without a line feed the first line is the whole text, so firstLineLength < textLength only
    // for text with more than one line.
    item.firstLineLength = static_cast<std::uint8_t>(feed == std::u16string_view::npos ? item.text.size() : feed);
    item.colour = PageColour(fields, 1);
    // backgroundField is 5 or 8, set by ParsePageLine, the first of three background fields.
    if (item.backgroundField != 0) item.background = PageColour(fields, item.backgroundField);
    return true;
}

void AddPicture(CompiledPage& page, std::span<const std::string_view> fields, int lineHeight) {
    const std::uint32_t height = ParseDecimal(fields[3]);
    // A zero height or a picture beyond kMaxPagePictures drops the line.
    if (height == 0 || page.pictures.size() == kMaxPagePictures) return;
    const std::size_t room = RoomFor(page, kPagePicture);
    if (room == 0) return;
    PagePicture picture;
    picture.alignment = static_cast<std::uint8_t>(ParseDecimal(fields[1]));
    picture.width = static_cast<std::uint16_t>(std::min<std::uint32_t>(ParseDecimal(fields[2]), 0xFFFF));
    picture.height = static_cast<std::uint16_t>(std::min<std::uint32_t>(height, 0xFFFF));
    picture.url = fields[4];
    // Height 100 at lineHeight 16 spans 100 / 16 + 1 = 7 lines, then is cut to the room left; a
    // lineHeight below 1 counts as 1.
    const std::size_t span = height / static_cast<std::uint32_t>(std::max(lineHeight, 1)) + 1u;
    picture.lines = static_cast<std::uint8_t>(std::min(span, room));
    PageItem item;
    item.lineType = kPagePicture;
    item.picture = static_cast<int>(page.pictures.size());
    page.pictures.push_back(picture);
    // Each spanned line is an identical item naming the same picture, so a picture uses one body
    // line per line spanned.
    for (std::size_t i = 0; i < picture.lines; ++i) AddItem(page, item);
}

void ParsePageLine(CompiledPage& page, std::string_view line, int lineHeight) {
    PageFields split;
    if (!SplitFields(line, split) || split.count == 0) return;
    const std::span<const std::string_view> fields = split.All();
    const std::uint32_t type = ParseDecimal(fields[0]);
    if (type > kPageTextOnBackground) return;
    // Field counts by type, the type field included; 0 marks a type that is ignored. Type 26 needs
    // type, three colour fields, icon, link type, text and url, and 27 adds three background
    // fields.
    static constexpr std::size_t kFieldCounts[] = {2, 0, 0, 0, 0, 5, 8, 0, 2, 4, 0, 2, 0, 0,
                                                   0, 0, 0, 0, 0, 0, 1, 5, 5, 8, 0, 0, 8, 11};
    const std::size_t wanted = kFieldCounts[type];
    const bool anyCount = type == kPageDownloadStatus;
    if (!anyCount && (wanted == 0 || fields.size() != wanted)) return;

    PageItem item;
    item.lineType = static_cast<std::uint8_t>(type);
    switch (type) {
    case kPageTitle: page.title = PageString(page, fields[1]); return;
    case kPageUserId:
        if (IsValidUserId(fields[1])) page.userId = std::string(fields[1]);
        return;
    case kPageBackground: page.background = PageColour(fields, 1); return;
    case kPageFontStyle: page.fontStyle = static_cast<std::uint8_t>(std::min<std::uint32_t>(ParseDecimal(fields[1]), 255)); return;
    case kPagePicture: AddPicture(page, fields, lineHeight); return;
    case kPageDownloadStatus: break;
    case kPageStatusTextOnBackground:
    case kPageCentredTextOnBackground:
        item.backgroundField = 5;
        [[fallthrough]];
    case kPageStatusText:
    case kPageCentredText:
        if (!TakeText(page, fields, 4, item)) return;
        break;
    case kPageTextOnBackground: item.backgroundField = 8; [[fallthrough]];
    case kPageText:
        if (!TakeText(page, fields, 6, item)) return;
        item.icon = static_cast<std::uint8_t>(ParseDecimal(fields[4]));
        item.linkType = static_cast<std::uint8_t>(ParseDecimal(fields[5]));
        item.url = fields[7];
        // A text line can take focus when it has a url or more than one line of text.
        if (item.HasUrl() || item.firstLineLength < item.textLength) item.state = PageItemState::Focusable;
        break;
    case kPageEmptyLine: break;
    }
    // Checked after the switch, so a line that does not fit changes nothing.
    if (RoomFor(page, item.lineType) == 0) return;
    const bool status = type == kPageDownloadStatus || type == kPageStatusText || type == kPageStatusTextOnBackground;
    if (status) page.statusItem = static_cast<int>(page.items.size());
    AddItem(page, item);
}

}  // namespace

std::u16string_view PageString(const CompiledPage& page, std::string_view field) {
    const std::uint32_t index = ParseDecimal(field);
    // The view stops before the string's 0 unit.
    if (index >= page.stringLengths.size()) return {};
    return {page.strings.data() + page.stringStarts[index], page.stringLengths[index]};
}

std::uint32_t PageColour(std::span<const std::string_view> fields, std::size_t first) {
    std::uint32_t colour = 0;
    // The first field goes into the low byte: fields 255, 128 and 0 give 0x0080FF.
    for (std::size_t i = 0; i < 3; ++i) colour |= (ParseDecimal(fields[first + i]) % 256) << (8 * i);
    return colour;
}

bool IsValidUserId(std::string_view id) {
    if (id.empty() || id.size() > kMaxUserIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

CompiledPage ParseCompiledPage(std::vector<std::uint8_t> bytes, int lineHeight) {
    CompiledPage page;
    page.bytes = std::move(bytes);
    std::size_t at = 0;
    // Without a readable string table the page keeps its bytes but gets no items or properties.
    if (!ReadStringTable(page, at)) return page;
    // One allocation each for the most a page may hold.
    page.items.reserve(kMaxPageItems);
    page.pictures.reserve(kMaxPagePictures);
    const std::string_view text(reinterpret_cast<const char*>(page.bytes.data()), page.bytes.size());
    while (at < text.size()) {
        // A '\n' directly behind the '\r' is skipped, and the last line may end at the end of the
        // page.
        std::size_t end = text.find('\r', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line[0] == '$') ParsePageLine(page, line, lineHeight);
        at = end + 1;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    return page;
}

}  // namespace vane
