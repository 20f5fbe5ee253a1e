/*
 * Builds a modal dialog that shows one live sample of each meter kind side by side. Each time the
 * dialog is opened, it loads the kind, LED colour, time span and trace colour of meter
 * METER_SETUP_SLOT into the controls. Picking a sample, an LED colour or a trace colour checks the
 * matching kind and recolours the samples through MeterDisplays. Accept copies the controls back
 * into METER_SETTINGS in memory. Cancel puts back the kind saved when the dialog was shown.
 */
#include "monitoring/MeterSetupDialog.h"

#include "monitoring/MeterDisplays.h"
#include "monitoring/MeterSettings.h"
#include "monitoring/StripChart.h"
#include "platform/FormScaling.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {

struct KindChoice {
    MeterKind kind;
    const char* name;
    const char* caption;
};
// Each kind's enum value serves as its radio button's id and its grid column, so checkedId()
// returns a MeterKind directly.
constexpr std::array<KindChoice, METER_KIND_COUNT> kKindChoices = {{
    {ANGULAR_GAUGE, "L1S", "Angular Gauge"},
    {LINEAR_GAUGE, "LN1S", "Linear Gauge"},
    {SLIDING_SCALE, "LS1S", "Sliding Scale"},
    {LED_DISPLAY, "DIG", "LED Display"},
    {TRENDING, "Trend", "Trending"},
}};

// Guards against an out-of-range setup slot; for example, 0 gives 1 and 9 gives 4.
size_t slotIndex()
{
    return size_t(qBound(1, METER_SETTINGS.METER_SETUP_SLOT, METER_COUNT));
}

}  // namespace

