/*
 * Builds the title, field and unit widgets of one editor row and keeps the field in step with that
 * row. A numeric field passes each edit through GroupEditor::typedText, writes the kept text back
 * into the line edit, moving the cursor back by the characters removed, and hands the text to
 * setText. Losing focus calls leaveField through an event filter. A list field reports each
 * activated index through pick. SHOW_FIELD_ROW later copies the row's text, items, selection and
 * enabled state into the field, and rebuilds a combo's items only when they differ.
 */
#include "editing/FieldRowWidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace {

// Leaving a numeric field checks it. The window's editor may go before its widgets, and
// a focused field loses its focus when it is deleted.
class LeaveCheck final : public QObject {
public:
    // Because the filter is parented to the field, it is deleted along with the field.
    LeaveCheck(GroupEditor& editor, int row, QObject* field)
        : QObject(field), m_editor(&editor), m_row(row)
    {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && m_editor)
            m_editor->leaveField(m_row);
        // The event is never consumed, so the field still handles its own focus-out.
        return false;
    }

private:
    QPointer<GroupEditor> m_editor;
    int m_row;
};

QLineEdit* numericField(GroupEditor& editor, int row, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaximumWidth(90);
    QObject::connect(edit, &QLineEdit::textEdited, &editor,
                     [&editor, row, edit](const QString& text) {
                         const QString kept = GroupEditor::typedText(editor.row(row).text, text);
                         if (kept != text) {
                             // Example: typing 'a' after '12' gives the text '12a' with the cursor
                             // at 3. The kept text is '12', so the cursor moves back one, to 2.
                             const int cursor = std::max(0, edit->cursorPosition() -
                                                                int(text.size() - kept.size()));
                             edit->setText(kept);
                             edit->setCursorPosition(std::min(cursor, int(kept.size())));
                         }
                         editor.setText(row, kept);
                     });
    new LeaveCheck(editor, row, edit);
    return edit;
}

QComboBox* listField(GroupEditor& editor, int row, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QObject::connect(combo, &QComboBox::activated, &editor,
                     [&editor, row](int index) { editor.pick(row, index); });
    return combo;
}

}  // namespace

FieldRowWidgets BUILD_FIELD_ROW(GroupEditor& editor, int row, QWidget* parent)
{
    // The title, the unit and the field each take the naming rule's name for the row's number. The
    // field is a combo for list rows and a line edit otherwise.
    const GroupWindowTable& t = editor.table();
    const GroupField& f = editor.row(row).field;
    FieldRowWidgets w;
    w.title = new QLabel(parent);
    w.title->setObjectName(COMPONENT_NAME(t, f.number, GroupControl::Title));
    w.unit = new QLabel(parent);
    w.unit->setObjectName(COMPONENT_NAME(t, f.number, GroupControl::Unit));
    if (f.kind == FieldKind::List)
        w.field = listField(editor, row, parent);
    else
        w.field = numericField(editor, row, parent);
    w.field->setObjectName(COMPONENT_NAME(t, f.number, GroupControl::Field));
    return w;
}

void SHOW_FIELD_ROW(const GroupEditor::Row& r, QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        if (edit->text() != r.text)
            edit->setText(r.text);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // The combo's signals are blocked while its items and selection are set from the row.
        const QSignalBlocker block(combo);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown.append(combo->itemText(i));
        if (shown != r.items) {
            combo->clear();
            combo->addItems(r.items);
            // Every option is read whole: the window widens rather than cut the list.
            combo->setMinimumWidth(combo->sizeHint().width());
        }
        combo->setCurrentIndex(r.selected);
        // Between 1 and 8 items are visible: 3 items show 3, an empty list shows 1, and 20 items
        // show 8.
        combo->setMaxVisibleItems(std::min(8, std::max(1, int(r.items.size()))));
    }
    if (field)
        field->setEnabled(r.enabled);
}
