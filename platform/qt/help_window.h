// The program's own help window: the help page shown at a topic.
#pragma once

#include <QTextBrowser>

namespace vane::qt {

class HelpWindow : public QTextBrowser {
public:
    HelpWindow();
    // Loads the page when needed and shows topic; false when the page is missing.
    bool ShowTopic(int topic);
};

}  // namespace vane::qt
