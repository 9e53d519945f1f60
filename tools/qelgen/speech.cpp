/*
 * Turns a list of sentences into one MP3 and returns where each sentence's speech starts and how
 * long it lasts. espeak-ng speaks each sentence into its own WAV in a scratch folder, and the
 * 16-bit mono PCM is taken out of that file. The PCM is rounded up to whole tenths of a second,
 * followed by the pause, and appended to one buffer; every sentence must come back at the same
 * sample rate. The buffer gets a new WAV header and is encoded by lame, and only then is it copied
 * to the destination. The scratch folder and its files are removed when the function returns.
 */
#include "tools/qelgen/speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/qelgen/byte_writer.h"
#include "tools/qelgen/demo.h"

// posix_spawnp is handed environ, so the spawned programs inherit the current environment.
extern char** environ;

namespace vane::qelgen {
namespace {

constexpr const char* kVoice = "en-us";
constexpr const char* kWordsPerMinute = "140";
constexpr const char* kMp3Bitrate = "48";

// A folder of our own for the intermediate files, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelgen-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why it gets pattern.data(). On failure
        // path_ stays empty; SpeakToMp3 checks for this, and the destructor then skips removal.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // The error_code overload of remove_all reports failures here instead of throwing from a
        // destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs a program found on PATH with its arguments and waits; true when it exits 0.
bool Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // The pointers point into arguments, which outlives the spawn. The null pointer ends the list,
    // as an argv array must.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // Waiting starts again when a signal interrupts it; any other waitpid error counts as failure.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The demo speaks English only: ASCII text, else nullopt.
std::optional<std::string> Ascii(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) {
        // Any unit at or above 0x80, including either half of a surrogate pair, rejects the whole
        // sentence.
        if (c >= 0x80) return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
    // Little-endian: the bytes 01 02 03 04 read as 0x04030201.
    return static_cast<std::uint32_t>(b[at]) | b[at + 1] << 8 | b[at + 2] << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

// The 16-bit mono PCM of a WAV file and its rate; empty when it is not that.
struct Pcm {
    std::uint32_t rate = 0;
    Bytes data;
};

std::optional<Pcm> ReadMonoWav(const Bytes& wav) {
    if (wav.size() < 12 || std::string(wav.begin(), wav.begin() + 4) != "RIFF" ||
        std::string(wav.begin() + 8, wav.begin() + 12) != "WAVE")
        return std::nullopt;
    Pcm pcm;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::string id(wav.begin() + static_cast<std::ptrdiff_t>(at), wav.begin() + static_cast<std::ptrdiff_t>(at + 4));
        // espeak-ng writing to a file leaves the data size open; it runs to the end.
        const std::size_t size = std::min<std::size_t>(Le32(wav, at + 4), wav.size() - at - 8);
        // Chunks other than fmt and data are skipped.
        if (id == "fmt " && size >= 16) {
            // Only format tag 1 (PCM), one channel and 16 bits per sample are accepted; any other
            // layout fails.
            if (Le16(wav, at + 8) != 1 || Le16(wav, at + 10) != 1 || Le16(wav, at + 22) != 16) return std::nullopt;
            pcm.rate = Le32(wav, at + 12);
            format = true;
        } else if (id == "data") {
            pcm.data.assign(wav.begin() + static_cast<std::ptrdiff_t>(at + 8),
                            wav.begin() + static_cast<std::ptrdiff_t>(at + 8 + size));
            break;
        }
        // A chunk with an odd size is followed by one pad byte, which is skipped as well.
        at += 8 + size + (size & 1);
    }
    // The loop stops at data, so a data chunk that comes before fmt leaves format false and fails
    // as well.
    if (!format || pcm.rate == 0 || pcm.data.empty()) return std::nullopt;
    // Dropping an odd trailing byte leaves only whole 16-bit samples.
    pcm.data.resize(pcm.data.size() & ~std::size_t{1});
    return pcm;
}

// A 16-bit mono WAV file of the samples.
Bytes MonoWav(const Bytes& samples, std::uint32_t rate) {
    ByteWriter out;
    out.Ascii("RIFF");
    // 36 counts the bytes from "WAVE" to the samples: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk header.
    out.U32(static_cast<std::uint32_t>(36 + samples.size()));
    out.Ascii("WAVEfmt ");
    out.U32(16);
    out.U16(1);  // PCM
    out.U16(1);  // mono
    out.U32(rate);
    // Byte rate and block align follow from 2 bytes per sample on one channel.
    out.U32(rate * 2);
    out.U16(2);
    out.U16(16);
    out.Ascii("data");
    out.U32(static_cast<std::uint32_t>(samples.size()));
    out.Raw(samples);
    return out.Finish().bytes;
}

}  // namespace

std::optional<std::vector<SpokenSentence>> SpeakToMp3(std::span<const std::u16string> sentences,
                                                      const std::filesystem::path& mp3) {
    const ScratchFolder scratch;
    if (scratch.Path().empty()) return std::nullopt;
    std::vector<SpokenSentence> spoken;
    Bytes all;
    std::uint32_t rate = 0;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const std::filesystem::path wav = scratch.Path() / (std::to_string(i) + ".wav");
        const std::optional<std::string> text = Ascii(sentences[i]);
        if (!text || !Run({"espeak-ng", "-v", kVoice, "-s", kWordsPerMinute, "-w", wav.string(), *text}))
            return std::nullopt;
        const std::optional<Pcm> pcm = ReadMonoWav(ReadFile(wav));
        // The sentences are joined as raw samples, so a change of rate between two of them fails
        // the whole call.
        if (!pcm || (rate != 0 && pcm->rate != rate)) return std::nullopt;
        rate = pcm->rate;
        // Whole tenths of a second, so that the sentence table's times are exact.
        const std::size_t tenth = 2 * static_cast<std::size_t>(rate / 10);
        // At 22050 Hz, rate/10 is 2205 samples, so tenth is 4410 bytes. The check keeps each
        // start, all.size()/tenth, within 16 bits.
        if (tenth == 0 || all.size() / tenth > 0xFFFE) return std::nullopt;
        // Rounds up to whole tenths: 5000 bytes become 8820 when tenth is 4410.
        const std::size_t speech = (pcm->data.size() + tenth - 1) / tenth * tenth;
        spoken.push_back({static_cast<std::uint16_t>(all.size() / tenth),
                          static_cast<std::uint32_t>(pcm->data.size() / 2 * 1000 / rate)});
        all.insert(all.end(), pcm->data.begin(), pcm->data.end());
        // Zeros fill the rounding gap and then the 500 ms pause (5 tenths), so the next sentence
        // also starts on a whole tenth.
        all.resize(all.size() + (speech - pcm->data.size()) + tenth * (kSpokenPauseMs / 100), 0);
    }
    const std::filesystem::path wav = scratch.Path() / "all.wav";
    // With no sentences the loop never runs, and the WAV holds only a header with rate 0.
    if (!WriteFileBytes(wav, MonoWav(all, rate))) return std::nullopt;
    const std::filesystem::path encoded = scratch.Path() / "all.mp3";
    if (!Run({"lame", "--quiet", "-m", "m", "-b", kMp3Bitrate, wav.string(), encoded.string()}))
        return std::nullopt;
    std::error_code error;
    // The copy happens only after lame succeeds and replaces any existing file; a failure lands in
    // error instead of throwing.
    std::filesystem::copy_file(encoded, mp3, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return std::nullopt;
    return spoken;
}

}  // namespace vane::qelgen
