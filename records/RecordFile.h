#pragma once

#include "records/EmployeeRecord.h"

#include <QString>
#include <QtGlobal>

// The employee record file: records back to back in the working directory, numbered
// from 1, no header. The backup is the whole file as it stood before the last deletion
// pass; nothing else makes it.
inline const QString kRecordFileName = QStringLiteral("empdata.DAT");
inline const QString kRecordBackupName = QStringLiteral("empdata.BAK");

// Files the program makes anew are readable by their owner only (0600); a file replaced
// by a sort or a deletion pass keeps its mode, and a symbolic link in either name stays a
// link: the file it points to is the one replaced.
//
// The one open record file. The records window holds it open while it is shown. Every
// call that can fail returns false and, when `error` is given, a text that names the
// file and the reason; nothing fails quietly. Only a regular file is accepted in the
// file's place: a FIFO or a device is refused instead of blocking the window.
class RecordFile {
public:
    // The count is a 16-bit signed number.
    static constexpr int kMaxRecords = 32767;

    RecordFile() = default;
    ~RecordFile(); // closes, ignoring errors: call closeRecordFile() to see them
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the file for reading and writing by record number, creating it empty when
    // there is none. Closes this object's file first if it was open. The count is the
    // file length divided by 166, halves rounded to even; a file of more than 32,767
    // records is refused.
    bool openRecordFile(QString* error = nullptr);
    bool isOpen() const { return m_fd >= 0; }
    qint16 count() const { return m_count; }

    // Record n, 1 <= n <= count(). A last record the file cuts short reads as its bytes
    // filled up with spaces.
    bool readRecord(int n, EmployeeRecord* record, QString* error = nullptr) const;

    // Writes slot n, 1 <= n <= count() + 1 (count() + 1 appends), and returns once the
    // bytes are on the disk. Refused when the file already holds 32,767 records. An
    // append that fails leaves the file at its old length.
    bool writeRecord(int n, const EmployeeRecord& record, QString* error = nullptr);

    // The first record from `first` on whose `field`, as stored with its fill, holds `text`
    // as an exact, case-sensitive part; 0 in *found when none does. The file is read in
    // blocks of whole records, so a scan costs about one read of the file. A text with a
    // character the code page cannot hold is in no record; the empty text is in every one.
    bool findInField(EmployeeRecord::Field field, const QString& text, int first, int* found,
                     QString* error = nullptr) const;

    // Syncs and closes. Closing a closed file does nothing.
    bool closeRecordFile(QString* error = nullptr);

    // Sorts the open file's records by their whole zip field, by Unicode code value,
    // keeping the order of equal zips; each record moves whole, mark included. The
    // records are sorted in memory and the file replaced whole through WholeFile::Writer
    // (temporary file, sync, rename), so a crash leaves either the old order or the new
    // one, never a record twice. Afterwards this object reads the sorted file; the count
    // is unchanged. A file that is already in order, or holds fewer than two records, is
    // not touched.
    bool sortRecordsByZip(QString* error = nullptr);

    // The deletion pass, run with the file closed: the unmarked records, in their order,
    // become the new record file and the old file becomes the backup. The kept records
    // are written first, then the backup is made whole beside the old one and renamed
    // into place, and only then is the new file synced and renamed over the old: the
    // record file is at every moment the whole old file or the whole new one.
    static bool compactRecordFile(QString* error = nullptr);

    // At start-up: removes the temporary files a sort or a deletion pass killed part-way
    // left beside the files the two names link to (the working directory's own are the
    // start-up clean-up's, WholeFile::removeStaleTemporaries), and the fixed names
    // "empdata.DAT.tmp" and "empdata.BAK.tmp" an earlier version left, here and there.
    // Only regular files are removed.
    static void removeStaleTemporaries();

private:
    int m_fd = -1;
    qint16 m_count = 0;
};
