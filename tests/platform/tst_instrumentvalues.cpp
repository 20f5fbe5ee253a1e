/*
 * Tests, without any widgets, the arithmetic the instruments rely on: mapping readings onto scales
 * and arcs, choosing tick steps and placing ticks and their labels, finding the colour section for
 * a reading, holding a maximum, turning a drag into a new sliding-window value, and formatting
 * readout text. Most tests are data-driven, so each row states one input and the one result it
 * must produce, including empty, reversed, zero-width and non-finite cases. The default locale is
 * set to German before any test runs, so text that followed the locale would show a decimal comma
 * and group separators, which the expected strings rule out.
 */
#include "platform/instruments/ColourSections.h"
#include "platform/instruments/MaxPointer.h"
#include "platform/instruments/NumberText.h"
#include "platform/instruments/ScaleRange.h"
#include "platform/instruments/ScaleTicks.h"
#include "platform/instruments/SlidingWindow.h"

#include <QLocale>
#include <QTest>

#include <limits>

using namespace platform;

// Non-finite values used by the rows that check how readings and range ends that are not numbers
// are handled.
static const double kNaN = std::numeric_limits<double>::quiet_NaN();
static const double kInf = std::numeric_limits<double>::infinity();

// Compares element by element with an absolute tolerance of 1e-9, since computed tick values such
// as 0.1 added three times differ from the literals in the last bits.
static bool sameValues(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 1e-9)
            return false;
    }
    return true;
}

class TestInstrumentValues : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German)); }

    void fraction_data();
    void fraction();
    void badEndsKeepTheRange();
    void arcs();
    void labelsStateTheirTicks_data();
    void labelsStateTheirTicks();
    void roundStep_data();
    void roundStep();
    void steppedTicks_data();
    void steppedTicks();
    void sectionLookup_data();
    void sectionLookup();
    void maxPointerHoldsUntilReset();
    void slidingWindow_data();
    void slidingWindow();
    void litSegments_data();
    void litSegments();
    void fixedText_data();
    void fixedText();
    void readoutText_data();
    void readoutText();
};

void TestInstrumentValues::fraction_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("clamped");
    QTest::newRow("middle") << 0.0 << 100.0 << 50.0 << 0.5 << 50.0;
    QTest::newRow("below the scale sits at its start") << 0.0 << 100.0 << -7.0 << 0.0 << 0.0;
    QTest::newRow("above the scale sits at its end") << 0.0 << 100.0 << 130.0 << 1.0 << 100.0;
    QTest::newRow("range around zero") << -50.0 << 50.0 << 0.0 << 0.5 << 0.0;
    // Ends given as 100, 0 are put in order, so 25 still lies a quarter along and minimum() <=
    // maximum() holds.
    QTest::newRow("ends given reversed") << 100.0 << 0.0 << 25.0 << 0.25 << 25.0;
    // A range of zero width puts every reading at fraction 0 instead of dividing by the width.
    QTest::newRow("range without width") << 5.0 << 5.0 << 5.0 << 0.0 << 5.0;
    // A non-finite reading goes to the scale's start, fraction 0 and the minimum when clamped,
    // even +infinity, which does not go to the end.
    QTest::newRow("not a number") << 0.0 << 100.0 << kNaN << 0.0 << 0.0;
    QTest::newRow("infinite reading") << -10.0 << 10.0 << kInf << 0.0 << -10.0;
}

void TestInstrumentValues::fraction()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, fraction);
    QFETCH(double, clamped);
    const ScaleRange range(min, max);
    QCOMPARE(range.fractionOf(value), fraction);
    QCOMPARE(range.clamp(value), clamped);
    QVERIFY(range.minimum() <= range.maximum());
}

// setRange ignores a pair with a NaN or infinite end and keeps -5..20; valueAt holds fractions
// beyond 0..1 at the ends, so 2 gives 20 and -1 gives -5.
void TestInstrumentValues::badEndsKeepTheRange()
{
    ScaleRange range(-5.0, 20.0);
    range.setRange(kNaN, 10.0);
    range.setRange(0.0, kInf);
    QCOMPARE(range.minimum(), -5.0);
    QCOMPARE(range.maximum(), 20.0);
    QCOMPARE(range.valueAt(2.0), 20.0);
    QCOMPARE(range.valueAt(-1.0), -5.0);
}

void TestInstrumentValues::arcs()
{
    // The gauge's scale starts lower left, passes the top at half scale, ends lower right.
    QCOMPARE(kGaugeArc.angleAt(0.0), 225.0);
    QCOMPARE(kGaugeArc.angleAt(0.5), 90.0);
    // From 225 to -45 degrees the gauge arc sweeps 270, decreasing with the fraction, so half
    // scale is 225 - 135 = 90.
    QCOMPARE(kGaugeArc.angleAt(1.0), -45.0);
    // Only the dial arc's middle is fixed by this test; its ends are not checked.
    QCOMPARE(kDialArc.angleAt(0.5), 90.0);
}

