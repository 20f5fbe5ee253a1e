#pragma once
// The event log panel along the bottom of the main window ("infoC"): the read-only
// log "InfoCenter" and its buttons open, save, copy, clear and print.

#include "shell/EventLogFile.h"

#include <QWidget>

class QPlainTextEdit;
class QToolButton;

class EventLogPanel : public QWidget {
    Q_OBJECT
public:
    explicit EventLogPanel(QWidget* parent = nullptr);
    ~EventLogPanel() override;

    QPlainTextEdit* memo() const { return m_memo; }
    void ClearInfoClick();
    void SaveEventLogClick();
    void OpenEventLogClick();
    void PrinterSetup1Click();
    void SpeedButton2Click();

private:
    QToolButton* addButton(const QString& name, const QString& hint, const QIcon& icon);
    void reload();

    QPlainTextEdit* m_memo;
    reports::PrintSettings m_printSettings;
};
