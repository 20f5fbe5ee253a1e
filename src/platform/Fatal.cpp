#include "platform/Fatal.h"

#include "platform/Prompter.h"

#include <cstdlib>

namespace platform {
namespace {

ProgramEnd& programEnd()
{
    static ProgramEnd end = [](const QString&) { std::exit(EXIT_FAILURE); };
    return end;
}

}  // namespace

void fatalError(const QString& text)
{
    ask(PromptKind::Error, text, Button::Ok);
    programEnd()(text);
    // An installed end that returns would let a broken table be used: end anyway.
    std::exit(EXIT_FAILURE);
}

ProgramEnd installProgramEnd(ProgramEnd end)
{
    ProgramEnd previous = programEnd();
    programEnd() = std::move(end);
    return previous;
}

}  // namespace platform
