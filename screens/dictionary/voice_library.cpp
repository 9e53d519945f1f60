/*
 * Opens the chosen voice library once and finds pronunciation ranges in it. voiceLibraryTried is
 * set before the attempt, so a failed open is not repeated. The library and its MP3 audio are kept
 * together, and a library without audio is cleared. A pronunciationRange with end 0 means none;
 * LookUpVoice clears it first, and LookUpAndSpeak plays the range that is set.
 */
#include "screens/dictionary/voice_library.h"

#include "audio/companion_mp3_source.h"
#include "audio/playback.h"
#include "core/app_context.h"
#include "core/config_file.h"
#include "course/dictionary/dictionary_lookup.h"
#include "library/open_courseware.h"

namespace vane {
namespace {

// Position of the voice library in the dictionary selection.
constexpr std::size_t kVoiceLibraryRecord = 3;

// One attempt per choice: a library missing or damaged is not tried again
// until the dictionaries close with it or a new one is chosen.
void OpenVoiceLibrary(AppContext& ctx) {
    const std::optional<DictionarySelection> selection = AccessDictionarySelection(ctx);
    ctx.voiceLibraryTried = 1;
    if (!selection) return;
    const CourseRef& ref = (*selection)[kVoiceLibraryRecord];
    if (ref.IsEmpty()) return;
    const ScopedWaitCursor wait(*ctx.host);
    if (!OpenDictionary(ctx.host->Files(), ref.Path(), ref.kind == 2, false, ctx.voiceLibrary, HostBlocks(ctx)))
        return;
    ctx.voiceLibraryAudio = OpenMp3Source(ctx, ref);
    // Clearing the library makes every later look-up stop at its courseFile test.
    if (!ctx.voiceLibraryAudio) ctx.voiceLibrary = {};
}

}  // namespace

bool LookUpVoice(AppContext& ctx, std::optional<std::u16string_view> word) {
    ctx.pronunciationRange.end = 0;
    if (!ctx.voiceLibraryTried) OpenVoiceLibrary(ctx);
    // Without a word, the range stays cleared at 0.
    if (!word || !ctx.voiceLibrary.courseFile) return false;
    DictMatch match;
    if (!FindWord(ctx.voiceLibrary, match, *word) || match.kind != kWordMatched) return false;
    AudioRange range;
    GetVoiceRange(match, range);
    ctx.pronunciationRange = {range.startMs, range.endMs};
    return ctx.pronunciationRange.end != 0;
}

bool LookUpAndSpeak(AppContext& ctx, std::optional<std::u16string_view> word, bool play) {
    // With no word, no look-up is done and the previous range is played.
    if (word && !LookUpVoice(ctx, word)) return false;
    if (!play) return true;
    AudioSource* voice = ctx.voiceLibraryAudio.get();
    if (ctx.pronunciationRange.end == 0 || !voice) return false;
    // The voice source is attached only when another source is active.
    if (ctx.activeSource != voice) ctx.activeSource = AttachPlayerSource(ctx, voice, 0);
    PlayAudioRange(ctx, ctx.pronunciationRange.start, ctx.pronunciationRange.end, 1);
    return true;
}

}  // namespace vane
