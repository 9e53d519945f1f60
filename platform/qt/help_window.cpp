#include "platform/qt/help_window.h"

#include <QFile>
#include <QUrl>

namespace vane::qt {
namespace {

// Compiled into the program from resources/help.
constexpr char kHelpPage[] = ":/help/verbanta.htm";

}  // namespace

HelpWindow::HelpWindow() {
    setWindowTitle(QStringLiteral("帮助"));
    // Only the page's own anchors are followed; nothing is fetched from outside.
    setOpenExternalLinks(false);
    resize(480, 600);
}

bool HelpWindow::ShowTopic(int topic) {
    if (!QFile::exists(QString::fromLatin1(kHelpPage))) return false;
    const QUrl page(QStringLiteral("qrc") + QString::fromLatin1(kHelpPage));
    if (source() != page) setSource(page);
    scrollToAnchor(QString::number(topic));
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace vane::qt
