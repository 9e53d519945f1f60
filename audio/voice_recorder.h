// The voice recorder: captures the learner's voice from the wave input, 8000
// Hz unsigned 8-bit mono, into a RIFF/WAVE file with a 46-byte header, and
// keeps the source that plays the recording back. UI thread only, but for
// the device's done-callback, which only queues the returned buffer and
// posts a WaveInData event stamped with the recording's id.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "audio/audio_source.h"
#include "platform/files.h"
#include "platform/wave_in.h"

namespace vane {

class Host;

constexpr std::size_t kRecorderBuffers = 4;
constexpr std::size_t kRecorderBufferBytes = 8192;
constexpr std::size_t kRecordingHeaderBytes = 46;
constexpr std::uint32_t kRecordingBytesPerSecond = 8000;

// Notification codes the recorder posts: a buffer was stored (position: the
// recorded time), or recording ended by itself after a failed write.
constexpr std::uint32_t kRecordingProgress = 10;
constexpr std::uint32_t kRecordingEnded = 11;

enum RecorderStartResult : int {
    kRecorderStarted = 0,
    kRecorderNoDevice = 1,
    kRecorderNoMemory = 2,
    kRecorderNoFile = 3,
    kRecorderOpenFailed = 4,
    kRecorderStartFailed = 6,
};

// The 8000 Hz unsigned 8-bit mono format the recorder captures and stores.
PcmFormat RecordingFormat();

// The file's 46-byte header for a count of sample bytes: RIFF size, the
// 18-byte fmt chunk and the data size.
std::array<std::uint8_t, kRecordingHeaderBytes> RecordingHeader(std::uint32_t dataBytes);

class VoiceRecorder {
public:
    // id stamps every event of this recorder; ids of earlier recorders differ.
    VoiceRecorder(Host& host, std::uint32_t id);
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;
    // Closes file and device; the file stays on disk.
    ~VoiceRecorder();

    // Creates the file anew at path and starts capturing into it. A failure
    // leaves no open file or device, and no file on disk that it created.
    RecorderStartResult Start(std::u16string_view path);
    // A WaveInData event of this recorder: stores every buffer the device
    // handed back since, in order, and gives each back to the device while
    // recording goes on. A failed write ends the recording.
    void OnBufferDone();
    // Ends capturing and keeps everything captured up to now: the buffer
    // being filled and those handed back but not stored yet are written, in
    // order, before the header is finished.
    void Stop();
    // Closes the file and the device.
    void Close();

    std::uint32_t Id() const { return id_; }
    bool IsRecording() const { return recording_; }
    const std::u16string& Path() const { return path_; }
    std::uint32_t DataBytes() const { return dataBytes_; }
    std::uint32_t DurationMs() const;

    // Plays the recording back once it has been opened (the embedded source).
    std::unique_ptr<AudioSource> playback;
    bool playable = false;

private:
    struct Returned {
        std::size_t buffer = 0;
        std::size_t bytes = 0;
    };

    std::span<std::byte> Buffer(std::size_t index);
    bool TakeReturned(Returned& out);
    // Writes a returned buffer's bytes; false when the write fell short.
    bool Store(const Returned& returned, bool postProgress);
    void EndAfterFailedWrite();
    // Pads the data to an even size and writes the header; the count is
    // cleared when the file cannot be finished, so it is never played.
    void Finish();
    RecorderStartResult FailStart(RecorderStartResult code);

    Host& host_;
    const std::uint32_t id_;
    std::u16string path_;
    FileHandle file_;
    std::unique_ptr<std::byte[]> block_;  // the four capture buffers
    std::uint32_t dataBytes_ = 0;
    bool recording_ = false;  // buffers go back to the device once stored
    bool deviceOpen_ = false;
    std::mutex returnedMutex_;
    std::deque<Returned> returned_;  // handed back by the device, not stored yet
    // Last: closed, with its thread stopped, before the buffers it fills go.
    std::unique_ptr<WaveIn> device_;
};

}  // namespace vane
