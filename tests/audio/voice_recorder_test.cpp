// The voice recorder through the headless capture device: the file it
// writes byte for byte, what a stop keeps, what a failed start leaves, and
// what becomes of buffers that arrive for a recorder that is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>
#include <vector>

#include "audio/global_player.h"
#include "audio/recorder.h"
#include "audio/voice_recorder.h"
#include "audio/wav_source.h"
#include "core/app_context.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/alsa_wave_in.h"
#include "platform/posix/posix_files.h"
#include "tests/audio/fake_source.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"

namespace vane {
namespace {

namespace fs = std::filesystem;
using testing::ReadHostFile;
using testing::TempFolder;
using testing::WriteHostFile;

// A file whose writes stop at a size, as on a full disk; rewriting what
// it holds still succeeds.
class SizeLimitedFile final : public File {
public:
    // Wraps an opened file and keeps the byte position itself, because the limit is measured
    // against where the next write lands, not against the file's size.
    SizeLimitedFile(FileHandle inner, std::uint64_t limit) : inner_(std::move(inner)), limit_(limit) {}
    std::size_t Read(void* buffer, std::size_t count) override {
        // Reads move the tracked position too, so a write that follows a read is limited from the
        // right place.
        const std::size_t n = inner_->Read(buffer, count);
        position_ += n;
        return n;
    }
    std::size_t Write(const void* buffer, std::size_t count) override {
        // This is the room left before the limit, or zero once the position has reached or passed
        // it. With a limit of 8338 and a position of 8238, a write of 8192 bytes passes only 100
        // to the inner file.
        const std::uint64_t room = position_ < limit_ ? limit_ - position_ : 0;
        const std::size_t n = inner_->Write(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(count, room)));
        // A short write is returned as it is, so the writer sees how much got through.
        position_ += n;
        return n;
    }
    bool Seek(std::uint64_t offset) override {
        // A seek back to the start puts the position below the limit again. That is why a header
        // can still be rewritten after the disk is full.
        position_ = offset;
        return inner_->Seek(offset);
    }
    std::optional<std::uint64_t> Size() override { return inner_->Size(); }
    bool Sync() override { return inner_->Sync(); }

private:
    FileHandle inner_;
    std::uint64_t limit_;
    std::uint64_t position_ = 0;
};

class SizeLimitedFiles final : public FileSystem {
public:
    explicit SizeLimitedFiles(FileSystem& inner) : inner_(inner) {}
    // The limit is read when a file is opened, so a change affects only files opened afterwards.
    // The default maximum leaves writes unlimited.
    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();

    FileHandle Open(std::u16string_view path, OpenMode mode) override {
        FileHandle file = inner_.Open(path, mode);
        // A failed open is passed up unwrapped, so the caller sees the inner file system's
        // failure.
        if (!file) return file;
        return std::make_unique<SizeLimitedFile>(std::move(file), limit);
    }
    bool Exists(std::u16string_view path) override { return inner_.Exists(path); }
    bool IsFolder(std::u16string_view path) override { return inner_.IsFolder(path); }
    bool IsLink(std::u16string_view path) override { return inner_.IsLink(path); }
    bool CreateFolder(std::u16string_view path) override { return inner_.CreateFolder(path); }
    FolderHandle OpenFolder(std::u16string_view path) override { return inner_.OpenFolder(path); }
    bool DeleteFile(std::u16string_view path) override { return inner_.DeleteFile(path); }
    bool Rename(std::u16string_view from, std::u16string_view to) override { return inner_.Rename(from, to); }
    bool MoveFile(std::u16string_view from, std::u16string_view to) override { return inner_.MoveFile(from, to); }
    std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view path) override {
        return inner_.ListFolder(path);
    }
    std::vector<std::u16string> StorageCards() override { return inner_.StorageCards(); }
    bool ClearReadOnly(std::u16string_view path) override { return inner_.ClearReadOnly(path); }

private:
    FileSystem& inner_;
};

