#pragma once
// What the keypad's keys, switches and reference controls do, without widgets: each asks
// its questions (program options L16 to L19, L23) or refuses with its text, then only sets
// request flags on the KeypadCycle. Nothing here talks to the drive.

#include "monitoring/KeypadCycle.h"

extern const QString KEYPAD_BAD_REFERENCE;
extern const QString KEYPAD_REMOTE_QUESTION;

class KeypadKeys {
public:
    explicit KeypadKeys(KeypadCycle& cycle) : m_cycle(cycle) {}

    // RUN1: JOV6600 "Start Command"; WEZ6600 "Run/Stop Drive" (a stop while running).
    void runKey();
    // STOP1 / Image4 (JOV6600).
    void stopKey();
    void jogKey();
    void directionKey();
    // "Rst".
    void resetButton();
    // WEZ6600 Image1 "Reset Drive": silent, only online, under serial operation, with a fault.
    void resetDriveKey();
    void referenceSourceSwitch();
    void operationSourceSwitch();

    // REF1 left (or Enter): a number is taken (and, online under serial reference, sent
    // after the L19 question); anything else is refused and the field goes back to its
    // previous value. Returns the knob position to show, or -1 to leave the knob alone.
    int referenceEntered(const QString& text);
    // The knob moved: the text REF1 shows for it.
    QString knobMoved(int position);
    void knobPressed() { m_knobPressed = true; }
    void knobReleased();

    // Exit: the LOCAL-mode question when it applies. True: close now.
    bool exitRequested();

private:
    bool online() const;
    bool operationRefused(const QString& offlineText, const QString& notSerialText);
    bool confirmed(bool option, const QString& question);
    void askStop();

    KeypadCycle& m_cycle;
    bool m_knobPressed = false;
};
