// Seeds for the text target: a byte of font choices, a byte of format flags,
// then a text in UTF-16LE, for texts of each script the fonts draw, and
// transcriptions longer than a line, whose bytes make the text.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/marked_text.h"
#include "fuzz/seed_writer.h"

int main(int argc, char** argv) {
    struct Seed {
        std::uint8_t fonts;
        std::uint8_t format;
        std::u16string text;
    };
    const std::vector<Seed> seeds = {
        {0x00, 0x20, u"Hello, world"},
        {0x05, 0x29, u"한국어 문장입니다"},
        {0x09, 0x0A, u"Русский текст"},
        {0x0E, 0x0C, u"唐诗三百首 (tángshī)"},
        {0x13, 0x21, u"ˈfəʊnɪm\n"},
        {0x01, 0x08, {u'a', 0xD83D, 0xDE00, u'b', 0xD800, 0x0001, 0x007F}},
        {0x04, 0x01, std::u16string(300, u'가')},
    };
    return vane::fuzz::RunSeeder(argc, argv, [&seeds](const vane::fuzz::SeedSink& write) {
        int n = 0;
        for (const Seed& seed : seeds) {
            std::vector<std::uint8_t> bytes = {seed.fonts, seed.format};
            for (const char16_t c : seed.text) {
                bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(c >> 8));
            }
            if (!write("text" + std::to_string(n++), bytes)) return false;
        }
        for (const auto& transcription : {vane::fuzz::LongTranscription(), vane::fuzz::DenselyMarkedTranscription()}) {
            std::vector<std::uint8_t> bytes = {0x00, 0x00};
            bytes.insert(bytes.end(), transcription.begin(), transcription.end());
            if (!write("text" + std::to_string(n++), bytes)) return false;
        }
        return true;
    });
}
