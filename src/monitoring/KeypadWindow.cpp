/*
 * Builds the keypad dialog for one family and shows what its KeypadCycle emits: the fault, status
 * lamps, monitor readings, busy keys, the maximum frequency and the blinking comm-lost warning.
 * Each key and control forwards to KeypadKeys, which only sets requests; the cycle's passes do the
 * talking. Widgets are registered by object name in m_components so that component() can find them
 * again, and FormShow, Monitor1Change, showStatus and setKeyBusy depend on that. A programmatic
 * show runs FormShow, which opens the cycle and fills the monitor selectors unless the cycle is
 * already running. Closing closes the cycle and accepts the dialog.
 */
#include "monitoring/KeypadWindow.h"

#include "link/Requests.h"
#include "model/DriveSize.h"
#include "model/EventLog.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "platform/Prompter.h"
#include "platform/instruments/Knob.h"
#include "platform/instruments/Lamp.h"
#include "platform/instruments/SevenSegmentReadout.h"
#include "platform/instruments/ValueDisplay.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kGreen(0, 220, 0), kRed(230, 0, 0), kYellow(250, 210, 0);

// The display-unit lamps lit by the main display's item: F, H, A (U is never lit).
constexpr std::array<const char*, 4> kUnitLamps = {"F_LED", "H_LED", "A_LED", "U_LED"};

}  // namespace

KeypadWindow::KeypadWindow(const KeypadFamily& family, QWidget* parent)
    : QDialog(parent), m_family(family), m_cycle(family), m_keys(m_cycle)
{
    setObjectName(family.family == FAMILY_WEZ6600 ? QStringLiteral("TOPERATOR2") : QStringLiteral("TOPERATOR"));
    setWindowTitle(QStringLiteral("Keypad"));

    auto* menu = new QMenuBar(this);
    menu->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Exit"), this, &KeypadWindow::ExitClick);
    menu->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("Help"), this,
                                                      [this] { emit helpRequested(QStringLiteral("Keypad")); });

    auto* window = new QVBoxLayout(this);
    window->setMenuBar(menu);
    // The keys scroll on a screen lower than the keypad.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Keys"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    window->addWidget(new platform::ScrollWhenLarge(content, this));
    if (family.family == FAMILY_WEZ6600) {
        auto* model = new QHBoxLayout;
        for (const char* name : {"OPRHP", "OPRPHASE"}) {
            auto* label = new QLabel;
            label->setObjectName(QString::fromLatin1(name));
            m_components.append(label);
            model->addWidget(label);
        }
        layout->addLayout(model);
    }
    layout->addWidget(createDisplays());
    layout->addWidget(createLamps());
    layout->addWidget(createKeys());
    layout->addWidget(createReference());
    m_commLost = new QLabel(QStringLiteral("Warning Communication Lost"));
    m_commLost->setObjectName(QStringLiteral("COMMLOSTLABEL"));
    m_commLost->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_commLost->setVisible(false);
    m_components.append(m_commLost);
    layout->addWidget(m_commLost);

    // Half a second on, half off: the warning blinks for as long as the cycle reports the line
    // lost.
    m_commLostTimer.setInterval(500);
    connect(&m_commLostTimer, &QTimer::timeout, this, [this] { m_commLost->setVisible(!m_commLost->isVisible()); });
    connect(&m_cycle, &KeypadCycle::commLostChanged, this, &KeypadWindow::showCommLost);
    connect(&m_cycle, &KeypadCycle::wentOffline, this, &KeypadWindow::showOffline);
    connect(&m_cycle, &KeypadCycle::faultChanged, this, &KeypadWindow::showFault);
    connect(&m_cycle, &KeypadCycle::statusRead, this, &KeypadWindow::showStatus);
    connect(&m_cycle, &KeypadCycle::readingTaken, this, &KeypadWindow::showReading);
    connect(&m_cycle, &KeypadCycle::sending, this, &KeypadWindow::setKeyBusy);
    connect(&m_cycle, &KeypadCycle::maxFrequencyRead, this,
            [this](double hz) { m_knobEnd->setText(REFERENCE_TEXT(hz)); });
    // A pass's reference text replaces the field only while the user is not in it, so typing is
    // never overwritten.
    connect(&m_cycle, &KeypadCycle::referenceTextChanged, this, [this](const QString& text) {
        if (!m_reference->hasFocus())
            m_reference->setText(text);
    });
    // Its whole size, not the two thirds of the screen a window opens at by itself: the
    // screen alone may make it smaller.
    resize(sizeHint());
    platform::SCALE_FORM_TO_SCREEN(this, 96);
}

