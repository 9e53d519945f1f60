/*
 * Plays PCM through an ALSA playback device on a thread of its own. Write copies each buffer into
 * queue_. Woken through changed_, the thread applies the gain to each queued buffer and writes it
 * to the non-blocking PCM. It then moves each wholly written buffer to inFlight_ with the frame
 * count it ends at, and passes the buffer's id to the done-callback once the device's delay shows
 * those frames have played. mutex_ guards every member except volume_. Open must succeed before
 * Write accepts data, and Reset or Close wait out a running callback.
 */
#include "platform/posix/alsa_wave_out.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/pcm_gain.h"

namespace vane::posix {
namespace {

constexpr unsigned kLatencyMicroseconds = 50000;
constexpr auto kLongestWait = std::chrono::milliseconds(10);
constexpr auto kShortestWait = std::chrono::milliseconds(1);

// The library's own messages would print a page for a machine without a
// sound card; the failing call's result tells what is needed.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void InstallAlsaMessageHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { snd_lib_error_set_handler(IgnoreAlsaMessage); });
}

class AlsaWaveOut final : public WaveOut {
public:
    explicit AlsaWaveOut(std::string deviceName) : name_(std::move(deviceName)), thread_([this] { Run(); }) {}
    ~AlsaWaveOut() override;

    bool Open(const PcmFormat& format, DoneFn done) override;
    bool Write(std::span<const std::byte> data, std::size_t bufferId) override;
    void Pause() override;
    void Restart() override;
    void Reset() override;
    void Close() override;
    // volume_ is atomic, so SetVolume needs no lock. A new value reaches only buffers not yet
    // started, because the gain is applied just before a buffer's first write.
    std::optional<std::uint32_t> Volume() override { return volume_.load(); }
    void SetVolume(std::uint32_t volume) override { volume_ = volume; }

private:
    struct Pending {
        std::vector<std::byte> data;
        std::size_t id = 0;
        std::size_t written = 0;    // bytes handed to ALSA
        std::uint64_t endFrame = 0; // frames written through this buffer's last one
    };
    using Lock = std::unique_lock<std::mutex>;

    bool OpenPcm(const PcmFormat& format);
    void ClosePcm();
    void Report(const char* what, int error);
    void ResetLocked(Lock& lock);
    // The thread works only while it must quit or while the output is open, not paused and holds
    // queued or in-flight buffers.
    bool Pumping() const { return quit_ || (open_ && running_ && (!queue_.empty() || !inFlight_.empty())); }
    void Run();
    void WriteQueued();
    void StartIfStalled();
    std::vector<std::size_t> TakePlayed();
    void Fail(int error);
    void FireDone(const std::vector<std::size_t>& ids, Lock& lock);
    std::chrono::milliseconds WaitForNext();

    const std::string name_;
    std::mutex mutex_;
    std::condition_variable changed_;
    snd_pcm_t* pcm_ = nullptr;
    PcmFormat format_;
    DoneFn done_;
    bool open_ = false;
    bool running_ = false;
    bool failed_ = false;
    // Set while FireDone runs the callback without the lock.
    bool inCallback_ = false;
    bool quit_ = false;
    // Makes Report print at most once for each object.
    bool reported_ = false;
    // Counts resets so that FireDone can drop ids it collected before a Reset or Close.
    std::uint64_t resets_ = 0;
    std::deque<Pending> queue_;     // not yet wholly handed to ALSA
    std::deque<Pending> inFlight_;  // handed over, not yet played
    std::uint64_t framesWritten_ = 0;
    std::atomic<std::uint32_t> volume_{kFullVolume};
    std::thread thread_;  // last: starts after every member above exists
};

AlsaWaveOut::~AlsaWaveOut() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
    ClosePcm();
}

void AlsaWaveOut::Report(const char* what, int error) {
    if (reported_) return;
    reported_ = true;
    std::fprintf(stderr, "sound: %s ALSA device \"%s\" (%s); going on without sound\n", what, name_.c_str(),
                 snd_strerror(error));
}

