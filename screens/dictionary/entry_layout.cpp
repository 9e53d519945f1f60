/*
 * Lays out the entry view: each slot's entry becomes a run of lines appended to the shared
 * EntryLayout, each line tagged with its slot and section. Text is wrapped to the layout width
 * with the caller's measurer, either at blanks or at any character. LayoutSlotEntry records where
 * each section of a slot starts and where its block ends. Word lists, synonyms and antonyms become
 * cell blocks whose rows keep their cells apart from the line text. LayoutSlotEntry needs the
 * slot's match to hold an entry.
 */
#include "screens/dictionary/entry_layout.h"

#include <algorithm>

#include "screens/dictionary/dictionary_state.h"
#include "ui/text_layout_words.h"

namespace vane {
namespace {

namespace sec = entry_section;

struct BlockBuilder {
    EntryLayout& layout;
    std::size_t slotIndex;
    std::uint8_t section = 0;

    SlotLayout& Slot() { return layout.slots[slotIndex]; }
    void Add(EntryLineKind kind, std::u16string text = {}) {
        EntryLine line;
        line.kind = kind;
        line.slot = static_cast<std::uint8_t>(slotIndex);
        line.section = section;
        line.text = std::move(text);
        layout.lines.push_back(std::move(line));
    }
    // Opens a section at the next line.
    void Begin(std::size_t index) {
        // The start is the index of the next line to be added. A section index past kBlockEnd
        // records its start but leaves the tag unchanged.
        Slot().sectionLines[index] = static_cast<std::int32_t>(layout.LineCount());
        if (index <= sec::kBlockEnd) section = static_cast<std::uint8_t>(index);
    }
    void AddWrapped(std::u16string_view text, EntryLineKind kind, bool byWords, const TextMeasurer& measure) {
        for (std::u16string& line : WrapLines(text, layout.width, byWords, measure)) Add(kind, std::move(line));
    }
};

// Consecutive texts of a run, each as long as its length byte; a length
// past the run's end gives what is left.
class RunReader {
public:
    explicit RunReader(std::u16string_view run) : run_(run) {}
    // The start is clamped to the run, and the position moves by the full length. In "abcde",
    // Next(3) gives "abc", Next(4) gives "de", and Next(2) then gives an empty text.
    std::u16string_view Next(std::size_t length) {
        const std::size_t at = std::min(at_, run_.size());
        at_ = at + length;
        return run_.substr(at, length);
    }
    std::vector<std::u16string> Words(const std::vector<std::uint8_t>& lengths) {
        std::vector<std::u16string> words;
        for (const std::uint8_t length : lengths) words.emplace_back(Next(length));
        return words;
    }

private:
    std::u16string_view run_;
    std::size_t at_ = 0;
};

void LayoutHeadwordLines(BlockBuilder& b, std::u16string_view headword, bool byWords, const TextMeasurer& measure) {
    std::vector<std::u16string> lines = WrapLines(headword, b.layout.width, byWords, measure);
    // An empty headword still gets one line; lines past kMaxHeadwordLines are cut.
    if (lines.empty()) lines.emplace_back();
    if (lines.size() > kMaxHeadwordLines) lines.resize(kMaxHeadwordLines);
    SlotLayout& slot = b.Slot();
    slot.headwordLines = lines.size();
    std::size_t before = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Offsets count only the characters of the kept lines, so blanks dropped at a break are
        // not counted: "hello world" in two lines gives 0, 5 and an end of 10.
        slot.headwordStarts[k] = before;
        before += lines[k].size();
        b.Add(EntryLineKind::Headword, std::move(lines[k]));
    }
    slot.headwordStarts[lines.size()] = before;
    // A one-line headword takes a row of double height.
    if (lines.size() == 1) b.Add(EntryLineKind::Blank);
}

void AddLabelledWords(BlockBuilder& b, std::size_t section, const std::vector<std::u16string>& words,
                      CellBlock& block, bool wrapAny, const TextMeasurer& measure) {
    // Cleared first: with no words the block stays empty and the section keeps kNoSectionLine.
    block = {};
    if (words.empty()) return;
    b.Begin(section);
    b.Add(EntryLineKind::Blank);
    LayoutWordCells(b.layout, b.slotIndex, b.section, words, block, wrapAny, measure);
}

}  // namespace