// The reference field loses the focus while the window is taken down; what it holds then
// is no reference the user sent, and the window is already half gone.
KeypadWindow::~KeypadWindow()
{
    // Dropping every connection from the field to this window keeps a last editingFinished from
    // reaching referenceEdited during teardown.
    if (m_reference)
        m_reference->disconnect(this);
}

QWidget* KeypadWindow::component(const QString& name) const
{
    // Linear search by object name; nullptr when absent, as for PIDLED on WEZ6600 or OPRHP on
    // JOV6600. Callers that static_cast the result rely on the name existing for this window's
    // family.
    for (QWidget* w : m_components)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// ---- building -----------------------------------------------------------------------------

platform::Lamp* KeypadWindow::addLamp(const QString& name, const QString& caption, const QColor& colour)
{
    // Every lamp is registered for component(); the caller decides where it goes in a layout.
    auto* lamp = new platform::Lamp(colour);
    lamp->setObjectName(name);
    lamp->setCaption(caption);
    m_components.append(lamp);
    return lamp;
}

QToolButton* KeypadWindow::addKey(const QString& name, const QString& text, const QString& hint)
{
    // Registered like the lamps, so setKeyBusy can find the key by name.
    auto* key = new QToolButton;
    key->setObjectName(name);
    key->setText(text);
    key->setToolTip(hint);
    key->setMinimumSize(56, 36);
    m_components.append(key);
    return key;
}

QWidget* KeypadWindow::createDisplays()
{
    auto* box = new QFrame;
    box->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(box);

    auto* main = new QWidget;
    auto* stack = new QStackedLayout(main);
    // StackAll keeps DISPLAY1 and the fault frame in one cell, so showFault switches between them
    // by visibility alone.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_display = new platform::SevenSegmentReadout(6);
    m_display->setObjectName(QStringLiteral("DISPLAY1"));
    m_display->setMinimumHeight(60);
    m_components.append(m_display);
    m_faultDisplay = new QFrame;
    m_faultDisplay->setObjectName(QStringLiteral("FAULTDISPLAY"));
    m_faultDisplay->setAutoFillBackground(true);
    m_faultDisplay->setStyleSheet(QStringLiteral("background: black; color: red"));
    auto* faults = new QVBoxLayout(m_faultDisplay);
    m_faultCode = new QLabel;
    m_faultCode->setObjectName(QStringLiteral("FLT0L"));
    QFont big = m_faultCode->font();
    big.setPointSize(18);
    big.setBold(true);
    m_faultCode->setFont(big);
    m_faultText = new QLabel;
    m_faultText->setObjectName(QStringLiteral("FLT0F"));
    m_faultText2 = new QLabel;
    m_faultText2->setObjectName(QStringLiteral("FLT0F1"));
    for (QLabel* l : {m_faultCode, m_faultText, m_faultText2}) {
        faults->addWidget(l);
        m_components.append(l);
    }
    m_faultDisplay->setVisible(false);
    m_components.append(m_faultDisplay);
    stack->addWidget(m_display);
    stack->addWidget(m_faultDisplay);
    grid->addWidget(main, 0, 0, 1, 2);

    auto* units = new QHBoxLayout;
    for (const char* name : kUnitLamps) {
        // The caption is the name's first letter; the unit lamps are visible only on JOV6600.
        platform::Lamp* lamp = addLamp(QString::fromLatin1(name), QString::fromLatin1(name).left(1), kRed);
        lamp->setVisible(m_family.family == FAMILY_JOV6600);
        units->addWidget(lamp);
    }
    grid->addLayout(units, 1, 0, 1, 2);

    // Slot 0 is empty so that display numbers index the array directly, as in m_selectors and
    // m_values.
    const std::array<const char*, KEYPAD_DISPLAYS + 1> hints = {"", "Main LED Monitor", "Monitor 1", "Monitor 2",
                                                                  "Monitor 3", "Monitor 4"};
    for (int d = 1; d <= KEYPAD_DISPLAYS; ++d) {
        auto* selector = new QComboBox;
        selector->setObjectName(QStringLiteral("Monitor%1").arg(d));
        selector->setToolTip(QString::fromLatin1(hints[size_t(d)]));
        m_selectors[size_t(d)] = selector;
        m_components.append(selector);
        // Each change is handed to the cycle as that display's selection; only the main display
        // also updates the unit lamps.
        connect(selector, &QComboBox::currentIndexChanged, this, [this, d](int index) {
            m_cycle.setSelection(d, index);
            if (d == 1)
                Monitor1Change();
        });
        if (d == 1) {
            grid->addWidget(selector, 2, 0, 1, 2);
            continue;
        }
        auto* value = new platform::ValueDisplay;
        value->setObjectName(QStringLiteral("V%1").arg(d - 1));
        m_values[size_t(d)] = value;
        m_components.append(value);
        // Displays 2 to 5 take rows 3 to 6, value on the left and selector on the right.
        grid->addWidget(value, 2 + d - 1, 0);
        grid->addWidget(selector, 2 + d - 1, 1);
    }
    return box;
}

QWidget* KeypadWindow::createLamps()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->addWidget(addLamp(QStringLiteral("RUNLED"), QStringLiteral("RUN"), kGreen));
    row->addWidget(addLamp(QStringLiteral("STOPLED"), QStringLiteral("STOP"), kRed));
    row->addWidget(addLamp(QStringLiteral("FWDLED"), QStringLiteral("FWD"), kGreen));
    row->addWidget(addLamp(QStringLiteral("REVLED"), QStringLiteral("REV"), kGreen));
    row->addWidget(addLamp(QStringLiteral("FAULTLED"), QStringLiteral("FAULT"), kRed));
    if (m_family.readsPidLocation) {
        platform::Lamp* pid = addLamp(QStringLiteral("PIDLED"), QStringLiteral("PID"), kYellow);
        // Lit once here; from then on showStatus only shows or hides it.
        pid->setOn(true);
        // Its room stays in the row: the keypad opens before a pass tells whether the
        // drive's PID is on, and must not need more room once it shows.
        QSizePolicy room = pid->sizePolicy();
        room.setRetainSizeWhenHidden(true);
        pid->setSizePolicy(room);
        pid->setVisible(false);
        row->addWidget(pid);
    }
    return box;
}

