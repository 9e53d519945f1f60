// The application object: all state of the running program that outlives one
// call, the screen-handler slots, and the window-level handles beside it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>

#include "audio/audio_source.h"
#include "audio/playback.h"
#include "audio/voice_recorder.h"
#include "audio/wave_player.h"
#include "base/pseudo_random.h"
#include "core/command_ids.h"
#include "core/mode_settings.h"
#include "core/repaint_flags.h"
#include "course/course_file.h"
#include "course/course_ref.h"
#include "course/dictionary/dictionary.h"
#include "platform/files.h"
#include "platform/gfx/device_context.h"
#include "platform/host.h"
#include "profiles/screen_profile.h"
#include "ui/fonts.h"
#include "ui/image.h"
#include "ui/marquee.h"
#include "ui/selection_popup.h"
#include "ui/text_layout.h"
#include "ui/text_painter.h"
#include "ui/text_view_input.h"

namespace vane {

struct AppContext;
struct ScreenListHooks;
struct Settings;
struct ListeningViews;
struct VoiceRecorderOps;

// The listening screen's views live in a block the host gave; this gives it back.
struct ListeningViewsDeleter {
    void operator()(ListeningViews* views) const;
};
using ListeningViewsPtr = std::unique_ptr<ListeningViews, ListeningViewsDeleter>;
struct TextScreen;
struct DownloadWork;
struct DrillScreen;

// The word-drill screen's course, word and quick view while it is shown;
// this frees them.
struct DrillScreenDeleter {
    void operator()(DrillScreen* screen) const;
};

// The download centre's work outlives its screen; this stops its network
// thread and releases it.
struct DownloadWorkDeleter {
    void operator()(DownloadWork* work) const;
};

// The text screen's own object lives beside its screen area while it is
// shown; this releases it.
struct TextScreenDeleter {
    void operator()(TextScreen* screen) const;
};
struct ExamScreen;
// The exam screen's own object (the exam and its pictures) while it is shown;
// this releases it.
struct ExamScreenDeleter {
    void operator()(ExamScreen* screen) const;
};
struct DictionaryState;
// The dictionary screen's state outlives the screen; this frees it.
struct DictionaryStateDeleter {
    void operator()(DictionaryState* state) const;
};

// What a handler did with an event.
enum HandlerResult : int {
    kNotHandled = 0,  // the event goes on to the default handling
    kHandled = 1,
    kRepaint = 2,     // handled, and the whole application must be repainted
};

enum ScreenKey : int { kKeyUp = 0, kKeyDown = 1, kKeyLeft = 2, kKeyRight = 3, kKeyEnter = 4 };

enum ScreenMode : std::uint8_t {
    kHomeScreen = 0,
    kListeningScreen = 1,
    kReadingScreen = 2,
    kDictionaryScreen = 3,
    kDrillScreen = 4,
    kSentenceScreen = 5,
    kExamScreen = 6,
    kDownloadCentre = 7,
};

// The values of dictionaryStatus and popupDictionaryStatus.
enum class DictionaryStatus : std::uint8_t { NotOpened = 0, NoneConfigured = 1, Open = 2 };
enum class PopupDictionaryStatus : std::uint8_t { None = 0, SettingUp = 1, Shown = 2 };

// Where the looked-up word lies in the voice library's audio; an end of 0
// means no pronunciation is ready (the speaker is hidden).
struct PronunciationRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

// A command and the state its menu item shows.
struct CommandState {
    CommandId id = 0;
    std::uint16_t state = 0;
};

namespace command_state {
constexpr std::uint16_t kDisabled = 1;
constexpr std::uint16_t kEnabled = 2;
constexpr std::uint16_t kChecked = 3;
constexpr std::uint16_t kUnchecked = 4;
}  // namespace command_state

// Menu items a screen reports; the look-up pairs are appended behind them.
struct MenuItemStates {
    static constexpr std::size_t kCapacity = 64;
    std::array<CommandState, kCapacity> items{};
    std::size_t count = 0;

