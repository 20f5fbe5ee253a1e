/*
 * Exercises the instrument widgets the way a panel uses them: it builds every kind in each reading
 * state, renders them at many sizes and pixel ratios, drives them with values and synthetic mouse
 * events, and watches the shared BlinkClock, timers and paint events. Two adapter tables let one
 * test body serve several widget types. instrumentsInEveryState yields factories of configured
 * widgets, and ScaledInstrument puts the gauges and sliding scales behind the same range, value,
 * decimals and tick accessors. Several tests count work instead of comparing pixels, using the
 * widgets' staticDrawCount or counting QEvent::Paint with PaintCounter, to check that the static
 * picture is kept and that paints follow only visible changes.
 */
#include "platform/instruments/AngularGauge.h"
#include "platform/instruments/BlinkClock.h"
#include "platform/instruments/Knob.h"
#include "platform/instruments/Lamp.h"
#include "platform/instruments/LedBar.h"
#include "platform/instruments/LinearGauge.h"
#include "platform/instruments/SevenSegmentReadout.h"
#include "platform/instruments/SlidingScale.h"
#include "platform/instruments/ValueDisplay.h"
#include "UnpaintedPixels.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>
#include <limits>
#include <memory>

using namespace platform;

// Reading that is not a number, used to put widgets into their no-reading handling.
static const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Factory = std::function<QWidget*()>;
// A QTest data column can hold only a registered metatype, hence the declaration for the factory
// type.
Q_DECLARE_METATYPE(Factory)

// Every instrument in the states a panel puts it in, for rendering.
static QList<std::pair<QByteArray, Factory>> instrumentsInEveryState()
{
    // Returns seven widget kinds in each of three reading states, 21 rows, plus four edge cases: a
    // gauge with no width, a sliding scale whose span is tiny next to its value, and a lamp and a
    // knob with captions. Each factory builds a fresh widget with no parent, captured state copied
    // by value, and the caller owns what it returns.
    const ColourSections sections{{0, 25, QColor(0, 128, 0)}, {25, 75, Qt::yellow}, {75, 100, Qt::red}};
    // Gauges get a range around zero, colour sections, one-decimal labels and a caption; setting
    // 80 before 20 leaves the held maximum above the live reading, so both pointers are drawn.
    auto gauge = [sections](GaugeBase* g, ReadingState state) {
        g->setRange(-50, 100);
        g->setSections(sections);
        g->setLabelDecimals(1);
        g->setCaption(QStringLiteral("Hz"));
        g->setValue(80);
        g->setValue(20);
        // The state is set after the values, since a new value makes a gauge Live again, as
        // maxPointerHoldsTheHighestReading checks.
        g->setReadingState(state);
        return g;
    };
    QList<std::pair<QByteArray, Factory>> all;
    for (auto [name, state] : {std::pair{"live", ReadingState::Live},
                               std::pair{"stale", ReadingState::Stale},
                               std::pair{"unavailable", ReadingState::Unavailable}}) {
        const QByteArray suffix = QByteArray(" ") + name;
        all.append({"angular gauge" + suffix, [=] { return gauge(new AngularGauge, state); }});
        all.append({"vertical linear gauge" + suffix,
                    [=] { return gauge(new LinearGauge(Qt::Vertical), state); }});
        all.append({"horizontal linear gauge" + suffix,
                    [=] { return gauge(new LinearGauge(Qt::Horizontal), state); }});
        all.append({"sliding scale" + suffix, [=] {
                        auto* s = new SlidingScale;
                        s->setSpan(200);
                        s->setValue(37.5);
                        s->setReadingState(state);
                        return s;
                    }});
        all.append({"LED bar" + suffix, [=] {
                        auto* b = new LedBar(Qt::Vertical);
                        b->setSections({{80, 100, Qt::red}});
                        b->setValue(90);
                        b->setReadingState(state);
                        return b;
                    }});
        all.append({"seven-segment readout" + suffix, [=] {
                        auto* r = new SevenSegmentReadout(5);
                        r->setDecimals(1);
                        r->setValue(-12.5);
                        r->setReadingState(state);
                        return r;
                    }});
        all.append({"value display" + suffix, [=] {
                        auto* v = new ValueDisplay;
                        v->setUnitText(QStringLiteral(" Hz"));
                        v->setValue(50);
                        v->setReadingState(state);
                        return v;
                    }});
    }
    // A range of 0..0 must still render without relying on the scale's width.
    all.append({"gauge without width", [] {
                    auto* g = new AngularGauge;
                    g->setRange(0, 0);
                    g->setValue(0);
                    return g;
                }});
    // A span of 1e-9 at a value of 1e6 is only a few steps of double precision wide, and the tick
    // placement must still cope.
    all.append({"vertical sliding scale, tiny span", [] {
                    auto* s = new SlidingScale(Qt::Vertical);
                    s->setSpan(1e-9);
                    s->setValue(1e6);
                    return s;
                }});
    all.append({"lamp with caption", [] {
                    auto* l = new Lamp(Qt::red);
                    l->setCaption(QStringLiteral("FAULT"));
                    l->setOn(true);
                    return l;
                }});
    all.append({"knob with caption", [] {
                    auto* k = new Knob;
                    k->setRange(0, 3600);
                    k->setValue(1800);
                    k->setCaption(QStringLiteral("I time"));
                    return k;
                }});
    return all;
}

