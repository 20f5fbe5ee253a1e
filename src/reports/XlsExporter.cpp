// The spreadsheet export: a BIFF8 workbook (the binary .xls every spreadsheet program
// reads) in an OLE2 compound file, which libgsf writes.

#include "reports/Exporters.h"
#include "reports/FlatReport.h"

#include <QFile>
#include <QHash>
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
                  kFont = 0x0031, kFormat = 0x041E, kXf = 0x00E0, kStyle = 0x0293,
                  kBoundSheet = 0x0085, kSst = 0x00FC, kExtSst = 0x00FF, kContinue = 0x003C, kDimensions = 0x0200,
                  kWindow2 = 0x023E, kColInfo = 0x007D, kLabelSst = 0x00FD, kNumber = 0x0203;
constexpr quint16 kCellXf = 15, kBoldXf = 16, kFirstNumberXf = 17;
// A number cell shows the decimals of its parameter: formats "0" to "0.0000".
constexpr int kMaxDecimals = 4;
constexpr quint16 kFirstNumberFormat = 164;  // the first index of a workbook's own formats
// A cell holds at most 32767 characters; a record at most 8224 bytes after its header.
constexpr int kMaxCellText = 32767;
constexpr int kMaxRecordBody = 8224;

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
    void f64(double v)
    {
        char bytes[8];
        qToLittleEndian(v, bytes);
        m_bytes.append(bytes, 8);
    }
    void record(quint16 type, const QByteArray& body)
    {
        u16(type);
        u16(quint16(body.size()));
        m_bytes += body;
    }
    void record(quint16 type, const Biff& body) { record(type, body.m_bytes); }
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

Biff xf(quint16 fontIndex, bool style, quint16 format = 0)
{
    Biff b;
    b.u16(fontIndex);
    b.u16(format);                     // 0: General
    b.u16(style ? 0xFFF5 : 0x0001);    // style XF, or a cell XF locked on the Normal style
    b.u8(0x20);                        // bottom aligned
    b.u8(0);
    b.u8(0);
    // A cell XF brings its own attributes, its number format only when it has one.
    b.u8(style ? 0 : format ? 0xFC : 0xF8);
    b.u32(0);
    b.u32(0);
    b.u16(0x20C0);
    return b;
}

Biff numberFormat(int decimals)
{
    Biff b;
    b.u16(quint16(kFirstNumberFormat + decimals));
    b.text(decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, '0'), true);
    return b;
}

QString sheetName(const QString& title)
{
    QString name;
    for (const QChar c : WELL_FORMED_TEXT(title))
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.unicode() >= 0x20)
            name += c;
    name = name.left(31).trimmed();
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

