/*
 * Shows the loading picture at 500 by 275, kept on top and scaled to the screen, and records the
 * start-up file.
 */
#include "shell/SplashScreen.h"

#include "platform/FormScaling.h"
#include "shell/Pictures.h"
#include "shell/Startup.h"

TLOADING::TLOADING(const QStringList& parameters)
    : QSplashScreen(splashPicture(QSize(500, 275), SplashState::Loading), Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TLOADING"));
    platform::SCALE_FORM_TO_SCREEN(this, 96);
    SET_STARTUP_FILE(parameters);
}
