// Both wave outputs keep the same promises: buffers come back in the order
// written, on the device's own thread, never while the device is held
// paused, and never after Reset has returned.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock_paced_wave_out.h"
#include "platform/headless/null_wave_out.h"
#include "platform/posix/alsa_wave_out.h"

namespace vane {
namespace {

using namespace std::chrono_literals;

// 16-bit stereo at 44.1 kHz: blockAlign is 2 channels × 2 bytes = 4, and bytesPerSecond is 44100 ×
// 4 = 176400. One 1024-byte buffer from WriteBuffers is therefore 256 frames, about 5.8 ms of
// sound.
PcmFormat Stereo44k() {
    PcmFormat format;
    format.channels = 2;
    format.bitsPerSample = 16;
    format.sampleRate = 44100;
    format.blockAlign = 4;
    format.bytesPerSecond = 44100 * 4;
    return format;
}

// Records the buffers that came back and on which thread.
struct DoneLog {
    // Guards ids and threads. The callback appends to them on the device's thread while the test
    // thread reads them through Count and WaitFor.
    std::mutex mutex;
    std::vector<std::size_t> ids;
    std::vector<std::thread::id> threads;
    // Atomic because the test thread reads it while a callback may be running. It stays true until
    // after the record is pushed, so reading false right after Reset means no callback is part-way
    // through.
    std::atomic<bool> inCallback{false};
    // Each callback sleeps this long before recording. This widens the window in which Reset lands
    // during a callback. It is zero unless a test sets it.
    std::chrono::microseconds callbackTime{0};

