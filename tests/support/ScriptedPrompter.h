#pragma once
// A prompter for tests: each expected box, file dialog or choice is declared with
// its answer beforehand; anything else that is shown fails the running test.

#include "platform/Fatal.h"
#include "platform/Prompter.h"

#include <QList>
#include <functional>

namespace testing {

struct ShownPrompt {
    platform::PromptKind kind;
    QString text;
    platform::Buttons buttons;
    platform::Buttons disabled;  // shown, but not to be pressed (reports)
};

class ScriptedPrompter final : public platform::Prompter {
public:
    // Installs itself, and makes the program's end throw platform::ProgramEnded.
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // The next box must show exactly `text`; it is answered with `answer`.
    ScriptedPrompter& expect(const QString& text, platform::Button answer = platform::Button::Ok);
    // The box expected last: `look` runs while it shows, before it is answered, to see what
    // the windows under it show at that moment.
    ScriptedPrompter& whileShown(std::function<void()> look);
    // The next file dialog is answered with `path` (empty: cancelled).
    ScriptedPrompter& expectFile(const QString& path);
    // The next choice is answered with `index` (-1: cancelled).
    ScriptedPrompter& expectChoice(int index);
    // The next colour dialog is answered with `rgb` (0xRRGGBB; nothing: cancelled).
    ScriptedPrompter& expectColour(std::optional<quint32> rgb);

    // Fails the test when something expected was not shown.
    void verifyAllShown();
    void clear();

    const QList<ShownPrompt>& shown() const { return m_shown; }
    const QList<platform::FileRequest>& fileRequests() const { return m_files; }
    struct ColourRequest {
        QString title;
        quint32 initial;
    };
    const QList<ColourRequest>& colourRequests() const { return m_colours; }
    int beeps() const { return m_beeps; }

    platform::Button ask(const platform::Prompt& prompt) override;
    // A report is expected by its plain text; answering with a button it shows disabled
    // fails the test. Button::None stands for the close box.
    platform::Button report(const platform::Report& report) override;
    QString chooseFile(const platform::FileRequest& request) override;
    int choose(const QString& caption, const QString& text, const QStringList& items) override;
    std::optional<quint32> chooseColour(const QString& title, quint32 initial) override;
    void beep() override { ++m_beeps; }

private:
    enum class Kind { Box, File, Choice, Colour };
    struct Expectation {
        Kind kind;
        QString text;
        platform::Button answer = platform::Button::None;
        int index = -1;
        std::optional<quint32> colour;
        std::function<void()> whileShown;
    };
    bool takeNext(Kind kind, const QString& what, Expectation& out);

    QList<Expectation> m_expected;
    QList<ShownPrompt> m_shown;
    QList<platform::FileRequest> m_files;
    QList<ColourRequest> m_colours;
    int m_beeps = 0;
    platform::Prompter* m_previous = nullptr;
    platform::ProgramEnd m_previousEnd;
};

}  // namespace testing
