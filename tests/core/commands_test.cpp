/*
 * Runs HandleCommand and HandleMenuCommand on a headless device set up by SetUpMainWindow, with
 * each screen's installer replaced so that commands passed on to a screen land in a recorded list.
 * The tests check which commands the shell handles itself and which it passes on. They also check
 * what the host saw: message boxes, launched programs and posted quits. Community addresses are
 * built from a configured URL and checked with IsSafeBrowserUrl, and the about text is checked per
 * profile.
 */
#include "core/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config_file.h"
#include "core/help_and_pages.h"
#include "core/home_screen.h"
#include "core/mode_switch.h"
#include "core/settings.h"
#include "core/startup.h"
#include "tests/core/recorded_commands.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

using testing::TestDevice;

using testing::commandsSeen;
using testing::RecordCommand;

// Stands in for a screen's installer: it routes the screen's commands to RecordCommand and returns
// true so the mode switch succeeds.
bool AcceptingInstaller(AppContext& ctx) {
    ctx.handlers.command = RecordCommand;
    return true;
}

// A set-up program whose screens 1-7 accept and record their commands.
class CommandsTest : public ::testing::Test {
protected:
    explicit CommandsTest(ProfileId profile = ProfileId::Vga) : device(profile) {}
    void SetUp() override {
        // RecordCommand appends to whatever commandsSeen points at, so it must point at this
        // fixture's list before any command runs and be cleared in TearDown, when the list goes
        // away.
        commandsSeen = &commands;
        // A courseware server is set, so that the download centre may enter.
        settings.values["CoursewareServerHost"] = u"127.0.0.1:9";
        ctx().settings = &settings;
        // A qel.cfg from an earlier run: no dictionary list at start-up.
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        // Written before SetUpMainWindow so that start-up finds it.
        testing::WriteHostFile(device.ConfigPath(), config);
        ASSERT_TRUE(SetUpMainWindow(ctx(), u""));
        ctx().popupRowFiller = testing::FillOneTestRow;
        // Modes 1 to 7 get the recording installer, so entering any of them succeeds without a
        // real screen.
        for (int mode = 1; mode < 8; ++mode)
            ctx().installerOverrides[static_cast<std::size_t>(mode)] = AcceptingInstaller;
        ctx().handlers.command = RecordCommand;
    }
    void TearDown() override {
        TearDownMainWindow(ctx());
        commandsSeen = nullptr;
    }

    AppContext& ctx() { return device.ctx; }
    void Enter(int mode) { ASSERT_EQ(SwitchMode(ctx(), mode, 0, 0), kSwitchDone); }
    // Giving the overlay a width is enough for VolumeOverlayShown to report it open.
    void ShowOverlay() { ctx().volumeOverlay.width = 45; }

    // Declared before device, so it is destroyed after it; ctx keeps a pointer to it.
    Settings settings;
    TestDevice device;
    std::vector<CommandId> commands;
};

TEST_F(CommandsTest, BackClosesTheVolumeOverlayFirstThenLeavesTheScreen) {
    Enter(kReadingScreen);
    ShowOverlay();
    // The first back only closes the overlay; the second leaves for the home screen.
    EXPECT_EQ(HandleMenuCommand(ctx(), cmd::kMainScreen), kRepaint);
    EXPECT_FALSE(ctx().VolumeOverlayShown());
    EXPECT_EQ(ctx().screenMode, kReadingScreen);
    EXPECT_EQ(HandleMenuCommand(ctx(), cmd::kMainScreen), kRepaint);
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
}

TEST_F(CommandsTest, BackClosesThePopUpDictionaryOnly) {
    Enter(kListeningScreen);
    ctx().popupDictionaryStatus = static_cast<std::uint8_t>(PopupDictionaryStatus::Shown);
    EXPECT_EQ(HandleCommand(ctx(), cmd::kMainScreen), kRepaint);
    EXPECT_EQ(ctx().popupDictionaryStatus, 0);
    EXPECT_EQ(ctx().screenMode, kListeningScreen);
}

TEST_F(CommandsTest, BackOnTheHomeScreenExits) {
    // Back on the home screen is not handled here: the quit is posted and takes effect only when
    // the host pumps its posted messages.
    EXPECT_EQ(HandleCommand(ctx(), cmd::kMainScreen), kNotHandled);
    EXPECT_FALSE(device.host.quit);
    device.host.PumpPosted();
    EXPECT_TRUE(device.host.quit);
}

