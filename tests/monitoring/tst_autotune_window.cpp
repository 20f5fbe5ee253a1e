// The "Motor Auto Tuning" window on a scripted drive: what it shows when opened online and
// offline, the selectors kept for the same firmware and refilled for another, the lamp
// and Abort following the drive, Abort offered as soon as the start has written to the
// drive (before the drive reports the tuning), the close box during a tuning (asked, then
// the drive restored before the window goes).

#include "EventLogTexts.h"
#include "ScriptedLineCase.h"
#include "TuningDrive.h"
#include "link/PortControl.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/AutoTuneWindow.h"
#include "monitoring/LineTurns.h"
#include "platform/Waits.h"
#include "platform/instruments/Lamp.h"
#include "platform/instruments/SevenSegmentReadout.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using platform::Button;
using testing::TuningDrive;
using namespace testing::tuning;

class TestAutoTuneWindow : public QObject, testing::ScriptedLineCase {
    Q_OBJECT

    TuningDrive drive;

    void fastTicks(AutoTuneWindow& w)
    {
        AutoTuneTimings t;
        t.tickMs = 1;
        t.endCheckMs = 20;
        w.run().setTimings(t);
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        QVERIFY(REBUILD_TABLES());
    }

    void init()
    {
        beginCase();
        drive = TuningDrive{};
        testing::putOn(*line, drive);
        QVERIFY(openLine());
        line->registers[0x070C] = 52;
        platform::setWatchdogInterval(1);
        PANEL_OFFLINE = false;
        DRIVE_FAMILY = FAMILY_JOV6600;
        lineTurns().reset();
        eventLog().clear();
    }

    void cleanup() { endCase(); }

    // Online: the caption, "Output Current" and "Output Voltage" selected, the displays
    // served; the user's choice stays for the same firmware and goes for another.
    void openingOnline()
    {
        AutoTuneWindow w;
        fastTicks(w);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("JOV6600 Auto Tuning : ONLINE"));
        QCOMPARE(w.selector(1)->currentText(), QStringLiteral("Output Current"));
        QCOMPARE(w.selector(2)->currentText(), QStringLiteral("Output Voltage"));
        QVERIFY(testing::loggedTexts().contains(QStringLiteral("Auto Tuning: ACTIVATED")));
        QTRY_COMPARE(w.display(1)->text().trimmed(), QStringLiteral("5.2"));
        QVERIFY(!w.button(QStringLiteral("&Abort"))->isEnabled());
        w.selector(1)->setCurrentIndex(2);
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.run().ticking());

        w.show();
        QCOMPARE(w.selector(1)->currentIndex(), 2);
        w.close();
        FIRMWARE_VERSION = 101;  // another firmware: the lists are filled again
        w.show();
        QCOMPARE(w.selector(1)->currentIndex(), 3);
        w.close();
        FIRMWARE_VERSION = 0;
    }

    // Offline: nothing goes on the line, and the start buttons refuse.
    void openingOffline()
    {
        CLOSE_PORT();
        PANEL_OFFLINE = true;
        AutoTuneWindow w;
        fastTicks(w);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("JOV6600 Auto Tuning : OFFLINE"));
        prompter->expect(AUTOTUNE_ONLY_ONLINE);
        w.button(QStringLiteral("&Start Auto Tuning (Rotation)"))->click();
        QTest::qWait(20);
        w.close();
        QVERIFY(line->frames.isEmpty());
    }

    // A drive that takes the run command but does not report the tuning: Abort is there
    // from the start, with the lamp dark, and sets the drive back.
    void abortBeforeTheDriveReportsTheTuning()
    {
        drive.neverStarts = true;
        AutoTuneWindow w;
        AutoTuneTimings t;
        t.tickMs = 1;
        t.endCheckMs = 20;
        t.startTimeoutMs = 60000;  // only Abort ends this run
        w.run().setTimings(t);
        w.show();
        QPushButton* abort = w.button(QStringLiteral("&Abort"));
        prompter->expect(AUTOTUNE_CONFIRM_STANDSTILL, Button::Yes);
        w.button(QStringLiteral("&Start Auto Tuning (Standstill)"))->click();
        QTRY_VERIFY(abort->isEnabled());
        QCOMPARE(line->registers[kTuning], quint16(1));
        abort->click();
        QTRY_COMPARE(w.run().phase(), AutoTuneRun::Phase::Idle);
        QVERIFY(!abort->isEnabled());
        QVERIFY(!w.lamp()->isOn());
        QCOMPARE(line->registers[kSource], kOriginalSource);
        QCOMPARE(line->registers[kTuning], quint16(0));
        QCOMPARE(line->registers[kCommand] & 3, 1);
        w.close();
    }

    // The close box during a tuning asks; Yes stops the drive, restores it and only then
    // closes the window.
    void closeBoxDuringATuning()
    {
        drive.tuningStatus = {3};
        AutoTuneWindow w;
        fastTicks(w);
        w.show();
        prompter->expect(AUTOTUNE_CONFIRM_STANDSTILL, Button::Yes);
        w.button(QStringLiteral("&Start Auto Tuning (Standstill)"))->click();
        QTRY_VERIFY(w.lamp()->isOn());
        QTRY_VERIFY(w.button(QStringLiteral("&Abort"))->isEnabled());
        prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::Yes);
        w.close();
        QVERIFY(w.isVisible());
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(line->registers[kSource], kOriginalSource);
        QCOMPARE(line->registers[kTuning], quint16(0));
        QCOMPARE(drive.status, 0);
    }
};

QTEST_MAIN(TestAutoTuneWindow)
#include "tst_autotune_window.moc"
