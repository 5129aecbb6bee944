#pragma once

#include "core/SettingsStore.h"

// The settings store on disk: one INI file per application in the user's configuration
// directory ($XDG_CONFIG_HOME/Quorvel/<application>.ini on Linux). The file holds the
// password record, so it is kept readable by its owner only.
//
// Every call opens the file afresh, so other instances and other processes see each
// write at once. Section and key names are found in any case; values are read and
// written exactly as the QSettings-based store of earlier versions did, so files it
// wrote read the same and an older Quorvel reads ours.
class IniSettingsStore : public SettingsStore {
public:
    SettingRead read(const QString& application, const QString& section, const QString& key,
                     const QString& defaultValue) override;
    bool writeSettings(const QString& application, const QString& section, const Entries& entries,
                       QString* error = nullptr) override;
    QString location(const QString& application) const override;

    // The file that holds the settings of `application`.
    static QString fileName(const QString& application);

    // Larger settings files are refused: ours is a few hundred bytes.
    static constexpr qint64 kMaxFileSize = 1 << 20;
};
