/*
 * Keeps settings in one map under a joined application, section and key. Writes through
 * writeSettings are counted and logged, and can be made to fail; set, contains and value go
 * straight to the map under kAppName, so a test can prepare and inspect values without touching
 * the log or the failure switches.
 */
#include "tests/support/MemorySettings.h"

#include "core/AppName.h"

QString MemorySettings::path(const QString& application, const QString& section, const QString& key) {
    // Only section and key are lowercased; the application keeps its case.
    return application + QLatin1Char('/') + section.toLower() + QLatin1Char('/') + key.toLower();
}

SettingRead MemorySettings::read(const QString& application, const QString& section, const QString& key,
                                 const QString& defaultValue) {
    if (!unreadable.isEmpty())
        return {defaultValue, unreadable};
    return {m_values.value(path(application, section, key), defaultValue), QString()};
}

bool MemorySettings::writeSettings(const QString& application, const QString& section, const Entries& entries,
                                   QString* error) {
    ++saves;
    // Runs before the failure check, so the callback can still make this very save fail.
    if (onSave)
        onSave();
    // Logged before the outcome is known, so a refused save shows in writes too, while m_values
    // stays unchanged.
    for (const auto& [key, value] : entries)
        writes << section + QLatin1Char('/') + key + QLatin1Char('=') + value;
    if (failWrites || !unreadable.isEmpty()) {
        if (error)
            *error = unreadable.isEmpty() ? failReason : unreadable;
        return false;
    }
    for (const auto& [key, value] : entries)
        m_values.insert(path(application, section, key), value);
    return true;
}

void MemorySettings::set(const QString& section, const QString& key, const QString& value) {
    m_values.insert(path(kAppName, section, key), value);
}

bool MemorySettings::contains(const QString& section, const QString& key) const {
    return m_values.contains(path(kAppName, section, key));
}

QString MemorySettings::value(const QString& section, const QString& key) const {
    return m_values.value(path(kAppName, section, key));
}
