/*
 * Turns one complete round of status register values into what the status panel and its report
 * show, using one of two fixed family tables. statusFamily picks the table. SHOW_STATUS decodes
 * the status word in value 1 into lamps, formats the signal rows and elapsed counters with
 * FORMAT_SCALED, and builds fault rows through FAULT_TEXT. STATUS_MEMO_LINES then turns the lamps
 * of a finished StatusDisplay into report lines. Nothing here keeps state between calls.
 */
#include "monitoring/StatusDiagnostics.h"

#include "model/vardrive.h"

namespace {

// Index 0 of the register list is a placeholder, so step n reads registers[n]. Here the fault lamp
// follows step 17, the error LED and the first fault row follow step 10, and steps 13 to 16 feed
// the elapsed-time meter.
const StatusFamily kJov{
    FAMILY_JOV6600,
    QStringLiteral("JOV6600"),
    {0, 0x0709, 0x070A, 0x070B, 0x070C, 0x070F, 0x0710, 0x0711, 0x0715, 0x0716, 0x0603, 0x0604, 0x0605,
     0x060A, 0x060B, 0x060C, 0x060D, 0x0708},
    {{2, "Frequency reference:", 1, "Hz", true},
     {3, "Output frequency:", 1, "Hz", true},
     {4, "Output current:", 1, "A.", true},
     {5, "Output voltage:", 1, "V.", true},
     {6, "Temperature:", 1, "C", true},
     {7, "DC-Bus voltage:", 1, "V.", true},
     {8, "PID Feedback:", 1, "Hz", true},
     {9, "PID Set-point:", 1, "Hz", true}},
    17,
    10,
    {{11, "Second Most Recent Fault", "Second Most Recent Fault"},
     {12, "Third Most Recent Fault", "Third Most Recent Fault"}},
    false,
    false,
    {13, 14, 15, 16},
    8,
};

// The fault lamp and the active fault row both follow step 11, the lamps can blink, and Ready
// ignores Run. Nine signal rows exist, but printedSignals keeps the report to the first eight.
const StatusFamily kWez{
    FAMILY_WEZ6600,
    QStringLiteral("WEZ6600"),
    {0, 0x2101, 0x2102, 0x2103, 0x2104, 0x2106, 0x2105, 0x2107, 0x2108, 0x2109, 0x210A, 0x2100, 0x0607,
     0x0608, 0x0609, 0x060A, 0x060B, 0x060C},
    {{2, "Frequency reference:", 4, "Hz", true},
     {3, "Output frequency:", 4, "Hz", true},
     {4, "Output current:", 1, "A.", true},
     {5, "Output voltage:", 0, "V.", true},
     {6, "DC-Bus voltage:", 0, "V.", true},
     {7, "Step Number MS Opr:", 0, "", false},
     {8, "Step Number PLC Opr:", 0, "", false},
     {9, "Time of PLC Opr:", 0, "", false},
     {10, "Value of Counter:", 0, "", false}},
    11,
    11,
    {{12, "Present Fault Record", "Present  Fault Record"},
     {13, "Second Most Recent Fault Record", "Second Most Recent Fault Record"},
     {14, "Third Most Recent Fault Record", "Third Most Recent Fault Record"},
     {15, "Fourth Most Recent Fault Record", "Fourth Most Recent Fault Record"},
     {16, "Fifth Most Recent Fault Record", "Fifth Most Recent Fault Record"},
     {17, "Sixth Most Recent Fault Record", "Sixth Most Recent Fault Record"}},
    true,
    true,
    {},
    8,
};

// Both flags are overwritten, so setting a lamp without blinking also ends any earlier blink.
void set(StatusDisplay& d, StatusLamp l, bool on, bool blinking = false)
{
    d.lamps[size_t(l)] = {on, blinking};
}

FaultRow faultRow(int family, const QString& caption, quint16 code)
{
    FaultRow row;
    row.caption = caption;
    // Code 0 means no fault, and the row keeps the "-" defaults of FaultRow for its code and
    // description.
    if (code != 0) {
        const FaultText text = FAULT_TEXT(family, code);
        row.code = text.display;
        row.description = text.description;
    }
    return row;
}

// Bits 0-1 and bits 3-4 are read as two-bit fields, and only the all-clear and all-set patterns
// light a lamp. With status 0x01, neither Stop nor Run is lit; 0x1B lights Run and Reverse.
void jovLamps(StatusDisplay& d, quint16 status)
{
    set(d, StatusLamp::Stop, (status & 0x3) == 0);
    set(d, StatusLamp::Run, (status & 0x3) == 3);
    set(d, StatusLamp::Forward, (status & 0x18) == 0);
    set(d, StatusLamp::Reverse, (status & 0x18) == 0x18);
}

// The mixed patterns show a steady lamp beside a blinking one. Status 0x01 gives Stop on with Run
// blinking, 0x02 gives Run on with Stop blinking, and 0 lights Stop alone.
void wezLamps(StatusDisplay& d, quint16 status)
{
    switch (status & 0x3) {
    case 3: set(d, StatusLamp::Run, true); set(d, StatusLamp::Stop, false); break;
    case 1: set(d, StatusLamp::Stop, true); set(d, StatusLamp::Run, true, true); break;
    case 2: set(d, StatusLamp::Run, true); set(d, StatusLamp::Stop, true, true); break;
    default: set(d, StatusLamp::Run, false); set(d, StatusLamp::Stop, true); break;
    }
    switch (status & 0x18) {
    case 0x18: set(d, StatusLamp::Reverse, true); set(d, StatusLamp::Forward, false); break;
    case 0x08: set(d, StatusLamp::Forward, true); set(d, StatusLamp::Reverse, true, true); break;
    case 0x10: set(d, StatusLamp::Reverse, true); set(d, StatusLamp::Forward, true, true); break;
    default: set(d, StatusLamp::Reverse, false); set(d, StatusLamp::Forward, true); break;
    }
}

}  // namespace

