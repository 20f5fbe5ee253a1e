#pragma once
// Request frames of station 1 as the simulated drive's log writes them: "01 03 03 03 ...".

#include "link/Frames.h"

#include <QByteArray>
#include <QString>

namespace testing {

inline QString hex(const QByteArray& frame)
{
    return QString::fromLatin1(frame.toHex(' ').toUpper());
}

inline QString readFrame(quint16 reg)
{
    return hex(BUILD_READ_FRAME(1, reg));
}

inline QString writeFrame(quint16 reg, quint16 value)
{
    return hex(BUILD_WRITE_FRAME(1, reg, value));
}

}  // namespace testing
