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

// Where the trace's longest row breaks, or is shorter than `least` pixels; empty when it
// runs unbroken.
QString lineFault(const QImage& image, int least)
{
    int row = -1, most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += isTrace(image.pixel(x, y)) ? 1 : 0;
        if (count > most) {
            most = count;
            row = y;
        }
    }
    if (row < 0)
        return QStringLiteral("no trace");
    QStringList gaps;
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (!isTrace(image.pixel(x, row)))
            continue;
        if (last >= 0 && x > last + 1)
            gaps << QStringLiteral("gap %1..%2").arg(last + 1).arg(x - 1);
        first = first < 0 ? x : first;
        last = x;
    }
    if (last - first + 1 < least)
        gaps << QStringLiteral("line %1..%2 only").arg(first).arg(last);
    return gaps.join(QStringLiteral(", "));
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

    void flatLineIsContinuous_data()
    {
        QTest::addColumn<int>("pointMs");
        QTest::addColumn<int>("spans");
        QTest::newRow("a point a column, scrolling") << 31 << 3;
        QTest::newRow("a point every few columns, scrolling") << 100 << 2;
        QTest::newRow("several points a column, scrolling") << 7 << 2;
        QTest::newRow("within the first span") << 100 << 0;
    }

    // A steady reading draws one unbroken line: however the kept picture scrolls, every
    // column between the oldest and the newest point on show has its pixel of trace.
    void flatLineIsContinuous()
    {
        QFETCH(int, pointMs);
        QFETCH(int, spans);
        StripChart chart(3);
        chart.resize(320, 160);
        for (int c = 0; c < 3; ++c)
            chart.setChannelColour(c, c == 1 ? kTrace : QColor(0, 0, 255));
        chart.setRange(0, 100);
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'000'000'000'000);
        chart.resetAxis(start, 10, QStringLiteral("Time Span: 10 sec"));
        chart.grab();
        const int points = (spans + (spans == 0 ? 0 : 1)) * 10'000 / pointMs + (spans == 0 ? 6'000 / pointMs : 0);
        for (int i = 0; i < points; ++i) {
            const QDateTime at = start.addMSecs(qint64(i) * pointMs);
            chart.addPoint(0, at, 20);
            chart.addPoint(1, at, 50);
            chart.addPoint(2, at, 80);
            chart.grab();
        }
        const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int least = shown.width() / (spans == 0 ? 3 : 2);
        QCOMPARE(lineFault(shown, least), QString());
        QCOMPARE(lineFault(chart.snapshot(chart.size(), 1.0).convertToFormat(QImage::Format_RGB32), least), QString());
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
