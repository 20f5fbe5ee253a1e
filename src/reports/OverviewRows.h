#pragma once
// The parameter overview as rows: program memory (render modes 0 and 4), the values read
// from a drive (1), the modified parameters (5), search results (9) and the comparison of
// program and drive (2). A render is made once, from the tables as they are at that
// moment, and then kept: the window shows it, print and export print it, and nothing
// done later to program memory or the drive changes it.

#include "model/ParamRec.h"
#include "reports/OverviewReport.h"

#include <QList>
#include <QString>

// Of the overview's last render: nothing to show (the window is then not shown), and
// its line count with the group header lines.
extern bool OVERVIEW_EMPTY;
extern int OVERVIEW_LINE_COUNT;

namespace reports {

// Styles of the overview's lines, numbered as the memo's style list.
enum class LineStyle {
    Plain = 0,         // ordinary lines; the [PRG] lines of the comparison
    DriveSide = 1,     // maroon: the [DRV] lines of the comparison
    GroupHeader = 11,  // blue
    Marked = 13,       // white on red: the clicked line
    Title = 15,        // blue: "Program" and "Drive Setup" of the comparison
    Advanced = 16,     // gray: advanced parameters
};

struct OverviewLine {
    enum class Kind { Heading, GroupHeader, Parameter };
    Kind kind = Kind::Heading;
    QString text;  // the whole line as the window shows it
    LineStyle style = LineStyle::Plain;

    // Parameter lines
    int listNo = 0;
    QString group;        // the two group characters
    int number = 0;
    int groupNumber = 0;  // "20" gives 20, "01" gives 1
    QString designation;  // "20.01 ", with its blank
    QString name;
    QString setting;      // with its unit; the option text; the referenced designation
    SettingParts parts;   // the setting's number and unit, or its text
    bool option = false;  // the setting is an option text
    QString tag;          // the comparison's "[PRG]" or "[DRV]"
    bool advanced = false;
    bool notRead = false;    // the drive did not give this value
    bool notInList = false;  // an option-list value that its list does not hold
};

struct OverviewRender {
    int mode = 0;
    // The drive the render lists: a drive of the other family is listed under its own
    // selection, which the program leaves again once the values are read. -1: none kept.
    int family = -1;
    int driveSize = 0;
    quint32 firmwareNumber = 0;
    QList<OverviewLine> lines;
    bool empty = false;
    // The window's header: the model and firmware texts, and for the comparison the
    // drive's as well.
    QString driveType, firmware;
    bool showDrive2 = false;
    QString driveType2, firmware2;
    bool hint = true;  // "Double Click on parameter to view/change"
    int differences = 0;  // comparison: two per differing parameter

    QStringList texts() const;
    // The family the render lists, the program's while none is kept.
    int shownFamily() const;
    // Index of the parameter line of `group`.`number`, -1 none (finding the clicked line
    // again after a refresh).
    int lineOf(const QString& group, int number) const;
};

// "Standard Firmware" for 0, else the family's firmware text (at most 30 characters).
QString OVERVIEW_FIRMWARE_TEXT(int family, quint32 firmware);

// Render modes 0, 1, 4 and 9 of `table` for the selected firmware and option L15: the
// value column `column` (the Active values in mode 1, with the entries the last receive
// did not mark shown as not read). Mode 9 keeps the lines that match `searchText` and
// says so when none does. An option-list value that its list does not hold is shown as
// such and warned about once; every line is rendered.
OverviewRender VIEWPARAMETERTABLE(const ParamTable& table, int column, int mode, int driveSize,
                                  const QString& searchText = {});
// Render mode 5: the parameters whose value column differs from their default in the
// drive's units; "There are no modified parameters." when none does.
OverviewRender VIEWPARAMETERTABLE_DEFAULT(const ParamTable& table, int column, int driveSize);
// Render mode 2: the value column (program) against Active (drive, as the last receive
// marked it) in the drive's units (value x scale, rounded). Two lines per difference
// under group headers, after twelve heading lines. With no difference: the information
// box and its event-log line, and `differences` 0.
OverviewRender COMPARE_PROGRAM_TO_DRIVE(const ParamTable& table, int column, int programSize,
                                        int driveSize, int driveFirmware);

// Sets OVERVIEW_RENDER_MODE, OVERVIEW_EMPTY and OVERVIEW_LINE_COUNT from a render.
void NOTE_OVERVIEW_RENDER(const OverviewRender& render);

// A kept render as the printed overview's rows: its headings, then its parameters with
// the settings exactly as the window shows them (a comparison pair as one row with both
// settings). Render mode 9's rows are already the search result.
class OverviewRows final : public OverviewRowSource {
public:
    explicit OverviewRows(const OverviewRender& render) : m_render(render) {}
    QList<OverviewRow> reportRows(int renderMode) override;
    bool matchesSearch(const QString& line) override;
    int family() const override { return m_render.shownFamily(); }

private:
    const OverviewRender& m_render;
};

}  // namespace reports
