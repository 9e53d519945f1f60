// The listening screen's commands, keys and menu items, its chapter list and
// its settings.
#include <algorithm>

#include "audio/playback.h"
#include "audio/recorder.h"
#include "core/config_file.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "core/settings_dialogs.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/listening/listening_playback.h"
#include "screens/listening/listening_screen.h"
#include "ui/selection_popup.h"
#include "ui/text_layout_view.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

namespace command = listening_command;
namespace button = listening_button;

std::uint8_t AsByte(PlaybackState state) { return static_cast<std::uint8_t>(state); }

// True only when a sentence is loaded and it is the course's last: with a sentence count of 12,
// only index 11 qualifies.
bool AtLastSentence(AppContext& ctx) {
    const ListenCourse& course = ListeningViewsOf(ctx).course;
    return HasSentence(ctx) && course.sentence.index + 1u == course.state.sentenceCount;
}

// The play button's byte is the playback state it last showed, and a press acts on that byte
// rather than on the player: None makes the button unusable, Playing pauses, and any other state
// starts, restarts or resumes playback.
int PlayOrStop(AppContext& ctx) {
    ListeningState& s = ListeningStateOf(ctx);
    const auto shown = static_cast<PlaybackState>(s.toolbar[button::kPlay]);
    if (shown == PlaybackState::None) return kHandled;
    // A button out of step with the player is only brought up to date by this press, and the press
    // starts or stops nothing; a button that had shown Playing also drops any pending pause.
    if (shown != ctx.playbackState) {
        if (shown == PlaybackState::Playing) s.pauseLeft = kNoPause;
        s.toolbar[button::kPlay] = AsByte(ctx.playbackState);
        ctx.repaintFlags |= repaint::kListeningToolbar;
        return kRepaint;
    }
    // The toggle pauses the playing player, and any pause counting down between sentences is
    // cancelled with it.
    if (shown == PlaybackState::Playing) {
        ControlPlayback(ctx, kPlaybackToggle);
        s.pauseLeft = kNoPause;
        ctx.repaintFlags |= repaint::kListeningToolbar;
        return kRepaint;
    }
    // The course starts again only once its last sentence has been heard to its end.
    if (AtLastSentence(ctx) && s.endReached) return ListeningCommand(ctx, listening_cmd::kFromStart);
    // A running pause ends at the next tick.
    if (s.pauseLeft >= 0) {
        s.pauseLeft = 0;
        return kRepaint;
    }
    // Starting playback ends any word picking, and the text area is repainted so that the marked
    // word disappears.
    EndWordPicking(ctx);
    ctx.repaintFlags |= repaint::kListeningTextArea;
    // A player at the end of its range has nothing to resume: the sentence plays again.
    if (ControlPlayback(ctx, kPlaybackResume) == 0) PlayCurrentSentence(ctx, true);
    s.pauseLeft = kNoPause;
    ctx.repaintFlags |= repaint::kListeningToolbar;
    return kRepaint;
}

// Moves one sentence back or forward when that toolbar button is usable and the course can step.
// Otherwise it falls back to the first sentence. Playback stops first, and the auto-start
// countdown is rearmed.
int Step(AppContext& ctx, CommandId id) {
    ListeningState& s = ListeningStateOf(ctx);
    ListenCourse& course = ListeningViewsOf(ctx).course;
    StopIfPlaying(ctx);
    s.autoStart = kAutoStartTicks;
    const bool next = id == command::kNext;
    const std::size_t which = next ? button::kNext : button::kPrevious;
    if (s.toolbar[which] && StepSentence(course, next ? sentence_step::kNext : sentence_step::kPrevious)) {
        ShowSentence(ctx, false, ShowHow::Restart);
        return kRepaint;
    }
    // A failed step wraps to sentence 0: Next at index 11 of 12 loads index 0. At index 0 itself,
    // or with no sentence, nothing changes.
    if (!HasSentence(ctx) || course.sentence.index == 0) return kHandled;
    LoadSentence(course, 0);
    ShowSentence(ctx, false, ShowHow::Restart);
    // Going back to the start also resets the shown elapsed seconds, so the sentence bar is
    // repainted.
    s.shownSeconds = 0;
    ctx.repaintFlags |= repaint::kListeningSentenceBar;
    return kRepaint;
}

