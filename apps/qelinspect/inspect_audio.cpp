/*
 * Prints an AudioFileInfo as labelled text lines or as one JSON object. The text form names the
 * kind and the PCM the file decodes to; the JSON form holds only the file's numbers and block
 * positions.
 */
#include "apps/qelinspect/inspect_audio.h"

namespace vane {
namespace {

std::string ChannelsName(std::uint16_t channels) {
    switch (channels) {
    case 1: return "mono";
    case 2: return "stereo";
    // Counts other than one and two are written as a number, e.g. 6 gives "6-channel".
    default: return std::to_string(channels) + "-channel";
    }
}

}  // namespace

std::string FormatAudioText(const std::string& path, const AudioFileInfo& info) {
    // Any kind other than Mpeg is labelled WAV audio and its frames sample frames.
    const bool mpeg = info.kind == AudioFileKind::Mpeg;
    std::string out = path + ": " + (mpeg ? "MPEG audio" : "WAV audio") + "\n";
    out += "  decodes to   " + std::to_string(info.outputBitsPerSample) + "-bit " +
           ChannelsName(info.outputChannels) + " PCM at " + std::to_string(info.outputSampleRate) + " Hz\n";
    out += "  sample rate  " + std::to_string(info.sampleRate) + " Hz\n";
    out += "  channels     " + std::to_string(info.channels) + "\n";
    out += "  duration     " + std::to_string(info.durationMs) + " ms\n";
    out += "  frames       " + std::to_string(info.frames) + (mpeg ? " MPEG frames" : " sample frames") + "\n";
    return out;
}

std::string FormatAudioJson(const AudioFileInfo& info) {
    std::string out = "{\"sample_rate\":" + std::to_string(info.sampleRate);
    out += ",\"channels\":" + std::to_string(info.channels);
    out += ",\"duration_ms\":" + std::to_string(info.durationMs);
    out += ",\"frames\":" + std::to_string(info.frames);
    // Block positions are written in order, comma-separated; an empty list gives [].
    out += ",\"block_positions_ms\":[";
    for (std::size_t i = 0; i < info.blockPositionsMs.size(); ++i) {
        if (i != 0) out += ',';
        out += std::to_string(info.blockPositionsMs[i]);
    }
    return out + "]}";
}

}  // namespace vane
