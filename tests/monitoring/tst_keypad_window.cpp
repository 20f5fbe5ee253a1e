// The keypad and diagnostics windows over their models, offline: the knob writes the
// reference, keys refuse with their offline texts, bad reference text is refused and the
// field keeps its value, each keypad keeps its own signal list through family switches,
// and the diagnostics panel's demonstration, lamps and print road.

#include "FakeReportPrinter.h"
#include "ScriptedPrompter.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/DiagnosticsPanel.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/LineTurns.h"
#include "monitoring/StatusReport.h"
#include "platform/instruments/Knob.h"
#include "platform/instruments/Lamp.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

void selectFamily(int family)
{
    DRIVE_FAMILY = family;
    DRIVE_SIZE = family == FAMILY_WEZ6600 ? 101 : 0;
    FIRMWARE_INDEX = 0;
    QVERIFY(REBUILD_TABLES());
}

}  // namespace

class TestKeypadWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ScriptedPrompter> prompter;

private slots:
    void initTestCase() { INITIALIZE_TABLES(); }

    void init()
    {
        prompter = std::make_unique<testing::ScriptedPrompter>();
        PORT_ONLINE = false;
        PANEL_OFFLINE = true;
        lineTurns().reset();
        selectFamily(FAMILY_JOV6600);
    }

    void cleanup()
    {
        prompter->verifyAllShown();
        prompter.reset();
    }

    // Offline - no drive recognised, or no port at all - nothing is sent, however long the
    // keypad stays open; the knob still sets the reference (up to 60.0); the keys refuse.
    void offlineKeypad_data()
    {
        QTest::addColumn<bool>("panelOffline");
        QTest::newRow("no drive recognised") << true;
        QTest::newRow("no port") << false;
    }
    void offlineKeypad()
    {
        QFETCH(bool, panelOffline);
        PANEL_OFFLINE = panelOffline;
        KeypadWindow keypad(keypadFamily(FAMILY_JOV6600));
        keypad.show();
        QCOMPARE(keypad.windowTitle(), QStringLiteral("JOV6600 Keypad : OFFLINE"));
        QVERIFY(!keypad.cycle().isRunning());
        QVERIFY(!keypad.component(QStringLiteral("REF_ON"))->isEnabled());
        QVERIFY(!keypad.component(QStringLiteral("OPR_ON"))->isEnabled());
        // Ticks of the keypad's interval, counted, so a slow machine waits longer.
        QTimer ticker;
        ticker.setInterval(KEYPAD_TICK_MS);
        QSignalSpy ticks(&ticker, &QTimer::timeout);
        ticker.start();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 60000);
        QCOMPARE(keypad.cycle().passes(), 0);
        QVERIFY(prompter->shown().isEmpty());
        auto* ref = static_cast<QLineEdit*>(keypad.component(QStringLiteral("REF1")));
        QCOMPARE(ref->text(), QStringLiteral("0.0"));
        static_cast<platform::Knob*>(keypad.component(QStringLiteral("FKNOB")))->setValue(50);
        QCOMPARE(ref->text(), QStringLiteral("30.0"));
        static_cast<platform::Knob*>(keypad.component(QStringLiteral("FKNOB")))->setValue(100);
        QCOMPARE(ref->text(), QStringLiteral("60.0"));

        prompter->expect(QStringLiteral("START Command is only available ONLINE!"));
        prompter->expect(QStringLiteral("FWD/REV Command is only available ONLINE!"));
        static_cast<QToolButton*>(keypad.component(QStringLiteral("RUN1")))->click();
        static_cast<QToolButton*>(keypad.component(QStringLiteral("REV1")))->click();
        QVERIFY(!keypad.cycle().requests.next());
        keypad.close();
    }

    // "1..2", "." and "" are no number: refused, and the field keeps its last value.
    void badReferenceText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("two points") << "1..2";
        QTest::newRow("point") << ".";
        QTest::newRow("empty") << "";
    }
    void badReferenceText()
    {
        QFETCH(QString, typed);
        KeypadWindow keypad(keypadFamily(FAMILY_JOV6600));
        keypad.show();
        auto* ref = static_cast<QLineEdit*>(keypad.component(QStringLiteral("REF1")));
        ref->setText(QStringLiteral("12.5"));
        ref->setModified(true);
        emit ref->editingFinished();
        QCOMPARE(keypad.cycle().referenceText(), QStringLiteral("12.5"));
        prompter->expect(KEYPAD_BAD_REFERENCE);
        ref->setText(typed);
        ref->setModified(true);
        emit ref->editingFinished();
        QCOMPARE(ref->text(), QStringLiteral("12.5"));
        QCOMPARE(keypad.cycle().referenceText(), QStringLiteral("12.5"));
        keypad.close();
    }

    // JOV6600 -> WEZ6600 -> JOV6600: each keypad lists its own family's monitor values,
    // refilled after the switch; choices stay when nothing changed.
    void ownSignalListPerKeypad()
    {
        KeypadWindows keypads = createKeypadWindows(nullptr);
        const auto items = [](KeypadWindow* k) {
            QStringList names;
            for (int i = 0; i < k->selector(1)->count(); ++i)
                names.append(k->selector(1)->itemText(i));
            return names;
        };
        keypads.Operator->show();
        const QStringList jov = items(keypads.Operator);
        keypads.Operator->selector(2)->setCurrentIndex(4);
        keypads.Operator->close();
        selectFamily(FAMILY_WEZ6600);
        keypads.Operator2->show();
        const QStringList wez = items(keypads.Operator2);
        keypads.Operator2->close();
        QVERIFY(jov != wez);
        selectFamily(FAMILY_JOV6600);
        keypads.Operator->show();
        QCOMPARE(items(keypads.Operator), jov);
        QCOMPARE(keypads.Operator->cycle().signalMap().size(), jov.size());
        QCOMPARE(keypads.Operator->selector(2)->currentIndex(), 4);  // kept: same family and firmware
        keypads.Operator->close();
        delete keypads.Operator;
        delete keypads.Operator2;
    }

    void diagnosticsDemo()
    {
        selectFamily(FAMILY_WEZ6600);
        DiagnosticsPanel panel(statusFamily(FAMILY_WEZ6600));
        panel.show();
        QCOMPARE(panel.windowTitle(), QStringLiteral("WEZ6600 Status and Fault Diagnoses : OFFLINE"));
        QVERIFY(!panel.command(QStringLiteral("Start"))->isEnabled());
        QVERIFY(panel.command(QStringLiteral("Demo mode"))->isEnabled());
        QCOMPARE(panel.label(QStringLiteral("FLTCODE"))->text(), QStringLiteral("-"));
        panel.command(QStringLiteral("Demo mode"))->trigger();
        const StatusDisplay& d = panel.shown();
        QCOMPARE(panel.label(QStringLiteral("U01"))->text(), d.signalTexts[0]);
        QCOMPARE(panel.label(QStringLiteral("FLT5"))->text(), d.faults[6].code);
        QCOMPARE(panel.lamp(StatusLamp::Run)->isBlinking(), d.lamp(StatusLamp::Run).blinking);
        QCOMPARE(panel.lamp(StatusLamp::Ready)->isOn(), !panel.lamp(StatusLamp::Fault)->isOn());
        panel.close();
        QVERIFY(!panel.lamp(StatusLamp::Run)->isBlinking());
    }

    // The print road: no printer or one not ready offers the printer choice; otherwise the
    // question, then the preview of the shown display.
    void diagnosticsPrint()
    {
        testing::FakeReportPrinter printer;
        DiagnosticsPanel panel(statusFamily(FAMILY_JOV6600));
        panel.show();
        panel.command(QStringLiteral("Demo mode"))->trigger();
        // No printer at all and a printer that is not ready: the status report's own
        // message, then the printer choice; nothing is previewed.
        const QString notAvailable = QStringLiteral(
            "The printer you are trying to use is currently not available.\rSelect "
            "available printer in the next window and press \"Print\" button again.");
        for (const bool available : {false, true}) {
            printer.isAvailable = available;
            printer.isReady = false;
            printer.calls.clear();
            prompter->expect(notAvailable);
            panel.PrintBClick();
            QVERIFY(printer.calls.contains(QStringLiteral("choose")));
            QCOMPARE(printer.calls.contains(QStringLiteral("ready")), available);  // a missing one is not asked
            QVERIFY(printer.previewed.isEmpty());
        }

        printer.isAvailable = true;
        printer.isReady = true;
        printer.duringOutput = [&panel] { QVERIFY(panel.STATUS_PREVIEW_OPEN); };
        prompter->expect(QStringLiteral("Add user information to status read-out report?"), platform::Button::No);
        panel.PrintBClick();
        QCOMPARE(printer.previewed.size(), 1);
        QCOMPARE(printer.previewed[0].title, STATUS_REPORT_TITLE);
        QVERIFY(!panel.STATUS_PREVIEW_OPEN);
        panel.close();
    }
};

QTEST_MAIN(TestKeypadWindow)
#include "tst_keypad_window.moc"
