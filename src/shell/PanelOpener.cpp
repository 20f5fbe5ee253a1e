/*
 * Opens the drive panels (monitor, keypad, diagnostics) from main window commands. Each panel
 * opens only after PREPARE_PANEL_OPENING, which also sets PANEL_OFFLINE. ShellKeypadHost is the
 * KeypadHost through which panels reach the keypad windows. It lives as a child of the main window
 * and is found or created by shellKeypadHost, so the monitor and keypad installers share one host.
 * INSTALL_KEYPAD_COMMANDS fills its show, bringToFront and close functions, and show moves a
 * keypad under an active modal panel for as long as that panel runs.
 */
#include "shell/PanelOpener.h"

#include "link/CommBusy.h"
#include "link/DriveCheck.h"
#include "link/DriveIdentity.h"
#include "link/Transfer.h"
#include "model/vardrive.h"
#include "monitoring/DiagnosticsPanel.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/MonitorPanel.h"
#include "platform/Prompter.h"
#include "shell/MainForm.h"
#include "shell/WarningDialog.h"

#include <QApplication>

namespace {
const QString kPanelProductTypeLead = QStringLiteral("The product type currently selected in this program is the ");
}

bool PREPARE_PANEL_OPENING()
{
    if (IS_COMM_BUSY())
        return false;
    if (!PORT_ONLINE) {
        // With the port offline, no recognition is tried and the panel opens offline.
        PANEL_OFFLINE = true;
        return true;
    }
    PANEL_OFFLINE = false;
    int family = -1, firmware = -1, size = -1;
    RECOGNIZE_DRIVE(family, firmware, size);
    // A family still negative after recognition is taken as no drive answering, and the panel
    // opens offline instead of being refused.
    if (family < 0) {
        PANEL_OFFLINE = true;
        return true;
    }
    // A recognized drive of the other family refuses the panel, after the product-type message.
    if (family != DRIVE_FAMILY) {
        platform::ask(platform::PromptKind::Information,
                      PRODUCT_TYPE_MESSAGE(kPanelProductTypeLead, DRIVE_FAMILY, family));
        return false;
    }
    return true;
}

void MonitorPanelClick(const MonitorWindows& windows)
{
    if (!PREPARE_PANEL_OPENING())
        return;
    // panelOf may give no panel, in which case nothing opens.
    if (MonitorPanel* panel = windows.panelOf(DRIVE_FAMILY))
        panel->exec();
}

bool ShellKeypadHost::confirmKeypadWarning()
{
    // With no warning dialog, or once the QPointer has gone null because the dialog was destroyed,
    // the keypad counts as confirmed.
    return !m_warning || m_warning->confirmKeypad();
}

void ShellKeypadHost::showKeypad(int family)
{
    if (show)
        show(family);
}

void ShellKeypadHost::bringKeypadToFront(int family)
{
    if (bringToFront)
        bringToFront(family);
}

void ShellKeypadHost::closeKeypad()
{
    if (close)
        close();
}

ShellKeypadHost::ShellKeypadHost(TWarning* warning, QObject* owner)
    : QObject(owner), m_warning(warning)
{
}

ShellKeypadHost::~ShellKeypadHost()
{
    // The host uninstalls only while it is still the installed one, so a host installed later is
    // not cleared.
    if (keypadHost() == this)
        installKeypadHost(nullptr);
}

namespace {

// The main window's keypad host, created and installed by whichever command comes first.
ShellKeypadHost& shellKeypadHost(TMainForm& form, TWarning* warning)
{
    // Only direct children are searched; a second call finds the first host and ignores its own
    // warning argument.
    auto* host = form.findChild<ShellKeypadHost*>(QString(), Qt::FindDirectChildrenOnly);
    if (!host) {
        host = new ShellKeypadHost(warning, &form);
        installKeypadHost(host);
    }
    return *host;
}

}  // namespace

void INSTALL_MONITOR_COMMANDS(TMainForm& form, const MonitorWindows& windows, TWarning* warning)
{
    shellKeypadHost(form, warning);
    for (MonitorPanel* panel : {windows.Moni, windows.Moni2})
        QObject::connect(panel, &MonitorPanel::helpRequested, &form, &TMainForm::GetHelp);
    form.setCommandHandler(MainCommand::MonitorPanel, [windows] { MonitorPanelClick(windows); });
}

void KeypadClick(const KeypadWindows& windows, TWarning* warning)
{
    if (!PREPARE_PANEL_OPENING())
        return;
    // The open keypads are closed before one is opened modally; Operator2 is closed only when
    // online.
    windows.Operator->close();
    if (PORT_ONLINE)
        windows.Operator2->close();
    // The warning is asked only when the panel opens online; declining it opens nothing.
    if (!PANEL_OFFLINE && warning && !warning->confirmKeypad())
        return;
    if (KeypadWindow* keypad = windows.keypadOf(DRIVE_FAMILY))
        keypad->exec();
}

void DiagnosticsClick(TMainForm& form)
{
    if (!PREPARE_PANEL_OPENING())
        return;
    // The panel is created for this call and destroyed when exec returns.
    DiagnosticsPanel panel(statusFamily(DRIVE_FAMILY), &form);
    QObject::connect(&panel, &DiagnosticsPanel::helpRequested, &form, &TMainForm::GetHelp);
    panel.exec();
}

void INSTALL_KEYPAD_COMMANDS(TMainForm& form, const KeypadWindows& windows, TWarning* warning)
{
    ShellKeypadHost& host = shellKeypadHost(form, warning);
    host.show = [windows](int family) {
        KeypadWindow* keypad = windows.keypadOf(family);
        // Through the host the keypad is shown modeless, unlike KeypadClick's exec.
        keypad->setModal(false);
        // Beside a modal panel a window takes input only as the panel's child; it goes home
        // again when the panel finishes, so the panel never takes the keypad with it.
        auto* panel = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The keypad is moved only when a modal dialog other than the keypad is active and is not
        // already the keypad's parent.
        if (panel && panel != keypad && keypad->parentWidget() != panel) {
            QWidget* home = keypad->parentWidget();
            keypad->setParent(panel, keypad->windowFlags());
            QObject::connect(
                panel, &QDialog::finished, keypad,
                [keypad, home] {
                    keypad->close();
                    // The window flags are passed back so the keypad stays a top-level window. The
                    // single-shot connection is removed after the first finished signal.
                    keypad->setParent(home, keypad->windowFlags());
                },
                Qt::SingleShotConnection);
        }
        keypad->show();
        keypad->raise();
    };
    host.bringToFront = [windows](int family) {
        windows.keypadOf(family)->raise();
        windows.keypadOf(family)->activateWindow();
    };
    host.close = [windows] {
        // Only visible keypads are closed.
        for (KeypadWindow* keypad : {windows.Operator, windows.Operator2})
            if (keypad->isVisible())
                keypad->close();
    };
    for (KeypadWindow* keypad : {windows.Operator, windows.Operator2})
        QObject::connect(keypad, &KeypadWindow::helpRequested, &form, &TMainForm::GetHelp);
    form.setCommandHandler(MainCommand::Keypad, [windows, warning] { KeypadClick(windows, warning); });
    form.setCommandHandler(MainCommand::Diagnostics, [&form] { DiagnosticsClick(form); });
}
