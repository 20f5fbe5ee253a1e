// The stored serial settings and what the communications setup does with them:
// defaults, ranges and write-back, Accept, Cancel, the field checks and Test
// communication, on a scripted line.

#include "EventLogTexts.h"
#include "ScriptedLineCase.h"
#include "ScriptedPrompter.h"
#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/PortControl.h"
#include "link/Requests.h"
#include "link/SerialSetup.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Waits.h"
#include "model/EventLog.h"
#include "platform/Settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using platform::Button;

namespace {

// Every stored serial setting sits under this group. stored() and store() prepend it, so test rows
// can use the bare names that kSettings is keyed on.
const QString kPrefix = QStringLiteral("COM/SETTINGS/SETUP/");

// Reads the platform's watchdog interval. The cases expect 10 with an empty store, and expect it
// to follow the response delay typed in the setup (40 in acceptOpensTheChosenLine).
int watchdogInterval()
{
    return platform::watchdogInterval();
}

// The settings by their stored names, as numbers.
const std::map<QString, std::function<int()>> kSettings = {
    {"RESPONSE_DELAY", [] { return RESPONSE_DELAY; }},
    {"TRANSMISSION_DELAY", [] { return TRANSMISSION_DELAY; }},
    {"ADDRESS", [] { return int(SLAVE_ADDRESS); }},
    {"PORT", [] { return int(PORT_INDEX); }},
    {"BAUDRATE", [] { return int(BAUD_INDEX); }},
    {"PARITY", [] { return int(PARITY_INDEX); }},
    {"STOPBITS", [] { return int(STOP_BITS); }},
    {"ECHOBACK", [] { return int(ECHO_BACK); }},
};

}  // namespace

// Each case runs against a fresh INI file in a temporary directory and the scripted line of
// ScriptedLineCase. `line` records each port opening and each frame, and `prompter` scripts the
// message boxes and counts the beeps.
class TestLinkSettings : public QObject, private testing::ScriptedLineCase {
    Q_OBJECT

private:
    // Owns the temporary directory. The settings file lives inside it and is removed with it.
    QTemporaryDir dir;
    // Set once in initTestCase and handed to platform::useSettingsFile, so the code under test and
    // the helpers below read and write the same file.
    QString storePath;

    // Opens a new QSettings on each call, so it sees whatever the code under test has written. A
    // missing key reads as an empty string, which several cases use to show that nothing was
    // saved.
    QString stored(const QString& name) const
    {
        return QSettings(storePath, QSettings::IniFormat).value(kPrefix + name).toString();
    }
    // Used before Load_baud runs. The temporary QSettings is destroyed at the end of the
    // statement, which writes the value out to the file.
    void store(const QString& name, const QString& value) const
    {
        QSettings(storePath, QSettings::IniFormat).setValue(kPrefix + name, value);
    }
    SerialSetupFields typical() const
    {
        SerialSetupFields f = FIELDS_FROM_SETTINGS();
        f.devicePath = QStringLiteral("/dev/pts/9");
        return f;
    }

private slots:
    // Tables are set up once. All cases share one settings path, and init deletes the file before
    // each case.
    void initTestCase()
    {
        INITIALIZE_TABLES();
        storePath = dir.filePath(QStringLiteral("settings.ini"));
        platform::useSettingsFile(storePath);
    }

    // Deleting the file before INIT_GLOBALS makes every case start from an empty store. The device
    // path and the open flag are cleared here as well. The event log is emptied after beginCase,
    // so a case compares only its own log lines.
    void init()
    {
        QFile::remove(storePath);
        INIT_GLOBALS();
        PORT_DEVICE_PATH.clear();
        PORT_OPEN = false;
        beginCase();
        eventLog().clear();
    }

    void cleanup()
    {
        endCase();
    }

    // With no file at all, Load_baud must fall back to every default and must not create any key;
    // the last check reads the file's key list.
    void emptyStoreGivesTheDefaults()
    {
        Load_baud();
        QCOMPARE(COM_PORT_NAME(PORT_INDEX), QStringLiteral("Com1"));
        QCOMPARE(BAUD_RATES[BAUD_INDEX], 9600);
        QCOMPARE(PARITY_INDEX, quint16(0));
        QCOMPARE(STOP_BITS, quint16(2));
        QCOMPARE(DATA_BITS, quint16(8));
        QCOMPARE(SLAVE_ADDRESS, quint16(1));
        QCOMPARE(RESPONSE_DELAY, 10);
        QCOMPARE(TRANSMISSION_DELAY, 0);
        QVERIFY(!ECHO_BACK);
        QVERIFY(!USB_CONVERTER);
        QVERIFY(PORT_DEVICE_PATH.isEmpty());
        QCOMPARE(watchdogInterval(), 10);
        QVERIFY(QSettings(storePath, QSettings::IniFormat).allKeys().isEmpty());
    }

