#pragma once
// A parameter group window (TGroup20 ... TGroup09N), built from its table: pages of rows
// (title, field, unit, transmit button), a side panel per page (help, print, page
// buttons) and Transmit Group / Cancel / Ok. The logic lives in its GroupEditor.

#include "editing/GroupBinding.h"
#include "editing/GroupEditor.h"

#include <QDialog>
#include <QHash>

class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

class GroupWindow : public QDialog, private GroupControls {
    Q_OBJECT
public:
    explicit GroupWindow(const GroupWindowTable& table, QWidget* parent = nullptr);

    GroupEditor& editor() { return m_editor; }
    const GroupWindowTable& table() const { return m_editor.table(); }

    // The parameter number whose title shows in red; -1 none.
    int HIGHLIGHT_NUMBER = -1;

    // Binds the window's controls to PARAM_LIST.
    void SHOW_GROUP();
    // Selects the page holding parameter `number` of the group (nothing when none does).
    void selectPageOf(int number);

    QTabWidget* pages() const { return m_tabs; }
    // A control by its component name, compared without regard to case.
    QWidget* control(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void accept() override;
    void reject() override;

private:
    bool bindControl(GroupControl control, const QString& name, int listNo,
                     const QString& text) override;
    void buildPage(int pageIndex);
    void showRow(int row);
    void showTransmitButton(int row);
    void showTransmitButtons();
    void setFields();
    void setHighlight(bool on);
    void setBusy(bool busy);
    void printPage();
    void fitPages();

    GroupEditor m_editor;
    QTabWidget* m_tabs;
    QList<QGridLayout*> m_rows;  // each page's rows
    QPushButton* m_transmit;
    QPushButton* m_cancel;
    QPushButton* m_ok;
    QHash<QString, QWidget*> m_controls;  // lower-case name -> control
    bool m_shown = false;
};