// Builds the event with LeftButton as the acting button and the given held buttons, and delivers
// it synchronously with sendEvent, so the widget's handler has run when send returns; positions
// are in widget coordinates.
static void send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Press, a move to the midpoint, a move to the end, then release with no button held, so the
// widget sees the drag in two steps.
static void drag(QWidget* w, QPointF from, QPointF to)
{
    send(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(w, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(w, QEvent::MouseMove, to, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

class TestInstrumentWidgets : public QObject {
    Q_OBJECT
private slots:
    void rendersAtAnySize_data();
    void rendersAtAnySize();
    void paintsEveryDevicePixel_data();
    void paintsEveryDevicePixel();
    void nothingTicksWhileNothingBlinks();
    void maxPointerHoldsTheHighestReading();
    void badReadingMakesTheGaugeUnavailable();
    void blinkingLampsShareOneBeat();
    void hiddenBlinkingLampStopsTheBeat();
    void slidingScaleFollowsADrag();
    void readOnlySlidingScaleOnlyReportsClicks();
    void knobPointsWhereTheMouseTurnsIt_data();
    void knobPointsWhereTheMouseTurnsIt();
    void readoutShowsWhatFits_data();
    void readoutShowsWhatFits();
    void ledBarLightsByRangeAndSections();
    void clickingAMeterReportsIt();
    void paintsFromTheKeptPicture_data();
    void paintsFromTheKeptPicture();
    void changeBelowAPixelPaintsNothing_data();
    void changeBelowAPixelPaintsNothing();
    void readoutsPaintWhenWhatShowsChanges_data();
    void readoutsPaintWhenWhatShowsChanges();
    void everyLabelStatesItsTick_data();
    void everyLabelStatesItsTick();
    void slidingLabelsAreWholeOrNotShown_data();
    void slidingLabelsAreWholeOrNotShown();
    void linearGaugeFillsItsBox_data();
    void linearGaugeFillsItsBox();
    void knobCaptionShowsWhole();
};

// The scaled instruments, driven alike: a range (a sliding scale shows a stretch as wide),
// a value, and how often the parts that do not move with the value were drawn.
struct ScaledInstrument {
    std::function<QWidget*()> make;
    // For a sliding scale only max - min is used, as its span.
    std::function<void(QWidget*, double, double)> setRange;
    std::function<void(QWidget*, double)> setValue;
    // The widget's own count of how often it drew the parts that do not move with the value.
    std::function<int(QWidget*)> staticDraws;
    std::function<void(QWidget*, int)> setDecimals;
    // The ticks the widget last laid out, so callers grab the widget before reading them.
    std::function<QList<Tick>(QWidget*)> ticks;
};
// Registered so that ScaledInstrument can be a QTest data column.
Q_DECLARE_METATYPE(ScaledInstrument)

static ScaledInstrument gaugeOf(std::function<GaugeBase*()> make)
{
    // Each adapter static_casts back to GaugeBase, so the widget passed in must be one that make
    // built.
    return {[make] { return make(); },
            [](QWidget* w, double min, double max) { static_cast<GaugeBase*>(w)->setRange(min, max); },
            [](QWidget* w, double v) { static_cast<GaugeBase*>(w)->setValue(v); },
            [](QWidget* w) { return static_cast<GaugeBase*>(w)->staticDrawCount(); },
            [](QWidget* w, int d) { static_cast<GaugeBase*>(w)->setLabelDecimals(d); },
            [](QWidget* w) { return static_cast<GaugeBase*>(w)->shownTicks(); }};
}

static ScaledInstrument slidingOf(Qt::Orientation orientation)
{
    // setSpan(max - min) makes the sliding scale show a stretch as wide as the range; where that
    // stretch lies follows from the value set afterwards.
    return {[orientation] { return new SlidingScale(orientation); },
            [](QWidget* w, double min, double max) { static_cast<SlidingScale*>(w)->setSpan(max - min); },
            [](QWidget* w, double v) { static_cast<SlidingScale*>(w)->setValue(v); },
            [](QWidget* w) { return static_cast<SlidingScale*>(w)->staticDrawCount(); },
            [](QWidget* w, int d) { static_cast<SlidingScale*>(w)->setLabelDecimals(d); },
            [](QWidget* w) { return static_cast<SlidingScale*>(w)->shownTicks(); }};
}

static QList<std::pair<const char*, ScaledInstrument>> scaledInstruments()
{
    return {
        {"angular gauge", gaugeOf([] { return new AngularGauge; })},
        {"vertical linear gauge", gaugeOf([] { return new LinearGauge(Qt::Vertical); })},
        {"horizontal linear gauge", gaugeOf([] { return new LinearGauge(Qt::Horizontal); })},
        {"sliding scale", slidingOf(Qt::Horizontal)},
        {"vertical sliding scale", slidingOf(Qt::Vertical)},
    };
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // Installs itself as the widget's event filter at construction, so it counts only paints that
    // come after it is created.
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every event, paints included, go on to the widget, so counting
        // changes nothing on screen.
        return false;
    }
};

void TestInstrumentWidgets::rendersAtAnySize_data()
{
    QTest::addColumn<Factory>("make");
    for (const auto& [name, make] : instrumentsInEveryState())
        QTest::newRow(name.constData()) << make;
}

void TestInstrumentWidgets::rendersAtAnySize()
{
    QFETCH(Factory, make);
    // The widget has no parent; the unique_ptr owns and deletes it.
    std::unique_ptr<QWidget> w(make());
    // Sizes go down to 1 x 1; at each one, grab must give an image of exactly the requested size
    // in device pixels.
    for (QSize size : {w->sizeHint(), QSize(300, 120), QSize(12, 12), QSize(1, 1)}) {
        w->resize(size);
        const QImage image = w->grab().toImage();
        QCOMPARE(image.size(), size * image.devicePixelRatio());
    }
}

// Crosses every instrument row with two sizes and the size hint; an invalid QSize() marks the
// size-hint case.
void TestInstrumentWidgets::paintsEveryDevicePixel_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QSize>("size");
    // Sizes whose device size at 125 % and 175 % ends a quarter into a pixel; the
    // first is the angular gauge's on a 1920 x 1080 monitor panel at 125 %.
    for (const auto& [name, make] : instrumentsInEveryState())
        for (QSize size : {QSize(289, 161), QSize(151, 103), QSize()})
            QTest::addRow("%s, %s", name.constData(),
                          size.isValid() ? qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))
                                         : "its size hint")
                << make << size;
}

