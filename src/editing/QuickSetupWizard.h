#pragma once
// The logic of a quick-setup wizard without its widgets: the six steps and the visibility
// of Back and Next, the fields of each bound group (one group editor per group, so the
// fields fill, check and store as in the group windows), the step 2 source choices, and
// the three ways of transferring the settings into program memory.

#include "editing/GroupBinding.h"
#include "editing/GroupEditor.h"
#include "editing/QuickSetupTables.h"

#include <QObject>

class EditingEvents;
#include <memory>
#include <vector>

class QuickSetupWizard : public QObject {
    Q_OBJECT
public:
    explicit QuickSetupWizard(int family, QObject* parent = nullptr);
    ~QuickSetupWizard() override;

    const QuickSetupTable& table() const { return m_table; }
    int stepCount() const { return int(m_table.steps.size()); }

    // "JOV6600 Quick Setup : ONLINE" / "... : OFFLINE" by PORT_ONLINE.
    QString caption() const;

    // Showing: step 1, Back hidden and Next shown, the step 2 choices from program memory,
    // the fields bound (also the window's labels when `view` is given) and, once start-up
    // is done, filled.
    void FormShow(GroupControls* view = nullptr);
    void BIND_WIZARD_FIELDS(GroupControls* view = nullptr);
    void fill();

    // The editor and its row of a wizard field; {nullptr, -1} for none.
    struct FieldRef {
        GroupEditor* editor = nullptr;
        int row = -1;
    };
    FieldRef field(const QString& group, int number) const;
    const std::vector<std::unique_ptr<GroupEditor>>& editors() const { return m_editors; }

    // ---- steps ----
    int step() const { return m_step; }
    bool backVisible() const { return m_backVisible; }
    bool nextVisible() const { return m_nextVisible; }
    void NextPageClick();
    void BackStepButtonClick();
    // A click on a step's tab: that step is shown, the buttons stay as they are.
    void showStep(int step);

    // ---- step 2 ----
    // The checked radio button of each group (-1: none, when program memory holds a
    // source the wizard offers no choice for; then that source is left alone).
    int commandButton() const { return m_commandButton; }
    int frequencyButton() const { return m_frequencyButton; }
    bool stopActive(int commandButton) const;
    int analogInput() const { return m_analogInput; }
    void setCommandButton(int button);
    void setFrequencyButton(int button);
    void setStopActive(int commandButton, bool checked);
    void setAnalogInput(int item);

    // The option text of the source program memory holds when no button of the group
    // stands for it (it is kept); empty when a button does.
    QString keptCommandSource() const;
    QString keptFrequencySource() const;

    // The values the choices stand for; -1 when no button is checked.
    int commandValue() const;
    int frequencyValue() const;
    // The choices into the source parameters of program memory.
    void SET_SOURCE_SELECTIONS();
    // Program memory's value of every entry numbered `listNo`; sets the change flags when
    // a value changed. Always true.
    static bool SET_VALUE_BY_LIST_NUMBER(int listNo, float value);

    // ---- step 6 ----
    // Each returns true when the user chose to leave the wizard.
    bool TransferClick();
    bool TransmitParameters();  // then write all parameters to the drive
    bool SaveParaClick();       // then save the project file

signals:
    void stepChanged(int step);
    void buttonsChanged();
    void sourcesChanged();

private:
    bool checkFields();
    void transferToProgramMemory();
    bool transferThen(const QString& question, void (EditingEvents::*command)());
    void readSources();
    void setStep(int step);

    const QuickSetupTable& m_table;
    std::vector<std::unique_ptr<GroupEditor>> m_editors;  // one per group table, same order
    int m_step = 0;
    bool m_backVisible = false;
    bool m_nextVisible = true;
    int m_commandButton = 0;
    int m_frequencyButton = 0;
    bool m_stopActive[3] = {true, true, true};
    int m_analogInput = 0;
    bool m_filled = false;
};
