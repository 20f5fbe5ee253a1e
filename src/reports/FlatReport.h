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

// The texts come from project notes, flash files and drive data, so any character may
// turn up. Text as every writer can store it: a lone half of a surrogate pair becomes
// U+FFFD.
QString WELL_FORMED_TEXT(const QString& text);
// Text an HTML or XML file can hold: as above, without the control characters other
// than tab, line feed and carriage return, and without U+FFFE and U+FFFF.
QString MARKUP_SAFE_TEXT(const QString& text);

// Where each column starts when the rows are written as fixed-pitch text: every cell
// keeps at least two blanks before the next one.
QList<int> TEXT_COLUMN_STARTS(const QList<FlatLine>& lines);

}  // namespace reports
