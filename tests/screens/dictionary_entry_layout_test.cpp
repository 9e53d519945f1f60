// The entry view's typesetting and keys: section lines of both entry
// formats, cells per row from the words' measured widths with their bounds,
// Chinese punctuation that keeps its line-break rules, and the keys that move
// between cells or scroll; groups of marks wider than a line, which are cut
// and never hold up the layout.
#include "screens/dictionary/entry_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_context.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/entry_view.h"
#include "tests/core/test_device.h"
#include "tests/ui/line_break_checks.h"

namespace vane {
namespace {

using Words = std::vector<std::u16string>;
namespace sec = entry_section;

// Latin characters 6 pixels wide, Chinese ones 12: the measure the cells
// must use rather than a count of characters.
int FakeWidth(std::u16string_view text) {
    int width = 0;
    for (const char16_t c : text) width += c >= 0x2E80 ? 12 : 6;
    return width;
}
const TextMeasurer kMeasure = FakeWidth;
// A phonetic takes one line per 10 pixels of the width, a byte each.
std::vector<PhoneticLine> FakeBreak(std::span<const std::uint8_t> bytes, int width) {
    const std::size_t perLine = std::max(1, width / 10);
    std::vector<PhoneticLine> lines;
    for (std::size_t at = 0; at == 0 || at < bytes.size(); at += perLine)
        lines.push_back({at, std::min(bytes.size(), at + perLine)});
    return lines;
}
const PhoneticBreaker kBreak = FakeBreak;
constexpr int kQvgaWidth = 224;

std::vector<std::uint8_t> Lengths(const Words& words) {
    std::vector<std::uint8_t> lengths;
    for (const std::u16string& w : words) lengths.push_back(static_cast<std::uint8_t>(w.size()));
    return lengths;
}
std::u16string Joined(const Words& words) {
    std::u16string all;
    for (const std::u16string& w : words) all += w;
    return all;
}

DictionarySlot SlotWith(const std::u16string& headword, DictEntry entry) {
    DictionarySlot slot;
    slot.match.headword = headword;
    slot.match.entry = std::move(entry);
    return slot;
}

EntryLayout Lay(const DictionarySlot& slot, int width = kQvgaWidth) {
    EntryLayout layout;
    layout.width = width;
    LayoutSlotEntry(layout, 0, slot, kMeasure, kBreak);
    return layout;
}

TEST(EntryLayout, StructuredEntryGivesEverySectionItsLine) {
    DictEntry entry;
    entry.phonetic = {0x21, 0x22};
    const Words definitions = {u"跑", u"奔跑"};
    const Words notes = {u"常用"};
    const Words sentences = {u"I run."};
    const Words translations = {u"我跑。"};
    const Words synonyms = {u"sprint", u"dash"};
    const Words antonyms = {u"walk"};
    entry.definitionLengths = Lengths(definitions);
    entry.noteLengths = Lengths(notes);
    entry.sentenceLengths = Lengths(sentences);
    entry.translationLengths = Lengths(translations);
    entry.synonymLengths = Lengths(synonyms);
    entry.antonymLengths = Lengths(antonyms);
    entry.text2 = Joined(definitions) + Joined(notes) + Joined(translations);
    entry.text1 = Joined(sentences) + Joined(synonyms) + Joined(antonyms);
    const EntryLayout layout = Lay(SlotWith(u"run", entry));
    // title, headword over two rows, phonetic, two definitions, notes label
    // and line, examples label, sentence and translation, synonyms label and
    // cells, antonyms label and cells, the closing blank line.
    const std::array<std::int32_t, sec::kCount> expected = {0, 1, 4, 6, 8, 11, 13, -1, 16, -1, 3};
    EXPECT_EQ(layout.slots[0].sectionLines, expected);
    ASSERT_EQ(layout.LineCount(), 16u);
    EXPECT_EQ(layout.lines[5].text, u"奔跑");
    EXPECT_EQ(layout.lines[9].text, u"I run.");
    EXPECT_EQ(layout.lines[10].kind, EntryLineKind::Translation);
    EXPECT_EQ(layout.lines[10].section, sec::kExamples);
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_EQ(layout.rows[0].cells, (Words{u"sprint", u"dash"}));
    EXPECT_EQ(layout.lines[14].section, sec::kAntonyms);
    EXPECT_EQ(layout.slots[0].blocks[1].rowCount, 1);
    EXPECT_EQ(layout.slots[0].headwordLines, 1u);
}

// A phonetic wider than the view takes as many lines as it breaks into,
// each with its part; the sections after it begin that much later.
TEST(EntryLayout, ALongPhoneticTakesALinePerPart) {
    DictEntry entry;
    entry.phonetic = std::vector<std::uint8_t>(7, 'a');
    entry.definitionLengths = {1};
    entry.text2 = u"跑";
    const EntryLayout layout = Lay(SlotWith(u"run", entry), 30);
    const std::array<std::int32_t, sec::kCount> expected = {0, 1, 6, -1, -1, -1, -1, -1, 8, -1, 3};
    EXPECT_EQ(layout.slots[0].sectionLines, expected);
    ASSERT_EQ(layout.LineCount(), 8u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.lines[3 + i].kind, EntryLineKind::Phonetic);
        EXPECT_EQ(layout.lines[3 + i].section, sec::kHeadword);
        EXPECT_EQ(layout.lines[3 + i].phonetic, FakeBreak(entry.phonetic, 30)[i]);
    }
    EXPECT_EQ(layout.lines[6].text, u"跑");
}

TEST(EntryLayout, WordListEntryHasOnlyHeadwordAndCells) {
    DictEntry entry;
    entry.wordList = true;
    const Words words = {u"苹果", u"香蕉", u"梨"};
    entry.wordLengths = Lengths(words);
    entry.text1 = Joined(words);
    const EntryLayout layout = Lay(SlotWith(u"水果", entry));
    const std::array<std::int32_t, sec::kCount> expected = {0, 1, -1, -1, -1, -1, -1, 3, 5, -1, -1};
    EXPECT_EQ(layout.slots[0].sectionLines, expected);
    EXPECT_EQ(layout.rows.size(), 1u);
}

TEST(EntryLayout, LongHeadwordKeepsNineLinesWithTheirStarts) {
    DictEntry entry;
    entry.definitionLengths = {1};
    entry.text2 = u"x";
    // 37 characters to a line at 224 pixels: twelve lines' worth.
    const std::u16string headword(37 * 12, u'w');
    const EntryLayout layout = Lay(SlotWith(headword, entry));
    EXPECT_EQ(layout.slots[0].headwordLines, kMaxHeadwordLines);
    EXPECT_EQ(layout.slots[0].headwordStarts[1], 37u);
    EXPECT_EQ(layout.slots[0].headwordStarts[9], 37u * 9);
    EXPECT_EQ(layout.slots[0].sectionLines[sec::kDefinitions], 1 + 9);
}

struct CellCase {
    const char* name;
    Words words;
    int width;
    int cellsPerRow;
    int cellWidth;
    std::size_t rows;            // CellRows made
    std::size_t unselectable;    // lines of words past the bounds
};

class CellTableTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTableTest, RowsFollowTheMeasuredWords) {
    const CellCase& c = GetParam();
    EntryLayout layout;
    layout.width = c.width;
    CellBlock block;
    LayoutWordCells(layout, 0, sec::kSynonyms, c.words, block, false, kMeasure);
    EXPECT_EQ(block.cellsPerRow, c.cellsPerRow);
    EXPECT_EQ(block.cellWidth, c.cellWidth);
    EXPECT_EQ(layout.rows.size(), c.rows);
    EXPECT_EQ(static_cast<std::size_t>(block.rowCount), c.rows);
    std::size_t plain = 0;
    for (const EntryLine& line : layout.lines) {
        if (line.kind == EntryLineKind::Text) {
            ++plain;
            continue;
        }
        // Every selectable row fits one line: its cells do not wrap.
        const CellRow& row = layout.rows[line.cellRow];
        for (std::size_t j = 0; j < row.cells.size(); ++j)
            EXPECT_LE(static_cast<int>(j) * block.cellWidth + FakeWidth(row.cells[j]), c.width) << j;
    }
    EXPECT_EQ(plain, c.unselectable);
}

