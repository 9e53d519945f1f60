// The desktop host's soft-key bars, word-entry box, scroll bar and help
// window, on their own and under the real program.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/command_ids.h"
#include "core/menu_bar.h"
#include "core/startup.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/soft_key_bar.h"
#include "platform/qt/widget_look.h"
#include "platform/qt/word_entry_widget.h"
#include "tests/profile_cases.h"
#include "tests/qt/program_on_qt.h"
#include "ui/dialog_templates.h"
#include "ui/text_layout_words.h"

namespace vane::qt {
namespace {

constexpr int kWaitMs = 5000;

constexpr std::array kSubmenu = {MenuEntry{11, u"甲", {}}, MenuEntry{12, u"乙", {}}};
constexpr std::array kMenu = {MenuEntry{21, u"一", {}}, MenuEntry{}, MenuEntry{0, u"子", kSubmenu}};
constexpr SoftKeyBarDescription kBar{130, {u"左", 31}, {u"菜单", kSoftKeyMenuCommand}, kMenu};
constexpr SoftKeyBarDescription kDirectBar{183, {u"放弃", cmd::kPopupCancel}, {u"选择", cmd::kPopupSelect}, {}};

// A host whose sink records events and lets a test react to them.
struct Fixture {
    posix::PosixFileSystem files{posix::DevicePathMap({})};
    posix::PosixClock clock;
    QtHost host;
    std::vector<UiEvent> events;
    std::function<void(const UiEvent&)> react;

    explicit Fixture(ProfileId profile = ProfileId::QvgaPocketPc)
        : host(GetProfile(profile), files, clock) {
        host.SetEventSink([this](const UiEvent& event) {
            events.push_back(event);
            if (react) react(event);
            return 1;
        });
    }

    std::vector<std::uint32_t> Commands() const {
        std::vector<std::uint32_t> commands;
        for (const UiEvent& event : events)
            if (event.kind == UiEventKind::Command) commands.push_back(event.a);
        return commands;
    }
    std::size_t Count(UiEventKind kind) const {
        return std::count_if(events.begin(), events.end(),
                             [kind](const UiEvent& event) { return event.kind == kind; });
    }
};

QAction* ActionNamed(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
        if (action->menu()) {
            if (QAction* found = ActionNamed(*action->menu(), text)) return found;
        }
    }
    return nullptr;
}

TEST(SoftKeyBarTest, ButtonsPostCommandsAndTheMenuGetsItsStatesBeforeItShows) {
    Fixture f;
    const QSize bare = f.host.Window()->size();
    const SoftKeyBar bar = f.host.CreateSoftKeyBar(kBar);
    ASSERT_NE(bar, 0u);
    EXPECT_GT(f.host.Window()->height(), bare.height());  // the strip below the screen
    SoftKeyBarWidget* widget = f.host.TopBar();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->LeftButton().text(), QStringLiteral("左"));
    EXPECT_EQ(widget->y(), 268 * f.host.Scale());

    // The strip around the buttons is not the screen: no tap.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, 0));
    EXPECT_EQ(f.Count(UiEventKind::PenDown), 0u);

    QTest::mouseClick(&widget->LeftButton(), Qt::LeftButton);
    EXPECT_TRUE(f.Commands().empty());  // posted, not sent
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Commands() == std::vector<std::uint32_t>{31}; },
                                kWaitMs));

    // The core marks the items while the menu is about to show.
    f.react = [](const UiEvent& event) {
        if (event.kind != UiEventKind::InitMenuPopup || !event.menu) return;
        MenuItemStates states;
        states.Add(21, 1);
        states.Add(12, 3);
        ApplyMenuItemStates(*event.menu, states);
    };
    QMenu* menu = widget->DropDownMenu();
    ASSERT_TRUE(menu);
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(f.Count(UiEventKind::InitMenuPopup), 1u);
    EXPECT_FALSE(ActionNamed(*menu, QStringLiteral("一"))->isEnabled());
    EXPECT_TRUE(ActionNamed(*menu, QStringLiteral("乙"))->isChecked());
    EXPECT_FALSE(ActionNamed(*menu, QStringLiteral("甲"))->isChecked());
    ActionNamed(*menu, QStringLiteral("甲"))->trigger();
    menu->hide();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.Commands() == std::vector<std::uint32_t>{31, 11}; }, kWaitMs));

    f.host.EnableSoftKeyButton(bar, 31, false);
    EXPECT_FALSE(widget->LeftButton().isEnabled());
    f.host.DestroySoftKeyBar(bar);
    EXPECT_EQ(f.host.TopBar(), nullptr);
    EXPECT_EQ(f.host.Window()->size(), bare);
}

