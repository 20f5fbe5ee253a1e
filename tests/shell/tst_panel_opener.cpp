// Opening the monitor panel from the main window: offline (the demonstration), a drive of
// the selected family, a drive of the other family (refused with the product-type
// message), no drive answering (offline again), a running drive command; the panel of the
// selected family; the keypad warning as the panels ask for it; and the print choices of
// the monitor and diagnostics panels, which outlive the panel's closing.

#include "FakeReportPrinter.h"
#include "PanelOpenerCase.h"
#include "ScriptedPrompter.h"
#include "link/DriveCheck.h"
#include "link/PortControl.h"
#include "link/Transfer.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/PidGraphReport.h"
#include "monitoring/StatusReport.h"
#include "platform/Waits.h"
#include "shell/MainForm.h"
#include "shell/PanelOpener.h"
#include "shell/WarningDialog.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString kLead = QStringLiteral("The product type currently selected in this program is the ");
const QString kNoAnswer = QStringLiteral("no answer");

// The link's "Error Detected" box when the drive stays silent; its Abort gives up.
QString noAnswerText()
{
    return QStringLiteral("Communication Error\n\nError Message:\nNo message received!\n\nPossible Cause(s):\n"
                          "Communication cable not connected or wired incorrectly\nIncorrect address selection\n"
                          "Drive not turned ON or Firmware Version does not support parameter\n"
                          "Serial converter not connected or wired incorrectly");
}

// Triggers a panel's toolbar command by its caption.
void trigger(QWidget* panel, const QString& caption)
{
    const QList<QAction*> actions = panel->findChildren<QAction*>();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == caption; });
    QVERIFY2(found != actions.end(), qPrintable(caption));
    (*found)->trigger();
}

// Runs `command` of the main window, `act` in the modal panel it opens, then Escape.
void inOpenedPanel(TMainForm& form, MainCommand command, const std::function<void(QWidget*)>& act)
{
    bool opened = false;
    QTimer watch;  // goes with this call, so nothing is left to run when no panel opened
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* panel = QApplication::activeModalWidget();
        if (!panel)
            return;
        opened = true;
        act(panel);
        QTest::keyClick(panel, Qt::Key_Escape);
    });
    watch.start(0);
    form.runCommand(command);
    QVERIFY(opened);
    QVERIFY(!QApplication::activeModalWidget());
}

}  // namespace

class TestPanelOpener : public QObject, private testing::PanelOpenerCase {
    Q_OBJECT

private slots:
    void initTestCase() { prepareProgram(); }
    void init() { beginOpenerCase(); }
    void cleanup() { endCase(); }

    void opening_data()
    {
        QTest::addColumn<QStringList>("drive");  // empty: offline
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("message");

        QTest::newRow("offline") << QStringList() << true << true << QString();
        QTest::newRow("same family") << QStringList{"--family", "JOV6600"} << true << false << QString();
        QTest::newRow("no drive answers") << QStringList{"--address", "7"} << true << true << kNoAnswer;
        QTest::newRow("other family")
            << QStringList{"--family", "WEZ6600"} << false << false
            << PRODUCT_TYPE_MESSAGE(kLead, FAMILY_JOV6600, FAMILY_WEZ6600);
    }
    void opening()
    {
        QFETCH(QStringList, drive);
        QFETCH(bool, opens);
        QFETCH(bool, offline);
        QFETCH(QString, message);
        if (!drive.isEmpty())
            QVERIFY(sim->startOnPort(drive).isEmpty());
        if (message == kNoAnswer)
            prompter->expect(noAnswerText(), platform::Button::Abort);
        else if (!message.isEmpty())
            prompter->expect(message);
        QCOMPARE(PREPARE_PANEL_OPENING(), opens);
        if (opens)
            QCOMPARE(PANEL_OFFLINE, offline);
    }

    void busyLinkOpensNothing()
    {
        COMM_BUSY = true;
        QVERIFY(!PREPARE_PANEL_OPENING());
        COMM_BUSY = false;
    }

