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

// A file written whole in pieces, for content too large to build in memory first. The
// pieces go to a temporary file "<target>.new-<pid>-<n>" beside the target (the name
// the start-up clean-up knows); commit() syncs it and renames it over the target.
// Until then the target is untouched, and a writer abandoned or destroyed without a
// commit removes its temporary. A piece that fails to be written ends the writer: its
// temporary is removed at once, and every later write or commit fails with the same
// reason. The target is the name given: a symbolic link there is replaced by the file,
// so a caller that means the file a link points to passes that file's path.
class Writer {
public:
    explicit Writer(const QString& target, Access access = Access::KeepOrPrivate);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Makes the temporary file, empty, with the mode the target will have.
    bool open(QString* error = nullptr);
    bool write(const char* data, qsizetype size, QString* error = nullptr);
    bool write(const QByteArray& bytes, QString* error = nullptr) {
        return write(bytes.constData(), bytes.size(), error);
    }
    // Syncs the temporary and renames it over the target. With `descriptor` the file
    // stays open for reading and writing and its descriptor goes there (the caller
    // closes it); without, it is closed, and a failed close fails the commit. On any
    // failure the temporary is removed and the target is as it was.
    bool commit(QString* error = nullptr, int* descriptor = nullptr);
    // Removes the temporary; the target stays as it was.
    void abandon();

private:
    friend bool copy(const QString& source, const QString& target, QString* error);
    bool fail(int code, QString* error);

    QString m_target;
    Access m_access;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_failure = 0; // the errno that ended the writer, or 0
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
// The same for the temporaries of the one file `target` only, for a target outside the
// program's own folders, where other names are not ours to judge.
void removeStaleTemporariesOf(const QString& target);

// Syncs the directory holding `path`, so a rename or a removal in it outlasts a power
// cut. Best effort, for every replace alike: once the rename is done the new content is
// in place and the old is gone, so there is nothing left for a caller to undo or retry,
// and some file systems cannot sync a directory at all.
void syncDirectoryOf(const QString& path);
// The same for the directory itself.
void syncDirectory(const QString& directory);

} // namespace WholeFile
