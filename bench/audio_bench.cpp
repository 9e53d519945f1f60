// MP3 playback costs, on a minute of music-like sound encoded by lame at
// 128 kbit/s and an hour made of sixty copies of it:
// - decoding through Mp3Source against libmpg123's plain decoding loop over
//   the same bytes in memory (the floor of any decoding with it);
// - opening the hour (the frame scan) against reading its bytes in the same
//   4096-byte pieces;
// - seeking to the end of the hour after opening it;
// - opening a gibibyte of the smallest frames (24 bytes each) against
//   reading its bytes, the frame table's share of the file, and seeking in it;
// - the CPU share of playing through the player at a paced headless device.

#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/mp3_source.h"
#include "audio/wave_player.h"
#include "bench/against_floor.h"
#include "platform/headless/null_wave_out.h"
#include "platform/posix/posix_files.h"
#include "platform/span_file.h"

namespace vane {
namespace {

using Bytes = std::vector<std::uint8_t>;
// With a one-minute recording, sixty back-to-back copies make the hour.
constexpr int kMinuteCopies = 60;

// 16-bit stereo at 44.1 kHz: a tone that changes every half second, with noise.
void WriteMusicLikeWav(const std::filesystem::path& file, int seconds) {
    constexpr std::uint32_t kRate = 44100;
    // One frame is a left and right sample pair: 60 s gives 2,646,000 frames and 5,292,000
    // samples.
    const std::uint32_t frames = kRate * static_cast<std::uint32_t>(seconds);
    std::vector<std::int16_t> samples(frames * 2);
    std::uint32_t noise = 1;
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The pitch changes every 22050 frames through seven multiples of 220 Hz; for example,
        // frame 30000 gives 30000 / 22050 = 1, so 220 × 2 = 440 Hz.
        const double hz = 220.0 * (1 + (i / (kRate / 2)) % 7);
        // A 32-bit linear congruential step; its top 12 bits minus 2048 add noise from -2048 to
        // 2047, so the peak of 11047 stays within 16 bits.
        noise = noise * 1664525 + 1013904223;
        const double s = 9000 * std::sin(2 * M_PI * hz * i / kRate) + static_cast<double>(noise >> 20) - 2048;
        samples[2 * i] = static_cast<std::int16_t>(s);
        // The right channel is the left at 70 %, so the two channels differ.
        samples[2 * i + 1] = static_cast<std::int16_t>(s * 0.7);
    }
    std::ofstream out(file, std::ios::binary);
    auto put = [&](std::uint32_t v, int bytes) {
        for (int b = 0; b < bytes; ++b) out.put(static_cast<char>(v >> (8 * b)));
    };
    // Four bytes per frame: two channels of 16 bits.
    const std::uint32_t dataBytes = frames * 4;
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // sound data.
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    // The fmt chunk: 16 bytes long, format 1 (PCM), 2 channels, the rate, bytes per second (rate ×
    // 4), 4 bytes per frame and 16 bits per sample.
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(kRate, 4);
    put(kRate * 4, 4);
    put(4, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataBytes));
}

Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The minute and the hour, made once per run in a temporary folder.
struct Recordings {
    std::filesystem::path folder;
    Bytes minute;
    std::filesystem::path hour;  // file name in folder
    bool ok = false;

