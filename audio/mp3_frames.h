// MPEG audio frame headers and the frame table of a file: where every frame
// starts, found once when a source opens, so that positions are counted in
// samples and seeks go straight to a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/file_window.h"

namespace vane {

struct Mp3Header {
    std::uint8_t version = 0;  // 0 MPEG-1, 1 MPEG-2, 2 MPEG-2.5
    std::uint8_t layer = 0;    // 1, 2 or 3
    bool crc = false;          // a 16-bit check word follows the header
    bool mono = false;
    std::uint32_t sampleRate = 0;
    std::uint16_t length = 0;   // bytes of the whole frame
    std::uint16_t samples = 0;  // samples per channel

    // Frames of one stream share version, layer and rate.
    bool SameStream(const Mp3Header& other) const {
        return version == other.version && layer == other.layer && sampleRate == other.sampleRate;
    }
};

// The header in the first four bytes; nullopt when they are not a frame
// header this decoder plays (reserved fields, free-format or bad bit rate).
std::optional<Mp3Header> ParseMp3Header(const std::uint8_t* bytes);

struct Mp3Frame {
    std::uint64_t offset = 0;
    std::uint16_t length = 0;
    // Layer III: bytes of earlier frames this frame's data begins in, and the
    // bytes of its own main data that later frames may borrow.
    std::uint16_t mainDataBegin = 0;
    std::uint16_t mainDataBytes = 0;
};

struct Mp3Stream {
    Mp3Header first;              // header of the first audio frame
    std::vector<Mp3Frame> frames;  // audio frames in file order

    std::uint64_t TotalSamples() const { return frames.size() * std::uint64_t{first.samples}; }
};

// Scans the frame headers of the window's data: skips leading ID3v2 tags and
// anything before the first frame that the next header confirms, skips
// garbage between frames, and leaves out a Xing, Info or VBRI header frame
// and a truncated last frame. nullopt when there is no frame.
std::optional<Mp3Stream> ScanMp3Frames(FileWindow& window);

}  // namespace vane
