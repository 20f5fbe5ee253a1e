// The overview's rows: the golden text of the built-in parameter sets, the setting
// formatter, the search matcher, the modified view, values their option list does not
// hold, and the rows the printed overview receives.

#include "ProgramMemory.h"
#include "ScriptedPrompter.h"
#include "model/DriveSize.h"
#include "model/EventLog.h"
#include "model/FirmwareList.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/ReceivedValues.h"
#include "model/vardrive.h"
#include "reports/OverviewRows.h"
#include "reports/OverviewText.h"

#include <QFile>
#include <QTest>

#include <limits>

using namespace reports;
using testing::param;

namespace {

// The path is built by literal concatenation, so GOLDEN_DIR must expand to a string literal; the
// name is appended after a slash, e.g. "jov6600_standard.txt" lands directly inside that
// directory.
QString goldenPath(const QString& name)
{
    return QStringLiteral(GOLDEN_DIR "/") + name;
}

}  // namespace

// Every slot edits shared global state (PARAM_LIST, OPTION_ADVANCED_PARAMETERS, the event log) and
// relies on init to put it back, so slots do not depend on each other's order.
class TestOverviewRows : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // QtTest calls init before every test function and every data row, so an edit one slot
        // makes to PARAM_LIST, such as the long name in lineFormat, never reaches the next.
        INITIALIZE_TABLES();
        // Advanced parameters stay hidden unless a slot turns the option on, as
        // advancedOnlyWithOption does.
        OPTION_ADVANCED_PARAMETERS = false;
        eventLog().clear();
    }

    // The whole text of program memory as the window shows it, kept in tests/reports/golden
    // with its line count as the first line (JW_WRITE_GOLDEN=1 writes the files anew).
    void goldenProgramMemory_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("firmwareIndex");
        QTest::addColumn<int>("firmware");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("lines");
        // A firmware number of 0 stands for the standard firmware; 103 is later expected as the
        // text "1.03".
        QTest::newRow("JOV6600 standard") << 0 << 0 << 0 << 0 << "jov6600_standard.txt" << 128;
        QTest::newRow("JOV6600 V1.03") << 0 << 0 << 4 << 103 << "jov6600_v103.txt" << 137;
        QTest::newRow("WEZ6600 standard") << 1 << 101 << 0 << 0 << "wez6600_standard.txt" << 92;
    }
    void goldenProgramMemory()
    {
        QFETCH(int, family);
        QFETCH(int, size);
        QFETCH(int, firmwareIndex);
        QFETCH(int, firmware);
        QFETCH(QString, golden);
        QFETCH(int, lines);
        testing::ScriptedPrompter prompter;
        // The rendered lines depend on the selected family, size and firmware; if selectTables
        // refuses the combination, the row stops here instead of comparing against other tables.
        QVERIFY(testing::selectTables(family, size, firmwareIndex, quint16(firmware)));

        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, CONTROL_METHOD, 0, DRIVE_SIZE);
        // The count goes first so that a gained or lost line shows up in the golden file's first
        // line; e.g. the JOV6600 standard row gives "128\n" followed by 128 lines, each ended by a
        // newline.
        const QString text = QString::number(render.lines.size()) + u'\n' + render.texts().join(u'\n') + u'\n';
        // When the variable is set, the file is written just before it is read back, so the text
        // comparison passes by construction; the separate line-count check still catches a change
        // in the number of rows.
        if (qEnvironmentVariableIsSet("JW_WRITE_GOLDEN")) {
            QFile out(goldenPath(golden));
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(text.toUtf8());
        }
        QFile in(goldenPath(golden));
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(golden));
        QCOMPARE(text, QString::fromUtf8(in.readAll()));
        QCOMPARE(int(render.lines.size()), lines);
        QVERIFY(!render.empty);
        QVERIFY(render.hint);
        QCOMPARE(render.driveType, MODEL_TEXT(family, size));
        // Only 0 and 103 occur in the data, which is why any nonzero firmware maps to "1.03" here.
        QCOMPARE(render.firmware, firmware == 0 ? QStringLiteral("Standard Firmware") : QStringLiteral("1.03"));
        // No prompt was scripted for these rows, so rendering program memory is expected to show
        // none.
        prompter.verifyAllShown();
    }

    void lineFormat()
    {
        testing::ScriptedPrompter prompter;
        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE);
        QCOMPARE(render.lines[0].text, GROUP_CAPTION(20));
        QCOMPARE(render.lines[0].style, LineStyle::GroupHeader);
        const OverviewLine& first = render.lines[1];
        QCOMPARE(first.designation, QStringLiteral("20.01 "));
        QCOMPARE(first.text.left(6), QStringLiteral("20.01 "));
        // the name padded to 55, then the setting with its unit
        QCOMPARE(first.text.mid(6 + 55), first.setting);
        // The name fills the 55 columns after the six-character designation, and the setting
        // starts at column 61.
        QVERIFY(first.text.mid(6, 55).startsWith(first.name));

        // A name of 55 characters or more is followed by the setting without a blank.
        PARAM_REC& p = param("20", 5);
        // 58 characters is three more than the 55-column field, so no padding is left and the
        // setting follows the name directly.
        p.Name = QString(58, u'N');
        const OverviewRender longName = VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE);
        const OverviewLine& line = longName.lines[longName.lineOf("20", 5)];
        QCOMPARE(line.text, QStringLiteral("20.05 ") + p.Name + line.setting);
    }

    void formatSetting_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // The decimals follow the scale: 1000 gives three, 10000 four, 100 two, 10 one and 1 none;
        // a scale that is no power of ten, such as 3, gets two.
        QTest::newRow("scale 1000") << 1000.0f << 1.5f << "1.500";
        QTest::newRow("scale 10000") << 10000.0f << 0.1234f << "0.1234";
        QTest::newRow("scale 100") << 100.0f << 60.0f << "60.00";
        // 2.24 at scale 10 keeps one decimal and rounds to "2.2".
        QTest::newRow("scale 10") << 10.0f << 2.24f << "2.2";
        QTest::newRow("scale 1") << 1.0f << 150.0f << "150";
        QTest::newRow("scale 3 has two decimals") << 3.0f << 1.0f << "1.00";
        QTest::newRow("negative") << 10.0f << -1.5f << "-1.5";
        QTest::newRow("zero") << 100.0f << 0.0f << "0.00";
        // A negative zero and a value that rounds to zero are both printed without a minus sign.
        QTest::newRow("negative zero") << 100.0f << -0.0f << "0.00";
        QTest::newRow("rounds to zero") << 100.0f << -0.001f << "0.00";
        // With four decimals, 123456 would need eleven characters; the expected "123456.000" is
        // its first ten.
        QTest::newRow("cut to ten") << 10000.0f << 123456.0f << "123456.000";
    }
    void formatSetting()
    {
        QFETCH(float, scale);
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(FORMAT_SETTING(scale, value), text);
    }

    void searchTerms_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("matches");
        const QString accel = QStringLiteral("20.03 Acceleration Time 1            10.0 sec.");
        const QString motor = QStringLiteral("60.01 Motor Rated Current            1.70 A");
        // Terms match as substrings in any case: "motor" finds "Motor".
        QTest::newRow("word, any case") << "motor" << motor << true;
        QTest::newRow("word missing") << "Motor" << accel << false;
        // Terms are split at '+' and every term must occur; "20.0" and "Acc" both occur in the
        // acceleration line.
        QTest::newRow("designation and word") << "20.0+Acc" << accel << true;
        QTest::newRow("second term missing") << "20.0+Motor" << accel << false;
        // An empty search, and the empty terms from a doubled, leading or trailing '+', are
        // ignored, so they never cause a mismatch.
        QTest::newRow("empty text") << "" << accel << true;
        QTest::newRow("empty term") << "Motor++Rated" << motor << true;
        QTest::newRow("leading plus") << "+Motor" << motor << true;
        QTest::newRow("trailing plus") << "Acc+" << accel << true;
        // Blanks are not trimmed: "Acc " fails because the line has "Acce" at that place.
        QTest::newRow("blanks belong to the term") << "Acc " << accel << false;
        QTest::newRow("term longer than line") << "a very long term indeed" << "short" << false;
        // "20" is followed by nine "Acc" terms, which makes "Motor" the eleventh; it is not
        // checked, so the line still matches. The next row shows that "Motor" as the first term
        // does reject the line.
        QTest::newRow("only ten terms count") << "20+Acc+Acc+Acc+Acc+Acc+Acc+Acc+Acc+Acc+Motor" << accel << true;
        QTest::newRow("eleventh term is not ignored before") << "Motor+Acc" << accel << false;
    }
    void searchTerms()
    {
        QFETCH(QString, search);
        QFETCH(QString, line);
        QFETCH(bool, matches);
        QCOMPARE(MATCH_SEARCH_TERMS(search, line), matches);
    }

    void searchRender()
    {
        testing::ScriptedPrompter prompter;
        // Mode 9 with a search text keeps the parameter lines holding the term and the group
        // headers above them; any other kind of line fails the else branch.
        const OverviewRender motor = VIEWPARAMETERTABLE(PARAM_LIST, 0, 9, DRIVE_SIZE, QStringLiteral("Motor"));
        QVERIFY(!motor.empty);
        int parameters = 0;
        for (const OverviewLine& line : motor.lines)
            if (line.kind == OverviewLine::Kind::Parameter) {
                ++parameters;
                QVERIFY2(line.text.contains(u"motor", Qt::CaseInsensitive), qPrintable(line.text));
            } else {
                QCOMPARE(line.kind, OverviewLine::Kind::GroupHeader);
            }
        QVERIFY(parameters > 0);

        // Both terms must hold, so only designations 20.0x are left, and their group caption still
        // comes first.
        const OverviewRender acc = VIEWPARAMETERTABLE(PARAM_LIST, 0, 9, DRIVE_SIZE, QStringLiteral("20.0+Acc"));
        for (const OverviewLine& line : acc.lines)
            if (line.kind == OverviewLine::Kind::Parameter)
                QVERIFY(line.designation.startsWith(u"20.0"));
        QCOMPARE(acc.lines.first().text, GROUP_CAPTION(20));

        // A search that finds nothing shows this prompt and renders no lines at all, not even
        // headers.
        prompter.expect(QStringLiteral("No parameters were found that match your search criteria!"));
        const OverviewRender none = VIEWPARAMETERTABLE(PARAM_LIST, 0, 9, DRIVE_SIZE, QStringLiteral("xyzzy"));
        QVERIFY(none.empty);
        QVERIFY(none.lines.isEmpty());
        prompter.verifyAllShown();
    }

    void modifiedView()
    {
        testing::ScriptedPrompter prompter;
        prompter.expect(QStringLiteral("There are no modified parameters."));
        // Right after init every value sits at its default, so the modified view is empty and says
        // so.
        QVERIFY(VIEWPARAMETERTABLE_DEFAULT(PARAM_LIST, 0, DRIVE_SIZE).empty);

        param("20", 8).Column[0] = 25.5f;
        // One above the default is a change at any scale.
        param("50", 12).Column[0] = param("50", 12).Default + 1.0f;
        // A value that rounds to the default in the drive's units is no change.
        param("30", 1).Column[0] = param("30", 1).Default + 0.00001f;
        const OverviewRender render = VIEWPARAMETERTABLE_DEFAULT(PARAM_LIST, 0, DRIVE_SIZE);
        // Mode 5 is the modified view. Four lines remain (caption 20, 20.08, caption 50, 50.12);
        // 30.01 is left out because its tiny offset rounds away.
        QCOMPARE(render.mode, 5);
        QCOMPARE(render.texts().size(), 4);
        QCOMPARE(render.lines[0].text, GROUP_CAPTION(20));
        QCOMPARE(render.lines[1].designation, QStringLiteral("20.08 "));
        QVERIFY(render.lines[1].setting.startsWith(u"25.5"));
        QCOMPARE(render.lines[2].text, GROUP_CAPTION(50));
        QCOMPARE(render.lines[3].designation, QStringLiteral("50.12 "));
        prompter.verifyAllShown();
    }

    // A value its option list does not hold (50.35 = 4, within its limit 4 while its list
    // ends at 03): every row is rendered, the value shown as not in the list, and the user
    // warned once.
    void valueNotInList()
    {
        testing::ScriptedPrompter prompter;
        // This is the line count before the edit; the values outside their lists must not add or
        // drop rows.
        const int all = int(VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE).lines.size());
        param("50", 35).Column[0] = 4;
        param("50", 34).Column[0] = 9;
        // The single scripted prompt is the message built for 50.34; the size check below shows
        // that no second prompt appears for 50.35.
        prompter.expect(SETTING_NOT_IN_LIST_MESSAGE(param("50", 34)));
        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE);
        QCOMPARE(int(render.lines.size()), all);
        const OverviewLine& line = render.lines[render.lineOf("50", 35)];
        QVERIFY(line.notInList);
        // The stored value is shown as two digits ahead of the marker: 4 becomes "04: (not in
        // list)".
        QCOMPARE(line.setting, QStringLiteral("04: (not in list)"));
        QCOMPARE(prompter.shown().size(), 1);
        prompter.verifyAllShown();
        // The message text is compared literally for 20.05, so any change in its wording fails
        // here.
        QCOMPARE(SETTING_NOT_IN_LIST_MESSAGE(param("20", 5)),
                 QStringLiteral("PARAMETER SETTING NOT FOUND IN LIST : 25 NO. 5"));
    }

    // WEZ6600 04.05 and 04.06 take values up to 20 that their list skips.
    void wezInputWithoutOption()
    {
        testing::ScriptedPrompter prompter;
        QVERIFY(testing::selectTables(FAMILY_WEZ6600, 101, 0, 0));
        const int all = int(VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE).lines.size());
        PARAM_REC& d3 = param("04", 5);
        int missing = 0;
        // Finds the smallest value from 0 up to Max that the option list lacks; indexOfValue gives
        // a negative result for a value the list does not hold.
        while (missing <= int(d3.Max) && d3.Strings.indexOfValue(missing) >= 0)
            ++missing;
        // If the list held every value up to Max there would be nothing to test, so the slot stops
        // here.
        QVERIFY(missing <= int(d3.Max));
        d3.Column[0] = float(missing);
        param("04", 6).Column[0] = float(missing);
        // Both 04.05 and 04.06 get the missing value, but only one prompt is expected, named for
        // 04.05; the row of 04.06 is still marked.
        prompter.expect(SETTING_NOT_IN_LIST_MESSAGE(d3));
        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE);
        QCOMPARE(int(render.lines.size()), all);
        QVERIFY(render.lines[render.lineOf("04", 6)].notInList);
        prompter.verifyAllShown();
    }

    void advancedOnlyWithOption()
    {
        testing::ScriptedPrompter prompter;
        PARAM_REC& p = param("60", 4);
        p.Advanced = 1;
        // With the option off, an advanced parameter has no line, so lineOf returns -1.
        QCOMPARE(VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE).lineOf("60", 4), -1);
        OPTION_ADVANCED_PARAMETERS = true;
        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE);
        QCOMPARE(render.lines[render.lineOf("60", 4)].style, LineStyle::Advanced);
    }

    // Mode 1 shows the received values; one the drive did not give is marked, not shown
    // as the drive's.
    void driveValuesMarkUnread()
    {
        testing::ScriptedPrompter prompter;
        testing::driveHoldsProgramMemory();
        CLEAR_RECEIVED_MARKS();
        const int accel = FIND_PARAMETER(u"20", 8);
        // Indices run from 1 to PARAM_COUNT inclusive. FIND_PARAMETER's result is compared with
        // that index, so every parameter except 20.08 is marked as received.
        for (int n = 1; n <= PARAM_COUNT; ++n)
            if (n != accel)
                MARK_RECEIVED(n);
        // Mode 1 shows Active values, so 20.09 must show the drive value 33.3 and not the program
        // memory value.
        PARAM_LIST[FIND_PARAMETER(u"20", 9)].Active = 33.3f;
        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, 0, 1, DRIVE_SIZE);
        QCOMPARE(render.mode, 1);
        const OverviewLine& unread = render.lines[render.lineOf("20", 8)];
        QVERIFY(unread.notRead);
        // The unread parameter is flagged and shows NOT_READ_TEXT instead of any value.
        QCOMPARE(unread.setting, NOT_READ_TEXT);
        QVERIFY(render.lines[render.lineOf("20", 9)].setting.startsWith(u"33.3"));
    }

    void referenceText()
    {
        PARAM_REC& target = param("50", 4);
        // A reference value is the target's Address plus one, which leaves zero free to mean
        // "None".
        QCOMPARE(PARAMETER_REFERENCE_TEXT(PARAM_LIST, 0, float(target.Address + 1)), QStringLiteral("50.04"));
        QCOMPARE(PARAMETER_REFERENCE_TEXT(PARAM_LIST, 0, 0.0f), QStringLiteral("None"));
    }

    // The comparison over a table whose Active values stand for the drive's: pairs in
    // list order under a header per group, after twelve heading lines.
    void comparisonLines()
    {
        testing::ScriptedPrompter prompter;
        testing::driveHoldsProgramMemory();
        param("20", 8).Active = 20.0f;
        param("20", 9).Active = 30.0f;
        param("50", 12).Active = param("50", 12).Column[0] + 5.0f;
        // The same register value: no difference however the floats differ.
        param("20", 1).Active = param("20", 1).Column[0] + 0.0001f;

        // 20.01 does not count as a difference; three parameters do (20.08, 20.09, 50.12). That
        // gives 12 heading lines, caption 20, two pairs (four lines), caption 50 and one pair: 20
        // lines.
        const OverviewRender render = COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, 0, 0, 0, 100);
        QCOMPARE(render.lines.size(), 20);
        // Three differing parameters give 6, two lines for each pair; in comparisonMarksUnread,
        // one pair gives 2 in the same way.
        QCOMPARE(render.differences, 6);
        QCOMPARE(render.lines[0].text, QStringLiteral("Program"));
        QCOMPARE(render.lines[0].style, LineStyle::Title);
        QCOMPARE(render.lines[3].text, QStringLiteral("Firmware Version: Standard Firmware"));
        QCOMPARE(render.lines[8].text, QStringLiteral("Firmware Version: 1.00"));
        QCOMPARE(render.lines[10].text, QStringLiteral("[PRG] = Program Parameter, [DRV] = Drive setting"));
        QCOMPARE(render.lines[11].text, QStringLiteral("|"));
        QCOMPARE(render.lines[12].text, GROUP_CAPTION(20));
        QVERIFY(render.lines[13].text.startsWith(u"20.08  [PRG] "));
        QVERIFY(render.lines[14].text.startsWith(u"20.08  [DRV] "));
        QCOMPARE(render.lines[14].style, LineStyle::DriveSide);
        // The drive side shows the Active value 20 of 20.08 as "20.00 sec.".
        QVERIFY(render.lines[14].text.endsWith(u"20.00 sec."));
        QVERIFY(render.lines[15].text.startsWith(u"20.09  [PRG] "));
        QCOMPARE(render.lines[17].text, GROUP_CAPTION(50));
        QVERIFY(render.lines[19].text.startsWith(u"50.12  [DRV] "));
        QVERIFY(!render.hint);

        // The rows the report prints: headings, then one row per pair with both settings.
        OverviewRows rows(render);
        // reportRows(2) turns the comparison into six heading rows plus one row per pair rather
        // than per screen line: 6 + 3 = 9. Row 6 joins the [PRG] and [DRV] settings of 20.08.
        const QList<OverviewRow> report = rows.reportRows(2);
        QCOMPARE(report.size(), 6 + 3);
        QCOMPARE(report[6].designation, QStringLiteral("20.08 "));
        QCOMPARE(report[6].setting, render.lines[13].setting);
        QCOMPARE(report[6].driveSetting, render.lines[14].setting);
    }

    // The printed columns are narrower than the screen's line: option texts are cut to 45
    // characters on both sides of a comparison, its heading rows to 38. Numeric settings
    // keep their number, decimals and unit apart for the spreadsheet.
    void reportRowsCutToThePrintedColumns()
    {
        testing::ScriptedPrompter prompter;
        testing::driveHoldsProgramMemory();
        // An option parameter with an option text longer than the report's column.
        int listNo = 0, option = -1;
        // The search stops at the first option parameter that is selectable in column 0 and has an
        // option over 50 characters long that is available in column 0 and is not the current
        // value.
        for (int n = 1; n <= PARAM_COUNT && option < 0; ++n) {
            const PARAM_REC& p = PARAM_LIST[n];
            if (p.EditType != EditType::Option || !IS_SELECTABLE(p, 0))
                continue;
            for (int i = 0; i < p.Strings.Value.size() && option < 0; ++i)
                if (p.Strings.Text.value(i).size() > 50 && p.Strings.Avail.value(i)[0] != 0 &&
                    p.Strings.Value[i] != qRound(p.Column[0])) {
                    listNo = n;
                    option = i;
                }
        }
        QVERIFY(option >= 0);
        PARAM_REC& longOption = PARAM_LIST[listNo];
        const QString longText = longOption.Strings.Text[option];
        // Choosing a value other than the current one changes program memory while the drive keeps
        // the old value, so this parameter becomes a difference and gets a comparison row.
        longOption.Column[0] = float(longOption.Strings.Value[option]);
        // 50.12 adds a numeric pair beside the option pair.
        param("50", 12).Active = param("50", 12).Column[0] + 5.0f;

        const OverviewRender render = COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, 0, 0, 0, 100);
        const int screenLine = render.lineOf(longOption.Group, longOption.Number);
        // The screen line cuts the option text at 55 characters; the report cuts it at 45.
        QCOMPARE(render.lines[screenLine].setting, longText.left(55));
        OverviewRows rows(render);
        const QList<OverviewRow> report = rows.reportRows(2);
        QCOMPARE(report[0].text, (QStringLiteral("Program Drive Type: ") + MODEL_TEXT(0, 0)).left(38));
        // "Program Drive Type: " is 20 characters, so a model text longer than 18 makes the
        // heading exceed 38, and the cut checked above really applies.
        QVERIFY(MODEL_TEXT(0, 0).size() > 18);
        QCOMPARE(report[1].text, QStringLiteral("Firmware Version: Standard Firmware"));
        QCOMPARE(report[4].text, QStringLiteral("Firmware Version: 1.00"));
        // Looks a row up by its designation; when nothing matches, a default OverviewRow comes
        // back and the comparisons below fail.
        const auto rowOf = [&report](const PARAM_REC& p) {
            for (const OverviewRow& r : report)
                if (r.designation == OVERVIEW_DESIGNATION(p))
                    return r;
            return OverviewRow{};
        };
        const OverviewRow optionRow = rowOf(longOption);
        QCOMPARE(optionRow.setting, longText.left(45));
        QCOMPARE(optionRow.parts.text, longText.left(45));
        QCOMPARE(optionRow.parts.kind, SettingParts::Kind::Text);
        const OverviewRow numberRow = rowOf(param("50", 12));
        QCOMPARE(numberRow.parts.kind, SettingParts::Kind::Number);
        QCOMPARE(numberRow.driveParts.kind, SettingParts::Kind::Number);
        // The drive side was set five above program memory.
        QCOMPARE(numberRow.driveParts.number, numberRow.parts.number + 5.0);
        QCOMPARE(numberRow.parts.decimals, FILE_DECIMALS(param("50", 12).Scale));
        QCOMPARE(numberRow.parts.unit, param("50", 12).UnitText);
        // The printed setting is the number text, a blank and the unit.
        QCOMPARE(numberRow.setting, numberRow.parts.text + u' ' + numberRow.parts.unit);
    }

    // A numeric setting keeps its number apart for the spreadsheet; one that is no number
    // stays the text the window shows.
    void settingParts_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("number");
        QTest::newRow("a number") << 12.5f << true;
        // Negative zero still counts as a number.
        QTest::newRow("negative zero") << -0.0f << true;
        // NaN and infinity have no number to keep, so their parts stay text equal to the shown
        // setting.
        QTest::newRow("no number") << std::numeric_limits<float>::quiet_NaN() << false;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << false;
    }
    void settingParts()
    {
        QFETCH(float, value);
        QFETCH(bool, number);
        testing::ScriptedPrompter prompter;
        PARAM_REC& p = param("50", 12);
        p.Column[0] = value;
        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, 0, 0, DRIVE_SIZE);
        const OverviewLine& line = render.lines[render.lineOf("50", 12)];
        QCOMPARE(line.parts.kind, number ? SettingParts::Kind::Number : SettingParts::Kind::Text);
        if (number) {
            QCOMPARE(line.parts.number, double(value));
            QCOMPARE(line.parts.unit, p.UnitText);
            QCOMPARE(line.parts.text + u' ' + line.parts.unit, line.setting);
        } else {
            QCOMPARE(line.parts.text, line.setting);
        }
    }

    void comparisonWithoutDifferences()
    {
        testing::ScriptedPrompter prompter;
        testing::driveHoldsProgramMemory();
        prompter.expect(QStringLiteral("There are no differences between drive parameter settings and the "
                                       "program parameter settings."));
        // With every value equal, only the twelve heading lines remain, and the comparison records
        // its result as the last event-log line.
        const OverviewRender render = COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, 0, 0, 0, 0);
        QCOMPARE(render.differences, 0);
        QCOMPARE(render.lines.size(), 12);
        QVERIFY(eventLog().lines().last().endsWith(
            u"Comparison completed: There are no differences between program and drive"));
        prompter.verifyAllShown();
    }

    void comparisonMarksUnread()
    {
        testing::ScriptedPrompter prompter;
        CLEAR_RECEIVED_MARKS();
        // This slot does not call driveHoldsProgramMemory: the loop copies each program value into
        // Active itself and marks every parameter except 30.01 as received.
        const int skipped = FIND_PARAMETER(u"30", 1);
        for (int n = 1; n <= PARAM_COUNT; ++n) {
            PARAM_LIST[n].Active = PARAM_LIST[n].Column[0];
            if (n != skipped)
                MARK_RECEIVED(n);
        }
        const OverviewRender render = COMPARE_PROGRAM_TO_DRIVE(PARAM_LIST, 0, 0, 0, 0);
        // All values agree, yet the unread 30.01 still forms one pair of two lines, and its drive
        // side ends in NOT_READ_TEXT.
        QCOMPARE(render.differences, 2);
        QVERIFY(render.lines.last().notRead);
        QVERIFY(render.lines.last().text.endsWith(NOT_READ_TEXT));
    }

    // The printed rows are the window's: the same settings, the search result as shown.
    void reportRowsFollowTheWindow()
    {
        testing::ScriptedPrompter prompter;
        const OverviewRender render = VIEWPARAMETERTABLE(PARAM_LIST, 0, 9, DRIVE_SIZE, QStringLiteral("Motor"));
        OverviewRows rows(render);
        // reportRows(9) gives four heading rows, starting with "Drive Type: ", then one row per
        // parameter line; group captions get no row here.
        const QList<OverviewRow> report = rows.reportRows(9);
        QCOMPARE(report[0].text, QStringLiteral("Drive Type: ") + render.driveType);
        int shown = 0;
        for (const OverviewLine& line : render.lines)
            shown += line.kind == OverviewLine::Kind::Parameter;
        QCOMPARE(report.size(), 4 + shown);
        // OVERVIEW_REPORT_ROWS instead gives one row per screen line after the four headings, so
        // printed[4] is the first caption in brackets and printed[5] holds the first parameter's
        // setting in column 1.
        const QList<QStringList> printed = OVERVIEW_REPORT_ROWS(9, rows);
        QCOMPARE(printed.size(), render.lines.size() + 4);
        QCOMPARE(printed[4][0], u'[' + render.lines[0].text + u']');
        QCOMPARE(printed[5][1], render.lines[1].setting);
    }
};

// The GUI-less main is enough because this class builds no widgets.
QTEST_GUILESS_MAIN(TestOverviewRows)
#include "tst_overview_rows.moc"
