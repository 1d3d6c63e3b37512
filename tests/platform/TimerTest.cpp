// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "platform/Timer.h"

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "support/BoxCloser.h"

namespace {

// Keeps Qt's warning about a refused timer out of the test output and
// remembers that it came.
class WarningCatcher
{
public:
    WarningCatcher()
    {
        s_warnings = 0;
        m_previous = qInstallMessageHandler(&WarningCatcher::handle);
    }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    int warnings() const { return s_warnings; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type == QtWarningMsg)
            ++s_warnings;
    }
    static inline int s_warnings = 0;
    QtMessageHandler m_previous;
};

struct CountingTimer
{
    CountingTimer(int interval, bool enabled = true)
    {
        // Set up stopped, so the count starts with the test's own settings.
        timer.setEnabled(false);
        timer.setInterval(interval);
        timer.setOnTimer([this] { ++count; });
        timer.setEnabled(enabled);
    }
    platform::Timer timer;
    int count = 0;
};

TEST(Timer, DesignedDefaultsCountFromCreation)
{
    platform::Timer timer;
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_TRUE(timer.enabled());
    int count = 0;
    timer.setOnTimer([&] { ++count; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return count > 0; }, testkit::patienceMs));
}

TEST(Timer, SettingTheSameValuesDoesNotRestartTheCountdown)
{
    CountingTimer t(100);
    // Every 30 ms the values are set again; a restart each time would keep
    // the 100 ms timer from ever firing.
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, [&] {
        t.timer.setInterval(100);
        t.timer.setEnabled(true);
    });
    again.start(30);
    QTest::qWait(700);
    again.stop();
    EXPECT_GE(t.count, 2);
}

struct RestartCase
{
    const char *name;
    std::function<void(platform::Timer &)> change;
    int newInterval; // ms until the first event after the change
};

void PrintTo(const RestartCase &c, std::ostream *os)
{
    *os << c.name;
}

class TimerRestart : public ::testing::TestWithParam<RestartCase>
{
};

TEST_P(TimerRestart, ChangeRestartsTheCountdown)
{
    // 500 ms timer; 200 ms into its countdown the change comes. Without a
    // restart the event would follow 300 ms later.
    // On a loaded machine the wait may outlast the countdown; the first event
    // after the change must still wait the whole new countdown.
    CountingTimer t(500);
    QTest::qWait(200);
    QElapsedTimer sinceChange;
    sinceChange.start();
    qint64 firstEvent = -1;
    t.timer.setOnTimer([&] {
        if (firstEvent < 0)
            firstEvent = sinceChange.elapsed();
        ++t.count;
    });
    GetParam().change(t.timer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstEvent >= 0; }, testkit::patienceMs));
    EXPECT_GE(firstEvent, GetParam().newInterval - 20);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TimerRestart,
    ::testing::Values(RestartCase{"NewInterval", [](platform::Timer &t) { t.setInterval(600); }, 600},
                      RestartCase{"DisabledAndEnabledAgain",
                                  [](platform::Timer &t) {
                                      t.setEnabled(false);
                                      t.setEnabled(true);
                                  },
                                  500},
                      RestartCase{"IntervalThereAndBack",
                                  [](platform::Timer &t) {
                                      t.setInterval(499);
                                      t.setInterval(500);
                                  },
                                  500}),
    [](const ::testing::TestParamInfo<RestartCase> &info) { return std::string(info.param.name); });

struct StopCase
{
    const char *name;
    std::function<void(platform::Timer &)> stop;
};

void PrintTo(const StopCase &c, std::ostream *os)
{
    *os << c.name;
}

class TimerStop : public ::testing::TestWithParam<StopCase>
{
};

TEST_P(TimerStop, NoEventsAfterwards)
{
    CountingTimer t(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.count > 0; }, testkit::patienceMs));
    GetParam().stop(t.timer);
    t.count = 0;
    QTest::qWait(300);
    EXPECT_EQ(t.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, TimerStop,
    ::testing::Values(StopCase{"Disabled", [](platform::Timer &t) { t.setEnabled(false); }},
                      StopCase{"IntervalZero", [](platform::Timer &t) { t.setInterval(0); }}),
    [](const ::testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

TEST(Timer, IntervalZeroNeverCountsEvenWhenEnabled)
{
    CountingTimer t(0);
    EXPECT_TRUE(t.timer.enabled());
    QTest::qWait(200);
    EXPECT_EQ(t.count, 0);
    t.timer.setInterval(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.count > 0; }, testkit::patienceMs));
}

TEST(Timer, PeriodsMissedWhileBusyDeliverOneEvent)
{
    constexpr int interval = 100;
    CountingTimer t(interval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.count > 0; }, testkit::patienceMs));
    t.count = 0;

    // Five periods pass without the loop running.
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 5 * interval) {}
    QElapsedTimer after;
    after.start();
    QTest::qWait(interval / 2);
    const qint64 waited = after.elapsed();

    EXPECT_GE(t.count, 1) << "the overdue event was lost";
    // One event for the backlog, plus any periods that really came later.
    EXPECT_LE(t.count, 1 + waited / interval);
}

TEST(Timer, FiftyMillisecondsNeverGiveMoreThanTwentyEventsASecond)
{
    // However slow the machine, twenty events take at least 19 periods.
    CountingTimer t(50);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.count >= 20; }, testkit::patienceMs));
    const qint64 elapsed = clock.elapsed();
    EXPECT_LE(t.count, elapsed / 50 + 1);
}

TEST(Timer, GoesOnAfterItsHandlerFailed)
{
    platform::Timer timer;
    timer.setEnabled(false);
    timer.setInterval(50);
    int calls = 0;
    timer.setOnTimer([&] {
        ++calls;
        if (calls == 1)
            throw std::runtime_error("Zeitgeber gestört");
    });
    testkit::BoxCloser closer;
    timer.setEnabled(true);

    EXPECT_TRUE(QTest::qWaitFor([&] { return calls >= 3; }, testkit::patienceMs));
    EXPECT_EQ(closer.boxes(), 1);
    EXPECT_EQ(closer.text(), QStringLiteral("Zeitgeber gestört."));
    EXPECT_EQ(closer.seen().caption, platform::Application::instance()->title());
}

TEST(Timer, RefusedStartRaisesTheError)
{
    CountingTimer t(100, false);
    t.timer.setInterval(-1); // disabled: nothing is started, nothing refused
    WarningCatcher catcher;
    try {
        t.timer.setEnabled(true);
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Nicht genügend Timer verfügbar"));
    }
    EXPECT_GE(catcher.warnings(), 1);
    EXPECT_TRUE(t.timer.enabled());

    // A later valid start works.
    t.timer.setInterval(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.count > 0; }, testkit::patienceMs));
}

TEST(Timer, RefusedStartInAHandlerReachesTheErrorBox)
{
    CountingTimer t(-1, false);
    testkit::BoxCloser closer;
    {
        WarningCatcher catcher;
        platform::runHandler([&] { t.timer.setEnabled(true); });
    }
    EXPECT_EQ(closer.boxes(), 1);
    EXPECT_EQ(closer.text(), QStringLiteral("Nicht genügend Timer verfügbar."));
}

} // namespace
