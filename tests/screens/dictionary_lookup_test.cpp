// The dictionary screen's look-up over dictionaries the writer made, chosen
// in qel.cfg on a device: which dictionaries contribute, the word list that
// follows typing, its keys, Back, the book and the dictionary switch.
#include "screens/dictionary/word_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "course/course_ref.h"
#include "profiles/skin_geometry.h"
#include "screens/dictionary/dictionary_commands.h"
#include "screens/dictionary/dictionary_paint.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/entry_view.h"
#include "screens/dictionary/voice_library.h"
#include "tests/core/test_device.h"
#include "tests/course/dictionary_fixtures.h"
#include "tests/profile_cases.h"
#include "tests/screens/dictionary_rig.h"
#include "tests/screens/golden_picture.h"
#include "tests/screens/phonetic_ink.h"
#include "tests/tools/demo_tree.h"
#include "tools/qelgen/demo_drill.h"
#include "ui/selection_popup.h"
#include "ui/text_layout_words.h"

namespace vane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::DictionaryRig;
using testing::kNoWords;
using testing::TestDevice;
using testing::Words;

const std::array<Words, 3> kThree = {Words{u"apple", u"apply", u"banana", u"cherry"},
                                     Words{u"apple", u"applesauce", u"banana", u"grape"},
                                     Words{u"ap", u"zebra"}};

struct AcrossCase {
    const char* name;
    std::u16string word;
    std::vector<std::size_t> slots;
};

class LookUpAcrossTest : public ::testing::TestWithParam<AcrossCase> {};

