#pragma once
// What the model tells the windows above it. The model never calls a window; windows
// connect to these signals.

#include <QObject>

class ModelEvents : public QObject {
    Q_OBJECT
signals:
    // The tables were built or rebuilt in place for the current family, size and
    // firmware; every value column holds its default again.
    void tablesRebuilt();
};

ModelEvents& modelEvents();
