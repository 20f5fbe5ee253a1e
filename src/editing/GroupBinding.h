#pragma once
// Binding a group window to PARAM_LIST: every entry of the window's group finds its four
// controls by the naming rule and gives them its list number, title, unit and transmit
// hint. A number the window neither binds nor ignores ends the program.

#include "editing/GroupTables.h"
#include "model/ParamRec.h"

#include <QString>

// The controls of one window as binding sees them.
class GroupControls {
public:
    virtual ~GroupControls() = default;
    // Binds the control named `name` (compared without regard to case): the field and the
    // transmit button take `listNo`, the button also `text` as its hint; the title and
    // unit labels take `text` as their caption. False when the window has no such control.
    virtual bool bindControl(GroupControl control, const QString& name, int listNo,
                             const QString& text) = 0;
};

// The name a window built from `table` gives a control: the naming rule, in the
// table's own spelling where it has one ("A50_54label").
QString COMPONENT_NAME(const GroupWindowTable& table, int number, GroupControl control);

// Binds every entry of the table's group, in list order (a later entry of the same
// number wins), then resolves the placeholder codes left in the whole table.
void SHOW_GROUP(const GroupWindowTable& table, GroupControls& controls);

QString TRANSMIT_HINT(const PARAM_REC& p);
QString TITLE_TEXT(int listNo);
