// Monitor value scaling and the signal filters: one table of kinds x sign x scale, the
// kinds that give nothing, the full-scale divisors that read 0, and which monitor values
// each window offers.

#include "ScriptedPrompter.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/MonitorScaling.h"
#include "monitoring/SignalFilter.h"

#include <QTest>

// Checks how monitor values are scaled into shown text and a meter range, and which signals each
// window offers. The conversion table feeds a MonitorEntry and MonitorScales per row into
// scaleMonitorValue and compares text, range and outcome. Other cases cover kinds that produce
// nothing, zero full-scale values and a zero scale in a table entry. The filter cases rebuild the
// global parameter tables for another drive family. Tests that change OSCILLOSCOPE_LIST or the
// drive globals restore them, because later tests read those globals.
Q_DECLARE_METATYPE(ScaleOutcome)

class TestMonitorScaling : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test; SCALE_MONITOR_VALUE and the filter tests read OSCILLOSCOPE_LIST
    // built here.
    void initTestCase() { INITIALIZE_TABLES(); }

    void conversion_data()
    {
        QTest::addColumn<int>("editType");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<double>("fullScaleFrequency");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rangeMaximum");

        // kind, scale, signal minimum, raw, divisor D, full-scale frequency; shown, range top
        QTest::newRow("frequency negative shows its magnitude") << 4 << 10.0 << -400.0 << 0xFFF6 << 10 << 60.0 << "1.0" << 60.0;
        // 0xFFF6 is 65526, or -10 read as signed 16-bit; with a negative minimum it shows -10/10 =
        // -1.0, but with minimum 0 it shows 65526/10 = 6552.6. The frequency kind shows the
        // magnitude 1.0 and takes 60 from the full-scale frequency as its range top.
        QTest::newRow("plain negative") << 0 << 10.0 << -400.0 << 0xFFF6 << 10 << 60.0 << "-1.0" << 400.0;
        QTest::newRow("high word, no negative minimum") << 0 << 10.0 << 0.0 << 0xFFF6 << 10 << 60.0 << "6552.6" << 400.0;
        QTest::newRow("frequency WEZ6600") << 4 << 100.0 << 0.0 << 4523 << 100 << 50.0 << "45.2" << 50.0;
        QTest::newRow("scale 1: no decimals") << 0 << 1.0 << 0.0 << 37 << 10 << 60.0 << "37" << 400.0;
        // The decimals follow the scale, as in 1234/100 = 12.34 and 2/20000 = 0.0001, yet kind 2
        // keeps one decimal at scale 100. Kind 10 shows 50.0 with divisor 10 and 50.00 with
        // divisor 100.
        QTest::newRow("scale 100: two decimals") << 0 << 100.0 << 0.0 << 1234 << 10 << 60.0 << "12.34" << 400.0;
        QTest::newRow("scale 20000: four decimals") << 0 << 20000.0 << 0.0 << 2 << 10 << 60.0 << "0.0001" << 400.0;
        QTest::newRow("list kind: the raw word") << 1 << 0.0 << 0.0 << 65535 << 10 << 60.0 << "65535" << 400.0;
        QTest::newRow("kind 2: one decimal") << 2 << 100.0 << 0.0 << 1234 << 10 << 60.0 << "12.3" << 400.0;
        QTest::newRow("voltage range is the drive's") << 6 << 10.0 << 0.0 << 2300 << 10 << 60.0 << "230.0" << 460.0;
        QTest::newRow("kind 9 per maximum frequency") << 9 << 1.0 << 0.0 << 100 << 10 << 50.0 << "2.0" << 400.0;
        QTest::newRow("kind 10 JOV6600") << 10 << 1.0 << 0.0 << 4096 << 10 << 60.0 << "50.0" << 400.0;
        QTest::newRow("kind 10 WEZ6600") << 10 << 1.0 << 0.0 << 4096 << 100 << 60.0 << "50.00" << 400.0;
        QTest::newRow("kind 12") << 12 << 0.0 << 0.0 << 1024 << 10 << 60.0 << "1000.0" << 400.0;
        // 0x8000 read as signed is -32768, and -32768/20000 gives -1.6384.
        QTest::newRow("signed, four decimals") << 0 << 20000.0 << -1.0 << 0x8000 << 10 << 60.0 << "-1.6384" << 400.0;
    }
    void conversion()
    {
        QFETCH(int, editType);
        QFETCH(double, scale);
        QFETCH(double, minimum);
        QFETCH(int, raw);
        QFETCH(int, divisor);
        QFETCH(double, fullScaleFrequency);
        QFETCH(QString, text);
        QFETCH(double, rangeMaximum);

        ScaledValue result;
        // The fourth field, 400, is the range top every row expects unless the kind takes it from
        // the scales, as kind 4 does with the frequency and kind 6 with 460.
        const MonitorEntry entry{editType, scale, minimum, 400};
        const MonitorScales scales{divisor, fullScaleFrequency, 460, 10};
        QCOMPARE(scaleMonitorValue(entry, quint16(raw), scales, result), ScaleOutcome::Produced);
        QCOMPARE(result.text, text);
        QCOMPARE(result.maximum, rangeMaximum);
        QCOMPARE(result.minimum, minimum);
        // Every shown text fits in ten characters.
        QVERIFY(result.text.size() <= 10);
    }

    void kindsWithoutValueKeepTheLastOne_data()
    {
        QTest::addColumn<int>("editType");
        QTest::newRow("11") << 11;
        QTest::newRow("13") << 13;
    }
    void kindsWithoutValueKeepTheLastOne()
    {
        QFETCH(int, editType);
        // The result starts with earlier values, and NotProduced must empty only the text while
        // value 5.0 and maximum 60 stay.
        ScaledValue result{QStringLiteral("5.0"), 5.0, 1, 0, 60};
        QCOMPARE(scaleMonitorValue({editType, 10, 0, 400}, 123, {}, result), ScaleOutcome::NotProduced);
        QVERIFY(result.text.isEmpty());
        QCOMPARE(result.value, 5.0);
        QCOMPARE(result.maximum, 60.0);
    }

    // A drive whose maximum frequency (or rated current) reads 0 gives no range to show:
    // the meter is unavailable instead of dividing by zero.
    void zeroFullScaleMakesTheMeterUnavailable_data()
    {
        QTest::addColumn<int>("editType");
        QTest::newRow("frequency") << 4;
        QTest::newRow("per maximum frequency") << 9;
        QTest::newRow("per drive current") << 7;
    }
    void zeroFullScaleMakesTheMeterUnavailable()
    {
        QFETCH(int, editType);
        ScaledValue result;
        // The frequency and the last field are both 0, so each of kinds 4, 9 and 7 meets a zero
        // full scale; the value must still be finite.
        const MonitorScales scales{10, 0, 460, 0};
        QCOMPARE(scaleMonitorValue({editType, 10, 0, 400}, 452, scales, result), ScaleOutcome::Unavailable);
        QVERIFY(result.unavailable);
        QVERIFY(result.text.isEmpty());
        QVERIFY(qIsFinite(result.value));
    }

    void zeroScaleIsATableFaultThatEndsTheProgram()
    {
        testing::ScriptedPrompter prompter;
        // The prompt names the entry index 3 that is zeroed below, and verifyAllShown checks that
        // it appeared.
        prompter.expect(QStringLiteral("Parameter table entry error !, NO. 3"));
        const float scale = OSCILLOSCOPE_LIST[3].Scale;
        OSCILLOSCOPE_LIST[3].Scale = 0;
        ScaledValue result;
        QVERIFY_THROWS_EXCEPTION(platform::ProgramEnded,
                                 SCALE_MONITOR_VALUE(3, 100, MonitorScales{}, result));
        // Restores the entry's scale so later tests read the table as built.
        OSCILLOSCOPE_LIST[3].Scale = scale;
        prompter.verifyAllShown();
    }

    // JOV6600 "Output Frequency" (position 3) on a drive whose maximum is 60.0 Hz; the value
    // also lands in the entry's column of the control method.
    void outputFrequencyGoesIntoTheList()
    {
        ScaledValue result;
        // 600 / 10.0 gives a 60.0 Hz full scale, and raw 452 with divisor 10 shows 45.2.
        const MonitorScales scales{10, 600 / 10.0, 460, 10};
        QCOMPARE(SCALE_MONITOR_VALUE(3, 452, scales, result), ScaleOutcome::Produced);
        QCOMPARE(result.text, QStringLiteral("45.2"));
        QCOMPARE(result.minimum, 0.0);
        QCOMPARE(result.maximum, 60.0);
        // Scaling also writes the value into the entry's column for CONTROL_METHOD, compared as a
        // float.
        QCOMPARE(OSCILLOSCOPE_LIST[3].Column[size_t(CONTROL_METHOD)], 45.2f);
    }

    void signalFilter_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("firmwareIndex");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("offered");

        QTest::newRow("JOV6600 monitor") << FAMILY_JOV6600 << 0 << int(SignalWindow::MonitorPanel) << 16;
        QTest::newRow("WEZ6600 monitor: no absent values") << FAMILY_WEZ6600 << 0 << int(SignalWindow::MonitorPanel) << 9;
        // A firmware index of 256 leaves no signal offered.
        QTest::newRow("firmware index above 255") << FAMILY_JOV6600 << 256 << int(SignalWindow::MonitorPanel) << 0;
    }
    void signalFilter()
    {
        QFETCH(int, family);
        QFETCH(int, firmwareIndex);
        QFETCH(int, window);
        QFETCH(int, offered);
        // Switching family means rebuilding the tables; DRIVE_SIZE 101 goes with WEZ6600.
        DRIVE_FAMILY = family;
        DRIVE_SIZE = family == FAMILY_WEZ6600 ? 101 : 0;
        QVERIFY(REBUILD_TABLES());
        SignalFilter filter;
        filter.firmwareIndex = firmwareIndex;
        filter.window = SignalWindow(window);
        const QList<int> map = signalMap(OSCILLOSCOPE_LIST, OSCILLOSCOPE_COUNT, filter);
        QCOMPARE(map.size(), offered);
        if (offered > 0)
            QCOMPARE(signalNames(OSCILLOSCOPE_LIST, map).first(), QStringLiteral("NOT USED"));
        // Puts back JOV6600 and rebuilds, so the other tests see the tables from initTestCase.
        DRIVE_FAMILY = FAMILY_JOV6600;
        DRIVE_SIZE = 0;
        QVERIFY(REBUILD_TABLES());
    }

    // Kind 10 is offered on the monitor only; a control method without the value, another
    // group or an unlisted kind is never offered.
    void filterRules()
    {
        PARAM_REC e;
        e.Group = QStringLiteral("U1");
        // Method 1 is 0 here, which is why controlMethod 1 below rejects the entry.
        e.InMethod = {1, 0, 1, 1};
        e.EditType = EditType(10);
        // Bit 2 matches firmwareIndex 2, and the filter's default window accepts kind 10.
        e.FirmwareSet.set(2);
        SignalFilter filter;
        filter.firmwareIndex = 2;
        QVERIFY(signalQualifies(e, filter));
        filter.window = SignalWindow::Keypad;
        QVERIFY(!signalQualifies(e, filter));
        filter.window = SignalWindow::MonitorPanel;
        filter.controlMethod = 1;
        QVERIFY(!signalQualifies(e, filter));
        filter.controlMethod = 0;
        // None of these kinds qualifies even with the group, method and firmware that passed
        // above.
        for (int kind : {1, 2, 5, 11, 12}) {
            e.EditType = EditType(kind);
            QVERIFY2(!signalQualifies(e, filter), qPrintable(QString::number(kind)));
        }
        e.EditType = EditType::Number;
        // Even the Number kind is rejected outside group U1.
        e.Group = QStringLiteral("U2");
        QVERIFY(!signalQualifies(e, filter));
    }
};

QTEST_GUILESS_MAIN(TestMonitorScaling)
#include "tst_monitor_scaling.moc"
