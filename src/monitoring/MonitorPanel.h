#pragma once
// The monitor panel of one family (TMoni for JOV6600, TMoni2 for WEZ6600): four meters
// whose kind the user chooses, the PID trend with its knobs, Start / Stop / Exit, the
// Keypad button and, offline, the demonstration. The polling is MonitorLoop's; this window
// shows what it reads and turns the user's clicks into its flags.

#include "monitoring/MonitorDemo.h"
#include "monitoring/MonitorLoop.h"
#include "reports/WindowPrintChoices.h"

#include <QDialog>
#include <QList>
#include <array>

class MeterDisplays;
class MeterSetupDialog;
class SignalScalingDialog;
class StripChart;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolBar;
namespace platform {
class Knob;
class Lamp;
class ValueDisplay;
}  // namespace platform

class MonitorPanel : public QDialog {
    Q_OBJECT
public:
    MonitorPanel(const MonitorFamily& family, MeterSetupDialog* meterSetup,
                 SignalScalingDialog* signalScaling, QWidget* parent = nullptr);

    MonitorLoop& loop() { return m_loop; }
    MonitorDemo& demo() { return m_demo; }
    // The toolbar's commands by caption ("Start", "Stop", "Demo mode", "Keypad", ...).
    QAction* command(const QString& caption) const;
    QComboBox* signalSelector(int meter) const { return m_meters[size_t(meter)].selector; }
    platform::ValueDisplay* readout(int meter) const { return m_meters[size_t(meter)].readout; }
    QWidget* meterDisplay(int meter) const;
    StripChart* pidTrend() const { return m_trend; }
    QLabel* pidLabel(const QString& name) const;

    // 1-based OSCILLOSCOPE_LIST positions of the selectors' items.
    QList<int> MONITOR_SIGNAL_MAP;
    bool PREVIEW_OPEN = false;
    bool METER_DIALOG_ENABLED = true;
    // "Printer setup" chooses them; the readout report and the PID graph print with them,
    // each with the pages chosen for it.
    reports::WindowPrintChoices printChoices;

    // The meter setup and the signal scaling of meter n.
    void openMeterSetup(int meter);
    void openSignalScaling(int meter);

    void reject() override;

signals:
    void helpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Meter {
        QComboBox* selector = nullptr;
        MeterDisplays* displays = nullptr;
        QStackedWidget* stack = nullptr;
        platform::ValueDisplay* readout = nullptr;
        QPushButton* reset = nullptr;
        QPushButton* scale = nullptr;
        QPushButton* setup = nullptr;
    };
    struct Knob {
        platform::Knob* dial = nullptr;
        QLabel* label = nullptr;
        QList<QWidget*> controls;  // the dial, its +/- and Set buttons
        int divisor = 10;
        int decimals = 1;
    };

    QWidget* createMeter(int n);
    QWidget* createPidArea();
    void createToolBar(QToolBar* bar);
    QAction* addCommand(QToolBar* bar, const QString& caption, const QString& shortcut);

    void FormShow();
    bool FILL_SIGNAL_LISTS();
    // Open setup, Save setup and Print report: online only.
    void setFileCommandsEnabled(bool enabled);
    // `afterSetup`: as a meter setup leaves it, else as the panel opens.
    void applyMeterKind(int n, bool afterSetup = false);
    // The caption says whether the panel talks to a drive, and follows a lost port.
    void showLinkState();
    // The four meter charts' time axes start now; with the PID trend's: all five.
    void resetMeterChartAxes();
    void resetChartAxes();
    void resetTrendAxis();
    void UPDATE_METER(int n, const ScaledValue& value);
    void markStale(int n);
    void addPidPoint(const PidPoint& point);
    void showPidValues(const std::array<QString, 3>& hz, const std::array<QString, 3>& percent);
    void pollingChanged(bool polling);
    void pidStateRead(bool active, int p, int i, int d);
    void setKnobControlsEnabled(PidTerm term, bool enabled);
    void selectorChanged(int n);
    void keypadClicked();
    void toggleDemo();
    void printPidGraph();
    void exitClicked();
    // The colour swatches of the PID trend's channels.
    void chooseTrendColour(int channel);
    void setTrendColour(int channel, const QColor& colour);
    // Stop, Exit and close: false while a pass runs (the window closes when it returns).
    bool stopForClose();

    const MonitorFamily& m_family;
    MonitorLoop m_loop;
    MonitorDemo m_demo;
    MeterSetupDialog* m_meterSetup;
    SignalScalingDialog* m_signalScaling;
    std::array<Meter, METER_COUNT + 1> m_meters{};
    std::array<Knob, 3> m_knobs{};
    StripChart* m_trend = nullptr;
    QComboBox* m_timeBase = nullptr;
    platform::Lamp* m_pidOn = nullptr;
    QPushButton* m_clearGraph = nullptr;
    QList<QLabel*> m_pidLabels;
    std::array<QPushButton*, 3> m_swatches{};
    QList<QAction*> m_commands;
    int m_filledFirmware = 1000;
    int m_filledFamily = 1000;
    bool m_closeWanted = false;
    bool m_closedClean = false;
};

// The four long-lived monitor windows, created once for the run.
struct MonitorWindows {
    MonitorPanel* Moni = nullptr;   // TMoni
    MonitorPanel* Moni2 = nullptr;  // TMoni2
    MeterSetupDialog* SetMoni = nullptr;
    SignalScalingDialog* Scale = nullptr;
    MonitorPanel* panelOf(int family) const { return family == 1 ? Moni2 : Moni; }
};
MonitorWindows createMonitorWindows(QWidget* parent);
