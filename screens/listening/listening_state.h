// The listening screen's state: the bytes laid over the screen area, and the
// views, course, picture and timed-word runs owned beside the context.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/mode_settings.h"
#include "course/listening/listen_course.h"
#include "screens/listening/timed_words.h"
#include "ui/image.h"
#include "ui/text_layout.h"
#include "ui/text_layout_words.h"

namespace vane {

struct AppContext;

namespace listening_display {
constexpr std::uint8_t kPicture = 1;
constexpr std::uint8_t kSentence = 2;
constexpr std::uint8_t kTranslation = 4;
constexpr std::uint8_t kNotes = 8;
constexpr std::uint8_t kAtEntry = kPicture | kSentence | kTranslation;
}  // namespace listening_display

// Toolbar buttons and the commands they give.
namespace listening_button {
constexpr std::size_t kPicture = 0;
constexpr std::size_t kPlay = 1;
constexpr std::size_t kNotes = 2;
constexpr std::size_t kRepeatOne = 3;
constexpr std::size_t kPrevious = 4;
constexpr std::size_t kContent = 5;
constexpr std::size_t kNext = 6;
constexpr std::size_t kAB = 7;
constexpr std::size_t kRecord = 8;
constexpr std::size_t kCount = 9;
}  // namespace listening_button

// What the display-content button shows.
namespace listening_content {
constexpr std::uint8_t kBoth = 0;
constexpr std::uint8_t kSentenceOnly = 1;
constexpr std::uint8_t kTranslationOnly = 2;
}  // namespace listening_content

enum class ABState : std::uint8_t { Off = 0, AMarked = 1, Loop = 2 };

enum class RecorderState : std::uint8_t {
    None = 0,
    Recording = 1,
    PlayingRecording = 2,
    PlayingSentence = 3,
    Recorded = 4,
};

constexpr std::array<std::int16_t, 5> kListeningSpeeds = {-20, -10, 0, 10, 20};
constexpr std::int32_t kNoPause = -1;
// A step with previous or next plays the new sentence when the countdown
// passes from 9 to 8: three ticks later.
constexpr std::uint8_t kAutoStartTicks = 11;
constexpr std::uint8_t kAutoStartFires = 8;
constexpr std::uint8_t kNoToolbarButton = 255;

// The screen's state in the screen area.
struct ListeningState {
    std::uint8_t display = 0;  // listening_display bits
    std::uint8_t repeatsLeft = 0;
    ABState ab = ABState::Off;
    std::uint8_t autoStart = 0;
    std::int32_t pauseLeft = kNoPause;  // ticks; negative: no pause runs
    std::uint16_t aSentence = 0;
    std::uint16_t bSentence = 0;
    std::uint32_t shownSeconds = 0;
    std::uint32_t lastTimedPosition = 0;  // ms
    std::uint32_t playedStart = 0;        // the range last given to the player
    std::uint32_t playedEnd = 0;
    // [1] is the playing state as the screen last saw it (a PlaybackState).
    std::array<std::uint8_t, listening_button::kCount> toolbar{};
    RecorderState recorder = RecorderState::None;
    std::uint8_t pressedButton = kNoToolbarButton;  // toolbar button under the pen
    // The current sentence has been played to its end: play starts the
    // course again only from the end of the last sentence.
    bool endReached = false;
    std::uint32_t savedShownSeconds = 0;
};

// What the screen keeps beside the context: the views (the sentence view is
// the context's main layout), the marked word, the cloze text, the course
// view, the picture and the timed-word runs.
struct ListeningViews {
    ListenCourse course;
    TextLayout translation;
    TextLayout notes;
    TextLayout combined;
    WordSpans spans;
    bool wordMarked = false;  // a word is being picked in the view of spans
    std::array<char16_t, 512> clozeBuffer{};
    std::u16string_view clozeText;  // the sentence as shown: the buffer or the sentence itself
    ImageHandle picture;
    TimedWordRuns runs;
};

ListeningState& ListeningStateOf(AppContext& ctx);

}  // namespace vane
