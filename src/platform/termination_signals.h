#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM and SIGHUP (a desktop logout, `kill`) into a call of `onSignal` from the event
// loop, so that the program can end as it ends when its window is closed. One instance at a
// time; while it lives the two signals no longer end the process by themselves.
class TerminationSignals : public QObject {
    Q_OBJECT

 public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

 private:
    void Receive();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
