#pragma once
// The status and fault panel's read list and what its values show, per family: the
// lamps (blinking ones on WEZ6600), the signal texts, the fault records with their texts
// and the elapsed-time meter (JOV6600). No widget and no line here.

#include "monitoring/FaultText.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <array>

inline constexpr int STATUS_STEPS = 17;

struct StatusSignal {
    int step;
    const char* caption;  // "Frequency reference:"
    int mode;             // FORMAT_SCALED mode
    const char* unit;     // "Hz"; empty: none
    bool unitPrinted;     // the report prints the unit
};

struct StatusFaultRecord {
    int step;
    const char* caption;  // on the panel
    const char* reportCaption;
};

struct StatusFamily {
    int family;
    QString name;  // "JOV6600"
    std::array<quint16, STATUS_STEPS + 1> registers;  // [1..17]
    QList<StatusSignal> signalRows;  // U01..
    int faultLampStep;               // the current fault code
    int activeFaultStep;             // ERRLED and FLTCODE / FLTDES
    QList<StatusFaultRecord> faultRecords;  // beside the active fault's row
    bool readyIgnoresRun;
    bool blinks;
    QList<int> elapsedSteps;  // JOV6600: run days, run minutes, power-on days, minutes
    int printedSignals;       // the report's value rows
};
const StatusFamily& statusFamily(int family);

enum class StatusLamp { Ready, Stop, Run, Forward, Reverse, Fault, Jog };
inline constexpr int STATUS_LAMPS = 7;

struct LampState {
    bool on = false;
    bool blinking = false;  // WEZ6600: the lamp alternates on the blink beat
};

struct FaultRow {
    QString caption;
    QString code = QStringLiteral("-");
    QString description = QStringLiteral("-");
};

// What SHOW_STATUS puts on the panel for one complete round of values.
struct StatusDisplay {
    std::array<LampState, STATUS_LAMPS> lamps{};
    bool errorLed = false;
    QStringList signalTexts;  // U01.. without units
    QList<FaultRow> faults;   // the active fault first, then the records
    QStringList elapsed;      // JOV6600 only
    const LampState& lamp(StatusLamp l) const { return lamps[size_t(l)]; }
};

using StatusValues = std::array<quint16, STATUS_STEPS + 1>;  // [1..17]

StatusDisplay SHOW_STATUS(const StatusFamily& family, const StatusValues& values);

// The status memo of the report: one line per lit lamp, "(BLINK)" after a blinking one.
QStringList STATUS_MEMO_LINES(const StatusDisplay& display);
Q_DECLARE_METATYPE(StatusDisplay)
