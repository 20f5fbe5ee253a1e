// The metafile exports: each page drawn onto a recording page and written as a Windows
// Metafile (WMF) or Enhanced Metafile (EMF) with libuemf.

#include "platform/FileAccess.h"
#include "reports/Exporters.h"
#include "reports/MetafilePage.h"
#include "reports/ReportPainter.h"

#include <QFile>
#include <QHash>
#include <QPainter>

#include <cmath>
#include <cstdlib>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

namespace reports {
namespace {

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Every
// coordinate, font height and text advance the writers store passes through this rounding.
int rounded(double v)
{
    return int(std::lround(v));
}

// The library's end of a file: a write it saw fail keeps the system's reason; its file is
// closed without a word on a failed flush, so the file is checked on the disk.
bool settled(int finishResult, const QString& path, size_t used)
{
    // `used` is the byte count that the library's track recorded for the file, and SETTLE_FILE
    // receives it together with the path.
    if (finishResult != 0)
        return platform::LIBRARY_WRITE_FAILED();
    return platform::SETTLE_FILE(path, qint64(used));
}

// The handle of every font a writer made, so a font is made once, and the one in use, so
// it is selected again only when a text needs another.
class FontHandles {
public:
    // `make(handle)` creates the font `op` needs; `select(handle)` puts one in use.
    template <typename Make, typename Select>
    bool use(const MetafileOp& op, Make make, Select select)
    {
        // The key holds the family, the rounded pixel size and the boldness, for example
        // "Sans|13|1". Fonts that differ only in other properties, such as italic, share a handle,
        // because the make lambdas pass only family, height and weight.
        const QString key = op.font.family() + '|' + QString::number(rounded(op.pixelSize)) + '|' +
                            QString::number(op.font.bold());
        // When the text uses the font already in use, nothing at all is written.
        if (key == m_selected)
            return true;
        if (!m_fonts.contains(key)) {
            uint32_t handle = 0;
            // If make fails, the key stays out of the map and m_selected is unchanged. Either way,
            // write() stops at the first false.
            if (!make(handle))
                return false;
            m_fonts.insert(key, handle);
        }
        m_selected = key;
        return select(m_fonts.value(key));
    }

private:
    QHash<QString, uint32_t> m_fonts;
    QString m_selected;
};

// Writes one recorded page as an EMF file. Each writer is used for a single write: the track and
// handle table are freed only in the destructor, and m_fonts is never cleared. MetafileExporter
// creates a fresh writer for every page.
class EmfWriter {
public:
    bool write(const MetafilePage& page, const QString& path)
    {
        // If this or the handle table fails, the early return leaves the cleanup of whatever was
        // created to the destructor.
        if (emf_start(QFile::encodeName(path).constData(), 1 << 20, 1 << 18, &m_track) != 0)
            return false;
        if (emf_htable_create(128, 128, &m_handles) != 0)
            return false;
        // The page is measured in pixels at page.dpi(). For example, 2480 pixels at 300 dpi gives
        // 2480 × 25.4 / 300 = 209.97, which rounds to 210 mm.
        const float dotsPerMm = float(page.dpi() / 25.4);
        const int widthMm = rounded(page.size().width() * 25.4 / page.dpi());
        const int heightMm = rounded(page.size().height() * 25.4 / page.dpi());
        U_RECTL bounds, frame;
        U_SIZEL device, millimeters;
        drawing_size(widthMm, heightMm, dotsPerMm, &bounds, &frame);
        device_size(widthMm, heightMm, dotsPerMm, &device, &millimeters);
        // The header is followed by state records that every later op relies on. U_MM_TEXT makes
        // one logical unit one page pixel, and baseline-left alignment makes op.from the start of
        // the text baseline. The background is transparent, text is black, and the stock black pen
        // is used for lines. The && chain stops at the first record that fails.
        bool ok = add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimeters, 0)) &&
                  add(U_EMRSETMAPMODE_set(U_MM_TEXT)) && add(U_EMRSETBKMODE_set(U_TRANSPARENT)) &&
                  add(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT)) &&
                  add(U_EMRSETTEXTCOLOR_set(colorref3_set(0, 0, 0))) &&
                  add(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
        // Once a record fails, the remaining ops are skipped and the write returns false.
        for (const MetafileOp& op : page.ops()) {
            if (!ok)
                break;
            ok = op.kind == MetafileOp::Kind::Line ? line(op) : text(op);
        }
        return ok && add(U_EMREOF_set(0, nullptr, m_track)) &&
               settled(emf_finish(m_track, m_handles), path, m_track->used);
    }
    ~EmfWriter()
    {
        if (m_track)
            emf_free(&m_track);
        if (m_handles)
            emf_htable_free(&m_handles);
    }

private:
    bool add(char* record)
    {
        // A null record from a failed *_set call counts as a failed write, the same as an append
        // error.
        return record && emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), m_track, 1) == 0;
    }
    bool line(const MetafileOp& op)
    {
        return add(U_EMRMOVETOEX_set(point32_set(rounded(op.from.x()), rounded(op.from.y())))) &&
               add(U_EMRLINETO_set(point32_set(rounded(op.to.x()), rounded(op.to.y()))));
    }
    bool selectFont(const MetafileOp& op)
    {
        const auto make = [this, &op](uint32_t& handle) {
            // The face name is copied as UTF-16 and cut to U_LF_FACESIZE - 1 units, so the
            // zero-filled array always keeps a terminating zero.
            uint16_t face[U_LF_FACESIZE] = {};
            const QString family = op.font.family().left(U_LF_FACESIZE - 1);
            for (int i = 0; i < family.size(); ++i)
                face[i] = family.at(i).unicode();
            // A negative height is the GDI convention for a character height, as opposed to a cell
            // height, of that many pixels.
            U_LOGFONT font = logfont_set(-rounded(op.pixelSize), 0, 0, 0,
                                         op.font.bold() ? U_FW_BOLD : U_FW_NORMAL, 0, 0, 0,
                                         U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                         U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, face);
            return add(extcreatefontindirectw_set(&handle, m_handles, reinterpret_cast<char*>(&font), nullptr));
        };
        const auto select = [this](uint32_t handle) { return add(selectobject_set(handle, m_handles)); };
        return m_fonts.use(op, make, select);
    }
    bool text(const MetafileOp& op)
    {
        // Empty text writes nothing and leaves the selected font unchanged.
        if (op.text.isEmpty())
            return true;
        if (!selectFont(op))
            return false;
        std::u16string utf16 = op.text.toStdU16String();
        std::vector<uint32_t> dx;
        double at = 0;
        int placed = 0;
        // Advances are summed as doubles, and only the running total is rounded, so rounding
        // errors do not build up. Advances of 6.4, 6.4 and 6.4 give totals 6, 13 and 19, and dx
        // values 6, 7 and 6.
        for (double advance : op.advances) {
            at += advance;
            dx.push_back(uint32_t(rounded(at) - placed));
            placed = rounded(at);
        }
        const U_RECTL none{0, 0, -1, -1};
        // The length is given in UTF-16 units with 2 bytes a unit. dx has one entry per QChar,
        // because MetafileEngine measures op.advances character by character, so the two counts
        // agree.
        char* run = emrtext_set(point32_set(rounded(op.from.x()), rounded(op.from.y())), U_NUM_STR(utf16.size()),
                                2, utf16.data(), U_ETO_NONE, none, dx.data());
        if (!run)
            return false;
        const bool ok = add(U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, 1.0f, 1.0f,
                                                 reinterpret_cast<PU_EMRTEXT>(run)));
        // The run is freed whether or not its record was added.
        std::free(run);
        return ok;
    }

    EMFTRACK* m_track = nullptr;
    EMFHANDLES* m_handles = nullptr;
    FontHandles m_fonts;
};

