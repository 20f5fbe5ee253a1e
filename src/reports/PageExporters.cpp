// The exports drawn by the painter: PDF, and the images BMP, JPEG and GIF (one file a
// page, each page drawn, written and dropped before the next).

#include "platform/FileAccess.h"
#include "reports/Exporters.h"
#include "reports/ReportPainter.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>

#include <gif_lib.h>

#include <cmath>

namespace reports {
namespace {

// Renders the whole document into one PDF file, held in memory until it is handed to the staged
// files.
class PdfExporter final : public ReportExporter {
public:
    bool write(const ReportDocument& document, StagedFiles& files) const override
    {
        const ReportPainter painter(document);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            pdf.setTitle(document.title);
            pdf.setCreator(QStringLiteral("JOV/WEZ Programming Software for Windows"));
            // 600 dots per inch for the painter to draw at. The page has zero margins, so the
            // paper size is used whole.
            pdf.setResolution(600);
            // A PDF file has no printable margins and takes any paper Qt knows.
            if (!pdf.setPageLayout(QPageLayout(QPageSize(document.options.paper), document.options.orientation,
                                               QMarginsF(0, 0, 0, 0))) ||
                !painter.paintAll(pdf))
                return false;
        }
        // An empty buffer counts as failure. The whole PDF goes to staged file 0.
        return !bytes.isEmpty() && files.write(0, bytes);
    }
};

QImage pageImage(const ReportPainter& painter, int page)
{
    // The painter's page size at design resolution is scaled to the image resolution.
    const QSizeF size = painter.pageSize() * (IMAGE_DPI / DESIGN_DPI);
    QImage image(int(std::lround(size.width())), int(std::lround(size.height())), QImage::Format_RGB32);
    // A null image, for example when allocation fails, goes back to the caller, which treats it as
    // failure.
    if (image.isNull())
        return image;
    // Dots per inch converted to dots per metre (1 inch = 0.0254 m); 300 dpi, for example, gives
    // 11811.
    const int dotsPerMeter = int(std::lround(IMAGE_DPI / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    painter.paintPage(p, page);
    return image;
}

// giflib's write callback. UserData is the QByteArray passed to EGifOpen. Returning the full size
// reports every byte as written.
int appendGifBytes(GifFileType* gif, const GifByteType* data, int size)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size);
    return size;
}

QByteArray gifBytes(const QImage& page)
{
    // Threshold dithering gives an image with at most 256 indexed colours.
    const QImage indexed = page.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QList<QRgb> table = indexed.colorTable();
    // The table is padded to 256 entries with white, to match the 8-bit screen descriptor.
    table.resize(256, qRgb(255, 255, 255));  // a GIF colour map holds a power of two
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                  GifByteType(qBlue(table[i]))};
    int error = 0;
    QByteArray bytes;
    GifFileType* gif = EGifOpen(&bytes, &appendGifBytes, &error);
    if (!gif)
        return {};
    ColorMapObject* map = GifMakeMapObject(256, colours);
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // Each scan line of the indexed image is written in order. The loop stops at the first
    // failure.
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
    // EGifCloseFile runs before the earlier result is checked, so the handle is closed even after
    // a failed write.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok ? bytes : QByteArray();
}

class ImageExporter final : public ReportExporter {
public:
    explicit ImageExporter(ExportFormat format) : m_format(format) {}
    bool write(const ReportDocument& document, StagedFiles& files) const override
    {
        return WRITE_PAGE_FILES(document, files, [this](const ReportPainter& painter, int page, const QString& path) {
            const QImage image = pageImage(painter, page);
            if (image.isNull())
                return false;
            const QByteArray bytes = encoded(image);
            return !bytes.isEmpty() && platform::WRITE_WHOLE_FILE(path, bytes);
        });
    }

private:
    // Returns an empty array when the encoder fails. JPEG is written at quality 90; any format
    // other than GIF and JPEG is written as BMP.
    QByteArray encoded(const QImage& image) const
    {
        if (m_format == ExportFormat::Gif)
            return gifBytes(image);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, m_format == ExportFormat::Jpeg ? "jpeg" : "bmp");
        if (m_format == ExportFormat::Jpeg)
            writer.setQuality(90);
        return writer.write(image) ? bytes : QByteArray();
    }
    ExportFormat m_format;
};

}  // namespace

// Stages one path per page and writes the page there. An empty path or a failed page stops the
// loop at once, with false.
bool WRITE_PAGE_FILES(const ReportDocument& document, StagedFiles& files,
                      const std::function<bool(const ReportPainter&, int page, const QString& path)>& writePage)
{
    const ReportPainter painter(document);
    for (int page = 0; page < painter.pageCount(); ++page) {
        const QString path = files.stage(page);
        if (path.isEmpty() || !writePage(painter, page, path))
            return false;
    }
    // A document with no pages counts as failure.
    return painter.pageCount() > 0;
}

const ReportExporter& PDF_EXPORTER()
{
    static const PdfExporter e;
    return e;
}

const ReportExporter& IMAGE_EXPORTER(ExportFormat format)
{
    static const ImageExporter bmp(ExportFormat::Bmp), gif(ExportFormat::Gif), jpeg(ExportFormat::Jpeg);
    // Any format other than GIF and JPEG gets the BMP exporter.
    return format == ExportFormat::Gif ? gif : format == ExportFormat::Jpeg ? jpeg : bmp;
}

}  // namespace reports
