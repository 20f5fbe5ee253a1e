/*
 * Builds the parameter group window tables once and answers lookups on them. Each window row comes
 * from jov or wez, which take the group, page captions paired with compact field specs, the
 * ignored numbers, rule bits and specially spelled names, and expand each spec through
 * parseFields. GROUP_WINDOW_TABLES builds the whole list on its first call and returns the same
 * static vector afterwards, so the pointers the two GROUP_WINDOW_TABLE lookups hand out stay valid
 * for the program's run. CONTROL_NAME derives the component names under which a window's controls
 * are found.
 */
#include "editing/GroupTables.h"

#include "model/vardrive.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// "N1-2 L3-4 N5-9": kind letter, number or range; the fields of a page in order.
std::vector<GroupField> parseFields(const QString& spec)
{
    // A word is N or L, a number, then an optional dash and second number; Q_ASSERT checks the
    // match only in debug builds. Example: "L3-4" yields fields 3 and 4 of kind List, and "N7"
    // yields field 7 alone because the empty third capture makes last equal first.
    static const QRegularExpression item(QStringLiteral("^([NL])(\\d+)(?:-(\\d+))?$"));
    std::vector<GroupField> fields;
    for (const QString& word : spec.split(' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = item.match(word);
        Q_ASSERT(m.hasMatch());
        // Any kind letter other than L counts as Numeric.
        const FieldKind kind = m.captured(1) == QLatin1String("L") ? FieldKind::List
                                                                   : FieldKind::Numeric;
        const int first = m.captured(2).toInt();
        const int last = m.captured(3).isEmpty() ? first : m.captured(3).toInt();
        // A reversed range such as "N5-3" adds nothing, since the loop never runs.
        for (int n = first; n <= last; ++n)
            fields.push_back({n, kind});
    }
    return fields;
}

// Both ends are included: range(10, 14) gives 10, 11, 12, 13, 14, and last below first gives an
// empty list.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

// A JOV6600 window: the class name is "TGroup" plus the group, so "20" gives "TGroup20", and the
// caption number is the group read as an integer, 20.
GroupWindowTable jov(const QString& group, std::vector<std::pair<QString, QString>> pages,
                     QList<int> ignored = {}, unsigned rules = NoRule,
                     QStringList spelled = {})
{
    GroupWindowTable t;
    t.className = QStringLiteral("TGroup") + group;
    t.family = FAMILY_JOV6600;
    t.group = group;
    t.captionNumber = group.toInt();
    // Only group 20 separates with a dash, giving "20-3"; every other JOV6600 group gives forms
    // like "30.8".
    t.disabledSeparator = group == QLatin1String("20") ? QChar('-') : QChar('.');
    for (const auto& [caption, spec] : pages)
        t.pages.push_back({caption, parseFields(spec)});
    t.ignored = std::move(ignored);
    t.rules = rules;
    t.spelledNames = std::move(spelled);
    return t;
}

// A WEZ6600 window: digit 1 makes the group "01", the class "TGroup01N" and the caption number 1;
// the separator is always a dash, and rules stay NoRule since wez takes none.
GroupWindowTable wez(int digit, std::vector<std::pair<QString, QString>> pages,
                     QList<int> ignored = {}, QStringList spelled = {})
{
    GroupWindowTable t;
    t.group = QStringLiteral("0") + QString::number(digit);
    t.className = QStringLiteral("TGroup") + t.group + 'N';
    t.family = FAMILY_WEZ6600;
    t.captionNumber = digit;
    t.disabledSeparator = QChar('-');
    for (const auto& [caption, spec] : pages)
        t.pages.push_back({caption, parseFields(spec)});
    t.ignored = std::move(ignored);
    t.spelledNames = std::move(spelled);
    return t;
}

std::vector<GroupWindowTable> buildTables()
{
    std::vector<GroupWindowTable> t;
    // Group 20 has one page of fields 1 to 9, and numbers 10 to 14 are accepted without a control.
    t.push_back(jov(QStringLiteral("20"), {{"Basic (Quick Start)", "N1-2 L3-4 N5-9"}}, range(10, 14)));
    // The page captions keep their trailing blanks because they must match the tabs exactly; group
    // 30 also turns on the input, preset and prepare rules.
    t.push_back(jov(QStringLiteral("30"),
                    {{"Reference  ", "N1-2 L3 N4-5 L6"},
                     {"Potentiometer  ", "N7 L8 N9 L10"},
                     {"Multi-function Inputs  ", "L11-15"},
                     {"Counter  ", "N16-17"},
                     {"Step Speed Frequency  ", "N18-24"},
                     {"Display  ", "L25"},
                     {"Multi-function Inputs Extension (EDI)  ", "L26-27"}},
                    {}, InputFunctionCheck | PresetFrequencyCheck | PrepareDriveBeforeWrite));
    t.push_back(jov(QStringLiteral("40"),
                    {{"Analog Outputs  ", "L1 N2"},
                     {"Multi-function Outputs  ", "L3-4 N5"},
                     {"Multi-function Outputs EDO (Relay Extension)  ", "L6-7"}}));
    t.push_back(jov(QStringLiteral("50"),
                    {{"Ref. Source/Run Source/ Stop Method  ", "L1-3"},
                     {"Motor V/f  ", "N4-10 L11"},
                     {"Accel/Decel/S-Curve  ", "N12-19"},
                     {"Jog  ", "N20-21"},
                     {"Reverse Operation  ", "L22"},
                     {"Powerloss/Speed Search  ", "L23 N24-26"},
                     {"Freq. Upper/Lower Bound/Skip  ", "N27-32"},
                     {"Auto Restart  ", "N33"},
                     {"PID Control  ", "L34-35 N36-41 L42 N43"},
                     {"PLC Control  ", "L44 N45-52"},
                     {"Auto Acc/Decel  ", "L53"},
                     {"Sleep Control  ", "N54-56"},
                     {"2nd Ref. Source  ", "L57"},
                     {"Zero Speed Control  ", "L58 N59"}},
                    {}, JogAndSetpointCheck | SleepWakeRule, {QStringLiteral("A50_54label")}));
    t.push_back(jov(QStringLiteral("60"), {{"Motor Control", "N1-2 L3 N4-11"}}, {}, RatedNoLoadRule));
    t.push_back(jov(QStringLiteral("70"),
                    {{"Protection", "L1 N2-3 L4 N5-6 L7 N8 L9-10 N11 L12 N13"}}, {},
                    UnderCurrentRule));
    // The two QLists are joined, so 1 to 6 and 11 to 14 are ignored while the page shows 7, 8, 9,
    // 10 and 15.
    t.push_back(jov(QStringLiteral("80"), {{"Keypad / Display", "L7 N8-9 L10 L15"}},
                    range(1, 6) + range(11, 14)));

    t.push_back(wez(0, {{"User Parameters", "L3-4 N5 N7-8"}}));
    // Built in a local because wez has no parameter for ignoredByFieldOnly; group 08 below is
    // built the same way for ignoredExceptTitle.
    GroupWindowTable g01 = wez(1,
                               {{"Basic Parameters I", "N0-8"},
                                {"Basic Parameters II", "N9-15 L16 N17-18"}},
                               {}, {"A01_09label", "A01_10label", "A01_16ext"});
    g01.ignoredByFieldOnly = {19};
    t.push_back(g01);
    t.push_back(wez(2, {{"Operation", "L0-2 N3 L4-6"}}, range(7, 9)));
    t.push_back(wez(3, {{"Output Function Parameters  ", "N0-2 L3"}}, range(4, 9),
                    {"A03_00label"}));
    t.push_back(wez(4, {{"Input Function Parameters  ", "N0 L1 N2 L3-6"}}, range(7, 9)));
    t.push_back(wez(5, {{"Multi-Speed and PLC Parameters  ", "N0-2 L3-4 N5-8"}}, {9},
                    {"A05_00label", "A05_07label", "A05_08label", "A05_04ext"}));
    t.push_back(wez(6, {{"Protection Parameters  ", "N0-1 L2 N3-4 L5 N6"}}, range(7, 9)));
    t.push_back(wez(7, {{"Motor Parameters  ", "N0-3"}}, range(4, 9)));
    GroupWindowTable g08 = wez(8,
                               {{"Special Parameters I", "N0-3 L4 N5-7"},
                                {"Special Parameters II", "N8-14 L15 N16-17"}},
                               {}, {"A08_07label", "A08_08label", "A08_10label", "A08_17label"});
    g08.ignoredExceptTitle = {18, 19};
    t.push_back(g08);
    t.push_back(wez(9, {{"Communication Basic Parameters  ", "L2 N3"}}));
    return t;
}

}  // namespace

