/*
 * Finds and indexes the MPEG audio frames held in a file window. ParseMp3Header turns four header
 * bytes into version, layer, rate and frame length. FindFrame scans byte by byte and accepts a
 * header only when the next frame of the same stream follows it, so a single sync pattern is not
 * enough. ScanMp3Frames skips ID3v2 tags and an encoder's info frame, then walks the frames,
 * counting them and dropping a mark every kMarkSpacing bytes. NextMp3Frame is the step the walk
 * uses, resyncing over garbage. MakeFrame records the Layer III reservoir fields.
 */
#include "audio/mp3_frames.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vane {
namespace {

// Rows by the version number ParseMp3Header assigns, columns by the header's two-bit rate index;
// index 3 is refused before lookup.
constexpr std::array<std::array<std::uint32_t, 3>, 3> kSampleRates = {{
    {44100, 48000, 32000},  // MPEG-1
    {22050, 24000, 16000},  // MPEG-2
    {11025, 12000, 8000},   // MPEG-2.5
}};

// kbit/s by [MPEG-1 or not][layer - 1][index]; index 0 (free format) is not played.
constexpr std::array<std::array<std::array<std::uint16_t, 15>, 3>, 2> kBitRates = {{
    {{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    }},
    {{
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    }},
}};

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kCrcBytes = 2;
// Enough for the header, the check word and the main-data pointer.
constexpr std::size_t kFrameStartBytes = kHeaderBytes + kCrcBytes + 2;
constexpr std::size_t kId3HeaderBytes = 10;
constexpr std::uint8_t kId3FooterFlag = 0x10;
// The VBRI tag sits 32 bytes after the header whatever the side information's size.
constexpr std::size_t kVbriOffset = kHeaderBytes + 32;

// Layer III side information: 32 bytes for MPEG-1 stereo, 9 for MPEG-2 or 2.5 mono; other layers
// have none.
std::size_t SideInfoBytes(const Mp3Header& h) {
    if (h.layer != 3) return 0;
    if (h.version == 0) return h.mono ? 17 : 32;
    return h.mono ? 9 : 17;
}

// Where the side information starts inside the frame: after the header and, when present, the
// check word.
std::size_t DataStart(const Mp3Header& h) { return kHeaderBytes + (h.crc ? kCrcBytes : 0); }

Mp3Frame MakeFrame(std::uint64_t offset, const Mp3Header& h, const std::uint8_t* bytes) {
    Mp3Frame frame;
    frame.offset = offset;
    frame.length = h.length;
    if (h.layer == 3) {
        const std::uint8_t* side = bytes + DataStart(h);
        // The pointer is 9 bits in MPEG-1 and 8 bits otherwise; side bytes 0x01 0x80 give 0x01 <<
        // 1 | 1 = 3.
        frame.mainDataBegin = h.version == 0 ? static_cast<std::uint16_t>(side[0] << 1 | side[1] >> 7) : side[0];
        // What is left after header, check word and side information; a 417-byte MPEG-1 stereo
        // frame without a check word has 417 - 4 - 32 = 381.
        frame.mainDataBytes = static_cast<std::uint16_t>(h.length - DataStart(h) - SideInfoBytes(h));
    }
    return frame;
}

// A header at offset whose frame lies inside the data, of the stream when one is given.
std::optional<Mp3Header> FrameAt(FileWindow& window, std::uint64_t offset, const Mp3Header* stream) {
    const std::uint8_t* bytes = window.At(offset, kHeaderBytes);
    if (bytes == nullptr) return std::nullopt;
    const std::optional<Mp3Header> h = ParseMp3Header(bytes);
    if (!h || (stream != nullptr && !h->SameStream(*stream))) return std::nullopt;
    // A frame running past the data end is refused, which is how a truncated last frame drops out;
    // At succeeding keeps offset below the end.
    if (h->length > window.DataEnd() - offset) return std::nullopt;
    return h;
}

// A frame is believed when the next frame of the same stream follows it, or
// when it ends exactly at the end of the data.
bool Confirmed(FileWindow& window, std::uint64_t offset, const Mp3Header& h) {
    const std::uint64_t next = offset + h.length;
    // A frame ending exactly at the data end has no successor to check.
    if (next == window.DataEnd()) return true;
    // Frames are at most about 2900 bytes, so the frame plus the next header fit the window. This
    // fails when fewer than four bytes follow inside the data.
    const std::uint8_t* bytes = window.At(offset, h.length + kHeaderBytes);
    if (bytes == nullptr) return false;
    const std::optional<Mp3Header> following = ParseMp3Header(bytes + h.length);
    return following && following->SameStream(h);
}

// The first confirmed frame at or after offset (of the stream, when given).
std::optional<std::uint64_t> FindFrame(FileWindow& window, std::uint64_t offset, const Mp3Header* stream) {
    for (; offset + kHeaderBytes <= window.DataEnd(); ++offset) {
        const std::uint8_t* bytes = window.At(offset, kHeaderBytes);
        // A read failure ends the search.
        if (bytes == nullptr) return std::nullopt;
        // Cheap rejection before a full parse.
        if (bytes[0] != 0xFF) continue;
        const std::optional<Mp3Header> h = FrameAt(window, offset, stream);
        if (h && Confirmed(window, offset, *h)) return offset;
    }
    return std::nullopt;
}

// Tags may be stacked. Each size is syncsafe, 7 bits per byte: size bytes 00 00 02 01 give 2 << 7
// | 1 = 257. The next tag or frame then starts 10 + 257 = 267 bytes on, or 277 with a footer.
std::uint64_t SkipId3v2Tags(FileWindow& window) {
    std::uint64_t offset = 0;
    while (const std::uint8_t* tag = window.At(offset, kId3HeaderBytes)) {
        if (std::memcmp(tag, "ID3", 3) != 0 || tag[3] == 0xFF || tag[4] == 0xFF) break;
        // A size byte with its top bit set is not syncsafe, so these bytes are not a tag.
        if ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) break;
        const std::uint64_t size = std::uint64_t{tag[6]} << 21 | std::uint64_t{tag[7]} << 14 |
                                   std::uint64_t{tag[8]} << 7 | tag[9];
        offset += kId3HeaderBytes + size + ((tag[5] & kId3FooterFlag) ? kId3HeaderBytes : 0);
    }
    return offset;
}

