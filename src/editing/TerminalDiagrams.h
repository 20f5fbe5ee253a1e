#pragma once
// The control terminal strips of both families as data: each terminal's button and wire
// shape, the parameter that programs it, the texts of its dialog and its hint, and the
// topic buttons beside the strip. The visual programming window is built from these
// rows; the texts are computed from program memory whenever they are asked for.

#include <QString>
#include <vector>

// A parameter by group and number; number -1 stands for none.
struct TerminalParameter {
    QString group;
    int number = -1;
    bool isSet() const { return number >= 0; }
};

struct DiagramTerminal {
    QString button;   // component name: "DI1", "AOP", "P10V2"
    QString caption;  // written on the button: "DI1", "AO+", "+10V"
    QString wire;     // the wire shape under the button: "DI1W", "COM1W"
    QString title;    // the terminal dialog's "Terminal: "
    TerminalParameter setting;  // what "Programmed for: " shows; none: "N/A"
    QString settingPrefix;      // put in front of the setting text
    QString description;        // lines separated by "\n"
    QString keyword;            // searched by "&Change setting "; empty: no such button
    std::vector<TerminalParameter> hintParameters;  // their hints, one per line
    QString hintSuffix;  // after the parameter hints
    QString fixedHint;   // the hint of a terminal without a parameter
    bool wireHint = true;  // the wire shape shows the button's hint too
};

// A button beside the strip that searches for a topic; one without a keyword closes the
// window.
struct TopicButton {
    QString name;
    QString caption;
    QString keyword;
    QString hint;
};

// Terminals drawn together under one caption.
struct TerminalBlock {
    QString caption;
    std::vector<DiagramTerminal> terminals;  // left to right
};

struct TerminalDiagram {
    int family = 0;
    QString tab;  // "JOV6600"
    std::vector<TerminalBlock> blocks;  // left to right
    std::vector<TopicButton> inputsOutputs;  // column "I/O"
    std::vector<TopicButton> rampTimes;      // column "Ramp Times"
    std::vector<TopicButton> bottomRow;
};

// The diagram of FAMILY_JOV6600 or FAMILY_WEZ6600 (any other family: JOV6600's).
const TerminalDiagram& TERMINAL_DIAGRAM(int family);
// The terminal of either diagram with this button name; nullptr when there is none.
const DiagramTerminal* FIND_TERMINAL(const QString& button);

// The hint of the terminal's button from program memory, lines separated by "\n".
QString TERMINAL_HINT(const DiagramTerminal& terminal);
// The terminal dialog's "Programmed for: " text from program memory.
QString TERMINAL_PROGRAMMED_FOR(const DiagramTerminal& terminal);

inline const QString TERMINAL_NOTE =
    QStringLiteral("Move mouse cursor over terminal buttons for setup information");