TEST_P(LookUpAcrossTest, FirstDictionaryNeedsTheWordOthersGiveTheNearest) {
    DictionaryRig rig(kThree);
    const int result = LookUpWord(rig.ctx, GetParam().word, LookUpMode::EntryOnly);
    EXPECT_EQ(result, GetParam().slots.empty() ? kLookUpNotFound : kLookedUp);
    EXPECT_EQ(rig.Contributing(), GetParam().slots);
    const std::vector<std::u16string_view> history = HistoryWords(rig.State().records.history);
    if (GetParam().slots.empty())
        EXPECT_TRUE(history.empty());
    else
        EXPECT_EQ(history, std::vector<std::u16string_view>{GetParam().word});
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookUpAcrossTest,
    ::testing::Values(AcrossCase{"in_every_dictionary", u"apple", {0, 1, 2}},
                      AcrossCase{"first_knows_only_longer_words", u"appl", {1, 2}},
                      AcrossCase{"exact_in_first_two", u"banana", {0, 1}},
                      AcrossCase{"nowhere", u"@@", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DictionaryLookUp, NearMissShowsTheWordListOnTheNearestWord) {
    DictionaryRig rig({Words{u"apple", u"apply", u"banana", u"cherry"}, Words{}, Words{}});
    EXPECT_EQ(LookUpWord(rig.ctx, u"applx", LookUpMode::EntryOnly), kLookUpNotFound);
    EXPECT_EQ(LookUpWord(rig.ctx, u"bana", LookUpMode::EntryOrList), kLookedUp);
    EXPECT_TRUE(rig.State().listMode);
    EXPECT_EQ(rig.ListWord(), 2u);
    EXPECT_TRUE(rig.Contributing().empty());
}

struct VariantCase {
    const char* name;
    std::u16string typed;
    std::uint32_t word;
};

class CaseVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(CaseVariantTest, ListFollowsTypingAlsoInTheOtherCase) {
    // In index order: Apple 0, Zoo 1, banana 2, cherry 3.
    DictionaryRig rig({Words{u"Apple", u"Zoo", u"banana", u"cherry"}, Words{}, Words{}});
    EXPECT_EQ(OnWordEntryChanged(rig.ctx, GetParam().typed), kLookedUp);
    EXPECT_TRUE(rig.State().listMode);
    EXPECT_EQ(rig.ListWord(), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaseVariantTest,
    ::testing::Values(VariantCase{"lower_finds_capitalised", u"apple", 0},
                      VariantCase{"capitalised_as_stored", u"Apple", 0},
                      VariantCase{"capitalised_finds_lower", u"Banana", 2},
                      VariantCase{"capitalised_prefix", u"Cher", 3},
                      VariantCase{"lower_prefix", u"ban", 2},
                      // "Z" would find Zoo; one letter tries no variant.
                      VariantCase{"one_letter_tries_no_variant", u"z", 0},
                      VariantCase{"two_letters_try_the_variant", u"zo", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DictionaryLookUp, NoVariantForDigitsOrBlanks) {
    DictionaryRig rig({Words{u"Apple", u"Zoo", u"banana", u"cherry"}, Words{}, Words{}});
    for (const std::u16string typed : {u"a1", u"ap ple"}) {
        EXPECT_EQ(PositionWordList(rig.ctx, typed), kLookedUp);
        EXPECT_NE(rig.ListWord(), 0u) << "typed " << std::string(typed.begin(), typed.end());
    }
}

TEST(DictionaryBack, EntryViewAndBookGiveWayToTheWordListFirst) {
    DictionaryRig rig(kThree);
    ASSERT_EQ(LookUpWord(rig.ctx, u"apple", LookUpMode::EntryOnly), kLookedUp);
    EXPECT_FALSE(CanLeaveDictionary(rig.ctx));
    EXPECT_TRUE(rig.State().listMode);
    EXPECT_TRUE(CanLeaveDictionary(rig.ctx));

    ASSERT_EQ(AddToVocabularyBook(rig.ctx, rig.State(), u"apple"), BookAdd::Added);
    ASSERT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookShow), kRepaint);
    EXPECT_TRUE(rig.State().bookShown);
    EXPECT_FALSE(CanLeaveDictionary(rig.ctx));
    EXPECT_FALSE(rig.State().bookShown);
    EXPECT_TRUE(CanLeaveDictionary(rig.ctx));
}

// The title strip follows the book and back: a dictionary title too long for
// the strip scrolls, the book's title replaces it, and the dictionary's
// scrolls again when the word list returns.
TEST(DictionaryTitle, TheMarqueeFollowsTheBookAndBack) {
    const std::u16string longTitle = u"A dictionary title too long for a strip";
    DictionaryRig rig(fixtures::WordsPlan({u"apple", u"banana"}, 2), longTitle);
    AppContext& ctx = rig.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    ASSERT_EQ(SwitchMode(ctx, kDictionaryScreen, 0, 0), kSwitchDone);
    const auto paintTitle = [&ctx] {
        ctx.repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx);
        return std::u16string(ctx.marquee.Text().substr(0, ctx.marquee.state == 0 ? 0 : ctx.marquee.textLength));
    };
    EXPECT_EQ(paintTitle(), longTitle);

    ASSERT_EQ(AddToVocabularyBook(ctx, rig.State(), u"apple"), BookAdd::Added);
    ASSERT_EQ(HandleDictionaryCommand(ctx, dictionary_cmd::kBookShow), kRepaint);
    EXPECT_EQ(paintTitle(), u"");

    ASSERT_EQ(HandleDictionaryCommand(ctx, dictionary_cmd::kWordList), kRepaint);
    EXPECT_EQ(paintTitle(), longTitle);
    TearDownMainWindow(ctx);
}

TEST(DictionaryEntryView, KeysScrollTheEntriesWithinTheirLines) {
    DictionaryRig rig(kThree);
    rig.ctx.fontMetrics[0].cjkLineHeight = 70;  // two lines a page at QVGA
    ASSERT_EQ(LookUpWord(rig.ctx, u"apple", LookUpMode::EntryOnly), kLookedUp);
    // Three dictionaries: title row, headword over two rows, definition and
    // a closing blank line each.
    const EntryLayout& entry = rig.State().entry;
    ASSERT_EQ(entry.LineCount(), 15u);
    EXPECT_EQ(DictionaryKey(rig.ctx, kKeyUp), kNotHandled);
    EXPECT_EQ(DictionaryKey(rig.ctx, kKeyDown), kRepaint);
    EXPECT_EQ(entry.top, 1u);
    for (int i = 0; i < 8; ++i) DictionaryKey(rig.ctx, kKeyRight);
    EXPECT_EQ(entry.top, 13u);
    EXPECT_EQ(DictionaryKey(rig.ctx, kKeyDown), kNotHandled);
    EXPECT_EQ(DictionaryKey(rig.ctx, kKeyLeft), kRepaint);
    EXPECT_EQ(entry.top, 11u);
    EXPECT_EQ(LookUpWord(rig.ctx, u"banana", LookUpMode::EntryOnly), kLookedUp);
    EXPECT_EQ(rig.State().entry.top, 0u);
}

// "run" with a hundred synonyms: cell rows over several pages.
qelgen::DictionaryPlan RunWithManySynonyms() {
    qelgen::DictionaryPlan plan;
    qelgen::DictWord entry;
    entry.headword = u"run";
    entry.fields.definitions = {u"v. run"};
    for (int i = 0; i < 100; ++i)
        entry.fields.synonyms.push_back(u"syn" + std::u16string{static_cast<char16_t>(u'A' + i / 10),
                                                                 static_cast<char16_t>(u'0' + i % 10)});
    plan.words.push_back(entry);
    return plan;
}

struct OffPageKey {
    const char* name;
    int key;
    bool toLastDrawn;  // else the first drawn row
};

class EntryOffPageKeyTest : public ::testing::TestWithParam<OffPageKey> {};

// The page was turned since the selection was drawn: up and left select the
// first cell of the page's last row, down and right that of its first row.
TEST_P(EntryOffPageKeyTest, TheSelectionComesBackOnThePage) {
    DictionaryRig rig(RunWithManySynonyms());
    ASSERT_EQ(LookUpWord(rig.ctx, u"run", LookUpMode::EntryOnly), kLookedUp);
    EntryLayout& entry = rig.State().entry;
    ASSERT_EQ(entry.selectedRow, 0u);
    const int page = ListLinesPerPage(rig.ctx);
    ASSERT_TRUE(ScrollEntryView(entry, page, kKeyRight));
    std::vector<std::size_t> drawn;
    for (std::uint32_t line = entry.top; line < std::min(entry.LineCount(), entry.top + page); ++line)
        if (entry.lines[line].kind == EntryLineKind::Cells) drawn.push_back(entry.lines[line].cellRow);
    ASSERT_GE(drawn.size(), 2u);
    ASSERT_GT(drawn.front(), 0u) << "the selected row left the page";
    const std::size_t wanted = GetParam().toLastDrawn ? drawn.back() : drawn.front();
    EXPECT_EQ(DictionaryKey(rig.ctx, GetParam().key), kRepaint);
    EXPECT_EQ(entry.selectedRow, wanted);
    EXPECT_EQ(entry.rows[wanted].selected, 0);
    EXPECT_EQ(entry.rows[0].selected, kNoCellSelected);
}

INSTANTIATE_TEST_SUITE_P(Keys, EntryOffPageKeyTest,
                         ::testing::Values(OffPageKey{"up", kKeyUp, true}, OffPageKey{"left", kKeyLeft, true},
                                           OffPageKey{"down", kKeyDown, false},
                                           OffPageKey{"right", kKeyRight, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DictionaryEntryView, EnterWithTheSelectionOffThePageLooksNothingUp) {
    DictionaryRig rig(RunWithManySynonyms());
    ASSERT_EQ(LookUpWord(rig.ctx, u"run", LookUpMode::EntryOnly), kLookedUp);
    EntryLayout& entry = rig.State().entry;
    ASSERT_TRUE(ScrollEntryView(entry, ListLinesPerPage(rig.ctx), kKeyRight));
    const std::uint32_t top = entry.top;
    EXPECT_EQ(DictionaryKey(rig.ctx, kKeyEnter), kNotHandled);
    EXPECT_EQ(entry.selectedRow, 0u);
    EXPECT_EQ(entry.top, top);
    EXPECT_EQ(HistoryWords(rig.State().records.history), std::vector<std::u16string_view>{u"run"});
}

qelgen::DictionaryPlan RunWithSynonyms() {
    qelgen::DictionaryPlan plan;
    for (const std::u16string word : {u"dash", u"run", u"sprint", u"walk"}) {
        qelgen::DictWord entry;
        entry.headword = word;
        entry.fields.definitions = {u"v. " + word};
        if (word == u"run") {
            entry.fields.synonyms = {u"sprint", u"dash"};
            entry.fields.antonyms = {u"walk"};
        }
        plan.words.push_back(entry);
    }
    return plan;
}

// The y of a line of the entry view at QVGA (eighteen pixels a line).
int LineY(const EntryLayout& entry, std::int32_t line) {
    return 52 + (line - static_cast<std::int32_t>(entry.top)) * 18 + 9;
}

struct SynonymTap {
    const char* name;
    int x;
    std::size_t section;
    std::u16string looked;
};

class DictionaryPenTest : public ::testing::TestWithParam<SynonymTap> {};

// A tap on a cell looks its word up at once: the history gains it and the
// entry view shows it. Left of the text the first cell counts.
TEST_P(DictionaryPenTest, TapOnACellLooksItsWordUp) {
    DictionaryRig rig(RunWithSynonyms());
    ASSERT_EQ(LookUpWord(rig.ctx, u"run", LookUpMode::EntryOnly), kLookedUp);
    const EntryLayout& entry = rig.State().entry;
    const std::int32_t line = entry.slots[0].sectionLines[GetParam().section] + 1;
    EXPECT_EQ(DictionaryPen(rig.ctx, GetParam().x, LineY(entry, line), 1), kRepaint);
    EXPECT_EQ(rig.State().slots[0].match.headword, GetParam().looked);
    const std::vector<std::u16string_view> history = HistoryWords(rig.State().records.history);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history[rig.State().records.history.current], GetParam().looked);
}

INSTANTIATE_TEST_SUITE_P(Taps, DictionaryPenTest,
                         ::testing::Values(SynonymTap{"FirstSynonym", 20, entry_section::kSynonyms, u"sprint"},
                                         SynonymTap{"SecondSynonym", 13 + 112 + 5, entry_section::kSynonyms, u"dash"},
                                         SynonymTap{"LeftOfTheText", 0, entry_section::kSynonyms, u"sprint"},
                                         SynonymTap{"Antonym", 200, entry_section::kAntonyms, u"walk"}),
                         [](const ::testing::TestParamInfo<SynonymTap>& info) { return std::string(info.param.name); });

TEST(DictionaryPen, TapsOutsideCellsOrUpDoNothing) {
    DictionaryRig rig(RunWithSynonyms());
    ASSERT_EQ(LookUpWord(rig.ctx, u"run", LookUpMode::EntryOnly), kLookedUp);
    const EntryLayout& entry = rig.State().entry;
    const std::int32_t cells = entry.slots[0].sectionLines[entry_section::kSynonyms] + 1;
    EXPECT_EQ(DictionaryPen(rig.ctx, 20, LineY(entry, cells), 0), kHandled);
    EXPECT_EQ(DictionaryPen(rig.ctx, 20, LineY(entry, entry.slots[0].sectionLines[entry_section::kDefinitions]), 1),
              kHandled);
    EXPECT_EQ(rig.State().slots[0].match.headword, u"run");
    // The header band without a pronunciation goes back to the word list.
    EXPECT_EQ(DictionaryPen(rig.ctx, 230, 40, 1), kRepaint);
    EXPECT_TRUE(rig.State().listMode);
    // A row of the word list is looked up at once.
    EXPECT_EQ(DictionaryPen(rig.ctx, 50, 52 + 18 * 3 + 5, 1), kRepaint);
    EXPECT_EQ(rig.State().slots[0].match.headword, u"walk");
}

// The scroll marks right of the entry text turn the page.
TEST(DictionaryPen, ScrollMarksTurnTheEntryViewsPage) {
    DictionaryRig rig(kThree);
    rig.ctx.fontMetrics[0].cjkLineHeight = 70;  // two lines a page at QVGA
    ASSERT_EQ(LookUpWord(rig.ctx, u"apple", LookUpMode::EntryOnly), kLookedUp);
    const EntryLayout& entry = rig.State().entry;
    EXPECT_EQ(DictionaryPen(rig.ctx, 238, 60, 1), kHandled) << "no mark above the first page";
    EXPECT_EQ(DictionaryPen(rig.ctx, 238, 265, 1), kRepaint);
    EXPECT_EQ(entry.top, 2u);
    EXPECT_EQ(DictionaryPen(rig.ctx, 238, 55, 1), kRepaint);
    EXPECT_EQ(entry.top, 0u);
}

TEST(DictionaryBook, DeletingTheLastWordRepaintsTheWordList) {
    DictionaryRig rig(kThree);
    ASSERT_EQ(LookUpWord(rig.ctx, u"apple", LookUpMode::EntryOnly), kLookedUp);
    ASSERT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookAdd), kRepaint);
    EXPECT_EQ(rig.device.host.boxes.back().request.text, u"生词本添加成功!");
    ASSERT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookShow), kRepaint);
    EXPECT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookDelete), kRepaint);
    EXPECT_FALSE(rig.State().bookShown);
    EXPECT_TRUE(rig.State().listMode);
}

