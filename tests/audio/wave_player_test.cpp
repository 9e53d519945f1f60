/*
 * Drives WavePlayer through PlayerRig, whose headless device records what is queued and played and
 * whose Posts() collects the player's messages, with FakeSource supplying numbered blocks. A test
 * binds a source with Setup, queues with Play (start position and end limit in milliseconds) and
 * starts output with Resume. PlayOut or the device's Complete(n) then finishes buffers, and each
 * finished buffer should post its position under the player's current Generation. Stop moves to a
 * new generation, so posts from before and after a stop can be told apart.
 */
#include "audio/wave_player.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstring>

#include "tests/audio/audio_test_support.h"
#include "tests/audio/fake_source.h"
#include "tests/audio/player_rig.h"

namespace vane {
namespace {

using testing::FakeSource;
using testing::PlayerRig;
using testing::Posted;

// Positions are source milliseconds at this many per block; 20 blocks ending at 200 below puts it
// at 10.
constexpr std::uint32_t kBlockMs = FakeSource::kBlockMs;

// Progress at the end of each block from firstBlock up to endBlock; with
// ends, the last one brings the end instead.
std::vector<Posted> ExpectedPosts(std::size_t firstBlock, std::size_t endBlock, std::uint32_t generation,
                                  bool ends = true) {
    // A post reports the position after its block finishes, hence firstBlock + 1: ExpectedPosts(7,
    // 9, g) gives progress at 8 × kBlockMs, then the end at 9 × kBlockMs. If firstBlock is not
    // below endBlock, there are no posts.
    std::vector<Posted> posts;
    for (std::size_t block = firstBlock + 1; block <= endBlock; ++block)
        posts.push_back({ends && block == endBlock ? kPlayerEnd : kPlayerProgress,
                         static_cast<std::uint32_t>(block * kBlockMs), generation});
    return posts;
}

struct LengthCase {
    const char* name;
    std::size_t blocks;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class PlayerLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PlayerLengthTest, PostsProgressForEveryBufferAndTheEndOnceAtTheLast) {
    const std::size_t blocks = GetParam().blocks;
    PlayerRig rig;
    FakeSource source(blocks);
    rig.player->Setup(&source, 0);
    ASSERT_EQ(rig.player->Play(0, kNoEndLimit), 1);
    EXPECT_EQ(rig.player->State(), PlayerState::Queued);
    // A source shorter than the ring queues all its blocks. A longer one queues
    // kGlobalPlayerBuffers, and the rest must come from refills as buffers finish.
    EXPECT_EQ(rig.device->Queued(), std::min<std::size_t>(blocks, kGlobalPlayerBuffers));
    const std::uint32_t generation = rig.player->Generation();
    if (blocks == 0) {
        // Nothing to play: the end comes at once, with the position the seek set.
        EXPECT_EQ(rig.Posts(), (std::vector<Posted>{{kPlayerEnd, 0, generation}}));
        EXPECT_TRUE(rig.device->IsOpen());
        return;
    }
    EXPECT_TRUE(rig.Posts().empty());
    ASSERT_EQ(rig.player->Resume(), 1);
    rig.PlayOut();
    EXPECT_EQ(rig.Posts(), ExpectedPosts(0, blocks, generation));
    const std::vector<std::uint8_t> played = rig.device->Played();
    ASSERT_EQ(played.size(), blocks * kAudioBlockBytes);
    // Each played block should begin with the low byte of its index, so refills past the ring are
    // checked to arrive in order, with none lost or repeated.
    for (std::size_t block = 0; block < blocks; ++block)
        ASSERT_EQ(played[block * kAudioBlockBytes], block & 0xFF) << "block " << block;
}

// Lengths sit around kGlobalPlayerBuffers, as the names say, plus zero, one and more than two
// rings. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Lengths, PlayerLengthTest,
                         ::testing::Values(LengthCase{"Empty", 0}, LengthCase{"OneBlock", 1},
                                           LengthCase{"OneBufferShortOfTheRing", 49}, LengthCase{"ExactlyTheRing", 50},
                                           LengthCase{"OneBufferMoreThanTheRing", 51},
                                           LengthCase{"TwoRingsAndMore", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavePlayer, ResumeAfterStopPlaysOnFromTheLastFinishedBufferToTheEndLimit) {
    PlayerRig rig;
    FakeSource source(120);
    rig.player->Setup(&source, 0);
    ASSERT_EQ(rig.player->Play(0, 700), 1);
    ASSERT_EQ(rig.player->Resume(), 1);
    ASSERT_EQ(rig.device->Complete(7), 7u);
    const std::uint32_t firstGeneration = rig.player->Generation();

    // Stop returns 1 while the device is open and changes the generation.
    EXPECT_EQ(rig.player->Stop(), 1);
    EXPECT_NE(rig.player->Generation(), firstGeneration);
    // While forbidden is set, FakeSource counts any read in forbiddenReads. Finishing buffers
    // after the stop must neither read nor post, and Complete reports none finished.
    source.forbidden = true;
    EXPECT_EQ(rig.device->Complete(5), 0u);
    EXPECT_EQ(rig.Posts(), ExpectedPosts(0, 7, firstGeneration, false));
    source.forbidden = false;

    ASSERT_EQ(rig.player->Resume(), 1);
    // Resume seeks to the last finished buffer: seven blocks give 7 × kBlockMs = 70. Buffers that
    // were queued but unfinished at the stop are played again rather than skipped.
    EXPECT_EQ(source.seeks.back(), 70u);
    const std::uint32_t secondGeneration = rig.player->Generation();
    rig.PlayOut();
    std::vector<Posted> expected = ExpectedPosts(0, 7, firstGeneration, false);
    // The resumed run posts blocks 8 to 70 under the new generation and ends at the 700 limit, not
    // at the source's 120 blocks.
    const std::vector<Posted> resumed = ExpectedPosts(7, 70, secondGeneration);
    expected.insert(expected.end(), resumed.begin(), resumed.end());
    EXPECT_EQ(rig.Posts(), expected);
    EXPECT_EQ(rig.device->Played()[7 * kAudioBlockBytes], 7);
    EXPECT_EQ(source.forbiddenReads, 0);

    // The device stays open after the end until the next stop.
    EXPECT_EQ(rig.player->Stop(), 1);
    EXPECT_EQ(rig.player->Stop(), 0);
}

TEST(WavePlayer, ResumeAfterTheEndHasNothingToResume) {
    PlayerRig rig;
    FakeSource source(3);
    rig.player->Setup(&source, 0);
    ASSERT_EQ(rig.player->Play(0, kNoEndLimit), 1);
    ASSERT_EQ(rig.player->Resume(), 1);
    EXPECT_EQ(rig.player->Resume(), 1);  // playing: nothing to do
    rig.PlayOut();
    EXPECT_EQ(rig.Posts().back().code, kPlayerEnd);
    // Once the end has been posted there is nothing stopped to go back to, so Resume returns 0.
    EXPECT_EQ(rig.player->Resume(), 0);
}

TEST(WavePlayer, PlayWithoutASourceFails) {
    PlayerRig rig;
    EXPECT_EQ(rig.player->Play(0, kNoEndLimit), 0);
    EXPECT_EQ(rig.player->Resume(), 0);
    EXPECT_TRUE(rig.device->Formats().empty());
}

TEST(WavePlayer, BindingAnotherSourceStartsItFromTheBeginning) {
    PlayerRig rig;
    FakeSource first(120);
    FakeSource second(20);
    rig.player->Setup(&first, 0);
    rig.player->Play(0, 1000);
    rig.player->Resume();
    rig.device->Complete(5);
    rig.player->Stop();

    // The same source again (another speed) plays on where it stopped.
    rig.player->Setup(&first, 10);
    ASSERT_EQ(rig.player->Resume(), 1);
    // Five finished blocks put the stop at 50, and binding the same source at speed 10 seeks back
    // there.
    EXPECT_EQ(first.seeks.back(), 50u);
    rig.player->Stop();

    // The limit set on the source before Setup does not hold: the end comes after all 20 blocks,
    // at 200.
    second.SetEndLimit(30);
    rig.player->Setup(&second, 0);
    ASSERT_EQ(rig.player->Resume(), 1);
    EXPECT_EQ(second.seeks.back(), 0u);
    rig.PlayOut();
    EXPECT_EQ(rig.Posts().back(), (Posted{kPlayerEnd, 200, rig.player->Generation()}));
}

struct SpeedCase {
    const char* name;
    std::int16_t speed;
    std::uint32_t sourceRate;
    std::uint32_t outputRate;
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class PlayerSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PlayerSpeedTest, ChangesTheOutputRateButNotThePositions) {
    const SpeedCase& c = GetParam();
    EXPECT_EQ(SpeedAdjustedRate(c.sourceRate, c.speed), c.outputRate);
    PlayerRig rig;
    FakeSource source(60, c.sourceRate);
    rig.player->Setup(&source, c.speed);
    ASSERT_EQ(rig.player->Play(100, kNoEndLimit), 1);
    // In every case here the output is 16-bit stereo, so blockAlign is 4 and bytesPerSecond is
    // four times the adjusted rate.
    const PcmFormat format = rig.device->Formats().back();
    EXPECT_EQ(format.sampleRate, c.outputRate);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.blockAlign, 4);
    EXPECT_EQ(format.bytesPerSecond, c.outputRate * 4);
    rig.player->Resume();
    rig.device->Complete(2);
    // Play started at 100, block 10. The two finished buffers post 110 and 120, source positions
    // that do not depend on the speed.
    EXPECT_EQ(rig.Posts(), ExpectedPosts(10, 12, rig.player->Generation(), false));
}

// Speed is a percentage change of the source rate: -20 gives 44100 × 0.8 = 35280 and +10 gives
// 48510. For -15 at 22050 the cut is 3307.5, and the expected 18743 is 22050 less the truncated
// 3307.
INSTANTIATE_TEST_SUITE_P(
    Speeds, PlayerSpeedTest,
    ::testing::Values(SpeedCase{"Slowest44k", -20, 44100, 35280}, SpeedCase{"Slower44k", -10, 44100, 39690},
                      SpeedCase{"Normal44k", 0, 44100, 44100}, SpeedCase{"Faster44k", 10, 44100, 48510},
                      SpeedCase{"Fastest44k", 20, 44100, 52920}, SpeedCase{"Slowest8k", -20, 8000, 6400},
                      SpeedCase{"Normal8k", 0, 8000, 8000}, SpeedCase{"Fastest8k", 20, 8000, 9600},
                      SpeedCase{"Slower22kTruncates", -15, 22050, 18743}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavePlayer, VolumeIsPercentOfTheLeftChannelAndSetsBoth) {
    PlayerRig rig;
    // 50 percent of 0xFFFF is 32767.5, kept as 0x7FFF, and the same value goes into both 16-bit
    // halves.
    rig.player->SetVolume(50);
    EXPECT_EQ(rig.device->Volume(), 0x7FFF7FFFu);
    // Only the low 16 bits are read back: 0xFFFF0000 reads as 0 percent and 0x0000FFFF as 100. A
    // failed read returns false and leaves the caller's value alone.
    rig.device->SetVolume(0xFFFF0000);
    int percent = -1;
    ASSERT_TRUE(rig.player->GetVolume(percent));
    EXPECT_EQ(percent, 0);
    rig.device->SetVolume(0x0000FFFF);
    ASSERT_TRUE(rig.player->GetVolume(percent));
    EXPECT_EQ(percent, 100);

    headless::NullWaveOutOptions unreadable;
    unreadable.failVolumeRead = true;
    rig.device->SetOptions(unreadable);
    percent = 77;
    EXPECT_FALSE(rig.player->GetVolume(percent));
    EXPECT_EQ(percent, 77);
}

TEST(WavePlayer, DeviceThatDoesNotOpenPlaysNothing) {
    headless::NullWaveOutOptions options;
    options.failOpen = true;
    PlayerRig rig(options);
    FakeSource source(10);
    rig.player->Setup(&source, 0);
    EXPECT_EQ(rig.player->Play(0, kNoEndLimit), 0);
    // When the device will not open, Play fails and the player stays Closed, but the source stays
    // bound.
    EXPECT_EQ(rig.player->State(), PlayerState::Closed);
    EXPECT_EQ(rig.player->Source(), &source);
    EXPECT_EQ(rig.player->Resume(), 0);
    EXPECT_TRUE(rig.Posts().empty());
}

TEST(WavePlayer, WriteFailingWhileQueueingClosesTheDeviceAndForgetsTheSource) {
    headless::NullWaveOutOptions options;
    options.failWriteAt = 3;
    PlayerRig rig(options);
    FakeSource source(10);
    rig.player->Setup(&source, 0);
    // The third write fails while Play fills the ring: the device is closed, the source is
    // dropped, and a later Play or Resume fails.
    EXPECT_EQ(rig.player->Play(0, kNoEndLimit), 0);
    EXPECT_FALSE(rig.device->IsOpen());
    EXPECT_EQ(rig.player->Source(), nullptr);
    EXPECT_EQ(rig.player->Play(0, kNoEndLimit), 0);
    EXPECT_EQ(rig.player->Resume(), 0);
    EXPECT_TRUE(rig.Posts().empty());
}

TEST(WavePlayer, WriteFailingInARefillStillEndsOnce) {
    headless::NullWaveOutOptions options;
    options.failWriteAt = kGlobalPlayerBuffers + 3;
    PlayerRig rig(options);
    FakeSource source(120);
    rig.player->Setup(&source, 0);
    ASSERT_EQ(rig.player->Play(0, kNoEndLimit), 1);
    rig.player->Resume();
    rig.PlayOut();
    const std::vector<Posted> posts = rig.Posts();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back(), (Posted{kPlayerEnd, 1200, rig.player->Generation()}));
    // The failing write comes during refills, after the first ring. However playback is cut short,
    // exactly one end is posted, and it is the last post.
    EXPECT_EQ(std::count_if(posts.begin(), posts.end(), [](const Posted& p) { return p.code == kPlayerEnd; }), 1);
}

TEST(WavePlayer, PlaysARangeOfAnMp3AsTheSourceDecodesIt) {
    const fixtures::Bytes bytes = fixtures::ReadAudioFixture("tones-22k-mono-32k.mp3");
    const std::unique_ptr<Mp3Source> played = testing::OpenMp3Bytes(bytes);
    const std::unique_ptr<Mp3Source> reference = testing::OpenMp3Bytes(bytes);
    ASSERT_NE(played, nullptr);
    ASSERT_NE(reference, nullptr);
    PlayerRig rig;
    rig.player->Setup(played.get(), 0);
    // A second decoder over the same bytes, seeked to 500 and limited to 900, must yield exactly
    // the bytes the device played. The device rate follows the stream's 22050 at speed 0.
    ASSERT_EQ(rig.player->Play(500, 900), 1);
    ASSERT_EQ(rig.player->Resume(), 1);
    rig.PlayOut();

    reference->Seek(500);
    reference->SetEndLimit(900);
    const std::vector<std::int16_t> expected = testing::ReadAll(*reference).samples;
    const std::vector<std::uint8_t> bytesPlayed = rig.device->Played();
    ASSERT_EQ(bytesPlayed.size(), expected.size() * 2);
    EXPECT_EQ(std::memcmp(bytesPlayed.data(), expected.data(), bytesPlayed.size()), 0);
    EXPECT_EQ(rig.device->Formats().back().sampleRate, 22050u);
    EXPECT_EQ(rig.Posts().back(), (Posted{kPlayerEnd, 900, rig.player->Generation()}));
}

}  // namespace
}  // namespace vane