// Writes one recorded page as a WMF file, using the same op loop as EmfWriter. Coordinates are
// 16-bit and text is 8-bit.
class WmfWriter {
public:
    bool write(const MetafilePage& page, const QString& path)
    {
        if (wmf_start(QFile::encodeName(path).constData(), 1 << 20, 1 << 18, &m_track) != 0)
            return false;
        if (wmf_htable_create(128, 128, &m_handles) != 0)
            return false;
        // The header takes the page size in inches, for example 2480 pixels at 300 dpi is 8.27 in.
        // The pair is freed once the header is built.
        U_PAIRF* inches = U_PAIRF_set(float(page.size().width()) / float(page.dpi()),
                                      float(page.size().height()) / float(page.dpi()));
        char* header = U_WMRHEADER_set(inches, unsigned(page.dpi()));
        std::free(inches);
        bool ok = header && wmf_header_append(reinterpret_cast<U_METARECORD*>(header), m_track, 1) == 0;
        // Window origin 0,0 with the page's pixel size as the extent maps one logical unit to one
        // page pixel. The int16_t casts require a page size of at most 32767 pixels.
        ok = ok && add(U_WMRSETWINDOWORG_set(point16_set(0, 0))) &&
             add(U_WMRSETWINDOWEXT_set(point16_set(int16_t(page.size().width()), int16_t(page.size().height())))) &&
             add(U_WMRSETBKMODE_set(U_TRANSPARENT)) && add(U_WMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT)) &&
             add(U_WMRSETTEXTCOLOR_set(colorref3_set(0, 0, 0)));
        for (const MetafileOp& op : page.ops()) {
            if (!ok)
                break;
            ok = op.kind == MetafileOp::Kind::Line ? line(op) : text(op);
        }
        return ok && add(U_WMREOF_set()) && settled(wmf_finish(m_track), path, m_track->used);
    }
    ~WmfWriter()
    {
        if (m_track)
            wmf_free(&m_track);
        if (m_handles)
            wmf_htable_free(&m_handles);
    }

