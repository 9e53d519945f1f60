// A scenario rig for the listening screen: a listening courseware opened in
// mode 1 on the headless host, its audio a source whose blocks are known,
// and steps that advance the wave device buffer by buffer and the screen
// timer tick by tick. It keeps the trace of ranges given to the player and
// reads back the screen's painted and stored state.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "audio/audio_source.h"
#include "screens/listening/listening_state.h"
#include "tests/core/test_device.h"
#include "tools/qelgen/listen_builder.h"

namespace vane::testing {

// A range the player was asked to play: where the source was moved to and
// the end limit it was given.
struct PlayedRange {
    std::uint32_t startMs = 0;
    std::uint32_t endMs = 0;
    bool operator==(const PlayedRange&) const = default;
};

inline void PrintTo(const PlayedRange& r, std::ostream* out) {
    *out << "[" << r.startMs << ", ";
    if (r.endMs == 0xFFFFFFFF)
        *out << "end";
    else
        *out << r.endMs;
    *out << ")";
}

// Blocks of 100 ms of silence, as many as the audio lasts; every move of
// the source is kept.
class TraceSource final : public AudioSource {
public:
    static constexpr std::uint32_t kBlockMs = 100;
    explicit TraceSource(std::uint32_t durationMs);

    std::uint32_t GetDuration(std::uint64_t) override { return durationMs_; }
    std::size_t Read(AudioBlock block, std::uint32_t& startMs, std::uint32_t& endMs) override;
    std::uint32_t Seek(std::uint32_t ms) override;

    std::vector<PlayedRange> played;

protected:
    bool Open() override { return true; }

private:
    std::uint32_t durationMs_;
    std::uint32_t next_ = 0;
};

// Sentences of one second each ("Sentence N." translated "句子N"), in two
// chapters when there are two or more.
qelgen::ListenCoursePlan SecondSentences(int count);

struct ListeningRigOptions {
    ProfileId profile = ProfileId::Vga;
    std::uint8_t repeats = 0;
    std::uint8_t pause = 0;
    std::uint8_t speed = 2;  // index into the speed table
    std::uint32_t audioMs = 0;  // 0: as long as the sentences
    bool audio = true;
};

class ListeningRig {
public:
    ListeningRig(const qelgen::ListenCoursePlan& course, ListeningRigOptions options = {});
    ~ListeningRig();

    AppContext& ctx() { return device.ctx; }
    ListeningState& state();
    ListeningViews& views();
    std::uint32_t Sentence();
    PlaybackState Toolbar();  // the playing state the toolbar shows
    std::vector<PlayedRange> Played() const { return source ? source->played : std::vector<PlayedRange>{}; }
    // Forgets the ranges played so far.
    void ClearPlayed() {
        if (source) source->played.clear();
    }

    // Plays n buffers on the device, delivering what each posts; returns how many played.
    int Buffers(int n);
    // Plays until the device runs dry.
    int PlayOut();
    // n ticks of the screen timer.
    void Ticks(int n);
    // A command as the user gives it: 0-8 by their digit keys.
    int Command(CommandId id);
    // Posts a progress notification of the play before the current one.
    void InjectStaleProgress(std::uint32_t positionMs);
    int Pen(int x, int y);  // down and up at one place
    // Renders the back buffer and returns its pixel at (x, y) as 0xRRGGBB.
    std::uint32_t PixelAfterPaint(int x, int y);
    std::uint32_t Pixel(int x, int y);

    TestDevice device;
    TraceSource* source = nullptr;  // owned by the context
    std::u16string path;
};

}  // namespace vane::testing
