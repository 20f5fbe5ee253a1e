/*
 * Gathers standard input into a buffer, turns each complete become line into new options, and
 * writes the one-line replies a waiting test reads.
 */
#include "InputCommands.h"

#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace {

void refuse(const QString& why)
{
    const QByteArray text = why.toLocal8Bit();
    std::fprintf(stderr, "drivesim: %s\n", text.constData());
    // Refusals go to both streams, and standard output is flushed so a waiting reader sees the
    // answer at once.
    std::printf("refused: %s\n", text.constData());
    std::fflush(stdout);
}

}  // namespace

int InputCommands::fd() const
{
    return STDIN_FILENO;
}

bool InputCommands::take()
{
    char bytes[256];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0)
        return false;  // whoever started us is done
    m_pending.append(bytes, int(n));
    return true;
}

std::optional<DriveChange> InputCommands::nextChange(const SimOptions& current)
{
    // Only complete lines are taken; a partial one stays buffered, and an accepted line leaves
    // later lines for the next call.
    for (int end; (end = int(m_pending.indexOf('\n'))) >= 0;) {
        const QString line = QString::fromLocal8Bit(m_pending.left(end));
        m_pending.remove(0, end + 1);
        QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words.takeFirst() != QLatin1String("become")) {
            refuse("unknown command: " + line.trimmed());
            continue;
        }
        QString error;
        std::optional<SimOptions> next = PARSE_BECOME(words, current, error);
        if (!next) {
            refuse("become: " + error);
            continue;
        }
        return DriveChange{std::move(*next), words.join(' ')};
    }
    return std::nullopt;
}

void InputCommands::acknowledge()
{
    std::printf("became\n");
    std::fflush(stdout);
}
