// keyvane driven by keys alone on the desktop host, in each keypad profile:
// the settings dialogs and the search prompt opened from their menus,
// confirmed with F1 (the stored byte read back from qel.cfg), cancelled with
// F2 and Back; a second start's path while the prompt is open; the soft
// keys and the star key while the dictionary's word-entry box has the focus,
// and the focus back in that box after a message box and the help.
// The golden pictures of the display settings with their bar are
// tests/golden/keypad_settings_<profile>.png; VANE_UPDATE_GOLDEN=1 rewrites
// them, to be looked at and committed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "core/commands.h"
#include "core/config_file.h"
#include "core/forwarded_path.h"
#include "course/course_ref.h"
#include "platform/qt/help_window.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/soft_key_bar.h"
#include "platform/qt/spin_list.h"
#include "platform/qt/word_entry_widget.h"
// The dictionary's state has a member named like Qt's "slots" keyword.
#pragma push_macro("slots")
#undef slots
#include "screens/dictionary/dictionary_state.h"
#pragma pop_macro("slots")
#include "tests/qt/box_watch.h"
#include "tests/qt/end_left_dialog.h"
#include "tests/qt/program_on_qt.h"
#include "tools/qelgen/dictionary_builder.h"
#include "tools/qelgen/listen_builder.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/text_builder.h"
#include "ui/dialog_templates.h"
#include "ui/selection_popup.h"

namespace vane::qt {
namespace {

constexpr int kWaitMs = 5000;

// Bytes of a mode's settings that the dialogs below change.
constexpr std::size_t kLineSpacingByte = 2;  // reading
constexpr std::size_t kRepeatsByte = 2;      // listening

// A key as the keyboard gives it: to the window, which hands it to its focus
// widget, or to the menu that is open.
void Press(QtHost& host, Qt::Key key) { QTest::keyClick(host.Window()->windowHandle(), key); }

void Type(QtHost& host, const QString& text) {
    for (const QChar c : text) QTest::keyClick(host.Window()->windowHandle(), c.toLatin1());
}

// Runs act on the dialog as soon as one is up, inside the dialog's own run;
// the keys act presses must have ended it.
void WhenDialogOpens(QtHost& host, std::function<void(ModalDialog&)> act) {
    auto* poll = new QTimer(host.Window());
    QObject::connect(poll, &QTimer::timeout, [poll, &host, act] {
        ModalDialog* dialog = host.TopDialog();
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        const EndLeftDialog guard{host};
        act(*dialog);
        EXPECT_TRUE(dialog->Ended()) << "the keys left the dialog open";
    });
    poll->start(5);
}

// F2 opens the menu of the bar shown; Down moves to the item and Enter
// chooses it. False when the menu does not open or has no such item.
bool ChooseFromMenu(QtHost& host, const QString& item) {
    Press(host, Qt::Key_F2);
    SoftKeyBarWidget* bar = host.TopBar();
    QMenu* menu = bar ? bar->DropDownMenu() : nullptr;
    if (menu == nullptr || !QTest::qWaitFor([&] { return menu->isVisible(); }, kWaitMs))
        return false;
    for (int step = 0; step <= menu->actions().size(); ++step) {
        Press(host, Qt::Key_Down);
        if (menu->activeAction() && menu->activeAction()->text() == item) {
            Press(host, Qt::Key_Return);
            return true;
        }
    }
    return false;
}

// The dialog is gone and the program has taken back its keys.
bool DialogClosed(QtHost& host) {
    return QTest::qWaitFor([&] { return host.TopDialog() == nullptr; }, kWaitMs);
}

std::u16string DevicePath(const std::string& name) {
    return u"\\My Documents\\Verbanta\\" + std::u16string(name.begin(), name.end());
}

// keyvane over a library of one reading course, one listening course with
// its companion audio and a dictionary chosen in qel.cfg.
class KeyvaneOnQt : public ::testing::TestWithParam<ProfileId> {
protected:
    KeyvaneOnQt() : program(GetParam()) {}