TEST(SoftKeyBarTest, TheBarShownLastIsOnTop) {
    Fixture f;
    const SoftKeyBar first = f.host.CreateSoftKeyBar(kBar);
    const SoftKeyBar second = f.host.CreateSoftKeyBar(kDirectBar);
    SoftKeyBarWidget* direct = f.host.TopBar();
    EXPECT_EQ(direct->RightButton().text(), QStringLiteral("选择"));
    EXPECT_EQ(direct->DropDownMenu(), nullptr);
    f.host.ShowSoftKeyBar(second, false);
    EXPECT_NE(f.host.TopBar(), direct);
    f.host.ShowSoftKeyBar(second, true);
    EXPECT_EQ(f.host.TopBar(), direct);
    QTest::mouseClick(&direct->RightButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.Commands() == std::vector<std::uint32_t>{cmd::kPopupSelect}; }, kWaitMs));
    f.host.DestroySoftKeyBar(first);
    f.host.DestroySoftKeyBar(second);
}

// The soft-key strip at the profiles' scales on the test screen (800 x 600):
// QVGA at 2, VGA at 1.
struct StripCase {
    const char* name;
    ProfileId profile;
    int scale;
};

void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class SoftKeyStrip : public ::testing::TestWithParam<StripCase> {};

// Like the handheld's menu bar, the strip is as high as two lines of the
// screen's text, and its two keys fill it in halves with text as large as
// the screen's, whatever the window's scale.
TEST_P(SoftKeyStrip, ButtonsFillAStripThatScalesWithTheScreen) {
    const StripCase& c = GetParam();
    posix::PosixFileSystem files{posix::DevicePathMap({})};
    posix::PosixClock clock;
    const ScreenProfile& profile = GetProfile(c.profile);
    QtHost host{profile, files, clock};
    ASSERT_EQ(host.Scale(), c.scale);
    const SoftKeyBar bar = host.CreateSoftKeyBar(kBar);
    host.ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.Window()));
    SoftKeyBarWidget* widget = host.TopBar();
    ASSERT_TRUE(widget);

    const int strip = (2 * profile.normalFontHeight + 2) * c.scale;
    EXPECT_EQ(widget->geometry(),
              QRect(0, profile.screenHeight * c.scale, profile.screenWidth * c.scale, strip));
    EXPECT_EQ(host.Window()->height(), (profile.screenHeight * c.scale) + strip);
    for (QPushButton* button : {&widget->LeftButton(), &widget->RightButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_EQ(QFontInfo(button->font()).pixelSize(), profile.normalFontHeight * c.scale);
        EXPECT_GE(button->height(), strip - 2 * c.scale);
        EXPECT_GE(2 * button->width() + 3 * c.scale + 1, widget->width());
    }

    // The menu key opens its menu above the strip, ending at the key's right edge.
    QTest::mouseClick(&widget->RightButton(), Qt::LeftButton);
    QMenu* menu = widget->DropDownMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, kWaitMs));
    const QPoint keyCorner = widget->RightButton().mapToGlobal(
        QPoint(widget->RightButton().width(), 0));
    EXPECT_LE(menu->geometry().bottom(), keyCorner.y());
    EXPECT_EQ(menu->geometry().right() + 1, keyCorner.x());
    menu->hide();
    host.DestroySoftKeyBar(bar);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SoftKeyStrip,
                         ::testing::Values(StripCase{"qvga", ProfileId::QvgaPocketPc, 2},
                                           StripCase{"vga", ProfileId::Vga, 1}),
                         [](const ::testing::TestParamInfo<StripCase>& info) {
                             return std::string(info.param.name);
                         });

// The families a line of text is drawn with in font.
QStringList FamiliesOfLine(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (!families.contains(family)) families.append(family);
    }
    return families;
}

const QString kMixedLine = QStringLiteral("Lexivo设置：版本 2.5.0 (601)！");

