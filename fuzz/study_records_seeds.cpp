// Seeds for the query history and vocabulary book: qel.cfg images holding
// records the program's own code built and saved, full ones, and short ones.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/study_records.h"
#include "fuzz/seed_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The records laid into a fresh qel.cfg image at their offsets.
Bytes ImageOf(const vane::StudyRecords& records) {
    // A zero-filled image of kSize bytes, marker at byte 0, with each record at its fixed offset.
    Bytes image(vane::config::kSize, 0);
    image[0] = vane::config::kMarker;
    const vane::QueryHistoryBytes history = vane::EncodeQueryHistory(records.history);
    std::copy(history.begin(), history.end(), image.begin() + vane::config::kQueryHistoryOffset);
    // Used bytes and word count are stored as 16-bit values, low byte first; 0x0123 becomes 0x23
    // then 0x01.
    image[vane::config::kVocabularyUsedOffset] = static_cast<std::uint8_t>(records.book.usedBytes);
    image[vane::config::kVocabularyUsedOffset + 1] = static_cast<std::uint8_t>(records.book.usedBytes >> 8);
    image[vane::config::kVocabularyCountOffset] = static_cast<std::uint8_t>(records.book.wordCount);
    image[vane::config::kVocabularyCountOffset + 1] = static_cast<std::uint8_t>(records.book.wordCount >> 8);
    std::copy(records.book.data.begin(), records.book.data.end(), image.begin() + vane::config::kVocabularyDataOffset);
    return image;
}

// Word i is "word", then the letter i mod 26, then i/26+1 x's. Every word with i mod 7 == 3 gains
// a leading 词, and every word with i mod 5 == 1 has its first unit set to W. For i = 27 this gives
// "wordbxx", and for i = 31 it gives "Wwordfxx", where W replaced the 词.
vane::StudyRecords Filled(std::size_t words) {
    vane::StudyRecords records;
    vane::LoadVocabularyBook(nullptr, records.book);
    for (std::size_t i = 0; i < words; ++i) {
        std::u16string word = u"word" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                              std::u16string(i / 26 + 1, u'x');
        if (i % 7 == 3) word = u"词" + word;
        if (i % 5 == 1) word[0] = u'W';
        vane::AddToQueryHistory(records.history, word);
        vane::AddWordToBook(records.book, word);
    }
    return records;
}

}  // namespace

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& write) {
        // For 400 words, the last one (i = 399) carries 399/26+1 = 16 x's.
        const Bytes small = ImageOf(Filled(6));
        const Bytes full = ImageOf(Filled(400));
        // "short" keeps only the first 4700 bytes of the small image.
        return write("small", small) && write("full", full) && write("fresh", ImageOf(Filled(0))) &&
               write("short", Bytes(small.begin(), small.begin() + 4700));
    });
}
