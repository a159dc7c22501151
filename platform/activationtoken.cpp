/*
 * Hands the focus on by the kind of Qt platform: on Wayland, a private event queue and a wrapped
 * display proxy let the registry bind xdg_activation_v1, a token is given the seat serial and the
 * window's surface where Qt supplies them, and round trips repeat until the token listener fills
 * in the shared WaylandActivation. On xcb, a startup id is built from the process id, the host
 * name, a per-process counter and the X server's user time. Any other platform gets an empty
 * string.
 */
#include "activationtoken.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <unistd.h>
#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"

#include <cstring>

namespace {

// What the registry listener and the token's listener learn, on a queue of their own.
struct WaylandActivation {
    // Set by OnGlobal when the registry announces the interface; if it stays null, WaylandToken
    // skips the token request and returns an empty token.
    xdg_activation_v1* activation = nullptr;
    QString token;
    // The condition of WaylandToken's round-trip loop, which goes on until OnToken sets it.
    bool done = false;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    // Binds version 1 whatever version is advertised; every other global is ignored.
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        static_cast<WaylandActivation*>(data)->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    }
}

// The listener needs both callbacks; removals are ignored while this short-lived registry lives.
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemoved};

// The token text is copied into the state, and done ends the waiting loop.
void OnToken(void* data, xdg_activation_token_v1*, const char* token) {
    auto* state = static_cast<WaylandActivation*>(data);
    state->token = QString::fromUtf8(token);
    state->done = true;
}

const xdg_activation_token_v1_listener kTokenListener{OnToken};

// Asks the compositor for a token on an event queue of its own, so that nothing of Qt's own
// traffic is dispatched here; the compositor answers within the round trips.
QString WaylandToken(QPlatformNativeInterface& native, QWindow* window) {
    auto* display = static_cast<wl_display*>(native.nativeResourceForIntegration("wl_display"));
    if (display == nullptr)
        return {};
    // Objects made through the wrapper belong to this queue, so wl_display_roundtrip_queue
    // dispatches only these events and none of those on Qt's default queue.
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    WaylandActivation state;
    wl_registry_add_listener(registry, &kRegistryListener, &state);
    // One round trip delivers the registry's announcements, so afterwards activation is either
    // bound or absent.
    wl_display_roundtrip_queue(display, queue);
    if (state.activation != nullptr) {
        xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(state.activation);
        xdg_activation_token_v1_add_listener(token, &kTokenListener, &state);
        // Qt hands the serial as a pointer value, so it is cast back to an integer; serial and
        // seat are only sent together.
        const auto serial =
            static_cast<uint32_t>(reinterpret_cast<quintptr>(native.nativeResourceForIntegration("serial")));
        auto* seat = static_cast<wl_seat*>(native.nativeResourceForIntegration("wl_seat"));
        if (serial != 0 && seat != nullptr)
            xdg_activation_token_v1_set_serial(token, serial, seat);
        // Without a platform window (handle() null) there is no surface to ask for.
        if (window != nullptr && window->handle() != nullptr) {
            if (auto* surface = static_cast<wl_surface*>(native.nativeResourceForWindow("surface", window)))
                xdg_activation_token_v1_set_surface(token, surface);
        }
        xdg_activation_token_v1_commit(token);
        // -1 is a display error: the loop ends with done false and the token still empty.
        while (!state.done && wl_display_roundtrip_queue(display, queue) != -1) {
        }
        // Proxies are destroyed before the queue they are on, which is destroyed last.
        xdg_activation_token_v1_destroy(token);
        xdg_activation_v1_destroy(state.activation);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return state.token;
}

// The startup notification id of the freedesktop protocol: unique, ending in _TIME and the X
// server's time of the user's last input, which the window manager compares with its own.
QString X11StartupId(QPlatformNativeInterface& native) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    // appusertime is tried first, with apptime as the fallback; zero from both means no time, and
    // then no id.
    auto time = static_cast<quint32>(
        reinterpret_cast<quintptr>(native.nativeResourceForScreen("appusertime", screen)));
    if (time == 0)
        time = static_cast<quint32>(
            reinterpret_cast<quintptr>(native.nativeResourceForScreen("apptime", screen)));
    if (time == 0)
        return {};
    // Numbers ids within this process, starting at 1, so two requests in the same process differ.
    static int count = 0;
    char host[256] = {};
    // Passing one byte less than the zeroed buffer keeps a terminator even if the name is cut
    // short.
    gethostname(host, sizeof host - 1);
    return QStringLiteral("orviascape-%1-%2-%3_TIME%4")
        .arg(getpid())
        .arg(QString::fromLocal8Bit(host))
        .arg(++count)
        .arg(time);
}

} // namespace

QString ActivationToken(QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr)
        return {};
    const QString platform = QGuiApplication::platformName();
    // startsWith also accepts platform names that begin with "wayland" and go on, such as
    // "wayland-egl".
    if (platform.startsWith(QLatin1String("wayland")))
        return WaylandToken(*native, window);
    if (platform == QLatin1String("xcb"))
        return X11StartupId(*native);
    return {};
}
