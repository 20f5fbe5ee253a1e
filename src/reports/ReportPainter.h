#pragma once
// Lays a report out on pages and paints one page at a time onto any paint device:
// printer, PDF writer, image or metafile. Only the page breaks are kept, so a long
// report at print resolution never holds more than the page being painted.

#include "reports/ReportDocument.h"

#include <QList>
#include <QSizeF>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;

namespace reports {

class ReportPainter {
public:
    explicit ReportPainter(const ReportDocument& document);

    int pageCount() const { return int(m_pages.size()); }
    // The page in design pixels (Letter portrait: 816 x 1056).
    QSizeF pageSize() const { return m_pageSize; }
    // The rows on page `index`, whole or in part: [first, first + count). A row taller
    // than a page goes on over the next pages.
    int firstRow(int index) const;
    int rowCount(int index) const;

    // Paints page `index` with `painter`, scaled so that the page fills the width of
    // the painter's device.
    void paintPage(QPainter& painter, int index) const;
    // Paints the pages `first` to `last` (0-based; -1: to the end) onto a paged device
    // (printer, PDF), one after another, `copies` times over. False when the device
    // refused a page.
    bool paintAll(QPagedPaintDevice& device, int first = 0, int last = -1, int copies = 1) const;

private:
    // A place in the report's flow: the title band's blocks, then the detail rows. A memo
    // and a row take one line each of their wrapped texts, a row of boxes its titles' line
    // and then one each of its contents' lines, any other block one line.
    struct Spot {
        int item = 0;
        int line = 0;
    };
    // A band that no longer fits on its page moves to the next one whole; one taller
    // than a page goes on over the next pages, line by line.
    struct Page {
        Spot from;
        Spot to;  // exclusive
    };
    int itemCount() const;
    int itemLines(int item) const;
    double itemLineHeight(int item) const;
    // The room a part of an item takes on a page besides its lines: the frame of a row of
    // boxes, which a row taller than a page gets on each page it goes on over.
    double partFrame(int item) const;
    // A detail cell as painted: wrapped within its column, which reaches to the next cell
    // that holds text or to the band's edge; the row grows by its lines. Nothing is cut
    // but the blanks that pad it.
    QStringList cellText(const QStringList& cells, int column) const;
    int rowLines(int row) const;
    // A memo's lines as painted, each wrapped within the band.
    QStringList memoLines(const Block& block) const;
    double blockHeight(const Block& block) const;
    double boxWidth(const Box& box, const Block& block) const;
    double boxColumnWidth(const Box& box, const Block& block) const;
    // A box's columns line by line: each entry wrapped within its column, and the
    // entries of one index side by side, starting on the same line.
    QList<QStringList> boxColumns(const Box& box, const Block& block) const;
    int boxRowLines(const Block& block) const;  // the most any box of the row holds
    // Lines [first, end) of a row of boxes, framed, from `y` down: the titles' line, then
    // the contents' lines; an `end` of -1 runs to the last. Returns where the next item begins.
    double paintBoxes(QPainter& painter, const Block& block, int first, int end, double y) const;
    QSizeF imageSize(const Block& block) const;  // as the page shows it
    double bandHeight(const QList<Block>& blocks) const;
    double columnHeaderHeight() const;
    double footerHeight() const;
    double paintBlock(QPainter& painter, const Block& block, double y) const;
    // Lines [first, end) of a title band block or of a detail row, from `y` down; an
    // `end` of -1 runs to its last line. Returns where the next item begins.
    double paintLines(QPainter& painter, int item, int first, int end, double y) const;
    void paintColumnHeader(QPainter& painter, double& y) const;
    void paintFooter(QPainter& painter, int index) const;
    double columnRight(int column) const;

    ReportDocument m_doc;  // its columns where they stand on the band
    QSizeF m_pageSize;
    double m_left = 0, m_top = 0, m_width = 0, m_bottom = 0;
    QList<Page> m_pages;
};

// A part of a page's footer where it stands: from the band's left edge, in design pixels.
struct FooterPart {
    QString text;
    double left = 0;
    double width = 0;
    bool bold = false;  // the labels "Date:", "Time:" and "Page:"
};
// The footer of page `index` along a band `width` wide: the date and the time at the
// left, the page number at the right, and the title centred on the band or, where that
// would run over them, in the room between, cut short where even that is too narrow.
QList<FooterPart> FOOTER_PARTS(const PageFooter& footer, double width, int index);

// The line height the layout gives a text style, in design pixels.
double LINE_HEIGHT(const TextStyle& style);
// The width of `text` in `style`, in design pixels.
double TEXT_WIDTH(const QString& text, const TextStyle& style);

}  // namespace reports
