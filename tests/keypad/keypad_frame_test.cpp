// The keypad edition's window: its start-up, the device frame with full
// screen, the soft-key bar while a display mode is on, and the landscape
// caption. Golden pictures of the frame at home in each keypad profile.
//
// The goldens are tests/golden/keypad_frame_<profile>.png. They change only
// on purpose: run the tests once with VANE_UPDATE_GOLDEN=1 to rewrite them,
// look at them and commit them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/commands.h"
#include "core/config_file.h"
#include "core/forwarded_path.h"
#include "core/menu_bar.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "course/course_header.h"
#include "download/download_work.h"
#include "keypad/caption_title.h"
#include "keypad/full_screen.h"
#include "platform/gfx/device_frame.h"
#include "platform/gfx/system_font.h"
#include "screens/dictionary/dictionary_screen.h"
#include "tests/core/test_device.h"
#include "tests/screens/golden_picture.h"
#include "tests/temp_folder.h"
#include "tests/tools/demo_tree.h"
#include "tools/qelgen/text_builder.h"

namespace vane {
namespace {

using testing::TestDevice;

// A device whose qel.cfg is from an earlier run, set up in profile.
struct KeypadDevice {
    explicit KeypadDevice(ProfileId profile) : device(profile) {
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        testing::WriteHostFile(device.ConfigPath(), config);
    }
    bool SetUp() { return SetUpMainWindow(device.ctx, u""); }
    ~KeypadDevice() { TearDownMainWindow(device.ctx); }

    AppContext& ctx() { return device.ctx; }
    headless::HeadlessHost& host() { return device.host; }
    bool ScreenBarShown() {
        const auto found = host().bars.find(ctx().shell.screenMenuBar);
        return found != host().bars.end() && found->second.visible;
    }

