/*
 * Builds the overview's report document from rows handed over by an OverviewRowSource. The render
 * mode picks the titles, column captions and log texts, and only modes 0, 1, 2, 4, 5 and 9 yield
 * detail rows. OVERVIEW_REPORT_ROWS produces each row twice at once: as three text columns for the
 * printed layout, and as typed cells in the document's sheet table. It inserts a bracketed group
 * caption whenever the group number changes. OVERVIEW_REPORT assembles the title band, project
 * line, columns, rows and footer.
 */
#include "reports/OverviewReport.h"

#include "model/vardrive.h"

int OVERVIEW_RENDER_MODE = 0;
bool OVERVIEW_PREVIEW_OPEN = false;

namespace reports {
namespace {

constexpr int kNameWidth = 55;
// The tab-led project line is cut to 69 characters, counting the tab and the "Project: " prefix.
constexpr int kProjectLabelLength = 69;
// Left edges of the two setting columns in the printed layout; the description column starts at 0.
const int kSettingX = 336, kSetting2X = 496;

// A setting as two spreadsheet cells: the value (a number cell for a numeric setting)
// and its unit.
QList<SheetCell> settingCells(const SettingParts& parts, const QString& setting)
{
    switch (parts.kind) {
    case SettingParts::Kind::Number:
        // A numeric setting gives a number cell carrying the scale's decimals plus a trimmed unit
        // cell; a text setting gives its text and an empty unit cell.
        return {SheetCell::of(parts.number, parts.decimals), SheetCell::of(parts.unit.trimmed())};
    case SettingParts::Kind::Text:
        return {SheetCell::of(parts.text.trimmed()), SheetCell()};
    case SettingParts::Kind::None:
        break;
    }
    // Kind None falls back to the whole trimmed setting text, so every row still gets its two
    // value cells.
    return {SheetCell::of(setting.trimmed()), SheetCell()};
}

}  // namespace

bool OVERVIEW_REPORT_FILLS(int renderMode)
{
    // Modes 3, 6, 7, 8, negative modes and any other mode fill nothing.
    return QList<int>{0, 1, 2, 4, 5, 9}.contains(renderMode);
}

std::optional<OverviewReportTexts> OVERVIEW_REPORT_TEXTS(int renderMode, int family)
{
    // The family name and a blank lead the titles, so a family named "X" in mode 0 gives the print
    // title "X Program Parameter Settings".
    const QString word = FAMILY_NAME(family) + ' ';
    const QString setting = QStringLiteral("Parameter Setting");
    switch (renderMode) {
    case 0:
    case 4:
        return OverviewReportTexts{word + "Program Parameter Settings", "Parameter Settings Overview", setting, {},
                                   "Overview parameter settings print preview", "Parameter overview exported to "};
    case 1:
        return OverviewReportTexts{word + "Drive Parameter Settings", "Drive Settings Overview", setting, {},
                                   "Overview drive settings print preview", "Drive parameter overview exported to "};
    case 2:
        // Only the comparison carries a second value caption. The other modes leave valueLabel2
        // empty, so the third printed column gets an empty caption.
        return OverviewReportTexts{word + "Parameter Settings Comparison", word + "Parameter Settings Comparison",
                                   "Program Setting", "Drive Setting",
                                   "Overview parameter settings comparison print preview",
                                   "Parameter comparison overview exported to "};
    case 5:
        return OverviewReportTexts{word + "Modified Parameter Settings", word + "Modified Parameter Settings",
                                   "Program Setting", {}, "Overview modified parameter settings print preview",
                                   "Overview modified parameter settings export to "};
    case 9:
        return OverviewReportTexts{word + "Parameter Search Overview", word + "Parameter Search Overview", setting,
                                   {}, "Overview parameter search print preview",
                                   "Overview parameter search export to "};
    default:
        return std::nullopt;
    }
}

QList<QStringList> OVERVIEW_REPORT_ROWS(int renderMode, OverviewRowSource& source, SheetTable* sheet)
{
    QList<QStringList> rows;
    if (!OVERVIEW_REPORT_FILLS(renderMode))
        return rows;
    // Rows go to the sheet only when one was handed in; the text rows are built either way.
    const auto sheetRow = [sheet](QList<SheetCell> cells) {
        if (sheet)
            sheet->rows << cells;
    };
    // Starting at -1 makes the first parameter row count as a group change for any real group
    // number, so its caption is printed.
    int previousGroup = -1;
    for (const OverviewRow& row : source.reportRows(renderMode)) {
        if (row.kind == OverviewRow::Kind::Heading) {
            // Heading rows fill only the first text column and go, trimmed, to the sheet's
            // headings rather than its rows. They leave the group tracking untouched.
            rows << QStringList{row.text, QString(), QString()};
            if (sheet)
                sheet->headings << row.text.trimmed();
            continue;
        }
        const QString description = row.designation + PAD_RIGHT(kNameWidth, row.name);
        // The report matches with a blank between the padded name and the setting,
        // which the overview's own line does not have.
        if (renderMode == 9 && !source.matchesSearch(description + ' ' + row.setting))
            continue;
        // Rows arrive in list order, so a group that reappears after another group gets its
        // caption a second time.
        if (row.group != previousGroup) {
            const QString caption = '[' + GROUP_CAPTION(row.group) + ']';
            rows << QStringList{caption, QString(), QString()};
            sheetRow({SheetCell::of(caption)});
            previousGroup = row.group;
        }
        // The four-blank indent and the 55-wide padded name make up the description column; the
        // third column holds the drive setting only in mode 2.
        rows << QStringList{QStringLiteral("    ") + description, row.setting,
                            renderMode == 2 ? row.driveSetting : QString()};
        // The sheet row is designation, name, value and unit, plus a second value and unit in mode
        // 2, matching the captions OVERVIEW_REPORT sets.
        QList<SheetCell> cells{SheetCell::of(row.designation.trimmed()), SheetCell::of(row.name.trimmed())};
        cells << settingCells(row.parts, row.setting);
        if (renderMode == 2)
            cells << settingCells(row.driveParts, row.driveSetting);
        sheetRow(cells);
    }
    return rows;
}

ReportDocument OVERVIEW_REPORT(const OverviewReportSetup& setup, OverviewRowSource& source)
{
    const std::optional<OverviewReportTexts> texts = OVERVIEW_REPORT_TEXTS(setup.renderMode, setup.family);
    const QString designCaption = QStringLiteral("Parameter Setting");
    ReportDocument doc;
    // Without texts the title is "Overview". Print, text and HTML take the print title; the other
    // exports take the export title.
    doc.title = !texts ? QStringLiteral("Overview") : setup.printTitles ? texts->printTitle : texts->exportTitle;

    const TextStyle title{QStringLiteral("Arial"), 20, false};
    const TextStyle heading{QStringLiteral("Arial"), 12, true};
    const TextStyle memo{QStringLiteral("Arial"), 10, false};
    doc.titleBand = {Block::line(doc.title, title), Block::rule(),
                     Block::line(QStringLiteral("User Information"), heading), Block::memo(setup.notes, memo)};

    // With no project name the line is the bare caption. Otherwise it starts with a tab and is cut
    // to 69 characters, so a long name loses its end.
    QString project = QStringLiteral("Project:");
    if (!setup.projectName.isEmpty())
        project = (QStringLiteral("\tProject: ") + setup.projectName).left(kProjectLabelLength);
    doc.columnHeader = {Block::line(project, heading)};
    // The third column is placed in every mode. Without texts, both setting columns fall back to
    // the design caption.
    doc.columns = {Column{0, QStringLiteral("Parameter Description")},
                   Column{kSettingX, texts ? texts->valueLabel : designCaption},
                   Column{kSetting2X, texts ? texts->valueLabel2 : designCaption}};
    doc.rows = OVERVIEW_REPORT_ROWS(setup.renderMode, source, &doc.sheet);
    const QString valueCaption = texts ? texts->valueLabel : designCaption;
    doc.sheet.captions = {QStringLiteral("Designation"), QStringLiteral("Parameter Name"), valueCaption,
                          QStringLiteral("Unit")};
    // Mode 2 always has texts, so valueLabel2 is read from a filled record here.
    if (setup.renderMode == 2)
        doc.sheet.captions << texts->valueLabel2 << QStringLiteral("Unit");

    doc.footer.shown = true;
    // Date and time come from setup.when as the caller set it, not from the moment of printing.
    doc.footer.date = REPORT_DATE(setup.when);
    doc.footer.time = REPORT_TIME(setup.when);
    doc.footer.title = FAMILY_NAME(setup.family) + QStringLiteral(" Programming Software for Windows");
    return doc;
}

}  // namespace reports
