#include "reports/WrappedTexts.h"

#include <algorithm>

namespace reports {
namespace {

qsizetype measuredCharacters = 0;

// The end of text[from, end) without its trailing blanks.
qsizetype endWithoutTrailingBlanks(const QString& text, qsizetype from, qsizetype end)
{
    while (end > from && text.at(end - 1).isSpace())
        --end;
    return end;
}

// Where a line text[from, end) that must be broken ends, counted from `from`: after its
// last blank that follows some text, so that an indented line is not broken inside its
// indent; 0 where there is none.
qsizetype wordBreak(const QString& text, qsizetype from, qsizetype end)
{
    qsizetype blank = end - 1;
    while (blank > from && text.at(blank) != u' ')
        --blank;
    if (blank <= from || endWithoutTrailingBlanks(text, from, blank) == from)
        return 0;
    return blank + 1 - from;
}

// A text in a column: which starts of its lines fit into the column's width.
class Column {
public:
    Column(const QString& text, const QFontMetricsF& metrics, double width)
        : m_text(text), m_metrics(metrics), m_width(width)
    {
    }

    // About how many characters a line holds.
    qsizetype estimate() const
    {
        const double average = m_metrics.averageCharWidth();
        return average > 0 ? qsizetype(m_width / average) : 1;
    }

    // The longest start of text[from, end) no wider than the column; `fitting` is a length
    // known to fit. Only starts near the answer are measured: `guess` first, then in
    // steps that double, away from it, until one start fits and a longer one does not,
    // then halving between the two. A start is never narrower than a shorter one, so this
    // is the start a search over every length finds.
    qsizetype longestStart(qsizetype from, qsizetype end, qsizetype fitting, qsizetype guess) const
    {
        qsizetype low = fitting;
        qsizetype high = end - from;
        if (low >= high)
            return high;
        guess = std::clamp(guess, low + 1, high);
        if (fits(from, guess)) {
            low = guess;
            for (qsizetype step = 1; low < high; step *= 2) {
                const qsizetype next = std::min(low + step, high);
                if (!fits(from, next)) {
                    high = next - 1;
                    break;
                }
                low = next;
            }
        } else {
            high = guess - 1;
            for (qsizetype step = 1; low < high; step *= 2) {
                const qsizetype next = high + 1 - step;
                if (next <= low)
                    break;
                if (fits(from, next)) {
                    low = next;
                    break;
                }
                high = next - 1;
            }
        }
        while (low < high) {
            const qsizetype middle = low + (high - low + 1) / 2;
            if (fits(from, middle))
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    }

private:
    // The start measured as a string of its own, as it is drawn.
    bool fits(qsizetype from, qsizetype length) const
    {
        measuredCharacters += length;
        return m_metrics.horizontalAdvance(m_text.mid(from, length)) <= m_width;
    }

    const QString& m_text;
    const QFontMetricsF& m_metrics;
    double m_width;
};

}  // namespace

int WrappedTexts::add(const QString& text, const QFontMetricsF& metrics, double width)
{
    const auto addLine = [&](qsizetype from, qsizetype end) { m_lines.append({from, end - from}); };
    const qsizetype end = endWithoutTrailingBlanks(text, 0, text.size());
    const Column column(text, metrics, width);
    qsizetype fit = width > 0 ? column.longestStart(0, end, 0, column.estimate()) : end;
    if (fit == end) {
        addLine(0, width > 0 ? column.longestStart(0, text.size(), end, end + 1) : text.size());
    } else {
        qsizetype from = 0;
        while (from < end) {
            qsizetype length = std::max<qsizetype>(1, fit);  // not even one character fits: one a line
            if (from + length < end && !text.at(from + length).isSpace()) {
                if (const qsizetype cut = wordBreak(text, from, from + length))
                    length = cut;
            }
            addLine(from, endWithoutTrailingBlanks(text, from, from + length));
            from += length;
            while (from < end && text.at(from).isSpace())
                ++from;
            if (from < end)
                fit = column.longestStart(from, end, 0, fit);
        }
    }
    m_firstLine.append(m_lines.size());
    return count() - 1;
}

void WrappedTexts::reserve(qsizetype texts)
{
    m_firstLine.reserve(texts + 1);
    m_lines.reserve(texts);
}

int WrappedTexts::textAtLine(int firstText, int texts, int line, int& textFirstLine) const
{
    const qsizetype wanted = m_firstLine.at(firstText) + line;
    const auto begin = m_firstLine.cbegin() + firstText;
    // The last text that begins at or before the line: texts without lines begin where
    // the next one does.
    const auto at = std::upper_bound(begin, begin + texts, wanted) - 1;
    textFirstLine = int(*at - m_firstLine.at(firstText));
    return int(at - m_firstLine.cbegin());
}

QString WrappedTexts::line(int text, int line, const QString& whole) const
{
    const Span& span = m_lines.at(m_firstLine.at(text) + line);
    return whole.mid(span.from, span.length);
}

qsizetype wrapMeasuredCharacters()
{
    return measuredCharacters;
}

}  // namespace reports
