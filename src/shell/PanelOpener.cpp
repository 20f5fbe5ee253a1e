#include "shell/PanelOpener.h"

#include "link/CommBusy.h"
#include "link/DriveCheck.h"
#include "link/DriveIdentity.h"
#include "link/Transfer.h"
#include "model/vardrive.h"
#include "monitoring/MonitorPanel.h"
#include "platform/Prompter.h"
#include "shell/MainForm.h"
#include "shell/WarningDialog.h"

namespace {
const QString kPanelProductTypeLead = QStringLiteral("The product type currently selected in this program is the ");
}

bool PREPARE_PANEL_OPENING()
{
    if (IS_COMM_BUSY())
        return false;
    if (!PORT_ONLINE) {
        PANEL_OFFLINE = true;
        return true;
    }
    PANEL_OFFLINE = false;
    int family = -1, firmware = -1, size = -1;
    RECOGNIZE_DRIVE(family, firmware, size);
    if (family < 0) {
        PANEL_OFFLINE = true;
        return true;
    }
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
    if (MonitorPanel* panel = windows.panelOf(DRIVE_FAMILY))
        panel->exec();
}

bool ShellKeypadHost::confirmKeypadWarning()
{
    if (OPTION_OPERATOR_WARNING && m_warning)
        m_warning->exec();
    return TWarning::keypadMayOpen();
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

void INSTALL_MONITOR_COMMANDS(TMainForm& form, const MonitorWindows& windows, TWarning* warning)
{
    static ShellKeypadHost* host = nullptr;
    if (!host) {
        host = new ShellKeypadHost(warning);  // lives for the whole run
        installKeypadHost(host);
    }
    for (MonitorPanel* panel : {windows.Moni, windows.Moni2})
        QObject::connect(panel, &MonitorPanel::helpRequested, &form, &TMainForm::GetHelp);
    form.setCommandHandler(MainCommand::MonitorPanel, [windows] { MonitorPanelClick(windows); });
}
