/*
 * Builds the auto-tuning dialog and wires it to its AutoTuneRun member: button clicks go to the
 * run, and the run's signals drive the lamp, Abort's enabled state, the two readouts, the wait
 * line and the close. Each non-spontaneous showing refreshes the title and the wait line, rebuilds
 * the monitor signal list when the firmware differs from the one it was built for, hands both
 * selections to the run, and only then calls shown() so the ticks start with the displays already
 * chosen. Every close goes through closeQuery; an allowed one calls closed() before the dialog
 * ends.
 */
#include "monitoring/AutoTuneWindow.h"

#include "model/EventLog.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/SignalFilter.h"
#include "platform/FormScaling.h"
#include "platform/Prompter.h"
#include "platform/instruments/Lamp.h"
#include "platform/instruments/SevenSegmentReadout.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// FormShow warns with this when the list cannot be built; TUNING_SIGNAL_LIST has already warned
// with kListEmpty by then, so an empty list gives both warnings.
const QString AUTOTUNE_NO_SIGNALS = QStringLiteral("No Monitor signals available!");

namespace {

const QString kListEmpty = QStringLiteral("No Monitor signals Available !");
// "Output Current" and "Output Voltage" in the built-in list.
constexpr int kFirstSelection = 3, kSecondSelection = 4;
// Digits of each seven-segment readout.
constexpr int kDisplayDigits = 6;
// Set by markStale; the displayValue handler clears it with the next value.
const QString kStaleHint = QStringLiteral("No answer from the drive: the last value read is shown.");
// Set by showAnswering while the drive gives no answer and cleared when it answers again.
const QString kLampHint = QStringLiteral("No answer from the drive: the lamp shows the last state read.");

}  // namespace

