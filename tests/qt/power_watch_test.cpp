// The power watch on a private message bus that stands in for the system bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/qt/qt_host.h"

namespace vane::qt {
namespace {

// A message bus of our own, open to every client of this user.
class PrivateBus {
public:
    // Any failure, from a missing daemon to no address within 5 s, leaves the address empty, which
    // the test reads as a skip.
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty() || !folder_.isValid()) return;
        const QString config = folder_.filePath("bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC "
                       "\"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\" "
                       "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(folder_.filePath("socket"))
                       .toUtf8());
        file.close();
        // With --nofork the daemon stays this process's child, so terminate in the destructor
        // reaches it, and --print-address puts its address on the first line of its output.
        process_.start(daemon, {"--config-file=" + config, "--nofork", "--print-address"});
        if (!process_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        process_.terminate();
        process_.waitForFinished(5000);
    }

    const QString& Address() const { return address_; }

private:
    // Declared first, so the folder holding the socket and config is removed only after the daemon
    // process has been stopped.
    QTemporaryDir folder_;
    QProcess process_;
    QString address_;
};

// The signal carries logind's path and interface, but the watch can tell senders apart only by
// which connection sent it.
void EmitPrepareForSleep(QDBusConnection& from, bool starting) {
    QDBusMessage signal = QDBusMessage::createSignal(
        "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    signal << starting;
    ASSERT_TRUE(from.send(signal));
}

TEST(PowerWatchTest, SuspendFromLogindPostsAPowerTransition) {
    PrivateBus bus;
    if (bus.Address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available";
    // The program's system bus is ours for this process.
    ASSERT_TRUE(qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().toUtf8()));

    // A named connection that owns org.freedesktop.login1 plays logind; the stranger sends the
    // same signal without owning that name.
    QDBusConnection logind = QDBusConnection::connectToBus(bus.Address(), "logind");
    ASSERT_TRUE(logind.isConnected());
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    QDBusConnection stranger = QDBusConnection::connectToBus(bus.Address(), "stranger");
    ASSERT_TRUE(stranger.isConnected());

    posix::PosixFileSystem files{posix::DevicePathMap({})};
    posix::PosixClock clock;
    QtHost host(GetProfile(ProfileId::QvgaPocketPc), files, clock);
    std::vector<UiEvent> events;
    // Only power transitions are kept, so anything else the host posts while starting up does not
    // disturb the counts below.
    host.SetEventSink([&events](const UiEvent& event) {
        if (event.kind == UiEventKind::PowerTransition) events.push_back(event);
        return 1;
    });
    host.StartPowerWatch();

    // The resume, and anyone but logind, change nothing; a suspend arrives once.
    EmitPrepareForSleep(logind, false);
    EmitPrepareForSleep(stranger, true);
    EmitPrepareForSleep(logind, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.empty(); }, 5000));
    // The three signals come from two connections whose delivery order is not fixed, so a short
    // wait lets a late stranger signal show up as a second event.
    QTest::qWait(200);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].a, kPowerStateSuspend);

    // Once the watch is stopped, a real suspend from logind must post nothing within the next 300
    // ms.
    host.StopPowerWatch();
    EmitPrepareForSleep(logind, true);
    QTest::qWait(300);
    EXPECT_EQ(events.size(), 1u);

    // Closing both named connections here ends them before the private bus's destructor stops the
    // daemon.
    QDBusConnection::disconnectFromBus("logind");
    QDBusConnection::disconnectFromBus("stranger");
}

}  // namespace
}  // namespace vane::qt
