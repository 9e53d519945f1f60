#include "platform/gfx/system_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/utf8.h"

namespace vane::gfx {

namespace {

struct FaceFile {
    std::string path;
    int index = 0;
};

}  // namespace

// The FreeType library, a reference to the fontconfig configuration and the
// faces opened so far (by file and face index); faces stay open while a font
// uses them.
struct FontLibrary {
    FT_Library freetype = nullptr;
    FcConfig* config = nullptr;
    std::map<std::pair<std::string, int>, std::weak_ptr<LoadedFace>> faces;
    // What fontconfig chose for each list of families asked for (families
    // joined by commas; nullopt: nothing): every font asks for the same few
    // lists, and a match costs more than opening the face.
    std::map<std::string, std::optional<FaceFile>> matches;

    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary() {
        if (config) FcConfigDestroy(config);
        if (freetype) FT_Done_FreeType(freetype);
    }
};

// A face read from its file piece by piece as FreeType asks for them. Left
// to itself FreeType maps the whole file, and in a CJK face of tens of
// megabytes the few tables it looks at bring in the pages around them too:
// megabytes of resident memory for a handful of glyphs.
struct LoadedFace {
    std::shared_ptr<FontLibrary> library;  // outlives the face
    int file = -1;
    FT_StreamRec stream{};
    FT_Face face = nullptr;

