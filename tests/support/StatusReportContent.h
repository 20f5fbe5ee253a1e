#pragma once
// What the diagnostics panel hands its status report, made from a set of status values:
// the family's captions of the printed rows, the values as shown, and one line of notes.

#include "monitoring/StatusDiagnostics.h"
#include "monitoring/StatusReport.h"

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

}  // namespace testing