posix::DevicePathMap DeviceWithDataFolder(const fs::path& root) {
    // The data folder must exist beneath the root before a recording path inside it can be opened.
    fs::create_directories(root / "My Documents");
    return posix::DevicePathMap(posix::DeviceRoots{root, {}});
}

// Distinct bytes, so that a lost, doubled or shifted one shows.
std::vector<std::uint8_t> Voice(std::size_t n, std::size_t from = 0) {
    std::vector<std::uint8_t> bytes(n);
    // Each byte comes from its absolute index, so Voice(n, from) is bytes from to from+n-1 of one
    // long voice, and captured pieces join up to Voice(total). The added index/251 shifts the
    // pattern every 251 bytes: index 251 gives 1757 + 1 = 1758, stored as 222.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>((from + i) * 7 + (from + i) / 251);
    return bytes;
}

std::vector<std::uint8_t> Le32(std::uint32_t v) {
    // The lowest byte comes first, so 40960 (0xA000) gives 00 A0 00 00.
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// The 46-byte header spelt out field by field.
std::vector<std::uint8_t> ExpectedHeader(std::uint32_t riffSize, std::uint32_t dataSize) {
    // riffSize is the file length minus the 8 bytes of "RIFF" and the size field. For example, 46
    // header bytes plus 40960 data bytes make 41006, so riffSize is 40998.
    std::vector<std::uint8_t> h{'R', 'I', 'F', 'F'};
    for (std::uint8_t b : Le32(riffSize)) h.push_back(b);
    for (char c : std::string("WAVEfmt ")) h.push_back(static_cast<std::uint8_t>(c));
    // The fmt body is 18 bytes: PCM's 16 plus a zero extra-size field. This makes the header 46
    // bytes rather than 44 and puts the data size at offset 42.
    for (std::uint8_t b : Le32(18)) h.push_back(b);
    for (std::uint8_t b : {1, 0, 1, 0}) h.push_back(b);  // PCM, mono
    for (std::uint8_t b : Le32(8000)) h.push_back(b);    // samples per second
    for (std::uint8_t b : Le32(8000)) h.push_back(b);    // bytes per second
    for (std::uint8_t b : {1, 0, 8, 0, 0, 0}) h.push_back(b);  // align, bits, no extra bytes
    for (char c : std::string("data")) h.push_back(static_cast<std::uint8_t>(c));
    // dataSize counts only the captured bytes, never the pad byte that follows an odd count.
    for (std::uint8_t b : Le32(dataSize)) h.push_back(b);
    return h;
}

// The headless host, but capturing from ALSA's "null" device on a thread
// of its own when asked to.
class RecorderHost final : public headless::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    std::unique_ptr<WaveIn> CreateWaveIn() override {
        // ALSA's "null" device captures on its own thread. Otherwise the headless host's capture
        // device is used, which the other tests feed through Speak.
        return alsaNull ? posix::CreateAlsaWaveIn("null") : HeadlessHost::CreateWaveIn();
    }
    bool alsaNull = false;
};

class VoiceRecorderTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the temp folder, the POSIX files rooted in
    // it, the size limit over them, then the host writing through that limit. So every file the
    // recorder opens is subject to limited.limit.
    VoiceRecorderTest() : files(DeviceWithDataFolder(temp.Path())), limited(files), host(limited) {
        ctx.host = &host;
        ctx.dataFolder = u"\\My Documents\\";
        // The global player is built before any test runs, because the recording plays back
        // through it.
        ConstructGlobalPlayer(ctx);
        host.SetEventSink([this](const UiEvent& event) {
            // Captured buffers reach the recorder only through this sink when posted events are
            // pumped. A test therefore chooses when stored data gets written by calling
            // PumpPosted.
            if (event.kind == UiEventKind::WaveInData) RouteRecorderBuffer(ctx, event);
            // Only audio notifications are kept; Notes filters them by code.
            if (event.kind == UiEventKind::AudioNotify) notes.push_back(event);
            // A device that captures faster than real time never lets the queue run dry on its own.
            if (stopAfterBuffers > 0 && Notes(kRecordingProgress).size() >= stopAfterBuffers && ctx.recorder &&
                ctx.recorder->IsRecording())
                StopRecording(ctx);
            return 1;
        });
    }
    // Any recorder a test leaves is destroyed here, which also deletes its file, as
    // ARecordingLeftFromBeforeIsReplaced checks.
    ~VoiceRecorderTest() override { DestroyRecorder(ctx); }

    fs::path RecordingPath() const { return temp.Path() / "My Documents" / "qel_rec.wav"; }
    std::vector<std::uint8_t> Recording() const { return ReadHostFile(RecordingPath()); }
    // Captures bytes from position `from` of the voice, as the device's buffers take them.
    std::size_t Speak(std::size_t n, std::size_t from) { return host.waveIn->Deliver(Voice(n, from)); }
    // Returns field b of every kept notification whose field a equals the code, in the order they
    // arrived.
    std::vector<std::int64_t> Notes(std::uint32_t code) {
        std::vector<std::int64_t> values;
        for (const UiEvent& e : notes)
            if (e.a == code) values.push_back(e.b);
        return values;
    }

    TempFolder temp;
    posix::PosixFileSystem files;
    SizeLimitedFiles limited;
    RecorderHost host;
    AppContext ctx;
    std::vector<UiEvent> notes;
    std::size_t stopAfterBuffers = 0;  // the learner stops once this many were stored; 0 never
};

// Five full buffers of 8192 bytes make 41006 = 46 + 40960 bytes. Each buffer lasts 1024 ms at 8000
// bytes a second, so progress climbs from 1024 to 5120.
TEST_F(VoiceRecorderTest, FiveFullBuffersGiveTheExactFileAndASecondOfProgressEach) {
    ASSERT_TRUE(CreateRecorder(ctx));
    // The device must have been opened with the recording format as its first format.
    EXPECT_EQ(host.waveIn->Formats().at(0), RecordingFormat());
    for (std::size_t i = 0; i < 5; ++i) {
        // Each piece starts where the last one ended, so the five form one unbroken voice.
        EXPECT_EQ(Speak(kRecorderBufferBytes, i * kRecorderBufferBytes), kRecorderBufferBytes);
        host.PumpPosted();
    }
    StopRecording(ctx);
    const std::vector<std::uint8_t> file = Recording();
    ASSERT_EQ(file.size(), 41006u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 46), ExpectedHeader(40998, 40960));
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 46, file.end()), Voice(40960));
    EXPECT_EQ(Notes(kRecordingProgress), (std::vector<std::int64_t>{1024, 2048, 3072, 4096, 5120}));
    EXPECT_EQ(ctx.recorder->DurationMs(), 5120u);
}

// 8192 stored bytes, plus 8192 handed back but unhandled, plus 3616 still filling, make 20000
// bytes, which last 2500 ms at 8000 bytes a second. The stop has to write both of the last two.
TEST_F(VoiceRecorderTest, StoppingKeepsEverythingCapturedUpToTheStop) {
    ASSERT_TRUE(CreateRecorder(ctx));
    Speak(kRecorderBufferBytes, 0);
    host.PumpPosted();
    Speak(kRecorderBufferBytes, 8192);  // handed back, its event not yet handled
    Speak(3616, 16384);                 // the buffer being filled
    StopRecording(ctx);
    host.PumpPosted();  // what the stop took care of is not written twice
    const std::vector<std::uint8_t> file = Recording();
    ASSERT_EQ(file.size(), 46u + 20000u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 46), ExpectedHeader(20038, 20000));
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 46, file.end()), Voice(20000));
    EXPECT_EQ(ctx.recorder->DurationMs(), 2500u);
    // The stop writes the other two buffers without a progress notification, so only the one
    // pumped buffer is reported.
    EXPECT_EQ(Notes(kRecordingProgress), (std::vector<std::int64_t>{1024}));
    EXPECT_FALSE(host.waveIn->IsOpen());
}

