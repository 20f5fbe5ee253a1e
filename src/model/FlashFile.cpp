/*
 * Reads flash files, text files in EXE_DIR that replace parameter and monitor definitions for one
 * flash firmware number, and brings their definitions into program memory. SCAN_FLASH_FILES checks
 * each .JOF file against PARAM_LIST without changing anything and appends a JOV6600 firmware entry
 * for each valid file. APPLY_SELECTED_FLASH_FIRMWARE reads the selected firmware's file in
 * FLASH_APPLY mode. FlashReader works on copies of the tables and throws FlashFault at the first
 * fault, so readFlashLines copies results into PARAM_LIST, OSCILLOSCOPE_LIST and the
 * serial-reference globals only after a whole file has been read without fault.
 */
#include "model/FlashFile.h"

#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/Placeholders.h"
#include "model/TextFile.h"
#include "model/TextTrim.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

// The section a line belongs to is set by the last header line seen; lines before any header fall
// in None and are ignored, as are those of Information and CaseTitle.
enum class Section { None, Information, Name, Number, Serial, CaseTitle, Defaults, Parameters, Monitor };

struct Header {
    const char* text;
    Section section;
};

constexpr Header kHeaders[] = {
    {"[FLASH FILE INFORMATION]", Section::Information},
    {"[FLASH NAME]", Section::Name},
    {"[FLASH NO.]", Section::Number},
    {"[SERIAL ADDRESS]", Section::Serial},
    {"[CASE TITLE]", Section::CaseTitle},
    {"[DEFAULT PARAMETERS]", Section::Defaults},
    {"[FLASH PARAMETERS]", Section::Parameters},
    {"[FLASH MONITOR]", Section::Monitor},
};

// Field counts: a parameter or monitor line has 18 fields, a default line has a designation and
// four column values, and an option item has a text and four availability marks.
constexpr int kLineFields = 18;
constexpr int kDefaultLineFields = 5;
constexpr int kItemFields = 5;
// The only signal kinds a monitor line may give in field 15; a line of kind 1 is skipped before
// its definition is checked.
constexpr int kMonitorKinds[] = {0, 3, 4, 5, 6, 7, 8, 12};
constexpr int kIgnoredMonitorKind = 1;
// The only scale values a definition may carry, compared exactly after placeholders are resolved.
constexpr float kScales[] = {1, 10, 100, 1000, 10000};

// Without H, L or P lines the step stays 100, the unit "Hz" and limitsGiven false, and finish then
// makes no serial checks.
struct SerialReference {
    quint16 max = 0;
    quint16 min = 0;
    quint16 step = 100;
    bool limitsGiven = false;
    QString unit = QStringLiteral("Hz");
};

// Stops a read; each message is shown after the file's name.
struct FlashFault {
    // Holds one message per fault, except that enter can gather two at once.
    QStringList messages;
};

[[noreturn]] void fault(const QString& message)
{
    throw FlashFault{{message}};
}

void trimBlanks(QString& text)
{
    TRIM_LEFT(text);
    TRIM_RIGHT(text);
}

struct Designation {
    QString group;  // the first two characters, upper case
    quint16 number = 0;
    QString listName() const { return HYPHEN_DESIGNATION(group, number); }
};

// A letter from the listed set, a digit, a hyphen and two digits, in any case; for example "e3-07"
// gives group "E3" and number 7.
std::optional<Designation> parameterDesignation(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[ABCDEFHLOP][0-9]-([0-9]{2})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Designation{text.left(2).toUpper(), quint16(m.captured(1).toUInt())};
}

// A line that does not match counts as number 0, so only U1-01 to U1-44 are accepted; "U1-00" and
// "U1-45" are both refused.
std::optional<Designation> monitorDesignation(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^U1-([0-9]{2})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    const int number = m.hasMatch() ? int(m.captured(1).toUInt()) : 0;
    if (number < 1 || number > 44)
        return std::nullopt;
    return Designation{QStringLiteral("U1"), quint16(number)};
}

// Designations beginning with P are not checked against the definitions they replace.
bool exemptFromTableChecks(const QString& designation)
{
    return designation.startsWith('P', Qt::CaseInsensitive);
}