    LoadedFace() = default;
    LoadedFace(const LoadedFace&) = delete;
    LoadedFace& operator=(const LoadedFace&) = delete;
    ~LoadedFace() {
        if (face) FT_Done_Face(face);
        if (file >= 0) ::close(file);
    }
};

namespace {

// "宋体" is the Song face the program asks for; the installed Ming face of
// the same style stands in for it.
constexpr std::u16string_view kSongFace = u"宋体";
constexpr const char* kSongFamily = "AR PL UMing CN";
constexpr const char* kFallbackFamily[] = {"DejaVu Sans"};
// The Ming face's own Latin letters are hard to tell apart ('l' and '1', 'O'
// and '0'); the Song font draws Latin, Greek and Cyrillic from a clear sans
// face instead.
constexpr const char* kLatinFamilies[] = {"Noto Sans", "DejaVu Sans"};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The file and face index of a fontconfig match.
std::optional<FaceFile> FileOf(const FcPattern& match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(&match, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    if (FcPatternGetInteger(&match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FaceFile{reinterpret_cast<const char*>(file), index};
}

Pattern BestMatch(FcConfig* config, FcPattern& pattern) {
    FcConfigSubstitute(config, &pattern, FcMatchPattern);
    FcDefaultSubstitute(&pattern);
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(config, &pattern, &result));
}

// The best installed face for the families, in order of preference.
std::optional<FaceFile> MatchFace(FcConfig* config, std::span<const char* const> families) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    for (const char* family : families)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    const Pattern match = BestMatch(config, *pattern);
    return match ? FileOf(*match) : std::nullopt;
}

// An installed face that has the character, if there is one.
std::optional<FaceFile> MatchFaceWith(FcConfig* config, char32_t code) {
    Pattern pattern(FcPatternCreate());
    FcCharSet* wanted = FcCharSetCreate();
    if (!pattern || !wanted || !FcCharSetAddChar(wanted, code) ||
        !FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted)) {
        if (wanted) FcCharSetDestroy(wanted);
        return std::nullopt;
    }
    FcCharSetDestroy(wanted);  // the pattern holds its own reference
    const Pattern match = BestMatch(config, *pattern);
    // The best match is only the nearest: it may lack the character too.
    FcCharSet* has = nullptr;
    if (!match || FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch ||
        !FcCharSetHasChar(has, code))
        return std::nullopt;
    return FileOf(*match);
}

// MatchFace, asked of fontconfig once per list of families.
const std::optional<FaceFile>& MatchFaceOnce(FontLibrary& library,
                                             std::span<const char* const> families) {
    std::string key;
    for (const char* family : families) (key += family) += ',';
    auto found = library.matches.find(key);
    if (found == library.matches.end())
        found = library.matches.emplace(key, MatchFace(library.config, families)).first;
    return found->second;
}

// FreeType's read of the font file: count bytes at offset, or with count 0
// a seek, which succeeds (0) within the file.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;
    const int file = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        const ssize_t got = ::pread(file, buffer + done, count - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

// The file is the LoadedFace's to close, after the face.
void KeepFontFile(FT_Stream) {}

bool OpenFaceStream(FT_Library freetype, const FaceFile& source, LoadedFace& loaded) {
    loaded.file = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (loaded.file < 0 || ::fstat(loaded.file, &status) != 0 || status.st_size <= 0) return false;
    loaded.stream.descriptor.value = loaded.file;
    loaded.stream.size = static_cast<unsigned long>(status.st_size);
    loaded.stream.read = ReadFontFile;
    loaded.stream.close = KeepFontFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &loaded.stream;
    if (FT_Open_Face(freetype, &args, source.index, &loaded.face) == 0) return true;
    loaded.face = nullptr;
    return false;
}

std::shared_ptr<LoadedFace> OpenFaceFile(const std::shared_ptr<FontLibrary>& library,
                                         const std::optional<FaceFile>& file) {
    if (!file) return nullptr;
    auto key = std::make_pair(file->path, file->index);
    if (auto open = library->faces[key].lock()) return open;
    auto loaded = std::make_shared<LoadedFace>();
    loaded->library = library;
    if (!OpenFaceStream(library->freetype, *file, *loaded)) return nullptr;
    library->faces[key] = loaded;
    return loaded;
}

std::shared_ptr<LoadedFace> OpenFace(const std::shared_ptr<FontLibrary>& library,
                                     std::span<const char* const> families) {
    return OpenFaceFile(library, MatchFaceOnce(*library, families));
}

bool HasStrike(FT_Face face, int pixelHeight) {
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (face->available_sizes[i].y_ppem == static_cast<FT_Pos>(pixelHeight) * 64) return true;
    }
    return false;
}

bool IsLatinScript(char32_t code) {
    return (code >= 0x20 && code < 0x250) || (code >= 0x370 && code < 0x530) ||
           (code >= 0x1E00 && code < 0x2000);
}

// The baseline's distance from the cell top that divides the cell as the
// face's ascender and descender do.
int AscentIn(FT_Face face, int pixelHeight) {
    const long span = static_cast<long>(face->ascender) - face->descender;
    return span > 0 ? static_cast<int>((2L * pixelHeight * face->ascender + span) / (2 * span))
                    : pixelHeight * 4 / 5;
}

// The pixel size at which the face's ascender-to-descender span fills a
// cell of pixelHeight, so that its accents and descenders stay in the cell.
int SizeFillingCell(FT_Face face, int pixelHeight) {
    const long span = static_cast<long>(face->ascender) - face->descender;
    if (span <= 0 || face->units_per_EM == 0) return pixelHeight;
    const long size = (2L * pixelHeight * face->units_per_EM + span) / (2 * span);
    return static_cast<int>(std::clamp<long>(size, 1, pixelHeight));
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// The code point at i, moving i behind it; a lone surrogate stays itself.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
    const char16_t c = text[i++];
    if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i])) {
        const char16_t low = text[i++];
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (low - 0xDC00);
    }
    return c;
}

