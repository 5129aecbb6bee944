#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

// Every entry of the working directory with what it holds, by name: "Emplee1.dat=Ann\r\n",
// "time1.dat/" for a directory, "x (special)" for a FIFO or the like (never opened). A
// test compares it whole, so anything added, changed or left behind shows.
inline QStringList directoryState() {
    QStringList out;
    const QFileInfoList entries =
        QDir(QStringLiteral(".")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& info : entries) {
        if (info.isDir()) {
            out << info.fileName() + QLatin1Char('/');
        } else if (info.isFile()) {
            QFile f(info.fileName());
            out << info.fileName() + QLatin1Char('=') +
                       QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        } else {
            out << info.fileName() + QStringLiteral(" (special)");
        }
    }
    return out;
}

// Empties the working directory, so each test function starts from nothing.
inline void clearDirectory() {
    const QFileInfoList entries =
        QDir(QStringLiteral(".")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& info : entries) {
        QFile::setPermissions(info.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (info.isDir() && !info.isSymLink())
            QDir(info.fileName()).removeRecursively();
        else
            QFile::remove(info.fileName());
    }
}
