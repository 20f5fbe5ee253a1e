// The main window's "Motor Auto Tuning": a notice for the WEZ6600; for the JOV6600 the
// window opens modally, offline while the port is.

#include "ScriptedPrompter.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/AutoTuneWindow.h"
#include "shell/AutoTuneCommand.h"

#include <QTest>
#include <QTimer>

class TestAutoTuneCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        QVERIFY(REBUILD_TABLES());
    }

    // The main window's command: a notice for the other family; the window opens modally
    // for the JOV6600, offline while the port is.
    void mainWindowCommand()
    {
        testing::ScriptedPrompter prompter;
        PORT_ONLINE = false;
        AutoTuneWindow w;
        DRIVE_FAMILY = FAMILY_WEZ6600;
        prompter.expect(QString::fromLatin1(AUTOTUNE_NOT_AVAILABLE));
        AutotuneClick(w);
        QVERIFY(!w.isVisible());
        DRIVE_FAMILY = FAMILY_JOV6600;
        bool wasModal = false;
        QTimer::singleShot(20, &w, [&] {
            wasModal = w.isVisible() && w.isModal();
            w.close();
        });
        AutotuneClick(w);
        QVERIFY(wasModal);
        QVERIFY(PANEL_OFFLINE);
        QCOMPARE(w.windowTitle(), QStringLiteral("JOV6600 Auto Tuning : OFFLINE"));
        prompter.verifyAllShown();
    }
};

QTEST_MAIN(TestAutoTuneCommand)
#include "tst_autotune_command.moc"