// An encoder's header frame: a frame that carries stream information, not sound.
bool IsInfoFrame(FileWindow& window, std::uint64_t offset, const Mp3Header& h) {
    if (h.layer != 3) return false;
    // Reads no further than the VBRI tag needs and never past the frame.
    const std::size_t held = std::min<std::size_t>(h.length, kVbriOffset + 4);
    const std::uint8_t* bytes = window.At(offset, held);
    if (bytes == nullptr) return false;
    const auto tagAt = [&](std::size_t at, const char* tag) {
        return at + 4 <= held && std::memcmp(bytes + at, tag, 4) == 0;
    };
    // The Xing or Info tag follows the side information. For MPEG-1 stereo without a check word
    // that is 4 + 32 = 36, the same place as kVbriOffset.
    const std::size_t xing = DataStart(h) + SideInfoBytes(h);
    return tagAt(xing, "Xing") || tagAt(xing, "Info") || tagAt(kVbriOffset, "VBRI");
}

}  // namespace

std::optional<Mp3Header> ParseMp3Header(const std::uint8_t* b) {
    // The 11 sync bits: all of the first byte and the top three of the second.
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (b[1] >> 3) & 3;
    const int layerBits = (b[1] >> 1) & 3;
    const int bitRateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 3;
    const int emphasis = b[3] & 3;
    // Refuses reserved version, layer, rate and emphasis codes, free format (index 0) and the bad
    // bit-rate index 15.
    if (versionBits == 1 || layerBits == 0 || bitRateIndex == 0 || bitRateIndex == 15 || rateIndex == 3 ||
        emphasis == 2)
        return std::nullopt;
    Mp3Header h;
    // Version bits 3, 2 and 0 map to 0, 1 and 2.
    h.version = versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2;
    // Layer bits 3, 2 and 1 map to layers 1, 2 and 3.
    h.layer = static_cast<std::uint8_t>(4 - layerBits);
    h.crc = (b[1] & 1) == 0;
    // Channel mode 3 is a single channel.
    h.mono = (b[3] >> 6) == 3;
    h.sampleRate = kSampleRates[h.version][rateIndex];
    // MPEG-2 and MPEG-2.5 share one table row.
    const std::uint32_t bitRate = kBitRates[h.version == 0 ? 0 : 1][h.layer - 1][bitRateIndex] * 1000u;
    const std::uint32_t padding = (b[2] >> 1) & 1;
    if (h.layer == 1) {
        h.length = static_cast<std::uint16_t>((12 * bitRate / h.sampleRate + padding) * 4);
        h.samples = 384;
    } else if (h.layer == 3 && h.version != 0) {
        // At 64 kbit/s and 22050 Hz, 72 * 64000 / 22050 truncates to 208 bytes.
        h.length = static_cast<std::uint16_t>(72 * bitRate / h.sampleRate + padding);
        h.samples = 576;
    } else {
        // MPEG-1 Layer III at 128 kbit/s and 44100 Hz, padded: 144 * 128000 / 44100 truncates to
        // 417, plus 1 makes 418.
        h.length = static_cast<std::uint16_t>(144 * bitRate / h.sampleRate + padding);
        h.samples = 1152;
    }
    // MPEG-2 Layer III stereo at 8 kbit/s and 24000 Hz gives 24 bytes, less than 8 + 17, so it is
    // refused.
    if (h.length < kFrameStartBytes + SideInfoBytes(h)) return std::nullopt;
    return h;
}

