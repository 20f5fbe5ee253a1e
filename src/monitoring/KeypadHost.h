#pragma once
// The keypad windows and the keypad warning, as the panels reach them. The program
// installs the real ones; without one the panels offer no keypad.

class KeypadHost {
public:
    virtual ~KeypadHost() = default;
    // A keypad window of `family` exists to be shown.
    virtual bool keypadAvailable(int family) const = 0;
    // The keypad warning when its option is on: true when confirmed or not asked.
    virtual bool confirmKeypadWarning() = 0;
    // Shows the keypad of `family` without a modal loop.
    virtual void showKeypad(int family) = 0;
    virtual void bringKeypadToFront(int family) = 0;
    virtual void closeKeypad() = 0;
};

// nullptr when none is installed.
KeypadHost* keypadHost();
// Installs `host` and returns the previous one.
KeypadHost* installKeypadHost(KeypadHost* host);