void TestInstrumentValues::labelsStateTheirTicks_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("maxLabels");
    QTest::addColumn<QStringList>("labels");
    // A current scale of 0..2.5 A with one decimal once said "0.3" at 0.25.
    QTest::newRow("0-2.5 A, 1 decimal") << 0.0 << 2.5 << 1 << 11
                                        << QStringList{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"};
    QTest::newRow("0-60 Hz, 1 decimal") << 0.0 << 60.0 << 1 << 11
                                        << QStringList{"0.0", "10.0", "20.0", "30.0", "40.0", "50.0", "60.0"};
    // 400 with at most 11 labels gives a step of 50 and nine labels.
    QTest::newRow("0-400 V, 0 decimals") << 0.0 << 400.0 << 0 << 11
                                         << QStringList{"0", "50", "100", "150", "200", "250", "300", "350", "400"};
    // Steps of 0.2 need one decimal to be told apart, so the labels show it although the scale
    // asks for none.
    QTest::newRow("0-1.2, 0 decimals: labels take the decimals of their step")
        << 0.0 << 1.2 << 0 << 11 << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2"};
    // With a step of 1 there is no tick at 7.5, so the last label is 7.00.
    QTest::newRow("0-7.5 kW, 2 decimals: the end between two steps stays unlabelled")
        << 0.0 << 7.5 << 2 << 11
        << QStringList{"0.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00"};
    // With at most four labels a step of 0.5 would need six, so the step grows to 1 and 2.5 is
    // left unlabelled.
    QTest::newRow("0-2.5 on a short scale") << 0.0 << 2.5 << 1 << 4 << QStringList{"0.0", "1.0", "2.0"};
    QTest::newRow("around zero") << -60.0 << 60.0 << 1 << 11
                                 << QStringList{"-60.0", "-40.0", "-20.0", "0.0", "20.0", "40.0", "60.0"};
    // From 17.3 to 137.3 with at most seven labels the step is 20, and labels fall on multiples of
    // the step, 20 to 120, not on the window's ends.
    QTest::newRow("a sliding window off the steps")
        << 17.3 << 137.3 << 1 << 7 << QStringList{"20.0", "40.0", "60.0", "80.0", "100.0", "120.0"};
    // A scale of zero width yields no ticks at all.
    QTest::newRow("no width: no ticks") << 5.0 << 5.0 << 1 << 11 << QStringList{};
}

// Every label, read back as a number, is the value at its tick's place on the scale.
void TestInstrumentValues::labelsStateTheirTicks()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, decimals);
    QFETCH(int, maxLabels);
    QFETCH(QStringList, labels);
    const QList<Tick> ticks = scaleTicks(from, to, chooseTickStep(to - from, decimals, maxLabels));
    QStringList got;
    for (const Tick& t : ticks) {
        // A fraction may stray past 0 or 1 by rounding, by no more than 1e-9.
        QVERIFY(t.fraction >= -1e-9 && t.fraction <= 1.0 + 1e-9);
        if (t.label.isEmpty())
            continue;
        got.append(t.label);
        const double at = from + t.fraction * (to - from);
        QVERIFY2(std::abs(t.label.toDouble() - at) < 1e-9 * qMax(1.0, std::abs(to - from)),
                 qPrintable(t.label + " at " + QString::number(at, 'g', 17)));
    }
    QCOMPARE(got, labels);
    QVERIFY(got.size() <= maxLabels);
    // Minor ticks split each step evenly.
    if (ticks.size() > 2)
        QVERIFY(std::abs((ticks[1].fraction - ticks[0].fraction) - (ticks[2].fraction - ticks[1].fraction)) < 1e-9);
}

// The expected steps follow a 1, 2, 5 series in each decade: a rough step rises to the next of 1,
// 2, 5 or 10 times a power of ten and stays when it is already one of them, while zero, negative
// and NaN give 0.
void TestInstrumentValues::roundStep_data()
{
    QTest::addColumn<double>("rough");
    QTest::addColumn<double>("step");
    QTest::newRow("0.7") << 0.7 << 1.0;
    QTest::newRow("exactly 1") << 1.0 << 1.0;
    QTest::newRow("1.2") << 1.2 << 2.0;
    QTest::newRow("exactly 0.2 stays") << 0.2 << 0.2;
    QTest::newRow("3") << 3.0 << 5.0;
    QTest::newRow("7 goes to the next decade") << 7.0 << 10.0;
    QTest::newRow("35") << 35.0 << 50.0;
    QTest::newRow("0.013") << 0.013 << 0.02;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative") << -4.0 << 0.0;
    QTest::newRow("not a number") << kNaN << 0.0;
}