const StatusFamily& statusFamily(int family)
{
    // Any family other than FAMILY_WEZ6600 gets the JOV6600 table.
    return family == FAMILY_WEZ6600 ? kWez : kJov;
}

StatusDisplay SHOW_STATUS(const StatusFamily& f, const StatusValues& v)
{
    StatusDisplay d;
    // Value 1 is the status word that both families decode for Run/Stop, for direction and for the
    // Jog bit 0x4.
    const quint16 status = v[1];
    if (f.blinks)
        wezLamps(d, status);
    else
        jovLamps(d, status);
    set(d, StatusLamp::Jog, status & 0x4);
    const bool fault = v[size_t(f.faultLampStep)] != 0;
    set(d, StatusLamp::Fault, fault);
    // A blinking Run lamp does not count as running. On JOV6600, Ready is lit only with no fault
    // and Run not steadily on; on WEZ6600, Ready is lit whenever there is no fault.
    const bool runLit = d.lamp(StatusLamp::Run).on && !d.lamp(StatusLamp::Run).blinking;
    set(d, StatusLamp::Ready, !fault && (f.readyIgnoresRun || !runLit));

    // signalTexts follows signalRows one to one, without units; STATUS_REPORT_VALUES adds the
    // units for the report.
    for (const StatusSignal& s : f.signalRows)
        d.signalTexts.append(FORMAT_SCALED(s.mode, v[size_t(s.step)]));
    d.errorLed = v[size_t(f.activeFaultStep)] != 0;
    // The active fault row comes first. Each fault record then adds a row, captioned with the
    // record's report caption rather than its panel caption.
    const QString activeCaption = f.family == FAMILY_WEZ6600 ? QStringLiteral("Active Fault")
                                                             : QStringLiteral("Present or Most Recent Fault");
    d.faults.append(faultRow(f.family, activeCaption, v[size_t(f.activeFaultStep)]));
    for (const StatusFaultRecord& r : f.faultRecords)
        d.faults.append(faultRow(f.family, QString::fromLatin1(r.reportCaption), v[size_t(r.step)]));
    // Elapsed counters use FORMAT_SCALED mode 0. WEZ6600 lists no elapsed steps, so its elapsed
    // list stays empty.
    for (int step : f.elapsedSteps)
        d.elapsed.append(FORMAT_SCALED(0, v[size_t(step)]));
    return d;
}

QStringList STATUS_MEMO_LINES(const StatusDisplay& d)
{
    // Lamps that are off are skipped, so an all-dark display gives an empty list. Example: WEZ6600
    // status 0x01 with no fault yields "- READY", "- STOP", "- RUN (BLINK)", "- FORWARD".
    static const std::array<std::pair<StatusLamp, const char*>, STATUS_LAMPS> kOrder = {{
        {StatusLamp::Ready, "- READY"},
        {StatusLamp::Stop, "- STOP"},
        {StatusLamp::Run, "- RUN"},
        {StatusLamp::Forward, "- FORWARD"},
        {StatusLamp::Reverse, "- REVERSE"},
        {StatusLamp::Fault, "- FAULT"},
        {StatusLamp::Jog, "- JOG"},
    }};
    QStringList lines;
    for (const auto& [lamp, text] : kOrder) {
        const LampState& s = d.lamp(lamp);
        if (s.on)
            lines.append(QString::fromLatin1(text) + (s.blinking ? QStringLiteral(" (BLINK)") : QString()));
    }
    return lines;
}