bool AlsaWaveOut::OpenPcm(const PcmFormat& format) {
    // An unchanged format keeps the open PCM, so a new Open does not reopen the device.
    if (pcm_ != nullptr && format == format_) return true;
    ClosePcm();
    InstallAlsaMessageHandler();
    int error = snd_pcm_open(&pcm_, name_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (error < 0) {
        pcm_ = nullptr;
        Report("cannot open", error);
        return false;
    }
    const snd_pcm_format_t sampleFormat = format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    error = snd_pcm_set_params(pcm_, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                               format.sampleRate, 1, kLatencyMicroseconds);
    if (error < 0) {
        Report("cannot set the format of", error);
        ClosePcm();
        return false;
    }
    format_ = format;
    return true;
}

void AlsaWaveOut::ClosePcm() {
    if (pcm_ != nullptr) snd_pcm_close(pcm_);
    pcm_ = nullptr;
}

bool AlsaWaveOut::Open(const PcmFormat& format, DoneFn done) {
    Lock lock(mutex_);
    // Reopening drops whatever an earlier open left queued or playing, without callbacks.
    if (open_) ResetLocked(lock);
    open_ = false;
    if ((format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.channels == 0 ||
        format.blockAlign == 0 || !OpenPcm(format))
        return false;
    // A PCM kept from an earlier open of the same format is reused as it is.
    done_ = std::move(done);
    open_ = true;
    running_ = true;
    failed_ = false;
    return true;
}

bool AlsaWaveOut::Write(std::span<const std::byte> data, std::size_t bufferId) {
    std::lock_guard lock(mutex_);
    if (!open_ || failed_) return false;
    // The data is copied, so the caller may reuse its buffer at once; the gain later changes only
    // the copy.
    queue_.push_back(Pending{{data.begin(), data.end()}, bufferId});
    changed_.notify_all();
    return true;
}

void AlsaWaveOut::Pause() {
    std::lock_guard lock(mutex_);
    // Only the thread stops: what ALSA already holds keeps playing, and the callbacks for it wait
    // until Restart.
    running_ = false;
}

void AlsaWaveOut::Restart() {
    std::lock_guard lock(mutex_);
    running_ = true;
    changed_.notify_all();
}

void AlsaWaveOut::ResetLocked(Lock& lock) {
    // Bumping resets_ makes a FireDone running on the thread skip its remaining ids, so dropped
    // buffers get no callback.
    ++resets_;
    queue_.clear();
    inFlight_.clear();
    if (pcm_ != nullptr) {
        snd_pcm_drop(pcm_);
        snd_pcm_prepare(pcm_);
    }
    framesWritten_ = 0;
    // Waits out a running callback unless it is called on the playback thread, that is, from
    // inside a callback, where the wait would never end.
    if (std::this_thread::get_id() != thread_.get_id()) changed_.wait(lock, [this] { return !inCallback_; });
}

void AlsaWaveOut::Reset() {
    Lock lock(mutex_);
    ResetLocked(lock);
}

void AlsaWaveOut::Close() {
    Lock lock(mutex_);
    ResetLocked(lock);
    open_ = false;
    running_ = false;
}

void AlsaWaveOut::Fail(int error) {
    Report("lost the", error);
    failed_ = true;
    // Moves the unwritten buffers to inFlight_; because failed_ is set, TakePlayed then returns
    // every id at once.
    for (Pending& pending : queue_) inFlight_.push_back(std::move(pending));
    queue_.clear();
}

void AlsaWaveOut::WriteQueued() {
    while (!queue_.empty() && !failed_) {
        Pending& front = queue_.front();
        // The gain is applied once, before the first write, so a partly written buffer is never
        // scaled twice.
        if (front.written == 0) ApplyPcmGain(front.data, format_, volume_);
        // Only whole frames are written. A buffer shorter than one frame goes straight to
        // inFlight_.
        const auto frames = static_cast<snd_pcm_uframes_t>((front.data.size() - front.written) / format_.blockAlign);
        if (frames > 0) {
            const snd_pcm_sframes_t n = snd_pcm_writei(pcm_, front.data.data() + front.written, frames);
            // ALSA's buffer is full; the thread comes back after its wait.
            if (n == -EAGAIN) return;
            if (n < 0) {
                // Recovers from an underrun or a suspend and retries the write; if recovery fails,
                // Fail sets failed_, which ends the loop.
                const int recovered = snd_pcm_recover(pcm_, static_cast<int>(n), 1);
                if (recovered < 0) Fail(recovered);
                continue;
            }
            front.written += static_cast<std::size_t>(n) * format_.blockAlign;
            framesWritten_ += static_cast<std::uint64_t>(n);
            // A short write means ALSA's buffer filled up; the retry then usually meets -EAGAIN.
            if (static_cast<snd_pcm_uframes_t>(n) < frames) continue;
        }
        // With 1000 frames written earlier and a 441-frame buffer, endFrame is 1441; the buffer
        // counts as played once written frames minus delay reach 1441.
        front.endFrame = framesWritten_;
        inFlight_.push_back(std::move(front));
        queue_.pop_front();
    }
}

// ALSA starts by itself once its buffer is full; a sound shorter than that
// is started here.
void AlsaWaveOut::StartIfStalled() {
    if (!failed_ && queue_.empty() && !inFlight_.empty() && snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED)
        snd_pcm_start(pcm_);
}

std::vector<std::size_t> AlsaWaveOut::TakePlayed() {
    std::uint64_t played = framesWritten_;
    snd_pcm_sframes_t delay = 0;
    // Frames still in the device are not played yet: with 2000 written and a delay of 600, played
    // is 1400.
    if (!failed_ && snd_pcm_state(pcm_) != SND_PCM_STATE_XRUN && snd_pcm_delay(pcm_, &delay) == 0 && delay > 0)
        played -= std::min<std::uint64_t>(static_cast<std::uint64_t>(delay), played);
    // After an underrun everything written has played; the PCM is made ready for more.
    if (!failed_ && snd_pcm_state(pcm_) == SND_PCM_STATE_XRUN) snd_pcm_prepare(pcm_);
    std::vector<std::size_t> ids;
    while (!inFlight_.empty() && (failed_ || inFlight_.front().endFrame <= played)) {
        ids.push_back(inFlight_.front().id);
        inFlight_.pop_front();
    }
    return ids;
}

void AlsaWaveOut::FireDone(const std::vector<std::size_t>& ids, Lock& lock) {
    const std::uint64_t resets = resets_;
    // A copy of done_, so the callback runs without the lock even if Open replaces done_
    // meanwhile.
    const DoneFn done = done_;
    for (std::size_t id : ids) {
        // Stops when a Reset, Close or destruction happened during an earlier callback.
        if (resets_ != resets || quit_) return;
        inCallback_ = true;
        lock.unlock();
        done(id);
        lock.lock();
        inCallback_ = false;
        changed_.notify_all();
    }
}

std::chrono::milliseconds AlsaWaveOut::WaitForNext() {
    if (inFlight_.empty() || format_.sampleRate == 0) return kLongestWait;
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(pcm_, &delay) < 0 || delay <= 0) return kShortestWait;
    // Frames the device plays before the front buffer's end. Example: delay 2205 with 441 frames
    // written after that end, at 44100 Hz, gives ahead 1764, a 40 ms wait, clamped to 10.
    const std::uint64_t queued = framesWritten_ - inFlight_.front().endFrame;
    const std::uint64_t ahead = static_cast<std::uint64_t>(delay) > queued ? delay - queued : 0;
    const auto wait = std::chrono::milliseconds(ahead * 1000 / format_.sampleRate);
    return std::clamp(wait, kShortestWait, kLongestWait);
}

void AlsaWaveOut::Run() {
    Lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return Pumping(); });
        if (quit_) return;
        WriteQueued();
        StartIfStalled();
        const std::vector<std::size_t> played = TakePlayed();
        // With nothing played, the thread sleeps until a call signals changed_ or until the next
        // buffer should have ended.
        if (played.empty())
            changed_.wait_for(lock, WaitForNext());
        else
            FireDone(played, lock);
    }
}

}  // namespace

std::unique_ptr<WaveOut> CreateAlsaWaveOut(const std::string& deviceName) {
    return std::make_unique<AlsaWaveOut>(deviceName);
}

}  // namespace vane::posix
