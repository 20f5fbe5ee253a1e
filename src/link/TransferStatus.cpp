/*
 * Holds, in one process-wide TransferStatus, what the progress window shows, and turns the
 * engine's calls and the window's events into signals and TRANSFER_ABORT. SetStatusMinMax sets the
 * step count that SetBar turns into a 0..100 percentage. show and hide keep
 * STATUS_HIDDEN_BY_PROGRAM and m_shown up to date, and applicationDeactivated uses them so it asks
 * about aborting only while the window is up.
 */
#include "link/TransferStatus.h"

#include "link/Requests.h"
#include "platform/Prompter.h"

#include <QtMath>

quint16 STATUS_STEP_COUNT = 0;
bool STATUS_HIDDEN_BY_PROGRAM = false;

void TransferStatus::SetStatusMinMax(int count)
{
    // Clamped to 0..65535; a negative count gives 0, and SetBar then does nothing.
    STATUS_STEP_COUNT = quint16(qBound(0, count, 0xFFFF));
}

void TransferStatus::SetBar(int step, const QString& valueText, const QString& parameterName)
{
    if (STATUS_STEP_COUNT == 0)
        return;
    // Rounded percent, for example step 1 of 3 gives 33; the bound keeps a step beyond the count
    // at 100.
    m_position = qBound(0, qRound(100.0 * step / STATUS_STEP_COUNT), 100);
    m_parameter = parameterName;
    m_value = valueText;
    emit changed();
}

void TransferStatus::SetInfo(const QString& text)
{
    m_caption = text;
    emit changed();
}

void TransferStatus::setScreenArea(const QRect& frame, const QRect& readable)
{
    m_frameArea = frame;
    m_readableArea = readable;
}

void TransferStatus::abortPressed()
{
    TRANSFER_ABORT = true;
}

void TransferStatus::closedByUser()
{
    m_shown = false;
    TRANSFER_ABORT = true;
    platform::beepAndWarn(QStringLiteral("Transmission Aborted"));
}

void TransferStatus::applicationDeactivated()
{
    // A second deactivation while the question is up must not ask again.
    if (!m_shown || STATUS_HIDDEN_BY_PROGRAM || m_asking)
        return;
    // Set before the raise request and the modal question, so a deactivation during the question
    // returns at once.
    m_asking = true;
    emit raiseRequested();
    const platform::Button answer =
        platform::ask(platform::PromptKind::Confirmation, QStringLiteral("Abort Transmission?"),
                      platform::Button::Yes | platform::Button::No);
    m_asking = false;
    if (answer != platform::Button::Yes)
        return;
    TRANSFER_ABORT = true;
    hide();
    STATUS_HIDDEN_BY_PROGRAM = false;
}

void TransferStatus::show()
{
    STATUS_HIDDEN_BY_PROGRAM = false;
    m_shown = true;
    emit showRequested();
}

void TransferStatus::hide()
{
    STATUS_HIDDEN_BY_PROGRAM = true;
    m_shown = false;
    emit hideRequested();
}

TransferStatus& transferStatus()
{
    // Never deleted, so the returned reference stays valid for the rest of the run.
    static TransferStatus* status = new TransferStatus;  // lives for the whole run
    return *status;
}

void SHOW_STATUS_WINDOW()
{
    transferStatus().show();
}

void HIDE_STATUS_WINDOW()
{
    transferStatus().hide();
}
