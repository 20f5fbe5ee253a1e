// The turn rules of the shared line, as the monitor, the status panel and the keypad use
// them: the hand-off after each pass, the keypad's tick, opening and closing the keypad,
// the panels' Keypad button, and that nobody may talk while the line is held.

#include "monitoring/LineTurns.h"

#include <QSignalSpy>
#include <QTest>

class TestLineTurns : public QObject {
    Q_OBJECT

private slots:
    void init() { lineTurns().reset(); }

    void handOff_data()
    {
        QTest::addColumn<bool>("keypadOpen");
        QTest::addColumn<int>("turnBefore");
        QTest::addColumn<bool>("request");
        QTest::addColumn<int>("confirm");  // -1 no confirmation asked, 0 declined, 1 confirmed
        QTest::addColumn<int>("turnAfter");
        QTest::addColumn<bool>("showKeypad");
        QTest::addColumn<bool>("requestAfter");

        QTest::newRow("keypad open: it gets the turn") << true << 1 << false << -1 << 2 << false << false;
        QTest::newRow("keypad open, turn 2 stays") << true << 2 << false << -1 << 2 << false << false;
        QTest::newRow("nothing asked: the loop keeps it") << false << 2 << false << -1 << 1 << false << false;
        QTest::newRow("request opens the keypad") << false << 1 << true << -1 << 2 << true << false;
        QTest::newRow("request, warning confirmed") << false << 1 << true << 1 << 2 << true << false;
        QTest::newRow("request, warning declined") << false << 1 << true << 0 << 1 << false << false;
    }
    void handOff()
    {
        QFETCH(bool, keypadOpen);
        QFETCH(int, turnBefore);
        QFETCH(bool, request);
        QFETCH(int, confirm);
        QFETCH(int, turnAfter);
        QFETCH(bool, showKeypad);
        QFETCH(bool, requestAfter);

        LineTurns& turns = lineTurns();
        turns.monitorStarted();
        if (keypadOpen)
            turns.keypadOpened();
        if (turnBefore == 2)
            turns.giveTurnToKeypad();
        bool keypadRequest = request;
        int asked = 0;
        std::function<bool()> gate;
        if (confirm >= 0)
            gate = [&asked, confirm] {
                ++asked;
                return confirm == 1;
            };
        QCOMPARE(turns.handOff(keypadRequest, gate), showKeypad);
        QCOMPARE(turns.PANEL_BUS_TURN(), turnAfter);
        QCOMPARE(keypadRequest, requestAfter);
        QCOMPARE(asked, confirm >= 0 ? 1 : 0);
    }

    // With a loop polling the keypad cycles only at turn 2 and gives the turn back; with no
    // loop it cycles on every tick and leaves the turn alone.
    void keypadTicks()
    {
        LineTurns& turns = lineTurns();
        turns.keypadOpened();
        QVERIFY(turns.keypadMayCycle());
        turns.keypadCycleDone();
        QCOMPARE(turns.PANEL_BUS_TURN(), 1);

        turns.monitorStarted();
        QVERIFY(!turns.keypadMayCycle());
        QVERIFY(!turns.keypadMayStart());
        bool request = false;
        turns.handOff(request);
        QVERIFY(turns.keypadMayCycle());
        QVERIFY(!turns.panelMayExchange());
        turns.keypadCycleDone();
        QCOMPARE(turns.PANEL_BUS_TURN(), 1);
        QVERIFY(turns.panelMayExchange());
    }

    // Closing the keypad gives a waiting loop the line back at once, and says so.
    void closingTheKeypadReturnsTheTurn()
    {
        LineTurns& turns = lineTurns();
        turns.statusStarted();
        turns.keypadOpened();
        bool request = false;
        turns.handOff(request);
        QSignalSpy changed(&turns, &LineTurns::turnChanged);
        turns.keypadClosed();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 1);
        QVERIFY(!turns.KEYPAD_OPEN());
    }

    // A start while the keypad is open keeps the turn for the loop's start-up reads.
    void startKeepsTheTurnUntilTheFirstHandOff()
    {
        LineTurns& turns = lineTurns();
        turns.keypadOpened();
        turns.giveTurnToKeypad();
        turns.monitorStarted();
        QVERIFY(turns.MONITOR_POLLING());
        QCOMPARE(turns.PANEL_BUS_TURN(), 1);
        QVERIFY(!turns.keypadMayCycle());
    }

    void keypadButton_data()
    {
        QTest::addColumn<bool>("keypadOpen");
        QTest::addColumn<bool>("loopRunning");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("requested");

        QTest::newRow("open: confirm, then to the front")
            << true << true << int(LineTurns::KeypadButton::ConfirmThenBringToFront) << false;
        QTest::newRow("polling: request for the hand-off")
            << false << true << int(LineTurns::KeypadButton::RequestAtHandOff) << true;
        QTest::newRow("idle: confirm, then open")
            << false << false << int(LineTurns::KeypadButton::ConfirmThenOpen) << false;
    }
    void keypadButton()
    {
        QFETCH(bool, keypadOpen);
        QFETCH(bool, loopRunning);
        QFETCH(int, step);
        QFETCH(bool, requested);
        if (keypadOpen)
            lineTurns().keypadOpened();
        bool request = false;
        QCOMPARE(int(lineTurns().keypadButton(loopRunning, request)), step);
        QCOMPARE(request, requested);
    }

    // While a participant holds the line nobody else may talk; the release is told later,
    // from the event loop.
    void heldLineIsNotFree()
    {
        LineTurns& turns = lineTurns();
        turns.monitorStarted();
        QSignalSpy freed(&turns, &LineTurns::lineFreed);
        {
            LineTurns::Use use(turns);
            QVERIFY(!turns.lineFree());
            QVERIFY(!turns.panelMayExchange());
            turns.giveTurnToKeypad();
            QVERIFY(!turns.keypadMayCycle());
        }
        QCOMPARE(freed.size(), 0);
        QVERIFY(freed.wait(1000));
        QVERIFY(turns.keypadMayCycle());
    }
};

QTEST_GUILESS_MAIN(TestLineTurns)
#include "tst_line_turns.moc"
