#pragma once
// The logic of one parameter group window without its widgets: the shown texts and list
// choices of its fields, filling them from program memory, storing them back, the range
// check and cross rules on leaving a field, Ok, and the group and single transmits.
// The window mirrors the rows and reports the user's typing, choices and field changes.

#include "editing/GroupBinding.h"
#include "editing/GroupTables.h"

#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

class GroupEditor : public QObject, public GroupControls {
    Q_OBJECT
public:
    struct Row {
        GroupField field;
        int listNo = 0;  // the tag binding gave the field; 0 unbound
        bool enabled = false;
        QString text;  // numeric fields
        QStringList items;  // list fields: the options available under the control method
        QList<int> itemValues;
        int selected = -1;
        // The program value matches none of the items: it stays as it is until the user
        // picks an item.
        bool keepsValue = false;
        bool pending = false;  // typed into and not checked yet
    };

    explicit GroupEditor(const GroupWindowTable& table, QObject* parent = nullptr);

    const GroupWindowTable& table() const { return m_table; }
    int rowCount() const { return int(m_rows.size()); }
    const Row& row(int i) const { return m_rows[size_t(i)]; }
    int rowOf(int number) const;

    // Binding without widgets: the field of each row takes its list number.
    bool bindControl(GroupControl control, const QString& name, int listNo,
                     const QString& text) override;
    void bind() { SHOW_GROUP(m_table, *this); }

    void fill();   // every field from program memory
    void store();  // every changed field into program memory, with the change flags

    // What the user typed into a numeric field (already through the key filter).
    void setText(int row, const QString& text);
    // The user picked item `index` of a list field.
    void pick(int row, int index);
    // The numeric field is left: cross rules, then the clamp to its limits.
    void leaveField(int row);

    // The checks before storing: a field still being typed is checked as if left, and the
    // inputs hold no function twice (reported). False when storing must wait.
    bool checkFields();
    // Ok: true when the values are stored and the window may close.
    bool accept();
    void transmitGroup();
    void transmitSingle(int row);
    bool busy() const { return m_busy; }

    // The four multi-function inputs of group 30 hold no function twice.
    bool CHECK_INPUT_FUNCTIONS() const;

    // The key filter of numeric fields: digits, "-" and "." are kept.
    static QString KEYLOCK(const QString& text);
    // The text a numeric field takes after an edit: filtered, and no longer than a field
    // holds unless it already was.
    static QString typedText(const QString& before, const QString& edited);
    static constexpr int FIELD_LENGTH = 6;

signals:
    void rowChanged(int row);
    void busyChanged(bool busy);
    void pageRequested(int page);

private:
    void fillEdit(Row& r);
    void fillCombo(Row& r);
    void storeEdit(Row& r);
    void storeCombo(Row& r);
    void clamp(int row);
    void checkPendingFields();
    void applyCrossRules(int row);
    float fieldValue(int number) const;
    void rewrite(int number, const QString& text);
    bool enabledRow(int number) const;

    bool transmitChecks();
    bool checkPresetFrequencies();
    bool checkFrequencyAgainstMaximum(int listNo, const QStringList& question);
    std::optional<float> maximumBeingSent() const;
    bool readDriveMaximum(float& maximum);
    void raiseMaximumFrequency(float atLeast);
    void reportInputSelection();
    void setBusy(bool busy);

    const GroupWindowTable& m_table;
    std::vector<Row> m_rows;
    bool m_busy = false;
};
