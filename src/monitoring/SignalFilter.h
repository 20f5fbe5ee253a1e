#pragma once
// Which of the drive's monitor values a signal selector offers: the entries of
// OSCILLOSCOPE_LIST of the given group that exist for the control method and firmware in
// force and whose kind the window can show. The first built-in entry, "NOT USED", always
// qualifies and so becomes item 0 of every selector.

#include "model/ParamRec.h"

#include <QList>
#include <QString>
#include <QStringList>

enum class SignalWindow {
    MonitorPanel,  // kinds 0, 3, 4, 6, 7, 8, 9, 10
    Keypad,        // kinds 0, 3, 4, 6, 7, 8, 9 (also the auto-tuning window)
};

struct SignalFilter {
    QChar letter = QLatin1Char('U');
    QString secondCharacters = QStringLiteral("1");
    int controlMethod = 0;
    int firmwareIndex = 0;
    SignalWindow window = SignalWindow::MonitorPanel;
};

bool signalQualifies(const PARAM_REC& entry, const SignalFilter& filter);
// The 1-based positions of the qualifying entries, in list order (MONITOR_SIGNAL_MAP).
QList<int> signalMap(const OscilloscopeTable& list, int count, const SignalFilter& filter);
QStringList signalNames(const OscilloscopeTable& list, const QList<int>& map);
