#pragma once
// The "Visual Programming" window (TVisu): the control terminal strip of the selected
// family, each terminal a button with a wire shape under it whose hint tells how program
// memory sets it; a click opens the terminal dialog, which leads to the parameter search.
// Topic buttons search for their keyword; the menus and tool bars repeat commands of the
// main window. The window reads program memory only; it asks for searches and commands by
// signal and recomputes its terminal texts after each of them.

#include "platform/CommandTriggers.h"
#include "editing/VisualCommands.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <array>

class QMenu;
class QTabWidget;
class TDlg1;
struct TerminalDiagram;

class TVisu : public QDialog {
    Q_OBJECT
public:
    explicit TVisu(QWidget* parent = nullptr);

    TDlg1* terminalDialog() const { return m_dialog; }

    // Shows the selected family's diagram alone and sets every terminal's hint from
    // program memory.
    void REFRESH_TERMINAL_HINTS();

    // The main window's command is there to run (items stay disabled until it is).
    void setCommandAvailable(VisualCommand command, bool available);
    // Shows the group items of `family` and hides the other family's (with the motor
    // auto-tuning item, which only JOV6600 has).
    void showFamilyMenus(int family);
    // The ONLINE / OFFLINE look of the large OLN button.
    void showOnline(bool online);

    // Parts of the window, for the program's tests.
    QTabWidget* pages() const { return m_pages; }
    // A terminal button, wire shape or topic button by its component name.
    QWidget* component(const QString& name) const;
    QAction* commandAction(VisualCommand command) const { return m_triggers.first(command); }
    QAction* onlineButton() const { return m_onlineButton; }
    QMenu* parameterSubMenu(int family) const { return m_groupMenus[size_t(family == 1)]; }

signals:
    // The main window is to run its command.
    void commandRequested(VisualCommand command);
    // The parameters matching `text` are to be shown in the overview.
    void searchRequested(const QString& text);

public slots:
    // What clicking a terminal button or pressing on its wire shape does: the terminal
    // dialog, maybe the search for the terminal's parameter, then fresh hints.
    void openTerminal(const QString& button);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createCommands();
    void createMenus(QLayout* layout);
    void createToolBars(QLayout* layout);
    QAction* addTrigger(VisualCommand command, const QString& text);
    void runCommand(VisualCommand command);
    void searchTopic(const QString& keyword);
    QWidget* buildDiagram(const TerminalDiagram& diagram);
    void selectFamilyPage();
    void enableDriveSelection();

    TDlg1* m_dialog;
    QTabWidget* m_pages = nullptr;
    platform::CommandTriggers<VisualCommand, VISUAL_COMMAND_COUNT> m_triggers;
    std::array<bool, VISUAL_COMMAND_COUNT> m_available{};
    std::array<QMenu*, 2> m_groupMenus{};      // ParameterSubMenu, ParameterSubMenu2
    std::array<QAction*, 2> m_groupMenuItems{};  // JOV_PARAMETER_MENU, WEZ_PARAMETER_MENU
    QAction* m_onlineButton = nullptr;  // OLN
    QHash<QString, QWidget*> m_components;
};
