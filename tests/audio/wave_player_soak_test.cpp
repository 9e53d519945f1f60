// Playing, resuming, stopping and freeing sources as fast as a learner never
// could, against a device that completes buffers on its own thread: no refill
// may read a source once Stop has returned (the sanitizers catch a read of a
// freed one), and the player must never hang.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/audio/audio_test_support.h"
#include "tests/audio/fake_source.h"
#include "tests/audio/player_rig.h"

namespace vane {
namespace {

using testing::FakeSource;
using testing::PlayerRig;

headless::NullWaveOutOptions FastPace() {
    headless::NullWaveOutOptions options;
    options.pace = headless::WaveOutPace::Paced;
    options.speedFactor = 40;
    options.keepPlayed = false;
    return options;
}

void Pause(std::mt19937& random, int maxMicroseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(random() % maxMicroseconds));
}

TEST(WavePlayerSoak, NoRefillOutlivesStop) {
    constexpr int kRounds = 200;
    PlayerRig rig(FastPace());
    std::mt19937 random(11);
    for (int round = 0; round < kRounds; ++round) {
        auto source = std::make_unique<FakeSource>(random() % 200);
        source->readTime = std::chrono::microseconds(20);
        rig.player->Setup(source.get(), static_cast<std::int16_t>(static_cast<int>(random() % 41) - 20));
        rig.player->Play(static_cast<std::uint32_t>(random() % 500), round % 4 == 0 ? kNoEndLimit : 1500);
        rig.player->Resume();
        Pause(random, 3000);
        if (round % 3 == 0) {
            rig.player->Stop();
            rig.player->Resume();
            Pause(random, 2000);
        }
        rig.player->Stop();
        source->forbidden = true;
        Pause(random, 300);
        EXPECT_EQ(source->forbiddenReads, 0) << "round " << round;
        if (round % 2 == 0) rig.player->Release();
        source.reset();
    }
}

TEST(WavePlayerSoak, Mp3SourcesComeAndGoWhilePlaying) {
    constexpr int kRounds = 60;
    const fixtures::Bytes bytes = fixtures::ReadAudioFixture("tones-22k-mono-32k.mp3");
    PlayerRig rig(FastPace());
    std::mt19937 random(5);
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<Mp3Source> source = testing::OpenMp3Bytes(bytes);
        ASSERT_NE(source, nullptr);
        rig.player->Setup(source.get(), 0);
        ASSERT_EQ(rig.player->Play(static_cast<std::uint32_t>(random() % 2000), kNoEndLimit), 1);
        rig.player->Resume();
        Pause(random, 5000);
        rig.player->Stop();
        source.reset();
    }
}

}  // namespace
}  // namespace vane