std::optional<Mp3Frame> NextMp3Frame(FileWindow& window, const Mp3Header& stream, std::uint64_t offset) {
    if (offset >= window.DataEnd()) return std::nullopt;
    // Usually a frame starts right at offset; otherwise resync.
    std::optional<Mp3Header> h = FrameAt(window, offset, &stream);
    if (!h) {
        // offset itself has already failed, so the search starts one byte on.
        const std::optional<std::uint64_t> next = FindFrame(window, offset + 1, &stream);
        if (!next) return std::nullopt;
        offset = *next;
        h = FrameAt(window, offset, &stream);
    }
    // Enough bytes for MakeFrame to read the main-data pointer.
    const std::uint8_t* bytes = window.At(offset, kFrameStartBytes);
    if (bytes == nullptr) return std::nullopt;
    return MakeFrame(offset, *h, bytes);
}

// With marks at frames 0, 10 and 20, index 15 gives position 1. An index before every mark gives
// 0.
std::size_t Mp3Stream::MarkBefore(std::uint64_t index) const {
    const auto after = std::partition_point(marks.begin(), marks.end(),
                                            [&](const Mp3FrameMark& m) { return m.index <= index; });
    return after == marks.begin() ? 0 : static_cast<std::size_t>(after - marks.begin() - 1);
}

std::optional<Mp3Stream> ScanMp3Frames(FileWindow& window) {
    // The first frame is found without a stream to match, so it fixes the version, layer and rate
    // the later frames must share.
    const std::optional<std::uint64_t> first = FindFrame(window, SkipId3v2Tags(window), nullptr);
    if (!first) return std::nullopt;
    Mp3Stream stream;
    stream.first = *FrameAt(window, *first, nullptr);
    std::uint64_t offset = *first;
    // The info frame is neither counted nor marked.
    if (IsInfoFrame(window, offset, stream.first)) offset += stream.first.length;
    // Marks lie at least the spacing apart inside the data, so this many
    // always suffice and the table never grows.
    if (offset < window.DataEnd())
        stream.marks.reserve(static_cast<std::size_t>((window.DataEnd() - 1 - offset) / Mp3Stream::kMarkSpacing + 1));

    // A header of the same four bytes as the last frame's is that frame's
    // header again: only the others are parsed.
    std::array<std::uint8_t, kHeaderBytes> lastHeader{};
    // A length of 0 forces a full parse of the first frame.
    std::uint16_t lastLength = 0;
    for (;;) {
        std::uint64_t at = offset;
        std::uint16_t length = lastLength;
        const std::uint8_t* bytes = window.At(offset, kFrameStartBytes);
        // A full parse, with resync, runs unless the bytes repeat the last header and that length
        // still fits inside the data.
        if (bytes == nullptr || lastLength == 0 || std::memcmp(bytes, lastHeader.data(), kHeaderBytes) != 0 ||
            lastLength > window.DataEnd() - offset) {
            const std::optional<Mp3Frame> frame = NextMp3Frame(window, stream.first, offset);
            if (!frame) break;
            at = frame->offset;
            length = frame->length;
            std::memcpy(lastHeader.data(), window.At(at, kHeaderBytes), kHeaderBytes);
            lastLength = length;
        }
        // With 418-byte frames from offset 100, the next mark after frame 0 is frame 10, at offset
        // 4280, 4180 bytes on.
        if (stream.marks.empty() || at - stream.marks.back().offset >= Mp3Stream::kMarkSpacing)
            stream.marks.push_back({at, stream.frameCount});
        ++stream.frameCount;
        offset = at + length;
    }
    if (stream.frameCount == 0) return std::nullopt;
    // Re-read from the first audio frame, so that its fields describe the stream, not a skipped
    // info frame's.
    stream.first = *FrameAt(window, stream.marks.front().offset, nullptr);
    return stream;
}

}  // namespace vane