QWidget* KeypadWindow::createKeys()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    // WEZ6600 gets a RESET key where JOV6600 has STOP1, and JOV6600 gets a second STOP key
    // (Image4); both STOP keys go to stopKey.
    const bool wez = m_family.family == FAMILY_WEZ6600;
    QToolButton* run = addKey(QStringLiteral("RUN1"), QStringLiteral("RUN"),
                              wez ? QStringLiteral("Run/Stop Drive") : QStringLiteral("Start Command"));
    connect(run, &QToolButton::clicked, this, [this] { m_keys.runKey(); });
    grid->addWidget(run, 0, 0);
    if (wez) {
        QToolButton* reset = addKey(QStringLiteral("Image1"), QStringLiteral("RESET"), QStringLiteral("Reset Drive"));
        connect(reset, &QToolButton::clicked, this, [this] { m_keys.resetDriveKey(); });
        grid->addWidget(reset, 0, 1);
    } else {
        QToolButton* stop = addKey(QStringLiteral("STOP1"), QStringLiteral("STOP/RESET"), QStringLiteral("Stop/Reset Command"));
        connect(stop, &QToolButton::clicked, this, [this] { m_keys.stopKey(); });
        grid->addWidget(stop, 0, 1);
        QToolButton* runStop = addKey(QStringLiteral("Image4"), QStringLiteral("STOP"), QStringLiteral("Run/Stop Command"));
        connect(runStop, &QToolButton::clicked, this, [this] { m_keys.stopKey(); });
        grid->addWidget(runStop, 1, 3);
    }
    QToolButton* jog = addKey(QStringLiteral("JOG1"), QStringLiteral("JOG"), QStringLiteral("Jog command"));
    connect(jog, &QToolButton::clicked, this, [this] { m_keys.jogKey(); });
    grid->addWidget(jog, 1, 0);
    QToolButton* rev = addKey(QStringLiteral("REV1"), QStringLiteral("FWD/REV"), QStringLiteral("Change direction command"));
    connect(rev, &QToolButton::clicked, this, [this] { m_keys.directionKey(); });
    grid->addWidget(rev, 1, 1);
    // WEZ6600's up key steps forward; JOV6600's down key does.
    QToolButton* up = addKey(QStringLiteral("UPKEY1"), QStringLiteral("\u25B2"), wez ? QStringLiteral("Main Monitor Up") : QString());
    QToolButton* down = addKey(QStringLiteral("DOWNKEY1"), QStringLiteral("\u25BC"), wez ? QStringLiteral("Main Monitor Down") : QString());
    // The same step sign means the same direction in the selector list, whichever arrow carries it
    // on each family.
    connect(up, &QToolButton::clicked, this, [this, wez] { stepMainDisplay(wez ? 1 : -1); });
    connect(down, &QToolButton::clicked, this, [this, wez] { stepMainDisplay(wez ? -1 : 1); });
    grid->addWidget(up, 0, 2);
    grid->addWidget(down, 1, 2);
    QToolButton* rst = addKey(QStringLiteral("SpeedButton1"), QStringLiteral("Rst"), QStringLiteral("Reset fault"));
    connect(rst, &QToolButton::clicked, this, [this] { m_keys.resetButton(); });
    grid->addWidget(rst, 0, 3);
    return box;
}

