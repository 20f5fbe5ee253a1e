#pragma once
// Lays a report out on pages and paints one page at a time onto any paint device:
// printer, PDF writer, image or metafile. Only the page breaks and where its texts break
// into lines are kept, so a long report at print resolution never holds more than the
// page being painted.

#include "reports/ReportDocument.h"
#include "reports/WrappedTexts.h"

#include <QHash>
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
    // Wraps every text once, in the order of the items, then the column header's blocks:
    // a memo's lines, a box's entries (entry by entry, the columns side by side) and a
    // row's cells that hold text.
    void wrapTexts();
    void wrapTexts(const Block& block);
    void wrap(const QString& text, const QFontMetricsF& metrics, double width);
    // Line `line` of wrapped text `text`, which was wrapped from `source`.
    QString wrappedLine(int text, int line, const QString& source) const;
    int itemCount() const;
    int itemLines(int item) const;
    double itemLineHeight(int item) const;
    // The room a part of an item takes on a page besides its lines: the frame of a row of
    // boxes, which a row taller than a page gets on each page it goes on over.
    double partFrame(int item) const;
    // The room of a detail cell: its column reaches to the next cell that holds text or
    // to the band's edge; the row grows by the lines its text wraps into. Nothing is cut
    // but the blanks that pad it.
    double cellWidth(const QStringList& cells, int column) const;
    int rowLines(int item) const;
    // `firstText` is the number of a block's first wrapped text, where it has any.
    int memoLines(const Block& block, int firstText) const;
    double blockHeight(const Block& block, int firstText) const;
    double boxWidth(const Box& box, const Block& block) const;
    double boxColumnWidth(const Box& box, const Block& block) const;
    // A box's columns line by line: each entry wrapped within its column, and the
    // entries of one index side by side, starting on the same line.
    QList<QStringList> boxColumns(const Box& box, int firstText) const;
    int boxRowLines(const Block& block, int firstText) const;  // the most any box of the row holds
    // Lines [first, end) of a row of boxes, framed, from `y` down: the titles' line, then
    // the contents' lines; an `end` of -1 runs to the last. Returns where the next item begins.
    double paintBoxes(QPainter& painter, const Block& block, int firstText, int first, int end, double y) const;
    QSizeF imageSize(const Block& block) const;  // as the page shows it
    double columnHeaderHeight() const;
    double footerHeight() const;
    double paintBlock(QPainter& painter, const Block& block, int firstText, double y) const;
    // Lines [first, end) of a title band block or of a detail row, from `y` down; an
    // `end` of -1 runs to its last line. Returns where the next item begins.
    double paintLines(QPainter& painter, int item, int first, int end, double y) const;
    double paintMemoLines(QPainter& painter, const Block& block, int firstText, int first, int end,
                          double y) const;
    void paintColumnHeader(QPainter& painter, double& y) const;
    void paintFooter(QPainter& painter, int index) const;
    double columnRight(int column) const;

    ReportDocument m_doc;  // its columns where they stand on the band
    QSizeF m_pageSize;
    double m_left = 0, m_top = 0, m_width = 0, m_bottom = 0;
    QList<Page> m_pages;
    WrappedTexts m_texts;
    QList<int> m_itemTexts;    // each item's first text, and one more at the end
    QList<int> m_headerTexts;  // each column header block's first text
    // The wrapped texts that show otherwise than they stand in the document (tabs as
    // blanks, control characters left out); the others are cut from the document's own.
    QHash<int, QString> m_shownTexts;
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