// Latin and Chinese in one line of a key, a menu or the help come from one
// font, not two side by side.
TEST(WidgetText, KeysMenusAndHelpDrawALineInOneFont) {
    Fixture f;
    f.host.CreateSoftKeyBar(kBar);
    SoftKeyBarWidget* widget = f.host.TopBar();
    ASSERT_TRUE(widget);
    ASSERT_TRUE(widget->DropDownMenu());
    ASSERT_TRUE(f.host.ShowHelp(0));
    const QStringList one{QString::fromLatin1(kWidgetFontFamily)};
    const std::pair<const char*, QWidget*> widgets[] = {{"key", &widget->LeftButton()},
                                                        {"menu", widget->DropDownMenu()},
                                                        {"help", f.host.Help()}};
    for (const auto& [name, shown] : widgets) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FamiliesOfLine(shown->font(), kMixedLine), one);
    }
    f.host.Help()->close();
}

TEST(WordEntryWidgetTest, KeysGoThroughTheFilterWithTheCaretSeenBefore) {
    Fixture f;
    std::vector<std::tuple<std::uint32_t, int, int>> filtered;
    ASSERT_TRUE(f.host.CreateWordEntryBox(
        {29, 32, 213, 52}, 12, [&](std::uint32_t key, int length, int caret) {
            filtered.emplace_back(key, length, caret);
        }));
    QLineEdit* box = f.host.WordEntry();
    ASSERT_TRUE(box);
    const int scale = f.host.Scale();
    EXPECT_EQ(box->geometry(), QRect(29 * scale, 32 * scale, 184 * scale, 20 * scale));

    f.host.SetWordEntryText(u"abc");
    ASSERT_EQ(f.Count(UiEventKind::WordEntryChanged), 1u);
    EXPECT_EQ(f.events.back().text, u"abc");
    EXPECT_EQ(f.host.WordEntryText(), u"abc");

    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_D);  // typed into the box; no key of the handheld
    const std::vector<std::tuple<std::uint32_t, int, int>> expected = {
        {vk::Left, 3, 1}, {vk::Left, 3, 0}, {vk::Down, 3, 0}};
    EXPECT_EQ(filtered, expected);
    EXPECT_EQ(box->text(), QStringLiteral("dabc"));
    EXPECT_EQ(f.events.back().text, u"dabc");
    EXPECT_EQ(f.Count(UiEventKind::KeyDown), 0u);  // nothing leaks to the window behind

    // The Back key reaches the program only while the bar on top lets it through.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(f.Count(UiEventKind::KeyDown), 0u);
    const SoftKeyBar bar = f.host.CreateSoftKeyBar(kBar);
    f.host.OverrideBackKey(bar);
    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_EQ(f.Count(UiEventKind::KeyDown), 1u);
    EXPECT_EQ(f.events.back().a, vk::Back);
    EXPECT_EQ(filtered.size(), 3u);

    f.host.DestroyWordEntryBox();
    EXPECT_EQ(f.host.WordEntry(), nullptr);
    f.host.DestroySoftKeyBar(bar);
}

// The Back key handed to the box erases like a backspace, but only in a
// focused box with something to erase; otherwise it is left to the program.
TEST(WordEntryWidgetTest, BackErasesOnlyInAFocusedBoxWithSomethingToErase) {
    Fixture f;
    f.host.ShowMainWindow();
    ASSERT_TRUE(f.host.CreateWordEntryBox({29, 32, 213, 52}, 12, [](std::uint32_t, int, int) {}));
    QLineEdit* box = f.host.WordEntry();
    ASSERT_TRUE(box);
    f.host.FocusWordEntryBox();
    EXPECT_FALSE(f.host.EraseWordEntryCharacter());  // nothing typed
    f.host.SetWordEntryText(u"pear");
    box->setCursorPosition(2);
    EXPECT_TRUE(f.host.EraseWordEntryCharacter());
    EXPECT_EQ(f.host.WordEntryText(), u"par");
    EXPECT_EQ(f.events.back().text, u"par");
    box->setCursorPosition(0);
    EXPECT_FALSE(f.host.EraseWordEntryCharacter());
    EXPECT_EQ(f.host.WordEntryText(), u"par");
    box->setSelection(1, -1);  // selected backwards: the caret stands at the start
    ASSERT_EQ(box->cursorPosition(), 0);
    EXPECT_TRUE(f.host.EraseWordEntryCharacter());
    EXPECT_EQ(f.host.WordEntryText(), u"ar");
    f.host.FocusMainWindow();
    EXPECT_FALSE(f.host.EraseWordEntryCharacter());
    EXPECT_EQ(f.host.WordEntryText(), u"ar");
    f.host.DestroyWordEntryBox();
    EXPECT_FALSE(f.host.EraseWordEntryCharacter());
}