// The content button cycles 0, 1, 2, 0. The display's sentence and translation bits are rebuilt
// from its value: translation-only clears the sentence, sentence-only clears the translation, and
// any other value shows both.
int CycleContent(AppContext& ctx) {
    ListeningState& s = ListeningStateOf(ctx);
    ctx.repaintFlags |= repaint::kListeningTextArea;
    std::uint8_t& content = s.toolbar[button::kContent];
    content = static_cast<std::uint8_t>((content + 1) % 3);
    // Both bits are cleared first, so each press sets them from nothing rather than from the last
    // value.
    s.display &= static_cast<std::uint8_t>(~(listening_display::kSentence | listening_display::kTranslation));
    if (content != listening_content::kTranslationOnly) s.display |= listening_display::kSentence;
    if (content != listening_content::kSentenceOnly) s.display |= listening_display::kTranslation;
    ctx.repaintFlags |= repaint::kListeningToolbar;
    // The combined view's text depends on these bits, so it is laid out again.
    BuildCombinedView(ctx);
    return kRepaint;
}

// A first press marks A at the current sentence. A second press at another sentence starts a loop
// with A the lower index: A at 7 and a press at 3 give A 3, B 7. A second press at A itself
// cancels the mark, and a press while looping turns the loop off and puts A back to 0.
int MarkAB(AppContext& ctx) {
    ListeningState& s = ListeningStateOf(ctx);
    const std::uint16_t current = ListeningViewsOf(ctx).course.sentence.index;
    switch (s.ab) {
    case ABState::Off:
        s.aSentence = current;
        s.ab = ABState::AMarked;
        break;
    case ABState::AMarked:
        if (current == s.aSentence) {
            s.ab = ABState::Off;
            break;
        }
        s.bSentence = std::max(s.aSentence, current);
        s.aSentence = std::min(s.aSentence, current);
        s.ab = ABState::Loop;
        break;
    case ABState::Loop:
        s.ab = ABState::Off;
        s.aSentence = 0;
        break;
    }
    s.toolbar[button::kAB] = static_cast<std::uint8_t>(s.ab);
    ctx.repaintFlags = repaint::kAll;
    return kRepaint;
}

// The view in which words are picked: the notes, the combined view, or the
// sentence; null when none shows text.
TextLayout* PickingView(AppContext& ctx) {
    ListeningState& s = ListeningStateOf(ctx);
    ListeningViews& views = ListeningViewsOf(ctx);
    if (s.display & listening_display::kNotes) return &views.notes;
    if (PictureShown(ctx)) return &views.combined;
    if ((s.display & listening_display::kSentence) && ctx.mainLayout.lineCount > 0) return &ctx.mainLayout;
    return nullptr;
}

// Toggles word marking. A marked word (line index 0 or more) is cleared; otherwise the words of
// the picking view's cursor line are marked, and playback stops while a word stays marked.
int LookUp(AppContext& ctx) {
    ListeningViews& views = ListeningViewsOf(ctx);
    TextLayout* view = PickingView(ctx);
    if (!view) return kHandled;
    ctx.markedWordTapWidth = 0;
    if (views.spans.lineIndex >= 0)
        views.spans.lineIndex = -1;
    else
        WordsOfCursorLine(*view, views.spans);
    ctx.repaintFlags |= repaint::kListeningTextArea;
    views.wordMarked = views.spans.lineIndex >= 0;
    if (views.wordMarked) StopIfPlaying(ctx);
    return kRepaint;
}

// Leaves recording: the player stops, the recorder is destroyed and the shown seconds saved by
// StartListeningRecording come back. The sentence is then prepared again, to play unless the
// command was Pause, and look-up is re-enabled unless no dictionary is configured.
int LeaveRecording(AppContext& ctx, CommandId id) {
    ListeningState& s = ListeningStateOf(ctx);
    s.recorder = RecorderState::None;
    ControlPlayback(ctx, kPlaybackStop);
    VoiceRecorderOf(ctx).destroy(ctx);
    s.shownSeconds = s.savedShownSeconds;
    PrepareSentencePlayback(ctx, id != cmd::kPause, ShowHow::Rebind);
    ctx.lookUpState = ctx.dictionaryStatus == static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured)
                          ? command_state::kDisabled
                          : command_state::kEnabled;
    return kRepaint;
}

