/*
 * Tests SwitchMode, which tears down the current screen and brings up another mode's screen,
 * against a headless host that logs its calls. Every mode except home gets FakeInstaller through
 * installerOverrides. FakeInstaller points the enter/leave and courseware-changed handlers at
 * fakes that write to the same call log and take snapshots of the context through the global fakes
 * pointer. SwitchSteps filters that log down to the calls that make up a switch, so their order
 * can be compared. Config bytes are written to the device's config file before start-up, and the
 * last-courseware slots are read back to see what was saved or erased. Parameterized suites cover
 * refusals, which fall back to home, and the third argument, which opens a selection list instead
 * of switching for modes with courseware.
 */
#include "core/mode_switch.h"
#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/config_file.h"
#include "core/home_screen.h"
#include "core/startup.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

using testing::ReadHostFile;
using testing::TestDevice;
using testing::WriteHostFile;

// Fake screens for every mode but home: they log into the host's call log, so
// that their calls and the host's appear in one order, and record what they see.
struct FakeScreens {
    // Lets Log reach the call log from free functions, which receive only an AppContext.
    headless::HeadlessHost* host = nullptr;
    // Indexed by mode. An empty entry makes FakeEnterLeave return 0 and accept; the tests return 2
    // or 5 to refuse.
    std::array<std::function<int(AppContext&)>, 8> onEnter;  // default: accept
    // Filled by FakeEnterLeave on entry and read by the tests after SwitchMode returns.
    bool areaZeroAtEnter = false;
    int modeAtEnter = -1;
    ModeSettingsBytes settingsAtEnter{};
    std::uint8_t lookUpAtEnter = 0;
    // Filled when the old screen's leave handler runs.
    int modeAtLeave = -1;
    CourseRef lastCoursewareAtLeave;
    bool playbackClearedAtLeave = false;
};
// Global because the handlers are plain functions that receive only an AppContext. It must point
// at a live FakeScreens whenever a fake handler can run.
FakeScreens* fakes = nullptr;

void Log(const std::string& entry) { fakes->host->calls.push_back(entry); }

// enter is 0 for a leave. ctx.screenMode is read first, so on leave it is still the old mode and
// on enter it is already the new one.
int FakeEnterLeave(AppContext& ctx, int enter) {
    const int mode = ctx.screenMode;
    if (!enter) {
        Log("leave " + std::to_string(mode));
        fakes->modeAtLeave = mode;
        // Reads the leaving mode's stored last-courseware reference, so a test can see that it was
        // saved before leave ran.
        ReadWriteLastCourseware(ctx, fakes->lastCoursewareAtLeave, mode, 1);
        // True only when the source, courseware id and playback state have all been reset before
        // leave.
        fakes->playbackClearedAtLeave = ctx.activeSource == nullptr && ctx.coursewareId == 0 &&
                                        ctx.playbackState == PlaybackState::None;
        return 0;
    }
    Log("enter " + std::to_string(mode));
    // Proves SwitchMode zeroed the screen area before entry. The 0xAB fill below dirties the area
    // on every entry, so a missing clear fails the next switch.
    fakes->areaZeroAtEnter = std::all_of(ctx.screenArea.bytes.begin(), ctx.screenArea.bytes.end(),
                                         [](std::byte b) { return b == std::byte{0}; });
    fakes->modeAtEnter = mode;
    fakes->settingsAtEnter = ctx.modeSettings;
    fakes->lookUpAtEnter = ctx.lookUpState;
    ctx.screenArea.bytes.fill(std::byte{0xAB});  // the screen's own state
    const auto& onEnter = fakes->onEnter[static_cast<std::size_t>(mode)];
    return onEnter ? onEnter(ctx) : 0;
}

// Logs before delegating to the real home handler, so the call's place in the order shows while
// the home behaviour is kept.
void FakeCoursewareChanged(AppContext& ctx, int opened) {
    Log("coursewareChanged " + std::to_string(opened));
    HomeCoursewareChanged(ctx, opened);
}

