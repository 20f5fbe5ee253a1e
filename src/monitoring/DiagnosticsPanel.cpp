/*
 * Builds a status and fault diagnosis dialog for one drive family from its StatusFamily
 * description: status lamps, signal rows, fault records, an elapsed-time meter when the family has
 * one, and a tool bar of commands. A StatusLoop member does the polling: Start and Stop go to it,
 * its roundCompleted hands a StatusDisplay that SHOW_STATUS copies into the widgets and keeps for
 * the report, and pollingChanged sets the comm LED and which commands may be used. Value labels
 * are made through addLabel and found again through label() by object name, so the names given in
 * the create methods are the ones SHOW_STATUS looks up. Print choices are kept per family beyond
 * the window's life.
 */
#include "monitoring/DiagnosticsPanel.h"

#include "model/EventLog.h"
#include "model/vardrive.h"
#include "monitoring/KeypadHost.h"
#include "monitoring/LineTurns.h"
#include "monitoring/ReportNotes.h"
#include "monitoring/StatusReport.h"
#include "platform/FormScaling.h"
#include "platform/WholeCommands.h"
#include "platform/Prompter.h"
#include "platform/instruments/Lamp.h"
#include "reports/PrintSeam.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using platform::Button;
using platform::PromptKind;

namespace {

const QColor kGreen(0, 220, 0), kRed(230, 0, 0), kYellow(250, 210, 0);

// Ties a StatusLamp to the caption and object name of its lamp and to its colour; the lamp value
// indexes m_lamps.
struct LampDefinition {
    StatusLamp lamp;
    const char* name;
    QColor colour;
};
// Listed in the order the lamps stand in their column.
const std::array<LampDefinition, STATUS_LAMPS> kLamps = {{
    {StatusLamp::Ready, "READY", kGreen},
    {StatusLamp::Fault, "FAULT", kRed},
    {StatusLamp::Run, "RUN", kGreen},
    {StatusLamp::Stop, "STOP", kRed},
    {StatusLamp::Jog, "JOG", kYellow},
    {StatusLamp::Forward, "FWD", kGreen},
    {StatusLamp::Reverse, "REV", kGreen},
}};

// The highest register value: values shown take no more room than it does.
constexpr double kHighestWord = 65535;

// Object names of the four elapsed labels; createElapsed places entry i and SHOW_STATUS fills
// display.elapsed[i] into the label of the same name.
const std::array<const char*, 4> kElapsedNames = {"RUN_DAY", "RUN_MIN", "PWR_DAY", "PWR_MIN"};

// The fault labels of row n: the active fault, then the records.
QString codeLabel(int family, int n)
{
    if (n == 0)
        return QStringLiteral("FLTCODE");
    // WEZ6600 numbers its records from 0: row 1 gives FLT0 there and FLT1 for other families.
    return QStringLiteral("FLT%1").arg(family == FAMILY_WEZ6600 ? n - 1 : n);
}
QString descriptionLabel(int family, int n)
{
    if (n == 0)
        return QStringLiteral("FLTDES");
    // Numbered as in codeLabel: row 2 gives FLTDES1 for WEZ6600 and FLTDES2 otherwise.
    return QStringLiteral("FLTDES%1").arg(family == FAMILY_WEZ6600 ? n - 1 : n);
}

// A label that keeps the room of `widest` whatever it shows: the window takes its width
// as it opens, and a value that arrives later squeezes nothing.
void keepRoomFor(QLabel* label, const QString& widest)
{
    const QString shown = label->text();
    label->setText(widest);
    // The minimum width is that of the widest text; the text shown before is then put back.
    label->setMinimumWidth(label->minimumSizeHint().width());
    label->setText(shown);
}

// The print choices of the family's window. The window dies at each closing; what was
// chosen in it stays until chosen again, as in the monitor panels, which live for the run.
reports::PrintSettings& keptPrintSettings(int family)
{
    // Made on the first call and kept for the program's run; every family but WEZ6600 shares slot
    // 0.
    static std::array<reports::PrintSettings, 2> kept;  // JOV6600, WEZ6600
    return kept[family == FAMILY_WEZ6600 ? 1 : 0];
}

}  // namespace

