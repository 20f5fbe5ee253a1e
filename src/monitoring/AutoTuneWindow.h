#pragma once
// "Motor Auto Tuning" (TAutoT) of the JOV6600: the two start buttons, Abort and Close,
// the run lamp and two seven-segment displays with their signal selectors. The tuning
// itself is AutoTuneRun's; this window shows its signals and hands it the clicks. While
// the drive does not answer, the lamp is greyed and the displays keep their last values
// marked; while a stop is owed, a line beside Abort says so, also on a later showing.

#include "monitoring/AutoTuneRun.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
namespace platform {
class Lamp;
class SevenSegmentReadout;
}  // namespace platform

class AutoTuneWindow : public QDialog {
    Q_OBJECT
public:
    explicit AutoTuneWindow(QWidget* parent = nullptr);

    AutoTuneRun& run() { return m_run; }
    QPushButton* button(const QString& caption) const;
    QComboBox* selector(int display) const { return display == 1 ? m_selector1 : m_selector2; }
    platform::SevenSegmentReadout* display(int display) const { return display == 1 ? m_display1 : m_display2; }
    platform::Lamp* lamp() const { return m_lamp; }
    // What the run is waiting for; empty when nothing.
    QLabel* waitText() const { return m_waitText; }

    // The 1-based OSCILLOSCOPE_LIST positions of the selectors' items.
    QList<int> TUNING_SIGNAL_MAP;
    int TUNING_LIST_FIRMWARE = 9999;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    bool TUNING_SIGNAL_LIST();
    void selectorChanged(int display);
    void showWait(AutoTuneRun::Phase phase);
    void showAnswering(bool answering);
    void markStale(int display);

    AutoTuneRun m_run;
    platform::Lamp* m_lamp = nullptr;
    platform::SevenSegmentReadout* m_display1 = nullptr;
    platform::SevenSegmentReadout* m_display2 = nullptr;
    QComboBox* m_selector1 = nullptr;
    QComboBox* m_selector2 = nullptr;
    QPushButton* m_abort = nullptr;
    QLabel* m_waitText = nullptr;
    QList<QPushButton*> m_buttons;
};

extern const QString AUTOTUNE_NO_SIGNALS;
