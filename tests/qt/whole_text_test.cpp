// The program's long texts shown whole on the desktop host, in every
// profile, at scale 1 and at the scale the test screen gives (the suite runs
// these on the offscreen screen and again on screens of 1920x1080 and
// 1280x1024): a message box's text inside its box and the box inside the
// window; the text-input dialog's prompt inside the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/app_context.h"
#include "core/commands.h"
#include "core/message_table.h"
#include "core/number_format.h"
#include "core/settings.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/qt_host.h"
#include "tests/qt/program_on_qt.h"
#include "tests/qt/text_input_run.h"
#include "tests/qt/text_shown.h"
#include "ui/dialog_templates.h"

namespace vane::qt {
namespace {

struct ScaleCase {
    const char* name;
    int scale;  // 0: the largest the test screen takes
};

using ProfileAndScale = std::tuple<ProfileId, ScaleCase>;

const auto kProfilesAndScales = ::testing::Combine(
    ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc, ProfileId::QvgaSmartphone,
                      ProfileId::Landscape, ProfileId::Small),
    ::testing::Values(ScaleCase{"scale_1", 1}, ScaleCase{"screen_scale", 0}));

std::string CaseName(const ::testing::TestParamInfo<ProfileAndScale>& info) {
    const ScreenProfile& profile = GetProfile(std::get<0>(info.param));
    return std::string(ProgramName(profile.edition)) + "_" + std::string(profile.name) + "_" +
           std::get<1>(info.param).name;
}

// The settings the demo runs with.
Settings DemoSettings() {
    Settings settings;
    settings.values = {{std::string(setting::kTariffOperatorName), u"Demo Mobile"},
                       {std::string(setting::kTariffServiceNumber), u"10000"},
                       {std::string(setting::kRightsHolder), u"Demo Courseware Press"},
                       {std::string(setting::kServiceTelephone), u"400-000-0000"},
                       {std::string(setting::kServiceEmail), u"service@example.com"},
                       {std::string(setting::kSiteAddress), u"www.example.com"},
                       {std::string(setting::kWapSiteAddress), u"wap.example.com"}};
    return settings;
}

struct LongText {
    const char* name;
    std::u16string text;
    MessageBoxKind kind;
};

// The program's longest box texts, as the profile's build shows them.
std::vector<LongText> LongBoxTexts(const ScreenProfile& profile, const Settings& settings) {
    auto ctx = std::make_unique<AppContext>();
    ctx->profile = &profile;
    ctx->settings = &settings;
    const std::uint32_t score[] = {20, 100, 20, 17, 85};
    return {
        {"tariff",
         u"资费说明：当您浏览和下载时所产生的流量费，全部由Demo Mobile收取。为了降低流量费，"
         u"我们建议您办理流量套餐，详情请咨询当地10000！",
         MessageBoxKind::Information},
        {"word_not_found", MessageText(&settings, msg::kWordNotInDictionary), MessageBoxKind::Information},
        {"voice_missing", MessageText(&settings, msg::kWordNotInVoiceLibrary), MessageBoxKind::Information},
        {"about", AboutBoxText(*ctx), MessageBoxKind::Information},
        {"exam_score", FormatSimple(MessageText(&settings, 18), score), MessageBoxKind::Information},
        {"clear_record", MessageText(&settings, 40), MessageBoxKind::Question},
        {"clear_cache", u"清除缓冲将删除全部缓冲数据(包括当前正在下载的数据)。继续?",
         MessageBoxKind::Question},
    };
}

class BoxTextOnQt : public ::testing::TestWithParam<ProfileAndScale> {};

TEST_P(BoxTextOnQt, EveryCharacterShowsInsideTheBoxAndTheBoxInsideTheWindow) {
    const ScreenProfile& profile = GetProfile(std::get<0>(GetParam()));
    posix::PosixFileSystem files{posix::DevicePathMap({})};
    posix::PosixClock clock;
    QtHost host(profile, files, clock, std::get<1>(GetParam()).scale);
    host.SetEventSink([](const UiEvent&) { return 1; });
    host.ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.Window()));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SCOPED_TRACE(testing::Message() << "scale " << host.Scale() << ", window "
                                    << host.Window()->width() << " wide, screen "
                                    << screen.width() << "x" << screen.height());
    const Settings settings = DemoSettings();
    for (const LongText& c : LongBoxTexts(profile, settings)) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            poll.stop();
            seen = true;
            KeepShot(*box, "box_" + CaseName({GetParam(), 0}) + "_" + c.name + ".png");
            const QRect window = host.Window()->frameGeometry();
            const QRect frame = box->frameGeometry();
            EXPECT_TRUE(window.contains(frame))
                << "box at (" << frame.x() << "," << frame.y() << ") " << frame.width() << "x"
                << frame.height() << ", window at (" << window.x() << "," << window.y() << ") "
                << window.width() << "x" << window.height();
            const QString text = QString::fromStdU16String(c.text);
            if (const QWidget* shown = WidgetShowing(*box, text))
                ExpectShowsWhole(*shown, text, *box);
            else
                ADD_FAILURE() << "no widget shows the text";
            box->reject();
        });
        poll.start(5);
        MessageBoxRequest request;
        request.text = c.text;
        request.title = std::u16string(kProductTitle);
        request.kind = c.kind;
        host.ShowMessageBox(request);
        EXPECT_TRUE(seen);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BoxTextOnQt, kProfilesAndScales, CaseName);

// A prompt of the download centre's input forms, longer than a line of the
// dialog in every profile.
constexpr std::u16string_view kLongPrompt =
    u"请输入您的手机号码，下载完成后我们将以短信通知您。Your mobile number, for the message "
    u"that tells you the download is complete";

class PromptOnQt : public ::testing::TestWithParam<ProfileAndScale> {
protected:
    PromptOnQt() : program(std::get<0>(GetParam()), std::get<1>(GetParam()).scale) {}
    void SetUp() override { ASSERT_TRUE(program.SetUpAndShow()); }
    void TearDown() override { TearDownMainWindow(*program.ctx); }

    ProgramOnQt program;
};

TEST_P(PromptOnQt, ALongPromptShowsWhole) {
    bool seen = false;
    RunTextInput(program, kLongPrompt, u"", kInputText, [&](ModalDialog& dialog, QLineEdit&) {
        seen = true;
        KeepShot(*program.host.Window(), "prompt_" + CaseName({GetParam(), 0}) + ".png");
        auto* prompt = qobject_cast<QLabel*>(dialog.Control(dialog_control::kPrompt));
        ASSERT_TRUE(prompt);
        ASSERT_GT(prompt->fontMetrics().horizontalAdvance(prompt->text()), prompt->width())
            << "the prompt fits on one line";
        ExpectShowsWhole(*prompt, QString::fromStdU16String(std::u16string(kLongPrompt)),
                         *program.host.Window());
    });
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Profiles, PromptOnQt, kProfilesAndScales, CaseName);

}  // namespace
}  // namespace vane::qt
