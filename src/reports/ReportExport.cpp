/*
 * Exports one report: it asks for a file name, builds the document, writes it with the format's
 * exporter into staged files, and commits them. A successful export is logged; a failure is shown
 * to the user. The busy and idle signals of the single ReportEvents bracket the work on every
 * path, including a rethrown program end.
 */
#include "reports/ReportExport.h"

#include "model/EventLog.h"
#include "model/SaveFailure.h"
#include "platform/Fatal.h"
#include "platform/FileAccess.h"
#include "platform/Prompter.h"
#include "platform/SaveRoad.h"
#include "reports/StagedFiles.h"

namespace reports {

ReportEvents& reportEvents()
{
    static ReportEvents* events = new ReportEvents;  // lives for the whole run
    return *events;
}

QString EXPORT_REPORT(const ExportJob& job)
{
    const ExportFormatInfo& info = EXPORT_FORMAT_INFO(job.format);
    platform::SaveRoad road;
    road.caption = QString::fromLatin1(info.dialogTitle);
    road.filters = {QString::fromLatin1(info.filter)};
    road.extension = QString::fromLatin1(info.extension);
    road.extensionCase = Qt::CaseInsensitive;
    road.extensionWarning = job.extensionWarning;
    const bool pageFiles = FILE_PER_PAGE(job.format);
    // Page-per-file formats hand the save road the existing page files that go with a name.
    if (pageFiles)
        road.companions = &StagedFiles::existingPageFiles;
    const QString file = platform::CHOOSE_SAVE_FILE(road, job.proposedName);
    if (file.isEmpty())
        return {};

    emit reportEvents().busy(QString::fromLatin1(info.progressText));
    bool written = false;
    platform::CLEAR_FILE_FAULT();
    try {
        const ReportDocument document = job.build();
        StagedFiles files(file);
        written = EXPORTER(job.format).write(document, files);
        // The count is taken before commit, so removePagesBeyond keeps exactly the pages this
        // export wrote.
        const int pages = files.stagedCount();
        written = written && files.commit();
        // The user agreed to their removal: a shorter export leaves no foreign last pages.
        if (written && pageFiles)
            written = StagedFiles::removePagesBeyond(file, pages);
    } catch (const platform::ProgramEnded&) {
        emit reportEvents().idle();
        throw;
    } catch (const std::exception&) {
        written = false;
    }
    emit reportEvents().idle();
    if (!written) {
        SHOW_SAVE_FAILURE(job.failureText, file, platform::PromptKind::Error);
        return {};
    }
    // Only a written file is logged. A logFamily of -1 uses LOG_EVENT's own default.
    const QString line = job.logLine ? job.logLine(file) : QString();
    if (!line.isEmpty())
        job.logFamily >= 0 ? LOG_EVENT(line, job.logFamily) : LOG_EVENT(line);
    return file;
}

}  // namespace reports