// 8193 bytes fill one buffer and put one byte into the next; the stop writes that byte.
TEST_F(VoiceRecorderTest, AnOddCountIsPaddedAndTheWaveReaderTakesIt) {
    ASSERT_TRUE(CreateRecorder(ctx));
    Speak(8193, 0);
    host.PumpPosted();
    StopRecording(ctx);
    const std::vector<std::uint8_t> file = Recording();
    // A zero pad byte makes the chunk even-sized. riffSize 8232 (8240 − 8) counts the pad byte,
    // while dataSize 8193 does not.
    ASSERT_EQ(file.size(), 46u + 8193u + 1u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 46), ExpectedHeader(8232, 8193));
    EXPECT_EQ(file.back(), 0);
    WavSource source;
    ASSERT_TRUE(source.OpenFile(files.Open(u"\\My Documents\\qel_rec.wav", OpenMode::ReadExisting)));
    // The reader reports the declared data size, not the padded length.
    EXPECT_EQ(source.DataBytes(), 8193u);
}

// Each case holds its name, the result Start must return and the setup that causes that result.
// path keeps its default in every case listed below.
struct StartFailureCase {
    const char* name;
    RecorderStartResult code;
    void (*arrange)(headless::HeadlessHost&, SizeLimitedFiles&);
    std::u16string path = u"\\My Documents\\qel_rec.wav";
};

class StartFailureTest : public VoiceRecorderTest, public ::testing::WithParamInterface<StartFailureCase> {};

TEST_P(StartFailureTest, LeavesNoRecorderDeviceOpenFileOrFile) {
    const StartFailureCase& c = GetParam();
    c.arrange(host, limited);
    {
        // A recorder made directly, outside ctx, shows the exact result code of Start.
        VoiceRecorder recorder(host, 1);
        EXPECT_EQ(recorder.Start(c.path), c.code);
        EXPECT_FALSE(recorder.IsRecording());
        // In the no-device case no capture device may exist, so it is checked only when one was
        // made.
        if (host.waveIn) {
            EXPECT_FALSE(host.waveIn->IsOpen());
            EXPECT_EQ(host.waveIn->Held(), 0u);
        }
        EXPECT_FALSE(fs::exists(RecordingPath()));
        // Nothing holds the name: the file can be made again at once.
        EXPECT_TRUE(files.Open(u"\\My Documents\\qel_rec.wav", OpenMode::CreateNew));
        // The file is removed again, so the CreateRecorder check below starts with no file.
        files.DeleteFile(u"\\My Documents\\qel_rec.wav");
    }
    // The setup runs a second time because the first attempt can use up the failure. In
    // particular, the failing allocation number is counted from allocations already made, and the
    // first attempt has advanced that count.
    c.arrange(host, limited);
    // When the start fails through ctx, no recorder is left behind.
    EXPECT_FALSE(CreateRecorder(ctx));
    EXPECT_FALSE(ctx.recorder);
    EXPECT_FALSE(fs::exists(RecordingPath()));
}

INSTANTIATE_TEST_SUITE_P(
    VoiceRecorder, StartFailureTest,
    ::testing::Values(
        StartFailureCase{"NoCaptureDevice", kRecorderNoDevice,
                         [](headless::HeadlessHost& h, SizeLimitedFiles&) { h.waveInOptions.noDevice = true; }},
        StartFailureCase{"NoMemoryForTheBuffers", kRecorderNoMemory,
                         [](headless::HeadlessHost& h, SizeLimitedFiles&) {
                             // Makes the very next allocation fail.
                             h.failAllocationNumber = h.allocations + 1;
                         }},
        StartFailureCase{"NoRoomForTheHeader", kRecorderNoFile,
                         [](headless::HeadlessHost&, SizeLimitedFiles& f) { f.limit = 45; }},
        StartFailureCase{"TheDeviceDoesNotOpen", kRecorderOpenFailed,
                         [](headless::HeadlessHost& h, SizeLimitedFiles&) { h.waveInOptions.failOpen = true; }},
        StartFailureCase{"TheDeviceDoesNotStart", kRecorderStartFailed,
                         [](headless::HeadlessHost& h, SizeLimitedFiles&) { h.waveInOptions.failStart = true; }}),
    [](const ::testing::TestParamInfo<StartFailureCase>& info) { return std::string(info.param.name); });