Pixel Blend(Pixel under, Pixel ink, unsigned alpha) {
    if (alpha >= 255) return ink;
    Pixel out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned a = (ink >> shift) & 0xFF;
        const unsigned b = (under >> shift) & 0xFF;
        out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

// A rendered glyph: its inked pixels, placed against the pen position and
// the cell top, with coverage 1-255.
struct InkPixel {
    std::int16_t x;
    std::int16_t y;
    std::uint8_t alpha;
};

struct Glyph {
    int advance = 0;
    int inkLeft = 0;  // columns of ink, from the pen position
    int inkRight = 0;
    std::vector<InkPixel> ink;
};

// One face at the font's size, with its own FreeType size object so that
// fonts of other sizes can share the face.
struct SizedFace {
    std::shared_ptr<LoadedFace> face;
    FT_Size size = nullptr;
    bool strike = false;  // the face carries hand-made bitmaps of this size

    SizedFace() = default;
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;
    ~SizedFace() {
        if (size) FT_Done_Size(size);
    }

    bool Open(std::shared_ptr<LoadedFace> from, int pixelHeight) {
        face = std::move(from);
        if (!face || FT_New_Size(face->face, &size) != 0) {
            size = nullptr;
            return false;
        }
        FT_Activate_Size(size);
        if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
            FT_Done_Size(size);
            size = nullptr;
            return false;
        }
        strike = HasStrike(face->face, pixelHeight);
        return true;
    }

    // Renders glyph index into out with the baseline ascent rows below the
    // cell top; false when FreeType cannot.
    bool Render(FT_UInt index, int ascent, Glyph& out) const {
        FT_Activate_Size(size);
        // Hand-made bitmaps where the face has them (crisp); elsewhere grey
        // anti-aliased outlines with light hinting.
        const FT_Int32 flags = FT_LOAD_RENDER | (strike ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_LIGHT);
        if (FT_Load_Glyph(face->face, index, flags) != 0) return false;
        const FT_GlyphSlot slot = face->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        out.inkLeft = slot->bitmap_left;
        out.inkRight = slot->bitmap_left + static_cast<int>(bitmap.width);
        out.ink.clear();
        for (int r = 0; r < static_cast<int>(bitmap.rows); ++r) {
            const unsigned char* row =
                bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
            for (int c = 0; c < static_cast<int>(bitmap.width); ++c) {
                std::uint8_t alpha = 0;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    alpha = ((row[c / 8] >> (7 - c % 8)) & 1) ? 255 : 0;
                else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                    alpha = row[c];
                if (alpha == 0) continue;
                out.ink.push_back({static_cast<std::int16_t>(slot->bitmap_left + c),
                                   static_cast<std::int16_t>(ascent - slot->bitmap_top + r),
                                   alpha});
            }
        }
        return true;
    }
};

namespace {

// What a face may ink outside a cell of cellHeight when its baseline lies
// ascent rows below the cell top: its ascender and descender, whole pixels.
CellOverhang OverhangOf(const SizedFace& face, int ascent, int cellHeight) {
    if (!face.size) return {};
    const FT_Size_Metrics& m = face.size->metrics;
    const int ascender = static_cast<int>((m.ascender + 63) / 64);
    const int descender = static_cast<int>((63 - m.descender) / 64);
    return {std::max(0, ascender - ascent), std::max(0, ascent + descender - cellHeight)};
}

// A face opened for characters none of the font's own faces has.
struct ExtraFace {
    SizedFace sized;
    int ascent = 0;
};

}  // namespace

// The faces are found and opened when the font first draws or measures
// anything: fontconfig's matching and the faces' tables cost more than the
// rest of a start-up, and the first screen may show no text at all.
struct SystemFont::Glyphs {
    std::shared_ptr<FontLibrary> library;
    std::string family;     // asked of fontconfig
    bool song = false;      // the Song font, with its own Latin face
    int pixelHeight = 0;
    bool opened = false;    // Open has run
    bool usable = false;    // it found the primary face
    SizedFace primary;
    SizedFace latin;     // Latin, Greek and Cyrillic; may be left unopened
    SizedFace fallback;  // may be left unopened
    int ascent = 0;      // cell top to baseline
    int latinAscent = 0;
    int fallbackAscent = 0;
    std::vector<std::unique_ptr<ExtraFace>> extras;
    std::unordered_map<char32_t, Glyph> cache;
    const Glyph nothing{};  // what a font without faces draws

    // Opens the faces on the first call; false when none could be found.
    bool Ready() {
        if (!opened) {
            opened = true;
            usable = Open();
        }
        return usable;
    }

