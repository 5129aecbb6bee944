#include "QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kOrganisation = QStringLiteral("Quorvel");
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

QSettings openSettings(const QString& application) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, application);
}

// INI files under QSettings tell case apart on Unix; our names must not.
QString settingsPath(const QString& section, const QString& key) {
    return section.toLower() + QLatin1Char('/') + key.toLower();
}

// QSettings would create the file readable by everyone. Creating it empty with the
// owner's bits first is enough: its later atomic rewrites keep the permissions of the
// file they replace.
void createOwnerOnly(const QString& path) {
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QString QtSettingsStore::fileName(const QString& application) {
    return openSettings(application).fileName();
}

QString QtSettingsStore::readSetting(const QString& application, const QString& section, const QString& key,
                                     const QString& defaultValue) {
    // A file that is missing or cannot be read gives no values, so every read falls
    // back to its default.
    const QVariant value = openSettings(application).value(settingsPath(section, key));
    if (!value.isValid())
        return defaultValue;
    return value.toString();
}

bool QtSettingsStore::writeSetting(const QString& application, const QString& section, const QString& key,
                                   const QString& value) {
    QSettings settings = openSettings(application);
    const QString path = settings.fileName();
    createOwnerOnly(path);
    const QByteArray before = contents(path);

    settings.setValue(settingsPath(section, key), value);
    settings.sync();

    bool written = false;
    switch (settings.status()) {
    case QSettings::NoError:
        written = true;
        break;
    case QSettings::AccessError:
        written = false;
        break;
    case QSettings::FormatError:
        // The status keeps only the first error, so a damaged file that was read on
        // the way hides how the write went. A successful write replaced that file.
        written = contents(path) != before;
        break;
    }

    // Keeps the file private even if someone widened its permissions meanwhile.
    if (written)
        QFile::setPermissions(path, kOwnerOnly);
    return written;
}