std::vector<std::u16string> WrapLines(std::u16string_view text, int width, bool byWords,
                                      const TextMeasurer& measure) {
    std::vector<std::u16string> lines;
    while (!text.empty()) {
        std::size_t fit = 0;
        while (fit < text.size() && measure(text.substr(0, fit + 1)) <= width) ++fit;
        if (fit == 0) fit = 1;  // a character wider than the line still takes one
        if (fit < text.size() && byWords) {
            // The search includes the first character that did not fit, so a blank right at the
            // break counts. With room for seven characters, "the cat sat" gives "the cat", the
            // blank is skipped, then "sat". A blank at 0 is ignored, since it would leave an empty
            // line.
            const std::size_t blank = text.substr(0, fit + 1).find_last_of(u' ');
            if (blank != std::u16string_view::npos && blank > 0) fit = blank;
        }
        // Chinese punctuation breaks lines as in the shared wrap.
        fit = KeepChineseLineBreakRules(text, fit, false,
                                        [&](std::size_t end) { return measure(text.substr(0, end)) <= width; });
        lines.emplace_back(text.substr(0, fit));
        text.remove_prefix(fit);
        while (byWords && !text.empty() && text.front() == u' ') text.remove_prefix(1);
    }
    return lines;
}

void LayoutWordCells(EntryLayout& layout, std::size_t slotIndex, std::uint8_t section,
                     const std::vector<std::u16string>& words, CellBlock& block, bool wrapAnyCharacter,
                     const TextMeasurer& measure) {
    BlockBuilder b{layout, slotIndex, section};
    block = {};
    int widest = 0;
    for (const std::u16string& word : words) widest = std::max(widest, measure(word));
    // A blank's width between cells; measured, so that Chinese words count wide.
    const int gap = std::max(1, measure(u" "));
    // Example: width 240, widest word 50 and gap 6 give 240/56 = 4 cells of 60 each. A word wider
    // than the line still gets one cell per row.
    block.cellsPerRow = std::clamp(layout.width / (widest + gap), 1, kMaxCellsPerRow);
    block.cellWidth = layout.width / block.cellsPerRow;
    block.firstLine = layout.LineCount();
    block.firstRow = layout.rows.size();
    // Rows are capped over the whole layout and per block; past either cap a row is added as plain
    // text with no cells.
    const auto room = [&] {
        return layout.rows.size() < kMaxCellRows && block.rowCount < kMaxBlockRows;
    };
    const auto addRow = [&](std::vector<std::u16string> cells, std::u16string text) {
        if (!room()) {
            b.Add(EntryLineKind::Text, std::move(text));
            return;
        }
        b.Add(EntryLineKind::Cells, std::move(text));
        // Links the line to its row; each row starts with no cell selected.
        layout.lines.back().cellRow = layout.rows.size();
        layout.rows.push_back({kNoCellSelected, std::move(cells)});
        ++block.rowCount;
    };
    if (block.cellsPerRow > 1) {
        for (std::size_t i = 0; i < words.size(); i += static_cast<std::size_t>(block.cellsPerRow)) {
            const auto end = std::min(words.size(), i + static_cast<std::size_t>(block.cellsPerRow));
            std::vector<std::u16string> cells(words.begin() + static_cast<std::ptrdiff_t>(i),
                                              words.begin() + static_cast<std::ptrdiff_t>(end));
            std::u16string text;
            for (const std::u16string& cell : cells) text += cell;
            addRow(std::move(cells), std::move(text));
        }
        return;
    }
    // With one cell per row, each word is wrapped, and each of its lines becomes a row of one
    // cell.
    for (const std::u16string& word : words)
        for (std::u16string& line : WrapLines(word, layout.width, !wrapAnyCharacter, measure))
            addRow({line}, line);
}

