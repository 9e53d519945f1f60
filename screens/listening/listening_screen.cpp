/*
 * Runs the listening screen's playback over a course's sentences. Entering builds the views in a
 * host block and starts a one-second timer, and a courseware change loads the course and shows its
 * first sentence. ShowSentence refreshes the toolbar and views, then hands the sentence's time
 * range to the player. Audio events come back through ListeningAudioEvent, which turns progress
 * past the sentence's end limit into an end; OnSentenceEnd then picks an A-B step, a repeat, a
 * pause, a replay or the next sentence. Pauses and the delayed start count down in ListeningTick,
 * and while the recorder is active, audio events take the recording path.
 */
#include "screens/listening/listening_screen.h"

#include <new>

#include "audio/playback.h"
#include "audio/recorder.h"
#include "core/main_window.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/listening/listening_playback.h"
#include "ui/marquee.h"
#include "ui/resource_pack.h"

namespace vane {
namespace {

// Resource image loaded into ctx.screenImage on entry and released again on leave.
constexpr int kToolbarSheet = 6;
// Period of the screen timer: pause and auto-start countdowns move one step per tick, so the pause
// setting counts in these ticks.
constexpr std::uint32_t kTickMs = 1000;
// Line capacity given to CreateTextLayout for each of the three views.
constexpr std::uint32_t kViewLines = 64;

std::uint8_t AsByte(PlaybackState state) { return static_cast<std::uint8_t>(state); }

// The play button's byte doubles as the playing state the screen last saw, kept apart from
// ctx.playbackState, which the player itself updates.
PlaybackState ToolbarPlaying(const ListeningState& s) {
    return static_cast<PlaybackState>(s.toolbar[listening_button::kPlay]);
}

// Builds the views in a block from the host; a failed allocation or any failed layout gives null,
// and entering the screen then fails.
ListeningViewsPtr MakeViews(AppContext& ctx) {
    std::unique_ptr<std::byte[]> block = ctx.host->AllocateBlock(sizeof(ListeningViews));
    if (!block) return nullptr;
    ListeningViewsPtr views(new (block.release()) ListeningViews);
    for (TextLayout* view : {&views->translation, &views->notes, &views->combined})
        if (!CreateTextLayout(*ctx.host, *view, kViewLines)) return nullptr;
    return views;
}

// The end of the range played (or the progress past the sentence's end).
int OnSentenceEnd(AppContext& ctx, std::uint32_t positionMs, bool audioEnded) {
    ListeningState& s = ListeningStateOf(ctx);
    const ListenCourse& course = ListeningViewsOf(ctx).course;
    // A range that gave no sound ends where it began: stop rather than play
    // it again and again.
    if (audioEnded && positionMs <= s.playedStart) {
        // Only the toolbar is resynced to the player here; endReached, repeats and the A-B loop
        // are left as they were.
        s.toolbar[listening_button::kPlay] = AsByte(ctx.playbackState);
        s.pauseLeft = kNoPause;
        ctx.repaintFlags |= repaint::kListeningToolbar;
        return kRepaint;
    }
    // Marks the sentence as played through; ShowSentence and PlayCurrentSentence clear it again.
    s.endReached = true;
    // In an A-B loop the end moves on sentence by sentence up to B and then goes back to A;
    // repeats, pause and repeat-one are not consulted while looping.
    if (s.ab == ABState::Loop) {
        if (course.sentence.index < s.bSentence) return ListeningCommand(ctx, listening_command::kNextSentence);
        return JumpToSentence(ctx, s.aSentence);
    }
    // Repeats come first, then a pause, then repeat-one. The count drops before each replay: a
    // repeats setting of 2 gives repeatsLeft 2, the ends take it to 1 and 0, so the sentence plays
    // three times before the pause or the next sentence.
    if (s.repeatsLeft > 0) {
        StopIfPlaying(ctx);
        --s.repeatsLeft;
        PlayCurrentSentence(ctx, true);
    } else if (ctx.modeSettings[listen_setting::kPause] > 0) {
        StopIfPlaying(ctx);
        s.pauseLeft = ctx.modeSettings[listen_setting::kPause];
    } else if (s.toolbar[listening_button::kRepeatOne]) {
        StopIfPlaying(ctx);
        PlayCurrentSentence(ctx, true);
    } else {
        return ListeningCommand(ctx, listening_command::kNextSentence);
    }
    return kRepaint;
}

// The time shown, in whole seconds of the position.
void ShowSeconds(AppContext& ctx, std::uint32_t positionMs) {
    ListeningState& s = ListeningStateOf(ctx);
    // Only a change of whole second raises the repaint: positions 12,000 to 12,999 ms all show 12.
    const std::uint32_t seconds = positionMs / 1000;
    if (seconds == s.shownSeconds) return;
    s.shownSeconds = seconds;
    ctx.repaintFlags |= repaint::kListeningSentenceBar;
}

// Follows the position while the sentence plays: the time shown and the
// spoken part of the timed words.
void FollowPosition(AppContext& ctx, std::uint32_t positionMs) {
    ListeningState& s = ListeningStateOf(ctx);
    ListeningViews& views = ListeningViewsOf(ctx);
    // A position that went backwards, as after a replay, is passed as a reset so the highlight is
    // rebuilt from zero rather than left ahead.
    if (!views.runs.runs.empty() && positionMs != s.lastTimedPosition) {
        const bool back = positionMs < s.lastTimedPosition;
        ctx.repaintFlags |= UpdateTimedWordHighlight(views.runs, positionMs, back);
        s.lastTimedPosition = positionMs;
    }
    ShowSeconds(ctx, positionMs);
}

int RecordingAudioEvent(AppContext& ctx, AudioEvent event, std::uint32_t positionMs) {
    ListeningState& s = ListeningStateOf(ctx);
    const VoiceRecorderOps& recorder = VoiceRecorderOf(ctx);
    if (event == AudioEvent::RecordingFinished) {
        // A recording that ended by itself and was stopped meanwhile has finished already.
        if (s.recorder != RecorderState::Recording) return kHandled;
        // Once the recording opens for playback, the PlayStop command starts the next play with
        // the clock from zero; if no data can be opened, a warning shows and recording mode is
        // left.
        if (recorder.openForPlayback(ctx)) {
            s.recorder = RecorderState::Recorded;
            s.shownSeconds = 0;
            return ListeningCommand(ctx, listening_command::kPlayStop);
        }
        ShowMessage(ctx, MessageText(ctx.settings, msg::kNoRecordingData), kMessageWarning);
        return ListeningCommand(ctx, listening_command::kLeaveRecording);
    }
    // Playing the sentence and then the recording form one sequence: the sentence's end starts the
    // recording, and the recording's end returns to Recorded.
    if (event == AudioEvent::End && s.recorder == RecorderState::PlayingRecording) {
        s.recorder = RecorderState::Recorded;
        recorder.play(ctx, false);
        ctx.repaintFlags |= repaint::kListeningToolbar;
    } else if (event == AudioEvent::End && s.recorder == RecorderState::PlayingSentence) {
        ctx.repaintFlags |= repaint::kListeningToolbar;
        s.recorder = RecorderState::PlayingRecording;
        recorder.play(ctx, true);
    }
    ShowSeconds(ctx, positionMs);
    // Repaint flags raised here or earlier in the same round make the event a repaint.
    return ctx.repaintFlags != 0 ? kRepaint : kHandled;
}

}  // namespace

// The state lives in the screen area's bytes, apart from the views; ListeningViewsOf dereferences
// ctx.listening and needs it non-null.
ListeningState& ListeningStateOf(AppContext& ctx) { return ctx.screenArea.As<ListeningState>(); }
ListeningViews& ListeningViewsOf(AppContext& ctx) { return *ctx.listening; }

// Undoes MakeViews in reverse: frees the three layouts, runs the destructor, then returns the raw
// bytes.
void ListeningViewsDeleter::operator()(ListeningViews* views) const {
    for (TextLayout* view : {&views->translation, &views->notes, &views->combined}) FreeTextLayout(*view);
    views->~ListeningViews();
    delete[] reinterpret_cast<std::byte*>(views);
}

// A sentence counts only with views present, an index other than kNoSentence and the course file
// still open; playback and toolbar decisions go through this.
bool HasSentence(AppContext& ctx) {
    return ctx.listening && ListeningViewsOf(ctx).course.sentence.index != kNoSentence &&
           IsCourseFileOpen(ListeningViewsOf(ctx).course.courseFile);
}

// Default handlers go first and this screen's overrides replace them; the pen handler is set only
// on devices with a stylus, and digitCommandCount is set to the toolbar's nine buttons.
bool InstallListeningScreen(AppContext& ctx) {
    InstallDefaultHandlers(ctx);
    ScreenHandlers& h = ctx.handlers;
    h.enterLeave = ListeningEnterLeave;
    h.paint = PaintListeningScreen;
    h.key = ListeningKey;
    h.tick = ListeningTick;
    h.audioEvent = ListeningAudioEvent;
    h.coursewareChanged = ListeningCoursewareChanged;
    h.command = ListeningCommand;
    h.menuItems = ListeningMenuItems;
    if (ctx.profile->hasStylus) h.pen = ListeningPen;
    ctx.textViewHooks.lookUpWord = OpenPopupDictionary;
    ctx.digitCommandCount = listening_button::kCount;
    ctx.usesCoursewareAudio = 1;
    return true;
}

// Entering builds the views before anything else and returns 2 if they cannot be made; the state
// is then reset, with picture, sentence and translation shown and the record button on.
int ListeningEnterLeave(AppContext& ctx, int enter) {
    ListeningState& s = ListeningStateOf(ctx);
    if (enter) {
        ctx.listening = MakeViews(ctx);
        if (!ctx.listening) return 2;
        LoadResourceImage(ctx, kToolbarSheet, ctx.screenImage);
        s = ListeningState{};
        s.display = listening_display::kAtEntry;
        s.toolbar[listening_button::kRecord] = 1;
        ApplyListeningLayout(ctx);
        StartScreenTimer(ctx, kTickMs);
        return 0;
    }
    // Leaving stops the timer first; an active recorder has its playback stopped and is destroyed
    // before the views are dropped.
    StopScreenTimer(ctx);
    if (s.recorder != RecorderState::None) {
        ControlPlayback(ctx, kPlaybackStop);
        VoiceRecorderOf(ctx).destroy(ctx);
        s.recorder = RecorderState::None;
    }
    ReleaseImage(ctx.screenImage);
    ctx.listening = nullptr;
    return 0;
}

// Without views, as before entry, the home screen's handler takes the change.
void ListeningCoursewareChanged(AppContext& ctx, int opened) {
    if (!ctx.listening) {
        HomeCoursewareChanged(ctx, opened);
        return;
    }
    ListeningState& s = ListeningStateOf(ctx);
    ListeningViews& views = ListeningViewsOf(ctx);
    views.wordMarked = false;
    StopMarquee(ctx, 0);
    if (opened) {
        s.toolbar[listening_button::kPlay] = AsByte(ctx.playbackState);
        ctx.repaintFlags = repaint::kAll;
        s.ab = ABState::Off;
        s.toolbar[listening_button::kAB] = 0;
        s.aSentence = 0;
        // The played range from kToAudioEnd down to 0 contains no sentence's range, so no Continue
        // check can match a play of the old course.
        s.playedStart = kToAudioEnd;
        s.playedEnd = 0;
        // A course whose data cannot be read shows empty, as one without sentences.
        if (!LoadListenCourse(*ctx.courseFile, views.course)) views.course = ListenCourse{};
        // The picture is dropped and marked unloaded so ShowSentence loads the new course's
        // picture even when its number matches the old one.
        ReleaseImage(views.picture);
        views.course.loadedPicture = kNoPicture;
        ShowSentence(ctx, true, ShowHow::Restart);
        ctx.marquee.state = kMarqueeMeasureAgain;
        return;
    }
    // On close an active recording is left through its command before the course goes.
    if (s.recorder != RecorderState::None) {
        ListeningCommand(ctx, listening_command::kLeaveRecording);
        s.recorder = RecorderState::None;
    }
    StopMarquee(ctx, 0);
    // The course is closed through the listen course when it holds the file open, else through the
    // context's course file.
    if (IsCourseFileOpen(views.course.courseFile))
        CloseListenCourse(views.course);
    else if (ctx.courseFile)
        CloseCourseFile(*ctx.courseFile);
    views.course = ListenCourse{};
    views.runs = TimedWordRuns{};
    ReleaseImage(views.picture);
}

int ShowSentence(AppContext& ctx, bool startNow, ShowHow how) {
    ListeningState& s = ListeningStateOf(ctx);
    ListeningViews& views = ListeningViewsOf(ctx);
    ListenCourse& course = views.course;
    ctx.repaintFlags |= repaint::kListeningToolbar | repaint::kListeningSentenceBar | repaint::kListeningTextArea;
    const ListenSentence& sentence = course.sentence;
    const bool has = HasSentence(ctx);
    // An A-B loop ends when the shown sentence falls outside A to B or there is none, as after a
    // jump outside it.
    if (s.ab == ABState::Loop && (!has || sentence.index < s.aSentence || sentence.index > s.bSentence)) {
        s.ab = ABState::Off;
        s.toolbar[listening_button::kAB] = 0;
    }
    // The picture is reloaded only when its number differs from the one loaded; a failed load
    // leaves kNoPicture and turns the picture button off.
    if (has && sentence.picture < course.state.pictureCount) {
        if (sentence.picture != course.loadedPicture) {
            ReleaseImage(views.picture);
            course.loadedPicture = kNoPicture;
            if (const auto where = ListenPicture(course, sentence.picture)) {
                if (LoadImageFromFile(course.courseFile->file.get(), views.picture,
                                      course.courseFile->base + where->offset, where->size))
                    course.loadedPicture = sentence.picture;
            }
            ctx.repaintFlags |= repaint::kListeningPicture;
        } else if (!sentence.timedWords.empty() || (s.display & listening_display::kNotes)) {
            ctx.repaintFlags |= repaint::kListeningPicture;
        }
    }
    s.toolbar[listening_button::kPicture] = views.picture.IsLoaded() ? 1 : 0;
    FillListeningViews(ctx);
    const std::uint16_t index = has ? sentence.index : 0;
    // The clock starts at the sentence's start, kept in tenths: 125 tenths show 12 s.
    s.shownSeconds = has ? sentence.startTenths / 10u : 0;
    s.repeatsLeft = ctx.modeSettings[listen_setting::kRepeats];
    s.toolbar[listening_button::kPrevious] = has && index != 0 ? 1 : 0;
    // Next is on only before the last sentence: with 10 sentences, index 9 gives 10 < 10 and turns
    // it off.
    s.toolbar[listening_button::kNext] = has && index + 1u < course.state.sentenceCount ? 1 : 0;
    s.toolbar[listening_button::kNotes] = has && !sentence.noteLines.empty() ? 1 : 0;
    s.pauseLeft = kNoPause;
    // Notes are hidden for each new sentence; their button only says whether the sentence has any.
    s.display &= static_cast<std::uint8_t>(~listening_display::kNotes);
    s.endReached = false;
    // Preparation can start the player, so the play button is set only after it, from the state it
    // leaves.
    PrepareSentencePlayback(ctx, startNow, how);
    const int combined = BuildCombinedView(ctx);
    // Without a sentence there is nothing to play.
    s.toolbar[listening_button::kPlay] = has ? AsByte(ctx.playbackState) : AsByte(PlaybackState::None);
    // Pause and repeats are reset again after preparation and view building, so the new sentence
    // starts with no pause and its full repeat count whatever ran meanwhile.
    s.pauseLeft = kNoPause;
    s.repeatsLeft = ctx.modeSettings[listen_setting::kRepeats];
    return combined;
}

void PrepareSentencePlayback(AppContext& ctx, bool startNow, ShowHow how) {
    // Without a sentence the range and the player are left as they were.
    if (!HasSentence(ctx)) return;
    ListenCourse& course = ListeningViewsOf(ctx).course;
    AudioRange range;
    GetSentenceTimes(course, course.sentence.index, range);
    // The range is set even without course audio, so the end checks still see the sentence's
    // times.
    ctx.playbackRange = {range.startMs, range.endMs, range.startMs};
    if (!ctx.courseAudio) return;
    // A Rebind or a changed source attaches the course audio at the current speed, and a fresh
    // source always plays the sentence from its start.
    if (how == ShowHow::Rebind || ctx.activeSource != ctx.courseAudio.get()) {
        ctx.activeSource = AttachPlayerSource(ctx, ctx.courseAudio.get(), ctx.speedPercent);
        how = ShowHow::Restart;
    }
    const ListeningState& s = ListeningStateOf(ctx);
    // Continue only resumes when the sentence lies wholly inside the range last given to the
    // player: a sentence at 6,500 to 9,000 ms within a play from 4,000 ms to kToAudioEnd needs no
    // new range.
    if (how == ShowHow::Continue && range.startMs >= s.playedStart && range.endMs <= s.playedEnd) {
        if (startNow) ControlPlayback(ctx, kPlaybackResume);
        return;
    }
    PlayCurrentSentence(ctx, startNow);
}

void PlayCurrentSentence(AppContext& ctx, bool startNow) {
    ListeningState& s = ListeningStateOf(ctx);
    ListenCourse& course = ListeningViewsOf(ctx).course;
    // The sentence's own end is kept aside, as the range handed to the player may reach further.
    const std::uint32_t sentenceEnd = ctx.playbackRange.endLimit;
    s.playedStart = ctx.playbackRange.start;
    s.playedEnd = sentenceEnd;
    s.lastTimedPosition = ctx.playbackRange.start;
    s.endReached = false;
    std::uint32_t end = sentenceEnd;
    // Only outside recording is the played end widened; while recording it stays the sentence's
    // own end.
    if (s.recorder == RecorderState::None) {
        AudioRange b;
        // In an A-B loop one range plays from the current sentence through the end of B.
        if (s.ab == ABState::Loop && GetSentenceTimes(course, s.bSentence, b)) {
            end = b.endMs;
        } else if (!s.toolbar[listening_button::kRepeatOne] &&
                   (HasTimedWords(course) || (ctx.modeSettings[listen_setting::kRepeats] == 0 &&
                                              ctx.modeSettings[listen_setting::kPause] == 0))) {
            end = kToAudioEnd;
        }
        s.playedEnd = end;
    }
    PlayAudioRange(ctx, ctx.playbackRange.start, end, startNow ? 1 : 0);
    // The limit is written back after PlayAudioRange, so whatever it stored there, progress past
    // the sentence's own end still counts as its end.
    ctx.playbackRange.endLimit = sentenceEnd;
}

// Any pause is cleared even when not playing. The toggle is sent only when the player itself
// reports playing; the toolbar is then synced to it.
void StopIfPlaying(AppContext& ctx) {
    ListeningState& s = ListeningStateOf(ctx);
    s.pauseLeft = kNoPause;
    if (ToolbarPlaying(s) != PlaybackState::Playing) return;
    if (ctx.playbackState == PlaybackState::Playing) ControlPlayback(ctx, kPlaybackToggle);
    s.toolbar[listening_button::kPlay] = AsByte(ctx.playbackState);
    ctx.repaintFlags |= repaint::kListeningToolbar;
}

// Stops first, then loads the sentence and shows it from its start with play requested; always
// asks for a repaint.
int JumpToSentence(AppContext& ctx, std::uint32_t sentence) {
    StopIfPlaying(ctx);
    LoadSentence(ListeningViewsOf(ctx).course, sentence);
    ShowSentence(ctx, true, ShowHow::Restart);
    return kRepaint;
}

int ListeningAudioEvent(AppContext& ctx, AudioEvent event, std::uint32_t positionMs, PlaybackState) {
    if (!ctx.listening) return kNotHandled;
    ListeningState& s = ListeningStateOf(ctx);
    if (s.recorder != RecorderState::None) return RecordingAudioEvent(ctx, event, positionMs);
    // Kept before progress past the limit is turned into an end, so OnSentenceEnd can tell a real
    // end of audio from a passed limit.
    const bool audioEnded = event == AudioEvent::End;
    // Progress past the end limit counts as the sentence's end; play-on and A-B ranges find
    // sentence boundaries this way.
    if (event == AudioEvent::Progress && positionMs > ctx.playbackRange.endLimit) event = AudioEvent::End;
    if (event == AudioEvent::End) OnSentenceEnd(ctx, positionMs, audioEnded);
    // The events nested inside may have changed the state since this one
    // was sent: the context's state is the current one.
    if (event != AudioEvent::Progress && s.pauseLeft < 0) {
        // While a pause counts down, the toolbar is left as StopIfPlaying set it.
        s.toolbar[listening_button::kPlay] = AsByte(ctx.playbackState);
        ctx.repaintFlags |= repaint::kListeningToolbar;
    }
    // While playing, every event moves the time and the highlight along,
    // except an end: what plays after it is another play (a repeat, the next
    // sentence), and its position is of the play before.
    if (event != AudioEvent::End && ToolbarPlaying(s) == PlaybackState::Playing)
        FollowPosition(ctx, positionMs);
    return ctx.repaintFlags != 0 ? kRepaint : kHandled;
}

// A running pause counts down one per tick and acts when it drops below zero, so a pause of 3 acts
// on the fourth tick: repeat-one replays, an A-B loop at B goes back to A, else the next sentence
// shows.
int ListeningTick(AppContext& ctx, std::uint32_t, std::int64_t) {
    if (!ctx.listening) return kNotHandled;
    ListeningState& s = ListeningStateOf(ctx);
    if (s.pauseLeft >= 0) {
        if (--s.pauseLeft < 0) {
            if (s.toolbar[listening_button::kRepeatOne]) {
                PlayCurrentSentence(ctx, true);
                return kHandled;
            }
            const ListenCourse& course = ListeningViewsOf(ctx).course;
            if (s.ab == ABState::Loop && course.sentence.index == s.bSentence)
                return JumpToSentence(ctx, s.aSentence);
            return ListeningCommand(ctx, listening_command::kNextSentence);
        }
    }
    // The auto-start countdown fires only on the step that lands on kAutoStartFires: from
    // kAutoStartTicks, 11, it goes 10, 9 and then 8 on the third tick, and starts play only if the
    // screen shows it stopped.
    if (s.autoStart > kAutoStartFires - 1) {
        if (--s.autoStart == kAutoStartFires) {
            s.autoStart = 0;
            if (ToolbarPlaying(s) == PlaybackState::Stopped)
                return ListeningCommand(ctx, listening_command::kPlayStop);
        }
    }
    // Ticks that start nothing report not handled, even after counting down.
    return kNotHandled;
}

}  // namespace vane
