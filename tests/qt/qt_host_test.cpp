/*
 * Tests for the desktop host: keys become handheld virtual keys, clicks become pen events in
 * back-buffer pixels, and the tests cover timers by id, events posted across threads, modal boxes,
 * painting, activation and closing. Each test builds a HostFixture whose sink records every
 * UiEvent with the thread that delivered it, then runs an optional react hook. ShowMessageBox
 * blocks until the box is answered, so box tests first start a polling QTimer (CloseBoxWhen or a
 * local one) that snapshots the open box and presses its key or button. Sizes assume the offscreen
 * 800 x 600 screen, where the QVGA profile gets scale 2.
 */
#include "platform/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/message_table.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "tests/qt/text_shown.h"

namespace vane::qt {
namespace {

// Upper bound in milliseconds for every polled wait; CloseBoxWhen also rejects a box once this
// much time has passed since it started polling.
constexpr int kWaitMs = 5000;

// A host on a real (offscreen) window whose sink records every event.
struct HostFixture {
    posix::PosixFileSystem files{posix::DevicePathMap({})};
    posix::PosixClock clock;
    QtHost host;
    std::vector<UiEvent> events;
    // Kept in step with events: threads[i] is the thread that delivered events[i], so the
    // cross-thread test can check each delivery.
    std::vector<std::thread::id> threads;
    std::function<void(const UiEvent&)> react;  // what a test adds to the sink

    explicit HostFixture(ProfileId profile = ProfileId::QvgaPocketPc)
        : host(GetProfile(profile), files, clock) {
        // The event is recorded before react runs, so a reaction already finds it in events.
        host.SetEventSink([this](const UiEvent& event) {
            events.push_back(event);
            threads.push_back(std::this_thread::get_id());
            if (react) react(event);
            return 1;
        });
    }

    QWidget& Window() { return *host.Window(); }

    void Show() {
        host.ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    }

    // Keeps delivery order, so index i of the result is the i-th event of that kind to arrive.
    std::vector<UiEvent> Of(UiEventKind kind) const {
        std::vector<UiEvent> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [kind](const UiEvent& event) { return event.kind == kind; });
        return found;
    }

    // Matches on the kind and the first argument, such as a timer id or a posted value.
    std::size_t Count(UiEventKind kind, std::uint32_t a) const {
        return std::count_if(events.begin(), events.end(), [&](const UiEvent& event) {
            return event.kind == kind && event.a == a;
        });
    }
};

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::optional<std::uint32_t> virtualKey;  // null: the core never hears of it
};

// Each case is clicked alone after clearing events, so a mapped key must give exactly one KeyDown.
// The keypad modifier is ignored for Enter and digits, Shift does not change a letter's code, the
// asterisk gives the same code as F8, and F3, Backspace and Space give none.
TEST(QtHostTest, KeysArriveAsTheHandheldsVirtualKeys) {
    const KeyCase cases[] = {
        {Qt::Key_Left, Qt::NoModifier, vk::Left},
        {Qt::Key_Up, Qt::NoModifier, vk::Up},
        {Qt::Key_Right, Qt::NoModifier, vk::Right},
        {Qt::Key_Down, Qt::NoModifier, vk::Down},
        {Qt::Key_Return, Qt::NoModifier, vk::Return},
        {Qt::Key_Enter, Qt::KeypadModifier, vk::Return},
        {Qt::Key_Escape, Qt::NoModifier, vk::Back},
        {Qt::Key_0, Qt::NoModifier, vk::Digit0},
        {Qt::Key_7, Qt::NoModifier, vk::Digit0 + 7},
        {Qt::Key_9, Qt::NoModifier, vk::Digit9},
        {Qt::Key_3, Qt::KeypadModifier, vk::Digit0 + 3},
        {Qt::Key_F1, Qt::NoModifier, vk::F1},
        {Qt::Key_F2, Qt::NoModifier, vk::F2},
        {Qt::Key_F8, Qt::NoModifier, vk::F8},
        {Qt::Key_A, Qt::NoModifier, std::uint32_t{'A'}},
        {Qt::Key_Z, Qt::ShiftModifier, std::uint32_t{'Z'}},
        {Qt::Key_Asterisk, Qt::NoModifier, vk::F8},
        {Qt::Key_F3, Qt::NoModifier, std::nullopt},
        {Qt::Key_Backspace, Qt::NoModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, std::nullopt},
    };
    HostFixture fixture;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key));
        fixture.events.clear();
        QTest::keyClick(&fixture.Window(), c.key, c.modifiers);
        const std::vector<UiEvent> keys = fixture.Of(UiEventKind::KeyDown);
        if (!c.virtualKey) {
            EXPECT_TRUE(keys.empty());
            continue;
        }
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].a, *c.virtualKey);
    }
}