    // The lambda captures this, so the DoneLog must outlive the device's last callback. Each test
    // keeps it alive until Reset or Close has returned.
    WaveOut::DoneFn Fn() {
        return [this](std::size_t id) {
            inCallback = true;
            // The sleep comes before the lock, so the delay is spent with inCallback set but the
            // mutex free for Count.
            std::this_thread::sleep_for(callbackTime);
            {
                std::lock_guard lock(mutex);
                ids.push_back(id);
                threads.push_back(std::this_thread::get_id());
            }
            inCallback = false;
        };
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return ids.size();
    }
    // Polls Count every millisecond until it reaches n or the limit (3 s by default) passes, then
    // reports whether n was reached. More than n also counts as success.
    bool WaitFor(std::size_t n, std::chrono::milliseconds limit = 3s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Count() < n && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        return Count() >= n;
    }
};

// The id of each buffer is its position in the write order, so buffers that come back in write
// order log exactly Iota(n).
void WriteBuffers(WaveOut& out, std::size_t n) {
    const std::vector<std::byte> data(1024, std::byte{1});
    for (std::size_t id = 0; id < n; ++id) ASSERT_TRUE(out.Write(data, id));
}

// Iota(3) is {0, 1, 2}, the expected ids when buffers complete in the order written.
std::vector<std::size_t> Iota(std::size_t n) {
    std::vector<std::size_t> ids(n);
    for (std::size_t i = 0; i < n; ++i) ids[i] = i;
    return ids;
}

TEST(NullWaveOut, CompletesBuffersInOrderOnItsOwnThread) {
    headless::NullWaveOut out;
    DoneLog log;
    ASSERT_TRUE(out.Open(Stereo44k(), log.Fn()));
    out.Pause();
    WriteBuffers(out, 5);
    // While paused, Complete finishes nothing and returns 0 even though five buffers are queued.
    EXPECT_EQ(out.Complete(2), 0u);  // held paused
    out.Restart();
    EXPECT_EQ(out.Complete(3), 3u);
    EXPECT_EQ(log.ids, Iota(3));
    // A thread id other than the test's shows the callback ran on the device's own thread.
    EXPECT_NE(log.threads[0], std::this_thread::get_id());
    EXPECT_EQ(out.Queued(), 2u);
    // Asking for ten finishes only the two still queued, and the return value reports those two.
    EXPECT_EQ(out.Complete(10), 2u);
    EXPECT_EQ(out.Played().size(), 5u * 1024);
}

TEST(NullWaveOut, FailsWhereTheTestSaysSo) {
    headless::NullWaveOutOptions options;
    options.failOpen = true;
    headless::NullWaveOut out(options);
    EXPECT_FALSE(out.Open(Stereo44k(), [](std::size_t) {}));
    options.failOpen = false;
    // With failWriteAt at 2, the second Write after Open is refused while the first and third are
    // accepted. That is why Queued counts 2.
    options.failWriteAt = 2;
    out.SetOptions(options);
    // The same object opens once the options stop failing, so a failed Open leaves it usable.
    ASSERT_TRUE(out.Open(Stereo44k(), [](std::size_t) {}));
    const std::vector<std::byte> data(16);
    EXPECT_TRUE(out.Write(data, 0));
    EXPECT_FALSE(out.Write(data, 1));
    EXPECT_TRUE(out.Write(data, 2));
    EXPECT_EQ(out.Queued(), 2u);
}

// Reset in the middle of paced playback: the callback running when it is
// called ends first, and none runs afterwards.
template <typename Make>
void ExpectNoCallbackAfterReset(Make make) {
    std::unique_ptr<WaveOut> out = make();
    DoneLog log;
    // At 2 ms per callback, Reset is likely to arrive while one is running.
    log.callbackTime = 2ms;
    ASSERT_TRUE(out->Open(Stereo44k(), log.Fn()));
    // 200 buffers are far more than come back before Reset, so playback is still going when Reset
    // is called.
    WriteBuffers(*out, 200);
    ASSERT_TRUE(log.WaitFor(3));
    out->Reset();
    // Reading false straight after Reset returns shows Reset waited for the running callback to
    // finish.
    EXPECT_FALSE(log.inCallback);
    const std::size_t after = log.Count();
    // After 30 ms the count is unchanged, so no buffer queued before Reset came back late.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(log.Count(), after);
    // And it plays again after a reset.
    WriteBuffers(*out, 2);
    // The log keeps its earlier entries, so the two new buffers bring it to after + 2 without
    // reopening.
    EXPECT_TRUE(log.WaitFor(after + 2));
    out->Close();
}

TEST(NullWaveOut, NoCallbackAfterReset) {
    ExpectNoCallbackAfterReset([] {
        headless::NullWaveOutOptions options;
        // Paced mode makes the null device complete buffers by itself, which the helper's
        // WaitFor(3) depends on. The test that completes buffers by hand uses the default instead.
        options.pace = headless::WaveOutPace::Paced;
        options.speedFactor = 10;
        return std::make_unique<headless::NullWaveOut>(options);
    });
}

// ALSA's "null" device plays without a sound card.
TEST(AlsaWaveOut, PlaysBuffersInOrderOnTheNullDevice) {
    std::unique_ptr<WaveOut> out = posix::CreateAlsaWaveOut("null");
    DoneLog log;
    ASSERT_TRUE(out->Open(Stereo44k(), log.Fn()));
    out->Pause();
    WriteBuffers(*out, 10);
    std::this_thread::sleep_for(30ms);
    // Ten buffers written while paused: after 30 ms none has come back.
    EXPECT_EQ(log.Count(), 0u);
    out->Restart();
    ASSERT_TRUE(log.WaitFor(10));
    EXPECT_EQ(log.ids, Iota(10));
    EXPECT_NE(log.threads[0], std::this_thread::get_id());
    out->Close();
    // Opened again with the same format, it plays as before.
    ASSERT_TRUE(out->Open(Stereo44k(), log.Fn()));
    WriteBuffers(*out, 3);
    // The log still holds the first ten ids, so three more bring it to 13.
    EXPECT_TRUE(log.WaitFor(13));
}

TEST(AlsaWaveOut, NoCallbackAfterReset) {
    ExpectNoCallbackAfterReset([] { return posix::CreateAlsaWaveOut("null"); });
}

TEST(AlsaWaveOut, MissingDeviceFailsWithOneLine) {
    std::unique_ptr<WaveOut> out = posix::CreateAlsaWaveOut("vane_no_such_device");
    ::testing::internal::CaptureStderr();
    // Two failed Opens print one line between them, so the second failure is silent.
    EXPECT_FALSE(out->Open(Stereo44k(), [](std::size_t) {}));
    EXPECT_FALSE(out->Open(Stereo44k(), [](std::size_t) {}));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("without sound"), std::string::npos) << printed;
    EXPECT_FALSE(out->Write(std::vector<std::byte>(4), 0));
}

TEST(AlsaWaveOut, RefusesSampleSizesItCannotPlay) {
    std::unique_ptr<WaveOut> out = posix::CreateAlsaWaveOut("null");
    PcmFormat format = Stereo44k();
    format.bitsPerSample = 24;
    // blockAlign 6 is 2 channels × 3 bytes. The format agrees with itself, so only the 24-bit
    // sample size is refused.
    format.blockAlign = 6;
    EXPECT_FALSE(out->Open(format, [](std::size_t) {}));
}


// 8-bit mono at 8 kHz: a 1024-byte buffer plays 128 ms.
PcmFormat Mono8k() {
    PcmFormat format;
    format.channels = 1;
    format.bitsPerSample = 8;
    format.sampleRate = 8000;
    format.blockAlign = 1;
    format.bytesPerSecond = 8000;
    return format;
}
// At 8000 bytes per second, 1024 bytes last 1024 / 8000 s = 128 ms.
constexpr auto kMono8kBufferTime = 128ms;

// When each buffer came back, after the start.
struct DoneTimes {
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::duration> times;
    // Set when the DoneTimes is built. The test resets it just before writing, so times count from
    // the first Write.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    WaveOut::DoneFn Fn() {
        return [this](std::size_t) {
            std::lock_guard lock(mutex);
            times.push_back(std::chrono::steady_clock::now() - start);
        };
    }
    // Returns a copy once n times are in or 5 s have passed. The caller tells the two cases apart
    // by the size.
    std::vector<std::chrono::steady_clock::duration> WaitFor(std::size_t n) {
        const auto until = std::chrono::steady_clock::now() + 5s;
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (times.size() >= n || std::chrono::steady_clock::now() > until) return times;
            }
            std::this_thread::sleep_for(1ms);
        }
    }
};

