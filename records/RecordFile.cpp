#include "records/RecordFile.h"

#include "core/TextCodec.h"
#include "core/WholeFile.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 kSize = EmployeeRecord::kSize;

// The fixed temporary name an earlier version of the program wrote beside the file it
// replaced; a sort or a deletion pass now goes through WholeFile's own names.
const QString kOldTempSuffix = QStringLiteral(".tmp");

// Data files the program makes are its owner's alone: they hold addresses and phones.
constexpr mode_t kNewFileMode = 0600;

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

bool failCode(QString* error, const QString& what, const QString& file, int code) {
    return fail(error,
                QStringLiteral("Could not %1 %2: %3").arg(what, file, QString::fromLocal8Bit(std::strerror(code))));
}

QByteArray path(const QString& name) {
    return QFile::encodeName(name);
}

// Length / 166, halves to the even number. Integer only: the length may be any size.
qint64 countForLength(qint64 length) {
    const qint64 whole = length / kSize;
    const qint64 rest = length % kSize;
    if (2 * rest > kSize || (2 * rest == kSize && whole % 2 == 1))
        return whole + 1;
    return whole;
}

// Opens a regular file. O_NONBLOCK keeps a FIFO in the file's place from hanging the open;
// for a regular file it changes nothing.
int openRegular(const QString& name, int flags, QString* error, bool* created = nullptr) {
    int fd = ::open(path(name).constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && created) {
        fd = ::open(path(name).constData(), flags | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, kNewFileMode);
        *created = fd >= 0;
    }
    if (fd < 0) {
        failCode(error, QStringLiteral("open"), name, errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        failCode(error, QStringLiteral("open"), name, errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        fail(error, QStringLiteral("Could not open %1: it is not a regular file").arg(name));
        ::close(fd);
        return -1;
    }
    return fd;
}

// Returns 0 or the errno of the failure.
int writeAll(int fd, const QByteArray& bytes, qint64 at) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// Reads up to `length` bytes at `at`; fewer only at the end of the file.
bool readAt(int fd, const QString& name, qint64 at, qint64 length, QByteArray* bytes, QString* error) {
    bytes->resize(length);
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, bytes->data() + done, size_t(length - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            bytes->clear();
            return failCode(error, QStringLiteral("read"), name, errno);
        }
        if (n == 0)
            break;
        done += n;
    }
    bytes->resize(done);
    return true;
}

bool readWhole(int fd, const QString& name, QByteArray* bytes, struct stat* st, QString* error) {
    if (::fstat(fd, st) != 0)
        return failCode(error, QStringLiteral("read"), name, errno);
    QByteArray data;
    if (!readAt(fd, name, 0, st->st_size, &data, error))
        return false;
    // Something may have grown the file since the fstat: read on to the real end.
    QByteArray more;
    do {
        if (!readAt(fd, name, data.size(), 1 << 16, &more, error))
            return false;
        data += more;
    } while (!more.isEmpty());
    *bytes = data;
    return true;
}

// Record i (from 0) of a whole file, filled up with spaces when the file cuts it short.
QByteArray recordAt(const QByteArray& data, qint64 i) {
    return data.mid(i * kSize, kSize).leftJustified(kSize, ' ');
}

// What each byte reads as, by code value: one character per byte both ways.
const std::array<char16_t, 256>& codeValues() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> values{};
        for (int b = 0; b < 256; ++b) {
            const QString decoded = TextCodec::decode(QByteArray(1, char(b)));
            Q_ASSERT(decoded.size() == 1);
            values[b] = decoded.at(0).unicode();
        }
        return values;
    }();
    return table;
}