// Decimal digits only and at most max; for example "65536" with max 0xFFFF gives nullopt, as does
// any text that is not a number.
std::optional<uint> unsignedValue(const QString& text, uint max)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok || value > max)
        return std::nullopt;
    return value;
}

bool isHexDigit(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A "V" in either case marks availability; any other text, including an empty field, means not
// available.
bool available(const QString& field)
{
    return field.compare(QLatin1String("V"), Qt::CaseInsensitive) == 0;
}

// The fields of "f1,f2,...,fn;": the ";" ends the line and nothing after it counts.
QStringList splitFields(const QString& line)
{
    // For example, "A0-01,Name,Hz;note" gives "A0-01", "Name" and "Hz"; without a ";" the whole
    // line is split.
    const qsizetype end = line.indexOf(';');
    QStringList fields = (end < 0 ? line : line.left(end)).split(',');
    for (QString& f : fields)
        trimBlanks(f);
    return fields;
}

// Positions of the family's flash firmware entries, present and to come: the replaced
// definitions exist for every flash firmware and for no standard one.
FirmwareBits flashFirmwarePositions(int family)
{
    // A position with no entry yet also counts as flash, so a flash entry appended later at that
    // position already belongs to the set; the JOV6600 standard positions 0 to 4, numbered 200 or
    // below, stay clear.
    FirmwareBits bits;
    for (int p = 0; p < int(bits.size()); ++p) {
        const FIRMWARE_REC* entry = FAMILY_FIRMWARE(family, p);
        if (!entry || entry->Code > LAST_STANDARD_FIRMWARE_CODE)
            bits.set(size_t(p));
    }
    return bits;
}

// Reads a whole flash file into working copies of the tables; nothing outside them changes
// until the caller takes the result, so a faulty file leaves program memory as it was.
class FlashReader {
public:
    // params and monitors are working copies, but m_lines only refers to the caller's list, which
    // must outlive the reader; the flash positions are taken from DRIVE_FAMILY once, here.
    FlashReader(const QStringList& lines, const ParamTable& params, const OscilloscopeTable& monitors)
        : params(params), monitors(monitors), m_lines(lines),
          m_flashFirmware(flashFirmwarePositions(DRIVE_FAMILY))
    {
    }

    // Throws FlashFault at the first fault.
    void read()
    {
        // m_index is also advanced by nextLine while an option list is read, so this loop goes on
        // after the list's end line.
        for (m_index = 0; m_index < m_lines.size(); ++m_index) {
            QString line = m_lines.at(m_index);
            trimBlanks(line);
            // The case rule comes from the section before this line: in the Name, Parameters and
            // Monitor sections a header is recognised only in capitals and content keeps its case,
            // while elsewhere lines are compared in upper case.
            const bool keepsCase = m_section == Section::Name || m_section == Section::Parameters ||
                                   m_section == Section::Monitor;
            const QString examined = keepsCase ? line : line.toUpper();
            if (const std::optional<Section> header = headerOf(examined)) {
                enter(*header);
                continue;
            }
            // Blank lines are skipped in every section, but only after the header test.
            if (examined.isEmpty())
                continue;
            switch (m_section) {
            case Section::None:
            case Section::Information:
            case Section::CaseTitle: break;
            case Section::Name:
                // A later name line replaces an earlier one; the name is cut to FLASH_NAME_LENGTH.
                identity.name = line.left(FLASH_NAME_LENGTH);
                m_nameSeen = true;
                break;
            case Section::Number: readFirmwareNumber(examined); break;
            case Section::Serial: readSerialLine(line); break;
            case Section::Defaults: readDefaultLine(examined); break;
            case Section::Parameters: readParameterLine(line); break;
            case Section::Monitor: readMonitorLine(line); break;
            }
        }
        finish();
    }

    ParamTable params;
    OscilloscopeTable monitors;
    SerialReference serial;
    FlashFileIdentity identity;

private:
    int lineNumber() const { return int(m_index) + 1; }
    QString n() const { return QString::number(lineNumber()); }

    static std::optional<Section> headerOf(const QString& line)
    {
        for (const Header& h : kHeaders)
            if (line == QLatin1String(h.text))
                return h.section;
        return std::nullopt;
    }

    void enter(Section section)
    {
        // The Parameters section needs both the firmware number and the name before it; when both
        // are missing, both messages are reported together.
        if (section == Section::Parameters) {
            QStringList missing;
            if (!m_firmwareSeen)
                missing << QStringLiteral(" Firmware Version Information must be set before "
                                          "parameter section!, flash file not loaded!");
            if (!m_nameSeen)
                missing << QStringLiteral(" FLASH NAME Information must be set before parameter "
                                          "section!, flash file not loaded!");
            if (!missing.isEmpty())
                throw FlashFault{missing};
        }
        m_section = section;
    }

    [[noreturn]] void unknownLine() const
    {
        fault(" Unknown Parameter line : " + n() + ", flash file not loaded!");
    }

    void readFirmwareNumber(QString text)
    {
        // Spaces are removed first, so "2 50" reads as 250; more than 6 characters or a value
        // above 65535 is a fault, and a later number line overwrites an earlier one.
        REMOVE_SPACES(text);
        const std::optional<uint> number = text.size() <= 6 ? unsignedValue(text, 0xFFFF)
                                                            : std::nullopt;
        if (!number)
            fault(QStringLiteral(" FLASH NO. line Error, flash file not loaded!"));
        identity.firmware = quint16(*number);
        m_firmwareSeen = true;
    }

    // "H500", "L0", "P10": maximum, minimum and step of the serial reference; "E" + unit.
    void readSerialLine(const QString& line)
    {
        // Only a capital 'E' starts a unit line; a lowercase 'e' line reaches the switch below and
        // is ignored. The unit is trimmed and cut to 5 characters.
        if (line.at(0) == 'E') {  // capital only: the unit keeps its case
            QString unit = line.mid(1);
            trimBlanks(unit);
            serial.unit = unit.left(5);
            return;
        }
        // H and L read up to 6 characters of their value, P up to 5.
        switch (line.at(0).toUpper().unicode()) {
        case 'H': serial.max = referenceValue(line, 6); break;
        case 'L': serial.min = referenceValue(line, 6); break;
        case 'P': serial.step = referenceValue(line, 5); break;
        default: break;  // R, S, AUTO INIT MODE and the rest: nothing uses them
        }
    }

    // Every H, L and P line decides anew whether the limits are given: the last one wins.
    quint16 referenceValue(const QString& line, int width)
    {
        // For example, "H 500" gives 500 and sets limitsGiven, while "Habc" gives 0 and clears
        // limitsGiven even if earlier lines had set it.
        QString text = line.mid(1);
        trimBlanks(text);
        const std::optional<uint> value = unsignedValue(text.left(width), 0xFFFF);
        serial.limitsGiven = value.has_value();
        return quint16(value.value_or(0));
    }

    QStringList fields(const QString& line, int count) const
    {
        // With a count of 5, "E3-01,1,2,3,4;" passes, "E3-01,1,2,3,;" counts as too few because
        // its last field is empty, and six fields are too many.
        const QStringList f = splitFields(line);
        if (f.size() > count)
            fault(" To many variables in Parameter line " + n() + " Error, flash file not loaded!");
        if (f.size() < count || f.last().isEmpty())
            fault(" To few variables in Parameter line " + n() + " Error, flash file not loaded!");
        return f;
    }

    // "XN-NN,d1,d2,d3,d4;": new value-column defaults of the parameter.
    void readDefaultLine(const QString& line)
    {
        // Lines of 13 characters or fewer are skipped without a message; the line arrives here in
        // upper case.
        if (line.size() <= 13)
            return;
        const QStringList f = fields(line, kDefaultLineFields);
        const std::optional<Designation> d = parameterDesignation(f[0]);
        if (!d)
            unknownLine();
        // Values must be decimal integers, so "2.5" is refused as an unknown line.
        std::array<float, 4> values{};
        for (size_t m = 0; m < 4; ++m) {
            bool ok = false;
            values[m] = float(f[int(m) + 1].toInt(&ok, 10));
            if (!ok)
                unknownLine();
        }
        // Every record with that designation takes the four values; the range check runs on a copy
        // with placeholders resolved, so a fault throws before the record changes.
        for (PARAM_REC& r : params) {
            if (r.Group != d->group || r.Number != d->number)
                continue;
            PARAM_REC changed = r;
            changed.Column = values;
            resolvePlaceholders(changed);
            if (!exemptFromTableChecks(f[0]) && defaultOutside(changed))
                fault(" Default value not in range in Line : " + n() + ", flash file not loaded!");
            r.Column = changed.Column;
            // Default always follows the column of the current CONTROL_METHOD.
            r.Default = r.Column[size_t(CONTROL_METHOD)];
        }
    }

    void readParameterLine(const QString& line)
    {
        // Lines under 12 characters are skipped; the two keyword lines below must match exactly,
        // capitals included, because this section keeps case.
        if (line.size() < 12)
            return;
        // The keyword lines give every record of the named groups the flash firmware positions, so
        // those groups belong to flash firmware only.
        if (line == QLatin1String("MOTOR 2 SELECT"))
            return giveFlashFirmware({"E3", "E4", "E5"});
        if (line == QLatin1String("1040 SOFTWARE"))
            return giveFlashFirmware({"F8", "F9", "E3", "E4", "E5"});

        const QStringList f = fields(line, kLineFields);
        const std::optional<Designation> d = parameterDesignation(f[0]);
        if (!d)
            unknownLine();
        // Placeholders are resolved and the limits checked before the type, so a range fault is
        // reported ahead of a type fault.
        PARAM_REC def = definitionOf(f, *d);
        checkLimits(def);

        bool typeOk = false;
        // A flash file's parameter is a number (0) or an option list (1).
        const int type = f[15].toInt(&typeOk, 10);
        const bool numberType = type == int(EditType::Number);
        const bool listType = type == int(EditType::Option);
        QList<PARAM_REC*> matches;
        // FIND_PARAMETER returns 0 when nothing more is found; each search starts after the
        // previous match, which collects every record of the designation.
        for (int k = FIND_PARAMETER(d->group, d->number, params); k != 0;
             k = FIND_PARAMETER(d->group, d->number, params, k + 1))
            matches.append(&params[k]);
        // The type is compared with the existing records before it is validated; designations
        // beginning with P skip this comparison.
        if (!exemptFromTableChecks(f[0])) {
            for (const PARAM_REC* r : std::as_const(matches)) {
                if (numberType && r->EditType == EditType::Option)
                    fault(" Parameter is a Drop Down List in line : " + n() +
                          ", flash file not loaded!");
                if (listType && r->EditType != EditType::Option)
                    fault(" Parameter is not a Drop Down List in line : " + n() +
                          ", flash file not loaded!");
            }
        }
        // Only type 0, a number, or type 1, an option list, is accepted.
        if (!typeOk || (!numberType && !listType))
            fault(" Unknown Type specified in Line : " + n() + ", flash file not loaded!");
        // A flash file can only replace definitions that already exist; an unknown designation is
        // a fault.
        if (matches.isEmpty())
            fault(" UNKNOWN PARAMETER : LIST " + d->listName() + "! flash file not loaded!");

        def.EditType = EditType(type);
        // The option list is read from the lines that follow, and nextLine leaves m_index on its
        // end line.
        if (listType)
            def.Strings = readOptionList(f[0], d->listName(), def);
        // Every matching record gets the same definition.
        for (PARAM_REC* r : std::as_const(matches))
            replace(*r, def);
    }

    void readMonitorLine(const QString& line)
    {
        const QStringList f = fields(line, kLineFields);
        const std::optional<Designation> d = monitorDesignation(f[0]);
        if (!d)
            unknownLine();
        bool kindOk = false;
        const int kind = f[15].toInt(&kindOk, 10);
        // A kind-1 line is dropped after only its field count and designation have been checked.
        if (kindOk && kind == kIgnoredMonitorKind)
            return;
        PARAM_REC def = definitionOf(f, *d);
        checkLimits(def);
        if (!kindOk || std::find(std::begin(kMonitorKinds), std::end(kMonitorKinds), kind) ==
                           std::end(kMonitorKinds))
            fault(" Unknown Type specified in Line : " + n() + ", flash file not loaded!");
        def.EditType = EditType(kind);  // the monitor value's signal kind

        // Several monitor values share a number (the elapsed times are all 24): the one
        // with the line's register is meant, else the first of that number.
        PARAM_REC* target = nullptr;
        for (PARAM_REC& r : monitors) {
            if (r.Group != d->group || r.Number != d->number)
                continue;
            // For example, with U1-24 records at registers 0x10 and 0x11, a line with register
            // 0x11 picks the second record, and one with 0x12 picks the first.
            if (!target || (r.Address == def.Address && target->Address != def.Address))
                target = &r;
        }
        if (!target)
            fault(" UNKNOWN MONITOR PARAMETER : LIST " + d->listName() +
                  "! flash file not loaded!");
        replace(*target, def);
    }

    // The definition fields a parameter or monitor line carries.
    PARAM_REC definitionOf(const QStringList& f, const Designation& d) const
    {
        // Field layout: 0 designation, 1 name, 2 unit, 3 register address, 4 to 7 the method
        // columns, 8 minimum, 9 maximum, 10 scale, 11 to 14 availability per method, 15 type, 16
        // run change, 17 extra flag.
        PARAM_REC def;
        def.Group = d.group;
        def.Number = d.number;
        const std::optional<uint> address = unsignedValue(f[3], 0xFFFF);
        const std::optional<uint> extraFlag = unsignedValue(f[17], 0xFF);
        if (!address || !extraFlag)
            unknownLine();
        def.Address = quint16(*address);
        def.Name = f[1].left(NAME_LENGTH);
        def.UnitText = f[2].left(UNIT_LENGTH);
        for (size_t m = 0; m < 4; ++m)
            def.Column[m] = number(f[4 + int(m)], PlaceholderField::Column);
        def.Min = number(f[8], PlaceholderField::Min);
        def.Max = number(f[9], PlaceholderField::Max);
        def.Scale = number(f[10], PlaceholderField::Scale);
        for (size_t m = 0; m < 4; ++m)
            def.InMethod[m] = available(f[11 + int(m)]) ? 1 : 0;
        // "R" in either case allows changes while running; any other text does not.
        def.RunChange = f[16].compare(QLatin1String("R"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        def.ExtraFlag = quint8(*extraFlag);
        // The new definition exists only under flash firmware positions.
        def.FirmwareSet = m_flashFirmware;
        return def;
    }

    float number(const QString& text, PlaceholderField field) const
    {
        // A placeholder code comes first; otherwise the text is read in the C locale, so "1.5"
        // always uses a point, and infinite or NaN values are refused.
        if (const std::optional<double> code = PLACEHOLDER_CODE(field, text))
            return float(*code);
        bool ok = false;
        const float value = float(QLocale::c().toDouble(text, &ok));
        if (!ok || !std::isfinite(value))
            unknownLine();
        return value;
    }

    void resolvePlaceholders(PARAM_REC& def) const
    {
        // Any failure of RESOLVE_PLACEHOLDERS is reported with the current-step message.
        if (!RESOLVE_PLACEHOLDERS(def))
            fault(" Current step of this drive unknown in line : " + n() +
                  ", flash file not loaded!");
    }

    static bool defaultOutside(const PARAM_REC& def)
    {
        // All four columns are checked, including those of methods in which the parameter is not
        // available.
        return std::any_of(def.Column.begin(), def.Column.end(),
                           [&](float v) { return v < def.Min || v > def.Max; });
    }

    // The checks are made on the values for the selected drive, placeholders resolved.
    void checkLimits(PARAM_REC& def) const
    {
        // def is resolved in place, so the stored definition keeps the selected drive's values in
        // place of placeholder codes.
        resolvePlaceholders(def);
        if (def.Min > def.Max)
            fault(" Range check Error in line : " + n() + ", flash file not loaded!");
        const bool scaleOk =
            std::find(std::begin(kScales), std::end(kScales), def.Scale) != std::end(kScales);
        if (!scaleOk || defaultOutside(def))
            fault(" Default value not in range in Line : " + n() + ", flash file not loaded!");
    }

    // "[LIST START]", items "hh-text,a1,a2,a3,a4;" (or "hh:text..."), "[LIST END]", taken
    // as written, without trimming.
    PARAM_STRING_LIST readOptionList(const QString& designation, const QString& list,
                                     const PARAM_REC& def)
    {
        // The next raw line, neither trimmed nor upper-cased, must be exactly "[LIST START]";
        // leading blanks make it a fault.
        const QString* line = nextLine();
        if (!line)
            fault(QStringLiteral(" Unexpected end of flash file! flash file not loaded"));
        if (*line != QLatin1String("[LIST START]"))
            fault(" LIST HEADER DOES NOT MATCH : LIST " + designation + " flash file not loaded!");
        // In floating point: a limit far outside the range of an integer is no fault.
        const double lowest = std::round(double(def.Min)), highest = std::round(double(def.Max));
        PARAM_STRING_LIST options;
        int previous = -1;
        while ((line = nextLine()) && *line != QLatin1String("[LIST END]")) {
            const QString& item = *line;
            if (item.size() < 3)
                fault(" LIST ITEM ERROR : LIST " + list + "! Flash file not loaded!");
            if (!isHexDigit(item[0]) || !isHexDigit(item[1]) || (item[2] != '-' && item[2] != ':'))
                fault(" LIST ITEM IDENTIFICATION ERROR : LIST " + list + "! flash file not loaded!");
            // The capacity is checked before an item is added, so a list holds at most
            // FLASH_OPTION_CAPACITY items.
            if (options.Count == FLASH_OPTION_CAPACITY)
                fault(" MAX. NUMBER OF ITEMS EXCEEDED : LIST " + list + "! flash file not loaded!");
            // The two hex digits give the value, for example "1F" gives 31; since previous starts
            // at -1 and each value must exceed it, duplicates are refused too.
            const int value = item.left(2).toInt(nullptr, 16);
            if (value <= previous)
                fault(" LIST ERROR, NOT IN ASCENDING ORDER! : LIST " + list +
                      "! Flash file not loaded!");
            if (value < lowest || value > highest)
                fault(" LIST ERROR, LIST ITEM NOT IN SPECIFIED RANGE! : LIST " + list +
                      "! Flash file not loaded!");
            // The first field holds the whole "hh-text" part, so "0A-Remote,V,V,N,V;" gives value
            // 10, text "0A-Remote", and availability in methods 0, 1 and 3.
            const QStringList f = splitFields(item);
            if (f.size() != kItemFields || f.last().isEmpty())
                fault(" LIST ITEM ERROR : LIST " + list + "!");
            ++options.Count;
            options.Text.append(f[0].left(OPTION_TEXT_LENGTH));
            options.Avail.append({quint8(available(f[1])), quint8(available(f[2])),
                                  quint8(available(f[3])), quint8(available(f[4]))});
            options.Value.append(value);
            previous = value;
        }
        // A null line means the file ended before "[LIST END]".
        if (!line)
            fault(QStringLiteral(" Unexpected end of flash file! flash file not loaded!"));
        if (options.Count == 0)
            fault(" LIST CONTAINS NO ITEMS : LIST " + designation + " flash file not loaded!");
        // Each default must be an option that may be chosen under its control method.
        for (int m = 0; m < 4; ++m) {
            // Methods in which the parameter is not available need no matching option.
            if (!def.InMethod[size_t(m)])
                continue;
            bool found = false;
            for (int i = 0; i < options.Count && !found; ++i)
                found = double(options.Value[i]) == double(def.Column[size_t(m)]) &&
                        options.Avail[i][size_t(m)];
            if (!found)
                fault(" DEFAULT VALUE NOT IN LIST : LIST " + list + "!");
        }
        return options;
    }

    const QString* nextLine()
    {
        // At the last line this returns nullptr without moving m_index; the pointer stays valid
        // while m_lines is unchanged.
        if (m_index + 1 >= m_lines.size())
            return nullptr;
        return &m_lines.at(++m_index);
    }

    // A replaced record keeps its place (the windows bind by list number), its active
    // value and the flags a flash line does not carry.
    static void replace(PARAM_REC& r, const PARAM_REC& def)
    {
        // Only the definition fields are copied; the Active value and any field not listed here
        // stay as they were.
        r.Group = def.Group;
        r.Number = def.Number;
        r.Address = def.Address;
        r.Strings = def.Strings;
        r.Name = def.Name;
        r.UnitText = def.UnitText;
        r.Column = def.Column;
        r.Min = def.Min;
        r.Max = def.Max;
        r.Scale = def.Scale;
        r.InMethod = def.InMethod;
        r.EditType = def.EditType;
        r.ExtraFlag = def.ExtraFlag;
        r.FirmwareSet = def.FirmwareSet;
        r.RunChange = def.RunChange;
        // Default is recomputed from the new columns for the current CONTROL_METHOD.
        r.Default = r.Column[size_t(CONTROL_METHOD)];
    }

    void giveFlashFirmware(std::initializer_list<const char*> groups)
    {
        // Every record of those groups changes, whatever its number.
        for (PARAM_REC& r : params)
            for (const char* g : groups)
                if (r.Group == QLatin1String(g))
                    r.FirmwareSet = m_flashFirmware;
    }

    void finish() const
    {
        // Name and firmware number are always required; the serial checks below run only when the
        // last H, L or P line gave a valid value.
        if (!m_nameSeen)
            fault(QStringLiteral(" FLASH NAME INFORMATION MISSING! flash file not loaded!"));
        if (!m_firmwareSeen)
            fault(QStringLiteral(" Firmware Version MISSING! flash file not loaded!"));
        if (!serial.limitsGiven)
            return;
        if (serial.max < serial.min)
            fault(QStringLiteral(" Serial max < Serial min! flash file not loaded!"));
        if (serial.step == 0)
            fault(QStringLiteral(" Serial ref. step = 0! flash file not loaded!"));
        // The step must be one of five powers of ten, so a step of 50 is a fault.
        if (serial.step != 1 && serial.step != 10 && serial.step != 100 && serial.step != 1000 &&
            serial.step != 10000)
            fault(QStringLiteral(
                " Serial ref. step wrong 1,10,100,1000,10000! flash file not loaded!"));
    }

    const QStringList& m_lines;
    qsizetype m_index = 0;
    Section m_section = Section::None;
    bool m_firmwareSeen = false;
    bool m_nameSeen = false;
    FirmwareBits m_flashFirmware;
};

// The flash definitions in program memory, kept so that a rebuild can apply them again
// without reading the file anew.
struct AppliedFlashFile {
    QString fileName;
    QStringList lines;
};
// Set only by a successful FLASH_APPLY read; cleared by SCAN_FLASH_FILES, by
// ACTIVATE_FLASH_FIRMWARE and when standard firmware is selected.
std::optional<AppliedFlashFile> appliedFile;

}  // namespace

QString FLASH_FILE_PATH(const QString& fileName)
{
    // The exact name is tried first, then a case-insensitive match among all files, hidden and
    // system ones included; failing both, the exact path is returned and reading it then fails.
    const QDir dir(EXE_DIR);
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(fileName);
}

namespace {

bool readFlashLines(const QString& fileName, const QStringList& lines, ParamTable& table, int mode,
                    FlashFileIdentity* identity)
{
    // The monitor copy always comes from OSCILLOSCOPE_LIST, whatever table is passed.
    FlashReader reader(lines, table, OSCILLOSCOPE_LIST);
    try {
        reader.read();
    } catch (const FlashFault& f) {
        for (const QString& message : f.messages)
            platform::ask(platform::PromptKind::Error, fileName + message, platform::Button::Ok);
        return false;
    }
    // identity is filled in either mode, but only after a read without fault.
    if (identity)
        *identity = reader.identity;
    // Any mode but FLASH_APPLY leaves program memory unchanged.
    if (mode != FLASH_APPLY)
        return true;

    // Record by record, so the records stay where they are.
    for (int i = 1; i <= table.size(); ++i)
        table[i] = reader.params[i];
    for (int i = 1; i <= OSCILLOSCOPE_LIST.size(); ++i)
        OSCILLOSCOPE_LIST[i] = reader.monitors[i];
    SERIAL_REFERENCE_MAX = reader.serial.max;
    SERIAL_REFERENCE_MIN = reader.serial.min;
    SERIAL_REFERENCE_STEP = reader.serial.step;
    SERIAL_LIMITS_GIVEN = reader.serial.limitsGiven;
    SERIAL_REFERENCE_UNIT = reader.serial.unit;
    // The lines are kept so a later apply of the same file needs no disk read.
    appliedFile = AppliedFlashFile{fileName, lines};
    return true;
}

}  // namespace

QString FLASH_FILE_NAME(quint32 firmware)
{
    // For example, 250 gives "0250.JOF"; four digits is only the minimum width, so 12345 gives
    // "12345.JOF".
    return QStringLiteral("%1.JOF").arg(firmware, 4, 10, QChar('0'));
}

bool READ_FLASH_FILE(const QString& fileName, ParamTable& table, int mode,
                     FlashFileIdentity* identity)
{
    const QString path = FLASH_FILE_PATH(fileName);
    QStringList lines;
    // Files above FLASH_FILE_MAX_BYTES are refused with a message of their own before any line is
    // examined.
    switch (READ_FILE_LINES(path, FLASH_FILE_MAX_BYTES, lines)) {
    case FileRead::Read: break;
    case FileRead::Unreadable: SHOW_FILE_ERROR(1); return false;
    case FileRead::TooLarge:
        platform::ask(platform::PromptKind::Error,
                      FILE_TOO_LARGE_TEXT(path, FLASH_FILE_MAX_BYTES, QStringLiteral("a flash file")),
                      platform::Button::Ok);
        return false;
    }
    return readFlashLines(fileName, lines, table, mode, identity);
}

int SCAN_FLASH_FILES()
{
    // A first build starts with no flash definitions in program memory.
    appliedFile.reset();

    QStringList names;
    const QDir dir(EXE_DIR);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.endsWith(QLatin1String(".JOF"), Qt::CaseInsensitive))
            names.append(name.toUpper());
    std::sort(names.begin(), names.end());
    // Names are upper-cased first, so "0250.jof" and "0250.JOF" count once.
    names.removeDuplicates();  // the same name in two cases is one firmware

    int added = 0;
    for (const QString& name : std::as_const(names)) {
        FlashFileIdentity flash;
        // In FLASH_CHECK mode the file is validated against PARAM_LIST, but nothing in program
        // memory changes.
        if (!READ_FLASH_FILE(name, PARAM_LIST, FLASH_CHECK, &flash))
            continue;
        // The name must be exactly the canonical one for its number, so "250.JOF" holding firmware
        // 250 is skipped, as is any firmware numbered 200 or below; neither case shows a message.
        if (name != FLASH_FILE_NAME(flash.firmware) || flash.firmware <= LAST_STANDARD_FIRMWARE_CODE)
            continue;
        // For example, firmware 250 named "X" gives the entry "2.50 X".
        const QString entryName = FIRMWARE_TEXT(FAMILY_JOV6600, flash.firmware) + ' ' + flash.name;
        // FIRMWARE_COUNT counts the entries of both families.
        if (!ADD_FIRMWARE(FIRMWARE_COUNT + 1, flash.firmware, entryName, FAMILY_JOV6600)) {
            platform::ask(platform::PromptKind::Error,
                          name + QStringLiteral(" Firmware list is full, flash file not loaded!"),
                          platform::Button::Ok);
            continue;
        }
        ++added;
    }
    return added;
}

bool ACTIVATE_FLASH_FIRMWARE()
{
    // With no kept copy, APPLY_SELECTED_FLASH_FIRMWARE must read the file from disk again.
    appliedFile.reset();  // the file is read afresh
    return REBUILD_TABLES();
}

bool APPLY_SELECTED_FLASH_FIRMWARE()
{
    const FIRMWARE_REC* selected = FAMILY_FIRMWARE(DRIVE_FAMILY, FIRMWARE_INDEX);
    // Standard firmware needs no flash file, and any kept copy is dropped.
    if (!IS_FLASH_FIRMWARE(DRIVE_FAMILY, FIRMWARE_INDEX)) {
        appliedFile.reset();
        return true;
    }
    const QString fileName = FLASH_FILE_NAME(selected->Code);
    std::optional<AppliedFlashFile> applied;
    // The swap empties appliedFile, so a failed read leaves no copy kept; a successful one stores
    // the copy again.
    applied.swap(appliedFile);
    // A kept copy of the same name, compared without case, is applied without reading the disk.
    if (applied && applied->fileName.compare(fileName, Qt::CaseInsensitive) == 0)
        return readFlashLines(applied->fileName, applied->lines, PARAM_LIST, FLASH_APPLY, nullptr);
    return READ_FLASH_FILE(fileName, PARAM_LIST, FLASH_APPLY);
}
