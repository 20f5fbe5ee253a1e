// The meters' stored settings and the custom scaling: values out of range in the store are
// brought into range and written back, the typed maximum is clamped and refused when it is
// no number, and a saved maximum is read back from where it was written.

#include "monitoring/MeterSettings.h"
#include "monitoring/MeterView.h"
#include "platform/Settings.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kMenu = QStringLiteral("MENU");
}

class TestMeterSettings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Removing the file before pointing the store at it gives each test an empty store, so values
    // written by an earlier test cannot leak in; RESET_METER_SETTINGS then returns the global
    // meter settings to their start values.
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        platform::useSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        RESET_METER_SETTINGS();
    }
    // Called with an empty path once all tests have run, before the temporary directory is removed
    // along with the test object.
    void cleanupTestCase() { platform::useSettingsFile({}); }

    void storedValuesAreClamped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");  // empty: not in the store
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("writtenBack");  // empty: left as it was

        QTest::newRow("kind default") << "MONITORMTR2" << "" << 0 << "";
        QTest::newRow("kind in range") << "MONITORMTR2" << "3" << 3 << "";
        // A meter kind out of range falls back to 0 rather than to its top value. Row "kind
        // above": 5 loads as 0 and "0" is written back. LED colour and time span instead clamp to
        // their top, as 9 becomes 4 and 40 becomes 26.
        QTest::newRow("kind above") << "MONITORMTR2" << "5" << 0 << "0";
        QTest::newRow("kind negative") << "MONITORMTR2" << "-1" << 0 << "0";
        QTest::newRow("LED colour above") << "MONITORLEDC1" << "9" << 4 << "4";
        QTest::newRow("LED colour negative") << "MONITORLEDC1" << "-3" << 0 << "0";
        QTest::newRow("time span default") << "MONITORTB3" << "" << 2 << "";
        QTest::newRow("time span above") << "MONITORTB3" << "40" << 26 << "26";
        QTest::newRow("time span negative") << "MONITORTB3" << "-7" << 0 << "0";
        QTest::newRow("PID time span default") << "MONITORTB5" << "" << 4 << "";
        QTest::newRow("PID time span above") << "MONITORTB5" << "27" << 26 << "26";
        QTest::newRow("trace colour above") << "MONITORSIGC4" << "5" << 4 << "4";
        QTest::newRow("trace colour negative") << "MONITORSIGC4" << "-1" << 0 << "0";
        // Text that is no number loads as 0, but the store keeps "red" as it was.
        QTest::newRow("not a number") << "MONITORSIGC4" << "red" << 0 << "red";
    }
    void storedValuesAreClamped()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(int, kept);
        QFETCH(QString, writtenBack);
        {
            // Written and flushed in an inner scope, so this store object is gone before
            // LOAD_METER_SETTINGS reads the same key.
            platform::SettingsStore store(MONITOR_SETTINGS_KEY);
            if (!stored.isEmpty())
                store.writeString(kMenu, name, stored);
            store.flush();
        }
        LOAD_METER_SETTINGS();
        // The meter index is the name's last digit: "MONITORTB3" gives 3. This holds only because
        // every row names a one-digit index.
        const int n = name.right(1).toInt();
        const size_t i = size_t(n);
        // The name's prefix picks which settings array the loaded value is read from.
        const int loaded = name.startsWith("MONITORMTR")    ? METER_SETTINGS.METER_KIND[i]
                           : name.startsWith("MONITORLEDC") ? METER_SETTINGS.LED_COLOUR[i]
                           : name.startsWith("MONITORTB")   ? METER_SETTINGS.TIME_SPAN[i]
                                                            : METER_SETTINGS.TRACE_COLOUR[i];
        QCOMPARE(loaded, kept);
        platform::SettingsStore store(MONITOR_SETTINGS_KEY);
        // An empty writtenBack means the stored text must be unchanged. For the default rows that
        // is still empty, since nothing was written.
        QCOMPARE(store.readString(kMenu, name), writtenBack.isEmpty() ? stored : writtenBack);
    }

    // Four items in the LED colour box: colour 4 is lime, shown as the box's lime.
    void ledColourBox()
    {
        // The range -1 to 5 includes one colour below and one above the valid set. Each must map
        // to an index inside the box, and the colour shown at that index must match the colour
        // itself.
        for (int colour = -1; colour <= 5; ++colour) {
            const int index = ledColourBoxIndex(colour);
            QVERIFY(index >= 0 && index < LED_COLOUR_NAMES.size());
            QCOMPARE(ledColourRgb(index), ledColourRgb(colour));
        }
    }

    void typedMaximum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("accepted");

        QTest::newRow("in range") << "50.5" << 50.5;
        // Accepted maxima are clamped to 1..2000: 2500 gives 2000, and 0 or -5 give 1. Text that
        // is no number returns the passed fallback 77, and "12,5" counts as no number.
        QTest::newRow("above 2000") << "2500" << 2000.0;
        QTest::newRow("zero") << "0" << 1.0;
        QTest::newRow("negative") << "-5" << 1.0;
        QTest::newRow("two points") << "1.2.3" << 77.0;
        QTest::newRow("empty") << "" << 77.0;
        QTest::newRow("comma") << "12,5" << 77.0;
    }
    void typedMaximum()
    {
        QFETCH(QString, text);
        QFETCH(double, accepted);
        QCOMPARE(acceptedScaleMaximum(text, 77.0), accepted);
    }

    // A maximum saved by the dialog comes back at the next start; a store text that is no
    // number leaves the start value.
    void savedMaximumIsReadBack()
    {
        // These rows trace three cases: "250.00" reads back as 250, "abc" leaves the start value
        // 100, and "9999" is clamped to 2000. Saving a maximum does not switch custom scaling on,
        // as the last check shows.
        STORE_METER_SCALE(2, QStringLiteral("250.00"));
        STORE_METER_SCALE(3, QStringLiteral("abc"));
        STORE_METER_SCALE(4, QStringLiteral("9999"));
        RESET_METER_SETTINGS();
        LOAD_USER_SCALE();
        QCOMPARE(USER_SCALE.METER_SCALE_MAX[2], 250.0);
        QCOMPARE(USER_SCALE.METER_SCALE_MAX[3], 100.0);
        QCOMPARE(USER_SCALE.METER_SCALE_MAX[4], 2000.0);
        QVERIFY(!USER_SCALE.METER_SCALE_ACTIVE[2]);
    }

    void storingMeterSettings()
    {
        METER_SETTINGS.METER_KIND[3] = LED_DISPLAY;
        // 26 is the top time span the loader keeps, and its table text is "24 hrs".
        METER_SETTINGS.TIME_SPAN[3] = 26;
        STORE_METER_SETTINGS(3);
        RESET_METER_SETTINGS();
        LOAD_METER_SETTINGS();
        QCOMPARE(METER_SETTINGS.METER_KIND[3], int(LED_DISPLAY));
        QCOMPARE(QString::fromLatin1(TIME_SPAN_TABLE[size_t(METER_SETTINGS.TIME_SPAN[3])].text),
                 QStringLiteral("24 hrs"));
    }

    // The custom maximum replaces the signal's range (mirrored below 0 for signed signals);
    // the sliding scale spans twice the maximum.
    void meterRange_data()
    {
        QTest::addColumn<double>("signalMinimum");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("span");

        QTest::newRow("signal range") << 0.0 << false << 0.0 << 60.0 << 120.0;
        QTest::newRow("custom") << 0.0 << true << 0.0 << 50.0 << 100.0;
        // A signal minimum below zero marks a signed signal, so the custom maximum 50 is mirrored
        // to a minimum of -50. The span is twice the maximum in every row: 60 gives 120, and 50
        // gives 100.
        QTest::newRow("custom, signed") << -400.0 << true << -50.0 << 50.0 << 100.0;
    }
    void meterRange()
    {
        QFETCH(double, signalMinimum);
        QFETCH(bool, custom);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, span);
        ScaledValue value{QStringLiteral("30.0"), 30.0, 1, signalMinimum, 60.0};
        const MeterView view = meterViewOf(value, custom, 50.0);
        QCOMPARE(view.minimum, minimum);
        QCOMPARE(view.maximum, maximum);
        QCOMPARE(view.slidingSpan, span);
        QCOMPARE(view.bands.first().from, minimum);
        QCOMPARE(view.bands.last().to, maximum);
        // The colour bands cover exactly the range from minimum to maximum, and the last band is
        // red.
        QCOMPARE(view.bands.last().rgb, 0xFF0000u);
    }

    void ledBarWithoutMaximum()
    {
        // With a maximum of 0, the view gets a 0 % LED bar and no colour bands.
        ScaledValue value{QStringLiteral("3"), 3.0, 0, 0, 0};
        const MeterView view = meterViewOf(value, false, 100);
        QCOMPARE(view.ledBarPercent, 0.0);
        QVERIFY(view.bands.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMeterSettings)
#include "tst_meter_settings.moc"