// The pages are concatenated and then stably sorted by number, so fill and store go in ascending
// order even when a later page holds lower numbers, and a number listed twice keeps its page
// order.
std::vector<GroupField> GroupWindowTable::fields() const
{
    std::vector<GroupField> all;
    for (const GroupPage& page : pages)
        all.insert(all.end(), page.fields.begin(), page.fields.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const GroupField& a, const GroupField& b) { return a.number < b.number; });
    return all;
}

// Linear search that returns the first page holding the number; holds relies on the -1 result.
int GroupWindowTable::pageOf(int number) const
{
    for (size_t i = 0; i < pages.size(); ++i)
        for (const GroupField& f : pages[i].fields)
            if (f.number == number)
                return int(i);
    return -1;
}

const std::vector<GroupWindowTable>& GROUP_WINDOW_TABLES()
{
    // A function-local static, so the tables are built on the first call only, with initialisation
    // guarded by the language.
    static const std::vector<GroupWindowTable> tables = buildTables();
    return tables;
}

const GroupWindowTable* GROUP_WINDOW_TABLE(int family, const QString& group)
{
    // The first table matching both family and group wins; nullptr means that family has no window
    // for the group.
    for (const GroupWindowTable& t : GROUP_WINDOW_TABLES())
        if (t.family == family && t.group == group)
            return &t;
    return nullptr;
}

const GroupWindowTable* GROUP_WINDOW_TABLE(const QString& className)
{
    for (const GroupWindowTable& t : GROUP_WINDOW_TABLES())
        if (t.className == className)
            return &t;
    return nullptr;
}

QString CONTROL_NAME(const QString& group, int number, GroupControl control)
{
    // The number is padded to at least two digits with zeros: group "20" with number 1 gives
    // "A20_01", and with 15 gives "A20_15".
    const QString field =
        QStringLiteral("A") + group + '_' + QStringLiteral("%1").arg(number, 2, 10, QChar('0'));
    switch (control) {
    case GroupControl::Field:
        return field;
    case GroupControl::TransmitButton:
        return field + QStringLiteral("TR");
    case GroupControl::Title:
        return field + QStringLiteral("Label");
    case GroupControl::Unit:
        return field + QStringLiteral("Ext");
    }
    // Reached only for a value outside the four enumerators, and then it yields the plain field
    // name.
    return field;
}
