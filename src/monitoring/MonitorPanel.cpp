/*
 * Builds the modal monitor dialog for one drive family: a toolbar of commands, four meter boxes
 * and a PID area holding a three-channel trend chart, value labels, colour swatches and three gain
 * knobs. The MonitorLoop's signals drive the meter readings, stale marks, PID points and the
 * enabled state of the commands, and the demo object feeds the same two display slots, so live and
 * demo values are shown by one path. Each non-spontaneous show runs FormShow, which loads the
 * meter settings, refills the signal lists when the firmware or family has changed, and enables
 * commands by link state. Every close path goes through stopForClose; while a pass is running the
 * close is refused and retried once the loop emits finished. createMonitorWindows builds one panel
 * per family, and both share one meter setup dialog and one scaling dialog.
 */
#include "monitoring/MonitorPanel.h"

#include "link/PortControl.h"
#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/KeypadHost.h"
#include "monitoring/LineTurns.h"
#include "monitoring/MeterDisplays.h"
#include "monitoring/MeterSettings.h"
#include "monitoring/MeterSetupDialog.h"
#include "monitoring/MonitorSetupCommands.h"
#include "monitoring/PidGraphReport.h"
#include "monitoring/SignalFilter.h"
#include "monitoring/SignalScalingDialog.h"
#include "monitoring/StripChart.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "platform/WholeCommands.h"
#include "platform/Prompter.h"
#include "platform/instruments/Knob.h"
#include "platform/instruments/Lamp.h"
#include "platform/instruments/ValueDisplay.h"
#include "reports/PrintSeam.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Tooltips and warnings: the trend hint while a PID run is shown, the cursor hint while stopped,
// the stale hint after a failed read, and the unavailable hint when a value comes with no text and
// is marked unavailable.
const QString kNoSignals = QStringLiteral("No Monitor signals Available !");
const QString kTrendHint = QStringLiteral("PID Chart");
const QString kCursorHint = QStringLiteral("Click here to activate cursor");
const QString kStaleHint = QStringLiteral("No answer from the drive: the last value read is shown.");
const QString kUnavailableHint =
    QStringLiteral("The drive's maximum frequency reads 0: this value cannot be shown.");

// Which meter kinds show the "Reset max pointer" button: the two gauges with a pointer
// when the panel opens; after a meter setup the linear gauge stands alone.
constexpr std::array<bool, METER_KIND_COUNT> kResetShown = {true, true, false, false, false};
// Both tables are indexed by the meter kind, which applyMeterKind clamps first; the second table
// is used only when applyMeterKind is called with afterSetup, which only openMeterSetup does.
constexpr std::array<bool, METER_KIND_COUNT> kResetShownAfterSetup = {true, false, false, false, false};

// The meter setup buttons, as the panel names them.
const std::array<const char*, METER_COUNT + 1> kSetupButtonNames = {"", "SelectMeter1", "SelectMeter2",
                                                                   "SelectMeter3", "BitBtn8"};

// One PID knob: the object names of its dial, value label and plus, minus and Set buttons, its
// caption, the dial's raw range and start value, and how the raw value is shown, namely divided by
// divisor with the given number of decimals.
struct KnobDefinition {
    const char* dial;
    const char* label;
    const char* plus;
    const char* minus;
    const char* set;
    const char* caption;
    int minimum, maximum, start;
    int divisor, decimals;
};
constexpr std::array<KnobDefinition, 3> kKnobs = {{
    {"PKNOB", "PGAIN_LBL", "GainP", "GainM", "PGB", "P gain", 1, 100, 10, 10, 1},
    {"IKNOB", "ITIME_LBL", "IPlus", "IMinus", "ITB", "I time", 0, 3600, 10, 10, 1},
    {"DKNOB", "DTIME_LBL", "DPlus", "DMinus", "DTB", "D time", 0, 1000, 0, 100, 2},
}};

// The PID trend's labels: value in Hz and in percent for feedback, set-point and output.
const std::array<const char*, 3> kHzLabels = {"PFBV", "PINV", "POTV"};
// m_pidLabels holds the three Hz labels at indexes 0 to 2 and these percent labels at 3 to 5;
// addPidPoint and the cursor handler rely on that order.
const std::array<const char*, 3> kPercentLabels = {"PFBVPCT", "PINVPCT", "POTVPCT"};
// Used for the row labels, the colour dialog's title and the printed graph's legend.
const std::array<const char*, 3> kChannelNames = {"Feedback", "Set-point", "Output frequency"};
// Default trace colours as 0xRRGGBB, applied to the chart and the swatches when the panel is
// built.
const std::array<QRgb, 3> kChannelColours = {0xFF0000, 0x0000FF, 0x008000};

QString hz(double value, int decimals)
{
    return QLocale::c().toString(value, 'f', decimals) + QStringLiteral(" Hz");
}

}  // namespace

