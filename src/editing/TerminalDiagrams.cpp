/*
 * Builds the terminal-strip diagrams of the JOV6600 and WEZ6600 families once, on the first call
 * to TERMINAL_DIAGRAM, from small helpers that fill DiagramTerminal rows. Plain terminals carry a
 * fixed hint, and programmed terminals take their hint from their parameter. Digital inputs follow
 * one pattern. The diagrams live in function-local statics, so the references and pointers handed
 * out stay valid for the program's life. TERMINAL_HINT and TERMINAL_PROGRAMMED_FOR build their
 * text through TERMINAL_HINT_TEXT and TERMINAL_SETTING_TEXT at every call, so it follows program
 * memory.
 */
#include "editing/TerminalDiagrams.h"

#include "editing/TerminalTexts.h"
#include "model/vardrive.h"

#include <QStringList>

namespace {

const QString kPowerSupplyHint =
    QStringLiteral("Power supply for potentiometer\n10VDC, Maximum 10mA");
const QString kPowerSupplyDescription =
    QStringLiteral("Power supply for external potentiometer.\nMaximum output current 10mA");
const QString kMasterReference = QStringLiteral("Master Reference: ");
const QString kJovRelayRating = QStringLiteral("\nContact rated capacity: 120VAC/24VDC/5A");
const QString kWezRelayRating = QStringLiteral("\nContact rated capacity: 120VAC/28VDC/3A");

TerminalParameter param(const char* group, int number)
{
    // Groups are written as two-character strings such as "40", converted as Latin-1.
    return {QLatin1String(group), number};
}

// The digital inputs follow one pattern: "Digital Input DI3", "Digital input terminal 3",
// connected between the input and the common terminal.
DiagramTerminal digitalInput(const QString& prefix, int index, const QString& common,
                             TerminalParameter parameter)
{
    // Example: prefix "DI", index 3 and common "COM" give button and caption "DI3", wire "DI3W"
    // and title "Digital Input DI3". The description lines become "Digital input terminal 3" and
    // "Connect input between DI3 and COM".
    const QString name = prefix + QString::number(index);
    DiagramTerminal t;
    t.button = t.caption = name;
    t.wire = name + 'W';
    t.title = QStringLiteral("Digital Input ") + name;
    t.setting = parameter;
    // The first arg fills %1. The two-string arg then fills %2 and %3 in one pass, so a marker
    // inside name is not replaced again.
    t.description = QStringLiteral("Digital input terminal %1\nConnect input between %2 and %3")
                        .arg(index)
                        .arg(name, common);
    t.keyword = name;
    // An input's hint is its parameter's hint with no suffix.
    t.hintParameters = {parameter};
    return t;
}

DiagramTerminal plain(const char* button, const char* caption, const char* wire, const char* title,
                      const QString& description, const QString& hint)
{
    DiagramTerminal t;
    t.button = QLatin1String(button);
    t.caption = QLatin1String(caption);
    t.wire = QLatin1String(wire);
    t.title = QLatin1String(title);
    t.description = description;
    // A plain terminal's setting keeps number -1, so its dialog shows "N/A" and its hint is this
    // fixed text.
    t.fixedHint = hint;
    return t;
}

DiagramTerminal programmed(const char* button, const char* caption, const char* wire,
                           const char* title, TerminalParameter setting, const QString& description,
                           const char* keyword)
{
    // Starts as a plain terminal with an empty fixed hint. That hint only counts where a caller
    // later clears hintParameters, as done for common contacts and analog inputs.
    DiagramTerminal t = plain(button, caption, wire, title, description, {});
    t.setting = setting;
    t.keyword = QLatin1String(keyword);
    t.hintParameters = {setting};
    return t;
}

TopicButton topic(const char* name, const char* caption, const char* keyword,
                  const char* hint = "View/Configure")
{
    // A topic without its own hint gets "View/Configure".
    return {QLatin1String(name), QLatin1String(caption), QLatin1String(keyword), QLatin1String(hint)};
}

TopicButton closeButton()
{
    // The empty keyword marks the button that closes the window instead of searching.
    return {QStringLiteral("CloseButton"), QStringLiteral("&Close"), {},
            QStringLiteral("Close visual setup screen")};
}

TerminalDiagram jovDiagram()
{
    TerminalDiagram d;
    d.family = FAMILY_JOV6600;
    d.tab = QStringLiteral("JOV6600");
    // These parameters are shared: RO1, RO2 and RO3 show 40 number 4, DO1 and DOC show 40 number
    // 3, and both analog inputs show 20 number 3.
    const TerminalParameter relay = param("40", 4);
    const TerminalParameter digitalOutput = param("40", 3);
    const TerminalParameter masterSource = param("20", 3);
    const QString common = QStringLiteral("Common for DI1-DI6, AI1, AI2 and AO+");
    const QString commonDescription =
        QStringLiteral("Used as Common for terminals DI1 to DI6, AI1, AI2 and AO+");
    const QString outputDescription =
        QStringLiteral("Multi-functional Photo-Coupler Output\nOutput Rating: Max. 48VDC/50mA");
    const QString analogInputDescription =
        QStringLiteral("Analog input that can be used for frequency reference and PID\nfeedback.");

    DiagramTerminal ro3 = programmed("RO3", "RO3", "RO3W", "Terminal R03 Relay Output 1 (NO)", relay,
                                     QStringLiteral("Multi-functional terminal - Normally Open") +
                                         kJovRelayRating,
                                     "40.04");
    ro3.hintSuffix = QStringLiteral(" Normally Open");
    DiagramTerminal ro2 = programmed("RO2", "RO2", "RO2W", "Terminal RO2 Relay Output", relay,
                                     QStringLiteral("Multi-functional terminal - Common Contact") +
                                         kJovRelayRating,
                                     "40.04");
    // The common contact keeps the relay setting in its dialog but shows a fixed hint instead of
    // the parameter's.
    ro2.hintParameters.clear();
    ro2.fixedHint = QStringLiteral("Common for RO1 and RO3 contact");
    DiagramTerminal ro1 = programmed("RO1", "RO1", "RO1W", "Terminal RO1 Relay Output 1 (NC)", relay,
                                     QStringLiteral("Multi-functional terminal - Normally Closed") +
                                         kJovRelayRating,
                                     "40.04");
    ro1.hintSuffix = QStringLiteral(" Normally Closed");
    // The relay block is the first of the blocks, so it is drawn left of the main block, with its
    // terminals in the order RO3, RO2, RO1.
    d.blocks.push_back({QStringLiteral("Relay Output"), {ro3, ro2, ro1}});
    TerminalBlock main{QStringLiteral("Digital Inputs / Reference / Analog Output / OC Output"), {}};

    const TerminalParameter inputs[] = {param("30", 11), param("30", 11), param("30", 12),
                                        param("30", 13), param("30", 14), param("30", 15)};
    for (int i = 1; i <= 6; ++i)
        main.terminals.push_back(digitalInput(QStringLiteral("DI"), i, QStringLiteral("COM"), inputs[i - 1]));

    // The two COM terminals need distinct button and wire names ("COM"/"COM1W", "COM2"/"COM2W")
    // because terminals are looked up by button name.
    main.terminals.push_back(plain("COM", "COM", "COM1W", "Terminal COM", commonDescription, common));
    DiagramTerminal aop = programmed(
        "AOP", "AO+", "AOPW", "Multi-function Analog Ouput AO+", param("40", 1),
        QStringLiteral("Analog output that can be programmed for several drive signals\n"
                       "Range 0 - 10VDC, Maximum 2mA"),
        "Analog Output");
    // AO+ shows the hints of two parameters, one per line.
    aop.hintParameters = {param("40", 1), param("40", 2)};
    main.terminals.push_back(aop);
    DiagramTerminal ai1 = programmed("AI1", "AI1", "AI1W", "Multi-function Analog Input 1 (0 - 10VDC)",
                                     masterSource, analogInputDescription, "Source of Master Frequency");
    // The prefix puts "Master Reference: " in front of the setting text in the dialog.
    ai1.settingPrefix = kMasterReference;
    ai1.hintParameters.clear();
    ai1.fixedHint = QStringLiteral("Analog Input Signal 0 - 10V DC");
    main.terminals.push_back(ai1);
    main.terminals.push_back(
        plain("P10V", "+10V", "P10VW", "Terminal +10VDC", kPowerSupplyDescription, kPowerSupplyHint));
    // AI2 is copied from AI1. It keeps AI1's setting, prefix, description, keyword and cleared
    // hint parameters; only the names, title and fixed hint change.
    DiagramTerminal ai2 = ai1;
    ai2.button = ai2.caption = QStringLiteral("AI2");
    ai2.wire = QStringLiteral("AI2W");
    ai2.title = QStringLiteral("Multi-function Analog Input 2 (4-20mA)");
    ai2.fixedHint = QStringLiteral("Analog Input Signal 4 - 20mA");
    main.terminals.push_back(ai2);
    main.terminals.push_back(plain("COM2", "COM", "COM2W", "Terminal COM", commonDescription, common));
    main.terminals.push_back(programmed("DO1", "DO1", "DO1W", "Terminal DO1 Digital Output",
                                     digitalOutput, outputDescription, "40.03"));
    main.terminals.push_back(programmed("DOC", "DOC", "DOCW", "Terminal DOC Common for Digital Output DO1",
                                     digitalOutput, outputDescription, "40.03"));

    d.blocks.push_back(std::move(main));

    // Each topic's keyword is the text its button searches for.
    d.inputsOutputs = {topic("DigitalInputs", "&Digital Inputs", "Digital Input Terminal"),
                       topic("DigitalOutput", "D&igital Output", "Digital Output Terminal"),
                       topic("AnalogInputs", "&Analog Inputs", "Source of Master Frequency"),
                       topic("AnalogOutput", "A&nalog Output", "Analog Output")};
    d.rampTimes = {topic("Acceleration", "Acceleration", "Acceleration"),
                   topic("Deceleration", "Deceleration", "Deceleration")};
    d.bottomRow = {topic("MasterFrequency", "Master Frequency", "Master Frequency"),
                   topic("OperationCommand", "Operation Command", "Operation Command"),
                   topic("PID", "PID", "PID"),
                   topic("PresetFrequencies", "Preset Frequencies", "Preset Speed"),
                   topic("MotorData", "&Motor Data and V/f", "(M)", "View/Edit motor data"),
                   closeButton()};
    return d;
}

TerminalDiagram wezDiagram()
{
    TerminalDiagram d;
    d.family = FAMILY_WEZ6600;
    d.tab = QStringLiteral("WEZ6600");
    const TerminalParameter relay = param("03", 3);

    DiagramTerminal ra = programmed(
        "RA", "RA", "RAW", "Terminal RA Form A Relay Output", relay,
        QStringLiteral("Multi-function Relay Output (RA,RC)") + kWezRelayRating, "(RA,RC)");
    DiagramTerminal rc = programmed(
        "RC", "RC", "RCW", "Terminal RC Relay Output", relay,
        QStringLiteral("Multi-function Relay Output (RA,RC) - Common Contact") + kWezRelayRating,
        "(RA,RC)");
    rc.hintParameters.clear();
    rc.fixedHint = QStringLiteral("Common for RA");
    DiagramTerminal avi = programmed(
        "AVI", "AVI", "AVIW", "Multi-function Analog Input 1 (0 - 10VDC/4 - 20mA)", param("02", 0),
        QStringLiteral("Analog input that can be used for frequency reference."),
        "Source of Frequency Command");
    avi.settingPrefix = kMasterReference;
    avi.hintParameters.clear();
    avi.fixedHint = QStringLiteral("Analog Input Signal 0 - 10Vdc/4 - 20mA");
    TerminalBlock block{QStringLiteral("Relay Output / Reference / Digital Inputs"), {ra, rc,
                   plain("P10V2", "+10V", "P10V2W", "Terminal +10VDC", kPowerSupplyDescription,
                         kPowerSupplyHint),
                   avi}};
    const TerminalParameter inputs[] = {param("04", 4), param("04", 4), param("04", 5), param("04", 6)};
    for (int i = 1; i <= 4; ++i)
        block.terminals.push_back(digitalInput(QStringLiteral("D"), i, QStringLiteral("GND"), inputs[i - 1]));
    block.terminals.push_back(plain("GND", "GND", "GNDW", "Terminal GND",
                                QStringLiteral("Used as Common for terminals D1 to D4, and AVI"),
                                QStringLiteral("Common for D1-D4 and AVI")));
    // On this strip the wire shapes show no hint of their own.
    for (DiagramTerminal& t : block.terminals)
        t.wireHint = false;
    d.blocks.push_back(std::move(block));

    d.inputsOutputs = {topic("DigitalInputs2", "&Digital Inputs", "Digital Input Terminal"),
                       topic("RelayOutput2", "&Relay Output", "(RA,RC)"),
                       topic("AnalogInput2", "&Analog Input", "AVI")};
    d.rampTimes = {topic("Acceleration2", "Acceleration", "Acceleration"),
                   topic("Deceleration2", "Deceleration", "Deceleration")};
    d.bottomRow = {topic("MasterFrequency2", "Master Frequency", "Source of Frequency Command"),
                   topic("OperationCommand2", "Operation Command", "Operation Command"),
                   topic("PresetFrequencies2", "Preset Frequencies", "Step Speed"),
                   topic("MotorData2", "&Motor Data and V/f", "(M)", "View/Edit motor data"),
                   closeButton()};
    // Both diagrams exist at once, so the WEZ close button gets a name apart from JOV's
    // "CloseButton", like the other WEZ topics with their suffix 2.
    d.bottomRow.back().name = QStringLiteral("CloseButton2");
    return d;
}

QString settingText(const TerminalParameter& p)
{
    // at(1) needs at least two characters, and every group written in this file has two.
    return TERMINAL_SETTING_TEXT(p.group.at(0), p.group.at(1), p.number);
}

QString hintText(const TerminalParameter& p)
{
    return TERMINAL_HINT_TEXT(p.group.at(0), p.group.at(1), p.number);
}

// Windows break lines at "\n"; the carriage return that ends a setting text ends no line
// of its own.
QString displayText(QString text)
{
    // Example: "Forward\r" becomes "Forward\n", then the trailing newline is chopped, leaving
    // "Forward".
    text.replace('\r', '\n');
    while (text.endsWith('\n'))
        text.chop(1);
    return text;
}

}  // namespace

