/*
 * Renders the parameter table into overview lines and turns a render back into report rows. The
 * three render entry points (listing, modified-only and program-to-drive comparison) each fill the
 * render's header from the drive globals. Each then walks the table from entry 1 to size() in
 * order, keeps only selectable entries and formats each value by its edit type. A group header
 * line is inserted whenever the group number changes. Option warnings are gathered per render, so
 * a value missing from its list warns only once. NOTE_OVERVIEW_RENDER copies a finished render's
 * mode, empty flag and line count into globals. OverviewRows then feeds the render's parameter
 * lines to the report, folding each [DRV] line into the row before it.
 */
#include "reports/OverviewRows.h"

#include "link/Transfer.h"
#include "model/DriveSize.h"
#include "model/EventLog.h"
#include "model/FirmwareList.h"
#include "model/ParameterValues.h"
#include "model/ReceivedValues.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "reports/OverviewText.h"

#include <QLocale>

#include <cmath>

// Set only by NOTE_OVERVIEW_RENDER in this file.
bool OVERVIEW_EMPTY = false;
int OVERVIEW_LINE_COUNT = 0;

namespace reports {
namespace {

// Names are padded to 55 characters before the setting, the same width the report's description
// column uses.
constexpr int kNameWidth = 55;
// Looked-up firmware texts are cut to 30 characters; firmware 0 is never looked up.
constexpr int kFirmwareTextLength = 30;
// The comparison's firmware heading lines are cut to 48 characters, prefix included.
constexpr int kComparisonFirmwareLine = 48;
// The report cuts option texts to 45 characters and its comparison headings to 38, after first
// cutting the firmware name to 20.
constexpr int kReportOptionLength = 45;
constexpr int kReportHeadingLength = 38;
constexpr int kReportFirmwareLength = 20;

// One render's warnings about option-list values: a disabled option each time, a value
// its list does not hold once (the render goes on and shows every row).
class OptionWarnings {
public:
    // Every disabled option warns again; nothing is remembered for these.
    void disabled(const PARAM_REC& p) { platform::warn(SETTING_DISABLED_MESSAGE(p)); }
    void notInList(const PARAM_REC& p)
    {
        // Only the first value missing from its list warns. Each render makes a new
        // OptionWarnings, so the next render warns again.
        if (m_notInListWarned)
            return;
        m_notInListWarned = true;
        platform::warn(SETTING_NOT_IN_LIST_MESSAGE(p));
    }

private:
    bool m_notInListWarned = false;
};

// The parameters an overview lists: available for the column in the selected firmware,
// not excluded, advanced ones only with option L15.
bool listed(const PARAM_REC& p, int column)
{
    return IS_SELECTABLE(p, column);
}

// Two values are the same setting when the drive would hold the same register value
// for them; a value that is no number never differs.
bool sameSetting(const PARAM_REC& p, float a, float b)
{
    // Both values are scaled by the parameter's Scale; if either has no scaled value, they count
    // as the same. Such a parameter is therefore never listed as modified, and never as differing
    // once it has been read.
    const std::optional<qint64> x = SCALED_VALUE(a, p.Scale);
    const std::optional<qint64> y = SCALED_VALUE(b, p.Scale);
    return !x || !y || *x == *y;
}

// What settingOf returns: the shown text, whether an option value is missing from its list, the
// parts for the sheet, and whether the text came from an option list (which the report shortens).
struct Setting {
    QString text;
    bool notInList = false;
    SettingParts parts;
    bool option = false;
};

SettingParts textParts(const QString& text)
{
    SettingParts parts;
    parts.kind = SettingParts::Kind::Text;
    parts.text = text;
    return parts;
}

SettingParts numberParts(const PARAM_REC& p, const QString& number)
{
    bool ok = false;
    // The text is parsed in the C locale, so a decimal point is read as a dot whatever the system
    // locale is.
    const double value = QLocale::c().toDouble(number, &ok);
    // A value that is no number ("nan") stays text, as shown.
    if (!ok || !std::isfinite(value))
        return textParts(number + u' ' + p.UnitText);
    SettingParts parts;
    parts.kind = SettingParts::Kind::Number;
    parts.number = value;
    // The decimals come from the scale, not from the text; the text field keeps the number exactly
    // as formatted.
    parts.decimals = FILE_DECIMALS(p.Scale);
    parts.text = number;
    parts.unit = p.UnitText;
    return parts;
}

// The setting text of `value` by the entry's edit type.
Setting settingOf(const ParamTable& table, const PARAM_REC& p, float value, int column,
                  bool checkAvailability, OptionWarnings& warnings)
{
    // A Number setting joins the formatted value and its unit with a blank, an Unsigned one shows
    // a parameter reference, and an Option shows its list text.
    switch (p.EditType) {
    case EditType::Number: {
        const QString number = FORMAT_SETTING(p.Scale, value);
        return {number + u' ' + p.UnitText, false, numberParts(p, number)};
    }
    case EditType::Unsigned: {
        const QString reference = PARAMETER_REFERENCE_TEXT(table, column, value);
        return {reference, false, textParts(reference)};
    }
    case EditType::Option: {
        const OptionSetting option = OPTION_SETTING(p, value, column, checkAvailability);
        if (option.disabled)
            warnings.disabled(p);
        if (!option.inList)
            warnings.notInList(p);
        return {option.text, !option.inList, textParts(option.text), true};
    }
    }
    // An edit type outside these three gives an empty text with parts of kind None.
    return {};
}

OverviewLine parameterLine(const PARAM_REC& p, int listNo)
{
    OverviewLine line;
    line.kind = OverviewLine::Kind::Parameter;
    line.listNo = listNo;
    line.group = p.Group;
    line.number = p.Number;
    // A group text that is not a number gives 0 from toInt.
    line.groupNumber = p.Group.toInt();
    line.designation = OVERVIEW_DESIGNATION(p);
    line.name = p.Name;
    // Any positive Advanced value marks the line as advanced.
    line.advanced = p.Advanced > 0;
    return line;
}

void takeSetting(OverviewLine& line, const Setting& s)
{
    line.setting = s.text;
    line.notInList = s.notInList;
    line.parts = s.parts;
    line.option = s.option;
}

void markNotRead(OverviewLine& line)
{
    line.notRead = true;
    // A value never received shows the not-read text in place of a setting, in the sheet's parts
    // as well.
    line.setting = NOT_READ_TEXT;
    line.parts = textParts(NOT_READ_TEXT);
}

// Used for titles and blank lines; only the text and style are set.
OverviewLine headingLine(const QString& text, LineStyle style = LineStyle::Plain)
{
    OverviewLine line;
    line.text = text;
    line.style = style;
    return line;
}

OverviewLine groupHeader(int groupNumber)
{
    OverviewLine line = headingLine(GROUP_CAPTION(groupNumber), LineStyle::GroupHeader);
    line.kind = OverviewLine::Kind::GroupHeader;
    line.groupNumber = groupNumber;
    return line;
}

// Appends a parameter line, after its group's header when the group changes.
void addLine(OverviewRender& render, int& previousGroup, OverviewLine line)
{
    // previousGroup is shared across one render's calls, so a group interrupted by another gets
    // its header again.
    if (line.groupNumber != previousGroup) {
        render.lines << groupHeader(line.groupNumber);
        previousGroup = line.groupNumber;
    }
    render.lines << line;
}

void startRender(OverviewRender& render, int mode, int driveSize)
{
    // The header takes family, firmware and model texts from the current drive globals; a render
    // made earlier keeps the texts of its own time.
    render.mode = mode;
    render.family = DRIVE_FAMILY;
    render.driveSize = driveSize;
    render.firmwareNumber = FIRMWARE_VERSION;
    render.driveType = MODEL_TEXT(DRIVE_FAMILY, driveSize);
    render.firmware = OVERVIEW_FIRMWARE_TEXT(DRIVE_FAMILY, FIRMWARE_VERSION);
}

bool noParameters(OverviewRender& render, const ParamTable& table)
{
    // An empty table gives a warning, one heading line and the empty flag, and each entry point
    // returns right after.
    if (table.size() > 0)
        return false;
    platform::warn(QStringLiteral("Parameter List not present!"));
    render.lines << headingLine(QStringLiteral("No Parameters available!"));
    render.empty = true;
    return true;
}

// The parameter lines of the listing modes; `include` picks the entries, `valueOf`
// gives the value shown.
template <typename Include>
void renderListing(OverviewRender& render, const ParamTable& table, int column,
                   const QString& searchText, Include include)
{
    OptionWarnings warnings;
    int previousGroup = -1;
    // The table is indexed from 1 to size() inclusive, and n is kept as the line's listNo.
    for (int n = 1; n <= table.size(); ++n) {
        const PARAM_REC& p = table[n];
        if (!listed(p, column) || !include(p))
            continue;
        OverviewLine line = parameterLine(p, n);
        // Mode 1 shows the drive's active values, with the not-read text for entries never
        // received; every other mode shows the value in the chosen column.
        if (render.mode == 1 && !IS_RECEIVED(n)) {
            markNotRead(line);
        } else {
            const float value = render.mode == 1 ? p.Active : p.Column[size_t(column)];
            takeSetting(line, settingOf(table, p, value, column, true, warnings));
        }
        // The line text is the designation, the 55-wide name and the setting, with no blank
        // between name and setting.
        line.text = line.designation + PAD_RIGHT(kNameWidth, p.Name) + line.setting;
        // Mode 9 matches the formatted line, shown setting included. A non-match is skipped before
        // any group header is added, so empty groups get no header.
        if (render.mode == 9 && !MATCH_SEARCH_TERMS(searchText, line.text))
            continue;
        if (line.advanced)
            line.style = LineStyle::Advanced;
        addLine(render, previousGroup, line);
    }
}

}  // namespace

QString OVERVIEW_FIRMWARE_TEXT(int family, quint32 firmware)
{
    // Firmware 0 is named the standard firmware without a lookup.
    if (firmware == 0)
        return QStringLiteral("Standard Firmware");
    return FIRMWARE_TEXT(family, firmware).left(kFirmwareTextLength);
}

QStringList OverviewRender::texts() const
{
    QStringList out;
    for (const OverviewLine& line : lines)
        out << line.text;
    return out;
}

int OverviewRender::shownFamily() const
{
    // A negative family falls back to the current drive family.
    return family >= 0 ? family : DRIVE_FAMILY;
}

int OverviewRender::lineOf(const QString& group, int number) const
{
    // Returns the first parameter line with that group and number, or -1. In a comparison that is
    // the [PRG] line, which precedes its [DRV] line.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].kind == OverviewLine::Kind::Parameter && lines[i].group == group &&
            lines[i].number == number)
            return i;
    return -1;
}

