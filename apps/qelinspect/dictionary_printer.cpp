#include "apps/qelinspect/dictionary_printer.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "course/dictionary.h"
#include "course/dictionary_cursor.h"
#include "course/dictionary_entry.h"

namespace vane {
namespace {

// Plain lines and the JSON of one dictionary, written side by side.
struct Report {
    std::string text;
    std::string json;
    bool refused = false;

    void Fact(std::string_view label, const std::string& value, int indent = 2) {
        std::string line(static_cast<std::size_t>(indent), ' ');
        line += label;
        line.resize(std::max(line.size() + 1, static_cast<std::size_t>(indent) + 13), ' ');
        text += line + value + "\n";
    }
};

std::string Quoted(std::u16string_view text) { return "\"" + JsonEscaped(text) + "\""; }

std::u16string Widened(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The texts of a group: lengths taken one by one from a run.
std::vector<std::u16string_view> Texts(std::u16string_view run, std::size_t& at,
                                       std::span<const std::uint8_t> lengths) {
    std::vector<std::u16string_view> texts;
    for (const std::uint8_t length : lengths) {
        texts.push_back(run.substr(at, length));
        at += length;
    }
    return texts;
}

std::string JsonList(const std::vector<std::u16string_view>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i > 0 ? "," : "") + Quoted(texts[i]);
    return out + "]";
}

void Group(Report& report, std::string_view label, std::string_view key,
           const std::vector<std::u16string_view>& texts) {
    for (const std::u16string_view text : texts) report.Fact(label, PrintableText(text), 4);
    report.json += ",\"" + std::string(key) + "\":" + JsonList(texts);
}

void FieldEntry(Report& report, const DictEntry& entry) {
    std::size_t at2 = 0;
    std::size_t at1 = 0;
    const auto definitions = Texts(entry.text2, at2, entry.definitionLengths);
    const auto notes = Texts(entry.text2, at2, entry.noteLengths);
    const auto translations = Texts(entry.text2, at2, entry.translationLengths);
    const auto sentences = Texts(entry.text1, at1, entry.sentenceLengths);
    const auto synonyms = Texts(entry.text1, at1, entry.synonymLengths);
    const auto antonyms = Texts(entry.text1, at1, entry.antonymLengths);
    const std::u16string phonetic = Widened(entry.phonetic);
    if (!phonetic.empty()) report.Fact("phonetic", PrintableText(phonetic), 4);
    report.json += ",\"phonetic\":" + Quoted(phonetic);
    Group(report, "definition", "definitions", definitions);
    Group(report, "note", "notes", notes);
    report.json += ",\"examples\":[";
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        report.Fact("example", PrintableText(sentences[i]), 4);
        report.Fact("translation", PrintableText(translations[i]), 4);
        report.json += std::string(i > 0 ? "," : "") + "{\"sentence\":" + Quoted(sentences[i]) +
                       ",\"translation\":" + Quoted(translations[i]) + "}";
    }
    report.json += "]";
    Group(report, "synonym", "synonyms", synonyms);
    Group(report, "antonym", "antonyms", antonyms);
}

void Entry(Report& report, Dictionary& dictionary, const DictCursor& cursor) {
    const std::optional<DictEntry> entry =
        ReadDictEntry(dictionary, cursor.place.entryOffset, cursor.leaf->wordList);
    if (!entry) {
        report.refused = true;
        report.Fact("refused", "the entry does not fit", 4);
        report.json += ",\"error\":\"the entry does not fit\"";
    } else if (entry->wordList) {
        std::size_t at = 0;
        Group(report, "listed", "list", Texts(entry->text1, at, entry->wordLengths));
    } else {
        FieldEntry(report, *entry);
    }
}

void Words(Report& report, Dictionary& dictionary) {
    DictCursor cursor;
    report.json += ",\"words\":[";
    for (std::uint32_t w = 0; w < dictionary.index.wordCount; ++w) {
        if (!SeekWordNumber(dictionary, cursor, w)) {
            report.refused = true;
            report.Fact("refused", "word " + std::to_string(w) + " cannot be reached");
            report.json += "],\"error\":\"word " + std::to_string(w) + " cannot be reached\"";
            return;
        }
        const std::u16string_view key = CursorKey(cursor);
        report.Fact("word " + std::to_string(w), PrintableText(key));
        report.json += std::string(w > 0 ? "," : "") + "{\"number\":" + std::to_string(w) +
                       ",\"word\":" + Quoted(key);
        if (dictionary.index.hasEntries) {
            Entry(report, dictionary, cursor);
        } else {
            const std::uint32_t start = cursor.leaf->boundaries[cursor.place.index];
            const std::uint32_t end = cursor.leaf->boundaries[cursor.place.index + 1u];
            report.Fact("voice", std::to_string(start) + "-" + std::to_string(end) + " ms", 4);
            report.json += ",\"start_ms\":" + std::to_string(start) + ",\"end_ms\":" + std::to_string(end);
        }
        report.json += "}";
    }
    report.json += "]";
}

}  // namespace

void InspectDictionary(File& file, Inspection& inspection) {
    const bool hasEntries = inspection.header.courseType == kDictionaryCourse;
    Report report;
    report.json = std::string("\"") + (hasEntries ? "dictionary" : "voice_library") + "\":{";
    Dictionary dictionary;
    if (LoadCourseFile(BorrowFile(file), inspection.embedded, dictionary.courseFile, AllocateHeapBlock) !=
            kCourseLoaded ||
        !LoadDictIndex(dictionary, hasEntries)) {
        report.refused = true;
        report.Fact("refused", "the word index is unusable");
        report.json += "\"error\":\"the word index is unusable\"}";
    } else {
        const DictIndex& index = dictionary.index;
        report.Fact("words", std::to_string(index.wordCount));
        report.Fact("first level", std::to_string(index.firstLevelCount) + " nodes");
        report.Fact("deeper", std::to_string(index.deeperCount) + " nodes");
        report.Fact("per read", std::to_string(index.nodesPerRead) + " nodes");
        report.json += "\"word_count\":" + std::to_string(index.wordCount) +
                       ",\"first_level_nodes\":" + std::to_string(index.firstLevelCount) +
                       ",\"deeper_nodes\":" + std::to_string(index.deeperCount) +
                       ",\"nodes_per_read\":" + std::to_string(index.nodesPerRead);
        Words(report, dictionary);
        report.json += "}";
    }
    inspection.contentText = std::move(report.text);
    inspection.contentJson = std::move(report.json);
    inspection.contentRefused = report.refused;
}

}  // namespace vane
