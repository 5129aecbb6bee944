#include "core/RosterFile.h"

#include "core/RegularFile.h"
#include "core/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

} // namespace

QStringList RosterFile::parseFields(const QByteArray& bytes) {
    // Every delimiter is ASCII and the code page has one byte per character, so decoding
    // first and splitting afterwards gives the same fields as splitting the bytes.
    const QString text = TextCodec::decode(bytes);
    const qsizetype end = text.size();
    QStringList fields;
    qsizetype pos = 0;
    bool afterComma = false; // a comma always opens one more field, even an empty one

    while (true) {
        while (pos < end && isBlank(text.at(pos)))
            ++pos;
        if (pos == end) {
            if (afterComma)
                fields << QString();
            break;
        }
        const QChar c = text.at(pos);
        if (isLineEnd(c)) {
            if (afterComma)
                fields << QString();
            afterComma = false;
            // CR LF is one line end; a lone CR or a lone LF is one as well.
            pos += (c == u'\r' && pos + 1 < end && text.at(pos + 1) == u'\n') ? 2 : 1;
            continue;
        }

        QString field;
        if (c == u'"') {
            // A quote does not carry a field past its line: a name is one line, so a
            // card's log entry is one line too, and an unclosed quote ends with its line.
            qsizetype close = pos + 1;
            while (close < end && text.at(close) != u'"' && !isLineEnd(text.at(close)))
                ++close;
            field = text.mid(pos + 1, close - pos - 1);
            pos = close < end && text.at(close) == u'"' ? close + 1 : close;
            // Whatever follows the closing quote up to the next separator is dropped.
            while (pos < end && text.at(pos) != u',' && !isLineEnd(text.at(pos)))
                ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < end && text.at(pos) != u',' && !isLineEnd(text.at(pos)))
                ++pos;
            qsizetype last = pos;
            while (last > start && text.at(last - 1) == u' ')
                --last;
            field = text.mid(start, last - start);
        }
        fields << field;

        afterComma = pos < end && text.at(pos) == u',';
        if (afterComma)
            ++pos;
        // A line end is left for the top of the loop, where it ends the line.
    }
    return fields;
}

RosterFile::Result RosterFile::read(const QString& path) {
    Result result;
    // Missing files, directories, FIFOs, devices and permissions all fail here.
    const int fd = RegularFile::open(path, O_RDONLY);
    if (fd < 0)
        return result;
    // One byte more than kept tells whether the file goes on past the cap.
    QByteArray bytes(kMaxRead + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    if (got > kMaxRead) {
        bytes.truncate(kMaxRead);
        const qsizetype lastEnd = std::max(bytes.lastIndexOf('\r'), bytes.lastIndexOf('\n'));
        if (lastEnd >= 0)
            bytes.truncate(lastEnd + 1);
    }
    result.readable = true;
    result.fields = parseFields(bytes);
    return result;
}
