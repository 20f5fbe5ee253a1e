// The "Communications Setup" window over its model: what it shows, its key filter and
// field checks, and its buttons.

#include "ScriptedLineCase.h"
#include "ScriptedPrompter.h"
#include "link/PortControl.h"
#include "link/SerialSetupDialog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "model/EventLog.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>


// Runs the real TSerialsetup widget. A new dialog is built for every case, over a settings file
// deleted in init.
class TestLinkSetupDialog : public QObject, private testing::ScriptedLineCase {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString storePath;
    // Created in init and reset in cleanup before endCase.
    std::unique_ptr<TSerialsetup> dialog;

    // Waits until the window is active so that focus changes and key clicks reach its fields. A
    // failed QVERIFY here returns only from this helper.
    void showDialog()
    {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

private slots:
    void initTestCase()
    {
        INITIALIZE_TABLES();
        storePath = dir.filePath(QStringLiteral("settings.ini"));
        platform::useSettingsFile(storePath);
    }

    void init()
    {
        QFile::remove(storePath);
        INIT_GLOBALS();
        PORT_DEVICE_PATH.clear();
        beginCase();
        dialog = std::make_unique<TSerialsetup>();
    }

    void cleanup()
    {
        dialog.reset();
        endCase();
    }

    // Only path, address and parity are stored, so Com1 and 9600 are the defaults. The stop-bits
    // combo follows parity: odd (1) and even (2) show "1 Stop Bit", none (0) shows "2 Stop Bits".
    void showsTheStoredSettings()
    {
        // sync() writes the keys out before the dialog reads the file.
        QSettings store(storePath, QSettings::IniFormat);
        store.setValue("COM/SETTINGS/SETUP/PORTPATH", "/dev/pts/4");
        store.setValue("COM/SETTINGS/SETUP/ADDRESS", "23");
        store.setValue("COM/SETTINGS/SETUP/PARITY", "1");
        store.sync();
        showDialog();
        QCOMPARE(dialog->DevicePath->text(), QStringLiteral("/dev/pts/4"));
        QCOMPARE(dialog->Address->text(), QStringLiteral("23"));
        QCOMPARE(dialog->Comport->currentText(), QStringLiteral("Com1"));
        QCOMPARE(dialog->BAUDR->currentText(), QStringLiteral("9600"));
        QCOMPARE(dialog->STOPBITS->currentText(), QStringLiteral("1 Stop Bit"));
        dialog->PARITY->setCurrentIndex(0);
        QCOMPARE(dialog->STOPBITS->currentText(), QStringLiteral("2 Stop Bits"));
        dialog->PARITY->setCurrentIndex(2);
        QCOMPARE(dialog->STOPBITS->currentText(), QStringLiteral("1 Stop Bit"));
    }

    // Of "2a5,0" the letter and the comma are refused with one beep each, so "250" remains.
    void numberFieldsTakeDigitsOnly()
    {
        showDialog();
        dialog->RESPONSE->setFocus();
        dialog->RESPONSE->clear();
        QTest::keyClicks(dialog->RESPONSE, QStringLiteral("2a5,0"));
        QCOMPARE(dialog->RESPONSE->text(), QStringLiteral("250"));
        QCOMPARE(prompter->beeps(), 2);
    }

    // Moving focus away from Address while it holds 255 triggers the range warning and puts 1
    // back.
    void leavingAFieldOutOfRangeRestoresIt()
    {
        showDialog();
        dialog->Address->setFocus(Qt::TabFocusReason);
        dialog->Address->setText(QStringLiteral("255"));
        prompter->expect(QStringLiteral("Address ranges from 1 - MAX_INVERTER_NETWORK"));
        dialog->RESPONSE->setFocus(Qt::TabFocusReason);
        QCOMPARE(dialog->Address->text(), QStringLiteral("1"));
    }

    // OK is the default button. Clicking it accepts, hides the dialog, opens the typed path and
    // stores it, and takes address 5.
    void acceptGoesOnlineOnTheTypedPath()
    {
        showDialog();
        dialog->DevicePath->setText(QStringLiteral("/dev/pts/6"));
        dialog->Address->setText(QStringLiteral("5"));
        QVERIFY(dialog->OkBtn->isDefault());
        dialog->OkBtn->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        QVERIFY(PORT_ONLINE);
        QCOMPARE(line->opened.last().device, QStringLiteral("/dev/pts/6"));
        QCOMPARE(QSettings(storePath, QSettings::IniFormat)
                     .value("COM/SETTINGS/SETUP/PORTPATH").toString(),
                 QStringLiteral("/dev/pts/6"));
        QCOMPARE(SLAVE_ADDRESS, quint16(5));
    }

    // Escape rejects: the typed 77 is not applied and no port is opened.
    void escapeCancels()
    {
        showDialog();
        dialog->Address->setText(QStringLiteral("77"));
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(SLAVE_ADDRESS, quint16(1));
        QVERIFY(!PORT_OPEN);
    }

    // The zero timer fires only once an event loop runs, so `shown` is true only if
    // SHOW_SERIAL_SETUP runs the member dialog modally. Clicking CANCEL ends that loop so the call
    // returns.
    void requestsWhileOfflineOpenTheSetup()
    {
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            shown = dialog->isVisible();
            dialog->CANCEL->click();
        });
        SHOW_SERIAL_SETUP();
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestLinkSetupDialog)
#include "tst_link_setup_dialog.moc"