Words Letters(std::size_t n) {
    Words words;
    for (std::size_t i = 0; i < n; ++i) words.emplace_back(1, static_cast<char16_t>(u'a' + i % 26));
    return words;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CellTableTest,
    ::testing::Values(CellCase{"OneLetterWords", Letters(12), kQvgaWidth, 5, 44, 3, 0},
                    // 60 characters: two lines of one cell each.
                    CellCase{"LongSynonym", {std::u16string(60, u'm')}, kQvgaWidth, 1, 224, 2, 0},
                    // Four characters count 48 pixels, not 24: four to a row.
                    CellCase{"ChineseWords", Words(9, u"成语词典"), kQvgaWidth, 4, 56, 3, 0},
                    // One cell a row at VGA: the cell width does not wrap at 256.
                    CellCase{"WideOneCellRows", {std::u16string(70, u'm'), u"x"}, 454, 1, 454, 2, 0},
                    // 2000 words make 400 rows: the block keeps 255.
                    CellCase{"PastTheCap", Letters(2000), kQvgaWidth, 5, 44, 255, 145}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(EntryLayout, TheWholeViewKeepsAtMostItsRows) {
    EntryLayout layout;
    layout.width = kQvgaWidth;
    CellBlock first;
    CellBlock second;
    LayoutWordCells(layout, 0, sec::kSynonyms, Letters(1000), first, false, kMeasure);
    LayoutWordCells(layout, 0, sec::kAntonyms, Letters(1000), second, false, kMeasure);
    EXPECT_EQ(layout.rows.size(), kMaxCellRows);
    EXPECT_EQ(first.rowCount, 200);
    EXPECT_EQ(second.rowCount, 100);
}

// Entry texts with Chinese punctuation, each laid out as a definition, a
// note and an example's translation (all three wrap at any character) at
// every width from a narrow view to the widest: no line starts with a
// closing mark or with the second half of an ellipsis or dash, no line ends
// with an opening mark, and every character of the text is kept once, in
// order. A Chinese character counts 12 pixels, a Latin one (and a half of an
// ellipsis or dash) 6, so a mark falls at a line's end at some widths, and at
// others one more character would not fit before it.
struct PunctuationEntryCase {
    const char* name;
    std::u16string text;
};

void PrintTo(const PunctuationEntryCase& c, std::ostream* os) { *os << c.name; }

class ChinesePunctuationEntryTest : public ::testing::TestWithParam<PunctuationEntryCase> {};

std::vector<std::u16string> LinesOfSection(const EntryLayout& layout, std::size_t section, EntryLineKind kind) {
    std::vector<std::u16string> lines;
    for (const EntryLine& line : layout.lines)
        if (line.section == section && line.kind == kind) lines.push_back(line.text);
    return lines;
}

// A section's lines: none empty, each within the layout's width, together
// the text once, in order.
std::vector<std::u16string> ExpectLinesKeepText(const EntryLayout& layout, std::size_t section, EntryLineKind kind,
                                                std::u16string_view text) {
    const std::vector<std::u16string> lines = LinesOfSection(layout, section, kind);
    std::u16string kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].empty()) << "width " << layout.width << " section " << section << " line " << i;
        EXPECT_LE(FakeWidth(lines[i]), layout.width)
            << "width " << layout.width << " section " << section << " line " << i;
        kept += lines[i];
    }
    EXPECT_EQ(kept, text) << "width " << layout.width << " section " << section;
    return lines;
}

