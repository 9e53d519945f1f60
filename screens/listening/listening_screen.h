// The listening-and-speaking screen (mode 1): plays a listening courseware
// sentence by sentence with repeats, pauses, repeat-one, an A-B loop and
// play-on through the sentences, shows the sentence, its translation, notes
// and picture, highlights timed words as they are spoken, and lets the
// learner record their own voice.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/app_context.h"

namespace vane {

struct SelectionPopup;

// Fills the slots of the screen; the installer of mode 1.
bool InstallListeningScreen(AppContext& ctx);

int ListeningEnterLeave(AppContext& ctx, int enter);
void PaintListeningScreen(AppContext& ctx, gfx::DeviceContext& dc);
int ListeningKey(AppContext& ctx, int screenKey);
int ListeningTick(AppContext& ctx, std::uint32_t timerId, std::int64_t timerData);
int ListeningAudioEvent(AppContext& ctx, AudioEvent event, std::uint32_t positionMs, PlaybackState state);
void ListeningCoursewareChanged(AppContext& ctx, int opened);
int ListeningCommand(AppContext& ctx, CommandId id);
int ListeningMenuItems(AppContext& ctx, MenuItemStates& out);
int ListeningPen(AppContext& ctx, int x, int y, int down);

// Shows the first sentence of a chapter and plays it; nothing for no such chapter.
void GoToListeningChapter(AppContext& ctx, std::size_t chapter);
// The listening settings were confirmed: the screen takes them on, keeps
// them in qel.cfg and plays the sentence again at the new speed.
void ApplyListeningSettings(AppContext& ctx);
// The rows of the chapter list: one per chapter title; no content for fewer
// than two chapters.
bool FillListenChapterRows(SelectionPopup& popup);

}  // namespace vane