    bool Open() {
        const char* const families[] = {family.c_str()};
        std::shared_ptr<LoadedFace> main = OpenFace(library, families);
        std::shared_ptr<LoadedFace> fallbackFace = OpenFace(library, kFallbackFamily);
        if (!main) main = fallbackFace;
        if (!primary.Open(main, pixelHeight)) return false;
        // Without its fallback a font still draws what its own face has. The
        // fallback fills the cell as the Latin face does, so that it adds no
        // height to a line.
        if (fallbackFace && fallbackFace != main &&
            fallback.Open(fallbackFace, SizeFillingCell(fallbackFace->face, pixelHeight)))
            fallbackAscent = AscentIn(fallbackFace->face, pixelHeight);
        ascent = AscentIn(main->face, pixelHeight);
        if (song) {
            std::shared_ptr<LoadedFace> latinFace = OpenFace(library, kLatinFamilies);
            if (latinFace && latinFace != main) {
                const int latinSize = SizeFillingCell(latinFace->face, pixelHeight);
                // Its span fills the cell, so its baseline divides the cell as
                // its own ascender and descender do.
                if (latin.Open(latinFace, latinSize)) latinAscent = AscentIn(latinFace->face, pixelHeight);
            }
        }
        return true;
    }

    const Glyph& Get(char32_t code) {
        if (!Ready()) return nothing;
        auto found = cache.find(code);
        if (found != cache.end()) return found->second;
        Glyph glyph;
        if (!IsControl(code)) Load(code, glyph);
        return cache.emplace(code, std::move(glyph)).first->second;
    }

    int CellHeight() const { return static_cast<int>(primary.size->metrics.y_ppem); }

    void Load(char32_t code, Glyph& glyph) {
        if (latin.size && IsLatinScript(code)) {
            const FT_UInt own = FT_Get_Char_Index(latin.face->face, code);
            if (own != 0 && latin.Render(own, latinAscent, glyph)) return;
        }
        const FT_UInt index = FT_Get_Char_Index(primary.face->face, code);
        if (index == 0 && fallback.size) {
            const FT_UInt other = FT_Get_Char_Index(fallback.face->face, code);
            if (other != 0 && fallback.Render(other, fallbackAscent, glyph)) return;
        }
        if (index == 0 && LoadFromAnyFace(code, glyph)) return;
        // A character no installed face has shows as the primary face's
        // missing glyph.
        if (!primary.Render(index, ascent, glyph)) glyph = Glyph{};
    }

    // Draws the character from whichever installed face fontconfig finds
    // with it, sized to fill the cell as the Latin face is.
    bool LoadFromAnyFace(char32_t code, Glyph& glyph) {
        const std::shared_ptr<FontLibrary>& library = primary.face->library;
        std::shared_ptr<LoadedFace> face = OpenFaceFile(library, MatchFaceWith(library->config, code));
        if (!face) return false;
        const FT_UInt index = FT_Get_Char_Index(face->face, code);
        if (index == 0) return false;
        ExtraFace* extra = nullptr;
        for (const auto& open : extras)
            if (open->sized.face == face) extra = open.get();
        if (!extra) {
            auto opened = std::make_unique<ExtraFace>();
            const int cell = CellHeight();
            if (!opened->sized.Open(face, SizeFillingCell(face->face, cell))) return false;
            opened->ascent = AscentIn(face->face, cell);
            extra = extras.emplace_back(std::move(opened)).get();
        }
        return extra->sized.Render(index, extra->ascent, glyph);
    }

    CellOverhang Overhang() {
        if (!Ready()) return {};
        const int cell = CellHeight();
        CellOverhang most;
        for (const CellOverhang o : {OverhangOf(primary, ascent, cell), OverhangOf(latin, latinAscent, cell),
                                     OverhangOf(fallback, fallbackAscent, cell)}) {
            most.above = std::max(most.above, o.above);
            most.below = std::max(most.below, o.below);
        }
        return most;
    }
};

SystemFont::SystemFont(std::unique_ptr<Glyphs> glyphs, int pixelHeight, TextRotation rotation)
    : glyphs_(std::move(glyphs)), pixelHeight_(pixelHeight), rotation_(rotation) {}

SystemFont::~SystemFont() = default;

CellOverhang SystemFont::Overhang() const { return glyphs_->Overhang(); }

bool SystemFont::HasFace() const { return glyphs_->Ready(); }

int SystemFont::CharWidth(char32_t code) { return glyphs_->Get(code).advance; }

