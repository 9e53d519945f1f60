// The text screen's state, its own object, its settings bytes and commands,
// and the operations its files share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/app_context.h"
#include "core/mode_settings.h"
#include "course/text/text_course.h"
#include "ui/draw.h"
#include "ui/text_layout_words.h"

namespace vane {

// Characters of the search text the screen keeps between searches.
constexpr std::size_t kSearchTextChars = 39;

// The text screen's layout of the screen area, zeroed by every mode switch.
struct TextScreenState {
    std::uint8_t saveModesOnLeave;  // the reading screen keeps content and display modes
    std::uint8_t sentenceAudio;     // the sentence screen plays the sentences
    std::uint8_t displayMode;       // at the last settings application
    std::uint8_t searchLength;
    std::uint8_t rememberedRow;  // cursor row (or marked row) at the last key or tap
    std::int32_t rememberedFirstLine;  // first visible line then; -1: paint the whole view
    std::array<char16_t, kSearchTextChars + 1> searchText;
    std::array<gfx::Colour, 2> lineColours;  // foreign text, Chinese text
    gfx::Colour readingLinePen;
    WordSpans markedWord;  // line index -1: no word marked
    std::int16_t titleChapter;  // the chapter whose title the title bar measured; -1 none
    std::uint8_t saveFailureShown;
};

// What does not fit the screen area: the text course.
struct TextScreen {
    TextCourse course;
    bool loaded = false;  // the course holds the open courseware's data
    std::unique_ptr<gfx::SystemFont> rotatedFont;  // display modes 2 and 3 draw with it
};

TextScreenState& TextState(AppContext& ctx);
// The screen's course while one is loaded; else null.
TextCourse* LoadedCourse(AppContext& ctx);

namespace display_mode {
constexpr std::uint8_t kNormal = 0;
constexpr std::uint8_t kFullScreen = 1;
constexpr std::uint8_t kClockwise = 2;      // rotated a quarter turn clockwise
constexpr std::uint8_t kAnticlockwise = 3;  // and anticlockwise
}  // namespace display_mode

bool LargeFont(const AppContext& ctx);
// The current chapter is a long text.
bool LongTextShown(AppContext& ctx);
void ClearMarkedWord(TextScreenState& state);
// Keeps the place shown in the chapter's record: a mode switch empties the
// layout before the courseware closes, so the close cannot read it there.
void KeepShownPlace(AppContext& ctx);
// Tells the learner, once, that the course could not be saved, and each
// time that a layout ran out of memory.
void ReportCourseTrouble(AppContext& ctx);

// Settings and view (text_view.cpp).
// Brings every settings byte the screen reads into its range, writing the
// defaults into a record that is not initialised.
void CheckTextSettings(AppContext& ctx);
// The layout flags the screen takes from the settings: the content mode and
// the line cursor.
std::uint8_t StoredLayoutFlags(const AppContext& ctx);
void ApplyDisplaySettings(AppContext& ctx, bool retypeset);
// Places the view for the display mode of the settings; with retypeset the
// chapter is laid out again, else the first line and cursor row stay.
void LayoutTextView(AppContext& ctx, bool retypeset);
// Frees the turned font of the last layout; the painter lets go of it first.
void DeleteRotatedFont(AppContext& ctx);
// Selects the view's font for drawing: the turned font in the turned
// displays, which measures as the upright one.
void SelectTextViewFont(AppContext& ctx);
// The rectangle the text screen clears in the current display mode.
gfx::Rect TextAreaRect(const AppContext& ctx);
// The title bar of the profile: left piece, height and strip x by screen.
struct TitleBarGeometry {
    std::int16_t leftWidth;
    std::int16_t height;
    std::int16_t stripX;
};
TitleBarGeometry TitleBarOf(const AppContext& ctx);

// Keys, taps and commands (text_input.cpp, text_commands.cpp).
int TextScreenKey(AppContext& ctx, int key);
int TextScreenPen(AppContext& ctx, int x, int y, int down);
int TextScreenCommand(AppContext& ctx, CommandId id);
int TextScreenMenuItems(AppContext& ctx, MenuItemStates& out);

// Painting (text_paint.cpp).
void PaintTextScreen(AppContext& ctx, gfx::DeviceContext& dc);

}  // namespace vane
