// A session on a drive through the main window's commands: Read all, then the quick-setup
// wizard's window, a value changed and step 6's "transfer then write to the drive". Program
// memory and the drive must both hold the wizard's value afterwards, and the window closes.

#include "SessionCase.h"
#include "editing/FieldValues.h"
#include "editing/QuickSetupDialog.h"
#include "model/ParameterValues.h"

#include <QPushButton>
#include <QTabWidget>

using platform::Button;
using testing::param;

class TestSessionQuickSetup : public QObject, private testing::SessionCase {
    Q_OBJECT

private slots:
    void init() { beginSession(); }
    void cleanup() { endSession(); }

    void transferAndWrite()
    {
        QVERIFY(onlineWithJov(13));
        form->runCommand(MainCommand::ReadAll);
        QCOMPARE(SHOWN_VALUE(param("50", 5)), 60.0f);
        QCOMPARE(driveRegisterOf("50", 5), 600);

        bool closed = false;
        const bool opened = runWithModal<QuickSetupDialog>(MainCommand::QuickSetup, [&](QuickSetupDialog* wizard) {
            const QuickSetupWizard::FieldRef f = wizard->wizard().field(QStringLiteral("20"), 1);
            QVERIFY(f.editor);
            f.editor->setText(f.row, QStringLiteral("55.0"));
            wizard->pages()->setCurrentIndex(wizard->pages()->count() - 1);
            prompter->expect("Overwrite drive settings!", Button::Yes)
                .expect("Would you like to exit the Quick Setup Screen?", Button::Yes);
            wizard->findChild<QPushButton*>(QStringLiteral("BitBtn6"))->click();
            closed = !wizard->isVisible();
        });
        QVERIFY(opened);
        QVERIFY(closed);

        QCOMPARE(SHOWN_VALUE(param("50", 5)), 55.0f);
        QCOMPARE(SHOWN_VALUE(param("20", 1)), 55.0f);
        QCOMPARE(driveRegisterOf("50", 5), 550);
        QCOMPARE(driveRegisterOf("20", 1), 550);
        QVERIFY(eventLog().lines().join('\n').contains(QStringLiteral("Write settings to drive, address: 1")));
        QVERIFY2(!sim->overlapSeen(), qPrintable(sim->overlapReport()));
        QVERIFY(!COMM_BUSY);
    }
};

QTEST_MAIN(TestSessionQuickSetup)
#include "tst_session_quick_setup.moc"
