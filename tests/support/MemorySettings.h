#pragma once

#include "core/SettingsStore.h"

#include <QMap>
#include <QStringList>

// Settings kept in memory, names compared without regard to case like the real
// store. `failWrites` makes every write report failure and store nothing.
class MemorySettings : public SettingsStore {
public:
    bool failWrites = false;
    QStringList writes; // "section/key=value" in the order written

    QString readSetting(const QString& application, const QString& section, const QString& key,
                        const QString& defaultValue) override;
    bool writeSetting(const QString& application, const QString& section, const QString& key,
                      const QString& value) override;

    void set(const QString& section, const QString& key, const QString& value);
    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key) const;

private:
    static QString path(const QString& application, const QString& section, const QString& key);
    QMap<QString, QString> m_values;
};
