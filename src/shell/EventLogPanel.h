#pragma once
// The event log panel along the bottom of the main window ("infoC"): the read-only
// log "InfoCenter" and its buttons open, save, copy, clear and print.

#include "shell/EventLogFile.h"

#include <QWidget>
#include <memory>

class QPlainTextEdit;
class QPrinter;
class QToolButton;

// The desktop's printer for the event log.
class DesktopEventLogPrinter final : public EventLogPrinter {
public:
    explicit DesktopEventLogPrinter(QWidget* parent);
    ~DesktopEventLogPrinter() override;
    bool available() override;
    bool ready() override;
    void choosePrinter() override;
    bool setup() override;
    bool print(const QStringList& lines) override;

private:
    QPrinter* printer();
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
};

class EventLogPanel : public QWidget {
    Q_OBJECT
public:
    explicit EventLogPanel(QWidget* parent = nullptr);
    ~EventLogPanel() override;

    QPlainTextEdit* memo() const { return m_memo; }
    // The printer the print button uses; tests give their own.
    void setPrinter(EventLogPrinter* printer) { m_printer = printer; }

    void ClearInfoClick();
    void SaveEventLogClick();
    void OpenEventLogClick();
    void PrinterSetup1Click();
    void SpeedButton2Click();

private:
    QToolButton* addButton(const QString& name, const QString& hint, const QIcon& icon);
    void reload();

    QPlainTextEdit* m_memo;
    std::unique_ptr<DesktopEventLogPrinter> m_desktopPrinter;
    EventLogPrinter* m_printer;
};
