// The keypad edition's keys over the real dictionary screen: the star key
// and Back with a list open over a typed word, then Back step by step out
// of the screen and the program.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "screens/dictionary/dictionary_screen.h"
#include "course/course_ref.h"
#include "tests/core/test_device.h"
#include "tests/course/dictionary_fixtures.h"
#include "tests/profile_cases.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

using testing::TestDevice;

class KeypadDictionaryTest : public ::testing::TestWithParam<ProfileId> {
protected:
    KeypadDictionaryTest() : device(GetParam()) {}
    // Two small dictionaries chosen in qel.cfg, so that a chosen row would
    // change the current one.
    void SetUp() override {
        std::vector<std::uint8_t> fresh(config::kSize, 0);
        fresh[0] = config::kMarker;
        testing::WriteHostFile(device.ConfigPath(), fresh);
        ASSERT_TRUE(OpenConfigFile(ctx, u"\\My Documents\\"));
        std::array<CourseRef, 4> refs{};
        std::array<const CourseRef*, 4> chosen{};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string name = "dict" + std::to_string(i) + ".qel";
            qelgen::CoursewarePlan course = fixtures::DictionaryCourseware(qelgen::Layout::Plain);
            course.title = i == 0 ? u"First" : u"Second";
            testing::WriteHostFile(
                device.DataFolder() / name,
                qelgen::BuildDictionary(course, fixtures::WordsPlan({u"apple", u"apply", u"pear"}, 2)).bytes);
            ASSERT_TRUE(MakeCourseRef(u"\\My Documents\\" + std::u16string(name.begin(), name.end()),
                                      kCourseRefRecordSlot, refs[i]));
            chosen[i] = &refs[i];
        }
        auto block = AccessDictionarySelection(ctx);
        ASSERT_TRUE(block && AccessDictionarySelection(ctx, *block, chosen));
        ASSERT_TRUE(SetUpMainWindow(ctx, u""));
        ASSERT_EQ(SwitchMode(ctx, kDictionaryScreen, 0, 0), kSwitchDone);
    }
    void TearDown() override { TearDownMainWindow(ctx); }

    void Press(std::uint32_t key) {
        UiEvent event;
        event.kind = UiEventKind::KeyDown;
        event.a = key;
        device.host.Deliver(event);
        device.host.PumpPosted();
    }

    TestDevice device;
    AppContext& ctx = device.ctx;
};

TEST_P(KeypadDictionaryTest, BackClosesTheListThenErasesThenLeaves) {
    headless::HeadlessHost& host = device.host;
    ASSERT_TRUE(host.wordEntry.exists);
    ASSERT_TRUE(host.wordEntry.focused);
    host.SetWordEntryText(u"ap");
    ASSERT_EQ(OpenSelectionPopup(ctx, kDictionaryList), kRepaint);
    ctx.repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx);
    ASSERT_EQ(ctx.selectionPopup->rowCount, 2);
    ASSERT_EQ(OpenDictionaryTitles(ctx)[0], u"First");
    // The cursor on the other dictionary, as the learner would move it.
    Press(vk::Down);
    RenderBackBuffer(ctx);
    ASSERT_EQ(ctx.selectionPopup->selectedRow, 1);

    // The star key and a digit never choose a dictionary row.
    ctx.digitCommandCount = 9;
    Press(vk::F8);
    Press('1');
    ASSERT_TRUE(ctx.selectionPopup);
    EXPECT_EQ(OpenDictionaryTitles(ctx)[0], u"First");

    Press(vk::Back);  // the list closes, the typed word stays
    EXPECT_FALSE(ctx.selectionPopup);
    EXPECT_EQ(host.wordEntry.text, u"ap");
    Press(vk::Back);
    EXPECT_EQ(host.wordEntry.text, u"a");
    Press(vk::Back);
    EXPECT_EQ(host.wordEntry.text, u"");
    EXPECT_EQ(ctx.screenMode, kDictionaryScreen);
    Press(vk::Back);  // an empty box: the screen is left
    EXPECT_EQ(ctx.screenMode, kHomeScreen);
    EXPECT_FALSE(host.wordEntry.exists);
    EXPECT_FALSE(host.quit);
    Press(vk::Back);  // the home screen ends the program
    EXPECT_TRUE(host.quit);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KeypadDictionaryTest,
                         ::testing::Values(ProfileId::QvgaSmartphone, ProfileId::Landscape,
                                           ProfileId::Small),
                         testing::ProfileCaseName);

}  // namespace
}  // namespace vane