OverviewRender VIEWPARAMETERTABLE(const ParamTable& table, int column, int mode, int driveSize,
                                  const QString& searchText)
{
    OverviewRender render;
    startRender(render, mode, driveSize);
    if (noParameters(render, table))
        return render;
    // Only modes 0, 1, 4 and 9 are listed here; any other mode returns the header with no lines
    // and the empty flag left unset.
    if (mode != 0 && mode != 1 && mode != 4 && mode != 9)
        return render;
    renderListing(render, table, column, searchText, [](const PARAM_REC&) { return true; });
    // Only a search that finds nothing is prompted and marked empty; an empty listing in another
    // mode gets neither.
    if (mode == 9 && render.lines.isEmpty()) {
        platform::ask(platform::PromptKind::Information,
                      QStringLiteral("No parameters were found that match your search criteria!"));
        render.empty = true;
    }
    return render;
}

OverviewRender VIEWPARAMETERTABLE_DEFAULT(const ParamTable& table, int column, int driveSize)
{
    OverviewRender render;
    startRender(render, 5, driveSize);
    if (noParameters(render, table))
        return render;
    // Mode 5 keeps entries whose column value and default still differ after scaling, so two
    // values that scale to the same register value are not listed.
    renderListing(render, table, column, {}, [column](const PARAM_REC& p) {
        return !sameSetting(p, p.Column[size_t(column)], p.Default);
    });
    if (render.lines.isEmpty()) {
        platform::ask(platform::PromptKind::Information, QStringLiteral("There are no modified parameters."));
        render.empty = true;
    }
    return render;
}

