/*
 * Answers each prompt from a queue of expectations, built in order by expect, expectFile,
 * expectChoice and expectColour, and records every box, file request and colour request it is
 * asked for. Each answering call hands takeNext the kind it serves; takeNext pops the front
 * expectation only when it fits and otherwise fails the running test. The constructor installs
 * this prompter and a program end that throws ProgramEnded, and the destructor puts back whatever
 * was installed before, so instances must nest. verifyAllShown fails once for each expectation
 * left over.
 */
#include "ScriptedPrompter.h"

#include <QTest>

namespace testing {

using platform::Button;

ScriptedPrompter::ScriptedPrompter()
{
    // Kept so the destructor can restore the prompter and program end that were active before.
    m_previous = platform::installPrompter(this);
    m_previousEnd = platform::installProgramEnd(
        [](const QString& text) { throw platform::ProgramEnded(text); });
}

ScriptedPrompter::~ScriptedPrompter()
{
    platform::installPrompter(m_previous);
    platform::installProgramEnd(m_previousEnd);
}

ScriptedPrompter& ScriptedPrompter::expect(const QString& text, Button answer)
{
    m_expected.append({Kind::Box, text, answer, -1, std::nullopt, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::whileShown(std::function<void()> look)
{
    // Only a box can carry a look; a file, choice or colour expectation last in the queue is a
    // scripting mistake.
    if (m_expected.isEmpty() || m_expected.last().kind != Kind::Box)
        QTest::qFail("whileShown without a box expected before it", __FILE__, __LINE__);
    else
        m_expected.last().whileShown = std::move(look);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectFile(const QString& path)
{
    m_expected.append({Kind::File, path, Button::None, -1, std::nullopt, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectChoice(int index)
{
    m_expected.append({Kind::Choice, {}, Button::None, index, std::nullopt, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectColour(std::optional<quint32> rgb)
{
    m_expected.append({Kind::Colour, QStringLiteral("colour dialog"), Button::None, -1, rgb, {}});
    return *this;
}

void ScriptedPrompter::verifyAllShown()
{
    for (const Expectation& e : std::as_const(m_expected)) {
        const QByteArray what = ("expected prompt never shown: " + e.text).toUtf8();
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
    // Cleared so that a second call does not report the same leftovers again.
    m_expected.clear();
}

void ScriptedPrompter::clear()
{
    m_expected.clear();
    m_shown.clear();
    m_files.clear();
    m_colours.clear();
    m_beeps = 0;
}

bool ScriptedPrompter::takeNext(Kind kind, const QString& what, Expectation& out)
{
    // Files, choices and colours match by kind alone, and `what` serves only the failure message;
    // a box must also show exactly the expected text.
    if (m_expected.isEmpty() || m_expected.first().kind != kind ||
        (kind == Kind::Box && m_expected.first().text != what)) {
        const QString wanted = m_expected.isEmpty() ? QStringLiteral("nothing")
                                                    : m_expected.first().text;
        const QByteArray message =
            ("unexpected prompt: \"" + what + "\" (expected: \"" + wanted + "\")").toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        return false;
    }
    // On a mismatch the queue is left as it was, so a later prompt can still meet the front
    // expectation.
    out = m_expected.takeFirst();
    return true;
}

Button ScriptedPrompter::ask(const platform::Prompt& prompt)
{
    m_shown.append({prompt.kind, prompt.text, prompt.buttons});
    Expectation e;
    if (takeNext(Kind::Box, prompt.text, e)) {
        if (e.whileShown)
            e.whileShown();
        return e.answer;
    }
    // With no fitting expectation the first offered of Cancel, Abort, No, Ok is pressed: a box
    // offering Yes and No gets No.
    for (Button b : {Button::Cancel, Button::Abort, Button::No, Button::Ok})
        if (prompt.buttons.testFlag(b))
            return b;
    return Button::None;
}

Button ScriptedPrompter::report(const platform::Report& report)
{
    // Disabled is shown minus enabled: Ok and Cancel shown with only Ok enabled records Cancel as
    // disabled.
    m_shown.append({platform::PromptKind::Error, report.text(), report.shown(),
                    report.shown() & ~report.enabled()});
    Expectation e;
    if (!takeNext(Kind::Box, report.text(), e))
        return report.escape;
    if (e.whileShown)
        e.whileShown();
    if (e.answer == Button::None)
        return report.escape;
    if (!report.enabled().testFlag(e.answer)) {
        QTest::qFail("a report was answered with a button it does not offer", __FILE__, __LINE__);
        return report.escape;
    }
    return e.answer;
}

QString ScriptedPrompter::chooseFile(const platform::FileRequest& request)
{
    m_files.append(request);
    Expectation e;
    // A mismatch returns an empty path, the same as a cancelled dialog.
    return takeNext(Kind::File, "file dialog: " + request.caption, e) ? e.text : QString();
}

std::optional<quint32> ScriptedPrompter::chooseColour(const QString& title, quint32 initial)
{
    m_colours.append({title, initial});
    Expectation e;
    return takeNext(Kind::Colour, "colour dialog: " + title, e) ? e.colour : std::nullopt;
}

int ScriptedPrompter::choose(const QString& caption, const QString& text, const QStringList&)
{
    Expectation e;
    // A mismatch returns -1, the same as a cancelled choice.
    return takeNext(Kind::Choice, "choice: " + caption + " " + text, e) ? e.index : -1;
}

}  // namespace testing
