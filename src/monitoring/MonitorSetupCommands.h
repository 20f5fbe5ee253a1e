#pragma once
// The monitor panels' "Save setup" and "Open setup" (the four signals and meter kinds to
// and from a monitor setup file of the panel's family) and "Print report".

#include <QString>

class MonitorPanel;

// Stops the polling, asks for the name on the shared save road and writes the file.
void SAVE_MONITOR_SETUP(MonitorPanel& panel);
// Stops the polling (online), asks for the file, reads it twice and checks that it fits
// the panel; only then selects its signals and sets its meter kinds.
void OPEN_MONITOR_SETUP(MonitorPanel& panel);

// Every print of the panel refuses while one of its previews is open.
extern const QString MONITOR_CLOSE_PREVIEW_FIRST;
extern const QString MONITOR_REPORT_ADD_INFORMATION;
// The printer checks, then the readout of meters 1 to 3 with the report information when
// the user wants it, in the report preview.
void PRINT_MONITOR_REPORT(MonitorPanel& panel);
