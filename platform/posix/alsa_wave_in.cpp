#include "platform/posix/alsa_wave_in.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace vane::posix {
namespace {

// Large enough that the recorder's file writes on the UI thread never let
// the device overrun; short enough that Stop and Reset answer at once.
constexpr unsigned kCaptureLatencyMicroseconds = 500000;
constexpr int kWaitMilliseconds = 20;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void InstallAlsaMessageHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { snd_lib_error_set_handler(IgnoreAlsaMessage); });
}

snd_pcm_format_t SampleFormat(const PcmFormat& format) {
    return format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
}

class AlsaWaveIn final : public WaveIn {
public:
    explicit AlsaWaveIn(std::string deviceName) : name_(std::move(deviceName)), thread_([this] { Run(); }) {}
    ~AlsaWaveIn() override;

    bool HasDevice() override;
    bool Open(const PcmFormat& format, std::uint32_t recordingId, DoneFn done) override;
    bool AddBuffer(std::span<std::byte> buffer, std::size_t bufferId) override;
    bool Start() override;
    void Stop() override;
    void Reset() override;
    void Close() override;

private:
    struct Held {
        std::span<std::byte> memory;
        std::size_t id = 0;
        std::size_t filled = 0;
    };
    using Lock = std::unique_lock<std::mutex>;

    void Report(const char* what, int error);
    // Waits until the capture thread neither reads into a buffer nor runs a
    // done-callback, then stops the PCM.
    void Halt(Lock& lock);
    void ClosePcm();
    void HandBack(Lock& lock);
    void Account(snd_pcm_sframes_t frames);
    void Run();

    const std::string name_;
    std::mutex mutex_;
    std::condition_variable changed_;
    snd_pcm_t* pcm_ = nullptr;
    PcmFormat format_;
    // Frames asked for in one read: a period; some plugins (the file plugin's
    // input file among them) give nothing for a read beyond their buffer.
    snd_pcm_uframes_t readFrames_ = 1;
    std::uint32_t recordingId_ = 0;
    DoneFn done_;
    bool running_ = false;
    bool busy_ = false;  // the capture thread uses a buffer or the callback outside the lock
    bool quit_ = false;
    std::deque<Held> held_;
    std::thread thread_;  // last: starts after every member above exists
};

AlsaWaveIn::~AlsaWaveIn() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
    ClosePcm();
}

void AlsaWaveIn::Report(const char* what, int error) {
    std::fprintf(stderr, "sound: %s ALSA capture device \"%s\" (%s)\n", what, name_.c_str(), snd_strerror(error));
}