void TestInstrumentValues::roundStep()
{
    QFETCH(double, rough);
    QFETCH(double, step);
    // qFuzzyCompare cannot compare with 0 directly, so both sides are shifted by 1.0 for the rows
    // that expect 0.
    QVERIFY(qFuzzyCompare(1.0 + platform::roundStep(rough), 1.0 + step));
}

void TestInstrumentValues::steppedTicks_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("step");
    QTest::addColumn<QList<double>>("ticks");
    // Ticks are the multiples of the step inside the window: from -62.5 to 137.5 with step 50 that
    // is -50, 0, 50 and 100.
    QTest::newRow("window across zero") << -62.5 << 137.5 << 50.0 << QList<double>{-50, 0, 50, 100};
    QTest::newRow("ends on multiples are included")
        << 0.0 << 1.0 << 0.25 << QList<double>{0, 0.25, 0.5, 0.75, 1};
    // Adding 0.1 three times gives slightly more than 0.3 in doubles, yet the end at 0.3 must
    // still be a tick.
    QTest::newRow("decimal steps do not lose an end")
        << 0.1 << 0.3 << 0.1 << QList<double>{0.1, 0.2, 0.3};
    QTest::newRow("no step") << 0.0 << 10.0 << 0.0 << QList<double>{};
    QTest::newRow("reversed window") << 10.0 << 0.0 << 1.0 << QList<double>{};
    // A billion ticks would be asked for, so none are returned.
    QTest::newRow("too many ticks draws none") << 0.0 << 1e9 << 1.0 << QList<double>{};
    // A step of 1e-11 is finer than the spacing of doubles near 1e6, so the row expects no ticks
    // at all.
    QTest::newRow("steps too fine for the magnitude draw none")
        << 1e6 - 1e-9 << 1e6 + 1e-9 << 1e-11 << QList<double>{};
}

void TestInstrumentValues::steppedTicks()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, step);
    QFETCH(QList<double>, ticks);
    QVERIFY(sameValues(platform::steppedTicks(from, to, step), ticks));
}

void TestInstrumentValues::sectionLookup_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("section");
    // A gauge around zero (red, yellow, green, yellow, red), a reversed section that
    // must hold nothing, and a late marker section drawn over the green.
    QTest::newRow("low red") << -45.0 << 0;
    QTest::newRow("low yellow") << -20.0 << 1;
    QTest::newRow("green") << 5.0 << 2;
    QTest::newRow("high red") << 40.0 << 4;
    QTest::newRow("a shared end belongs to the later section") << -37.5 << 1;
    QTest::newRow("the later section wins where they overlap") << -2.0 << 6;
    QTest::newRow("outside every section") << 60.0 << -1;
}

void TestInstrumentValues::sectionLookup()
{
    QFETCH(double, value);
    QFETCH(int, section);
    // Sections 0 to 4 make the gauge around zero; section 5 runs from 50 down to 0 and holds
    // nothing; section 6, -3..-1, lies inside the green and comes last.
    const ColourSections sections{{-50, -37.5, Qt::red},     {-37.5, -12.5, Qt::yellow},
                                  {-12.5, 12.5, Qt::green},  {12.5, 37.5, Qt::yellow},
                                  {37.5, 50, Qt::red},       {50, 0, Qt::blue},
                                  {-3, -1, Qt::black}};
    const ColourSection* found = sectionAt(sections, value);
    // The section's index is the returned pointer's distance from the list's first element, or -1
    // when sectionAt returns null.
    QCOMPARE(found ? int(found - sections.constData()) : -1, section);
}

// value() is empty until a reading arrives; lower readings and NaN leave the held 80, and reset()
// empties it, so the next reading is held even when it is low.
void TestInstrumentValues::maxPointerHoldsUntilReset()
{
    MaxPointer pointer;
    QVERIFY(!pointer.value());
    pointer.observe(-20.0);
    QCOMPARE(*pointer.value(), -20.0);
    pointer.observe(80.0);
    pointer.observe(30.0);
    pointer.observe(kNaN);
    QCOMPARE(*pointer.value(), 80.0);
    pointer.reset();
    QVERIFY(!pointer.value());
    pointer.observe(10.0);
    QCOMPARE(*pointer.value(), 10.0);
}

