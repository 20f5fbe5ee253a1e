#pragma once
// What the program says when a save failed: the writer's own headline, then the file and
// the system's reason, and the one line it logs.

#include <QDir>
#include <QString>

#include <cerrno>

namespace testing {

// `error` as the system words it ("No space left on device" for ENOSPC).
inline QString systemReason(int error)
{
    return qt_error_string(error);
}

// An empty `reason`: the system gave none.
inline QString saveFailureText(const QString& headline, const QString& path, const QString& reason)
{
    return headline + QStringLiteral("\r\r") + QDir::toNativeSeparators(path) +
           (reason.isEmpty() ? QString() : QStringLiteral("\r") + reason);
}

inline QString saveFailureLogText(const QString& path, const QString& reason)
{
    return QStringLiteral("File not saved: ") + QDir::toNativeSeparators(path) +
           (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')');
}

}  // namespace testing