// Under each instrument lies nothing the panel paints again: at any pixel ratio (CTest
// runs this at 125 %, 150 %, 175 % and 200 % too), wherever the instrument stands, it
// paints every device pixel of its area.
void TestInstrumentWidgets::paintsEveryDevicePixel()
{
    QFETCH(Factory, make);
    QFETCH(QSize, size);
    std::unique_ptr<QWidget> w(make());
    w->resize(size.isValid() ? size : w->sizeHint());
    // An empty string means every device pixel was painted; otherwise the text becomes the failure
    // message, prefixed with the pixel ratio.
    const QString unpainted = unpaintedPixels(*w);
    QVERIFY2(unpainted.isEmpty(), qPrintable(QStringLiteral("ratio %1, ").arg(w->devicePixelRatioF()) + unpainted));
}

// With every instrument shown and a lamp that is on but not blinking, no QTimer among the window's
// descendants may run and the shared blink clock must be stopped; a failure names the class that
// owns the running timer.
void TestInstrumentWidgets::nothingTicksWhileNothingBlinks()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    for (const auto& [name, make] : instrumentsInEveryState())
        layout->addWidget(make());
    auto* lamp = new Lamp;
    lamp->setOn(true);
    layout->addWidget(lamp);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QTimer* timer : window.findChildren<QTimer*>())
        QVERIFY2(!timer->isActive(), qPrintable(timer->parent()->metaObject()->className()));
    QVERIFY(!BlinkClock::shared().isRunning());
}

void TestInstrumentWidgets::maxPointerHoldsTheHighestReading()
{
    AngularGauge gauge;
    gauge.setRange(-50, 50);
    // Before any reading the maximum pointer rests at the range's minimum.
    QCOMPARE(gauge.maxPointerValue(), -50.0);  // no reading yet: at the minimum
    gauge.setValue(30);
    gauge.setValue(-10);
    // Going stale keeps the held maximum.
    gauge.setReadingState(ReadingState::Stale);
    QCOMPARE(gauge.maxPointerValue(), 30.0);
    // The held 30 now lies above the new maximum of 20 and is still reported unchanged.
    gauge.setRange(-20, 20);  // a new range leaves the held reading alone
    QCOMPARE(gauge.maxPointerValue(), 30.0);
    gauge.resetMaxPointer();
    // After a reset the pointer drops to the new range's minimum, and the next reading, -15,
    // becomes the maximum.
    QCOMPARE(gauge.maxPointerValue(), -20.0);
    gauge.setValue(-15);
    QCOMPARE(gauge.maxPointerValue(), -15.0);
    // The value set after the Stale state has made the gauge Live again.
    QCOMPARE(gauge.readingState(), ReadingState::Live);
}

// A NaN reading switches the gauge to Unavailable but keeps the last good value and maximum; a
// ValueDisplay shows 49.95 at one decimal as 50.0 with its unit text appended, and shows --- for
// NaN.
void TestInstrumentWidgets::badReadingMakesTheGaugeUnavailable()
{
    LinearGauge gauge;
    gauge.setValue(40);
    gauge.setValue(kNaN);
    QCOMPARE(gauge.readingState(), ReadingState::Unavailable);
    QCOMPARE(gauge.value(), 40.0);
    QCOMPARE(gauge.maxPointerValue(), 40.0);

    ValueDisplay display;
    display.setDecimals(1);
    display.setUnitText(QStringLiteral(" Hz"));
    display.setValue(49.95);
    QCOMPARE(display.text(), QStringLiteral("50.0 Hz"));
    display.setValue(kNaN);
    QCOMPARE(display.text(), QStringLiteral("---"));
}

