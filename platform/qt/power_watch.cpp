/*
 * Turns logind's PrepareForSleep signal on the system bus into a suspend PowerTransition event
 * handed to the post callback. The constructor subscribes and the destructor unsubscribes,
 * matching on the same service, path, interface, signal and slot.
 */
#include "platform/qt/power_watch.h"

#include <utility>

#include <QDBusConnection>

namespace vane::qt {

namespace {

constexpr char kService[] = "org.freedesktop.login1";
constexpr char kPath[] = "/org/freedesktop/login1";
constexpr char kInterface[] = "org.freedesktop.login1.Manager";
constexpr char kSignal[] = "PrepareForSleep";

}  // namespace

PowerWatch::PowerWatch(Post post) : post_(std::move(post)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    // With no system bus the watch stays silent and connected_ stays false, so the destructor
    // skips the disconnect.
    if (!bus.isConnected()) return;
    connected_ = bus.connect(kService, kPath, kInterface, kSignal, this,
                             SLOT(OnPrepareForSleep(bool)));
}

PowerWatch::~PowerWatch() {
    if (connected_) {
        QDBusConnection::systemBus().disconnect(kService, kPath, kInterface, kSignal, this,
                                                SLOT(OnPrepareForSleep(bool)));
    }
}

void PowerWatch::OnPrepareForSleep(bool starting) {
    // The signal comes again with false after the resume; only the way down matters.
    if (!starting) return;
    UiEvent event;
    event.kind = UiEventKind::PowerTransition;
    event.a = kPowerStateSuspend;
    post_(std::move(event));
}

}  // namespace vane::qt