    void SetUp() override {
        ASSERT_TRUE(program.root.isValid());
        const std::filesystem::path folder = program.rootPath / "My Documents" / "Verbanta";
        std::filesystem::create_directories(folder);
        Write(folder / "read.qel", ReadingCourse().bytes);
        Write(folder / "listen.qel", ListeningCourse().bytes);
        Write(folder / "listen.mp3", qelgen::SilentMp3(100));
        Write(folder / "dict.qel", Dictionary().bytes);
        ASSERT_TRUE(OpenConfigFile(ctx(), u"\\My Documents\\"));
        CourseRef dictionary;
        ASSERT_TRUE(MakeCourseRef(DevicePath("dict.qel"), kCourseRefRecordSlot, dictionary));
        std::array<const CourseRef*, 4> chosen{&dictionary};
        auto block = AccessDictionarySelection(ctx());
        ASSERT_TRUE(block && AccessDictionarySelection(ctx(), *block, chosen));
        ASSERT_TRUE(program.SetUpAndShow());
    }
    void TearDown() override { TearDownMainWindow(ctx()); }

    AppContext& ctx() { return *program.ctx; }
    QtHost& host() { return program.host; }

    static void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static qelgen::Image ReadingCourse() {
        qelgen::CoursewarePlan plan;
        plan.title = u"Reading";
        qelgen::TextChapterPlan chapter;
        chapter.title = u"Fruit";
        chapter.sentences = {{u"Apples are red.", u"苹果是红的。"},
                             {u"Pears are green.", u"梨是绿的。"}};
        qelgen::TextCoursePlan course;
        course.chapters = {chapter};
        return qelgen::BuildTextCourse(plan, course);
    }

    static qelgen::Image ListeningCourse() {
        qelgen::CoursewarePlan plan;
        plan.courseType = kListeningScreen;
        plan.courseId = 2;
        plan.title = u"Listening";
        qelgen::ListenCoursePlan course;
        for (std::uint16_t i = 0; i < 2; ++i) {
            qelgen::ListenSentencePlan sentence;
            sentence.startTenths = static_cast<std::uint16_t>(10 * i);
            sentence.text = u"Sentence.";
            sentence.translation = u"句子";
            course.sentences.push_back(sentence);
        }
        return qelgen::BuildListenCourse(plan, course);
    }

    static qelgen::Image Dictionary() {
        qelgen::CoursewarePlan plan;
        plan.title = u"Dictionary";
        qelgen::DictionaryPlan dictionary;
        dictionary.bucketSize = 2;
        for (const char16_t* headword : {u"apple", u"apply", u"pear"}) {
            qelgen::DictWord word;
            word.headword = headword;
            word.fields.definitions = {headword};
            dictionary.words.push_back(word);
        }
        return qelgen::BuildDictionary(plan, dictionary);
    }

    // Opens a course of the library as a second start hands it over.
    bool Open(const std::string& name, int mode) {
        UiEvent forwarded;
        forwarded.kind = UiEventKind::ForwardedPath;
        forwarded.payload = EncodeForwardedPath(DevicePath(name));
        host().PostEvent(std::move(forwarded));
        return QTest::qWaitFor([&] { return ctx().screenMode == mode; }, kWaitMs);
    }

    // A byte of a mode's settings as qel.cfg holds it.
    int StoredByte(int mode, std::size_t byte) {
        std::ifstream config(program.rootPath / "My Documents" / "qel.cfg", std::ios::binary);
        config.seekg(static_cast<std::streamoff>(config::ModeSettingsOffset(mode) + byte));
        const int value = config.get();
        return config ? value : -1;
    }

