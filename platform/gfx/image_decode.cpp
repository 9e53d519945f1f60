#include "platform/gfx/image_decode.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "platform/files.h"

// libpng and libjpeg report errors by longjmp. The functions that call them
// keep only plain values in their own frames; the surface and everything else
// with a destructor lives in a job record owned by the caller, so a jump
// never skips a destructor.

namespace vane::gfx {
namespace {

constexpr Pixel kWhite = 0xFFFFFF;

// The bytes of a picture, pulled in order.
class ByteSource {
public:
    // Copies up to max bytes into buffer; 0 at the end.
    virtual std::size_t Pull(std::uint8_t* buffer, std::size_t max) = 0;

protected:
    ~ByteSource() = default;
};

// Pulls until count bytes arrived or the source ends; returns the count pulled.
std::size_t PullFull(ByteSource& source, std::uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t got = source.Pull(buffer + done, count - done);
        if (got == 0) break;
        done += got;
    }
    return done;
}

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> data) : rest_(data) {}

    std::size_t Pull(std::uint8_t* buffer, std::size_t max) override {
        const std::size_t n = std::min(max, rest_.size());
        std::copy_n(rest_.begin(), n, buffer);
        rest_ = rest_.subspan(n);
        return n;
    }

private:
    std::span<const std::uint8_t> rest_;
};

// A region of a file from its current position: read in pieces of at most
// kImageReadChunk bytes, never beyond the region's end.
class FileRegionSource final : public ByteSource {
public:
    FileRegionSource(File& file, std::uint64_t size) : file_(file), left_(size) {}

    std::size_t Pull(std::uint8_t* buffer, std::size_t max) override {
        const auto n = static_cast<std::size_t>(
            std::min<std::uint64_t>({max, kImageReadChunk, left_}));
        if (n == 0) return 0;
        const std::size_t got = std::min(file_.Read(buffer, n), n);
        left_ -= got;
        return got;
    }

private:
    File& file_;
    std::uint64_t left_;
};

// Hands out the first bytes, read ahead to recognise the format, before the rest.
class SniffedSource final : public ByteSource {
public:
    explicit SniffedSource(ByteSource& rest)
        : rest_(rest), headSize_(PullFull(rest, head_.data(), head_.size())) {}

    std::span<const std::uint8_t> Head() const { return {head_.data(), headSize_}; }

    std::size_t Pull(std::uint8_t* buffer, std::size_t max) override {
        if (headPos_ == headSize_) return rest_.Pull(buffer, max);
        const std::size_t n = std::min(max, headSize_ - headPos_);
        std::copy_n(head_.begin() + headPos_, n, buffer);
        headPos_ += n;
        return n;
    }

private:
    ByteSource& rest_;
    std::array<std::uint8_t, 8> head_{};
    std::size_t headSize_;
    std::size_t headPos_ = 0;
};

enum class Format { Unknown, Png, Gif, Jpeg };

Format Recognise(std::span<const std::uint8_t> head) {
    constexpr std::array<std::uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    constexpr std::array<std::uint8_t, 4> kGif = {'G', 'I', 'F', '8'};
    constexpr std::array<std::uint8_t, 3> kJpeg = {0xFF, 0xD8, 0xFF};
    const auto startsWith = [head](std::span<const std::uint8_t> magic) {
        return head.size() >= magic.size() && std::equal(magic.begin(), magic.end(), head.begin());
    };
    if (startsWith(kPng)) return Format::Png;
    if (startsWith(kGif)) return Format::Gif;
    if (startsWith(kJpeg)) return Format::Jpeg;
    return Format::Unknown;
}

// Sides within the limit and no more pixels than the budget.
bool WithinBudget(std::uint64_t width, std::uint64_t height, std::size_t maxPixels) {
    return width <= kMaxImageSide && height <= kMaxImageSide && width * height <= maxPixels;
}

bool FitsLimits(std::uint64_t width, std::uint64_t height, std::size_t maxPixels) {
    return width > 0 && height > 0 && WithinBudget(width, height, maxPixels);
}

// Row y of the surface as bytes, for decoders that write R, G, B, A bytes.
std::uint8_t* RowBytes(Surface& surface, std::size_t y) {
    return reinterpret_cast<std::uint8_t*>(surface.pixels.data() + y * surface.width);
}

