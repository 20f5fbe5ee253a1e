#pragma once
// A fresh program in a folder of the test's own: its settings file there, its tables
// built anew, and that folder as the program's folder (EXE_DIR, where flash files are
// looked for and made), so nothing a test stores reaches the next one or the user's
// settings. The settings go back to the default store when it goes.

#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/Settings.h"

#include <QTemporaryDir>

namespace testing {

class ProgramFolder {
public:
    ProgramFolder()
    {
        platform::useSettingsFile(filePath(QStringLiteral("settings.ini")));
        INITIALIZE_TABLES();  // sets EXE_DIR to the real program's folder
        EXE_DIR = path();
    }
    ~ProgramFolder() { platform::useSettingsFile({}); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

}  // namespace testing