TEST_P(ChinesePunctuationEntryTest, NoLineBreaksTheRulesAndEveryCharacterStays) {
    const std::u16string& text = GetParam().text;
    DictEntry entry;
    entry.definitionLengths = {static_cast<std::uint8_t>(text.size())};
    entry.noteLengths = {static_cast<std::uint8_t>(text.size())};
    entry.sentenceLengths = {2};
    entry.translationLengths = {static_cast<std::uint8_t>(text.size())};
    entry.text2 = text + text + text;
    entry.text1 = u"Go";
    const DictionarySlot slot = SlotWith(u"mark", entry);
    for (int width = 60; width <= 454; ++width) {
        const EntryLayout layout = Lay(slot, width);
        for (const auto& [section, kind] : {std::pair{sec::kDefinitions, EntryLineKind::Text},
                                            std::pair{sec::kNotes, EntryLineKind::Text},
                                            std::pair{sec::kExamples, EntryLineKind::Translation}}) {
            const std::vector<std::u16string> lines = ExpectLinesKeepText(layout, section, kind, text);
            for (std::size_t i = 1; i < lines.size(); ++i) {
                EXPECT_FALSE(testing::PartsChinesePunctuation(lines[i - 1], lines[i]))
                    << "width " << width << " section " << section << " line " << i;
            }
        }
    }
}

