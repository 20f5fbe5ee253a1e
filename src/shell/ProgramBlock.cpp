#include "shell/ProgramBlock.h"

#include "link/DriveIdentity.h"
#include "link/DriveSetupDialog.h"
#include "link/DriveSetupSelection.h"
#include "link/PortControl.h"
#include "link/RecognitionDialogs.h"
#include "link/SerialSetupDialog.h"
#include "editing/VisualWindow.h"
#include "link/StatusWindow.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "monitoring/AutoTuneWindow.h"
#include "monitoring/KeypadWindow.h"
#include "monitoring/MonitorPanel.h"
#include "platform/Fatal.h"
#include "platform/WidgetPrompter.h"
#include "reports/DesktopReportPrinter.h"
#include "reports/OverviewWindow.h"
#include "shell/AutoTuneCommand.h"
#include "shell/FileMenu.h"
#include "shell/DriveMenu.h"
#include "shell/GroupCommands.h"
#include "shell/Help.h"
#include "shell/HelpWindow.h"
#include "shell/MainForm.h"
#include "shell/PanelOpener.h"
#include "shell/ProgramSetupDialog.h"
#include "shell/ProjectInformationDialog.h"
#include "shell/OverviewMenu.h"
#include "shell/ReportInformationDialog.h"
#include "shell/SearchDialog.h"
#include "shell/ShellState.h"
#include "shell/SingleInstance.h"
#include "shell/SplashScreen.h"
#include "shell/StatusBar.h"
#include "shell/VisualSetupMenu.h"
#include "shell/WarningDialog.h"
#include "shell/WelcomeScreen.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

ShellApplication::ShellApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ShellApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const platform::ProgramEnded&) {
        throw;  // the program is ending already
    } catch (const std::exception& e) {
        BDVEXEP(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        BDVEXEP(QStringLiteral("Unknown exception"));
    }
}

LongLivedWindows& windows()
{
    static LongLivedWindows w;
    return w;
}

ProgramBlock::ProgramBlock(QStringList parameters) : m_parameters(std::move(parameters)) {}

ProgramBlock::~ProgramBlock() = default;

bool ProgramBlock::start()
{
    static platform::WidgetPrompter prompter;
    platform::installPrompter(&prompter);
    installUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    static reports::DesktopReportPrinter printer;
    reports::installReportPrinter(&printer);

    // Before the application gets its title: the lock records the program's name, and a
    // lock whose name is not the running program's is taken for a stale one.
    m_instance = new SingleInstance(QStringLiteral("JOVWEZ6600"), qApp);
    if (!m_instance->claim())
        return false;

    // Unit start-up: program-wide state and the JOV6600 tables, before any window.
    INITIALIZE_TABLES();

    TLOADING splash(m_parameters);
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("JOV/WEZ Programming Software for Windows"));
    CREATE_LONG_LIVED_WINDOWS();

    splash.close();
    STARTUP_DONE = true;
    QObject::connect(m_instance, &SingleInstance::activationRequested, windows().MainForm,
                     &TMainForm::bringToFront);
    windows().MainForm->show();
    return true;
}

void CREATE_LONG_LIVED_WINDOWS()
{
    LongLivedWindows& w = windows();
    w.MainForm = new TMainForm;
    w.Help = new THelpWindow(w.MainForm);
    // The viewer is installed for the run, the window goes with its main window.
    installHelpViewer([help = QPointer<THelpWindow>(w.Help)](const QString& keyword) {
        return help && help->showTopic(keyword);
    });
    // TOPERATOR ("Keypad") comes here.
    w.CtrlMeth = new DriveSetupDialog(driveSetupSelection(), w.MainForm);
    QObject::connect(w.CtrlMeth, &DriveSetupDialog::helpRequested, w.MainForm,
                     &TMainForm::GetHelp);
    w.StatusWin = new TStatusWin(w.MainForm);
    // TMoni ("Monitor Panel") comes here.
    w.PRMVIEW1 = new reports::TPRMVIEW1(w.MainForm);
    INSTALL_RECOGNITION_WINDOWS(w.MainForm);  // TWinV and TWinV2
    // TERRFORM ("Error Detected") is a box of the prompter.
    w.Serialsetup = new TSerialsetup(w.MainForm);
    QObject::connect(w.Serialsetup, &TSerialsetup::helpRequested, w.MainForm,
                     &TMainForm::GetHelp);
    w.UserInformation = new TUserInformation(w.MainForm);
    w.Visu = new TVisu(w.MainForm);  // with TDlg1 ("Visual Setup")
    // TSCALE ("Signal Scaling") comes here.
    w.PSetup = new TPSetup(w.MainForm);
    // TSETMONI ("Monitor Setup") comes here.
    w.SearchIt = new TSearchIt(w.MainForm);
    w.UserInformation2 = new TUserInformation2(w.MainForm);
    w.Welc = new TWelc(w.MainForm);
    reports::INSTALL_EXPORT_BUSY_MESSAGE(w.MainForm);  // TWinV2 as the export's busy message
    // TPAP2 (monitor readout report) comes here.
    INSTALL_AUTOTUNE_COMMAND(*w.MainForm, *new AutoTuneWindow(w.MainForm));
    // TMoni2 ("Monitor Panel"), TOPERATOR2 ("Keypad") come here.
    w.Warning = new TWarning(w.MainForm);
    w.MainForm->setDialogs(w.PSetup, w.Welc);
    INSTALL_FILE_COMMANDS(*w.MainForm, *w.UserInformation);
    INSTALL_DRIVE_COMMANDS(*w.MainForm, *w.CtrlMeth);
    INSTALL_MONITOR_COMMANDS(*w.MainForm, createMonitorWindows(w.MainForm), w.Warning);
    INSTALL_KEYPAD_COMMANDS(*w.MainForm, createKeypadWindows(w.MainForm), w.Warning);
    INSTALL_REPORT_NOTES(w.UserInformation2);
    INSTALL_GROUP_COMMANDS(*w.MainForm);
    INSTALL_OVERVIEW_COMMANDS(*w.MainForm, *w.SearchIt, w.PRMVIEW1);
    INSTALL_VISUAL_SETUP(*w.MainForm, *w.Visu);

    MainFormHooks& hooks = w.MainForm->hooks();
    hooks.loadSerialSettings = Load_baud;
    hooks.saveSerialSettings = Save_baud;
    hooks.closePort = [] {
        if (PORT_OPEN)
            CLOSE_PORT();
    };
    QObject::connect(&linkStatus(), &LinkStatus::onlineChanged, w.MainForm, [] { UPDATE_STATUS_BAR(); });
}
