#pragma once
// What a reader program (pdftotext, pdfinfo, ...) writes about a file the program made;
// empty when the reader fails or does not finish within a minute.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing {

inline QString readerOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file, laid out as on its pages.
inline QString pdfText(const QString& path)
{
    return readerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

}  // namespace testing