// Sixteen characters, then the marks, then more text: at the narrow widths
// the text takes several lines and the marks stand at every place of one.
std::u16string AroundMarks(std::u16string_view marks) {
    return u"坚持不懈地学习英语单词和语法规则" + std::u16string(marks) + u"一直走完剩下的路程" +
           std::u16string(marks) + u"然后休息";
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ChinesePunctuationEntryTest,
    ::testing::Values(PunctuationEntryCase{"IdeographicComma", AroundMarks(u"、")},
                      PunctuationEntryCase{"IdeographicFullStop", AroundMarks(u"。")},
                      PunctuationEntryCase{"FullWidthComma", AroundMarks(u"，")},
                      PunctuationEntryCase{"FullWidthFullStop", AroundMarks(u"．")},
                      PunctuationEntryCase{"FullWidthColon", AroundMarks(u"：")},
                      PunctuationEntryCase{"FullWidthSemicolon", AroundMarks(u"；")},
                      PunctuationEntryCase{"FullWidthQuestionMark", AroundMarks(u"？")},
                      PunctuationEntryCase{"FullWidthExclamationMark", AroundMarks(u"！")},
                      PunctuationEntryCase{"FullWidthRightParenthesis", AroundMarks(u"）")},
                      PunctuationEntryCase{"FullWidthRightSquareBracket", AroundMarks(u"］")},
                      PunctuationEntryCase{"FullWidthRightCurlyBracket", AroundMarks(u"｝")},
                      PunctuationEntryCase{"RightAngleBracket", AroundMarks(u"〉")},
                      PunctuationEntryCase{"RightDoubleAngleBracket", AroundMarks(u"》")},
                      PunctuationEntryCase{"RightCornerBracket", AroundMarks(u"」")},
                      PunctuationEntryCase{"RightWhiteCornerBracket", AroundMarks(u"』")},
                      PunctuationEntryCase{"RightBlackLenticularBracket", AroundMarks(u"】")},
                      PunctuationEntryCase{"RightTortoiseShellBracket", AroundMarks(u"〕")},
                      PunctuationEntryCase{"RightWhiteLenticularBracket", AroundMarks(u"〗")},
                      PunctuationEntryCase{"RightSingleQuotationMark", AroundMarks(u"\u2019")},
                      PunctuationEntryCase{"RightDoubleQuotationMark", AroundMarks(u"\u201D")},
                      PunctuationEntryCase{"TwoMarks", AroundMarks(u"。」")},
                      PunctuationEntryCase{"TwoMarksQuoted", AroundMarks(u"？\u201D")},
                      PunctuationEntryCase{"ThreeMarks", AroundMarks(u"！」）")},
                      PunctuationEntryCase{"ThreeMarksBracketed", AroundMarks(u"。』】")},
                      // The texts the issue saw start lines, and English in between.
                      PunctuationEntryCase{"LongDefinition",
                                      u"v. 坚持不懈，这是一个相当长的释义行，用于检查换行时标点符号的位置，"
                                      u"以及每一行是否都在视图之内。"},
                      PunctuationEntryCase{"Ellipsis", AroundMarks(u"……")},
                      PunctuationEntryCase{"MidlineEllipsis", AroundMarks(u"\u22EF\u22EF")},
                      PunctuationEntryCase{"Dash", AroundMarks(u"——")},
                      PunctuationEntryCase{"HorizontalBar", AroundMarks(u"\u2015\u2015")},
                      PunctuationEntryCase{"FullWidthLeftParenthesis", AroundMarks(u"（")},
                      PunctuationEntryCase{"FullWidthLeftSquareBracket", AroundMarks(u"［")},
                      PunctuationEntryCase{"FullWidthLeftCurlyBracket", AroundMarks(u"｛")},
                      PunctuationEntryCase{"LeftTortoiseShellBracket", AroundMarks(u"〔")},
                      PunctuationEntryCase{"LeftAngleBracket", AroundMarks(u"〈")},
                      PunctuationEntryCase{"LeftDoubleAngleBracket", AroundMarks(u"《")},
                      PunctuationEntryCase{"LeftCornerBracket", AroundMarks(u"「")},
                      PunctuationEntryCase{"LeftWhiteCornerBracket", AroundMarks(u"『")},
                      PunctuationEntryCase{"LeftBlackLenticularBracket", AroundMarks(u"【")},
                      PunctuationEntryCase{"LeftWhiteLenticularBracket", AroundMarks(u"〖")},
                      PunctuationEntryCase{"LeftDoubleQuotationMark", AroundMarks(u"\u201C")},
                      PunctuationEntryCase{"LeftSingleQuotationMark", AroundMarks(u"\u2018")},
                      PunctuationEntryCase{"TwoOpeningMarks", AroundMarks(u"「『")},
                      PunctuationEntryCase{"EllipsisAndClosingMarks", AroundMarks(u"……。」")},
                      PunctuationEntryCase{"OpeningMarkAndDash", AroundMarks(u"「——")},
                      PunctuationEntryCase{"QuotedReply",
                                      u"他想了想，回答：「当然来。」又说：「我们一起去看《红楼梦》……好吗？」"
                                      u"——这是后面的文字，（见《现代汉语词典》）"},
                      PunctuationEntryCase{"EnglishAmongChinese",
                                      u"常与 in 或 with 连用，与 give up 相比，persevere 强调不放弃，"
                                      u"一直走完剩下的路程。"}),
    [](const ::testing::TestParamInfo<PunctuationEntryCase>& info) { return std::string(info.param.name); });

