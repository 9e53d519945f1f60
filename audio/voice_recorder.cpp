/*
 * Records 8000 Hz 8-bit mono PCM from the wave input into a WAVE file. Start writes a zeroed
 * header placeholder and hands four buffers carved from one block to the device. The device's
 * callback runs on the device's thread and only queues (buffer, bytes) under returnedMutex_ and
 * posts an event. On the UI thread, OnBufferDone drains that queue in order, appends each buffer
 * to the file and gives it back to the device while recording_ holds. Stop and EndAfterFailedWrite
 * end capture, then Finish pads the data and writes the real header at offset 0 before Close
 * releases file and device.
 */
#include "audio/voice_recorder.h"

#include <algorithm>
#include <cstring>

#include "audio/sample_time.h"
#include "base/little_endian.h"
#include "platform/host.h"

namespace vane {
namespace {

// The 16 PCM format bytes plus the 2-byte extra-size field. That gives 12 (RIFF) + 8 + 18 (fmt) +
// 8 (data header) = 46 header bytes.
constexpr std::uint32_t kFmtChunkBytes = 18;
// The most sample bytes whose RIFF size (header, data and pad) fits 32 bits.
constexpr std::uint32_t kMaxDataBytes = 0xFFFFFFFF - kRecordingHeaderBytes;
constexpr std::uint16_t kFormatPcm = 1;

}  // namespace

PcmFormat RecordingFormat() {
    PcmFormat format;
    format.channels = 1;
    format.bitsPerSample = 8;
    format.sampleRate = 8000;
    format.blockAlign = 1;
    // 8000 samples per second × 1 channel × 1 byte.
    format.bytesPerSecond = kRecordingBytesPerSecond;
    return format;
}

std::array<std::uint8_t, kRecordingHeaderBytes> RecordingHeader(std::uint32_t dataBytes) {
    const PcmFormat format = RecordingFormat();
    std::array<std::uint8_t, kRecordingHeaderBytes> header{};
    std::memcpy(header.data(), "RIFF", 4);
    // The data chunk is padded to an even size; the pad belongs to the RIFF chunk.
    StoreLe32(header, 4, static_cast<std::uint32_t>(kRecordingHeaderBytes - 8) + dataBytes + (dataBytes & 1));
    std::memcpy(header.data() + 8, "WAVEfmt ", 8);
    StoreLe32(header, 16, kFmtChunkBytes);
    StoreLe16(header, 20, kFormatPcm);
    StoreLe16(header, 22, format.channels);
    StoreLe32(header, 24, format.sampleRate);
    StoreLe32(header, 28, format.bytesPerSecond);
    StoreLe16(header, 32, format.blockAlign);
    StoreLe16(header, 34, format.bitsPerSample);
    StoreLe16(header, 36, 0);  // no extra format bytes
    std::memcpy(header.data() + 38, "data", 4);
    // The data size excludes the pad byte. For example, 8001 bytes gives a data size of 8001 and a
    // RIFF size of 38 + 8001 + 1 = 8040.
    StoreLe32(header, 42, dataBytes);
    return header;
}

VoiceRecorder::VoiceRecorder(Host& host, std::uint32_t id) : host_(host), id_(id) {}

VoiceRecorder::~VoiceRecorder() { Close(); }

// At 8000 bytes per second, 12000 stored bytes give 1500 ms.
std::uint32_t VoiceRecorder::DurationMs() const { return BytesToMilliseconds(dataBytes_, kRecordingBytesPerSecond); }

std::span<std::byte> VoiceRecorder::Buffer(std::size_t index) {
    // Buffer i is bytes [i × 8192, (i + 1) × 8192) of block_; index must be below
    // kRecorderBuffers.
    return {block_.get() + index * kRecorderBufferBytes, kRecorderBufferBytes};
}

RecorderStartResult VoiceRecorder::FailStart(RecorderStartResult code) {
    Close();
    // Reached only after the file was created, so this removes the file this Start made.
    host_.Files().DeleteFile(path_);
    return code;
}

RecorderStartResult VoiceRecorder::Start(std::u16string_view path) {
    // Drops any file and device state of an earlier start; device_ and block_ are kept and reused.
    Close();
    if (!device_) device_ = host_.CreateWaveIn();
    if (!device_ || !device_->HasDevice()) return kRecorderNoDevice;
    if (!block_) block_ = host_.AllocateBlock(kRecorderBuffers * kRecorderBufferBytes);
    if (!block_) return kRecorderNoMemory;
    dataBytes_ = 0;
    path_ = path;
    FileSystem& files = host_.Files();
    files.DeleteFile(path_);
    file_ = files.Open(path_, OpenMode::CreateNew);
    if (!file_) return kRecorderNoFile;

    // This runs on the device's thread, so it touches returned_ only under the mutex. The stamp is
    // the id passed to Open, so it equals id_.
    const WaveIn::DoneFn done = [this](std::uint32_t recordingId, std::size_t buffer, std::size_t bytes) {
        {
            std::lock_guard lock(returnedMutex_);
            returned_.push_back(Returned{buffer, bytes});
        }
        UiEvent event;
        event.kind = UiEventKind::WaveInData;
        event.a = static_cast<std::uint32_t>(buffer);
        event.b = static_cast<std::int64_t>(bytes);
        event.stamp = recordingId;
        host_.PostEvent(std::move(event));
    };
    if (!device_->Open(RecordingFormat(), id_, done)) return FailStart(kRecorderOpenFailed);
    deviceOpen_ = true;
    // The header's place; it is written for real when the recording is finished.
    const std::array<std::uint8_t, kRecordingHeaderBytes> placeholder{};
    // The samples start at offset 46; Finish later seeks to 0 and overwrites these zeros.
    if (file_->Write(placeholder.data(), placeholder.size()) != placeholder.size())
        return FailStart(kRecorderNoFile);
    for (std::size_t i = 0; i < kRecorderBuffers; ++i)
        if (!device_->AddBuffer(Buffer(i), i)) return FailStart(kRecorderStartFailed);
    if (!device_->Start()) return FailStart(kRecorderStartFailed);
    recording_ = true;
    return kRecorderStarted;
}

bool VoiceRecorder::TakeReturned(Returned& out) {
    std::lock_guard lock(returnedMutex_);
    if (returned_.empty()) return false;
    out = returned_.front();
    returned_.pop_front();
    return true;
}

bool VoiceRecorder::Store(const Returned& returned, bool postProgress) {
    // With no file or an unknown index, nothing is written and the loop carries on.
    if (!file_ || returned.buffer >= kRecorderBuffers) return true;
    const std::size_t returnedBytes = std::min(returned.bytes, kRecorderBufferBytes);
    // A recording that reaches the format's limit ends there, as on a full disk.
    const std::size_t bytes = std::min<std::size_t>(returnedBytes, kMaxDataBytes - dataBytes_);
    // Once the limit is reached, bytes is 0 while returnedBytes is not, so the write falls short
    // and the result is false.
    if (returnedBytes == 0) return true;
    const std::size_t written = file_->Write(Buffer(returned.buffer).data(), bytes);
    dataBytes_ += static_cast<std::uint32_t>(written);
    if (written > 0 && postProgress) {
        UiEvent event;
        event.kind = UiEventKind::AudioNotify;
        event.a = kRecordingProgress;
        event.b = DurationMs();
        event.stamp = id_;
        host_.PostEvent(std::move(event));
    }
    return written == returnedBytes;
}

void VoiceRecorder::OnBufferDone() {
    // After Stop or a failed write, Close has cleared deviceOpen_, so late WaveInData events do
    // nothing.
    if (!deviceOpen_) return;
    Returned returned;
    while (TakeReturned(returned)) {
        if (!Store(returned, true)) {
            EndAfterFailedWrite();
            return;
        }
        // Buffers go back to the device only while recording; after Stop they stay with the
        // recorder.
        if (recording_ && !device_->AddBuffer(Buffer(returned.buffer), returned.buffer)) {
            // Without its buffers the device would capture nothing more.
            EndAfterFailedWrite();
            return;
        }
    }
}

// The disk is full or gone: what was written is kept and finished, and the
// screen hears that the recording is over.
void VoiceRecorder::EndAfterFailedWrite() {
    recording_ = false;
    // Buffers still queued are not stored; Close clears the queue.
    device_->Reset();
    Finish();
    Close();
    UiEvent event;
    event.kind = UiEventKind::AudioNotify;
    event.a = kRecordingEnded;
    // This is 0 when Finish could not complete the file.
    event.b = DurationMs();
    event.stamp = id_;
    host_.PostEvent(std::move(event));
}

void VoiceRecorder::Stop() {
    // Cleared first so that no drained buffer is given back to the device.
    recording_ = false;
    if (!deviceOpen_) return;
    device_->Stop();
    Returned returned;
    while (TakeReturned(returned))
        if (!Store(returned, false)) break;
    Finish();
}

void VoiceRecorder::Finish() {
    if (!file_) return;
    bool finished = true;
    // The pad follows the samples, before the seek to the header.
    if (dataBytes_ & 1) {
        const std::uint8_t pad = 0;
        finished = file_->Write(&pad, 1) == 1;
    }
    const std::array<std::uint8_t, kRecordingHeaderBytes> header = RecordingHeader(dataBytes_);
    finished = finished && file_->Seek(0) && file_->Write(header.data(), header.size()) == header.size();
    // A zero count makes DurationMs 0, which OpenRecordingForPlayback refuses.
    if (!finished) dataBytes_ = 0;
    Close();
}

void VoiceRecorder::Close() {
    // Can be called repeatedly: later calls find no file and deviceOpen_ false.
    file_.reset();
    if (deviceOpen_) {
        recording_ = false;
        device_->Reset();
        device_->Close();
        deviceOpen_ = false;
    }
    // Taken under the mutex because the device callback writes the queue.
    std::lock_guard lock(returnedMutex_);
    returned_.clear();
}

}  // namespace vane
