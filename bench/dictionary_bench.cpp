// The dictionary on a writer-made dictionary of about 100,000 headwords
// (shared prefixes, some capitalised, some Chinese):
// - FindWord over a fixed mix of words, prefixes, longer texts and misses,
//   against std::lower_bound over the same keys sorted in memory;
// - words typed letter by letter into the dictionary screen at VGA on the
//   headless host (the word list following the box and its repaint), per
//   keystroke against lower_bound; median and worst keystroke reported.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/against_floor.h"
#include "bench/bench_device.h"
#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "course/course_ref.h"
#include "course/dictionary/dictionary.h"
#include "course/dictionary/dictionary_lookup.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/dictionary_screen.h"
#include "tools/qelgen/dictionary_builder.h"

namespace vane {
namespace {

// Twenty syllables; a headword is built from three of them plus one of the first twelve, giving 20
// × 20 × 20 × 12 = 96,000 Latin words before duplicates are dropped.
constexpr std::u16string_view kSyllables[] = {u"ab", u"con", u"de", u"ex", u"in", u"pro", u"re",
                                              u"sub", u"tra", u"un", u"ver", u"ment", u"tion",
                                              u"al", u"ly", u"er", u"ing", u"ous", u"ive", u"ness"};
// Every character here is a single char16_t, so pairing each one with each other one adds 18 × 18
// = 324 two-character headwords.
constexpr std::u16string_view kChinese = u"学习词典发音单词句子阅读听力考试练习";

// About 100,000 distinct headwords, sorted as the writer wants them.
std::vector<std::u16string> Headwords() {
    std::vector<std::u16string> words;
    const std::size_t n = std::size(kSyllables);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b)
            for (std::size_t c = 0; c < n; ++c)
                for (std::size_t d = 0; d < 12; ++d) {
                    std::u16string word = std::u16string(kSyllables[a]) + std::u16string(kSyllables[b]) +
                                          std::u16string(kSyllables[c]) + std::u16string(kSyllables[d]);
                    // When the four syllable indices sum to a multiple of nine, 32 is subtracted
                    // from the first letter, which makes that ASCII lowercase letter uppercase.
                    // For example, a=0, b=0, c=0, d=9 turns "abababer" into "Abababer".
                    if ((a + b + c + d) % 9 == 0) word[0] = static_cast<char16_t>(word[0] - 32);
                    words.push_back(std::move(word));
                }
    for (std::size_t i = 0; i < kChinese.size(); ++i)
        for (std::size_t j = 0; j < kChinese.size(); ++j)
            words.push_back(std::u16string{kChinese[i], kChinese[j]});
    // The sort compares raw char16_t values, so capitalised words come before lowercase ones and
    // the Chinese pairs come last. LowerBound relies on this order. std::unique then drops strings
    // that more than one syllable or character choice produced.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// The fixed mix of texts looked up: words, prefixes, longer texts, misses.
std::vector<std::u16string> LookUpMix(const std::vector<std::u16string>& words) {
    std::vector<std::u16string> mix;
    // The step is a sixty-fourth of the list, so about 65 headwords are sampled and each one
    // yields four texts. For a two-character Chinese word, substr(0, 4) is the whole word.
    // Prefixing "zz" sorts the text after every Latin headword, so that text is a miss.
    for (std::size_t i = 0; i < words.size(); i += words.size() / 64) {
        mix.push_back(words[i]);
        mix.push_back(words[i].substr(0, 4));
        mix.push_back(words[i] + u"s");
        mix.push_back(u"zz" + words[i]);
    }
    return mix;
}

// The position is returned only so that callers can add it up and keep the search from being
// optimised away.
std::size_t LowerBound(const std::vector<std::u16string>& words, std::u16string_view text) {
    return static_cast<std::size_t>(std::lower_bound(words.begin(), words.end(), text) - words.begin());
}

// A device with the dictionary chosen in qel.cfg and the dictionary screen up.
struct DictionaryDevice : bench::BenchDevice {
    // The base class has already made the root folder and host, and words has been filled by its
    // initialiser, before this body runs. The body builds one definition per headword, writes the
    // courseware and opens it through the selection and a mode switch.
    DictionaryDevice() {
        qelgen::DictionaryPlan plan;
        for (const std::u16string& headword : words) {
            qelgen::DictWord word;
            word.headword = headword;
            word.fields.definitions = {u"n. " + headword};
            plan.words.push_back(std::move(word));
        }
        qelgen::CoursewarePlan course;
        course.title = u"Bench";
        course.encoding = 3;
        const std::filesystem::path path = root / "My Documents" / "bench.qel";
        Write(path, qelgen::BuildDictionary(course, plan).bytes);
        ready = SetUpMainWindow(ctx, u"");
        CourseRef ref;
        auto block = AccessDictionarySelection(ctx);
        // Each step runs only if the previous one succeeded, so ready is true only when the
        // courseware reference is made, stored in the selection, the switch completes and a
        // dictionary is present.
        ready = ready && block && MakeCourseRef(files.Map().ToDevice(path), kCourseRefRecordSlot, ref) &&
                AccessDictionarySelection(ctx, *block, {&ref, nullptr, nullptr, nullptr}) &&
                SwitchMode(ctx, kDictionaryScreen, 0, 0) == kSwitchDone && ctx.dictionary;
        RenderBackBuffer(ctx);
    }

