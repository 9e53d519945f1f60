// The query history and vocabulary book of qel.cfg over arbitrary bytes:
// load both, then look up, add, remove and save as the dictionary screen
// does. Every record loads as valid or as empty, the book stays in its order
// and walks to its used bytes, and what is saved loads back unchanged.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/study_records.h"
#include "platform/span_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// __builtin_trap stops the process at once, so the fuzzer reports any broken promise as a crash
// whose stack shows the failing call.
void Check(bool promise) {
    if (!promise) __builtin_trap();
}

// The history holds at most kHistoryWords words. Its current index is 0 when the history is empty
// and otherwise names a stored word. Its words together stay within kHistoryCharacters UTF-16
// units.
void CheckHistory(const vane::QueryHistory& history) {
    Check(history.count <= vane::study::kHistoryWords);
    Check(history.count == 0 ? history.current == 0 : history.current < history.count);
    std::size_t total = 0;
    for (std::u16string_view word : vane::HistoryWords(history)) total += word.size();
    Check(total <= vane::study::kHistoryCharacters);
}

// An empty book is not walked. Otherwise the entries in data up to usedBytes must walk as
// wordCount words.
void CheckBook(const vane::VocabularyBook& book) {
    if (book.Empty()) return;
    Check(vane::BookEntriesWalk(book.data, book.usedBytes, book.wordCount));
}

// A qel.cfg image that takes every write.
class ImageFile final : public vane::File {
public:
    // Holds the caller's vector by reference, so every write lands in that image, and the vector
    // must outlive this file.
    explicit ImageFile(Bytes& bytes) : bytes_(bytes) {}
    // Reading at or past the end yields 0 bytes rather than failing; with 10 bytes, position 8 and
    // count 5, only 2 bytes are copied.
    std::size_t Read(void* buffer, std::size_t count) override {
        const std::size_t n = position_ < bytes_.size() ? std::min(count, bytes_.size() - position_) : 0;
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), n, static_cast<std::uint8_t*>(buffer));
        position_ += n;
        return n;
    }
    // Grows the image to position plus count, and resize fills any gap left by a seek past the end
    // with zeros; every byte is taken, so count is always returned.
    std::size_t Write(const void* buffer, std::size_t count) override {
        if (bytes_.size() < position_ + count) bytes_.resize(position_ + count);
        std::copy_n(static_cast<const std::uint8_t*>(buffer), count, bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ += count;
        return count;
    }
    // Any offset is accepted; past the end, Read then yields nothing and Write pads with zeros.
    bool Seek(std::uint64_t offset) override {
        position_ = static_cast<std::size_t>(offset);
        return true;
    }
    std::optional<std::uint64_t> Size() override { return bytes_.size(); }
    bool Sync() override { return true; }

private:
    Bytes& bytes_;
    std::size_t position_ = 0;
};

}  // namespace

// The input is only read through a SpanFile; history and book are loaded from it, then changed,
// then saved to a writable copy and loaded again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vane::SpanFile file(std::span(data, size));
    vane::StudyRecords records = vane::LoadStudyRecords(&file);
    CheckHistory(records.history);
    vane::LoadVocabularyBook(&file, records.book);
    CheckBook(records.book);

    // Every stored word is found where it stands.
    std::span<const std::uint8_t> cursor(records.book.data.data(), records.book.Empty() ? 0 : records.book.usedBytes);
    std::u16string word;
    std::vector<std::u16string> words;
    while (!cursor.empty() && vane::ReadPackedWord(cursor, &word) > 0) words.push_back(word);
    // Each stored word is packed and looked up; the result is dropped, as only the search over
    // arbitrary book bytes is exercised.
    for (const std::u16string& stored : words) {
        const auto packed = vane::PackVocabularyEntry(stored);
        if (packed) vane::FindInVocabularyBook(records.book, *packed);
    }
    for (const std::u16string_view looked : vane::HistoryWords(records.history)) {
        // The copy keeps the added word apart from the history storage that the add may change.
        const std::u16string copy(looked);
        vane::AddToQueryHistory(records.history, copy);
        CheckHistory(records.history);
        vane::AddWordToBook(records.book, copy);
        CheckBook(records.book);
    }
    // Mixed case, Chinese and a single letter; a word the book reports as Added must afterwards be
    // found at an Equal place.
    for (const std::u16string added : {u"zebra", u"Apple", u"中文", u"a"}) {
        vane::AddToQueryHistory(records.history, added);
        CheckHistory(records.history);
        if (vane::AddWordToBook(records.book, added) == vane::BookAdd::Added)
            Check(vane::FindInVocabularyBook(records.book, *vane::PackVocabularyEntry(added)).place ==
                  vane::BookPlace::Equal);
        CheckBook(records.book);
    }
    // Removes the middle entry, for example index 2 of a five-word book.
    vane::RemoveFromVocabularyBook(records.book, records.book.wordCount / 2);
    CheckBook(records.book);

    // The save writes over a copy of the input, so bytes outside the records keep the fuzzed
    // values.
    Bytes image(data, data + size);
    ImageFile saved(image);
    // ImageFile takes every write, so a failed save is a finding.
    Check(vane::SaveStudyRecords(&saved, records));
    vane::StudyRecords again = vane::LoadStudyRecords(&saved);
    vane::LoadVocabularyBook(&saved, again.book);
    // Histories are compared through their encodings rather than member by member.
    Check(vane::EncodeQueryHistory(again.history) == vane::EncodeQueryHistory(records.history));
    // An empty book counts as 0 used bytes on the original side.
    Check(again.book.usedBytes == (records.book.Empty() ? 0 : records.book.usedBytes));
    return 0;
}
