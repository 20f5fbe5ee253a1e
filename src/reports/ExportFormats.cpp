/*
 * Keeps one fixed row per export format and answers lookups from it. EXPORT_FORMAT_INFO indexes
 * the table by the format's enum value, and ALL_EXPORT_FORMATS walks the table in row order.
 * FILE_PER_PAGE and EXPORTER decide by switch instead. A new format therefore needs a row here and
 * a case in both switches.
 */
#include "reports/ExportFormats.h"

#include "reports/Exporters.h"

namespace reports {
namespace {

// Rows must stand in the same order as the ExportFormat values, because EXPORT_FORMAT_INFO uses
// int(format) as the index. A row out of place would hand one format another format's menu text,
// filter and extension. Only the Text and Html rows set printTitles.
const ExportFormatInfo kFormats[EXPORT_FORMAT_COUNT] = {
    {ExportFormat::Text, "TextFormat1Click", "&Text Document (*.txt)", "Export overview to a Text File",
     "TXT Files (*.TXT)", ".TXT", "Export to Text File in progress...", true},
    {ExportFormat::Html, "HtmlFormat1Click", "&HTML Document (*.htm)", "Export overview to a HTML File",
     "HTML Files (*.HTM)", ".HTM", "Export to HTML File in progress...", true},
    {ExportFormat::Xhtml, "XHTMLDocumenthtm1Click", "&XHTML Document (*.htm)", "Export overview to a XHTML File",
     "XHTML Files (*.HTM)", ".HTM", "Export to XHTML File in progress...", false},
    {ExportFormat::Rtf, "RichTextFormatRTF1Click", "&Microsoft Word  (*.rtf)", "Export overview to a RTF File",
     "RTF Files (*.RTF)", ".RTF", "Export to a RTF file in progress...", false},
    {ExportFormat::Xls, "Excel1Click", "&Microsoft Excel Worksheet (*.xls)", "Export overview to a XLS File",
     "XLS Files (*.XLS)", ".XLS", "Export to Excel File in progress...", false},
    {ExportFormat::Pdf, "PortableDocumentFilePDF1Click", "&Adobe Acrobat Document (*.pdf)",
     "Export overview to a PDF File", "PDF Files (*.PDF)", ".PDF", "Export to PDF File in progress...", false},
    {ExportFormat::Bmp, "BitmapFilebmp1Click", "&Bitmap File (*.bmp)", "Export overview to a Bitmap File",
     "Bitmap Files (*.BMP)", ".BMP", "Export to Bitmap File in progress...", false},
    {ExportFormat::Gif, "GIFImageFilegif1Click", "&GIF Image File (*.gif)", "Export overview to a GIF File",
     "GIF Files (*.GIF)", ".GIF", "Export to GIF File in progress...", false},
    {ExportFormat::Jpeg, "JPEGImageFilejpg1Click", "&JPEG Image File (*.jpg)", "Export overview to a JPEG File",
     "JPEG Files (*.JPG)", ".JPG", "Export to JPEG File in progress...", false},
    {ExportFormat::Wmf, "WindowsMetaFileWMF1Click", "&Windows Metafile (*.wmf)",
     "Export overview to a Windows Meta File", "Windows Meta Files (*.WMF)", ".WMF",
     "Export to Windows Meta File in progress...", false},
    {ExportFormat::Emf, "EnhancedMetaFileEMF1Click", "Windows &Enhanced Metafile (*.emf)",
     "Export overview to an Enhanced Meta File", "Enhanced Meta Files (*.EMF)", ".EMF",
     "Export to an Enhanced Meta File in progress...", false},
};

}  // namespace

const ExportFormatInfo& EXPORT_FORMAT_INFO(ExportFormat format)
{
    // Precondition: format must be one of the eleven table formats. Nothing checks the index, so a
    // value outside 0..EXPORT_FORMAT_COUNT-1 reads outside the array.
    return kFormats[int(format)];
}

QList<ExportFormat> ALL_EXPORT_FORMATS()
{
    QList<ExportFormat> all;
    // The list follows row order, so callers get Text first and Emf last. A format left out of the
    // table is never listed.
    for (const ExportFormatInfo& f : kFormats)
        all << f.format;
    return all;
}

bool FILE_PER_PAGE(ExportFormat format)
{
    // The five formats that close the table are the only ones answered true. Each of them writes
    // one file for each page rather than one stream for the whole report.
    switch (format) {
    case ExportFormat::Bmp:
    case ExportFormat::Gif:
    case ExportFormat::Jpeg:
    case ExportFormat::Wmf:
    case ExportFormat::Emf:
        return true;
    default:
        return false;
    }
}

const ReportExporter& EXPORTER(ExportFormat format)
{
    // Bmp, Gif and Jpeg share IMAGE_EXPORTER, and Wmf and Emf share METAFILE_EXPORTER. Each shared
    // exporter is handed the format, so it can choose the file type it writes.
    switch (format) {
    case ExportFormat::Text:
        return TEXT_EXPORTER();
    case ExportFormat::Html:
        return HTML_EXPORTER();
    case ExportFormat::Xhtml:
        return XHTML_EXPORTER();
    case ExportFormat::Rtf:
        return RTF_EXPORTER();
    case ExportFormat::Xls:
        return XLS_EXPORTER();
    case ExportFormat::Pdf:
        return PDF_EXPORTER();
    case ExportFormat::Bmp:
    case ExportFormat::Gif:
    case ExportFormat::Jpeg:
        return IMAGE_EXPORTER(format);
    case ExportFormat::Wmf:
    case ExportFormat::Emf:
        return METAFILE_EXPORTER(format);
    }
    // Reached only for a value that no case names. Such a value falls back to the text exporter.
    return TEXT_EXPORTER();
}

}  // namespace reports
