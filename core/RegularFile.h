#pragma once

#include <QByteArray>
#include <QString>

// Opening the program's data files. Only regular files are used: a FIFO in a data
// file's place would block the open or the read for good, and a device such as
// /dev/zero could be read for ever. The open itself never blocks.
namespace RegularFile {

// Like open(2) with O_CLOEXEC; fails with EINVAL (and closes what it opened) when the
// path names anything but a regular file. Returns the descriptor, or -1 with errno set.
int open(const QString& path, int flags, int mode = 0644);

// The reason for errno `code` as a person reads it; EINVAL from open() above reads as
// "not a regular file".
QString reason(int code);

// Writes all `size` bytes, going on after short writes and interruptions. 0 when every
// byte went out, else the errno (ENOSPC for a write that took nothing).
int writeAll(int fd, const char* data, qsizetype size);

// The whole file, or false with `code` set.
bool readAll(const QString& path, QByteArray* bytes, int* code = nullptr);

} // namespace RegularFile
