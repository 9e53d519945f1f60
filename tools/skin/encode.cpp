/*
 * Turns a Canvas into an 8-bit palette PNG and builds single-colour GIFs, writing both into
 * in-memory byte vectors through library write callbacks. For the PNG, every pixel is rounded to a
 * packed 0x00RRGGBB value and counted. Up to 256 distinct colours become the palette directly;
 * beyond that, a set of exact colours is chosen and the remainder is reduced by MedianCut. Each
 * distinct colour is then mapped to its nearest palette entry by squared RGB distance, and
 * WritePalettePng emits the index rows. A failure in either encoder yields an empty vector.
 */
#include "tools/skin/encode.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace vane::skin {
namespace {

using Packed = std::uint32_t;  // 0x00RRGGBB

// Rounds to the nearest integer and clamps, so -0.4 gives 0 and 255.6 gives 255.
std::uint8_t Channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Packed Pack(Rgb c) {
    return (static_cast<Packed>(Channel(c.r)) << 16) | (static_cast<Packed>(Channel(c.g)) << 8) |
           Channel(c.b);
}

// Channel 0 is red, 1 is green and 2 is blue.
int Part(Packed p, int channel) {
    return static_cast<int>((p >> (16 - 8 * channel)) & 0xFF);
}

// One distinct packed colour and the number of pixels that have it.
struct Entry {
    Packed colour;
    std::uint64_t count;
};

// Splits colours into boxes until there are slots boxes (or every box holds
// one colour) and returns each box's count-weighted mean.
std::vector<Packed> MedianCut(std::vector<Entry> colours, std::size_t slots) {
    std::vector<std::vector<Entry>> boxes;
    // An empty input gives no boxes and therefore an empty palette.
    if (!colours.empty()) boxes.push_back(std::move(colours));
    while (boxes.size() < slots) {
        // The box with the widest channel range is split next.
        int best = -1;
        int bestRange = 0;
        int bestChannel = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].size() < 2) continue;
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 255;
                int hi = 0;
                for (const Entry& e : boxes[i]) {
                    lo = std::min(lo, Part(e.colour, ch));
                    hi = std::max(hi, Part(e.colour, ch));
                }
                // Only a strictly wider range replaces the best, so ties go to the first box and
                // channel found.
                if (hi - lo > bestRange) {
                    bestRange = hi - lo;
                    best = static_cast<int>(i);
                    bestChannel = ch;
                }
            }
        }
        // The colours come from a histogram and are distinct, so any box of two or more has a
        // range above zero. The loop therefore stops early only once every box holds a single
        // colour.
        if (best < 0) break;
        std::vector<Entry>& box = boxes[static_cast<std::size_t>(best)];
        // stable_sort keeps entries with equal channel values in their earlier order.
        std::stable_sort(box.begin(), box.end(), [&](const Entry& a, const Entry& b) {
            return Part(a.colour, bestChannel) < Part(b.colour, bestChannel);
        });
        std::uint64_t total = 0;
        for (const Entry& e : box) total += e.count;
        std::uint64_t running = 0;
        // The cut falls after the first entry at which the running pixel count reaches half the
        // total, but never past size − 1, so both halves keep at least one colour. Counts 8,1,1
        // cut after the first entry, leaving [8] below; counts 1,1,8 cut after the second, leaving
        // [8] above.
        std::size_t cut = 1;
        for (std::size_t i = 0; i + 1 < box.size(); ++i) {
            running += box[i].count;
            cut = i + 1;
            if (running * 2 >= total) break;
        }
        std::vector<Entry> upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
        box.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<Packed> palette;
    for (const std::vector<Entry>& box : boxes) {
        // Each box becomes the count-weighted mean of its colours, rounded by Pack. The weights
        // are pixel counts, which are each at least 1.
        std::array<double, 3> sum{};
        double weight = 0;
        for (const Entry& e : box) {
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += Part(e.colour, ch) * static_cast<double>(e.count);
            weight += static_cast<double>(e.count);
        }
        palette.push_back(Pack({sum[0] / weight, sum[1] / weight, sum[2] / weight}));
    }
    return palette;
}

