/*
 * Routes every box through the installed Prompter, falling back to a console one. The shorthands
 * ask and report wrap each box in a counter, so BOX_OPEN tells whether any box, nested ones
 * included, still waits; beep and chooseColour are not counted. A Report is shown by default as a
 * plain error box.
 */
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
        // The most cautious button offered wins in this order: Cancel, No, Abort, Ok. A Yes/No box
        // answers No; one with only Yes, Retry or Ignore answers None.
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
int boxesOpen = 0;

// Counts a box while it waits for its answer, and stops counting it however the box ends.
template <typename Show>
Button counted(Show show)
{
    // The destructor runs however show() leaves, a throw included, so the count stays balanced.
    struct Counted {
        Counted() { ++boxesOpen; }
        ~Counted() { --boxesOpen; }
    } counting;
    return show();
}

}  // namespace

QString Report::text() const
{
    QString text = header;
    for (const ReportSection& section : sections)
        text += QStringLiteral("\n\n") + section.title + '\n' + section.text;
    return text;
}

Buttons Report::shown() const
{
    Buttons all;
    for (const ReportButton& b : buttons)
        all |= b.button;
    return all;
}

Buttons Report::enabled() const
{
    Buttons on;
    for (const ReportButton& b : buttons)
        if (b.enabled)
            on |= b.button;
    return on;
}

Button Prompter::report(const Report& report)
{
    const Button answer = ask(Prompt{PromptKind::Error, report.text(), report.enabled(), report.caption});
    // An answer that is not an enabled button, None included, becomes the escape button, so the
    // caller only ever sees an enabled button or the escape one.
    return report.enabled().testFlag(answer) ? answer : report.escape;
}

std::optional<quint32> Prompter::chooseColour(const QString&, quint32)
{
    return std::nullopt;
}

Prompter& prompter()
{
    // Without an installed prompter the console one answers.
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
    return counted([&] { return prompter().ask(Prompt{kind, text, buttons, caption}); });
}

bool BOX_OPEN()
{
    return boxesOpen > 0;
}

Button report(const Report& r)
{
    return counted([&] { return prompter().report(r); });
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

std::optional<quint32> chooseColour(const QString& title, quint32 initial)
{
    return prompter().chooseColour(title, initial);
}

}  // namespace platform