    bool Add(CommandId id, std::uint16_t state) {
        if (count == kCapacity) return false;
        items[count++] = {id, state};
        return true;
    }
};

// The current screen: nine function slots.
struct ScreenHandlers {
    int (*enterLeave)(AppContext&, int enter);
    void (*paint)(AppContext&, gfx::DeviceContext&);
    int (*key)(AppContext&, int screenKey);
    int (*tick)(AppContext&, std::uint32_t timerId, std::int64_t timerData);
    int (*audioEvent)(AppContext&, AudioEvent event, std::uint32_t positionMs, PlaybackState state);
    void (*coursewareChanged)(AppContext&, int opened);
    int (*command)(AppContext&, CommandId id);
    int (*menuItems)(AppContext&, MenuItemStates& out);
    int (*pen)(AppContext&, int x, int y, int down);
};

// Fills the slots and per-mode bytes of a mode's screen; false when the
// screen cannot be set up.
using ScreenInstaller = bool (*)(AppContext&);

// Raw storage of the current screen's private state, zeroed at every mode switch.
struct ScreenArea {
    static constexpr std::size_t kSize = 336;
    alignas(8) std::array<std::byte, kSize> bytes{};

    // A screen's state struct laid over the area.
    template <typename T>
    T& As() {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kSize);
        static_assert(alignof(T) <= 8);
        return *std::launder(reinterpret_cast<T*>(bytes.data()));
    }
};

// Window-level handles beside the AppContext; they survive its reset.
struct ShellGlobals {
    bool instance = false;  // the main window is set up; until then no event is handled
    std::unique_ptr<gfx::Surface> backBuffer;
    std::unique_ptr<gfx::DeviceContext> backBufferDc;
    std::unique_ptr<gfx::FontEngine> fontEngine;  // FreeType and fontconfig behind the system fonts
    SoftKeyBar screenMenuBar = 0;      // bar of the current mode
    SoftKeyBar dictionaryMenuBar = 0;  // bar 137 of the word-entry box
    SoftKeyBar listMenuBar = 0;        // bar of the open selection pop-up
    bool wordEntryBox = false;
    int savedOrientation = 0;
    bool scrollBar = false;
    std::uint32_t scrollCode = 0;   // last scroll-bar action
    std::int64_t scrollPosition = 0;
    bool powerWatch = false;
    bool screenBarRaised = false;  // shown by a soft key while a display mode is on
    int keptDialogTop = 0;  // the normal window's top in the keypad frame: its top strip
    std::u16string caption;  // the window caption last set (landscape profile)
    // Message boxes: one at a time; information boxes raised meanwhile wait here.
    bool messageBoxOpen = false;
    std::deque<MessageBoxRequest> pendingMessages;
    // Paths handed over while a box or dialog is open: opened in order once none is.
    std::deque<std::u16string> waitingForwardedPaths;
};

constexpr std::uint8_t kNoFont = 255;
constexpr std::uint8_t kNoButton = 255;

struct AppContext {
    // Bindings that a reset keeps.
    Host* host = nullptr;
    const ScreenProfile* profile = nullptr;
    const Settings* settings = nullptr;
    ShellGlobals shell;
    // The filler of every selection-pop-up kind in place of the kinds' own
    // (null: their own); lets a test give any list rows.
    PopupRowFiller popupRowFiller = nullptr;

