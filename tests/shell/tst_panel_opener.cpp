// Opening the monitor panel from the main window: offline (the demonstration), a drive of
// the selected family, a drive of the other family (refused with the product-type
// message), no drive answering (offline again), a running drive command; the panel of the
// selected family; the keypad warning as the panels ask for it.

#include "PanelOpenerCase.h"
#include "ScriptedPrompter.h"
#include "link/DriveCheck.h"
#include "link/PortControl.h"
#include "link/Transfer.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/MonitorPanel.h"
#include "platform/Waits.h"
#include "shell/MainForm.h"
#include "shell/PanelOpener.h"
#include "shell/WarningDialog.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
