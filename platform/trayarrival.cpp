/*
 * Detects a system tray in two ways: an X11 selection owner, or a StatusNotifierItem host reported
 * by the session bus's watcher. SystemTrayPresent asks both at once and can block up to two
 * seconds on the bus. TrayArrival asks again on a three-second timer: the X11 way directly, and
 * the bus way asynchronously with one question open at a time. It stops the timer before it emits
 * arrived.
 */
#include "trayarrival.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>

#include <X11/Xlib.h>

#include <string>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// The question whether a host is registered: the watcher's property IsStatusNotifierHostRegistered.
QDBusMessage HostQuestion() {
    QDBusMessage question = QDBusMessage::createMethodCall(
        kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // Properties.Get takes an interface name and a property name; the watcher's service name is
    // passed as the interface name.
    question << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    return question;
}

bool SaysHostRegistered(const QDBusMessage& answer) {
    // Anything but a reply carrying a true value, such as an error reply or a timed-out call,
    // counts as no host.
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
           qvariant_cast<QDBusVariant>(answer.arguments().constFirst()).variant().toBool();
}

bool StatusNotifierHostPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The watcher must be registered before the blocking call is made, and that call waits at most
    // 2000 ms.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcherService))
        return false;
    return SaysHostRegistered(bus.call(HostQuestion(), QDBus::Block, 2000));
}

// An X11 tray owns the selection _NET_SYSTEM_TRAY_S<screen> (the freedesktop system tray protocol).
bool X11TrayPresent() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The X11 interface is null when the application does not run on X11, for example on Wayland,
    // and then no X11 tray is reported.
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr)
        return false;
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    const Atom atom = XInternAtom(display, selection.c_str(), False);
    return atom != None && XGetSelectionOwner(display, atom) != None;
}

} // namespace

bool SystemTrayPresent() {
    return X11TrayPresent() || StatusNotifierHostPresent();
}

TrayArrival::TrayArrival(QObject* parent) : QObject(parent) {
    m_look.setInterval(3000);
    connect(&m_look, &QTimer::timeout, this, &TrayArrival::Look);
    m_look.start();
}

void TrayArrival::Look() {
    if (X11TrayPresent()) {
        Arrive();
        return;
    }
    // Asked without waiting: a watcher that hangs must not hold the window.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A tick that comes while the previous question is still open is skipped, so a slow watcher
    // never gets several questions at once.
    if (m_asking || !bus.isConnected())
        return;
    m_asking = true;
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(HostQuestion(), 2000), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        m_asking = false;
        // The reply may arrive after the X11 branch has already called Arrive; the isActive check
        // keeps arrived from being sent twice.
        if (m_look.isActive() && SaysHostRegistered(done->reply()))
            Arrive();
    });
}

void TrayArrival::Arrive() {
    // Stopping the timer first makes this the last Look to run.
    m_look.stop();
    emit arrived();
}
