/*
 * Builds one meter's five displays and sends each reading to them only when needed. show stores
 * the view and marks every kind as behind, then draws only the shown kind, or all five until
 * setShownKind is first called. setShownKind and zero bring a behind display up to date through
 * apply, which clears its flag. Clicks on the widgets come out as clicked signals carrying the
 * meter kind, and both parts of the LED panel report the same kind.
 */
#include "monitoring/MeterDisplays.h"

#include "monitoring/StripChart.h"
#include "platform/instruments/AngularGauge.h"
#include "platform/instruments/LedBar.h"
#include "platform/instruments/LinearGauge.h"
#include "platform/instruments/SevenSegmentReadout.h"
#include "platform/instruments/SlidingScale.h"

#include <QVBoxLayout>

namespace {

// Each band becomes one section, in the same order, with its rgb value made into a QColor; an
// empty list gives no sections.
platform::ColourSections sectionsOf(const QList<ColourBand>& bands)
{
    platform::ColourSections sections;
    for (const ColourBand& b : bands)
        sections.append({b.from, b.to, QColor::fromRgb(b.rgb)});
    return sections;
}

}  // namespace

MeterDisplays::MeterDisplays(QWidget* parent)
    : QObject(parent),
      m_angular(new platform::AngularGauge(parent)),
      m_linear(new platform::LinearGauge(Qt::Vertical, parent)),
      m_sliding(new platform::SlidingScale(Qt::Horizontal, parent)),
      m_digits(new platform::SevenSegmentReadout(7)),
      m_bar(new platform::LedBar(Qt::Horizontal)),
      m_chart(new StripChart(1, parent))
{
    // The LED kind has no single widget, so a black container stacks the readout over the bar,
    // with the readout taking three parts of the height to the bar's one.
    auto* led = new QWidget(parent);
    led->setAutoFillBackground(true);
    QPalette black = led->palette();
    black.setColor(QPalette::Window, Qt::black);
    led->setPalette(black);
    auto* layout = new QVBoxLayout(led);
    layout->addWidget(m_digits, 3);
    layout->addWidget(m_bar, 1);
    // The bar takes percentages: apply gives it ledBarPercent, not the raw value.
    m_bar->setRange(0, 100);
    // display(kind) returns the entry at the kind's index in this array.
    m_display = {m_angular, m_linear, m_sliding, led, m_chart};

    connect(m_angular, &platform::GaugeBase::clicked, this, [this] { emit clicked(ANGULAR_GAUGE); });
    connect(m_linear, &platform::GaugeBase::clicked, this, [this] { emit clicked(LINEAR_GAUGE); });
    connect(m_sliding, &platform::SlidingScale::clicked, this, [this] { emit clicked(SLIDING_SCALE); });
    connect(m_digits, &platform::SevenSegmentReadout::clicked, this, [this] { emit clicked(LED_DISPLAY); });
    connect(m_bar, &platform::LedBar::clicked, this, [this] { emit clicked(LED_DISPLAY); });
    connect(m_chart, &StripChart::clicked, this, [this] { emit clicked(TRENDING); });
}

void MeterDisplays::setShownKind(MeterKind kind)
{
    // After this call only the chosen kind follows readings, and nothing in this class sets
    // m_allShown back to true.
    m_allShown = false;
    m_shown = kind;
    // A newly shown display catches up with the last view at once; before any show call every flag
    // is false, so nothing is drawn.
    if (m_behind[size_t(kind)])
        apply(kind);
}

void MeterDisplays::show(const MeterView& view, const QDateTime& at)
{
    m_view = view;
    m_viewAt = at;
    // Every kind is flagged first. For example, with LINEAR_GAUGE shown, a reading draws the
    // linear gauge and leaves the other four marked until they are shown.
    for (int kind = 0; kind < METER_KIND_COUNT; ++kind) {
        m_behind[size_t(kind)] = true;
        if (m_allShown || kind == m_shown)
            apply(MeterKind(kind));
    }
}

void MeterDisplays::apply(MeterKind kind)
{
    // The flag is cleared even when TRENDING skips the view, so a view with no valid time never
    // becomes a chart point later.
    m_behind[size_t(kind)] = false;
    const MeterView& view = m_view;
    switch (kind) {
    case ANGULAR_GAUGE:
    case LINEAR_GAUGE: {
        platform::GaugeBase* gauge = kind == ANGULAR_GAUGE ? static_cast<platform::GaugeBase*>(m_angular)
                                                           : static_cast<platform::GaugeBase*>(m_linear);
        gauge->setRange(view.minimum, view.maximum);
        gauge->setSections(sectionsOf(view.bands));
        gauge->setLabelDecimals(view.decimals);
        gauge->setValue(view.value);
        break;
    }
    case SLIDING_SCALE:
        m_sliding->setSpan(view.slidingSpan);
        m_sliding->setLabelDecimals(view.decimals);
        m_sliding->setValue(view.value);
        break;
    case LED_DISPLAY:
        m_digits->setDecimals(view.decimals);
        m_digits->setValue(view.value);
        m_bar->setValue(view.ledBarPercent);
        break;
    case TRENDING:
        if (!m_viewAt.isValid())
            break;
        m_chart->setRange(view.minimum, view.maximum);
        // Each apply adds one point, so the chart only collects points while it is shown; on
        // catching up it gets just the last view.
        m_chart->addPoint(0, m_viewAt, view.value);
        break;
    }
}

void MeterDisplays::setReadingState(platform::ReadingState state)
{
    m_angular->setReadingState(state);
    m_linear->setReadingState(state);
    m_sliding->setReadingState(state);
    m_digits->setReadingState(state);
    m_bar->setReadingState(state);
}

void MeterDisplays::zero()
{
    // Applying a pending view first clears its flag, so a later setShownKind does not put the old
    // value back over the 0.
    if (m_behind[size_t(ANGULAR_GAUGE)])
        apply(ANGULAR_GAUGE);
    m_angular->setValue(0);
}

void MeterDisplays::resetMaxPointers()
{
    m_angular->resetMaxPointer();
    m_linear->resetMaxPointer();
}

double MeterDisplays::gaugeMaximum(MeterKind kind) const
{
    // Any kind other than LINEAR_GAUGE reads the angular gauge's maximum.
    return kind == LINEAR_GAUGE ? m_linear->maximum() : m_angular->maximum();
}

void MeterDisplays::setLedColour(const QColor& colour)
{
    m_digits->setColour(colour);
    m_bar->setColour(colour);
}

void MeterDisplays::setTraceColour(const QColor& colour)
{
    // This is channel 0, the same channel that apply adds points to.
    m_chart->setChannelColour(0, colour);
}