std::uint32_t OverWhite(std::uint32_t channel, std::uint32_t alpha) {
    return (channel * alpha + 255u * (255u - alpha) + 127u) / 255u;
}

// Turns pixels held as R, G, B, A bytes into surface pixels over white.
void FinishRgbaPixels(Surface& surface) {
    for (Pixel& pixel : surface.pixels) {
        const auto* rgba = reinterpret_cast<const std::uint8_t*>(&pixel);
        const std::uint32_t alpha = rgba[3];
        pixel = OverWhite(rgba[0], alpha) << 16 | OverWhite(rgba[1], alpha) << 8 |
                OverWhite(rgba[2], alpha);
    }
}

// ---- PNG ------------------------------------------------------------------

struct PngJob {
    ByteSource* source = nullptr;
    std::size_t maxPixels = 0;
    Surface surface;
    // A palette picture is read as indices and turned into pixels through
    // this table, each entry its colour over white; with keepIndices the
    // indices are read into kept instead and stay as they are.
    bool keepIndices = false;
    bool indexed = false;
    std::array<Pixel, 256> palette{};
    IndexedSurface kept;
};

void PngRead(png_structp png, png_bytep data, std::size_t length) {
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (PullFull(*source, data, length) != length) png_error(png, "picture data ends early");
}

[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void PngWarning(png_structp, png_const_charp) {}

// Asks libpng for 8-bit R, G, B, A rows whatever the picture's own format.
void RequestRgba(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

// The table of a palette picture: entry i is palette colour i with alpha
// from the transparency chunk (opaque past its end) over white. Indices past
// the palette are black, as libpng's own expansion makes them.
void TablePalette(png_structp png, png_infop info, std::array<Pixel, 256>& table) {
    png_colorp colours = nullptr;
    int colourCount = 0;
    if (png_get_PLTE(png, info, &colours, &colourCount) != PNG_INFO_PLTE) colourCount = 0;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p unused = nullptr;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, &unused) != PNG_INFO_tRNS) alphaCount = 0;
    for (int i = 0; i < 256; ++i) {
        const png_color colour = i < colourCount ? colours[i] : png_color{0, 0, 0};
        const std::uint32_t alpha = i < alphaCount ? alphas[i] : 255u;
        table[static_cast<std::size_t>(i)] = OverWhite(colour.red, alpha) << 16 |
                                             OverWhite(colour.green, alpha) << 8 |
                                             OverWhite(colour.blue, alpha);
    }
}

// Asks libpng for one index byte per pixel of a palette picture, and tables
// the palette; false for any other picture.
bool RequestIndices(png_structp png, png_infop info, PngJob* job) {
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) return false;
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    TablePalette(png, info, job->palette);
    return true;
}

// Turns the index bytes at the start of each row into pixels. Working from
// the row's right end, pixel x (bytes 4x to 4x+3) only covers indices at or
// right of x, which have been read already.
void FinishIndexedPixels(Surface& surface, const std::array<Pixel, 256>& palette) {
    for (int y = 0; y < surface.height; ++y) {
        Pixel* row = surface.pixels.data() + static_cast<std::size_t>(y) * surface.width;
        const std::uint8_t* indices = RowBytes(surface, static_cast<std::size_t>(y));
        for (int x = surface.width - 1; x >= 0; --x) row[x] = palette[indices[x]];
    }
}

bool RunPngDecode(PngJob* job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, job->source, PngRead);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // Text, colour profiles and the like are skipped unread: compressed ones
    // could each inflate to megabytes, and none of them changes a pixel here.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    job->indexed = RequestIndices(png, info, job);
    if (!job->indexed) RequestRgba(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const std::size_t pixelBytes = job->indexed ? 1 : 4;
    if (!FitsLimits(width, height, job->maxPixels) ||
        png_get_rowbytes(png, info) != width * pixelBytes)
        png_error(png, "picture not decodable");
    const bool keep = job->indexed && job->keepIndices;
    if (keep)
        job->kept = {static_cast<int>(width), static_cast<int>(height),
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height), {}};
    else
        job->surface = Surface(static_cast<int>(width), static_cast<int>(height));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, keep ? job->kept.indices.data() + static_cast<std::size_t>(y) * width
                                   : RowBytes(job->surface, y),
                         nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::optional<Picture> DecodePng(ByteSource& source, std::size_t maxPixels, bool keepIndices) {
    PngJob job;
    job.source = &source;
    job.maxPixels = maxPixels;
    job.keepIndices = keepIndices;
    if (!RunPngDecode(&job)) return std::nullopt;
    if (job.indexed && keepIndices) {
        job.kept.palette = job.palette;
        return std::move(job.kept);
    }
    if (job.indexed)
        FinishIndexedPixels(job.surface, job.palette);
    else
        FinishRgbaPixels(job.surface);
    return std::move(job.surface);
}

