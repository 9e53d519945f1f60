/*
 * Creates the program's normal and large system fonts, measures their metrics lazily, and keeps
 * nothing pointing at a font once it is deleted. CreateAppFonts first deletes the old fonts, then
 * opens new ones through the shell's font engine, which is made on first need. It binds them to
 * AppFontMetrics slots, and each slot is measured on its first read through operator[].
 * DeleteAppFonts clears the text painter's pointers and any waiting slot before the handles free
 * the fonts.
 */
#include "ui/fonts.h"

#include <algorithm>

#include "core/app_context.h"

namespace vane {
namespace {

// Clamps into a byte: 300 gives 255 and -1 gives 0.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

void ForgetFont(TextPainter& painter, const FontHandle& handle) {
    // Clears only the painter pointers that name this handle's font.
    if (painter.drawFont == handle.font.get()) painter.drawFont = nullptr;
    if (painter.measureFont == handle.font.get()) painter.measureFont = nullptr;
}

}  // namespace

FontMetrics MeasureFontMetrics(gfx::SystemFont* font, int pixelHeight) {
    if (!font || !font->HasFace())
        return {Byte(pixelHeight), Byte(pixelHeight / 2), Byte(pixelHeight), Byte(pixelHeight),
                Byte(pixelHeight)};
    const gfx::TextExtent latin = font->Extent(u"W");
    const gfx::TextExtent cjk = font->Extent(u"唐");
    // Centred, the cell needs the larger overhang on both sides.
    const gfx::CellOverhang overhang = font->Overhang();
    // A 16-pixel cell with overhangs of 2 above and 3 below gives a line of 16 + 2 x 3 = 22.
    const int line = font->CellHeight() + 2 * std::max(overhang.above, overhang.below);
    return {Byte(cjk.height), Byte(latin.width), Byte(cjk.width), Byte(latin.height), Byte(line)};
}

FontMetrics& AppFontMetrics::operator[](std::size_t which) {
    // Measures a waiting slot before returning it, so a value written through this reference
    // survives until the next Bind.
    Measure(which);
    return values_[which];
}

const FontMetrics& AppFontMetrics::operator[](std::size_t which) const {
    Measure(which);
    return values_[which];
}

void AppFontMetrics::Bind(std::size_t which, gfx::SystemFont* font, int pixelHeight) {
    // Measures nothing now and replaces whatever the slot waited for before.
    pending_[which] = {true, font, pixelHeight};
}

void AppFontMetrics::Forget(const gfx::SystemFont* font) {
    for (Pending& slot : pending_) {
        // Only slots still waiting are touched: they will read the nominal metrics, while values
        // already measured stay.
        if (slot.waiting && slot.font == font) slot.font = nullptr;
    }
}

void AppFontMetrics::Measure(std::size_t which) const {
    Pending& slot = pending_[which];
    if (!slot.waiting) return;
    // Waiting is cleared first, so each Bind measures at most once.
    slot.waiting = false;
    values_[which] = MeasureFontMetrics(slot.font, slot.pixelHeight);
}

bool CreateAppFonts(AppContext& ctx) {
    // Fonts made before are replaced: the painter must not keep pointing at them.
    DeleteAppFonts(ctx);
    // The engine may stay null; the fonts then stay null, their slots get nominal metrics, and the
    // call returns false.
    if (!ctx.shell.fontEngine) ctx.shell.fontEngine = gfx::FontEngine::Create();
    gfx::FontEngine* engine = ctx.shell.fontEngine.get();
    const int large = ctx.profile->largeFontHeight;
    const int normal = ctx.profile->normalFontHeight;
    ctx.largeFont.pixelHeight = large;
    ctx.normalFont.pixelHeight = normal;
    if (engine) {
        ctx.largeFont.font = engine->OpenFont(kAppFontFace, large);
        ctx.normalFont.font = engine->OpenFont(kAppFontFace, normal);
    }
    // Binds even when a font failed to open, so that every slot reads as nominal metrics at worst.
    ctx.fontMetrics.Bind(0, ctx.normalFont.font.get(), normal);
    ctx.fontMetrics.Bind(1, ctx.largeFont.font.get(), large);
    return ctx.normalFont.IsCreated() && ctx.largeFont.IsCreated();
}

void DeleteAppFonts(AppContext& ctx) {
    // The painter and the waiting slots let go before the handles are reset, which frees the
    // fonts; otherwise they would keep dangling pointers.
    ForgetFont(ctx.textPainter, ctx.largeFont);
    ForgetFont(ctx.textPainter, ctx.normalFont);
    ctx.fontMetrics.Forget(ctx.largeFont.font.get());
    ctx.fontMetrics.Forget(ctx.normalFont.font.get());
    ctx.largeFont = FontHandle{};
    ctx.normalFont = FontHandle{};
}

std::unique_ptr<gfx::SystemFont> CreateRotatedFont(AppContext& ctx, int height, bool clockwise) {
    // The rotated font belongs to the caller and is not one that DeleteAppFonts clears.
    if (!ctx.shell.fontEngine) ctx.shell.fontEngine = gfx::FontEngine::Create();
    if (!ctx.shell.fontEngine) return nullptr;
    return ctx.shell.fontEngine->OpenFont(
        kAppFontFace, height,
        clockwise ? gfx::TextRotation::Clockwise : gfx::TextRotation::Anticlockwise);
}

}  // namespace vane
