/*
 * Measures elapsed time as the difference between two clock readings, kept as optional start and
 * stop ticks. A start tick alone means running; both ticks mean paused. Members that read the
 * clock do their work inside asMember, so an error names the member that was called, and tick
 * arithmetic is checked for overflow.
 */
#include "core/cStopWatch.h"

#include "platform/error/VsError.h"

#include <QString>

#include <chrono>

namespace {

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString sourceOf(const char* member)
{
    return QStringLiteral("CStopWatch::") + QString::fromLatin1(member) + QStringLiteral("()");
}

[[noreturn]] void raiseOverflow()
{
    throw VsError(VsErrorNumber::Overflow, QStringLiteral("Overflow"));
}

qint64 checkedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // The builtin returns true when the result does not fit 64 bits; a plain signed addition would
    // then be undefined.
    if (__builtin_add_overflow(a, b, &sum))
        raiseOverflow();
    return sum;
}

qint64 checkedDifference(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        raiseOverflow();
    return difference;
}

// Runs a member's work; an error raised in it reaches the caller with the member as its source.
template <typename Work>
auto asMember(const char* member, Work work)
{
    try {
        return work();
    } catch (const VsError& error) {
        // Number, description and detail carry over and only the source is replaced; exceptions of
        // other types pass through untouched.
        throw VsError(error.number(), error.description(), sourceOf(member), error.detail());
    }
}

} // namespace

cStopWatch::cStopWatch(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(steadyMilliseconds))
{
}

void cStopWatch::StartTimer()
{
    asMember("StartTimer", [this] {
        const qint64 tick = m_clock();
        // Resuming shifts the start by the length of the pause. Started at 100, stopped at 150 and
        // resumed at 180, the start becomes 130, so at 200 the watch reads 70: 50 before the pause
        // and 20 after.
        if (m_stopTick && m_startTick)
            m_startTick = checkedSum(*m_startTick, checkedDifference(tick, *m_stopTick));
        else
            m_startTick = tick;
        // Cleared last, because the shift above needs the stop tick; an overflow there leaves both
        // ticks as they were.
        m_stopTick.reset();
    });
}

void cStopWatch::StopTimer()
{
    asMember("StopTimer", [this] { m_stopTick = m_clock(); });
}

void cStopWatch::ResetTimer()
{
    m_startTick.reset();
    m_stopTick.reset();
    m_lapMark = 0;
}

qint64 cStopWatch::elapsed() const
{
    if (!m_startTick)
        return 0;
    return checkedDifference(m_stopTick ? *m_stopTick : m_clock(), *m_startTick);
}

qint64 cStopWatch::ElapsedMilliseconds() const
{
    return asMember("ElapsedMilliseconds", [this] { return elapsed(); });
}

qint64 cStopWatch::Laptime()
{
    return asMember("Laptime", [this] {
        const qint64 total = elapsed();
        const qint64 lap = checkedDifference(total, m_lapMark);
        // The mark moves only after the subtraction has succeeded. With totals of 50 and then 70,
        // the laps are 50 and 20.
        m_lapMark = total;
        return lap;
    });
}
