#pragma once
// The contents of the stream-written exports, and their writers.

#include "reports/ReportExporter.h"

#include <QByteArray>

namespace reports {

QByteArray TEXT_REPORT(const ReportDocument& document);
QByteArray HTML_REPORT(const ReportDocument& document, bool xhtml);
QByteArray RTF_REPORT(const ReportDocument& document);
// The binary spreadsheet: a BIFF8 workbook stream (wrapped in an OLE2 file on export).
QByteArray XLS_WORKBOOK_STREAM(const ReportDocument& document);

// Writes `bytes` as the staged file of page 0.
bool WRITE_STAGED_BYTES(StagedFiles& files, const QByteArray& bytes);

const ReportExporter& TEXT_EXPORTER();
const ReportExporter& HTML_EXPORTER();
const ReportExporter& XHTML_EXPORTER();
const ReportExporter& RTF_EXPORTER();
const ReportExporter& XLS_EXPORTER();
const ReportExporter& PDF_EXPORTER();
const ReportExporter& IMAGE_EXPORTER(ExportFormat format);  // Bmp, Gif, Jpeg
const ReportExporter& METAFILE_EXPORTER(ExportFormat format);  // Wmf, Emf

}  // namespace reports
