#pragma once
// Every message box, file dialog and choice of the program goes through the
// one installed Prompter, so tests can script the answers and read what was asked.

#include <QFlags>
#include <QString>
#include <QStringList>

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
    // Returns the chosen path, or an empty text when the user cancelled.
    virtual QString chooseFile(const FileRequest& request) = 0;
    // Picks one of several items; -1 when cancelled.
    virtual int choose(const QString& caption, const QString& text, const QStringList& items) = 0;
    virtual void beep() {}
};

Prompter& prompter();
// Installs a prompter and returns the previous one (nullptr: none).
Prompter* installPrompter(Prompter* prompter);

// Shorthands for the common boxes.
Button ask(PromptKind kind, const QString& text, Buttons buttons = Button::Ok,
           const QString& caption = {});
void warn(const QString& text);
void beepAndWarn(const QString& text);

}  // namespace platform
