// The program's long texts shown whole on the desktop host, in every
// profile, at scale 1 and at the scale the test screen gives (the suite runs
// these on the offscreen screen and again on screens of 1920x1080 and
// 1280x1024): a message box's text inside its box and the box inside the
// window, a text taller than the window scrolled through inside the box;
// the text-input dialog's prompt inside the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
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
#include "platform/utf8.h"
#include "tests/qt/box_watch.h"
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

class BoxTextOnQt : public ::testing::TestWithParam<ProfileAndScale> {
protected:
    BoxTextOnQt()
        : profile(GetProfile(std::get<0>(GetParam()))),
          host(profile, files, clock, std::get<1>(GetParam()).scale) {}

    void SetUp() override {
        host.SetEventSink([](const UiEvent&) { return 1; });
        host.ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.Window()));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        trace.emplace(__FILE__, __LINE__,
                      testing::Message() << "scale " << host.Scale() << ", window "
                                         << host.Window()->width() << "x" << host.Window()->height()
                                         << ", screen " << screen.width() << "x" << screen.height());
    }

    // Shows a box of the program's title with text, and hands it to look
    // from inside its loop once it stands; look answers it. False when no
    // box showed.
    bool ShowBox(const LongText& c, const std::function<void(QMessageBox&)>& look) {
        const BoxWatch watch([&](QMessageBox& box) {
            KeepShot(box, "box_" + CaseName({GetParam(), 0}) + "_" + c.name + ".png");
            look(box);
            if (box.isVisible()) box.reject();
        });
        MessageBoxRequest request;
        request.text = c.text;
        request.title = std::u16string(kProductTitle);
        request.kind = c.kind;
        host.ShowMessageBox(request);
        return watch.Count() == 1;
    }

    // widget (the box or a part of it) lies inside the window.
    void ExpectInsideWindow(const QWidget& widget) {
        const QRect window = host.Window()->frameGeometry();
        const QRect frame = widget.isWindow() ? widget.frameGeometry()
                                              : QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
        EXPECT_TRUE(window.contains(frame))
            << widget.metaObject()->className() << " at (" << frame.x() << "," << frame.y() << ") "
            << frame.width() << "x" << frame.height() << ", window at (" << window.x() << ","
            << window.y() << ") " << window.width() << "x" << window.height();
    }

    const ScreenProfile& profile;
    posix::PosixFileSystem files{posix::DevicePathMap({})};
    posix::PosixClock clock;
    QtHost host;
    std::optional<testing::ScopedTrace> trace;
};

TEST_P(BoxTextOnQt, EveryCharacterShowsInsideTheBoxAndTheBoxInsideTheWindow) {
    const Settings settings = DemoSettings();
    for (const LongText& c : LongBoxTexts(profile, settings)) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ShowBox(c, [&](QMessageBox& box) {
            ExpectInsideWindow(box);
            const QString text = QString::fromStdU16String(c.text);
            if (const QWidget* shown = WidgetShowing(box, text))
                ExpectShowsWhole(*shown, text, box);
            else
                ADD_FAILURE() << "no widget shows the text";
        }));
    }
}

// Settings whose About texts are as long as the settings file takes them.
Settings SettingsAtTheirLimits() {
    const auto filled = [](std::string_view key, std::u16string_view pattern) {
        std::u16string value;
        while (value.size() < SettingValueLimit(key)) value += pattern;
        value.resize(SettingValueLimit(key));
        return std::string(key) + "=" + Utf16ToUtf8(value).value_or("") + "\n";
    };
    const std::string file = filled(setting::kRightsHolder, u"课件出版社") +
                             filled(setting::kServiceTelephone, u"400-000-0000 ") +
                             filled(setting::kServiceEmail, u"service.") +
                             filled(setting::kSiteAddress, u"www.example.com/courseware/");
    Settings settings;
    EXPECT_TRUE(LoadSettings(file, settings)) << "a value over its limit";
    return settings;
}

