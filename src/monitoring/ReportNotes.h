#pragma once
// The user information printed at the foot of the monitoring reports. The program installs
// the "Report Information" dialog; without one a report carries no notes.

#include <QStringList>

class ReportNotes {
public:
    virtual ~ReportNotes() = default;
    // Shows the dialog modally and returns its lines.
    virtual QStringList askNotes() = 0;
};

// nullptr when none is installed.
ReportNotes* reportNotes();
// Installs `notes` and returns the previous one.
ReportNotes* installReportNotes(ReportNotes* notes);
