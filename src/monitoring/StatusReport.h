#pragma once
// "Drive Status, Signals and Fault Records Report": the status panel's last complete
// display as a report document for the preview, the printer and the exports.

#include "monitoring/StatusDiagnostics.h"
#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QStringList>

extern const QString STATUS_REPORT_TITLE;

struct StatusReportContent {
    StatusDisplay display;
    QStringList signalCaptions;  // the panel's captions of the printed rows
    QStringList signalValues;    // value and unit as the panel shows them
    QStringList notes;           // the user information, when asked for
    QDateTime printed;           // invalid: date and time stay empty
};

// The printed value rows: the value, then " " + unit where the family prints one.
QStringList STATUS_REPORT_VALUES(const StatusFamily& family, const StatusDisplay& display);

reports::ReportDocument STATUS_REPORT(const StatusFamily& family, const StatusReportContent& content);
