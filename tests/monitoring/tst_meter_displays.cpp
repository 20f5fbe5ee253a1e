// A meter's five displays: the one the panel shows follows the readings, another takes the
// last reading when it is shown, and the meter setup's samples all follow. Each paints
// every device pixel of its area at any pixel ratio.

#include "monitoring/MeterDisplays.h"
#include "monitoring/StripChart.h"
#include "platform/instruments/AngularGauge.h"
#include "platform/instruments/LinearGauge.h"
#include "platform/instruments/SevenSegmentReadout.h"
#include "UnpaintedPixels.h"

#include <QTest>
#include <QWidget>

namespace {

MeterView reading(double value)
{
    MeterView view;
    view.value = value;
    view.decimals = 1;
    view.maximum = 100;
    view.slidingSpan = 200;
    view.ledBarPercent = value;
    return view;
}

}  // namespace

class TestMeterDisplays : public QObject {
    Q_OBJECT

private slots:
    void onlyTheShownKindFollows()
    {
        QWidget box;
        MeterDisplays displays(&box);
        displays.setShownKind(ANGULAR_GAUGE);
        const QDateTime start = QDateTime::currentDateTime();
        displays.show(reading(42), start);
        displays.show(reading(43), start.addMSecs(100));
        QCOMPARE(displays.angular()->value(), 43.0);
        QCOMPARE(displays.linear()->value(), 0.0);
        QCOMPARE(displays.digits()->value(), 0.0);
        QCOMPARE(displays.chart()->pointCount(0), 0);

        // Shown, a display takes the last reading once.
        displays.setShownKind(LINEAR_GAUGE);
        QCOMPARE(displays.linear()->value(), 43.0);
        QCOMPARE(displays.linear()->maximum(), 100.0);
        displays.setShownKind(TRENDING);
        displays.setShownKind(LED_DISPLAY);
        displays.setShownKind(TRENDING);
        QCOMPARE(displays.chart()->pointCount(0), 1);
        QCOMPARE(displays.digits()->value(), 43.0);

        // The angular gauge rests at 0 when polling ends, also when not shown; the linear
        // gauge's bar keeps the last reading.
        displays.show(reading(50), start.addMSecs(200));
        displays.zero();
        displays.setShownKind(ANGULAR_GAUGE);
        QCOMPARE(displays.angular()->value(), 0.0);
        displays.setShownKind(LINEAR_GAUGE);
        QCOMPARE(displays.linear()->value(), 50.0);
    }

    void setupSamplesAllFollow()
    {
        QWidget box;
        MeterDisplays samples(&box);
        samples.show(reading(60), QDateTime::currentDateTime());
        QCOMPARE(samples.angular()->value(), 60.0);
        QCOMPARE(samples.linear()->value(), 60.0);
        QCOMPARE(samples.digits()->value(), 60.0);
        QCOMPARE(samples.chart()->pointCount(0), 1);
    }

    void everyKindPaintsEveryDevicePixel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("size");
        const char* names[METER_KIND_COUNT] = {"angular gauge", "linear gauge", "sliding scale", "LED display",
                                               "trend"};
        // Device sizes that end a quarter into a pixel at 125 % and 175 %; the first is a
        // meter's on a 1920 x 1080 monitor panel at 125 %.
        for (int kind = 0; kind < METER_KIND_COUNT; ++kind)
            for (QSize size : {QSize(289, 161), QSize(151, 103)})
                QTest::addRow("%s, %dx%d", names[kind], size.width(), size.height()) << kind << size;
    }

    // Under a meter lies nothing the panel paints again: at any pixel ratio (CTest runs
    // this at 125 %, 150 %, 175 % and 200 % too), wherever the meter stands, its display
    // paints every device pixel of its area.
    void everyKindPaintsEveryDevicePixel()
    {
        QFETCH(int, kind);
        QFETCH(QSize, size);
        QWidget box;
        MeterDisplays displays(&box);
        displays.setShownKind(MeterKind(kind));
        box.show();
        QWidget* display = displays.display(MeterKind(kind));
        display->resize(size);
        const QDateTime start = QDateTime::currentDateTime();
        for (int i = 0; i < 10; ++i)
            displays.show(reading(30 + 4 * i), start.addMSecs(100 * i));
        const QString unpainted = unpaintedPixels(*display);
        QVERIFY2(unpainted.isEmpty(),
                 qPrintable(QStringLiteral("ratio %1, ").arg(display->devicePixelRatioF()) + unpainted));
    }
};

QTEST_MAIN(TestMeterDisplays)
#include "tst_meter_displays.moc"
