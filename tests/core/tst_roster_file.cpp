/*
 * Checks how the bytes of a roster file become name fields, and which directory entries are read
 * at all. The parser tests pass bytes straight to the parsing function. The disk tests make an
 * entry in the working directory, read it back by its relative name and look at both the readable
 * flag and the fields. No clean-up runs between tests, so each disk test has a file name to
 * itself, and those names must be free when the program starts. Functions ending in _data supply
 * the rows for the test of the same name.
 */
#include "core/RosterFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class TestRosterFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseFields_data();
    void parseFields();
    void readsAFileFromDisk();
    void missingFileIsNotReadable();
    void directoryIsNotReadable();
    void onlyARegularFileIsRead_data();
    void onlyARegularFileIsRead();
    void readsNoMoreThanTheCap_data();
    void readsNoMoreThanTheCap();
};

void TestRosterFile::parseFields_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields");

    // No bytes means no field at all, not one empty field; compare the row with empty quotes
    // further down.
    QTest::newRow("zero bytes") << QByteArray() << QStringList();
    QTest::newRow("name as the console writes it") << QByteArray("Ann\r\n") << QStringList{"Ann"};
    QTest::newRow("no line end") << QByteArray("Ann") << QStringList{"Ann"};
    QTest::newRow("two lines") << QByteArray("Ann\r\nBob\r\n") << QStringList{"Ann", "Bob"};
    // An unquoted comma splits the name, and the space after it is skipped as leading space of the
    // next field, so "Smith, Ann" gives "Smith" and "Ann".
    QTest::newRow("comma in a name") << QByteArray("Smith, Ann\r\n") << QStringList{"Smith", "Ann"};
    QTest::newRow("quoted field keeps its comma") << QByteArray("\"Smith, Ann\"\r\n") << QStringList{"Smith, Ann"};
    QTest::newRow("quoted field keeps inner spaces") << QByteArray("\"  Ann  \"\r\n") << QStringList{"  Ann  "};
    // Once the closing quote is met, everything up to the next comma is thrown away: " Lee" is
    // lost and "Bob" starts a new field.
    QTest::newRow("text after closing quote dropped") << QByteArray("\"Ann\" Lee,Bob\r\n") << QStringList{"Ann", "Bob"};
    // A quote is special only as the first character of a field. Here the field has already begun
    // with A, so both quotes stay in the name.
    QTest::newRow("quote inside an unquoted field") << QByteArray("Ann \"Lee\"\r\n") << QStringList{"Ann \"Lee\""};
    QTest::newRow("leading spaces and tabs skipped") << QByteArray(" \t Ann\r\n") << QStringList{"Ann"};
    QTest::newRow("trailing spaces dropped") << QByteArray("Ann   \r\n") << QStringList{"Ann"};
    QTest::newRow("inner spaces kept") << QByteArray("Ann  Lee \r\n") << QStringList{"Ann  Lee"};
    // A quote never carries a field past its line end, so a name is always one line.
    QTest::newRow("unclosed quote ends with its line")
        << QByteArray("\"Ann\r\nBob, Cy\r\n") << QStringList{"Ann", "Bob", "Cy"};
    QTest::newRow("unclosed quote, the only line") << QByteArray("\"Zed\r\n") << QStringList{"Zed"};
    // The opening quote before Cat ends with its line, and the blank line adds nothing. The last
    // line starts with M, so its final quote is an ordinary character and is kept.
    QTest::newRow("quoted line end cannot forge a log line")
        << QByteArray("\"Cat\r\n\r\nMallory >> Clocked out at  1:00:00 AM On ->    1/1/99\"")
        << QStringList{"Cat", "Mallory >> Clocked out at  1:00:00 AM On ->    1/1/99\""};
    QTest::newRow("lone LF") << QByteArray("Ann\nBob\n") << QStringList{"Ann", "Bob"};
    QTest::newRow("lone CR") << QByteArray("Ann\rBob\r") << QStringList{"Ann", "Bob"};
    // The line between the LF and the CR is empty and gives no field, so two names come out and no
    // empty one.
    QTest::newRow("LF CR is two line ends") << QByteArray("Ann\n\rBob") << QStringList{"Ann", "Bob"};
    // A comma always announces another field, even when nothing follows: "Ann," gives two fields
    // where "Ann" gives one.
    QTest::newRow("trailing comma opens a field") << QByteArray("Ann,\r\n") << QStringList{"Ann", ""};
    QTest::newRow("trailing comma at end of file") << QByteArray("Ann,") << QStringList{"Ann", ""};
    QTest::newRow("comma then spaces") << QByteArray("Ann,  \r\n") << QStringList{"Ann", ""};
    QTest::newRow("lone comma") << QByteArray(",") << QStringList{"", ""};
    // A pair of quotes makes a field although it holds nothing, while a line of blanks, as in the
    // next row, gives none.
    QTest::newRow("empty quotes") << QByteArray("\"\"\r\n") << QStringList{""};
    QTest::newRow("blank lines give no field") << QByteArray("\r\n\r\n \t\r\n\n\r") << QStringList();
    QTest::newRow("only spaces") << QByteArray("   ") << QStringList();
    QTest::newRow("blank lines around a name") << QByteArray("\r\n  \r\nAnn\r\n\r\n") << QStringList{"Ann"};
    // 0x92 and 0x80 would be control characters in Latin-1, and these bytes are not valid UTF-8,
    // so the row passes only if the bytes are decoded as Windows-1252.
    QTest::newRow("Windows-1252 bytes") << QByteArray("Ren\xE9\r\nZo\x92\x80\r\n")
                                        << QStringList{u"René"_qs, u"Zo’€"_qs};
}

