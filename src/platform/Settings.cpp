/*
 * Implements SettingsStore over QSettings. Each store opens its own QSettings: the private INI
 * file when useSettingsFile set one, else the user's native store for the fixed organisation and
 * application. A full key path is cut to its part below kRootKey, and that prefix is joined with
 * section and name. Every value is stored as a string, and the typed readers parse it, giving the
 * fallback on anything unreadable.
 */
#include "platform/Settings.h"

#include <QSettings>

namespace platform {
namespace {

const QString kRootKey = QStringLiteral("SOFTWARE\\ORVIKLS\\JOVWEZ6600");

// Read when a store is constructed, so useSettingsFile changes only stores made after it.
QString& privateFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore()
{
    if (!privateFile().isEmpty())
        return std::make_unique<QSettings>(privateFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("ORVIKLS"), QStringLiteral("JOVWEZ6600"));
}

// "SOFTWARE\ORVIKLS\JOVWEZ6600\COM\SETTINGS" -> "COM/SETTINGS": the organisation and
// application of the store already stand for the root.
QString relativeKey(QString keyPath)
{
    // Slashes become backslashes, so mixed separators still match the root, which is compared
    // case-insensitively. Empty parts from doubled or leading separators are skipped.
    keyPath.replace('/', '\\');
    if (keyPath.startsWith(kRootKey, Qt::CaseInsensitive))
        keyPath.remove(0, kRootKey.size());
    QStringList parts = keyPath.split('\\', Qt::SkipEmptyParts);
    return parts.join('/');
}

}  // namespace

SettingsStore::SettingsStore(const QString& keyPath)
    : m_settings(openStore()), m_prefix(relativeKey(keyPath))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::keyOf(const QString& section, const QString& name) const
{
    QStringList parts;
    // Empty parts are left out so no key has an empty segment: prefix "SETUP", no section, name
    // "Port" gives "SETUP/Port".
    for (const QString& part : {m_prefix, section, name})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join('/');
}

bool SettingsStore::readBool(const QString& section, const QString& name, bool fallback) const
{
    // Only exactly "1" or "0" after trimming count; "true" or "2" give the fallback.
    const QString text = readString(section, name).trimmed();
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return fallback;
}

int SettingsStore::readInteger(const QString& section, const QString& name, int fallback) const
{
    bool ok = false;
    // Empty text, non-digits or a number beyond int's range leave ok false, and the fallback is
    // returned.
    const int value = readString(section, name).trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
}

QString SettingsStore::readString(const QString& section, const QString& name,
                                  const QString& fallback) const
{
    const QVariant value = m_settings->value(keyOf(section, name));
    // A missing key gives an invalid variant; a value with no string form also falls back.
    if (!value.isValid() || !value.canConvert<QString>())
        return fallback;
    return value.toString();
}

bool SettingsStore::contains(const QString& section, const QString& name) const
{
    return m_settings->contains(keyOf(section, name));
}

void SettingsStore::writeBool(const QString& section, const QString& name, bool value)
{
    writeString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::writeInteger(const QString& section, const QString& name, int value)
{
    writeString(section, name, QString::number(value));
}

void SettingsStore::writeString(const QString& section, const QString& name,
                                const QString& value)
{
    m_settings->setValue(keyOf(section, name), value);
}

bool SettingsStore::flush()
{
    // status() reports access or format errors that occurred when the store was written.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

void useSettingsFile(const QString& path)
{
    privateFile() = path;
}

}  // namespace platform