TEST_F(CommandsTest, VolumeWithTheOverlayOpenClosesIt) {
    Enter(kListeningScreen);
    ShowOverlay();
    EXPECT_EQ(HandleCommand(ctx(), cmd::kVolume), kRepaint);
    EXPECT_FALSE(ctx().VolumeOverlayShown());
    // An output device whose volume cannot be read has no volume to show.
    headless::NullWaveOutOptions unreadable;
    unreadable.failVolumeRead = true;
    device.host.waveOut->SetOptions(unreadable);
    // With the volume unreadable the command is handled without opening the overlay.
    EXPECT_EQ(HandleCommand(ctx(), cmd::kVolume), kHandled);
    EXPECT_FALSE(ctx().VolumeOverlayShown());
    EXPECT_TRUE(commands.empty());
}

TEST_F(CommandsTest, OverlayClosesOnAnyCommandButPause) {
    Enter(kReadingScreen);
    ShowOverlay();
    HandleCommand(ctx(), cmd::kPause);
    EXPECT_TRUE(ctx().VolumeOverlayShown());
    EXPECT_EQ(HandleCommand(ctx(), text_cmd::kSettings), kHandled);
    EXPECT_FALSE(ctx().VolumeOverlayShown());
    EXPECT_EQ(commands, std::vector<CommandId>{text_cmd::kSettings});  // and the command still runs
}

TEST_F(CommandsTest, PauseMarksARunningMarqueeAndPausesPerScreen) {
    Enter(kListeningScreen);
    ctx().marquee.state = 0x2000;
    // A running marquee at 0x2000 becomes 0x8000 and the pause still reaches the listening screen.
    // In the exam screen nothing reaches the host or the screen.
    EXPECT_EQ(HandleCommand(ctx(), cmd::kPause), kHandled);
    EXPECT_EQ(ctx().marquee.state, 0x8000);
    EXPECT_EQ(commands, std::vector<CommandId>{cmd::kPause});

    Enter(kExamScreen);
    commands.clear();
    device.host.calls.clear();
    EXPECT_EQ(HandleCommand(ctx(), cmd::kPause), kHandled);
    EXPECT_EQ(ctx().marquee.state, 0);  // an idle marquee stays idle
    EXPECT_TRUE(device.host.calls.empty());
    EXPECT_TRUE(commands.empty());
}

TEST_F(CommandsTest, HomeOnlyCommandsGoToTheScreenElsewhere) {
    Enter(kReadingScreen);
    // Outside the home screen these go to the current screen, with no box and no change of mode.
    for (CommandId id : {cmd::kAbout, cmd::kDictionary, cmd::kDictionarySettings}) {
        commands.clear();
        EXPECT_EQ(HandleCommand(ctx(), id), kHandled) << id;
        EXPECT_EQ(commands, std::vector<CommandId>{id});
    }
    EXPECT_TRUE(device.host.boxes.empty());
    EXPECT_EQ(ctx().screenMode, kReadingScreen);
}

TEST_F(CommandsTest, HomeCommands) {
    // On the home screen the dictionary settings open a selection pop-up and about shows an
    // information box.
    EXPECT_EQ(HandleCommand(ctx(), cmd::kDictionarySettings), kRepaint);
    ASSERT_TRUE(ctx().selectionPopup);
    EXPECT_EQ(ctx().selectionPopup->kind, kDictionarySettingList);
    EXPECT_EQ(HandleCommand(ctx(), cmd::kAbout), kHandled);
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.kind, MessageBoxKind::Information);
    // The settings close the dictionaries: the next look-up tries them again.
    EXPECT_EQ(ctx().dictionaryStatus, static_cast<std::uint8_t>(DictionaryStatus::NotOpened));
    // No dictionary is configured: the dictionary is refused with its message.
    ctx().dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured);
    // A dictionary that is not configured is refused with a box, and the screen stays home.
    EXPECT_EQ(HandleCommand(ctx(), cmd::kDictionary), kRepaint);
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    EXPECT_EQ(device.host.boxes.size(), 2u);
    EXPECT_TRUE(commands.empty());
}

TEST_F(CommandsTest, CoursewareListIsTheScreensOwnInTheListeningScreen) {
    Enter(kSentenceScreen);
    // The sentence screen gets a courseware pop-up of its own kind, while the listening screen
    // takes the command itself.
    EXPECT_EQ(HandleCommand(ctx(), cmd::kChooseCourseware), kRepaint);
    ASSERT_TRUE(ctx().selectionPopup);
    EXPECT_EQ(ctx().selectionPopup->kind, kSentenceScreen);
    CloseSelectionPopup(ctx());
    Enter(kListeningScreen);
    EXPECT_EQ(HandleCommand(ctx(), cmd::kChooseCourseware), kHandled);
    EXPECT_FALSE(ctx().selectionPopup);
    EXPECT_EQ(commands, std::vector<CommandId>{cmd::kChooseCourseware});
}