    ProgramOnQt program;
};

// How a settings dialog is left, and whether its change is stored.
struct Closing {
    const char* name;
    Qt::Key key;
    bool stores;
};

constexpr Closing kClosings[] = {
    {"F2", Qt::Key_F2, false},
    {"Back", Qt::Key_Escape, false},
    {"F1", Qt::Key_F1, true},
};

TEST_P(KeyvaneOnQt, TheDisplaySettingsStoreOnlyWhatF1Confirms) {
    ASSERT_TRUE(Open("read.qel", kReadingScreen));
    for (const Closing& closing : kClosings) {
        SCOPED_TRACE(closing.name);
        const int before = StoredByte(kReadingScreen, kLineSpacingByte);
        int chosen = -1;
        WhenDialogOpens(host(), [&](ModalDialog& dialog) {
            auto* spacing = dynamic_cast<SpinList*>(dialog.Control(dialog_control::kLineSpacing));
            ASSERT_TRUE(spacing);
            // The dialog stands above its bar, whose keys the learner sees.
            SoftKeyBarWidget* bar = host().TopDialogBar();
            ASSERT_TRUE(bar && bar->isVisible());
            EXPECT_LE(dialog.geometry().bottom(), bar->geometry().top());
            EXPECT_EQ(bar->LeftButton().text(), QStringLiteral("确认"));
            EXPECT_EQ(bar->RightButton().text(), QStringLiteral("放弃"));
            Press(host(), before >= 4 ? Qt::Key_Left : Qt::Key_Right);
            chosen = spacing->Selection();
            Press(host(), closing.key);
        });
        ASSERT_TRUE(ChooseFromMenu(host(), QStringLiteral("设置")));
        ASSERT_TRUE(DialogClosed(host()));
        ASSERT_GE(chosen, 0);
        ASSERT_NE(chosen, before);
        EXPECT_EQ(StoredByte(kReadingScreen, kLineSpacingByte), closing.stores ? chosen : before);
        EXPECT_EQ(ctx().modeSettings[kLineSpacingByte], closing.stores ? chosen : before);
    }
}

TEST_P(KeyvaneOnQt, TheListeningSettingsStoreOnlyWhatF1Confirms) {
    ASSERT_TRUE(Open("listen.qel", kListeningScreen));
    for (const Closing& closing : kClosings) {
        SCOPED_TRACE(closing.name);
        const int before = StoredByte(kListeningScreen, kRepeatsByte);
        int chosen = -1;
        WhenDialogOpens(host(), [&](ModalDialog& dialog) {
            auto* repeats = dynamic_cast<SpinList*>(dialog.Control(dialog_control::kRepeatCount));
            ASSERT_TRUE(repeats);
            // Nothing has the focus at first: the large-font box, then the repeats.
            Press(host(), Qt::Key_Down);
            Press(host(), Qt::Key_Down);
            Press(host(), before >= 8 ? Qt::Key_Left : Qt::Key_Right);
            chosen = repeats->Selection();
            Press(host(), closing.key);
        });
        ASSERT_TRUE(ChooseFromMenu(host(), QStringLiteral("设置")));
        ASSERT_TRUE(DialogClosed(host()));
        ASSERT_GE(chosen, 0);
        ASSERT_NE(chosen, before);
        EXPECT_EQ(StoredByte(kListeningScreen, kRepeatsByte), closing.stores ? chosen : before);
    }
}

// The search prompt: Back deletes in its edit from the moment it opens,
// F2 cancels and F1 sends the search.
TEST_P(KeyvaneOnQt, TheSearchPromptIsSentWithF1AndCancelledWithF2) {
    ASSERT_TRUE(Open("read.qel", kReadingScreen));
    QString typed;
    WhenDialogOpens(host(), [&](ModalDialog& dialog) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.Control(dialog_control::kInput));
        ASSERT_TRUE(edit);
        Type(host(), QStringLiteral("redx"));
        Press(host(), Qt::Key_Escape);
        typed = edit->text();
        Press(host(), Qt::Key_F2);
    });
    ASSERT_TRUE(ChooseFromMenu(host(), QStringLiteral("搜索")));
    ASSERT_TRUE(DialogClosed(host()));
    EXPECT_EQ(typed, QStringLiteral("red"));
    ASSERT_TRUE(ctx().selectionPopup);
    EXPECT_EQ(ctx().selectionPopup->kind, kSearchList);
    EXPECT_EQ(ctx().selectionPopup->rowCount, 0) << "a cancelled prompt searches nothing";