// ---- GIF ------------------------------------------------------------------

int GifRead(GifFileType* gif, GifByteType* buffer, int count) {
    if (count <= 0) return 0;
    auto* source = static_cast<ByteSource*>(gif->UserData);
    return static_cast<int>(PullFull(*source, buffer, static_cast<std::size_t>(count)));
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

using GifPointer = std::unique_ptr<GifFileType, GifCloser>;

// Reads one extension; a graphic control block gives the transparent index
// of the frame that follows.
bool ReadExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    }
    return true;
}

// The canvas rows of a frame's stored lines: interlaced frames come in four passes.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    constexpr std::array<int, 4> kStart = {0, 4, 2, 1};
    constexpr std::array<int, 4> kStep = {8, 8, 4, 2};
    for (std::size_t pass = 0; pass < kStart.size(); ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    }
    return rows;
}

// Draws the frame just described onto the canvas; transparent pixels and
// indices beyond the colour map leave the white canvas showing. The frame's
// own pixels count against the budget too, since each is decoded whether it
// lands on the canvas or not.
bool DrawGifFrame(GifFileType* gif, int transparent, Surface& canvas, std::size_t maxPixels) {
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (map == nullptr || !WithinBudget(frame.Width, frame.Height, maxPixels)) return false;
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    const int visible = std::min(frame.Width, canvas.width - frame.Left);
    for (const int row : StoredRowOrder(frame.Height, frame.Interlace)) {
        if (frame.Width > 0 && DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) return false;
        const int y = frame.Top + row;
        if (y >= canvas.height || visible <= 0) continue;
        Pixel* out = canvas.pixels.data() + static_cast<std::size_t>(y) * canvas.width + frame.Left;
        for (int x = 0; x < visible; ++x) {
            const int index = line[static_cast<std::size_t>(x)];
            if (index == transparent || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            out[x] = static_cast<Pixel>(c.Red) << 16 | static_cast<Pixel>(c.Green) << 8 | c.Blue;
        }
    }
    return true;
}

// The first frame of the picture on a canvas of the picture's screen size.
std::optional<Surface> DecodeGif(ByteSource& source, std::size_t maxPixels) {
    int error = 0;
    const GifPointer gif(DGifOpen(&source, GifRead, &error));
    if (!gif || !FitsLimits(gif->SWidth, gif->SHeight, maxPixels)) return std::nullopt;
    int transparent = NO_TRANSPARENT_COLOR;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(gif.get(), &type) == GIF_OK) {
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif.get(), transparent)) return std::nullopt;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) != GIF_OK)
            return std::nullopt;
        Surface canvas(gif->SWidth, gif->SHeight);
        std::fill(canvas.pixels.begin(), canvas.pixels.end(), kWhite);
        if (!DrawGifFrame(gif.get(), transparent, canvas, maxPixels)) return std::nullopt;
        return canvas;
    }
    return std::nullopt;
}

// ---- JPEG -----------------------------------------------------------------