// The play/stop button walks the recorder's states. From Recorded it plays the course sentence
// when there is course audio, or else the recording; a press while either plays returns to
// Recorded.
int RecordingPlayStop(AppContext& ctx) {
    ListeningState& s = ListeningStateOf(ctx);
    const VoiceRecorderOps& recorder = VoiceRecorderOf(ctx);
    switch (s.recorder) {
    case RecorderState::Recording:
        // The finished event moves on to the comparison, or out of recording.
        recorder.stop(ctx);
        return ListeningAudioEvent(ctx, AudioEvent::RecordingFinished, 0, ctx.playbackState);
    case RecorderState::PlayingRecording:
        recorder.play(ctx, false);
        s.recorder = RecorderState::Recorded;
        break;
    case RecorderState::PlayingSentence:
        ControlPlayback(ctx, kPlaybackStop);
        s.recorder = RecorderState::Recorded;
        break;
    case RecorderState::Recorded:
        if (ctx.courseAudio) {
            s.recorder = RecorderState::PlayingSentence;
            PrepareSentencePlayback(ctx, true, ShowHow::Rebind);
        } else {
            s.recorder = RecorderState::PlayingRecording;
            recorder.play(ctx, true);
        }
        break;
    case RecorderState::None: break;
    }
    return kRepaint;
}

// While the recorder is active every command comes here. Play/stop walks the playback states,
// Record (and Record Again outside the small profile) discards the take and records anew, and any
// other command leaves recording.
int RecordingCommand(AppContext& ctx, CommandId id) {
    ListeningState& s = ListeningStateOf(ctx);
    ctx.repaintFlags |= repaint::kListeningToolbar | repaint::kListeningSentenceBar;
    if (id == command::kPlayStop) return RecordingPlayStop(ctx);
    // The 176x220 profile has no third recording button: only its digit 8 records again.
    const bool again = id == command::kRecord || (id == command::kRecordAgain && ctx.profile->id != ProfileId::Small);
    if (!again) return LeaveRecording(ctx, id);
    // A record press while already recording is ignored.
    if (s.recorder == RecorderState::Recording) return kHandled;
    // Leaving first destroys the old recorder and restores the shown seconds before a new recorder
    // is created.
    LeaveRecording(ctx, command::kLeaveRecording);
    return StartListeningRecording(ctx);
}

// A negative row carries no choice and is left to the popup. Any other row is the 0-based chapter,
// since FillListenChapterRows adds one row per chapter in order.
int ListenChapterRowCommand(SelectionPopup& popup, std::uint32_t, int row) {
    AppContext& ctx = *popup.app;
    if (row < 0) return kNotHandled;
    GoToListeningChapter(ctx, static_cast<std::size_t>(row));
    CloseSelectionPopup(ctx);
    return kRepaint;
}

}  // namespace

// The state is set to Recording before the recorder is created, and falls back to None with a
// warning if creation fails. On success, the shown seconds are saved for LeaveRecording to restore
// and the counter restarts at 0.
int StartListeningRecording(AppContext& ctx) {
    ListeningState& s = ListeningStateOf(ctx);
    StopIfPlaying(ctx);
    s.recorder = RecorderState::Recording;
    if (VoiceRecorderOf(ctx).create(ctx)) {
        s.savedShownSeconds = s.shownSeconds;
        s.shownSeconds = 0;
        ctx.lookUpState = command_state::kDisabled;
        ctx.repaintFlags |= repaint::kListeningToolbar | repaint::kListeningSentenceBar;
    } else {
        s.recorder = RecorderState::None;
        ShowMessage(ctx, MessageText(ctx.settings, msg::kRecordingFailed), kMessageWarning);
    }
    return kRepaint;
}

