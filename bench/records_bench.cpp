// The records window's three figures on a file of 32,767 records with random zips, each
// beside a floor taken in the same run, in turns so drift hits both alike:
//   1. Sort: the click on SortBtn until record 1 is shown and painted, against a bare
//      program's read of the file, std::stable_sort of the records by zip, write back and
//      fsync. Then the old way, exchange passes of two records at a time on the disk,
//      timed once on 2,000 records: the figure the in-memory sort avoids.
//   2. Find with no match: the click on FindFirstBtn (the answer scripted) until the
//      "no match" box, against one sequential read of the whole file.
//   3. Opening: data_1::open() until painted, on that file against an empty one.
// Runs in a temporary directory of its own with the test doubles for boxes and sound.

#include "records/EmployeeRecord.h"
#include "records/RecordFile.h"
#include "records/data_1.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/TestServices.h"
#include "ui/ClassicFonts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRecords = RecordFile::kMaxRecords;
constexpr int kExchangeRecords = 2000;
constexpr int kRuns = 9;
constexpr int kSize = EmployeeRecord::kSize;
const int kZipAt = EmployeeRecord::offset(EmployeeRecord::Zip);
const int kZipWidth = EmployeeRecord::width(EmployeeRecord::Zip);
const QByteArray kFloorFile = "floor.dat";

struct Figures {
    double median, min, max;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    return {n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2, ms.front(), ms.back()};
}

void print(const char* what, const Figures& f) {
    std::printf("  %-34s median %8.2f ms   min %8.2f   max %8.2f\n", what, f.median, f.min, f.max);
}

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "records bench: %s\n", why);
    std::exit(1);
}

QByteArray randomFile(int count, std::mt19937& random) {
    std::uniform_int_distribution<int> digit(0, 9), plusFour(0, 3);
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * kSize);
    for (int n = 1; n <= count; ++n) {
        QString zip;
        for (int i = 0; i < 5; ++i)
            zip += QChar(u'0' + digit(random));
        if (plusFour(random) == 0) {
            zip += u'-';
            for (int i = 0; i < 4; ++i)
                zip += QChar(u'0' + digit(random));
        }
        EmployeeRecord r;
        r.setField(EmployeeRecord::Name, QStringLiteral("Employee %1").arg(n));
        r.setField(EmployeeRecord::Number, QStringLiteral("E-%1").arg(n));
        r.setField(EmployeeRecord::Address, QStringLiteral("%1 Main Street").arg(n));
        r.setField(EmployeeRecord::City, QStringLiteral("Springfield"));
        r.setField(EmployeeRecord::State, QStringLiteral("OH"));
        r.setField(EmployeeRecord::Zip, zip);
        r.setField(EmployeeRecord::Phone, QStringLiteral("(555) 010-0000"));
        r.setField(EmployeeRecord::Emergency, QStringLiteral("(555) 010-0001"));
        bytes += r.toBytes();
    }
    return bytes;
}

// Untimed set-up: the file as given, on the disk.
void writeWhole(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0 ||
        ::close(fd) != 0)
        fail("cannot write a test file");
}

