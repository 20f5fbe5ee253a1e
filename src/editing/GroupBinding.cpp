/*
 * Connects a group window's controls to the PARAM_LIST entries of its group. SHOW_GROUP walks
 * PARAM_LIST from entry 1. For each entry of the table's group, it offers the field, transmit
 * button, title and unit to GroupControls::bindControl under the name CONTROL_NAME builds,
 * skipping any the table ignores. A control that is not found ends the program. COMPONENT_NAME
 * gives the same names in the table's own spelling, and the text helpers cut titles and hints to
 * fixed lengths.
 */
#include "editing/GroupBinding.h"

#include "editing/FieldValues.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/Placeholders.h"
#include "model/vardrive.h"
#include "platform/Fatal.h"

namespace {

bool ignoredBy(const GroupWindowTable& t, int number, GroupControl control)
{
    // A number in the ignored set skips all four controls. The other two sets skip only the field,
    // or everything except the title.
    if (t.ignored.contains(number))
        return true;
    if (t.ignoredByFieldOnly.contains(number))
        return control == GroupControl::Field;
    if (t.ignoredExceptTitle.contains(number))
        return control != GroupControl::Title;
    return false;
}

QString controlWord(const GroupWindowTable& t, GroupControl control)
{
    // For this family, every missing control is reported as FIELD in the fatal message.
    if (t.family == FAMILY_WEZ6600)
        return QStringLiteral("FIELD");
    switch (control) {
    case GroupControl::Field:
        return QStringLiteral("FIELD");
    case GroupControl::TransmitButton:
        return QStringLiteral("TR-BUTTON");
    case GroupControl::Title:
        return QStringLiteral("TITLE");
    case GroupControl::Unit:
        return QStringLiteral("UNIT");
    }
    return {};
}

QString bindingText(GroupControl control, int listNo)
{
    const PARAM_REC& p = PARAM_LIST[listNo];
    switch (control) {
    case GroupControl::Field:
        return {};
    case GroupControl::TransmitButton:
        return TRANSMIT_HINT(p);
    case GroupControl::Title:
        return TITLE_TEXT(listNo);
    case GroupControl::Unit:
        return p.UnitText.left(UNIT_LENGTH);
    }
    return {};
}

}  // namespace

QString COMPONENT_NAME(const GroupWindowTable& table, int number, GroupControl control)
{
    const QString name = CONTROL_NAME(table.group, number, control);
    for (const QString& spelled : table.spelledNames)
        if (spelled.compare(name, Qt::CaseInsensitive) == 0)
            return spelled;
    return name;
}

QString TRANSMIT_HINT(const PARAM_REC& p)
{
    // The name is cut so that 'Transmit ' plus the name is at most 59 characters, and the whole
    // hint is cut to 80.
    return ((QStringLiteral("Transmit ") + p.Name).left(59) +
            QStringLiteral(" setting to the drive"))
        .left(80);
}

QString TITLE_TEXT(int listNo)
{
    return (PARAMETER_CODE(listNo) + PARAM_LIST[listNo].Name).left(56);
}

void SHOW_GROUP(const GroupWindowTable& table, GroupControls& controls)
{
    // For each entry the field is bound first, and the first control not found stops the program.
    constexpr GroupControl kOrder[] = {GroupControl::Field, GroupControl::TransmitButton,
                                       GroupControl::Title, GroupControl::Unit};
    for (int i = 1; i <= PARAM_COUNT && i <= PARAM_LIST.size(); ++i) {
        const PARAM_REC& p = PARAM_LIST[i];
        // Entries of other groups are passed over, so only this window's group is bound.
        if (p.Group != table.group)
            continue;
        for (GroupControl control : kOrder) {
            if (ignoredBy(table, p.Number, control))
                continue;
            if (!controls.bindControl(control, CONTROL_NAME(table.group, p.Number, control), i,
                                      bindingText(control, i)))
                platform::fatalError(QStringLiteral("TAG NUMBER GROUP ") + table.group + ' ' +
                                     controlWord(table, control) +
                                     QStringLiteral(" NOT FOUND!"));
        }
    }
    // Flash definitions have their codes resolved when they are loaded; this catches any a
    // later rebuild brought back.
    for (int i = 1; i <= PARAM_COUNT && i <= PARAM_LIST.size(); ++i)
        RESOLVE_PLACEHOLDERS(PARAM_LIST[i]);
}
