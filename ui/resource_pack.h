// The skin's resource pack: pictures and data items, from qel_res.dat item by
// item or else from the pack built into the program for the screen profile.
//
// Pack layout, little-endian: item count (4 bytes), then for each item its
// offset from the start of the pack (4) and its size (4), then the items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "profiles/screen_profile.h"
#include "ui/image.h"

namespace vane {

struct AppContext;

// Pack items the shell loads by number.
namespace pack_item {
constexpr int kColours = 0;
constexpr int kVolumeOverlay = 1;
constexpr int kSharedImageA = 2;
constexpr int kHomeStrip = 3;
constexpr int kSharedImageB = 15;
}  // namespace pack_item

// Largest item read from a pack; a larger entry counts as damaged.
constexpr std::uint32_t kMaxPackItemSize = 16u << 20;

// Most pixels a skin picture may hold: four screens of the profile, above its
// largest sheet (the home sheet, under three screens) and far below the
// general picture budget. A larger picture in a pack counts as damaged.
std::size_t SkinPictureBudget(const ScreenProfile& profile);

// The bytes of data item index: the pack file's item when it holds a sound,
// non-empty one, else the built-in item; empty when neither has it.
std::vector<std::uint8_t> LoadResourceItem(AppContext& ctx, int index);
// The bytes of data item index of the pack file alone; empty without a pack
// file or when its item is missing, empty or damaged.
std::vector<std::uint8_t> LoadPackFileItem(AppContext& ctx, int index);
// Decodes picture item index into image (its previous picture released
// first), within the skin picture budget. A pack-file item of size 0 leaves
// the picture empty on purpose; a missing or damaged entry falls back to the
// built-in item, a picture that does not decode leaves it empty. False when
// no picture results.
bool LoadResourceImage(AppContext& ctx, int index, ImageHandle& image);
// Sets the six skin colours from bytes 1 to 18 of the colours item (red,
// green, blue each); a pack-file item shorter than that gives way to the
// built-in one.
void LoadSkinColours(AppContext& ctx);

}  // namespace vane