QWidget* KeypadWindow::createReference()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    m_knob = new platform::Knob;
    m_knob->setObjectName(QStringLiteral("FKNOB"));
    m_knob->setRange(0, 100);
    m_knob->setCaption(QStringLiteral("Hz"));
    m_components.append(m_knob);
    // Parented to the box but never placed; it still holds the maximum frequency text, 60.0 until
    // a pass or an offline open sets it.
    m_knobEnd = new QLabel(QStringLiteral("60.0"), box);
    m_knobEnd->setVisible(false);  // the knob's end label is hidden in the layout
    // Each knob move rewrites REF1 and the cycle's reference text through KeypadKeys; nothing is
    // requested until the knob is released.
    connect(m_knob, &QDial::valueChanged, this,
            [this](int position) { m_reference->setText(m_keys.knobMoved(position)); });
    connect(m_knob, &QDial::sliderPressed, this, [this] { m_keys.knobPressed(); });
    connect(m_knob, &QDial::sliderReleased, this, [this] { m_keys.knobReleased(); });
    grid->addWidget(m_knob, 0, 0, 3, 1);

    m_reference = new QLineEdit(QStringLiteral("0.0"));
    m_reference->setObjectName(QStringLiteral("REF1"));
    // Digits and points only; whether it is a number is decided when the field is left.
    m_reference->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_reference));
    m_components.append(m_reference);
    // Leaving the field or pressing Enter is what sends a typed reference on to KeypadKeys.
    connect(m_reference, &QLineEdit::editingFinished, this, &KeypadWindow::referenceEdited);
    m_referenceUnit = new QLabel(QStringLiteral("Hz"));
    m_referenceUnit->setObjectName(QStringLiteral("REFEXT"));
    m_components.append(m_referenceUnit);
    auto* field = new QHBoxLayout;
    field->addWidget(m_reference);
    field->addWidget(m_referenceUnit);
    grid->addLayout(field, 0, 1, 1, 2);

    m_referenceLabel = new QLabel(QStringLiteral("COMM. REFERENCE"));
    m_referenceLabel->setObjectName(QStringLiteral("COMMREFLABEL"));
    m_components.append(m_referenceLabel);
    m_referenceSwitch = new QPushButton(QStringLiteral("On"));
    m_referenceSwitch->setObjectName(QStringLiteral("REF_ON"));
    m_referenceSwitch->setAutoDefault(false);
    m_components.append(m_referenceSwitch);
    connect(m_referenceSwitch, &QPushButton::clicked, this, [this] { m_keys.referenceSourceSwitch(); });
    m_operationSwitch = new QPushButton(QStringLiteral("On"));
    m_operationSwitch->setObjectName(QStringLiteral("OPR_ON"));
    m_operationSwitch->setAutoDefault(false);
    m_components.append(m_operationSwitch);
    connect(m_operationSwitch, &QPushButton::clicked, this, [this] { m_keys.operationSourceSwitch(); });
    // Each lamp has an OFF label beside it that showStatus shows exactly while the lamp is off.
    platform::Lamp* cref = addLamp(QStringLiteral("CREF"), {}, kGreen);
    platform::Lamp* cseq = addLamp(QStringLiteral("CSEQ"), {}, kGreen);
    QLabel* crefOff = new QLabel(QStringLiteral("OFF"));
    crefOff->setObjectName(QStringLiteral("CREF2"));
    QLabel* cseqOff = new QLabel(QStringLiteral("OFF"));
    cseqOff->setObjectName(QStringLiteral("CSEQ2"));
    m_components << crefOff << cseqOff;
    grid->addWidget(m_referenceLabel, 1, 1);
    grid->addWidget(cref, 1, 2);
    grid->addWidget(crefOff, 1, 3);
    grid->addWidget(m_referenceSwitch, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("COMM. OPERATION")), 2, 1);
    grid->addWidget(cseq, 2, 2);
    grid->addWidget(cseqOff, 2, 3);
    grid->addWidget(m_operationSwitch, 2, 4);
    return box;
}