// Three lamps in one shown window: one steadily on and two blinking on the shared clock.
void TestInstrumentWidgets::blinkingLampsShareOneBeat()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* run = new Lamp;
    auto* stop = new Lamp;
    auto* fwd = new Lamp;
    for (Lamp* l : {run, stop, fwd})
        layout->addWidget(l);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BlinkClock& clock = BlinkClock::shared();

    stop->setOn(true);
    // Starting to blink lights the lamp at once and starts the clock.
    run->setBlinking(true);
    fwd->setBlinking(true);
    QVERIFY(clock.isRunning());
    QVERIFY(run->isLit());
    QSignalSpy beat(&clock, &BlinkClock::phaseChanged);
    // Waits up to three intervals for one phase change, after which both blinking lamps must match
    // clock.lit() while the steady lamp stays lit.
    QVERIFY(beat.wait(BlinkClock::kIntervalMs * 3));
    QCOMPARE(run->isLit(), clock.lit());
    QCOMPARE(fwd->isLit(), run->isLit());
    QVERIFY(stop->isLit());

    // A lamp that stops blinking falls back to its own state, off here, and the clock runs on for
    // the other; deleting the last blinking lamp stops it.
    run->setBlinking(false);
    QVERIFY(clock.isRunning());  // FWD still blinks
    QVERIFY(!run->isLit());      // back to its own state, off
    delete fwd;                  // the last blinking lamp goes away
    QVERIFY(!clock.isRunning());
}

// The clock runs only while a blinking lamp is on screen: not before show, stopped by hide,
// started again by show, stopped when blinking ends.
void TestInstrumentWidgets::hiddenBlinkingLampStopsTheBeat()
{
    QWidget window;
    auto* lamp = new Lamp(&window);
    lamp->setBlinking(true);
    QVERIFY(!BlinkClock::shared().isRunning());  // not on screen yet
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(BlinkClock::shared().isRunning());
    window.hide();
    QVERIFY(!BlinkClock::shared().isRunning());
    window.show();
    QVERIFY(BlinkClock::shared().isRunning());
    lamp->setBlinking(false);
    QVERIFY(!BlinkClock::shared().isRunning());
}

void TestInstrumentWidgets::slidingScaleFollowsADrag()
{
    SlidingScale scale(Qt::Horizontal);
    // With the 4-pixel margins at each end, a width of 208 leaves 200 pixels for a span of 100,
    // half a unit per pixel.
    scale.resize(208, 60);  // 200 pixels of scale between the margins
    scale.setSpan(100);
    scale.setLimits(0, 100);
    scale.setValue(50);
    scale.setUserCanDrag(true);
    QSignalSpy changed(&scale, &SlidingScale::valueChanged);
    QSignalSpy finished(&scale, &SlidingScale::dragFinished);
    QSignalSpy clicked(&scale, &SlidingScale::clicked);

    // 40 pixels to the right is 20 units down, so 50 becomes 30, reported by valueChanged and once
    // by dragFinished.
    drag(&scale, {100, 30}, {140, 30});
    QCOMPARE(scale.value(), 30.0);
    QCOMPARE(changed.last().at(0).toDouble(), 30.0);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toDouble(), 30.0);

    // 80 pixels to the left is 40 units up, so 30 becomes 70.
    drag(&scale, {100, 30}, {20, 30});
    QCOMPARE(scale.value(), 70.0);
    // 190 pixels to the right would give 70 - 95 = -25; the 0..100 limits hold the value at 0, and
    // none of the drags counts as a click.
    drag(&scale, {10, 30}, {200, 30});
    QCOMPARE(scale.value(), 0.0);  // held at the limit
    QCOMPARE(clicked.size(), 0);

    SlidingScale vertical(Qt::Vertical);
    // A span of 10 over 200 pixels is 0.05 per pixel; pulling the scale up 40 pixels lowers 5 by
    // 2, to 3.
    vertical.resize(60, 208);
    vertical.setSpan(10);
    vertical.setValue(5);
    vertical.setUserCanDrag(true);
    drag(&vertical, {30, 100}, {30, 60});  // scale pulled up: lower values come under the pointer
    QCOMPARE(vertical.value(), 3.0);
}

// Without setUserCanDrag the same gesture changes nothing and is reported as a single click.
void TestInstrumentWidgets::readOnlySlidingScaleOnlyReportsClicks()
{
    SlidingScale scale;
    scale.resize(208, 60);
    scale.setValue(10);
    QSignalSpy changed(&scale, &SlidingScale::valueChanged);
    QSignalSpy clicked(&scale, &SlidingScale::clicked);
    drag(&scale, {100, 30}, {160, 30});
    QCOMPARE(scale.value(), 10.0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(clicked.size(), 1);
}

void TestInstrumentWidgets::knobPointsWhereTheMouseTurnsIt_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("P gain low end") << 1 << 100 << 1;
    QTest::newRow("P gain at the top") << 1 << 100 << 50;
    QTest::newRow("P gain high end") << 1 << 100 << 100;
    QTest::newRow("I time") << 0 << 3600 << 900;
    QTest::newRow("reference percent") << 0 << 100 << 73;
}

