// The MP3 and WAV sources over arbitrary bytes, also as the audio in front of
// an embedded courseware: open, read every block, seek to a few places and
// read on, play a range. A block that breaks the sources' promises (more than
// 1024 bytes, times that run backwards or past the duration) is a finding.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "audio/companion_mp3_source.h"
#include "audio/mp3_source.h"
#include "audio/wav_source.h"
#include "platform/span_file.h"

namespace {

void Require(bool promise) {
    if (!promise) std::abort();
}

// Reads up to maxBlocks blocks from where the source stands; each must start
// where the one before ended.
void ReadOn(vane::AudioSource& source, std::uint32_t from, std::uint32_t last, std::size_t maxBlocks) {
    std::array<std::byte, vane::kAudioBlockBytes> block{};
    for (std::size_t i = 0; i < maxBlocks; ++i) {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        const std::size_t bytes = source.Read(block, start, end);
        Require(bytes <= block.size() && start == from && start <= end && end <= last);
        if (bytes == 0) return;
        from = end;
    }
}

template <typename Source>
void Exercise(std::span<const std::uint8_t> bytes, std::uint64_t byteLimit, std::uint32_t extraSeek) {
    Source source;
    if (!source.OpenFile(std::make_unique<vane::SpanFile>(bytes), byteLimit)) return;
    const std::uint32_t duration = source.GetDuration(0);
    ReadOn(source, 0, duration, SIZE_MAX);
    for (std::uint32_t target : {duration / 2, duration, duration + 1000, extraSeek % (duration + 1), 0u}) {
        const std::uint32_t at = source.Seek(target);
        Require(at <= duration);
        ReadOn(source, at, duration, 8);
    }
    source.SetEndLimit(duration / 3);
    ReadOn(source, source.Seek(duration / 5), duration, SIZE_MAX);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::uint32_t extraSeek = size >= 4 ? static_cast<std::uint32_t>(data[0] | data[1] << 8 | data[2] << 16) : 0;
    Exercise<vane::Mp3Source>(bytes, vane::kWholeFile, extraSeek);
    Exercise<vane::WavSource>(bytes, vane::kWholeFile, extraSeek);
    vane::SpanFile container(bytes);
    if (const std::optional<std::uint64_t> audio = vane::AudioBytesBeforeEmbeddedCourse(container))
        Exercise<vane::Mp3Source>(bytes, *audio, extraSeek);
    return 0;
}
