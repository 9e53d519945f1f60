// The text screen's commands and the states of its menu items.
#include "audio/playback.h"
#include "core/message_box.h"
#include "core/settings_dialogs.h"
#include "course/text/text_chapter.h"
#include "platform/host.h"
#include "screens/text/text_screen.h"
#include "screens/text/text_screen_state.h"
#include "ui/selection_popup.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

namespace cs = command_state;

// Messages of the bookmark commands.
constexpr std::u16string_view kBookmarkAdded = u"书签添加成功!";
constexpr std::u16string_view kBookmarkRefused = u"书签添加失败!最多100个书签!";
constexpr std::u16string_view kNoBookmarks = u"没有书签！";

// Modes at or past kClockwise count as rotated.
bool Rotated(int mode) { return mode >= display_mode::kClockwise; }

// Choosing the mode already set does nothing. The text is typeset again only when the choice
// crosses between rotated and unrotated: normal to clockwise retypesets, clockwise to
// anticlockwise does not.
int SetDisplayMode(AppContext& ctx, std::uint8_t mode) {
    if (mode == ctx.modeSettings[text_setting::kDisplayMode]) return kHandled;
    const bool retypeset = Rotated(mode) != Rotated(ctx.modeSettings[text_setting::kDisplayMode]);
    {
        const ScopedWaitCursor wait(*ctx.host);
        ctx.modeSettings[text_setting::kDisplayMode] = mode;
        LayoutTextView(ctx, retypeset);
    }
    ctx.repaintFlags = repaint::kAll;
    ReportCourseTrouble(ctx);
    return kRepaint;
}

// mode is the content to show, counted from kShowForeign. The marked word is cleared before the
// content changes. The text view is flagged either way, but kRepaint is returned only when
// SetTextContentMode reports a new layout.
int ShowContent(AppContext& ctx, int mode) {
    TextCourse* course = LoadedCourse(ctx);
    if (!course) return kHandled;
    bool laidOut = false;
    {
        TextDrawing drawing = BeginTextScreenDrawing(ctx);
        ClearMarkedWord(TextState(ctx));
        laidOut = SetTextContentMode(*course, ctx.mainLayout, &ctx.textPainter, mode);
    }
    ctx.repaintFlags |= repaint::kTextView;
    ReportCourseTrouble(ctx);
    return laidOut ? kRepaint : kHandled;
}

// No loaded course counts as a refused bookmark, and the refusal message is shown.
int AddBookmarkHere(AppContext& ctx) {
    TextCourse* course = LoadedCourse(ctx);
    const bool added = course && AddBookmark(*course, ctx.mainLayout);
    ShowMessage(ctx, added ? kBookmarkAdded : kBookmarkRefused, kMessageInfo);
    return kNotHandled;
}

// The bookmark list opens only when there is a bookmark; otherwise a warning is shown.
int ShowBookmarks(AppContext& ctx) {
    const TextCourse* course = LoadedCourse(ctx);
    if (course && course->state.bookmarkCount > 0) {
        OpenSelectionPopup(ctx, kBookmarkList);
        return kRepaint;
    }
    ShowMessage(ctx, kNoBookmarks, kMessageWarning);
    return kNotHandled;
}

// Plays the sentence under the reading line, or stops what plays; a
// marked word goes.
int PlayOrStop(AppContext& ctx) {
    TextCourse* course = LoadedCourse(ctx);
    // Playback starts only when stopped, and the sentence's range is stored in playbackRange
    // first. In any state other than Stopped or Playing, playback is left as it is.
    if (ctx.playbackState == PlaybackState::Stopped && course) {
        const AudioRange range = ReadSentenceAudioRange(*course, ctx.mainLayout);
        ctx.playbackRange.start = range.startMs;
        ctx.playbackRange.endLimit = range.endMs;
        PlayAudioRange(ctx, range.startMs, range.endMs, 1);
    } else if (ctx.playbackState == PlaybackState::Playing) {
        ControlPlayback(ctx, kPlaybackStop);
    }
    TextScreenState& state = TextState(ctx);
    // With no marked word there is nothing to redraw.
    if (state.markedWord.lineIndex < 0) return kHandled;
    ClearMarkedWord(state);
    ctx.repaintFlags |= repaint::kTextView;
    return kRepaint;
}