void TestInstrumentWidgets::knobPointsWhereTheMouseTurnsIt()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    Knob knob;
    knob.setCaption(QStringLiteral("P gain"));
    knob.resize(120, 150);
    knob.setRange(minimum, maximum);
    // Starts at the opposite end so the click has to move the knob to reach the expected value.
    knob.setValue(minimum == value ? maximum : minimum);
    // markPosition gives the point on the widget where the mark for that value is drawn, and a
    // press there sets the knob.
    const QPointF at = knob.markPosition(value);
    send(&knob, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(&knob, QEvent::MouseButtonRelease, at, Qt::NoButton);
    // One pixel of arc is worth this many steps; the mark may sit that far off.
    const int tolerance = 1 + (maximum - minimum) / 100;
    // The tolerance is 1 + (maximum - minimum) / 100: 37 steps for 0..3600, and for 1..100 integer
    // division gives 1 + 0 = 1.
    QVERIFY2(qAbs(knob.value() - value) <= tolerance, qPrintable(QString::number(knob.value())));
}

void TestInstrumentWidgets::readoutShowsWhatFits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("frequency") << 59.96 << 2 << "59.96";
    QTest::newRow("five digits and a point") << 123.45 << 2 << "123.45";
    QTest::newRow("negative") << -1234.4 << 1 << "-1234";
    QTest::newRow("too large") << 999999.0 << 0 << "OL";
    // A readout with no reading shows one dash per digit, five here, where readoutText alone would
    // give OL.
    QTest::newRow("no reading") << kNaN << 1 << "-----";
}

void TestInstrumentWidgets::readoutShowsWhatFits()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    SevenSegmentReadout readout(5);
    readout.setDecimals(decimals);
    readout.setValue(value);
    QCOMPARE(readout.text(), text);
    // The colour is used unchanged only while the reading is Live; otherwise the text colour is
    // that colour darkened by a factor of 250.
    readout.setColour(Qt::red);
    QCOMPARE(readout.palette().color(QPalette::WindowText),
             readout.readingState() == ReadingState::Live ? QColor(Qt::red) : QColor(Qt::red).darker(250));
}

void TestInstrumentWidgets::ledBarLightsByRangeAndSections()
{
    LedBar bar;
    // With ten segments over the bar's default range, 55 is 5.5 segments, rounded to 6.
    bar.setSegmentCount(10);
    bar.setSections({{0, 80, Qt::green}, {80, 100, Qt::red}});
    bar.setValue(55);
    QCOMPARE(bar.litSegments(), 6);  // 5.5 segments, rounded
    // A segment takes the colour of the section holding its middle: segment 7 is centred at 75, in
    // the green 0..80, and segment 8 at 85, in the red.
    QCOMPARE(bar.segmentColour(7), QColor(Qt::green));
    QCOMPARE(bar.segmentColour(8), QColor(Qt::red));
    // Over 0..200 each segment is 20 wide: 55 is 2.75 segments, rounded to 3; segment 3 is centred
    // at 70 and segment 5 at 110, outside every section.
    bar.setRange(0, 200);
    QCOMPARE(bar.litSegments(), 3);
    QCOMPARE(bar.segmentColour(3), QColor(Qt::green));  // middle at 70
    QCOMPARE(bar.segmentColour(5), QColor(0, 255, 0));  // outside the sections: the bar's colour
    // A NaN reading lights no segment.
    bar.setValue(kNaN);
    QCOMPARE(bar.litSegments(), 0);
}

