#pragma once
// The overview's report layout: its detail rows by render mode, its titles, column
// captions and event-log lines, and the document they make. The rows come from the
// overview's row model through OverviewRowSource.

#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The mode of the overview's last render (print and export follow it), and the flag
// that is set while one of its print outputs runs.
extern int OVERVIEW_RENDER_MODE;
extern bool OVERVIEW_PREVIEW_OPEN;

namespace reports {

// A setting in its parts, for the spreadsheet's own columns.
struct SettingParts {
    enum class Kind { None, Number, Text };
    Kind kind = Kind::None;
    double number = 0;  // Number: the value as the text shows it
    int decimals = 0;   // Number: the decimals of the parameter's scale
    QString text;       // Number: the number alone; Text: the whole setting
    QString unit;       // Number: the unit
};

// One row the overview lists, with the settings as the window shows them; the report
// cuts option texts to 45 characters.
struct OverviewRow {
    enum class Kind { Heading, Parameter };
    Kind kind = Kind::Parameter;
    QString text;          // Heading: the whole row ("Drive Type: ...", empty for an empty row)
    QString designation;   // Parameter: "20.01 ", with its blank
    QString name;
    int group = 0;         // Parameter: the group number ("20" gives 20)
    QString setting;       // the setting; in the comparison the program setting
    QString driveSetting;  // the comparison's drive setting
    SettingParts parts, driveParts;
    bool advanced = false; // an advanced parameter (the screen shows it gray)
};

class OverviewRowSource {
public:
    virtual ~OverviewRowSource() = default;
    // The heading rows and the parameters that the report lists in `renderMode`, in
    // list order. The source shows its own warnings; where the render stops at an
    // option it cannot find, the list ends there.
    virtual QList<OverviewRow> reportRows(int renderMode) = 0;
    // Render mode 9: whether a report line (the description, one blank, the setting)
    // matches the search terms.
    virtual bool matchesSearch(const QString& line) = 0;
    // The family the rows belong to: their titles, footer and log lines name it.
    virtual int family() const = 0;
};

struct OverviewReportTexts {
    QString printTitle;   // also the text and HTML exports' title
    QString exportTitle;  // the other nine exports' title
    QString valueLabel;
    QString valueLabel2;
    QString printLog;
    QString exportLog;    // followed by the file name
};

// The render modes the report is filled for: 0, 1, 2, 4, 5, 9. Any other leaves it empty.
bool OVERVIEW_REPORT_FILLS(int renderMode);
// Nothing for a render mode that fills nothing.
std::optional<OverviewReportTexts> OVERVIEW_REPORT_TEXTS(int renderMode, int family);

// The three columns of every detail row: group rows "[GROUP ...]" before a row of
// another group, parameter rows indented by four blanks with the name padded to 55.
// `sheet` gets the same rows as a spreadsheet's table.
QList<QStringList> OVERVIEW_REPORT_ROWS(int renderMode, OverviewRowSource& source,
                                        SheetTable* sheet = nullptr);

struct OverviewReportSetup {
    int renderMode = 0;
    int family = 0;
    bool printTitles = true;  // print, text and HTML; the other exports use their own
    QString projectName;      // print only: the project line
    QStringList notes;        // print only: the user information
    QDateTime when;
};

// The report: title band, column header, rows and footer.
ReportDocument OVERVIEW_REPORT(const OverviewReportSetup& setup, OverviewRowSource& source);

}  // namespace reports
