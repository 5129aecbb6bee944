#include "platform/QtSettingsStore.h"

#include "core/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// QSettings takes a lock file beside the settings file for each write. A program killed
// between creating it and writing its owner into it leaves an empty one, which QSettings
// would wait on for half a minute: in the middle of a punch. An empty lock has no
// owner to wait for.
void clearDeadLock(const QString& path) {
    const QString lock = path + QStringLiteral(".lock");
    const QFileInfo info(lock);
    if (info.exists() && info.isFile() && info.size() == 0)
        QFile::remove(lock);
}

// The rename that replaced the file reaches the disk only with its folder.
void syncFolder(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QMap<QString, QVariant> allEntries(const QSettings& settings) {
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
    return check.status() == QSettings::NoError && allEntries(check) == expected;
}

// Puts back the file as it was before a write that left it incomplete: unbuffered, so
// that this time a failing write does fail the commit.
void restore(const QString& path, const QByteArray& before) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(before) == before.size())
        file.commit();
}

// A FIFO in the file's place would block every read for good, and a device could be read
// for ever: only a regular file (or none yet) is handed to QSettings.
bool usableFile(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return true; // missing (or out of reach): QSettings copes with that itself
    return S_ISREG(info.st_mode);
}

QString reasonFor(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// QSettings says only that a write failed, not why. To tell the user something they can
// act on, repeat the write as plain system calls beside the file and see what fails.
QString whyNotWritten(const QString& path, qint64 size) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file");
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    struct stat dirInfo {};
    if (::stat(dir.constData(), &dirInfo) != 0)
        return reasonFor(errno);
    if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return reasonFor(errno);
    QByteArray probe = dir + "/.quorvel-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return reasonFor(errno);
    const QByteArray filler(qMax<qint64>(size, 1), ' ');
    int code = RegularFile::writeAll(fd, filler.constData(), filler.size());
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return code != 0 ? reasonFor(code) : QStringLiteral("the file could not be replaced");
}

// QSettings reads a hand-written value holding a comma as a list. The user meant the
// text as it stands, so take that straight from the file.
QString rawValue(const QString& path, const QString& section, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool inSection = false;
    const QByteArray lines = file.readAll();
    for (const QByteArray& rawLine : lines.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            inSection =
                QString::fromUtf8(line.mid(1, line.size() - 2)).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSection || equals < 0)
            continue;
        if (QString::fromUtf8(line.left(equals)).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return {};
}

} // namespace

// Where QSettings keeps a user's INI file. Worked out without a QSettings object, whose
// constructor already reads the file: that is where a FIFO would block.
QString QtSettingsStore::fileName(const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kOrganisation +
           QLatin1Char('/') + application + QStringLiteral(".ini");
}

QString QtSettingsStore::location(const QString& application) const {
    return fileName(application);
}

SettingRead QtSettingsStore::read(const QString& application, const QString& section, const QString& key,
                                  const QString& defaultValue) {
    // A file that is missing, cannot be read or is no regular file gives no values, so
    // every read falls back to its default.
    if (!usableFile(fileName(application)))
        return {defaultValue, {}};
    QSettings settings = openSettings(application);
    const QVariant value = settings.value(settingsPath(section, key));
    if (!value.isValid())
        return {defaultValue, {}};
    if (value.typeId() == QMetaType::QStringList)
        return {rawValue(settings.fileName(), section, key), {}};
    return {value.toString(), {}};
}

bool QtSettingsStore::writeSettings(const QString& application, const QString& section, const Entries& entries,
                                    QString* error) {
    const QString path = fileName(application);
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!usableFile(path))
        return fail(QStringLiteral("it is not a regular file"));
    clearDeadLock(path);
    QSettings settings = openSettings(application);
    const bool firstWrite = !QFileInfo::exists(path);
    if (firstWrite)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray before = contents(path);

    // All entries go into one rewrite of the file, so a crash leaves either the old file
    // or the new one, never a mixture.
    QList<std::pair<QString, QVariant>> previous;
    qint64 added = 0;
    for (const auto& [key, value] : entries) {
        const QString name = settingsPath(section, key);
        previous.append({name, settings.value(name)});
        settings.setValue(name, value);
        added += name.size() + value.toUtf8().size() + 2;
    }
    {
        // The file holds the password record: a new one is made private from the start
        // (an empty placeholder made first would be all a crash leaves behind).
        const mode_t mask = firstWrite ? ::umask(077) : 0;
        settings.sync();
        if (firstWrite)
            ::umask(mask);
    }

    if (!syncWrote(settings, path, before)) {
        // QSettings keeps the unsaved values in its per-process cache and would hand
        // them to every later read; put back what the file holds.
        for (const auto& [name, old] : previous) {
            if (old.isValid())
                settings.setValue(name, old);
            else
                settings.remove(name);
        }
        return fail(whyNotWritten(path, before.size() + added));
    }
    if (!fileHolds(application, path, allEntries(settings))) {
        if (firstWrite)
            QFile::remove(path); // there was none before
        else
            restore(path, before);
        return fail(whyNotWritten(path, before.size() + added));
    }
    // Keeps the file private even if someone widened its permissions meanwhile.
    QFile::setPermissions(path, kOwnerOnly);
    syncFolder(path);
    return true;
}
