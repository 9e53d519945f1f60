/*
 * Decodes one dictionary entry. ReadDictEntry reads the six-byte head and checks the whole entry
 * against the buffer size. It then reads the entry bytes and the trailing text and hands both to
 * ParseDictEntry. Word-list entries go to ParseWordList. For field entries ParseDictEntry reads
 * the mask, the length bytes the mask announces and the fields, checks that the length sums fit
 * text 1 and text 2, and then widens text 2.
 */
#include "course/dictionary/dictionary_entry.h"

#include <array>

#include "base/blocks.h"
#include "base/little_endian.h"

namespace vane {
namespace {

// Three little-endian 16-bit values: the entry byte count, where text 2 begins within the entry
// bytes, and the trailing character count.
constexpr std::size_t kEntryHeadSize = 6;
constexpr int kFieldCount = 6;

// Takes count bytes from at onwards; false when they run past the end.
bool Take(std::span<const std::uint8_t> bytes, std::size_t& at, std::size_t count,
          std::vector<std::uint8_t>& out) {
    // The test is written as a subtraction so that at + count cannot overflow; every caller keeps
    // at no greater than bytes.size().
    if (count > bytes.size() - at) return false;
    out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
               bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
    at += count;
    return true;
}

std::optional<DictEntry> ParseWordList(std::span<const std::uint8_t> bytes, std::u16string trailing) {
    DictEntry entry;
    entry.wordList = true;
    std::size_t at = 1;
    // The first byte counts the word lengths that follow it: bytes {2, 3, 4} give word lengths {3,
    // 4}, which need seven characters of text 1.
    if (bytes.empty() || !Take(bytes, at, bytes[0], entry.wordLengths)) return std::nullopt;
    if (SumBytes(entry.wordLengths) > trailing.size()) return std::nullopt;
    entry.text1 = std::move(trailing);
    return entry;
}

}  // namespace

std::optional<DictEntry> ParseDictEntry(std::span<const std::uint8_t> bytes, std::size_t texts2At,
                                        std::u16string trailing, bool wordList) {
    if (wordList) return ParseWordList(bytes, std::move(trailing));
    if (bytes.empty()) return std::nullopt;
    DictEntry entry;
    entry.mask = bytes[0];
    std::array<std::size_t, kFieldCount> lengths{};
    std::size_t at = 1;
    for (int k = 0; k < kFieldCount; ++k) {
        // Bit k + 1 of the mask says whether field k's length byte is stored, and an absent field
        // keeps length 0. For example, a mask of 0x06 stores only the phonetic and definition
        // lengths.
        if ((entry.mask >> (k + 1) & 1) == 0) continue;
        if (at >= bytes.size()) return std::nullopt;
        lengths[k] = bytes[at++];
    }
    std::vector<std::uint8_t> pairs;
    // The fields lie in this order, not in the order of lengths. lengths[3] counts example pairs,
    // which are stored last at two bytes each: the sentence length, then the translation length.
    if (!Take(bytes, at, lengths[0], entry.phonetic) ||
        !Take(bytes, at, lengths[1], entry.definitionLengths) ||
        !Take(bytes, at, lengths[2], entry.noteLengths) ||
        !Take(bytes, at, lengths[4], entry.synonymLengths) ||
        !Take(bytes, at, lengths[5], entry.antonymLengths) || !Take(bytes, at, 2 * lengths[3], pairs)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        entry.sentenceLengths.push_back(pairs[i]);
        entry.translationLengths.push_back(pairs[i + 1]);
    }
    // The UTF-16 texts lie behind the fields, inside the entry bytes.
    if (texts2At < at || texts2At > bytes.size()) return std::nullopt;
    const std::size_t wide =
        SumBytes(entry.definitionLengths) + SumBytes(entry.noteLengths) + SumBytes(entry.translationLengths);
    // Each text 2 character takes two bytes: definitions {3}, notes {2} and translations {4} need
    // 18 bytes from texts2At on.
    if (2 * wide > bytes.size() - texts2At) return std::nullopt;
    const std::size_t narrow =
        SumBytes(entry.sentenceLengths) + SumBytes(entry.synonymLengths) + SumBytes(entry.antonymLengths);
    if (narrow > trailing.size()) return std::nullopt;
    entry.text2.resize(wide);
    for (std::size_t i = 0; i < wide; ++i)
        entry.text2[i] = static_cast<char16_t>(ReadLe16(bytes, texts2At + 2 * i));
    // All of the trailing text is kept, including any characters beyond the announced lengths.
    entry.text1 = std::move(trailing);
    return entry;
}

std::optional<DictEntry> ReadDictEntry(Dictionary& dictionary, std::uint64_t offset, bool wordList) {
    std::array<std::uint8_t, kEntryHeadSize> head{};
    if (!ReadDictBytes(dictionary, offset, head.data(), head.size())) return std::nullopt;
    const std::size_t size = ReadLe16(head, 0);
    const std::size_t texts2At = ReadLe16(head, 2);
    const std::size_t trailingCharacters = ReadLe16(head, 4);
    // The entry as the buffer held it: head, entry bytes and the trailing
    // text widened to UTF-16.
    if (kEntryHeadSize + size + 2 * trailingCharacters > dictionary.index.bufferBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    std::u16string trailing;
    if (!ReadDictBytes(dictionary, offset + kEntryHeadSize, bytes.data(), bytes.size()) ||
        !ReadDictText(dictionary, offset + kEntryHeadSize + size, trailing, trailingCharacters)) {
        return std::nullopt;
    }
    return ParseDictEntry(bytes, texts2At, std::move(trailing), wordList);
}

}  // namespace vane
