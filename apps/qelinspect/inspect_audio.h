// What the player's own audio sources read from an audio file, printed as
// text or as one JSON object, so that it can be compared with another
// decoder's reading of the same file.
#pragma once

#include <string>

#include "audio/audio_file_info.h"

namespace vane {

// The PCM the file decodes to, the file's sample rate and channels, its
// duration in milliseconds and its frames (MPEG frames, or WAV sample frames).
std::string FormatAudioText(const std::string& path, const AudioFileInfo& info);
// sample_rate, channels, duration_ms, frames and block_positions_ms (the
// start of every 100th block the source delivers).
std::string FormatAudioJson(const AudioFileInfo& info);

}  // namespace vane