// The file a replace of `name` must land on. A symbolic link is followed to the file it
// points to, so the link stays and that file gets the new content (a rename over the
// link would put a plain file in its place and leave the real one behind, unchanged).
// The path returned may name no file yet, when a link points nowhere.
QString replaceTarget(const QString& name) {
    QString target = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path(target).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path(target).constData(), link.data(), size_t(link.size()));
        if (n <= 0 || n >= link.size())
            break;
        const QString points = QFile::decodeName(link.left(n));
        const qsizetype slash = target.lastIndexOf(u'/');
        target = points.startsWith(u'/') || slash < 0 ? points : target.left(slash + 1) + points;
    }
    return target;
}

// Records handed to a writer a block at a time: one write for 256 records, not one each.
class RecordBlocks {
public:
    explicit RecordBlocks(WholeFile::Writer& writer) : m_writer(writer) { m_block.reserve(kBlock * kSize); }

    bool add(const char* record, QString* why) {
        m_block.append(record, kSize);
        return m_block.size() < kBlock * kSize || flush(why);
    }
    bool flush(QString* why) {
        const bool written = m_block.isEmpty() || m_writer.write(m_block, why);
        m_block.resize(0); // keeps its room for the next block
        return written;
    }

private:
    static constexpr int kBlock = 256;
    WholeFile::Writer& m_writer;
    QByteArray m_block;
};

bool closeChecked(int fd, const QString& name, QString* error) {
    if (::close(fd) != 0)
        return failCode(error, QStringLiteral("close"), name, errno);
    return true;
}

} // namespace

RecordFile::~RecordFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RecordFile::openRecordFile(QString* error) {
    if (m_fd >= 0 && !closeRecordFile(error))
        return false;
    bool created = false;
    const int fd = openRegular(kRecordFileName, O_RDWR, error, &created);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        failCode(error, QStringLiteral("open"), kRecordFileName, errno);
        ::close(fd);
        return false;
    }
    const qint64 count = countForLength(st.st_size);
    if (count > kMaxRecords) {
        ::close(fd);
        return fail(
            error,
            QStringLiteral("Could not open %1: it holds more than %2 records").arg(kRecordFileName).arg(kMaxRecords));
    }
    // The new file's name must survive a crash as well as its records.
    if (created)
        WholeFile::syncDirectoryOf(kRecordFileName);
    m_fd = fd;
    m_count = qint16(count);
    return true;
}

bool RecordFile::readRecord(int n, EmployeeRecord* record, QString* error) const {
    if (m_fd < 0)
        return fail(error, QStringLiteral("%1 is not open").arg(kRecordFileName));
    if (n < 1 || n > m_count)
        return fail(
            error,
            QStringLiteral("There is no record %1 in %2 (it holds %3)").arg(n).arg(kRecordFileName).arg(m_count));
    QByteArray bytes;
    if (!readAt(m_fd, kRecordFileName, (n - 1) * kSize, kSize, &bytes, error))
        return false;
    *record = EmployeeRecord::fromBytes(bytes);
    return true;
}

bool RecordFile::writeRecord(int n, const EmployeeRecord& record, QString* error) {
    if (m_fd < 0)
        return fail(error, QStringLiteral("%1 is not open").arg(kRecordFileName));
    if (n < 1 || n > m_count + 1)
        return fail(error, QStringLiteral("Could not write record %1 of %2: it holds %3 records")
                               .arg(n)
                               .arg(kRecordFileName)
                               .arg(m_count));
    if (n > kMaxRecords)
        return fail(error, QStringLiteral("Could not add a record to %1: it already holds %2 records")
                               .arg(kRecordFileName)
                               .arg(kMaxRecords));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return failCode(error, QStringLiteral("write"), kRecordFileName, errno);

    // When the file stops short of the slot (its last record cut off), the gap is filled
    // with spaces, so that record reads afterwards as it read before.
    const qint64 slot = (n - 1) * kSize;
    const qint64 at = std::min<qint64>(slot, st.st_size);
    const QByteArray bytes = QByteArray(slot - at, ' ') + record.toBytes();
    QString what = QStringLiteral("write");
    int code = writeAll(m_fd, bytes, at);
    if (code == 0 && ::fsync(m_fd) != 0) {
        code = errno;
        what = QStringLiteral("sync");
    }
    if (code != 0) {
        // Half a record at the end would shift the count: take it back off.
        if (at + bytes.size() > st.st_size && ::ftruncate(m_fd, st.st_size) == 0)
            ::fsync(m_fd);
        return failCode(error, what, kRecordFileName, code);
    }
    if (n == m_count + 1)
        ++m_count;
    return true;
}

