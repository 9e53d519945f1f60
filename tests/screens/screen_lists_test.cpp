/*
 * Tests for the text screen's selection lists: search results and where each hit's shown text
 * starts, the chapter list and the folder table of contents, bookmarks, and the exam paper,
 * dictionary and query history lists. Most tests build a text course plan, open it in a
 * TextScreenRig, then drive the screen with commands, keys and scripted dialogs. Each test reads
 * the popup's rows and the course's current chapter and position. The hook-backed lists read their
 * entries from a FakeScreens record that the global pointer fakes must point at while hooks can
 * run. Each hook appends a line to that record, with " open" added when the popup still exists at
 * the call, so the tests can check whether the list closes before or after the choice is passed
 * on.
 */
#include "screens/screen_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup.h"
#include "course/text/text_search.h"
#include "screens/text/search_list.h"
#include "screens/text/text_screen.h"
#include "screens/text/text_screen_state.h"
#include "tests/profile_cases.h"
#include "tests/screens/text_screen_rig.h"
#include "tests/tools/demo_tree.h"
#include "ui/dialog_templates.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

using headless::DialogStep;
using testing::TextCourseImage;
using testing::TextScreenRig;


// Rebuilds each row's text from its pointer and length. With no popup open it returns an empty
// vector, so tests can compare against {} after the list has closed.
std::vector<std::u16string> Rows(const AppContext& ctx) {
    std::vector<std::u16string> rows;
    const SelectionPopup* popup = ctx.selectionPopup.get();
    if (!popup) return rows;
    for (int i = 0; i < popup->rowCount; ++i) rows.emplace_back(popup->rows[i].text, popup->rows[i].length);
    return rows;
}

// The remaining two fields of the sentence plan are left at zero.
qelgen::TextSentencePlan Pair(std::u16string text1, std::u16string text2) {
    return {std::move(text1), std::move(text2), 0, 0};
}

// ---- Search ----------------------------------------------------------------

struct SearchCase {
    const char* name;
    // One inner vector per chapter, holding that chapter's sentences in order.
    std::vector<std::vector<qelgen::TextSentencePlan>> chapters;
    std::u16string query;
    // True runs the query through the courseware search command with a scripted input dialog;
    // false calls RunSearch directly, which searches the current chapter only.
    bool wholeCourse;
    std::vector<std::u16string> firstRows;  // the rows' texts, from the first
    // The total number of rows expected, which may be more than firstRows holds.
    std::size_t rows;
    std::u16string saved;  // the screen's search text afterwards
};

class RunSearchTest : public ::testing::TestWithParam<SearchCase> {};

// Chapters are titled by index so that every case's plan opens the same way, whatever its
// sentences are.
TEST_P(RunSearchTest, ListsTheHitsFromWhereTheirWordsBegin) {
    const SearchCase& c = GetParam();
    qelgen::TextCoursePlan plan;
    for (std::size_t i = 0; i < c.chapters.size(); ++i) {
        qelgen::TextChapterPlan chapter;
        chapter.title = u"Chapter " + testing::Number(i);
        chapter.sentences = c.chapters[i];
        plan.chapters.push_back(chapter);
    }
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    // The list opens with the prompt for the current chapter; cancelled.
    EXPECT_EQ(rig.Command(text_cmd::kSearch), kRepaint);
    ASSERT_TRUE(ctx.selectionPopup);
    EXPECT_TRUE(Rows(ctx).empty());
    // The dialog script must be queued before the command runs, because the command asks for the
    // query while it is handling the command.
    if (c.wholeCourse) {
        rig.device.host.dialogScripts.push_back(
            {false, {DialogStep::Type(dialog_control::kInput, c.query), DialogStep::Ok()}});
        rig.Command(text_cmd::kCoursewareSearch);
    } else {
        RunSearch(ctx, c.query);
    }

    const std::vector<std::u16string> rows = Rows(ctx);
    EXPECT_EQ(rows.size(), c.rows);
    ASSERT_GE(rows.size(), c.firstRows.size());
    // Only the leading rows are compared; the 200-row cases check their count and their first two
    // rows.
    EXPECT_EQ(std::vector<std::u16string>(rows.begin(), rows.begin() + c.firstRows.size()), c.firstRows);
    EXPECT_EQ(std::u16string(SavedSearchText(ctx).data(), SavedSearchLength(ctx)), c.saved);
    // The saved text must end in a NUL right after its stored length.
    EXPECT_EQ(SavedSearchText(ctx)[SavedSearchLength(ctx)], u'\0');
    // The box shows a single message only when there are no hits; otherwise it holds no text.
    EXPECT_EQ(rig.BoxTexts(), c.rows == 0 ? std::vector<std::u16string>{u"无此内容!"}
                                          : std::vector<std::u16string>{});
}

