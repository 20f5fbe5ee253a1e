#pragma once
// One printable report, free of any output: the bands of a report layout and its rows.
// The painter puts it on paper, PDF, images and metafiles; the stream writers turn it
// into text, HTML, RTF and spreadsheet files. Positions are design pixels, 96 per inch,
// from the left edge of the band.

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace reports {

inline constexpr double DESIGN_DPI = 96.0;

struct TextStyle {
    QString family = QStringLiteral("Arial");
    int pointSize = 10;
    bool bold = false;
};

enum class Align { Left, Centre, Right };

// A piece of text on a band line.
struct TextSpan {
    QString text;
    int x = 0;
    TextStyle style;
    Align align = Align::Left;  // Centre and Right: within the band's width
};

// A framed box with a title and memo columns side by side (readout and status reports).
struct Box {
    QString title;
    QList<QStringList> columns;
    int width = 0;  // design pixels; 0: an equal share of the band
};

struct Block {
    enum class Kind { Line, Rule, Memo, Boxes, Image };
    Kind kind = Kind::Line;
    QList<TextSpan> spans;  // Line: spans on one line
    QStringList lines;      // Memo: one report line per entry
    TextStyle style;        // Memo and box contents
    QList<Box> boxes;       // Boxes: side by side
    QImage image;           // Image: a picture, such as a chart
    QSizeF imageSize;       // Image: design pixels; a width of 0 takes the band's width,
                            // a height of 0 keeps the picture's proportions

    static Block line(const QString& text, const TextStyle& style, int x = 0, Align align = Align::Left);
    static Block rule();
    static Block memo(const QStringList& lines, const TextStyle& style);
    static Block boxRow(const QList<Box>& boxes, const TextStyle& style);
    static Block picture(const QImage& image, const QSizeF& size = {});
};

struct Column {
    int x = 0;
    QString caption;
};

// Date, time, the centred title and the page number along the bottom of a page.
struct PageFooter {
    bool shown = false;
    QString date;
    QString time;
    QString title;
    bool pageNumbers = true;
    TextStyle style{QStringLiteral("Arial"), 10, false};
};

// A cell of a spreadsheet's table: text, or a number shown with its decimals.
struct SheetCell {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    int decimals = 0;

    static SheetCell of(const QString& text);  // empty text: an empty cell
    static SheetCell of(double number, int decimals);
};

// The detail rows as a spreadsheet's table, where each part of a row has its own
// column. Without it a spreadsheet shows the rows' texts as the page does.
struct SheetTable {
    QStringList headings;  // rows above the captions: the drive and its firmware
    QStringList captions;
    QList<QList<SheetCell>> rows;
};

struct ReportOptions {
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The column header is also printed on the first page, the footer also on the last.
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
    // An empty report still gives one page with its bands.
    bool printIfEmpty = true;
    int marginPixels = 48;
};

struct ReportDocument {
    QString title;  // the report's own title: window captions, file titles
    ReportOptions options;
    QList<Block> titleBand;     // once, at the top of the first page
    QList<Block> columnHeader;  // at the top of each page, above the captions
    QList<Column> columns;      // the detail rows' columns; captions under the header
    TextStyle captionStyle{QStringLiteral("Arial"), 12, true};
    bool ruleUnderCaptions = true;
    TextStyle detailStyle{QStringLiteral("Arial"), 8, false};
    QList<QStringList> rows;  // one entry per column, fewer allowed
    SheetTable sheet;
    PageFooter footer;

    bool hasCaptions() const;
    // The paper in design pixels (Letter portrait: 816 x 1056) and the width between
    // the margins, which the bands share.
    QSizeF pageSize() const;
    double bandWidth() const;
};

// "mm/dd/yyyy" and the system's time format, as the footers of all reports show them.
QString REPORT_DATE(const QDateTime& when);
QString REPORT_TIME(const QDateTime& when);

// Lines of text in one fixed-pitch column, as the memo and the event log print them.
ReportDocument PLAIN_TEXT_DOCUMENT(const QString& title, const QStringList& lines,
                                   const QString& family, int pointSize);

}  // namespace reports