bool RecordFile::findInField(EmployeeRecord::Field field, const QString& text, int first, int* found,
                             QString* error) const {
    *found = 0;
    if (m_fd < 0)
        return fail(error, QStringLiteral("%1 is not open").arg(kRecordFileName));
    // The code page is one byte per character both ways, so the stored bytes can be
    // searched for the text's bytes without decoding a record. A character it cannot hold
    // would be written as '?' and must not match a '?' in the file.
    const QByteArray needle = TextCodec::encode(text);
    if (TextCodec::decode(needle) != text)
        return true;
    const int width = EmployeeRecord::width(field);
    const int offset = EmployeeRecord::offset(field);
    if (needle.size() > width)
        return true;
    if (needle.isEmpty()) {
        *found = std::max(first, 1) <= m_count ? std::max(first, 1) : 0;
        return true;
    }
    constexpr int kBlock = 1024; // records, read into one buffer used again for each block
    QByteArray bytes;
    for (int n = std::max(first, 1); n <= m_count; n += kBlock) {
        const int records = std::min(kBlock, m_count - n + 1);
        if (!readAt(m_fd, kRecordFileName, (n - 1) * kSize, records * kSize, &bytes, error))
            return false;
        // A last record the file cuts short reads filled up with spaces, as readRecord gives it.
        if (bytes.size() < records * kSize)
            bytes = bytes.leftJustified(records * kSize, ' ');
        for (int i = 0; i < records; ++i) {
            const char* at = bytes.constData() + i * kSize + offset;
            const char* const last = at + width - needle.size();
            while (at <= last &&
                   (at = static_cast<const char*>(std::memchr(at, needle.at(0), size_t(last - at + 1))))) {
                if (std::memcmp(at, needle.constData(), size_t(needle.size())) == 0) {
                    *found = n + i;
                    return true;
                }
                ++at;
            }
        }
    }
    return true;
}

bool RecordFile::closeRecordFile(QString* error) {
    if (m_fd < 0)
        return true;
    const int fd = m_fd;
    m_fd = -1;
    m_count = 0;
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return failCode(error, QStringLiteral("sync"), kRecordFileName, code);
    }
    return closeChecked(fd, kRecordFileName, error);
}

bool RecordFile::sortRecordsByZip(QString* error) {
    if (m_fd < 0)
        return fail(error, QStringLiteral("%1 is not open").arg(kRecordFileName));
    if (m_count < 2)
        return true;
    QByteArray data;
    struct stat st {};
    if (!readWhole(m_fd, kRecordFileName, &data, &st, error))
        return false;

    // The key is the zip as text: code values, not bytes, so a euro sign (0x80) sorts
    // after 0xFF. Each byte's code value is looked up rather than every record decoded,
    // which took most of the sort's time on a full file.
    const int count = m_count;
    const std::array<char16_t, 256>& codeValue = codeValues();
    constexpr int kZipWidth = EmployeeRecord::width(EmployeeRecord::Zip);
    constexpr qint64 kZipOffset = EmployeeRecord::offset(EmployeeRecord::Zip);
    // Key and record number side by side, so the sort moves small entries in one array.
    struct Entry {
        std::array<char16_t, kZipWidth> zip;
        int record;
    };
    std::vector<Entry> order(count);
    for (int i = 0; i < count; ++i) {
        order[i].record = i;
        for (int k = 0; k < kZipWidth; ++k) {
            const qint64 at = i * kSize + kZipOffset + k;
            order[i].zip[k] = at < data.size() ? codeValue[uchar(data.at(at))] : u' '; // a short record is filled up
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.zip < b.zip; });
    bool moved = false;
    for (int i = 0; i < count && !moved; ++i)
        moved = order[i].record != i;
    if (!moved)
        return true;

    // The records go out in blocks straight from what was read, and bytes past the last
    // counted record (not a record) stay where they were, at the end.
    WholeFile::Writer writer(replaceTarget(kRecordFileName));
    QString why;
    bool written = writer.open(&why);
    RecordBlocks blocks(writer);
    for (int i = 0; i < count && written; ++i) {
        const int from = order[i].record;
        if ((from + 1) * kSize <= data.size())
            written = blocks.add(data.constData() + from * kSize, &why);
        else
            written = blocks.add(recordAt(data, from).constData(), &why); // the short last record, filled up
    }
    written = written && blocks.flush(&why);
    int fd = -1;
    if (!written || !writer.write(data.mid(count * kSize), &why) || !writer.commit(&why, &fd))
        return fail(error, QStringLiteral("Could not write %1: %2").arg(kRecordFileName, why));
    // The sorted file is in place: read and write it from here on. The old one was synced
    // at every write, so nothing is lost by dropping it.
    ::close(m_fd);
    m_fd = fd;
    return true;
}

