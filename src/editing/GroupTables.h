#pragma once
// The seventeen parameter group windows as data: each window's class name, caption, pages
// with their fields, which numbers its binding accepts without a control, and the range
// rules it applies. One window class is built from these rows.

#include <QString>
#include <QStringList>
#include <vector>

enum class FieldKind { Numeric, List };

struct GroupField {
    int number = 0;
    FieldKind kind = FieldKind::Numeric;
};

struct GroupPage {
    QString caption;  // exactly as shown on the tab, trailing blanks included
    std::vector<GroupField> fields;
};

// The family rules a window applies besides the common pattern.
enum GroupRule : unsigned {
    NoRule = 0,
    InputFunctionCheck = 1 << 0,   // distinct multi-function inputs on Ok and Transmit
    PresetFrequencyCheck = 1 << 1, // presets against the drive's maximum before Transmit
    PrepareDriveBeforeWrite = 1 << 2,
    JogAndSetpointCheck = 1 << 3,  // jog and PID set point against the drive's maximum
    SleepWakeRule = 1 << 4,
    RatedNoLoadRule = 1 << 5,
    UnderCurrentRule = 1 << 6,
};

struct GroupWindowTable {
    QString className;  // "TGroup20"
    int family = 0;
    QString group;      // the two group characters, "20" or "01"
    int captionNumber = 0;
    // Separator of "PARAMETER SETTING DISABLED : 20-3" / "30.8".
    QChar disabledSeparator;
    std::vector<GroupPage> pages;
    // Numbers of the group that bind no control and raise no fault.
    QList<int> ignored;
    // Numbers the field binding accepts without a control while the other bindings
    // fault on them.
    QList<int> ignoredByFieldOnly;
    // Numbers the field, unit and button bindings accept while the title binding faults.
    QList<int> ignoredExceptTitle;
    // Component names spelled otherwise than the naming rule's case.
    QStringList spelledNames;
    unsigned rules = NoRule;

    bool hasRule(GroupRule r) const { return (rules & r) != 0; }
    // Every field in ascending parameter number (the order of fill and store).
    std::vector<GroupField> fields() const;
    // 0-based page that holds `number`, -1 none.
    int pageOf(int number) const;
    bool holds(int number) const { return pageOf(number) >= 0; }
};

// The seven JOV6600 windows, then the ten WEZ6600 windows.
const std::vector<GroupWindowTable>& GROUP_WINDOW_TABLES();
// The window of a family's group ("50", "01"); nullptr when there is none.
const GroupWindowTable* GROUP_WINDOW_TABLE(int family, const QString& group);
const GroupWindowTable* GROUP_WINDOW_TABLE(const QString& className);

// Component names of parameter gg.nn by the naming rule: "A20_01", "A20_01Label",
// "A20_01Ext", "A20_01TR".
enum class GroupControl { Field, TransmitButton, Title, Unit };
QString CONTROL_NAME(const QString& group, int number, GroupControl control);
