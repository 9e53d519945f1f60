#include "platform/clock_paced_wave_out.h"

namespace vane {
namespace {

// A device may run this share ahead of the clock before the clock holds it
// back: sound cards' crystals and the system clock differ by far less, while
// a sink that swallows buffers at once is held to real time.
constexpr double kDeviceLead = 0.005;

}  // namespace

ClockPacedWaveOut::ClockPacedWaveOut(std::unique_ptr<WaveOut> device)
    : device_(std::move(device)), thread_([this] { Run(); }) {}

ClockPacedWaveOut::~ClockPacedWaveOut() {
    // The device's thread ends first: its callbacks take this output's lock.
    device_.reset();
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool ClockPacedWaveOut::Open(const PcmFormat& format, DoneFn done) {
    if (format.bytesPerSecond == 0 || format.blockAlign == 0) return false;
    Reset();
    const bool deviceOpen = device_->Open(format, [this](std::size_t id) { OnDevicePlayed(id); });
    Lock lock(mutex_);
    format_ = format;
    done_ = std::move(done);
    deviceOpen_ = deviceOpen;
    open_ = true;
    running_ = true;
    return true;
}

bool ClockPacedWaveOut::HasDevice() {
    std::lock_guard lock(mutex_);
    return deviceOpen_;
}

bool ClockPacedWaveOut::Write(std::span<const std::byte> data, std::size_t bufferId) {
    std::lock_guard lock(mutex_);
    if (!open_ || (deviceOpen_ && !device_->Write(data, bufferId))) return false;
    // Sound written to an idle output starts playing now.
    if (written_.empty()) {
        anchorTime_ = Clock::now();
        anchorByte_ = doneByte_;
    }
    bytesWritten_ += data.size();
    written_.push_back(Written{bufferId, bytesWritten_, !deviceOpen_, {}});
    changed_.notify_all();
    return true;
}

void ClockPacedWaveOut::Pause() {
    if (HasDevice()) device_->Pause();
    std::lock_guard lock(mutex_);
    running_ = false;
}

void ClockPacedWaveOut::Restart() {
    if (HasDevice()) device_->Restart();
    std::lock_guard lock(mutex_);
    running_ = true;
    // What is queued starts playing now.
    anchorTime_ = Clock::now();
    anchorByte_ = doneByte_;
    changed_.notify_all();
}

void ClockPacedWaveOut::ResetLocked(Lock& lock) {
    ++resets_;
    written_.clear();
    doneByte_ = bytesWritten_;
    if (std::this_thread::get_id() != thread_.get_id()) changed_.wait(lock, [this] { return !inCallback_; });
    written_.clear();
    changed_.notify_all();
}

void ClockPacedWaveOut::Reset() {
    // The device first, without this lock: its callbacks take it.
    device_->Reset();
    Lock lock(mutex_);
    ResetLocked(lock);
}

void ClockPacedWaveOut::Close() {
    device_->Close();
    Lock lock(mutex_);
    ResetLocked(lock);
    open_ = false;
    deviceOpen_ = false;
    running_ = false;
}

void ClockPacedWaveOut::OnDevicePlayed(std::size_t) {
    std::lock_guard lock(mutex_);
    // The device reports its buffers in the order written.
    for (Written& buffer : written_) {
        if (buffer.played) continue;
        buffer.played = true;
        buffer.playedAt = Clock::now();
        break;
    }
    changed_.notify_all();
}

ClockPacedWaveOut::Clock::time_point ClockPacedWaveOut::Due(const Written& buffer) const {
    const double share = deviceOpen_ ? 1.0 - kDeviceLead : 1.0;
    const double seconds = static_cast<double>(buffer.endByte - anchorByte_) / format_.bytesPerSecond * share;
    return anchorTime_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool ClockPacedWaveOut::Ready() const {
    return quit_ || (open_ && running_ && !written_.empty() && written_.front().played);
}

void ClockPacedWaveOut::Run() {
    Lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return Ready(); });
        if (quit_) return;
        const std::uint64_t resets = resets_;
        const Clock::time_point due = Due(written_.front());
        if (changed_.wait_until(lock, due, [&] { return quit_ || resets_ != resets || !running_; })) continue;
        const Written buffer = written_.front();
        written_.pop_front();
        doneByte_ = buffer.endByte;
        // A device slower than the clock sets the pace from here on.
        if (buffer.playedAt > due) {
            anchorTime_ = buffer.playedAt;
            anchorByte_ = buffer.endByte;
        }
        inCallback_ = true;
        const DoneFn done = done_;
        lock.unlock();
        done(buffer.id);
        lock.lock();
        inCallback_ = false;
        changed_.notify_all();
    }
}

}  // namespace vane
