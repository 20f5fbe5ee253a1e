// The status panel's polling against tools/drivesim: the read list of each family in
// order, the lamps and fault records of a drive that tripped, a failed read that ends
// polling with its message (the error dialog answered Abort), the demonstration round,
// and the report of a round rendered to PDF and read back with pdftotext.

#include "MonitorDriveSimCase.h"
#include "ReaderOutput.h"
#include "StatusReportContent.h"
#include "link/Requests.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/KeypadCycle.h"
#include "monitoring/LineTurns.h"
#include "monitoring/StatusLoop.h"
#include "monitoring/StatusReport.h"
#include "platform/Waits.h"
#include "reports/ReportExporter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Writes the document as a PDF through staged files and reads its text back; an empty result means
// the write or the commit failed, which the caller checks for.
QString pdfText(const reports::ReportDocument& doc, const QString& path)
{
    reports::StagedFiles files(path);
    // The staged files are committed only after the exporter reports a successful write, so a
    // failed write never reaches the path.
    if (!reports::EXPORTER(reports::ExportFormat::Pdf).write(doc, files) || !files.commit())
        return {};
    return testing::pdfText(path);
}

}  // namespace

class TestStatusDriveSim : public QObject, testing::MonitorDriveSimCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        installSerialTransport(nullptr);
    }

    // Qt Test runs init and cleanup around every test function and every data row, so each case
    // begins and ends its own monitor case.
    void init() { beginMonitorCase(); }
    void cleanup() { endMonitorCase(); }

    // One register per step, in the family's order; the round shows the drive's faults.
    void readSequence_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("activeCode");
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<QString>("secondRow");  // JOV6600: the second record; WEZ6600: the newest
        QTest::newRow("JOV6600") << FAMILY_JOV6600 << "OCA" << QStringList{"- STOP", "- FORWARD", "- FAULT"} << "-";
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600 << "cF3.3" << QStringList{"- STOP", "- FORWARD", "- FAULT"}
                                 << "cF3.3";
    }
    void readSequence()
    {
        QFETCH(int, family);
        // The simulator gets a different fault code per family, and the WEZ6600 run also needs the
        // family option, since the simulator is otherwise started with no family given.
        const QString code = family == FAMILY_WEZ6600 ? QStringLiteral("24") : QStringLiteral("12");
        QStringList options{"--fault", code};
        if (family == FAMILY_WEZ6600)
            options << "--family" << "WEZ6600";
        QVERIFY(sim->startOnPort(options).isEmpty());
        const StatusFamily& f = statusFamily(family);
        StatusLoop loop(f);
        QSignalSpy rounds(&loop, &StatusLoop::roundCompleted);
        loop.start();
        // Two whole rounds are awaited so that the wire check below covers the step order twice,
        // not just a first pass.
        QTRY_VERIFY_WITH_TIMEOUT(rounds.size() >= 2, 20000);
        loop.requestStop();
        // The test expects polling to be off right after requestStop, with no wait in between.
        QVERIFY(!loop.polling());

        QList<quint16> expected;
        // Steps are read from index 1 up to STATUS_STEPS, so entry 0 of the family's register
        // table is never expected on the wire; with N steps the list holds 2N registers.
        for (int round = 0; round < 2; ++round)
            for (int step = 1; step <= STATUS_STEPS; ++step)
                expected.append(f.registers[size_t(step)]);
        // Only the first 2N received registers are compared, because the loop may have read more
        // before the stop took effect.
        QCOMPARE(sim->receivedRegisters().mid(0, expected.size()), expected);

        // The first argument of the last roundCompleted signal carries the display that the round
        // produced.
        const StatusDisplay display = rounds.last()[0].value<StatusDisplay>();
        QTEST(STATUS_MEMO_LINES(display), "memo");
        QVERIFY(display.errorLed);
        QTEST(display.faults[0].code, "activeCode");
        QTEST(display.faults[1].code, "secondRow");
        QCOMPARE(display.faults.last().code, QStringLiteral("-"));
        // No dialog may appear during a successful round.
        QVERIFY(prompter->shown().isEmpty());
    }

    // A register the drive refuses: the error dialog (Abort), then the panel's message;
    // polling ends and no round is shown.
    void failedReadEndsPolling()
    {
        QVERIFY(sim->startOnPort({"--fail", "silence@reg=0x070C"}).isEmpty());
        StatusLoop loop(statusFamily(FAMILY_JOV6600));
        QSignalSpy rounds(&loop, &StatusLoop::roundCompleted);
        QSignalSpy finished(&loop, &StatusLoop::finished);
        // Expectations are queued in the order the dialogs must appear: first the communication
        // error answered with Abort, then the panel's own failure message.
        prompter->expect(QStringLiteral(
                             "Communication Error\n\nError Message:\nNo message received!\n\nPossible Cause(s):\n"
                             "Communication cable not connected or wired incorrectly\nIncorrect address selection\n"
                             "Drive not turned ON or Firmware Version does not support parameter\n"
                             "Serial converter not connected or wired incorrectly"),
                         platform::Button::Abort);
        prompter->expect(STATUS_COMMUNICATION_FAILED);
        loop.start();
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 10000);
        QVERIFY(!loop.polling());
        QCOMPARE(rounds.size(), 0);
        // Polling ends with the loop's step at 4, and the line turns no longer report status
        // polling.
        QCOMPARE(loop.STATUS_STEP, 4);
        QVERIFY(!lineTurns().STATUS_POLLING());
    }

    // With the keypad open the panel reads one register per keypad pass, in its order.
    void besideTheKeypad()
    {
        QVERIFY(sim->startOnPort({}).isEmpty());
        // The family and online state are set before the tables are rebuilt, and the rebuild comes
        // before the keypad cycle is built from them.
        DRIVE_FAMILY = FAMILY_JOV6600;
        PANEL_OFFLINE = false;
        QVERIFY(REBUILD_TABLES());
        KeypadCycle keypad(keypadFamily(FAMILY_JOV6600));
        bool refilled = false;
        QVERIFY(keypad.refillSignalMapIfStale(refilled));  // a pass: five reads
        keypad.open();
        const StatusFamily& f = statusFamily(FAMILY_JOV6600);
        StatusLoop loop(f);
        QSignalSpy steps(&loop, &StatusLoop::stepRead);
        loop.start();
        // Six status reads are awaited so that the wire holds several interleavings of status
        // reads and keypad passes.
        QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 6, 15000);
        loop.requestStop();
        keypad.close();

        const QList<quint16> wire = sim->receivedRegisters();
        int step = 0, i = 0, passes = 0;
        // In this walk a register of 0x0321 starts a keypad pass, and the whole pass of five
        // registers is skipped. Any other register must be the next status step's register,
        // followed by either the end of the log or another pass. For example, [0x0321, a, b, c, d,
        // r1, 0x0321, …] counts one pass and step 1.
        while (i < wire.size()) {
            if (wire[i] == 0x0321) {
                i += 5;
                ++passes;
                continue;
            }
            ++step;
            QCOMPARE(wire[i], f.registers[size_t(step)]);
            ++i;
            QVERIFY2(i >= wire.size() || wire[i] == 0x0321, "a keypad pass follows each status read");
        }
        QVERIFY(step >= 6);
        // A pass ran before polling started, and one must lie between each two status reads, so
        // there are at least step − 1 passes.
        QVERIFY(passes >= step - 1);
    }

    void demoRound()
    {
        StatusLoop loop(statusFamily(FAMILY_WEZ6600));
        QSignalSpy rounds(&loop, &StatusLoop::roundCompleted);
        // No simulator is started here; the demonstration round emits its single round at once, so
        // the spy can be checked without waiting.
        loop.demoRound();
        QCOMPARE(rounds.size(), 1);
        for (int step = 1; step <= STATUS_STEPS; ++step)
            QVERIFY(loop.STATUS_VALUES[size_t(step)] <= 254);
        QCOMPARE(rounds[0][0].value<StatusDisplay>().faults.size(), 7);
    }

    // The report through the report engine, read back from the PDF.
    void reportInPdf_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("JOV6600") << FAMILY_JOV6600;
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600;
    }
    void reportInPdf()
    {
        QFETCH(int, family);
        const StatusFamily& f = statusFamily(family);
        // The values start zeroed and are indexed by step, so only the steps set below carry data.
        StatusValues v{};
        v[1] = family == FAMILY_WEZ6600 ? 0x0009 : 0x0003;
        v[2] = family == FAMILY_WEZ6600 ? 5000 : 500;
        const quint16 code = family == FAMILY_WEZ6600 ? 9 : 12;  // over-current during acceleration
        // The same code goes to the active-fault step and the lamp step, and for WEZ6600 also to
        // the first fault record's step, so that each of these appears in the report.
        v[size_t(f.activeFaultStep)] = code;
        v[size_t(f.faultLampStep)] = code;
        if (family == FAMILY_WEZ6600)
            v[size_t(f.faultRecords.first().step)] = code;
        // A fixed time keeps the report's date text stable for the check below.
        const StatusReportContent content = testing::statusReportContent(f, v, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)));
        QTemporaryDir dir;
        const QString text = pdfText(STATUS_REPORT(f, content), dir.filePath(QStringLiteral("status.PDF")));
        QVERIFY2(!text.isEmpty(), "the PDF was written and read");
        const QString name = f.name;
        QVERIFY(text.contains(QStringLiteral("Drive Status, Signals and Fault Records Report")));
        // The patterns allow any whitespace between words, because the text read back from the PDF
        // may separate columns with spaces or line breaks.
        QVERIFY(text.contains(QRegularExpression(name + "\\s+Drive Status Monitor\\s+" + name + " Drive Signal Monitor")));
        QVERIFY(text.contains(QRegularExpression("Frequency reference:\\s+50\\.0 Hz")));
        QVERIFY(text.contains(name + QStringLiteral(" Drive Fault Records")));
        QVERIFY(text.contains("- FAULT"));
        QVERIFY(text.contains("Commissioning at line 4"));
        QVERIFY(text.contains("03/07/2024"));
        if (family == FAMILY_WEZ6600) {
            QVERIFY(text.contains("- RUN (BLINK)"));
            QVERIFY(text.contains(QRegularExpression("Active Fault\\s+ocA\\s+Over-current During Acceleration")));
            QVERIFY(text.contains(QRegularExpression("Present\\s+Fault Record\\s+ocA")));
            QVERIFY(text.contains("Time of PLC Opr:"));
            // The WEZ6600 report must leave out the counter and elapsed-time lines that the other
            // family's layout has.
            QVERIFY(!text.contains("Value of Counter:"));
            QVERIFY(!text.contains("Elapsed Time"));
        } else {
            QVERIFY(text.contains(QRegularExpression("- RUN\\s")));
            QVERIFY(text.contains(QRegularExpression("Present or Most Recent Fault\\s+OCA\\s+Over-current During Acceleration")));
            QVERIFY(text.contains(QRegularExpression("Second Most Recent Fault\\s+-\\s+-")));
            QVERIFY(text.contains("PID Set-point:"));
            QVERIFY(text.contains(QRegularExpression("During Run\\s+0 Day\\(s\\)\\s+0 Min\\.")));
        }
    }
};

QTEST_MAIN(TestStatusDriveSim)
#include "tst_status_drivesim.moc"
