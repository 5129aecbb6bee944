#pragma once

#include <QString>

inline const QString kAppName = QStringLiteral("Quorvel");

// Per-user text settings addressed by application, section and key. Section and key
// are compared without regard to case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual QString readSetting(const QString& application, const QString& section, const QString& key,
                                const QString& defaultValue) = 0;
    // Returns false when the value could not be stored.
    virtual bool writeSetting(const QString& application, const QString& section, const QString& key,
                              const QString& value) = 0;
};
