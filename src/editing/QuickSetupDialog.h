#pragma once
// A quick-setup wizard window (TQuickSetup for JOV6600, TQuickSetup2 for WEZ6600), built
// from its table: six pages "Step 1" to "Step 6" with their fields, the step 2 source
// choices and the step 6 transfers, and the button bar Help / Print Page / Back Step /
// Next Step / Close. No button is the default or the cancel button: Enter and Esc do
// nothing. The logic lives in its QuickSetupWizard.

#include "editing/GroupBinding.h"
#include "editing/QuickSetupWizard.h"

#include <QDialog>
#include <QHash>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

class QuickSetupDialog : public QDialog, private GroupControls {
    Q_OBJECT
public:
    explicit QuickSetupDialog(int family, QWidget* parent = nullptr);

    QuickSetupWizard& wizard() { return m_wizard; }
    QTabWidget* pages() const { return m_pages; }
    // A control by its component name, compared without regard to case.
    QWidget* control(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool bindControl(GroupControl control, const QString& name, int listNo,
                     const QString& text) override;
    QWidget* buildFieldStep(const WizardStep& step);
    QWidget* buildSourceStep(const WizardStep& step);
    QWidget* buildConfirmationStep(const WizardStep& step);
    void showStep(int step);
    void showButtons();
    void showSources();
    void showRow(GroupEditor* editor, int row);
    void finish(bool close);
    void printPage();

    QuickSetupWizard m_wizard;
    QTabWidget* m_pages;
    QWidget* m_buttonBar;
    QPushButton* m_back;
    QPushButton* m_next;
    QButtonGroup* m_commands;
    QButtonGroup* m_frequencies;
    QHash<int, QCheckBox*> m_stopActive;  // by command button
    QComboBox* m_analogInputs = nullptr;
    QLabel* m_keptCommand = nullptr;    // the source no choice stands for
    QLabel* m_keptFrequency = nullptr;
    QHash<QString, QWidget*> m_controls;  // lower-case name -> control
    bool m_shown = false;
};
