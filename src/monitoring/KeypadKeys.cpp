/*
 * Turns each key, switch and reference control into request flags on the KeypadCycle, after the
 * checks that key needs. Offline or not-serial refusals show an information prompt. Option-gated
 * confirmations ask Yes or Abort, and only then is a flag set for a later pass to serve. The
 * reference controls also keep the cycle's reference text in step with the field and the knob,
 * converting between a typed number and a knob position in percent of KEYPAD_MAX_FREQUENCY.
 * exitRequested decides whether the window may close now or must first go back to remote control.
 */
#include "monitoring/KeypadKeys.h"

#include "model/vardrive.h"
#include "platform/Prompter.h"

using platform::Button;
using platform::PromptKind;

const QString KEYPAD_BAD_REFERENCE =
    QStringLiteral("The Frequency reference must be a number, for example 12.5!");
const QString KEYPAD_REMOTE_QUESTION = QStringLiteral(
    "The keypad is currently in LOCAL mode would you like to go back to REMOTE control before closing the "
    "operator?\r\rYes: After the operator has switched to DEFAULT mode for REF. and OPR. press the EXIT "
    "button.\rNo: Operator window automatically closes with LOCAL mode active.\r\rNOTE: This question can be "
    "enabled/disabled in the program setup (Keypad).");

namespace {

const QString kStartOffline = QStringLiteral("START Command is only available ONLINE!");
const QString kStartNotSerial =
    QStringLiteral("Turn Communication Operation Control ON before issuing a START command!");
const QString kStopOffline = QStringLiteral("STOP Command is only available ONLINE!");
const QString kStopNotSerial = QStringLiteral("Turn Communication Operation Control ON before issuing a STOP command!");
const QString kReferenceNotSerial =
    QStringLiteral("Turn Communication Reference Control ON before changing the Frequency reference!");
const QString kReferenceQuestion =
    QStringLiteral("This will send a change of REFERENCE command to the drive!, Continue?");

}  // namespace

// Reads the global PORT_ONLINE at the moment of the key press, not the cycle's own state.
bool KeypadKeys::online() const
{
    return PORT_ONLINE;
}

// Offline is checked before serial operation, so an offline keypad shows only the offline text;
// true means the key does nothing more.
bool KeypadKeys::operationRefused(const QString& offlineText, const QString& notSerialText)
{
    if (!online()) {
        platform::ask(PromptKind::Information, offlineText);
        return true;
    }
    if (!m_cycle.operationSerial()) {
        platform::ask(PromptKind::Information, notSerialText);
        return true;
    }
    return false;
}

// With the option off the action goes without asking; with it on, any answer but Yes refuses.
bool KeypadKeys::confirmed(bool option, const QString& question)
{
    return !option || platform::ask(PromptKind::Warning, question, Button::Yes | Button::Abort) == Button::Yes;
}

// A confirmed STOP also sets Reset while the fault lamp is lit; since Stop comes first in serving
// order and a pass serves at most one request, the STOP goes out in one pass and the RESET in a
// later one.
void KeypadKeys::askStop()
{
    if (!confirmed(OPTION_CONFIRM_STOP_RESET, QStringLiteral("This will send a STOP Command to the drive!, Continue?")))
        return;
    m_cycle.requests.set(KeypadRequest::Stop);
    if (m_cycle.faultLampOn())
        m_cycle.requests.set(KeypadRequest::Reset);
}

void KeypadKeys::runKey()
{
    if (operationRefused(kStartOffline, kStartNotSerial))
        return;
    // On WEZ6600 RUN1 toggles: while the running flag is set it takes the STOP path, with the STOP
    // question, instead of sending RUN.
    if (m_cycle.family().family == FAMILY_WEZ6600 && m_cycle.runningFlag()) {
        askStop();
        return;
    }
    if (confirmed(OPTION_CONFIRM_RUN, QStringLiteral("This will send a START Command to the drive!, Continue?")))
        m_cycle.requests.set(KeypadRequest::Run);
}

void KeypadKeys::stopKey()
{
    if (!operationRefused(kStopOffline, kStopNotSerial))
        askStop();
}

void KeypadKeys::jogKey()
{
    if (operationRefused(QStringLiteral("JOG Command is only available ONLINE!"),
                         QStringLiteral("Turn Communication Operation Control ON before issuing a JOG command!")))
        return;
    if (confirmed(OPTION_CONFIRM_JOG, QStringLiteral("Send a JOG Command to the drive!, Continue?")))
        m_cycle.requests.set(KeypadRequest::Jog);
}

