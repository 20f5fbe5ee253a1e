/*
 * Keeps every OwedStop in one shared list and decides, for each stop still owed, whether the drive
 * now on the line is the drive it is owed to. A stop records the drive and the port opening when
 * it is owed; mayGo holds only while that opening lasts. When the link comes online or recognises
 * a drive, OwedStops has every waiting stop judge it: the same drive rebinds the stop to the
 * current opening and emits driveFound, while another drive, or one never read, gives the stop up.
 * Warnings go into a queue and are shown by a zero-delay timer once no box is open, and
 * identification retries every 100 ms until the line is free.
 */
#include "monitoring/OwedStops.h"

#include "link/CommBusy.h"
#include "link/PortControl.h"
#include "model/EventLog.h"
#include "model/vardrive.h"
#include "monitoring/LineTurns.h"
#include "platform/Prompter.h"

#include <utility>

namespace {

constexpr int kLineBusyRetryMs = 100;
constexpr int kBoxOpenRetryMs = 100;

QString logLine(QString text)
{
    // Turns CR into a space so that each event-log entry stays on one line; the text queued for
    // the warning box keeps its line breaks.
    return text.replace(u'\r', u' ');
}

}  // namespace

// ---- one stop ---------------------------------------------------------------------------

OwedStop::OwedStop(OwedStopTexts texts, QObject* parent) : QObject(parent), m_texts(std::move(texts))
{
    // Each stop adds itself to the shared list when it is built and removes itself when destroyed,
    // so OwedStops only ever walks live stops.
    owedStops().m_stops.append(this);
}

OwedStop::~OwedStop()
{
    owedStops().m_stops.removeAll(this);
}

void OwedStop::owe()
{
    // A second owe while the stop is owed keeps the drive it was first bound to.
    if (m_owed)
        return;
    m_owed = true;
    // While a follow-up is owed, the stop stays with the follow-up's drive and port opening
    // instead of reading the line again.
    if (m_followUp)
        return;
    m_drive = DRIVE_ON_LINE();
    m_portSession = PORT_SESSION();
    // Cleared so that the first failed identification under any opening is told.
    m_toldNotFound = -1;
}

void OwedStop::stopTaken()
{
    m_owed = false;
    // A follow-up is owed only when the texts name one; an empty follow-up text ends the matter
    // here.
    m_followUp = !m_texts.followUp.isEmpty();
}

void OwedStop::settle()
{
    m_owed = m_followUp = false;
}

void OwedStop::missed()
{
    // The stop then fails mayGo and counts as waiting, so it is judged again before anything more
    // is sent.
    if (bound())
        m_portSession = 0;  // no opening of the port has that number
}

bool OwedStop::mayGo() const
{
    // For example, a stop bound under opening 3 cannot go once the port has been reopened as
    // opening 4, until judge rebinds it.
    return bound() && PORT_OPEN && m_portSession == PORT_SESSION();
}

bool OwedStop::mayBeJudged() const
{
    return waitsForItsDrive() && PORT_OPEN && !PORT_UNDER_TEST();
}

QString OwedStop::what() const
{
    // While the stop itself is owed, messages name the stop; after stopTaken they name the
    // follow-up.
    return m_owed ? m_texts.stop : m_texts.followUp;
}

QString OwedStop::owedToText() const
{
    const QString text = QStringLiteral("the ") + DRIVE_ON_LINE_TEXT(m_drive);
    return m_owed ? text + QStringLiteral(", whose motor may still be running") : text;
}

QString OwedStop::neverReadText() const
{
    QString text = m_texts.lead + what() +
                   QStringLiteral(" was not sent: the program had not read which drive it is owed to (") +
                   DRIVE_PLACE_TEXT(m_drive) + QStringLiteral("), so it cannot tell that drive on the line.");
    if (m_owed)
        text += QStringLiteral("\rStop that drive by hand!");
    if (!m_texts.check.isEmpty())
        text += u'\r' + m_texts.check;
    return text;
}

// A drive never read can never be told apart from another one: whatever is found, it is
// given up.
bool OwedStop::readyToJudge()
{
    if (!mayBeJudged())
        return false;
    if (m_drive.read())
        return true;
    giveUp(neverReadText(), true);
    return false;
}

void OwedStop::judge(const DriveOnLine& found)
{
    if (!readyToJudge())
        return;
    // The drive matches, so the stop is bound to the current opening and may go at once.
    if (IS_SAME_DRIVE(m_drive, found)) {
        m_portSession = PORT_SESSION();
        m_toldNotFound = -1;  // should it fall silent again, that is told again
        emit driveFound();
        return;
    }
    QString text = m_texts.lead + what() + QStringLiteral(" was not sent because another drive is connected: ") +
                   DRIVE_ON_LINE_TEXT(found) + QStringLiteral("!\rIt is owed to ") + owedToText() + u'.';
    if (!m_texts.check.isEmpty())
        text += u'\r' + m_texts.check;
    // Any other drive ends the stop: it is logged, driveFound is never emitted, and the user is
    // warned.
    giveUp(text, true);
}