TEST(DictionaryBook, TypingMovesTheBookCursorAlsoCapitalised) {
    DictionaryRig rig(kThree);
    DictionaryState& state = EnsureDictionaryState(rig.ctx);
    for (const std::u16string word : {u"Zebra", u"apple", u"cherry", u"中文"})
        ASSERT_EQ(AddToVocabularyBook(rig.ctx, state, word), BookAdd::Added);
    ASSERT_EQ(LookUpWord(rig.ctx, std::nullopt, LookUpMode::List), kLookedUp);
    rig.ctx.repaintFlags = 0;
    ASSERT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookShow), kRepaint);
    EXPECT_NE(rig.ctx.repaintFlags & repaint::kDictionarySpeaker, 0) << "the speaker icon goes";
    EXPECT_EQ(OnWordEntryChanged(rig.ctx, u"b"), kLookedUp);  // before cherry
    EXPECT_EQ(state.listCursor, 2u);
    EXPECT_EQ(OnWordEntryChanged(rig.ctx, u"zeb"), kLookedUp);  // tried as "Zeb"
    EXPECT_EQ(state.listCursor, 0u);
    EXPECT_EQ(OnWordEntryChanged(rig.ctx, u"zz"), kLookedUp);  // "Zz" sorts before apple
    EXPECT_EQ(state.listCursor, 1u);
    EXPECT_EQ(OnWordEntryChanged(rig.ctx, std::u16string(64, u'a')), kLookUpNotFound);
    EXPECT_EQ(OnWordEntryChanged(rig.ctx, u"中"), kLookedUp);
    EXPECT_EQ(state.listCursor, 3u);
    EXPECT_EQ(OnWordEntryChanged(rig.ctx, u"中文"), kLookUpNotFound);  // already there
    EXPECT_EQ(OnWordEntryChanged(rig.ctx, u"龥"), kLookUpNotFound);    // after every word
}

