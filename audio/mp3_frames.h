// MPEG audio frame headers and the frame table of a file: how many frames it
// holds and where every group of frames starts, found once when a source
// opens, so that positions are counted in samples and a seek walks the
// headers of one group or two to its frame. The table keeps one mark per
// kMarkSpacing bytes of the file, whatever the frames' size.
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

// An audio frame the walk can start from: its offset and its number.
struct Mp3FrameMark {
    std::uint64_t offset = 0;
    std::uint64_t index = 0;
};

struct Mp3Stream {
    // Marks are at least this many bytes apart.
    static constexpr std::uint64_t kMarkSpacing = 4096;

    Mp3Header first;                  // header of the first audio frame
    std::uint64_t frameCount = 0;     // audio frames
    std::vector<Mp3FrameMark> marks;  // by offset; the first is the first audio frame

    std::uint64_t TotalSamples() const { return frameCount * first.samples; }
    // The position in marks of the last mark at or before frame index.
    std::size_t MarkBefore(std::uint64_t index) const;
    // The memory the table holds.
    std::size_t TableBytes() const { return marks.capacity() * sizeof(Mp3FrameMark); }
};

// Scans the frame headers of the window's data: skips leading ID3v2 tags and
// anything before the first frame that the next header confirms, skips
// garbage between frames, and leaves out a Xing, Info or VBRI header frame
// and a truncated last frame. nullopt when there is no frame.
std::optional<Mp3Stream> ScanMp3Frames(FileWindow& window);

// The stream's next audio frame from offset on, the one the scan counted
// after a frame ending at offset (garbage skipped as the scan skips it);
// nullopt past the last one or when the bytes cannot be read.
std::optional<Mp3Frame> NextMp3Frame(FileWindow& window, const Mp3Header& stream, std::uint64_t offset);

}  // namespace vane
