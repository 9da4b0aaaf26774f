#include "platform/qt/terminationsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalpipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe, read on the main thread.
void onsignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalpipe[0], &byte, 1);
}
}

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalpipe) != 0)
        return;
    Fnotifier = std::make_unique<QSocketNotifier>(signalpipe[1], QSocketNotifier::Read);
    connect(Fnotifier.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(signalpipe[1], &byte, 1);
        emit terminationrequested();
    });
    struct sigaction action {};
    action.sa_handler = onsignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

TTerminationSignals::~TTerminationSignals()
{
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::signal(signal, SIG_DFL);
    Fnotifier.reset();
    for (int& end : signalpipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}
