// The floor for quorvel-hours: a Qt program that reads the same log the same way (read(2)
// in blocks of the same size) and splits it into lines, and does nothing with them but
// count them. With --decode it also turns each block into text through the log's code
// page, as every reader of the log must.
#include "core/RegularFile.h"
#include "core/TextCodec.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool decode = args.contains(QStringLiteral("--decode"));
    const QString path = args.last();
    const int fd = RegularFile::open(path, O_RDONLY);
    if (fd < 0) {
        std::fprintf(stderr, "hours_bench_bare: cannot read %s\n", qPrintable(path));
        return 2;
    }
    constexpr qsizetype kBlock = 256 * 1024;
    QByteArray buffer(kBlock, Qt::Uninitialized);
    qint64 lines = 0, nonEmpty = 0, characters = 0;
    qsizetype held = 0;
    while (true) {
        const ssize_t n = ::read(fd, buffer.data() + held, size_t(kBlock - held));
        if (n <= 0)
            break;
        const qsizetype size = held + n;
        const char* p = buffer.constData();
        const char* end = p + size;
        const char* last = p;
        while (const void* lf = std::memchr(last, '\n', size_t(end - last))) {
            const char* stop = static_cast<const char*>(lf);
            ++lines;
            if (stop - last > 1)
                ++nonEmpty;
            last = stop + 1;
        }
        if (decode) {
            const QString text = TextCodec::decode(QByteArray::fromRawData(p, last - p));
            characters += text.size();
        }
        held = end - last;
        std::memmove(buffer.data(), last, size_t(held));
    }
    ::close(fd);
    std::printf("%lld lines, %lld not empty, %lld characters\n", lines, nonEmpty, characters);
    return 0;
}
