#pragma once
// The program's settings store. Settings are kept per user under key paths such as
// "SOFTWARE\ORVIKLS\JOVWEZ6600\SETUP"; below a key each section is a subkey and every
// value is a string (booleans "1" / "0", integers in decimal). A value that is missing
// or cannot be read yields the reader's fallback, so a damaged store never stops the
// program. On Windows this is the registry of the current user; elsewhere Qt's native
// settings file of organisation ORVIKLS, application JOVWEZ6600.

#include <QString>

#include <memory>

class QSettings;

namespace platform {

inline const QString kSetupKey = QStringLiteral("SOFTWARE\\ORVIKLS\\JOVWEZ6600\\SETUP");
inline const QString kMenuKey = QStringLiteral("SOFTWARE\\ORVIKLS\\JOVWEZ6600\\MENU");
inline const QString kComSettingsKey =
    QStringLiteral("SOFTWARE\\ORVIKLS\\JOVWEZ6600\\COM\\SETTINGS");

class SettingsStore {
public:
    // `keyPath` is a full key path as above; an empty `section` reads values that
    // sit directly under the key.
    explicit SettingsStore(const QString& keyPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // "1" is true, "0" is false; anything else gives `fallback`.
    bool readBool(const QString& section, const QString& name, bool fallback) const;
    // A decimal integer (blanks around it allowed); anything else gives `fallback`.
    int readInteger(const QString& section, const QString& name, int fallback) const;
    QString readString(const QString& section, const QString& name,
                       const QString& fallback = {}) const;
    bool contains(const QString& section, const QString& name) const;

    void writeBool(const QString& section, const QString& name, bool value);
    void writeInteger(const QString& section, const QString& name, int value);
    void writeString(const QString& section, const QString& name, const QString& value);

    // Writes pending changes now; false when the store could not be written.
    bool flush();

private:
    QString keyOf(const QString& section, const QString& name) const;
    std::unique_ptr<QSettings> m_settings;
    QString m_prefix;
};

// Points every store at a private settings file (tests, the benchmark); an empty path
// returns to the user's normal store.
void useSettingsFile(const QString& path);

}  // namespace platform