    // The search list's own menu opens the prompt again; F1 sends it.
    WhenDialogOpens(host(), [&](ModalDialog&) {
        Type(host(), QStringLiteral("red"));
        Press(host(), Qt::Key_F1);
    });
    ASSERT_TRUE(ChooseFromMenu(host(), QStringLiteral("章节搜索")));
    ASSERT_TRUE(DialogClosed(host()));
    ASSERT_TRUE(ctx().selectionPopup);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctx().selectionPopup->rowCount == 1; }, kWaitMs));
}

// A second start hands over a path while the prompt is open, and Back
// empties the edit: the prompt stays open, F2 still ends it, and the path
// opens afterwards.
TEST_P(KeyvaneOnQt, ASecondStartDuringThePromptLeavesAWayOut) {
    ASSERT_TRUE(Open("read.qel", kReadingScreen));
    QString left;
    bool stillOpen = false;
    WhenDialogOpens(host(), [&](ModalDialog& dialog) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.Control(dialog_control::kInput));
        ASSERT_TRUE(edit);
        Type(host(), QStringLiteral("12"));
        UiEvent forwarded;
        forwarded.kind = UiEventKind::ForwardedPath;
        forwarded.payload = EncodeForwardedPath(DevicePath("listen.qel"));
        host().PostRaise();
        host().PostEvent(std::move(forwarded));
        QTest::qWait(50);
        for (int i = 0; i < 4; ++i) Press(host(), Qt::Key_Escape);
        left = edit->text();
        stillOpen = host().TopDialog() == &dialog;
        Press(host(), Qt::Key_F2);
    });
    ASSERT_TRUE(ChooseFromMenu(host(), QStringLiteral("搜索")));
    ASSERT_TRUE(DialogClosed(host()));
    EXPECT_EQ(left, QString());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctx().screenMode == kListeningScreen; }, kWaitMs));
}

// F2 opens the screen's menu on its first item, highlighted, and the OK key
// chooses that item at once: here the reading screen's "选课件", which lists
// the library's courses.
TEST_P(KeyvaneOnQt, TheMenuOpensOnItsFirstItemWhichOkChooses) {
    ASSERT_TRUE(Open("read.qel", kReadingScreen));
    Press(host(), Qt::Key_F2);
    SoftKeyBarWidget* bar = host().TopBar();
    ASSERT_TRUE(bar && bar->DropDownMenu());
    QMenu* menu = bar->DropDownMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, kWaitMs));
    const QAction* highlighted = menu->activeAction();
    EXPECT_TRUE(highlighted) << "the menu opened with nothing highlighted";
    if (highlighted) EXPECT_EQ(highlighted->text(), QStringLiteral("选课件"));

    Press(host(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, kWaitMs)) << "OK left the menu open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx().selectionPopup != nullptr; }, kWaitMs));
    EXPECT_LT(ctx().selectionPopup->kind, kChapterList) << "not a list of courses";
}

// The command slot of the dictionary, with the commands it received kept.
std::vector<CommandId>* commandsSeen = nullptr;
int (*dictionaryCommand)(AppContext&, CommandId) = nullptr;
int RecordCommand(AppContext& ctx, CommandId id) {
    if (commandsSeen) commandsSeen->push_back(id);
    return dictionaryCommand(ctx, id);
}