// Groups that no line may break inside, wider than the entry line: a long
// dash or ellipsis, a bracketed run of marks, alone or behind other text,
// laid out as a definition, a note, an example's translation and a synonym
// at narrow widths. Nothing lets such a group go down to a line of its own,
// so it is cut where the line ends: the layout ends, no line is empty, each
// fits, and every character is kept once, in order.
struct WideGroupCase {
    const char* name;
    std::u16string text;
};

void PrintTo(const WideGroupCase& c, std::ostream* os) { *os << c.name; }

class WideMarkGroupEntryTest : public ::testing::TestWithParam<WideGroupCase> {};

// Far more measures than any of these layouts takes; a layout that adds
// lines without taking characters runs past it.
constexpr std::size_t kMeasureBudget = 100000;

TEST_P(WideMarkGroupEntryTest, TheGroupIsCutAndTheLayoutEnds) {
    const std::u16string& text = GetParam().text;
    const auto length = static_cast<std::uint8_t>(text.size());
    DictEntry entry;
    entry.definitionLengths = {length};
    entry.noteLengths = {length};
    entry.sentenceLengths = {2};
    entry.translationLengths = {length};
    entry.synonymLengths = {length};
    entry.text2 = text + text + text;
    entry.text1 = u"Go" + text;
    const DictionarySlot slot = SlotWith(u"mark", entry);
    for (int width = 12; width <= 160; ++width) {
        // Past the budget every text fits: a layout that would never end
        // ends on one more line, and the count tells.
        std::size_t measures = 0;
        const TextMeasurer counted = [&measures](std::u16string_view t) {
            return ++measures > kMeasureBudget ? 0 : FakeWidth(t);
        };
        EntryLayout layout;
        layout.width = width;
        LayoutSlotEntry(layout, 0, slot, counted, kBreak);
        ASSERT_LE(measures, kMeasureBudget) << "width " << width;
        for (const auto& [section, kind] : {std::pair{sec::kDefinitions, EntryLineKind::Text},
                                            std::pair{sec::kNotes, EntryLineKind::Text},
                                            std::pair{sec::kExamples, EntryLineKind::Translation},
                                            std::pair{sec::kSynonyms, EntryLineKind::Cells}})
            ExpectLinesKeepText(layout, section, kind, text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, WideMarkGroupEntryTest,
    ::testing::Values(WideGroupCase{"LongDash", std::u16string(40, u'\u2014')},
                      WideGroupCase{"LongDashInText", u"坚持" + std::u16string(30, u'\u2014') + u"到底"},
                      WideGroupCase{"LongEllipsisInText", u"他说" + std::u16string(30, u'\u2026') + u"然后"},
                      WideGroupCase{"BracketedRunOfMarks", u"「" + std::u16string(24, u'\u22EF') + u"」。好"},
                      WideGroupCase{"BracketedMixedMarks", u"他说「……——……」然后「……——……」"},
                      WideGroupCase{"OpeningMarksBeforeADash", u"看《「" + std::u16string(24, u'\u2015') + u"」》"}),
    [](const ::testing::TestParamInfo<WideGroupCase>& info) { return std::string(info.param.name); });

// The keys over 20 lines: a title row, a label row, then rows 0-17 of three
// cells each (the last of two), eleven lines to a page at QVGA.
struct EntryKeyCase {
    const char* name;
    std::uint32_t top;
    std::size_t row;
    std::uint8_t cell;
    int key;
    std::size_t wantRow;
    std::uint8_t wantCell;
    std::uint32_t wantTop;
    int result;
};

class EntryKeyTest : public ::testing::TestWithParam<EntryKeyCase> {};

TEST_P(EntryKeyTest, KeysMoveBetweenCellsOrScroll) {
    const EntryKeyCase& c = GetParam();
    testing::TestDevice device(ProfileId::QvgaPocketPc);
    device.ctx.fontMetrics[0].cjkLineHeight = 16;
    DictionaryState& state = EnsureDictionaryState(device.ctx);
    EntryLayout& layout = state.entry;
    layout.lines.resize(2);
    for (std::size_t r = 0; r < 18; ++r) {
        layout.rows.push_back({kNoCellSelected, r == 17 ? Words{u"p", u"q"} : Words{u"x", u"y", u"z"}});
        EntryLine line;
        line.kind = EntryLineKind::Cells;
        line.section = sec::kSynonyms;
        line.cellRow = r;
        layout.lines.push_back(line);
    }
    layout.top = c.top;
    layout.selectedRow = c.row;
    layout.rows[c.row].selected = c.cell;
    EXPECT_EQ(EntryViewKey(device.ctx, state, c.key), c.result);
    EXPECT_EQ(layout.selectedRow, c.wantRow);
    EXPECT_EQ(layout.rows[layout.selectedRow].selected, c.wantCell);
    EXPECT_EQ(layout.top, c.wantTop);
    for (std::size_t r = 0; r < layout.rows.size(); ++r)
        if (r != layout.selectedRow) {
            EXPECT_EQ(layout.rows[r].selected, kNoCellSelected) << r;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryKeyTest,
    ::testing::Values(EntryKeyCase{"DownKeepsTheColumn", 0, 0, 2, kKeyDown, 1, 2, 0, kRepaint},
                    EntryKeyCase{"DownPastThePageScrolls", 0, 8, 0, kKeyDown, 8, 0, 1, kRepaint},
                    EntryKeyCase{"UpAtTheTopDoesNothing", 0, 0, 1, kKeyUp, 0, 1, 0, kNotHandled},
                    EntryKeyCase{"LeftWithinTheRow", 0, 3, 2, kKeyLeft, 3, 1, 0, kRepaint},
                    EntryKeyCase{"LeftOffTheRowToThePreviousLast", 0, 3, 0, kKeyLeft, 2, 2, 0, kRepaint},
                    EntryKeyCase{"RightOffTheRowToTheNextFirst", 0, 3, 2, kKeyRight, 4, 0, 0, kRepaint},
                    EntryKeyCase{"RightOffThePageTurnsIt", 0, 8, 2, kKeyRight, 9, 0, 9, kRepaint},
                    EntryKeyCase{"LeftOffThePageTurnsBack", 9, 7, 0, kKeyLeft, 6, 2, 0, kRepaint},
                    EntryKeyCase{"DownOnAShorterRowTakesItsLast", 9, 16, 2, kKeyDown, 17, 1, 9, kRepaint},
                    EntryKeyCase{"RightOnTheVeryLastCell", 9, 17, 1, kKeyRight, 17, 1, 9, kNotHandled},
                    // The selection left the page: right brings it to the first
                    // cell of the page's first row.
                    EntryKeyCase{"SelectionOffThePage", 5, 0, 1, kKeyRight, 3, 0, 5, kRepaint}),
    [](const ::testing::TestParamInfo<EntryKeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
