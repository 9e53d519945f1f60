// The whole program on the desktop host, wired as main() wires it, over a
// fresh device root that holds "\My Documents" and an empty qel.cfg, in a
// screen profile.
// SetUpMainWindow is the test's to call.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/qt/qt_host.h"

namespace vane::qt {

// With VANE_SHOT_DIR set, the window is kept as NAME there to be looked at.
inline void KeepShot(QWidget& window, const std::string& name) {
    const char* folder = std::getenv("VANE_SHOT_DIR");
    if (!folder) return;
    window.grab().save(QDir(QString::fromUtf8(folder)).filePath(QString::fromStdString(name)));
}

struct ProgramOnQt {
    QTemporaryDir root;  // the test checks root.isValid()
    std::filesystem::path rootPath{root.path().toStdString()};
    posix::PosixFileSystem files{posix::DevicePathMap({rootPath, {}})};
    posix::PosixClock clock;
    const Settings settings;
    const ScreenProfile& profile;
    QtHost host;
    std::unique_ptr<AppContext> ctx = std::make_unique<AppContext>();

    // scale 0: the largest the screen takes.
    explicit ProgramOnQt(ProfileId profileId = ProfileId::QvgaPocketPc, int scale = 0)
        : profile(GetProfile(profileId)), host(profile, files, clock, scale) {
        std::error_code ignored;
        std::filesystem::create_directories(rootPath / "My Documents", ignored);
        // A qel.cfg from an earlier run, so that start-up opens no dictionary
        // list (which, with no courseware, warns in a box that waits).
        std::string config(config::kSize, '\0');
        config[0] = static_cast<char>(config::kMarker);
        std::ofstream(rootPath / "My Documents" / "qel.cfg", std::ios::binary) << config;
        ctx->host = &host;
        ctx->profile = &profile;
        ctx->settings = &settings;
        host.SetEventSink([context = ctx.get()](const UiEvent& event) {
            return HandleMainWindowMessage(*context, event);
        });
    }

    // Sets the program up and shows its window; false when either failed.
    bool SetUpAndShow() {
        if (!root.isValid() || !SetUpMainWindow(*ctx, u"")) return false;
        host.ShowMainWindow();
        return QTest::qWaitForWindowExposed(host.Window());
    }
};

}  // namespace vane::qt