// Where each line of the text widget shows whole at some place the steps
// reach, taken from where the text stands: step scrolls it once, and the
// text that no longer moves has been seen through.
std::vector<bool> LinesReached(const QWidget& text, const QWidget& box, const std::function<void()>& step) {
    const std::vector<QRectF> lines = LineRects(text);
    std::vector<bool> reached(lines.size(), false);
    for (std::size_t steps = 0; steps <= lines.size(); ++steps) {
        const QRectF visible = QRectF(VisiblePart(text, box)).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (visible.contains(lines[i])) reached[i] = true;
        const QPoint before = text.mapTo(&box, QPoint(0, 0));
        step();
        if (text.mapTo(&box, QPoint(0, 0)) == before) break;
    }
    return reached;
}

void ExpectEveryLineReached(const std::vector<bool>& reached, const char* how) {
    EXPECT_FALSE(reached.empty());
    EXPECT_EQ(std::ranges::count(reached, false), 0)
        << "of " << reached.size() << " lines never whole in sight, scrolled by " << how;
}

// About with every value at its limit: taller than the window of every
// profile at scale 1 but the largest. The box and its button stay inside the
// window; every line of the text comes in sight, the text scrolled inside
// the box by the keys Up and Down, by the wheel and, with a stylus, by the
// bar; the box's own key still answers it.
TEST_P(BoxTextOnQt, AboutAtTheSettingsLimitsScrollsInsideTheWindow) {
    const Settings settings = SettingsAtTheirLimits();
    auto ctx = std::make_unique<AppContext>();
    ctx->profile = &profile;
    ctx->settings = &settings;
    const LongText about{"about_at_limits", AboutBoxText(*ctx), MessageBoxKind::Information};
    const bool keypad = profile.edition == Edition::Smartphone;
    bool answered = false;
    EXPECT_TRUE(ShowBox(about, [&](QMessageBox& box) {
        ExpectInsideWindow(box);
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ASSERT_TRUE(ok);
        ExpectInsideWindow(*ok);
        const QWidget* text = WidgetShowing(box, QString::fromStdU16String(about.text));
        ASSERT_TRUE(text) << "no widget shows the text";
        QWindow* keys = box.windowHandle();
        ExpectEveryLineReached(LinesReached(*text, box, [&] { QTest::keyClick(keys, Qt::Key_Down); }),
                               "the Down key");
        ExpectEveryLineReached(LinesReached(*text, box, [&] { QTest::keyClick(keys, Qt::Key_Up); }),
                               "the Up key");
        // The wheel turned towards the reader over the middle of the text,
        // handed to the box's window as the window system does (as QTest
        // hands keys: spontaneous, straight to notify, so that it goes on to
        // the parents of a widget that leaves it).
        const auto wheelDown = [&] {
            const QPointF at = text->mapTo(&box, QRectF(VisiblePart(*text, box)).center());
            QWheelEvent wheel(at, box.mapToGlobal(at), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QCoreApplication::instance()->notify(keys, &wheel);
        };
        ExpectEveryLineReached(LinesReached(*text, box, wheelDown), "the wheel");
        const std::vector<bool> inSight = LinesReached(*text, box, [] {});
        if (profile.hasStylus && std::ranges::count(inSight, false) > 0) {
            const auto bars = box.findChildren<QScrollBar*>();
            const auto shown = std::ranges::find_if(bars, &QWidget::isVisible);
            ASSERT_NE(shown, bars.end()) << "no bar to scroll the text with";
            QScrollBar& bar = **shown;
            ExpectInsideWindow(bar);
            ExpectEveryLineReached(
                LinesReached(*text, box,
                             [&] { QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, 2)); }),
                "taps on the bar");
        }
        QTest::keyClick(keys, keypad ? Qt::Key_F1 : Qt::Key_Return);
        answered = !box.isVisible() && box.clickedButton() == ok;
    }));
    EXPECT_TRUE(answered) << "the box's key did not answer it";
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
