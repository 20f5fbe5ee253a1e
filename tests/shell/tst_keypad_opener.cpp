// The main window's "Keypad" and "Diagnostics": offline the family's window opens without
// the warning; online the warning comes first, and only "&Yes" opens the keypad ("&Cancel"
// with "Don't display this warning next time" ticked opens nothing); the panels reach the
// keypad windows through the installed host.

#include "PanelOpenerCase.h"
#include "ScriptedPrompter.h"
#include "link/PortControl.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/DiagnosticsPanel.h"
#include "monitoring/KeypadHost.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/LineTurns.h"
#include "platform/Waits.h"
#include "shell/MainForm.h"
#include "shell/PanelOpener.h"
#include "shell/WarningDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

class TestKeypadOpener : public QObject, private testing::PanelOpenerCase {
    Q_OBJECT

    TMainForm* form = nullptr;
    TWarning* warning = nullptr;
    KeypadWindows keypads;

    // Runs `command` and returns the caption of the modal window it opened, handing it to
    // `inside` (or closing it); an empty text when none opened.
    QString modalCaptionOf(MainCommand command, const std::function<void(QWidget*)>& inside = {})
    {
        QString title;
        whenModal([&title, inside](QWidget* modal) {
            title = modal->windowTitle();
            if (inside)
                inside(modal);
            else
                modal->close();
        });
        form->runCommand(command);
        m_watch.stop();
        return title;
    }

    // Calls `act` with the next modal window once it is up (the drive recognition comes first).
    void whenModal(const std::function<void(QWidget*)>& act, QWidget* notThis = nullptr)
    {
        m_watch.disconnect();
        m_watch.setInterval(20);
        connect(&m_watch, &QTimer::timeout, this, [this, act, notThis] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == notThis)
                return;
            m_watch.stop();
            act(modal);
        });
        m_watch.start();
    }
    QTimer m_watch;

private slots:
    void initTestCase()
    {
        prepareProgram();
        form = new TMainForm;
        warning = new TWarning(form);
        keypads = createKeypadWindows(form);
        INSTALL_KEYPAD_COMMANDS(*form, keypads, warning);
    }
    void cleanupTestCase() { delete form; }

    void init()
    {
        beginOpenerCase();
        OPTION_OPERATOR_WARNING = true;
        lineTurns().reset();
    }

    void cleanup() { endCase(); }

    void offlineOpensWithoutTheWarning_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("JOV6600") << FAMILY_JOV6600;
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600;
    }
    void offlineOpensWithoutTheWarning()
    {
        QFETCH(int, family);
        QVERIFY(selectFamily(family));
        QVERIFY(form->commandAvailable(MainCommand::Keypad));
        QCOMPARE(modalCaptionOf(MainCommand::Keypad), FAMILY_NAME(family) + QStringLiteral(" Keypad : OFFLINE"));
        QVERIFY(!lineTurns().KEYPAD_OPEN());
        QVERIFY(form->commandAvailable(MainCommand::Diagnostics));
        QCOMPARE(modalCaptionOf(MainCommand::Diagnostics),
                 FAMILY_NAME(family) + QStringLiteral(" Status and Fault Diagnoses : OFFLINE"));
    }

    // Online: Cancel with the box ticked switches the warning off but opens no keypad;
    // the next time the keypad opens at once.
    void cancelNeverOpensTheKeypad()
    {
        QVERIFY(sim->startOnPort({}).isEmpty());
        const QString opened = modalCaptionOf(MainCommand::Keypad, [](QWidget* modal) {
            modal->findChild<QCheckBox*>(QStringLiteral("ShowDialog"))->setChecked(true);
            modal->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        QCOMPARE(opened, QStringLiteral("Warning"));
        QVERIFY(!keypads.Operator->isVisible());
        QVERIFY(!OPTION_OPERATOR_WARNING);
        QCOMPARE(modalCaptionOf(MainCommand::Keypad), QStringLiteral("JOV6600 Keypad : ONLINE"));
        QVERIFY(!lineTurns().KEYPAD_OPEN());
    }

    void yesOpensTheKeypadOnline()
    {
        QVERIFY(sim->startOnPort({}).isEmpty());
        QString keypadTitle;
        const QString opened = modalCaptionOf(MainCommand::Keypad, [this, &keypadTitle](QWidget* modal) {
            QTimer::singleShot(0, this, [this, &keypadTitle, modal] {
                whenModal([&keypadTitle](QWidget* keypad) {
                    keypadTitle = keypad->windowTitle();
                    QTimer::singleShot(400, keypad, &QWidget::close);  // a few passes first
                }, modal);
            });
            modal->findChild<QPushButton*>(QStringLiteral("YesButton"))->click();
        });
        QCOMPARE(opened, QStringLiteral("Warning"));
        QTRY_COMPARE(keypadTitle, QStringLiteral("JOV6600 Keypad : ONLINE"));
        QVERIFY(!lineTurns().KEYPAD_OPEN());
        QVERIFY(sim->requestsSeen() > 3);
    }

    // From the modal diagnostics panel the keypad opens as the panel's child (so it takes
    // input), makes its passes, and goes home when the panel closes.
    void keypadBesideTheModalPanel()
    {
        QVERIFY(sim->startOnPort({}).isEmpty());
        OPTION_OPERATOR_WARNING = false;
        bool asChild = false;
        int passes = 0;
        whenModal([&](QWidget* modal) {
            auto* panel = qobject_cast<DiagnosticsPanel*>(modal);
            QVERIFY(panel);
            panel->DigitalOperator1Click();
            asChild = keypads.Operator->isVisible() && keypads.Operator->parentWidget() == panel;
            QTimer::singleShot(400, panel, [&passes, panel, this] {
                passes = keypads.Operator->cycle().passes();
                panel->close();
            });
        });
        form->runCommand(MainCommand::Diagnostics);
        QVERIFY(asChild);
        QVERIFY(passes > 0);
        QCOMPARE(keypads.Operator->parentWidget(), form);
        QVERIFY(!keypads.Operator->isVisible());
        QVERIFY(!lineTurns().KEYPAD_OPEN());
    }

    // The panels show, raise and close the keypad windows through the host, and the host's
    // warning follows the same rule.
    void panelsReachTheKeypads()
    {
        KeypadHost* host = keypadHost();
        QVERIFY(host && host->keypadAvailable(FAMILY_WEZ6600));
        PANEL_OFFLINE = true;
        host->showKeypad(FAMILY_WEZ6600);
        QVERIFY(keypads.Operator2->isVisible());
        QVERIFY(!keypads.Operator2->isModal());
        host->closeKeypad();
        QVERIFY(!keypads.Operator2->isVisible());
        OPTION_OPERATOR_WARNING = false;
        QVERIFY(host->confirmKeypadWarning());
    }
};

QTEST_MAIN(TestKeypadOpener)
#include "tst_keypad_opener.moc"
