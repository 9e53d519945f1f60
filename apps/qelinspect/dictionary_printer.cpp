/*
 * Turns a dictionary courseware into Facts for inspection: the index's counts, then one record per
 * word in number order. DictionaryFacts loads the index, seeks each word number with one reused
 * cursor and lets WordFacts read it. Any failed seek or read drops the whole result. Words without
 * entries give time boundaries. Entries are either a word list or fields cut from two text runs.
 */
#include "apps/qelinspect/dictionary_printer.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "course/dictionary/dictionary.h"
#include "course/dictionary/dictionary_cursor.h"
#include "course/dictionary/dictionary_entry.h"

namespace vane {
namespace {

// The texts of a group: lengths taken one by one from a run.
std::vector<std::u16string_view> Texts(std::u16string_view run, std::size_t& at,
                                       std::span<const std::uint8_t> lengths) {
    // Each length cuts the next piece from run at at, and at always advances. Example: run
    // "abcde", lengths {2,3,1} give "ab", "cde", then "", because the start is clamped to 5 and
    // substr never throws.
    std::vector<std::u16string_view> texts;
    for (const std::uint8_t length : lengths) {
        texts.push_back(run.substr(std::min(at, run.size()), length));
        at += length;
    }
    return texts;
}

void AddFieldEntry(Facts& word, const DictEntry& entry) {
    std::size_t at2 = 0;
    std::size_t at1 = 0;
    // Definitions, notes and translations lie back to back in text2; sentences, synonyms and
    // antonyms lie back to back in text1. at2 and at1 carry the offset between calls, so this
    // order must stay.
    const auto definitions = Texts(entry.text2, at2, entry.definitionLengths);
    const auto notes = Texts(entry.text2, at2, entry.noteLengths);
    const auto translations = Texts(entry.text2, at2, entry.translationLengths);
    const auto sentences = Texts(entry.text1, at1, entry.sentenceLengths);
    const auto synonyms = Texts(entry.text1, at1, entry.synonymLengths);
    const auto antonyms = Texts(entry.text1, at1, entry.antonymLengths);
    word.Add("phonetic", std::u16string(entry.phonetic.begin(), entry.phonetic.end()));
    word.Add("definitions", TextList(definitions));
    word.Add("notes", TextList(notes));
    std::vector<Facts> examples;
    // Sentence i is paired with translation i; any extra on either side is dropped.
    for (std::size_t i = 0; i < sentences.size() && i < translations.size(); ++i) {
        Facts example;
        example.Add("sentence", sentences[i]);
        example.Add("translation", translations[i]);
        examples.push_back(std::move(example));
    }
    word.Add("examples", std::move(examples));
    word.Add("synonyms", TextList(synonyms));
    word.Add("antonyms", TextList(antonyms));
}

std::optional<Facts> WordFacts(Dictionary& dictionary, const DictCursor& cursor, std::uint32_t number) {
    Facts word;
    word.Add("number", std::uint64_t{number});
    word.Add("word", CursorKey(cursor));
    if (!dictionary.index.hasEntries) {
        // Without entries a word spans its leaf's boundary at index to the next boundary at index
        // + 1.
        word.Add("start_ms", std::uint64_t{cursor.leaf->boundaries[cursor.place.index]});
        word.Add("end_ms", std::uint64_t{cursor.leaf->boundaries[cursor.place.index + 1u]});
        return word;
    }
    const std::optional<DictEntry> entry =
        ReadDictEntry(dictionary, cursor.place.entryOffset, cursor.leaf->wordList);
    // An unreadable entry fails this word, which makes DictionaryFacts fail as a whole.
    if (!entry) return std::nullopt;
    if (entry->wordList) {
        std::size_t at = 0;
        word.Add("list", TextList(Texts(entry->text1, at, entry->wordLengths)));
    } else {
        AddFieldEntry(word, *entry);
    }
    return word;
}

}  // namespace

std::optional<Facts> DictionaryFacts(std::unique_ptr<CourseFile> courseFile, bool hasEntries) {
    Dictionary dictionary;
    // The dictionary takes ownership of the course file, which is released when this function
    // returns.
    dictionary.courseFile = std::move(courseFile);
    if (!LoadDictIndex(dictionary, hasEntries)) return std::nullopt;
    const DictIndex& index = dictionary.index;
    Facts facts;
    facts.Add("word_count", std::uint64_t{index.wordCount});
    facts.Add("first_level_nodes", std::uint64_t{index.firstLevelCount});
    facts.Add("deeper_nodes", std::uint64_t{index.deeperCount});
    facts.Add("nodes_per_read", std::uint64_t{index.nodesPerRead});
    std::vector<Facts> words;
    DictCursor cursor;
    for (std::uint32_t w = 0; w < index.wordCount; ++w) {
        if (!SeekWordNumber(dictionary, cursor, w)) return std::nullopt;
        std::optional<Facts> word = WordFacts(dictionary, cursor, w);
        if (!word) return std::nullopt;
        words.push_back(std::move(*word));
    }
    facts.Add("words", std::move(words));
    return facts;
}

}  // namespace vane