    Recordings() {
        // The process id keeps concurrent runs in separate folders.
        folder = std::filesystem::temp_directory_path() / ("vane-bench-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        WriteMusicLikeWav(folder / "minute.wav", 60);
        // Without the information frame, so that copies join into one stream.
        const std::string lame = "lame --quiet -t -b 128 '" + (folder / "minute.wav").string() + "' '" +
                                 (folder / "minute.mp3").string() + "'";
        // When lame is missing or fails, ok stays false and every benchmark that needs the
        // recordings skips itself.
        if (std::system(lame.c_str()) != 0) return;
        minute = ReadFile(folder / "minute.mp3");
        hour = folder / "hour.mp3";
        std::ofstream out(hour, std::ios::binary);
        for (int i = 0; i < kMinuteCopies; ++i)
            out.write(reinterpret_cast<const char*>(minute.data()), static_cast<std::streamsize>(minute.size()));
        // Both a non-empty minute and a stream with no write error are needed.
        ok = !minute.empty() && static_cast<bool>(out);
    }
    ~Recordings() {
        std::error_code ignored;
        // The error_code overload keeps cleanup at program exit from throwing.
        std::filesystem::remove_all(folder, ignored);
    }
};

Recordings& Made() {
    // A function-local static is made on first use only, so the recordings are encoded at most
    // once per run and removed when the program exits.
    static Recordings recordings;
    return recordings;
}

std::unique_ptr<Mp3Source> OpenInMemory(const Bytes& bytes) {
    auto source = std::make_unique<Mp3Source>();
    // Returns null when the bytes do not open as MP3.
    if (!source->OpenFile(std::make_unique<SpanFile>(bytes))) return nullptr;
    return source;
}

std::size_t DecodeThroughSource(const Bytes& bytes) {
    std::unique_ptr<Mp3Source> source = OpenInMemory(bytes);
    std::array<std::byte, kAudioBlockBytes> block{};
    std::size_t total = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    while (const std::size_t n = source->Read(block, start, end)) total += n;
    return total;
}

std::size_t DecodeWithLibmpg123(const Bytes& bytes) {
    int error = 0;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    // Gapless handling is removed and messages are silenced, and the whole file is fed in one
    // call, so the loop below does nothing but decode frames.
    mpg123_param(decoder, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_open_feed(decoder);
    mpg123_feed(decoder, bytes.data(), bytes.size());
    std::size_t total = 0;
    for (;;) {
        off_t frame = 0;
        unsigned char* audio = nullptr;
        std::size_t audioBytes = 0;
        const int result = mpg123_decode_frame(decoder, &frame, &audio, &audioBytes);
        // A format change is announced before the first audio and decoding goes on; any other
        // result but OK ends the loop.
        if (result == MPG123_NEW_FORMAT) continue;
        if (result != MPG123_OK) break;
        // Keeps the decoded audio observable so the compiler cannot drop the decoding.
        benchmark::DoNotOptimize(audio);
        total += audioBytes;
    }
    mpg123_delete(decoder);
    return total;
}

void DecodeMinuteAgainstLibmpg123(benchmark::State& state) {
    if (!Made().ok) return state.SkipWithError("lame could not make the recording");
    const Bytes& minute = Made().minute;
    // The first lambda is timed as the operation and the second as the floor, so the ratio is
    // Mp3Source's time over libmpg123's.
    TimeAgainstFloor(state, [&] { benchmark::DoNotOptimize(DecodeThroughSource(minute)); },
                     [&] { benchmark::DoNotOptimize(DecodeWithLibmpg123(minute)); });
}
BENCHMARK(DecodeMinuteAgainstLibmpg123)->Unit(benchmark::kMillisecond);

posix::PosixFileSystem HostFiles() {
    // Device paths such as "\hour.mp3" are looked up in the recordings folder.
    return posix::PosixFileSystem(posix::DevicePathMap(posix::DeviceRoots{Made().folder, {}}));
}

void OpenHourAgainstReadingIt(benchmark::State& state) {
    if (!Made().ok) return state.SkipWithError("lame could not make the recording");
    posix::PosixFileSystem files = HostFiles();
    std::size_t frames = 0;
    TimeAgainstFloor(
        state,
        [&] {
            Mp3Source source;
            source.OpenFile(files.Open(u"\\hour.mp3", OpenMode::ReadExisting));
            // The frame count found by the scan that opening performs is reported as a counter.
            frames = source.FrameCount();
        },
        [&] {
            FileHandle file = files.Open(u"\\hour.mp3", OpenMode::ReadExisting);
            std::array<std::uint8_t, 4096> piece{};
            while (file->Read(piece.data(), piece.size()) > 0) benchmark::DoNotOptimize(piece.data());
        });
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(OpenHourAgainstReadingIt)->Unit(benchmark::kMillisecond);

void SeekToTheEndOfTheHour(benchmark::State& state) {
    if (!Made().ok) return state.SkipWithError("lame could not make the recording");
    posix::PosixFileSystem files = HostFiles();
    Mp3Source source;
    source.OpenFile(files.Open(u"\\hour.mp3", OpenMode::ReadExisting));
    // One second before the end.
    const std::uint32_t nearEnd = source.DurationMs() - 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.Seek(nearEnd));
        // In an hour of 3,600,000 ms, nearEnd is 3,599,000, so this lands at 1,799,000 ms.
        benchmark::DoNotOptimize(source.Seek(nearEnd - 1800000));  // and back to the middle
    }
    state.counters["duration_ms"] = source.DurationMs();
    // kIsRate with kInvert turns the count of seeks into seconds per seek.
    state.counters["seeks"] = benchmark::Counter(static_cast<double>(state.iterations() * 2),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SeekToTheEndOfTheHour)->Unit(benchmark::kMicrosecond);

// A gibibyte of MPEG-2 layer III frames at 8 kbit/s and 24 kHz: 24 bytes
// each, silent; made once per run, only when its benchmark runs.
struct TinyFrames {
    static constexpr std::uint64_t kBytes = std::uint64_t{1} << 30;
    static constexpr std::size_t kFrameBytes = 24;
    bool ok = false;

    TinyFrames() {
        // Only the first four bytes are set; the other twenty stay zero.
        std::array<std::uint8_t, kFrameBytes> frame{0xFF, 0xF3, 0x14, 0xC0};
        Bytes chunk;
        // (1 << 20) / 24 is 43690 frames, 1,048,560 bytes: a whole number of frames just under a
        // mebibyte.
        for (std::size_t i = 0; i < (std::size_t{1} << 20) / kFrameBytes; ++i)
            chunk.insert(chunk.end(), frame.begin(), frame.end());
        // Made() creates the folder, and the recordings with it, if no earlier benchmark has done
        // so.
        std::ofstream out(Made().folder / "tiny.mp3", std::ios::binary);
        // Only whole chunks are written: 1024 fit, giving 1,073,725,440 bytes, 16,384 short of a
        // gibibyte, so the file never ends mid-frame.
        for (std::uint64_t written = 0; written + chunk.size() <= kBytes; written += chunk.size())
            out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
        ok = static_cast<bool>(out);
    }
};

TinyFrames& MadeTiny() {
    static TinyFrames tiny;
    return tiny;
}

void OpenGibibyteOfTinyFramesAgainstReadingIt(benchmark::State& state) {
    if (!MadeTiny().ok) return state.SkipWithError("the file of tiny frames could not be written");
    posix::PosixFileSystem files = HostFiles();
    std::uint64_t frames = 0;
    std::size_t tableBytes = 0;
    std::uint64_t fileBytes = 0;
    TimeAgainstFloor(
        state,
        [&] {
            Mp3Source source;
            source.OpenFile(files.Open(u"\\tiny.mp3", OpenMode::ReadExisting));
            frames = source.FrameCount();
            tableBytes = source.FrameTableBytes();
        },
        [&] {
            FileHandle file = files.Open(u"\\tiny.mp3", OpenMode::ReadExisting);
            std::array<std::uint8_t, 4096> piece{};
            // Reset on each iteration so the counter holds the size of one file, not a sum.
            fileBytes = 0;
            while (const std::size_t n = file->Read(piece.data(), piece.size())) {
                benchmark::DoNotOptimize(piece.data());
                fileBytes += n;
            }
        });
    state.counters["frames"] = static_cast<double>(frames);
    // The memory of the frame table over the file's size.
    state.counters["table_share_of_file"] = static_cast<double>(tableBytes) / static_cast<double>(fileBytes);
}
// Three iterations, since each one reads the gibibyte twice.
BENCHMARK(OpenGibibyteOfTinyFramesAgainstReadingIt)->Iterations(3)->Unit(benchmark::kMillisecond);

void SeekInTheGibibyteOfTinyFrames(benchmark::State& state) {
    if (!MadeTiny().ok) return state.SkipWithError("the file of tiny frames could not be written");
    posix::PosixFileSystem files = HostFiles();
    Mp3Source source;
    source.OpenFile(files.Open(u"\\tiny.mp3", OpenMode::ReadExisting));
    const std::uint32_t nearEnd = source.DurationMs() - 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.Seek(nearEnd));
        // Halfway through the file.
        benchmark::DoNotOptimize(source.Seek(nearEnd / 2));
    }
    state.counters["seeks"] = benchmark::Counter(static_cast<double>(state.iterations() * 2),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SeekInTheGibibyteOfTinyFrames)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
    timespec t{};
    // CPU time of the whole process, so the refills on the device's thread count too.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Thirty seconds of the minute played through the player at ten times real
// time; the CPU time over the sound's time is the share of one core that
// real-time playback takes.
void PlaybackCpuShare(benchmark::State& state) {
    if (!Made().ok) return state.SkipWithError("lame could not make the recording");
    constexpr std::uint32_t kPlayedMs = 30000;
    constexpr double kPace = 10;
    double cpu = 0;
    for (auto _ : state) {
        std::unique_ptr<Mp3Source> source = OpenInMemory(Made().minute);
        headless::NullWaveOutOptions options;
        options.pace = headless::WaveOutPace::Paced;
        options.speedFactor = kPace;
        options.keepPlayed = false;
        std::atomic<bool> ended{false};
        // Fifty buffers; the callback runs on the device's thread, and once ended is true it stays
        // true.
        WavePlayer player(50, std::make_unique<headless::NullWaveOut>(options),
                          [&](std::uint32_t code, std::uint32_t, std::uint32_t) { ended = ended || code == kPlayerEnd; });
        const double before = ProcessCpuSeconds();
        player.Setup(source.get(), 0);
        // Queues the buffers paused from 0 with a 30000 ms end limit; Resume then starts them.
        player.Play(0, kPlayedMs);
        player.Resume();
        while (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Measured before Stop, so closing the device is not counted.
        cpu += ProcessCpuSeconds() - before;
        // Once Stop returns, no refill touches the source; the player, declared later, is
        // destroyed before the source.
        player.Stop();
    }
    state.counters["cpu_share_of_real_time"] =
        cpu / (static_cast<double>(state.iterations()) * kPlayedMs / 1000.0);
}
BENCHMARK(PlaybackCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vane
