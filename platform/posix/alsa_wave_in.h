// Wave input through ALSA: a capture thread reads the PCM into the buffer
// at the front of the queue and hands each full one back.
#pragma once

#include <memory>
#include <string>

#include "platform/wave_in.h"

namespace vane::posix {

// The input from an ALSA PCM ("default" records through the desktop's sound
// server or the plug layer, which converts to the asked format). A device
// that cannot be opened makes Open fail, with one line on standard error.
std::unique_ptr<WaveIn> CreateAlsaWaveIn(const std::string& deviceName = "default");

}  // namespace vane::posix
