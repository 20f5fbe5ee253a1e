#pragma once
// Every message box, file dialog and choice of the program goes through the
// one installed Prompter, so tests can script the answers and read what was asked.

#include <QFlags>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

enum class PromptKind { Information, Warning, Error, Confirmation };

enum class Button : unsigned {
    None = 0,
    Ok = 1 << 0,
    Cancel = 1 << 1,
    Yes = 1 << 2,
    No = 1 << 3,
    Abort = 1 << 4,
    Retry = 1 << 5,
    Ignore = 1 << 6,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

struct Prompt {
    PromptKind kind = PromptKind::Information;
    QString text;
    Buttons buttons = Button::Ok;
    QString caption;  // empty: the application's title
};

// A failure shown in a window of its own: a header on red, labelled sections and
// buttons that explain themselves; a button that does not apply is shown disabled.
struct ReportSection {
    QString title;  // "Error Message:"
    QString text;   // lines separated by '\n'
};
struct ReportButton {
    Button button;
    QString text;  // with its '&' shortcut
    QString hint;
    bool enabled = true;
};
struct Report {
    QString caption;
    QString header;
    QList<ReportSection> sections;
    QList<ReportButton> buttons;
    Button escape = Button::Abort;  // pressed by Esc and by the close box
    // Where the window opens, in screen coordinates. Without `below` it is centred on the
    // screen. With it, it opens under that area (a window the user is watching) when the
    // screen has room, else as low as the screen allows without covering `keepClear`
    // (the part of that window that must stay readable), else above `keepClear`.
    QRect below;
    QRect keepClear;

    // The header and the sections as plain text, as a message box would show them.
    QString text() const;
    Buttons shown() const;
    Buttons enabled() const;
};

struct FileRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString caption;
    QString directory;
    QString fileName;     // proposed name
    QStringList filters;  // "Project files (*.JO6)"
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Button ask(const Prompt& prompt) = 0;
    // Shows the report; by default as a plain box with the enabled buttons.
    virtual Button report(const Report& report);
    // Returns the chosen path, or an empty text when the user cancelled.
    virtual QString chooseFile(const FileRequest& request) = 0;
    // Picks one of several items; -1 when cancelled.
    virtual int choose(const QString& caption, const QString& text, const QStringList& items) = 0;
    // The colour dialog, opened on `initial` (0xRRGGBB); the chosen colour as 0xRRGGBB,
    // nothing when cancelled. By default nothing is chosen.
    virtual std::optional<quint32> chooseColour(const QString& title, quint32 initial);
    virtual void beep() {}
};

Prompter& prompter();
// Installs a prompter and returns the previous one (nullptr: none).
Prompter* installPrompter(Prompter* prompter);

// Shorthands for the common boxes.
Button ask(PromptKind kind, const QString& text, Buttons buttons = Button::Ok,
           const QString& caption = {});
Button report(const Report& report);
void warn(const QString& text);
void beepAndWarn(const QString& text);
// A box shown through the shorthands above still waits for its answer: what the program
// would tell on its own then waits too, rather than open over a question.
bool BOX_OPEN();
std::optional<quint32> chooseColour(const QString& title, quint32 initial);

}  // namespace platform
