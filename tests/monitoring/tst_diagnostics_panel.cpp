// The status and fault panel as values arrive: every caption, value, fault code and
// description on it is seen whole, with the highest values and every record showing the
// widest texts of the family's fault table, on the small screen the tests run on; and the
// signal values of both families stand in one column; and the status report prints as the
// panel's printer set-up chose.

#include "FakeReportPrinter.h"
#include "ScriptedPrompter.h"
#include "model/vardrive.h"
#include "monitoring/DiagnosticsPanel.h"
#include "monitoring/FaultText.h"
#include "monitoring/StatusDiagnostics.h"
#include "monitoring/StatusReport.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTest>

#include <algorithm>

class TestDiagnosticsPanel : public QObject {
    Q_OBJECT
private slots:
    void faultRecordsShowWhole_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("JOV6600") << FAMILY_JOV6600;
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600;
    }

    void faultRecordsShowWhole()
    {
        QFETCH(int, family);
        DiagnosticsPanel panel(statusFamily(family));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const FaultText widest = WIDEST_FAULT_TEXT(family, panel.label(QStringLiteral("FLTDES"))->fontMetrics());
        QVERIFY(widest.description.size() > 20);
        // Every register at its highest: the widest signal and elapsed-time values.
        StatusValues highest;
        highest.fill(0xFFFF);
        StatusDisplay display = SHOW_STATUS(statusFamily(family), highest);
        QVERIFY(display.faults.size() > 2);
        for (FaultRow& row : display.faults) {
            row.code = widest.display;
            row.description = widest.description;
        }
        emit panel.loop().roundCompleted(display);
        QApplication::processEvents();

        QCOMPARE(panel.label(QStringLiteral("FLTDES"))->text(), widest.description);
        QStringList cut;
        for (QLabel* l : panel.findChildren<QLabel*>()) {
            if (l->isVisible() && l->width() < l->minimumSizeHint().width())
                cut << QStringLiteral("\"%1\" in %2 of %3 px").arg(l->text()).arg(l->width()).arg(l->minimumSizeHint().width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    void signalValuesInOneColumn_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<int>>("raw");  // a reading of U01.. in register units
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("JOV6600") << FAMILY_JOV6600 << QList<int>{600, 0, 31, 3110, 412, 3220, 0, 0}
                                 << QStringList{"60.0", "0.0", "3.1", "311.0", "41.2", "322.0", "0.0", "0.0"};
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600 << QList<int>{0, 0, 0, 0, 311, 3, 0, 12, 0}
                                 << QStringList{"0.0", "0.0", "0.0", "0", "311", "3", "0", "12", "0"};
    }

    // Values of other decimals and widths start at one x, as the JOV6600 panel shows them.
    void signalValuesInOneColumn()
    {
        QFETCH(int, family);
        QFETCH(QList<int>, raw);
        QFETCH(QStringList, shown);
        const StatusFamily& f = statusFamily(family);
        QCOMPARE(f.signalRows.size(), raw.size());
        DiagnosticsPanel panel(f);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        StatusValues values{};
        for (int i = 0; i < raw.size(); ++i)
            values[size_t(f.signalRows[i].step)] = quint16(raw[i]);
        emit panel.loop().roundCompleted(SHOW_STATUS(f, values));
        QApplication::processEvents();

        QList<int> lefts;
        QStringList where;
        for (int i = 0; i < raw.size(); ++i) {
            QLabel* value = panel.label(QStringLiteral("U%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            QCOMPARE(value->text(), shown[i]);
            const QRect text = value->style()->itemTextRect(value->fontMetrics(), value->contentsRect(),
                                                            int(value->alignment()), true, value->text());
            lefts.append(value->mapTo(&panel, text.topLeft()).x());
            where << QStringLiteral("\"%1\" at %2").arg(value->text()).arg(lefts.last());
        }
        QVERIFY2(*std::min_element(lefts.begin(), lefts.end()) == *std::max_element(lefts.begin(), lefts.end()),
                 qPrintable(where.join(QStringLiteral(", "))));
    }

    // "Printer setup" is the set-up dialog, opened on Letter portrait; the status report
    // prints from its preview on the printer, in the copies, on the pages and in the
    // orientation chosen there, and the next dialog opens on those choices.
    void printerSetupReachesTheReport()
    {
        testing::ScriptedPrompter prompter;
        testing::FakeReportPrinter printer;
        printer.dialogChoices = [](reports::PrintSettings& chosen) {
            chosen.printerName = QStringLiteral("Office");
            chosen.copies = 3;
            chosen.fromPage = chosen.toPage = 1;
            chosen.orientation = QPageLayout::Landscape;
        };
        DiagnosticsPanel panel(statusFamily(FAMILY_JOV6600));
        panel.show();
        panel.command(QStringLiteral("Demo mode"))->trigger();
        panel.command(QStringLiteral("Printer setup"))->trigger();
        QCOMPARE(printer.calls, QStringList{"setup"});
        QCOMPARE(printer.dialogsShown.first().paper, QPageSize::Letter);
        QCOMPARE(printer.dialogsShown.first().orientation, QPageLayout::Portrait);

        printer.duringPreview = [](const reports::ReportDocument& document, reports::PrintSettings& settings) {
            reports::PRINT_PREVIEWED_REPORT(document, settings);
        };
        prompter.expect(QStringLiteral("Add user information to status read-out report?"), platform::Button::No);
        panel.PrintBClick();
        prompter.verifyAllShown();
        QCOMPARE(printer.jobs.size(), 1);
        const reports::PrintJob& job = printer.jobs.first();
        QCOMPARE(job.document.title, STATUS_REPORT_TITLE);
        QCOMPARE(job.settings.printerName, QStringLiteral("Office"));
        QCOMPARE(job.settings.copies, 3);
        QCOMPARE(job.firstPage, 0);
        QCOMPARE(job.lastPage, 0);
        QCOMPARE(job.document.options.paper, QPageSize::Letter);
        QCOMPARE(job.document.options.orientation, QPageLayout::Landscape);

        panel.command(QStringLiteral("Printer setup"))->trigger();
        QCOMPARE(printer.dialogsShown.last().printerName, QStringLiteral("Office"));
        QCOMPARE(printer.dialogsShown.last().orientation, QPageLayout::Landscape);
        panel.close();
    }
};

QTEST_MAIN(TestDiagnosticsPanel)
#include "tst_diagnostics_panel.moc"