bool AlsaWaveIn::HasDevice() {
    InstallAlsaMessageHandler();
    snd_pcm_t* probe = nullptr;
    const int error = snd_pcm_open(&probe, name_.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (error == 0) snd_pcm_close(probe);
    // A busy device exists; opening it fails later, as any other open failure.
    return error == 0 || error == -EBUSY;
}

void AlsaWaveIn::ClosePcm() {
    if (pcm_ != nullptr) snd_pcm_close(pcm_);
    pcm_ = nullptr;
}

bool AlsaWaveIn::Open(const PcmFormat& format, std::uint32_t recordingId, DoneFn done) {
    Lock lock(mutex_);
    Halt(lock);
    held_.clear();
    ClosePcm();
    if ((format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.channels == 0 || format.blockAlign == 0)
        return false;
    InstallAlsaMessageHandler();
    int error = snd_pcm_open(&pcm_, name_.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (error < 0) {
        pcm_ = nullptr;
        Report("cannot open", error);
        return false;
    }
    error = snd_pcm_set_params(pcm_, SampleFormat(format), SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                               format.sampleRate, 1, kCaptureLatencyMicroseconds);
    if (error < 0) {
        Report("cannot set the format of", error);
        ClosePcm();
        return false;
    }
    snd_pcm_uframes_t bufferFrames = 0;
    snd_pcm_uframes_t periodFrames = 0;
    if (snd_pcm_get_params(pcm_, &bufferFrames, &periodFrames) < 0 || periodFrames == 0) periodFrames = 1;
    readFrames_ = periodFrames;
    format_ = format;
    recordingId_ = recordingId;
    done_ = std::move(done);
    return true;
}

bool AlsaWaveIn::AddBuffer(std::span<std::byte> buffer, std::size_t bufferId) {
    std::lock_guard lock(mutex_);
    if (pcm_ == nullptr || buffer.size() < format_.blockAlign) return false;
    held_.push_back(Held{buffer, bufferId, 0});
    changed_.notify_all();
    return true;
}

bool AlsaWaveIn::Start() {
    std::lock_guard lock(mutex_);
    if (pcm_ == nullptr) return false;
    if (snd_pcm_state(pcm_) != SND_PCM_STATE_PREPARED) snd_pcm_prepare(pcm_);
    const int error = snd_pcm_start(pcm_);
    if (error < 0) {
        Report("cannot start", error);
        return false;
    }
    running_ = true;
    changed_.notify_all();
    return true;
}

void AlsaWaveIn::Halt(Lock& lock) {
    running_ = false;
    changed_.wait(lock, [this] { return !busy_; });
    if (pcm_ != nullptr) snd_pcm_drop(pcm_);
}

void AlsaWaveIn::Stop() {
    Lock lock(mutex_);
    Halt(lock);
    if (!held_.empty() && held_.front().filled > 0) HandBack(lock);
}

void AlsaWaveIn::Reset() {
    Lock lock(mutex_);
    Halt(lock);
    held_.clear();
}

void AlsaWaveIn::Close() {
    Lock lock(mutex_);
    Halt(lock);
    held_.clear();
    ClosePcm();
    done_ = nullptr;
}

// Runs the done-callback without the lock, so that it may add the buffer
// again; busy_ keeps Stop, Reset and Close waiting until it is over.
void AlsaWaveIn::HandBack(Lock& lock) {
    const Held front = held_.front();
    held_.pop_front();
    const DoneFn done = done_;
    const std::uint32_t id = recordingId_;
    busy_ = true;
    lock.unlock();
    if (done) done(id, front.id, front.filled);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
}

void AlsaWaveIn::Account(snd_pcm_sframes_t frames) {
    if (frames == -EAGAIN || frames == 0) return;
    if (frames < 0) {
        // An overrun or a suspend: what was captured stays, capture goes on.
        const int recovered = snd_pcm_recover(pcm_, static_cast<int>(frames), 1);
        if (recovered < 0 || snd_pcm_start(pcm_) < 0) {
            Report("lost the", recovered < 0 ? recovered : static_cast<int>(frames));
            running_ = false;
        }
        return;
    }
    held_.front().filled += static_cast<std::size_t>(frames) * format_.blockAlign;
}

void AlsaWaveIn::Run() {
    Lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || (running_ && !held_.empty()); });
        if (quit_) return;
        Held& front = held_.front();
        std::byte* at = front.memory.data() + front.filled;
        const auto frames = std::min(
            static_cast<snd_pcm_uframes_t>((front.memory.size() - front.filled) / format_.blockAlign), readFrames_);
        snd_pcm_t* pcm = pcm_;
        busy_ = true;
        lock.unlock();
        const int waited = snd_pcm_wait(pcm, kWaitMilliseconds);
        const snd_pcm_sframes_t read = waited < 0 ? waited : snd_pcm_readi(pcm, at, frames);
        lock.lock();
        busy_ = false;
        Account(read);
        const std::size_t room = front.memory.size() - front.filled;
        if (room < format_.blockAlign) HandBack(lock);
        changed_.notify_all();
    }
}

}  // namespace

std::unique_ptr<WaveIn> CreateAlsaWaveIn(const std::string& deviceName) {
    return std::make_unique<AlsaWaveIn>(deviceName);
}

}  // namespace vane::posix