bool RecordFile::compactRecordFile(QString* error) {
    const int in = openRegular(kRecordFileName, O_RDONLY, error);
    if (in < 0)
        return false;
    QByteArray old;
    struct stat st {};
    const bool readOk = readWhole(in, kRecordFileName, &old, &st, error);
    ::close(in);
    if (!readOk)
        return false;
    const qint64 count = countForLength(old.size());
    if (count > kMaxRecords)
        return fail(error, QStringLiteral("Could not compact %1: it holds more than %2 records")
                               .arg(kRecordFileName)
                               .arg(kMaxRecords));

    // Each file keeps its mode, a first backup is private (WholeFile's rule).
    WholeFile::Writer kept(replaceTarget(kRecordFileName));
    WholeFile::Writer backup(replaceTarget(kRecordBackupName));
    QString why;
    bool written = kept.open(&why);
    RecordBlocks blocks(kept);
    for (qint64 i = 0; i < count && written; ++i) {
        const QByteArray record = recordAt(old, i);
        if (!EmployeeRecord::fromBytes(record).isMarked())
            written = blocks.add(record.constData(), &why);
    }
    written = written && blocks.flush(&why);
    if (!written)
        return fail(error, QStringLiteral("Could not write %1: %2").arg(kRecordFileName, why));
    // The backup is a copy of exactly what was read, put in place whole before the old
    // file goes, so an old backup stays until the new one is complete. Leaving this
    // early, `kept` removes its temporary as it ends.
    if (!backup.open(&why) || !backup.write(old, &why) || !backup.commit(&why))
        return fail(error, QStringLiteral("Could not write %1: %2").arg(kRecordBackupName, why));
    if (!kept.commit(&why))
        return fail(error, QStringLiteral("Could not write %1: %2").arg(kRecordFileName, why));
    return true;
}

void RecordFile::removeStaleTemporaries() {
    // Only this program writes these names, and only inside a sort or a deletion pass;
    // at start-up none is running, so what is there was left by a run that was killed.
    // The working directory's are taken by the clean-up of every replace as well; beside
    // a file a link points to, outside it, only these files' own go. The fixed ".tmp"
    // names are those an earlier version of the program left.
    for (const QString& file : {kRecordFileName, kRecordBackupName}) {
        const QString target = replaceTarget(file);
        WholeFile::removeStaleTemporariesOf(target);
        QStringList temporaries{file + kOldTempSuffix};
        if (target != file)
            temporaries << target + kOldTempSuffix;
        for (const QString& temporary : temporaries) {
            struct stat st {};
            if (::lstat(path(temporary).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::unlink(path(temporary).constData()) == 0)
                WholeFile::syncDirectoryOf(temporary);
        }
    }
}