private:
    // Points are rounded and then cast to 16 bits, so a coordinate outside -32768..32767 does not
    // keep its value.
    static U_POINT16 point(QPointF p) { return point16_set(int16_t(rounded(p.x())), int16_t(rounded(p.y()))); }
    bool add(char* record)
    {
        return record && wmf_append(reinterpret_cast<U_METARECORD*>(record), m_track, 1) == 0;
    }
    bool line(const MetafileOp& op) { return add(U_WMRMOVETO_set(point(op.from))) && add(U_WMRLINETO_set(point(op.to))); }
    bool selectFont(const MetafileOp& op)
    {
        const auto make = [this, &op](uint32_t& handle) {
            // The face is taken as Latin-1 and cut to 31 bytes. QString::toLatin1 turns characters
            // it cannot encode into "?".
            QByteArray face = op.font.family().toLatin1().left(31);
            U_FONT* font = U_FONT_set(int16_t(-rounded(op.pixelSize)), 0, 0, 0,
                                      int16_t(op.font.bold() ? U_FW_BOLD : U_FW_NORMAL), 0, 0, 0, U_ANSI_CHARSET,
                                      U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                                      U_DEFAULT_PITCH | U_FF_SWISS, face.data());
            // The U_FONT built by the library is freed whether or not the create record was added.
            const bool made = font && add(wcreatefontindirect_set(&handle, m_handles, font));
            std::free(font);
            return made;
        };
        const auto select = [this](uint32_t handle) { return add(wselectobject_set(handle, m_handles)); };
        return m_fonts.use(op, make, select);
    }
    bool text(const MetafileOp& op)
    {
        if (op.text.isEmpty())
            return true;
        // A WMF text run is 8-bit: the Windows Latin-1 page; other characters become "?".
        QByteArray bytes = op.text.toLatin1();
        // The font is selected only when there is text to draw.
        return selectFont(op) && add(U_WMRTEXTOUT_set(point(op.from), bytes.data()));
    }

    WMFTRACK* m_track = nullptr;
    WMFHANDLES* m_handles = nullptr;
    FontHandles m_fonts;
};

// Keeps one exporter object for each metafile format. For every page, ReportPainter draws onto a
// fresh MetafilePage, and a fresh writer then writes that page. Font handles and library state
// therefore never carry from one page to the next.
class MetafileExporter final : public ReportExporter {
public:
    explicit MetafileExporter(ExportFormat format) : m_format(format) {}
    bool write(const ReportDocument& document, StagedFiles& files) const override
    {
        return WRITE_PAGE_FILES(document, files, [this](const ReportPainter& painter, int page, const QString& path) {
            // The recording page takes the report page's size multiplied by IMAGE_DPI / DESIGN_DPI
            // and reports IMAGE_DPI as its resolution. MetafileEngine uses that resolution to
            // convert point-sized fonts.
            MetafilePage recorded((painter.pageSize() * (IMAGE_DPI / DESIGN_DPI)).toSize(), IMAGE_DPI);
            {
                QPainter p(&recorded);
                painter.paintPage(p, page);
            }
            return m_format == ExportFormat::Emf ? EmfWriter().write(recorded, path)
                                                 : WmfWriter().write(recorded, path);
        });
    }

private:
    ExportFormat m_format;
};

}  // namespace

const ReportExporter& METAFILE_EXPORTER(ExportFormat format)
{
    // Both exporters are statics built on the first call. Any format other than Emf gets the WMF
    // exporter.
    static const MetafileExporter wmf(ExportFormat::Wmf), emf(ExportFormat::Emf);
    return format == ExportFormat::Emf ? emf : wmf;
}

}  // namespace reports