AutoTuneWindow::AutoTuneWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AutoT"));
    setWindowTitle(QStringLiteral("Motor Auto Tuning"));

    auto* operation = new QGroupBox(QStringLiteral("Operation:"));
    auto* operationLayout = new QVBoxLayout(operation);
    auto* family = new QLabel(QStringLiteral("JOV6600"));
    QFont bold = family->font();
    bold.setBold(true);
    family->setFont(bold);
    operationLayout->addWidget(family);
    auto* note = new QLabel(QStringLiteral("When Start is pressed the drive will start the Motor Auto Tuning procedure."));
    note->setWordWrap(true);
    operationLayout->addWidget(note);
    operationLayout->addWidget(new QLabel(QStringLiteral("Select Auto Tuning Method:")));
    // Every button made here is recorded in m_buttons so that button() can find it by caption,
    // Abort and Close included; with autoDefault off, none becomes the default on focus, so Enter
    // does not click the focused one.
    auto addButton = [this](const QString& caption, QLayout* layout) {
        auto* b = new QPushButton(caption);
        b->setAutoDefault(false);
        m_buttons.append(b);
        layout->addWidget(b);
        return b;
    };
    QPushButton* standstill = addButton(QStringLiteral("&Start Auto Tuning (Standstill)"), operationLayout);
    QPushButton* rotation = addButton(QStringLiteral("&Start Auto Tuning (Rotation)"), operationLayout);
    m_lamp = new platform::Lamp;
    m_lamp->setCaption(QStringLiteral("Drive Run / Motor Auto Tuning"));
    operationLayout->addWidget(m_lamp);

    auto* monitors = new QGroupBox;
    auto* monitorLayout = new QGridLayout(monitors);
    // Puts caption, readout and selector in rows 0, 1 and 2 of the given column and returns the
    // new widgets through the references into the members.
    auto addDisplay = [monitorLayout](int column, const QString& caption, const QString& hint,
                                      platform::SevenSegmentReadout*& display, QComboBox*& selector) {
        monitorLayout->addWidget(new QLabel(caption), 0, column);
        display = new platform::SevenSegmentReadout(kDisplayDigits);
        display->setMinimumSize(160, 56);
        monitorLayout->addWidget(display, 1, column);
        selector = new QComboBox;
        selector->setToolTip(hint);
        monitorLayout->addWidget(selector, 2, column);
    };
    addDisplay(0, QStringLiteral("Tuning Monitor 1"), QStringLiteral("Signal 1"), m_display1, m_selector1);
    addDisplay(1, QStringLiteral("Tuning Monitor 2"), QStringLiteral("Signal 2"), m_display2, m_selector2);

    auto* buttons = new QHBoxLayout;
    m_waitText = new QLabel;
    m_waitText->setWordWrap(true);
    buttons->addWidget(m_waitText, 1);
    // Stays disabled until the run emits abortEnabledChanged; FormShow also sets it from
    // abortEnabled() on each showing.
    m_abort = addButton(QStringLiteral("&Abort"), buttons);
    m_abort->setEnabled(false);
    QPushButton* closeButton = addButton(QStringLiteral("&Close"), buttons);
    closeButton->setObjectName(QStringLiteral("F3OK"));

    auto* layout = new QVBoxLayout(this);
    // The window takes the height its wrapped texts need at its width, also when the wait
    // text comes: a window sized by its minimum (or by the platform's cap for a new window,
    // two thirds of a small screen) squeezed them and cut their lines.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(operation);
    layout->addWidget(monitors);
    layout->addLayout(buttons);

    // startButton does the refusal and the confirmation; the start itself is sent by a later tick,
    // not inside this click.
    connect(standstill, &QPushButton::clicked, this, [this] { m_run.startButton(TuningMethod::Standstill); });
    connect(rotation, &QPushButton::clicked, this, [this] { m_run.startButton(TuningMethod::Rotation); });
    connect(m_abort, &QPushButton::clicked, &m_run, &AutoTuneRun::abortButton);
    // Close goes through QWidget::close, so closeEvent and its question apply to it as to the
    // close box and Escape.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_run, &AutoTuneRun::abortEnabledChanged, m_abort, &QWidget::setEnabled);
    connect(&m_run, &AutoTuneRun::lampChanged, m_lamp, &platform::Lamp::setOn);
    // When the run has finished what the close required, close() runs again and closeQuery is
    // asked anew.
    connect(&m_run, &AutoTuneRun::closeAllowed, this, &QWidget::close);
    // Decimals are set before the value so that the value is shown with the new decimals.
    connect(&m_run, &AutoTuneRun::displayValue, this, [this](int n, double value, int decimals) {
        platform::SevenSegmentReadout* d = display(n);
        d->setDecimals(decimals);
        d->setValue(value);
        d->setToolTip({});
    });
    connect(&m_run, &AutoTuneRun::displayStale, this, &AutoTuneWindow::markStale);
    connect(&m_run, &AutoTuneRun::answeringChanged, this, &AutoTuneWindow::showAnswering);
    connect(&m_run, &AutoTuneRun::phaseChanged, this, &AutoTuneWindow::showWait);
    // Index changes made while the list is rebuilt are blocked; FormShow then calls
    // selectorChanged itself.
    connect(m_selector1, &QComboBox::currentIndexChanged, this, [this] { selectorChanged(1); });
    connect(m_selector2, &QComboBox::currentIndexChanged, this, [this] { selectorChanged(2); });

    platform::SCALE_FORM_TO_SCREEN(this, 96);
}

