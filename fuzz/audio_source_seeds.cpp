// Seeds for the audio-source target: the beginnings of the committed MP3
// fixtures, silent frames of the other layers, WAV files as the recorder
// writes them and with extra chunks, and an MP3 with a courseware behind it.
#include "fuzz/seed_writer.h"
#include "tests/audio/audio_fixtures.h"

namespace {

// Enough of a fixture for a few dozen frames; the fuzzer need not decode seconds.
constexpr std::size_t kSeedBytes = 6000;

vane::fixtures::Bytes Beginning(const char* fixture) {
    vane::fixtures::Bytes bytes = vane::fixtures::ReadAudioFixture(fixture);
    if (bytes.size() > kSeedBytes) bytes.resize(kSeedBytes);
    return bytes;
}

bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    using namespace vane::fixtures;
    bool ok = true;
    for (const char* fixture : {"tones-44k-stereo-128k.mp3", "tones-44k-mono-vbr.mp3", "tones-48k-stereo-64k.mp3",
                                "tones-22k-mono-32k.mp3", "tones-8k-mono-8k.mp3"}) {
        const Bytes bytes = Beginning(fixture);
        ok = !bytes.empty() && write(fixture, bytes) && ok;
    }
    ok = write("id3-tagged.mp3", Concatenate({MakeId3v2Tag(Bytes(300, 0x41)), Beginning("tones-8k-mono-8k.mp3")})) && ok;
    ok = write("embedded.qel", MakeEmbeddedContainer(Beginning("tones-22k-mono-32k.mp3"), Bytes(300, 7))) && ok;
    ok = write("layer1.mp1", MakeSilentFrames({0xFF, 0xFF, 0x40, 0x00}, 136, 20)) && ok;
    ok = write("layer2.mp2", MakeSilentFrames({0xFF, 0xFD, 0xA4, 0xC0}, 576, 8)) && ok;
    Bytes ramp(3000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::uint8_t>(i);
    ok = write("recording.wav", MakeWav(1, 8000, 8, ramp, 18)) && ok;
    ok = write("stereo.wav", MakeRiff({{"LIST", Bytes(9, 'd')},
                                                 {"fmt ", FmtBody(1, 2, 44100, 176400, 4, 16)},
                                                 {"data", ramp}})) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