TEST(DictionarySwitch, StoredFirstRecordAlwaysNamesTheLastChoice) {
    DictionaryRig rig(kThree);
    ASSERT_EQ(LookUpWord(rig.ctx, std::nullopt, LookUpMode::List), kLookedUp);
    const std::array<Bytes, 3> records = {rig.StoredRecord(0), rig.StoredRecord(1), rig.StoredRecord(2)};
    EXPECT_EQ(OpenDictionaryTitles(rig.ctx),
              (std::vector<std::u16string_view>{u"Dictionary 0", u"Dictionary 1", u"Dictionary 2"}));
    SelectDictionary(rig.ctx, 2);
    EXPECT_EQ(rig.StoredRecord(0), records[2]);
    EXPECT_EQ(OpenDictionaryTitles(rig.ctx)[0], u"Dictionary 2");
    SelectDictionary(rig.ctx, 0);  // already current: nothing changes
    EXPECT_EQ(rig.StoredRecord(0), records[2]);
    SelectDictionary(rig.ctx, 1);
    EXPECT_EQ(rig.StoredRecord(0), records[1]);
    EXPECT_EQ(rig.State().currentSlot, 0u);
    EXPECT_EQ(OpenDictionaryTitles(rig.ctx)[0], u"Dictionary 1");
    EXPECT_TRUE(rig.State().listMode);
}

struct KeyCase {
    const char* name;
    std::uint32_t top;
    std::uint32_t cursor;
    int key;
    int result;
    std::uint32_t newTop;
    std::uint32_t newCursor;
};

// "aaa" to "yyy": more than two pages of the word list.
Words TwentyFiveWords() {
    Words words;
    for (char16_t c = u'a'; c < u'a' + 25; ++c) words.push_back(std::u16string(3, c));
    return words;
}

class ListKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ListKeyTest, KeysStayInsideTheList) {
    // 25 words, eleven rows a page.
    DictionaryRig rig({TwentyFiveWords(), Words{}, Words{}});
    ASSERT_EQ(LookUpWord(rig.ctx, std::nullopt, LookUpMode::List), kLookedUp);
    ASSERT_EQ(ListLinesPerPage(rig.ctx), 11);
    rig.State().listTop = GetParam().top;
    rig.State().listCursor = GetParam().cursor;
    EXPECT_EQ(DictionaryKey(rig.ctx, GetParam().key), GetParam().result);
    EXPECT_EQ(rig.State().listTop, GetParam().newTop);
    EXPECT_EQ(rig.State().listCursor, GetParam().newCursor);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListKeyTest,
    ::testing::Values(KeyCase{"up_at_zero", 0, 0, kKeyUp, kNotHandled, 0, 0},
                      KeyCase{"up_above_page", 5, 5, kKeyUp, kRepaint, 4, 4},
                      KeyCase{"down_on_last", 14, 24, kKeyDown, kNotHandled, 14, 24},
                      KeyCase{"down_onto_the_last_row", 0, 9, kKeyDown, kRepaint, 0, 10},
                      KeyCase{"down_below_page", 0, 10, kKeyDown, kRepaint, 1, 11},
                      KeyCase{"page_down_near_end", 11, 20, kKeyRight, kRepaint, 22, 24},
                      KeyCase{"page_down_at_end", 14, 20, kKeyRight, kNotHandled, 14, 20},
                      KeyCase{"page_up_at_top", 0, 3, kKeyLeft, kNotHandled, 0, 3},
                      KeyCase{"page_up_partial", 4, 6, kKeyLeft, kRepaint, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing moves the page only when the word lies off it.
TEST(DictionaryLists, TypingKeepsThePageWhileTheWordIsOnIt) {
    DictionaryRig rig({TwentyFiveWords(), Words{}, Words{}});
    ASSERT_EQ(LookUpWord(rig.ctx, std::nullopt, LookUpMode::List), kLookedUp);
    ASSERT_EQ(ListLinesPerPage(rig.ctx), 11);
    const struct {
        std::u16string typed;
        std::uint32_t top, cursor;
    } steps[] = {{u"kkk", 0, 10}, {u"lll", 11, 11}, {u"vvv", 11, 21}, {u"www", 22, 22}, {u"ll", 11, 11}};
    for (const auto& step : steps) {
        ASSERT_EQ(OnWordEntryChanged(rig.ctx, step.typed), kLookedUp);
        EXPECT_EQ(rig.State().listTop, step.top) << std::string(step.typed.begin(), step.typed.end());
        EXPECT_EQ(rig.State().listCursor, step.cursor) << std::string(step.typed.begin(), step.typed.end());
    }
}

// Back from the entry view: the word list stands on the current
// dictionary's nearest word to the look-up, also when that dictionary
// gave the entry view nothing.
struct BackCase {
    const char* name;
    std::array<Words, 3> dictionaries;
    std::u16string typed;
    std::vector<std::size_t> contributing;
    std::uint32_t listWord;
};

class DictionaryBackTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(DictionaryBackTest, TheWordListOpensAtTheNearestWord) {
    const BackCase& c = GetParam();
    DictionaryRig rig(c.dictionaries);
    ASSERT_EQ(LookUpWord(rig.ctx, std::nullopt, LookUpMode::List), kLookedUp);
    LookUpWord(rig.ctx, c.typed, LookUpMode::EntryOnly);
    EXPECT_EQ(rig.Contributing(), c.contributing);
    EXPECT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kWordList), kRepaint);
    EXPECT_TRUE(rig.State().listMode);
    EXPECT_EQ(rig.ListWord(), c.listWord);
}

const std::array<Words, 3> kFirstOnly = {kThree[0], Words{}, Words{}};
INSTANTIATE_TEST_SUITE_P(
    Table, DictionaryBackTest,
    ::testing::Values(BackCase{"first_knows_the_word", kThree, u"banana", {0, 1}, 2},
                      BackCase{"first_knows_a_longer_word", kThree, u"banan", {1}, 2},
                      BackCase{"first_knows_a_shorter_word", kThree, u"applyx", {1, 2}, 1},
                      BackCase{"first_has_nothing_near", kThree, u"grape", {1}, 0},
                      BackCase{"nobody_knows_it", kThree, u"cherryx", {}, 3},
                      BackCase{"only_dictionary_knows_a_longer_word", kFirstOnly, u"cherr", {}, 3},
                      BackCase{"only_dictionary_knows_a_shorter_word", kFirstOnly, u"bananas", {}, 2},
                      BackCase{"only_dictionary_knows_the_word", kFirstOnly, u"apply", {0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A book of three words shown, its cursor on row; Enter shows that word.
TEST(DictionaryBook, EnterOnARowShowsThatRowsWord) {
    const Words book = {u"apple", u"banana", u"cherry"};
    for (std::uint32_t row = 0; row < book.size(); ++row) {
        DictionaryRig rig(kThree);
        DictionaryState& state = EnsureDictionaryState(rig.ctx);
        for (const std::u16string& word : book) ASSERT_EQ(AddToVocabularyBook(rig.ctx, state, word), BookAdd::Added);
        ASSERT_EQ(LookUpWord(rig.ctx, std::nullopt, LookUpMode::List), kLookedUp);
        ASSERT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookShow), kRepaint);
        for (std::uint32_t i = 0; i < row; ++i) DictionaryKey(rig.ctx, kKeyDown);
        EXPECT_EQ(DictionaryKey(rig.ctx, kKeyEnter), kRepaint);
        EXPECT_FALSE(state.bookShown);
        EXPECT_FALSE(state.listMode);
        EXPECT_EQ(state.slots[0].match.headword, book[row]);
    }
}

// With nothing in the history (a look-up from the history list keeps it
// unchanged), the entry view has no word to add.
TEST(DictionaryBook, AddingWithAnEmptyHistoryAddsNothing) {
    DictionaryRig rig(kThree);
    DictionaryState& state = EnsureDictionaryState(rig.ctx);
    state.noHistory = true;
    ASSERT_EQ(LookUpWord(rig.ctx, u"apple", LookUpMode::EntryOnly), kLookedUp);
    state.noHistory = false;
    ASSERT_EQ(state.records.history.count, 0);
    ASSERT_FALSE(state.listMode);
    EXPECT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookAdd), kRepaint);
    EXPECT_EQ(rig.device.host.boxes.back().request.text, u"生词本添加失败!可能是添加的太多!");
    EXPECT_EQ(state.records.book.wordCount, 0);
    EXPECT_EQ(state.records.book.usedBytes, 0);
}

// The menu offers showing the book only when it holds words and is not shown.
TEST(DictionaryMenu, ShowingTheBookNeedsWords) {
    DictionaryRig rig(kThree);
    ASSERT_EQ(LookUpWord(rig.ctx, u"apple", LookUpMode::EntryOnly), kLookedUp);
    const auto showState = [&rig] {
        MenuItemStates states;
        EXPECT_EQ(DictionaryMenuItems(rig.ctx, states), 7);
        for (std::size_t i = 0; i < states.count; ++i)
            if (states.items[i].id == dictionary_cmd::kBookShow) return states.items[i].state;
        return std::uint16_t{0};
    };
    EXPECT_EQ(showState(), command_state::kDisabled);
    ASSERT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookAdd), kRepaint);
    EXPECT_EQ(showState(), command_state::kEnabled);
    ASSERT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookShow), kRepaint);
    EXPECT_EQ(showState(), command_state::kDisabled);
    ASSERT_EQ(HandleDictionaryCommand(rig.ctx, dictionary_cmd::kBookDelete), kRepaint);
    EXPECT_EQ(showState(), command_state::kDisabled);  // the book is empty again
}

