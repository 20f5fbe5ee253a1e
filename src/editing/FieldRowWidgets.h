#pragma once
// The widgets of one parameter row, named by the naming rule ("A20_01Label", "A20_01",
// "A20_01Ext") and wired to a row of a group editor: typing and pasting pass the key
// filter into the editor, a list choice is reported, and leaving a numeric field runs its
// check. The group windows and the quick-setup wizards build their rows with it.

#include "editing/GroupEditor.h"

class QLabel;
class QWidget;

struct FieldRowWidgets {
    QLabel* title = nullptr;
    QWidget* field = nullptr;  // QLineEdit (numeric) or QComboBox (list)
    QLabel* unit = nullptr;
};

FieldRowWidgets BUILD_FIELD_ROW(GroupEditor& editor, int row, QWidget* parent);

// The editor's row into its field: text or items and selection, enabled state.
void SHOW_FIELD_ROW(const GroupEditor::Row& r, QWidget* field);
