// Wave output through ALSA: a pump thread hands the written buffers to the
// PCM in order and reports each one done once its frames have left the
// device's queue, so that the end of a sound is never cut.
#pragma once

#include <memory>
#include <string>

#include "platform/wave_out.h"

namespace vane::posix {

// The output on an ALSA PCM ("default" plays through the desktop's sound
// server or the plug layer, which takes any rate). A device that cannot be
// opened makes Open fail, with one line on standard error.
std::unique_ptr<WaveOut> CreateAlsaWaveOut(const std::string& deviceName = "default");

}  // namespace vane::posix