// A device that cannot open and ALSA's "null" device, which takes buffers
// at once: either way the buffers come back in order, each no earlier than
// its sound would have ended.
struct PacedDeviceCase {
    const char* name;
    const char* alsaDevice;
    // What HasDevice must report and whether Open printed one line (no device) or none.
    bool hasDevice;
};

// Makes gtest print a case by its name.
void PrintTo(const PacedDeviceCase& c, std::ostream* out) { *out << c.name; }

class ClockPacedWaveOutTest : public ::testing::TestWithParam<PacedDeviceCase> {};

TEST_P(ClockPacedWaveOutTest, BuffersComeBackAtTheRateTheyWouldHavePlayed) {
    ClockPacedWaveOut out(posix::CreateAlsaWaveOut(GetParam().alsaDevice));
    ::testing::internal::CaptureStderr();
    DoneLog log;
    // Open succeeds in both cases. Without a device it prints one line and the wrapper still paces
    // buffers by the clock.
    ASSERT_TRUE(out.Open(Mono8k(), log.Fn()));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.HasDevice(), GetParam().hasDevice);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), GetParam().hasDevice ? 0 : 1) << printed;
    out.Pause();
    WriteBuffers(out, 3);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(log.Count(), 0u);  // held paused

    DoneTimes times;
    const WaveOut::DoneFn logged = log.Fn();
    // Open is called again without Close, with a callback that feeds both times and log. The log
    // must hold exactly ids 0–2 afterwards, so the three paused buffers from before never come
    // back.
    ASSERT_TRUE(out.Open(Mono8k(), [&](std::size_t id) {
        times.Fn()(id);
        logged(id);
    }));
    times.start = std::chrono::steady_clock::now();
    WriteBuffers(out, 3);
    const auto done = times.WaitFor(3);
    ASSERT_EQ(done.size(), 3u);
    // The log is written after the times: wait for it too before reading it.
    ASSERT_TRUE(log.WaitFor(3));
    EXPECT_EQ(log.ids, Iota(3));
    for (std::size_t i = 0; i < done.size(); ++i)
        EXPECT_GE(done[i], (i + 1) * kMono8kBufferTime * 99 / 100) << "buffer " << i;
    out.Close();
}

INSTANTIATE_TEST_SUITE_P(Devices, ClockPacedWaveOutTest,
                         ::testing::Values(PacedDeviceCase{"NoDevice", "vane_no_such_device", false},
                                           PacedDeviceCase{"AlsaNullDevice", "null", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClockPacedWaveOut, NoCallbackAfterReset) {
    ExpectNoCallbackAfterReset([] {
        headless::NullWaveOutOptions options;
        options.pace = headless::WaveOutPace::Paced;
        options.speedFactor = 10;
        // The clock wrapper over a null device that paces by itself.
        return std::make_unique<ClockPacedWaveOut>(std::make_unique<headless::NullWaveOut>(options));
    });
}

TEST(ClockPacedWaveOut, WithoutADeviceNoCallbackAfterReset) {
    ExpectNoCallbackAfterReset([] {
        headless::NullWaveOutOptions options;
        options.failOpen = true;
        // The clock wrapper over a device whose Open fails, so the clock alone paces the buffers.
        return std::make_unique<ClockPacedWaveOut>(std::make_unique<headless::NullWaveOut>(options));
    });
}

// A device slower than the clock sets the pace: nothing comes back before
// the device has played it.
TEST(ClockPacedWaveOut, FollowsADeviceSlowerThanTheClock) {
    auto device = std::make_unique<headless::NullWaveOut>();
    // The reference is taken before ownership moves, so the test can complete the device's buffers
    // by hand.
    headless::NullWaveOut& manual = *device;
    ClockPacedWaveOut out(std::move(device));
    DoneLog log;
    ASSERT_TRUE(out.Open(Stereo44k(), log.Fn()));
    // Four 1024-byte buffers at 176400 bytes per second are about 23 ms of sound.
    WriteBuffers(out, 4);
    std::this_thread::sleep_for(60ms);  // far longer than the four buffers' sound
    EXPECT_EQ(log.Count(), 0u);
    // Completing two on the device lets exactly two through the wrapper.
    EXPECT_EQ(manual.Complete(2), 2u);
    EXPECT_TRUE(log.WaitFor(2));
    EXPECT_EQ(manual.Complete(2), 2u);
    EXPECT_TRUE(log.WaitFor(4));
    EXPECT_EQ(log.ids, Iota(4));
    out.Close();
}

}  // namespace
}  // namespace vane
