/*
 * Stands in for a recording device that the test drives: Open stores the callback and recording
 * id, AddBuffer queues spans the caller owns, and after Start each Deliver copies bytes into them
 * front to back. All state sits under mutex_, and a full buffer goes back through HandBack, which
 * drops the lock around the callback. Stop returns a partly filled front buffer, while Reset and
 * Close drop held buffers without any callback.
 */
#include "platform/headless/null_wave_in.h"

#include <algorithm>
#include <cstring>

namespace vane::headless {

bool NullWaveIn::Open(const PcmFormat& format, std::uint32_t recordingId, DoneFn done) {
    std::lock_guard lock(mutex_);
    // Reopening forgets buffers from an earlier session and needs a fresh Start before bytes are
    // taken.
    held_.clear();
    running_ = false;
    if (options_.noDevice || options_.failOpen) {
        calls_.push_back("Open failed");
        return false;
    }
    calls_.push_back("Open");
    formats_.push_back(format);
    recordingId_ = recordingId;
    done_ = std::move(done);
    open_ = true;
    return true;
}

bool NullWaveIn::AddBuffer(std::span<std::byte> buffer, std::size_t bufferId) {
    std::lock_guard lock(mutex_);
    if (!open_ || buffer.empty()) return false;
    held_.push_back(HeldBuffer{buffer, bufferId, 0});
    return true;
}

bool NullWaveIn::Start() {
    std::lock_guard lock(mutex_);
    if (!open_ || options_.failStart) {
        calls_.push_back("Start failed");
        return false;
    }
    calls_.push_back("Start");
    running_ = true;
    return true;
}

// Hands the front buffer back; the callback runs without the lock, as a
// device thread's would, so that it may add the buffer again.
void NullWaveIn::HandBack(std::unique_lock<std::mutex>& lock) {
    // The front buffer, the callback and the id are copied out before unlocking, so a Close or
    // Reset during the callback cannot pull them away.
    const HeldBuffer front = held_.front();
    held_.pop_front();
    const DoneFn done = done_;
    const std::uint32_t id = recordingId_;
    lock.unlock();
    done(id, front.id, front.filled);
    lock.lock();
}

void NullWaveIn::Stop() {
    std::unique_lock lock(mutex_);
    calls_.push_back("Stop");
    running_ = false;
    // Only the front buffer can be partly filled; an untouched front buffer stays held for a later
    // Start.
    if (!held_.empty() && held_.front().filled > 0) HandBack(lock);
}

void NullWaveIn::Reset() {
    std::lock_guard lock(mutex_);
    calls_.push_back("Reset");
    running_ = false;
    held_.clear();
}

void NullWaveIn::Close() {
    std::lock_guard lock(mutex_);
    calls_.push_back("Close");
    running_ = false;
    open_ = false;
    held_.clear();
    done_ = nullptr;
}

std::size_t NullWaveIn::Deliver(std::span<const std::uint8_t> bytes) {
    std::unique_lock lock(mutex_);
    std::size_t taken = 0;
    // running_ is checked on each round because a callback, run without the lock, may have stopped
    // the device.
    while (running_ && taken < bytes.size() && !held_.empty()) {
        HeldBuffer& front = held_.front();
        // With 10 bytes to take and a 4-byte front buffer already holding 1, n is 3: that buffer
        // fills and comes back, and the other 7 bytes go to the buffers after it.
        const std::size_t n = std::min(bytes.size() - taken, front.memory.size() - front.filled);
        std::memcpy(front.memory.data() + front.filled, bytes.data() + taken, n);
        front.filled += n;
        taken += n;
        if (front.filled == front.memory.size()) HandBack(lock);
    }
    return taken;
}

std::vector<PcmFormat> NullWaveIn::Formats() {
    std::lock_guard lock(mutex_);
    return formats_;
}

std::vector<std::string> NullWaveIn::Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t NullWaveIn::Held() {
    std::lock_guard lock(mutex_);
    return held_.size();
}

bool NullWaveIn::IsOpen() {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace vane::headless
