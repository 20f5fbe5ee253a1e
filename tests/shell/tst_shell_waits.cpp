// Waits on the main window's timers, driven by a tick source the test controls.

#include "platform/Waits.h"

#include <QTest>
#include <QTimer>

using platform::Tick;

namespace {

// Gives one tick of `timer` each time the event loop is idle, and counts them.
class TickDriver {
public:
    TickDriver(platform::ManualTickSource& source, Tick timer) : m_source(source), m_timer(timer)
    {
        m_pump.setInterval(0);
        QObject::connect(&m_pump, &QTimer::timeout, [this] {
            ++ticks;
            if (onTick)
                onTick(ticks);
            m_source.tick(m_timer);
        });
        m_pump.start();
    }
    int ticks = 0;
    std::function<void(int)> onTick;  // before tick number n is given

private:
    platform::ManualTickSource& m_source;
    Tick m_timer;
    QTimer m_pump;
};

}  // namespace

class TestWaits : public QObject {
    Q_OBJECT

private slots:
    void init() { platform::installTickSource(&m_source); }
    void cleanup() { platform::installTickSource(nullptr); }
    void delayCountsTicks_data();
    void delayCountsTicks();
    void replyStageEndsAfterTenTicks();
    void replyEndsWhenDataArrives();
    void innerWaitDoesNotShortenOuter();
    void timersRunOnlyWhileWaiting();
    void realOneMillisecondTimerStopsWithItsLastWait();

private:
    platform::ManualTickSource m_source;
};

void TestWaits::delayCountsTicks_data()
{
    QTest::addColumn<int>("which");  // 0: 25 ms timer, 1: 1 ms timer
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("ticks");
    QTest::newRow("25 ms, n = 0") << 0 << 0 << 1;
    QTest::newRow("25 ms, n = 1") << 0 << 1 << 1;
    QTest::newRow("25 ms, n = 4") << 0 << 4 << 4;
    QTest::newRow("1 ms, n = 0") << 1 << 0 << 1;
    QTest::newRow("1 ms, n = 1") << 1 << 1 << 1;
    QTest::newRow("1 ms, n = 7") << 1 << 7 << 7;
}

void TestWaits::delayCountsTicks()
{
    QFETCH(int, which);
    QFETCH(int, n);
    QFETCH(int, ticks);
    TickDriver driver(m_source, which == 0 ? Tick::Delay : Tick::Delay2);
    if (which == 0)
        platform::WAIT_DELAY_TICKS(quint16(n));
    else
        platform::WAIT_DELAY2_TICKS(quint16(n));
    QCOMPARE(driver.ticks, ticks);
}

void TestWaits::replyStageEndsAfterTenTicks()
{
    TickDriver driver(m_source, Tick::Watchdog);
    QVERIFY(!platform::waitUntil(Tick::Watchdog, platform::REPLY_STAGE_TICKS, [] { return false; }));
    QCOMPARE(driver.ticks, 10);
}

void TestWaits::replyEndsWhenDataArrives()
{
    bool arrived = false;
    TickDriver driver(m_source, Tick::Watchdog);
    driver.onTick = [&](int n) {
        if (n == 3) {
            arrived = true;  // the port's data event between two ticks
            platform::wakeWaiters();
        }
    };
    QVERIFY(platform::waitUntil(Tick::Watchdog, platform::REPLY_STAGE_TICKS, [&] { return arrived; }));
    QCOMPARE(driver.ticks, 3);
}

void TestWaits::innerWaitDoesNotShortenOuter()
{
    TickDriver driver(m_source, Tick::Delay);
    int innerEndedAt = 0;
    bool innerStarted = false;
    driver.onTick = [&](int n) {
        // A timer handler that paces itself inside the outer wait.
        if (n == 2 && !innerStarted) {
            innerStarted = true;
            QTimer::singleShot(0, [&] {
                platform::WAIT_DELAY_TICKS(2);
                innerEndedAt = driver.ticks;
            });
        }
    };
    platform::WAIT_DELAY_TICKS(6);
    QVERIFY(innerEndedAt > 0);
    QVERIFY(innerEndedAt < 6);
    QVERIFY(driver.ticks >= 6);
}

void TestWaits::timersRunOnlyWhileWaiting()
{
    QVERIFY(!m_source.running(Tick::Delay));
    bool runningDuringWait = false;
    TickDriver driver(m_source, Tick::Delay);
    driver.onTick = [&](int) { runningDuringWait = m_source.running(Tick::Delay); };
    platform::WAIT_DELAY_TICKS(2);
    QVERIFY(runningDuringWait);
    QVERIFY(!m_source.running(Tick::Delay));
    QVERIFY(!m_source.running(Tick::Watchdog));
    QVERIFY(!m_source.running(Tick::Delay2));
}

// The 1 ms timer would wake the program a thousand times a second: it stops as soon as
// no wait needs it. The 25 ms timer keeps its beat a while for the paced writes.
void TestWaits::realOneMillisecondTimerStopsWithItsLastWait()
{
    platform::installTickSource(nullptr);
    auto* real = dynamic_cast<platform::TimerTickSource*>(&platform::tickSource());
    QVERIFY(real);
    platform::WAIT_DELAY2_TICKS(3);
    QVERIFY(!real->isRunning(Tick::Delay2));
    platform::WAIT_DELAY_TICKS(0);
    QVERIFY(real->isRunning(Tick::Delay));
    QVERIFY(!real->isRunning(Tick::Delay2));
}

QTEST_GUILESS_MAIN(TestWaits)
#include "tst_shell_waits.moc"