TEST_F(CommandsTest, LookUpIsIgnoredWithoutADictionary) {
    Enter(kReadingScreen);
    // A disabled look-up is handled but not passed on.
    ctx().lookUpState = command_state::kDisabled;
    EXPECT_EQ(HandleCommand(ctx(), cmd::kLookUp), kHandled);
    EXPECT_TRUE(commands.empty());
    ctx().lookUpState = command_state::kEnabled;
    HandleCommand(ctx(), cmd::kLookUp);
    EXPECT_EQ(commands, std::vector<CommandId>{cmd::kLookUp});
}

TEST_F(CommandsTest, ScrollBarCommandNeedsAScreenThatWantsIt) {
    Enter(kReadingScreen);
    ctx().scrollBarWanted = 0;
    EXPECT_EQ(HandleCommand(ctx(), cmd::kScrollBar), kNotHandled);
    EXPECT_TRUE(commands.empty());
}

TEST_F(CommandsTest, HelpShowsTheTopicOfTheMode) {
    struct Case {
        int mode;
        bool popupDictionary;
        const char* topic;  // null: nothing is shown
    };
    // Each mode has its own topic; a pop-up dictionary in modes 1 and 2 switches to #3, and mode 7
    // shows nothing.
    const Case cases[] = {
        {0, false, "verbanta.htm#0"}, {1, false, "verbanta.htm#1"}, {2, false, "verbanta.htm#2"},
        {4, false, "verbanta.htm#4"}, {5, false, "verbanta.htm#5"}, {6, false, "verbanta.htm#6"},
        {1, true, "verbanta.htm#3"},  {2, true, "verbanta.htm#3"},  {7, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " pop-up " << c.popupDictionary);
        Enter(kHomeScreen);
        if (c.mode != kHomeScreen) Enter(c.mode);
        ctx().popupDictionaryStatus = c.popupDictionary ? 2 : 0;
        device.host.launches.clear();
        commands.clear();
        EXPECT_EQ(HandleCommand(ctx(), cmd::kHelp), kHandled);
        if (c.topic) {
            EXPECT_EQ(device.host.launches,
                      (std::vector<std::vector<std::string>>{{"help", c.topic}}));
        } else {
            EXPECT_TRUE(device.host.launches.empty());
        }
        // The listening screen pauses through its own command first.
        EXPECT_EQ(commands, c.mode == kListeningScreen ? std::vector<CommandId>{cmd::kPause}
                                                       : std::vector<CommandId>{});
        // Cleared so the next case starts without a pop-up dictionary.
        ctx().popupDictionaryStatus = 0;
    }
    EXPECT_TRUE(device.host.boxes.empty());
}

TEST_F(CommandsTest, HelpThatCannotBeShownIsReported) {
    device.host.failLaunches = true;
    HandleCommand(ctx(), cmd::kHelp);
    ASSERT_EQ(device.host.boxes.size(), 1u);
    // A help launch that fails is reported as a warning.
    EXPECT_EQ(device.host.boxes[0].request.kind, MessageBoxKind::Warning);
}

TEST_F(CommandsTest, CommunityPagesOpenBelowTheConfiguredAddress) {
    settings.values["CommunityServerUrl"] = u"http://community.example:8080/";
    EXPECT_EQ(HandleCommand(ctx(), cmd::kCommunity), kHandled);
    EXPECT_EQ(HandleCommand(ctx(), cmd::kRecommend), kHandled);
    // Page names are appended after the base's own trailing slash. Clientid 602 is the Vga id that
    // the about box also shows.
    EXPECT_EQ(device.host.launches,
              (std::vector<std::vector<std::string>>{
                  {"xdg-open", "http://community.example:8080/client_vist_bbs.jsp?clientid=602&ver=2500"},
                  {"xdg-open", "http://community.example:8080/client_push.jsp?clientid=602&ver=2500"}}));
    EXPECT_TRUE(device.host.boxes.empty());
}

TEST_F(CommandsTest, CommunityPageWithoutAnAddressSaysItIsNotConfigured) {
    EXPECT_EQ(HandleCommand(ctx(), cmd::kCommunity), kHandled);
    EXPECT_TRUE(device.host.launches.empty());
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text, u"社区网址未设置！");
}