// m_demo gets a callback that returns a meter's gauge maximum for a kind; it reads
// m_meters[meter].displays, which createMeter sets further down in this body.
MonitorPanel::MonitorPanel(const MonitorFamily& family, MeterSetupDialog* meterSetup,
                           SignalScalingDialog* signalScaling, QWidget* parent)
    : QDialog(parent),
      m_family(family),
      m_loop(family),
      m_demo([this](int meter, MeterKind kind) { return m_meters[size_t(meter)].displays->gaugeMaximum(kind); }),
      m_meterSetup(meterSetup),
      m_signalScaling(signalScaling)
{
    // Gives the two family panels distinct object names; every family other than WEZ6600 gets
    // "TMoni".
    setObjectName(family.family == FAMILY_WEZ6600 ? QStringLiteral("TMoni2") : QStringLiteral("TMoni"));
    // Sets the title from the link state before the first show; the onlineChanged connection below
    // keeps it current afterwards.
    showLinkState();
    setModal(true);

    auto* bar = new QToolBar;
    // The toolbar lambdas use m_trend, which createPidArea creates later; that is fine because
    // they only run when triggered after construction.
    createToolBar(bar);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Meters"));
    auto* meters = new QHBoxLayout;
    for (int n = 1; n <= METER_COUNT; ++n)
        meters->addWidget(createMeter(n));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // The meters take three parts of the height and the PID area takes two.
    contentLayout->addLayout(meters, 3);
    contentLayout->addWidget(createPidArea(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(new platform::ScrollWhenLarge(content, this));

    // The panel never polls on its own; all live readings and state changes reach it through these
    // loop signals.
    connect(&m_loop, &MonitorLoop::pollingChanged, this, &MonitorPanel::pollingChanged);
    connect(&m_loop, &MonitorLoop::pidStateRead, this, &MonitorPanel::pidStateRead);
    connect(&m_loop, &MonitorLoop::meterUpdated, this, &MonitorPanel::UPDATE_METER);
    connect(&m_loop, &MonitorLoop::meterStale, this, &MonitorPanel::markStale);
    connect(&m_loop, &MonitorLoop::pidPointAdded, this, &MonitorPanel::addPidPoint);
    // Opens the keypad for this panel's family only when a keypad host exists.
    connect(&m_loop, &MonitorLoop::keypadWanted, this, [this] {
        if (KeypadHost* host = keypadHost())
            host->showKeypad(m_family.family);
    });
    // m_closeWanted is set only by stopForClose when a close arrived during a pass. The close is
    // queued with a zero timer so it runs after the emitting pass has returned, and the repeated
    // stopForClose then finds no pass running and lets it through.
    connect(&m_loop, &MonitorLoop::finished, this, [this] {
        if (m_closeWanted) {
            m_closeWanted = false;
            QTimer::singleShot(0, this, &QWidget::close);  // after the pass has left the stack
        }
    });
    connect(&linkStatus(), &LinkStatus::onlineChanged, this, &MonitorPanel::showLinkState);
    // The demo feeds the same slots as the loop, so the meters and the trend show demo values
    // exactly as they show live ones.
    connect(&m_demo, &MonitorDemo::meterUpdated, this, &MonitorPanel::UPDATE_METER);
    connect(&m_demo, &MonitorDemo::pidPointAdded, this, &MonitorPanel::addPidPoint);

    // Every meter in sight where the screen has room for it.
    resize(QSize(980, 720).expandedTo(sizeHint()));
    platform::OPEN_WIDE_FOR_TOOL_BAR(this, bar);
    // The WEZ6600 panel keeps its design size; both open inside the screen.
    if (family.family == FAMILY_JOV6600)
        platform::SCALE_FORM_TO_SCREEN(this, 96);
    platform::FIT_FORM_TO_SCREEN(this);
}

// ---- building ---------------------------------------------------------------------------

QAction* MonitorPanel::addCommand(QToolBar* bar, const QString& caption, const QString& shortcut)
{
    // Every action is kept in m_commands so command() can find it by caption later. The callers
    // below use command()'s result without a null check, so the captions passed here and there
    // must match exactly.
    QAction* a = bar->addAction(caption);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    m_commands.append(a);
    return a;
}

// Linear search by the visible text; the first match is returned, and nullptr when there is none.
QAction* MonitorPanel::command(const QString& caption) const
{
    for (QAction* a : m_commands)
        if (a->text() == caption)
            return a;
    return nullptr;
}

void MonitorPanel::createToolBar(QToolBar* bar)
{
    // Pushes each meter's current selection to the loop before starting, so the loop polls what
    // the combos show even if no index change signal fired since they were filled with signals
    // blocked.
    connect(addCommand(bar, QStringLiteral("Start"), QStringLiteral("F6")), &QAction::triggered, this, [this] {
        for (int n = 1; n <= METER_COUNT; ++n)
            selectorChanged(n);
        m_loop.start();
    });
    // Only sets the loop's stop flag; the buttons and displays change later, when the loop emits
    // pollingChanged(false).
    connect(addCommand(bar, QStringLiteral("Stop"), QStringLiteral("F7")), &QAction::triggered, this, [this] {
        m_loop.requestStop();
        m_trend->setToolTip(kCursorHint);
    });
    connect(addCommand(bar, QStringLiteral("Open setup"), QStringLiteral("F3")), &QAction::triggered, this,
            [this] { OPEN_MONITOR_SETUP(*this); });
    connect(addCommand(bar, QStringLiteral("Save setup"), QStringLiteral("F2")), &QAction::triggered, this,
            [this] { SAVE_MONITOR_SETUP(*this); });
    connect(addCommand(bar, QStringLiteral("Print report"), QStringLiteral("Alt+P")), &QAction::triggered, this,
            [this] { PRINT_MONITOR_REPORT(*this); });
    // Checkable; toggleDemo sets the checked state from the result of the demo's toggle.
    QAction* demo = addCommand(bar, QStringLiteral("Demo mode"), {});
    demo->setCheckable(true);
    connect(demo, &QAction::triggered, this, &MonitorPanel::toggleDemo);
    connect(addCommand(bar, QStringLiteral("Exit"), QStringLiteral("Alt+X")), &QAction::triggered, this,
            &MonitorPanel::exitClicked);
    bar->addSeparator();
    // Toolbar setup commands exist for meters 1 to 3. Every meter, including the fourth, can also
    // open its setup from its own button or by clicking its display.
    for (int n = 1; n <= 3; ++n)
        connect(addCommand(bar, QStringLiteral("Meter Type Monitor %1").arg(n), {}), &QAction::triggered, this,
                [this, n] { openMeterSetup(n); });
    bar->addSeparator();
    connect(addCommand(bar, QStringLiteral("Keypad"), QStringLiteral("Alt+K")), &QAction::triggered, this,
            &MonitorPanel::keypadClicked);
    connect(addCommand(bar, QStringLiteral("Help"), QStringLiteral("F1")), &QAction::triggered, this,
            [this] { emit helpRequested(QStringLiteral("MonitorPanel")); });
    connect(addCommand(bar, QStringLiteral("Print PID Graph"), QStringLiteral("Ctrl+Alt+P")), &QAction::triggered,
            this, &MonitorPanel::printPidGraph);
    connect(addCommand(bar, QStringLiteral("Printer setup"), {}), &QAction::triggered, this,
            [this] { reports::PRINTER_SETUP(printChoices.forWindow()); });
    connect(addCommand(bar, QStringLiteral("Copy"), QStringLiteral("Ctrl+C")), &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setPixmap(m_trend->grab()); });
    // Stop and Keypad start disabled; pollingChanged enables them only while polling.
    command(QStringLiteral("Stop"))->setEnabled(false);
    command(QStringLiteral("Keypad"))->setEnabled(false);
}

// m_meters is indexed by 1-based meter numbers, the same as the loop's. Each display kind becomes
// one stack page, added in MeterKind order, so the page index equals the kind value, which
// applyMeterKind relies on.
QWidget* MonitorPanel::createMeter(int n)
{
    Meter& m = m_meters[size_t(n)];
    auto* box = new QGroupBox(QStringLiteral("Monitor %1").arg(n));
    m.setup = new QPushButton(QStringLiteral("Change meter type monitor %1").arg(n));
    m.setup->setObjectName(QLatin1String(kSetupButtonNames[size_t(n)]));
    m.setup->setAutoDefault(false);
    m.displays = new MeterDisplays(box);
    m.stack = new QStackedWidget;
    for (int kind = 0; kind < METER_KIND_COUNT; ++kind)
        m.stack->addWidget(m.displays->display(MeterKind(kind)));
    const QString suffix = QString::number(n);
    m.displays->display(ANGULAR_GAUGE)->setObjectName(QStringLiteral("L") + suffix);
    m.displays->display(LINEAR_GAUGE)->setObjectName(QStringLiteral("LN") + suffix);
    m.displays->display(SLIDING_SCALE)->setObjectName(QStringLiteral("LS") + suffix);
    m.displays->display(LED_DISPLAY)->setObjectName(QStringLiteral("DIG%1P").arg(n));
    m.displays->display(TRENDING)->setObjectName(QStringLiteral("CHART0") + suffix);
    m.readout = new platform::ValueDisplay;
    m.readout->setObjectName(QStringLiteral("V") + suffix);
    // The readout shows no value until a reading arrives.
    m.readout->setReadingState(platform::ReadingState::Unavailable);
    m.reset = new QPushButton(QStringLiteral("Reset max pointer"));
    m.reset->setObjectName(QStringLiteral("RESET") + suffix);
    m.scale = new QPushButton(QStringLiteral("Set Scale"));
    m.scale->setObjectName(QStringLiteral("Scale0") + suffix);
    m.selector = new QComboBox;
    m.selector->setObjectName(QStringLiteral("MonSig") + suffix);
    // Inside a QDialog an auto-default button can be pressed by Enter; turning this off keeps
    // Enter from resetting pointers or opening the scaling dialog.
    for (QPushButton* b : {m.reset, m.scale})
        b->setAutoDefault(false);

    connect(m.setup, &QPushButton::clicked, this, [this, n] { openMeterSetup(n); });
    connect(m.displays, &MeterDisplays::clicked, this, [this, n] { openMeterSetup(n); });
    connect(m.reset, &QPushButton::clicked, this, [this, n] { m_meters[size_t(n)].displays->resetMaxPointers(); });
    connect(m.scale, &QPushButton::clicked, this, [this, n] { openSignalScaling(n); });
    // A new selection reaches the loop at once; pollingChanged disables the selectors while
    // polling.
    connect(m.selector, &QComboBox::currentIndexChanged, this, [this, n] { selectorChanged(n); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m.reset);
    buttons->addWidget(m.scale);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m.setup);
    layout->addWidget(m.stack, 1);
    layout->addWidget(m.readout);
    layout->addLayout(buttons);
    layout->addWidget(m.selector);
    // Uses the settings as they are at build time; FormShow applies the kinds again after loading
    // the stored settings.
    applyMeterKind(n);
    return box;
}

QWidget* MonitorPanel::createPidArea()
{
    auto* box = new QGroupBox(QStringLiteral("PID"));
    // Three channels: feedback, set-point and output frequency, in the order of kChannelNames.
    m_trend = new StripChart(3);
    m_trend->setObjectName(QStringLiteral("PIDCHART"));
    m_trend->setToolTip(kCursorHint);
    // The cursor can be turned on only while neither polling nor the demo runs; pidStateRead and
    // toggleDemo turn it off again.
    connect(m_trend, &StripChart::clicked, this, [this] {
        if (!m_loop.polling() && !m_demo.running())
            m_trend->setCursorMode(true);
    });
    // Writes the cursor values into the Hz labels. Formatting with two decimals and then keeping
    // five characters means 123.456 becomes "123.46" and then "123.4", while 5.5 stays "5.50".
    connect(m_trend, &StripChart::cursorMoved, this, [this](const QList<double>& values) {
        for (int c = 0; c < 3 && c < values.size(); ++c)
            m_pidLabels[c]->setText(QLocale::c().toString(values[c], 'f', 2).left(5) + QStringLiteral(" Hz"));
    });

    auto* knobs = new QGridLayout;
    for (size_t k = 0; k < kKnobs.size(); ++k) {
        const KnobDefinition& d = kKnobs[k];
        Knob& knob = m_knobs[k];
        knob.divisor = d.divisor;
        knob.decimals = d.decimals;
        knob.dial = new platform::Knob;
        knob.dial->setObjectName(QLatin1String(d.dial));
        knob.dial->setRange(d.minimum, d.maximum);
        knob.dial->setCaption(QLatin1String(d.caption));
        knob.label = new QLabel;
        knob.label->setObjectName(QLatin1String(d.label));
        auto* plus = new QPushButton(QStringLiteral("+"));
        plus->setObjectName(QLatin1String(d.plus));
        auto* minus = new QPushButton(QStringLiteral("-"));
        minus->setObjectName(QLatin1String(d.minus));
        auto* set = new QPushButton(QStringLiteral("Set"));
        set->setObjectName(QLatin1String(d.set));
        for (QPushButton* b : {plus, minus, set})
            b->setAutoDefault(false);
        // The widgets that setKnobControlsEnabled switches as a group.
        knob.controls = {knob.dial, plus, minus, set};
        const auto term = PidTerm(k);
        // Turning the dial only updates the label and the loop's raw knob value; nothing is sent
        // to the drive until Set requests a write.
        connect(knob.dial, &QDial::valueChanged, this, [this, k, term](int value) {
            const Knob& kn = m_knobs[k];
            kn.label->setText(QLocale::c().toString(double(value) / kn.divisor, 'f', kn.decimals));
            m_loop.setKnob(term, value);
        });
        // Plus and minus step the raw value by one; QDial's setValue clamps to the range, so the P
        // knob at 100 stays at 100.
        connect(plus, &QPushButton::clicked, this, [this, k] { m_knobs[k].dial->setValue(m_knobs[k].dial->value() + 1); });
        connect(minus, &QPushButton::clicked, this, [this, k] { m_knobs[k].dial->setValue(m_knobs[k].dial->value() - 1); });
        connect(set, &QPushButton::clicked, this, [this, term] { m_loop.requestKnobWrite(term); });
        // This setValue reaches the loop through valueChanged. The label is also set directly on
        // the next line, because the D knob's start of 0 equals the dial's initial value, so no
        // valueChanged is emitted for it.
        knob.dial->setValue(d.start);
        knob.label->setText(QLocale::c().toString(double(d.start) / d.divisor, 'f', d.decimals));
        // Each knob takes three grid columns: the dial and the label span all three, and minus,
        // Set and plus sit below them.
        const int column = int(k) * 3;
        knobs->addWidget(knob.dial, 1, column, 1, 3);
        knobs->addWidget(knob.label, 2, column, 1, 3, Qt::AlignHCenter);
        knobs->addWidget(minus, 3, column);
        knobs->addWidget(set, 3, column + 1);
        knobs->addWidget(plus, 3, column + 2);
    }
    // The D controls stay disabled until pidStateRead reports an active PID, or until FormShow
    // finds the panel offline.
    setKnobControlsEnabled(PidTerm::D, false);

    // Hz labels first, then the percentages.
    auto* values = new QGridLayout;
    // Row c % 3 holds a channel; column 1 holds the Hz labels and column 2 the percent labels. The
    // loop below adds the names in column 0 and the swatches in column 3.
    for (size_t c = 0; c < 6; ++c) {
        auto* label = new QLabel;
        label->setObjectName(QLatin1String(c < 3 ? kHzLabels[c] : kPercentLabels[c - 3]));
        label->setMinimumWidth(60);
        m_pidLabels.append(label);
        values->addWidget(label, int(c % 3), c < 3 ? 1 : 2);
    }
    for (size_t c = 0; c < 3; ++c) {
        values->addWidget(new QLabel(QLatin1String(kChannelNames[c])), int(c), 0);
        auto* swatch = new QPushButton;
        swatch->setObjectName(QStringLiteral("Sig%1Color").arg(c + 1));
        swatch->setFixedSize(24, 16);
        swatch->setAutoDefault(false);
        swatch->setToolTip(QStringLiteral("Colour of the trace"));
        connect(swatch, &QPushButton::clicked, this, [this, c] { chooseTrendColour(int(c)); });
        m_swatches[c] = swatch;
        values->addWidget(swatch, int(c), 3);
        // Sets the default colour on both the chart channel and its swatch.
        setTrendColour(int(c), QColor::fromRgb(kChannelColours[c]));
    }
    m_timeBase = new QComboBox;
    m_timeBase->setObjectName(QStringLiteral("TIMEBASE"));
    m_timeBase->addItems(timeSpanTexts());
    // Stores the chosen span in the PID trend's settings slot and restarts the axis; FormShow sets
    // this index from the same slot, which also ends up here when the index changes.
    connect(m_timeBase, &QComboBox::currentIndexChanged, this, [this](int index) {
        METER_SETTINGS.TIME_SPAN[PID_TREND_SLOT] = index;
        resetTrendAxis();
    });
    // Disabled and off until the start-up reads report the PID state.
    m_pidOn = new platform::Lamp;
    m_pidOn->setCaption(QStringLiteral("PID Monitor"));
    m_pidOn->setObjectName(QStringLiteral("PID_ON"));
    m_pidOn->setEnabled(false);
    m_clearGraph = new QPushButton(QStringLiteral("Clear PID graph"));
    m_clearGraph->setObjectName(QStringLiteral("ClearGraph"));
    m_clearGraph->setAutoDefault(false);
    // Clearing is disabled while polling, because pollingChanged disables this button.
    connect(m_clearGraph, &QPushButton::clicked, this, [this] {
        m_trend->clear();
        resetTrendAxis();
    });
    auto* side = new QVBoxLayout;
    side->addWidget(m_pidOn);
    side->addLayout(values);
    side->addWidget(m_timeBase);
    side->addWidget(m_clearGraph);
    side->addLayout(knobs);

    auto* sideBox = new QWidget;
    sideBox->setLayout(side);
    // Caps the side column so the chart takes the remaining width.
    sideBox->setMaximumWidth(420);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(m_trend, 1);
    layout->addWidget(sideBox);
    return box;
}

QWidget* MonitorPanel::meterDisplay(int meter) const
{
    // Returns the display page that is currently shown for the meter, which follows its kind.
    return m_meters[size_t(meter)].stack->currentWidget();
}

QLabel* MonitorPanel::pidLabel(const QString& name) const
{
    // Looks the label up by object name, such as "PFBV"; returns nullptr when no label has that
    // name.
    for (QLabel* label : m_pidLabels)
        if (label->objectName() == name)
            return label;
    return nullptr;
}

// ---- showing ----------------------------------------------------------------------------

void MonitorPanel::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example a restore after minimising;
    // only shows requested by the application reset the panel.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void MonitorPanel::FormShow()
{
    // Restarts the trend axis and hides the PID lamp on every show, before any stored setting is
    // looked at.
    resetTrendAxis();
    m_pidOn->setEnabled(false);
    PREVIEW_OPEN = false;
    m_closeWanted = false;
    LOG_EVENT(QStringLiteral("Monitor Panel: ACTIVATED"));
    showLinkState();
    const bool online = PORT_ONLINE && !PANEL_OFFLINE;
    // Drops any Set pressed in an earlier session so it is not written on the next PID pass.
    m_loop.clearKnobRequests();
    QAction* start = command(QStringLiteral("Start"));
    QAction* stop = command(QStringLiteral("Stop"));
    // While the monitor holds the line for polling, a re-show leaves the settings, lists and
    // commands alone; only the axes are reset and the window is raised.
    if (!lineTurns().MONITOR_POLLING()) {
        LOAD_METER_SETTINGS();
        for (int n = 1; n <= METER_COUNT; ++n) {
            applyMeterKind(n);
            m_meters[size_t(n)].displays->setLedColour(QColor::fromRgb(ledColourRgb(METER_SETTINGS.LED_COLOUR[size_t(n)])));
            m_meters[size_t(n)].displays->setTraceColour(
                QColor::fromRgb(traceColourRgb(METER_SETTINGS.TRACE_COLOUR[size_t(n)])));
        }
        m_timeBase->setCurrentIndex(METER_SETTINGS.TIME_SPAN[PID_TREND_SLOT]);
        USER_SCALE.SCALE_MODE = 0;
        // The signal lists are refilled only when the firmware or the family differs from those of
        // the last fill. When the filtered list is empty, Start, Stop and the selectors are
        // disabled and the return skips the online and offline handling below.
        if (STARTUP_DONE) {
            if (FIRMWARE_VERSION != m_filledFirmware || DRIVE_FAMILY != m_filledFamily) {
                if (!FILL_SIGNAL_LISTS()) {
                    start->setEnabled(false);
                    stop->setEnabled(false);
                    for (int n = 1; n <= METER_COUNT; ++n)
                        m_meters[size_t(n)].selector->setEnabled(false);
                    resetChartAxes();
                    return;
                }
                m_filledFirmware = FIRMWARE_VERSION;
                m_filledFamily = DRIVE_FAMILY;
                for (int n = 1; n <= METER_COUNT; ++n)
                    m_meters[size_t(n)].selector->setCurrentIndex(0);
            }
            start->setEnabled(true);
            stop->setEnabled(false);
            setFileCommandsEnabled(true);
            for (int n = 1; n <= METER_COUNT; ++n) {
                Meter& m = m_meters[size_t(n)];
                m.selector->setEnabled(true);
                m.readout->setUnitText({});
                m.readout->setReadingState(platform::ReadingState::Unavailable);
            }
        }
        QAction* demo = command(QStringLiteral("Demo mode"));
        // Offline: the PID is treated as active, D can be set, demo mode is the only way to see
        // values, and Start and the file commands are disabled.
        if (!online) {
            m_loop.PID_ACTIVE = true;
            setKnobControlsEnabled(PidTerm::D, true);
            demo->setEnabled(true);
            start->setEnabled(false);
            stop->setEnabled(false);
            setFileCommandsEnabled(false);
        } else {
            demo->setEnabled(false);
            // Online: the full-scale values return to their defaults until the loop's start-up
            // reads replace them.
            FULL_SCALE_FREQUENCY = DEFAULT_FULL_SCALE_FREQUENCY;
            FULL_SCALE_VOLTAGE = DEFAULT_FULL_SCALE_VOLTAGE;
        }
    }
    resetChartAxes();
    raise();
}

void MonitorPanel::setFileCommandsEnabled(bool enabled)
{
    // The file commands: open setup, save setup and print report.
    for (const char* caption : {"Open setup", "Save setup", "Print report"})
        command(QLatin1String(caption))->setEnabled(enabled);
}

bool MonitorPanel::FILL_SIGNAL_LISTS()
{
    // Filters OSCILLOSCOPE_LIST by control method and firmware index. MONITOR_SIGNAL_MAP maps each
    // combo index to a 1-based list position, which selectorChanged relies on.
    SignalFilter filter;
    filter.controlMethod = CONTROL_METHOD;
    filter.firmwareIndex = FIRMWARE_INDEX;
    MONITOR_SIGNAL_MAP = signalMap(OSCILLOSCOPE_LIST, OSCILLOSCOPE_COUNT, filter);
    const QStringList names = signalNames(OSCILLOSCOPE_LIST, MONITOR_SIGNAL_MAP);
    for (int n = 1; n <= METER_COUNT; ++n) {
        QComboBox* selector = m_meters[size_t(n)].selector;
        // Blocks signals so that clearing and refilling a combo does not push intermediate indexes
        // to the loop.
        const QSignalBlocker quiet(selector);
        selector->clear();
        selector->addItems(names);
    }
    // The combos are filled, and left empty, even when nothing passes the filter; the caller then
    // disables Start and the selectors.
    if (MONITOR_SIGNAL_MAP.isEmpty()) {
        platform::beepAndWarn(kNoSignals);
        return false;
    }
    return true;
}

void MonitorPanel::showLinkState()
{
    const bool online = PORT_ONLINE && !PANEL_OFFLINE;
    // For example "JOV6600 Monitor Panel : ONLINE"; the panel counts as offline when the port is
    // down or the panel is flagged offline.
    setWindowTitle(m_family.name + QStringLiteral(" Monitor Panel : ") +
                   (online ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE")));
}

void MonitorPanel::applyMeterKind(int n, bool afterSetup)
{
    Meter& m = m_meters[size_t(n)];
    // A stored kind outside the valid range is clamped, so the stack never receives an invalid
    // page index.
    const int kind = qBound(0, METER_SETTINGS.METER_KIND[size_t(n)], METER_KIND_COUNT - 1);
    m.stack->setCurrentIndex(kind);
    m.displays->setShownKind(MeterKind(kind));
    // Chooses between the two reset tables from the kind shown and whether a setup has just run.
    m.reset->setVisible((afterSetup ? kResetShownAfterSetup : kResetShown)[size_t(kind)]);
}

void MonitorPanel::resetMeterChartAxes()
{
    const QDateTime now = QDateTime::currentDateTime();
    for (int n = 1; n <= METER_COUNT; ++n) {
        // Each meter chart restarts at the current time with its own stored span; the span index
        // is clamped into the table.
        const TimeSpan& span = TIME_SPAN_TABLE[size_t(qBound(0, METER_SETTINGS.TIME_SPAN[size_t(n)], TIME_SPAN_COUNT - 1))];
        m_meters[size_t(n)].displays->chart()->resetAxis(now, span.seconds,
                                                          QStringLiteral("Time Span: ") + QLatin1String(span.text));
    }
}

void MonitorPanel::resetChartAxes()
{
    resetMeterChartAxes();
    resetTrendAxis();
}

void MonitorPanel::resetTrendAxis()
{
    // Reads the combo rather than the stored setting; an empty combo's -1 is clamped to the first
    // span.
    const int index = qBound(0, m_timeBase->currentIndex(), TIME_SPAN_COUNT - 1);
    const TimeSpan& span = TIME_SPAN_TABLE[size_t(index)];
    m_trend->resetAxis(QDateTime::currentDateTime(), span.seconds,
                       QStringLiteral("Time Span: ") + QLatin1String(span.text));
}

// ---- readings ---------------------------------------------------------------------------

void MonitorPanel::UPDATE_METER(int n, const ScaledValue& value)
{
    Meter& m = m_meters[size_t(n)];
    // Empty text means there is no value: the readout and the three gauges are disabled. The
    // unavailable state and its tooltip are set only when the value is flagged unavailable;
    // otherwise the earlier state stays.
    if (value.text.isEmpty()) {
        for (QWidget* w : {static_cast<QWidget*>(m.readout), m.displays->display(ANGULAR_GAUGE),
                           m.displays->display(LINEAR_GAUGE), m.displays->display(SLIDING_SCALE)})
            w->setEnabled(false);
        if (value.unavailable) {
            m.readout->setReadingState(platform::ReadingState::Unavailable);
            m.displays->setReadingState(platform::ReadingState::Unavailable);
            m.readout->setToolTip(kUnavailableHint);
        }
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(m.readout), m.displays->display(ANGULAR_GAUGE),
                       m.displays->display(LINEAR_GAUGE), m.displays->display(SLIDING_SCALE)})
        w->setEnabled(true);
    m.readout->setToolTip({});
    const size_t i = size_t(n);
    // Applies the user scale of meter n, if it is active, to build what the displays show, with
    // the current time for the trend.
    const MeterView view = meterViewOf(value, USER_SCALE.METER_SCALE_ACTIVE[i], USER_SCALE.METER_SCALE_MAX[i]);
    m.displays->show(view, QDateTime::currentDateTime());
    // Sets the decimals before the value so the new value is formatted with them.
    m.readout->setDecimals(value.decimals);
    m.readout->setValue(value.value);
}

void MonitorPanel::markStale(int n)
{
    Meter& m = m_meters[size_t(n)];
    // Keeps the last value but marks both the readout and the displays as stale.
    m.readout->setReadingState(platform::ReadingState::Stale);
    m.displays->setReadingState(platform::ReadingState::Stale);
    m.readout->setToolTip(kStaleHint);
}

void MonitorPanel::addPidPoint(const PidPoint& point)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The chart range is 0 up to the full-scale frequency, or 0 to 100 when that is 0 or below.
    const double top = FULL_SCALE_FREQUENCY > 0 ? FULL_SCALE_FREQUENCY : 100.0;
    m_trend->setRange(0, top);
    for (int c = 0; c < 3; ++c) {
        m_trend->addPoint(c, now, point.value[size_t(c)]);
        m_pidLabels[c]->setText(hz(point.value[size_t(c)], 1));
        // The percent labels are blanked when the maximum frequency did not read above 0.
        m_pidLabels[c + 3]->setText(point.percentAvailable
                                        ? QLocale::c().toString(point.percent[size_t(c)], 'f', 1) + QStringLiteral(" %")
                                        : QString());
    }
}

void MonitorPanel::selectorChanged(int n)
{
    Meter& m = m_meters[size_t(n)];
    const int index = m.selector->currentIndex();
    // Maps the combo index to a list position; an index outside the map, such as -1 for an empty
    // combo, gives 0, meaning no signal.
    const int position = index >= 0 && index < MONITOR_SIGNAL_MAP.size() ? MONITOR_SIGNAL_MAP[index] : 0;
    m_loop.setMeterSignal(n, position);
    // The unit gets a leading space, and the text is cleared when no signal is chosen.
    m.readout->setUnitText(position > 0 ? QLatin1Char(' ') + OSCILLOSCOPE_LIST[position].UnitText : QString());
}

// ---- polling state ----------------------------------------------------------------------

void MonitorPanel::pollingChanged(bool polling)
{
    // Selections are fixed while polling.
    for (int n = 1; n <= METER_COUNT; ++n)
        m_meters[size_t(n)].selector->setEnabled(!polling);
    command(QStringLiteral("Start"))->setEnabled(!polling);
    command(QStringLiteral("Stop"))->setEnabled(polling);
    // Keypad is enabled only while polling, and only when a host exists that offers a keypad for
    // this family.
    command(QStringLiteral("Keypad"))->setEnabled(polling && keypadHost() &&
                                                 keypadHost()->keypadAvailable(m_family.family));
    m_clearGraph->setEnabled(!polling);
    for (QPushButton* swatch : m_swatches)
        swatch->setEnabled(!polling);
    // Starting restarts the meter axes; stopping zeroes every display and shows the cursor hint on
    // the trend.
    if (polling) {
        resetMeterChartAxes();
        return;
    }
    for (int n = 1; n <= METER_COUNT; ++n)
        m_meters[size_t(n)].displays->zero();
    m_trend->setToolTip(kCursorHint);
}

void MonitorPanel::pidStateRead(bool active, int p, int i, int d)
{
    // The D controls are only ever enabled here, never disabled.
    if (active)
        setKnobControlsEnabled(PidTerm::D, true);
    m_pidOn->setEnabled(active);
    m_pidOn->setOn(active);
    const std::array<int, 3> values = {p, i, d};
    // Setting the dials updates their labels and the loop's knob values through valueChanged.
    for (size_t k = 0; k < 3; ++k)
        m_knobs[k].dial->setValue(values[k]);
    // Then drops any pending write requests, so the values just read are not written back.
    m_loop.clearKnobRequests();
    m_trend->setCursorMode(false);
    resetTrendAxis();
    m_trend->setToolTip(kTrendHint);
}

void MonitorPanel::setKnobControlsEnabled(PidTerm term, bool enabled)
{
    for (QWidget* w : m_knobs[size_t(term)].controls)
        w->setEnabled(enabled);
}

// ---- commands ---------------------------------------------------------------------------

void MonitorPanel::openMeterSetup(int meter)
{
    // The setup dialog reads the slot to know which meter it edits. The settings are stored and
    // applied even when the dialog is disabled or missing.
    METER_SETTINGS.METER_SETUP_SLOT = meter;
    if (METER_DIALOG_ENABLED && m_meterSetup)
        m_meterSetup->exec();
    STORE_METER_SETTINGS(meter);
    Meter& m = m_meters[size_t(meter)];
    m.displays->setLedColour(QColor::fromRgb(ledColourRgb(METER_SETTINGS.LED_COLOUR[size_t(meter)])));
    m.displays->setTraceColour(QColor::fromRgb(traceColourRgb(METER_SETTINGS.TRACE_COLOUR[size_t(meter)])));
    resetMeterChartAxes();
    // Passes afterSetup, so the second reset-button table decides whether the reset button shows.
    applyMeterKind(meter, true);
}

void MonitorPanel::openSignalScaling(int meter)
{
    // The scaling dialog reads this slot to know which meter it scales.
    USER_SCALE.SCALE_SLOT = meter;
    if (m_signalScaling)
        m_signalScaling->exec();
}

void MonitorPanel::keypadClicked()
{
    KeypadHost* host = keypadHost();
    if (!host)
        return;
    // The local flag is stored back into the loop only in the RequestAtHandOff case; in the other
    // cases any change to it is dropped.
    bool request = m_loop.KEYPAD_REQUEST;
    switch (lineTurns().keypadButton(m_loop.polling(), request)) {
    case LineTurns::KeypadButton::ConfirmThenBringToFront:
        if (host->confirmKeypadWarning())
            host->bringKeypadToFront(m_family.family);
        break;
    case LineTurns::KeypadButton::RequestAtHandOff:
        m_loop.KEYPAD_REQUEST = request;
        break;
    case LineTurns::KeypadButton::ConfirmThenOpen:
        if (host->confirmKeypadWarning()) {
            // Hands the line to the keypad before showing it.
            lineTurns().giveTurnToKeypad();
            host->showKeypad(m_family.family);
        }
        break;
    }
}

void MonitorPanel::toggleDemo()
{
    // Readouts go to unavailable before demo mode switches either way.
    for (int n = 1; n <= METER_COUNT; ++n)
        m_meters[size_t(n)].readout->setReadingState(platform::ReadingState::Unavailable);
    const bool on = m_demo.toggle();
    // The check mark follows the demo's actual state.
    command(QStringLiteral("Demo mode"))->setChecked(on);
    if (on) {
        m_trend->setCursorMode(false);
        resetChartAxes();
    }
}

void MonitorPanel::printPidGraph()
{
    reports::PrintSettings& settings = printChoices.forReport(QStringLiteral("PID graph"));
    if (!reports::PRINTER_CHECKS_PASS(settings))
        return;
    // Refuses to start a second preview while one is open.
    if (PREVIEW_OPEN) {
        platform::ask(platform::PromptKind::Information, MONITOR_CLOSE_PREVIEW_FIRST);
        return;
    }
    QList<PidGraphChannel> channels;
    for (size_t c = 0; c < 3; ++c)
        channels.append({QLatin1String(kChannelNames[c]), m_trend->channelColour(int(c)).rgb() & 0xFFFFFFu});
    const reports::ReportDocument document =
        PID_GRAPH_DOCUMENT(m_trend->snapshot(PID_GRAPH_CHART_SIZE, PID_GRAPH_SHARPNESS), channels,
                           m_family.family, eventLog().now());
    const reports::PreviewOpen open(PREVIEW_OPEN);
    reports::reportPrinter().preview(document, settings);
}

void MonitorPanel::exitClicked()
{
    // Exit is refused while a print preview is open.
    if (PREVIEW_OPEN) {
        platform::ask(platform::PromptKind::Information, MONITOR_CLOSE_PREVIEW_FIRST);
        return;
    }
    // Goes through closeEvent and therefore through stopForClose.
    close();
}

void MonitorPanel::chooseTrendColour(int channel)
{
    // The trend's colours stay as they are while the drive is polled.
    if (m_loop.polling())
        return;
    // The current colour, without alpha, is the dialog's starting value; cancelling leaves the
    // colour unchanged.
    const QColor current = m_trend->channelColour(channel);
    if (const std::optional<quint32> rgb = platform::chooseColour(
            QStringLiteral("Trend colour: ") + QLatin1String(kChannelNames[size_t(channel)]), current.rgb() & 0xFFFFFFu))
        setTrendColour(channel, QColor::fromRgb(*rgb));
}

void MonitorPanel::setTrendColour(int channel, const QColor& colour)
{
    m_trend->setChannelColour(channel, colour);
    // colour.name() gives "#rrggbb", so the swatch shows the trace colour.
    m_swatches[size_t(channel)]->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
}

bool MonitorPanel::stopForClose()
{
    // Always flags a stop. When a pass is running, the close is postponed and the loop's finished
    // handler retries it.
    m_loop.requestStop();
    if (m_loop.inPass()) {
        m_closeWanted = true;
        return false;
    }
    // No pass is running: the lamp goes off, the demo stops and the PID time span is stored.
    m_pidOn->setEnabled(false);
    m_pidOn->setOn(false);
    m_demo.stop();
    command(QStringLiteral("Demo mode"))->setChecked(false);
    STORE_PID_TIME_SPAN();
    return true;
}

void MonitorPanel::closeEvent(QCloseEvent* event)
{
    if (!stopForClose()) {
        // Ignoring the event keeps the window open until the retry.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void MonitorPanel::reject()
{
    // Escape in a QDialog calls reject rather than close, so this routes it through the same stop;
    // when that fails the dialog stays open and the finished handler closes it later.
    if (stopForClose())
        QDialog::reject();
}

MonitorWindows createMonitorWindows(QWidget* parent)
{
    // One setup dialog and one scaling dialog are shared by both family panels, and all four
    // windows take the same parent.
    MonitorWindows w;
    w.SetMoni = new MeterSetupDialog(parent);
    w.Scale = new SignalScalingDialog(parent);
    w.Moni = new MonitorPanel(monitorFamily(FAMILY_JOV6600), w.SetMoni, w.Scale, parent);
    w.Moni2 = new MonitorPanel(monitorFamily(FAMILY_WEZ6600), w.SetMoni, w.Scale, parent);
    return w;
}
