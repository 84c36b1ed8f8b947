#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// A millisecond stopwatch that can be paused and read in laps. Ticks and sums are 64-bit, so
// a clock counting from the machine's start never wraps into negative values.
class cStopWatch
{
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    // Uses the system's monotonic clock when no clock is given.
    explicit cStopWatch(Clock clock = {});

    // Starts the watch, or restarts it from 0 while it runs; after StopTimer it resumes, the
    // pause left out. A watch stopped before it was ever started starts afresh.
    void StartTimer();
    // Freezes the elapsed time (again, when already stopped).
    void StopTimer();
    void ResetTimer();

    // 0 before any start.
    qint64 ElapsedMilliseconds() const;
    // The elapsed time since the previous lap reading (since the start for the first one).
    qint64 Laptime();

private:
    qint64 elapsed() const;

    Clock m_clock;
    std::optional<qint64> m_startTick;
    std::optional<qint64> m_stopTick;
    qint64 m_lapMark = 0;
};
