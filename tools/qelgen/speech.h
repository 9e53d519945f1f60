// Spoken English for the demo: each sentence spoken by espeak-ng, padded to
// whole tenths of a second and followed by a pause, the whole encoded to MP3
// by lame. Both programs are started with an argument vector, never through
// a shell.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vane::qelgen {

struct SpokenSentence {
    std::uint16_t startTenths = 0;  // where its speech begins in the audio, in 100 ms
    std::uint32_t speechMs = 0;     // how long it is spoken
};

// The pause after each sentence.
constexpr std::uint32_t kSpokenPauseMs = 500;

// Speaks the sentences (ASCII text) one after the other into mp3 and
// returns where each lies; nullopt when espeak-ng or lame is missing or
// fails, or a sentence is not ASCII (nothing is written then).
std::optional<std::vector<SpokenSentence>> SpeakToMp3(std::span<const std::u16string> sentences,
                                                      const std::filesystem::path& mp3);

}  // namespace vane::qelgen
