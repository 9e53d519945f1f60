// The skin's resource pack: pictures and data items, from qel_res.dat item by
// item or else from the pack built into the program.
#pragma once

#include <cstdint>
#include <vector>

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

// The bytes of item index; empty when the pack has no such item.
std::vector<std::uint8_t> LoadResourceItem(AppContext& ctx, int index);
// Decodes picture item index into image; false when it cannot.
bool LoadResourceImage(AppContext& ctx, int index, ImageHandle& image);
// Sets the six skin colours from the colours item.
void LoadSkinColours(AppContext& ctx);
void ReleaseFontTable(AppContext& ctx);

}  // namespace vane