// ---- showing ------------------------------------------------------------------------------

void KeypadWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for run FormShow; a spontaneous show from the window system
    // leaves the keypad's state alone.
    if (!event->spontaneous())
        FormShow();
}

// Runs on each programmatic show. The setup inside the isRunning check happens only when the cycle
// has no running timer and no pass under way, so re-showing a working keypad only resets the
// comm-lost warning, the PID lamp, the fault display and the model labels.
void KeypadWindow::FormShow()
{
    m_commLostTimer.stop();
    m_commLost->setVisible(false);
    LOG_EVENT(QStringLiteral("Keypad: ACTIVATED"));
    if (QWidget* pid = component(QStringLiteral("PIDLED")))
        pid->setVisible(false);
    // The fault lamp and display stay cleared until a pass reads a code.
    showFault(0, {});
    if (m_family.family == FAMILY_WEZ6600) {
        // These labels exist only on WEZ6600, which the check above guarantees.
        static_cast<QLabel*>(component(QStringLiteral("OPRHP")))->setText(MODEL_HP_TEXT(DRIVE_FAMILY, DRIVE_SIZE));
        static_cast<QLabel*>(component(QStringLiteral("OPRPHASE")))->setText(MODEL_VOLTAGE_TEXT(DRIVE_FAMILY, DRIVE_SIZE));
    }
    if (!m_cycle.isRunning()) {
        m_referenceUnit->setText(KEYPAD_REFERENCE_RULES(m_family).unit);
        m_display->setDecimals(0);
        m_display->setValue(0);
        m_cycle.open();
        // open() decides between online and offline, so the title, the source switches and the
        // display's decimals are set from talksToDrive after it.
        const bool offline = !m_cycle.talksToDrive();
        setWindowTitle(m_family.name + (offline ? QStringLiteral(" Keypad : OFFLINE") : QStringLiteral(" Keypad : ONLINE")));
        m_referenceSwitch->setEnabled(!offline);
        m_operationSwitch->setEnabled(!offline);
        if (offline)
            m_knobEnd->setText(REFERENCE_TEXT(OFFLINE_MAX_FREQUENCY));
        else
            m_display->setDecimals(1);
        bool refilled = false;
        // Selectors are refilled with their signals blocked, so clearing and re-adding does not
        // feed back through setSelection; each then takes the selection the cycle kept.
        const bool haveSignals = m_cycle.refillSignalMapIfStale(refilled);
        if (refilled) {
            const QStringList names = m_cycle.signalNames();
            for (int d = 1; d <= KEYPAD_DISPLAYS; ++d) {
                QSignalBlocker block(m_selectors[size_t(d)]);
                m_selectors[size_t(d)]->clear();
                m_selectors[size_t(d)]->addItems(names);
                m_selectors[size_t(d)]->setCurrentIndex(m_cycle.selection(d));
            }
        } else if (!haveSignals) {
            // No monitor value qualifies: the selectors are disabled just below.
            platform::prompter().beep();
            platform::warn(QStringLiteral("No Monitor signals Available !"));
            platform::beepAndWarn(QStringLiteral("No Monitor signals available !"));
        }
        for (int d = 1; d <= KEYPAD_DISPLAYS; ++d)
            m_selectors[size_t(d)]->setEnabled(haveSignals);
        // A fresh open always starts the reference at 0.0.
        m_cycle.setReferenceText(REFERENCE_TEXT(0));
        m_reference->setText(m_cycle.referenceText());
    }
    // Runs whether or not the cycle was running, so the unit lamps match the main selector.
    Monitor1Change();
}

