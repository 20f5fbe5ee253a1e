#pragma once
// The main window's openers of the drive panels (keypad, monitor, diagnostics) and the
// keypad warning as the panels ask for it.

#include "monitoring/KeypadHost.h"

#include <QObject>
#include <QPointer>

#include <functional>

struct KeypadWindows;
struct MonitorWindows;
class TMainForm;
class TWarning;

// The common start of every panel opener: false when a drive command runs or the
// connected drive is of the other family (after the product-type message). Otherwise
// PANEL_OFFLINE says how the panel opens: offline when the port is, or when no drive
// answers the recognition.
bool PREPARE_PANEL_OPENING();

// "Monitor Panel": the panel of the selected family, modally.
void MonitorPanelClick(const MonitorWindows& windows);

// The keypad as the panels reach it: the warning dialog when option L28 is on; the keypad
// windows are given by whoever creates them. The main window owns it; it uninstalls itself
// when the main window goes, so no panel reaches the keypads of a main window that is gone.
class ShellKeypadHost final : public QObject, public KeypadHost {
    Q_OBJECT
public:
    explicit ShellKeypadHost(TWarning* warning, QObject* owner = nullptr);
    ~ShellKeypadHost() override;
    std::function<void(int family)> show, bringToFront;
    std::function<void()> close;

    bool keypadAvailable(int) const override { return bool(show); }
    bool confirmKeypadWarning() override;
    void showKeypad(int family) override;
    void bringKeypadToFront(int family) override;
    void closeKeypad() override;

private:
    QPointer<TWarning> m_warning;
};

// Gives the main window its monitor command and the panels their keypad host.
void INSTALL_MONITOR_COMMANDS(TMainForm& form, const MonitorWindows& windows, TWarning* warning);

// "Keypad": the keypad of the selected family, modally, after the warning (online, with
// option L28). "Diagnostics": the family's status panel, created for the call.
void KeypadClick(const KeypadWindows& windows, TWarning* warning);
void DiagnosticsClick(TMainForm& form);
// Gives the main window both commands and the panels' keypad host its windows.
void INSTALL_KEYPAD_COMMANDS(TMainForm& form, const KeypadWindows& windows, TWarning* warning);
