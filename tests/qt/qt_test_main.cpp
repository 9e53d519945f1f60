// The Qt tests share one application object, on the offscreen platform
// unless the caller chose another. The program registers its file types at
// every start: here into a data folder of the run's own, never the user's.
#include <stdlib.h>

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char dataHome[] = "/tmp/vane-xdg-data-XXXXXX";
    if (::mkdtemp(dataHome) == nullptr) return 1;
    ::setenv("XDG_DATA_HOME", dataHome, 1);
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataHome, ignored);
    return result;
}