TEST(ScrollBarTest, ShownBesideTheTextAndItsActionsArePosted) {
    Fixture f;
    f.host.ShowMainWindow();
    f.host.ShowScrollBar(true);
    f.host.PlaceScrollBar(20, 200);
    f.host.SetScrollBarRange(0, 50);
    f.host.SetScrollBarPosition(7);
    QScrollBar* bar = f.host.ScrollBarWidget();
    ASSERT_TRUE(bar);
    const int scale = f.host.Scale();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(230 * scale, 20 * scale, 10 * scale, 200 * scale));
    EXPECT_EQ(f.host.ScrollBar().maximum, 50);
    EXPECT_EQ(f.host.ScrollBar().position, 7);

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Count(UiEventKind::ScrollBar) == 1; }, kWaitMs));
    const auto scroll = std::find_if(f.events.begin(), f.events.end(), [](const UiEvent& event) {
        return event.kind == UiEventKind::ScrollBar;
    });
    EXPECT_EQ(scroll->a, 1u);  // line down
    EXPECT_EQ(scroll->b, 8);   // where the thumb went
    f.host.ShowScrollBar(false);
    EXPECT_FALSE(bar->isVisible());
}

TEST(HelpWindowTest, OpensTheProgramsHelpAtTheTopic) {
    Fixture f;
    ASSERT_TRUE(f.host.ShowHelp(1));
    HelpWindow* help = f.host.Help();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Probato 考试")));
    QTest::qWait(50);
    const int atListening = help->verticalScrollBar()->value();
    ASSERT_TRUE(f.host.ShowHelp(6));
    QTest::qWait(50);
    EXPECT_GT(help->verticalScrollBar()->value(), atListening);
    help->close();
}

// Each edition's help describes its own input: the touch edition's its
// stylus and scroll bar, the keypad edition's its keys.
struct HelpPageCase {
    const char* name;
    ProfileId profile;
    std::vector<const char16_t*> shown;
    std::vector<const char16_t*> absent;
};

class HelpPageOfEdition : public ::testing::TestWithParam<HelpPageCase> {};