// Returning true lets SwitchMode go on to enter. FailingInstaller returns false to drive the path
// where setting up a screen fails.
bool FakeInstaller(AppContext& ctx) {
    ctx.handlers.enterLeave = FakeEnterLeave;
    ctx.handlers.coursewareChanged = FakeCoursewareChanged;
    ctx.scrollBarWanted = 1;
    ctx.digitCommandCount = 9;
    return true;
}

bool FailingInstaller(AppContext&) { return false; }

// kSize zero bytes with only the marker set, so the file is accepted and every slot reads as
// empty.
std::vector<std::uint8_t> MarkedConfig() {
    std::vector<std::uint8_t> bytes(config::kSize, 0);
    bytes[0] = config::kMarker;
    return bytes;
}

// Writes a kind-1 reference to path into mode's last-courseware slot.
void StoreLastCourseware(std::vector<std::uint8_t>& config, int mode, std::u16string_view path,
                         std::uint8_t kind = 1) {
    // Slot layout: kind, path length in UTF-16 units, mode, a reserved byte, then the path from
    // offset 4. For example, the 23-character drill path stores 23 at at+1 and fills bytes 4
    // through 49.
    const std::size_t at = config::LastCoursewareOffset(mode);
    config[at] = kind;
    config[at + 1] = static_cast<std::uint8_t>(path.size());
    config[at + 2] = static_cast<std::uint8_t>(mode);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Low byte first, then high byte, for each UTF-16 unit.
        config[at + 4 + 2 * i] = static_cast<std::uint8_t>(path[i] & 0xFF);
        config[at + 5 + 2 * i] = static_cast<std::uint8_t>(path[i] >> 8);
    }
}

// Copies kCourseRefSlot bytes starting at the mode's last-courseware offset.
std::vector<std::uint8_t> Slot(const std::vector<std::uint8_t>& config, int mode) {
    const auto at = static_cast<std::ptrdiff_t>(config::LastCoursewareOffset(mode));
    return {config.begin() + at, config.begin() + at + static_cast<std::ptrdiff_t>(kCourseRefSlot)};
}

class ModeSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { Start(MarkedConfig()); }
    void TearDown() override {
        // Runs while fakes still points at seen, because the fake handlers dereference it.
        TearDownMainWindow(ctx());
        fakes = nullptr;
    }

    void Start(const std::vector<std::uint8_t>& config) {
        // Written before SetUpMainWindow so that start-up reads this config.
        WriteHostFile(device.ConfigPath(), config);
        seen.host = &device.host;
        fakes = &seen;
        ASSERT_TRUE(SetUpMainWindow(ctx(), u""));
        // A courseware server is set, so that the download centre may enter.
        serverSettings.values["CoursewareServerHost"] = u"127.0.0.1:9";
        ctx().settings = &serverSettings;
        ctx().popupRowFiller = testing::FillOneTestRow;
        // Only modes 1 to 7 are overridden. Home keeps its real installer, which is why
        // HomeScreenKey and PaintHomeScreen show up in the checks.
        for (int mode = 1; mode < 8; ++mode)
            ctx().installerOverrides[static_cast<std::size_t>(mode)] = FakeInstaller;
        // Drops the start-up calls, so each test sees only its own switches.
        device.host.calls.clear();
    }

    AppContext& ctx() { return device.ctx; }

    // Declared before device, so it is destroyed after the context that points at it.
    Settings serverSettings;

    // The host calls and fake-screen calls that make up a switch, in order.
    std::vector<std::string> SwitchSteps() const {
        std::vector<std::string> steps;
        for (const std::string& call : device.host.calls) {
            // "StopTimer 213" matches only that timer. Other timers and every unlisted host call
            // are ignored.
            for (const char* prefix :
                 {"StopTimer 213", "coursewareChanged", "leave", "enter", "CreateBar",
                  "DestroyBar", "HideScrollBar", "ShowScrollBar"}) {
                if (call.starts_with(prefix)) steps.push_back(call);
            }
        }
        return steps;
    }

    // Writes the file where this path resolves, records it as a reading-screen course and holds it
    // open read-write. The switch then has to close it and remember it.
    void OpenBook(std::u16string_view path) {
        WriteHostFile(device.temp.Path() / "My Documents" / "book.qel", {1, 2, 3});
        ASSERT_TRUE(MakeCourseRef(path, kCourseRefSlot, ctx().currentCourse));
        ctx().currentCourse.courseType = kReadingScreen;
        ctx().courseFile->file = device.files.Open(path, OpenMode::ReadWriteExisting);
        ASSERT_TRUE(ctx().courseFile->file);
    }

    TestDevice device;
    FakeScreens seen;
};

