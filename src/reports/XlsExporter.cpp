// The spreadsheet export: a BIFF8 workbook (the binary .xls every spreadsheet program
// reads) in an OLE2 compound file, which libgsf writes.

#include "reports/Exporters.h"
#include "reports/FlatReport.h"

#include <QtEndian>

#include <algorithm>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace reports {
namespace {

constexpr quint16 kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D,
                  kFont = 0x0031, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085,
                  kDimensions = 0x0200, kWindow2 = 0x023E, kColInfo = 0x007D, kLabel = 0x0204;
constexpr quint16 kCellXf = 15, kBoldXf = 16;
constexpr int kMaxCellText = 255;

class Biff {
public:
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u16(quint16 v)
    {
        u8(quint8(v & 0xFF));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v)
    {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    void record(quint16 type, const Biff& body)
    {
        u16(type);
        u16(quint16(body.m_bytes.size()));
        m_bytes += body.m_bytes;
    }
    // A string with a `wide`-byte character count, Latin-1 when it fits, else UTF-16.
    void text(const QString& s, bool wideCount)
    {
        wideCount ? u16(quint16(s.size())) : u8(quint8(s.size()));
        const bool latin1 = std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x100; });
        u8(latin1 ? 0 : 1);
        for (const QChar c : s)
            latin1 ? u8(quint8(c.unicode())) : u16(c.unicode());
    }
    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

Biff bof(quint16 kind)
{
    Biff b;
    b.u16(0x0600);  // BIFF8
    b.u16(kind);    // 0x0005 workbook globals, 0x0010 worksheet
    b.u16(0x0DBB);
    b.u16(0x07CC);
    b.u32(0);
    b.u32(0x0006);
    return b;
}

Biff font(bool bold)
{
    Biff b;
    b.u16(200);  // 10 pt, in twentieths
    b.u16(0);
    b.u16(0x7FFF);
    b.u16(bold ? 700 : 400);
    b.u16(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.text(QStringLiteral("Arial"), false);
    return b;
}

Biff xf(quint16 fontIndex, bool style)
{
    Biff b;
    b.u16(fontIndex);
    b.u16(0);                          // General
    b.u16(style ? 0xFFF5 : 0x0001);    // style XF, or a cell XF locked on the Normal style
    b.u8(0x20);                        // bottom aligned
    b.u8(0);
    b.u8(0);
    b.u8(style ? 0 : 0xF8);            // a cell XF brings its own attributes
    b.u32(0);
    b.u32(0);
    b.u16(0x20C0);
    return b;
}

QString sheetName(const QString& title)
{
    QString name;
    for (const QChar c : title)
        if (!QStringLiteral("[]:*?/\\").contains(c))
            name += c;
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

}  // namespace

QByteArray XLS_WORKBOOK_STREAM(const ReportDocument& document)
{
    // The sheet: every flat line is a row, each cell in its own column.
    const QList<FlatLine> lines = FLATTEN_REPORT(document);
    Biff sheet;
    sheet.record(kBof, bof(0x0010));
    quint16 columns = 1;
    for (const FlatLine& l : lines)
        columns = std::max<quint16>(columns, quint16(l.cells.size()));
    Biff dims;
    dims.u32(0);
    dims.u32(quint32(lines.size()));
    dims.u16(0);
    dims.u16(columns);
    dims.u16(0);
    sheet.record(kDimensions, dims);
    Biff window2;
    window2.u16(0x06B6);
    window2.u16(0);
    window2.u16(0);
    window2.u16(64);
    window2.u16(0);
    window2.u16(0);
    window2.u16(0);
    window2.u32(0);
    sheet.record(kWindow2, window2);
    const quint16 widths[] = {60, 25, 25};
    for (quint16 c = 0; c < columns; ++c) {
        Biff info;
        info.u16(c);
        info.u16(c);
        info.u16(quint16((c < 3 ? widths[c] : 20) * 256));
        info.u16(kCellXf);
        info.u16(0);
        info.u16(0);
        sheet.record(kColInfo, info);
    }
    for (int r = 0; r < lines.size(); ++r) {
        const FlatLine& l = lines.at(r);
        for (int c = 0; c < l.cells.size(); ++c) {
            if (l.cells.at(c).isEmpty())
                continue;
            Biff label;
            label.u16(quint16(r));
            label.u16(quint16(c));
            label.u16(l.style.bold ? kBoldXf : kCellXf);
            label.text(l.cells.at(c).left(kMaxCellText), true);
            sheet.record(kLabel, label);
        }
    }
    sheet.record(kEof, Biff());

    // The workbook globals, which point at the sheet's start.
    Biff globals;
    globals.record(kBof, bof(0x0005));
    Biff codePage;
    codePage.u16(0x04B0);  // UTF-16
    globals.record(kCodePage, codePage);
    Biff window1;
    for (quint16 v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        window1.u16(v);
    globals.record(kWindow1, window1);
    // Font 4 does not exist in BIFF; the fifth record written is font 5, the bold one.
    for (bool bold : {false, false, false, false, true})
        globals.record(kFont, font(bold));
    for (int i = 0; i < 15; ++i)
        globals.record(kXf, xf(0, true));
    globals.record(kXf, xf(0, false));
    globals.record(kXf, xf(5, false));
    Biff style;
    style.u16(0x8000);
    style.u8(0);
    style.u8(0xFF);
    globals.record(kStyle, style);
    Biff sheetEntry;
    sheetEntry.u32(0);  // the sheet's offset, set below
    sheetEntry.u8(0);
    sheetEntry.u8(0);
    sheetEntry.text(sheetName(document.title), false);
    const qsizetype offsetAt = globals.bytes().size() + 4;
    globals.record(kBoundSheet, sheetEntry);
    globals.record(kEof, Biff());
    qToLittleEndian<quint32>(quint32(globals.bytes().size()), globals.bytes().data() + offsetAt);
    return globals.bytes() + sheet.bytes();
}

namespace {

class XlsExporter final : public ReportExporter {
public:
    bool write(const ReportDocument& document, StagedFiles& files) const override
    {
        static std::once_flag once;
        std::call_once(once, [] { gsf_init(); });
        QByteArray workbook = XLS_WORKBOOK_STREAM(document);
        // Excel refuses a workbook kept in the compound file's small-stream area, which
        // holds streams under 4096 bytes; zeros after the last EOF are never read.
        if (workbook.size() < 4096)
            workbook.append(QByteArray(4096 - workbook.size(), '\0'));
        GsfOutput* sink = gsf_output_memory_new();
        GsfOutfile* ole = gsf_outfile_msole_new(sink);
        GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
        bool ok = stream && gsf_output_write(stream, size_t(workbook.size()),
                                             reinterpret_cast<const guint8*>(workbook.constData()));
        if (stream) {
            ok = gsf_output_close(stream) && ok;
            g_object_unref(stream);
        }
        ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
        g_object_unref(ole);
        const QByteArray bytes(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
                               qsizetype(gsf_output_size(sink)));
        g_object_unref(sink);
        return ok && !bytes.isEmpty() && files.write(0, bytes);
    }
};

}  // namespace

const ReportExporter& XLS_EXPORTER()
{
    static const XlsExporter e;
    return e;
}

}  // namespace reports