void TestInstrumentValues::slidingWindow_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("after");
    // Drags start at 50; limits, when on, are 0..100.
    QTest::newRow("dragging towards higher values lowers the reading")
        << 100.0 << false << 100.0 << 200.0 << 0.0;
    // -40 pixels gives +20, so 70.
    QTest::newRow("dragging back raises it") << 100.0 << false << -40.0 << 200.0 << 70.0;
    // At span 400, 10 pixels of 200 is 20 units of value, so 50 becomes 30.
    QTest::newRow("a wide span moves faster") << 400.0 << false << 10.0 << 200.0 << 30.0;
    // 300 pixels would reach -100; the 0..100 limits hold the value at 0.
    QTest::newRow("limits hold") << 100.0 << true << 300.0 << 200.0 << 0.0;
    QTest::newRow("no length no move") << 100.0 << true << 50.0 << 0.0 << 50.0;
    // A span of 0 is refused, so the earlier 100 stays and the drag gives the same 0 as the first
    // row.
    QTest::newRow("an unusable span keeps the last") << 0.0 << false << 100.0 << 200.0 << 0.0;
}

void TestInstrumentValues::slidingWindow()
{
    QFETCH(double, span);
    QFETCH(bool, limited);
    QFETCH(double, pixels);
    QFETCH(double, length);
    QFETCH(double, after);
    SlidingWindow window;
    window.setSpan(100.0);
    window.setSpan(span);
    if (limited)
        window.setLimits(0.0, 100.0);
    window.setValue(50.0);
    QCOMPARE(window.value(), 50.0);
    // The window is span wide and centred on the value, so 50 sits at fraction 0.5.
    QCOMPARE(window.to() - window.from(), window.span());
    QCOMPARE(window.fractionOf(50.0), 0.5);
    // A drag moves the value by -pixels / length * span: 100 of 200 pixels at span 100 is -50, so
    // 50 becomes 0.
    QCOMPARE(window.valueAfterDrag(50.0, pixels, length), after);
}

// Lit segments are fraction * count rounded to the nearest whole number: 0.02 * 20 = 0.4 lights
// none and 0.03 * 20 = 0.6 lights one; results stay within 0..count, and NaN or no segments give
// 0.
void TestInstrumentValues::litSegments_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lit");
    QTest::newRow("empty") << 0.0 << 20 << 0;
    QTest::newRow("full") << 1.0 << 20 << 20;
    QTest::newRow("a trace under half a segment") << 0.02 << 20 << 0;
    QTest::newRow("just over half a segment") << 0.03 << 20 << 1;
    QTest::newRow("beyond full") << 1.7 << 20 << 20;
    QTest::newRow("below empty") << -0.5 << 20 << 0;
    QTest::newRow("not a number") << kNaN << 20 << 0;
    QTest::newRow("no segments") << 0.5 << 0 << 0;
}

void TestInstrumentValues::litSegments()
{
    QFETCH(double, fraction);
    QFETCH(int, count);
    QFETCH(int, lit);
    QCOMPARE(litSegmentCount(fraction, count), lit);
}

void TestInstrumentValues::fixedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // Despite the German default locale, the text uses a point and no thousands grouping.
    QTest::newRow("a point, no group separator, whatever the locale")
        << 1234567.891 << 2 << "1234567.89";
    QTest::newRow("no decimals") << 59.6 << 0 << "60";
    QTest::newRow("a negative value") << -12.34 << 1 << "-12.3";
    // -0.04 rounds to zero at one decimal and is written without a sign.
    QTest::newRow("no minus sign on a rounded zero") << -0.04 << 1 << "0.0";
    QTest::newRow("no minus sign on zero itself") << -0.0 << 0 << "0";
}

void TestInstrumentValues::fixedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(platform::fixedText(value, decimals), text);
}

// digits is the number of places a readout has: the decimal point takes none and a minus sign
// takes one. Decimals are dropped until the number fits, so 12345.6 needs five whole digits and
// shows as 12346, while 1234.56 keeps one decimal; a whole part that does not fit, such as 123456
// or -12345, or NaN, gives OL.
void TestInstrumentValues::readoutText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    QTest::newRow("fits") << 49.87 << 1 << 5 << "49.9";
    QTest::newRow("the point takes no digit") << 123.45 << 2 << 5 << "123.45";
    QTest::newRow("decimals give way first") << 12345.6 << 1 << 5 << "12346";
    QTest::newRow("one decimal still fits") << 1234.56 << 2 << 5 << "1234.6";
    QTest::newRow("the minus sign takes a digit") << -1234.4 << 1 << 5 << "-1234";
    QTest::newRow("a whole part too long is an overload") << 123456.0 << 0 << 5 << "OL";
    QTest::newRow("a negative too long") << -12345.0 << 0 << 5 << "OL";
    QTest::newRow("not a number") << kNaN << 1 << 5 << "OL";
}

void TestInstrumentValues::readoutText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(platform::readoutText(value, decimals, digits), text);
}

QTEST_GUILESS_MAIN(TestInstrumentValues)
#include "tst_instrumentvalues.moc"
