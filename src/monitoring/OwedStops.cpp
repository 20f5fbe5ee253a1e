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

QString logLine(QString text)
{
    return text.replace(u'\r', u' ');
}

// Told after the exchange under way, not inside it: the box runs an event loop of its own.
void tellLater(const QString& text)
{
    QTimer::singleShot(0, &owedStops(), [text] { platform::ask(platform::PromptKind::Warning, text); });
}

}  // namespace

// ---- one stop ---------------------------------------------------------------------------

OwedStop::OwedStop(OwedStopTexts texts, QObject* parent) : QObject(parent), m_texts(std::move(texts))
{
    owedStops().m_stops.append(this);
}

OwedStop::~OwedStop()
{
    owedStops().m_stops.removeAll(this);
}

void OwedStop::owe()
{
    if (m_owed)
        return;
    m_owed = true;
    m_drive = DRIVE_ON_LINE();
    m_portSession = PORT_SESSION();
    m_toldNoDrive = -1;
}

void OwedStop::settle()
{
    m_owed = false;
}

bool OwedStop::mayGo() const
{
    return m_owed && PORT_OPEN && m_portSession == PORT_SESSION();
}

QString OwedStop::owedToText() const
{
    return QStringLiteral("the ") + DRIVE_ON_LINE_TEXT(m_drive) + QStringLiteral(", whose motor may still be running");
}

void OwedStop::judge(const DriveOnLine& found)
{
    if (!waitsForItsDrive() || !PORT_OPEN)
        return;
    if (IS_SAME_DRIVE(m_drive, found)) {
        m_portSession = PORT_SESSION();
        emit driveFound();
        return;
    }
    QString text = m_texts.lead + m_texts.stop + QStringLiteral(" was not sent because another drive is connected: ") +
                   DRIVE_ON_LINE_TEXT(found) + QStringLiteral("!\rIt is owed to ") + owedToText() + u'.';
    if (!m_texts.check.isEmpty())
        text += u'\r' + m_texts.check;
    giveUp(text, true);
}

void OwedStop::tellNoDriveAnswers()
{
    if (!waitsForItsDrive() || !PORT_OPEN || std::exchange(m_toldNoDrive, PORT_SESSION()) == PORT_SESSION())
        return;
    const QString text = m_texts.lead + m_texts.stop + QStringLiteral(" is still owed to ") + owedToText() +
                         QStringLiteral(": no drive answers at station address ") + QString::number(SLAVE_ADDRESS) +
                         QStringLiteral(" on ") + portLine().device +
                         QStringLiteral(". It is sent once the program recognises that drive on the line "
                                        "(a drive scan, or going ONLINE again).");
    LOG_EVENT(logLine(text));
    tellLater(text);
}

QString OwedStop::endQuestion() const
{
    return m_texts.lead + m_texts.stop + QStringLiteral(" is still owed to ") + owedToText() +
           QStringLiteral(".\r\rEnd the program and give up ") + m_texts.stop + u'?';
}

void OwedStop::giveUpAtEnd()
{
    if (m_owed)
        giveUp(m_texts.lead + m_texts.stop + QStringLiteral(" owed to the ") + DRIVE_ON_LINE_TEXT(m_drive) +
                   QStringLiteral(" was given up: the program ended."),
               false);
}

void OwedStop::giveUp(const QString& message, bool tell)
{
    m_owed = false;
    LOG_EVENT(logLine(message));
    emit givenUp();
    if (tell)
        tellLater(message);
}

// ---- all of them ------------------------------------------------------------------------

OwedStops::OwedStops()
{
    m_identify.setSingleShot(true);
    connect(&m_identify, &QTimer::timeout, this, &OwedStops::identifyWhenLineFree);
    connect(&linkStatus(), &LinkStatus::onlineChanged, this, [this](bool online) {
        if (online && anyWaits())
            m_identify.start(0);
    });
    connect(&linkStatus(), &LinkStatus::driveRecognised, this, [this](const DriveOnLine& found) {
        for (OwedStop* stop : QList<OwedStop*>(m_stops))
            stop->judge(found);
    });
}

QList<OwedStop*> OwedStops::owed() const
{
    QList<OwedStop*> out;
    for (OwedStop* stop : m_stops)
        if (stop->owed())
            out.append(stop);
    return out;
}

bool OwedStops::anyWaits() const
{
    for (const OwedStop* stop : m_stops)
        if (stop->waitsForItsDrive())
            return true;
    return false;
}

void OwedStops::identifyDriveOnLine()
{
    if (!PORT_OPEN || !anyWaits())
        return;
    if (READ_DRIVE_ON_LINE_QUIET())
        return;  // judged as it was recognised
    for (OwedStop* stop : QList<OwedStop*>(m_stops))
        stop->tellNoDriveAnswers();
}

// Right after going ONLINE, before anything else the program sends on its own.
void OwedStops::identifyWhenLineFree()
{
    if (!PORT_OPEN || !anyWaits() || NETWORK_NOT_SCANNED())
        return;
    if (IS_COMM_BUSY() || !lineTurns().lineFree()) {
        m_identify.start(kLineBusyRetryMs);
        return;
    }
    LineTurns::Use use(lineTurns());
    identifyDriveOnLine();
}

OwedStops& owedStops()
{
    static OwedStops* stops = new OwedStops;  // lives for the whole run
    return *stops;
}