void TestRosterFile::parseFields() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    QCOMPARE(RosterFile::parseFields(bytes), fields);
}

void TestRosterFile::readsAFileFromDisk() {
    QFile file(QStringLiteral("Emplee1.dat"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Ann\r\n\"Lee, Bo\"\r\n");
    // QFile buffers what is written; closing it puts the bytes in the file before it is opened
    // again by name.
    file.close();

    const RosterFile::Result result = RosterFile::read(QStringLiteral("Emplee1.dat"));
    QVERIFY(result.readable);
    QCOMPARE(result.fields, (QStringList{"Ann", "Lee, Bo"}));
}

// The flag has to carry the answer, because an empty field list is also what a file without names
// parses to.
void TestRosterFile::missingFileIsNotReadable() {
    const RosterFile::Result result = RosterFile::read(QStringLiteral("Emplee2.dat"));
    QVERIFY(!result.readable);
    QVERIFY(result.fields.isEmpty());
}

// On Linux a read-only open of a directory succeeds and only reading it fails, so a successful
// open is no proof of a readable roster file.
void TestRosterFile::directoryIsNotReadable() {
    QVERIFY(QDir().mkdir(QStringLiteral("Emplee3.dat")));
    const RosterFile::Result result = RosterFile::read(QStringLiteral("Emplee3.dat"));
    QVERIFY(!result.readable);
    QVERIFY(result.fields.isEmpty());
}

// A FIFO in a roster file's place would hang the start-up for good, a link to a device
// would read until memory runs out: both are free cards, found at once.
void TestRosterFile::onlyARegularFileIsRead_data() {
    QTest::addColumn<QString>("kind");
    // The two FIFO rows cover two different waits: without a writer a plain read-only open blocks,
    // with a silent writer the open succeeds and the read blocks.
    QTest::newRow("a FIFO nobody writes") << "fifo";
    QTest::newRow("a FIFO held open by a writer") << "fifo+writer";
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("a socket") << "socket";
}

void TestRosterFile::onlyARegularFileIsRead() {
    QFETCH(QString, kind);
    // All rows share this name, and mkfifo, symlink and bind refuse a name that exists, so the
    // entry is unlinked at the end of each row.
    const QByteArray path("Emplee4.dat");
    // Holds the descriptor that must stay open during the read, a FIFO's writer or a listening
    // socket; -1 means the row needs none.
    int other = -1;
    if (kind.startsWith(QLatin1String("fifo"))) {
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        if (kind == QLatin1String("fifo+writer")) {
            // Opening with O_RDWR does not wait for a partner on Linux, as this one descriptor is
            // both reader and writer.
            other = ::open(path.constData(), O_RDWR); // a writer that never writes nor closes
            QVERIFY(other >= 0);
        }
    } else if (kind == QLatin1String("zero")) {
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
    } else {
        other = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(other >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        // Binding is what creates the socket's entry in the directory, the thing that the read
        // then meets.
        QCOMPARE(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(::listen(other, 1), 0);
    }
    QElapsedTimer clock;
    clock.start();
    const RosterFile::Result result = RosterFile::read(QString::fromLatin1(path));
    QVERIFY(clock.elapsed() < 1000);
    if (other >= 0)
        ::close(other);
    QVERIFY(!result.readable);
    QVERIFY(result.fields.isEmpty());
    ::unlink(path.constData());
}

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// On Linux the value is in KiB. It is the peak of the whole process and never falls, so only the
// difference between two calls tells something about the work between them.
long peakKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Whatever a roster file holds, start-up reads a bounded piece of it: quickly, in little
// memory, and never a name that is a piece of a line the cap cuts through.
void TestRosterFile::readsNoMoreThanTheCap_data() {
    QTest::addColumn<QByteArray>("head"); // the bytes at the start of the file
    QTest::addColumn<qint64>("size");     // the file is then made this long (sparse, zeros), if longer
    QTest::addColumn<QStringList>("fields");

    const qsizetype cap = RosterFile::kMaxRead;
    // Zero bytes are ordinary characters here. No line end comes within the cap, so the first line
    // is cut, and being the first it is kept: one field of exactly cap characters.
    QTest::newRow("150 MiB of zeros, no line end") << QByteArray() << 150 * kMiB << QStringList{QString(cap, QChar(0))};
    // Now the zeros are the second line. The cap cuts it, so it is dropped whole and only the
    // complete line before it counts.
    QTest::newRow("a name, then 150 MiB of zeros") << QByteArray("Ann\r\n") << 150 * kMiB << QStringList{"Ann"};
    QTest::newRow("a first line longer than the cap") << QByteArray(cap + 100, 'A') + "\r\nBob\r\n"
                                                      << qint64(0) << QStringList{QString(cap, u'A')};
    // "Ann" and its line end take 5 bytes, so only cap - 5 of the B's are within reach. That piece
    // is no real name and must not show up as one.
    QTest::newRow("the line the cap cuts is left out") << "Ann\r\n" + QByteArray(cap, 'B') + ",Cy\r\n"
                                                       << qint64(0) << QStringList{"Ann"};
    // The A's and the CR fill the cap exactly and the LF falls outside. The CR alone already ends
    // the line, so the name is complete and Bob is never reached.
    QTest::newRow("a CR LF split by the cap ends its line") << QByteArray(cap - 1, 'A') + "\r\nBob\r\n"
                                                            << qint64(0) << QStringList{QString(cap - 1, u'A')};
    // 5 + (cap - 5) bytes is exactly the cap. Nothing was cut, so the second line counts although
    // it has no line end; the reader must tell a file that stops at the cap from one that goes on.
    QTest::newRow("exactly the cap, two lines, read as a whole")
        << "Ann\r\n" + QByteArray(cap - 5, 'B') << qint64(0) << QStringList{"Ann", QString(cap - 5, u'B')};
    QTest::newRow("a long name that fits") << QByteArray(cap - 2, 'Z') + "\r\n"
                                           << qint64(0) << QStringList{QString(cap - 2, u'Z')};
}

void TestRosterFile::readsNoMoreThanTheCap() {
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(QStringList, fields);

    const QByteArray path("Emplee6.dat");
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, head.constData(), size_t(head.size())), ssize_t(head.size()));
    // Growing the file this way leaves a hole that reads as zeros, so 150 MiB take hardly any disk
    // space. Rows with size 0 keep just their head.
    if (size > head.size())
        QCOMPARE(::ftruncate(fd, off_t(size)), 0);
    ::close(fd);

    // Taken after the file is written, so that building the test data does not count as memory
    // used by the read.
    const long peakBefore = peakKiB();
    QElapsedTimer clock;
    clock.start();
    const RosterFile::Result result = RosterFile::read(QString::fromLatin1(path));
    const qint64 elapsed = clock.elapsed();
    const long grownKiB = peakKiB() - peakBefore;
    ::unlink(path.constData());

    QVERIFY(result.readable);
    QCOMPARE(result.fields, fields);
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    // Loading the 150 MiB file whole would pass this 16 MiB bound more than nine times over, so a
    // read that ignores the cap cannot slip through.
    QVERIFY2(grownKiB < 16 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(grownKiB)));
}

QTEST_GUILESS_MAIN(TestRosterFile)
#include "tst_roster_file.moc"
