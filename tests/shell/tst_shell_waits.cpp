// The link's waits: each lasts its whole time on the monotonic clock, whatever the event
// loop does meanwhile, ends early only when its condition holds, and always ends.

#include "platform/Waits.h"

#include <QTest>
#include <QTimer>

#include <thread>

using namespace std::chrono_literals;
using platform::MonotonicClock;

namespace {

// Far beyond any wait below: a wait that has not ended by then never would.
constexpr qint64 kHangMs = 5000;

qint64 msSince(MonotonicClock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(MonotonicClock::now() - start).count();
}

}  // namespace

class TestWaits : public QObject {
    Q_OBJECT

private slots:
    void waitLastsUntilItsDeadline_data();
    void waitLastsUntilItsDeadline();
    void conditionEndsTheWait();
    void eventsDueAtTheDeadlineAreHandledFirst();
    void nestedWaitsKeepTheirOwnDeadlines();
    void conditionWithoutEventsIsPolled();
    void pacingBeats_data();
    void pacingBeats();
};

// Neither a stream of events nor a held-up event loop ends a wait before its time.
void TestWaits::waitLastsUntilItsDeadline_data()
{
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("busyEvery");  // ms between events meanwhile; -1: none
    QTest::addColumn<int>("stallMs");    // the event loop held up this long after 2 ms
    QTest::newRow("quiet") << 40 << -1 << 0;
    QTest::newRow("an event every turn of the loop") << 40 << 0 << 0;
    QTest::newRow("an event every millisecond") << 40 << 1 << 0;
    QTest::newRow("stalled, then a burst of late events") << 60 << 1 << 30;
    QTest::newRow("stalled past the deadline") << 20 << 1 << 50;
}

void TestWaits::waitLastsUntilItsDeadline()
{
    QFETCH(int, waitMs);
    QFETCH(int, busyEvery);
    QFETCH(int, stallMs);

    QTimer busy;
    busy.setTimerType(Qt::PreciseTimer);
    QObject::connect(&busy, &QTimer::timeout, [] {});
    if (busyEvery >= 0)
        busy.start(busyEvery);
    if (stallMs > 0) {
        QTimer::singleShot(2, Qt::PreciseTimer, this,
                           [stallMs] { std::this_thread::sleep_for(std::chrono::milliseconds(stallMs)); });
        for (int i = 0; i < 20; ++i)  // all due by the end of the stall
            QTimer::singleShot(3 + i, Qt::PreciseTimer, this, [] {});
    }
    const auto start = MonotonicClock::now();
    QVERIFY(!platform::waitUntil(start + std::chrono::milliseconds(waitMs), [] { return false; }));
    const qint64 waited = msSince(start);
    QVERIFY2(waited >= waitMs, qPrintable(QStringLiteral("ended after %1 ms").arg(waited)));
    QVERIFY(waited < kHangMs);
}

void TestWaits::conditionEndsTheWait()
{
    bool arrived = false;
    QTimer::singleShot(5, this, [&] { arrived = true; });
    const auto start = MonotonicClock::now();
    QVERIFY(platform::waitUntil(start + 60s, [&] { return arrived; }));
    QVERIFY(msSince(start) < kHangMs);
    // Already true: no wait at all.
    QVERIFY(platform::waitUntil(MonotonicClock::now() + 60s, [] { return true; }));
}

// The awaited bytes came while the event loop was held up beyond the deadline: they are
// the answer, not a time-out.
void TestWaits::eventsDueAtTheDeadlineAreHandledFirst()
{
    bool arrived = false;
    QTimer::singleShot(1, Qt::PreciseTimer, this, [] { std::this_thread::sleep_for(80ms); });
    QTimer::singleShot(10, Qt::PreciseTimer, this, [&] { arrived = true; });
    const auto start = MonotonicClock::now();
    QVERIFY(platform::waitUntil(start + 30ms, [&] { return arrived; }));
}

void TestWaits::nestedWaitsKeepTheirOwnDeadlines()
{
    bool innerRan = false;
    qint64 innerWaited = -1;
    QTimer::singleShot(5, this, [&] {
        const auto innerStart = MonotonicClock::now();
        innerRan = !platform::waitUntil(innerStart + 20ms, [] { return false; });
        innerWaited = msSince(innerStart);
    });
    const auto start = MonotonicClock::now();
    QVERIFY(!platform::waitUntil(start + 80ms, [] { return false; }));
    const qint64 waited = msSince(start);
    QVERIFY(innerRan);
    QVERIFY(innerWaited >= 20);
    QVERIFY2(waited >= 80, qPrintable(QStringLiteral("outer wait ended after %1 ms").arg(waited)));
    QVERIFY(waited < kHangMs);
}

// A modem line changes with no event: it is looked at as often as asked.
void TestWaits::conditionWithoutEventsIsPolled()
{
    const auto start = MonotonicClock::now();
    const auto changesAt = start + 15ms;
    QVERIFY(platform::waitUntil(
        start + 60s, [&] { return MonotonicClock::now() >= changesAt; }, 1ms));
    QVERIFY(msSince(start) < kHangMs);
}

void TestWaits::pacingBeats_data()
{
    QTest::addColumn<int>("timer");  // 0: the 25 ms timer, 1: the 1 ms timer
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("atLeastMs");
    QTest::newRow("25 ms, n = 0: the next beat") << 0 << 0 << 25;
    QTest::newRow("25 ms, n = 1") << 0 << 1 << 25;
    QTest::newRow("25 ms, n = 3") << 0 << 3 << 75;
    QTest::newRow("1 ms, n = 0") << 1 << 0 << 1;
    QTest::newRow("1 ms, n = 7") << 1 << 7 << 7;
}

// After the beat restarts (as it does with each write frame), the n-th beat is n whole
// intervals away.
void TestWaits::pacingBeats()
{
    QFETCH(int, timer);
    QFETCH(int, n);
    QFETCH(int, atLeastMs);

    const auto start = MonotonicClock::now();
    platform::restartDelayBeat();
    if (timer == 0)
        platform::WAIT_DELAY_TICKS(quint16(n));
    else
        platform::WAIT_DELAY2_TICKS(quint16(n));
    QVERIFY(MonotonicClock::now() - start >= std::chrono::milliseconds(atLeastMs));
    QVERIFY(msSince(start) < kHangMs);
}

QTEST_GUILESS_MAIN(TestWaits)
#include "tst_shell_waits.moc"
