#pragma once
// Exporting a report to a file: the save road, the busy message, the writer of the
// format, the event-log line once the file is complete.

#include "reports/ExportFormats.h"
#include "reports/ReportDocument.h"

#include <QObject>
#include <functional>

namespace reports {

// Tells the windows to show and close the busy message while an export runs.
class ReportEvents : public QObject {
    Q_OBJECT
signals:
    void busy(const QString& text);
    void idle();
};
ReportEvents& reportEvents();

struct ExportJob {
    ExportFormat format = ExportFormat::Pdf;
    QString proposedName;
    QString extensionWarning;
    QString failureText;
    std::function<ReportDocument()> build;
    // The event-log line for the written file; empty: nothing is logged.
    std::function<QString(const QString& file)> logLine;
    int logFamily = -1;  // the family the log line names; -1: the program's
};

// Runs the export. The file appears only when it is complete; a failure shows the
// job's failure text with the file and the system's reason, logs that the file was not
// saved and leaves any old file as it was. Returns the
// written file, or an empty text.
QString EXPORT_REPORT(const ExportJob& job);

}  // namespace reports