DiagnosticsPanel::DiagnosticsPanel(const StatusFamily& family, QWidget* parent)
    : QDialog(parent), printSettings(keptPrintSettings(family.family)), m_family(family), m_loop(family)
{
    setObjectName(family.family == FAMILY_WEZ6600 ? QStringLiteral("TStatFault2") : QStringLiteral("TStatFault"));
    setWindowTitle(family.name + QStringLiteral(" Status and Fault Diagnoses"));
    // Closing does not delete the dialog.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* bar = new QToolBar;
    auto* layout = new QVBoxLayout(this);
    // As the layout's menu bar, the tool bar stands above all the boxes.
    layout->setMenuBar(bar);
    // Made through addCommand, so command() finds each by this caption; FormShow and
    // pollingChanged use the same captions.
    connect(addCommand(QStringLiteral("Start")), &QAction::triggered, this, &DiagnosticsPanel::StartStatClick);
    connect(addCommand(QStringLiteral("Stop")), &QAction::triggered, this, &DiagnosticsPanel::STOPBClick);
    connect(addCommand(QStringLiteral("Printer setup")), &QAction::triggered, this,
            [this] { reports::PRINTER_SETUP(printSettings); });
    connect(addCommand(QStringLiteral("Print report")), &QAction::triggered, this, &DiagnosticsPanel::PrintBClick);
    connect(addCommand(QStringLiteral("Demo mode")), &QAction::triggered, this, &DiagnosticsPanel::DemoModeClick);
    connect(addCommand(QStringLiteral("Keypad")), &QAction::triggered, this, &DiagnosticsPanel::DigitalOperator1Click);
    connect(addCommand(QStringLiteral("Exit")), &QAction::triggered, this, &DiagnosticsPanel::CloseBClick);
    connect(addCommand(QStringLiteral("Help")), &QAction::triggered, this,
            [this] { emit helpRequested(QStringLiteral("StatusandDiagnosticsPanel")); });
    // The tool bar shows the commands in the order they were made.
    for (QAction* a : std::as_const(m_commands))
        bar->addAction(a);

    auto* top = new QHBoxLayout;
    top->addWidget(createLamps());
    top->addWidget(createSignals(), 1);
    layout->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(createFaults(), 1);
    // Without elapsed steps the family gets no elapsed box and no elapsed labels.
    if (!family.elapsedSteps.isEmpty())
        bottom->addWidget(createElapsed());
    layout->addLayout(bottom);

    // Each completed polling round refreshes all the shown values.
    connect(&m_loop, &StatusLoop::roundCompleted, this, &DiagnosticsPanel::SHOW_STATUS);
    connect(&m_loop, &StatusLoop::pollingChanged, this, &DiagnosticsPanel::pollingChanged);
    connect(&m_loop, &StatusLoop::keypadWanted, this, &DiagnosticsPanel::showKeypad);
    platform::OPEN_WIDE_FOR_TOOL_BAR(this, bar);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
}

// The action is owned by the panel and recorded for command().
QAction* DiagnosticsPanel::addCommand(const QString& caption)
{
    auto* a = new QAction(caption, this);
    m_commands.append(a);
    return a;
}

QAction* DiagnosticsPanel::command(const QString& caption) const
{
    // Matches the whole caption; returns nullptr when none has it.
    for (QAction* a : m_commands)
        if (a->text() == caption)
            return a;
    return nullptr;
}

// The object name is the key label() searches for.
QLabel* DiagnosticsPanel::addLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    m_labels.append(l);
    return l;
}

QLabel* DiagnosticsPanel::label(const QString& name) const
{
    // Linear search over every label made through addLabel; nullptr when the name is absent.
    for (QLabel* l : m_labels)
        if (l->objectName() == name)
            return l;
    return nullptr;
}