struct JpegJob {
    ByteSource* source = nullptr;
    std::size_t maxPixels = 0;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr input{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    std::array<JOCTET, kImageReadChunk> buffer{};
    Surface surface;
};

JpegJob& JobOf(j_common_ptr info) { return *static_cast<JpegJob*>(info->client_data); }

[[noreturn]] void JpegError(j_common_ptr info) { std::longjmp(JobOf(info).jump, 1); }

void JpegMessage(j_common_ptr) {}

void JpegNothing(j_decompress_ptr) {}

// Called as the picture's scans are taken in: a picture of more scans than
// the limit is given up.
void JpegProgress(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
        JpegError(info);
}

// Each piece is filled whole, as the PNG and GIF readers fill theirs: on
// damaged data the decoder's path depends on where its pieces end, so a file
// that hands out short reads would otherwise decode to other pixels.
boolean JpegFill(j_decompress_ptr info) {
    JpegJob& job = JobOf(reinterpret_cast<j_common_ptr>(info));
    const std::size_t got = PullFull(*job.source, job.buffer.data(), job.buffer.size());
    if (got == 0) ERREXIT(info, JERR_INPUT_EOF);
    job.input.next_input_byte = job.buffer.data();
    job.input.bytes_in_buffer = got;
    return TRUE;
}

void JpegSkip(j_decompress_ptr info, long count) {
    jpeg_source_mgr& input = *info->src;
    while (count > static_cast<long>(input.bytes_in_buffer)) {
        count -= static_cast<long>(input.bytes_in_buffer);
        JpegFill(info);
    }
    if (count <= 0) return;
    input.next_input_byte += count;
    input.bytes_in_buffer -= static_cast<std::size_t>(count);
}

bool RunJpegDecode(JpegJob* job) {
    jpeg_decompress_struct* info = &job->info;
    info->err = jpeg_std_error(&job->errors);
    job->errors.error_exit = JpegError;
    job->errors.output_message = JpegMessage;
    info->client_data = job;
    if (setjmp(job->jump)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info);
    job->input.init_source = JpegNothing;
    job->input.fill_input_buffer = JpegFill;
    job->input.skip_input_data = JpegSkip;
    job->input.resync_to_restart = jpeg_resync_to_restart;
    job->input.term_source = JpegNothing;
    info->src = &job->input;
    job->progress.progress_monitor = JpegProgress;
    info->progress = &job->progress;
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK ||
        !FitsLimits(info->image_width, info->image_height, job->maxPixels)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    if (info->output_width != info->image_width || info->output_height != info->image_height ||
        info->output_components != 4) {
        jpeg_destroy_decompress(info);
        return false;
    }
    job->surface =
        Surface(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = RowBytes(job->surface, info->output_scanline);
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_destroy_decompress(info);
    return true;
}

std::optional<Surface> DecodeJpeg(ByteSource& source, std::size_t maxPixels) {
    JpegJob job;
    job.source = &source;
    job.maxPixels = maxPixels;
    if (!RunJpegDecode(&job)) return std::nullopt;
    FinishRgbaPixels(job.surface);
    return std::move(job.surface);
}

// ---------------------------------------------------------------------------

// A palette PNG picture comes as its indices with keepIndices, else every
// picture as pixels.
std::optional<Picture> Decode(ByteSource& source, std::size_t maxPixels, bool keepIndices) {
    maxPixels = std::min(maxPixels, kMaxImagePixels);
    SniffedSource sniffed(source);
    switch (Recognise(sniffed.Head())) {
    case Format::Png: return DecodePng(sniffed, maxPixels, keepIndices);
    case Format::Gif: return DecodeGif(sniffed, maxPixels);
    case Format::Jpeg: return DecodeJpeg(sniffed, maxPixels);
    case Format::Unknown: break;
    }
    return std::nullopt;
}

std::optional<Surface> Pixels(std::optional<Picture> picture) {
    if (!picture) return std::nullopt;
    return std::get<Surface>(std::move(*picture));
}

}  // namespace

std::optional<Surface> DecodeImageFromMemory(std::span<const std::uint8_t> data,
                                             std::size_t maxPixels) {
    MemorySource source(data);
    return Pixels(Decode(source, maxPixels, false));
}

std::optional<Surface> DecodeImageFromFile(File& file, std::uint64_t offset, std::uint64_t size,
                                           std::size_t maxPixels) {
    if (!file.Seek(offset)) return std::nullopt;
    FileRegionSource source(file, size);
    return Pixels(Decode(source, maxPixels, false));
}

std::optional<Picture> DecodePictureFromMemory(std::span<const std::uint8_t> data,
                                               std::size_t maxPixels) {
    MemorySource source(data);
    return Decode(source, maxPixels, true);
}

std::optional<Picture> DecodePictureFromFile(File& file, std::uint64_t offset, std::uint64_t size,
                                             std::size_t maxPixels) {
    if (!file.Seek(offset)) return std::nullopt;
    FileRegionSource source(file, size);
    return Decode(source, maxPixels, true);
}

}  // namespace vane::gfx