// The folder does not exist under the data root, so the file cannot be created, and the failed
// start must not leave the device open.
TEST_F(VoiceRecorderTest, AFileThatCannotBeCreatedIsCodeThree) {
    VoiceRecorder recorder(host, 1);
    EXPECT_EQ(recorder.Start(u"\\Nowhere\\qel_rec.wav"), kRecorderNoFile);
    EXPECT_FALSE(host.waveIn->IsOpen());
}

TEST_F(VoiceRecorderTest, ARecordingLeftFromBeforeIsReplaced) {
    WriteHostFile(RecordingPath(), std::vector<std::uint8_t>(5000, 0xEE));
    ASSERT_TRUE(CreateRecorder(ctx));
    Speak(100, 0);
    StopRecording(ctx);
    // 146 = 46 + 100. The old 5000-byte file is truncated; writing over it in place would have
    // kept its length.
    EXPECT_EQ(Recording().size(), 146u);
    // Destroying the recorder deletes its file.
    DestroyRecorder(ctx);
    EXPECT_FALSE(fs::exists(RecordingPath()));
}

TEST_F(VoiceRecorderTest, BuffersOfARecorderThatIsGoneAreIgnored) {
    ASSERT_TRUE(CreateRecorder(ctx));
    const std::uint32_t oldId = ctx.recorder->Id();
    // Two full buffers are handed back and their WaveInData events queued. They are not pumped
    // before the recorder is destroyed.
    Speak(2 * kRecorderBufferBytes, 0);  // two buffers handed back, their events queued
    DestroyRecorder(ctx);
    ASSERT_TRUE(CreateRecorder(ctx));
    EXPECT_NE(ctx.recorder->Id(), oldId);
    // One stamped by the new recorder for a buffer it never had.
    UiEvent stranger;
    stranger.kind = UiEventKind::WaveInData;
    stranger.a = 9;
    stranger.b = kRecorderBufferBytes;
    stranger.stamp = ctx.recorder->Id();
    host.PostEvent(stranger);
    // This delivers the two stale events stamped with the old id and the stranger; none of them
    // may be stored or reported.
    host.PumpPosted();
    EXPECT_TRUE(Notes(kRecordingProgress).empty());
    EXPECT_FALSE(IsCurrentRecording(ctx, oldId, false));
    EXPECT_EQ(host.waveIn->Held(), kRecorderBuffers);  // the new device keeps its own four
    StopRecording(ctx);
    // Nothing reached the new recording, so its file is the 46-byte header alone.
    EXPECT_EQ(Recording().size(), 46u);
    EXPECT_FALSE(OpenRecordingForPlayback(ctx));  // an empty recording cannot be played
}

TEST_F(VoiceRecorderTest, AFullDiskEndsTheRecordingWithAHeaderOfWhatWasWritten) {
    // The limit is 46 + 8192 + 100 = 8338: the header and the first buffer fit, but only 100 bytes
    // of the second.
    limited.limit = 46 + kRecorderBufferBytes + 100;
    ASSERT_TRUE(CreateRecorder(ctx));
    Speak(kRecorderBufferBytes, 0);
    host.PumpPosted();
    Speak(kRecorderBufferBytes, 8192);
    host.PumpPosted();
    // The short write ends the recording during event handling and closes the device without a
    // call to stop.
    EXPECT_FALSE(ctx.recorder->IsRecording());
    EXPECT_FALSE(host.waveIn->IsOpen());
    // 8292 bytes at 8000 bytes a second last 1036.5 ms, reported cut down to 1036.
    EXPECT_EQ(Notes(kRecordingEnded), (std::vector<std::int64_t>{1036}));
    EXPECT_EQ(Speak(100, 16384), 0u);  // nothing captured any more
    const std::vector<std::uint8_t> file = Recording();
    ASSERT_EQ(file.size(), 46u + 8292u);
    // The header is rewritten at the start of the file, within the limit, with dataSize 8292 and
    // riffSize 8330.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 46), ExpectedHeader(8330, 8292));
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 46, file.end()), Voice(8292));
    // A recording that already ended on its own can still be stopped, and the file it leaves opens
    // for playback.
    StopRecording(ctx);
    EXPECT_TRUE(OpenRecordingForPlayback(ctx));
}

