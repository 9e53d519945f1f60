/*
 * Builds in-memory PNG, GIF and JPEG pictures for tests through libpng, giflib and libjpeg, and
 * hand-assembles files those encoders cannot make. Each PNG entry point fills a PngFormat and a
 * buffer of one value per sample, row after row, and hands both to WritePng, whose write callback
 * appends every block libpng emits to the returned Bytes. GIF output reaches its buffer the same
 * way through AppendGif, while JPEG output lands in a libjpeg memory destination that Compress
 * copies out and frees. WithCompressedText splices extra chunks into an already encoded PNG;
 * EmptyScansJpeg and Noise use no library.
 */
#include "tests/ui/picture_encoders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

// The encoders run with their libraries' default error handling (abort or
// exit): the fixture pictures are always valid, so an error is a broken test.

namespace vane::fixtures {
namespace {

// libpng write callback: the io pointer is the Bytes registered with png_set_write_fn in WritePng,
// so every block libpng writes is appended to that buffer in order.
void AppendPng(png_structp png, png_bytep data, std::size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output lives in memory, so a flush has nothing to do.
void NoFlush(png_structp) {}

// Header settings for WritePng; the defaults give an 8-bit RGBA picture without interlacing, and
// an empty palette or paletteAlpha writes no PLTE or tRNS chunk.
struct PngFormat {
    int width = 0;
    int height = 0;
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
};

// Takes samples by non-const reference because libpng's row pointers are png_bytep; samples must
// hold height rows of equal length.
Bytes WritePng(const PngFormat& format, Bytes& samples) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendPng, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(format.width),
                 static_cast<png_uint_32>(format.height), format.depth, format.colourType,
                 format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!format.palette.empty())
        png_set_PLTE(png, info, format.palette.data(), static_cast<int>(format.palette.size()));
    if (!format.paletteAlpha.empty())
        png_set_tRNS(png, info, format.paletteAlpha.data(),
                     static_cast<int>(format.paletteAlpha.size()), nullptr);
    // Chunks set on info go out here, before any row; the packing transformation below is set
    // after this call and before the first row, so it applies to every row.
    png_write_info(png, info);
    // Samples below 8 bits come one to a byte.
    if (format.depth < 8) png_set_packing(png);
    // Row length comes from the buffer, not the width: 3x2 RGBA samples are 24 bytes, so 12 per
    // row; a depth-4 palette picture of width 3 gives 3 bytes per row, which png_set_packing packs
    // into 2.
    const std::size_t rowBytes = samples.size() / static_cast<std::size_t>(format.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < format.height; ++y) rows.push_back(samples.data() + y * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Most significant byte first, as PNG stores chunk lengths and CRCs: 0x0102A0FF becomes 01 02 A0
// FF.
void AppendBe32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// giflib output callback; UserData is the Bytes passed to EGifOpen, and returning length reports
// every byte as written.
int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// GIF interlace order, four passes starting at rows 0, 4, 2 and 1 with steps 8, 8, 4 and 2; height
// 10 gives 0 8 4 2 6 1 3 5 7 9, each row once.
std::vector<int> InterlacedRowOrder(int height) {
    std::vector<int> rows;
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < height; y += step) rows.push_back(y);
    }
    return rows;
}

Bytes Compress(int width, int height, int components, J_COLOR_SPACE space, const Bytes& samples,
               int quality, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer and sets size as it writes; both are read only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    // jpeg_set_defaults needs in_color_space set first and resets sampling factors, so the
    // overrides below must come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Sampling factor 1 on every component means no chroma subsampling for RGB input.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * components;
    while (info.next_scanline < info.image_height) {
        // JSAMPROW is non-const, hence the cast; rowBytes is width times components, 15 for a
        // 5-pixel RGB row, and next_scanline advances by one per call.
        auto row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the compressor is destroyed, then the memory-destination
    // buffer is released with free.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace

// pixels must hold width * height entries; each becomes four interleaved bytes.
Bytes EncodePngRgba(int width, int height, const std::vector<Rgba>& pixels, bool interlaced) {
    Bytes samples;
    for (const Rgba& p : pixels) samples.insert(samples.end(), {p.r, p.g, p.b, p.a});
    PngFormat format;
    format.width = width;
    format.height = height;
    format.interlaced = interlaced;
    return WritePng(format, samples);
}

// Every palette entry contributes an alpha, so a non-empty palette always writes a tRNS chunk,
// even when each alpha is 255.
Bytes EncodePngPalette(int width, int height, const std::vector<Rgba>& palette,
                       const std::vector<std::uint8_t>& indices) {
    PngFormat format;
    format.width = width;
    format.height = height;
    format.colourType = PNG_COLOR_TYPE_PALETTE;
    for (const Rgba& p : palette) {
        format.palette.push_back({p.r, p.g, p.b});
        format.paletteAlpha.push_back(p.a);
    }
    Bytes samples = indices;
    return WritePng(format, samples);
}

Bytes EncodePngPalette(const PalettePng& picture) {
    PngFormat format;
    format.width = picture.width;
    format.height = picture.height;
    format.depth = picture.depth;
    format.interlaced = picture.interlaced;
    format.colourType = PNG_COLOR_TYPE_PALETTE;
    for (const Rgba& p : picture.palette) format.palette.push_back({p.r, p.g, p.b});
    // Alpha comes from the first alphaCount entries only, so alphaCount must not exceed the
    // palette size; 0 leaves paletteAlpha empty and writes no tRNS chunk.
    for (std::size_t i = 0; i < picture.alphaCount; ++i)
        format.paletteAlpha.push_back(picture.palette[i].a);
    Bytes samples = picture.indices;
    return WritePng(format, samples);
}

// Each level is split high byte first, the order PNG keeps 16-bit samples in: 0x1234 becomes 12
// 34.
Bytes EncodePngGrey16(int width, int height, const std::vector<std::uint16_t>& levels) {
    Bytes samples;
    for (const std::uint16_t level : levels) {
        samples.push_back(static_cast<std::uint8_t>(level >> 8));
        samples.push_back(static_cast<std::uint8_t>(level));
    }
    PngFormat format;
    format.width = width;
    format.height = height;
    format.depth = 16;
    format.colourType = PNG_COLOR_TYPE_GRAY;
    return WritePng(format, samples);
}

// A single chunk is built once and inserted count times; count 0 returns a copy of png.
Bytes WithCompressedText(const Bytes& png, int count, std::size_t textSize) {
    const Bytes text(textSize, 'a');
    // compressBound gives the worst-case size; compress2 at level 9 replaces packedSize with the
    // real length, and the resize drops the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(text.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, text.data(), static_cast<uLong>(text.size()), 9);
    packed.resize(packedSize);
    // Type, keyword "t" with its terminator, compression method 0, the text.
    Bytes body = {'z', 'T', 'X', 't', 't', 0, 0};
    body.insert(body.end(), packed.begin(), packed.end());
    Bytes chunk;
    // The length field counts the data after the four type bytes: keyword, terminator and method
    // byte plus the packed text.
    AppendBe32(chunk, static_cast<std::uint32_t>(body.size() - 4));
    chunk.insert(chunk.end(), body.begin(), body.end());
    // The CRC covers type and data but not the length field, so it is taken over the whole body.
    AppendBe32(chunk,
               static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    // 25 is the IHDR chunk's 4-byte length, 4-byte type, 13 data bytes and 4-byte CRC; the new
    // chunks go straight after it.
    constexpr std::size_t kAfterHeader = 8 + 25;  // signature, IHDR chunk
    Bytes out(png.begin(), png.begin() + kAfterHeader);
    for (int i = 0; i < count; ++i) out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + kAfterHeader, png.end());
    return out;
}

Bytes EncodeGif(const GifPicture& picture) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    std::vector<GifColorType> colours;
    for (const Rgba& p : picture.palette) colours.push_back({p.r, p.g, p.b});
    // GifMakeMapObject derives BitsPerPixel from the entry count, which is why the palette is a
    // power of two.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    // The graphics control extension written below is a GIF89 feature.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, picture.screenWidth, picture.screenHeight, map->BitsPerPixel, 0, map);
    GifFreeMapObject(map);
    // Only a non-negative transparent index writes a graphics control extension; -1 writes none.
    if (picture.transparent >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = picture.transparent;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    }
    // The null colour map makes the frame use the screen's global map.
    EGifPutImageDesc(gif, picture.left, picture.top, picture.width, picture.height,
                     picture.interlaced, nullptr);
    std::vector<int> rows;
    if (picture.interlaced) {
        rows = InterlacedRowOrder(picture.height);
    } else {
        for (int y = 0; y < picture.height; ++y) rows.push_back(y);
    }
    // Each row is copied into a non-const line for EGifPutLine and sent in the order the interlace
    // flag requires.
    for (const int y : rows) {
        std::vector<GifPixelType> line(picture.indices.begin() + y * picture.width,
                                       picture.indices.begin() + (y + 1) * picture.width);
        EGifPutLine(gif, line.data(), picture.width);
    }
    // Closing writes the trailer through AppendGif, so out is complete only after this call.
    EGifCloseFile(gif, &error);
    return out;
}

Bytes EncodeJpeg(int width, int height, const std::vector<Rgba>& pixels, int quality,
                 bool progressive) {
    Bytes samples;
    for (const Rgba& p : pixels) samples.insert(samples.end(), {p.r, p.g, p.b});
    return Compress(width, height, 3, JCS_RGB, samples, quality, progressive);
}

Bytes EncodeJpegGrey(int width, int height, const std::vector<std::uint8_t>& levels) {
    return Compress(width, height, 1, JCS_GRAYSCALE, levels, 95, false);
}

Bytes EmptyScansJpeg(int width, int height, int scans) {
    // hi and lo split a dimension big-endian: 300 gives 0x01 then 0x2C.
    const auto hi = [](int v) { return static_cast<std::uint8_t>(v >> 8); };
    const auto lo = [](int v) { return static_cast<std::uint8_t>(v); };
    Bytes out = {0xFF, 0xD8};  // start of image
    // Quantisation table 0, all ones.
    out.insert(out.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00});
    out.insert(out.end(), 64, 1);
    // Progressive frame, 8 bits, one component with table 0 and no subsampling.
    out.insert(out.end(), {0xFF, 0xC2, 0x00, 0x0B, 0x08, hi(height), lo(height), hi(width),
                           lo(width), 0x01, 0x01, 0x11, 0x00});
    // DC Huffman table 0: a single code of one bit for difference class 0.
    out.insert(out.end(), {0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01});
    out.insert(out.end(), 15, 0);
    out.push_back(0x00);
    // DC scans of the component without entropy-coded data.
    for (int i = 0; i < scans; ++i)
        out.insert(out.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00});
    // With scans at 0 the end marker follows the Huffman table directly.
    out.insert(out.end(), {0xFF, 0xD9});  // end of image
    return out;
}

std::vector<Rgba> Noise(int width, int height) {
    std::vector<Rgba> pixels;
    // Fixed seed: each call returns the same pixels.
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height; ++i) {
        // Unsigned arithmetic wraps modulo 2^32; the top three bytes of each state become r, g and
        // b, and alpha stays 255.
        state = state * 1103515245u + 12345u;
        pixels.push_back({static_cast<std::uint8_t>(state >> 24),
                          static_cast<std::uint8_t>(state >> 16),
                          static_cast<std::uint8_t>(state >> 8), 255});
    }
    return pixels;
}

}  // namespace vane::fixtures
