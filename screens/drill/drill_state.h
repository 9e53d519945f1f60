// The word-drill screen's state, kept beside the context while the screen
// is shown, and the steps its files share.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "course/drill/drill_course.h"
#include "course/drill/drill_quick_session.h"
#include "ui/image.h"
#include "ui/text_layout.h"
#include "ui/text_layout_words.h"

namespace vane {

struct DrillGeometry;

// The texts of the message table the screen shows.
namespace drill_msg {
constexpr int kReviewQuestion = 5;   // "有可以复习的单词,复习吗?"
constexpr int kLearnDone = 12;       // "学习完毕,请选择其他"
constexpr int kListLabels = 13;      // "学习复习笔记全部"
constexpr int kNoReviewWords = 30;   // "没有可复习的单词"
constexpr int kReviewDone = 31;      // "复习完毕,请选择其他"
constexpr int kNoNotes = 32;         // "您没有添加笔记"
constexpr int kNotesDone = 33;       // "笔记学习完毕,请选择其他"
constexpr int kClearQuestion = 40;   // "清除记录将删除学习、复习、笔记等信息！是否继续？"
constexpr int kNoteAdded = 84;       // "添加笔记成功!"
constexpr int kNoteRemoved = 85;     // "删除笔记成功!"
}  // namespace drill_msg

// The word view's buttons as commands (digit keys 1 to 5 give the same).
namespace drill_button {
constexpr int kFirstChoice = 1;  // quiz choices A to D: 1 to 4
// Grades once the word is shown: the answer plus 1.
constexpr int kDidNotKnow = drill_answer::kDidNotKnow + 1;
constexpr int kRight = drill_answer::kRight + 1;
constexpr int kFinished = drill_answer::kFinished + 1;
constexpr int kNextOrShow = 2;  // also grade 2
constexpr int kNoteButton = 1;  // quick view
constexpr int kKnownButton = 2;  // quick view
constexpr int kListButton = 3;  // quick view: back to the word view
constexpr int kSpeaker = 5;
}  // namespace drill_button

// Sections of the word view's layout; quiz choices A to D are 3 to 6.
namespace drill_section {
constexpr std::size_t kHeadword = 0;
constexpr std::size_t kPhonetic = 1;
constexpr std::size_t kExplanation = 2;
constexpr std::size_t kPicture = 3;
constexpr std::size_t kExamples = 4;
constexpr std::size_t kFirstChoice = 3;
constexpr std::size_t kCount = 7;
}  // namespace drill_section
constexpr std::uint32_t kNoSection = std::numeric_limits<std::uint32_t>::max();

// Display modes of the quick-memorise view (its setting drill_setting::kQuickDisplay).
namespace quick_display {
constexpr std::uint8_t kWords = 1;
constexpr std::uint8_t kExplanations = 2;
constexpr std::uint8_t kBoth = 3;
}  // namespace quick_display

constexpr int kQuizCounter = 3;  // counters from here on ask a quiz

struct DrillScreen {
    DrillCourse course;
    DrillWord word;  // loaded false: no word shown (the list is done)
    std::unique_ptr<QuickSession> quick;  // null in the word view
    bool revealed = false;
    std::uint8_t rightChoice = 0;
    std::uint8_t choiceCount = 0;  // quiz choices offered
    std::int32_t rightLine = -1;
    std::uint8_t label = 0;  // index of the list label: learn, review, notes, all
    std::array<std::uint32_t, drill_section::kCount> sections{};
    ImageHandle picture;
    std::array<TextRun, 5> runs1{};
    std::array<TextRun, 6> runs2{};
    WordSpans spans;
    std::uint8_t pressed = kNoButton;  // button under the pen since pen down
    bool saveWarned = false;           // a failed save was reported for this courseware
};

DrillScreen& DrillOf(AppContext& ctx);
bool HasDrill(const AppContext& ctx);
const DrillGeometry& DrillGeometryOf(const AppContext& ctx);

bool WordShown(const DrillScreen& d);
bool InQuiz(const DrillScreen& d);

// Steps (drill_screen.cpp).
// Where a list's label lies in the labels text, in pairs of characters.
std::uint8_t ListLabelIndex(std::uint8_t list);
int ShowDrillList(AppContext& ctx, std::uint8_t list);
int ShowNextDrillWord(AppContext& ctx);
void EnterLeaveDrill(AppContext& ctx, int opened);
// Reports a failed save once per opened courseware.
void WarnIfNotSaved(AppContext& ctx, bool saved);

// The word view (drill_word_view.cpp).
void BuildDrillWordView(AppContext& ctx);

// Input (drill_input.cpp, drill_quick_view.cpp).
// The pen on a button of the row (1 and up): down presses it, up over the
// button it went down on runs its command. A repaint either way.
int PressRowButton(AppContext& ctx, int button, int down, int (*command)(AppContext&, CommandId));
int DrillCommand(AppContext& ctx, CommandId id);
int DrillKey(AppContext& ctx, int key);
int DrillPen(AppContext& ctx, int x, int y, int down);
int DrillMenuStates(AppContext& ctx, MenuItemStates& out);
int QuickListCommand(AppContext& ctx, CommandId id);
int QuickListKey(AppContext& ctx, int key);
int QuickListPen(AppContext& ctx, int x, int y, int down);
int QuickListMenuStates(AppContext& ctx, MenuItemStates& out);
int OpenQuickList(AppContext& ctx, std::uint8_t list);
// Looks up the current row's headword after the cursor row changed.
void FollowQuickCursor(AppContext& ctx);

// Painting (drill_paint.cpp, drill_quick_paint.cpp).
void PaintDrillScreen(AppContext& ctx, gfx::DeviceContext& dc);
void PaintQuickList(AppContext& ctx, gfx::DeviceContext& dc);
std::u16string_view ListLabel(AppContext& ctx, std::u16string& storage);

}  // namespace vane
