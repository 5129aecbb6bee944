#include "core/RosterWriter.h"

#include "core/CardRoster.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "core/WholeFile.h"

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

bool writeName(int card, const QString& name, QString* error) {
    return WholeFile::write(rosterFileName(card), TextCodec::encode(name) + QByteArrayLiteral("\r\n"), error);
}

bool removeCard(int card, QString* error) {
    return WholeFile::remove(rosterFileName(card), error);
}

} // namespace RosterWriter