TEST(DictionaryLists, HistoryRowLooksUpAgainWithoutReorderingTheHistory) {
    DictionaryRig rig(kThree);
    ASSERT_EQ(LookUpWord(rig.ctx, u"apple", LookUpMode::EntryOnly), kLookedUp);
    ASSERT_EQ(LookUpWord(rig.ctx, u"banana", LookUpMode::EntryOnly), kLookedUp);
    ASSERT_EQ(OpenSelectionPopup(rig.ctx, kHistoryList), kRepaint);
    SelectionPopup& list = *rig.ctx.selectionPopup;
    ASSERT_EQ(list.rowCount, 2);
    EXPECT_EQ(list.kindCallback(list, 0, 1), kRepaint);
    EXPECT_EQ(rig.Contributing(), (std::vector<std::size_t>{0, 1, 2}));  // apple shown
    const QueryHistoryRows rows = QueryHistoryWords(rig.ctx);
    EXPECT_EQ(rows.words, (std::vector<std::u16string_view>{u"banana", u"apple"}));
    EXPECT_EQ(rows.current, 1u);
}

TEST(DictionaryLists, ChoosingADictionaryRowMakesItCurrent) {
    DictionaryRig rig(kThree);
    ASSERT_EQ(LookUpWord(rig.ctx, std::nullopt, LookUpMode::List), kLookedUp);
    ASSERT_EQ(OpenSelectionPopup(rig.ctx, kDictionaryList), kRepaint);
    SelectionPopup& list = *rig.ctx.selectionPopup;
    ASSERT_EQ(list.rowCount, 3);
    EXPECT_EQ(list.kindCallback(list, 0, 1), kRepaint);
    EXPECT_EQ(OpenDictionaryTitles(rig.ctx)[0], u"Dictionary 1");
}

TEST(DictionaryLookUp, AnEmptyDictionaryShowsAnEmptyList) {
    DictionaryRig rig({Words{kNoWords}, Words{}, Words{}});
    ASSERT_EQ(LookUpWord(rig.ctx, u"a", LookUpMode::List), kLookedUp);
    ASSERT_EQ(rig.State().slots[0].dictionary.index.wordCount, 0u);
    EXPECT_EQ(rig.State().listCursor, 0u);
    EXPECT_EQ(DictionaryKey(rig.ctx, kKeyEnter), kNotHandled);
    EXPECT_EQ(DictionaryKey(rig.ctx, kKeyDown), kNotHandled);
    EXPECT_EQ(DictionaryKey(rig.ctx, kKeyRight), kNotHandled);
}

TEST(DictionaryLookUp, NothingOpensWithoutAChosenDictionary) {
    DictionaryRig rig({Words{}, Words{}, Words{}});
    EXPECT_EQ(LookUpWord(rig.ctx, u"apple", LookUpMode::EntryOrList), kLookUpNoDictionary);
    EXPECT_EQ(rig.ctx.dictionaryStatus, static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured));
    EXPECT_TRUE(CanLeaveDictionary(rig.ctx));
}

}  // namespace
}  // namespace vane