OverviewRender COMPARE_PROGRAM_TO_DRIVE(const ParamTable& table, int column, int programSize,
                                        int driveSize, int driveFirmware)
{
    OverviewRender render;
    // The header uses the program's drive size, and the drive's own size and firmware fill the
    // second set of texts. A negative drive firmware is shown as firmware 0, the standard
    // firmware.
    startRender(render, 2, programSize);
    render.hint = false;
    render.showDrive2 = true;
    render.driveType2 = MODEL_TEXT(DRIVE_FAMILY, driveSize);
    render.firmware2 = OVERVIEW_FIRMWARE_TEXT(DRIVE_FAMILY, quint32(qMax(0, driveFirmware)));

    const QString firmwareLine = QStringLiteral("Firmware Version: ");
    // The comparison opens with twelve heading lines, so its first group header sits at index 12.
    render.lines << headingLine(QStringLiteral("Program"), LineStyle::Title) << headingLine({})
                 << headingLine(QStringLiteral("Drive Type: ") + render.driveType)
                 << headingLine((firmwareLine + render.firmware).left(kComparisonFirmwareLine))
                 << headingLine({}) << headingLine(QStringLiteral("Drive Setup"), LineStyle::Title)
                 << headingLine({}) << headingLine(QStringLiteral("Drive Type: ") + render.driveType2)
                 << headingLine((firmwareLine + render.firmware2).left(kComparisonFirmwareLine))
                 << headingLine({})
                 << headingLine(QStringLiteral("[PRG] = Program Parameter, [DRV] = Drive setting"))
                 << headingLine(QStringLiteral("|"));

    OptionWarnings warnings;
    int previousGroup = -1;
    for (int n = 1; n <= table.size(); ++n) {
        const PARAM_REC& p = table[n];
        // Groups whose text starts with S, in either case, are left out of the comparison.
        if (!listed(p, column) || p.Group.startsWith(u'S', Qt::CaseInsensitive))
            continue;
        // Registers a whole-list read never asks for hold nothing to compare with.
        if (IS_EXTENSION_IO(n))
            continue;
        const float program = p.Column[size_t(column)];
        const bool read = IS_RECEIVED(n);
        // A value the drive did not give is no known agreement: it is listed, marked.
        if (read && sameSetting(p, p.Active, program))
            continue;
        // Each listed parameter adds a [PRG] and a [DRV] line, so differences counts lines, two
        // per parameter.
        render.differences += 2;

        OverviewLine prg = parameterLine(p, n);
        prg.tag = QStringLiteral("[PRG]");
        // The program value is formatted with availability checking; the drive value below is
        // formatted without it.
        takeSetting(prg, settingOf(table, p, program, column, true, warnings));
        // The tag sits between designation and name, so the two lines of a pair differ only in tag
        // and setting.
        prg.text = prg.designation + QStringLiteral(" [PRG] ") + PAD_RIGHT(kNameWidth, p.Name) + prg.setting;
        addLine(render, previousGroup, prg);

        OverviewLine drv = parameterLine(p, n);
        drv.tag = QStringLiteral("[DRV]");
        drv.style = LineStyle::DriveSide;
        if (!read)
            markNotRead(drv);
        else
            takeSetting(drv, settingOf(table, p, p.Active, column, false, warnings));
        drv.text = drv.designation + QStringLiteral(" [DRV] ") + PAD_RIGHT(kNameWidth, p.Name) + drv.setting;
        // Both lines share a group, so any group header comes before the [PRG] line, never between
        // the pair.
        addLine(render, previousGroup, drv);
    }
    // With no differences the user is prompted and the event logged. The heading lines stay, so
    // the render is not marked empty.
    if (render.differences == 0) {
        platform::ask(platform::PromptKind::Information,
                      QStringLiteral("There are no differences between drive parameter settings and "
                                     "the program parameter settings."));
        LOG_EVENT(QStringLiteral("Comparison completed: There are no differences between program and drive"));
    }
    return render;
}

