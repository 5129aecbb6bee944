#pragma once

#include <QList>
#include <QString>

#include <utility>

// What one read of the store found.
struct SettingRead {
    QString value; // the stored text, or the default when there is no such entry
    // Empty unless the store exists but could not be read (not a regular file, no
    // permission, too large, not INI text): then `value` is the default and this says
    // why, in words a person can act on. Whatever a setting guards must then stay shut.
    QString error;

    bool failed() const { return !error.isEmpty(); }
};

// Per-user text settings addressed by application, section and key. Section and key
// are compared without regard to case.
class SettingsStore {
public:
    using Entries = QList<std::pair<QString, QString>>; // key, value

    virtual ~SettingsStore() = default;

    virtual SettingRead read(const QString& application, const QString& section, const QString& key,
                             const QString& defaultValue) = 0;
    // Stores every entry of one section in a single write: afterwards the store holds
    // either all of them or, when false is returned, none of them. `error` (when given)
    // then says why, in words a person can act on. A store that cannot be read is not
    // written either: what it holds would be lost.
    virtual bool writeSettings(const QString& application, const QString& section, const Entries& entries,
                               QString* error = nullptr) = 0;
    // Where the values are kept, for messages about a read or write that failed.
    virtual QString location(const QString& application) const = 0;

    // For values that guard nothing (the on-clock flags, the About text): a store that
    // cannot be read gives the default.
    QString readSetting(const QString& application, const QString& section, const QString& key,
                        const QString& defaultValue) {
        return read(application, section, key, defaultValue).value;
    }

    bool writeSetting(const QString& application, const QString& section, const QString& key, const QString& value,
                      QString* error = nullptr) {
        return writeSettings(application, section, {{key, value}}, error);
    }
};