TEST_F(VoiceRecorderTest, TheRecordingPlaysFromItsFirstSampleWhateverPlayedBefore) {
    ASSERT_TRUE(CreateRecorder(ctx));
    Speak(3000, 0);
    StopRecording(ctx);
    ASSERT_TRUE(OpenRecordingForPlayback(ctx));
    headless::NullWaveOut& out = *host.waveOut;
    // One buffer of the recording plays and then it pauses, so the player's position lies inside
    // the recording.
    PlayRecording(ctx, true);
    out.Complete(1);
    PlayRecording(ctx, false);
    // Something else plays from its middle meanwhile.
    testing::FakeSource other(100, 8000);
    // Another source takes the global player from 200 ms on, moving it away from the recording.
    ctx.globalPlayer->Setup(&other, 0);
    ctx.globalPlayer->Play(200, kNoEndLimit);
    out.Complete(2);
    ctx.globalPlayer->Stop();

    // Counts the bytes played so far, so only those played later are compared.
    const std::size_t before = out.Played().size();
    PlayRecording(ctx, true);
    // Completes buffers one at a time until none is left.
    while (out.Complete(1) == 1) {
    }
    const std::vector<std::uint8_t> played = out.Played();
    // The replay must give all 3000 bytes from the first one. It must not go on from where the
    // pause left off or from where the other source stopped.
    EXPECT_EQ(std::vector<std::uint8_t>(played.begin() + static_cast<std::ptrdiff_t>(before), played.end()),
              Voice(3000));
    // The device is opened again in the recording's format after the other source has used it.
    EXPECT_EQ(out.Formats().back(), RecordingFormat());
    // Pending playback notifications are handled before the recorder goes.
    host.PumpPosted();
    DestroyRecorder(ctx);
    EXPECT_EQ(ctx.globalPlayer->Source(), nullptr);  // the player forgot the recording
    EXPECT_FALSE(fs::exists(RecordingPath()));
}

TEST_F(VoiceRecorderTest, RecordsFromAlsaAcrossStartStopAndDestroy) {
    host.alsaNull = true;
    // The event sink stops each recording once six progress notifications have arrived.
    stopAfterBuffers = 6;
    for (int round = 0; round < 3; ++round) {
        // Notes left from an earlier round would meet the stop count at once.
        notes.clear();
        ASSERT_TRUE(CreateRecorder(ctx));
        // The capture thread fills buffers as fast as the null device gives
        // samples; the UI side stores them and gives them back until the stop.
        for (int step = 0; step < 5000 && ctx.recorder->IsRecording(); ++step) {
            host.PumpPosted();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(ctx.recorder->IsRecording());
        ASSERT_GE(Notes(kRecordingProgress).size(), 6u);
        // The capture thread may hand back more buffers before the stop takes effect, so only a
        // lower bound of 6 × 8192 = 49152 bytes is checked.
        const std::uint32_t data = ctx.recorder->DataBytes();
        EXPECT_GE(data, 6 * kRecorderBufferBytes);
        const std::vector<std::uint8_t> file = Recording();
        // The pad byte is added only when data is odd, which is what data & 1 gives.
        ASSERT_EQ(file.size(), 46u + data + (data & 1));
        // The data size fills the last four header bytes, offsets 42 to 45.
        EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 42, file.begin() + 46), Le32(data));
        DestroyRecorder(ctx);
        // Made and destroyed at once, while its thread may be capturing.
        ASSERT_TRUE(CreateRecorder(ctx));
        DestroyRecorder(ctx);
        // Drains events stamped for the recorders just destroyed; they must be dropped.
        host.PumpPosted();
    }
}

}  // namespace
}  // namespace vane
