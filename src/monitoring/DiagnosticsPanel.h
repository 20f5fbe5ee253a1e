#pragma once
// The status and fault diagnostics panel of one family (TStatFault for JOV6600,
// TStatFault2 for WEZ6600): lamps, signals, fault records and, on JOV6600, the elapsed-time
// meter, read by StatusLoop; Start / Stop / Demo mode / Keypad / Print report / Exit.

#include "monitoring/StatusLoop.h"
#include "reports/PrintSeam.h"

#include <QDialog>
#include <array>

class QAction;
class QLabel;
namespace platform {
class Lamp;
}

class DiagnosticsPanel : public QDialog {
    Q_OBJECT
public:
    explicit DiagnosticsPanel(const StatusFamily& family, QWidget* parent = nullptr);

    StatusLoop& loop() { return m_loop; }
    // The toolbar's commands by caption ("Start", "Stop", "Print report", ...).
    QAction* command(const QString& caption) const;
    platform::Lamp* lamp(StatusLamp which) const { return m_lamps[size_t(which)]; }
    platform::Lamp* errorLed() const { return m_errorLed; }
    QLabel* label(const QString& name) const;
    const StatusDisplay& shown() const { return m_shown; }

    bool STATUS_PREVIEW_OPEN = false;
    // "Printer setup" chooses them; the status report prints with them. They are the family
    // window's, kept for the run: the panel is built anew at each opening.
    reports::PrintSettings& printSettings;

    void StartStatClick();
    void STOPBClick();
    void CloseBClick();
    void DemoModeClick();
    void DigitalOperator1Click();
    void PrintBClick();

signals:
    void helpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { CloseBClick(); }

private:
    QAction* addCommand(const QString& caption);
    QLabel* addLabel(const QString& name, const QString& text = {});
    QWidget* createLamps();
    QWidget* createSignals();
    QWidget* createFaults();
    QWidget* createElapsed();
    void FormShow();
    void SHOW_STATUS(const StatusDisplay& display);
    void pollingChanged(bool polling);
    void showKeypad();

    const StatusFamily& m_family;
    StatusLoop m_loop;
    StatusDisplay m_shown;
    std::array<platform::Lamp*, STATUS_LAMPS> m_lamps{};
    platform::Lamp* m_errorLed = nullptr;
    platform::Lamp* m_commLed = nullptr;
    QList<QAction*> m_commands;
    QList<QLabel*> m_labels;
    QList<QLabel*> m_signalCaptions;
    QList<QLabel*> m_signalUnits;
};