const TerminalDiagram& TERMINAL_DIAGRAM(int family)
{
    // Each diagram is built once, on the first call, and never moves afterwards.
    static const TerminalDiagram jov = jovDiagram();
    static const TerminalDiagram wez = wezDiagram();
    // Any family other than FAMILY_WEZ6600 gets the JOV diagram.
    return family == FAMILY_WEZ6600 ? wez : jov;
}

const DiagramTerminal* FIND_TERMINAL(const QString& button)
{
    // JOV is searched first. No button name appears in both diagrams, so the first match is the
    // only one.
    for (int family : {FAMILY_JOV6600, FAMILY_WEZ6600})
        for (const TerminalBlock& block : TERMINAL_DIAGRAM(family).blocks)
            for (const DiagramTerminal& t : block.terminals)
                if (t.button == button)
                    return &t;
    return nullptr;
}

QString TERMINAL_HINT(const DiagramTerminal& terminal)
{
    if (terminal.hintParameters.empty())
        return terminal.fixedHint;
    QStringList lines;
    for (const TerminalParameter& p : terminal.hintParameters)
        lines.append(hintText(p));
    // Only the joined text is cleaned, so inner line ends stay. Example: hints "A\r" and "B\r"
    // join to "A\r\nB\r", become "A\n\nB\n" and end as "A\n\nB".
    const QString hint = displayText(lines.join('\n'));
    // A terminal whose parameter the drive lacks shows no hint, not a bare " Normally Open".
    return hint.isEmpty() ? hint : hint + terminal.hintSuffix;
}

QString TERMINAL_PROGRAMMED_FOR(const DiagramTerminal& terminal)
{
    // A terminal without a setting shows "N/A", and its prefix is not used.
    if (!terminal.setting.isSet())
        return QStringLiteral("N/A");
    // The prefix is added before cleaning, so "Master Reference: " stays even when the setting
    // text is empty.
    return displayText(terminal.settingPrefix + settingText(terminal.setting));
}
