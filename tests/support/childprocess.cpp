/*
 * Starts helper processes for tests: ChildProcess forks, runs a program with its stdout on a pipe,
 * and lets the parent read that output line by line. On destruction it sends SIGTERM and reaps the
 * child. PrivateSessionBus and VirtualDisplay each start a server this way, read its first line,
 * and export the bus address or display number into this process's environment, so code run later
 * in this process uses them.
 */
#include "childprocess.h"

#include <csignal>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid == 0) {
        // In the child, stdout goes to the pipe's write end; both original ends are then closed.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit skips atexit handlers and stream flushing copied from the parent; 127 marks a
        // failed exec.
        _exit(127);
    }
    // The parent must drop its write end, or readLine would never see end of file once the child
    // exits.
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
        // Reaping prevents a zombie; m_pid = -1 makes a later call, as from the destructor, do
        // nothing.
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

std::string ChildProcess::readLine() {
    std::string line;
    char c;
    // Reading one byte at a time consumes nothing past the newline. End of file or an error
    // returns the partial line, or an empty string if nothing was read.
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

VirtualDisplay::VirtualDisplay(int width, int height) {
    std::mt19937 draw(std::random_device{}());
    // Display numbers are drawn from 100 to 899, with up to 20 tries.
    std::uniform_int_distribution<int> numbers(100, 899);
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Xvfb writes the number once it is ready, and ends without a word when the display is held.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string number = std::to_string(numbers(draw));
        auto server = std::make_unique<ChildProcess>(std::vector<std::string>{
            "Xvfb", ":" + number, "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
            size});
        // -displayfd 1 writes the number to the pipe once Xvfb is ready; a held display yields "",
        // and the discarded ChildProcess is killed and reaped as it goes out of scope.
        if (server->readLine() == number) {
            m_server = std::move(server);
            setenv("DISPLAY", (":" + number).c_str(), 1);
            return;
        }
    }
    throw std::runtime_error("Xvfb did not start on any display tried");
}
