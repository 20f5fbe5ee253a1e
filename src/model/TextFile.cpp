/*
 * Reads text files into decoded lines and writes lines back as UTF-8. A read checks the size,
 * reads the bytes, decodes them with DECODE_FILE_TEXT and splits them with SPLIT_FILE_LINES. A
 * write joins the lines, each with its end, and hands the bytes to platform::REPLACE_FILE.
 */
#include "model/TextFile.h"

#include "platform/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QString DECODE_FILE_TEXT(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Any invalid UTF-8 sequence sends the whole file to Latin-1, which maps every byte to one
    // character.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QStringList SPLIT_FILE_LINES(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one end: "a\r\nb\rc\n" gives a, b and c, and "a\n\n" gives a and one
        // empty line, with no line after the last end.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

FileRead READ_FILE_LINES(const QString& path, qint64 maxBytes, QStringList& lines)
{
    QFile file(path);
    if (!platform::OPEN_REGULAR_FILE(file, path))
        return FileRead::Unreadable;
    // `lines` is left as it was on every result but Read.
    if (file.size() > maxBytes)
        return FileRead::TooLarge;
    // A file still growing tells a size too small: one byte more than allowed shows it.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return FileRead::Unreadable;
    if (bytes.size() > maxBytes)
        return FileRead::TooLarge;
    lines = SPLIT_FILE_LINES(DECODE_FILE_TEXT(bytes));
    return FileRead::Read;
}

QString FILE_TOO_LARGE_TEXT(const QString& path, qint64 maxBytes, const QString& kind)
{
    // Example: 524288 bytes give "512 KB" and 1048576 give "1 MB"; the division drops any
    // remainder.
    constexpr qint64 kilobyte = 1024, megabyte = 1024 * 1024;
    // A cap under 1 MB would read "0 MB".
    const QString cap = maxBytes < megabyte ? QString::number(maxBytes / kilobyte) + QStringLiteral(" KB")
                                            : QString::number(maxBytes / megabyte) + QStringLiteral(" MB");
    return QFileInfo(path).fileName() +
           QStringLiteral(" is larger than %1: it cannot be %2 and was not read.").arg(cap, kind);
}

bool WRITE_FILE_LINES(const QString& path, const QStringList& lines, const char* lineEnd)
{
    constexpr char16_t byteOrderMark = 0xFEFF;
    QByteArray content;
    if (!lines.isEmpty() && lines.first().startsWith(QChar(byteOrderMark)))
        content += QString(QChar(byteOrderMark)).toUtf8();
    // The last line gets its end as well, so a written file ends with lineEnd.
    for (const QString& line : lines)
        content += line.toUtf8() + lineEnd;
    return platform::REPLACE_FILE(path, content);
}