QByteArray readWhole(const QByteArray& path) {
    QFile f(QString::fromLocal8Bit(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool zipsAscending(const QByteArray& bytes) {
    for (qsizetype at = kSize; at < bytes.size(); at += kSize) {
        const QString a = EmployeeRecord::fromBytes(bytes.mid(at - kSize, kSize)).field(EmployeeRecord::Zip);
        const QString b = EmployeeRecord::fromBytes(bytes.mid(at, kSize)).field(EmployeeRecord::Zip);
        if (b < a)
            return false;
    }
    return true;
}

// The floor of the sort: what a plain program does, without Qt, codec or temporary file.
double bareSort() {
    struct Record {
        char bytes[kSize];
    };
    QElapsedTimer timer;
    timer.start();
    int fd = ::open(kFloorFile.constData(), O_RDONLY);
    std::vector<Record> records(size_t(lseek(fd, 0, SEEK_END) / kSize));
    const ssize_t length = ssize_t(records.size() * kSize);
    if (::pread(fd, records.data(), size_t(length), 0) != length || ::close(fd) != 0)
        fail("bare sort: read");
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return std::memcmp(a.bytes + kZipAt, b.bytes + kZipAt, size_t(kZipWidth)) < 0;
    });
    fd = ::open(kFloorFile.constData(), O_WRONLY);
    if (::pwrite(fd, records.data(), size_t(length), 0) != length || ::fsync(fd) != 0 || ::close(fd) != 0)
        fail("bare sort: write");
    return timer.nsecsElapsed() / 1e6;
}

// The floor of the search: one sequential read of the whole file.
double bareRead() {
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(kFloorFile.constData(), O_RDONLY);
    std::vector<char> buffer(size_t(kRecords) * kSize + 1);
    size_t done = 0;
    ssize_t n;
    while ((n = ::read(fd, buffer.data() + done, buffer.size() - done)) > 0)
        done += size_t(n);
    ::close(fd);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (done != size_t(kRecords) * kSize)
        fail("bare read: short");
    return ms;
}

// The sort as it once worked on the disk: adjacent pairs read two records at a time and
// exchanged with two writes, pass after pass until one exchanges nothing.
double exchangePasses(const QByteArray& path, int count) {
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(path.constData(), O_RDWR);
    QByteArray a(kSize, ' '), b(kSize, ' ');
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 1; i < count; ++i) {
            if (::pread(fd, a.data(), kSize, off_t(i - 1) * kSize) != kSize ||
                ::pread(fd, b.data(), kSize, off_t(i) * kSize) != kSize)
                fail("exchange passes: read");
            const EmployeeRecord first = EmployeeRecord::fromBytes(a);
            const EmployeeRecord second = EmployeeRecord::fromBytes(b);
            if (first.field(EmployeeRecord::Zip) > second.field(EmployeeRecord::Zip)) {
                if (::pwrite(fd, first.toBytes().constData(), kSize, off_t(i) * kSize) != kSize ||
                    ::pwrite(fd, second.toBytes().constData(), kSize, off_t(i - 1) * kSize) != kSize)
                    fail("exchange passes: write");
                exchanged = true;
            }
        }
    }
    ::close(fd);
    return timer.nsecsElapsed() / 1e6;
}

class Bench {
public:
    Bench() : window(t.services, navigator) {}