// The defaulted comparison lets EXPECT_EQ compare whole sequences of pen events.
struct PenEvent {
    UiEventKind kind;
    std::uint32_t x;
    std::int64_t y;
    bool operator==(const PenEvent&) const = default;
};

// Keeps only pen down and up events, in arrival order, with their two coordinates.
std::vector<PenEvent> PenEvents(const HostFixture& fixture) {
    std::vector<PenEvent> pens;
    for (const UiEvent& event : fixture.events) {
        if (event.kind == UiEventKind::PenDown || event.kind == UiEventKind::PenUp)
            pens.push_back({event.kind, event.a, event.b});
    }
    return pens;
}

TEST(QtHostTest, ClicksBecomePenEventsInBackBufferPixels) {
    HostFixture fixture;
    fixture.Show();
    // At scale 2 each back-buffer pixel is a 2 x 2 block, so the 240 x 268 buffer needs a 480 x
    // 536 window.
    ASSERT_EQ(fixture.host.Scale(), 2);  // 240 x 268 on the offscreen 800 x 600 screen
    EXPECT_EQ(fixture.Window().size(), QSize(480, 536));
    QWidget* window = &fixture.Window();

    // Window pixels are divided by the scale with truncation: (21, 41) becomes (10, 20), the first
    // expected pair.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(21, 41));
    // A drag that ends outside the window is kept on the buffer.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(479, 535));
    // The press at (479, 535) maps to the last buffer pixel (239, 267). The release at (-9, 900)
    // is clamped to (0, 267), with 900 / 2 = 450 held to the last row.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(-9, 900));
    // Only the left button is the stylus.
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));

    // The right-button click adds nothing, so only these four events are expected.
    const std::vector<PenEvent> expected = {
        {UiEventKind::PenDown, 10, 20}, {UiEventKind::PenUp, 10, 20},
        {UiEventKind::PenDown, 239, 267}, {UiEventKind::PenUp, 0, 267},
    };
    EXPECT_EQ(PenEvents(fixture), expected);
}

// With the Small profile a left click yields no pen events at all.
TEST(QtHostTest, ProfileWithoutStylusIgnoresClicks) {
    HostFixture fixture(ProfileId::Small);
    fixture.Show();
    QTest::mouseClick(&fixture.Window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(PenEvents(fixture).empty());
}

// Timer 9 is stopped before it can fire. The wait requires three ticks of timer 7 (10 ms) and two
// of timer 100 (15 ms).
TEST(QtHostTest, TimersFireByIdAndRestartWithTheNewPeriod) {
    HostFixture fixture;
    fixture.host.StartTimer(7, 10);
    fixture.host.StartTimer(100, 15);
    fixture.host.StartTimer(9, 10);
    fixture.host.StopTimer(9);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return fixture.Count(UiEventKind::Timer, 7) >= 3 &&
                   fixture.Count(UiEventKind::Timer, 100) >= 2;
        },
        kWaitMs));
    EXPECT_EQ(fixture.Count(UiEventKind::Timer, 9), 0u);

    // Starting a running id again replaces its period.
    fixture.host.StartTimer(7, 60000);
    fixture.host.StopTimer(100);
    fixture.events.clear();
    QTest::qWait(150);
    EXPECT_TRUE(fixture.Of(UiEventKind::Timer).empty());
}

// The poster thread is joined before waiting, so all 300 events are queued before the UI thread
// delivers any of them in qWaitFor. The payload carries i cast to a byte, so i = 256 carries 0.
TEST(QtHostTest, EventsPostedFromAnotherThreadArriveInOrderOnTheUiThread) {
    HostFixture fixture;
    constexpr std::uint32_t kCount = 300;
    std::thread poster([&fixture] {
        for (std::uint32_t i = 0; i < kCount; ++i) {
            UiEvent event;
            event.kind = UiEventKind::AudioNotify;
            event.a = i;
            event.payload = {static_cast<std::uint8_t>(i)};
            fixture.host.PostEvent(std::move(event));
        }
    });
    poster.join();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fixture.Of(UiEventKind::AudioNotify).size() == kCount; }, kWaitMs));
    const std::vector<UiEvent> delivered = fixture.Of(UiEventKind::AudioNotify);
    for (std::uint32_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(delivered[i].a, i);
        EXPECT_EQ(delivered[i].payload, std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)});
    }
    // Every recorded delivery must have run on this thread, the one running the Qt event loop.
    const std::thread::id ui = std::this_thread::get_id();
    EXPECT_TRUE(std::all_of(fixture.threads.begin(), fixture.threads.end(),
                            [ui](std::thread::id id) { return id == ui; }));
}

