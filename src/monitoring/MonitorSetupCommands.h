#pragma once
// The monitor panels' "Save setup" and "Open setup": the four signals and meter kinds to
// and from a monitor setup file of the panel's family.

class MonitorPanel;

// Stops the polling, asks for the name on the shared save road and writes the file.
void SAVE_MONITOR_SETUP(MonitorPanel& panel);
// Stops the polling (online), asks for the file, reads it twice and checks that it fits
// the panel; only then selects its signals and sets its meter kinds.
void OPEN_MONITOR_SETUP(MonitorPanel& panel);