    void openOn(const QByteArray& bytes) {
        writeWhole(QFile::encodeName(kRecordFileName), bytes);
        window.open();
        if (!QTest::qWaitForWindowExposed(&window))
            fail("the window was not shown");
        QCoreApplication::processEvents();
    }
    void quit() {
        click("QuitBtn");
        if (window.isVisible())
            fail("Quit left the window open");
    }
    void click(const char* name) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          control->mapTo(&window, control->rect().center()));
    }
    QString position() const { return window.findChild<QLineEdit*>(QStringLiteral("CurRecBox"))->text(); }

    TestServices t;
    RecordingNavigator navigator;
    data_1 window;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ClassicFonts::install();
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        fail("no temporary directory");

    std::mt19937 random(20240611);
    const QByteArray unsorted = randomFile(kRecords, random);
    const QString full = QStringLiteral(" 1 of  %1").arg(kRecords);
    Bench bench;
    std::printf("records bench: %d records of %d bytes (%.1f MB) with random zips, in %s\n", kRecords, kSize,
                unsorted.size() / 1e6, qPrintable(dir.path()));

    // Each window figure once untimed first, so neither side pays alone for cold caches.
    std::vector<double> sortMs, bareSortMs, findMs, readMs, openFullMs, openEmptyMs;
    for (int run = -1; run < kRuns; ++run) {
        // 1. Sort.
        bench.openOn(unsorted);
        QElapsedTimer timer;
        timer.start();
        bench.click("SortBtn");
        QCoreApplication::processEvents();
        const double sortedMs = timer.nsecsElapsed() / 1e6;
        if (bench.position() != full || !zipsAscending(readWhole(QFile::encodeName(kRecordFileName))))
            fail("the sort did not end on record 1 of a sorted file");
        bench.quit();
        writeWhole(kFloorFile, unsorted);
        const double bare = bareSort();
        if (!zipsAscending(readWhole(kFloorFile)))
            fail("the bare sort did not sort");

        // 2. Find with no match, in a fresh opening (nothing to write back first).
        bench.openOn(unsorted);
        bench.t.dialogs.typedTexts << QStringLiteral("Nobody of that name");
        bench.t.dialogs.answers << Answer::Ok;
        timer.start();
        bench.click("FindFirstBtn");
        const double foundMs = timer.nsecsElapsed() / 1e6;
        if (bench.t.dialogs.boxes.isEmpty() ||
            bench.t.dialogs.boxes.last().text != QStringLiteral("Search found no match") || bench.position() != full)
            fail("find did not end with its no-match box on the starting record");
        bench.quit();
        writeWhole(kFloorFile, unsorted);
        const double read = bareRead();

        if (run < 0)
            continue;
        sortMs.push_back(sortedMs);
        bareSortMs.push_back(bare);
        findMs.push_back(foundMs);
        readMs.push_back(read);
    }

    // 3. Opening, on the whole file and on an empty one, each in a directory of its own
    // and written well before, so no fresh write of 5 MB sits in front of the figure.
    const QString top = QDir::currentPath();
    QDir().mkdir(QStringLiteral("full"));
    QDir().mkdir(QStringLiteral("empty"));
    QDir::setCurrent(top + QStringLiteral("/full"));
    writeWhole(QFile::encodeName(kRecordFileName), unsorted);
    for (int run = -1; run < kRuns; ++run) {
        QDir::setCurrent(top + QStringLiteral("/full"));
        QElapsedTimer timer;
        timer.start();
        bench.window.open();
        QCoreApplication::processEvents();
        const double openedFull = timer.nsecsElapsed() / 1e6;
        if (bench.position() != full)
            fail("opening did not show record 1");
        bench.quit(); // writes record 1 back as it was

        QDir::setCurrent(top + QStringLiteral("/empty"));
        writeWhole(QFile::encodeName(kRecordFileName), QByteArray()); // Quit wrote a blank record
        timer.start();
        bench.window.open();
        QCoreApplication::processEvents();
        const double openedEmpty = timer.nsecsElapsed() / 1e6;
        if (bench.position() != QStringLiteral(" 1 of  1"))
            fail("opening an empty file did not show a new record");
        bench.quit();
        if (run < 0)
            continue;
        openFullMs.push_back(openedFull);
        openEmptyMs.push_back(openedEmpty);
    }
    QDir::setCurrent(top);

    const auto ratio = [](const Figures& a, const Figures& b) { return a.median / b.median; };
    std::printf("\n1. sort, %d runs each:\n", kRuns);
    const Figures sort = figures(sortMs), bareSorted = figures(bareSortMs);
    print("click to record 1 shown", sort);
    print("bare read, stable_sort, write, fsync", bareSorted);
    std::printf("  ratio (medians): %.2f   goal: at most 2\n", ratio(sort, bareSorted));

    writeWhole(kFloorFile, unsorted.left(qsizetype(kExchangeRecords) * kSize));
    const double passes = exchangePasses(kFloorFile, kExchangeRecords);
    if (!zipsAscending(readWhole(kFloorFile)))
        fail("the exchange passes did not sort");
    const double scale = double(kRecords) / kExchangeRecords;
    std::printf("  exchange passes on the disk, %d records: %.0f ms (x %.0f for %d records by the square: about "
                "%.1f hours)\n",
                kExchangeRecords, passes, scale * scale, kRecords, passes * scale * scale / 3.6e6);

    std::printf("\n2. find with no match, %d runs each:\n", kRuns);
    const Figures find = figures(findMs), sequential = figures(readMs);
    print("click to the no-match box", find);
    print("one sequential read of the file", sequential);
    std::printf("  ratio (medians): %.2f   goal: at most 2\n", ratio(find, sequential));

    std::printf("\n3. opening the window, %d runs each:\n", kRuns);
    const Figures openFull = figures(openFullMs), openEmpty = figures(openEmptyMs);
    print("on 32,767 records", openFull);
    print("on an empty file", openEmpty);
    std::printf("  ratio (medians): %.2f   goal: at most 1.2\n", ratio(openFull, openEmpty));
    return 0;
}
