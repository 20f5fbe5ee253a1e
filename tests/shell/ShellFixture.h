#pragma once
// Every shell test runs against its own settings file and freshly built tables, so
// nothing a test stores reaches the next one or the user's settings.

#include "FixedEventClock.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "model/EventLog.h"
#include "platform/Settings.h"
#include "shell/ShellState.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

class ShellFixture {
public:
    ShellFixture() : m_dir(std::make_unique<QTemporaryDir>())
    {
        platform::useSettingsFile(m_dir->filePath(QStringLiteral("settings.ini")));
        INITIALIZE_TABLES();
        SEARCH_TEXT.clear();
        WELCOME_CHOICE = 0;
        WARNING_CONFIRMED = false;
        MENU_FAMILY_SHOWN = -1;
        eventLog().clear();
    }
    ~ShellFixture() { platform::useSettingsFile({}); }

    // Going online then does only what the test asks: no scan, backup, overview or
    // question of its own.
    static void quietOnline()
    {
        OPTION_SCAN_INFO_DIALOG = false;
        OPTION_CONFIRM_DRIVE_CHANGE = false;
        OPTION_OVERVIEW_AFTER_READ = false;
        OPTION_AUTO_SCAN_ONLINE = false;
        OPTION_BACKUP_AFTER_ONLINE = false;
    }

    QString path(const QString& name) const { return m_dir->filePath(name); }
    // The raw store, as the program's settings file holds it.
    std::unique_ptr<QSettings> raw() const
    {
        return std::make_unique<QSettings>(path(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }
    void setSetup(const QString& section, const QString& name, const QString& value) const
    {
        raw()->setValue(QStringLiteral("SETUP/") + section + '/' + name, value);
    }
    QString setup(const QString& section, const QString& name) const
    {
        return raw()->value(QStringLiteral("SETUP/") + section + '/' + name).toString();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    testing::FixedEventClock m_clock;
};