void LayoutSlotEntry(EntryLayout& layout, std::size_t slotIndex, const DictionarySlot& slot,
                     const TextMeasurer& measure, const PhoneticBreaker& breakPhonetic) {
    SlotLayout& s = layout.slots[slotIndex];
    s = {};
    s.sectionLines.fill(kNoSectionLine);
    BlockBuilder b{layout, slotIndex};
    const DictEntry& entry = *slot.match.entry;
    b.Begin(sec::kTitle);
    b.Add(EntryLineKind::Blank);
    b.Begin(sec::kHeadword);
    // A word-list entry: the headword wraps at any character, and the words of text1 fill block 0.
    if (entry.wordList) {
        LayoutHeadwordLines(b, slot.match.headword, false, measure);
        RunReader text1(entry.text1);
        const std::vector<std::u16string> words = text1.Words(entry.wordLengths);
        s.blocks[0] = {};
        if (!words.empty()) {
            b.Begin(sec::kWordCells);
            LayoutWordCells(layout, slotIndex, b.section, words, s.blocks[0], slot.wrapsAnyCharacter, measure);
        }
    } else {
        LayoutHeadwordLines(b, slot.match.headword, true, measure);
        // The runs are read in order, so the order of the sections matters. text1 gives the
        // example sentences, then the synonyms, then the antonyms; text2 gives the definitions and
        // the notes, with the translations read between the sentences.
        RunReader text1(entry.text1);
        RunReader text2(entry.text2);
        if (!entry.phonetic.empty()) {
            b.Begin(sec::kPhonetic);
            for (const PhoneticLine& part : breakPhonetic(entry.phonetic, layout.width)) {
                b.Add(EntryLineKind::Phonetic);
                layout.lines.back().phonetic = part;
            }
        }
        if (!entry.definitionLengths.empty()) {
            b.Begin(sec::kDefinitions);
            for (const std::uint8_t length : entry.definitionLengths)
                b.AddWrapped(text2.Next(length), EntryLineKind::Text, false, measure);
        }
        if (!entry.noteLengths.empty()) {
            b.Begin(sec::kNotes);
            b.Add(EntryLineKind::Blank);
            for (const std::uint8_t length : entry.noteLengths)
                b.AddWrapped(text2.Next(length), EntryLineKind::Text, false, measure);
        }
        if (!entry.sentenceLengths.empty()) {
            b.Begin(sec::kExamples);
            b.Add(EntryLineKind::Blank);
            for (std::size_t i = 0; i < entry.sentenceLengths.size(); ++i) {
                b.AddWrapped(text1.Next(entry.sentenceLengths[i]), EntryLineKind::Text, !slot.wrapsAnyCharacter,
                             measure);
                // A sentence with no translation length reads nothing and adds no line.
                const std::size_t translation = i < entry.translationLengths.size() ? entry.translationLengths[i] : 0;
                b.AddWrapped(text2.Next(translation), EntryLineKind::Translation, false, measure);
            }
        }
        const std::vector<std::u16string> synonyms = text1.Words(entry.synonymLengths);
        const std::vector<std::u16string> antonyms = text1.Words(entry.antonymLengths);
        AddLabelledWords(b, sec::kSynonyms, synonyms, s.blocks[0], slot.wrapsAnyCharacter, measure);
        AddLabelledWords(b, sec::kAntonyms, antonyms, s.blocks[1], slot.wrapsAnyCharacter, measure);
    }
    // A blank line ends the block.
    b.Add(EntryLineKind::Blank);
    // One past the slot's last line.
    s.sectionLines[sec::kBlockEnd] = static_cast<std::int32_t>(layout.LineCount());
}

}  // namespace vane
