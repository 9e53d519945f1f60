#include "ui/resource_pack.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "base/file_io.h"
#include "base/little_endian.h"
#include "core/app_context.h"
#include "platform/files.h"
#include "ui/builtin_pack.h"

namespace vane {
namespace {

constexpr std::size_t kSkinColourCount = 6;
// Byte 0 of the colours item is not read; three bytes per colour follow.
constexpr std::size_t kSkinColoursSize = 1 + 3 * kSkinColourCount;

// A pack to read: the open pack file, or else the built-in bytes.
struct PackSource {
    File* file = nullptr;
    std::span<const std::uint8_t> builtIn;
};

PackSource PackFile(AppContext& ctx) { return {ctx.resourcePackFile.get(), {}}; }

PackSource BuiltIn(const AppContext& ctx) { return {nullptr, BuiltInPack(ctx.profile->id)}; }

std::optional<std::uint64_t> PackSize(const PackSource& pack) {
    if (pack.file) return pack.file->Size();
    return pack.builtIn.size();
}

// Reads exactly count bytes at offset; the caller has checked them against the size.
bool ReadPack(const PackSource& pack, std::uint64_t offset, std::uint8_t* out, std::size_t count) {
    if (pack.file) return ReadAt(pack.file, offset, out, count);
    if (offset > pack.builtIn.size() || count > pack.builtIn.size() - offset) return false;
    std::copy_n(pack.builtIn.begin() + static_cast<std::ptrdiff_t>(offset), count, out);
    return true;
}

enum class EntryState {
    Absent,   // no such item, or an entry that does not fit the pack
    Empty,    // stored with size 0
    Present,
};

struct PackEntry {
    EntryState state = EntryState::Absent;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// The table entry of item index, checked against the pack's own count and size.
PackEntry ReadEntry(const PackSource& pack, int index) {
    const std::optional<std::uint64_t> packSize = PackSize(pack);
    if (index < 0 || !packSize) return {};
    const std::uint64_t entryAt = 4 + 8 * static_cast<std::uint64_t>(index);
    std::uint8_t count[4];
    std::uint8_t entry[8];
    if (*packSize < entryAt + sizeof entry || !ReadPack(pack, 0, count, sizeof count) ||
        static_cast<std::uint32_t>(index) >= ReadLe32(count) ||
        !ReadPack(pack, entryAt, entry, sizeof entry))
        return {};
    const std::uint32_t offset = ReadLe32(entry);
    const std::uint32_t size = ReadLe32(entry + 4);
    if (size == 0) return {EntryState::Empty};
    if (size > kMaxPackItemSize || std::uint64_t{offset} + size > *packSize) return {};
    return {EntryState::Present, offset, size};
}

// The bytes of item index when it is present and at least minSize long.
std::optional<std::vector<std::uint8_t>> ReadItem(const PackSource& pack, int index,
                                                  std::size_t minSize) {
    const PackEntry entry = ReadEntry(pack, index);
    if (entry.state != EntryState::Present || entry.size < minSize) return std::nullopt;
    std::vector<std::uint8_t> bytes(entry.size);
    if (!ReadPack(pack, entry.offset, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

// A data item from the pack file, else from the built-in pack.
std::vector<std::uint8_t> LoadDataItem(AppContext& ctx, int index, std::size_t minSize) {
    if (ctx.resourcePackFile) {
        if (auto bytes = ReadItem(PackFile(ctx), index, minSize)) return std::move(*bytes);
    }
    return ReadItem(BuiltIn(ctx), index, minSize).value_or(std::vector<std::uint8_t>{});
}

}  // namespace

std::vector<std::uint8_t> LoadResourceItem(AppContext& ctx, int index) {
    return LoadDataItem(ctx, index, 1);
}

std::vector<std::uint8_t> LoadPackFileItem(AppContext& ctx, int index) {
    if (!ctx.resourcePackFile) return {};
    return ReadItem(PackFile(ctx), index, 1).value_or(std::vector<std::uint8_t>{});
}

std::size_t SkinPictureBudget(const ScreenProfile& profile) {
    constexpr std::size_t kScreens = 4;
    return kScreens * static_cast<std::size_t>(profile.screenWidth) *
           static_cast<std::size_t>(profile.screenHeight);
}

bool LoadResourceImage(AppContext& ctx, int index, ImageHandle& image) {
    ReleaseImage(image);
    const std::size_t budget = SkinPictureBudget(*ctx.profile);
    if (ctx.resourcePackFile) {
        const PackEntry entry = ReadEntry(PackFile(ctx), index);
        if (entry.state == EntryState::Empty) return false;
        if (entry.state == EntryState::Present)
            return LoadImageFromFile(ctx.resourcePackFile.get(), image, entry.offset, entry.size,
                                     budget);
    }
    const PackSource builtIn = BuiltIn(ctx);
    const PackEntry entry = ReadEntry(builtIn, index);
    if (entry.state != EntryState::Present) return false;
    return LoadImageFromMemory(image, builtIn.builtIn.subspan(entry.offset, entry.size), budget);
}

void LoadSkinColours(AppContext& ctx) {
    const std::vector<std::uint8_t> item = LoadDataItem(ctx, pack_item::kColours, kSkinColoursSize);
    if (item.size() < kSkinColoursSize) return;
    for (std::size_t i = 0; i < kSkinColourCount; ++i) {
        const std::uint8_t* rgb = &item[1 + 3 * i];
        ctx.skinColours[i] = rgb[0] | static_cast<gfx::Colour>(rgb[1]) << 8 |
                             static_cast<gfx::Colour>(rgb[2]) << 16;
    }
}

}  // namespace vane
