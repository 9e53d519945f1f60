/*
 * Drives a WaveOut device from an AudioSource through a ring of bufferCount_ buffers. Play opens
 * the device paused and fills every buffer (Queued). StartQueued restarts the device (Playing),
 * and each buffer the device finishes is reported to OnBufferDone on its thread, under lock_.
 * OnBufferDone refills the buffer from the source, writes it again and notifies progress or the
 * end, stamped with generation_. Stop closes the device and bumps generation_, so notifications of
 * an earlier run carry an older stamp. Setup binds a source and speed; Release drops both source
 * and buffers.
 */
#include "audio/wave_player.h"

#include <new>

namespace vane {

std::uint32_t SpeedAdjustedRate(std::uint32_t sampleRate, std::int16_t speedPercent) {
    // For example, 8000 Hz at +25 gives 10000, and at -25 gives 6000.
    const auto change = static_cast<std::uint64_t>(sampleRate) *
                        static_cast<std::uint64_t>(speedPercent < 0 ? -speedPercent : speedPercent) / 100;
    return static_cast<std::uint32_t>(speedPercent < 0 ? sampleRate - change : sampleRate + change);
}

// Only the low 16 bits (one channel) count: 0xFFFF gives 100 and 0x8000 gives 50.
int VolumeToPercent(std::uint32_t deviceVolume) { return static_cast<int>((deviceVolume & 0xFFFF) * 100 / 0xFFFF); }

std::uint32_t PercentToVolume(int percent) {
    const auto channel = static_cast<std::uint32_t>(percent) * 0xFFFF / 100;
    // The same level goes to both channels. For example, 50 gives 0x7FFF in each half: 0x7FFF7FFF.
    return channel | channel << 16;
}

WavePlayer::WavePlayer(std::size_t bufferCount, std::unique_ptr<WaveOut> device, Notify notify)
    : bufferCount_(bufferCount), device_(std::move(device)), notify_(std::move(notify)) {}

WavePlayer::~WavePlayer() {
    Stop();
    // The device's thread is joined while everything its callback uses is still there.
    device_.reset();
}

bool WavePlayer::AllocateBuffers() {
    // Allocated once and kept across plays until Release.
    if (!buffers_) buffers_.reset(new (std::nothrow) PlayerBuffer[bufferCount_]);
    return buffers_ != nullptr;
}

PcmFormat WavePlayer::OutputFormat() const {
    PcmFormat format;
    format.channels = source_->Channels();
    format.bitsPerSample = source_->BitsPerSample();
    format.sampleRate = SpeedAdjustedRate(source_->SampleRate(), speedPercent_);
    // Speed changes only the rate; the sample layout stays the source's.
    format.blockAlign = static_cast<std::uint16_t>(format.channels * (format.bitsPerSample / 8));
    format.bytesPerSecond = format.sampleRate * format.blockAlign;
    return format;
}

void WavePlayer::Setup(AudioSource* source, std::int16_t speedPercent) {
    Stop();
    std::lock_guard guard(lock_);
    AllocateBuffers();
    // A new source starts at 0 with no end limit; the same source keeps its position for Resume.
    if (source != source_) {
        positionMs_ = 0;
        if (source != nullptr) source->SetEndLimit(kNoEndLimit);
    }
    source_ = source;
    speedPercent_ = speedPercent;
}

int WavePlayer::Play(std::uint32_t startMs, std::uint32_t endLimitMs) {
    Stop();
    std::unique_lock guard(lock_);
    if (source_ == nullptr || !AllocateBuffers() ||
        !device_->Open(OutputFormat(), [this](std::size_t index) { OnBufferDone(index); }))
        return 0;
    deviceOpen_ = true;
    // Paused, so the queued buffers wait for StartQueued.
    device_->Pause();
    if (!QueueBuffers(startMs, endLimitMs)) {
        // Unlocked first because Stop takes lock_ itself.
        guard.unlock();
        Stop();
        Release();
        return 0;
    }
    state_ = PlayerState::Queued;
    return 1;
}

bool WavePlayer::QueueBuffers(std::uint32_t startMs, std::uint32_t endLimitMs) {
    source_->SetEndLimit(endLimitMs);
    positionMs_ = source_->Seek(startMs);
    sequence_ = 0;
    endPosted_ = false;
    for (std::size_t index = 0; index < bufferCount_; ++index) {
        PlayerBuffer& buffer = buffers_[index];
        buffer.length = static_cast<std::uint32_t>(source_->Read(buffer.data, buffer.startMs, buffer.endMs));
        if (buffer.length == 0) break;
        buffer.sequence = ++sequence_;
        if (!device_->Write(std::span(buffer.data.data(), buffer.length), index)) return false;
    }
    // Nothing could be read, so the end is reported at once at the start position.
    if (sequence_ == 0) {
        endPosted_ = true;
        notify_(kPlayerEnd, positionMs_, generation_);
    }
    return true;
}

void WavePlayer::OnBufferDone(std::size_t index) {
    std::lock_guard guard(lock_);
    if (state_ != PlayerState::Playing || source_ == nullptr || !buffers_ || index >= bufferCount_) return;
    PlayerBuffer& buffer = buffers_[index];
    // The position moves to the end of the block just played.
    positionMs_ = buffer.endMs;
    const std::uint32_t finished = buffer.sequence;
    buffer.length = static_cast<std::uint32_t>(source_->Read(buffer.data, buffer.startMs, buffer.endMs));
    if (buffer.length > 0 && device_->Write(std::span(buffer.data.data(), buffer.length), index)) {
        buffer.sequence = ++sequence_;
        notify_(kPlayerProgress, positionMs_, generation_);
        return;
    }
    // Buffers finish in the order written: the last one written brings the end.
    const bool last = finished >= sequence_;
    // With the end posted, Resume while playing returns 0.
    if (last) endPosted_ = true;
    notify_(last ? kPlayerEnd : kPlayerProgress, positionMs_, generation_);
}

int WavePlayer::StartQueued() {
    std::lock_guard guard(lock_);
    state_ = PlayerState::Playing;
    device_->Restart();
    return 1;
}

int WavePlayer::Resume() {
    switch (state_.load()) {
    case PlayerState::Queued: return StartQueued();
    case PlayerState::Playing: {
        std::lock_guard guard(lock_);
        return endPosted_ ? 0 : 1;
    }
    // A stopped player resumes by playing again from positionMs_ up to the source's current end
    // limit.
    case PlayerState::Closed: break;
    }
    std::uint32_t from = 0;
    std::uint32_t endLimit = kNoEndLimit;
    {
        std::lock_guard guard(lock_);
        if (source_ == nullptr) return 0;
        from = positionMs_;
        endLimit = source_->EndLimit();
    }
    return Play(from, endLimit) != 0 ? StartQueued() : 0;
}

int WavePlayer::Stop() {
    state_ = PlayerState::Closed;
    {
        // Waits out a refill in progress; later refills see the closed state.
        std::lock_guard guard(lock_);
        // Notifications sent after this carry the new generation, so the receiver can drop older
        // ones.
        ++generation_;
    }
    // Returns 0 when no device was open.
    if (!deviceOpen_) return 0;
    device_->Reset();
    device_->Close();
    deviceOpen_ = false;
    return 1;
}

void WavePlayer::Release() {
    std::lock_guard guard(lock_);
    source_ = nullptr;
    // The next Play or Setup allocates the buffers again.
    buffers_.reset();
}

bool WavePlayer::GetVolume(int& percent) {
    const std::optional<std::uint32_t> volume = device_->Volume();
    if (!volume) return false;
    percent = VolumeToPercent(*volume);
    return true;
}

void WavePlayer::SetVolume(int percent) { device_->SetVolume(PercentToVolume(percent)); }

AudioSource* WavePlayer::Source() {
    std::lock_guard guard(lock_);
    return source_;
}

}  // namespace vane
