// The terminal texts of the visual programming window, computed from program memory:
// the hint and "Programmed for" text of one parameter, the number text by scale, and
// what each terminal of both diagrams shows.

#include "EditingFixture.h"
#include "editing/TerminalDiagrams.h"
#include "editing/TerminalTexts.h"

#include <QTest>
#include <functional>

using testing::param;
using testing::selectDrive;

namespace {

using Change = std::function<void()>;

// Writes the stored value into Column[0] of the parameter that param finds by group text and
// number; the texts under test are computed from this value.
void setValue(const char* group, int number, float value)
{
    param(QLatin1String(group), number).Column[0] = value;
}

// Returns the position in the parameter's Strings list of the option whose value equals value, so
// a case can reach that same option's Text or Avail entry.
int optionIndex(const char* group, int number, int value)
{
    return param(QLatin1String(group), number).Strings.indexOfValue(value);
}

}  // namespace

class TestTerminalTexts : public QObject {
    Q_OBJECT

private slots:
    // Each row selects a family, names a parameter as "GG.NN", edits program memory through
    // change, then expects a hint and a setting text; an empty hint means the parameter yields
    // none.
    void parameterTexts_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("setting");

        // Value 5 selects the option "05: Preset Speed 1". The hint is the name, ": " and the
        // option text. The setting text is the designation, "= ", the option text and a carriage
        // return.
        QTest::newRow("option") << FAMILY_JOV6600 << "30.12" << Change([] { setValue("30", 12, 5); })
                                << "Digital Input Terminal DI3: 05: Preset Speed 1"
                                << "30.12= 05: Preset Speed 1\r";
        // 4.6 must give the same option as 5, so the value is rounded to the nearest option before
        // the lookup; truncating it would give 4.
        QTest::newRow("option value rounded") << FAMILY_JOV6600 << "30.12"
                                              << Change([] { setValue("30", 12, 4.6f); })
                                              << "Digital Input Terminal DI3: 05: Preset Speed 1"
                                              << "30.12= 05: Preset Speed 1\r";
        // With no option of value 99, the hint is empty and the setting text is the designation
        // followed by " N/A ". It has spaces on both sides and no carriage return.
        QTest::newRow("no option with the value") << FAMILY_JOV6600 << "30.12"
                                                  << Change([] { setValue("30", 12, 99); })
                                                  << "" << "30.12 N/A ";
        QTest::newRow("option not offered under the control method")
            << FAMILY_JOV6600 << "30.12" << Change([] {
                   // Only the first Avail flag of option 5 is cleared and the option still exists,
                   // yet the result matches the missing-option row, so availability is checked and
                   // not just presence.
                   param(QStringLiteral("30"), 12).Strings.Avail[optionIndex("30", 12, 5)][0] = 0;
               })
            << "" << "30.12 N/A ";
        // A numeric parameter shows its value, a space and its unit; the default scale gives 150
        // with no decimals.
        QTest::newRow("numeric with unit") << FAMILY_JOV6600 << "40.02"
                                           << Change([] { setValue("40", 2, 150); })
                                           << "Analog Output Gain: 150 %" << "40.02= 150 %\r";
        // Scale 1000 means three decimals, so 2.5 becomes "2.500", the same rule that
        // formatByScale checks directly.
        QTest::newRow("numeric, scale 1000") << FAMILY_JOV6600 << "40.02" << Change([] {
            param(QStringLiteral("40"), 2).Scale = 1000;
            setValue("40", 2, 2.5f);
        }) << "Analog Output Gain: 2.500 %"
                                             << "40.02= 2.500 %\r";
        // Scale 5 is none of 1, 10, 100, 1000 or 10000, so no decimals are shown and 2.4 becomes
        // "2".
        QTest::newRow("numeric, scale outside the list") << FAMILY_JOV6600 << "40.02" << Change([] {
            param(QStringLiteral("40"), 2).Scale = 5;
            setValue("40", 2, 2.4f);
        }) << "Analog Output Gain: 2 %"
                                                         << "40.02= 2 %\r";
        // Clearing InMethod[0] hides the whole parameter and gives the same " N/A " setting text
        // as an unavailable option.
        QTest::newRow("not available under the control method")
            << FAMILY_JOV6600 << "30.12"
            << Change([] { param(QStringLiteral("30"), 12).InMethod[0] = 0; }) << ""
            << "30.12 N/A ";
        QTest::newRow("not in the selected firmware")
            << FAMILY_JOV6600 << "30.12"
            << Change([] { param(QStringLiteral("30"), 12).FirmwareSet.reset(); }) << ""
            << "30.12 N/A ";
        // An Unsigned parameter exists but is neither a number nor an option list. Both texts come
        // out empty, not " N/A ".
        QTest::newRow("edit type neither number nor option list")
            << FAMILY_JOV6600 << "40.02"
            << Change([] { param(QStringLiteral("40"), 2).EditType = EditType::Unsigned; }) << ""
            << "";
        // Without any change, 30.12 is expected to be absent under WEZ6600, so the designation
        // gets " N/A ".
        QTest::newRow("not defined for the family") << FAMILY_WEZ6600 << "30.12" << Change([] {})
                                                    << "" << "30.12 N/A ";
        // A leading zero still parses: "04.04" gives group digits '0','4' and number 4.
        QTest::newRow("number below 10") << FAMILY_WEZ6600 << "04.04"
                                         << Change([] { setValue("04", 4, 2); })
                                         << "Digital Input Terminal D1,D2: 02: D1:RUN/STOP, D2:FWD/REV"
                                         << "04.04= 02: D1:RUN/STOP, D2:FWD/REV\r";
    }

    // Selects the drive, applies the row's edit, splits the designation and checks both texts.
    void parameterTexts()
    {
        QFETCH(int, family);
        QFETCH(QString, designation);
        QFETCH(Change, change);
        QFETCH(QString, hint);
        QFETCH(QString, setting);
        // The edit changes the selected drive's parameters, so it runs after the selection.
        // WEZ6600 passes 101 and every other family passes 0.
        QVERIFY(selectDrive(family, family == FAMILY_WEZ6600 ? 101 : 0));
        change();
        // For "30.12", g1 is '3', g2 is '0' and mid(3) is "12", which gives 12. The dot at index 2
        // is skipped.
        const QChar g1 = designation.at(0), g2 = designation.at(1);
        const int number = designation.mid(3).toInt();
        QCOMPARE(TERMINAL_HINT_TEXT(g1, g2, number), hint);
        QCOMPARE(TERMINAL_SETTING_TEXT(g1, g2, number), setting);
    }

    // The name part is cut to 52 characters, the whole option hint to 132.
    void longTextsAreCut()
    {
        // The name is 60 characters and the option text is 4 + 120 = 124. Even cut to 52, the name
        // plus the option text gives 176, over the 132 limit.
        QVERIFY(selectDrive(FAMILY_JOV6600, 0));
        PARAM_REC& p = param(QStringLiteral("30"), 12);
        p.Name = QString(60, 'N');
        p.Strings.Text[optionIndex("30", 12, 5)] = QStringLiteral("05: ") + QString(120, 'o');
        const QString hint = TERMINAL_HINT_TEXT('3', '0', 12);
        QCOMPARE(hint.size(), 132);
        // The first 56 characters must be the 52 kept name characters followed directly by the
        // start of the option text.
        QCOMPARE(hint.left(56), QString(52, 'N') + QStringLiteral("05: "));
    }

    // Scales 10000, 1000, 100, 10 and 1 give 4, 3, 2, 1 and 0 decimals; any other scale gives
    // none.
    void formatByScale_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Four decimals round 1.23456 to 1.2346.
        QTest::newRow("10000") << 10000.f << 1.23456 << "1.2346";
        QTest::newRow("1000") << 1000.f << 2.5 << "2.500";
        QTest::newRow("100") << 100.f << 0.5 << "0.50";
        QTest::newRow("10") << 10.f << 60.0 << "60.0";
        // The minus sign is kept and does not take a decimal place.
        QTest::newRow("10 negative") << 10.f << -1.5 << "-1.5";
        QTest::newRow("1") << 1.f << 5.0 << "5";
        QTest::newRow("other scale: no decimals") << 5.f << 2.4 << "2";
        // Four decimals give "123456.7000", 11 characters. Only its first 10 are kept, so the cut
        // drops characters from the end without rounding again.
        QTest::newRow("cut to 10 characters") << 10000.f << 123456.7 << "123456.700";
    }

    void formatByScale()
    {
        QFETCH(float, scale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FORMAT_BY_SCALE(scale, value), text);
    }

    // What the diagram shows on a terminal: its hint and its dialog's "Programmed for".
    void terminalTexts_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("programmedFor");

        // Button names are the diagram's codes, such as "AOP" for AO+ and "P10V" for +10V.
        // Terminal-level "Programmed for" texts carry no trailing carriage return, unlike the
        // setting text.
        QTest::newRow("DI3") << FAMILY_JOV6600 << "DI3"
                             << "Digital Input Terminal DI3: 05: Preset Speed 1"
                             << "30.12= 05: Preset Speed 1";
        // The RO3 hint appends " Normally Open" after the option, but its "Programmed for" text is
        // the plain 40.04 setting.
        QTest::newRow("RO3 normally open") << FAMILY_JOV6600 << "RO3"
                                           << "Relay Output Terminal (RO1,RO2,RO3): 03: Inverter Fault Normally Open"
                                           << "40.04= 03: Inverter Fault";
        // RO2 has a fixed hint of its own but shows the same 40.04 setting as RO3.
        QTest::newRow("RO2 common") << FAMILY_JOV6600 << "RO2" << "Common for RO1 and RO3 contact"
                                    << "40.04= 03: Inverter Fault";
        // AO+ joins the hints of 40.01 and 40.02 with a newline, yet "Programmed for" shows only
        // 40.01.
        QTest::newRow("AO+ two parameters") << FAMILY_JOV6600 << "AOP"
                                            << "Analog Output Signal: 00: frequency Hz\nAnalog Output Gain: 100 %"
                                            << "40.01= 00: frequency Hz";
        // AI1 has a fixed hint, and its "Programmed for" is prefixed with "Master Reference: " and
        // read from 20.03.
        QTest::newRow("AI1 master reference") << FAMILY_JOV6600 << "AI1" << "Analog Input Signal 0 - 10V DC"
                                              << "Master Reference: 20.03= 01: Keypad potentiometer";
        // A terminal with no parameter shows "N/A" without spaces. A parameter the drive lacks
        // gets " N/A ".
        QTest::newRow("+10V") << FAMILY_JOV6600 << "P10V"
                              << "Power supply for potentiometer\n10VDC, Maximum 10mA" << "N/A";
        QTest::newRow("COM") << FAMILY_JOV6600 << "COM2" << "Common for DI1-DI6, AI1, AI2 and AO+"
                             << "N/A";
        QTest::newRow("D2") << FAMILY_WEZ6600 << "D2" << "Digital Input Terminal D1,D2: 01: D1:FWD/STOP, D2:REV/STOP"
                            << "04.04= 01: D1:FWD/STOP, D2:REV/STOP";
        QTest::newRow("AVI") << FAMILY_WEZ6600 << "AVI" << "Analog Input Signal 0 - 10Vdc/4 - 20mA"
                             << "Master Reference: 02.00= 00: Digital Keypad";
        QTest::newRow("GND") << FAMILY_WEZ6600 << "GND" << "Common for D1-D4 and AVI" << "N/A";
    }

    void terminalTexts()
    {
        QFETCH(int, family);
        QFETCH(QString, button);
        QFETCH(QString, hint);
        QFETCH(QString, programmedFor);
        QVERIFY(selectDrive(family, family == FAMILY_WEZ6600 ? 101 : 0));
        // FIND_TERMINAL gives a pointer, and QVERIFY(t) ends the row before a dereference when no
        // terminal has that button name.
        const DiagramTerminal* t = FIND_TERMINAL(button);
        QVERIFY(t);
        QCOMPARE(TERMINAL_HINT(*t), hint);
        QCOMPARE(TERMINAL_PROGRAMMED_FOR(*t), programmedFor);
    }

    // A terminal whose parameter the selected drive lacks: an empty hint (also where the
    // hint has a tail of its own), the designation and " N/A " in the dialog.
    void terminalOfAMissingParameter()
    {
        QVERIFY(selectDrive(FAMILY_JOV6600, 0));
        param(QStringLiteral("30"), 12).InMethod[0] = 0;
        param(QStringLiteral("40"), 4).InMethod[0] = 0;
        const DiagramTerminal* t = FIND_TERMINAL(QStringLiteral("DI3"));
        QCOMPARE(TERMINAL_HINT(*t), QString());
        // DI3's dialog text keeps the spaced " N/A " of the parameter-level text, since the
        // terminal has a parameter but the drive hides it.
        QCOMPARE(TERMINAL_PROGRAMMED_FOR(*t), QStringLiteral("30.12 N/A "));
        const DiagramTerminal* relay = FIND_TERMINAL(QStringLiteral("RO3"));
        // RO3's hint otherwise ends in " Normally Open". With 40.04 hidden that tail is dropped
        // too, and the hint is empty rather than just the tail.
        QCOMPARE(TERMINAL_HINT(*relay), QString());
        QCOMPARE(TERMINAL_PROGRAMMED_FOR(*relay), QStringLiteral("40.04 N/A "));
    }
};

// No widgets are built here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestTerminalTexts)
#include "tst_terminal_texts.moc"
