// A session on a drive through the main window's commands: group 30's presets sent with
// the raise of the drive's maximum frequency, the window closed, then the comparison,
// Read all, Write all and another transmit. Every command after the group window scans
// the drive again, with the recognition windows the first scan showed inside the group
// window; the drive and program memory are checked after each step. And the windows the
// commands reach through installed seams go with the main window that owns them.

#include "SessionCase.h"
#include "editing/GroupWindow.h"
#include "model/ParameterValues.h"
#include "link/DriveIdentity.h"
#include "link/RecognitionDialogs.h"
#include "monitoring/KeypadHost.h"
#include "monitoring/ReportNotes.h"
#include "reports/OverviewWindow.h"
#include "reports/ReportExport.h"
#include "shell/Help.h"
#include "shell/PanelOpener.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using platform::Button;
using testing::param;

namespace {

const char* const kRaise =
    "One or more preset frequencies fall outside the maximum frequency setting currently "
    "programmed in the drive.\rThe drive will not allow any of the frequencies to be higher "
    "than the programmed maximum frequency.\rWould you like to increase the maximum "
    "frequency to the maximum of the preset frequencies?";
constexpr quint16 kMaximumFrequency = 0x0303;

}  // namespace

class TestSessionGroupTransmit : public QObject, private testing::SessionCase {
    Q_OBJECT

    // Opens group 30, types the presets (none when empty), transmits, and leaves with Esc.
    bool transmitGroup30(const QString& preset18, const QString& preset19)
    {
        bool transmitted = false;
        const bool opened = runWithModal<GroupWindow>(MainCommand::JovGroup30, [&](GroupWindow* w) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            if (!preset18.isEmpty()) {
                w->pages()->setCurrentIndex(4);
                typeInto(w->control(QStringLiteral("A30_18")), preset18);
                typeInto(w->control(QStringLiteral("A30_19")), preset19);
            }
            w->findChild<QPushButton*>(QStringLiteral("Transmit"))->click();
            transmitted = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        return opened && transmitted;
    }

private slots:
    void init() { beginSession(); }
    void cleanup() { endSession(); }

    void transmitThenCompareReadWriteAndTransmitAgain()
    {
        QVERIFY(onlineWithJov(0, {"--set", "0x0303=600"}));
        const float preset18 = param("30", 18).Column[0];

        prompter->expect(kRaise, Button::Yes);
        QVERIFY(transmitGroup30(QStringLiteral("70"), QStringLiteral("80")));
        QCOMPARE(driveRegister(kMaximumFrequency), 800);
        QCOMPARE(driveRegisterOf("30", 18), 700);
        QCOMPARE(driveRegisterOf("30", 19), 800);
        QCOMPARE(param("30", 18).Column[0], preset18);  // Esc keeps program memory
        QCOMPARE(param("50", 4).Column[0], 80.0f);      // the raise is kept
        QVERIFY(!COMM_BUSY);

        // The comparison lists the presets the drive now holds and program memory does not.
        QString differences;
        QVERIFY(runWithModal<reports::TPRMVIEW1>(MainCommand::CompareMemory,
                                                  [&differences](reports::TPRMVIEW1* overview) {
            differences = overview->view()->toPlainText();
            overview->close();
        }));
        QVERIFY2(differences.contains(QStringLiteral("30.18  [DRV]")), qPrintable(differences));
        QVERIFY(differences.contains(QStringLiteral("30.19  [DRV]")));
        QVERIFY(!differences.contains(QStringLiteral("50.04")));
        QCOMPARE(param("30", 18).Column[0], preset18);

        prompter->expect("Save JOV6600 active parameter settings?", Button::No);
        form->runCommand(MainCommand::ReadAll);
        QCOMPARE(param("30", 18).Column[0], 70.0f);
        QCOMPARE(param("30", 19).Column[0], 80.0f);
        QCOMPARE(param("50", 4).Column[0], 80.0f);

        param("30", 18).Column[0] = 75.0f;
        PARAMS_MODIFIED = true;
        prompter->expect("Overwrite drive settings!", Button::Yes);
        form->runCommand(MainCommand::WriteAll);
        QCOMPARE(driveRegisterOf("30", 18), 750);
        QCOMPARE(driveRegister(kMaximumFrequency), 800);
        QVERIFY(!COMM_BUSY);

        // Program memory's presets are within the drive's maximum now: no question.
        QVERIFY(transmitGroup30({}, {}));
        QCOMPARE(driveRegisterOf("30", 18), 750);
        QCOMPARE(driveRegister(kMaximumFrequency), 800);
        QVERIFY2(!sim->overlapSeen(), qPrintable(sim->overlapReport()));
        QVERIFY(!COMM_BUSY);
    }

    // A second main window (as after the first one went) gets seams of its own; nothing
    // still points into the first one.
    void windowsGoWithTheirMainWindow()
    {
        QCOMPARE(form->findChildren<QWidget*>(QStringLiteral("TWinV2")).size(), 2);  // scan, export
        QCOMPARE(keypadHost(), form->findChild<ShellKeypadHost*>());
        QVERIFY(reportNotes());

        delete windows().MainForm;
        windows() = {};
        QVERIFY(!keypadHost());
        QVERIFY(!reportNotes());
        QVERIFY(!installRecognitionWindows(nullptr));
        emit reports::reportEvents().busy(QStringLiteral("Export to PDF File in progress..."));
        emit reports::reportEvents().idle();
        // The help viewer stays installed for the run; its window went with the main window.
        QVERIFY(QDir(EXE_DIR).mkpath(QStringLiteral("help")));
        QFile page(HELP_PAGE_PATH(QStringLiteral("contents")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        prompter->expect(QStringLiteral("The help page could not be opened: ") +
                         QDir::toNativeSeparators(page.fileName()));
        GET_HELP(QStringLiteral("contents"));

        CREATE_LONG_LIVED_WINDOWS();
        form = windows().MainForm;
        QCOMPARE(keypadHost(), form->findChild<ShellKeypadHost*>());
        QVERIFY(reportNotes());
        auto* recognition = form->findChild<WidgetRecognitionWindows*>();
        QVERIFY(recognition);
        QCOMPARE(installRecognitionWindows(recognition), recognition);
    }
};

QTEST_MAIN(TestSessionGroupTransmit)
#include "tst_session_group_transmit.moc"
