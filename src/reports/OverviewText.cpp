/*
 * Turns a parameter's stored value into the text the overview shows, and matches search text
 * against overview lines. Numbers are written in fixed point with the decimals that come from the
 * scale. Reference values are looked up in the table by register address, and option values in the
 * record's string list. Search text is split at plus signs, and a line matches only when every
 * term occurs in it, with ASCII letters compared without case.
 */
#include "reports/OverviewText.h"

#include "model/ParameterValues.h"

#include <QLocale>
#include <cmath>

namespace reports {

const QString NOT_READ_TEXT = QStringLiteral("(not read)");

namespace {

constexpr int kSettingLength = 10;
constexpr int kReferenceLength = 5;
constexpr int kMaxSearchTerms = 10;

// Upper case of ASCII letters only, as the matcher compares.
QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

QString numberAndGroup(const PARAM_REC& p)
{
    // The first group character joined to the number, then the number again: group "20" with
    // number 5 gives "25 NO. 5".
    return p.Group.left(1) + QString::number(p.Number) + QStringLiteral(" NO. ") +
           QString::number(p.Number);
}

}  // namespace

QString FORMAT_SETTING(float scale, float value)
{
    // The decimals a project file writes the value with: 2 for a scale of no power of ten.
    const int decimals = FILE_DECIMALS(scale);
    QString text = QLocale::c().toString(double(value), 'f', decimals);
    // A value that rounds to zero at these decimals reads as zero, never "-0.00".
    if (text.startsWith(u'-') && QLocale::c().toDouble(text) == 0.0)
        text.remove(0, 1);
    return text.left(kSettingLength);
}

QString PARAMETER_REFERENCE_TEXT(const ParamTable& table, int method, float value)
{
    QString text = QStringLiteral("None");
    if (!std::isfinite(value))
        return text;
    // The value is rounded and kept to 16 bits. For example, 50.6 gives 51, which matches the
    // entry at address 50. The loop does not stop at a match, so the last matching entry wins.
    const quint16 target = quint16(qint64(std::llround(double(value))) & 0xFFFF);
    for (const PARAM_REC& p : table)
        if (int(p.Address) + 1 == int(target) && IS_AVAILABLE(p, method))
            text = DOTTED_DESIGNATION(p).left(kReferenceLength);
    return text;
}

QString OVERVIEW_DESIGNATION(const PARAM_REC& p)
{
    return DOTTED_DESIGNATION(p) + u' ';
}

OptionSetting OPTION_SETTING(const PARAM_REC& p, float value, int method, bool checkAvailability,
                             int length)
{
    OptionSetting s;
    // A non-finite value gets a key that no option holds, so it ends up as not in list.
    const long long wanted = std::isfinite(value) ? std::llround(double(value)) : LLONG_MIN;
    bool available = false;
    for (int i = 0; i < p.Strings.Count && i < p.Strings.Value.size(); ++i) {
        if (p.Strings.Value[i] != wanted)
            continue;
        s.inList = true;
        s.text = p.Strings.Text.value(i).left(length);
        // Only methods 0 to 3 index Avail. When availability is checked, any other method makes
        // the matching option count as unavailable.
        const bool on = !checkAvailability ||
                        (method >= 0 && method < 4 && p.Strings.Avail.value(i)[size_t(method)] != 0);
        available = available || on;
    }
    s.disabled = s.inList && !available;
    if (!s.inList)
        s.text = NOT_IN_LIST_TEXT(value);
    return s;
}

QString SETTING_DISABLED_MESSAGE(const PARAM_REC& p)
{
    return QStringLiteral("PARAMETER SETTING DISABLED : ") + numberAndGroup(p);
}

QString SETTING_NOT_IN_LIST_MESSAGE(const PARAM_REC& p)
{
    return QStringLiteral("PARAMETER SETTING NOT FOUND IN LIST : ") + numberAndGroup(p);
}

bool CONTAINS_TEXT(const QString& term, const QString& line)
{
    // A line shorter than the term cannot contain it, so both upper-case copies are skipped.
    if (line.size() < term.size())
        return false;
    return asciiUpper(line).contains(asciiUpper(term), Qt::CaseSensitive);
}

bool MATCH_SEARCH_TERMS(const QString& searchText, const QString& line)
{
    if (searchText.isEmpty())
        return true;
    QStringList terms = searchText.split(u'+');
    if (terms.size() > 1 && terms.last().isEmpty())
        terms.removeLast();  // a "+" at the very end adds no term
    if (terms.size() > kMaxSearchTerms)
        terms = terms.mid(0, kMaxSearchTerms);
    for (const QString& term : terms)
        if (!term.isEmpty() && !CONTAINS_TEXT(term, line))
            return false;
    return true;
}

}  // namespace reports
