#include "platform/QtSettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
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

QMap<QString, QVariant> entries(const QSettings& settings) {
    QMap<QString, QVariant> result;
    for (const QString& key : settings.allKeys())
        result.insert(key, settings.value(key));
    return result;
}

// Whether sync() replaced the file.
bool syncWrote(const QSettings& settings, const QString& path, const QByteArray& before) {
    switch (settings.status()) {
    case QSettings::NoError:
        return true;
    case QSettings::AccessError:
        return false;
    case QSettings::FormatError:
        // The status keeps only the first error, so a damaged file that was read on
        // the way hides how the write went. A successful write replaced that file.
        return contents(path) != before;
    }
    return false;
}

// Qt 6.4's QSettings reports success even when the tail of the new file never reached
// the disk (disk full, file size limit): its QSaveFile commits after a failed buffered
// write. So read the file back and compare every entry. QSettings answers from a
// per-process cache while the file's size and time are unchanged; moving the time on
// makes it read the file itself, which also leaves the cache saying what the disk holds.
bool fileHolds(const QString& application, const QString& path, const QMap<QString, QVariant>& expected) {
    {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addMSecs(1),
                             QFileDevice::FileModificationTime);
    }
    const QSettings check = openSettings(application);
    return check.status() == QSettings::NoError && entries(check) == expected;
}

// Puts back the file as it was before a write that left it incomplete: unbuffered, so
// that this time a failing write does fail the commit.
void restore(const QString& path, const QByteArray& before) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(before) == before.size())
        file.commit();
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
    const QString name = settingsPath(section, key);
    const QVariant previous = settings.value(name);

    settings.setValue(name, value);
    settings.sync();

    if (!syncWrote(settings, path, before)) {
        // QSettings keeps the unsaved value in its per-process cache and would hand it
        // to every later read; put back what the file holds.
        if (previous.isValid())
            settings.setValue(name, previous);
        else
            settings.remove(name);
        return false;
    }
    if (!fileHolds(application, path, entries(settings))) {
        restore(path, before);
        return false;
    }
    // Keeps the file private even if someone widened its permissions meanwhile.
    QFile::setPermissions(path, kOwnerOnly);
    return true;
}
