/*
 * Finds font files through fontconfig and wraps FreeType faces so the table tool can get
 * monochrome bitmaps, unscaled outlines, and new rasterizations of chosen outline parts.
 * FontLibrary owns the FreeType library and the fontconfig configuration. FontSource::Open asks
 * FindFamily for a file and face index, then opens a face on the library's FreeType handle; the
 * FontSource owns that face until it is destroyed. Render and Contours both load into the face's
 * single glyph slot, so each call replaces what the previous one loaded. RasterizeContours
 * rescales contours taken from Contours into a box of width by rows pixels and fills them with
 * FreeType.
 */
#include "tools/fonttable/font_source.h"

#include FT_OUTLINE_H

#include <strings.h>

#include <algorithm>
#include <cmath>

namespace vane::fonttable {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// FcFontMatch may answer with a fallback font of another family, so only a match that lists the
// asked family among its names, compared case-insensitively, counts.
bool HasFamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    }
    return false;
}

// Converts pixels to 26.6 fixed point: 1.5 pixels becomes lround(96.0), which is 96.
FT_Pos ToPixels26(double value) { return static_cast<FT_Pos>(std::lround(value * 64.0)); }

}  // namespace

// A failed FreeType start leaves freetype_ null, and the destructor then skips it.
FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&freetype_) != 0) freetype_ = nullptr;
    config_ = FcInitLoadConfigAndFonts();
}

FontLibrary::~FontLibrary() {
    if (config_) FcConfigDestroy(config_);
    if (freetype_) FT_Done_FreeType(freetype_);
}

// Families are tried in the order given, and the first one that resolves to a file under its own
// name wins. A match without a face index is taken as face 0.
std::optional<FontLibrary::FaceFile> FontLibrary::FindFamily(
    std::initializer_list<const char*> families) const {
    for (const char* family : families) {
        Pattern pattern(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        Pattern match(FcFontMatch(config_, pattern.get(), &result));
        FcChar8* file = nullptr;
        if (!match || !HasFamily(match.get(), family) ||
            FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0;
        if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        return FaceFile{reinterpret_cast<const char*>(file), index};
    }
    return std::nullopt;
}

std::unique_ptr<FontSource> FontSource::Open(const FontLibrary& library,
                                             std::initializer_list<const char*> families) {
    const std::optional<FontLibrary::FaceFile> file = library.FindFamily(families);
    if (!file) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library.FreeType(), file->path.c_str(), file->index, &face) != 0)
        return nullptr;
    return std::unique_ptr<FontSource>(new FontSource(face));
}

FontSource::~FontSource() { FT_Done_Face(face_); }

// Sets the size on the shared face, so a later Render at another ppem changes it again. A bitmap
// that is not mono is refused unless it has no rows, so a blank glyph still gives an empty image.
std::optional<MonoGlyph> FontSource::Render(char32_t code, int ppem) const {
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem)) != 0 ||
        FT_Load_Char(face_, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows != 0) return std::nullopt;
    MonoGlyph glyph{MonoImage(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)),
                    slot->bitmap_left, slot->bitmap_top};
    for (int r = 0; r < glyph.image.rows; ++r) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
        for (int c = 0; c < glyph.image.width; ++c) {
            // Bits are most significant first within each byte: column 10 reads bit 7 - 2 = 5 of
            // byte 1.
            if ((row[c / 8] >> (7 - c % 8)) & 1) glyph.image.Set(c, r);
        }
    }
    return glyph;
}

// With FT_LOAD_NO_SCALE the points stay in font units. A character that fails to load gives no
// contours. Each contour ends at outline.contours[c], so the next one starts one point later.
std::vector<Contour> FontSource::Contours(char32_t code) const {
    std::vector<Contour> contours;
    if (FT_Load_Char(face_, code, FT_LOAD_NO_SCALE) != 0) return contours;
    const FT_Outline& outline = face_->glyph->outline;
    int start = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        Contour contour;
        contour.yMin = outline.points[start].y;
        contour.yMax = outline.points[start].y;
        for (int p = start; p <= outline.contours[c]; ++p) {
            contour.points.push_back(outline.points[p]);
            contour.tags.push_back(outline.tags[p]);
            contour.yMin = std::min(contour.yMin, outline.points[p].y);
            contour.yMax = std::max(contour.yMax, outline.points[p].y);
        }
        start = outline.contours[c] + 1;
        contours.push_back(std::move(contour));
    }
    return contours;
}

MonoImage RasterizeContours(FT_Library library, const std::vector<const Contour*>& contours,
                            int width, int rows, double xScale, double yTop, double yBottom) {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> ends;
    // Maps yBottom to 0 and yTop to rows pixels. For example, a band from 800 down to -200 in 12
    // rows gives a yScale of 0.012, so y 300 lands at (300 + 200) * 0.012 = 6 pixels.
    const double yScale = rows / (yTop - yBottom);
    for (const Contour* contour : contours) {
        for (std::size_t i = 0; i < contour->points.size(); ++i) {
            // x is only scaled, never shifted, so the outline keeps its left bearing.
            points.push_back({ToPixels26(contour->points[i].x * xScale),
                              ToPixels26((contour->points[i].y - yBottom) * yScale)});
            tags.push_back(contour->tags[i]);
        }
        ends.push_back(static_cast<short>(points.size() - 1));
    }
    MonoImage image(width, rows);
    // Without any points the image is returned blank.
    if (points.empty()) return image;
    FT_Outline outline{};
    outline.n_contours = static_cast<short>(ends.size());
    outline.n_points = static_cast<short>(points.size());
    outline.points = points.data();
    outline.tags = tags.data();
    outline.contours = ends.data();
    const int pitch = (width + 7) / 8;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(pitch) * rows, 0);
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(rows);
    bitmap.width = static_cast<unsigned>(width);
    bitmap.pitch = pitch;
    bitmap.buffer = buffer.data();
    bitmap.num_grays = 2;
    bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    // FreeType draws onto the zeroed buffer, so only these contours are set. If rendering fails,
    // the blank image is returned.
    if (FT_Outline_Get_Bitmap(library, &outline, &bitmap) != 0) return image;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c) {
            if ((buffer[static_cast<std::size_t>(r) * pitch + c / 8] >> (7 - c % 8)) & 1)
                image.Set(c, r);
        }
    }
    return image;
}

}  // namespace vane::fonttable
