#pragma once

#include "core/SettingsStore.h"

#include <QMap>
#include <QStringList>

#include <functional>

// Settings kept in memory, names compared without regard to case like the real
// store. `failWrites` makes every write report failure (with `failReason`) and store
// nothing; a non-empty `unreadable` makes every read and write fail with that reason, as
// the real store does with a settings file it cannot read.
class MemorySettings : public SettingsStore {
public:
    bool failWrites = false;
    QString failReason = QStringLiteral("No space left on device");
    QString unreadable;
    QString where = QStringLiteral("/home/clerk/.config/Quorvel/Quorvel.ini");
    QStringList writes;           // "section/key=value" in the order written
    int saves = 0;                // calls of writeSettings, each one write of the store
    std::function<void()> onSave; // runs as a write begins

    SettingRead read(const QString& application, const QString& section, const QString& key,
                     const QString& defaultValue) override;
    bool writeSettings(const QString& application, const QString& section, const Entries& entries,
                       QString* error = nullptr) override;
    QString location(const QString&) const override { return where; }

    void set(const QString& section, const QString& key, const QString& value);
    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key) const;

private:
    static QString path(const QString& application, const QString& section, const QString& key);
    QMap<QString, QString> m_values;
};