namespace vane {
namespace {

TEST(DemoDictionaries, ChosenInQelCfgLookedUpAndPronounced) {
    TestDevice device;
    ASSERT_TRUE(testing::PlaceDemoTree(device.temp.Path()));
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(OpenConfigFile(ctx, u"\\My Documents\\"));
    ctx.fontMetrics[0].cjkLineHeight = 16;
    ASSERT_TRUE(CheckDictionaries(ctx));
    EXPECT_EQ(ctx.voiceLibraryTried, 0);
    ASSERT_EQ(LookUpWord(ctx, u"walk", LookUpMode::EntryOnly), kLookedUp);
    EXPECT_TRUE(ctx.dictionary->slots[0].Contributes());
    EXPECT_EQ(OpenDictionaryTitles(ctx).size(), 2u);
    EXPECT_GT(ctx.pronunciationRange.end, ctx.pronunciationRange.start);
    ASSERT_TRUE(ctx.voiceLibraryAudio);
    EXPECT_NE(ctx.activeSource, ctx.voiceLibraryAudio.get());
    // A tap in the header band right of the speaker says the word.
    EXPECT_EQ(DictionaryPen(ctx, 450, 60, 1), kHandled);
    EXPECT_EQ(ctx.activeSource, ctx.voiceLibraryAudio.get());
    EXPECT_FALSE(ctx.dictionary->listMode);
    // Every word of the demo drill speaks.
    for (const qelgen::DrillWordPlan& word : qelgen::DemoDrill().words)
        EXPECT_TRUE(LookUpVoice(ctx, word.headword)) << std::string(word.headword.begin(), word.headword.end());
}

}  // namespace
}  // namespace vane

namespace vane {
namespace {

class DictionaryPaintTest : public ::testing::TestWithParam<ProfileId> {};

// Whether any pixel of the rectangle has the colour.
bool AnyPixel(const gfx::Surface& screen, const gfx::Rect& r, gfx::Colour colour) {
    const gfx::Pixel wanted = gfx::PixelFromColour(colour);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (screen.At(x, y) == wanted) return true;
    return false;
}

// Whether the rectangle holds text drawn in blue, smoothed at its edges.
bool AnyBluish(const gfx::Surface& screen, const gfx::Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const gfx::Pixel p = screen.At(x, y);
            const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
            if (blue > 200 && red < 120 && green < 120) return true;
        }
    return false;
}

// The word list in every profile: the header band in the dictionary's
// colour, the scroll marks whole right of the view and turning its page,
// the cursor row's word in blue and the next row's in black; Down
// moves the blue one row on. Enter shows the entry view: the first
// dictionary's title label underlined in the dictionary pen, and the
// headword in blue below it.
TEST_P(DictionaryPaintTest, WordListAndEntryViewInEveryProfile) {
    TestDevice device(GetParam());
    ASSERT_TRUE(testing::PlaceDemoTree(device.temp.Path()));
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    ASSERT_EQ(SwitchMode(ctx, kDictionaryScreen, 0, 0), kSwitchDone);
    ASSERT_EQ(ctx.screenMode, kDictionaryScreen);
    ctx.repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx);
    const gfx::Surface& screen = *ctx.shell.backBuffer;
    const auto profile = static_cast<std::size_t>(GetParam());
    const int bandTop = std::array{47, 30, 30, 0, 24}[profile];
    const int top = std::array{89, 54, 54, 23, 46}[profile];
    const int right = screen.width;
    const int lineHeight = ctx.fontMetrics[0].cjkLineHeight + 2;
    constexpr gfx::Colour kBlack = 0x000000;
    EXPECT_EQ(screen.At(right / 2 - 30, bandTop + 1), gfx::PixelFromColour(ctx.skinColours[3]));

    // The view spans the screen from its left edge to the strip of the
    // scroll marks: the marks are drawn whole, and a tap on them turns the page.
    const int viewRight = std::array{468, 228, 228, 308, 164}[profile];
    const int viewBottom = top - 2 + std::array{447, 214, 212, 163, 134}[profile];
    const auto page = static_cast<std::uint32_t>(ListLinesPerPage(ctx));
    ASSERT_GT(ListRowCount(*ctx.dictionary), page);
    ASSERT_LE(viewRight + 12, right);
    int markInk = 0;
    for (int y = viewBottom - 12; y < viewBottom; ++y)
        for (int x = viewRight; x < viewRight + 12; ++x) markInk += screen.At(x, y) != gfx::PixelFromColour(0xFFFFFF);
    EXPECT_GT(markInk, 0);
    if (GetParam() != ProfileId::Small) {
        EXPECT_EQ(ctx.handlers.pen(ctx, viewRight + 6, viewBottom - 6, 1), kRepaint);
        EXPECT_EQ(ctx.dictionary->listTop, page);
        RenderBackBuffer(ctx);
        EXPECT_EQ(ctx.handlers.pen(ctx, viewRight + 6, top + 3, 1), kRepaint);
        EXPECT_EQ(ctx.dictionary->listTop, 0u);
        EXPECT_EQ(ctx.dictionary->listCursor, 0u);
        RenderBackBuffer(ctx);
    }

    const gfx::Rect row0{0, top, right, top + lineHeight};
    const gfx::Rect row1{0, top + lineHeight, right, top + 2 * lineHeight};
    EXPECT_TRUE(AnyBluish(screen, row0));
    EXPECT_FALSE(AnyBluish(screen, row1));
    EXPECT_TRUE(AnyPixel(screen, row1, kBlack));
    EXPECT_EQ(ctx.handlers.key(ctx, kKeyDown), kRepaint);
    RenderBackBuffer(ctx);
    EXPECT_FALSE(AnyBluish(screen, row0));
    EXPECT_TRUE(AnyBluish(screen, row1));

    ASSERT_EQ(ctx.handlers.key(ctx, kKeyEnter), kRepaint);
    ASSERT_FALSE(ctx.dictionary->listMode);
    ctx.repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx);
    const int labelHeight = std::min(lineHeight, std::array{36, 30, 30, 24, 30}[profile]);
    EXPECT_EQ(screen.At(viewRight - 6, top + labelHeight - 1), gfx::PixelFromColour(ctx.skinColours[4]));
    EXPECT_TRUE(AnyBluish(screen, {0, top + lineHeight, right, top + 3 * lineHeight}));
    TearDownMainWindow(ctx);
}