    TestDevice device;
};

struct FrameCase {
    const char* name;
    ProfileId profile;
    int strip;
    int viewHeight;
};

class KeypadFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(KeypadFrameTest, StartsWithoutScrollBarOrPowerWatchBelowItsStrip) {
    const FrameCase& c = GetParam();
    KeypadDevice device(c.profile);
    ASSERT_TRUE(device.SetUp());
    StartPowerWatch(device.ctx());
    EXPECT_FALSE(device.host().powerWatch);
    EXPECT_FALSE(device.ctx().shell.scrollBar);
    EXPECT_FALSE(device.host().scrollBar.visible);
    EXPECT_EQ(device.ctx().shell.keptDialogTop, c.strip);
    const gfx::FrameLayout normal = gfx::KeypadFrameLayout(*device.ctx().profile, false);
    EXPECT_EQ(normal.view.top, c.strip);
    EXPECT_EQ(normal.view.Height(), c.viewHeight);
    EXPECT_EQ(normal.stripHeight + normal.barHeight + c.viewHeight,
              device.ctx().profile->screenHeight);
    const gfx::FrameLayout full = gfx::KeypadFrameLayout(*device.ctx().profile, true);
    EXPECT_EQ(full.view, device.ctx().shell.backBuffer->Bounds());
    EXPECT_EQ(full.stripHeight + full.barHeight, 0);
}

// The frame the device shows, painted over a back buffer of one colour, and
// the rows of it that show the back buffer (the view).
struct ShownFrame {
    gfx::Surface picture;
    int viewTop = -1;
    int viewRows = 0;
};

ShownFrame PaintShownFrame(KeypadDevice& device, gfx::FontEngine& fonts) {
    constexpr gfx::Colour kView = 0x00FF00;
    const ScreenProfile& profile = *device.ctx().profile;
    gfx::Surface backBuffer(profile.screenWidth, profile.screenHeight);
    gfx::FillRect(backBuffer, backBuffer.Bounds(), kView);
    ShownFrame shown;
    gfx::PaintKeypadFrame(profile, device.host().Frame(), backBuffer, fonts, shown.picture);
    const gfx::Surface& frame = shown.picture;
    for (int y = 0; y < frame.height; ++y) {
        const auto row = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
        if (!std::all_of(row, row + frame.width, [](gfx::Pixel p) { return p == gfx::PixelFromColour(kView); }))
            continue;
        if (shown.viewTop < 0) shown.viewTop = y;
        ++shown.viewRows;
    }
    return shown;
}

// Full screen hides the strip and the screen's bar; leaving it brings both
// back, the view at the top the window had when it was made.
TEST_P(KeypadFrameTest, FullScreenOnAndOffRestoresTheStripTheBarAndTheTop) {
    const FrameCase& c = GetParam();
    std::unique_ptr<gfx::FontEngine> fonts = gfx::FontEngine::Create();
    ASSERT_TRUE(fonts);
    KeypadDevice device(c.profile);
    ASSERT_TRUE(device.SetUp());
    ASSERT_TRUE(device.ScreenBarShown());
    const ShownFrame before = PaintShownFrame(device, *fonts);
    ASSERT_EQ(before.viewTop, c.strip);
    ASSERT_EQ(before.viewRows, c.viewHeight);

    EnterFullScreen(device.ctx());
    EXPECT_TRUE(device.host().fullScreen);
    EXPECT_FALSE(device.ScreenBarShown());
    const ShownFrame full = PaintShownFrame(device, *fonts);
    EXPECT_EQ(full.viewTop, 0);
    EXPECT_EQ(full.viewRows, device.ctx().profile->screenHeight);

    LeaveFullScreen(device.ctx());
    EXPECT_FALSE(device.host().fullScreen);
    EXPECT_TRUE(device.ScreenBarShown());
    const ShownFrame after = PaintShownFrame(device, *fonts);
    EXPECT_EQ(after.viewTop, c.strip);
    EXPECT_EQ(after.viewRows, c.viewHeight);
    EXPECT_TRUE(after.picture.pixels == before.picture.pixels) << "the frame differs from the one before";
}

TEST_P(KeypadFrameTest, TheFrameAtHomeMatchesItsGolden) {
    KeypadDevice device(GetParam().profile);
    ASSERT_TRUE(device.SetUp());
    // The window's first paint, after which the caption is set.
    UiEvent paint;
    paint.kind = UiEventKind::Paint;
    device.host().Deliver(paint);
    std::unique_ptr<gfx::FontEngine> fonts = gfx::FontEngine::Create();
    ASSERT_TRUE(fonts);
    gfx::Surface frame;
    gfx::PaintKeypadFrame(*device.ctx().profile, device.host().Frame(),
                          *device.ctx().shell.backBuffer, *fonts, frame);
    testing::ExpectGoldenPicture(frame, std::string("keypad_frame_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KeypadFrameTest,
                         ::testing::Values(FrameCase{"qvga", ProfileId::QvgaSmartphone, 26, 266},
                                           FrameCase{"landscape", ProfileId::Landscape, 26, 186},
                                           FrameCase{"176x220", ProfileId::Small, 20, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bottom rows of a frame painted over a back buffer of one colour.
std::vector<gfx::Pixel> BarRowsOfFrame(const ScreenProfile& profile, const gfx::FrameContent& content,
                                      gfx::FontEngine& fonts) {
    gfx::Surface backBuffer(profile.screenWidth, profile.screenHeight);
    gfx::FillRect(backBuffer, backBuffer.Bounds(), 0x00FF00);
    gfx::Surface frame;
    gfx::PaintKeypadFrame(profile, content, backBuffer, fonts, frame);
    const int barTop = profile.screenHeight - gfx::KeypadBarHeight(profile);
    return {frame.pixels.begin() + static_cast<std::ptrdiff_t>(barTop) * frame.width, frame.pixels.end()};
}

// The soft-key strip outside full screen is the bar whether or not its
// labels are up; in full screen the view reaches down to the bottom until a
// bar is raised over it.
TEST(KeypadFrame, TheBarAreaIsTheBarOutsideFullScreenWithItsLabelsHidden) {
    std::unique_ptr<gfx::FontEngine> fonts = gfx::FontEngine::Create();
    ASSERT_TRUE(fonts);
    for (const ProfileId id : {ProfileId::QvgaSmartphone, ProfileId::Landscape, ProfileId::Small}) {
        const ScreenProfile& profile = GetProfile(id);
        SCOPED_TRACE(profile.screenHeight);
        // A bar up without labels: the bar alone.
        const std::vector<gfx::Pixel> bar = BarRowsOfFrame(profile, {false, {}, true, {}, {}}, *fonts);
        const std::vector<gfx::Pixel> view(bar.size(), gfx::PixelFromColour(0x00FF00));
        ASSERT_NE(bar, view);
        EXPECT_EQ(BarRowsOfFrame(profile, {false, {}, false, {}, {}}, *fonts), bar);
        EXPECT_EQ(BarRowsOfFrame(profile, {true, {}, true, {}, {}}, *fonts), bar);
        EXPECT_EQ(BarRowsOfFrame(profile, {true, {}, false, {}, {}}, *fonts), view);
    }
}

UiEvent Command(std::uint32_t id) {
    UiEvent command;
    command.kind = UiEventKind::Command;
    command.a = id;
    return command;
}

// A button's id: as a window command it reaches no screen and changes nothing.
constexpr CommandId kNoOpCommand = cmd::kLastButton;

// In display mode 1 the bar shows only while a soft key is used: a soft
// key's release shows it, the next command or key release hides it and the
// whole screen is drawn afresh.
TEST(SoftKeyBar, ShowsOnASoftKeyAndHidesOnTheNextCommandOrKeyRelease) {
    constexpr std::uint32_t kUnusedKey = 0x99;  // a key the home screen does not use
    KeypadDevice device(ProfileId::QvgaSmartphone);
    ASSERT_TRUE(device.SetUp());
    device.ctx().displayMode = 1;
    EnterFullScreen(device.ctx());
    ASSERT_FALSE(device.ScreenBarShown());

    const struct {
        const char* step;
        std::function<void()> act;
        bool shown;
        bool repainted;
    } steps[] = {
        {"left soft key", [&] { device.host().PressKey(vk::F1); }, true, false},
        {"a command", [&] { device.host().Deliver(Command(kNoOpCommand)); }, false, true},
        {"another command", [&] { device.host().Deliver(Command(kNoOpCommand)); }, false, false},
        {"right soft key", [&] { device.host().PressKey(vk::F2); }, true, false},
        {"a key", [&] { device.host().PressKey(kUnusedKey); }, false, true},
        {"a key again", [&] { device.host().PressKey(kUnusedKey); }, false, false},
    };
    for (const auto& s : steps) {
        const int presentsBefore = device.host().invalidateCount;
        s.act();
        EXPECT_EQ(device.ScreenBarShown(), s.shown) << s.step;
        EXPECT_EQ(device.host().invalidateCount > presentsBefore, s.repainted) << s.step;
    }

    // In the normal display the soft keys leave the bar as it is.
    device.ctx().displayMode = 0;
    LeaveFullScreen(device.ctx());
    device.host().PressKey(vk::F1);
    device.host().Deliver(Command(kNoOpCommand));
    EXPECT_TRUE(device.ScreenBarShown());
}

// A sentence courseware opened by a second start, as its device path.
std::u16string PutCourseware(TestDevice& device, const char* name, std::u16string title) {
    qelgen::CoursewarePlan plan;
    plan.courseType = kSentenceCourse;
    plan.courseId = 1;
    plan.title = std::move(title);
    testing::WriteHostFile(device.DataFolder() / name, qelgen::BuildTextCourse(plan, {}).bytes);
    return u"\\My Documents\\" + std::u16string(name, name + std::char_traits<char>::length(name));
}

UiEvent Forwarded(std::u16string_view path) {
    UiEvent event;
    event.kind = UiEventKind::ForwardedPath;
    event.payload = EncodeForwardedPath(path);
    return event;
}

TEST(Caption, FollowsTheModeAndItsItemAndIsSetOnlyWhenItChanges) {
    KeypadDevice device(ProfileId::Landscape);
    ASSERT_TRUE(device.SetUp());
    headless::HeadlessHost& host = device.host();
    host.Deliver(Command(kNoOpCommand));
    EXPECT_EQ(host.windowTitle, u"Zorvel移动Anglotek");

    // Opened by a hand-over, which switches the mode before the courseware
    // is read; the courseware has no chapter to name.
    host.Deliver(Forwarded(PutCourseware(device.device, "talk.qel", u"Talk")));
    ASSERT_EQ(device.ctx().screenMode, kSentenceScreen);
    EXPECT_EQ(host.windowTitle, u"Frasio");
    host.windowTitle.clear();
    host.Deliver(Command(kNoOpCommand));
    EXPECT_EQ(host.windowTitle, u"") << "set again although it did not change";
}

struct CaptionCase {
    const char* name;
    std::uint8_t mode;
    const char16_t* pageTitle;  // the download centre's page; null: none
    std::size_t titleLength;    // a title of that many 'x' in place of pageTitle
    std::u16string expected;
};

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, NamesTheModeAndItsItem) {
    const CaptionCase& c = GetParam();
    KeypadDevice device(ProfileId::Landscape);
    ASSERT_TRUE(device.SetUp());
    AppContext& ctx = device.ctx();
    const std::u16string longTitle(c.titleLength, u'x');
    if (c.pageTitle != nullptr || c.titleLength > 0) {
        ctx.downloadWork.reset(new DownloadWork);
        ctx.downloadWork->pageView.page.title =
            c.titleLength > 0 ? std::u16string_view(longTitle) : std::u16string_view(c.pageTitle);
    }
    ctx.screenMode = c.mode;
    EXPECT_EQ(CaptionTitle(ctx), c.expected);
    ctx.screenMode = kHomeScreen;
}

INSTANTIATE_TEST_SUITE_P(
    Situations, CaptionTest,
    ::testing::Values(
        CaptionCase{"home", kHomeScreen, u"page", 0, u"Zorvel移动Anglotek"},
        CaptionCase{"listening_without_courseware", kListeningScreen, nullptr, 0, u"Audilo"},
        CaptionCase{"drill_without_courseware", kDrillScreen, nullptr, 0, u"Vocabo"},
        CaptionCase{"exam_without_courseware", kExamScreen, nullptr, 0, u"Probato"},
        CaptionCase{"dictionary_without_dictionary", kDictionaryScreen, nullptr, 0, u"Lexivo"},
        CaptionCase{"download_centre_page", kDownloadCentre, u"新课件", 0, u"下载中心》新课件"},
        CaptionCase{"download_centre_without_page", kDownloadCentre, nullptr, 0, u"下载中心"},
        CaptionCase{"long_item_cut_at_127", kDownloadCentre, nullptr, 200,
                    u"下载中心》" + std::u16string(122, u'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// With the demo library: the caption names what is open in each screen,
// and the pop-up dictionary's dictionary while it is shown.
struct OpenedCaseCase {
    const char* name;
    const char16_t* file;  // opened by a hand-over; null: the mode entered directly
    bool popupDictionary;  // the pop-up dictionary shown over it
    std::uint8_t mode;
    std::u16string expected;
};

// The demo library is written once (its speech takes seconds) and copied
// onto each case's device.
class OpenedCaptionTest : public ::testing::TestWithParam<OpenedCaseCase> {
protected:
    static void SetUpTestSuite() {
        demo = std::make_unique<testing::TempFolder>();
        ASSERT_TRUE(testing::PlaceDemoTree(demo->Path()));
    }
    static void TearDownTestSuite() { demo.reset(); }

    static std::unique_ptr<testing::TempFolder> demo;
};

std::unique_ptr<testing::TempFolder> OpenedCaptionTest::demo;

TEST_P(OpenedCaptionTest, NamesWhatIsOpen) {
    const OpenedCaseCase& c = GetParam();
    TestDevice device(ProfileId::Landscape);
    std::filesystem::copy(demo->Path(), device.temp.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    if (c.file != nullptr) {
        device.host.Deliver(Forwarded(u"\\My Documents\\Verbanta\\" + std::u16string(c.file)));
    } else if (c.mode != kHomeScreen) {
        ASSERT_EQ(SwitchMode(ctx, c.mode, 0, 0), kSwitchDone);
    }
    if (c.popupDictionary) OpenPopupDictionary(ctx, u"river");
    device.host.Deliver(Command(kNoOpCommand));
    EXPECT_EQ(ctx.screenMode, c.mode);
    EXPECT_EQ(device.host.windowTitle, c.expected);
    if (c.popupDictionary) ClosePopupDictionary(ctx, 1);
    TearDownMainWindow(ctx);
}

INSTANTIATE_TEST_SUITE_P(
    DemoLibrary, OpenedCaptionTest,
    ::testing::Values(
        OpenedCaseCase{"listening", u"listening.qel", false, kListeningScreen,
                       u"Audilo》听力示例：校园英语日常会话 Listening: Campus Talk"},
        OpenedCaseCase{"drill", u"drill.qel", false, kDrillScreen, u"Vocabo》单词示例 Word drill"},
        OpenedCaseCase{"exam", u"exam.qel", false, kExamScreen, u"Probato》第一卷 Listening and reading"},
        OpenedCaseCase{"dictionary", nullptr, false, kDictionaryScreen, u"Lexivo》词典示例 Dictionary"},
        OpenedCaseCase{"popup_dictionary_over_reading", u"reading.qel", true, kReadingScreen,
                       u"Legibo》词典示例 Dictionary"},
        // The home screen has no mode name: the caption is the dictionary's alone.
        OpenedCaseCase{"popup_dictionary_over_home", nullptr, true, kHomeScreen, u"》词典示例 Dictionary"}),
    [](const auto& info) { return std::string(info.param.name); });


// The frame across lists, mode switches and full screen: after each step the
// window is full screen exactly while a display mode is on, the bar seen is
// the open list's, else (outside a display mode) the screen's, and no other
// bar shows beneath it. A path handed over while a list is open leaves no
// list behind over the new screen.
TEST(FrameState, FollowsListsModeSwitchesAndFullScreen) {
    KeypadDevice device(ProfileId::QvgaSmartphone);
    const std::filesystem::path folder = device.device.DataFolder() / "Verbanta";
    std::filesystem::create_directories(folder);
    qelgen::CoursewarePlan reading;
    reading.title = u"Reading";
    qelgen::TextChapterPlan chapter;
    chapter.title = u"One";
    chapter.sentences = {{u"Apples are red.", u"苹果是红的。"}};
    qelgen::TextCoursePlan text;
    text.chapters = {chapter};
    testing::WriteHostFile(folder / "read.qel", qelgen::BuildTextCourse(reading, text).bytes);
    qelgen::CoursewarePlan sentences = reading;
    sentences.courseType = kSentenceCourse;
    sentences.courseId = 2;
    testing::WriteHostFile(folder / "talk.qel", qelgen::BuildTextCourse(sentences, text).bytes);
    ASSERT_TRUE(device.SetUp());
    headless::HeadlessHost& host = device.host();
    AppContext& ctx = device.ctx();

    const auto step = [&](UiEvent event) {
        host.Deliver(event);
        host.PumpPosted();
    };
    const auto open = [&](const char16_t* name) {
        step(Forwarded(u"\\My Documents\\Verbanta\\" + std::u16string(name)));
    };
    const auto key = [&](std::uint32_t k) {
        host.PressKey(k);
        host.PumpPosted();
    };
    const struct {
        const char* step;
        std::function<void()> act;
        int mode;
        bool fullScreen;
        std::uint16_t barSeen;  // 0: none
        bool listOpen;
    } steps[] = {
        {"open reading", [&] { open(u"read.qel"); }, kReadingScreen, false, menu_bar::kReading, false},
        {"full screen", [&] { step(Command(text_cmd::kDisplayFullScreen)); }, kReadingScreen, true, 0, false},
        {"courseware list", [&] { step(Command(cmd::kChooseCourseware)); }, kReadingScreen, true,
         menu_bar::kCoursewareList, true},
        {"list cancelled", [&] { step(Command(cmd::kPopupCancel)); }, kReadingScreen, true, 0, false},
        {"chapter list", [&] { step(Command(text_cmd::kChapters)); }, kReadingScreen, true, menu_bar::kOtherList, true},
        {"sentences handed over", [&] { open(u"talk.qel"); }, kSentenceScreen, false,
         menu_bar::kSentence, false},
        {"sentences full screen", [&] { step(Command(text_cmd::kDisplayFullScreen)); }, kSentenceScreen, true, 0, false},
        {"reading handed over", [&] { open(u"read.qel"); }, kReadingScreen, true, 0, false},
        {"courseware list again", [&] { step(Command(cmd::kChooseCourseware)); }, kReadingScreen,
         true, menu_bar::kCoursewareList, true},
        {"Back closes the list", [&] { key(vk::Back); }, kReadingScreen, true, 0, false},
        {"Back goes home", [&] { key(vk::Back); }, kHomeScreen, false, menu_bar::kHome, false},
        {"home list", [&] { step(Command(cmd::kChooseCourseware)); }, kHomeScreen, false,
         menu_bar::kCoursewareList, true},
        {"reading handed over from the home list", [&] { open(u"read.qel"); }, kReadingScreen, true,
         0, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(ctx.screenMode, s.mode);
        EXPECT_EQ(host.fullScreen, s.fullScreen);
        EXPECT_EQ(ctx.displayMode != 0, s.fullScreen);
        EXPECT_EQ(ctx.selectionPopup != nullptr, s.listOpen);
        const headless::SoftKeyBarRecord* seen = host.TopBar();
        EXPECT_EQ(seen ? seen->layout.id : 0, s.barSeen);
        int shown = 0;
        for (const auto& [handle, bar] : host.bars) shown += bar.visible ? 1 : 0;
        EXPECT_EQ(shown, s.barSeen != 0 ? 1 : 0) << "a bar beneath the one seen";
    }
}

}  // namespace
}  // namespace vane
