// Linked into the start-up benchmark's child programs: ends the process as
// soon as its first frame is on the window. An application-wide event filter
// sees the first paint of a shown window; a call queued behind that paint
// runs once the whole window has been painted and handed to the platform,
// prints "first-frame WIDTH HEIGHT PEAK_KB" (the window's size and the
// process's peak resident memory) and leaves at once, so that nothing after
// the first frame is measured. The peak is the process's own: what the
// parent's wait4 reports also counts the parent's memory at the spawn.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// VmHWM of /proc/self/status, in kilobytes; 0 when it cannot be read.
long PeakResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    long kb = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (seen_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isVisible()) return false;
        seen_ = true;
        const QWidget* window = widget->window();
        const int width = window->width();
        const int height = window->height();
        QMetaObject::invokeMethod(
            this,
            [width, height] {
                std::printf("first-frame %d %d %ld\n", width, height, PeakResidentKb());
                std::fflush(stdout);
                ::_exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool seen_ = false;
};

void InstallFirstFrameWatch() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameWatch(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameWatch)