// A cursor word too long for its row shows wrapped in a box; the rows
// below move down, and taps find them under the box.
TEST(DictionaryRowBox, LongCursorWordPushesTheRowsBelowDown) {
    const std::u16string longWord = u"banana split with whipped cream and cherries on top of it all";
    DictionaryRig rig(std::array<Words, 3>{Words{u"apple", longWord, u"cherry", u"date"}, Words{}, Words{}});
    AppContext& ctx = rig.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    ASSERT_EQ(SwitchMode(ctx, kDictionaryScreen, 0, 0), kSwitchDone);
    ASSERT_EQ(ctx.handlers.key(ctx, kKeyDown), kRepaint);
    ctx.repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx);
    const int boxLines = rig.State().rowBoxLines;
    ASSERT_GT(boxLines, 1);
    const int lineHeight = ctx.fontMetrics[0].cjkLineHeight + 2;
    const gfx::Surface& screen = *ctx.shell.backBuffer;
    // The box's second line holds the rest of the word, in blue.
    EXPECT_TRUE(AnyBluish(screen, {0, 54 + 2 * lineHeight, 240, 54 + 3 * lineHeight}));
    // The row after the box is "cherry".
    EXPECT_EQ(DictionaryPen(ctx, 40, 52 + (1 + boxLines) * lineHeight + lineHeight / 2, 1), kRepaint);
    EXPECT_EQ(rig.State().slots[0].match.headword, u"cherry");
    TearDownMainWindow(ctx);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DictionaryPaintTest, testing::AllProfileIds(), testing::ProfileCaseName);

// A long entry: Chinese and English definitions, notes and examples longer
// than a line of any profile, full of Chinese marks.
qelgen::DictionaryPlan LongEntryPlan() {
    qelgen::DictWord word;
    word.headword = u"persevere";
    qelgen::DictFields& f = word.fields;
    f.phonetic = "pR:sI`vI@";
    f.definitions = {
        u"v. 坚持不懈，这是一个相当长的释义行，用于检查换行时标点符号的位置，以及每一行是否都在视图之内。",
        u"to continue trying to do something in a very determined way, although it is difficult or takes long",
        u"vi. 坚持；不屈不挠（常与 in、with 连用）：persevere in one's studies 坚持学习。",
        u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        u"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十",
    };
    f.notes = {
        u"常与 in 或 with 连用，用于检查换行：与 give up 相比，persevere 强调在困难面前不放弃，一直走完剩下的路程。",
        u"Compare persist: persevere is usually said with approval, while persist may suggest stubbornness.",
    };
    f.examples = {
        {u"If you persevere with your studies, you will pass the examination in the end, however hard it seems now.",
         u"如果你坚持学习，不管现在看起来多么困难，最终你都会通过考试的；这句译文也很长，足以换行好几次。"},
        {u"Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
         u"“坚持”、“毅力”、“恒心”——这些词的意思相近，但用法不同！"},
    };
    f.synonyms = {u"persist", u"continue", u"keep on", u"carry on", u"stick at it"};
    f.antonyms = {u"give up", u"quit", u"surrender"};
    qelgen::DictionaryPlan plan;
    plan.words.push_back(word);
    return plan;
}

// The rightmost x at which the view inks right of its width, over the rows
// of the view (the scroll marks' squares left out); -1 when nothing does.
int InkRightOfTheView(const AppContext& ctx, ProfileId id) {
    const auto profile = static_cast<std::size_t>(id);
    const int viewRight = std::array{468, 228, 228, 308, 164}[profile];
    const int top = std::array{87, 52, 52, 21, 44}[profile];
    const int bottom = top + std::array{447, 214, 212, 163, 134}[profile];
    const gfx::Surface& screen = *ctx.shell.backBuffer;
    const gfx::Pixel white = gfx::PixelFromColour(0xFFFFFF);
    int rightmost = -1;
    for (int y = top + 12; y < bottom - 12; ++y)
        for (int x = viewRight; x < screen.width; ++x)
            if (screen.At(x, y) != white) rightmost = std::max(rightmost, x);
    return rightmost;
}

// The entry painted with each of its lines on top: nothing inks right of the view.
void ExpectNoInkRightOfTheViewFromAnyLine(AppContext& ctx, EntryLayout& entry, ProfileId id) {
    for (std::uint32_t first = 0; first < entry.LineCount(); ++first) {
        entry.top = first;
        ctx.repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx);
        const int rightmost = InkRightOfTheView(ctx, id);
        if (rightmost != -1) {
            ADD_FAILURE() << "ink right of the view at x " << rightmost << " with line " << first << " on top";
            return;
        }
    }
}

// Every page of the long entry, painted by the screen in every profile: no
// line of it inks right of the view, where the scroll marks stand, and no
// line of the entry starts with a full-width closing mark.
TEST_P(DictionaryPaintTest, TheLongEntryStaysInsideTheView) {
    DictionaryRig rig(GetParam(), LongEntryPlan());
    AppContext& ctx = rig.ctx;
    ASSERT_TRUE(rig.ShowEntry(u"persevere"));
    EntryLayout& entry = rig.State().entry;
    ASSERT_FALSE(rig.State().listMode);
    const auto page = static_cast<std::uint32_t>(ListLinesPerPage(ctx));
    ASSERT_GT(entry.LineCount(), page);
    for (const EntryLine& line : entry.lines)
        if (!line.text.empty()) {
            EXPECT_FALSE(IsFullWidthClosing(line.text.front())) << std::string(line.text.begin(), line.text.end());
        }
    ExpectNoInkRightOfTheViewFromAnyLine(ctx, entry, GetParam());
    TearDownMainWindow(ctx);
}

// Headwords that come close to a line of the view, in a word list (Chinese)
// and in a structured entry (wide Latin letters): whichever font a headword
// is drawn in, it stays inside the view.
TEST_P(DictionaryPaintTest, AHeadwordStaysInsideTheView) {
    struct Headword {
        std::u16string text;
        bool wordList;
    };
    const std::u16string chinese = u"一二三四五六七八九十一二三四五六七八九十";
    std::vector<Headword> headwords;
    for (std::size_t length = 8; length <= 18; ++length) {
        headwords.push_back({chinese.substr(0, length), true});
        headwords.push_back({std::u16string(length, u'W'), false});
    }
    for (const Headword& headword : headwords) {
        SCOPED_TRACE(std::string(headword.wordList ? "word list, " : "entry, ") +
                     std::to_string(headword.text.size()) + " characters");
        qelgen::DictWord word;
        word.headword = headword.text;
        if (headword.wordList) {
            word.words = {u"one", u"two"};
        } else {
            word.fields.definitions = {u"n. 词"};
        }
        qelgen::DictionaryPlan plan;
        plan.wordListFormat = headword.wordList;
        plan.words.push_back(word);
        DictionaryRig rig(GetParam(), plan);
        AppContext& ctx = rig.ctx;
        ASSERT_TRUE(SetUpMainWindow(ctx, u""));
        ASSERT_EQ(SwitchMode(ctx, kDictionaryScreen, 0, 0), kSwitchDone);
        ASSERT_EQ(LookUpWord(ctx, headword.text, LookUpMode::EntryOnly), kLookedUp);
        ctx.repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx);
        EXPECT_EQ(InkRightOfTheView(ctx, GetParam()), -1);
        TearDownMainWindow(ctx);
    }
}

