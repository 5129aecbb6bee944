#include "core/RosterWriter.h"

#include "core/CardRoster.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "core/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace RosterWriter {

int firstFreeCard() {
    for (int n = 1; n <= CardRoster::kCards; ++n) {
        // The same test the clock's start-up makes: what it cannot read is a free card.
        const int fd = RegularFile::open(rosterFileName(n), O_RDONLY);
        if (fd < 0)
            return n;
        ::close(fd);
    }
    return 0;
}

QString asOneLine(const QString& name) {
    QString line;
    line.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        switch (c) {
        case u'\r':
            if (i + 1 < name.size() && name.at(i + 1) == u'\n')
                ++i; // CR LF is one break
            Q_FALLTHROUGH();
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            line += u' ';
            break;
        default:
            line += QChar(c);
        }
    }
    return line;
}

bool writeName(int card, const QString& name, QString* error) {
    const QString file = rosterFileName(card);
    // The replace renames over whatever is there, which would take a file the user may
    // not write, or a FIFO, out of the way. Writing into the old file must be allowed.
    const int fd = RegularFile::open(file, O_WRONLY);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != ENOENT) {
        // A FIFO nobody reads refuses a writer with ENXIO; it is no roster file either way.
        if (error)
            *error = RegularFile::reason(errno == ENXIO ? EINVAL : errno);
        return false;
    }
    return WholeFile::write(file, TextCodec::encode(asOneLine(name)) + QByteArrayLiteral("\r\n"), error);
}

bool removeCard(int card, QString* error) {
    return WholeFile::remove(rosterFileName(card), error);
}

} // namespace RosterWriter
