// The pop-up dictionary over another screen: it takes the screen's slots,
// audio ranges and display transform, and gives all of them back.
#include "audio/playback.h"
#include "core/app_context.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "core/word_entry_box.h"
#include "keypad/full_screen.h"
#include "screens/dictionary/dictionary_enter.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/word_lookup.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

bool StatusIs(const AppContext& ctx, DictionaryStatus status) {
    return ctx.dictionaryStatus == static_cast<std::uint8_t>(status);
}

void SetPopupStatus(AppContext& ctx, PopupDictionaryStatus status) {
    ctx.popupDictionaryStatus = static_cast<std::uint8_t>(status);
}

void RestoreAudioRanges(AppContext& ctx, const DictionaryState& state) {
    ctx.playbackRange = state.savedPlayback;
    ctx.pronunciationRange = state.savedPronunciation;
}

}  // namespace

void OpenPopupDictionary(AppContext& ctx, std::u16string_view word) {
    ctx.repaintFlags = repaint::kAll;
    if (StatusIs(ctx, DictionaryStatus::NoneConfigured)) {
        ShowMessage(ctx, MessageText(ctx.settings, msg::kConfigureDictionaryFirst), kMessageInfo);
        return;
    }
    // The word may lie in the screen's text, which the look-up leaves alone.
    const std::u16string looked(word);
    // Saved before the dictionary clears the pronunciation, so that the
    // screen underneath gets its own back.
    const PlaybackRange playback = ctx.playbackRange;
    const PronunciationRange pronunciation = ctx.pronunciationRange;
    EnterDictionaryScreen(ctx, false);
    DictionaryState& state = *ctx.dictionary;
    state.savedPlayback = playback;
    state.savedPronunciation = pronunciation;
    SetPopupStatus(ctx, PopupDictionaryStatus::SettingUp);
    // The dictionary is drawn upright in the normal window.
    state.savedTransformMode = ctx.textPainter.transformMode;
    state.savedTransformSet = ctx.textPainter.transformSet;
    SelectDisplayTransform(ctx.textPainter, 0);
    ctx.textPainter.transformMode = 0;
    if (ctx.displayMode != 0) LeaveFullScreen(ctx);
    DictionaryEnterLeave(ctx, 1);
    PositionWordList(ctx, looked);
    if (StatusIs(ctx, DictionaryStatus::Open)) {
        ShowWordEntryBox(ctx, looked);
        SetPopupStatus(ctx, PopupDictionaryStatus::Shown);
        return;
    }
    SetPopupStatus(ctx, PopupDictionaryStatus::None);
    DictionaryEnterLeave(ctx, 0);
    RestoreDisplayTransform(ctx);
    RestoreAudioRanges(ctx, state);
    CloseDictionaries(ctx, 0);
}

void ClosePopupDictionary(AppContext& ctx, int force) {
    if (!ctx.dictionary || !ctx.dictionary->popupShown) {
        SetPopupStatus(ctx, PopupDictionaryStatus::None);
        return;
    }
    if (!force && !CanLeaveDictionary(ctx)) return;
    ctx.repaintFlags = repaint::kAll;
    DictionaryEnterLeave(ctx, 0);
    RestoreDisplayTransform(ctx);
    // A pronunciation took the player: the course audio is bound again with
    // its range queued, paused.
    AudioSource* course = ctx.courseAudio.get();
    if (course && ctx.activeSource != course) {
        ctx.activeSource = AttachPlayerSource(ctx, course, ctx.speedPercent);
        PlayAudioRange(ctx, ctx.dictionary->savedPlayback.start, ctx.dictionary->savedPlayback.endLimit, 0);
    }
    RestoreAudioRanges(ctx, *ctx.dictionary);
    SetPopupStatus(ctx, PopupDictionaryStatus::None);
}

}  // namespace vane