    std::vector<std::u16string> words = Headwords();
    bool ready = false;
};

// A function-local static, so the costly device is built once, outside any timing, and both
// benchmarks share it. Its temporary root is removed when the program exits.
DictionaryDevice& Device() {
    static DictionaryDevice device;
    return device;
}

void BM_FindWordAgainstLowerBound(benchmark::State& state) {
    DictionaryDevice& device = Device();
    if (!device.ready) {
        state.SkipWithError("the dictionary did not open");
        return;
    }
    Dictionary& dictionary = device.ctx.dictionary->slots[0].dictionary;
    const std::vector<std::u16string> mix = LookUpMix(device.words);
    // Both sides add into found, so neither loop's work can be discarded.
    std::size_t found = 0;
    TimeAgainstFloor(
        state,
        [&] {
            for (const std::u16string& text : mix) {
                DictMatch match;
                found += FindWord(dictionary, match, text) ? 1 : 0;
            }
        },
        [&] {
            for (const std::u16string& text : mix) found += LowerBound(device.words, text);
        });
    benchmark::DoNotOptimize(found);
    state.counters["headwords"] = static_cast<double>(device.words.size());
    state.counters["texts"] = static_cast<double>(mix.size());
}
BENCHMARK(BM_FindWordAgainstLowerBound)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeAgainstLowerBound(benchmark::State& state) {
    DictionaryDevice& device = Device();
    if (!device.ready) {
        state.SkipWithError("the dictionary did not open");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const std::vector<std::u16string> mix = LookUpMix(device.words);
    std::vector<double> keystrokes;
    Clock::duration typed{};
    Clock::duration floor{};
    std::size_t found = 0;
    for (auto _ : state) {
        // Stepping by four takes only the first text of each group, which is the sampled headword
        // itself.
        for (std::size_t w = 0; w < mix.size(); w += 4) {
            const std::u16string& word = mix[w];
            // Each prefix, from one character to the whole word, stands for one keystroke typed
            // into the box.
            for (std::size_t n = 1; n <= word.size(); ++n) {
                const std::u16string_view text(word.data(), n);
                const auto start = Clock::now();
                // Only this span is charged to the keystroke: the entry change, plus a repaint
                // whenever the call returns 0.
                if (OnWordEntryChanged(device.ctx, text) == 0) RenderBackBuffer(device.ctx);
                const auto middle = Clock::now();
                found += LowerBound(device.words, text);
                const auto end = Clock::now();
                keystrokes.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
                typed += middle - start;
                floor += end - middle;
            }
        }
    }
    benchmark::DoNotOptimize(found);
    std::sort(keystrokes.begin(), keystrokes.end());
    state.counters["ratio"] = static_cast<double>(typed.count()) / static_cast<double>(floor.count());
    // With an even count this takes the upper of the two middle samples.
    state.counters["median_us"] = keystrokes[keystrokes.size() / 2];
    state.counters["worst_us"] = keystrokes.back();
    state.counters["keystrokes"] = static_cast<double>(keystrokes.size());
}
// Samples from all three passes go into one list, so the median and worst are taken over three
// times the keystrokes.
BENCHMARK(BM_KeystrokeAgainstLowerBound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vane
