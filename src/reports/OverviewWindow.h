#pragma once
// The "Parameter Overview" window (TPRMVIEW1): one kept overview render as coloured
// lines, with the project and drive in its header, a double click that opens the
// parameter's group window on its page, and the print, export and copy commands over the
// same rows.

#include "reports/OverviewNavigation.h"
#include "reports/OverviewOutput.h"
#include "reports/OverviewRows.h"
#include "reports/WindowPrintChoices.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace reports {

// Opens a group window modally with a parameter highlighted (editing's one opener).
using GroupOpener = std::function<void(const GroupWindowTable&, int highlight, QWidget* parent)>;
// Returns the opener it replaces.
GroupOpener installGroupOpener(GroupOpener opener);

class TPRMVIEW1 : public QDialog {
    Q_OBJECT
public:
    explicit TPRMVIEW1(QWidget* parent = nullptr);

    // The caption of a view (1 program memory, 2 drive memory, 3 differences, 4 modified
    // parameters, 9 search results) and its event-log line under the family of the render
    // shown; other kinds do nothing.
    void Panel2_Comments(int kind);
    // The lines and header of a render; the window keeps it until the next one.
    void showRender(const OverviewRender& render);
    void clearText();
    const OverviewRender& render() const { return m_render; }
    OverviewRowSource& rows() { return m_rows; }

    // The line the caret stands on, -1 none; the marked ("BreakPoint") line, -1 none.
    int caretLine() const;
    void setCaretLine(int line);
    int markedLine() const { return m_marked; }
    // A click on a line: marks it in views 0 and 9 unless it is a group header.
    void clickLine(int line);
    // A double click (and "Edit Parameter"): the parameter's group window, then the view
    // again when something was changed.
    void openLine(int line);

    QPlainTextEdit* view() const { return m_view; }
    QLabel* header(const QString& name) const;

signals:
    void helpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void widenForLongestLine();
    void refreshAfterEdit(const OverviewLine& clicked, int clickedIndex);
    void markLine(int line);
    bool previewOpen();
    void printKept(PrintKind kind);
    void quickPrint();
    void copyAll();

    QPlainTextEdit* m_view;
    QLabel* m_project;
    QLabel* m_driveType;
    QLabel* m_firmware;
    QLabel* m_drive2Label;
    QLabel* m_driveType2;
    QLabel* m_drive2SoftLabel;
    QLabel* m_firmware2;
    OverviewRender m_render;
    OverviewRows m_rows{m_render};
    WindowPrintChoices m_printChoices;
    int m_marked = -1;
};

}  // namespace reports
