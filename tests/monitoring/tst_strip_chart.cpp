// The trend chart keeps what it drew: new points add their stretch of line, a scroll moves
// the drawn part over, and the result shows what a whole drawing would.

#include "monitoring/StripChart.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

const QColor kTrace(255, 0, 0);

bool isTrace(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Trace pixels of `a` with no trace pixel of `b` within two pixels: a kept picture's
// columns may lie up to one column beside a whole drawing's.
int tracePixelsMissingIn(const QImage& a, const QImage& b)
{
    int missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!isTrace(a.pixel(x, y)))
                continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    near = b.rect().contains(p) && isTrace(b.pixel(p));
                }
            missing += near ? 0 : 1;
        }
    return missing;
}

}  // namespace

class TestStripChart : public QObject {
    Q_OBJECT
private slots:
    void scrollsWhatItDrew_data()
    {
        QTest::addColumn<int>("pointMs");
        QTest::addColumn<int>("spans");
        QTest::newRow("a point every 100 ms over three spans") << 100 << 3;
        QTest::newRow("points closer than a column") << 10 << 2;
        QTest::newRow("within the first span") << 200 << 0;
    }

    void scrollsWhatItDrew()
    {
        QFETCH(int, pointMs);
        QFETCH(int, spans);
        StripChart chart(1);
        chart.resize(320, 160);
        chart.setChannelColour(0, kTrace);
        chart.setRange(0, 100);
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'000'000'000'000);
        chart.resetAxis(start, 10, QStringLiteral("Time Span: 10 sec"));
        chart.grab();
        const int whole = chart.wholeDrawCount();
        const int points = (spans + 1) * 10'000 / pointMs - (spans == 0 ? 10'000 / pointMs / 2 : 0);
        for (int i = 0; i < points; ++i) {
            // A slow wave with a step in it, so that both rows and columns move.
            const double value = 50 + 30 * std::sin(i * pointMs / 1500.0) + (i > points / 2 ? 15 : -15);
            chart.addPoint(0, start.addMSecs(qint64(i) * pointMs), value);
            if (i % 7 == 0)
                chart.grab();
        }
        const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(chart.wholeDrawCount(), whole);
        const QImage drawnWhole =
            chart.snapshot(chart.size(), shown.devicePixelRatio()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(tracePixelsMissingIn(shown, drawnWhole), 0);
        QCOMPARE(tracePixelsMissingIn(drawnWhole, shown), 0);
    }

    // A change of range, colour or axis, or of size, draws the chart whole again.
    void changesDrawItWhole()
    {
        StripChart chart(1);
        chart.resize(320, 160);
        chart.grab();
        int whole = chart.wholeDrawCount();
        const auto redrawn = [&] {
            chart.grab();
            const bool more = chart.wholeDrawCount() > whole;
            whole = chart.wholeDrawCount();
            return more;
        };
        chart.setRange(0, 50);
        QVERIFY(redrawn());
        chart.setChannelColour(0, Qt::blue);
        QVERIFY(redrawn());
        chart.resetAxis(QDateTime::currentDateTime(), 60, QStringLiteral("Time Span: 1 min"));
        QVERIFY(redrawn());
        chart.resize(400, 160);
        QVERIFY(redrawn());
        chart.setRange(0, 50);  // unchanged
        QVERIFY(!redrawn());
    }
};

QTEST_MAIN(TestStripChart)
#include "tst_strip_chart.moc"