void KeypadKeys::directionKey()
{
    // The texts name the direction the key will send: REVERSE while the forward flag is set,
    // FORWARD otherwise.
    const QString next = m_cycle.forwardFlag() ? QStringLiteral("REVERSE") : QStringLiteral("FORWARD");
    if (operationRefused(QStringLiteral("FWD/REV Command is only available ONLINE!"),
                         QStringLiteral("Turn Communication Operation Control ON before issuing a %1 command!").arg(next)))
        return;
    if (confirmed(OPTION_CONFIRM_DIRECTION,
                  QStringLiteral("This will send a %1 Command to the drive!, Continue?").arg(next)))
        m_cycle.requests.set(KeypadRequest::Direction);
}

void KeypadKeys::resetButton()
{
    if (operationRefused(kStopOffline, kStopNotSerial))
        return;
    // Both must hold: a confirmed RESET with the fault lamp off sets nothing. The refusal texts
    // are the STOP ones.
    if (confirmed(OPTION_CONFIRM_STOP_RESET, QStringLiteral("This will send a RESET Command to the drive!, Continue?")) &&
        m_cycle.faultLampOn())
        m_cycle.requests.set(KeypadRequest::Reset);
}

void KeypadKeys::resetDriveKey()
{
    // No prompt at all: the press is silently ignored unless online, under serial operation and
    // with a fault lamp.
    if (online() && m_cycle.operationSerial() && m_cycle.faultLampOn())
        m_cycle.requests.set(KeypadRequest::Reset);
}

void KeypadKeys::referenceSourceSwitch()
{
    // Toggles from the last status read, with no prompt and no online check: serial reference on
    // asks for ReferenceOff, otherwise ReferenceOn.
    m_cycle.requests.set(m_cycle.referenceSerial() ? KeypadRequest::ReferenceOff : KeypadRequest::ReferenceOn);
}

void KeypadKeys::operationSourceSwitch()
{
    m_cycle.requests.set(m_cycle.operationSerial() ? KeypadRequest::OperationOff : KeypadRequest::OperationOn);
}

// Example: "12.5" parses and, online under serial reference and confirmed, with
// KEYPAD_MAX_FREQUENCY 60.0 it returns the knob position round(12.5 / 60 × 100) = 21; every
// refusal returns -1.
int KeypadKeys::referenceEntered(const QString& text)
{
    const std::optional<double> number = PARSE_REFERENCE_TEXT(text);
    if (!number) {
        platform::ask(PromptKind::Information, KEYPAD_BAD_REFERENCE);
        return -1;  // the field shows the cycle's text again
    }
    // Stored before the online check, so an offline entry still becomes the cycle's reference
    // text.
    m_cycle.setReferenceText(text);
    if (!online())
        return -1;
    if (!m_cycle.referenceSerial()) {
        platform::ask(PromptKind::Information, kReferenceNotSerial);
        return -1;
    }
    if (!confirmed(OPTION_CONFIRM_REFERENCE, kReferenceQuestion))
        return -1;
    m_cycle.requests.set(KeypadRequest::Reference);
    return REFERENCE_KNOB_POSITION(*number, m_cycle.KEYPAD_MAX_FREQUENCY);
}

QString KeypadKeys::knobMoved(int position)
{
    // Example: position 50 with a maximum of 60.0 gives 30.0, which is stored as the cycle's text
    // and returned for REF1.
    const QString text = REFERENCE_TEXT(KNOB_REFERENCE(position, m_cycle.KEYPAD_MAX_FREQUENCY));
    m_cycle.setReferenceText(text);
    return text;
}

void KeypadKeys::knobReleased()
{
    // The offline text shows on any release while offline, before the pressed check. Online, only
    // a release that follows a press counts, and the flag is cleared before the serial check, so a
    // refused release does not count for the next one.
    if (!online()) {
        platform::ask(PromptKind::Information, QStringLiteral("The Frequency reference can only be changed ONLINE!"));
        return;
    }
    if (!m_knobPressed)
        return;
    m_knobPressed = false;
    if (!m_cycle.referenceSerial()) {
        platform::ask(PromptKind::Information, kReferenceNotSerial);
        return;
    }
    if (confirmed(OPTION_CONFIRM_REFERENCE, kReferenceQuestion))
        m_cycle.requests.set(KeypadRequest::Reference);
}

bool KeypadKeys::exitRequested()
{
    // Closes at once when the drive runs, when neither source is serial, when the port is offline
    // or when the question's option is off. Yes starts returnToRemote and keeps the window open
    // for the user's second Exit. No closes with LOCAL mode left on. Abort, or any other answer,
    // keeps it open.
    const bool local = m_cycle.operationSerial() || m_cycle.referenceSerial();
    if (m_cycle.runningFlag() || !local || !PORT_ONLINE || !OPTION_CONFIRM_OPERATOR_CLOSE)
        return true;
    switch (platform::ask(PromptKind::Confirmation, KEYPAD_REMOTE_QUESTION, Button::Yes | Button::No | Button::Abort)) {
    case Button::Yes:
        m_cycle.returnToRemote();
        return false;
    case Button::No:
        return true;
    default:
        return false;
    }
}
