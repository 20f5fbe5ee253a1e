// "Save setup", "Open setup" and "Print report" of the monitor panels: the save road's
// dialog, proposed name and extension rule, the file's signals and meter kinds restored
// in the panel (kinds without the meter setup dialog), files that do not fit leaving the
// panel as it was, and the readout report (meters 1 to 3, the report information, the
// family's footer) in the preview and in PDF, read back with pdftotext; and the panel's
// printer set-up, which its readout report and PID graph print with.

#include "FakeReportPrinter.h"
#include "ReaderOutput.h"
#include "ScriptedPrompter.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MeterSettings.h"
#include "monitoring/MeterSetupDialog.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/MonitorReadoutReport.h"
#include "monitoring/MonitorSetupCommands.h"
#include "monitoring/MonitorSetupFile.h"
#include "monitoring/ReportNotes.h"
#include "monitoring/SignalScalingDialog.h"
#include "platform/Settings.h"
#include "platform/instruments/ValueDisplay.h"
#include "reports/Exporters.h"
#include "reports/ReportPainter.h"
#include "reports/StagedFiles.h"

#include <QComboBox>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

using platform::Button;

class TestMonitorSetupCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<testing::ScriptedPrompter> prompter;
    std::unique_ptr<MeterSetupDialog> setup;
    std::unique_ptr<SignalScalingDialog> scaling;
    std::unique_ptr<MonitorPanel> panel;

    void openPanel(int family)
    {
        DRIVE_FAMILY = family;
        DRIVE_SIZE = family == FAMILY_WEZ6600 ? 101 : 0;
        QVERIFY(REBUILD_TABLES());
        panel = std::make_unique<MonitorPanel>(monitorFamily(family), setup.get(), scaling.get());
        panel->show();
    }

    QList<int> selections() const
    {
        QList<int> out;
        for (int n = 1; n <= 4; ++n)
            out << panel->signalSelector(n)->currentIndex();
        return out;
    }

    QList<int> kinds() const
    {
        QList<int> out;
        for (int n = 1; n <= 4; ++n)
            out << METER_SETTINGS.METER_KIND[size_t(n)];
        return out;
    }

    void select(const QList<int>& indices, const QList<int>& meterKinds)
    {
        for (int n = 1; n <= 4; ++n) {
            panel->signalSelector(n)->setCurrentIndex(indices[n - 1]);
            METER_SETTINGS.METER_KIND[size_t(n)] = meterKinds[n - 1];
        }
    }

    QString fileWith(const QString& name, const QString& from, const QString& to)
    {
        QFile in(m_dir.filePath(QStringLiteral("saved.J6M")));
        [&] { QVERIFY(in.open(QIODevice::ReadOnly)); }();
        QFile out(m_dir.filePath(name));
        [&] { QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate)); }();
        out.write(QString::fromUtf8(in.readAll()).replace(from, to).toUtf8());
        return out.fileName();
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        STARTUP_DONE = true;
    }

    void init()
    {
        for (const char* name : {"settings.ini", "saved.J6M"})
            QFile::remove(m_dir.filePath(QLatin1String(name)));
        platform::useSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        RESET_METER_SETTINGS();
        lineTurns().reset();
        prompter = std::make_unique<testing::ScriptedPrompter>();
        PANEL_OFFLINE = true;
        CURRENT_FILE.clear();
        PROJECT_NAME.clear();
        FIRMWARE_VERSION = 0;
        setup = std::make_unique<MeterSetupDialog>();
        scaling = std::make_unique<SignalScalingDialog>();
    }

    void cleanup()
    {
        panel.reset();
        scaling.reset();
        setup.reset();
        prompter->verifyAllShown();
        prompter.reset();
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        REBUILD_TABLES();
    }

    void cleanupTestCase() { platform::useSettingsFile({}); }

    // Saved under a name with another extension (warned, written with .J6M), then changed
    // in the panel and opened again: the four signals and kinds come back.
    void saveAndOpenRestoreThePanel()
    {
        openPanel(FAMILY_JOV6600);
        select({1, 2, 0, 3}, {0, 4, 3, 1});
        const QString saved = m_dir.filePath(QStringLiteral("saved.J6M"));
        prompter->expectFile(m_dir.filePath(QStringLiteral("saved.TXT")));
        prompter->expect(MONITOR_SETUP_EXTENSION_WARNING);
        SAVE_MONITOR_SETUP(*panel);
        QCOMPARE(prompter->fileRequests().first().caption, QStringLiteral("Save JOV6600 Monitor Files"));
        QCOMPARE(prompter->fileRequests().first().fileName, QStringLiteral("JOVPROJECT.J6M"));
        QCOMPARE(prompter->fileRequests().first().filters, QStringList{"JOV6600 Monitor Files (*.J6M)"});
        QVERIFY(QFile::exists(saved));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("saved.TXT"))));

        select({0, 0, 0, 0}, {2, 2, 2, 2});
        prompter->expectFile(saved);
        OPEN_MONITOR_SETUP(*panel);
        QCOMPARE(prompter->fileRequests().last().caption, QStringLiteral("Open File"));
        QCOMPARE(prompter->fileRequests().last().fileName, QStringLiteral("*.J6M"));
        QCOMPARE(selections(), (QList<int>{1, 2, 0, 3}));
        QCOMPARE(kinds(), (QList<int>{0, 4, 3, 1}));
        QCOMPARE(panel->meterDisplay(2)->objectName(), QStringLiteral("CHART02"));
        QVERIFY(panel->METER_DIALOG_ENABLED);
        // The kinds went to the settings store as the meter setup writes them.
        platform::SettingsStore store(MONITOR_SETTINGS_KEY);
        QCOMPARE(store.readString(QStringLiteral("MENU"), QStringLiteral("MONITORMTR2"), {}), QStringLiteral("4"));
    }

    // Files that do not fit the panel show their message and change nothing.
    void filesThatDoNotFit_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("a W6M file") << "[MONITOR SIGNALS JOV6600]" << "[MONITOR SIGNALS WEZ6600]"
                                    << "FLASH NO. line Error, file transfer aborted !";
        QTest::newRow("a signal beyond the list")
            << "S4= 3;" << "S4=69;"
            << "Signal 4 of this monitor setup file (number 69) is not in the signal list; nothing was loaded.";
        QTest::newRow("another firmware")
            << "\r\n0\r\n" << "\r\n101\r\n"
            << "This monitor setup file was made for firmware 101, the program is set to firmware 0; its signal "
               "numbers do not fit, nothing was loaded.";
    }
    void filesThatDoNotFit()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        openPanel(FAMILY_JOV6600);
        select({1, 2, 0, 3}, {0, 4, 3, 1});
        prompter->expectFile(m_dir.filePath(QStringLiteral("saved.J6M")));
        SAVE_MONITOR_SETUP(*panel);
        const QString bad = fileWith(QStringLiteral("bad.J6M"), from, to);
        select({0, 0, 0, 0}, {2, 2, 2, 2});
        prompter->expectFile(bad);
        prompter->expect(message);
        OPEN_MONITOR_SETUP(*panel);
        QCOMPARE(selections(), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(kinds(), (QList<int>{2, 2, 2, 2}));
    }

    // The WEZ6600 panel proposes its own name and writes its own file.
    void wezPanel()
    {
        openPanel(FAMILY_WEZ6600);
        FIRMWARE_VERSION = 0;
        select({1, 0, 0, 2}, {1, 1, 1, 1});
        const QString saved = m_dir.filePath(QStringLiteral("wez"));
        prompter->expectFile(saved);  // no extension: .W6M without a warning
        SAVE_MONITOR_SETUP(*panel);
        QCOMPARE(prompter->fileRequests().first().fileName, QStringLiteral("WEZPROJECT.W6M"));
        QVERIFY(QFile::exists(saved + QStringLiteral(".W6M")));
        select({0, 0, 0, 0}, {0, 0, 0, 0});
        prompter->expectFile(saved + QStringLiteral(".W6M"));
        OPEN_MONITOR_SETUP(*panel);
        QCOMPARE(selections(), (QList<int>{1, 0, 0, 2}));
        QCOMPARE(kinds(), (QList<int>{1, 1, 1, 1}));
    }

    // Meters 1 to 3 in their boxes (meter 4 has none), a stale meter marked, the report
    // information the user added, and the footer; read back from the PDF.
    void readoutReport()
    {
        testing::FakeReportPrinter printer;
        openPanel(FAMILY_JOV6600);
        select({2, 3, 0, 4}, {0, 0, 0, 0});
        panel->readout(1)->setDecimals(1);
        panel->readout(1)->setUnitText(QStringLiteral(" Hz"));
        panel->readout(1)->setValue(45.2);
        panel->readout(2)->setDecimals(2);
        panel->readout(2)->setUnitText(QStringLiteral(" A"));
        panel->readout(2)->setValue(3.1);
        // Its last reading failed: the panel greys the value, the report marks it.
        panel->readout(2)->setReadingState(platform::ReadingState::Stale);
        panel->readout(4)->setValue(999);
        struct Notes final : ReportNotes {
            QStringList askNotes() override { return {"Pump 3, commissioning", "Night shift"}; }
        } notes;
        ReportNotes* previous = installReportNotes(&notes);
        prompter->expect(MONITOR_REPORT_ADD_INFORMATION, Button::Yes);
        printer.duringOutput = [this] { QVERIFY(panel->PREVIEW_OPEN); };
        PRINT_MONITOR_REPORT(*panel);
        installReportNotes(previous);
        QVERIFY(!panel->PREVIEW_OPEN);
        QCOMPARE(printer.previewed.size(), 1);
        const reports::ReportDocument doc = printer.previewed.first();
        QCOMPARE(doc.title, QStringLiteral("Monitor Readout Report"));
        QVERIFY(!doc.footer.pageNumbers);
        // The footer's title stands clear of the time before it.
        const QList<reports::FooterPart> footer = reports::FOOTER_PARTS(doc.footer, doc.bandWidth(), 0);
        QCOMPARE(footer.at(3).text, doc.footer.time);
        QCOMPARE(footer.last().text, doc.footer.title);
        QVERIFY(footer.at(3).left + footer.at(3).width < footer.last().left);

        const QString pdf = m_dir.filePath(QStringLiteral("readout.PDF"));
        reports::StagedFiles files(pdf);
        QVERIFY(reports::PDF_EXPORTER().write(doc, files) && files.commit());
        const QString text = testing::pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Monitor Readout Report")), qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(
            QStringLiteral("MONITOR SIGNAL 1\\s+MONITOR SIGNAL 2\\s+MONITOR SIGNAL 3"))));
        const QString signal1 = panel->signalSelector(1)->currentText();
        QVERIFY(text.contains(QStringLiteral("SIGNAL: ") + signal1));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("CURRENT VALUE: 45\\.2 Hz\\s+CURRENT VALUE: 3\\.10 A"))));
        QCOMPARE(text.count(READOUT_STALE_MARK), 1);
        QCOMPARE(doc.titleBand.at(1).boxes.at(1).columns.first().last(), READOUT_STALE_MARK);
        QVERIFY(!doc.titleBand.at(1).boxes.at(0).columns.first().contains(READOUT_STALE_MARK));
        QVERIFY(!text.contains(QStringLiteral("MONITOR SIGNAL 4")));
        QVERIFY(!text.contains(panel->signalSelector(4)->currentText()));
        QVERIFY(text.contains(QStringLiteral("Pump 3, commissioning")));
        QVERIFY(text.contains(QStringLiteral("Night shift")));
        QVERIFY2(text.contains(QStringLiteral("JOV6600 Programming Software for Windows")), qPrintable(text));
        QVERIFY(text.contains(reports::REPORT_DATE(QDateTime::currentDateTime())));
    }

    // "Printer setup" is the set-up dialog, opened on Letter portrait. The readout report
    // and the PID graph print from their preview on the printer, in the copies and on the
    // pages chosen there, and in the orientation chosen; where none was chosen, each in its
    // own (the PID graph landscape). The next dialog opens on the choices.
    void printerSetupReachesTheJobs_data()
    {
        QTest::addColumn<bool>("landscapeChosen");
        QTest::addColumn<QPageLayout::Orientation>("readoutOrientation");
        QTest::addColumn<QPageLayout::Orientation>("graphOrientation");
        QTest::newRow("landscape chosen") << true << QPageLayout::Landscape << QPageLayout::Landscape;
        QTest::newRow("orientation as shown") << false << QPageLayout::Portrait << QPageLayout::Landscape;
    }
    void printerSetupReachesTheJobs()
    {
        QFETCH(bool, landscapeChosen);
        QFETCH(QPageLayout::Orientation, readoutOrientation);
        QFETCH(QPageLayout::Orientation, graphOrientation);
        testing::FakeReportPrinter printer;
        openPanel(FAMILY_JOV6600);
        printer.dialogChoices = [&](reports::PrintSettings& chosen) {
            chosen.printerName = QStringLiteral("Workshop laser");
            chosen.copies = 2;
            chosen.fromPage = chosen.toPage = 1;
            if (landscapeChosen)
                chosen.orientation = QPageLayout::Landscape;
        };
        panel->command(QStringLiteral("Printer setup"))->trigger();
        QCOMPARE(printer.calls, QStringList{"setup"});
        QCOMPARE(printer.dialogsShown.first().paper, QPageSize::Letter);
        QCOMPARE(printer.dialogsShown.first().orientation, QPageLayout::Portrait);

        // Print in the preview.
        printer.duringPreview = [](const reports::ReportDocument& document, reports::PrintSettings& settings) {
            reports::PRINT_PREVIEWED_REPORT(document, settings);
        };
        prompter->expect(MONITOR_REPORT_ADD_INFORMATION, Button::No);
        PRINT_MONITOR_REPORT(*panel);
        panel->command(QStringLiteral("Print PID Graph"))->trigger();
        prompter->verifyAllShown();
        QCOMPARE(printer.jobs.size(), 2);
        QCOMPARE(printer.jobs[0].document.title, QStringLiteral("Monitor Readout Report"));
        QCOMPARE(printer.jobs[0].document.options.orientation, readoutOrientation);
        QCOMPARE(printer.jobs[1].document.title, QStringLiteral("PID Graph"));
        QCOMPARE(printer.jobs[1].document.options.orientation, graphOrientation);
        for (const reports::PrintJob& job : std::as_const(printer.jobs)) {
            QCOMPARE(job.settings.printerName, QStringLiteral("Workshop laser"));
            QCOMPARE(job.settings.copies, 2);
            QCOMPARE(job.firstPage, 0);
            QCOMPARE(job.lastPage, 0);
            QCOMPARE(job.document.options.paper, QPageSize::Letter);
        }

        panel->command(QStringLiteral("Printer setup"))->trigger();
        QCOMPARE(printer.dialogsShown.last().printerName, QStringLiteral("Workshop laser"));
        QCOMPARE(printer.dialogsShown.last().copies, 2);
        QCOMPARE(printer.dialogsShown.last().orientation, readoutOrientation);
    }

    // Page 2 chosen in the set-up of the readout report's preview (its information runs on
    // to a second page) is the readout report's: the PID graph then prints its one page,
    // with the printer chosen, and the readout report its page 2 again. Pages chosen later
    // in the panel's own "Printer setup" are for the PID graph, which has none of its own.
    void pagesChosenForTheReadoutReportOnly()
    {
        testing::FakeReportPrinter printer;
        openPanel(FAMILY_JOV6600);
        struct Notes final : ReportNotes {
            QStringList askNotes() override
            {
                QStringList lines;
                for (int i = 1; i <= 80; ++i)
                    lines << QStringLiteral("Commissioning note %1").arg(i);
                return lines;
            }
        } notes;
        const auto restoreNotes =
            qScopeGuard([previous = installReportNotes(&notes)] { installReportNotes(previous); });
        printer.dialogChoices = [](reports::PrintSettings& chosen) {
            chosen.printerName = QStringLiteral("Workshop laser");
            chosen.fromPage = chosen.toPage = 2;
        };
        bool setUp = false;
        printer.duringPreview = [&setUp](const reports::ReportDocument& document, reports::PrintSettings& settings) {
            if (!std::exchange(setUp, true))
                QVERIFY(reports::PRINTER_SETUP(settings, &document));
            reports::PRINT_PREVIEWED_REPORT(document, settings);
        };
        prompter->expect(MONITOR_REPORT_ADD_INFORMATION, Button::Yes);
        PRINT_MONITOR_REPORT(*panel);
        panel->command(QStringLiteral("Print PID Graph"))->trigger();
        prompter->expect(MONITOR_REPORT_ADD_INFORMATION, Button::Yes);
        PRINT_MONITOR_REPORT(*panel);
        prompter->verifyAllShown();

        QCOMPARE(printer.jobs.size(), 3);
        QCOMPARE(printer.jobs[1].document.title, QStringLiteral("PID Graph"));
        QCOMPARE(printer.jobs[1].firstPage, 0);
        QCOMPARE(printer.jobs[1].lastPage, -1);
        for (const int readout : {0, 2}) {
            const reports::PrintJob& job = printer.jobs[readout];
            QCOMPARE(job.document.title, QStringLiteral("Monitor Readout Report"));
            QCOMPARE(reports::ReportPainter(job.document).pageCount(), 2);
            QCOMPARE(job.firstPage, 1);
            QCOMPARE(job.lastPage, 1);
        }
        for (const reports::PrintJob& job : std::as_const(printer.jobs))
            QCOMPARE(job.settings.printerName, QStringLiteral("Workshop laser"));

        printer.dialogChoices = [](reports::PrintSettings& chosen) { chosen.fromPage = chosen.toPage = 1; };
        panel->command(QStringLiteral("Printer setup"))->trigger();
        panel->command(QStringLiteral("Print PID Graph"))->trigger();
        prompter->expect(MONITOR_REPORT_ADD_INFORMATION, Button::Yes);
        PRINT_MONITOR_REPORT(*panel);
        QCOMPARE(printer.jobs.size(), 5);
        QCOMPARE(printer.jobs[3].document.title, QStringLiteral("PID Graph"));
        QCOMPARE(printer.jobs[3].lastPage, 0);
        QCOMPARE(printer.jobs[4].document.title, QStringLiteral("Monitor Readout Report"));
        QCOMPARE(printer.jobs[4].firstPage, 1);
        QCOMPARE(printer.jobs[4].lastPage, 1);
    }

    // No printer at all, a printer not ready and a chosen printer taken away: the message and
    // the printer choice, and a missing printer is not asked whether it is ready. A preview still open: its message.
    // Nothing is previewed. No to the information question leaves the report without it.
    void readoutReportRefusals()
    {
        testing::FakeReportPrinter printer;
        openPanel(FAMILY_WEZ6600);
        const QString notAvailable = QStringLiteral(
            "The printer you are trying to use is currently not available.\rSelect available printer in next the "
            "window and press \"Print\" button again.");
        for (const bool available : {false, true}) {
            printer.isAvailable = available;
            printer.isReady = false;
            printer.calls.clear();
            prompter->expect(notAvailable);
            PRINT_MONITOR_REPORT(*panel);
            prompter->verifyAllShown();
            QVERIFY(printer.calls.contains(QStringLiteral("choose")));
            QCOMPARE(printer.calls.contains(QStringLiteral("ready")), available);
        }
        // A printer chosen for the panel and taken away since, the default printer ready.
        printer.isAvailable = true;
        printer.isReady = true;
        printer.dialogChoices = [](reports::PrintSettings& chosen) {
            chosen.printerName = QStringLiteral("Workshop laser");
        };
        panel->command(QStringLiteral("Printer setup"))->trigger();
        printer.dialogChoices = {};
        printer.gonePrinters = {QStringLiteral("Workshop laser")};
        printer.calls.clear();
        prompter->expect(notAvailable);
        PRINT_MONITOR_REPORT(*panel);
        prompter->verifyAllShown();
        QCOMPARE(printer.calls.join(','), QStringLiteral("available,ready,choose"));
        QVERIFY(printer.previewed.isEmpty());
        printer.gonePrinters.clear();

        panel->PREVIEW_OPEN = true;
        prompter->expect(MONITOR_CLOSE_PREVIEW_FIRST);
        PRINT_MONITOR_REPORT(*panel);
        QVERIFY(printer.previewed.isEmpty());
        panel->PREVIEW_OPEN = false;
        prompter->expect(MONITOR_REPORT_ADD_INFORMATION, Button::No);
        PRINT_MONITOR_REPORT(*panel);
        QCOMPARE(printer.previewed.size(), 1);
        QVERIFY(printer.previewed.first().rows.isEmpty());  // no report information
        QVERIFY(printer.previewed.first().footer.title.startsWith(QLatin1String("WEZ6600 Programming Software")));
    }
};

QTEST_MAIN(TestMonitorSetupCommands)
#include "tst_monitor_setup_commands.moc"