// Every sentence contains "quartz." once, so a "quartz" search hits every sentence, and each row
// starts at that word and reads "quartz.".
std::vector<qelgen::TextSentencePlan> Many(std::size_t count) {
    std::vector<qelgen::TextSentencePlan> sentences;
    for (std::size_t i = 0; i < count; ++i)
        sentences.push_back(Pair(u"Line " + testing::Number(i) + u" has quartz.", u"第" + testing::Number(i) + u"句。"));
    return sentences;
}

// The 26 letters, then 13 more, then six X's: 45 characters. k39 drops the X's, so a query cut to
// 39 characters still matches the sentence built around k39.
const std::u16string k45 = u"abcdefghijklmnopqrstuvwxyzabcdefghijklmXXXXXX";
const std::u16string k39 = k45.substr(0, 39);

// Worked cases: "nder" in "wonderful" shows from the start of its word; a text2 hit at index 4
// shows from index 3; a long text1 row stops at 30 characters ("marker word near its start and");
// 250 hits over two chapters list 200 rows course-wide but 130 in the first chapter alone; a
// 45-character query is saved as its first 39.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunSearchTest,
    ::testing::Values(
        SearchCase{"mid_word_in_text1",
                   {{Pair(u"We had a wonderful day out.", u"我们玩得很开心。")}},
                   u"nder", false, {u"wonderful day out."}, 1, u"nder"},
        SearchCase{"text2_one_character_before",
                   {{Pair(u"We had a day out.", u"我们喜欢读书和写字。")}},
                   u"读书", false, {u"欢读书和写字。"}, 1, u"读书"},
        SearchCase{"match_at_start", {{Pair(u"Quartz is hard.", u"石英很硬。")}}, u"Quartz", false,
                   {u"Quartz is hard."}, 1, u"Quartz"},
        SearchCase{"long_sentence_shows_thirty",
                   {{Pair(u"Some very long sentence with a marker word near its start and more.", u"长句。")}},
                   u"arker", false, {u"marker word near its start and"}, 1, u"arker"},
        SearchCase{"two_hundred_of_250", {Many(130), Many(120)}, u"quartz", true,
                   {u"quartz.", u"quartz."}, 200, u"quartz"},
        SearchCase{"chapter_scope", {Many(130), Many(120)}, u"quartz", false, {u"quartz."}, 130,
                   u"quartz"},
        SearchCase{"query_cut_to_39",
                   {{Pair(u"x " + k39 + u" y", u"字。"), Pair(u"none", u"无。")}}, k45, false,
                   {k39.substr(0, 30)}, 1, k39},
        SearchCase{"no_hits", {Many(3)}, u"absent", false, {}, 0, u"absent"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* name;
    std::u16string sentence;
    // Index of the match within the sentence; it may lie past the sentence's end.
    std::size_t match;
    // Selects the text2 rule, which starts one character before the match rather than at a word
    // start.
    bool text2;
    std::size_t start;
};

class ShownStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(ShownStartTest, StaysInsideTheSentence) {
    const StartCase& c = GetParam();
    EXPECT_EQ(ShownStart(c.sentence, c.match, c.text2), c.start);
}

// Worked cases: "ab cdef" with a match at 4 starts at 3, just after the space; in "a[b{c?de" the
// nearest delimiter before index 7 is '?' at 5, so the start is 6; text2 "我们读书" with a match at 2
// starts at 1. Match indexes past the end still give starts inside the sentence: 3 for "ab cd" and
// 2 for the four-character text2. Empty and one-character sentences give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownStartTest,
    ::testing::Values(StartCase{"word_start", u"ab cdef", 4, false, 3},
                      StartCase{"delimiters_of_each_range", u"a[b{c?de", 7, false, 6},
                      StartCase{"no_delimiter", u"abcdef", 4, false, 0},
                      StartCase{"match_first", u"ab cd", 0, false, 0},
                      StartCase{"text2", u"我们读书", 2, true, 1},
                      StartCase{"match_beyond_text1", u"ab cd", 40, false, 3},
                      StartCase{"match_beyond_text2", u"我们读书", 40, true, 2},
                      StartCase{"one_character", u"x", 5, true, 0},
                      StartCase{"empty", u"", 3, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchList, ChoosingAHitShowsItsChapterAndClosesTheList) {
    qelgen::TextCoursePlan plan;
    // Three chapters of 30 sentences. Only sentence 25 of chapter 2 is then given a text holding
    // "treasure", so the course-wide search has exactly one hit.
    for (std::size_t c = 0; c < 3; ++c) plan.chapters.push_back(testing::SentenceChapter(u"C", c, 30));
    plan.chapters[2].sentences[25].text1 = u"Here lies the treasure.";
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    // The chapter prompt that kSearch raises is cancelled by script, which leaves the search list
    // open for the course-wide search that follows.
    rig.device.host.dialogScripts.push_back({false, {DialogStep::Cancel()}});
    rig.Command(text_cmd::kSearch);
    rig.device.host.dialogScripts.push_back(
        {false, {DialogStep::Type(dialog_control::kInput, u"treasure"), DialogStep::Ok()}});
    rig.Command(text_cmd::kCoursewareSearch);
    ASSERT_EQ(Rows(ctx), std::vector<std::u16string>{u"treasure."});
    // Choosing the hit closes the list, switches to chapter 2 and puts the position at the start
    // of sentence 25.
    EXPECT_EQ(rig.Key(vk::Return), kRepaint);
    EXPECT_FALSE(ctx.selectionPopup);
    TextCourse& course = ctx.textScreen->course;
    EXPECT_EQ(*course.current, 2);
    EXPECT_EQ(CurrentTextPosition(course, ctx.mainLayout, true), testing::SentenceStart(2, 25, false));
}

// ---- Chapters ----------------------------------------------------------------

TEST(ChapterList, TheReadingScreenListsEveryChapterAndGoesToTheOneChosen) {
    // Without folders the chapter list is flat: one row per chapter, in plan order. Two Downs
    // reach the third row, and Return switches to chapter 2.
    TextScreenRig rig;
    qelgen::TextCoursePlan plan;
    for (const char16_t* title : {u"One", u"Two", u"Three"})
        plan.chapters.push_back(testing::SentenceChapter(title, 0, 5));
    ASSERT_EQ(rig.Open(TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    EXPECT_EQ(rig.Command(text_cmd::kChapters), kRepaint);
    EXPECT_EQ(Rows(ctx), (std::vector<std::u16string>{u"One", u"Two", u"Three"}));
    rig.Key(vk::Down);
    rig.Key(vk::Down);
    EXPECT_EQ(rig.Key(vk::Return), kRepaint);
    EXPECT_FALSE(ctx.selectionPopup);
    EXPECT_EQ(*ctx.textScreen->course.current, 2);
}

// Folders A (top) and B (in A); chapter 0 at the top, 1 in A, 2 in B.
qelgen::TextCoursePlan FolderTree() {
    qelgen::TextCoursePlan plan;
    // B's parent is folder 0, which is A.
    plan.folders = {{u"A", qelgen::kTopLevel}, {u"B", 0}};
    plan.chapters.push_back(testing::SentenceChapter(u"Top", 0, 3));
    plan.chapters.push_back(testing::SentenceChapter(u"InA", 1, 3));
    plan.chapters.push_back(testing::SentenceChapter(u"InB", 2, 3));
    // The level fields place chapter 1 in folder 0 (A) and chapter 2 in folder 1 (B); chapter 0
    // keeps its default level.
    plan.chapters[1].level = 0;
    plan.chapters[2].level = 1;
    return plan;
}

TEST(TableOfContents, WalksDownIntoFoldersAndUpThroughTheirUpRows) {
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(5, FolderTree())), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    ASSERT_EQ(rig.Command(text_cmd::kChapters), kRepaint);
    using Names = std::vector<std::u16string>;
    // Folders are listed before chapters at each level.
    EXPECT_EQ(Rows(ctx), (Names{u"A", u"Top"}));
    rig.Key(vk::Return);  // A
    // Inside a folder the first row is the "..." row, which leads up one level. The up row, the
    // folder row and the chapter row each carry their own icon index.
    EXPECT_EQ(Rows(ctx), (Names{u"...", u"B", u"InA"}));
    EXPECT_EQ(ctx.selectionPopup->rows[0].icon, 1);
    EXPECT_EQ(ctx.selectionPopup->rows[1].icon, 9);
    EXPECT_EQ(ctx.selectionPopup->rows[2].icon, 10);
    rig.Key(vk::Down);
    rig.Key(vk::Return);  // B
    EXPECT_EQ(Rows(ctx), (Names{u"...", u"InB"}));
    // After a folder is entered the cursor is on the "..." row, so each Return here climbs one
    // level.
    rig.Key(vk::Return);  // up to A
    EXPECT_EQ(Rows(ctx), (Names{u"...", u"B", u"InA"}));
    rig.Key(vk::Return);  // up to the top
    EXPECT_EQ(Rows(ctx), (Names{u"A", u"Top"}));
    // Return enters A again; two Downs move past "..." and B to reach the chapter InA.
    rig.Key(vk::Return);
    rig.Key(vk::Down);
    rig.Key(vk::Down);
    EXPECT_EQ(rig.Key(vk::Return), kRepaint);  // InA
    EXPECT_FALSE(ctx.selectionPopup);
    EXPECT_EQ(*ctx.textScreen->course.current, 1);
}

// Consecutive CJK ideographs from U+4E00, one per chapter index, so every title is a single
// distinct character.
char16_t Title(std::size_t chapter) { return static_cast<char16_t>(0x4E00 + chapter); }

// A table of contents near 255 entries: the top-level folders, then every
// chapter but the last at the top level, the last inside the first folder.
// Its rows keep their entry values past 255 and the last chapter still opens.
struct DeepContentsCase {
    const char* name;
    std::vector<std::u16string> folders;
    std::size_t chapters;
    std::size_t topRows;      // the folders and the top-level chapters
    int lastTopValue;         // the entry value of the last top-level row
    int innerValue;           // the entry value of the chapter inside the folder
};

class DeepContentsTest : public ::testing::TestWithParam<DeepContentsCase> {};

// Each row's entry value is the number of folders plus the chapter's index. With one folder and
// 254 chapters, the last top-level row (chapter 252) has value 253 and the inner chapter (253) has
// value 254. With two folders, chapter 253 gets 255 and the inner chapter 256, which is past the
// range of a byte.
TEST_P(DeepContentsTest, TheLastChapterKeepsItsEntryValueAndOpens) {
    const DeepContentsCase& c = GetParam();
    qelgen::TextCoursePlan plan;
    for (const std::u16string& folder : c.folders) plan.folders.push_back({folder, qelgen::kTopLevel});
    // One character a title: the titles add up to at most 255.
    for (std::size_t i = 0; i < c.chapters; ++i)
        plan.chapters.push_back(testing::SentenceChapter(std::u16string(1, Title(i)), i, 1));
    // Only the last chapter goes into folder 0; the other folders stay empty.
    plan.chapters.back().level = 0;
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(5, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    ASSERT_EQ(rig.Command(text_cmd::kChapters), kRepaint);
    ASSERT_EQ(Rows(ctx).size(), c.topRows);
    EXPECT_EQ(ctx.selectionPopup->rows[c.topRows - 1].value, c.lastTopValue);
    // The folders come first, so the cursor starts on folder 0 and Return enters it.
    rig.Key(vk::Return);
    ASSERT_EQ(Rows(ctx), (std::vector<std::u16string>{u"...", std::u16string(1, Title(c.chapters - 1))}));
    EXPECT_EQ(ctx.selectionPopup->rows[1].value, c.innerValue);
    rig.Key(vk::Down);
    rig.Key(vk::Return);
    EXPECT_FALSE(ctx.selectionPopup);
    EXPECT_EQ(*ctx.textScreen->course.current, static_cast<int>(c.chapters - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DeepContentsTest,
    ::testing::Values(DeepContentsCase{"OneFolderAnd254Chapters", {u"Deep"}, 254, 254, 253, 254},
                      DeepContentsCase{"TwoFoldersAnd255Chapters", {u"Deep", u"Empty"}, 255, 256, 255, 256}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableOfContents, ACourseWithoutFoldersHasNone) {
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(5, testing::PagesOfSentences(3, 5))), OpenCoursewareStatus::Opened);
    // With no folders the command is still handled with a repaint, but no table of contents opens.
    EXPECT_EQ(rig.Command(text_cmd::kChapters), kRepaint);
    EXPECT_FALSE(rig.ctx().selectionPopup);
}

// ---- Bookmarks -----------------------------------------------------------------

TEST(BookmarkList, ShowsEachBookmarksTextAndDeletesToTheLast) {
    // Rows keep the bookmarks' stored order, not their order in the course: chapter 0 sentence 3,
    // chapter 1 sentence 20, chapter 0 sentence 9. Each row shows the first 20 characters of its
    // sentence's text1.
    qelgen::TextCoursePlan plan = testing::PagesOfSentences(2, 30);
    plan.bookmarks = {{0, testing::SentenceStart(0, 3, false)},
                      {1, testing::SentenceStart(1, 20, false)},
                      {0, testing::SentenceStart(0, 9, false)}};
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    ASSERT_EQ(rig.Command(text_cmd::kBookmarks), kRepaint);
    EXPECT_EQ(Rows(ctx), (std::vector<std::u16string>{testing::Sentence1(0, 3).substr(0, 20),
                                                      testing::Sentence1(1, 20).substr(0, 20),
                                                      testing::Sentence1(0, 9).substr(0, 20)}));
    rig.Key(vk::Down);
    rig.Key(vk::Down);
    // Deleting the last row moves the cursor to the new last row and also removes the bookmark
    // from the course state.
    EXPECT_EQ(rig.Command(cmd::kPopupDelete), kRepaint);
    EXPECT_EQ(Rows(ctx).size(), 2u);
    EXPECT_EQ(ctx.selectionPopup->rowList.cursorRow, 1);
    EXPECT_EQ(ctx.textScreen->course.state.bookmarkCount, 2);
    rig.RenderAll();
    rig.Command(cmd::kPopupDelete);
    EXPECT_EQ(Rows(ctx), std::vector<std::u16string>{testing::Sentence1(0, 3).substr(0, 20)});
    EXPECT_EQ(ctx.selectionPopup->rowList.cursorRow, 0);
    rig.RenderAll();
    // Deleting the only remaining bookmark closes the list.
    rig.Command(cmd::kPopupDelete);
    EXPECT_FALSE(ctx.selectionPopup);
    EXPECT_EQ(ctx.textScreen->course.state.bookmarkCount, 0);
}

TEST(BookmarkList, ChoosingABookmarkGoesToItsPlace) {
    qelgen::TextCoursePlan plan = testing::PagesOfSentences(2, 60);
    // One bookmark in chapter 1, at sentence 40 of 60; choosing it switches the chapter and sets
    // the position.
    plan.bookmarks = {{1, testing::SentenceStart(1, 40, false)}};
    TextScreenRig rig;
    ASSERT_EQ(rig.Open(TextCourseImage(2, plan)), OpenCoursewareStatus::Opened);
    AppContext& ctx = rig.ctx();
    rig.Command(text_cmd::kBookmarks);
    EXPECT_EQ(rig.Key(vk::Return), kRepaint);
    EXPECT_FALSE(ctx.selectionPopup);
    TextCourse& course = ctx.textScreen->course;
    EXPECT_EQ(*course.current, 1);
    EXPECT_EQ(CurrentTextPosition(course, ctx.mainLayout, true), testing::SentenceStart(1, 40, false));
}

// ---- Exam papers, dictionaries, query history behind fake screens -------------

struct FakeScreens {
    // Entries the paper, dictionary and history hooks return, in row order.
    std::vector<std::u16string> papers;
    std::vector<std::u16string> dictionaries;
    std::vector<std::u16string> history;
    // The history entry the history hook reports as current; it may lie past the end of the list.
    std::size_t current = 0;
    // One line per hook call, in call order.
    std::vector<std::string> calls;
};
// The hooks are captureless lambdas in a constexpr table, so they reach the test's record only
// through this pointer. It must point at a live FakeScreens whenever a hook can run.
FakeScreens* fakes = nullptr;

// The views point into the given strings, so they stay valid only while the FakeScreens vectors
// are unchanged.
std::vector<std::u16string_view> Views(const std::vector<std::u16string>& texts) {
    return {texts.begin(), texts.end()};
}

// In table order: list papers, open a paper, list dictionaries, choose a dictionary, list history
// rows with the current entry, look a word up, set the current history entry.
constexpr ScreenListHooks kFakeHooks = {
    [](AppContext&) { return Views(fakes->papers); },
    [](AppContext& ctx, int paper) {
        fakes->calls.push_back("paper " + std::to_string(paper) + (ctx.selectionPopup ? " open" : ""));
    },
    [](AppContext&) { return Views(fakes->dictionaries); },
    [](AppContext& ctx, int index) {
        fakes->calls.push_back("dictionary " + std::to_string(index) + (ctx.selectionPopup ? " open" : ""));
    },
    [](AppContext&) { return QueryHistoryRows{Views(fakes->history), fakes->current}; },
    [](AppContext& ctx, std::u16string_view word) {
        fakes->calls.push_back("look up " + std::string(word.begin(), word.end()) +
                               (ctx.selectionPopup ? " open" : ""));
    },
    [](AppContext&, int entry) { fakes->calls.push_back("current " + std::to_string(entry)); },
};

class ScreenListTest : public ::testing::Test {
protected:
    // The hooks must be installed before any list opens, because OpenSelectionPopup reads its
    // entries through them.
    void SetUp() override {
        fakes = &seen;
        rig.ctx().screenListHooks = &kFakeHooks;
    }
    void TearDown() override { fakes = nullptr; }

    int Choose() { return rig.Key(vk::Return); }

    TextScreenRig rig;
    FakeScreens seen;
};

// A single paper gives no list. The paper hook is called while the popup is still open, and the
// list closes after it.
TEST_F(ScreenListTest, ExamPapersOpenFromTwoAndOpenTheChosenPaperThenClose) {
    AppContext& ctx = rig.ctx();
    seen.papers = {u"Paper one"};
    EXPECT_EQ(OpenSelectionPopup(ctx, kExamPaperList), kNotHandled);
    seen.papers = {u"Paper one", u"Paper two"};
    ASSERT_EQ(OpenSelectionPopup(ctx, kExamPaperList), kRepaint);
    RenderBackBuffer(ctx);
    EXPECT_EQ(Rows(ctx), seen.papers);
    rig.Key(vk::Down);
    EXPECT_EQ(Choose(), kRepaint);
    EXPECT_FALSE(ctx.selectionPopup);
    EXPECT_EQ(seen.calls, std::vector<std::string>{"paper 1 open"});
}

TEST_F(ScreenListTest, DictionariesCloseTheListBeforeTheChoice) {
    AppContext& ctx = rig.ctx();
    seen.dictionaries = {u"Lexicon"};
    // A single dictionary opens no list; three do, and the third row carries icon 4.
    EXPECT_EQ(OpenSelectionPopup(ctx, kDictionaryList), kNotHandled);
    seen.dictionaries = {u"Lexicon", u"Idioms", u"Science"};
    ASSERT_EQ(OpenSelectionPopup(ctx, kDictionaryList), kRepaint);
    RenderBackBuffer(ctx);
    EXPECT_EQ(Rows(ctx), seen.dictionaries);
    EXPECT_EQ(ctx.selectionPopup->rows[2].icon, 4);
    rig.Key(vk::Up);  // wraps to the last
    EXPECT_EQ(Choose(), kRepaint);
    // With no " open" suffix, the dictionary hook ran after the list had already closed.
    EXPECT_EQ(seen.calls, std::vector<std::string>{"dictionary 2"});
}

TEST_F(ScreenListTest, CancellingTheDictionaryListChoosesNoneAfterItCloses) {
    AppContext& ctx = rig.ctx();
    seen.dictionaries = {u"Lexicon", u"Idioms"};
    ASSERT_EQ(OpenSelectionPopup(ctx, kDictionaryList), kRepaint);
    EXPECT_EQ(rig.Command(cmd::kPopupCancel), kRepaint);
    EXPECT_FALSE(ctx.selectionPopup);
    // Cancelling passes 65535 to the dictionary hook, after the list has closed.
    EXPECT_EQ(seen.calls, std::vector<std::string>{"dictionary 65535"});
    // Other lists choose nothing when cancelled.
    seen.calls.clear();
    seen.papers = {u"Paper one", u"Paper two"};
    ASSERT_EQ(OpenSelectionPopup(ctx, kExamPaperList), kRepaint);
    rig.Command(cmd::kPopupCancel);
    EXPECT_TRUE(seen.calls.empty());
}

TEST_F(ScreenListTest, HistoryLooksTheWordUpAndMakesItCurrent) {
    AppContext& ctx = rig.ctx();
    // With an empty history the list does not open.
    EXPECT_EQ(OpenSelectionPopup(ctx, kHistoryList), kNotHandled);
    seen.history = {u"apple", u"pear", u"plum"};
    seen.current = 2;
    ASSERT_EQ(OpenSelectionPopup(ctx, kHistoryList), kRepaint);
    RenderBackBuffer(ctx);
    EXPECT_EQ(ctx.selectionPopup->rows[0].icon, 0);
    // The cursor starts on the reported current entry.
    EXPECT_EQ(ctx.selectionPopup->rowList.cursorRow, 2);
    EXPECT_EQ(Choose(), kRepaint);
    // The word is looked up with the list already closed, and then its index is made current.
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"look up plum", "current 2"}));
}

TEST_F(ScreenListTest, AStaleCurrentHistoryEntryPutsTheCursorOnTheLastRow) {
    AppContext& ctx = rig.ctx();
    for (int i = 0; i < 40; ++i) seen.history.push_back(u"w" + testing::Number(i));
    seen.current = 90;
    ASSERT_EQ(OpenSelectionPopup(ctx, kHistoryList), kRepaint);
    RenderBackBuffer(ctx);
    const TextLayout& list = ctx.selectionPopup->rowList;
    // A current entry past the end places the cursor on the last entry, 39 of 40, both in the view
    // and as the selected row.
    EXPECT_EQ(list.firstVisibleLine + list.cursorRow, 39u);
    EXPECT_EQ(ctx.selectionPopup->selectedRow, 39);
}

// The text of every line a box holds.
std::u16string BoxText(const TextLayout& box) {
    std::u16string text;
    for (std::uint32_t line = 0; line < box.lineCount; ++line) {
        LinePosition position;
        // Lines whose position cannot be found, or that have no text, add nothing.
        if (PositionOfLine(box, line, position) && position.text) text.append(position.text, position.count);
    }
    return text;
}

// A history word of 255 characters: the cursor row's box holds the whole
// word, and Down scrolls it to its last line before the cursor moves on.
class LongHistoryWordTest : public ::testing::TestWithParam<ProfileId> {};

TEST_P(LongHistoryWordTest, ShowsWhole) {
    TextScreenRig rig(GetParam());
    FakeScreens seen;
    fakes = &seen;
    rig.ctx().screenListHooks = &kFakeHooks;
    AppContext& ctx = rig.ctx();
    std::u16string longest;
    // Letters cycle through the alphabet, with every tenth character a space, so the word wraps at
    // its spaces over several lines.
    for (int i = 0; i < 255; ++i) longest += static_cast<char16_t>(i % 10 == 9 ? u' ' : u'a' + i % 26);
    seen.history = {longest, u"pear"};
    ASSERT_EQ(OpenSelectionPopup(ctx, kHistoryList), kRepaint);
    RenderBackBuffer(ctx);
    const TextLayout& box = ctx.selectionPopup->rowTextBox;
    ASSERT_GT(box.lineCount, 1u);
    // The joined lines must equal the word, so wrapping neither drops nor repeats a character.
    EXPECT_EQ(BoxText(box), longest);
    const TextLayout& list = ctx.selectionPopup->rowList;
    const std::uint32_t lines = box.lineCount;
    std::uint32_t lastShown = 0;
    // Presses Down until the cursor leaves row 0, stopping after 300 presses, and records the
    // furthest line the box showed before each press.
    for (int i = 0; i < 300 && list.cursorRow == 0; ++i) {
        lastShown = std::max<std::uint32_t>(lastShown, box.firstVisibleLine + box.linesShown);
        rig.Key(vk::Down);
        RenderBackBuffer(ctx);
    }
    EXPECT_EQ(list.cursorRow, 1);
    // The box had scrolled to its last line before the cursor moved to the next row.
    EXPECT_EQ(lastShown, lines);
    // Cleared by hand, because this test has no fixture TearDown to do it.
    fakes = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Profiles, LongHistoryWordTest,
                         ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc, ProfileId::QvgaSmartphone,
                                           ProfileId::Landscape),
                         testing::ProfileCaseName);

struct PlaceCase {
    const char* name;
    int current, count, perPage;
    HistoryPlace place;
};

class HistoryPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HistoryPlaceTest, KeepsOneEntryAboveTheCurrentOneWherePossible) {
    const PlaceCase& c = GetParam();
    // place.first is the first entry shown and place.row is the cursor's row on that page.
    const HistoryPlace place = PlaceHistoryCursor(c.current, c.count, c.perPage);
    EXPECT_EQ(place.first, c.place.first);
    EXPECT_EQ(place.row, c.place.row);
}

