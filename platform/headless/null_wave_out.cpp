/*
 * Simulates a playback device whose worker thread starts in the constructor: Write copies data
 * into queue_, and Run pops buffers and calls done_ once Playable allows, either paced by the
 * format's byte rate from playStart_ or released by Complete through toComplete_. mutex_ guards
 * every member, and changed_ is notified on each change that the worker or a waiter depends on.
 * inCallback_ marks the unlocked callback so that Reset, Close and Complete can wait for it to
 * end; the destructor sets quit_ and joins the worker.
 */
#include "platform/headless/null_wave_out.h"

#include "platform/pcm_gain.h"

namespace vane::headless {

NullWaveOut::NullWaveOut(NullWaveOutOptions options) : options_(options), thread_([this] { Run(); }) {}

NullWaveOut::~NullWaveOut() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool NullWaveOut::Open(const PcmFormat& format, DoneFn done) {
    std::unique_lock lock(mutex_);
    // Reopening an open device drops its queue as Reset does, without logging a Reset call.
    if (open_) ResetLocked(lock);
    if (options_.failOpen) {
        calls_.push_back("Open failed");
        return false;
    }
    calls_.push_back("Open");
    formats_.push_back(format);
    format_ = format;
    done_ = std::move(done);
    open_ = true;
    running_ = true;
    // writes_ restarts here, so failWriteAt counts from this open.
    writes_ = 0;
    playStart_ = Clock::now();
    return true;
}

bool NullWaveOut::Write(std::span<const std::byte> data, std::size_t bufferId) {
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    ++writes_;
    // With failWriteAt 2, the second write since the open returns false and is counted but not
    // queued; the writes after it succeed.
    if (options_.failWriteAt > 0 && writes_ == static_cast<std::size_t>(options_.failWriteAt)) return false;
    // After the queue ran empty, pacing of the new buffer starts from now rather than from when
    // the last buffer finished.
    if (queue_.empty()) playStart_ = Clock::now();
    queue_.push_back(Pending{{data.begin(), data.end()}, bufferId});
    changed_.notify_all();
    return true;
}

void NullWaveOut::Pause() {
    std::lock_guard lock(mutex_);
    calls_.push_back("Pause");
    running_ = false;
}

void NullWaveOut::Restart() {
    std::lock_guard lock(mutex_);
    calls_.push_back("Restart");
    running_ = true;
    // The time spent paused is not charged to the front buffer, which plays its full length from
    // the restart.
    playStart_ = Clock::now();
    changed_.notify_all();
}

void NullWaveOut::ResetLocked(std::unique_lock<std::mutex>& lock) {
    queue_.clear();
    toComplete_ = 0;
    // A done-callback in progress ends before Reset returns (never wait for
    // oneself: a reset from inside a callback would hang).
    if (std::this_thread::get_id() != thread_.get_id())
        changed_.wait(lock, [this] { return !inCallback_; });
    // The wait above releases the lock, so a callback may queue buffers meanwhile; clearing again
    // drops them too.
    queue_.clear();
    changed_.notify_all();
}

void NullWaveOut::Reset() {
    std::unique_lock lock(mutex_);
    calls_.push_back("Reset");
    ResetLocked(lock);
}

void NullWaveOut::Close() {
    std::unique_lock lock(mutex_);
    calls_.push_back("Close");
    ResetLocked(lock);
    open_ = false;
    running_ = false;
}

std::optional<std::uint32_t> NullWaveOut::Volume() {
    std::lock_guard lock(mutex_);
    if (options_.failVolumeRead) return std::nullopt;
    return volume_;
}

void NullWaveOut::SetVolume(std::uint32_t volume) {
    std::lock_guard lock(mutex_);
    volume_ = volume;
}

bool NullWaveOut::Playable() const {
    // quit_ wakes the worker regardless of every other condition.
    if (quit_) return true;
    if (!open_ || !running_ || queue_.empty()) return false;
    // In manual pace a buffer plays only while Complete still has some left to release.
    return options_.pace == WaveOutPace::Paced || toComplete_ > 0;
}

void NullWaveOut::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return Playable(); });
        if (quit_) return;
        if (options_.pace == WaveOutPace::Paced) {
            // At 8000 bytes per second and speed factor 2, a 4000-byte buffer takes 0.25 s.
            const double seconds = static_cast<double>(queue_.front().data.size()) /
                                   (format_.bytesPerSecond * options_.speedFactor);
            const auto due = playStart_ + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(seconds));
            // True when quit_ is set or the device stops being playable (pause, reset, close)
            // before the due time; the loop starts over and the buffer stays queued.
            if (changed_.wait_until(lock, due, [this] { return quit_ || !Playable(); })) continue;
            // The next buffer's time counts from this buffer's due time rather than from the
            // wakeup, so scheduling delays do not add up.
            playStart_ = due;
        }
        Pending buffer = std::move(queue_.front());
        queue_.pop_front();
        if (options_.keepPlayed) {
            // Gain is applied only to the copy kept in played_; the callback gets just the buffer
            // id.
            ApplyPcmGain(buffer.data, format_, volume_);
            for (std::byte b : buffer.data) played_.push_back(std::to_integer<std::uint8_t>(b));
        }
        if (toComplete_ > 0) --toComplete_;
        inCallback_ = true;
        const DoneFn done = done_;
        // The callback runs unlocked so that it may Write again; inCallback_ lets Reset and
        // Complete wait for it to finish.
        lock.unlock();
        done(buffer.id);
        lock.lock();
        inCallback_ = false;
        changed_.notify_all();
    }
}

std::size_t NullWaveOut::Complete(std::size_t n) {
    std::unique_lock lock(mutex_);
    toComplete_ = n;
    changed_.notify_all();
    // Waits until the worker has released n buffers, the queue has run out or the device has
    // paused, and no callback is still running.
    changed_.wait(lock, [this] { return !inCallback_ && (toComplete_ == 0 || queue_.empty() || !running_); });
    // With n 3 and two buffers queued, toComplete_ stops at 1 and 2 is returned.
    const std::size_t played = n - toComplete_;
    // Cleared so that no later buffer plays on behalf of this request.
    toComplete_ = 0;
    return played;
}

void NullWaveOut::SetOptions(const NullWaveOutOptions& options) {
    std::lock_guard lock(mutex_);
    // The worker wakes to check Playable again, since a change of pace can make the queue
    // playable.
    options_ = options;
    changed_.notify_all();
}

std::vector<PcmFormat> NullWaveOut::Formats() {
    std::lock_guard lock(mutex_);
    return formats_;
}

std::vector<std::uint8_t> NullWaveOut::Played() {
    std::lock_guard lock(mutex_);
    return played_;
}

std::vector<std::string> NullWaveOut::Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t NullWaveOut::Queued() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool NullWaveOut::IsOpen() {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace vane::headless