QWidget* DiagnosticsPanel::createLamps()
{
    auto* box = new QGroupBox(QStringLiteral("Drive Status"));
    auto* column = new QVBoxLayout(box);
    for (const LampDefinition& d : kLamps) {
        auto* lamp = new platform::Lamp(d.colour);
        lamp->setObjectName(QString::fromLatin1(d.name));
        lamp->setCaption(QString::fromLatin1(d.name));
        // Stored at the index of the lamp's StatusLamp value, which SHOW_STATUS uses to reach it.
        m_lamps[size_t(d.lamp)] = lamp;
        column->addWidget(lamp);
    }
    auto* comm = new QHBoxLayout;
    comm->addWidget(new QLabel(QStringLiteral("Comm. Status:")));
    // Shows whether the loop is polling; pollingChanged lights it and makes it blink.
    m_commLed = new platform::Lamp(kGreen);
    m_commLed->setObjectName(QStringLiteral("COMMLED"));
    comm->addWidget(m_commLed);
    column->addLayout(comm);
    return box;
}

QWidget* DiagnosticsPanel::createSignals()
{
    auto* box = new QGroupBox(QStringLiteral("Drive Signals"));
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < m_family.signalRows.size(); ++i) {
        const StatusSignal& s = m_family.signalRows[i];
        // Captions are kept in m_signalCaptions because PrintBClick prints their texts.
        QLabel* caption = addLabel(QStringLiteral("M%1").arg(i + 1), QString::fromLatin1(s.caption));
        m_signalCaptions.append(caption);
        QLabel* unit = addLabel(QStringLiteral("UNIT%1").arg(i + 1), QString::fromLatin1(s.unit));
        m_signalUnits.append(unit);
        grid->addWidget(caption, i, 0);
        // Value labels are named U with a two-digit row number: row 0 gives U01, row 11 gives U12,
        // as SHOW_STATUS builds them.
        QLabel* value = addLabel(QStringLiteral("U%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // Room for 65535 shown in this row's mode.
        keepRoomFor(value, FORMAT_SCALED(s.mode, kHighestWord));
        // The label fills its column, so that values of rows with other decimals start
        // where the others do.
        grid->addWidget(value, i, 1);
        grid->addWidget(unit, i, 2);
    }
    return box;
}

QWidget* DiagnosticsPanel::createFaults()
{
    auto* box = new QGroupBox(QStringLiteral("Fault Records"));
    auto* grid = new QGridLayout(box);
    m_errorLed = new platform::Lamp(kRed);
    m_errorLed->setObjectName(QStringLiteral("ERRLED"));
    m_errorLed->setToolTip(QStringLiteral("Active fault"));
    // Row 0 is the active fault, then one row per fault record of the family.
    const int f = m_family.family;
    const QString active = f == FAMILY_WEZ6600 ? QStringLiteral("Active Fault")
                                               : QStringLiteral("Present Fault / Most Recent Fault");
    QStringList captions{active};
    for (const StatusFaultRecord& r : m_family.faultRecords)
        captions.append(QString::fromLatin1(r.caption));
    // Measured with the box's font, so the room kept fits the texts in that font.
    const FaultText widest = WIDEST_FAULT_TEXT(f, box->fontMetrics());
    for (int n = 0; n < captions.size(); ++n) {
        grid->addWidget(new QLabel(captions[n]), n, 0);
        // Shows a dash until the first round fills it.
        QLabel* code = addLabel(codeLabel(f, n), QStringLiteral("-"));
        keepRoomFor(code, widest.display);
        grid->addWidget(code, n, 1);
        QLabel* description = addLabel(descriptionLabel(f, n), QStringLiteral("-"));
        keepRoomFor(description, widest.description);
        grid->addWidget(description, n, 2);
    }
    // Beside the active fault's row.
    grid->addWidget(m_errorLed, 0, 3);
    return box;
}

QWidget* DiagnosticsPanel::createElapsed()
{
    auto* box = new QGroupBox(QStringLiteral("Elapsed Time Meter"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("During Run")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("During Power On")), 1, 0);
    // Entry i goes to row i / 2 and column 1 + (i % 2) * 2: i = 0 to row 0 column 1, i = 3 to row
    // 1 column 3; its unit stands one column to the right.
    for (int i = 0; i < 4; ++i) {
        QLabel* value = addLabel(QString::fromLatin1(kElapsedNames[size_t(i)]));
        // Room for 65535 in mode 0.
        keepRoomFor(value, FORMAT_SCALED(0, kHighestWord));
        grid->addWidget(value, i / 2, 1 + (i % 2) * 2, Qt::AlignRight);
        grid->addWidget(new QLabel(i % 2 == 0 ? QStringLiteral("Day(s)") : QStringLiteral("Min.")), i / 2, 2 + (i % 2) * 2);
    }
    return box;
}

// ---- showing ------------------------------------------------------------------------------

void DiagnosticsPanel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show asked for by the program, not one from the window system, runs FormShow.
    if (!event->spontaneous())
        FormShow();
}

