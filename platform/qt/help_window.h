// The program's own help window: the help page shown at a topic, in a window
// that belongs to the main window.
#pragma once

#include <QTextBrowser>

#include "profiles/screen_profile.h"

namespace vane::qt {

class HelpWindow : public QTextBrowser {
public:
    // owner: the main window; the help goes with it (minimised, closed, kept
    // above it by the window manager). The page is the edition's.
    HelpWindow(QWidget* owner, Edition edition);
    // Loads the page when needed and shows topic over the owner, within the
    // screen; false when the page is missing.
    bool ShowTopic(int topic);

protected:
    // Escape closes the help, as its window's close button does.
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the help gives the owner the activation.
    void closeEvent(QCloseEvent* event) override;

private:
    // The owner's place and size, cut to the screen's available area.
    void FitOverOwner();

    QString page_;  // the resource path of the help page
};

}  // namespace vane::qt
