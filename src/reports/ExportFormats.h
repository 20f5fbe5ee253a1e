#pragma once
// The eleven export formats: their menu items, save dialogs, extensions and progress
// texts, and which report title each one shows.

#include "reports/ReportExporter.h"

#include <QString>

namespace reports {

struct ExportFormatInfo {
    ExportFormat format;
    const char* handler;       // the overview window's command
    const char* menuText;
    const char* dialogTitle;
    const char* filter;        // "TXT Files (*.TXT)"
    const char* extension;     // ".TXT": written in upper case, accepted in both
    const char* progressText;
    bool printTitles;          // shows the print titles (text, HTML), else the export ones
};

const ExportFormatInfo& EXPORT_FORMAT_INFO(ExportFormat format);
QList<ExportFormat> ALL_EXPORT_FORMATS();
// The image and metafile exports write one file a page (report.BMP, report_2.BMP, ...).
bool FILE_PER_PAGE(ExportFormat format);

}  // namespace reports