TEST_F(CommandsTest, BrowserThatCannotStartIsReportedOnce) {
    settings.values["CommunityServerUrl"] = u"https://community.example";
    device.host.failLaunches = true;
    HandleCommand(ctx(), cmd::kRecommend);
    // One launch is attempted, then one box is shown; the launch is not retried.
    EXPECT_EQ(device.host.launches.size(), 1u);
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text, u"无法启动浏览器！");
}

TEST_F(CommandsTest, UnsafeConfiguredAddressIsNeverLaunched) {
    settings.values["CommunityServerUrl"] = u"file:///etc";
    HandleCommand(ctx(), cmd::kCommunity);
    // A file address fails the check and gets the invalid-address box instead of a launch.
    EXPECT_TRUE(device.host.launches.empty());
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text, u"网页地址无效！");
}

TEST_F(CommandsTest, CommunityAddressesAreBuiltAsEveryOutsidePageOrRefused) {
    struct Case {
        const char* name;
        std::u16string base;
        std::vector<std::vector<std::string>> launches;
        std::u16string box;
    };
    // The first case is refused although IsSafeBrowserUrl accepts such characters, so its limit of
    // one byte a character applies while the address is built; é fits and is kept. 160 é
    // characters make the address too long: it is dropped with no launch and no box.
    const Case cases[] = {
        {"beyond one byte a character", u"https://例子.测试/bbs/", {}, u"网页地址无效！"},
        {"latin letters keep their codes", u"http://café.example/",
         {{"xdg-open", "http://café.example/client_vist_bbs.jsp?clientid=602&ver=2500"}}, u""},
        {"past the address limit", u"http://c.example/" + std::u16string(160, u'é'), {}, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.values["CommunityServerUrl"] = c.base;
        device.host.launches.clear();
        device.host.boxes.clear();
        EXPECT_EQ(HandleCommand(ctx(), cmd::kCommunity), kHandled);
        EXPECT_EQ(device.host.launches, c.launches);
        if (c.box.empty()) {
            EXPECT_TRUE(device.host.boxes.empty());
        } else {
            ASSERT_EQ(device.host.boxes.size(), 1u);
            EXPECT_EQ(device.host.boxes[0].request.text, c.box);
        }
    }
}

TEST(BrowserUrl, OnlyPlainHttpAndHttpsAddressesAreAccepted) {
    // Only http or https, in any case and with a non-empty host, passes. Other schemes fail, as do
    // a leading dash or space, a space, or any control or line-separator character anywhere.
    const std::pair<std::u16string, bool> cases[] = {
        {u"http://example.com/page.jsp?a=1&b=2", true},
        {u"https://example.com", true},
        {u"HTTPS://Example.com/x", true},
        {u"http://例子.测试/页面", true},
        {u"http://", false},
        {u"http:///etc/passwd", false},
        {u"ftp://example.com", false},
        {u"file:///home/user/.ssh/id_rsa", false},
        {u"javascript:alert(1)", false},
        {u"-http://example.com", false},
        {u"--help", false},
        {u" http://example.com", false},
        {u"http://example.com/a b", false},
        {u"http://example.com/\n--new-window", false},
        {u"http://example.com/\t", false},
        {u"http://example.com/\x7F", false},
        {u"http://example.com/\x85", false},
        {u"http://example.com/\u2028", false},
        {u"", false},
        {u"example.com", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(IsSafeBrowserUrl(cases[i].first), cases[i].second) << "case " << i;
}

TEST(AboutBox, EndsWithTheVersionAndTheBuildsClientId) {
    const std::pair<ProfileId, std::u16string> cases[] = {
        {ProfileId::Vga, u"602"},       {ProfileId::QvgaPocketPc, u"601"},
        {ProfileId::QvgaSmartphone, u"661"}, {ProfileId::Landscape, u"662"},
        {ProfileId::Small, u"663"},
    };
    Settings settings;
    settings.values["RightsHolder"] = u"某公司";
    for (const auto& [profile, id] : cases) {
        AppContext ctx;
        ctx.profile = &GetProfile(profile);
        ctx.settings = &settings;
        const std::u16string text = AboutBoxText(ctx);
        EXPECT_TRUE(text.starts_with(u"版权所有：某公司\n"));
        EXPECT_TRUE(text.ends_with(u"\n程序版本：2.5.0.0 (" + id + u")"));
        // The version label appears once, so the version line is not doubled.
        EXPECT_EQ(text.find(u"程序版本："), text.rfind(u"程序版本："));
    }
}

}  // namespace
}  // namespace vane
