// The exam screen's state: the bytes laid over the screen area, the object
// kept beside the context (the exam and its picture cache), and the steps
// its commands, keys, taps and painting share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/app_context.h"
#include "course/exam/exam_course.h"
#include "ui/image.h"
#include "ui/text_layout_words.h"

namespace vane {

// Toolbar buttons; each gives the command of its number.
namespace exam_button {
constexpr std::size_t kResults = 0;
constexpr std::size_t kChoiceA = 1;  // A to D: 1 to 4
constexpr std::size_t kChoiceD = 4;
constexpr std::size_t kTrue = 5;
constexpr std::size_t kFalse = 6;
constexpr std::size_t kPassage = 7;
constexpr std::size_t kExplanation = 8;
constexpr std::size_t kCount = 9;
}  // namespace exam_button

constexpr std::int16_t kNoQuestion = -1;

// The screen's layout of the screen area, zeroed by every mode switch.
struct ExamScreenState {
    std::uint8_t resultsShown;    // the answers are coloured and the score was reported
    std::uint8_t passagePending;  // the passage's range must be queued before it plays
    std::uint8_t wordMarking;     // look-up: keys and taps mark words of the text
    std::uint8_t saveFailureShown;
    // 0: not usable. Button 0: 1 while results are hidden; button 7: the
    // playback state while usable.
    std::array<std::uint8_t, exam_button::kCount> buttons;
    std::uint8_t questionShown;  // the current index names a question in view
    std::int16_t currentQuestion;
    // The current question's line with its blank selected; while word
    // marking, the marked word.
    WordSpans spans;
};

// A decoded picture of the paper and when it was last used.
struct PictureSlot {
    bool used = false;
    std::uint16_t picture = 0;
    std::uint32_t lastUse = 0;
    ImageHandle image;
};
constexpr std::size_t kPictureSlots = 10;

// What does not fit the screen area.
struct ExamScreen {
    ExamCourse course;
    bool loaded = false;  // the exam index of the open courseware is read
    std::array<PictureSlot, kPictureSlots> cache;
    std::uint32_t useClock = 0;
};

ExamScreenState& ExamStateOf(AppContext& ctx);
// The exam with a paper laid out, or null.
ExamScreen* PaperShown(AppContext& ctx);

// Makes the first question at or after index (an index that is not a
// question starts at 0) whose blank lies in view current; false, with no
// question shown, when none does. Sets the toolbar for it.
bool SelectQuestion(AppContext& ctx, int index);
// Stops what plays when the current question changed from before.
void StopOnQuestionChange(AppContext& ctx, std::int16_t before, bool wasShown);
// The passage button shows the player's state; a player that has not played
// yet counts as stopped, as the button must stay usable.
std::uint8_t PassageButtonState(const AppContext& ctx);
// Stops playback; the passage button follows.
void StopPassage(AppContext& ctx);
// Writes the shown paper back; a failure is told once per courseware.
void SaveShownPaper(AppContext& ctx);
void ReportExamSaveFailure(AppContext& ctx);

// The picture cache: decodes the pictures placed in the shown lines
// (loading), or draws those that are decoded.
void LoadPicturesInView(AppContext& ctx);
void DrawPicturesInView(AppContext& ctx, gfx::DeviceContext& dc);
void EmptyPictureCache(ExamScreen& screen);

int ExamCommand(AppContext& ctx, CommandId id);
int ExamMenuStates(AppContext& ctx, MenuItemStates& out);
int ExamAudioEvent(AppContext& ctx, AudioEvent event, std::uint32_t positionMs, PlaybackState state);
int ExamKey(AppContext& ctx, int key);
int ExamPen(AppContext& ctx, int x, int y, int down);
void PaintExamScreen(AppContext& ctx, gfx::DeviceContext& dc);

}  // namespace vane
