#include "core/work_folder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text_convert.h"
#include "core/app_context.h"
#include "platform/files.h"

namespace vane {

namespace {

// Splits "\a\b\" into its components; nullopt for a relative path, an empty
// component inside it, or a "." or ".." component.
std::optional<std::vector<std::u16string_view>> SplitDevicePath(std::u16string_view path) {
    if (!path.starts_with(u'\\')) return std::nullopt;
    path.remove_prefix(1);
    if (path.ends_with(u'\\')) path.remove_suffix(1);
    std::vector<std::u16string_view> parts;
    while (!path.empty()) {
        const std::size_t end = std::min(path.find(u'\\'), path.size());
        const std::u16string_view part = path.substr(0, end);
        if (part.empty() || part == u"." || part == u"..") return std::nullopt;
        parts.push_back(part);
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return parts;
}

bool IsStorageCardName(std::u16string_view name) {
    constexpr std::u16string_view kCard = u"storage card";
    if (name.size() < kCard.size() || !EqualIgnoringAsciiCase(name.substr(0, kCard.size()), kCard))
        return false;
    return std::ranges::all_of(name.substr(kCard.size()),
                               [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The folders the program may empty: its own "qelnet" work folders on the
// device's storage, never a folder the user keeps documents in.
bool IsOwnWorkFolder(std::u16string_view folder) {
    const std::optional<std::vector<std::u16string_view>> parts = SplitDevicePath(folder);
    if (!parts || parts->size() < 2) return false;
    const std::u16string_view top = parts->front();
    if (!EqualIgnoringAsciiCase(top, u"my documents") && !EqualIgnoringAsciiCase(top, u"storage") &&
        !IsStorageCardName(top))
        return false;
    return EqualIgnoringAsciiCase(parts->back(), u"qelnet");
}

}  // namespace

bool PrepareFolder(AppContext& ctx, std::u16string_view folder, bool create,
                   std::u16string_view keep) {
    if (!IsOwnWorkFolder(folder)) return false;
    FileSystem& files = ctx.host->Files();
    // Opening refuses a link anywhere on the way, so a folder reached through
    // one is neither taken as existing nor emptied.
    const FolderHandle opened = files.OpenFolder(folder);
    if (create) return opened != nullptr || files.CreateFolder(folder);
    if (!opened) return false;
    const std::optional<std::vector<FolderEntry>> entries = opened->List();
    if (!entries) return false;
    bool allDeleted = true;
    for (const FolderEntry& entry : *entries) {
        if (entry.isFolder || (!keep.empty() && EqualIgnoringAsciiCase(entry.name, keep))) continue;
        if (!opened->DeleteEntry(entry.name)) allDeleted = false;
    }
    return allDeleted;
}

}  // namespace vane
