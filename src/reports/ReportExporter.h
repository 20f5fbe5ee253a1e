#pragma once
// One writer per export format behind one interface, over one document.

#include "reports/ReportDocument.h"
#include "reports/StagedFiles.h"

#include <QString>

namespace reports {

enum class ExportFormat { Text, Html, Xhtml, Rtf, Xls, Pdf, Bmp, Gif, Jpeg, Wmf, Emf };
inline constexpr int EXPORT_FORMAT_COUNT = 11;

class ReportExporter {
public:
    virtual ~ReportExporter() = default;
    // Writes the document into files staged by `files`; false when anything failed.
    virtual bool write(const ReportDocument& document, StagedFiles& files) const = 0;
};

const ReportExporter& EXPORTER(ExportFormat format);

// Resolution of the image and metafile exports: the layout's own 96 per inch.
inline constexpr int IMAGE_DPI = 96;

}  // namespace reports
