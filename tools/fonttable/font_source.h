// Installed fonts as the font-table generator reads them: found through
// fontconfig, rendered with FreeType into black-and-white images.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vane::fonttable {

// A one-bit image, row after row.
struct MonoImage {
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> pixels;  // 0 or 1

    MonoImage() = default;
    MonoImage(int w, int h) : width(w), rows(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] != 0; }
    void Set(int x, int y) { pixels[static_cast<std::size_t>(y) * width + x] = 1; }
};

// A rendered glyph placed against the pen position on the baseline.
struct MonoGlyph {
    MonoImage image;
    int left = 0;  // pen position to the first column
    int top = 0;   // baseline up to the first row
};

// A closed contour of a glyph outline in font units.
struct Contour {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    long yMin = 0;
    long yMax = 0;
};

// FreeType and fontconfig for the run of the generator.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    bool Ready() const { return freetype_ && config_; }
    FT_Library FreeType() const { return freetype_; }
    struct FaceFile {
        std::string path;
        int index = 0;
    };
    // The face of the first of the families that is installed under that name.
    std::optional<FaceFile> FindFamily(std::initializer_list<const char*> families) const;

private:
    FT_Library freetype_ = nullptr;
    FcConfig* config_ = nullptr;
};

class FontSource {
public:
    // The first installed family of the list; null when none is.
    static std::unique_ptr<FontSource> Open(const FontLibrary& library,
                                            std::initializer_list<const char*> families);
    ~FontSource();
    FontSource(const FontSource&) = delete;
    FontSource& operator=(const FontSource&) = delete;

    int UnitsPerEm() const { return face_->units_per_EM; }
    bool Has(char32_t code) const { return FT_Get_Char_Index(face_, code) != 0; }
    // The character hinted and rendered in black and white at ppem pixels.
    std::optional<MonoGlyph> Render(char32_t code, int ppem) const;
    // The character's outline in font units.
    std::vector<Contour> Contours(char32_t code) const;

private:
    explicit FontSource(FT_Face face) : face_(face) {}
    FT_Face face_;
};

// Rasterises contours into a width x rows image: x in font units times
// xScale pixels from the left edge; font-unit height yTop lands on the top
// edge and yBottom on the bottom edge.
MonoImage RasterizeContours(FT_Library library, const std::vector<const Contour*>& contours,
                            int width, int rows, double xScale, double yTop, double yBottom);

}  // namespace vane::fonttable