// A dictionary of one structured word.
qelgen::DictionaryPlan OneWordPlan(const std::u16string& headword, const std::vector<std::uint8_t>& phonetic,
                                   const std::u16string& definition) {
    qelgen::DictWord word;
    word.headword = headword;
    word.fields.phonetic.assign(phonetic.begin(), phonetic.end());
    word.fields.definitions = {definition};
    qelgen::DictionaryPlan plan;
    plan.words.push_back(word);
    return plan;
}

// A phonetic of fifty symbols, wider than a line of any view, painted by
// the screen: on no page does it ink right of the view, where the scroll
// marks stand, and its rows, read one after the other, give every symbol
// once and in order between the two delimiters.
TEST_P(DictionaryPaintTest, ALongPhoneticContinuesOnTheNextLinesInsideTheView) {
    const std::u16string headword = u"pneumonoultramicroscopicsilicovolcanoconiosis";
    const std::vector<std::uint8_t> phonetic = testing::FiftyPhoneticSymbols();
    DictionaryRig rig(GetParam(), OneWordPlan(headword, phonetic, u"n. 尘肺病"));
    AppContext& ctx = rig.ctx;
    ASSERT_TRUE(rig.ShowEntry(headword));
    EntryLayout& entry = rig.State().entry;
    std::vector<std::uint32_t> rows;
    for (std::uint32_t line = 0; line < entry.LineCount(); ++line)
        if (entry.lines[line].kind == EntryLineKind::Phonetic) rows.push_back(line);
    ASSERT_FALSE(rows.empty());
    ExpectNoInkRightOfTheViewFromAnyLine(ctx, entry, GetParam());

    entry.top = rows.front();
    ASSERT_LE(rows.back() - rows.front(), static_cast<std::uint32_t>(ListLinesPerPage(ctx)));
    ctx.repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx);
    const gfx::Surface& screen = *ctx.shell.backBuffer;
    const int firstRowY = std::array{89, 54, 54, 23, 46}[static_cast<std::size_t>(GetParam())];
    const int lineHeight = ctx.fontMetrics[0].cjkLineHeight + 2;
    std::vector<int> read;
    for (std::uint32_t line = rows.front(); line <= rows.back(); ++line) {
        // The glyphs stand 16 pixels high, centred on the font's cell: in a
        // row of 14 their ink begins a pixel above the row.
        const int top = firstRowY + static_cast<int>(line - entry.top) * lineHeight - 1;
        const std::vector<int> columns =
            testing::InkedColumns(screen, {0, top, screen.width, top + lineHeight}, gfx::PixelFromColour(0xFF00FF));
        EXPECT_FALSE(columns.empty()) << "line " << line;
        read.insert(read.end(), columns.begin(), columns.end());
    }
    EXPECT_EQ(read, testing::OneLineColumns(ctx.textPainter, phonetic));
    TearDownMainWindow(ctx);
}

// A phonetic that fits its line paints the entry view as it always has.
TEST_P(DictionaryPaintTest, AShortPhoneticPaintsAsBefore) {
    const std::vector<std::uint8_t> phonetic = {'p', 'R', ':', ',', 's', 'I', '`', 'v', 'I', '@'};
    DictionaryRig rig(GetParam(), OneWordPlan(u"persevere", phonetic, u"v. 坚持"));
    AppContext& ctx = rig.ctx;
    ASSERT_TRUE(rig.ShowEntry(u"persevere"));
    ctx.repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx);
    const EdgeRect& content = DictionaryGeometryOf(GetParam()).content;
    testing::ExpectGoldenPicture(
        testing::Cut(*ctx.shell.backBuffer, {content.left, content.top, content.right, content.bottom}),
        "phonetic_entry_" + testing::ProfileCaseName(::testing::TestParamInfo<ProfileId>(GetParam(), 0)));
    TearDownMainWindow(ctx);
}

// The long entry on every page: its lines of text reach within a character
// of the view's right edge, so the typesetting leaves no needless room at
// the end of a line.
TEST_P(DictionaryPaintTest, TheLongEntrysLinesReachTheViewsEdge) {
    DictionaryRig rig(GetParam(), LongEntryPlan());
    AppContext& ctx = rig.ctx;
    ASSERT_TRUE(rig.ShowEntry(u"persevere"));
    EntryLayout& entry = rig.State().entry;
    const auto profile = static_cast<std::size_t>(GetParam());
    const int viewRight = std::array{468, 228, 228, 308, 164}[profile];
    const int firstRowY = std::array{89, 54, 54, 23, 46}[profile];
    const int lineHeight = ctx.fontMetrics[0].cjkLineHeight + 2;
    const int character = std::max(ctx.fontMetrics[0].cjkWidth, ctx.fontMetrics[0].latinWidth);
    const auto page = static_cast<std::uint32_t>(ListLinesPerPage(ctx));
    const gfx::Surface& screen = *ctx.shell.backBuffer;
    int rightmost = -1;
    for (entry.top = 0; entry.top < entry.LineCount(); entry.top += page) {
        ctx.repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx);
        for (std::uint32_t line = entry.top; line < std::min(entry.LineCount(), entry.top + page); ++line) {
            const EntryLineKind kind = entry.lines[line].kind;
            if (kind != EntryLineKind::Text && kind != EntryLineKind::Translation) continue;
            const int top = firstRowY + static_cast<int>(line - entry.top) * lineHeight;
            for (int y = top; y < top + lineHeight; ++y)
                for (int x = 0; x < viewRight; ++x)
                    if (screen.At(x, y) != gfx::PixelFromColour(0xFFFFFF)) rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_GE(rightmost, viewRight - character) << "a character is " << character << " pixels wide";
    TearDownMainWindow(ctx);
}

}  // namespace
}  // namespace vane