TEST_F(ModeSwitchTest, TearsDownInOrderAndTheNewScreenEntersFresh) {
    ASSERT_EQ(SwitchMode(ctx(), kReadingScreen, 0, 0), kSwitchDone);
    const std::u16string book = u"\\My Documents\\book.qel";
    OpenBook(book);
    // Non-default state that the switch is expected to reset.
    ctx().marquee.state = 0x2000;
    ctx().volumeOverlay.width = 45;
    ctx().displayMode = 1;
    OpenSelectionPopup(ctx(), 2);
    // Written into mode 4's settings area after start-up. Matching settingsAtEnter therefore shows
    // the settings are read from the file during the switch.
    const ModeSettingsBytes drillSettings = {1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    {
        std::vector<std::uint8_t> config = ReadHostFile(device.ConfigPath());
        std::copy(drillSettings.begin(), drillSettings.end(),
                  config.begin() + static_cast<std::ptrdiff_t>(config::ModeSettingsOffset(4)));
        WriteHostFile(device.ConfigPath(), config);
    }
    device.host.calls.clear();

    EXPECT_EQ(SwitchMode(ctx(), kDrillScreen, 0, 0), kSwitchDone);

    // The old screen's timer, bar and scroll bar go before its leave handler runs. The scroll bar
    // is hidden again before entry, and the new bar is created only after enter.
    EXPECT_EQ(SwitchSteps(),
              (std::vector<std::string>{"StopTimer 213", "DestroyBar 179", "HideScrollBar",
                                        "coursewareChanged 0", "leave 2", "HideScrollBar",
                                        "enter 4", "ShowScrollBar", "CreateBar 141",
                                        "DestroyBar 133"}));
    // The old screen left in its own mode, with playback stopped and its
    // courseware already remembered.
    EXPECT_EQ(seen.modeAtLeave, kReadingScreen);
    EXPECT_TRUE(seen.playbackClearedAtLeave);
    EXPECT_EQ(seen.lastCoursewareAtLeave.Path(), book);
    // The new one entered on a zeroed area, in its mode, with its settings.
    EXPECT_TRUE(seen.areaZeroAtEnter);
    EXPECT_EQ(seen.modeAtEnter, kDrillScreen);
    EXPECT_EQ(seen.settingsAtEnter, drillSettings);
    EXPECT_EQ(seen.lookUpAtEnter, command_state::kDisabled);  // no dictionary configured

    EXPECT_TRUE(ctx().currentCourse.IsEmpty());
    EXPECT_FALSE(ctx().courseFile->file);
    EXPECT_FALSE(ctx().selectionPopup);
    EXPECT_FALSE(ctx().VolumeOverlayShown());
    EXPECT_EQ(ctx().marquee.state, 0);
    EXPECT_EQ(ctx().displayMode, 0);
    EXPECT_EQ(ctx().screenMode, kDrillScreen);
    EXPECT_EQ(ctx().repaintFlags, repaint::kAll);

    // The reference lies at 121 + 200 x 2: kind, length, type, reserved, UTF-16 path.
    const std::vector<std::uint8_t> slot = Slot(ReadHostFile(device.ConfigPath()), kReadingScreen);
    // The byte after the path is zero, so the stored path ends there.
    EXPECT_EQ(slot[0], 1);
    EXPECT_EQ(slot[1], book.size());
    EXPECT_EQ(slot[2], kReadingScreen);
    EXPECT_EQ(slot[3], 0);
    for (std::size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(slot[4 + 2 * i] | (slot[5 + 2 * i] << 8), book[i]) << i;
    }
    EXPECT_EQ(slot[4 + 2 * book.size()], 0);
}

// A 1 as the fourth argument leaves the open list and its kind untouched across the switch.
TEST_F(ModeSwitchTest, KeepPopupLeavesTheListToTheCaller) {
    ASSERT_EQ(SwitchMode(ctx(), kReadingScreen, 0, 0), kSwitchDone);
    OpenSelectionPopup(ctx(), 4);
    EXPECT_EQ(SwitchMode(ctx(), kDrillScreen, 0, 1), kSwitchDone);
    ASSERT_TRUE(ctx().selectionPopup);
    EXPECT_EQ(ctx().selectionPopup->kind, 4);
}

// Switching to the current mode makes no host call and resets nothing, even with the third
// argument set.
TEST_F(ModeSwitchTest, SameModeChangesNothing) {
    ASSERT_EQ(SwitchMode(ctx(), kReadingScreen, 0, 0), kSwitchDone);
    ctx().repaintFlags = 0;
    ctx().marquee.state = 0x2000;
    ctx().modalBoxOpen = 1;
    device.host.calls.clear();
    EXPECT_EQ(SwitchMode(ctx(), kReadingScreen, 1, 0), kSwitchDone);
    EXPECT_TRUE(device.host.calls.empty());
    EXPECT_EQ(ctx().repaintFlags, 0);
    EXPECT_EQ(ctx().marquee.state, 0x2000);
    EXPECT_EQ(ctx().modalBoxOpen, 1);
}

// The count belongs to the box, so a switch neither clears nor adds to it.
TEST_F(ModeSwitchTest, AnOpenBoxStaysCountedAcrossASwitch) {
    ctx().modalBoxOpen = 1;  // a switch from inside a box's loop
    EXPECT_EQ(SwitchMode(ctx(), kExamScreen, 0, 0), kSwitchDone);
    EXPECT_EQ(ctx().modalBoxOpen, 1);
}

// The missing dictionary is caught before teardown. Only the information box appears, no switch
// step is logged, and the marquee and repaint flags are untouched.
TEST_F(ModeSwitchTest, DictionaryWithoutOneIsRefusedBeforeAnythingChanges) {
    ASSERT_EQ(SwitchMode(ctx(), kReadingScreen, 0, 0), kSwitchDone);
    ctx().dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured);
    ctx().marquee.state = 0x2000;
    ctx().repaintFlags = 0;
    device.host.calls.clear();

    EXPECT_EQ(SwitchMode(ctx(), kDictionaryScreen, 1, 0), kSwitchNoDictionary);

    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text, u"请先在主界面\"Lexivo设置\"字典课件!");
    EXPECT_EQ(device.host.boxes[0].request.kind, MessageBoxKind::Information);
    EXPECT_EQ(ctx().marquee.state, 0x2000);  // the title keeps scrolling
    EXPECT_EQ(ctx().repaintFlags, 0);
    EXPECT_EQ(ctx().screenMode, kReadingScreen);
    EXPECT_EQ(SwitchSteps(), std::vector<std::string>{});
}

