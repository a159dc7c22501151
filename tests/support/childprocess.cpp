#include "childprocess.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    m_output = pipeEnds[0];
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
}

ChildProcess::~ChildProcess() {
    kill(SIGTERM);
    if (m_output >= 0)
        close(m_output);
}

void ChildProcess::kill(int signal) {
    if (m_pid > 0) {
        ::kill(m_pid, signal);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

std::string ChildProcess::readLine() {
    std::string line;
    char c;
    while (read(m_output, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

PrivateSessionBus::PrivateSessionBus()
    : m_daemon({"dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"}) {
    const std::string address = m_daemon.readLine();
    if (address.empty())
        throw std::runtime_error("dbus-daemon did not start");
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

VirtualDisplay::VirtualDisplay(int width, int height)
    : m_server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                std::to_string(width) + "x" + std::to_string(height) + "x24"}) {
    const std::string number = m_server.readLine();
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}