void KeypadWindow::Monitor1Change()
{
    // Items 1, 2 and 3 light F, H and A; U never lights because i < 3 fails for it, and item 0 or
    // any item above 3 lights none.
    const int index = m_selectors[1]->currentIndex();
    for (int i = 0; i < int(kUnitLamps.size()); ++i)
        static_cast<platform::Lamp*>(component(QString::fromLatin1(kUnitLamps[size_t(i)])))->setOn(index == i + 1 && i < 3);
}

void KeypadWindow::stepMainDisplay(int step)
{
    QComboBox* main = m_selectors[1];
    // Example with five items (last 4): from 4 going up wraps to 1, from 1 going down wraps to 4;
    // with fewer than two items nothing steps.
    const int last = main->count() - 1;
    if (last < 1)
        return;
    int index = main->currentIndex() + step;
    if (step > 0 && index > last)
        index = 1;  // "NOT USED" is skipped
    if (step < 0 && index < 1)
        index = last;
    main->setCurrentIndex(index);
}

// ---- what the passes read -----------------------------------------------------------------

void KeypadWindow::showCommLost(bool lost)
{
    // A loss starts the blink; its end stops it and hides the warning, whatever phase the blink
    // was in.
    if (lost) {
        m_commLostTimer.start();
    } else {
        m_commLostTimer.stop();
        m_commLost->setVisible(false);
    }
}

void KeypadWindow::showOffline()
{
    // The switches stay disabled because without a port no source change can be sent.
    setWindowTitle(m_family.name + QStringLiteral(" Keypad : OFFLINE"));
    showCommLost(false);  // the port's own message says it; nothing blinks on without a line
    m_referenceSwitch->setEnabled(false);
    m_operationSwitch->setEnabled(false);
}

void KeypadWindow::showFault(int code, const FaultText& text)
{
    // Code 0 hides the fault frame and empties its labels, which brings DISPLAY1 back in the
    // shared stacked cell.
    static_cast<platform::Lamp*>(component(QStringLiteral("FAULTLED")))->setOn(code != 0);
    m_faultDisplay->setVisible(code != 0);
    m_display->setVisible(code == 0);
    m_faultCode->setText(code != 0 ? text.display : QString());
    m_faultText->setText(code != 0 ? text.description : QString());
    m_faultText2->setText(code != 0 ? text.secondLine : QString());
}

void KeypadWindow::showStatus(const KeypadStatus& status, bool pidMode)
{
    const auto lamp = [this](const char* name) { return static_cast<platform::Lamp*>(component(QString::fromLatin1(name))); };
    lamp("CSEQ")->setOn(status.operationSerial);
    component(QStringLiteral("CSEQ2"))->setVisible(!status.operationSerial);
    lamp("CREF")->setOn(status.referenceSerial);
    component(QStringLiteral("CREF2"))->setVisible(!status.referenceSerial);
    lamp("FWDLED")->setOn(status.forward);
    lamp("REVLED")->setOn(!status.forward);
    // RUN and STOP change only when the status decodes a definite state, so accelerating or
    // decelerating leaves both lamps as they were.
    if (status.running) {
        lamp("RUNLED")->setOn(*status.running);
        lamp("STOPLED")->setOn(!*status.running);
    }
    // Under PID mode, on a family that reads the PID location, the reference switch becomes a
    // disabled PID label; otherwise it is re-enabled with its On/Off text.
    const bool pid = m_family.readsPidLocation && pidMode;
    if (QWidget* pidLamp = component(QStringLiteral("PIDLED")))
        pidLamp->setVisible(pid);
    if (pid) {
        m_referenceSwitch->setText(QStringLiteral("PID"));
        m_referenceSwitch->setEnabled(false);
        m_referenceLabel->setText(QStringLiteral("PID SET-POINT"));
    } else {
        m_referenceSwitch->setText(status.referenceSerial ? QStringLiteral("Off") : QStringLiteral("On"));
        m_referenceSwitch->setEnabled(true);
        m_referenceLabel->setText(QStringLiteral("COMM. REFERENCE"));
    }
    // The switch names the action it will take: Off while serial operation is on.
    m_operationSwitch->setText(status.operationSerial ? QStringLiteral("Off") : QStringLiteral("On"));
}

