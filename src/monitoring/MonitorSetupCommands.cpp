/*
 * Implements the monitor panel's Save setup, Open setup and Print report commands. Each one picks
 * the file words (extension, filter, captions, footer) of the panel's family through wordsOf.
 * Before it works, each stops the polling by triggering the panel's own Stop command. Open reads
 * and checks the whole file before it changes any selector, and applies meter kinds only when the
 * file has a meter section.
 */
#include "monitoring/MonitorSetupCommands.h"

#include "model/vardrive.h"
#include "monitoring/MeterSettings.h"
#include "monitoring/MonitorPanel.h"
#include "monitoring/MonitorReadoutReport.h"
#include "monitoring/MonitorSetupFile.h"
#include "monitoring/ReportNotes.h"
#include "platform/Prompter.h"
#include "platform/SaveRoad.h"
#include "platform/instruments/ValueDisplay.h"
#include "reports/PrintSeam.h"

#include <QAction>
#include <QComboBox>

const QString MONITOR_CLOSE_PREVIEW_FIRST = QStringLiteral(
    "Close print preview window first!\r\rIf the preview window is not visible try moving the monitor window.");
const QString MONITOR_REPORT_ADD_INFORMATION =
    QStringLiteral("Would you like to add additional information to the report?");

namespace {

const MonitorSetupWords& wordsOf(MonitorPanel& panel)
{
    // The family number comes from the panel's loop and selects the words of that family.
    return monitorSetupWords(panel.loop().family().family);
}

void stopPolling(MonitorPanel& panel)
{
    // Triggering the action runs the same path as a click on Stop. When nothing is polling, or
    // there is no Stop command, nothing happens.
    if (QAction* stop = panel.command(QStringLiteral("Stop")); stop && panel.loop().polling())
        stop->trigger();
}

}  // namespace

void SAVE_MONITOR_SETUP(MonitorPanel& panel)
{
    stopPolling(panel);
    const MonitorSetupWords& words = wordsOf(panel);
    platform::SaveRoad road;
    road.caption = words.saveCaption;
    road.filters = {words.filter};
    road.extension = words.extension;
    road.extensionCase = Qt::CaseSensitive;
    road.extensionWarning = MONITOR_SETUP_EXTENSION_WARNING;
    // The proposed name is built from the current file or project name, else the family's default
    // base. An empty answer means the user cancelled, and nothing is written.
    const QString name = platform::CHOOSE_SAVE_FILE(
        road, platform::PROPOSED_SAVE_NAME(CURRENT_FILE, PROJECT_NAME, words.defaultBase, words.extension));
    if (name.isEmpty())
        return;
    MonitorSetup setup;
    for (int n = 1; n <= METER_COUNT; ++n) {
        setup.signalText[size_t(n)] = panel.signalSelector(n)->currentText();
        // A selector with no current item (-1) is saved as signal 0.
        setup.signalIndex[size_t(n)] = qMax(0, panel.signalSelector(n)->currentIndex());
        // The meter kinds come from the shared METER_SETTINGS, not from the panel's widgets.
        setup.meterKind[size_t(n)] = METER_SETTINGS.METER_KIND[size_t(n)];
    }
    setup.driveFamily = words.family;
    setup.driveSize = DRIVE_SIZE;
    setup.firmware = FIRMWARE_VERSION;
    WRITE_MONITOR_SETUP(name, setup, words);
}

void OPEN_MONITOR_SETUP(MonitorPanel& panel)
{
    // Offline nothing polls, so the Stop command is only triggered online.
    if (PORT_ONLINE)
        stopPolling(panel);
    const MonitorSetupWords& words = wordsOf(panel);
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Open;
    request.caption = QStringLiteral("Open File");
    request.fileName = QStringLiteral("*") + words.extension;
    request.filters = {words.filter};
    const QString name = platform::prompter().chooseFile(request);
    if (name.isEmpty())
        return;
    MonitorSetupRead read;
    // Each read resets `read` and reports its own errors, so a failure here just returns. Meter
    // 1's selector count stands as the size of the signal list for all four meters.
    if (!READ_MONITOR_SETUP(name, words, 0, read) || !READ_MONITOR_SETUP(name, words, 1, read) ||
        !CHECK_MONITOR_SETUP(read, words, FIRMWARE_VERSION, panel.signalSelector(1)->count()))
        return;
    for (int n = 1; n <= METER_COUNT; ++n)
        panel.signalSelector(n)->setCurrentIndex(qRound(read.signal[size_t(n)]));
    if (!read.metersSeen)
        return;
    // The flag stays false only while the file's meter kinds are applied, and is set back
    // afterwards.
    panel.METER_DIALOG_ENABLED = false;
    for (int n = 1; n <= METER_COUNT; ++n) {
        const int kind = MONITOR_SETUP_METER_KIND(read, n);
        // A kind outside 0 to 4, or a file without meter lines, leaves that meter as it is.
        if (kind < 0)
            continue;
        METER_SETTINGS.METER_KIND[size_t(n)] = kind;
        panel.openMeterSetup(n);
    }
    panel.METER_DIALOG_ENABLED = true;
}

void PRINT_MONITOR_REPORT(MonitorPanel& panel)
{
    using platform::Button;
    reports::PrintSettings& settings = panel.printChoices.forReport(QStringLiteral("readout report"));
    // The printer check and the preview check both come before the polling stops, so a refused
    // print leaves polling running.
    if (!reports::PRINTER_READY_OR_CHOSEN(settings))
        return;
    if (panel.PREVIEW_OPEN) {
        platform::ask(platform::PromptKind::Information, MONITOR_CLOSE_PREVIEW_FIRST);
        return;
    }
    stopPolling(panel);
    MonitorReadout readout;
    // The report gets information rows only when the user answers Yes and a notes dialog exists.
    if (platform::ask(platform::PromptKind::Confirmation, MONITOR_REPORT_ADD_INFORMATION, Button::Yes | Button::No) ==
        Button::Yes)
        if (ReportNotes* notes = reportNotes())
            readout.userInformation = notes->askNotes();
    readout.footer = wordsOf(panel).reportFooter;
    for (int n = 1; n <= READOUT_BOXES; ++n) {
        readout.signal[size_t(n)] = panel.signalSelector(n)->currentText();
        const platform::ValueDisplay* display = panel.readout(n);
        // An unavailable reading is copied as its display text. Any other reading is formatted
        // again from the number, its decimals and the trimmed unit.
        readout.value[size_t(n)] = display->readingState() == platform::ReadingState::Unavailable
                                       ? display->text()
                                       : READOUT_VALUE_TEXT(display->value(), display->decimals(),
                                                            display->unitText().trimmed());
        readout.stale[size_t(n)] = display->readingState() == platform::ReadingState::Stale;
    }
    readout.when = QDateTime::currentDateTime();
    const reports::PreviewOpen open(panel.PREVIEW_OPEN);
    reports::reportPrinter().preview(MONITOR_READOUT_DOCUMENT(readout), settings);
}
