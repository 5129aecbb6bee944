#include "platform/LoadedModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owned by root or by this user, and writable by no one else.
bool ownedSafely(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return (info.st_uid == 0 || info.st_uid == ::geteuid()) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

void* LoadedModule::resolve(const char* name, const char* entry, QString* error) {
    // Only the program's own folder, or the package's one below: a module found on a
    // search path could be anyone's. Given without lib and .so, QLibrary names the file
    // it tried in its reason.
    const QDir own(QCoreApplication::applicationDirPath());
    const QString fileName = QStringLiteral("lib%1.so").arg(QString::fromLatin1(name));
    QString path = own.absoluteFilePath(QString::fromLatin1(name));
    // A program in a bin folder has its modules where the package puts them. That folder
    // is not the program's own, so it counts only when no one else could have put a
    // library there.
    if (!own.exists(fileName) && own.dirName() == QLatin1String("bin")) {
        const QString modules = QDir::cleanPath(own.absoluteFilePath(QStringLiteral("../lib/quorvel")));
        const QString candidate = QDir(modules).absoluteFilePath(fileName);
        if (QFile::exists(candidate) && (!ownedSafely(modules) || !ownedSafely(candidate))) {
            if (error)
                *error = QStringLiteral("%1 is not loaded: someone other than root or you could have changed it or "
                                        "its folder")
                             .arg(candidate);
            return nullptr;
        }
        // Also when it is missing: the reason then names the file where it belongs.
        path = candidate;
    }
    QLibrary library(path);
    void* address = library.load() ? reinterpret_cast<void*>(library.resolve(entry)) : nullptr;
    if (!address && error)
        *error = library.errorString();
    return address;
}
