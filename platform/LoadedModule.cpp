#include "platform/LoadedModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

void* LoadedModule::resolve(const char* name, const char* entry, QString* error) {
    // Only the program's own folder: a module found on a search path could be anyone's.
    // Given without lib and .so, QLibrary names the file it tried in its reason.
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromLatin1(name)));
    void* address = library.load() ? reinterpret_cast<void*>(library.resolve(entry)) : nullptr;
    if (!address && error)
        *error = library.errorString();
    return address;
}
