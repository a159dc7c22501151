#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// A helper program a test starts for itself (Xvfb, dbus-daemon, a stand-in service), with its
// standard output on a pipe; stopped with SIGTERM and reaped when the object goes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line the program writes, without its line break; empty when it closed its output.
    std::string readLine();
    // Sends the program signal and waits for it to end (so that it is gone, not a zombie).
    void kill(int signal);

private:
    pid_t m_pid = -1;
    int m_output = -1;
};

// A private D-Bus session bus for this test process: DBUS_SESSION_BUS_ADDRESS points at it.
// Services with an activation file (such as xfconfd) start on it with this process's environment.
class PrivateSessionBus {
public:
    PrivateSessionBus();

private:
    ChildProcess m_daemon;
};

// An Xvfb server on a display of its own, drawn from 100 to 899 away from :0 and the low numbers
// that real desktops and servers choosing the first free display take: DISPLAY points at it.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);

private:
    std::unique_ptr<ChildProcess> m_server;
};
