#pragma once
// Texts broken into lines within their room, each text once, so that laying a report out
// and painting its pages use the same lines. Only where each line stands in its text is
// kept, neither the text nor a copy of its lines: the lines of a long log cost little
// beside the log itself.

#include <QFontMetricsF>
#include <QList>
#include <QString>

namespace reports {

class WrappedTexts {
public:
    // Adds `text` as it stands in a column `width` wide and returns its number: whole on
    // one line where its words fit, keeping the blanks that reach the column's edge; else
    // in lines no wider than `width`, broken between words where it can be. The first line
    // keeps its indent; blanks at a break and at the end are no line of their own. Nothing
    // is cut where `width` is not above 0.
    int add(const QString& text, const QFontMetricsF& metrics, double width);
    void reserve(qsizetype texts);

    int count() const { return int(m_firstLine.size() - 1); }
    int lineCount(int text) const { return lineCount(text, 1); }
    // The lines of `texts` texts from `firstText` on, one after the other.
    int lineCount(int firstText, int texts) const
    {
        return int(m_firstLine.at(firstText + texts) - m_firstLine.at(firstText));
    }
    // Which of those texts holds their line `line`, and where its lines begin among them.
    int textAtLine(int firstText, int texts, int line, int& textFirstLine) const;
    // Line `line` of text `text`, cut from `whole`, the text as it was added.
    QString line(int text, int line, const QString& whole) const;

private:
    struct Span {
        qsizetype from = 0;
        qsizetype length = 0;
    };
    // Where the lines of each text begin in `m_lines`, and where the last one's end.
    QList<qsizetype> m_firstLine{0};
    QList<Span> m_lines;
};

// How many characters the wraps of this program have measured so far. A wrap measures
// only starts of a line near its width, so this grows with the length of the texts
// wrapped, not faster.
qsizetype wrapMeasuredCharacters();

}  // namespace reports
