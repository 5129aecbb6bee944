/*
 * Exercises a file of fixed 166-byte employee records through opening, counting, reading, writing,
 * searching, sorting and compacting, and compares what ends up on disk with bytes built in the
 * test. The file tests follow one path: raw content is written, a RecordFile is opened on it, one
 * operation runs, and then the bytes, the directory listing and sometimes the file modes are
 * compared. They share the working directory, so init() clears it before each test and each data
 * row. Sorting, searching and record access need the file open, while compaction runs as a static
 * call with the file closed. The parsing of a typed record number is tested here too and touches
 * no file.
 */
#include "core/TextCodec.h"
#include "records/EmployeeRecord.h"
#include "records/RecordFile.h"
#include "records/RecordNumber.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using F = EmployeeRecord::Field;

// Returns a marker text instead of an empty array when the file can't be opened, so a missing file
// can't pass for an empty one. The "no file" row of countRule() relies on this: after opening, the
// comparison with empty content holds only if the file was really created.
QByteArray fileBytes(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return f.readAll();
}

// Returns void because QVERIFY and QCOMPARE leave the function they stand in with a plain return.
// Truncate matters where a test writes over an existing file, since a longer old content would
// otherwise keep its end.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Only the record file's own names, temporary ones included: the tests touch nothing
// else of the directory they run in.
QStringList entries() {
    // A fresh QDir lists the directory anew at each call. QDir::System brings in FIFOs and links
    // whose target is gone, which a plain listing leaves out, so init() can clear them and a stray
    // one fails a comparison. Sorting by name puts empdata.BAK before empdata.DAT, the order the
    // expected lists are written in.
    return QDir().entryList({QStringLiteral("empdata*")},
                            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The permission bits of `name` (not following a link), or -1 when there is nothing.
int modeOf(const QString& name) {
    // The mask drops the file type from st_mode: a regular file with 0100644 gives 0644. Since -1
    // can't be the result of that mask, it can stand for "nothing there" in the rows of modes().
    struct stat st {};
    return ::lstat(QFile::encodeName(name).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A folder outside the working directory's own names, for files a link points to.
const QString kElsewhere = QStringLiteral("elsewhere");

// A record that tells itself apart from the others in every field, with its mark byte
// given raw so marks other than "X" can be put in the file.
QByteArray recordBytes(int n, const QString& zip, char mark = ' ') {
    // The two phone numbers are padded to four digits so that they fill their 14 characters
    // exactly: n = 1 gives "(555) 000-0001". The other texts are shorter than their fields and get
    // spaces behind them.
    EmployeeRecord r;
    r.setField(F::Name, QStringLiteral("Employee %1").arg(n));
    r.setField(F::Number, QStringLiteral("E-%1").arg(n));
    r.setField(F::Address, QStringLiteral("%1 Main Street").arg(n));
    r.setField(F::City, QStringLiteral("Town %1").arg(n));
    r.setField(F::State, QStringLiteral("OH"));
    r.setField(F::Zip, zip);
    r.setField(F::Phone, QStringLiteral("(555) 000-%1").arg(n, 4, 10, QLatin1Char('0')));
    r.setField(F::Emergency, QStringLiteral("(555) 999-%1").arg(n, 4, 10, QLatin1Char('0')));
    QByteArray bytes = r.toBytes();
    // The mark is the last byte of the record, at offset 165. It is set after toBytes() so that a
    // byte such as 0x00 gets into the file without passing through setField().
    bytes[EmployeeRecord::kSize - 1] = mark;
    return bytes;
}

} // namespace

// Qt Test finds the slots by name: init() runs before each test function and again before each of
// its data rows, and a slot ending in _data fills the table that the slot without the ending
// fetches from. Renaming one of such a pair without the other leaves QFETCH with no data to read.
class RecordFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // The listing in entries() covers only names that begin with "empdata", so this folder is
        // removed separately.
        QDir(kElsewhere).removeRecursively();
        // A leftover may be a directory, from the tests that put one under the record file's or a
        // temporary file's name. QFile::remove() doesn't delete directories, hence the two
        // branches; rmdir() is enough because those directories are created empty.
        for (const QString& name : entries()) {
            if (QFileInfo(name).isDir())
                QDir().rmdir(name);
            else
                QFile::remove(name);
        }
    }

    // The count is the length divided by 166, rounded to the nearest whole number with halves
    // going to the even one. 83 bytes are 0.5 records and count as 0, 84 bytes are 0.506 and count
    // as 1, and 249 bytes are 1.5 and count as 2.
    void countRule_data() {
        QTest::addColumn<int>("length"); // -1: no file
        QTest::addColumn<int>("count");
        QTest::newRow("no file") << -1 << 0;
        QTest::newRow("0 bytes") << 0 << 0;
        QTest::newRow("83 bytes, half to even 0") << 83 << 0;
        QTest::newRow("84 bytes") << 84 << 1;
        QTest::newRow("166 bytes") << 166 << 1;
        QTest::newRow("249 bytes, half to even 2") << 249 << 2;
        QTest::newRow("332 bytes") << 332 << 2;
    }

    // Opening never changes the file (a missing one is created empty), and a last record
    // the file cuts short reads as its bytes filled up with spaces.
    void countRule() {
        QFETCH(int, length);
        QFETCH(int, count);
        QByteArray content;
        // Letters that change from byte to byte make a record read from a wrong offset show up,
        // which a single repeated byte would hide.
        for (int i = 0; i < length; ++i)
            content += char('A' + i % 26);
        // A length of -1 writes nothing, so openRecordFile() meets a missing file, while 0 makes
        // an empty one. In both cases content is empty and the file must have no bytes after
        // opening.
        if (length >= 0)
            writeFile(kRecordFileName, content);
        RecordFile file;
        QString error;
        QVERIFY2(file.openRecordFile(&error), qPrintable(error));
        QCOMPARE(int(file.count()), count);
        QCOMPARE(fileBytes(kRecordFileName), content);
        if (count > 0) {
            EmployeeRecord last;
            QVERIFY2(file.readRecord(count, &last, &error), qPrintable(error));
            // For 249 bytes the last record is number 2: mid(166) yields the 83 bytes that exist
            // and leftJustified() adds 83 spaces. For a whole record the fill adds nothing.
            QCOMPARE(last.toBytes(), content.mid((count - 1) * 166).leftJustified(166, ' '));
        }
        QVERIFY(file.closeRecordFile(&error));
    }

    // Nine fields at their offsets, no separators; what is read back is what was written.
    void fieldLayout() {
        EmployeeRecord r;
        r.setField(F::Name, QStringLiteral("Ann Smith"));
        r.setField(F::Number, QStringLiteral("1042"));
        r.setField(F::Address, QStringLiteral("12 Elm Road"));
        r.setField(F::City, QStringLiteral("Dayton"));
        r.setField(F::State, QStringLiteral("OH"));
        r.setField(F::Zip, QStringLiteral("45402-1234"));
        r.setField(F::Phone, QStringLiteral("(937) 555-0100"));
        r.setField(F::Emergency, QStringLiteral("(937) 555-0199"));
        r.setMarked(true);
        // The widths are 30, 40, 40, 15, 2, 10, 14, 14 and 1, which add up to 166. State, ZIP,
        // phone numbers and mark fill their fields here, so they stand without spaces behind them.
        const QByteArray expected = QByteArray("Ann Smith                     ") +
                                    "1042                                    " +
                                    "12 Elm Road                             " + "Dayton         " + "OH" +
                                    "45402-1234" + "(937) 555-0100" + "(937) 555-0199" + "X";
        QCOMPARE(expected.size(), 166);
        QCOMPARE(r.toBytes(), expected);
        // field() hands back the whole width with its fill, so a caller that wants only the text
        // must trim it.
        QCOMPARE(r.field(F::City), QStringLiteral("Dayton         "));

        RecordFile file;
        QString error;
        QVERIFY(file.openRecordFile(&error));
        QVERIFY2(file.writeRecord(1, r, &error), qPrintable(error));
        QVERIFY(file.closeRecordFile(&error));
        // The bytes are compared after closing, then the file is opened again and read. A layout
        // mistake made the same way in reading and writing would pass the second check but not the
        // first.
        QCOMPARE(fileBytes(kRecordFileName), expected);
        QVERIFY(file.openRecordFile(&error));
        EmployeeRecord back;
        QVERIFY(file.readRecord(1, &back, &error));
        QCOMPARE(back, r);
        QVERIFY(back.isMarked());
    }

    // Each stored value must be as long as its field, because fillRule() puts it in place of the
    // field's full width.
    void fillRule_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        const QString thirty = QStringLiteral("Bartholomew Fitzgerald-Kowalsk");
        QTest::newRow("name of 30, no trailing space") << int(F::Name) << thirty << thirty.toLatin1();
        QTest::newRow("name of 31 keeps the first 30")
            << int(F::Name) << thirty + QStringLiteral("i") << thirty.toLatin1();
        QTest::newRow("short text filled with spaces") << int(F::City) << "Oslo" << QByteArray("Oslo           ");
        QTest::newRow("state cut to two") << int(F::State) << "Ohio" << QByteArray("Oh");
        // The literal is split after \xDF because a hex escape takes in all hex digits that
        // follow, and the "e" of the word is one of them.
        QTest::newRow("code page characters") << int(F::Address) << QString::fromUtf8("Zoë’s € Straße")
                                              << QByteArray("Zo\xEB\x92s \x80 Stra\xDF"
                                                            "e")
                                                     .leftJustified(40, ' ');
        QTest::newRow("outside the code page is one '?'")
            << int(F::Zip) << QString::fromUtf8("Ā1") << QByteArray("?1        ");
        // A surrogate pair is one character: counting it as two would keep only 28 more
        // and leave the record a byte short.
        QTest::newRow("beyond the BMP still one character")
            << int(F::Name) << QString::fromUtf8("😀") + QString(30, QLatin1Char('b')) << '?' + QByteArray(29, 'b');
        QTest::newRow("mark") << int(F::DeleteMark) << "X" << QByteArray("X");
    }

    void fillRule() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        const auto f = F(field);
        EmployeeRecord r;
        r.setField(f, text);
        // Starts from a record of spaces and replaces one field, so the comparison also shows that
        // setField() left the other fields blank. Replacing width(f) bytes with the same number
        // keeps the array at 166.
        QByteArray expected(166, ' ');
        expected.replace(EmployeeRecord::offset(f), EmployeeRecord::width(f), stored);
        QCOMPARE(r.toBytes(), expected);
    }

    // Every byte a file can hold survives a read and a write, and reads as its code page
    // character.
    void codePageRoundTrip() {
        // Two records of 166 bytes cover all 256 byte values: the first holds 0x00 to 0xA5, the
        // second 0x5A to 0xFF, and they overlap in the middle. The counters are int because a char
        // can't go past 0xFF to end the second loop.
        QByteArray low, high;
        for (int b = 0x00; b < 0xA6; ++b)
            low += char(b);
        for (int b = 0x5A; b <= 0xFF; ++b)
            high += char(b);
        writeFile(kRecordFileName, low + high);
        RecordFile file;
        QString error;
        QVERIFY(file.openRecordFile(&error));
        EmployeeRecord r1, r2;
        QVERIFY(file.readRecord(1, &r1, &error));
        QVERIFY(file.readRecord(2, &r2, &error));
        // The number field of record 2 starts at byte 0x5A + 30 = 0x78.
        const QString number = r2.field(F::Number);
        // The number field is 40 wide and so holds 0x78 to 0x9F, which takes in the whole range
        // 0x80 to 0x9F where this code page differs from Latin-1. A byte's index in the field is
        // its value less 0x78.
        QCOMPARE(number.at(0x80 - 0x78), QChar(0x20AC)); // euro sign
        QCOMPARE(number.at(0x81 - 0x78), QChar(0x0081)); // undefined byte, kept
        QCOMPARE(number.at(0x9F - 0x78), QChar(0x0178)); // Y with diaeresis
        // The emergency field starts at offset 151, so its first byte is 0x5A + 151 = 0xF1 and
        // index 13, its last, is 0xFE. The mark one byte further is 0xFF.
        QCOMPARE(r2.field(F::Emergency).at(13), QChar(0x00FE));
        QCOMPARE(r2.field(F::DeleteMark), QString(QChar(0x00FF)));
        // Slots 3 and 4 are both appends: the count is 2 at first and 3 after the first write, so
        // the order of these two calls matters.
        QVERIFY(file.writeRecord(3, r1, &error));
        QVERIFY(file.writeRecord(4, r2, &error));
        QVERIFY(file.closeRecordFile(&error));
        QCOMPARE(fileBytes(kRecordFileName), low + high + low + high);
    }

    // Slot n overwrites, count + 1 appends, anything else is refused with a reason and
    // leaves the file alone.
    void slotsAndRange() {
        const QByteArray a = recordBytes(1, "11111"), b = recordBytes(2, "22222"), c = recordBytes(3, "33333");
        RecordFile file;
        QString error;
        // Nothing is open yet, so the write has to fail and the reason has to name the file.
        QVERIFY(!file.writeRecord(1, EmployeeRecord::fromBytes(a), &error));
        QVERIFY(error.contains(kRecordFileName));
        QVERIFY(file.openRecordFile(&error));
        QVERIFY(file.writeRecord(1, EmployeeRecord::fromBytes(a), &error));
        QVERIFY(file.writeRecord(2, EmployeeRecord::fromBytes(b), &error));
        QCOMPARE(int(file.count()), 2);
        // Cleared so that the check below sees the text of this refusal and not one left by the
        // write before opening.
        error.clear();
        // With two records, slot 4 would leave a hole at slot 3, and slot 0 lies before the first
        // record. Only 1 to 3 are accepted at this point.
        QVERIFY(!file.writeRecord(4, EmployeeRecord::fromBytes(c), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!file.writeRecord(0, EmployeeRecord::fromBytes(c), &error));
        QVERIFY(file.writeRecord(1, EmployeeRecord::fromBytes(c), &error));
        QCOMPARE(int(file.count()), 2);
        EmployeeRecord r;
        error.clear();
        QVERIFY(!file.readRecord(3, &r, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!file.readRecord(0, &r, &error));
        // Slot 1 was overwritten by c and slot 2 still holds b, so the refused writes to 4 and 0
        // left no bytes behind.
        QCOMPARE(fileBytes(kRecordFileName), c + b);
        QVERIFY(file.closeRecordFile(&error));
        QVERIFY(!file.readRecord(1, &r, &error));
    }

    // Appending after a record the file cuts short fills the gap with spaces, so that
    // record still reads as before (and not with a 0x00 mark that shows as marked).
    void appendAfterAShortLastRecord() {
        // One whole record and 83 bytes of a second make 249 bytes, which count as 2 records. The
        // third record belongs at byte 332, so bytes 249 to 331 have to be filled, and byte 331 is
        // the mark of record 2.
        const QByteArray old = recordBytes(1, "1") + recordBytes(2, "2").left(83);
        writeFile(kRecordFileName, old);
        RecordFile file;
        QString error;
        QVERIFY(file.openRecordFile(&error));
        QCOMPARE(int(file.count()), 2);
        EmployeeRecord before, after;
        QVERIFY(file.readRecord(2, &before, &error));
        const QByteArray third = recordBytes(3, "3");
        QVERIFY(file.writeRecord(3, EmployeeRecord::fromBytes(third), &error));
        QVERIFY(file.readRecord(2, &after, &error));
        QCOMPARE(after, before);
        QVERIFY(!after.isMarked());
        QCOMPARE(fileBytes(kRecordFileName), old + QByteArray(83, ' ') + third);
    }

    // The count is a 16-bit signed number: a full file takes no more records and a larger
    // one is refused instead of being counted wrong.
    void sixteenBitCount() {
        writeFile(kRecordFileName, QByteArray());
        // Growing the file with truncate() gives it its full length, 32767 * 166 = 5439322 bytes,
        // without writing them. The literal has to match kRecordFileName, since the system call
        // takes a plain byte string.
        QCOMPARE(::truncate("empdata.DAT", off_t(RecordFile::kMaxRecords) * 166), 0);
        RecordFile file;
        QString error;
        QVERIFY2(file.openRecordFile(&error), qPrintable(error));
        QCOMPARE(int(file.count()), 32767);
        // 32768 is count + 1 and so would be an ordinary append; only the limit refuses it. The
        // size check below shows that nothing was written before the refusal.
        QVERIFY(!file.writeRecord(32768, EmployeeRecord(), &error));
        QVERIFY(error.contains(QStringLiteral("32767")));
        QCOMPARE(QFileInfo(kRecordFileName).size(), qint64(32767) * 166);
        QVERIFY(file.closeRecordFile(&error));

        // One record more than the limit. In 16 signed bits 32768 would turn into -32768, so the
        // open has to fail and leave the object closed.
        QCOMPARE(::truncate("empdata.DAT", off_t(RecordFile::kMaxRecords + 1) * 166), 0);
        error.clear();
        QVERIFY(!file.openRecordFile(&error));
        QVERIFY(error.contains(kRecordFileName));
        QVERIFY(!file.isOpen());
    }

    void refusesWhatIsNotARegularFile_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO, which would block a plain open") << true;
        QTest::newRow("directory") << false;
    }

    // Opening a FIFO for reading waits until someone opens it for writing, so a test that hangs
    // here points at an open that blocks. Both the open and the compaction have to refuse, and the
    // object in the way must still be there with its type unchanged.
    void refusesWhatIsNotARegularFile() {
        QFETCH(bool, fifo);
        if (fifo)
            QCOMPARE(::mkfifo("empdata.DAT", 0644), 0);
        else
            QVERIFY(QDir().mkdir(kRecordFileName));
        RecordFile file;
        QString error;
        QVERIFY(!file.openRecordFile(&error));
        QVERIFY2(error.contains(kRecordFileName), qPrintable(error));
        QVERIFY(!file.isOpen());
        // Emptied so that the message checked next comes from the compaction and not from the
        // failed open.
        error.clear();
        QVERIFY(!RecordFile::compactRecordFile(&error));
        QVERIFY2(error.contains(kRecordFileName), qPrintable(error));
        // One entry means that neither call made a backup or a temporary file before it noticed
        // that the record file isn't regular.
        QCOMPARE(entries(), QStringList{kRecordFileName});
        struct stat st {};
        QCOMPARE(::stat("empdata.DAT", &st), 0);
        QVERIFY(fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
    }

    // The second argument of QByteArray(" X\0 ", 4) is needed because the text holds a zero byte,
    // where a constructor without a length would stop. The numbers in "kept" count from 1, as
    // record numbers do.
    void deletionPass_data() {
        QTest::addColumn<QByteArray>("marks"); // one mark byte per record
        QTest::addColumn<bool>("oldBackup");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("X and 0x00 dropped, order kept") << QByteArray(" X\0 ", 4) << true << QList<int>{1, 4};
        QTest::newRow("no mark: same records, backup replaced") << QByteArray("   ") << true << QList<int>{1, 2, 3};
        QTest::newRow("every record marked: empty file") << QByteArray("XX") << true << QList<int>{};
        QTest::newRow("no backup yet") << QByteArray(" X") << false << QList<int>{1};
    }

    void deletionPass() {
        QFETCH(QByteArray, marks);
        QFETCH(bool, oldBackup);
        QFETCH(QList<int>, kept);
        QByteArray old;
        // The ZIP codes fall from 90000 downwards, so the records stand in the reverse of sorted
        // order. A pass that sorted them as well would be caught by the comparison.
        for (int i = 0; i < marks.size(); ++i)
            old += recordBytes(i + 1, QStringLiteral("%1").arg(90000 - i), marks.at(i));
        writeFile(kRecordFileName, old);
        // The old backup holds a record with number 99 that occurs nowhere else, so its presence
        // afterwards would show that the backup wasn't replaced.
        if (oldBackup)
            writeFile(kRecordBackupName, recordBytes(99, "old"));

        RecordFile file;
        QString error;
        QVERIFY(file.openRecordFile(&error));
        // Any mark but a space shows as marked.
        for (int n = 1; n <= marks.size(); ++n) {
            EmployeeRecord r;
            QVERIFY(file.readRecord(n, &r, &error));
            QCOMPARE(r.isMarked(), marks.at(n - 1) != ' ');
        }
        // The compaction is static and works on the file by its name, so the open handle is closed
        // first and the file opened again afterwards to read the new count.
        QVERIFY(file.closeRecordFile(&error));

        QVERIFY2(RecordFile::compactRecordFile(&error), qPrintable(error));
        QByteArray expected;
        // For kept = {1, 4} this joins the bytes from 0 to 165 and from 498 to 663: the records
        // are copied byte for byte, with their own marks and fill.
        for (int n : kept)
            expected += old.mid((n - 1) * 166, 166);
        QCOMPARE(fileBytes(kRecordFileName), expected);
        // The backup is the file as it was before the pass, marked records included, so the
        // dropped ones can still be found there.
        QCOMPARE(fileBytes(kRecordBackupName), old);
        QCOMPARE(entries(), (QStringList{kRecordBackupName, kRecordFileName}));
        QVERIFY(file.openRecordFile(&error));
        QCOMPARE(int(file.count()), kept.size());
    }

    // The numbers in "order" are the old record numbers in their new sequence, so {2, 3, 1} puts
    // the old record 2 first.
    void sortByZip_data() {
        QTest::addColumn<QStringList>("zips");
        QTest::addColumn<QByteArray>("marks"); // empty: all unmarked
        QTest::addColumn<QByteArray>("tail");  // bytes after the last counted record
        QTest::addColumn<QList<int>>("order");
        // The fill takes part in the comparison: a blank ZIP is ten spaces and comes first, and
        // "4540 " precedes "45402" because a space is lower than the digit 2.
        QTest::newRow("five-digit, blank, four-digit")
            << QStringList{"45402", "", "4540"} << QByteArray() << QByteArray() << QList<int>{2, 3, 1};
        // At the sixth character a space (0x20) meets a hyphen (0x2D), so the bare five digits
        // come before the same digits with an extension.
        QTest::newRow("ZIP+4 after its five digits")
            << QStringList{"45402-1234", "45402", "45401-9999"} << QByteArray() << QByteArray() << QList<int>{3, 2, 1};
        QTest::newRow("equal zips keep their order") << QStringList{"54321", "12345", "54321", "12345"} << QByteArray()
                                                     << QByteArray() << QList<int>{2, 4, 1, 3};
        {
            // Long enough that an unstable sort shows: std::sort leaves equal keys in any order.
            QStringList zips;
            QList<int> order;
            // Index 0 is record 1, so odd record numbers get 22222 and even ones 11111. The
            // expected order is therefore 2, 4, ... 60 followed by 1, 3, ... 59.
            for (int i = 0; i < 60; ++i)
                zips << (i % 2 ? QStringLiteral("11111") : QStringLiteral("22222"));
            for (int i = 2; i <= 60; i += 2)
                order << i;
            for (int i = 1; i <= 60; i += 2)
                order << i;
            QTest::newRow("equal zips keep their order among many") << zips << QByteArray() << QByteArray() << order;
        }
        QTest::newRow("lowercase after uppercase")
            << QStringList{"a1", "B1", "A1"} << QByteArray() << QByteArray() << QList<int>{3, 2, 1};
        // By bytes 0x80 would come first; by code value U+20AC comes last.
        QTest::newRow("euro sign after 0xFF") << QStringList{QString::fromUtf8("€"), QString::fromUtf8("ÿ"), "z"}
                                              << QByteArray() << QByteArray() << QList<int>{3, 2, 1};
        QTest::newRow("0 records") << QStringList{} << QByteArray() << QByteArray() << QList<int>{};
        QTest::newRow("1 record") << QStringList{"99999"} << QByteArray() << QByteArray() << QList<int>{1};
        QTest::newRow("marks travel with their records")
            << QStringList{"3", "1", "2"} << QByteArray("X \0", 3) << QByteArray() << QList<int>{2, 3, 1};
        // Two records and 83 bytes are 2.5 records, which round to the even 2, so the tail is not
        // a record and takes no part in the sort. With one byte more it would count as record 3.
        QTest::newRow("bytes past the last record stay")
            << QStringList{"2", "1"} << QByteArray() << QByteArray(83, 'T') << QList<int>{2, 1};
    }

    void sortByZip() {
        QFETCH(QStringList, zips);
        QFETCH(QByteArray, marks);
        QFETCH(QByteArray, tail);
        QFETCH(QList<int>, order);
        QList<QByteArray> records;
        QByteArray old;
        for (int i = 0; i < zips.size(); ++i) {
            records << recordBytes(i + 1, zips.at(i), marks.isEmpty() ? ' ' : marks.at(i));
            old += records.last();
        }
        writeFile(kRecordFileName, old + tail);

        RecordFile file;
        QString error;
        QVERIFY(file.openRecordFile(&error));
        // Sorts while the file is open, and the same object is used afterwards without opening it
        // again.
        QVERIFY2(file.sortRecordsByZip(&error), qPrintable(error));
        QByteArray expected;
        for (int n : order)
            expected += records.at(n - 1);
        QCOMPARE(fileBytes(kRecordFileName), expected + tail);
        QCOMPARE(int(file.count()), zips.size());
        // A sort makes no backup, unlike a deletion pass, and its temporary file must be gone.
        QCOMPARE(entries(), QStringList{kRecordFileName});
        // The open file is the sorted one: the window shows record 1 next.
        if (!order.isEmpty()) {
            EmployeeRecord first;
            QVERIFY(file.readRecord(1, &first, &error));
            QCOMPARE(first.toBytes(), records.at(order.first() - 1));
        }
        QVERIFY(file.closeRecordFile(&error));
    }

    // "first" is the record number the search starts at, that record included, and "found" is the
    // number of the first match, or 0 when there is none.
    void findInField_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("tail"); // a last record the file cuts short
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("found");
        const QStringList two{"Bob Smith", "Ann Lee"};
        QTest::newRow("exact part") << two << QByteArray() << int(F::Name) << "Ann" << 1 << 2;
        QTest::newRow("case counts") << two << QByteArray() << int(F::Name) << "ann" << 1 << 0;
        QTest::newRow("a trailing space meets the fill") << two << QByteArray() << int(F::Name) << "Lee " << 1 << 2;
        QTest::newRow("30 characters, the whole field") << QStringList{"Bartholomew Fitzgerald-Kowalsk"} << QByteArray()
                                                        << int(F::Name) << "Bartholomew Fitzgerald-Kowalsk" << 1 << 1;
        // The text is the full name with a space behind it. It is longer than the field, so it
        // can't match, and cutting it to 30 characters before searching would wrongly find record
        // 1.
        QTest::newRow("31 characters never") << QStringList{"Bartholomew Fitzgerald-Kowalsk"} << QByteArray()
                                             << int(F::Name) << "Bartholomew Fitzgerald-Kowalsk " << 1 << 0;
        QTest::newRow("from a later record")
            << QStringList{"Ann A", "Bob", "Ann B"} << QByteArray() << int(F::Name) << "Ann" << 2 << 3;
        QTest::newRow("from past the end") << two << QByteArray() << int(F::Name) << "Ann" << 3 << 0;
        // "E-2" is in the number field of record 2, so a search over the whole record instead of
        // the one field would find it.
        QTest::newRow("only its own field") << two << QByteArray() << int(F::Name) << "E-2" << 1 << 0;
        QTest::newRow("a code page character") << QStringList{QString::fromUtf8("Zoë")} << QByteArray() << int(F::Name)
                                               << QString::fromUtf8("ë") << 1 << 1;
        // Written it would be '?', which the name holds; the text itself is in no record.
        QTest::newRow("outside the code page matches no '?'")
            << QStringList{"Who?"} << QByteArray() << int(F::Name) << QString::fromUtf8("WhoĀ") << 1 << 0;
        // 100 bytes of record 2: its emergency number (151..164) is missing and reads as spaces.
        QTest::newRow("a record cut short reads filled up")
            << QStringList{"Ann"} << QByteArray(100, 'Z') << int(F::Emergency) << "  " << 1 << 2;
        QStringList many;
        // Record 1025 follows the first 1024 and record 1030 holds the same name. A search from 1
        // has to stop at the first of them, and one from 1026 has to pass over it and still report
        // the number counted from the start of the file.
        for (int n = 1; n <= 1030; ++n)
            many << ((n == 1025 || n == 1030) ? QStringLiteral("Needle") : QStringLiteral("Hay %1").arg(n));
        QTest::newRow("in the second block") << many << QByteArray() << int(F::Name) << "Needle" << 1 << 1025;
        QTest::newRow("past the first block's end") << many << QByteArray() << int(F::Name) << "Needle" << 1026 << 1030;
    }

    void findInField() {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, tail);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(int, found);
        QByteArray bytes;
        for (int i = 0; i < names.size(); ++i) {
            // Only the name comes from the row; the other fields keep the values recordBytes()
            // gave them, which the rows for the number and the emergency field build on.
            EmployeeRecord r = EmployeeRecord::fromBytes(recordBytes(i + 1, QStringLiteral("1")));
            r.setField(F::Name, names.at(i));
            bytes += r.toBytes();
        }
        writeFile(kRecordFileName, bytes + tail);
        RecordFile file;
        QString error;
        QVERIFY(file.openRecordFile(&error));
        // Starts at a value no row expects, so a result of 0 has to be written by the search
        // itself.
        int at = -1;
        QVERIFY2(file.findInField(F(field), text, first, &at, &error), qPrintable(error));
        QCOMPARE(at, found);
        QVERIFY(file.closeRecordFile(&error));
        // On a closed file the call returns false with a reason. A text that isn't found is
        // different: the call returns true and sets the number to 0.
        QVERIFY(!file.findInField(F(field), text, first, &at, &error));
        QVERIFY(error.contains(kRecordFileName));
    }

    void failureLeavesTheFileWhole_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("deletion pass, backup copy cut short") << "pass";
        QTest::newRow("sort, new file cut short") << "sort";
        QTest::newRow("append cut short") << "append";
    }

    // The disk runs out part-way: the record file keeps every byte it had, the old backup
    // stays, no temporary file is left behind, and the reason comes back.
    void failureLeavesTheFileWhole() {
        QFETCH(QString, action);
        // Three records make 498 bytes. Their ZIP codes are in falling order and the second is
        // marked, so both the sort and the pass would change the file if they got through.
        const QByteArray old = recordBytes(1, "3") + recordBytes(2, "2", 'X') + recordBytes(3, "1");
        const QByteArray oldBackup = recordBytes(9, "9");
        writeFile(kRecordFileName, old);
        writeFile(kRecordBackupName, oldBackup);
        RecordFile file;
        QString error;
        QVERIFY(file.openRecordFile(&error));
        // Starts as true, so the check after the branches fails if the operation didn't report its
        // failure.
        bool ok = true;
        if (action == QLatin1String("pass")) {
            QVERIFY(file.closeRecordFile(&error));
            // Room for the two kept records (332 bytes) but not for the whole backup (498).
            withFileSizeLimit(400, [&] { ok = RecordFile::compactRecordFile(&error); });
        } else if (action == QLatin1String("sort")) {
            // The sorted copy needs all 498 bytes and hits the limit at 400. The same open object
            // must then still read the old record 1, so the file in use may be swapped only once
            // the new one is complete.
            withFileSizeLimit(400, [&] { ok = file.sortRecordsByZip(&error); });
            EmployeeRecord first;
            // Uses the same error string as the sort, so the checks on its text below rely on a
            // successful read leaving it unchanged.
            QVERIFY(file.readRecord(1, &first, &error));
            QCOMPARE(first.toBytes(), old.left(166));
        } else {
            // The limit is 508 bytes, which lets 10 of the 166 new bytes through. The append has
            // to take those 10 back, or the file would no longer equal its old content, and the
            // count has to stay at 3.
            withFileSizeLimit(old.size() + 10, [&] {
                ok = file.writeRecord(4, EmployeeRecord::fromBytes(recordBytes(4, "4")), &error);
            });
            QCOMPARE(int(file.count()), 3);
        }
        QVERIFY(!ok);
        // EFBIG is what a write past the process's file size limit reports. Its text must reach
        // the message, along with the name of a file; "empdata." matches both the record file and
        // the backup.
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("empdata.")), qPrintable(error));
        QCOMPARE(fileBytes(kRecordFileName), old);
        QCOMPARE(fileBytes(kRecordBackupName), oldBackup);
        QCOMPARE(entries(), (QStringList{kRecordBackupName, kRecordFileName}));
    }

    // Under a mask that takes nothing away, so the modes seen are the ones the code sets.
    void modes_data() {
        QTest::addColumn<QString>("action"); // "open", "sort" or "pass"
        QTest::addColumn<int>("recordMode"); // before; -1: no file
        QTest::addColumn<int>("backupMode"); // before; -1: no file
        QTest::addColumn<int>("recordAfter");
        QTest::addColumn<int>("backupAfter");
        QTest::newRow("opening makes a missing file private") << "open" << -1 << -1 << 0600 << -1;
        QTest::newRow("opening leaves a shared file as it is") << "open" << 0644 << -1 << 0644 << -1;
        QTest::newRow("a sort keeps a shared file shared") << "sort" << 0640 << -1 << 0640 << -1;
        QTest::newRow("a sort keeps a private file private") << "sort" << 0600 << -1 << 0600 << -1;
        QTest::newRow("the first backup is private") << "pass" << 0644 << -1 << 0644 << 0600;
        QTest::newRow("a backup replaced keeps its mode") << "pass" << 0600 << 0640 << 0600 << 0640;
    }

    void modes() {
        QFETCH(QString, action);
        QFETCH(int, recordMode);
        QFETCH(int, backupMode);
        QFETCH(int, recordAfter);
        QFETCH(int, backupAfter);
        // The mask belongs to the whole process, so the guard puts it back even when a failed
        // check returns early. Without that, files made by later tests would get other modes.
        const mode_t oldMask = ::umask(0);
        const auto restore = qScopeGuard([oldMask] { ::umask(oldMask); });
        if (recordMode >= 0) {
            // The ZIP codes are out of order and the second record is marked, so a sort as well as
            // a pass has something to do and has to put a new file in place, where the mode could
            // get lost.
            writeFile(kRecordFileName, recordBytes(1, "2") + recordBytes(2, "1", 'X'));
            // chmod() sets the mode exactly, whatever mode QFile created the file with.
            QCOMPARE(::chmod(QFile::encodeName(kRecordFileName).constData(), mode_t(recordMode)), 0);
        }
        if (backupMode >= 0) {
            writeFile(kRecordBackupName, recordBytes(9, "9"));
            QCOMPARE(::chmod(QFile::encodeName(kRecordBackupName).constData(), mode_t(backupMode)), 0);
        }
        RecordFile file;
        QString error;
        QVERIFY2(file.openRecordFile(&error), qPrintable(error));
        // The sort needs the open file and the pass comes after the close, so the two actions
        // stand on either side of closeRecordFile(). The "open" action does neither.
        if (action == QLatin1String("sort"))
            QVERIFY2(file.sortRecordsByZip(&error), qPrintable(error));
        QVERIFY(file.closeRecordFile(&error));
        if (action == QLatin1String("pass"))
            QVERIFY2(RecordFile::compactRecordFile(&error), qPrintable(error));
        QCOMPARE(modeOf(kRecordFileName), recordAfter);
        // For "open" and "sort" the expected value is -1: neither may create a backup.
        QCOMPARE(modeOf(kRecordBackupName), backupAfter);
    }

    // The link stays, the file it points to is replaced, and the temporary file was made
    // beside that file (a rename cannot cross file systems) and is gone.
    void replacesWhatALinkPointsTo_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("backupLink"); // empdata.BAK a link into the same folder too
        QTest::newRow("sort") << "sort" << false;
        QTest::newRow("deletion pass") << "pass" << false;
        QTest::newRow("deletion pass, the backup a link as well") << "pass" << true;
    }

    void replacesWhatALinkPointsTo() {
        QFETCH(QString, action);
        QFETCH(bool, backupLink);
        const QByteArray old = recordBytes(1, "3") + recordBytes(2, "2", 'X') + recordBytes(3, "1");
        QVERIFY(QDir().mkdir(kElsewhere));
        // Removes the folder on an early return too, so it doesn't stay behind if this is the last
        // test to run.
        const auto clean = qScopeGuard([] { QDir(kElsewhere).removeRecursively(); });
        writeFile(kElsewhere + QStringLiteral("/records.dat"), old);
        // A relative target is resolved from the folder the link is in, here the working
        // directory, and not from the folder of the file it names.
        QCOMPARE(::symlink("elsewhere/records.dat", "empdata.DAT"), 0);
        if (backupLink) {
            writeFile(kElsewhere + QStringLiteral("/backup.dat"), recordBytes(9, "9"));
            // An absolute target, the other form a link comes in.
            const QByteArray target =
                QFile::encodeName(QDir(kElsewhere).absoluteFilePath(QStringLiteral("backup.dat")));
            QCOMPARE(::symlink(target.constData(), "empdata.BAK"), 0);
        }

        RecordFile file;
        QString error;
        QVERIFY(file.openRecordFile(&error));
        if (action == QLatin1String("sort"))
            QVERIFY2(file.sortRecordsByZip(&error), qPrintable(error));
        QVERIFY(file.closeRecordFile(&error));
        if (action == QLatin1String("pass"))
            QVERIFY2(RecordFile::compactRecordFile(&error), qPrintable(error));

        QCOMPARE(QFileInfo(kRecordFileName).symLinkTarget(), QDir(kElsewhere).absoluteFilePath("records.dat"));
        // The ZIP codes are 3, 2, 1, so the sort reverses the three records, taking the bytes from
        // 332, 166 and 0. The pass leaves out the marked second record and joins the first and
        // third.
        const QByteArray expected = action == QLatin1String("sort")
                                        ? old.mid(332, 166) + old.mid(166, 166) + old.left(166)
                                        : old.left(166) + old.mid(332, 166);
        QCOMPARE(fileBytes(kElsewhere + QStringLiteral("/records.dat")), expected);
        QStringList elsewhere{QStringLiteral("records.dat")};
        if (action == QLatin1String("pass")) {
            QCOMPARE(fileBytes(kRecordBackupName), old);
            // A backup that was a link stays one, and its content is read through it. Without a
            // link the backup is a regular file in the working directory, not beside the file that
            // the record link points to.
            QCOMPARE(QFileInfo(kRecordBackupName).isSymLink(), backupLink);
            if (backupLink)
                elsewhere.prepend(QStringLiteral("backup.dat"));
        }
        QCOMPARE(QDir(kElsewhere)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 elsewhere);
        QCOMPARE(entries(), (action == QLatin1String("pass") ? QStringList{kRecordBackupName, kRecordFileName}
                                                             : QStringList{kRecordFileName}));
    }

    // The Go to answer as a record number; the window refuses anything outside 1..count.
    void recordNumberOf_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("fits"); // false: too large to hold
        QTest::addColumn<qint64>("number");
        QTest::newRow("plain") << "7" << true << qint64(7);
        QTest::newRow("beyond a count") << "13" << true << qint64(13);
        QTest::newRow("0") << "0" << true << qint64(0);
        QTest::newRow("negative") << "-3" << true << qint64(-3);
        QTest::newRow("minus zero") << "-0" << true << qint64(0);
        QTest::newRow("a word") << "seven" << true << qint64(0);
        QTest::newRow("empty") << "" << true << qint64(0);
        QTest::newRow("only blanks") << "  " << true << qint64(0);
        QTest::newRow("a sign alone") << "+" << true << qint64(0);
        QTest::newRow("two signs") << "--5" << true << qint64(0);
        QTest::newRow("a letter first") << "x5" << true << qint64(0);
        QTest::newRow("leading numeric part") << "6th" << true << qint64(6);
        QTest::newRow("comma ends the number") << "1,5" << true << qint64(1);
        // Reading stops at the second point, leaving 1.5, which rounds to the even 2.
        QTest::newRow("second point ends it") << "1.5.9" << true << qint64(2);
        QTest::newRow("blanks inside") << " 1 2" << true << qint64(12);
        QTest::newRow("tab and line end") << "\t4\n" << true << qint64(4);
        QTest::newRow("sign and blanks") << "+ 7" << true << qint64(7);
        QTest::newRow("minus and blanks") << "- 7" << true << qint64(-7);
        // Blanks are dropped before the digits are read, so this is 2.51 and lies above the half.
        // Stopping at the blank would leave 2.5 and give 2.
        QTest::newRow("blank inside the fraction") << "2.5 1" << true << qint64(3);
        QTest::newRow("2.5, half to even") << "2.5" << true << qint64(2);
        QTest::newRow("3.5, half to even") << "3.5" << true << qint64(4);
        QTest::newRow("-3.5, half to even") << "-3.5" << true << qint64(-4);
        QTest::newRow("2.50000 still a half") << "2.50000" << true << qint64(2);
        // The rounding has to look at all digits of the fraction: a nonzero digit far behind the 5
        // turns a half into more than a half.
        QTest::newRow("2.500001 above the half") << "2.500001" << true << qint64(3);
        QTest::newRow("2.4999 below the half") << "2.4999" << true << qint64(2);
        QTest::newRow("0.5 is 0") << "0.5" << true << qint64(0);
        QTest::newRow("fraction alone") << ".6" << true << qint64(1);
        QTest::newRow("point without a fraction") << "3." << true << qint64(3);
        // Leading zeros don't count towards the limit of eighteen digits; otherwise this text
        // would be refused as too large.
        QTest::newRow("leading zeros") << "0000000000000000000000011" << true << qint64(11);
        QTest::newRow("eighteen digits") << "999999999999999999" << true << qint64(999999999999999999);
        // The limit applies to the digits as typed, before rounding. This one has eighteen and
        // rounds up to a value of nineteen digits, which is accepted, while the same value typed
        // out in the next row is refused although a qint64 could hold it.
        QTest::newRow("eighteen digits rounded up") << "999999999999999999.5" << true << qint64(1000000000000000000);
        QTest::newRow("nineteen digits") << "1000000000000000000" << false << qint64(0);
        QTest::newRow("twenty digits") << "12345678901234567890" << false << qint64(0);
        QTest::newRow("huge negative") << "-99999999999999999999" << false << qint64(0);
        // Only the digits 0 to 9 make a number.
        QTest::newRow("full-width digit") << QStringLiteral("\uFF15") << true << qint64(0);
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << true << qint64(0);
        QTest::newRow("superscript two") << QStringLiteral("\u00B2") << true << qint64(0);
    }

    void recordNumberOf() {
        QFETCH(QString, answer);
        QFETCH(bool, fits);
        QFETCH(qint64, number);
        // The leading :: is needed: this slot has the same name, and inside the class the plain
        // name would find the slot instead of the free function.
        const std::optional<qint64> n = ::recordNumberOf(answer);
        QCOMPARE(n.has_value(), fits);
        // The number is compared only when there is one, since reading an empty optional is
        // undefined. The 0 in the rows that don't fit is a filler.
        if (fits)
            QCOMPARE(*n, number);
    }

    // What a sort or a deletion pass killed part-way leaves is removed at start-up; only
    // regular files go, and the record file and its backup stay as they are.
    void removeStaleTemporaries_data() {
        QTest::addColumn<QString>("kind"); // of what lies under the temporary names
        QTest::addColumn<QStringList>("left");
        const QStringList files{kRecordBackupName, kRecordFileName};
        QTest::newRow("regular files") << "file" << files;
        QTest::newRow("links to a file") << "link"
                                         << QStringList{"empdata.BAK", "empdata.BAK.tmp", "empdata.DAT",
                                                        "empdata.DAT.tmp", "empdata.target"};
        QTest::newRow("directories") << "dir"
                                     << QStringList{"empdata.BAK", "empdata.BAK.tmp", "empdata.DAT", "empdata.DAT.tmp"};
        QTest::newRow("beside the file a link points to") << "beside" << QStringList{"empdata.BAK", "empdata.DAT"};
    }

    void removeStaleTemporaries() {
        QFETCH(QString, kind);
        QFETCH(QStringList, left);
        const QByteArray records = recordBytes(1, "1");
        const QByteArray backup = recordBytes(2, "2");
        writeFile(kRecordBackupName, backup);
        // rmdir() removes only empty directories, so this clears what the "dir" row makes and does
        // nothing in the others.
        const auto clean = qScopeGuard([] {
            QDir().rmdir(QStringLiteral("empdata.DAT.tmp"));
            QDir().rmdir(QStringLiteral("empdata.BAK.tmp"));
        });
        if (kind == QLatin1String("beside")) {
            QVERIFY(QDir().mkdir(kElsewhere));
            writeFile(kElsewhere + QStringLiteral("/records.dat"), records);
            writeFile(kElsewhere + QStringLiteral("/records.dat.tmp"), "half");
            // What a killed sort of this version leaves: its process is gone.
            const pid_t ended = ::fork();
            if (ended == 0)
                ::_exit(0);
            // Until it is waited for, an ended child still holds its process number and would look
            // alive to a check by number.
            QCOMPARE(::waitpid(ended, nullptr, 0), ended);
            writeFile(kElsewhere + QStringLiteral("/records.dat.new-%1-0").arg(ended), "half");
            // The record file is now a link, so its temporary files are looked for in the folder
            // of its target, under the target's name.
            QCOMPARE(::symlink("elsewhere/records.dat", "empdata.DAT"), 0);
        } else {
            writeFile(kRecordFileName, records);
        }
        // The "beside" row matches none of the branches, so no temporary file is made in the
        // working directory for it.
        for (const char* name : {"empdata.DAT.tmp", "empdata.BAK.tmp"}) {
            if (kind == QLatin1String("file")) {
                writeFile(QString::fromLatin1(name), "half");
            } else if (kind == QLatin1String("link")) {
                // Written in both rounds with the same content; both links point to this one file.
                // Its name begins with "empdata", so it shows up in entries() and init() removes
                // it.
                writeFile(QStringLiteral("empdata.target"), "someone's");
                QCOMPARE(::symlink("empdata.target", name), 0);
            } else if (kind == QLatin1String("dir")) {
                QVERIFY(QDir().mkdir(QString::fromLatin1(name)));
            }
        }

        // Static and called with no RecordFile open, as at start-up before the record file is
        // opened.
        RecordFile::removeStaleTemporaries();

        QCOMPARE(entries(), left);
        // In the "beside" row this reads through the link, so it also shows that the link and its
        // target survived.
        QCOMPARE(fileBytes(kRecordFileName), records);
        QCOMPARE(fileBytes(kRecordBackupName), backup);
        // Removing a temporary name must not reach through the link and empty or change the file
        // behind it.
        if (kind == QLatin1String("link"))
            QCOMPARE(fileBytes(QStringLiteral("empdata.target")), QByteArray("someone's"));
        // Both leftovers, the one ending in .tmp and the one carrying the process number, have to
        // be gone from the target's folder.
        if (kind == QLatin1String("beside"))
            QCOMPARE(QDir(kElsewhere).entryList(QDir::Files), QStringList{"records.dat"});
    }
};

// Makes a main() with a QCoreApplication, so the tests run without a display. The moc output is
// included after it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(RecordFileTest)
#include "tst_record_file.moc"
