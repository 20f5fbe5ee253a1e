// The keypad's and the status panel's rules without a line: fault texts of both
// families, the command word bits, the order requests are served in, the reference from
// typed text to register value (clamps, bad text, a maximum of 0, a flash file's step
// that belongs to its firmware), the keypad's monitor conversion, and the status lamps.

#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/FaultText.h"
#include "monitoring/KeypadCycle.h"
#include "monitoring/KeypadRules.h"
#include "monitoring/StatusDiagnostics.h"

#include <QTest>

// The slots share globals such as DRIVE_FAMILY, FIRMWARE_INDEX, the serial reference settings and
// the parameter lists. A slot that depends on one sets it before calling the rule it checks, and
// some put values back at their end.
class TestKeypadRules : public QObject {
    Q_OBJECT

private slots:
    // Fills the parameter tables once before any slot runs; keypadMonitorValue rebuilds them for
    // the family it sets before editing an entry.
    void initTestCase() { INITIALIZE_TABLES(); }

    // The family column is 0 for JOV rows and 1 for WEZ rows. For the long JOV descriptions the
    // keypad splits the text over two lines, and the OCA row keeps a leading space on its second
    // part while OCd does not. WEZ descriptions stay on the first keypad line.
    void faultTexts_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("keypadFirst");
        QTest::addColumn<QString>("keypadSecond");
        QTest::newRow("JOV 0") << 0 << 0 << "---" << "None" << "None" << "";
        QTest::newRow("JOV 12") << 0 << 12 << "OCA" << "Over-current During Acceleration"
                                << "Over-current During" << " Acceleration";
        QTest::newRow("JOV 13") << 0 << 13 << "OCd" << "Over-current During Deceleration"
                                << "Over-current During" << "Deceleration";
        QTest::newRow("JOV 19") << 0 << 19 << "cFa" << "Auto Adjust Accel/Decel Failure"
                                << "Auto Adjust Accel/Decel" << "Failure";
        // A reserved JOV code gives "---" and "Reserved", while 21 gives "Error"; WEZ reports 12
        // and 21 as reserved and 32 as "Error".
        QTest::newRow("JOV 16") << 0 << 16 << "---" << "Reserved" << "Reserved" << "";
        QTest::newRow("JOV 21") << 0 << 21 << "---" << "Error" << "Error" << "";
        QTest::newRow("WEZ 6") << 1 << 6 << "EF " << "External fault" << "External fault" << "";
        QTest::newRow("WEZ 9") << 1 << 9 << "ocA" << "Over-current During Acceleration"
                               << "Over-current During Acceleration" << "";
        QTest::newRow("WEZ 12") << 1 << 12 << "---" << "Reserved" << "Reserved" << "";
        QTest::newRow("WEZ 21") << 1 << 21 << "---" << "Reserved" << "Reserved" << "";
        // Several WEZ codes share the description "CPU failure" and differ only in their display
        // code, 22 to cF3.1, 24 to cF3.3, 28 to cF3.7.
        QTest::newRow("WEZ 22") << 1 << 22 << "cF3.1" << "CPU failure" << "CPU failure" << "";
        QTest::newRow("WEZ 24") << 1 << 24 << "cF3.3" << "CPU failure" << "CPU failure" << "";
        QTest::newRow("WEZ 28") << 1 << 28 << "cF3.7" << "CPU failure" << "CPU failure" << "";
        QTest::newRow("WEZ 31") << 1 << 31 << "HPF.1" << "Hardware protection failure"
                                << "Hardware protection failure" << "";
        QTest::newRow("WEZ 32") << 1 << 32 << "---" << "Error" << "Error" << "";
    }
    // The plain text never carries a second line in these rows. The keypad text always shares its
    // display code and may split the description.
    void faultTexts()
    {
        QFETCH(int, family);
        QFETCH(int, code);
        const FaultText text = FAULT_TEXT(family, code);
        QTEST(text.display, "display");
        QTEST(text.description, "description");
        QVERIFY(text.secondLine.isEmpty());
        const FaultText keypad = KEYPAD_FAULT_TEXT(family, code);
        QCOMPARE(keypad.display, text.display);
        QTEST(keypad.description, "keypadFirst");
        QTEST(keypad.secondLine, "keypadSecond");
    }

    // The first argument counts decimals, so 1234 with 2 gives 12.34. With 4, 5000 comes back as
    // 50.0, and with 9 the value 7 comes back unchanged.
    void formatScaled()
    {
        QCOMPARE(FORMAT_SCALED(0, 1234), QStringLiteral("1234"));
        QCOMPARE(FORMAT_SCALED(1, 1234), QStringLiteral("123.4"));
        QCOMPARE(FORMAT_SCALED(2, 1234), QStringLiteral("12.34"));
        QCOMPARE(FORMAT_SCALED(3, 1234), QStringLiteral("1.234"));
        QCOMPARE(FORMAT_SCALED(4, 5000), QStringLiteral("50.0"));
        QCOMPARE(FORMAT_SCALED(9, 7), QStringLiteral("7"));
    }

    // Only the operation bits or only the direction bits change; the rest of the word stays.
    void commandWord()
    {
        // The operation sits in the low bits, with Stop as 1, Run as 2 and Jog as 3. For example
        // 0x0011 becomes 0x0012 for Run, while the 0xFF00 and 0x0020 bits of the other words are
        // carried through untouched.
        QCOMPARE(COMMAND_WITH_OPERATION(0x0011, Operation::Run), quint16(0x0012));
        QCOMPARE(COMMAND_WITH_OPERATION(0xFF12, Operation::Stop), quint16(0xFF11));
        QCOMPARE(COMMAND_WITH_OPERATION(0x0020, Operation::Jog), quint16(0x0023));
    }

    // A direction change keeps the run bits only while the status word shows the drive
    // accelerating or running; otherwise a stale run command would start the motor.
    void directionWord_data()
    {
        QTest::addColumn<quint16>("word");
        QTest::addColumn<bool>("forwardLamp");
        QTest::addColumn<quint16>("status");
        QTest::addColumn<quint16>("sent");
        // Direction sits in bits 0x0030, 0x10 forward and 0x20 reverse. A lit forward lamp sends
        // reverse, so 0x0012 becomes 0x0022; an unlit lamp sends forward, so 0xFF32 becomes
        // 0xFF12.
        QTest::newRow("running forward") << quint16(0x0012) << true << quint16(0x0003) << quint16(0x0022);
        QTest::newRow("accelerating in reverse") << quint16(0xFF32) << false << quint16(0x001A) << quint16(0xFF12);
        QTest::newRow("jogging") << quint16(0x0013) << true << quint16(0x0007) << quint16(0x0023);
        // When the drive is not running the operation bits are cleared whatever they held: run in
        // 0x0012 and stop in 0xFF11 both drop, leaving 0x0020 and 0xFF20.
        QTest::newRow("stopped, run left in the word") << quint16(0x0012) << true << quint16(0x0400) << quint16(0x0020);
        QTest::newRow("decelerating to a stop") << quint16(0x0022) << false << quint16(0x0019) << quint16(0x0010);
        QTest::newRow("stopped, stop in the word") << quint16(0xFF11) << true << quint16(0x0000) << quint16(0xFF20);
    }
    void directionWord()
    {
        QFETCH(quint16, word);
        QFETCH(bool, forwardLamp);
        QFETCH(quint16, status);
        // In these rows STATUS_SHOWS_RUNNING is true when the status word's two low bits are 2 or
        // 3 (0x001A, 0x0003, 0x0007). It is false for 0 or 1, so a decelerating 0x0019 also loses
        // its operation bits.
        QTEST(COMMAND_WITH_DIRECTION(word, forwardLamp, STATUS_SHOWS_RUNNING(status)), "sent");
    }

    void requestsServedInOrder()
    {
        // An empty set yields no request. Whatever order they are set in, the requests come out by
        // priority. The loop clears each one it gets, so next() moves on to the one after.
        KeypadRequests r;
        QVERIFY(!r.next());
        for (KeypadRequest q : {KeypadRequest::ReferenceOff, KeypadRequest::Reference, KeypadRequest::Jog,
                                KeypadRequest::Run, KeypadRequest::Stop, KeypadRequest::Reset})
            r.set(q);
        QList<KeypadRequest> served;
        while (const std::optional<KeypadRequest> next = r.next()) {
            served.append(*next);
            r.clear(*next);
        }
        QCOMPARE(served, (QList<KeypadRequest>{KeypadRequest::Stop, KeypadRequest::Run, KeypadRequest::Reset,
                                               KeypadRequest::Jog, KeypadRequest::Reference,
                                               KeypadRequest::ReferenceOff}));
    }

    void statusWordOnTheKeypad()
    {
        // In 0x0503 both serial flags and forward are set. The low bits 3 give running as true.
        // Any of 0x08, 0x10 or 0x18 turns forward off, so forward needs both bits clear.
        const KeypadStatus running = DECODE_KEYPAD_STATUS(0x0503);
        QVERIFY(running.operationSerial && running.referenceSerial && running.forward);
        QCOMPARE(running.running, std::optional<bool>(true));
        for (quint16 direction : {0x08, 0x10, 0x18})
            QVERIFY(!DECODE_KEYPAD_STATUS(direction).forward);
        // Low bits 0 give a definite false. Low bits 1 or 2 give an empty optional, which the
        // keypad takes as leaving its lamps unchanged.
        QCOMPARE(DECODE_KEYPAD_STATUS(0x0000).running, std::optional<bool>(false));
        QVERIFY(!DECODE_KEYPAD_STATUS(0x0001).running);  // decelerating: lamps keep their state
        QVERIFY(!DECODE_KEYPAD_STATUS(0x0002).running);
    }

    void referenceText_data()
    {
        // Only unsigned digits with at most one point parse, and either side of the point may be
        // empty. A lone point, a sign, a unit suffix or a second point give no value.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.345" << true << 12.345;
        QTest::newRow("integer") << "50" << true << 50.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("two points") << "1..2" << false << 0.0;
        QTest::newRow("two numbers") << "1.2.3" << false << 0.0;
        QTest::newRow("sign") << "-5" << false << 0.0;
        QTest::newRow("letters") << "5Hz" << false << 0.0;
    }
    void referenceText()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        const std::optional<double> parsed = PARSE_REFERENCE_TEXT(text);
        QCOMPARE(bool(parsed), number);
        if (number)
            QTEST(*parsed, "value");
    }

    // Rounded to 1 decimal first, then times the family's factor; clamped to the drive's
    // maximum; a maximum of 0 gives 0, and the knob never divides by it.
    void referenceOnTheWire()
    {
        FIRMWARE_INDEX = 0;
        DRIVE_FAMILY = FAMILY_JOV6600;
        // The test sets DRIVE_FAMILY and FIRMWARE_INDEX before each rules call, since the rules
        // are built from them as well as from the keypad family.
        const ReferenceRules jov = KEYPAD_REFERENCE_RULES(keypadFamily(FAMILY_JOV6600));
        // 12.345 rounds to 12.3. JOV then sends tenths, giving 123, and WEZ sends hundredths,
        // giving 1230.
        ReferenceValue v = REFERENCE_REGISTER_VALUE(12.345, 60.0, jov);
        QCOMPARE(v.text, QStringLiteral("12.3"));
        QCOMPARE(v.raw, quint16(123));
        DRIVE_FAMILY = FAMILY_WEZ6600;
        v = REFERENCE_REGISTER_VALUE(12.345, 60.0, KEYPAD_REFERENCE_RULES(keypadFamily(FAMILY_WEZ6600)));
        QCOMPARE(v.text, QStringLiteral("12.3"));
        QCOMPARE(v.raw, quint16(1230));
        // 75 against a maximum of 50 is clamped to 50.0, which JOV sends as 500.
        v = REFERENCE_REGISTER_VALUE(75.0, 50.0, jov);
        QCOMPARE(v.text, QStringLiteral("50.0"));
        QCOMPARE(v.raw, quint16(500));
        // With a maximum of 0 any reference sends 0, and the knob sits at 0. With a maximum of 60,
        // a reference of 30 puts the knob at 50, and knob 50 turns back into 30.
        v = REFERENCE_REGISTER_VALUE(10.0, 0.0, jov);
        QCOMPARE(v.raw, quint16(0));
        QCOMPARE(REFERENCE_KNOB_POSITION(10.0, 0.0), 0);
        QCOMPARE(REFERENCE_KNOB_POSITION(30.0, 60.0), 50);
        QCOMPARE(KNOB_REFERENCE(50, 60.0), 30.0);
    }

    // A flash file's reference step and unit hold while its firmware is selected, and no
    // longer once standard firmware is selected again.
    void flashReferenceBelongsToItsFirmware()
    {
        DRIVE_FAMILY = FAMILY_JOV6600;
        // Adds a JOV firmware entry numbered 205 after the last one. Its position in the family's
        // list must be above 0 for it to be selected below.
        QVERIFY(ADD_FIRMWARE(FIRMWARE_COUNT + 1, 205, QStringLiteral("flash"), FAMILY_JOV6600));
        int flash = FAMILY_FIRMWARE_POSITION(FAMILY_JOV6600, 205);
        QVERIFY(flash > 0);
        // With the serial limits marked as given, step 100 sends 12.3 as 1230 instead of 123, and
        // the unit reads m/s.
        SERIAL_LIMITS_GIVEN = true;
        SERIAL_REFERENCE_STEP = 100;
        SERIAL_REFERENCE_UNIT = QStringLiteral("m/s");
        FIRMWARE_INDEX = flash;
        ReferenceRules rules = KEYPAD_REFERENCE_RULES(keypadFamily(FAMILY_JOV6600));
        QCOMPARE(REFERENCE_REGISTER_VALUE(12.3, 60.0, rules).raw, quint16(1230));
        QCOMPARE(rules.unit, QStringLiteral("m/s"));
        // On index 1 the JOV tenths and the Hz unit return although SERIAL_LIMITS_GIVEN is still
        // true. The globals are then put back so later slots do not see the flash settings.
        FIRMWARE_INDEX = 1;
        rules = KEYPAD_REFERENCE_RULES(keypadFamily(FAMILY_JOV6600));
        QCOMPARE(REFERENCE_REGISTER_VALUE(12.3, 60.0, rules).raw, quint16(123));
        QCOMPARE(rules.unit, QStringLiteral("Hz"));
        SERIAL_LIMITS_GIVEN = false;
        SERIAL_REFERENCE_UNIT = QStringLiteral("Hz");
        FIRMWARE_INDEX = 0;
    }

    // Kind 4 shows a negative frequency as its magnitude; kind 9 divides by the maximum
    // frequency and gives no value while that reads 0.
    void keypadMonitorValue()
    {
        DRIVE_FAMILY = FAMILY_JOV6600;
        QVERIFY(REBUILD_TABLES());
        // Edits a monitor entry in place and restores it from the saved copy at the end, so later
        // slots see it unchanged.
        PARAM_REC& e = OSCILLOSCOPE_LIST[2];
        const PARAM_REC saved = e;
        double value = 0;
        int decimals = 0;
        e.EditType = EditType(4);
        e.Min = -600;
        // With kind 4 and a negative Min, 0xFFF6 is read as -10. At scale 10 it shows as its
        // magnitude, 1.0, with one decimal; at scale 100, 1234 gives 12.34.
        QVERIFY(KEYPAD_MONITOR_VALUE(2, 0xFFF6, 10, 60.0, value, decimals));
        QCOMPARE(value, 1.0);
        QCOMPARE(decimals, 1);
        QVERIFY(KEYPAD_MONITOR_VALUE(2, 1234, 100, 60.0, value, decimals));
        QCOMPARE(float(value), 12.34f);
        e.EditType = EditType(9);
        e.Min = 0;
        // Kind 9 turns 100 into 2.0 against a maximum of 50. It returns false when the maximum is
        // 0, and an Unsigned entry is not converted at all.
        QVERIFY(KEYPAD_MONITOR_VALUE(2, 100, 10, 50.0, value, decimals));
        QCOMPARE(value, 2.0);
        QVERIFY(!KEYPAD_MONITOR_VALUE(2, 100, 10, 0.0, value, decimals));
        e.EditType = EditType::Unsigned;
        QVERIFY(!KEYPAD_MONITOR_VALUE(2, 100, 10, 60.0, value, decimals));
        e = saved;
    }

    void statusLamps_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("memo");
        QTest::newRow("JOV stopped") << 0 << 0x0000 << 0 << QStringList{"- READY", "- STOP", "- FORWARD"};
        QTest::newRow("JOV running reverse") << 0 << 0x001B << 0 << QStringList{"- RUN", "- REVERSE"};
        QTest::newRow("JOV turning, jog") << 0 << 0x0006 << 0 << QStringList{"- READY", "- FORWARD", "- JOG"};
        QTest::newRow("JOV turning to reverse") << 0 << 0x0010 << 0 << QStringList{"- READY", "- STOP"};
        QTest::newRow("JOV fault") << 0 << 0x0000 << 7 << QStringList{"- STOP", "- FORWARD", "- FAULT"};
        QTest::newRow("WEZ 0x0009") << 1 << 0x0009 << 0
                                    << QStringList{"- READY", "- STOP", "- RUN (BLINK)", "- FORWARD",
                                                   "- REVERSE (BLINK)"};
        QTest::newRow("WEZ accelerating reverse")
            << 1 << 0x0012 << 0 << QStringList{"- READY", "- STOP (BLINK)", "- RUN", "- FORWARD (BLINK)", "- REVERSE"};
        QTest::newRow("WEZ running, fault") << 1 << 0x001B << 3 << QStringList{"- RUN", "- REVERSE", "- FAULT"};
    }
    void statusLamps()
    {
        QFETCH(int, family);
        QFETCH(int, status);
        QFETCH(int, fault);
        // Slot 1 holds the status word and the family's faultLampStep slot holds the fault code. A
        // fault of 7 or 3 adds FAULT. WEZ marks some lamps as blinking, for example RUN and
        // REVERSE for 0x0009.
        const StatusFamily& f = statusFamily(family);
        StatusValues v{};
        v[1] = quint16(status);
        v[size_t(f.faultLampStep)] = quint16(fault);
        QTEST(STATUS_MEMO_LINES(SHOW_STATUS(f, v)), "memo");
    }

    // Signals by their modes, zero fault records as "-" in both texts, the elapsed time.
    void statusValues()
    {
        // JOV reads faults from slot 10 onward: 12 there becomes OCA and lights the error lamp,
        // and an empty record shows "-". Slots 13 to 16 give the elapsed time, and 500 in slot 2
        // shows as 50.0.
        StatusValues v{};
        v[2] = 500;
        v[10] = 12;
        v[13] = 3;
        v[16] = 1439;
        StatusDisplay d = SHOW_STATUS(statusFamily(FAMILY_JOV6600), v);
        QCOMPARE(d.signalTexts.first(), QStringLiteral("50.0"));
        QVERIFY(d.errorLed);
        QCOMPARE(d.faults.size(), 3);
        QCOMPARE(d.faults[0].code, QStringLiteral("OCA"));
        QCOMPARE(d.faults[1].code, QStringLiteral("-"));
        QCOMPARE(d.faults[1].description, QStringLiteral("-"));
        QCOMPARE(d.elapsed, (QStringList{"3", "0", "0", "1439"}));

        // WEZ shows 5000 as 50.0 and lists seven records under the caption Active Fault, with 24
        // in slot 11 as cF3.3. It has no elapsed time.
        StatusValues w{};
        w[2] = 5000;
        w[11] = 24;
        w[12] = 24;
        d = SHOW_STATUS(statusFamily(FAMILY_WEZ6600), w);
        QCOMPARE(d.signalTexts.first(), QStringLiteral("50.0"));
        QCOMPARE(d.faults.size(), 7);
        QCOMPARE(d.faults[0].caption, QStringLiteral("Active Fault"));
        QCOMPARE(d.faults[1].code, QStringLiteral("cF3.3"));
        QCOMPARE(d.faults[6].code, QStringLiteral("-"));
        QVERIFY(d.elapsed.isEmpty());
    }
};

// Starts without a window system, since every slot calls the rules directly and none opens a
// widget.
QTEST_GUILESS_MAIN(TestKeypadRules)
#include "tst_keypad_rules.moc"
