#include "core/TimeLogFile.h"

#include "core/DateTimeText.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"
#include "core/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TimeLogFile {

namespace {

const QString kTitle = QStringLiteral("New Time Clock Record starting...");
constexpr int kNormalIndent = 26;

bool fail(QString* error, int code) {
    if (error)
        *error = RegularFile::reason(code);
    return false;
}

// The whole file in one buffer, sized from the start so years of punches are read
// without growing it piece by piece. 0 on success, else the errno.
int readWhole(const QString& path, QByteArray* bytes) {
    const int fd = RegularFile::open(path, O_RDONLY);
    if (fd < 0)
        return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return code;
    }
    bytes->resize(qsizetype(info.st_size) + 1); // one more, to see the end at once
    qsizetype done = 0;
    int code = 0;
    while (true) {
        if (done == bytes->size())
            bytes->resize(bytes->size() * 2); // it grew while we read
        const ssize_t n = ::read(fd, bytes->data() + done, size_t(bytes->size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            code = errno;
            break;
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    bytes->resize(done);
    return code;
}

// Decodes in slices, so no second copy of a large log is ever held.
void appendDecoded(QString& out, const char* bytes, qsizetype size) {
    static constexpr qsizetype kSlice = 1 << 16;
    for (qsizetype from = 0; from < size; from += kSlice)
        out += TextCodec::decode(QByteArray::fromRawData(bytes + from, std::min(kSlice, size - from)));
}

} // namespace

QString displayText(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    const auto nextCr = [&](const char* from) {
        return static_cast<const char*>(std::memchr(from, '\r', size_t(data + size - from)));
    };
    const auto isLoneCr = [&](const char* cr) { return cr + 1 == data + size || cr[1] != '\n'; };

    qsizetype loneCrs = 0;
    for (const char* cr = nextCr(data); cr; cr = nextCr(cr + 1))
        loneCrs += isLoneCr(cr);

    QString text;
    text.reserve(kTimeLogName.size() + size + loneCrs + 2);
    text += kTimeLogName;
    // CR LF line ends are kept as they are; a lone CR becomes CR LF.
    const char* start = data;
    for (const char* cr = loneCrs > 0 ? nextCr(data) : nullptr; cr; cr = nextCr(cr + 1)) {
        if (!isLoneCr(cr))
            continue;
        appendDecoded(text, start, cr - start);
        text += QLatin1String("\r\n");
        start = cr + 1;
    }
    appendDecoded(text, start, data + size - start);
    const bool endsInLineEnd =
        size > 0 && (data[size - 1] == '\r' || (size > 1 && data[size - 2] == '\r' && data[size - 1] == '\n'));
    if (size > 0 && !endsInLineEnd)
        text += QLatin1String("\r\n"); // the last line had none of its own
    return text;
}

bool readDisplayText(QString* text, QString* error) {
    QByteArray bytes;
    if (const int code = readWhole(kTimeLogName, &bytes))
        return fail(error, code);
    *text = displayText(bytes);
    return true;
}

bool backUp(QString* error) {
    // The copy would go through a rename, which replaces even a read-only backup; a
    // backup that cannot be written in place is one the manager meant to keep.
    const int fd = RegularFile::open(kTimeLogBackupName, O_WRONLY);
    if (fd >= 0)
        ::close(fd);
    else if (errno != ENOENT)
        return fail(error, errno);
    return WholeFile::copy(kTimeLogName, kTimeLogBackupName, error);
}

bool startFresh(const QString& header, QString* error) {
    return WholeFile::write(kTimeLogName, timeLogEntryBytes(header), error);
}

QString normalHeader(const QDate& date) {
    return QString(kNormalIndent, u' ') + kTitle + u' ' + longDateText(date);
}

QString failureHeader(const QDate& date, int indent) {
    return QString(indent, u' ') + kTitle + QStringLiteral("  ") + shortDateText(date);
}

bool writeHeader(const QString& header, QString* error) {
    if (!appendTimeLogEntry(header, error))
        return false;
    WholeFile::syncDirectoryOf(kTimeLogName); // a fresh log's name must outlast a power cut too
    return true;
}

} // namespace TimeLogFile