TEST_P(KeyvaneOnQt, SoftKeysAndTheStarKeyWorkWhileTheWordEntryBoxHasTheFocus) {
    Press(host(), Qt::Key_F1);  // the home screen's left key: the dictionary
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx().screenMode == kDictionaryScreen; }, kWaitMs));
    QLineEdit* box = host().WordEntry();
    ASSERT_TRUE(box);
    ASSERT_EQ(host().Window()->focusWidget(), box);
    Type(host(), QStringLiteral("ap"));
    EXPECT_EQ(box->text(), QStringLiteral("ap"));

    std::vector<CommandId> commands;
    commandsSeen = &commands;
    dictionaryCommand = ctx().handlers.command;
    ctx().handlers.command = RecordCommand;
    Press(host(), Qt::Key_Asterisk);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !commands.empty(); }, kWaitMs));
    EXPECT_EQ(commands, std::vector<CommandId>{cmd::kLookUp});
    EXPECT_EQ(box->text(), QStringLiteral("ap")) << "the star key typed into the box";
    ctx().handlers.command = dictionaryCommand;
    commandsSeen = nullptr;

    // F2: the dictionary's menu; Back closes it; F1 goes back home.
    Press(host(), Qt::Key_F2);
    SoftKeyBarWidget* bar = host().TopBar();
    ASSERT_TRUE(bar && bar->DropDownMenu());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->DropDownMenu()->isVisible(); }, kWaitMs));
    EXPECT_EQ(bar->DropDownMenu()->actions().front()->text(), QStringLiteral("发声"));
    Press(host(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->DropDownMenu()->isVisible(); }, kWaitMs));
    EXPECT_EQ(box->text(), QStringLiteral("ap"));
    Press(host(), Qt::Key_F1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctx().screenMode == kHomeScreen; }, kWaitMs));
}

// Back with the caret at the start of the typed word has nothing to erase
// there: it goes on, from the entry view to the word list, from the list
// home. Inside the word it erases the character before the caret.
TEST_P(KeyvaneOnQt, BackWithNothingBeforeTheCaretGoesOn) {
    Press(host(), Qt::Key_F1);  // the home screen's left key: the dictionary
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx().screenMode == kDictionaryScreen; }, kWaitMs));
    QLineEdit* box = host().WordEntry();
    ASSERT_TRUE(box);
    Type(host(), QStringLiteral("apx"));
    Press(host(), Qt::Key_Left);
    Press(host(), Qt::Key_Escape);
    EXPECT_EQ(box->text(), QStringLiteral("ax"));
    Press(host(), Qt::Key_Right);
    Press(host(), Qt::Key_Escape);
    ASSERT_EQ(box->text(), QStringLiteral("a"));
    Type(host(), QStringLiteral("pple"));
    Press(host(), Qt::Key_Return);  // the entry view of the word
    const auto backAtTheStart = [&] {
        for (int left = box->cursorPosition(); left > 0; --left) Press(host(), Qt::Key_Left);
        ASSERT_EQ(box->cursorPosition(), 0);
        Press(host(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    };

    // From the entry view Back never goes home at once: the second Back
    // reaches home only when the first went back to the list.
    backAtTheStart();
    EXPECT_EQ(ctx().screenMode, kDictionaryScreen);
    EXPECT_EQ(box->text(), QStringLiteral("apple"));
    backAtTheStart();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctx().screenMode == kHomeScreen; }, kWaitMs))
        << "Back with the caret at the start did nothing";
}