// Squared distance over the three channels. Ties go to the lowest index, because only a strictly
// smaller distance wins. The largest possible distance, 3 × 255², is far below the 1 << 30
// starting value.
std::size_t Nearest(const std::vector<Packed>& palette, Packed c) {
    std::size_t best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int d = 0;
        for (int ch = 0; ch < 3; ++ch) {
            const int diff = Part(palette[i], ch) - Part(c, ch);
            d += diff * diff;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// libpng write callback. The io pointer is the output vector passed to png_set_write_fn, and each
// chunk is appended to it.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes straight into the vector, so there is nothing to flush.
void NoFlush(png_structp) {}

// giflib output function. UserData is the vector given to EGifOpen, and returning length reports
// every byte as written.
int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Writes a w x h palette picture, one index byte per pixel, into out. libpng
// reports errors by longjmp, so this frame holds nothing with a destructor:
// the caller owns the palette, the indices and the output.
bool WritePalettePng(std::vector<std::uint8_t>* out, int w, int h,
                     const std::vector<png_color>& palette, const std::vector<png_byte>& indices) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp is armed before any libpng call that can fail. A later error jumps back here, frees
    // both structs and reports failure; out may then hold a partial stream, which EncodePalettePng
    // discards.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    // Eight bits per index with the palette colour type, so each index byte is one pixel.
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // Rows are read from indices at offset y × w, so indices must hold w × h bytes.
    for (int y = 0; y < h; ++y)
        png_write_row(png, indices.data() + static_cast<std::size_t>(y) * w);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePalettePng(const Canvas& canvas, std::span<const Rgb> keep) {
    constexpr std::size_t kMaxColours = 256;
    constexpr std::size_t kExactCommon = 128;  // the most common colours kept as they are
    const int w = canvas.Width();
    const int h = canvas.Height();
    // Pixels are packed once, in row-major order, and counted per colour; the map keeps colours in
    // ascending packed order.
    std::vector<Packed> packed(static_cast<std::size_t>(w) * h);
    std::map<Packed, std::uint64_t> histogram;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Packed p = Pack(canvas.At(x, y));
            packed[static_cast<std::size_t>(y) * w + x] = p;
            ++histogram[p];
        }
    }

    std::vector<Packed> palette;
    // With at most 256 distinct colours, the palette is the colours themselves, so every pixel
    // keeps its exact value.
    if (histogram.size() <= kMaxColours) {
        for (const auto& [colour, count] : histogram) palette.push_back(colour);
    } else {
        std::set<Packed> exact;
        // Colours in keep enter only if they occur in the picture. They count toward the 128 exact
        // slots, so a long keep list leaves fewer places for common colours.
        for (const Rgb& k : keep) {
            if (histogram.count(Pack(k)) != 0) exact.insert(Pack(k));
        }
        std::vector<Entry> byCount;
        for (const auto& [colour, count] : histogram) byCount.push_back({colour, count});
        // Most frequent first; the stable sort leaves equal counts in the map's ascending colour
        // order.
        std::stable_sort(byCount.begin(), byCount.end(),
                         [](const Entry& a, const Entry& b) { return a.count > b.count; });
        for (const Entry& e : byCount) {
            if (exact.size() >= kExactCommon) break;
            exact.insert(e.colour);
        }
        std::vector<Entry> rest;
        for (const auto& [colour, count] : histogram) {
            if (exact.count(colour) == 0) rest.push_back({colour, count});
        }
        // Exact colours take the first palette entries, in ascending packed order, and median cut
        // gets the remaining slots: 128 exact colours leave 128 slots. A mean that equals a colour
        // already in the palette is not added twice.
        palette.assign(exact.begin(), exact.end());
        for (Packed p : MedianCut(std::move(rest), kMaxColours - palette.size())) {
            if (std::find(palette.begin(), palette.end(), p) == palette.end()) palette.push_back(p);
        }
    }

    // Each distinct colour is mapped once to its nearest entry, and exact colours find themselves
    // at distance 0.
    std::map<Packed, std::uint8_t> index;
    for (const auto& [colour, count] : histogram) {
        index[colour] = static_cast<std::uint8_t>(Nearest(palette, colour));
    }

    std::vector<png_color> entries;
    for (Packed p : palette) {
        entries.push_back({static_cast<png_byte>(Part(p, 0)), static_cast<png_byte>(Part(p, 1)),
                           static_cast<png_byte>(Part(p, 2))});
    }
    std::vector<png_byte> indices(packed.size());
    // Every packed pixel has a histogram entry, so the lookup always finds its index.
    for (std::size_t i = 0; i < packed.size(); ++i) indices[i] = index[packed[i]];
    std::vector<std::uint8_t> out;
    // A libpng failure returns an empty vector rather than a partial file.
    if (!WritePalettePng(&out, w, h, entries, indices)) return {};
    return out;
}

std::vector<std::uint8_t> EncodeSolidGif(int width, int height, Rgb colour) {
    std::vector<std::uint8_t> out;
    int error = 0;
    // The encoder writes through AppendGifBytes into out.
    GifFileType* gif = EGifOpen(&out, AppendGifBytes, &error);
    if (gif == nullptr) return {};
    // A two-entry colour map whose first entry is the requested colour. Every pixel uses index 0,
    // so the second entry is never shown.
    GifColorType colours[2] = {{Channel(colour.r), Channel(colour.g), Channel(colour.b)},
                               {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    // The screen and the image both cover the full size at 0,0, with no interlacing and no local
    // colour map.
    bool ok = EGifPutScreenDesc(gif, width, height, 1, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    // One row of index 0 is written height times, and the loop stops at the first failed line.
    std::vector<GifPixelType> line(static_cast<std::size_t>(width), 0);
    for (int y = 0; ok && y < height; ++y) {
        ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The file is closed in every case to release the encoder, and the result is empty if any step
    // or the close failed.
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok) return {};
    return out;
}

}  // namespace vane::skin
