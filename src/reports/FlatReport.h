#pragma once
// The document read from top to bottom as the stream writers (text, HTML, RTF,
// spreadsheet) need it: no pages, the headers once, the footer at the end.

#include "reports/ReportDocument.h"

namespace reports {

struct FlatLine {
    enum class Kind { Text, Rule, Captions, Row, Footer };
    Kind kind = Kind::Text;
    QStringList cells;
    TextStyle style;
};

QList<FlatLine> FLATTEN_REPORT(const ReportDocument& document);

// Where each column starts when the rows are written as fixed-pitch text: every cell
// keeps at least two blanks before the next one.
QList<int> TEXT_COLUMN_STARTS(const QList<FlatLine>& lines);

}  // namespace reports