// One refusal path: the target mode, the dictionary status before the switch, the fake's enter
// behaviour, whether the installer or the soft-key bars fail, and the expected result, box and
// list.
struct RefusalCase {
    const char* name;
    int mode;
    std::uint8_t dictionaryStatus;
    std::function<int(AppContext&)> onEnter;
    bool installerFails;
    bool barsFail;
    int expectedResult;
    std::u16string expectedBox;  // empty: none
    int expectedListKind;        // -1: none
};

class ModeSwitchRefusalTest : public ModeSwitchTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ModeSwitchRefusalTest, GoesBackHome) {
    const RefusalCase& c = GetParam();
    ASSERT_EQ(SwitchMode(ctx(), kReadingScreen, 0, 0), kSwitchDone);
    ctx().dictionaryStatus = c.dictionaryStatus;
    seen.onEnter[static_cast<std::size_t>(c.mode)] = c.onEnter;
    if (c.installerFails)
        ctx().installerOverrides[static_cast<std::size_t>(c.mode)] = FailingInstaller;
    device.host.failSoftKeyBars = c.barsFail;

    EXPECT_EQ(SwitchMode(ctx(), c.mode, 0, 0), c.expectedResult);

    // Every case ends on the home screen, whatever result it returns.
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    // A list offered afterwards lies over the home screen and holds its keys.
    EXPECT_EQ(ctx().selectionPopup ? ctx().selectionPopup->savedSlots.key : ctx().handlers.key,
              &HomeScreenKey);
    if (c.expectedBox.empty()) {
        EXPECT_TRUE(device.host.boxes.empty());
    } else {
        ASSERT_EQ(device.host.boxes.size(), 1u);
        EXPECT_EQ(device.host.boxes[0].request.text, c.expectedBox);
    }
    if (c.expectedListKind < 0) {
        EXPECT_FALSE(ctx().selectionPopup);
    } else {
        ASSERT_TRUE(ctx().selectionPopup);
        EXPECT_EQ(ctx().selectionPopup->kind, c.expectedListKind);
    }
    // Whatever happened, some soft keys are there.
    EXPECT_TRUE(device.host.TopBar());
}

