// The voice recorder as the listening screen uses it: the learner's own
// voice recorded into "qel_rec.wav" in the data folder and played back
// beside the sentence. The recorder lives in the AppContext from its
// creation to its destruction; the file exists only as long as it does.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;
struct UiEvent;

// The recorder's operations as the listening screen calls them. The
// program's own set is used unless AppContext::voiceRecorder names another.
struct VoiceRecorderOps {
    bool (*create)(AppContext&);            // starts recording; false when it cannot
    void (*stop)(AppContext&);              // ends recording; the finished event follows
    bool (*openForPlayback)(AppContext&);   // false when nothing was recorded
    void (*play)(AppContext&, bool start);  // plays the recording, or stops it
    void (*destroy)(AppContext&);
};

const VoiceRecorderOps& VoiceRecorderOf(const AppContext& ctx);

// Creates the recorder and starts recording; false, with nothing left
// behind, when it cannot start.
bool CreateRecorder(AppContext& ctx);
// Stops recording, keeping everything captured, and closes file and device.
void StopRecording(AppContext& ctx);
// Binds the finished recording to the player; false when it holds nothing.
bool OpenRecordingForPlayback(AppContext& ctx);
// start: plays the recording from its first sample to its end, whatever
// played before; otherwise stops the player.
void PlayRecording(AppContext& ctx, bool start);
// Stops everything, lets the player forget the recording, deletes the file
// and frees the recorder; nothing without one.
void DestroyRecorder(AppContext& ctx);

// A WaveInData event: handed to the recorder only when it is the one that
// stamped it.
void RouteRecorderBuffer(AppContext& ctx, const UiEvent& event);
// Whether a recorder notification stamped so belongs to the live recorder;
// progress counts only while it still records.
bool IsCurrentRecording(const AppContext& ctx, std::uint32_t stamp, bool progress);

}  // namespace vane