MeterSetupDialog::MeterSetupDialog(QWidget* parent)
    : QDialog(parent),
      m_kinds(new QButtonGroup(this)),
      m_samples(new MeterDisplays(this)),
      m_colourBox(new QComboBox),
      m_timeBase(new QComboBox),
      m_traceBox(new QComboBox),
      m_swatch(new QLabel)
{
    setObjectName(QStringLiteral("TSETMONI"));
    setWindowTitle(QStringLiteral("Monitor Setup"));
    setModal(true);

    // The colour boxes, swatch and sample displays are created without a parent; the layouts take
    // them over when this layout is installed on the dialog.
    auto* grid = new QGridLayout;
    for (const KindChoice& choice : kKindChoices) {
        auto* radio = new QRadioButton(QLatin1String(choice.caption));
        radio->setObjectName(QLatin1String(choice.name));
        m_kinds->addButton(radio, choice.kind);
        grid->addWidget(radio, 0, choice.kind);
        QWidget* sample = m_samples->display(choice.kind);
        sample->setMinimumSize(150, 150);
        grid->addWidget(sample, 1, choice.kind);
        // The five samples share the width: a narrow trend chart would run its time
        // labels into each other.
        grid->setColumnStretch(choice.kind, 1);
    }
    // Clicking a sample chooses its kind.
    connect(m_samples, &MeterDisplays::clicked, this,
            [this](int kind) { m_kinds->button(kind)->setChecked(true); });
    // A value of 60 of 100 fills the LED bar to 60%, and the sliding span of 200 is twice the
    // maximum, as meterViewOf would compute it.
    MeterView sample;
    sample.value = 60;
    sample.maximum = 100;
    sample.slidingSpan = 200;
    sample.ledBarPercent = 60;
    // Kept so that later time-span changes redraw the axis from this same moment.
    m_sampleAt = QDateTime::currentDateTime();
    m_samples->show(sample, m_sampleAt);

    m_colourBox->setObjectName(QStringLiteral("COLORBOX"));
    m_colourBox->addItems(LED_COLOUR_NAMES);
    m_timeBase->setObjectName(QStringLiteral("TIMEBASE"));
    m_timeBase->addItems(timeSpanTexts());
    // The call is made once before connecting, so the first entry ("1 sec") is shown on the sample
    // chart from the start.
    showTimeSpan(m_timeBase->currentIndex());
    connect(m_timeBase, &QComboBox::currentIndexChanged, this, &MeterSetupDialog::showTimeSpan);
    m_traceBox->setObjectName(QStringLiteral("SIGCOLORBOX"));
    m_traceBox->addItems(TRACE_COLOUR_NAMES);
    m_swatch->setObjectName(QStringLiteral("Sig1Color"));
    m_swatch->setFixedSize(24, 16);
    m_swatch->setAutoFillBackground(true);
    // activated fires only on user choice, not on setCurrentIndex, so loading values in showEvent
    // never switches the checked kind.
    connect(m_colourBox, &QComboBox::activated, this, [this](int index) {
        m_kinds->button(LED_DISPLAY)->setChecked(true);
        showLedColour(index);
    });
    connect(m_traceBox, &QComboBox::activated, this, [this](int index) {
        m_kinds->button(TRENDING)->setChecked(true);
        showTraceColour(index);
    });

    // Each option stands under the meter kind it belongs to.
    auto* ledChoices = new QFormLayout;
    ledChoices->addRow(QStringLiteral("LED colour"), m_colourBox);
    grid->addLayout(ledChoices, 2, LED_DISPLAY);
    auto* trace = new QHBoxLayout;
    trace->addWidget(m_traceBox, 1);
    trace->addWidget(m_swatch);
    auto* trendChoices = new QFormLayout;
    trendChoices->addRow(QStringLiteral("Time span"), m_timeBase);
    trendChoices->addRow(QStringLiteral("Trace colour"), trace);
    grid->addLayout(trendChoices, 2, TRENDING);

    auto* accept = new QPushButton(QStringLiteral("&Accept"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    accept->setObjectName(QStringLiteral("AcceptButton"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // With auto-default off, Enter in the dialog does not press Accept or Cancel.
    accept->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(accept, &QPushButton::clicked, this, &MeterSetupDialog::accepted);
    connect(cancel, &QPushButton::clicked, this, &MeterSetupDialog::cancelled);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
}

void MeterSetupDialog::showEvent(QShowEvent* event)
{
    // The settings are reloaded only on shows the program asks for, not on window-system re-shows,
    // so a restored window keeps unsaved choices.
    if (!event->spontaneous()) {
        MeterSettings& m = METER_SETTINGS;
        const size_t n = slotIndex();
        // The kind is saved here so that cancelled can restore it.
        m.PREVIOUS_KIND = m.METER_KIND[n];
        // Stored values are bounded before use as button ids and box indexes, so a bad setting
        // cannot select a missing item.
        m_kinds->button(qBound(0, m.METER_KIND[n], METER_KIND_COUNT - 1))->setChecked(true);
        m_colourBox->setCurrentIndex(ledColourBoxIndex(m.LED_COLOUR[n]));
        m_timeBase->setCurrentIndex(qBound(0, m.TIME_SPAN[n], TIME_SPAN_COUNT - 1));
        m_traceBox->setCurrentIndex(qBound(0, m.TRACE_COLOUR[n], int(TRACE_COLOUR_NAMES.size()) - 1));
        // The repaint is needed here because setCurrentIndex does not emit activated, the signal
        // that normally repaints the samples.
        showLedColour(m_colourBox->currentIndex());
        showTraceColour(m_traceBox->currentIndex());
    }
    QDialog::showEvent(event);
}

void MeterSetupDialog::showLedColour(int index)
{
    m_samples->setLedColour(QColor::fromRgb(ledColourRgb(index)));
}

void MeterSetupDialog::showTraceColour(int index)
{
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(traceColourRgb(index)));
    m_swatch->setPalette(p);
    m_samples->setTraceColour(QColor::fromRgb(traceColourRgb(index)));
}

void MeterSetupDialog::showTimeSpan(int index)
{
    // An empty box reports -1, which the bound turns into 0.
    const TimeSpan& span = TIME_SPAN_TABLE[size_t(qBound(0, index, TIME_SPAN_COUNT - 1))];
    m_samples->chart()->resetAxis(m_sampleAt, span.seconds, {});
}

void MeterSetupDialog::accepted()
{
    MeterSettings& m = METER_SETTINGS;
    const size_t n = slotIndex();
    // Only METER_SETTINGS in memory changes here; nothing in this dialog writes the settings
    // store. An LED colour of 4 is read back as 0, which is also lime.
    m.METER_KIND[n] = m_kinds->checkedId();
    m.LED_COLOUR[n] = m_colourBox->currentIndex();
    m.TIME_SPAN[n] = m_timeBase->currentIndex();
    m.TRACE_COLOUR[n] = m_traceBox->currentIndex();
    accept();
}

void MeterSetupDialog::cancelled()
{
    // Only the kind is put back; the other fields were never written unless Accept ran.
    METER_SETTINGS.METER_KIND[slotIndex()] = METER_SETTINGS.PREVIOUS_KIND;
    reject();
}
