/*
 * Pins down the arithmetic of cStopWatch against a clock the test sets by hand, so that readings
 * are exact and nothing waits for real time. A test moves the clock with at(), which the watch
 * reads through a lambda bound to the fixture, and compares the elapsed or lap time. Elapsed time
 * leaves out pauses, while laps are measured from a mark of their own that starting the watch
 * leaves alone and only a reset is expected to clear. The last tests take the clock past 31 bits
 * and then make it throw or overflow.
 */
#include "core/cStopWatch.h"
#include "platform/error/VsError.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A stopwatch on a clock the test sets.
class StopWatchTest : public ::testing::Test
{
protected:
    void at(qint64 tick) { clock = tick; }

    // Declared before the watch, so it already holds 1000 should the watch read it while being
    // built.
    qint64 clock = 1000;
    cStopWatch watch{[this] { return clock; }};
};

// The cast comes before the shift, because 1 << 31 does not fit a 32-bit int.
constexpr qint64 k2To31 = qint64(1) << 31;

} // namespace

TEST_F(StopWatchTest, NothingBeforeTheFirstStart)
{
    at(5000);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    EXPECT_EQ(watch.Laptime(), 0);
}

TEST_F(StopWatchTest, StopFreezesAndResumingLeavesThePauseOut)
{
    watch.StartTimer();
    at(1400);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 400);
    watch.StopTimer();
    at(9000);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 400);
    watch.StartTimer();
    // 400 from before the pause plus 9250 - 9000 = 250 since resuming gives 650.
    at(9250);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 650);
}

TEST_F(StopWatchTest, LapsAreTheTimeBetweenReadings)
{
    watch.StartTimer();
    at(1300);
    EXPECT_EQ(watch.Laptime(), 300) << "the first lap is the elapsed time";
    at(1750);
    EXPECT_EQ(watch.Laptime(), 450);
    at(1760);
    EXPECT_EQ(watch.Laptime(), 10);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 760);
}

TEST_F(StopWatchTest, ResumingDoesNotMoveTheLapMark)
{
    watch.StartTimer();
    at(1200);
    EXPECT_EQ(watch.Laptime(), 200);
    at(1300);
    watch.StopTimer();
    at(5000);
    watch.StartTimer();
    // Elapsed is 300 + 50 = 350 and the mark stands at 200, hence a lap of 150.
    at(5050);
    EXPECT_EQ(watch.Laptime(), 150) << "100 before the pause and 50 after it";
}

TEST_F(StopWatchTest, StartingARunningWatchRestartsItAndKeepsTheLapMark)
{
    watch.StartTimer();
    at(1500);
    EXPECT_EQ(watch.Laptime(), 500);
    // With no stop in between, the 500 run so far are dropped and counting begins again at 1500,
    // but the mark stays at 500.
    watch.StartTimer();
    at(1800);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 300);
    EXPECT_EQ(watch.Laptime(), 300 - 500) << "measured from the kept mark";
}

TEST_F(StopWatchTest, ResetReturnsEverythingToZero)
{
    watch.StartTimer();
    at(1500);
    // Moves the mark to 500. If the reset left it there, the last lap would read 100 - 500 = -400.
    watch.Laptime();
    watch.StopTimer();
    watch.ResetTimer();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    at(2000);
    watch.StartTimer();
    at(2100);
    EXPECT_EQ(watch.Laptime(), 100) << "the first lap after a reset is the elapsed time";
}

TEST_F(StopWatchTest, StopBeforeAnyStartThenStartBeginsAfresh)
{
    watch.StopTimer();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    at(800000);
    watch.StartTimer();
    at(800040);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 40);
}

TEST_F(StopWatchTest, ClockPast31BitsOfMilliseconds)
{
    // More than 24.8 days after the machine started: a 32-bit tick would be negative.
    at(k2To31 - 100);
    watch.StartTimer();
    at(k2To31 + 150);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 250);
    watch.StopTimer();
    // The pause is itself longer than 32 bits can count, and must add nothing to the 250 already
    // measured.
    at(3 * k2To31);
    watch.StartTimer();
    at(3 * k2To31 + 5);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 255);
    EXPECT_EQ(watch.Laptime(), 255);
}

TEST_F(StopWatchTest, ErrorsCarryTheMemberAsTheirSource)
{
    cStopWatch failing([]() -> qint64 { throw VsError(VsErrorNumber::Overflow, QStringLiteral("Overflow"), QStringLiteral("clock")); });
    try {
        failing.StartTimer();
        FAIL() << "no error";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), VsErrorNumber::Overflow);
        EXPECT_EQ(error.description(), QStringLiteral("Overflow"));
        EXPECT_EQ(error.source(), QStringLiteral("CStopWatch::StartTimer()"));
    }

    // The difference between these two ticks is 2^64 - 1, beyond qint64, so both readings have to
    // raise Overflow.
    at(std::numeric_limits<qint64>::min());
    watch.StartTimer();
    at(std::numeric_limits<qint64>::max());
    for (const auto& [source, read] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"CStopWatch::ElapsedMilliseconds()", [this] { watch.ElapsedMilliseconds(); }},
             {"CStopWatch::Laptime()", [this] { watch.Laptime(); }}}) {
        try {
            read();
            // Records the failure and goes on, so the second member is still tried; FAIL would
            // leave the test.
            ADD_FAILURE() << source << ": no error";
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), VsErrorNumber::Overflow) << source;
            EXPECT_EQ(error.source(), QString::fromLatin1(source));
        }
    }
}