// What the open box looked like, and the button the test pressed.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Stays null for a box the host did not give a parent.
    QWidget* parent = nullptr;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts;  // in the order of the box's own list
    QFont textFont;      // of the widget that shows the text
    int textWidth = 0;   // that widget's width
};

// Presses button on the modal box once ready() holds; gives up after a while.
void CloseBoxWhen(std::function<bool()> ready, QMessageBox::StandardButton button, SeenBox& seen) {
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, ready, button, &seen, started] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        const bool timedOut = started->elapsed() > kWaitMs;
        if (!ready() && !timedOut) return;
        // This may find no widget; then the snapshot keeps a default font and a width of 0.
        const QWidget* shown = WidgetShowing(*box, box->text());
        QStringList texts;
        for (const QAbstractButton* shown : box->buttons()) texts.append(shown->text());
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                box->parentWidget(),
                box->standardButtons(),
                texts,
                shown ? shown->font() : QFont(),
                shown ? shown->width() : 0};
        // The poller takes only one snapshot; its deletion is queued rather than done inside its
        // own timeout handler.
        poll->deleteLater();
        if (timedOut) {
            box->reject();
            return;
        }
        box->button(button)->click();
    });
    poll->start(10);
}

// The box stays open until the posted event has arrived once and timer 5 has ticked twice. The
// test passing shows the host keeps delivering both while the modal box runs.
TEST(QtHostTest, MessageBoxKeepsDeliveringPostedEventsAndTimers) {
    HostFixture fixture;
    fixture.Show();
    UiEvent posted;
    posted.kind = UiEventKind::NetworkEvent;
    posted.a = 42;
    fixture.host.PostEvent(posted);
    fixture.host.StartTimer(5, 20);
    SeenBox seen;
    CloseBoxWhen(
        [&] {
            return fixture.Count(UiEventKind::NetworkEvent, 42) == 1 &&
                   fixture.Count(UiEventKind::Timer, 5) >= 2;
        },
        QMessageBox::Yes, seen);

    MessageBoxRequest request;
    request.text = u"Delete the word?";
    request.title = std::u16string(kProductTitle);
    request.kind = MessageBoxKind::Question;
    const bool answer = fixture.host.ShowMessageBox(request);

    ASSERT_TRUE(seen.seen);
    // Exactly one delivery: the event reached the sink once, not once per loop.
    EXPECT_EQ(fixture.Count(UiEventKind::NetworkEvent, 42), 1u);
    EXPECT_GE(fixture.Count(UiEventKind::Timer, 5), 2u);
    // Yes on a Question box is the only answer that returns true.
    EXPECT_TRUE(answer);
    EXPECT_EQ(seen.title.toStdU16String(), kProductTitle);
}

struct BoxCase {
    MessageBoxKind kind;
    bool owned;
    QMessageBox::StandardButton press;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    bool answer;
    QStringList texts;
};

// Only a Question box answered Yes returns true; Ok on any other kind returns false. The Warning
// case is not owned, so its box must have no parent. The text holds markup-like tags and must come
// back verbatim.
TEST(QtHostTest, MessageBoxesShowTheirKindOwnerAndAnswer) {
    const BoxCase cases[] = {
        {MessageBoxKind::Question, true, QMessageBox::Yes, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, true, {QString::fromUtf16(u"是"), QString::fromUtf16(u"否")}},
        {MessageBoxKind::Question, true, QMessageBox::No, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, false, {QString::fromUtf16(u"是"), QString::fromUtf16(u"否")}},
        {MessageBoxKind::Information, true, QMessageBox::Ok, QMessageBox::Information,
         QMessageBox::Ok, false, {QString::fromUtf16(u"确定")}},
        {MessageBoxKind::Warning, false, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok,
         false, {QString::fromUtf16(u"确定")}},
        {MessageBoxKind::Plain, true, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, false, {QString::fromUtf16(u"确定")}},
    };
    HostFixture fixture;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SeenBox seen;
        CloseBoxWhen([] { return true; }, c.press, seen);
        MessageBoxRequest request;
        request.text = u"<b>Not</b> markup";
        request.title = std::u16string(kProductTitle);
        request.kind = c.kind;
        request.ownedByMainWindow = c.owned;
        const bool answer = fixture.host.ShowMessageBox(request);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        // Both lists are sorted because the order of the box's buttons is not under test, only
        // their labels.
        QStringList texts = seen.buttonTexts;
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(seen.parent, c.owned ? fixture.host.Window() : nullptr);
        EXPECT_EQ(seen.title.toStdU16String(), kProductTitle);
        EXPECT_EQ(seen.text.toStdU16String(), request.text);
    }
}