// A panel opens a meter's setup when the meter is clicked, whatever kind it is.
void TestInstrumentWidgets::clickingAMeterReportsIt()
{
    AngularGauge angular;
    LinearGauge linear;
    LedBar bar;
    SevenSegmentReadout readout;
    QSignalSpy angularClicks(&angular, &GaugeBase::clicked);
    QSignalSpy linearClicks(&linear, &GaugeBase::clicked);
    QSignalSpy barClicks(&bar, &LedBar::clicked);
    QSignalSpy readoutClicks(&readout, &SevenSegmentReadout::clicked);
    // Each meter gets a press and release inside, which must count as a click, then a press inside
    // with the release at x = 150, outside the 100-wide widget, which must not.
    for (QWidget* meter : std::initializer_list<QWidget*>{&angular, &linear, &bar, &readout}) {
        meter->resize(100, 100);
        send(meter, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
        send(meter, QEvent::MouseButtonRelease, {50, 50}, Qt::NoButton);
        // Let go outside: no click.
        send(meter, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
        send(meter, QEvent::MouseButtonRelease, {150, 50}, Qt::NoButton);
    }
    QCOMPARE(angularClicks.size(), 1);
    QCOMPARE(linearClicks.size(), 1);
    QCOMPARE(barClicks.size(), 1);
    QCOMPARE(readoutClicks.size(), 1);
}

void TestInstrumentWidgets::slidingLabelsAreWholeOrNotShown_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    // A 0-2.5 A current meter spans 5 A on its sliding scale.
    for (double value : {0.0, 0.37, 1.5, 2.5})
        for (QSize size : {QSize(260, 60), QSize(205, 60), QSize(330, 90)})
            QTest::addRow("0-2.5 A at %g, %dx%d", value, size.width(), size.height())
                << Qt::Horizontal << size << 5.0 << 1 << value;
    // Wide labels such as -12.30, and further down -1234.5 on a narrow vertical scale, test the
    // edge rule hardest.
    QTest::newRow("-50..50 %, two decimals") << Qt::Horizontal << QSize(260, 60) << 100.0 << 2 << -12.3;
    QTest::newRow("0-400 V") << Qt::Horizontal << QSize(260, 60) << 800.0 << 0 << 371.0;
    QTest::newRow("vertical, 0-60 Hz") << Qt::Vertical << QSize(80, 220) << 120.0 << 1 << 37.5;
    QTest::newRow("vertical, narrow") << Qt::Vertical << QSize(70, 160) << 2000.0 << 1 << -1234.5;
}

// The scale slides under its labels: a label that reaches past the box's edge is left
// out whole, so no label ever reads as another value ("-1.0" cut to "1.0", "4.0" to "4.").
void TestInstrumentWidgets::slidingLabelsAreWholeOrNotShown()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    QFETCH(double, span);
    QFETCH(int, decimals);
    QFETCH(double, value);
    SlidingScale scale(orientation);
    scale.resize(size);
    scale.setSpan(span);
    scale.setLabelDecimals(decimals);
    scale.setValue(value);
    // grab() paints the widget, so shownLabels reflects a painted state at this size and value.
    scale.grab();
    const QList<SlidingScale::Label> labels = scale.shownLabels();
    // At least two labels must pass the edge rule, so the scale can still be read.
    QVERIFY2(labels.size() >= 2, qPrintable(QString::number(labels.size())));
    QStringList texts;
    for (const SlidingScale::Label& l : labels) {
        QVERIFY2(QRectF(scale.rect()).contains(l.rect),
                 qPrintable(l.text + QStringLiteral(" at %1..%2").arg(l.rect.left()).arg(l.rect.right())));
        QVERIFY2(!texts.contains(l.text), qPrintable(l.text));
        texts << l.text;
        // The value under the label's middle, read along the scale, is what it says.
        const bool horizontal = orientation == Qt::Horizontal;
        // The scale runs between 4-pixel margins at each end, so its length is the box's extent
        // less 8; on a vertical scale the distance is counted upward from the bottom margin.
        const double length = (horizontal ? size.width() : size.height()) - 8.0;
        const double along = horizontal ? l.rect.center().x() - 4.0 : size.height() - 4.0 - l.rect.center().y();
        // The window is centred on the value: at value 0, span 5 and a width of 260, a label
        // centred at x = 130 is 126 of 252 pixels along, so it must read 0.
        const double under = value - span / 2 + along / length * span;
        bool number = false;
        QVERIFY2(std::abs(l.text.toDouble(&number) - under) < span * 1e-6 && number,
                 qPrintable(l.text + QStringLiteral(" stands at ") + QString::number(under)));
    }
    // The ticks report the same labels and no other.
    QStringList tickLabels;
    for (const Tick& t : scale.shownTicks())
        if (!t.label.isEmpty())
            tickLabels << t.label;
    // The drawn labels and the labelled ticks must agree, text for text and in the same order.
    QCOMPARE(tickLabels, texts);
}

void TestInstrumentWidgets::linearGaugeFillsItsBox_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("caption");
    QTest::newRow("meter box") << Qt::Vertical << QSize(220, 250) << 60.0 << QString();
    QTest::newRow("narrow") << Qt::Vertical << QSize(110, 220) << 2.5 << QString();
    QTest::newRow("large, wide labels") << Qt::Vertical << QSize(320, 420) << -1500.0 << QStringLiteral("Hz");
    QTest::newRow("horizontal") << Qt::Horizontal << QSize(260, 90) << 400.0 << QString();
    QTest::newRow("horizontal, tall") << Qt::Horizontal << QSize(420, 180) << 60.0 << QStringLiteral("A");
    QTest::newRow("horizontal, wide end labels") << Qt::Horizontal << QSize(300, 120) << -1500.0 << QString();
}