    // Each row stores one text, loads it, then checks the number held in memory and the text left
    // in the store. Out-of-range response and transmission delays are replaced in the store by
    // their default. For address, port, stop bits and a non-boolean echo value only the memory
    // value falls back, and the stored text stays as written.
    void storedValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("storedAfter");

        // 3 is below the lowest accepted response delay, so it falls back to 10 in memory and in
        // the store alike.
        QTest::newRow("response delay 3") << "RESPONSE_DELAY" << "3" << 10 << "10";
        QTest::newRow("response delay 2000") << "RESPONSE_DELAY" << "2000" << 2000 << "2000";
        QTest::newRow("response delay 2001") << "RESPONSE_DELAY" << "2001" << 10 << "10";
        QTest::newRow("response delay not a number") << "RESPONSE_DELAY" << "1o" << 10 << "10";
        QTest::newRow("send delay 100") << "TRANSMISSION_DELAY" << "100" << 100 << "100";
        QTest::newRow("send delay 101") << "TRANSMISSION_DELAY" << "101" << 0 << "0";
        QTest::newRow("address 254") << "ADDRESS" << "254" << 254 << "254";
        QTest::newRow("address 255 is not written back") << "ADDRESS" << "255" << 1 << "255";
        QTest::newRow("port Com8") << "PORT" << "7" << 7 << "7";
        QTest::newRow("port 8") << "PORT" << "8" << 0 << "8";
        QTest::newRow("38400 baud") << "BAUDRATE" << "3" << 3 << "3";
        QTest::newRow("even parity") << "PARITY" << "2" << 2 << "2";
        QTest::newRow("stop bits 3") << "STOPBITS" << "3" << 2 << "3";
        QTest::newRow("echo suppression") << "ECHOBACK" << "1" << 1 << "1";
        QTest::newRow("echo suppression, not a boolean") << "ECHOBACK" << "yes" << 0 << "yes";
    }
    // kSettings maps the row's stored name to a reader of the matching global, so this one body
    // checks every setting.
    void storedValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, setting);
        QFETCH(QString, storedAfter);
        store(name, text);
        Load_baud();
        // std::map::at would throw for a name missing from kSettings, so every row name must be a
        // key there.
        QCOMPARE(kSettings.at(name)(), setting);
        QCOMPARE(stored(name), storedAfter);
    }

    // Sets every global to a non-default value and saves. DATABITS, MEDIUM and TYPE are expected
    // in the store too, though this case never sets them.
    void savedSettingsComeBack()
    {
        SLAVE_ADDRESS = 17;
        BAUD_INDEX = 2;
        PARITY_INDEX = 1;
        STOP_BITS = 1;
        PORT_INDEX = 5;
        PORT_DEVICE_PATH = QStringLiteral("/dev/pts/7");
        ECHO_BACK = true;
        USB_CONVERTER = true;
        RESPONSE_DELAY = 25;
        TRANSMISSION_DELAY = 4;
        Save_baud();
        const QStringList expected = {"ADDRESS=17", "BAUDRATE=2", "PARITY=1", "STOPBITS=1",
                                      "PORT=5", "PORTPATH=/dev/pts/7", "ECHOBACK=1", "USB=1",
                                      "RESPONSE_DELAY=25", "TRANSMISSION_DELAY=4", "DATABITS=8",
                                      "MEDIUM=0", "TYPE=0"};
        // section('=', 0, 0) takes the key. Rebuilding "KEY=stored" makes a mismatch show which
        // key differs.
        for (const QString& pair : expected)
            QCOMPARE(pair.section('=', 0, 0) + '=' + stored(pair.section('=', 0, 0)), pair);

        // Memory goes back to the defaults first, so Load_baud has to bring back every value from
        // the file alone.
        INIT_GLOBALS();
        Load_baud();
        QCOMPARE(SLAVE_ADDRESS, quint16(17));
        QCOMPARE(BAUD_INDEX, quint16(2));
        QCOMPARE(PARITY_INDEX, quint16(1));
        QCOMPARE(STOP_BITS, quint16(1));
        QCOMPARE(PORT_INDEX, quint16(5));
        QCOMPARE(PORT_DEVICE_PATH, QStringLiteral("/dev/pts/7"));
        QVERIFY(ECHO_BACK && USB_CONVERTER);
        QCOMPARE(RESPONSE_DELAY, 25);
        QCOMPARE(TRANSMISSION_DELAY, 4);
        // The port line built from the settings uses the stored device path.
        QCOMPARE(PORT_LINE_FROM_SETTINGS().device, QStringLiteral("/dev/pts/7"));

        RESPONSE_DELAY = 3000;  // out of range in memory: saved as the default
        Save_baud();
        QCOMPARE(stored("RESPONSE_DELAY"), QStringLiteral("10"));
        // The out-of-range value is corrected in memory as well, not only in the file.
        QCOMPARE(RESPONSE_DELAY, 10);
    }

    // comPort is the combo index. In these rows indexes 0 to 3 open /dev/ttyS0 to ttyS3 and
    // indexes 4 to 7 open /dev/ttyUSB0 to ttyUSB3. Baud indexes 0 to 3 give 4800, 9600, 19200 and
    // 38400. Stop bits are expected to be 2 without parity and 1 with odd or even parity.
    void acceptOpensTheChosenLine_data()
    {
        QTest::addColumn<int>("comPort");
        QTest::addColumn<QString>("typedPath");
        QTest::addColumn<int>("baudIndex");
        QTest::addColumn<int>("parity");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("stopBits");

        QTest::newRow("Com1, no parity") << 0 << "" << 1 << 0 << "/dev/ttyS0" << 9600 << 2;
        QTest::newRow("Com4, odd parity") << 3 << "" << 0 << 1 << "/dev/ttyS3" << 4800 << 1;
        QTest::newRow("Com5, even parity") << 4 << "" << 2 << 2 << "/dev/ttyUSB0" << 19200 << 1;
        QTest::newRow("Com8") << 7 << "" << 3 << 0 << "/dev/ttyUSB3" << 38400 << 2;
        // A typed path with spaces around it wins over Com3. It is opened and stored trimmed.
        QTest::newRow("typed path beats the Com choice")
            << 2 << " /dev/pts/9 " << 1 << 0 << "/dev/pts/9" << 9600 << 2;
    }
    // Starts from the fields the dialog would show and changes port, path, baud, parity, address
    // and response delay, then accepts. The watchdog interval is expected to follow the response
    // delay of 40.
    void acceptOpensTheChosenLine()
    {
        QFETCH(int, comPort);
        QFETCH(QString, typedPath);
        QFETCH(int, baudIndex);
        QFETCH(int, parity);
        QFETCH(QString, device);
        QFETCH(int, baud);
        QFETCH(int, stopBits);

        SerialSetupFields f = SETUP_SHOWN();
        f.comPort = comPort;
        f.devicePath = typedPath;
        f.baudIndex = baudIndex;
        f.parityIndex = parity;
        f.address = QStringLiteral("12");
        f.responseDelay = QStringLiteral("40");
        QVERIFY(ACCEPT_SETUP(f));

        // Accept opens the line exactly once, with the settings from the fields.
        QCOMPARE(line->opened.size(), 1);
        const PortLine opened = line->opened.first();
        QCOMPARE(opened.device, device);
        QCOMPARE(opened.baud, baud);
        QCOMPARE(opened.parityIndex, parity);
        QCOMPARE(opened.stopBits, stopBits);
        QCOMPARE(opened.dataBits, 8);
        QVERIFY(PORT_ONLINE);
        QCOMPARE(SLAVE_ADDRESS, quint16(12));
        QCOMPARE(STOP_BITS, quint16(stopBits));
        QCOMPARE(watchdogInterval(), 40);
        QCOMPARE(stored("PORT"), QString::number(comPort));
        QCOMPARE(stored("PORTPATH"), typedPath.trimmed());
        QCOMPARE(stored("ADDRESS"), QStringLiteral("12"));
        // Accept is expected to log the ONLINE line twice.
        QCOMPARE(testing::loggedTexts(),
                 (QStringList{"Communication ONLINE", "Communication ONLINE"}));
    }

    // An address of 255 makes Accept warn once and put "1" back in the field. Accept still returns
    // true, but nothing else is taken: the baud change in the same fields is dropped, no port
    // opens, and the store gets the old address and baud.
    void acceptWithAnAddressOutOfRangeKeepsTheOldSettings()
    {
        SerialSetupFields f = SETUP_SHOWN();
        f.address = QStringLiteral("255");
        f.baudIndex = 3;
        prompter->expect(QStringLiteral("Address ranges from 1 - MAX_INVERTER_NETWORK"));
        QVERIFY(ACCEPT_SETUP(f));
        QCOMPARE(prompter->beeps(), 1);
        QCOMPARE(f.address, QStringLiteral("1"));
        QCOMPARE(SLAVE_ADDRESS, quint16(1));
        QCOMPARE(BAUD_INDEX, quint16(1));
        QVERIFY(line->opened.isEmpty());
        QCOMPARE(stored("ADDRESS"), QStringLiteral("1"));
        QCOMPARE(stored("BAUDRATE"), QStringLiteral("1"));
    }

    // Two rounds. Answering No to the Ignore question keeps the dialog open (false) and saves
    // nothing. Answering Yes closes it (true), leaves the line offline, logs the OFFLINE text and
    // saves the settings.
    void acceptWhenThePortDoesNotOpen()
    {
        line->openSucceeds = false;
        SerialSetupFields f = SETUP_SHOWN();
        prompter->expect(QStringLiteral("Unable to open the selected Communication port!"))
            .expect(QStringLiteral("Communication port not opened!, Ignore?"), Button::No);
        QVERIFY(!ACCEPT_SETUP(f));
        QVERIFY(stored("ADDRESS").isEmpty());  // nothing saved while the dialog stays

        prompter->expect(QStringLiteral("Unable to open the selected Communication port!"))
            .expect(QStringLiteral("Communication port not opened!, Ignore?"), Button::Yes);
        QVERIFY(ACCEPT_SETUP(f));
        QVERIFY(!PORT_ONLINE);
        QVERIFY(testing::loggedTexts().contains(
            QStringLiteral("Communication OFFLINE, Invalid communication port selected")));
        QCOMPARE(stored("ADDRESS"), QStringLiteral("1"));
    }

    // A row with an empty warning is accepted as typed. Otherwise the warning is shown and the
    // field's text is replaced by the value held in memory, which fieldChecks sets to 9, 30 and 7.
    // So "address 0" ends showing "9", and "response 4" ends showing "30".
    void fieldChecks_data()
    {
        QTest::addColumn<int>("field");  // 0 address, 1 response delay, 2 send delay
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");  // empty: in range
        QTest::addColumn<QString>("shown");

        const QString address = QStringLiteral("Address ranges from 1 - MAX_INVERTER_NETWORK");
        const QString response = QStringLiteral("Response delay range 5 - 2000 ms");
        const QString send = QStringLiteral("Transmission delay range 0 - 100 ms");
        QTest::newRow("address 1") << 0 << "1" << QString() << "1";
        QTest::newRow("address 254") << 0 << "254" << QString() << "254";
        QTest::newRow("address 0") << 0 << "0" << address << "9";
        QTest::newRow("address empty") << 0 << "" << address << "9";
        QTest::newRow("address 255") << 0 << "255" << address << "9";
        QTest::newRow("response 5") << 1 << "5" << QString() << "5";
        QTest::newRow("response 4") << 1 << "4" << response << "30";
        QTest::newRow("response 2001") << 1 << "2001" << response << "30";
        QTest::newRow("send delay 0") << 2 << "0" << QString() << "0";
        QTest::newRow("send delay 101") << 2 << "101" << send << "7";
    }
    // The checker is expected to rewrite `text` in place, which is why `text` is compared with
    // `shown` after the call.
    void fieldChecks()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        QFETCH(QString, shown);
        SLAVE_ADDRESS = 9;
        RESPONSE_DELAY = 30;
        TRANSMISSION_DELAY = 7;
        if (!warning.isEmpty())
            prompter->expect(warning);
        // Field 0 is the address, field 1 the response delay, any other number the transmission
        // delay.
        const bool ok = field == 0   ? CHECK_ADDRESS_FIELD(text)
                        : field == 1 ? CHECK_RESPONSE_FIELD(text)
                                     : CHECK_TRANSMIT_DELAY_FIELD(text);
        QCOMPARE(ok, warning.isEmpty());
        QCOMPARE(text, shown);
        // Each warning comes with exactly one beep, and an accepted value beeps none.
        QCOMPARE(prompter->beeps(), warning.isEmpty() ? 0 : 1);
    }

    // The port is made to fail so that only the open-failure message appears. With both delay
    // fields empty, the case expects both delays to end at 10.
    void emptyDelayFieldsFallBack()
    {
        line->openSucceeds = false;
        SerialSetupFields f = FIELDS_FROM_SETTINGS();
        f.responseDelay.clear();
        f.transmitDelay.clear();
        prompter->expect(QStringLiteral("Unable to open the selected Communication port!"));
        APPLY_SETUP_FIELDS(f);
        QCOMPARE(RESPONSE_DELAY, 10);
        QCOMPARE(TRANSMISSION_DELAY, 10);
    }

    // The scripted drive answers at station 17, and the typed address 17 is used for the test
    // only. Ten reads of register 0x0000 give a count of 10, with progress ending at 100. The
    // global address and the store are left untouched.
    void testCommunicationReadsTenTimesAtTheTypedAddress()
    {
        line->station = 17;
        SerialSetupFields f = SETUP_SHOWN();
        f.address = QStringLiteral("17");
        f.responseDelay = QStringLiteral("5");
        QList<int> progress;
        QCOMPARE(TEST_COMMUNICATION(f, [&](int p) { progress.append(p); }), 10);
        QCOMPARE(progress.last(), 100);
        QCOMPARE(line->frames, QList<QByteArray>(10, BUILD_READ_FRAME(17, 0x0000)));
        QCOMPARE(SLAVE_ADDRESS, quint16(1));
        QVERIFY(stored("ADDRESS").isEmpty());  // a test stores nothing
    }

    // The drive sits at station 2 while the shown address is 1, so nothing answers. Abort in the
    // Error Detected box ends the test at 0 successes, with progress reported only at 0. The line
    // saw five frames by then.
    void testCommunicationWithoutADriveStopsAtTheFirstFailure()
    {
        line->station = 2;
        SerialSetupFields f = SETUP_SHOWN();
        f.responseDelay = QStringLiteral("5");
        prompter->expect(ERROR_DETECTED_TEXT(QStringLiteral("No message received!"), 1), Button::Abort);
        QList<int> progress;
        QCOMPARE(TEST_COMMUNICATION(f, [&](int p) { progress.append(p); }), 0);
        QCOMPARE(progress, QList<int>{0});
        QCOMPARE(line->frames.size(), 5);
    }

    // A test leaves the port open. Cancel closes it and restores both the field and the global
    // address from the store (3), not the typed 4.
    void cancelClosesThePortATestOpened()
    {
        store(QStringLiteral("ADDRESS"), QStringLiteral("3"));
        SerialSetupFields f = SETUP_SHOWN();
        f.address = QStringLiteral("4");
        f.responseDelay = QStringLiteral("5");
        line->station = 4;
        QCOMPARE(TEST_COMMUNICATION(f, [](int) {}), 10);
        QVERIFY(PORT_OPEN);
        QVERIFY(CANCEL_SETUP(f));
        QVERIFY(!PORT_OPEN);
        QCOMPARE(f.address, QStringLiteral("3"));
        QCOMPARE(SLAVE_ADDRESS, quint16(3));
    }

    // Online first at the stored baud index 2 (19200). A test at index 0 reopens the line at 4800.
    // Cancel must reopen it at 19200 and put index 2 back in the fields.
    void cancelReopensTheStoredLineWhenOnlineBefore()
    {
        store(QStringLiteral("BAUDRATE"), QStringLiteral("2"));
        SerialSetupFields f = SETUP_SHOWN();
        QVERIFY(ACCEPT_SETUP(f));
        SETUP_SHOWN();
        f.baudIndex = 0;
        f.responseDelay = QStringLiteral("5");
        TEST_COMMUNICATION(f, [](int) {});  // opened at 4800 for the test
        QCOMPARE(line->opened.last().baud, 4800);
        QVERIFY(CANCEL_SETUP(f));
        QVERIFY(PORT_ONLINE);
        QCOMPARE(line->opened.last().baud, 19200);
        QCOMPARE(f.baudIndex, 2);
    }
};

QTEST_GUILESS_MAIN(TestLinkSettings)
#include "tst_link_settings.moc"
