/*
 * Polls the status panel one register per pass, each pass started by a single-shot timer, taking
 * turns on the shared line with the keypad through lineTurns(). start resets the step and the
 * values and schedules the first pass. Each runPass reads the register for STATUS_STEP and emits
 * stepRead; after step 17 it also emits roundCompleted with SHOW_STATUS. A stop request, a failed
 * read or going offline ends in finish.
 */
#include "monitoring/StatusLoop.h"

#include "link/PortControl.h"
#include "link/Requests.h"
#include "model/vardrive.h"
#include "monitoring/KeypadHost.h"
#include "monitoring/LineTurns.h"
#include "platform/Prompter.h"

#include <QRandomGenerator>

const QString STATUS_COMMUNICATION_FAILED = QStringLiteral("Communication failed no Status Report Available");

namespace {
constexpr int kLineBusyRetryMs = 5;
}

StatusLoop::StatusLoop(const StatusFamily& family, QObject* parent) : QObject(parent), m_family(family)
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &StatusLoop::runPass);
    // Only turn 1, the panel's, restarts passes, so the keypad handing the line back is what
    // resumes polling.
    connect(&lineTurns(), &LineTurns::turnChanged, this, [this](int turn) {
        if (turn == 1)
            schedule();
    });
    connect(&lineTurns(), &LineTurns::lineFreed, this, &StatusLoop::schedule);
    connect(&linkStatus(), &LinkStatus::onlineChanged, this, [this](bool online) {
        if (!online && m_polling)
            requestStop();
    });
}

void StatusLoop::start()
{
    if (m_polling)
        return;
    if (NETWORK_NOT_SCANNED()) {
        platform::ask(platform::PromptKind::Information, QStringLiteral("Please scan network first !"));
        return;
    }
    STATUS_STOP_REQUEST = false;
    m_polling = true;
    lineTurns().statusStarted();
    // With the keypad already open, the first turn goes to it, and passes read nothing until turn
    // 1 comes back.
    if (lineTurns().KEYPAD_OPEN())
        lineTurns().giveTurnToKeypad();
    STATUS_STEP = 0;
    STATUS_VALUES.fill(0);
    emit pollingChanged(true);
    schedule();
}

void StatusLoop::requestStop()
{
    STATUS_STOP_REQUEST = true;
    // While a pass runs, only the flag is set; runPass checks it after the read and finishes
    // there.
    if (m_polling && !m_inPass)
        finish();
}

void StatusLoop::schedule()
{
    // At most one pass is pending at a time: an active timer or a running pass makes this do
    // nothing.
    if (m_polling && !m_inPass && !m_next.isActive())
        m_next.start(0);
}

void StatusLoop::runPass()
{
    if (!m_polling || m_inPass)
        return;
    if (STATUS_STOP_REQUEST) {
        finish();
        return;
    }
    if (!lineTurns().lineFree()) {
        m_next.start(kLineBusyRetryMs);  // a request outside the turns: its end is near
        return;
    }
    bool failed = false;
    m_inPass = true;
    if (lineTurns().PANEL_BUS_TURN() == 1) {
        LineTurns::Use use(lineTurns());
        // The step advances before the read, so steps run 1 to 17 and index registers[1..17]. A
        // failed read leaves the step advanced, and start resets it.
        ++STATUS_STEP;
        quint16 value = 0;
        failed = !READ_REGISTER(quint8(SLAVE_ADDRESS), m_family.registers[size_t(STATUS_STEP)], value);
        if (!failed) {
            STATUS_VALUES[size_t(STATUS_STEP)] = value;
            emit stepRead(STATUS_STEP);
            if (STATUS_STEP >= STATUS_STEPS) {
                ++m_rounds;
                emit roundCompleted(SHOW_STATUS(m_family, STATUS_VALUES));
            }
        }
    }
    m_inPass = false;
    if (failed) {
        // A stop asked for during the failed read ends polling without the warning.
        const bool quiet = STATUS_STOP_REQUEST;
        finish();
        if (!quiet)
            platform::beepAndWarn(STATUS_COMMUNICATION_FAILED);
        return;
    }
    if (STATUS_STOP_REQUEST) {
        finish();
        return;
    }
    KeypadHost* host = keypadHost();
    const auto confirm = [host] { return host && host->confirmKeypadWarning(); };
    // The hand-off may ask for confirmation through the keypad host; with no host, the
    // confirmation is false.
    if (lineTurns().handOff(STATUS_KEYPAD_REQUEST, confirm))
        emit keypadWanted();
    // Wrapping after stepRead and roundCompleted makes the next pass begin a new round at step 1.
    if (STATUS_STEP >= STATUS_STEPS)
        STATUS_STEP = 0;
    if (lineTurns().PANEL_BUS_TURN() == 1)
        schedule();
    // Otherwise the keypad has the turn; its return schedules the next read.
}

void StatusLoop::finish()
{
    m_next.stop();
    m_polling = false;
    STATUS_KEYPAD_REQUEST = false;
    lineTurns().statusStopped();
    emit pollingChanged(false);
    emit finished();
}

void StatusLoop::demoRound()
{
    // bounded(255) gives 0 to 254. Polling state and STATUS_STEP are left as they are.
    for (int step = 1; step <= STATUS_STEPS; ++step)
        STATUS_VALUES[size_t(step)] = quint16(QRandomGenerator::global()->bounded(255));
    emit roundCompleted(SHOW_STATUS(m_family, STATUS_VALUES));
}
