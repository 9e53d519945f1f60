#include "ui/resource_pack.h"

#include "core/app_context.h"

namespace vane {

void ReleaseImage(ImageHandle& image) { image = ImageHandle{}; }

// The built-in skin pack is generated with the graphics layer; until it
// exists the pack has no items and the skin colours stay black.
std::vector<std::uint8_t> LoadResourceItem(AppContext&, int) { return {}; }

bool LoadResourceImage(AppContext&, int, ImageHandle& image) {
    ReleaseImage(image);
    return false;
}

void LoadSkinColours(AppContext& ctx) {
    const std::vector<std::uint8_t> item = LoadResourceItem(ctx, pack_item::kColours);
    if (item.size() < 19) return;
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t* rgb = &item[1 + 3 * i];
        ctx.skinColours[i] = rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
    }
}

void ReleaseFontTable(AppContext& ctx) { ctx.fontTableAllocated = 0; }

}  // namespace vane
