// The trend chart keeps what it drew: new points add their stretch of line, a scroll moves
// the drawn part over, and the result shows what a whole drawing would. CTest runs these
// cases again at device-pixel ratios of 1.5 and 2, where a scroll step must still leave the
// background between the traces clean and every axis label whole.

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

// The red trace or the blue ones.
bool isAnyTrace(QRgb pixel)
{
    return isTrace(pixel) || (qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80);
}

bool isWhite(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

// Non-white runs of row `y` as [first, last] columns.
QList<QPair<int, int>> inkRuns(const QImage& image, int y)
{
    QList<QPair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (isWhite(image.pixel(x, y)))
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

// Rows with ink in columns [left, right], grouped into bands of adjacent rows.
QList<QPair<int, int>> inkBands(const QImage& image, int left, int right)
{
    QList<QPair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = left; x <= right && !ink; ++x)
            ink = !isWhite(image.pixel(x, y));
        if (!ink)
            continue;
        if (!bands.isEmpty() && bands.last().second == y - 1)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    return bands;
}

// The rows between the highest and the lowest trace that hold no trace: on a clean chart
// they are white but for the frame's two sides.
QList<int> rowsBetweenTraces(const QImage& image)
{
    QList<int> traceRows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isAnyTrace(image.pixel(x, y))) {
                traceRows.append(y);
                break;
            }
    QList<int> rows;
    if (traceRows.isEmpty())
        return rows;
    for (int y = traceRows.first() + 1; y < traceRows.last(); ++y)
        if (!traceRows.contains(y))
            rows.append(y);
    return rows;
}

const QDateTime kStart = QDateTime::fromMSecsSinceEpoch(1'000'000'000'000);

// Three flat traces at 20, 50 and 80 % scrolled on for `spans` time spans, the kept picture
// brought up to date after every point as a polling panel does.
void scrollFlatTraces(StripChart& chart, int pointMs, int spans)
{
    for (int c = 0; c < 3; ++c)
        chart.setChannelColour(c, c == 1 ? kTrace : QColor(0, 0, 255));
    chart.setRange(0, 100);
    chart.resetAxis(kStart, 10, QStringLiteral("Time Span: 10 sec"));
    chart.grab();
    const int points = (spans + 1) * 10'000 / pointMs;
    for (int i = 0; i < points; ++i) {
        const QDateTime at = kStart.addMSecs(qint64(i) * pointMs);
        chart.addPoint(0, at, 20);
        chart.addPoint(1, at, 50);
        chart.addPoint(2, at, 80);
        chart.grab();
    }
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
        const QImage paper = chart.snapshot(chart.size(), 1.0).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(lineFault(paper, paper.width() / (spans == 0 ? 3 : 2)), QString());
    }

    void backgroundStaysClean_data()
    {
        QTest::addColumn<int>("pointMs");
        QTest::addColumn<int>("width");
        QTest::newRow("a point about a column") << 31 << 320;
        QTest::newRow("a point every few columns") << 100 << 320;
        QTest::newRow("a point every few columns, odd width") << 100 << 333;
        QTest::newRow("a point a quarter second") << 250 << 301;
        QTest::newRow("several points a column") << 7 << 320;
    }

    // However far each step scrolls, at any scale: every pixel between the traces is
    // background but for the frame's two sides; no column of the frame or of a stale
    // line stays behind.
    void backgroundStaysClean()
    {
        QFETCH(int, pointMs);
        QFETCH(int, width);
        StripChart chart(3);
        chart.resize(width, 160);
        scrollFlatTraces(chart, pointMs, 1);
        const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int frameWidth = int(std::ceil(shown.devicePixelRatio()));
        const QList<int> rows = rowsBetweenTraces(shown);
        QVERIFY(rows.size() > 20);
        QStringList faults;
        for (int y : rows) {
            const QList<QPair<int, int>> runs = inkRuns(shown, y);
            bool clean = runs.size() == 2;
            for (const auto& run : runs)
                clean = clean && run.second - run.first < frameWidth;
            if (!clean) {
                QStringList columns;
                for (const auto& run : runs)
                    columns << QStringLiteral("%1..%2").arg(run.first).arg(run.second);
                faults << QStringLiteral("row %1: %2").arg(y).arg(columns.join(QLatin1Char(' ')));
            }
            if (faults.size() > 3)
                break;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("ratio %1: ").arg(shown.devicePixelRatio()) +
                                              faults.join(QStringLiteral("; "))));
    }

    void axisLabelsWhole_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("the application's font") << 0;
        QTest::newRow("a large font") << 20;
    }

    // After a time span of scrolling, the value labels left of the plot and the time
    // labels below it each show whole: as high as their text, apart from each other, and
    // inside the chart.
    void axisLabelsWhole()
    {
        QFETCH(int, pixelSize);
        StripChart chart(3);
        QFont font = chart.font();
        if (pixelSize > 0)
            font.setPixelSize(pixelSize);
        chart.setFont(font);
        chart.resize(360, 200);
        scrollFlatTraces(chart, 100, 1);
        const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shown.devicePixelRatio();
        const QList<int> rows = rowsBetweenTraces(shown);
        QVERIFY(!rows.isEmpty());
        const QList<QPair<int, int>> frame = inkRuns(shown, rows.first());
        QCOMPARE(frame.size(), 2);
        const QFontMetricsF metrics(font);
        const auto textHeight = [&](const QString& text) { return int(metrics.tightBoundingRect(text).height() * ratio); };

        // Left of the frame: "100" at its top, "0" at its bottom.
        const QList<QPair<int, int>> values = inkBands(shown, 0, frame[0].first - 1);
        QCOMPARE(values.size(), 2);
        for (const auto& band : values)
            QVERIFY2(band.second - band.first + 1 >= textHeight(QStringLiteral("0")) - 1,
                     qPrintable(QStringLiteral("value label rows %1..%2 of %3 at ratio %4")
                                    .arg(band.first).arg(band.second).arg(textHeight(QStringLiteral("0"))).arg(ratio)));

        // Below the frame, between its sides: the two times, whole, inside the chart.
        const int inside = (frame[0].second + frame[1].first) / 2;
        int frameBottom = shown.height() - 1;
        while (frameBottom > 0 && isWhite(shown.pixel(inside, frameBottom)))
            --frameBottom;
        const QList<QPair<int, int>> below = inkBands(shown, frame[0].second + 1, frame[1].first - 1);
        QList<QPair<int, int>> times;
        for (const auto& band : below)
            if (band.first > frameBottom + 1)
                times.append(band);
        QCOMPARE(times.size(), 1);
        QVERIFY2(times[0].second - times[0].first + 1 >= textHeight(QStringLiteral("00:00:00")) - 1,
                 qPrintable(QStringLiteral("time label rows %1..%2 at ratio %3").arg(times[0].first).arg(times[0].second).arg(ratio)));
        QVERIFY(times[0].second < shown.height() - 1);
        QVERIFY(values[1].second < shown.height() - 1);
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