TextExtent SystemFont::Extent(std::u16string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) width += CharWidth(NextCodePoint(text, i));
    return {width, CellHeight()};
}

void SystemFont::DrawAt(DeviceContext& dc, std::u16string_view text, int x, int y,
                        const Rect& clip) {
    if (!dc.surface) return;
    const Rect limits = Intersect(clip, dc.Limits());
    if (limits.Empty()) return;
    Surface& surface = *dc.surface;
    const Pixel ink = PixelFromColour(dc.textColour);
    int pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph& g = glyphs_->Get(NextCodePoint(text, i));
        const int origin = pen;
        pen += g.advance;
        if (rotation_ == TextRotation::None &&
            (x + origin + g.inkRight <= limits.left || x + origin + g.inkLeft >= limits.right))
            continue;
        for (const InkPixel& p : g.ink) {
            // The pixel in the text's own frame, then on the surface.
            const int tx = origin + p.x;
            const int ty = p.y;
            int sx = x + tx;
            int sy = y + ty;
            if (rotation_ == TextRotation::Clockwise) {
                sx = x - ty - 1;
                sy = y + tx;
            } else if (rotation_ == TextRotation::Anticlockwise) {
                sx = x + ty;
                sy = y - tx - 1;
            }
            if (sx < limits.left || sx >= limits.right || sy < limits.top || sy >= limits.bottom)
                continue;
            Pixel& under = surface.pixels[static_cast<std::size_t>(sy) * surface.width + sx];
            under = Blend(under, ink, p.alpha);
        }
    }
}

void SystemFont::DrawInRect(DeviceContext& dc, std::u16string_view text, const Rect& rect,
                            unsigned format) {
    int x = 0;
    int y = 0;
    PlaceInRect(text, rect, format, x, y);
    DrawAt(dc, text, x, y, (format & text_format::kNoClip) ? dc.Limits() : rect);
}

void SystemFont::PlaceInRect(std::u16string_view text, const Rect& rect, unsigned format, int& x,
                             int& y) {
    x = rect.left;
    if (format & (text_format::kCenter | text_format::kRight)) {
        const int width = Extent(text).width;
        x = (format & text_format::kCenter) ? rect.left + (rect.Width() - width) / 2
                                            : rect.right - width;
    }
    y = rect.top;
    if ((format & text_format::kSingleLine) && (format & text_format::kVCenter))
        y = rect.top + (rect.Height() - CellHeight()) / 2;
}

FontEngine::FontEngine(std::shared_ptr<FontLibrary> library) : library_(std::move(library)) {}

FontEngine::~FontEngine() = default;

std::size_t FontEngine::OpenFaceCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        library_->faces, [](const auto& entry) { return !entry.second.expired(); }));
}

std::unique_ptr<FontEngine> FontEngine::Create() {
    auto library = std::make_shared<FontLibrary>();
    if (FT_Init_FreeType(&library->freetype) != 0) {
        library->freetype = nullptr;
        return nullptr;
    }
    // The process's own configuration, loaded once and shared with the
    // toolkit's font database: loading a configuration parses every
    // fontconfig file and reads the font caches, the larger part of start-up.
    library->config = FcConfigReference(nullptr);
    if (!library->config) return nullptr;
    return std::unique_ptr<FontEngine>(new FontEngine(std::move(library)));
}

std::unique_ptr<SystemFont> FontEngine::OpenFont(std::u16string_view faceName, int pixelHeight,
                                                 TextRotation rotation) {
    if (pixelHeight < 1 || pixelHeight > 255) return nullptr;
    std::string family = kSongFamily;
    if (faceName != kSongFace) {
        const std::optional<std::string> name = Utf16ToUtf8(faceName);
        if (!name) return nullptr;
        family = *name;
    }
    auto glyphs = std::make_unique<SystemFont::Glyphs>();
    glyphs->library = library_;
    glyphs->family = std::move(family);
    glyphs->song = faceName == kSongFace;
    glyphs->pixelHeight = pixelHeight;
    return std::unique_ptr<SystemFont>(new SystemFont(std::move(glyphs), pixelHeight, rotation));
}

}  // namespace vane::gfx
