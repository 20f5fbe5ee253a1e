#pragma once
// The main window's "Motor Auto Tuning" (JOV6600 only).

class AutoTuneWindow;
class TMainForm;

extern const char* const AUTOTUNE_NOT_AVAILABLE;

// Another family gets a notice; a running drive command returns at once; otherwise the
// window opens modally, in its offline form when the port is.
void AutotuneClick(AutoTuneWindow& window);
void INSTALL_AUTOTUNE_COMMAND(TMainForm& form, AutoTuneWindow& window);