// Without a listening course nothing is handled. Every command cancels the auto-start countdown,
// and while the recorder is active all commands go to RecordingCommand.
int ListeningCommand(AppContext& ctx, CommandId id) {
    if (!ctx.listening) return kNotHandled;
    ListeningState& s = ListeningStateOf(ctx);
    s.autoStart = 0;
    if (s.recorder != RecorderState::None) return RecordingCommand(ctx, id);
    if (id != command::kNotes && (s.display & listening_display::kNotes)) {
        s.display &= static_cast<std::uint8_t>(~listening_display::kNotes);
        ctx.repaintFlags |= repaint::kListeningTextArea | repaint::kListeningPicture;
    }
    switch (id) {
    case command::kPicture:
        // Without a loaded picture the toggle changes nothing, yet still asks for a repaint.
        if (!ListeningViewsOf(ctx).picture.IsLoaded()) return kRepaint;
        ctx.repaintFlags = repaint::kAll;
        EndWordPicking(ctx);
        s.display ^= listening_display::kPicture;
        BuildCombinedView(ctx);
        return kRepaint;
    case command::kPlayStop: return PlayOrStop(ctx);
    case command::kNotes:
        // A zero notes button means the notes cannot be shown.
        if (!s.toolbar[button::kNotes]) return kHandled;
        ctx.repaintFlags |= repaint::kListeningTextArea | repaint::kListeningPicture;
        StopIfPlaying(ctx);
        EndWordPicking(ctx);
        s.display ^= listening_display::kNotes;
        return kRepaint;
    case command::kRepeatOne:
        StopIfPlaying(ctx);
        // The repeat-one flag flips and the current sentence starts again under it.
        s.toolbar[button::kRepeatOne] ^= 1;
        if (HasSentence(ctx)) PlayCurrentSentence(ctx, true);
        ctx.repaintFlags |= repaint::kListeningToolbar;
        return kRepaint;
    case command::kPrevious:
    case command::kNext: return Step(ctx, id);
    case command::kContent: return CycleContent(ctx);
    case command::kAB: return MarkAB(ctx);
    case command::kRecord: return StartListeningRecording(ctx);
    // Pause asks for a full repaint, cancels any pending pause and stops playback, but returns
    // kHandled rather than kRepaint.
    case cmd::kPause:
        ctx.repaintFlags = repaint::kAll;
        s.pauseLeft = kNoPause;
        StopIfPlaying(ctx);
        return kHandled;
    // Unlike Next, a successful step keeps playing (Continue); the wrap back to sentence 0 shows
    // it without playing.
    case command::kNextSentence: {
        ListenCourse& course = ListeningViewsOf(ctx).course;
        if (s.toolbar[button::kNext] && StepSentence(course, sentence_step::kNext)) {
            ShowSentence(ctx, true, ShowHow::Continue);
            return kRepaint;
        }
        if (!HasSentence(ctx)) return kHandled;
        // Past the last sentence playback ends, back at the first.
        LoadSentence(course, 0);
        ShowSentence(ctx, false, ShowHow::Restart);
        return kRepaint;
    }
    case cmd::kChooseCourseware:
        StopIfPlaying(ctx);
        // The popup kind is the screen mode's own number, which opens the courseware list for this
        // mode.
        OpenSelectionPopup(ctx, static_cast<PopupKind>(ctx.screenMode));
        return kRepaint;
    case listening_cmd::kChapters:
        StopIfPlaying(ctx);
        OpenSelectionPopup(ctx, kListenChapterList);
        return kRepaint;
    case listening_cmd::kSettings:
        StopIfPlaying(ctx);
        RunListeningSettingsDialog(ctx);
        return kRepaint;
    case listening_cmd::kFromStart:
        JumpToSentence(ctx, 0);
        s.shownSeconds = 0;
        ctx.repaintFlags |= repaint::kListeningSentenceBar;
        return kRepaint;
    case cmd::kLookUp: return LookUp(ctx);
    default: return kHandled;
    }
}

