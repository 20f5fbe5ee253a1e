#include "platform/Prompter.h"

#include <QTextStream>

namespace platform {
namespace {

// Used only when nothing has been installed (a headless tool): the message goes
// to standard error and the safest answer comes back, so nothing is ever confirmed.
class ConsolePrompter final : public Prompter {
public:
    Button ask(const Prompt& prompt) override
    {
        QTextStream(stderr) << prompt.text << '\n';
        for (Button b : {Button::Cancel, Button::No, Button::Abort, Button::Ok})
            if (prompt.buttons.testFlag(b))
                return b;
        return Button::None;
    }
    QString chooseFile(const FileRequest&) override { return {}; }
    int choose(const QString&, const QString&, const QStringList&) override { return -1; }
};

ConsolePrompter consolePrompter;
Prompter* current = nullptr;

}  // namespace

Prompter& prompter()
{
    return current ? *current : consolePrompter;
}

Prompter* installPrompter(Prompter* prompter)
{
    Prompter* previous = current;
    current = prompter;
    return previous;
}

Button ask(PromptKind kind, const QString& text, Buttons buttons, const QString& caption)
{
    return prompter().ask(Prompt{kind, text, buttons, caption});
}

void warn(const QString& text)
{
    ask(PromptKind::Warning, text, Button::Ok);
}

void beepAndWarn(const QString& text)
{
    prompter().beep();
    warn(text);
}

}  // namespace platform