// Marks the words of the reading line, or clears the mark.
int LookUp(AppContext& ctx) {
    // Playback stops and the tap width resets before marking or clearing.
    ControlPlayback(ctx, kPlaybackStop);
    ctx.markedWordTapWidth = 0;
    TextScreenState& state = TextState(ctx);
    if (state.markedWord.lineIndex < 0)
        WordsOfCursorLine(ctx.mainLayout, state.markedWord);
    else
        ClearMarkedWord(state);
    ctx.repaintFlags |= repaint::kTextView;
    return kRepaint;
}

// The check state of a menu item that is on when on holds.
std::uint16_t CheckedWhen(bool on) { return on ? cs::kChecked : cs::kUnchecked; }

}  // namespace

int TextScreenCommand(AppContext& ctx, CommandId id) {
    // With no remembered first line, the next paint draws the whole view instead of only the rows
    // that changed.
    TextState(ctx).rememberedFirstLine = -1;
    switch (id) {
    case text_cmd::kDisplayNormal: return SetDisplayMode(ctx, display_mode::kNormal);
    case text_cmd::kDisplayFullScreen: return SetDisplayMode(ctx, display_mode::kFullScreen);
    case text_cmd::kDisplayClockwise:
    case text_cmd::kDisplayAnticlockwise:
        // Without rotation on the profile, both rotation commands are refused.
        if (!ctx.profile->hasRotation) return kNotHandled;
        return SetDisplayMode(ctx, id == text_cmd::kDisplayClockwise ? display_mode::kClockwise
                                                                    : display_mode::kAnticlockwise);
    case text_cmd::kChapters:
        OpenSelectionPopup(ctx, kChapterList);
        return kRepaint;
    case text_cmd::kShowForeign:
    case text_cmd::kShowChinese:
    // The content mode is the command's offset from kShowForeign.
    case text_cmd::kShowBoth: return ShowContent(ctx, static_cast<int>(id - text_cmd::kShowForeign));
    case text_cmd::kSearch:
        OpenSelectionPopup(ctx, kSearchList);
        return kRepaint;
    case text_cmd::kAddBookmark: return AddBookmarkHere(ctx);
    case text_cmd::kBookmarks: return ShowBookmarks(ctx);
    case text_cmd::kSettings:
        RunDisplaySettingsDialog(ctx);
        return kRepaint;
    case text_cmd::kPlayStop: return PlayOrStop(ctx);
    case cmd::kLookUp: return LookUp(ctx);
    default: return kNotHandled;
    }
}

// A long text disables the three content items and search; otherwise the content item matching the
// current mode is checked. Chapters needs at least two chapters, and bookmarks at least one.
// Rotation items are added only on profiles with rotation. Returns how many items were added.
int TextScreenMenuItems(AppContext& ctx, MenuItemStates& out) {
    const TextCourse* course = LoadedCourse(ctx);
    if (LongTextShown(ctx)) {
        out.Add(text_cmd::kShowForeign, cs::kDisabled);
        out.Add(text_cmd::kShowChinese, cs::kDisabled);
        out.Add(text_cmd::kShowBoth, cs::kDisabled);
        out.Add(text_cmd::kSearch, cs::kDisabled);
    } else {
        const int content = ContentModeOf(ctx.mainLayout);
        out.Add(text_cmd::kShowForeign, CheckedWhen(content == content_mode::kForeign));
        out.Add(text_cmd::kShowChinese, CheckedWhen(content == content_mode::kChinese));
        out.Add(text_cmd::kShowBoth, CheckedWhen(content == content_mode::kBoth));
        out.Add(text_cmd::kSearch, cs::kEnabled);
    }
    const bool bookmarks = course && course->state.bookmarkCount > 0;
    const bool chapters = course && course->chapters.size() >= 2;
    out.Add(text_cmd::kBookmarks, bookmarks ? cs::kEnabled : cs::kDisabled);
    out.Add(text_cmd::kChapters, chapters ? cs::kEnabled : cs::kDisabled);
    out.Add(text_cmd::kDisplayNormal, CheckedWhen(ctx.displayMode == display_mode::kNormal));
    out.Add(text_cmd::kDisplayFullScreen, CheckedWhen(ctx.displayMode == display_mode::kFullScreen));
    if (ctx.profile->hasRotation) {
        out.Add(text_cmd::kDisplayClockwise, CheckedWhen(ctx.displayMode == display_mode::kClockwise));
        out.Add(text_cmd::kDisplayAnticlockwise,
                CheckedWhen(ctx.displayMode == display_mode::kAnticlockwise));
    }
    return static_cast<int>(out.count);
}

}  // namespace vane
