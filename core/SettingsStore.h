#pragma once

#include <QList>
#include <QString>

#include <utility>

inline const QString kAppName = QStringLiteral("Quorvel");

// Per-user text settings addressed by application, section and key. Section and key
// are compared without regard to case.
class SettingsStore {
public:
    using Entries = QList<std::pair<QString, QString>>; // key, value

    virtual ~SettingsStore() = default;

    virtual QString readSetting(const QString& application, const QString& section, const QString& key,
                                const QString& defaultValue) = 0;
    // Stores every entry of one section in a single write: afterwards the store holds
    // either all of them or, when false is returned, none of them. `error` (when given)
    // then says why, in words a person can act on.
    virtual bool writeSettings(const QString& application, const QString& section, const Entries& entries,
                               QString* error = nullptr) = 0;
    // Where the values are kept, for messages about a write that failed.
    virtual QString location(const QString& application) const = 0;

    bool writeSetting(const QString& application, const QString& section, const QString& key, const QString& value,
                      QString* error = nullptr) {
        return writeSettings(application, section, {{key, value}}, error);
    }
};
