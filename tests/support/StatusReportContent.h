#pragma once
// What the diagnostics panel hands its status report, made from a set of status values:
// the family's captions of the printed rows, the values as shown, and one line of notes;
// and the status values that print widest.

#include "monitoring/StatusDiagnostics.h"
#include "monitoring/StatusReport.h"
#include "model/vardrive.h"

#include <QDateTime>

namespace testing {

inline StatusReportContent statusReportContent(const StatusFamily& f, const StatusValues& v,
                                               const QDateTime& printed)
{
    StatusReportContent content;
    content.display = SHOW_STATUS(f, v);
    for (int i = 0; i < f.printedSignals; ++i)
        content.signalCaptions.append(QString::fromLatin1(f.signalRows[i].caption));
    content.signalValues = STATUS_REPORT_VALUES(f, content.display);
    content.notes = {QStringLiteral("Commissioning at line 4")};
    content.printed = printed;
    return content;
}

// Every status value at its largest, as wide as the report ever prints them: the elapsed
// times in five-digit days and a fault in every record; `lamps` are the status bits of
// the lamps (step 1).
inline StatusValues statusValuesAtTheirLargest(const StatusFamily& f, quint16 lamps)
{
    StatusValues v;
    v.fill(0xFFFF);
    v[1] = lamps;
    for (const StatusFaultRecord& r : f.faultRecords)
        v[size_t(r.step)] = f.family == FAMILY_WEZ6600 ? 9 : 12;
    v[size_t(f.activeFaultStep)] = f.family == FAMILY_WEZ6600 ? 9 : 19;
    v[size_t(f.faultLampStep)] = 1;
    return v;
}

}  // namespace testing