void NOTE_OVERVIEW_RENDER(const OverviewRender& render)
{
    // Print and export read the mode from OVERVIEW_RENDER_MODE, so this must run once a render is
    // final.
    OVERVIEW_RENDER_MODE = render.mode;
    OVERVIEW_EMPTY = render.empty;
    OVERVIEW_LINE_COUNT = int(render.lines.size());
}

// The mode argument is ignored; the rows follow the stored render's own mode.
QList<OverviewRow> OverviewRows::reportRows(int)
{
    QList<OverviewRow> rows;
    const auto heading = [&rows](const QString& text) {
        OverviewRow row;
        row.kind = OverviewRow::Kind::Heading;
        row.text = text;
        rows << row;
    };
    // The comparison's report headings are cut to 38 characters, with firmware names cut to 20
    // first. The other modes give two uncut heading rows followed by two empty ones.
    if (m_render.mode == 2) {
        const auto firmwareRow = [](const QString& firmware) {
            return (QStringLiteral("Firmware Version: ") + firmware.left(kReportFirmwareLength))
                .left(kReportHeadingLength);
        };
        heading((QStringLiteral("Program Drive Type: ") + m_render.driveType).left(kReportHeadingLength));
        heading(firmwareRow(m_render.firmware));
        heading({});
        heading((QStringLiteral("Drive Type: ") + m_render.driveType2).left(kReportHeadingLength));
        heading(firmwareRow(m_render.firmware2));
        heading({});
    } else {
        heading(QStringLiteral("Drive Type: ") + m_render.driveType);
        heading(QStringLiteral("Firmware Version: ") + m_render.firmware);
        heading({});
        heading({});
    }
    // The report's column holds shorter option texts than the screen's line.
    const auto reportSetting = [](const OverviewLine& line) {
        // Only option texts are cut to 45 characters; numbers and references pass whole.
        return line.option ? line.setting.left(kReportOptionLength) : line.setting;
    };
    const auto reportParts = [](const OverviewLine& line) {
        SettingParts parts = line.parts;
        if (line.option)
            parts.text = parts.text.left(kReportOptionLength);
        return parts;
    };
    // Group headers and heading lines are skipped, because the report inserts its own group
    // captions.
    for (const OverviewLine& line : m_render.lines) {
        if (line.kind != OverviewLine::Kind::Parameter)
            continue;
        // A [DRV] line fills the drive columns of the last row, which is its [PRG] row because the
        // comparison appends each pair in that order.
        if (line.tag == QLatin1String("[DRV]")) {
            if (!rows.isEmpty()) {
                rows.last().driveSetting = reportSetting(line);
                rows.last().driveParts = reportParts(line);
            }
            continue;
        }
        OverviewRow row;
        row.designation = line.designation;
        row.name = line.name;
        // The report's group captions follow the parsed groupNumber, so a non-numeric group text
        // groups under 0.
        row.group = line.groupNumber;
        row.setting = reportSetting(line);
        row.parts = reportParts(line);
        row.advanced = line.advanced;
        rows << row;
    }
    return rows;
}

bool OverviewRows::matchesSearch(const QString&)
{
    return true;  // the rows handed over are the search result the window shows
}

}  // namespace reports