TEST_P(HelpPageOfEdition, DescribesTheEditionsOwnInput) {
    Fixture f(GetParam().profile);
    ASSERT_TRUE(f.host.ShowHelp(2));
    const QString page = f.host.Help()->toPlainText();
    for (const char16_t* text : GetParam().shown)
        EXPECT_TRUE(page.contains(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : GetParam().absent)
        EXPECT_FALSE(page.contains(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    f.host.Help()->close();
}

INSTANTIATE_TEST_SUITE_P(
    Editions, HelpPageOfEdition,
    ::testing::Values(HelpPageCase{"touch", ProfileId::Vga, {u"触笔", u"滚动条"}, {u"星号键"}},
                      HelpPageCase{"keypad",
                                   ProfileId::Small,
                                   {u"左软键（F1）", u"右软键（F2）", u"返回键（Esc）", u"星号键",
                                    u"W E R S D F Z X C", u"顺时针旋转", u"逆时针旋转"},
                                   {u"触笔", u"滚动条"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A full-width mark of Chinese text: ideographic marks, full-width forms and
// the quotation marks, ellipsis and dash Chinese text uses.
bool IsFullWidthMark(char16_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x2018 && c <= 0x201D) || c == 0x2014 || c == 0x2026;
}

bool IsChinese(char16_t c) { return IsIdeograph(c) || IsFullWidthMark(c); }

// Every blank of the shown page that stands after a full-width mark or
// between two Chinese characters, with the text around it.
std::vector<std::string> BlanksInChineseText(const QString& page) {
    std::vector<std::string> found;
    for (qsizetype i = 1; i + 1 < page.size(); ++i) {
        if (page[i] != u' ' && page[i] != QChar::Nbsp && page[i] != u'\u3000' && page[i] != u'\t')
            continue;
        const char16_t before = page[i - 1].unicode();
        const char16_t after = page[i + 1].unicode();
        if (IsFullWidthMark(before) || (IsChinese(before) && IsChinese(after)))
            found.push_back(page.mid(std::max<qsizetype>(0, i - 4), 9).toStdString());
    }
    return found;
}

// The help window shows a line break of the page's source as a blank: the
// page as shown has none inside Chinese text, in either edition.
class HelpPageText : public ::testing::TestWithParam<ProfileId> {};

TEST_P(HelpPageText, HasNoBlankInsideChineseText) {
    Fixture f(GetParam());
    ASSERT_TRUE(f.host.ShowHelp(0));
    const QString page = f.host.Help()->toPlainText();
    ASSERT_TRUE(page.contains(QStringLiteral("Probato 考试")));
    EXPECT_EQ(BlanksInChineseText(page), std::vector<std::string>{});
    f.host.Help()->close();
}

INSTANTIATE_TEST_SUITE_P(Editions, HelpPageText, ::testing::Values(ProfileId::Vga, ProfileId::Small),
                         vane::testing::ProfileCaseName);

// The help window at a profile's size: scale 0 is the host's own choice on
// the test screen (800 x 600), the profile's usual one.
struct HelpSizeCase {
    const char* name;
    ProfileId profile;
    int scale;
};

void PrintTo(const HelpSizeCase& c, std::ostream* os) { *os << c.name; }

class HelpPageWrap : public ::testing::TestWithParam<HelpSizeCase> {};

// Every line of the page as the help window lays it out that starts with a
// full-width closing mark, with the end of the line before it.
std::vector<std::string> LinesStartingWithClosingMarks(QTextDocument& document) {
    document.documentLayout()->documentSize();  // lays the whole page out
    std::vector<std::string> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            if (start < text.size() && IsFullWidthClosing(text[start].unicode()))
                found.push_back(text.mid(std::max(0, start - 6), 6).toStdString() + " / " +
                                text.mid(start, 4).toStdString());
        }
    }
    return found;
}

// As everywhere else in the program, a full-width closing mark never starts a
// line of the help: it stays with the character before it.
TEST_P(HelpPageWrap, NoLineStartsWithAClosingMark) {
    const HelpSizeCase& c = GetParam();
    posix::PosixFileSystem files{posix::DevicePathMap({})};
    posix::PosixClock clock;
    QtHost host{GetProfile(c.profile), files, clock, c.scale};
    host.ShowMainWindow();
    ASSERT_TRUE(host.ShowHelp(0));
    HelpWindow* help = host.Help();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(LinesStartingWithClosingMarks(*help->document()), std::vector<std::string>{});
    // Narrowed by the learner, down to ten text heights wide.
    const int narrowest = 10 * host.Scale() * GetProfile(c.profile).normalFontHeight;
    for (int width = help->width() - 1; width >= narrowest; --width) {
        help->resize(width, help->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return help->width() == width; }, kWaitMs));
        ASSERT_EQ(LinesStartingWithClosingMarks(*help->document()), std::vector<std::string>{})
            << "window width " << width;
    }
    help->close();
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, HelpPageWrap,
    ::testing::Values(HelpSizeCase{"vga_1", ProfileId::Vga, 1},
                      HelpSizeCase{"qvga_pocketpc_1", ProfileId::QvgaPocketPc, 1},
                      HelpSizeCase{"qvga_pocketpc_usual", ProfileId::QvgaPocketPc, 0},
                      HelpSizeCase{"qvga_smartphone_1", ProfileId::QvgaSmartphone, 1},
                      HelpSizeCase{"qvga_smartphone_usual", ProfileId::QvgaSmartphone, 0},
                      HelpSizeCase{"landscape_1", ProfileId::Landscape, 1},
                      HelpSizeCase{"landscape_usual", ProfileId::Landscape, 0},
                      HelpSizeCase{"small_1", ProfileId::Small, 1},
                      HelpSizeCase{"small_usual", ProfileId::Small, 0}),
    [](const ::testing::TestParamInfo<HelpSizeCase>& info) { return std::string(info.param.name); });

// The help names the soft keys, menu items and settings as the screens and
// dialogs of the profile show them.
class HelpPageNames : public ::testing::TestWithParam<ProfileId> {};

void AddMenuLabels(std::span<const MenuEntry> menu, std::vector<std::u16string_view>& labels) {
    for (const MenuEntry& entry : menu) {
        if (!entry.label.empty()) labels.push_back(entry.label);
        AddMenuLabels(entry.submenu, labels);
    }
}

// The static texts and check boxes of a dialog, without a label's closing colon.
void AddDialogLabels(const DialogDescription& plan, std::vector<std::u16string_view>& labels) {
    for (const DialogControlDescription& control : plan.controls) {
        std::u16string_view label = control.text;
        if (label.ends_with(u":") || label.ends_with(u"：")) label.remove_suffix(1);
        if (!label.empty()) labels.push_back(label);
    }
}

TEST_P(HelpPageNames, NameWhatTheScreensAndDialogsShow) {
    const ScreenProfile& profile = GetProfile(GetParam());
    std::vector<std::u16string_view> labels;
    for (const std::uint16_t id : {menu_bar::kHome, menu_bar::kListening, menu_bar::kReading,
                                   menu_bar::kWordEntry, menu_bar::kDrill, menu_bar::kSentence,
                                   menu_bar::kExam, menu_bar::kDialog}) {
        const SoftKeyBarDescription* bar = FindProfileMenuBar(profile, id);
        ASSERT_TRUE(bar) << id;
        labels.push_back(bar->left.label);
        labels.push_back(bar->right.label);
        AddMenuLabels(bar->menu, labels);
    }
    for (const std::uint16_t id : {dialog_template::kListeningSettings, dialog_template::kDisplaySettings}) {
        const DialogDescription* plan = FindDialogTemplate(id, profile);
        ASSERT_TRUE(plan) << id;
        AddDialogLabels(*plan, labels);
    }

    Fixture f(GetParam());
    ASSERT_TRUE(f.host.ShowHelp(0));
    const QString page = f.host.Help()->toPlainText();
    for (const std::u16string_view label : labels) {
        const QString text = QString::fromUtf16(label.data(), static_cast<qsizetype>(label.size()));
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    }
    f.host.Help()->close();
}

INSTANTIATE_TEST_SUITE_P(Profiles, HelpPageNames, vane::testing::AllProfileIds(),
                         vane::testing::ProfileCaseName);

// The help is a window of the main window's, over it and within the screen,
// and Escape closes it as its close button does.
TEST(HelpWindowTest, BelongsToTheMainWindowFitsTheScreenAndClosesWithEscape) {
    Fixture f;
    f.host.ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.host.Window()));
    ASSERT_TRUE(f.host.ShowHelp(3));
    HelpWindow* help = f.host.Help();
    ASSERT_TRUE(help);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->parentWidget(), f.host.Window());
    const QRect available = help->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(help->geometry())) << help->geometry().width() << "x"
                                                      << help->geometry().height();
    EXPECT_TRUE(help->geometry().intersects(f.host.Window()->geometry()));

    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(f.Commands().empty());  // the program's Back key was not pressed

    ASSERT_TRUE(f.host.ShowHelp(3));
    EXPECT_TRUE(help->isVisible());
    QTest::keyClick(help, Qt::Key_Down);  // other keys still move the page
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->close());
    EXPECT_FALSE(help->isVisible());
}

TEST(ShellUnderTheProgram, HomeMenuOpensTheHelp) {
    ProgramOnQt program;
    ASSERT_TRUE(program.root.isValid());
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));

    SoftKeyBarWidget* bar = host.TopBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->LeftButton().text(), QStringLiteral("Lexivo"));
    EXPECT_EQ(bar->RightButton().text(), QStringLiteral("菜单"));
    QMenu* menu = bar->DropDownMenu();
    ASSERT_TRUE(menu);
    menu->popup(QPoint(0, 0));
    ActionNamed(*menu, QStringLiteral("帮助"))->trigger();
    menu->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Help() && host.Help()->isVisible(); }, kWaitMs));
    host.Help()->close();
    TearDownMainWindow(ctx);
}

}  // namespace
}  // namespace vane::qt
