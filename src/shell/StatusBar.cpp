/*
 * Builds the three status texts from the port and drive globals and passes them to one installed
 * sink. UPDATE_STATUS_BAR does nothing until installStatusBarSink sets a sink, so it can be called
 * before the main window exists.
 */
#include "shell/StatusBar.h"

#include "model/DriveSize.h"
#include "model/FirmwareList.h"
#include "model/vardrive.h"
#include <utility>

namespace {

std::function<void(const StatusBarTexts&)>& sink()
{
    // A function-local static, so the sink exists whenever the first caller needs it.
    static std::function<void(const StatusBarTexts&)> s;
    return s;
}

}  // namespace

StatusBarTexts STATUS_BAR_TEXTS()
{
    StatusBarTexts t;
    t.online = PORT_ONLINE;
    t.connection = PORT_ONLINE ? QStringLiteral(" ONLINE") : QStringLiteral(" OFFLINE");
    // Any family value but WEZ6600 shows the JOV6600 form.
    const int family = DRIVE_FAMILY == FAMILY_WEZ6600 ? FAMILY_WEZ6600 : FAMILY_JOV6600;
    t.model = ' ' + FAMILY_NAME(family) + QStringLiteral(": ") + MODEL_TEXT(family, DRIVE_SIZE);
    t.firmware = QStringLiteral(" FIRMWARE: ") + FIRMWARE_SHORT_TEXT(family, FIRMWARE_VERSION);
    return t;
}

void UPDATE_STATUS_BAR()
{
    if (sink())
        sink()(STATUS_BAR_TEXTS());
}

std::function<void(const StatusBarTexts&)> installStatusBarSink(
    std::function<void(const StatusBarTexts&)> s)
{
    // The old sink is returned, so a caller can put it back later.
    return std::exchange(sink(), std::move(s));
}