// In the keypad edition the soft keys answer a box: F1 with its first
// button, F2 with its last.
struct SoftKeyBoxCase {
    const char* name;
    MessageBoxKind kind;
    Qt::Key key;
    bool answer;
};

class KeypadBoxSoftKeys : public ::testing::TestWithParam<SoftKeyBoxCase> {};

// A 5 ms poller waits for a visible modal box, sends the key to that box's window, and counts the
// key as the answer only if the box closed at once.
TEST_P(KeypadBoxSoftKeys, ASoftKeyAnswersTheBox) {
    HostFixture fixture(ProfileId::QvgaSmartphone);
    fixture.Show();
    bool answeredByKey = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box can already be the active modal widget before it is shown; keys are sent only once
        // it is visible.
        if (box == nullptr || !box->isVisible()) return;
        poll.stop();
        QTest::keyClick(box->windowHandle(), GetParam().key);
        answeredByKey = !box->isVisible();
        // A key that did not answer leaves the box to be ended here.
        if (!answeredByKey) box->reject();
    });
    poll.start(5);
    MessageBoxRequest request;
    request.text = u"删除此课件？";
    request.kind = GetParam().kind;
    const bool answer = fixture.host.ShowMessageBox(request);
    EXPECT_TRUE(answeredByKey);
    EXPECT_EQ(answer, GetParam().answer);
}

// The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Boxes, KeypadBoxSoftKeys,
    ::testing::Values(SoftKeyBoxCase{"question_F1_yes", MessageBoxKind::Question, Qt::Key_F1, true},
                      SoftKeyBoxCase{"question_F2_no", MessageBoxKind::Question, Qt::Key_F2, false},
                      SoftKeyBoxCase{"information_F1_ok", MessageBoxKind::Information, Qt::Key_F1, false},
                      SoftKeyBoxCase{"information_F2_ok", MessageBoxKind::Information, Qt::Key_F2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A box's text is in the widget font at the screen's text size, every line
// of it in that one family, and lines that fit beside the screen stay whole.
TEST(QtHostTest, MessageBoxTextIsInTheWidgetFontWithWholeLines) {
    HostFixture fixture;
    SeenBox seen;
    CloseBoxWhen([] { return true; }, QMessageBox::Ok, seen);
    MessageBoxRequest request;
    // The second line is wider than the toolkit lets a box's text be on this
    // test screen, and narrower than the window.
    request.text = u"程序版本：2.5.0.0 (601)\n请先在主界面设置字典课件！";
    request.kind = MessageBoxKind::Information;
    fixture.host.ShowMessageBox(request);
    ASSERT_TRUE(seen.seen);

    // QFontInfo reports the family actually resolved, not only the one the font asked for.
    EXPECT_EQ(QFontInfo(seen.textFont).family(), QString::fromLatin1(kWidgetFontFamily));
    EXPECT_EQ(QFontInfo(seen.textFont).pixelSize(), fixture.host.Metrics().textPixels);
    const QFontMetrics metrics(seen.textFont);
    for (const QString& line : seen.text.split(u'\n')) {
        SCOPED_TRACE(line.toStdString());
        // The text widget must be at least as wide as each line's advance, so no line of the text
        // was wrapped.
        EXPECT_GE(seen.textWidth, metrics.horizontalAdvance(line));
        // Laying a line out in one QTextLayout line exposes its glyph runs. A fallback font for
        // any character would show up as a run with another family.
        QTextLayout layout(line, seen.textFont);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            EXPECT_EQ(run.rawFont().familyName(), QString::fromLatin1(kWidgetFontFamily));
    }
}

// Pixel (x, y) of the back buffer shows as a scale x scale block of its colour.
void ExpectShows(const QImage& shot, const gfx::Surface& surface, int scale, int x, int y) {
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    // Surface pixels carry no alpha, so full opacity is added before comparing. At scale 2, pixel
    // (5, 7) must fill the shot's pixels x 10..11, y 14..15.
    const QRgb expected = 0xFF000000u | surface.At(x, y);
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx)
            EXPECT_EQ(shot.pixel(x * scale + dx, y * scale + dy), expected);
    }
}

