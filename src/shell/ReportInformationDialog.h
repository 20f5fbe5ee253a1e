#pragma once
// "Report Information" (TUserInformation2): free text printed at the bottom of monitor and
// status reports. Created at start and kept, so the text carries over from one report to
// the next; the report reads userBlock() whichever button closed the dialog.

#include <QDialog>

class InformationMemo;
class QPushButton;

class TUserInformation2 : public QDialog {
    Q_OBJECT
public:
    explicit TUserInformation2(QWidget* parent = nullptr);

    InformationMemo* userBlock() const { return m_userBlock; }
    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    InformationMemo* m_userBlock;
    QPushButton* m_accept;
    QPushButton* m_cancel;
    QPushButton* m_close;
};

#include "monitoring/ReportNotes.h"

// The dialog as the monitoring reports ask for their notes. It goes with the dialog and
// uninstalls itself then, so no report ever asks a dialog that is gone.
class ShellReportNotes final : public QObject, public ReportNotes {
    Q_OBJECT
public:
    explicit ShellReportNotes(TUserInformation2* dialog) : QObject(dialog), m_dialog(dialog) {}
    ~ShellReportNotes() override;
    QStringList askNotes() override;

private:
    TUserInformation2* m_dialog;
};

// Installs the dialog's notes for the monitoring reports.
void INSTALL_REPORT_NOTES(TUserInformation2* dialog);
