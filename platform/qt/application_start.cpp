#include "platform/qt/application_start.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QtGlobal>

namespace vane::qt {
namespace {

// What the toolkit said while it started, held back until it is known to
// have found a display. A message handler takes no context: this is the one
// the handler installed by StartApplication uses, for that call only.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

struct StartState {
    const std::string* programName = nullptr;
    std::vector<HeldMessage> held;
};
StartState* gStarting = nullptr;

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : "";
}

// Names the display asked for, so that the line says what to mend.
std::string DisplayAskedFor() {
    const std::string platform = EnvironmentValue("QT_QPA_PLATFORM");
    const std::string x = EnvironmentValue("DISPLAY");
    const std::string wayland = EnvironmentValue("WAYLAND_DISPLAY");
    std::string asked;
    if (!platform.empty()) asked += "QT_QPA_PLATFORM=" + platform + ", ";
    asked += x.empty() ? "DISPLAY is not set" : "DISPLAY=" + x;
    if (!wayland.empty()) asked += ", WAYLAND_DISPLAY=" + wayland;
    return asked;
}

// A fatal message while the application object starts means that no
// platform could be opened: the toolkit would abort next.
void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: no display could be opened (%s)\n",
                     gStarting->programName->c_str(), DisplayAskedFor().c_str());
        std::fflush(stderr);
        // Nothing to close or save yet; no destructor may run inside the
        // half-made application object.
        std::_Exit(1);
    }
    gStarting->held.push_back(
        {type, context.category != nullptr ? context.category : "", text});
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(const std::string& programName, int& argc,
                                               char** argv) {
    StartState state;
    state.programName = &programName;
    gStarting = &state;
    const QtMessageHandler previous = qInstallMessageHandler(HoldWhileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    gStarting = nullptr;
    for (const HeldMessage& message : state.held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previous(message.type, context, message.text);
    }
    return app;
}

}  // namespace vane::qt