void KeypadWindow::showReading(const KeypadReading& reading)
{
    // Display 1 is the main readout, which has no unit; 2 to 5 go to V1 to V4 with the reading's
    // unit.
    if (reading.display == 1) {
        m_display->setDecimals(reading.decimals);
        m_display->setValue(reading.value);
        return;
    }
    platform::ValueDisplay* v = m_values[size_t(reading.display)];
    v->setDecimals(reading.decimals);
    v->setUnitText(reading.unit);
    v->setValue(reading.value);
}

void KeypadWindow::setKeyBusy(KeypadRequest request, bool busy)
{
    // Only Run, Jog, Stop and Direction mark a key. WEZ6600 marks none for Stop, and only
    // JOV6600's keys also take the pressed look.
    const char* name = nullptr;
    switch (request) {
    case KeypadRequest::Run: name = "RUN1"; break;
    case KeypadRequest::Jog: name = "JOG1"; break;
    case KeypadRequest::Stop: name = m_family.family == FAMILY_WEZ6600 ? nullptr : "STOP1"; break;
    case KeypadRequest::Direction: name = "REV1"; break;
    default: break;
    }
    if (QWidget* key = name ? component(QString::fromLatin1(name)) : nullptr) {
        key->setEnabled(!busy);
        if (auto* button = qobject_cast<QToolButton*>(key); button && m_family.family == FAMILY_JOV6600)
            button->setDown(busy);  // the pressed look
    }
}

void KeypadWindow::referenceEdited()
{
    const QString typed = m_reference->text();
    // Leaving the field with the cycle's own text, unedited, does nothing, so no question is asked
    // again.
    if (typed == m_cycle.referenceText() && !m_reference->isModified())
        return;
    m_reference->setModified(false);
    const int position = m_keys.referenceEntered(typed);
    // The field shows the cycle's text afterwards, both when the entry was taken and when it was
    // refused.
    m_reference->setText(m_cycle.referenceText());
    if (position >= 0) {
        // Moving the knob writes its own rounding into the field; the typed number stands.
        const QString sent = m_cycle.referenceText();
        // Setting the knob fires valueChanged and knobMoved, which replace the text with the
        // knob's rounding: 12.5 of 60.0 puts the knob at 21, which reads back as 12.6, so the sent
        // text is put back after.
        m_knob->setValue(position);
        m_cycle.setReferenceText(sent);
        m_reference->setText(sent);
    }
}

// ---- closing ------------------------------------------------------------------------------

void KeypadWindow::ExitClick()
{
    // Only a true from exitRequested closes; the cycle's closing flag and the global retry count
    // are set before close() so that the close sees them.
    if (!m_keys.exitRequested())
        return;
    m_cycle.KEYPAD_CLOSING = true;
    RETRY_COUNT = 3;
    close();
}

void KeypadWindow::closeEvent(QCloseEvent* event)
{
    // Closing never asks: only Exit offers to go back to remote control.
    m_cycle.close();
    // After the cycle is closed, which sends any pending STOP first, the blink stops and the
    // dialog ends as accepted.
    m_commLostTimer.stop();
    event->accept();
    done(QDialog::Accepted);
}

KeypadWindows createKeypadWindows(QWidget* parent)
{
    KeypadWindows w;
    // Operator holds the JOV6600 window and Operator2 the WEZ6600 one, both owned by the given
    // parent.
    w.Operator = new KeypadWindow(keypadFamily(FAMILY_JOV6600), parent);
    w.Operator2 = new KeypadWindow(keypadFamily(FAMILY_WEZ6600), parent);
    return w;
}
