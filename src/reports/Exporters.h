#pragma once
// The contents of the stream-written exports, and their writers.

#include "reports/ReportExporter.h"

#include <QByteArray>
#include <functional>

namespace reports {

class ReportPainter;

QByteArray TEXT_REPORT(const ReportDocument& document);
QByteArray HTML_REPORT(const ReportDocument& document, bool xhtml);
QByteArray RTF_REPORT(const ReportDocument& document);
// The binary spreadsheet: a BIFF8 workbook stream (wrapped in an OLE2 file on export).
QByteArray XLS_WORKBOOK_STREAM(const ReportDocument& document);

// The formats of one file a page: each page is staged and written by `writePage`
// before the next is drawn. False when a page failed or there is no page.
bool WRITE_PAGE_FILES(const ReportDocument& document, StagedFiles& files,
                      const std::function<bool(const ReportPainter&, int page, const QString& path)>& writePage);

const ReportExporter& TEXT_EXPORTER();
const ReportExporter& HTML_EXPORTER();
const ReportExporter& XHTML_EXPORTER();
const ReportExporter& RTF_EXPORTER();
const ReportExporter& XLS_EXPORTER();
const ReportExporter& PDF_EXPORTER();
const ReportExporter& IMAGE_EXPORTER(ExportFormat format);  // Bmp, Gif, Jpeg
const ReportExporter& METAFILE_EXPORTER(ExportFormat format);  // Wmf, Emf

}  // namespace reports
