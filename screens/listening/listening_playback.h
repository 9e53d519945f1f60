// The listening screen's inner steps, shared by its commands, events, layout
// and pen.
#pragma once

#include <cstdint>

#include "core/app_context.h"

#include "profiles/listening_geometry.h"
#include "screens/listening/listening_state.h"

namespace vane {

struct AppContext;

// The toolbar buttons' commands (digit keys 0 to 8 give the same), and the
// command that moves on to the next sentence.
namespace listening_command {
constexpr CommandId kPicture = listening_button::kPicture;
constexpr CommandId kPlayStop = listening_button::kPlay;
constexpr CommandId kNotes = listening_button::kNotes;
constexpr CommandId kLeaveRecording = listening_button::kNotes;  // in recording mode
constexpr CommandId kRepeatOne = listening_button::kRepeatOne;
constexpr CommandId kRecordAgain = listening_button::kRepeatOne;  // in recording mode
constexpr CommandId kPrevious = listening_button::kPrevious;
constexpr CommandId kContent = listening_button::kContent;
constexpr CommandId kNext = listening_button::kNext;
constexpr CommandId kAB = listening_button::kAB;
constexpr CommandId kRecord = listening_button::kRecord;
constexpr CommandId kNextSentence = 10000;
}  // namespace listening_command

// How ShowSentence treats playback.
enum class ShowHow : int {
    Continue = 1,  // keep playing when the sentence lies inside the played range
    Restart = 2,
    Rebind = 3,    // bind the course audio again, then restart
};

ListeningViews& ListeningViewsOf(AppContext& ctx);
const ListeningGeometry& GeometryOf(const AppContext& ctx);
bool HasSentence(AppContext& ctx);

// Makes the course's current sentence the screen's: views, picture, toolbar,
// then playback as how says.
int ShowSentence(AppContext& ctx, bool startNow, ShowHow how);
void PrepareSentencePlayback(AppContext& ctx, bool startNow, ShowHow how);
void PlayCurrentSentence(AppContext& ctx, bool startNow);
// Ends a running pause and stops what plays.
void StopIfPlaying(AppContext& ctx);
int StartListeningRecording(AppContext& ctx);
// Loads a sentence and shows it, playing from its start.
int JumpToSentence(AppContext& ctx, std::uint32_t sentence);

// Timed-word lines are drawn with an outline this many pixels wide.
constexpr int kTimedOutline = 1;
// Height of a view's lines in the normal (0) or large (1) font: room for the
// tallest face of the font, and for the outline when the lines have one.
int ListeningLineHeight(const AppContext& ctx, int size, bool outlined);
// The font a view's lines were laid out in: 1 large, 0 normal.
int ListeningViewFont(const AppContext& ctx, const TextLayout& view);

// Layout: the settings' defaults and clamps, the speed and the view rectangles.
void ApplyListeningLayout(AppContext& ctx);
// Fills the sentence, translation and notes views for the current sentence.
void FillListeningViews(AppContext& ctx);
// 0 when the combined view is not used, else 1 (built, with its runs).
int BuildCombinedView(AppContext& ctx);
// The view the text keys and taps go to, and whether it uses the large font.
bool PictureShown(AppContext& ctx);
bool UsesTimedWords(AppContext& ctx);
// The repaint bits of a changed text area: with timed words drawn over the
// picture, the picture too.
std::int32_t TextAreaRepaint(AppContext& ctx);
void EndWordPicking(AppContext& ctx);

}  // namespace vane