    std::array<gfx::Colour, 7> colourTable{};
    FontHandle normalFont;
    FontHandle largeFont;
    gfx::SystemFont* measureSavedFont = nullptr;  // measuring font before BeginTextMeasure
    bool textMeasureOpen = false;                 // a BeginTextMeasure has not ended yet
    AppFontMetrics fontMetrics;
    gfx::Colour backgroundBrush = 0;
    gfx::Colour whiteBrush = 0;
    gfx::Colour blueBrush = 0;
    bool brushesCreated = false;
    FileHandle configFile;       // qel.cfg, read/write
    std::u16string dataFolder;   // chosen at start-up, with its closing backslash
    std::int32_t repaintFlags = 0;
    FileHandle courseIndexFile;  // qelkj.dat
    // Moves on at every invalidation of the index and every scan: a library
    // from an older generation never writes to the index.
    std::uint32_t courseIndexGeneration = 0;
    FileHandle resourcePackFile; // qel_res.dat, null when absent
    std::array<gfx::Colour, 6> skinColours{};
    std::array<std::uint8_t, 16> downloadCentreBlock{};  // [0]: return to the download centre
    ModeSettingsBytes modeSettings{};
    ImageHandle screenImage;
    ImageHandle volumeOverlay;  // shown while loaded
    ImageHandle sharedImageA;
    ImageHandle sharedImageB;
    ScreenArea screenArea;
    std::uint8_t lastHomeIcon = 0;
    std::uint8_t homeIcon = 0;
    std::uint8_t homeIconCount = 0;
    std::uint8_t modalBoxOpen = 0;  // number of message boxes and dialogs open
    MarqueeState marquee;
    std::uint8_t scrollBarWanted = 0;
    std::uint8_t displayMode = 0;
    std::uint8_t screenMode = kHomeScreen;
    std::uint8_t usesCoursewareAudio = 0;
    PlaybackState playbackState = PlaybackState::None;
    std::uint8_t digitCommandCount = 0;
    std::uint8_t lookUpState = 0;
    std::uint8_t dictionaryStatus = 0;
    std::uint8_t voiceLibraryTried = 0;
    std::uint8_t volume = 0;
    std::uint8_t pressedButton = kNoButton;
    std::uint16_t markedWordTapWidth = 0;
    std::int16_t markedWordTapX = 0;
    std::int16_t penDownX = 0;
    std::int16_t penDownY = 0;
    std::unique_ptr<CourseFile> courseFile;
    TextLayout mainLayout;
    CourseRef currentCourse;
    std::uint32_t coursewareId = 0;
    std::unique_ptr<AudioSource> courseAudio;  // the open courseware's companion audio
    std::int16_t speedPercent = 0;
    AudioSource* activeSource = nullptr;
    PlaybackRange playbackRange;
    PronunciationRange pronunciationRange;
    ScreenHandlers handlers{};
    // Set by the screen whose views mark words; emptied with the slots.
    TextViewHooks textViewHooks;
    std::unique_ptr<DictionaryState, DictionaryStateDeleter> dictionary;
    std::uint8_t popupDictionaryStatus = 0;
    std::uint8_t fontIndex = 0;
    std::uint8_t fontTableAllocated = 0;
    TextPainter textPainter;
    SelectionPopupPtr selectionPopup;
    PseudoRandom random;  // drill word and quiz choices, seeded by SeedRandom
    // A screen installer per mode that replaces the mode switch's own (null:
    // the mode switch's table); lets a test put fake screens in.
    std::array<ScreenInstaller, 8> installerOverrides{};
    // The listening screen's views, course and picture while it is the screen.
    ListeningViewsPtr listening;
    // The recorder the listening screen uses in place of the program's own
    // (null: its own); lets a test record without a sound card.
    const VoiceRecorderOps* voiceRecorder = nullptr;
    // The program's own recorder while one exists, and how many were made:
    // each stamps its events with its number, so an earlier one's are told apart.
    std::unique_ptr<VoiceRecorder> recorder;
    std::uint32_t recordings = 0;
    // What the exam and dictionary screens give their lists, in place of the
    // screens' own (null: theirs); lets a test put fake screens behind them.
    const ScreenListHooks* screenListHooks = nullptr;
    // The text screen's own object (its text course) while it is shown.
    std::unique_ptr<TextScreen, TextScreenDeleter> textScreen;
    // The exam screen's own object while it is shown.
    std::unique_ptr<ExamScreen, ExamScreenDeleter> examScreen;
    // The word-drill screen's state while it is shown.
    std::unique_ptr<DrillScreen, DrillScreenDeleter> drillScreen;
    // The voice library: its index (no work object while closed) and its audio.
    Dictionary voiceLibrary;
    std::unique_ptr<AudioSource> voiceLibraryAudio;
    // The download centre's folder, page cache, transfers and network thread.
    std::unique_ptr<DownloadWork, DownloadWorkDeleter> downloadWork;
    // Declared last, so that it is destroyed first: the player stops before
    // the sources it may be reading go.
    std::unique_ptr<WavePlayer> globalPlayer;

    bool ReturnToDownloadCentre() const { return downloadCentreBlock[0] != 0; }
    bool VolumeOverlayShown() const { return volumeOverlay.IsLoaded(); }
};

// Default slot behaviour: ReturnZero answers "not handled, no menu items" in
// the shape of each slot that returns a result.
int ReturnZero(AppContext&, int);
int ReturnZero(AppContext&, std::uint32_t timerId, std::int64_t timerData);
int ReturnZero(AppContext&, AudioEvent, std::uint32_t positionMs, PlaybackState);
int ReturnZero(AppContext&, CommandId);
int ReturnZero(AppContext&, MenuItemStates&);
int ReturnZero(AppContext&, int x, int y, int down);
void PaintHomeBackground(AppContext& ctx, gfx::DeviceContext& dc);
void HomeCoursewareChanged(AppContext& ctx, int opened);

// Puts the defaults into every slot: nothing is ever left without a handler.
void InstallDefaultHandlers(AppContext& ctx);
// Resets the context to its initial state, keeping host, profile and shell.
void ResetAppContext(AppContext& ctx);

}  // namespace vane
