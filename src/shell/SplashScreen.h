#pragma once
// The splash (TLOADING) shown while the program's windows are created. It also takes
// the start-up file from the command line.

#include <QSplashScreen>
#include <QStringList>

class TLOADING : public QSplashScreen {
public:
    explicit TLOADING(const QStringList& parameters);
};