void OwedStop::tellNotFound(const DriveReading& reading)
{
    if (!readyToJudge())
        return;
    // Records the current opening and skips the message if it was already told under that opening.
    // For example, the first failure under opening 5 is told, a second failure under 5 is skipped,
    // and a failure after reopening as 6 is told again.
    if (std::exchange(m_toldNotFound, PORT_SESSION()) == PORT_SESSION())
        return;
    const QString text = m_texts.lead + what() + QStringLiteral(" is still owed to ") + owedToText() +
                         QStringLiteral(": ") + DRIVE_READING_TEXT(reading) +
                         QStringLiteral(". It is sent once the program recognises that drive on the line "
                                        "(a drive scan, or going ONLINE again).");
    LOG_EVENT(logLine(text));
    owedStops().tell(text);
}

QString OwedStop::endQuestion() const
{
    return m_texts.lead + what() + QStringLiteral(" is still owed to ") + owedToText() +
           QStringLiteral(".\r\rEnd the program and give up ") + what() + u'?';
}

void OwedStop::giveUpAtEnd()
{
    // Only a stop that is still bound is given up here; it is logged but not shown, because the
    // program is ending.
    if (bound())
        giveUp(m_texts.lead + what() + QStringLiteral(" owed to the ") + DRIVE_ON_LINE_TEXT(m_drive) +
                   QStringLiteral(" was given up: the program ended."),
               false);
}

void OwedStop::giveUp(const QString& message, bool tell)
{
    // Both flags are cleared before givenUp is emitted, so that handlers already see the stop as
    // unbound.
    m_owed = m_followUp = false;
    LOG_EVENT(logLine(message));
    emit givenUp();
    if (tell)
        owedStops().tell(message);
}

// ---- all of them ------------------------------------------------------------------------

OwedStops::OwedStops()
{
    m_identify.setSingleShot(true);
    // Both timers are single-shot and are restarted by hand for each retry.
    connect(&m_identify, &QTimer::timeout, this, &OwedStops::identifyWhenLineFree);
    m_tell.setSingleShot(true);
    connect(&m_tell, &QTimer::timeout, this, &OwedStops::tellWhatWaits);
    connect(&linkStatus(), &LinkStatus::onlineChanged, this, [this](bool online) {
        // A zero delay runs identification after the current event is handled, not inside the
        // handler of going online.
        if (online && !PORT_UNDER_TEST() && anyWaits())
            m_identify.start(0);
    });
    connect(&linkStatus(), &LinkStatus::driveRecognised, this, [this](const DriveOnLine& found) {
        // Walks a copy of the list, because judging emits signals whose handlers may add or
        // destroy stops.
        for (OwedStop* stop : QList<OwedStop*>(m_stops))
            stop->judge(found);
    });
}

QList<OwedStop*> OwedStops::owed() const
{
    QList<OwedStop*> out;
    for (OwedStop* stop : m_stops)
        if (stop->bound())
            out.append(stop);
    return out;
}

bool OwedStops::anyWaits() const
{
    for (const OwedStop* stop : m_stops)
        if (stop->mayBeJudged())
            return true;
    return false;
}

void OwedStops::identifyDriveOnLine()
{
    if (!anyWaits())
        return;
    const DriveReading reading = READ_DRIVE_ON_LINE_QUIET();
    if (reading.answer == DriveReading::Answer::Recognised)
        return;  // judged as it was recognised
    // Any answer other than a recognised drive, such as none at all, is passed to each stop, which
    // tells it at most once per opening.
    for (OwedStop* stop : QList<OwedStop*>(m_stops))
        stop->tellNotFound(reading);
}

// Once the questions of going ONLINE are answered, before anything else the program sends
// on its own.
void OwedStops::identifyWhenLineFree()
{
    // Nothing is read when no stop waits or when NETWORK_NOT_SCANNED holds.
    if (!anyWaits() || NETWORK_NOT_SCANNED())
        return;
    // An open box means a question is still being asked, so the read is tried again 100 ms later.
    if (platform::BOX_OPEN()) {
        m_identify.start(kBoxOpenRetryMs);
        return;
    }
    if (IS_COMM_BUSY() || !lineTurns().lineFree()) {
        m_identify.start(kLineBusyRetryMs);
        return;
    }
    // Takes the line's turn for the quiet read, so that no other exchange runs at the same time.
    LineTurns::Use use(lineTurns());
    identifyDriveOnLine();
}

void OwedStops::tell(const QString& text)
{
    m_toTell.append(text);
    // After the exchange under way, not inside it: the box runs an event loop of its own.
    if (!m_tell.isActive())
        m_tell.start(0);
}

void OwedStops::tellWhatWaits()
{
    if (platform::BOX_OPEN()) {
        m_tell.start(kBoxOpenRetryMs);
        return;
    }
    // Shows every queued warning in the order it was queued, one box after another.
    while (!m_toTell.isEmpty())
        platform::ask(platform::PromptKind::Warning, m_toTell.takeFirst());
}

OwedStops& owedStops()
{
    static OwedStops* stops = new OwedStops;  // lives for the whole run
    return *stops;
}
