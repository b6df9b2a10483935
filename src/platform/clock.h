#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <cstdint>

namespace platform {

// The program's sources of time. Run, line and key times are millisecond ticks of a monotonic
// counter; the elapsed-time pop-up uses seconds since midnight and the history uses today's date.
// Windows read the time from a Clock and pass it on; tests use FakeClock.
class Clock {
 public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;          // monotonic millisecond tick
    virtual int SecondsSinceMidnight() const = 0;    // local wall clock, 0..86399
    virtual QDate Today() const = 0;                 // local date
};

class SystemClock final : public Clock {
 public:
    SystemClock();
    std::int64_t NowMs() const override;
    int SecondsSinceMidnight() const override;
    QDate Today() const override;

 private:
    QElapsedTimer timer_;
};

// A clock that only moves when told to.
class FakeClock final : public Clock {
 public:
    std::int64_t NowMs() const override { return now_; }
    int SecondsSinceMidnight() const override { return secondsSinceMidnight_; }
    QDate Today() const override { return today_; }

    void SetNowMs(std::int64_t ms) { now_ = ms; }
    void AdvanceMs(std::int64_t ms) { now_ += ms; }
    void SetSecondsSinceMidnight(int s) { secondsSinceMidnight_ = s; }
    void SetToday(QDate d) { today_ = d; }

 private:
    std::int64_t now_ = 1000;
    int secondsSinceMidnight_ = 0;
    QDate today_ = QDate(2026, 1, 1);
};

// The clock the program runs on; tests may replace it with a FakeClock (not owned).
Clock& ProgramClock();
void SetProgramClockForTesting(Clock* clock);  // nullptr restores the system clock

}  // namespace platform
