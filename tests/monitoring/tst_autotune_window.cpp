// The "Motor Auto Tuning" window on a scripted drive: what it shows when opened online and
// offline, the selectors kept for the same firmware and refilled for another, the lamp
// and Abort following the drive, Abort offered as soon as the start has written to the
// drive (before the drive reports the tuning), the close box during a tuning (asked, then
// the drive restored before the window goes), and a drive that falls silent during a
// tuning: lamp and displays marked, the owed stop shown, Abort still offered, the close
// box asking whether to give the stop up; a stop still owed when the line goes, shown
// again on the next showing until it goes out with the line's return.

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
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using platform::Button;
using testing::TuningDrive;
using namespace testing::tuning;

namespace {

// What the window shows of a drive that does not answer.
bool showsSilence(AutoTuneWindow& w)
{
    return !w.lamp()->isEnabled() && !w.lamp()->toolTip().isEmpty() &&
           w.display(1)->readingState() == platform::ReadingState::Stale &&
           w.display(2)->readingState() == platform::ReadingState::Stale && !w.display(1)->toolTip().isEmpty();
}

}  // namespace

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

    // A tuning started with `start` that the drive reports running, in a window shown
    // with fast ticks. True once the run lamp is lit.
    bool startRunningTuning(AutoTuneWindow& w, const QString& start, const QString& confirmation)
    {
        drive.tuningStatus = {3};
        fastTicks(w);
        w.show();
        prompter->expect(confirmation, Button::Yes);
        w.button(start)->click();
        return QTest::qWaitFor([&w] { return w.lamp()->isOn(); });
    }

    // Told once when the silent drive is read again after a stop it did not take.
    void expectNoDriveAnswers(AutoTuneWindow& w)
    {
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the stop command is still owed to the ") +
                         DRIVE_ON_LINE_TEXT(w.run().owedStop().drive()) +
                         QStringLiteral(", whose motor may still be running: no drive answers at station address 1 "
                                        "on scripted. It is sent once the program recognises that drive on the line "
                                        "(a drive scan, or going ONLINE again)."));
    }

    bool startRunningTuning(AutoTuneWindow& w)
    {
        return startRunningTuning(w, QStringLiteral("&Start Auto Tuning (Standstill)"), AUTOTUNE_CONFIRM_STANDSTILL);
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
        AutoTuneWindow w;
        QVERIFY(startRunningTuning(w));
        QTRY_VERIFY(w.button(QStringLiteral("&Abort"))->isEnabled());
        prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::Yes);
        w.close();
        QVERIFY(w.isVisible());
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(line->registers[kSource], kOriginalSource);
        QCOMPARE(line->registers[kTuning], quint16(0));
        QCOMPARE(drive.status, 0);
    }

    // The drive falls silent during a tuning: the lamp is greyed and the displays keep
    // their values marked. Abort makes the stop owed, which the window says while Abort
    // stays offered; the close box asks whether to give it up (No). When the drive
    // answers again the stop and the restore reach it and the marks go.
    void silentDriveDuringATuning()
    {
        AutoTuneWindow w;
        QPushButton* abort = w.button(QStringLiteral("&Abort"));
        QVERIFY(startRunningTuning(w));
        QTRY_VERIFY(abort->isEnabled());
        QTRY_COMPARE(w.display(1)->readingState(), platform::ReadingState::Live);
        QVERIFY(w.lamp()->isEnabled());
        drive.silent = true;
        QTRY_VERIFY(showsSilence(w));
        QVERIFY(w.lamp()->isOn());
        QVERIFY(w.waitText()->text().isEmpty());
        abort->click();
        QTRY_COMPARE(w.waitText()->text(), AUTOTUNE_STOP_OWED);
        QVERIFY(abort->isEnabled());
        QVERIFY(showsSilence(w));
        prompter->expect(AUTOTUNE_GIVE_UP_STOP_QUESTION, Button::No);
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(w.waitText()->text(), AUTOTUNE_STOP_OWED);
        drive.silent = false;
        QTRY_COMPARE(w.run().phase(), AutoTuneRun::Phase::Idle);
        QVERIFY(w.waitText()->text().isEmpty());
        QVERIFY(!abort->isEnabled());
        QVERIFY(w.lamp()->isEnabled() && !w.lamp()->isOn());
        QVERIFY(w.lamp()->toolTip().isEmpty());
        QTRY_VERIFY(w.display(1)->readingState() == platform::ReadingState::Live &&
                    w.display(2)->readingState() == platform::ReadingState::Live);
        QCOMPARE(line->registers[kSource], kOriginalSource);
        QCOMPARE(line->registers[kTuning], quint16(0));
        QCOMPARE(drive.status, 0);
        w.close();
        QVERIFY(!w.isVisible());
    }

    // The close box while the drive is silent: Yes to aborting makes the stop owed and
    // keeps the window; the close box again gives the stop up (Yes), tells what is left
    // and closes.
    void closeBoxWithTheDriveSilent()
    {
        AutoTuneWindow w;
        QVERIFY(startRunningTuning(w, QStringLiteral("&Start Auto Tuning (Rotation)"), AUTOTUNE_CONFIRM_ROTATION));
        drive.silent = true;
        QTRY_VERIFY(showsSilence(w));
        prompter->expect(AUTOTUNE_CLOSE_QUESTION, Button::Yes);
        w.close();
        QTRY_COMPARE(w.waitText()->text(), AUTOTUNE_STOP_OWED);
        expectNoDriveAnswers(w);
        QTRY_COMPARE(prompter->shown().size(), 3);
        QVERIFY(w.isVisible());
        prompter->expect(AUTOTUNE_GIVE_UP_STOP_QUESTION, Button::Yes);
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the stop command was given up!\r") + AUTOTUNE_CHECK_DRIVE);
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.run().ticking());
        QCOMPARE(line->registers[kSource], quint16(3));  // left as the user was told
    }

    // The line goes while a stop is owed: the window closes without asking and, shown
    // again offline, still says that the stop is owed, with Abort offered and the lamp and
    // readouts greyed. Once the program is online again and the drive recognised, the stop
    // and the restore reach it, and the wait line goes.
    void owedStopAcrossALostLine()
    {
        AutoTuneWindow w;
        QPushButton* abort = w.button(QStringLiteral("&Abort"));
        QVERIFY(startRunningTuning(w));
        drive.silent = true;
        abort->click();
        QTRY_COMPARE(w.waitText()->text(), AUTOTUNE_STOP_OWED);
        expectNoDriveAnswers(w);
        QTRY_COMPARE(prompter->shown().size(), 2);
        prompter->expect(QStringLiteral("Communication port lost, communication OFFLINE!"));
        prompter->expect(AUTOTUNE_FAILED + QStringLiteral("the stop command could not be sent!\r") +
                         QStringLiteral("the connection to the drive was lost!\r") + AUTOTUNE_CHECK_DRIVE + u'\r' +
                         AUTOTUNE_STOP_OWED_UNTIL_ONLINE);
        line->loseLine();
        QTRY_COMPARE(prompter->shown().size(), 4);
        QCOMPARE(w.waitText()->text(), AUTOTUNE_STOP_OWED);
        QVERIFY(abort->isEnabled());
        w.close();
        QVERIFY(!w.isVisible());

        PANEL_OFFLINE = true;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("JOV6600 Auto Tuning : OFFLINE"));
        QCOMPARE(w.waitText()->text(), AUTOTUNE_STOP_OWED);
        QVERIFY(abort->isEnabled());
        QVERIFY(showsSilence(w));
        drive.silent = false;
        QVERIFY(openLine());
        QTRY_COMPARE(w.run().phase(), AutoTuneRun::Phase::Idle);
        QVERIFY(w.waitText()->text().isEmpty());
        QVERIFY(!abort->isEnabled());
        QCOMPARE(line->registers[kSource], kOriginalSource);
        QCOMPARE(line->registers[kTuning], quint16(0));
        QCOMPARE(drive.status, 0);
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(prompter->shown().size(), 4);
    }
};

QTEST_MAIN(TestAutoTuneWindow)
#include "tst_autotune_window.moc"
