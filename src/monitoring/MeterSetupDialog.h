#pragma once
// "Monitor Setup" (TSETMONI): the kind of meter METER_SETUP_SLOT shows, its LED colour,
// its chart's time span and trace colour. Shared by both monitor panels.

#include <QDateTime>
#include <QDialog>
#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class MeterDisplays;

class MeterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit MeterSetupDialog(QWidget* parent = nullptr);

    QButtonGroup* kinds() const { return m_kinds; }
    QComboBox* ledColours() const { return m_colourBox; }
    QComboBox* timeBase() const { return m_timeBase; }
    QComboBox* traceColours() const { return m_traceBox; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void accepted();
    void cancelled();
    void showLedColour(int index);
    void showTraceColour(int index);
    void showTimeSpan(int index);

    QButtonGroup* m_kinds;
    MeterDisplays* m_samples;
    QDateTime m_sampleAt;  // the time of the sample trend's reading, where its axis starts
    QComboBox* m_colourBox;
    QComboBox* m_timeBase;
    QComboBox* m_traceBox;
    QLabel* m_swatch;
};