// Pointer, track, sections, ticks and labels take the box across the scale, as a round
// gauge takes its box, and stay inside it, the labels at the scale's ends too.
void TestInstrumentWidgets::linearGaugeFillsItsBox()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    QFETCH(double, maximum);
    QFETCH(QString, caption);
    LinearGauge gauge(orientation);
    gauge.resize(size);
    // A negative maximum makes the range symmetric, -1500..1500, whose end labels are the widest;
    // the value is set to a third of the maximum row value.
    gauge.setRange(maximum < 0 ? maximum : 0, maximum < 0 ? -maximum : maximum);
    gauge.setLabelDecimals(1);
    gauge.setCaption(caption);
    gauge.setValue(maximum / 3);
    // faceRect is the area that pointer, track, sections, ticks and labels take, and it must lie
    // inside the widget.
    const QRectF face = gauge.faceRect();
    QVERIFY(QRectF(gauge.rect()).contains(face));
    const bool vertical = orientation == Qt::Vertical;
    const double across = vertical ? face.width() : face.height();
    const double along = vertical ? face.height() : face.width();
    const double boxAcross = vertical ? size.width() : size.height();
    const double boxAlong = vertical ? size.height() : size.width();
    // Across the scale the face takes at least 90 % of the box, 30 pixels less when a horizontal
    // gauge has a caption, and along it at least 70 %.
    QVERIFY2(across >= 0.9 * boxAcross - (vertical || caption.isEmpty() ? 0 : 30),
             qPrintable(QStringLiteral("%1 of %2").arg(across).arg(boxAcross)));
    QVERIFY2(along >= 0.7 * boxAlong, qPrintable(QStringLiteral("%1 of %2").arg(along).arg(boxAlong)));
}

// A knob laid out at its smallest still shows the caption under it whole.
void TestInstrumentWidgets::knobCaptionShowsWhole()
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* knob = new Knob;
    knob->setCaption(QStringLiteral("Frequency reference"));
    layout->addWidget(knob);
    // A stretching sibling takes all spare width, so the knob is left at its minimum.
    layout->addWidget(new QWidget, 1);
    // Sizing the window to its minimum size hint puts the knob at its smallest laid-out width.
    window.resize(window.minimumSizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The caption's advance in the knob's own font must fit within the knob's width.
    QVERIFY2(knob->width() >= knob->fontMetrics().horizontalAdvance(knob->caption()),
             qPrintable(QString::number(knob->width())));
}

QTEST_MAIN(TestInstrumentWidgets)
#include "tst_instrumentwidgets.moc"

void TestInstrumentWidgets::paintsFromTheKeptPicture_data()
{
    QTest::addColumn<ScaledInstrument>("instrument");
    for (const auto& [name, instrument] : scaledInstruments())
        QTest::newRow(name) << instrument;
}

// The face, scale and labels are drawn once; values only move the pointer over them,
// until the range or the size changes.
void TestInstrumentWidgets::paintsFromTheKeptPicture()
{
    QFETCH(ScaledInstrument, instrument);
    std::unique_ptr<QWidget> w(instrument.make());
    w->resize(w->sizeHint());
    instrument.setRange(w.get(), 0, 60);
    instrument.setValue(w.get(), 40);
    const QImage first = w->grab().toImage();
    // After the first grab the static parts have been drawn at least once.
    const int drawn = instrument.staticDraws(w.get());
    QVERIFY(drawn > 0);
    // A second grab repaints from the kept picture: the same image and no new static draw.
    QCOMPARE(w->grab().toImage(), first);
    QCOMPARE(instrument.staticDraws(w.get()), drawn);

    instrument.setValue(w.get(), 30);
    // A new value changes the image, yet only the moving part is drawn again.
    QVERIFY(w->grab().toImage() != first);
    QCOMPARE(instrument.staticDraws(w.get()), drawn);
    instrument.setValue(w.get(), 40);
    // Going back to 40 gives the very same image as the first grab.
    QCOMPARE(w->grab().toImage(), first);
    QCOMPARE(instrument.staticDraws(w.get()), drawn);

    // A new range, and after it a new size, each force the static picture to be drawn again.
    instrument.setRange(w.get(), 0, 120);
    w->grab();
    const int redrawn = instrument.staticDraws(w.get());
    QVERIFY(redrawn > drawn);
    w->resize(w->size() + QSize(20, 20));
    w->grab();
    QVERIFY(instrument.staticDraws(w.get()) > redrawn);
}

void TestInstrumentWidgets::changeBelowAPixelPaintsNothing_data()
{
    // Runs over the same scaled instruments as the kept-picture test.
    paintsFromTheKeptPicture_data();
}

// A reading that moves the pointer by less than half a pixel asks for no paint; small
// changes that add up to a pixel do.
void TestInstrumentWidgets::changeBelowAPixelPaintsNothing()
{
    QFETCH(ScaledInstrument, instrument);
    std::unique_ptr<QWidget> w(instrument.make());
    w->resize(w->sizeHint());
    instrument.setRange(w.get(), 0, 60);
    instrument.setValue(w.get(), 30);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    PaintCounter counter(w.get());
    // Lets the paints caused by showing arrive before the count is reset.
    QCoreApplication::processEvents();
    counter.paints = 0;

    // 0.001 on a 0..60 scale is far less than a pixel at the size hint, so no paint may come, even
    // after waiting 20 ms.
    instrument.setValue(w.get(), 30.001);
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCOMPARE(counter.paints, 0);
    // Each step of 0.001 is under a pixel, so a paint comes only if the widget measures from the
    // value it last drew; the loop stops at the first paint, and exactly one must have come,
    // within 2000 steps (value 32).
    for (int i = 2; i <= 2000 && counter.paints == 0; ++i) {
        instrument.setValue(w.get(), 30 + 0.001 * i);
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints, 1);
    // A large jump must paint again; QTRY_COMPARE waits for the paint to be delivered.
    instrument.setValue(w.get(), 45);
    QTRY_COMPARE(counter.paints, 2);
}

