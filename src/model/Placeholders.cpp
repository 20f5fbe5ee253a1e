/*
 * Maps placeholder words to numeric codes per field, and codes back to values derived from the
 * drive ratings. A reader turns a word into a code with PLACEHOLDER_CODE. RESOLVE_PLACEHOLDERS
 * later replaces codes through the rule table, reading the rating globals at that moment, so the
 * ratings of the selected size must already be set.
 */
#include "model/Placeholders.h"

#include "model/DriveRatings.h"

#include <cmath>
#include <vector>

namespace {

struct PlaceholderWord {
    PlaceholderField field;
    QString word;
    int code;
};

const std::vector<PlaceholderWord>& placeholderWords()
{
    using F = PlaceholderField;
    // Built once, on the first call.
    static const std::vector<PlaceholderWord> words = [] {
        std::vector<PlaceholderWord> w = {
            {F::Column, "MININPV", -1000000},  {F::Min, "MININPV", -1000000},
            {F::Column, "MAXINPV", -1000001},  {F::Max, "MAXINPV", 1000000},
            {F::Column, "DCBUSLVN", 1000001},  {F::Column, "MINDCBUS", -1000002},
            {F::Min, "MINDCBUS", -1000001},    {F::Column, "MAXDCBUS", 1000002},
            {F::Max, "MAXDCBUS", 1000001},     {F::Column, "MAXINPV08", 1000000},
            {F::Column, "INVRCI4+5", -999995}, {F::Min, "INVRC05", -999995},
            {F::Max, "INVRC10", 999999},       {F::Scale, "INVRSTEP", 999100},
        };
        // INVRC01..INVRC10 (except 05) stand for k/10 x IDRIVE as a value or a minimum.
        for (int k = 1; k <= 10; ++k) {
            if (k == 5)
                continue;
            const QString word = QStringLiteral("INVRC%1").arg(k, 2, 10, QChar('0'));
            // INVRC03 gives -999997, which the Column and Min rules turn into 0.3 x IDRIVE.
            w.push_back({F::Column, word, -1000000 + k});
            w.push_back({F::Min, word, -1000000 + k});
        }
        // INVRC11..INVRC20 stand for (1 + k/10) x IDRIVE as a maximum.
        for (int k = 1; k <= 10; ++k)
            w.push_back({F::Max, QStringLiteral("INVRC%1").arg(10 + k), 999999 - k});
        return w;
    }();
    return words;
}

// A run of codes of one field, each standing for tenths x rating; one code when first ==
// last. The tenths change by `tenthsStep` from one code to the next.
struct CodeRule {
    PlaceholderField field;
    int first, last;
    const float* rating;  // nullptr: the value 0
    int tenthsAtFirst, tenthsStep;
};

// The tenths for a code are tenthsAtFirst plus its distance from first times tenthsStep: Max code
// 999998 (INVRC11) gives 20 - 9 = 11, so 1.1 x IDRIVE, and 999989 gives 2.0 x IDRIVE.
const CodeRule kRules[] = {
    {PlaceholderField::Column, -1000000, -1000000, &VMIN, 10, 0},
    {PlaceholderField::Column, -1000001, -1000001, &VMAX, 10, 0},
    {PlaceholderField::Column, 1000000, 1000000, &VMAX, 8, 0},
    {PlaceholderField::Column, 1000001, 1000001, nullptr, 0, 0},
    {PlaceholderField::Column, -1000002, -1000002, &DCBUS_MIN, 10, 0},
    {PlaceholderField::Column, 1000002, 1000002, &DCBUS_MAX, 10, 0},
    {PlaceholderField::Column, -999999, -999990, &IDRIVE, 1, 1},
    {PlaceholderField::Min, -1000000, -1000000, &VMIN, 10, 0},
    {PlaceholderField::Min, -1000001, -1000001, &DCBUS_MIN, 10, 0},
    {PlaceholderField::Min, -999999, -999990, &IDRIVE, 1, 1},
    {PlaceholderField::Max, 1000000, 1000000, &VMAX, 10, 0},
    {PlaceholderField::Max, 1000001, 1000001, &DCBUS_MAX, 10, 0},
    {PlaceholderField::Max, 999989, 999999, &IDRIVE, 20, -1},
};

constexpr int kScaleCode = 999100;

// The code a value stands for, judged by its nearest whole number.
std::optional<int> codeOf(float value)
{
    // Codes lie within about 1000002 either side of zero. The bound keeps lround from overflowing,
    // and a value within 0.5 of a code counts as that code.
    if (!std::isfinite(value) || std::fabs(value) > 2.0e6f)
        return std::nullopt;
    return int(std::lround(value));
}

void resolve(PlaceholderField field, float& value)
{
    const std::optional<int> code = codeOf(value);
    if (!code)
        return;
    // The first matching rule wins; a value that matches no rule stays as it is.
    for (const CodeRule& rule : kRules) {
        if (rule.field != field || *code < rule.first || *code > rule.last)
            continue;
        const int tenths = rule.tenthsAtFirst + (*code - rule.first) * rule.tenthsStep;
        // Code 1000001 as a value names no rating and gives 0.
        const long double rating = rule.rating ? *rule.rating : 0.0L;
        value = float(rating * tenths / 10.0L);
        return;
    }
}

}  // namespace

std::optional<double> PLACEHOLDER_CODE(PlaceholderField field, const QString& word)
{
    // The first word that matches in vector order wins.
    for (const PlaceholderWord& w : placeholderWords())
        if (w.field == field && word.compare(w.word, Qt::CaseInsensitive) == 0)
            return w.code;
    return std::nullopt;
}

bool RESOLVE_PLACEHOLDERS(PARAM_REC& r)
{
    for (float& value : r.Column)
        resolve(PlaceholderField::Column, value);
    resolve(PlaceholderField::Min, r.Min);
    resolve(PlaceholderField::Max, r.Max);
    // The scale code is matched here, not through kRules: a CURRENT_STEP of 0.01 gives a scale of
    // 100.
    if (codeOf(r.Scale) == kScaleCode) {
        // This also refuses NaN; by the time it returns false, Column, Min and Max have already
        // been replaced.
        if (!(CURRENT_STEP > 0))
            return false;
        r.Scale = float(std::lround(1.0L / CURRENT_STEP));
    }
    return true;
}