void DiagnosticsPanel::FormShow()
{
    // Cleared on each showing, so a flag left set before allows printing again.
    STATUS_PREVIEW_OPEN = false;
    LOG_EVENT(QStringLiteral("Status and Fault Diagnoses: ACTIVATED"));
    // Keypad stays disabled until pollingChanged reports polling.
    command(QStringLiteral("Keypad"))->setEnabled(false);
    // The line's turns are reset only while no keypad is open.
    if (!lineTurns().KEYPAD_OPEN())
        lineTurns().reset();
    // Offline in the title when the port is not online or the panel is offline; Start stays usable
    // in the first case and Demo mode only in the second.
    const bool offline = !PORT_ONLINE || PANEL_OFFLINE;
    setWindowTitle(m_family.name + (offline ? QStringLiteral(" Status and Fault Diagnoses : OFFLINE")
                                            : QStringLiteral(" Status and Fault Diagnoses : ONLINE")));
    command(QStringLiteral("Start"))->setEnabled(!PANEL_OFFLINE);
    command(QStringLiteral("Stop"))->setEnabled(false);
    command(QStringLiteral("Demo mode"))->setEnabled(PANEL_OFFLINE);
    m_commLed->setOn(false);
}

void DiagnosticsPanel::SHOW_STATUS(const StatusDisplay& display)
{
    // Kept for the report, which prints the last round shown.
    m_shown = display;
    for (const LampDefinition& d : kLamps) {
        const LampState& s = display.lamp(d.lamp);
        m_lamps[size_t(d.lamp)]->setOn(s.on);
        m_lamps[size_t(d.lamp)]->setBlinking(s.blinking);
    }
    m_errorLed->setOn(display.errorLed);
    // Each value label is found by the same U-name createSignals gave it.
    for (int i = 0; i < display.signalTexts.size(); ++i)
        label(QStringLiteral("U%1").arg(i + 1, 2, 10, QLatin1Char('0')))->setText(display.signalTexts[i]);
    for (int n = 0; n < display.faults.size(); ++n) {
        label(codeLabel(m_family.family, n))->setText(display.faults[n].code);
        label(descriptionLabel(m_family.family, n))->setText(display.faults[n].description);
    }
    // At most four elapsed values, one per elapsed label.
    for (int i = 0; i < display.elapsed.size() && i < 4; ++i)
        label(QString::fromLatin1(kElapsedNames[size_t(i)]))->setText(display.elapsed[i]);
}

void DiagnosticsPanel::pollingChanged(bool polling)
{
    m_commLed->setOn(polling);
    m_commLed->setBlinking(polling);
    // Start only while not polling and not offline; Stop and Keypad only while polling.
    command(QStringLiteral("Start"))->setEnabled(!polling && !PANEL_OFFLINE);
    command(QStringLiteral("Stop"))->setEnabled(polling);
    command(QStringLiteral("Keypad"))->setEnabled(polling);
}

