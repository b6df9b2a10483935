#include "platform/clock.h"

#include <QDateTime>
#include <QTime>

namespace platform {

SystemClock::SystemClock() { timer_.start(); }

std::int64_t SystemClock::NowMs() const {
    // Offset by a second so that a tick of 0 never stands for a real moment.
    return timer_.elapsed() + 1000;
}

int SystemClock::SecondsSinceMidnight() const {
    return QTime(0, 0).secsTo(QTime::currentTime());
}

QDate SystemClock::Today() const { return QDate::currentDate(); }

namespace {
Clock* g_override = nullptr;
}

Clock& ProgramClock() {
    static SystemClock systemClock;
    return g_override ? *g_override : systemClock;
}

void SetProgramClockForTesting(Clock* clock) { g_override = clock; }

}  // namespace platform