    // The main window's "Monitor Panel" opens the selected family's panel, modally.
    void mainWindowOpensTheFamilysPanel()
    {
        TMainForm form;
        auto* warning = new TWarning(&form);
        const MonitorWindows windows = createMonitorWindows(&form);
        INSTALL_MONITOR_COMMANDS(form, windows, warning);
        QVERIFY(form.commandAvailable(MainCommand::MonitorPanel));
        for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600}) {
            QVERIFY(selectFamily(family));
            QString title;
            QTimer::singleShot(0, [&title] {
                QWidget* modal = QApplication::activeModalWidget();
                QVERIFY(modal);
                title = modal->windowTitle();
                modal->close();
            });
            form.runCommand(MainCommand::MonitorPanel);
            QCOMPARE(title, FAMILY_NAME(family) + QStringLiteral(" Monitor Panel : OFFLINE"));
            QVERIFY(windows.panelOf(family)->command(QStringLiteral("Demo mode"))->isEnabled());
        }
    }

    // The printer, copies, paper and orientation chosen in a panel's "Printer setup" stay
    // for the run: closed with Escape and opened again from the main window, the panel's
    // set-up opens on them and its report prints with them.
    void printChoicesOutliveTheWindow_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("command");       // MainCommand
        QTest::addColumn<QString>("print");     // the panel's command that previews its report
        QTest::addColumn<QString>("question");  // asked before the report; empty: none
        QTest::addColumn<QString>("report");
        QTest::addColumn<QPageSize::PageSizeId>("paper");

        for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600}) {
            const QString name = FAMILY_NAME(family);
            // Offline the monitor panel prints only its PID graph.
            QTest::newRow(qPrintable(name + QStringLiteral(" monitor panel")))
                << family << int(MainCommand::MonitorPanel) << QStringLiteral("Print PID Graph") << QString()
                << PID_GRAPH_TITLE << QPageSize::A6;
            QTest::newRow(qPrintable(name + QStringLiteral(" diagnostics")))
                << family << int(MainCommand::Diagnostics) << QStringLiteral("Print report")
                << QStringLiteral("Add user information to status read-out report?") << STATUS_REPORT_TITLE
                << (family == FAMILY_WEZ6600 ? QPageSize::DLE : QPageSize::A5);
        }
    }
    void printChoicesOutliveTheWindow()
    {
        QFETCH(int, family);
        QFETCH(int, command);
        QFETCH(QString, print);
        QFETCH(QString, question);
        QFETCH(QString, report);
        QFETCH(QPageSize::PageSizeId, paper);
        TMainForm form;
        auto* warning = new TWarning(&form);
        INSTALL_MONITOR_COMMANDS(form, createMonitorWindows(&form), warning);
        INSTALL_KEYPAD_COMMANDS(form, createKeypadWindows(&form), warning);
        QVERIFY(selectFamily(family));
        testing::FakeReportPrinter printer;
        // The set-up opens on Letter portrait: landscape is a choice.
        printer.dialogChoices = [paper](reports::PrintSettings& chosen) {
            chosen.printerName = QStringLiteral("Workshop laser");
            chosen.copies = 2;
            chosen.paper = paper;
            chosen.orientation = QPageLayout::Landscape;
        };
        inOpenedPanel(form, MainCommand(command),
                      [](QWidget* panel) { trigger(panel, QStringLiteral("Printer setup")); });
        QCOMPARE(printer.dialogsShown.size(), 1);

        printer.dialogChoices = {};  // the dialog keeps what it opened on
        printer.duringPreview = [](const reports::ReportDocument& document, reports::PrintSettings& settings) {
            reports::PRINT_PREVIEWED_REPORT(document, settings);
        };
        if (!question.isEmpty())
            prompter->expect(question, platform::Button::No);
        inOpenedPanel(form, MainCommand(command), [&print](QWidget* panel) {
            trigger(panel, QStringLiteral("Printer setup"));
            trigger(panel, print);
        });
        prompter->verifyAllShown();

        QCOMPARE(printer.dialogsShown.size(), 2);
        const reports::PrintSettings& shownAgain = printer.dialogsShown.last();
        QCOMPARE(shownAgain.printerName, QStringLiteral("Workshop laser"));
        QCOMPARE(shownAgain.copies, 2);
        QCOMPARE(shownAgain.paper, paper);
        QCOMPARE(shownAgain.orientation, QPageLayout::Landscape);
        QCOMPARE(printer.jobs.size(), 1);
        const reports::PrintJob& job = printer.jobs.first();
        QCOMPARE(job.document.title, report);
        QCOMPARE(job.settings.printerName, QStringLiteral("Workshop laser"));
        QCOMPARE(job.settings.copies, 2);
        QCOMPARE(job.document.options.paper, paper);
        QCOMPARE(job.document.options.orientation, QPageLayout::Landscape);
    }

    // With option L28 the panels' keypad asks for the warning first; declined, no keypad.
    void keypadWarning()
    {
        TWarning warning;
        ShellKeypadHost host(&warning);
        QVERIFY(!host.keypadAvailable(FAMILY_JOV6600));
        OPTION_OPERATOR_WARNING = true;
        QTimer::singleShot(0, &warning, [&warning] {
            warning.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        QVERIFY(!host.confirmKeypadWarning());
        OPTION_OPERATOR_WARNING = true;
        QTimer::singleShot(0, &warning, [&warning] {
            warning.findChild<QPushButton*>(QStringLiteral("YesButton"))->click();
        });
        QVERIFY(host.confirmKeypadWarning());
        OPTION_OPERATOR_WARNING = false;
        QVERIFY(host.confirmKeypadWarning());
    }
};

QTEST_MAIN(TestPanelOpener)
#include "tst_panel_opener.moc"