// Keys go to the view that shows: the notes first, then the combined view when timed words or a
// picture show, then the sentence, and last the translation. The marked word's spans are passed
// along, so keys move the mark.
int ListeningKey(AppContext& ctx, int screenKey) {
    if (!ctx.listening) return kNotHandled;
    ListeningState& s = ListeningStateOf(ctx);
    ListeningViews& views = ListeningViewsOf(ctx);
    WordSpans* spans = views.wordMarked ? &views.spans : nullptr;
    int result = 0;
    if (s.display & listening_display::kNotes) {
        result = HandleTextLayoutKey(ctx, views.notes, spans, screenKey);
    } else if (UsesTimedWords(ctx) || PictureShown(ctx)) {
        result = HandleTextLayoutKey(ctx, views.combined, spans, screenKey);
    } else if ((s.display & listening_display::kSentence) && ctx.mainLayout.lineCount > 0) {
        result = HandleTextLayoutKey(ctx, ctx.mainLayout, spans, screenKey);
        // A key the sentence view leaves unused (result 0) scrolls the translation instead, when
        // the translation is shown.
        if (result == 0 && (s.display & listening_display::kTranslation))
            result = Navigate(views.translation, screenKey).kind;
    } else {
        result = Navigate(views.translation, screenKey).kind;
    }
    if (result != kRepaint) return result;
    // With timed words the picture area is repainted along with the text.
    ctx.repaintFlags |= TextAreaRepaint(ctx);
    return kRepaint;
}

// Adds seven items and returns that count: six that are disabled while the recorder is active, and
// Chapters, which also needs at least two chapters.
int ListeningMenuItems(AppContext& ctx, MenuItemStates& out) {
    const bool idle = !ctx.listening || ListeningStateOf(ctx).recorder == RecorderState::None;
    const std::uint16_t state = idle ? command_state::kEnabled : command_state::kDisabled;
    for (const CommandId id : {cmd::kVolume, cmd::kHelp, cmd::kMainScreen, listening_cmd::kFromStart,
                               cmd::kChooseCourseware, listening_cmd::kSettings})
        out.Add(id, state);
    const bool chapters = idle && ctx.listening && ListeningViewsOf(ctx).course.state.chapterCount >= 2;
    out.Add(listening_cmd::kChapters, chapters ? command_state::kEnabled : command_state::kDisabled);
    return 7;
}

// A chapter out of range is ignored. Otherwise the chapter's first sentence is loaded and shown
// from its start.
void GoToListeningChapter(AppContext& ctx, std::size_t chapter) {
    if (!ctx.listening) return;
    ListenCourse& course = ListeningViewsOf(ctx).course;
    if (chapter >= course.state.chapterCount) return;
    LoadSentence(course, ListenChapterStart(course, chapter));
    ShowSentence(ctx, true, ShowHow::Restart);
}

// Runs after the settings change. ApplyListeningLayout clamps the settings and sets the speed, so
// the course audio is attached again at the new speed before the sentence is shown afresh.
void ApplyListeningSettings(AppContext& ctx) {
    if (ctx.listening) ApplyListeningLayout(ctx);
    ReadWriteModeSettings(ctx, 0);
    ctx.repaintFlags = repaint::kAll;
    if (!ctx.listening) return;
    if (ctx.courseAudio) ctx.activeSource = AttachPlayerSource(ctx, ctx.courseAudio.get(), ctx.speedPercent);
    ShowSentence(ctx, true, ShowHow::Restart);
}

// Declines (false) without a course or with fewer than two chapters, the same rule that enables
// the Chapters menu item; a chosen row goes to ListenChapterRowCommand.
bool FillListenChapterRows(SelectionPopup& popup) {
    AppContext& ctx = *popup.app;
    if (!ctx.listening) return false;
    const ListenCourse& course = ListeningViewsOf(ctx).course;
    if (course.state.chapterCount < 2) return false;
    for (std::size_t chapter = 0; chapter < course.state.chapterCount; ++chapter)
        AddPopupRow(popup, ListenChapterTitle(course, chapter), popup_icon::kEntry, 0);
    popup.kindCallback = ListenChapterRowCommand;
    return true;
}

}  // namespace vane