int Refuse(AppContext&) { return 2; }
// Marks the dictionary as missing and refuses, which leads SwitchMode to offer the dictionary
// setting list.
int RefuseAndFindNoDictionary(AppContext& ctx) {
    ctx.dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured);
    return 5;
}

// The installer-failure case still returns kSwitchDone and shows a box. The bar-failure case
// returns kSwitchNoMenuBar, yet a top bar still exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeSwitchRefusalTest,
    ::testing::Values(
        RefusalCase{"download_centre", kDownloadCentre, 2, Refuse, false, false, kSwitchRefused,
                    u"连接网络失败！", -1},
        RefusalCase{"dictionary_finds_none", kDictionaryScreen, 0, RefuseAndFindNoDictionary,
                    false, false, kSwitchRefused, u"", kDictionarySettingList},
        RefusalCase{"dictionary_refuses", kDictionaryScreen, 2, Refuse, false, false,
                    kSwitchRefused, u"", -1},
        RefusalCase{"dictionary_cannot_be_set_up", kDictionaryScreen, 0, nullptr, true, false,
                    kSwitchDone, u"请先在主界面设置字典！", -1},
        RefusalCase{"no_menu_bar", kExamScreen, 2, nullptr, false, true, kSwitchNoMenuBar, u"",
                    -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts from home with the list already open. A refusal with the fourth argument at 1 leaves that
// list to the caller.
TEST_F(ModeSwitchTest, RefusalLeavesAKeptListToTheCaller) {
    OpenSelectionPopup(ctx(), kExamScreen);  // the list whose row opens the exam
    seen.onEnter[kExamScreen] = Refuse;
    EXPECT_EQ(SwitchMode(ctx(), kExamScreen, 0, 1), kSwitchRefused);
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    ASSERT_TRUE(ctx().selectionPopup);
    EXPECT_EQ(ctx().selectionPopup->kind, kExamScreen);
}

// A set first byte in downloadCentreBlock makes a switch home land on the download centre once and
// clears the request. The next switch home reaches home.
TEST_F(ModeSwitchTest, HomeWhileReturningToTheDownloadCentreLandsThere) {
    ASSERT_EQ(SwitchMode(ctx(), kReadingScreen, 0, 0), kSwitchDone);
    ctx().downloadCentreBlock[0] = 1;
    EXPECT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    EXPECT_EQ(ctx().screenMode, kDownloadCentre);
    EXPECT_FALSE(ctx().ReturnToDownloadCentre());
    EXPECT_EQ(SwitchMode(ctx(), kHomeScreen, 0, 0), kSwitchDone);
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
}

// Any mode above 7 gets home's paint handler and home's bar layout.
TEST_F(ModeSwitchTest, ModeAboveSevenIsTheHomeScreen) {
    ASSERT_EQ(SwitchMode(ctx(), kReadingScreen, 0, 0), kSwitchDone);
    EXPECT_EQ(SwitchMode(ctx(), 9, 1, 0), kSwitchDone);
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    EXPECT_EQ(ctx().handlers.paint, &PaintHomeScreen);
    ASSERT_TRUE(device.host.TopBar());
    EXPECT_EQ(device.host.TopBar()->layout.id, 130);
}

// kind 1 is a well-formed reference; 9 is an unrecognised kind.
struct PickCase {
    const char* name;
    bool storeRecord;
    std::uint8_t kind;
    bool fileBusy;  // the courseware exists but another writer holds it
    bool expectErased;
};

class ModeSwitchPickTest : public ModeSwitchTest, public ::testing::WithParamInterface<PickCase> {
};

// With the third argument set, the list opens over the current screen. Only a reference whose file
// is missing gets its first four bytes zeroed; a busy file or an unknown kind leaves the slot as
// it was.
TEST_P(ModeSwitchPickTest, OffersTheListAndForgetsOnlyWhatCanNeverOpen) {
    const PickCase& c = GetParam();
    const std::u16string path = u"\\My Documents\\drill.qel";
    std::vector<std::uint8_t> config = ReadHostFile(device.ConfigPath());
    if (c.storeRecord) StoreLastCourseware(config, kDrillScreen, path, c.kind);
    WriteHostFile(device.ConfigPath(), config);
    FileHandle busy;
    if (c.fileBusy) {
        // Written into the data folder, which is where the \My Documents path opens from.
        WriteHostFile(device.DataFolder() / "drill.qel", {1});
        // Kept open until the test ends, so the switch's own attempt to open the file fails.
        busy = device.files.Open(path, OpenMode::ReadWriteExisting);
        ASSERT_TRUE(busy);
    }

    EXPECT_EQ(SwitchMode(ctx(), kDrillScreen, 1, 0), kSwitchListOpened);

    EXPECT_EQ(ctx().screenMode, kHomeScreen);  // the list opens over the current screen
    ASSERT_TRUE(ctx().selectionPopup);
    EXPECT_EQ(ctx().selectionPopup->kind, kDrillScreen);
    std::vector<std::uint8_t> expected = Slot(config, kDrillScreen);
    // Erasing zeroes only the header: kind, length, mode and reserved byte. The path bytes stay.
    if (c.expectErased) std::fill(expected.begin(), expected.begin() + 4, 0);
    EXPECT_EQ(Slot(ReadHostFile(device.ConfigPath()), kDrillScreen), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ModeSwitchPickTest,
    ::testing::Values(PickCase{"none", false, 0, false, false},
                      PickCase{"file_missing", true, 1, false, true},
                      // Failing for the moment keeps the reference for the next time.
                      PickCase{"file_busy", true, 1, true, false},
                      PickCase{"damaged", true, 9, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The drill slot points at a missing file, so it is erased. The reading slot is still 0 because
// the open book is written only when its screen leaves, and no leave happens here.
TEST_F(ModeSwitchTest, PickReadsTheTargetsRecordAndLeavesTheOpenCoursewareAlone) {
    ASSERT_EQ(SwitchMode(ctx(), kReadingScreen, 0, 0), kSwitchDone);
    const std::u16string book = u"\\My Documents\\book.qel";
    OpenBook(book);
    std::vector<std::uint8_t> config = ReadHostFile(device.ConfigPath());
    StoreLastCourseware(config, kDrillScreen, u"\\My Documents\\gone.qel");
    WriteHostFile(device.ConfigPath(), config);

    EXPECT_EQ(SwitchMode(ctx(), kDrillScreen, 1, 0), kSwitchListOpened);

    EXPECT_EQ(ctx().screenMode, kReadingScreen);
    EXPECT_EQ(ctx().currentCourse.Path(), book);
    EXPECT_TRUE(ctx().courseFile->file);
    const std::vector<std::uint8_t> after = ReadHostFile(device.ConfigPath());
    EXPECT_EQ(after[config::LastCoursewareOffset(kDrillScreen)], 0);      // erased: missing
    EXPECT_EQ(after[config::LastCoursewareOffset(kReadingScreen)], 0);    // not written yet
}

// The download centre ignores the third argument and switches straight in, without a list.
TEST_F(ModeSwitchTest, PickIsIgnoredByModesWithoutCourseware) {
    EXPECT_EQ(SwitchMode(ctx(), kDownloadCentre, 1, 0), kSwitchDone);
    EXPECT_EQ(ctx().screenMode, kDownloadCentre);
    EXPECT_FALSE(ctx().selectionPopup);
}

}  // namespace
}  // namespace vane
