// A range of a courseware's companion audio, in milliseconds of the source.
#pragma once

#include <cstdint>

namespace vane {

// An end of 0xFFFFFFFF plays on to the end of the audio.
constexpr std::uint32_t kToAudioEnd = 0xFFFFFFFF;

struct AudioRange {
    std::uint32_t startMs = 0;
    std::uint32_t endMs = 0;

    bool operator==(const AudioRange&) const = default;
};

}  // namespace vane