// Back with a character before the caret erases it, the first letter of
// the word and the last one too, and the word list or the entry view stays.
TEST_P(KeyvaneOnQt, BackAfterACharacterErasesItAndStays) {
    struct EraseCase {
        const char* name;
        QString typed;
        bool entryView;  // Enter shows the typed word's entry first
        int caret;
        QString left;
    };
    const EraseCase cases[] = {
        {"the only letter, in the list", QStringLiteral("a"), false, 1, QString()},
        {"the first letter, in the list", QStringLiteral("ap"), false, 1, QStringLiteral("p")},
        {"the first letter, in the entry view", QStringLiteral("apple"), true, 1, QStringLiteral("pple")},
        {"the end, in the entry view", QStringLiteral("apple"), true, 5, QStringLiteral("appl")},
    };
    Press(host(), Qt::Key_F1);  // the home screen's left key: the dictionary
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx().screenMode == kDictionaryScreen; }, kWaitMs));
    for (const EraseCase& c : cases) {
        SCOPED_TRACE(c.name);
        host().SetWordEntryText(u"");  // each case types into an empty box
        QLineEdit* box = host().WordEntry();
        ASSERT_TRUE(box);
        Type(host(), c.typed);
        if (c.entryView) {
            Press(host(), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ctx().dictionary->listMode; }, kWaitMs));
        }
        for (int left = box->cursorPosition(); left > c.caret; --left) Press(host(), Qt::Key_Left);
        ASSERT_EQ(box->cursorPosition(), c.caret);
        Press(host(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_EQ(static_cast<int>(ctx().screenMode), kDictionaryScreen) << "Back went home";
        EXPECT_EQ(host().WordEntryText(), c.left.toStdU16String());
        EXPECT_EQ(box->cursorPosition(), c.caret - 1);
    }
}

// Without a window manager nothing but the program gives the window the
// activation back when a box or the help closes: after each, the word-entry
// box has the focus again, and with it its caret.
TEST_P(KeyvaneOnQt, TheWordEntryBoxHasTheFocusBackAfterABoxAndTheHelp) {
    Press(host(), Qt::Key_F1);  // the home screen's left key: the dictionary
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx().screenMode == kDictionaryScreen; }, kWaitMs));
    QLineEdit* word = host().WordEntry();
    ASSERT_TRUE(word);
    const auto focusBack = [&] {
        return QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == host().Window() && word->hasFocus(); }, kWaitMs);
    };
    ASSERT_TRUE(focusBack());

    bool answered = false;
    const BoxWatch watch([&](QMessageBox& box) {
        QTest::keyClick(box.windowHandle(), Qt::Key_F1);
        answered = !box.isVisible();
    });
    ASSERT_TRUE(ChooseFromMenu(host(), QStringLiteral("查不到?")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.Count() == 1; }, kWaitMs));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(focusBack()) << "after the box";

    ASSERT_TRUE(ChooseFromMenu(host(), QStringLiteral("帮助")));
    HelpWindow* help = host().Help();
    ASSERT_TRUE(help);
    ASSERT_TRUE(QTest::qWaitFor([&] { return help->isActiveWindow(); }, kWaitMs));
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(focusBack()) << "after the help";
}

// The display settings as the learner sees them, their bar below.
TEST_P(KeyvaneOnQt, TheDisplaySettingsWithTheirBarMatchTheGolden) {
    ASSERT_TRUE(Open("read.qel", kReadingScreen));
    QImage shot;
    WhenDialogOpens(host(), [&](ModalDialog&) {
        QTest::qWait(20);
        shot = host().Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        Press(host(), Qt::Key_F2);
    });
    ASSERT_TRUE(ChooseFromMenu(host(), QStringLiteral("设置")));
    ASSERT_TRUE(DialogClosed(host()));
    ASSERT_FALSE(shot.isNull());
    const QString path = QStringLiteral(VANE_GOLDEN_DIR "/keypad_settings_%1.png")
                             .arg(QString::fromUtf8(ctx().profile->name.data(),
                                                       static_cast<qsizetype>(ctx().profile->name.size())));
    const char* update = std::getenv("VANE_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(shot.save(path));
        return;
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << path.toStdString() << " is missing; VANE_UPDATE_GOLDEN=1 writes it";
    ASSERT_EQ(golden.size(), shot.size());
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != golden.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KeyvaneOnQt,
                         ::testing::Values(ProfileId::QvgaSmartphone, ProfileId::Landscape,
                                           ProfileId::Small),
                         [](const auto& info) { return std::string(GetProfile(info.param).name); });

}  // namespace
}  // namespace vane::qt