// ---- commands -----------------------------------------------------------------------------

void DiagnosticsPanel::StartStatClick()
{
    m_loop.start();
}

void DiagnosticsPanel::STOPBClick()
{
    m_loop.requestStop();
}

void DiagnosticsPanel::CloseBClick()
{
    // Only Exit clears the keypad request; the close box does not.
    m_loop.STATUS_KEYPAD_REQUEST = false;
    close();
}

void DiagnosticsPanel::closeEvent(QCloseEvent* event)
{
    // Closing always stops the polling, turns off every lamp's blinking and closes an open keypad,
    // and it is never refused.
    m_loop.requestStop();
    for (platform::Lamp* lamp : m_lamps)
        lamp->setBlinking(false);
    if (lineTurns().KEYPAD_OPEN())
        if (KeypadHost* host = keypadHost())
            host->closeKeypad();
    event->accept();
    // Ends the modal loop with Accepted.
    done(QDialog::Accepted);
}

void DiagnosticsPanel::DemoModeClick()
{
    QAction* demo = command(QStringLiteral("Demo mode"));
    // Disabled while demoRound runs, so it cannot be clicked again meanwhile.
    demo->setEnabled(false);
    m_loop.demoRound();
    demo->setEnabled(true);
}

void DiagnosticsPanel::showKeypad()
{
    if (KeypadHost* host = keypadHost())
        host->showKeypad(m_family.family);
}

void DiagnosticsPanel::DigitalOperator1Click()
{
    KeypadHost* host = keypadHost();
    if (!host || !host->keypadAvailable(m_family.family))
        return;
    // What the button does comes from lineTurns, given whether the loop polls and whether a keypad
    // request is pending.
    switch (lineTurns().keypadButton(m_loop.polling(), m_loop.STATUS_KEYPAD_REQUEST)) {
    case LineTurns::KeypadButton::ConfirmThenBringToFront:
        if (host->confirmKeypadWarning())
            host->bringKeypadToFront(m_family.family);
        break;
    // Nothing is done here in this case.
    case LineTurns::KeypadButton::RequestAtHandOff:
        break;
    case LineTurns::KeypadButton::ConfirmThenOpen:
        if (host->confirmKeypadWarning()) {
            // The line's turn goes to the keypad before the keypad is shown.
            lineTurns().giveTurnToKeypad();
            host->showKeypad(m_family.family);
        }
        break;
    }
}

void DiagnosticsPanel::PrintBClick()
{
    if (!reports::PRINTER_READY_OR_CHOSEN(
            printSettings,
            QStringLiteral("The printer you are trying to use is currently not available.\rSelect available "
                           "printer in the next window and press \"Print\" button again.")))
        return;
    // Only one preview at a time.
    if (STATUS_PREVIEW_OPEN) {
        platform::ask(PromptKind::Information, QStringLiteral("Close print preview window first!\r\rIf the preview "
                                                              "window is not visible try moving the status window."));
        return;
    }
    // Polling is stopped before the report is put together.
    m_loop.requestStop();
    StatusReportContent content;
    if (platform::ask(PromptKind::Confirmation, QStringLiteral("Add user information to status read-out report?"),
                      Button::Yes | Button::No) == Button::Yes)
        if (ReportNotes* notes = reportNotes())
            content.notes = notes->askNotes();
    // The report uses the last round shown, not a new reading; only the first printedSignals
    // captions are printed.
    content.display = m_shown;
    for (int i = 0; i < m_family.printedSignals; ++i)
        content.signalCaptions.append(m_signalCaptions[i]->text());
    content.signalValues = STATUS_REPORT_VALUES(m_family, m_shown);
    content.printed = QDateTime::currentDateTime();
    // The flag is set for the whole preview call, so a print pressed meanwhile is refused.
    STATUS_PREVIEW_OPEN = true;
    reports::reportPrinter().preview(STATUS_REPORT(m_family, content), printSettings);
    STATUS_PREVIEW_OPEN = false;
}
