// Both wave inputs keep the same promises: buffers are filled in the order
// added and come back full, Stop hands back the one being filled with what
// it holds, and nothing comes back or is written after Reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/voice_recorder.h"
#include "platform/headless/null_wave_in.h"
#include "platform/posix/alsa_wave_in.h"

namespace vane {
namespace {

using namespace std::chrono_literals;

struct Returned {
    std::uint32_t recording = 0;
    std::size_t buffer = 0;
    std::size_t bytes = 0;
    bool operator==(const Returned&) const = default;
};

// Keeps what came back; a wait gives up after a bound so that a broken
// device fails the test instead of hanging it.
struct ReturnLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Returned> returned;
    std::vector<std::thread::id> threads;

    WaveIn::DoneFn Fn() {
        return [this](std::uint32_t recording, std::size_t buffer, std::size_t bytes) {
            std::lock_guard lock(mutex);
            returned.push_back({recording, buffer, bytes});
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        };
    }
    bool WaitFor(std::size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return returned.size() >= n; });
    }
    std::vector<Returned> Taken() {
        std::lock_guard lock(mutex);
        return returned;
    }
};

TEST(NullWaveIn, DeliveredBytesFillTheBuffersInOrderAndStopHandsBackThePartOne) {
    headless::NullWaveIn in;
    ReturnLog log;
    std::vector<std::byte> a(4), b(4), c(4);
    ASSERT_TRUE(in.Open(RecordingFormat(), 7, log.Fn()));
    in.AddBuffer(a, 0);
    in.AddBuffer(b, 1);
    in.AddBuffer(c, 2);
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(in.Deliver(bytes), 0u);  // not started: nothing is captured
    ASSERT_TRUE(in.Start());
    EXPECT_EQ(in.Deliver(bytes), 6u);
    in.Stop();
    EXPECT_EQ(log.Taken(), (std::vector<Returned>{{7, 0, 4}, {7, 1, 2}}));
    EXPECT_EQ(b[1], std::byte{6});
    EXPECT_EQ(in.Held(), 1u);  // the empty one stays with the device
    in.Reset();
    EXPECT_EQ(in.Held(), 0u);
}

TEST(NullWaveIn, SwitchesMakeTheDeviceMissingOrFail) {
    headless::NullWaveIn missing({.noDevice = true});
    EXPECT_FALSE(missing.HasDevice());
    headless::NullWaveIn refusing({.failOpen = true});
    EXPECT_TRUE(refusing.HasDevice());
    EXPECT_FALSE(refusing.Open(RecordingFormat(), 1, [](std::uint32_t, std::size_t, std::size_t) {}));
    headless::NullWaveIn stuck({.failStart = true});
    ASSERT_TRUE(stuck.Open(RecordingFormat(), 1, [](std::uint32_t, std::size_t, std::size_t) {}));
    EXPECT_FALSE(stuck.Start());
}

// ALSA's "null" device captures without a sound card, as fast as it is read
// (its samples are whatever the buffer held).
TEST(AlsaWaveIn, CapturesFullBuffersInOrderOnTheNullDevice) {
    std::unique_ptr<WaveIn> in = posix::CreateAlsaWaveIn("null");
    ASSERT_TRUE(in->HasDevice());
    ReturnLog log;
    ASSERT_TRUE(in->Open(RecordingFormat(), 3, log.Fn()));
    std::vector<std::vector<std::byte>> buffers(3, std::vector<std::byte>(1000, std::byte{0x55}));
    for (std::size_t i = 0; i < buffers.size(); ++i) ASSERT_TRUE(in->AddBuffer(buffers[i], i));
    ASSERT_TRUE(in->Start());
    ASSERT_TRUE(log.WaitFor(3));
    in->Stop();
    const std::vector<Returned> taken = log.Taken();
    EXPECT_EQ(taken, (std::vector<Returned>{{3, 0, 1000}, {3, 1, 1000}, {3, 2, 1000}}));
    EXPECT_NE(log.threads.at(0), std::this_thread::get_id());
    in->Close();
}

TEST(AlsaWaveIn, NothingIsWrittenOrHandedBackAfterReset) {
    std::unique_ptr<WaveIn> in = posix::CreateAlsaWaveIn("null");
    ReturnLog log;
    ASSERT_TRUE(in->Open(RecordingFormat(), 1, log.Fn()));
    // A buffer far larger than the device's own keeps the capture thread reading up to the reset.
    std::vector<std::byte> buffer(64);
    std::vector<std::byte> big(1 << 20);
    ASSERT_TRUE(in->AddBuffer(buffer, 0));
    ASSERT_TRUE(in->AddBuffer(big, 1));
    ASSERT_TRUE(in->Start());
    ASSERT_TRUE(log.WaitFor(1));
    in->Reset();
    // Freed at once: a capture thread still reading into it would show under the sanitizers.
    big = std::vector<std::byte>();
    const std::size_t after = log.Taken().size();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(log.Taken().size(), after);
    in->Close();
}

TEST(AlsaWaveIn, AMissingDeviceIsNoDevice) {
    std::unique_ptr<WaveIn> in = posix::CreateAlsaWaveIn("vane_no_such_device");
    EXPECT_FALSE(in->HasDevice());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(in->Open(RecordingFormat(), 1, [](std::uint32_t, std::size_t, std::size_t) {}));
    ::testing::internal::GetCapturedStderr();
    std::vector<std::byte> buffer(8);
    EXPECT_FALSE(in->AddBuffer(buffer, 0));
    EXPECT_FALSE(in->Start());
}

}  // namespace
}  // namespace vane
