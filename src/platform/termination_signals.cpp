/*
 * Catches SIGTERM and SIGHUP with a handler that only writes the signal number as one byte into
 * one end of a socket pair; a QSocketNotifier on the other end wakes the event loop, which reads
 * the byte and calls the stored callback. The sockets are file-scope state shared by all
 * instances.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The handler only writes a byte; the event loop reads it (the self-pipe way).
int signalSockets[2] = {-1, -1};

extern "C" void WriteSignalByte(int signal) {
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    // If the socket pair cannot be made, no handler is installed and notifier_ stays null, so the
    // signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
    notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Receive);
    SetHandler(SIGTERM, &WriteSignalByte);
    SetHandler(SIGHUP, &WriteSignalByte);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    // Handlers go back to default before the sockets close, so a late signal does not write into a
    // closed socket.
    SetHandler(SIGTERM, SIG_DFL);
    SetHandler(SIGHUP, SIG_DFL);
    delete notifier_;
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void TerminationSignals::Receive() {
    char byte = 0;
    if (::read(signalSockets[1], &byte, 1) != 1) return;
    if (onSignal_) onSignal_();
}

}  // namespace platform
