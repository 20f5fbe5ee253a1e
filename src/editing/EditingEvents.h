#pragma once
// What the editing windows ask of the main window. They never call it; the main window
// connects to these signals.

#include <QObject>
#include <QString>

class EditingEvents : public QObject {
    Q_OBJECT
signals:
    // The help topic `keyword` is to be shown.
    void helpRequested(const QString& keyword);
    // The user chose to go online: the communications setup is to be shown (modally).
    void serialSetupRequested();
    // The main window's "Write all parameters (Program Memory -> Drive)" is to run, with
    // its own checks and questions.
    void writeAllToDriveRequested();
    // The main window's "Save as..." is to run.
    void saveAsRequested();
};

EditingEvents& editingEvents();
