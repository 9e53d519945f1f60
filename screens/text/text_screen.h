// The text screen: reading courseware (mode 2) and sentence courseware
// (mode 5) in the main text layout, and the entry points its lists and the
// display settings dialog call.
#pragma once

#include <cstdint>
#include <span>

#include "ui/draw.h"

namespace vane {

struct AppContext;
struct TextCourse;

// The installers of the reading screen and of the sentence screen, which
// plays the sentence under the reading line.
bool InstallReadingScreen(AppContext& ctx);
bool InstallSentenceScreen(AppContext& ctx);

// The display settings were confirmed: the screen lays its text out again
// (fontChanged 1 when the large-font setting changed) and keeps the
// settings in qel.cfg.
void RelayoutTextScreen(AppContext& ctx, int fontChanged);

// Shows a chapter at its saved place; 1 when it opened, 0 when it is the
// current one or cannot be shown.
int GoToTextChapter(AppContext& ctx, int chapter);

// The course the text screen shows; null when the text screen is not shown
// or holds no course.
TextCourse* ShownTextCourse(AppContext& ctx);

// Laying the text out in the text screen's font, as the screen does.
[[nodiscard]] TextDrawing BeginTextScreenDrawing(AppContext& ctx);

// The search text the text screen keeps between searches (39 characters
// and a terminator), and its length. Only while the text screen is shown.
std::span<char16_t> SavedSearchText(AppContext& ctx);
std::uint8_t& SavedSearchLength(AppContext& ctx);

}  // namespace vane