TEST(QtHostTest, PaintPresentsTheBackBufferWithCrispPixels) {
    HostFixture fixture;
    // Red is x and green is the low byte of y. Blue mixes both so neighbours differ: (5, 7) gets
    // 56, (6, 7) gets 63 and (5, 8) gets 59.
    gfx::Surface surface(240, 268);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x)
            surface.pixels[static_cast<std::size_t>(y) * surface.width + x] =
                static_cast<gfx::Pixel>((x << 16) | ((y & 0xFF) << 8) | ((x * 7 + y * 3) & 0xFF));
    }
    // The buffer is presented only when the host asks for a Paint, so the shots show what painting
    // produced.
    fixture.react = [&](const UiEvent& event) {
        if (event.kind == UiEventKind::Paint) fixture.host.PresentBackBuffer(surface);
    };
    fixture.Show();
    ASSERT_EQ(fixture.host.Scale(), 2);

    // Both a plain and an alpha-carrying target must show opaque pixels.
    QImage withAlpha(fixture.Window().size(), QImage::Format_ARGB32_Premultiplied);
    withAlpha.fill(Qt::transparent);
    fixture.Window().render(&withAlpha);
    const QImage shots[] = {fixture.Window().grab().toImage(), withAlpha};
    for (const QImage& shot : shots) {
        SCOPED_TRACE(testing::Message() << "image format " << shot.format());
        ExpectShows(shot, surface, 2, 0, 0);
        ExpectShows(shot, surface, 2, 5, 7);
        ExpectShows(shot, surface, 2, 6, 7);
        ExpectShows(shot, surface, 2, 5, 8);
        ExpectShows(shot, surface, 2, 120, 200);
        ExpectShows(shot, surface, 2, 239, 267);
    }
}

TEST(QtHostTest, MinimisingOrHidingDeactivatesAndShowingActivates) {
    HostFixture fixture;
    // Returns the Activate and Deactivate events since the last call, in order, and clears the
    // record for the next step.
    auto changes = [&] {
        std::vector<UiEventKind> seen;
        for (const UiEvent& event : fixture.events) {
            if (event.kind == UiEventKind::Activate || event.kind == UiEventKind::Deactivate)
                seen.push_back(event.kind);
        }
        fixture.events.clear();
        return seen;
    };
    fixture.Show();
    EXPECT_EQ(changes(), std::vector{UiEventKind::Activate});

    // Minimising deactivates the window, but the host still reports it visible; only hide() makes
    // it report invisible.
    fixture.Window().showMinimized();
    QTest::qWait(50);
    EXPECT_EQ(changes(), std::vector{UiEventKind::Deactivate});
    EXPECT_TRUE(fixture.host.IsMainWindowVisible());

    fixture.Window().showNormal();
    QTest::qWait(50);
    EXPECT_EQ(changes(), std::vector{UiEventKind::Activate});

    fixture.Window().hide();
    QTest::qWait(50);
    EXPECT_EQ(changes(), std::vector{UiEventKind::Deactivate});
    EXPECT_FALSE(fixture.host.IsMainWindowVisible());

    // Raising a hidden main window shows it again and activates it.
    fixture.host.RaiseMainWindow();
    QTest::qWait(50);
    EXPECT_EQ(changes(), std::vector{UiEventKind::Activate});
    EXPECT_TRUE(fixture.host.IsMainWindowVisible());
}

TEST(QtHostTest, CloseButtonAsksTheCoreAndADestroyedWindowStaysSilent) {
    HostFixture fixture;
    fixture.Show();
    fixture.host.StartTimer(3, 10);

    // Without the core's consent the window stays.
    EXPECT_FALSE(fixture.Window().close());
    EXPECT_TRUE(fixture.host.IsMainWindowVisible());
    EXPECT_EQ(fixture.Of(UiEventKind::CloseMainWindow).size(), 1u);

    // The core's consent is modelled by destroying the window from inside the close event.
    fixture.react = [&](const UiEvent& event) {
        if (event.kind == UiEventKind::CloseMainWindow) fixture.host.DestroyMainWindow();
    };
    fixture.Window().close();
    EXPECT_FALSE(fixture.host.IsMainWindowVisible());
    EXPECT_FALSE(fixture.Window().isVisible());

    // After destruction neither the posted command, the new timer 4, nor timer 3 started earlier
    // may reach the sink.
    fixture.events.clear();
    UiEvent late;
    late.kind = UiEventKind::Command;
    fixture.host.PostEvent(late);
    fixture.host.StartTimer(4, 10);
    QTest::qWait(100);
    EXPECT_TRUE(fixture.events.empty());
}

}  // namespace
}  // namespace vane::qt