// Worked cases with 15 rows a page: current 20 of 40 shows from 19 with the cursor on row 1, one
// entry above the current one. Current 30 cannot show from 29, since first is capped at 40 − 15 =
// 25, so the row is 5. An entry on the first page leaves the list at the top (3 gives first 0, row
// 3). Stale entries past the end act as the last entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryPlaceTest,
    ::testing::Values(PlaceCase{"on_the_first_page", 3, 40, 15, {0, 3}},
                      PlaceCase{"first_entry", 0, 40, 15, {0, 0}},
                      PlaceCase{"mid_list", 20, 40, 15, {19, 1}},
                      PlaceCase{"near_the_end", 30, 40, 15, {25, 5}},
                      PlaceCase{"last_entry", 39, 40, 15, {25, 14}},
                      PlaceCase{"short_list", 2, 3, 15, {0, 2}},
                      PlaceCase{"stale_beyond_the_end", 70, 40, 15, {25, 14}},
                      PlaceCase{"stale_in_a_short_list", 9, 3, 15, {0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });


// The demo's text courses give every list something to show.
TEST(DemoTextCourses, FillEveryListOfTheTextScreen) {
    TextScreenRig rig;
    // The demo tree is copied into the rig's temporary folder so that Reopen can find the course
    // files there.
    ASSERT_TRUE(testing::PlaceDemoTree(rig.device.temp.Path()));
    AppContext& ctx = rig.ctx();
    ASSERT_EQ(rig.Reopen("reading.qel", false), OpenCoursewareStatus::Opened);
    TextCourse& course = ctx.textScreen->course;
    // The reading course opens on a long text chapter whose loaded window does not reach the
    // chapter's end.
    EXPECT_TRUE(IsLongTextChapter(course.chapters[*course.current]));
    EXPECT_FALSE(course.window.reachesEnd);
    rig.Command(text_cmd::kChapters);
    EXPECT_GE(Rows(ctx).size(), 20u);
    rig.Command(cmd::kPopupCancel);
    rig.Command(text_cmd::kBookmarks);
    EXPECT_EQ(Rows(ctx).size(), 4u);
    rig.Command(cmd::kPopupCancel);
    // The course-wide search is run from chapter 5, and its rows are capped at 200.
    ASSERT_EQ(GoToTextChapter(ctx, 5), 1);
    rig.Command(text_cmd::kSearch);
    rig.device.host.dialogScripts.push_back(
        {false, {DialogStep::Type(dialog_control::kInput, u"river"), DialogStep::Ok()}});
    rig.Command(text_cmd::kCoursewareSearch);
    EXPECT_EQ(Rows(ctx).size(), 200u);
    rig.Command(cmd::kPopupCancel);

    ASSERT_EQ(rig.Reopen("sentences.qel", false), OpenCoursewareStatus::Opened);
    rig.Command(text_cmd::kChapters);
    // The sentence course's top level holds three folders and no chapters.
    EXPECT_EQ(Rows(ctx), (std::vector<std::u16string>{u"第一单元 Unit 1", u"第二单元 Unit 2",
                                                      u"练习 Practice"}));
    rig.Key(vk::Return);
    // Its first folder holds the up row, a subfolder and one chapter.
    EXPECT_EQ(Rows(ctx), (std::vector<std::u16string>{u"...", u"A部分 Part A", u"问路 The way"}));
}

}  // namespace
}  // namespace vane
