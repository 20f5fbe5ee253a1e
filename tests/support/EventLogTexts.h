#pragma once
// The event log as tests compare it: the text of each line, without date, time and family.

#include "model/EventLog.h"

#include <QStringList>

namespace testing {

inline QStringList loggedTexts()
{
    QStringList texts;
    for (const QString& line : eventLog().lines())
        texts.append(line.section(QStringLiteral(" > "), 1));
    return texts;
}

}  // namespace testing
