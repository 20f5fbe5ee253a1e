#pragma once
// The program block: the splash, the windows that live for the whole run in their fixed
// order, and the hand-over to the message loop.

#include <QApplication>
#include <QStringList>

class SingleInstance;
class THelpWindow;
class TMainForm;
class TPSetup;
class TSearchIt;
class TUserInformation;
class TUserInformation2;
class TVisu;
class TWarning;
class TWelc;

// The application: an exception that no window caught ends the program through
// BDVEXEP instead of tearing it down unannounced.
class ShellApplication : public QApplication {
public:
    ShellApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The windows created at start, in this order. Windows of later parts join the order
// where their names stand in ProgramBlock.cpp.
class DriveSetupDialog;
class TStatusWin;
class TSerialsetup;
namespace reports {
class TPRMVIEW1;
}

struct LongLivedWindows {
    TMainForm* MainForm = nullptr;
    DriveSetupDialog* CtrlMeth = nullptr;  // TCTRLMETH
    TStatusWin* StatusWin = nullptr;
    reports::TPRMVIEW1* PRMVIEW1 = nullptr;  // re-created by the modified-parameter list
    TSerialsetup* Serialsetup = nullptr;
    TUserInformation* UserInformation = nullptr;
    TVisu* Visu = nullptr;  // owns TDlg1, the terminal dialog
    TPSetup* PSetup = nullptr;
    TSearchIt* SearchIt = nullptr;
    TUserInformation2* UserInformation2 = nullptr;
    TWelc* Welc = nullptr;
    TWarning* Warning = nullptr;
    THelpWindow* Help = nullptr;  // the help pages, shown by GET_HELP
};
LongLivedWindows& windows();
// Creates the windows of windows() in their order, all owned by the main window, and gives
// the main window its commands. Deleting the main window takes every one of them along.
void CREATE_LONG_LIVED_WINDOWS();

class ProgramBlock {
public:
    // `parameters`: the command line without the program's own name.
    explicit ProgramBlock(QStringList parameters);
    ~ProgramBlock();

    // Everything up to the message loop. False: another copy runs (and has been brought
    // to the front); this one should end.
    bool start();

private:
    QStringList m_parameters;
    SingleInstance* m_instance = nullptr;
};