using ValueSetter = std::function<void(QWidget*, double)>;
// Registered so the setter can be a QTest data column.
Q_DECLARE_METATYPE(ValueSetter)

void TestInstrumentWidgets::readoutsPaintWhenWhatShowsChanges_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<ValueSetter>("setValue");
    QTest::addColumn<double>("same");  // shows as 50.0 (or lights as many segments)
    QTest::addColumn<double>("other");
    // 50.04 shows as 50.0 at one decimal, the same as 50.0 itself, while 50.1 does not.
    QTest::newRow("value display") << Factory([] {
        auto* d = new ValueDisplay;
        d->setDecimals(1);
        return d;
    }) << ValueSetter([](QWidget* w, double v) { static_cast<ValueDisplay*>(w)->setValue(v); })
                                   << 50.04 << 50.1;
    QTest::newRow("seven-segment readout") << Factory([] {
        auto* r = new SevenSegmentReadout(5);
        r->setDecimals(1);
        return r;
    }) << ValueSetter([](QWidget* w, double v) { static_cast<SevenSegmentReadout*>(w)->setValue(v); })
                                           << 50.04 << 50.1;
    // For the LED bar, 51 is expected to light as many segments as 50, and 60 to light more.
    QTest::newRow("LED bar") << Factory([] { return new LedBar(Qt::Horizontal); })
                             << ValueSetter([](QWidget* w, double v) { static_cast<LedBar*>(w)->setValue(v); })
                             << 51.0 << 60.0;
}

// A reading that shows as the one before asks for no paint.
void TestInstrumentWidgets::readoutsPaintWhenWhatShowsChanges()
{
    QFETCH(Factory, make);
    QFETCH(ValueSetter, setValue);
    QFETCH(double, same);
    QFETCH(double, other);
    std::unique_ptr<QWidget> w(make());
    // Made at least 120 x 40, so the widget has area to paint.
    w->resize(w->sizeHint().expandedTo(QSize(120, 40)));
    setValue(w.get(), 50.0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    PaintCounter counter(w.get());
    QCoreApplication::processEvents();
    counter.paints = 0;
    // A value that shows the same must not cause a paint within 20 ms; a value that shows
    // differently must cause exactly one.
    setValue(w.get(), same);
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCOMPARE(counter.paints, 0);
    setValue(w.get(), other);
    QTRY_COMPARE(counter.paints, 1);
}

void TestInstrumentWidgets::everyLabelStatesItsTick_data()
{
    QTest::addColumn<ScaledInstrument>("instrument");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    // Six scales with typical panel units, each paired with every scaled instrument, for 30 rows.
    const struct {
        const char* name;
        double min, max;
        int decimals;
    } scales[] = {
        {"current 0-2.5 A", 0, 2.5, 1},   {"frequency 0-60 Hz", 0, 60, 1}, {"voltage 0-400 V", 0, 400, 0},
        {"0-1.2, no decimals", 0, 1.2, 0}, {"power 0-7.5 kW", 0, 7.5, 1},   {"-50..50 %", -50, 50, 2},
    };
    for (const auto& [kind, instrument] : scaledInstruments())
        for (const auto& scale : scales)
            QTest::addRow("%s, %s", kind, scale.name) << instrument << scale.min << scale.max << scale.decimals;
}

// Whatever the scale and the instrument, a label read back as a number is the value at
// its tick, and the scale has labels to read the pointer by.
void TestInstrumentWidgets::everyLabelStatesItsTick()
{
    QFETCH(ScaledInstrument, instrument);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    std::unique_ptr<QWidget> w(instrument.make());
    w->resize(w->sizeHint());
    // For a sliding scale this sets a span of maximum - minimum, and with the value at the middle
    // the visible stretch is exactly minimum..maximum, so one fraction formula serves every
    // instrument.
    instrument.setRange(w.get(), minimum, maximum);
    instrument.setDecimals(w.get(), decimals);
    instrument.setValue(w.get(), (minimum + maximum) / 2);  // a sliding scale then shows the same stretch
    w->grab();
    int labels = 0;
    for (const Tick& t : instrument.ticks(w.get())) {
        if (t.label.isEmpty())
            continue;
        ++labels;
        bool number = false;
        const double stated = t.label.toDouble(&number);
        QVERIFY2(number, qPrintable(t.label));
        const double at = minimum + t.fraction * (maximum - minimum);
        // The tolerance is relative to the range's width, so 0..2.5 and 0..400 are held to the
        // same relative precision.
        QVERIFY2(std::abs(stated - at) < 1e-9 * (maximum - minimum),
                 qPrintable(t.label + QStringLiteral(" stands at ") + QString::number(at, 'g', 12)));
    }
    // At least three labels must be shown, so a pointer can be read between them.
    QVERIFY2(labels >= 3, qPrintable(QString::number(labels)));
}