// The text a cell holds: a lone half of a surrogate pair made U+FFFD, the length cut
// to the cell's limit without splitting a pair.
QString cellText(const QString& text)
{
    QString out = WELL_FORMED_TEXT(text).left(kMaxCellText);
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

// The shared string table: every text cell points into it. A long table goes on in
// CONTINUE records; a string split between two records begins its second part with
// its option byte again.
class SharedStrings {
public:
    int add(const QString& text)
    {
        const auto known = m_index.constFind(text);
        if (known != m_index.cend()) {
            ++m_uses;
            return *known;
        }
        const int index = int(m_strings.size());
        m_strings << text;
        m_index.insert(text, index);
        ++m_uses;
        return index;
    }

    // The table, and after it the index readers use to find every eighth string.
    void write(Biff& out) const
    {
        QList<QByteArray> records{QByteArray()};
        const auto put16 = [&records](quint16 v) {
            records.last().append(char(v & 0xFF));
            records.last().append(char(v >> 8));
        };
        put16(quint16(m_uses & 0xFFFF));
        put16(quint16(m_uses >> 16));
        put16(quint16(m_strings.size() & 0xFFFF));
        put16(quint16(m_strings.size() >> 16));
        const int perBucket = std::max<int>(8, int((m_strings.size() + 127) / 128));
        QList<std::pair<int, int>> bucketStarts;  // record, position in its body
        for (int n = 0; n < m_strings.size(); ++n) {
            const QString& s = m_strings.at(n);
            // The count, the option byte (UTF-16) and the first character stay together.
            if (records.last().size() + 5 > kMaxRecordBody)
                records << QByteArray();
            if (n % perBucket == 0)
                bucketStarts.append({int(records.size()) - 1, int(records.last().size())});
            put16(quint16(s.size()));
            records.last().append(char(1));
            for (const QChar c : s) {
                if (records.last().size() + 2 > kMaxRecordBody) {
                    records << QByteArray();
                    records.last().append(char(1));
                }
                put16(c.unicode());
            }
        }
        QList<qsizetype> recordStarts;
        for (int i = 0; i < records.size(); ++i) {
            recordStarts << out.bytes().size();
            out.record(i == 0 ? kSst : kContinue, records.at(i));
        }
        Biff index;
        index.u16(quint16(perBucket));
        for (const auto& [record, at] : bucketStarts) {
            index.u32(quint32(recordStarts.at(record) + 4 + at));  // in the workbook stream
            index.u16(quint16(4 + at));                              // in its record, header included
            index.u16(0);
        }
        out.record(kExtSst, index);
    }

private:
    QStringList m_strings;
    QHash<QString, int> m_index;
    quint32 m_uses = 0;
};

// The sheet's rows before they are written.
struct SheetRow {
    QList<SheetCell> cells;
    bool bold = false;
};

QList<SheetCell> textCells(const QStringList& texts)
{
    QList<SheetCell> cells;
    for (const QString& t : texts)
        cells << SheetCell::of(t.trimmed());
    return cells;
}

// The document top to bottom as rows of cells: where it has a spreadsheet's table, that
// table takes the place of the detail rows and their captions.
QList<SheetRow> sheetRows(const ReportDocument& document)
{
    const bool table = !document.sheet.captions.isEmpty();
    QList<SheetRow> rows;
    bool tableWritten = false;
    FlatLine::Kind previous = FlatLine::Kind::Text;
    for (const FlatLine& l : FLATTEN_REPORT(document)) {
        const FlatLine::Kind kind = l.kind;
        if (table && (kind == FlatLine::Kind::Captions || kind == FlatLine::Kind::Row)) {
            if (!tableWritten) {
                for (const QString& heading : document.sheet.headings)
                    rows << SheetRow{{SheetCell::of(heading)}, false};
                rows << SheetRow{textCells(document.sheet.captions), true};
                for (const QList<SheetCell>& cells : document.sheet.rows)
                    rows << SheetRow{cells, false};
                tableWritten = true;
            }
        } else if (!(table && kind == FlatLine::Kind::Rule && previous == FlatLine::Kind::Captions)) {
            // The rule under the captions would split the table from its header.
            rows << SheetRow{textCells(l.cells), l.style.bold};
        }
        previous = kind;
    }
    return rows;
}

int columnWidth(const QList<SheetRow>& rows, int column)
{
    int width = 8;
    for (const SheetRow& r : rows) {
        // A text alone on its row (the title, a note, a group) may run over its neighbours.
        if (column >= r.cells.size() || r.cells.size() < 2)
            continue;
        const SheetCell& c = r.cells.at(column);
        width = std::max(width, int(c.kind == SheetCell::Kind::Number ? 12 : c.text.size() + 2));
    }
    return std::min(width, 60);
}

}  // namespace

QByteArray XLS_WORKBOOK_STREAM(const ReportDocument& document)
{
    const QList<SheetRow> rows = sheetRows(document);
    SharedStrings strings;
    Biff sheet;
    sheet.record(kBof, bof(0x0010));
    quint16 columns = 1;
    for (const SheetRow& r : rows)
        columns = std::max<quint16>(columns, quint16(r.cells.size()));
    Biff dims;
    dims.u32(0);
    dims.u32(quint32(rows.size()));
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
    for (quint16 c = 0; c < columns; ++c) {
        Biff info;
        info.u16(c);
        info.u16(c);
        info.u16(quint16(columnWidth(rows, c) * 256));
        info.u16(kCellXf);
        info.u16(0);
        info.u16(0);
        sheet.record(kColInfo, info);
    }
    for (int r = 0; r < rows.size(); ++r) {
        const SheetRow& row = rows.at(r);
        for (int c = 0; c < row.cells.size(); ++c) {
            const SheetCell& cell = row.cells.at(c);
            Biff record;
            record.u16(quint16(r));
            record.u16(quint16(c));
            if (cell.kind == SheetCell::Kind::Number) {
                record.u16(quint16(kFirstNumberXf + std::clamp(cell.decimals, 0, kMaxDecimals)));
                record.f64(cell.number);
                sheet.record(kNumber, record);
            } else if (cell.kind == SheetCell::Kind::Text && !cell.text.isEmpty()) {
                record.u16(row.bold ? kBoldXf : kCellXf);
                record.u32(quint32(strings.add(cellText(cell.text))));
                sheet.record(kLabelSst, record);
            }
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
    for (int d = 0; d <= kMaxDecimals; ++d)
        globals.record(kFormat, numberFormat(d));
    for (int i = 0; i < 15; ++i)
        globals.record(kXf, xf(0, true));
    globals.record(kXf, xf(0, false));
    globals.record(kXf, xf(5, false));
    for (int d = 0; d <= kMaxDecimals; ++d)
        globals.record(kXf, xf(0, false, quint16(kFirstNumberFormat + d)));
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
    strings.write(globals);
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
