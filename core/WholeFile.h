#pragma once

#include <QByteArray>
#include <QString>

// Files that are replaced whole. The new content goes to a temporary file beside the
// target, is synced, and only then renamed over the target, so the target is always
// either the old file or the complete new one. A failure leaves no temporary file
// behind; `error` (when given) then says why in words a person can act on.
//
// The files hold hours, names and the password record: a file made anew is readable by
// its owner only, and a file replaced keeps the permissions it had (a manager may have
// shared the log with a payroll account on purpose).
namespace WholeFile {

enum class Access {
    KeepOrPrivate, // a replaced file keeps its mode; a new one is 0600
    Private,       // always 0600, whatever the old file allowed
};

// Makes `path` hold exactly `bytes`.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr,
           Access access = Access::KeepOrPrivate);

// Makes `target` a byte-for-byte copy of `source`, which must be a regular file.
bool copy(const QString& source, const QString& target, QString* error = nullptr);

// Removes `path` (not a directory); fails when there is nothing to remove.
bool remove(const QString& path, QString* error = nullptr);

// Removes the temporary files that a program killed in the middle of a replace left
// in `directory`: "<name>.new-<pid>-<n>" regular files whose process is gone. Those of
// a running process are its own and stay.
void removeStaleTemporaries(const QString& directory);

// Syncs the directory holding `path`, so a rename or a removal in it outlasts a power
// cut. Best effort: some file systems cannot sync a directory.
void syncDirectoryOf(const QString& path);
// The same for the directory itself.
void syncDirectory(const QString& directory);

} // namespace WholeFile