// Compares the full caption, mnemonic ampersand included; returns nullptr when no button has it.
QPushButton* AutoTuneWindow::button(const QString& caption) const
{
    for (QPushButton* b : m_buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Only a show asked for by the program, not one from the window system, runs FormShow.
void AutoTuneWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void AutoTuneWindow::FormShow()
{
    LOG_EVENT(QStringLiteral("Auto Tuning: ACTIVATED"));
    setWindowTitle(PORT_ONLINE ? QStringLiteral("JOV6600 Auto Tuning : ONLINE")
                               : QStringLiteral("JOV6600 Auto Tuning : OFFLINE"));
    // Off until the run reports a status again through lampChanged.
    m_lamp->setOn(false);
    // A stop still owed from an earlier showing, the port lost meanwhile, is shown as such.
    m_abort->setEnabled(m_run.abortEnabled());
    showWait(m_run.phase());
    // A failed build leaves TUNING_LIST_FIRMWARE unchanged, so the next showing tries again.
    if (FIRMWARE_VERSION != TUNING_LIST_FIRMWARE) {
        if (TUNING_SIGNAL_LIST()) {
            TUNING_LIST_FIRMWARE = FIRMWARE_VERSION;
            // Clamped to the last item: with three signals, selector 1 gets index min(3, 2) = 2
            // and selector 2 gets min(4, 2) = 2.
            m_selector1->setCurrentIndex(qMin(kFirstSelection, m_selector1->count() - 1));
            m_selector2->setCurrentIndex(qMin(kSecondSelection, m_selector2->count() - 1));
            m_selector1->setEnabled(true);
            m_selector2->setEnabled(true);
        } else {
            platform::beepAndWarn(AUTOTUNE_NO_SIGNALS);
            m_selector1->setEnabled(false);
            m_selector2->setEnabled(false);
        }
    }
    // Called even when the list is unchanged, since no index change comes then and the run must
    // still get both positions.
    selectorChanged(1);
    selectorChanged(2);
    m_run.shown();
    showAnswering(m_run.answering());  // a stop owed to a drive not on the line shows no live values
}

bool AutoTuneWindow::TUNING_SIGNAL_LIST()
{
    // Keeps only the signals of the current control method and firmware index that the keypad
    // window offers; names come in the order of the map, so selector index i stands for
    // TUNING_SIGNAL_MAP[i].
    SignalFilter filter;
    filter.controlMethod = CONTROL_METHOD;
    filter.firmwareIndex = FIRMWARE_INDEX;
    filter.window = SignalWindow::Keypad;
    TUNING_SIGNAL_MAP = signalMap(OSCILLOSCOPE_LIST, OSCILLOSCOPE_COUNT, filter);
    const QStringList names = signalNames(OSCILLOSCOPE_LIST, TUNING_SIGNAL_MAP);
    for (QComboBox* selector : {m_selector1, m_selector2}) {
        const QSignalBlocker quiet(selector);
        selector->clear();
        selector->addItems(names);
    }
    // The selectors stay cleared.
    if (TUNING_SIGNAL_MAP.isEmpty()) {
        platform::beepAndWarn(kListEmpty);
        return false;
    }
    return true;
}

void AutoTuneWindow::selectorChanged(int n)
{
    // Nothing selected serves the list's first entry.
    const int index = qMax(0, selector(n)->currentIndex());
    m_run.setDisplaySignal(n, index < TUNING_SIGNAL_MAP.size() ? TUNING_SIGNAL_MAP[index] : 0);
}

void AutoTuneWindow::showWait(AutoTuneRun::Phase phase)
{
    // With the fixed size constraint the window grows to fit this text and shrinks again when it
    // is cleared.
    m_waitText->setText(phase == AutoTuneRun::Phase::StopOwed ? AUTOTUNE_STOP_OWED : QString());
}

void AutoTuneWindow::showAnswering(bool answering)
{
    // Greys the lamp while the drive gives no answer.
    m_lamp->setEnabled(answering);
    m_lamp->setToolTip(answering ? QString() : kLampHint);
    // A display is live again with its next value.
    if (!answering) {
        markStale(1);
        markStale(2);
    }
}

void AutoTuneWindow::markStale(int n)
{
    display(n)->setReadingState(platform::ReadingState::Stale);
    display(n)->setToolTip(kStaleHint);
}

void AutoTuneWindow::reject()
{
    close();  // Escape closes as the close box does, with its question
}

void AutoTuneWindow::closeEvent(QCloseEvent* event)
{
    if (!m_run.closeQuery()) {
        event->ignore();
        return;
    }
    // closed() stops the run's ticks before the window goes.
    m_run.closed();
    event->accept();
    done(QDialog::Rejected);  // ends the modal loop without going through reject again
}
