#pragma once
// Files as tests write and read them: whole contents as bytes, text lines with the
// Windows line end, and the head of a project file.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTest>

namespace testing {

// Empty when the file cannot be read.
inline QByteArray fileContents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Each line followed by `lineEnd`, in UTF-8.
inline void writeText(const QString& path, const QStringList& lines, const QString& lineEnd = QStringLiteral("\r\n"))
{
    writeFile(path, (lines.join(lineEnd) + lineEnd).toUtf8());
}

// The head of a project file down to the empty line after the parameters header: 15
// lines, so the first parameter line is line 16.
inline QStringList projectFileHead(const QString& model = QStringLiteral("JOVF50#0-2"),
                                   const QString& firmware = QStringLiteral("0"),
                                   const QString& parameters = QStringLiteral("[PARAMETERS JOV6600]"))
{
    return {"[FILE INFO]", "", "FILE TYPE  : ORVIK-LS JOV6600 FILE 1.00.00", "DATE       : 01/01/2024",
            "", "[DRIVE TYPE]", "", model, "", "[FLASH NO.]", "", firmware, "", parameters, ""};
}

}  // namespace testing
