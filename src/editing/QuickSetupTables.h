#pragma once
// The two six-step quick-setup wizards as data: per family the steps with their headings,
// fields and notes, the groups whose parameters the wizard binds (with the numbers each
// passes over), and the step 2 source tables that turn the radio choices into values of
// the operation command and master frequency sources.

#include "editing/GroupTables.h"

#include <QString>
#include <QStringList>
#include <vector>

struct WizardField {
    QString group;
    int number = 0;
    FieldKind kind = FieldKind::Numeric;
    bool unitLabel = true;
};

struct WizardStep {
    QString heading;
    std::vector<WizardField> fields;
    QString notesTitle;  // "External Drive Wiring"
    QStringList notes;   // the explanations shown under the fields, in order
    // The drawing of the control terminal strip: labelled runs of terminals, and its caption.
    std::vector<std::pair<QString, QStringList>> terminals;
    QString terminalsCaption;
};

// One row of a source table: radio button `button` of the group, with `detail` (-1: any)
// the state of the box or drop-down under it, stands for `value`.
struct SourceSetting {
    int button = 0;
    int detail = -1;
    int value = 0;
};

struct SourceChoice {
    QString name;     // "RUNSTOP00"
    QString caption;  // "Keypad Control"
    QStringList explanation;
};

struct QuickSetupTable {
    QString className;  // "TQuickSetup"
    int family = 0;
    std::vector<WizardStep> steps;  // six: step 2 and step 6 have no fields
    // The groups the wizard binds, in the order its fields are filled and stored. Each is
    // a window table of that group holding the wizard's fields of the group; its ignored
    // numbers are those the wizard passes over. A group not here is passed over whole.
    std::vector<GroupWindowTable> groups;

    // Step 2.
    std::vector<SourceChoice> commandChoices;    // RUNSTOP00..02
    std::vector<SourceChoice> frequencyChoices;  // REFERENCE00..03
    QList<int> stopActiveUnder;  // the command buttons that carry a "Stop Key Active" box
    QStringList analogInputs;    // ANASELECT's items
    QStringList keyHints;        // the keypad key pictures
    std::vector<SourceSetting> commandSources;
    std::vector<SourceSetting> frequencySources;
    QList<int> commandListNumbers;    // where the operation command source is written
    QList<int> frequencyListNumbers;  // where the master frequency source is written

    // The step index (0-based) and the group table that holds a field; -1 / nullptr none.
    int stepOf(const QString& group, int number) const;
    const GroupWindowTable* groupTable(const QString& group) const;
};

const QuickSetupTable& QUICK_SETUP_TABLE(int family);

// The last line of steps 1 to 5.
inline const QString kProceedLine = QStringLiteral("Click on \"Next Step\" to proceed.");
