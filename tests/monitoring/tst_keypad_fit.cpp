// The keypad as it opens online on a small laptop's screen, at a scale factor of 1, 1.5
// and 2 (ctest runs it once on each): the JOV6600's with the PID parts its first passes
// show and without them, and the WEZ6600's. Wherever the screen has room it opens at the
// size its whole content needs, with no scroll bar and every part inside the window; on
// a screen too low for it, it scrolls and every part can be reached.

#include "ScriptedLineCase.h"
#include "WindowFit.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/LineTurns.h"
#include "platform/ScreenFit.h"
#include "platform/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TestKeypadFit : public QObject, testing::ScriptedLineCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("refused")));
    }

    void init()
    {
        beginCase();
        line->replyDelayMs = 1;
        platform::setWatchdogInterval(1);
        SLAVE_ADDRESS = 1;
        PANEL_OFFLINE = false;
        lineTurns().reset();
    }

    void cleanup()
    {
        endCase();
        lineTurns().reset();
    }

    void wholeAsItOpens_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<quint16>("pidLocation");
        QTest::newRow("JOV6600, PID parts") << FAMILY_JOV6600 << quint16(1);
        QTest::newRow("JOV6600") << FAMILY_JOV6600 << quint16(0);
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600 << quint16(0);
    }
    void wholeAsItOpens()
    {
        QFETCH(int, family);
        QFETCH(quint16, pidLocation);
        DRIVE_FAMILY = family;
        DRIVE_SIZE = family == FAMILY_WEZ6600 ? 101 : 0;
        FIRMWARE_INDEX = 0;
        QVERIFY(REBUILD_TABLES());
        line->registers = {{0x0321, pidLocation}, {0x0303, 600}, {0x0100, 6000}};
        QVERIFY(openLine());

        KeypadWindow keypad(keypadFamily(family));
        QSignalSpy passes(&keypad.cycle(), &KeypadCycle::passFinished);
        keypad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keypad));
        QTRY_VERIFY_WITH_TIMEOUT(passes.size() >= 2, 10000);
        QApplication::processEvents();  // the layout takes in what the passes showed
        QWidget* pidLamp = keypad.component(QStringLiteral("PIDLED"));
        QCOMPARE(pidLamp && pidLamp->isVisible(), pidLocation != 0);
        QCOMPARE(static_cast<QPushButton*>(keypad.component(QStringLiteral("REF_ON")))->text() == "PID",
                 pidLocation != 0);

        const QStringList faults = testing::hiddenParts(&keypad) + testing::unreachableParts(&keypad);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

        // Where the whole keypad fits on the screen, nothing scrolls and every part stands
        // inside the window as it is.
        const QRect area = keypad.screen()->availableGeometry();
        const QSize whole = keypad.sizeHint() + (keypad.frameGeometry().size() - keypad.size());
        auto* scroller = keypad.findChild<platform::ScrollWhenLarge*>();
        QVERIFY(scroller);
        if (whole.height() > area.height() && whole.width() + scroller->verticalScrollBar()->width() <= area.width()) {
            // Too low but wide enough: it scrolls up and down only.
            QVERIFY(scroller->verticalScrollBar()->isVisible());
            QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        }
        if (whole.width() > area.width() || whole.height() > area.height())
            return;  // a screen too small for it: it scrolls, and every part was reached above
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
        const QRect seen = scroller->viewport()->rect();
        for (QWidget* part : scroller->widget()->findChildren<QWidget*>()) {
            if (!part->isVisibleTo(&keypad))
                continue;
            const QRect at(part->mapTo(scroller->viewport(), QPoint(0, 0)), part->size());
            QVERIFY2(seen.contains(at), qPrintable(testing::widgetName(part)));
        }
    }
};

QTEST_MAIN(TestKeypadFit)
#include "tst_keypad_fit.moc"
