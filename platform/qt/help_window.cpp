#include "platform/qt/help_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>

namespace vane::qt {
namespace {

// Compiled into the program from resources/help: each edition's help
// describes its own input, the stylus or the keys.
QString HelpPage(Edition edition) {
    return QString::fromLatin1(edition == Edition::Smartphone ? ":/help/keypad/verbanta.htm"
                                                              : ":/help/verbanta.htm");
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner, Edition edition)
    : QTextBrowser(owner), page_(HelpPage(edition)) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("帮助"));
    // Only the page's own anchors are followed; nothing is fetched from outside.
    setOpenExternalLinks(false);
    // Lines break only where the Unicode line-break rules allow, which keep a
    // closing mark with the character before it. The default also cuts a run
    // wider than the line (a narrowed window) anywhere, "Url" / "）。"; such a
    // run now overflows and the window scrolls sideways instead.
    setWordWrapMode(QTextOption::WordWrap);
}

bool HelpWindow::ShowTopic(int topic) {
    if (!QFile::exists(page_)) return false;
    const QUrl page(QStringLiteral("qrc") + page_);
    if (source() != page) setSource(page);
    if (!isVisible()) FitOverOwner();
    show();
    scrollToAnchor(QString::number(topic));
    raise();
    activateWindow();
    return true;
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    // Unless the learner has gone to another program: without a window
    // manager nothing else would, the keys would reach the owner only while
    // the pointer lies over it, and its focused control would show no caret.
    const bool inFront = QApplication::activeWindow() != nullptr;
    QTextBrowser::closeEvent(event);
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (inFront && event->isAccepted() && owner != nullptr && owner->isVisible() && !owner->isMinimized())
        owner->activateWindow();
}

void HelpWindow::FitOverOwner() {
    if (parentWidget() == nullptr) return;
    const QWidget* owner = parentWidget()->window();
    QRect area = owner->geometry();
    const QScreen* screen = owner->screen();
    if (screen != nullptr) {
        const QRect available = screen->availableGeometry();
        area.setSize(area.size().boundedTo(available.size()));
        area.moveLeft(
            std::clamp(area.left(), available.left(), available.right() - area.width() + 1));
        area.moveTop(
            std::clamp(area.top(), available.top(), available.bottom() - area.height() + 1));
    }
    setGeometry(area);
}

}  // namespace vane::qt
