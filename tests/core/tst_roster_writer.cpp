/*
 * Checks the search for a free card, the writing of a name into a card's file and the removal of a
 * card. Each test lays out files in an emptied working directory, calls the writer, and compares
 * the state of the whole directory with what it should be, so that a leftover or a changed
 * neighbour is noticed as well as a wrong result. The roster reader comes in once, to show that
 * what is written can be read back.
 */
#include "core/CardRoster.h"
#include "core/RosterFile.h"
#include "core/RosterWriter.h"
#include "tests/support/DirectoryState.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <QScopeGuard>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A failed check here returns from this helper only, not from the test that called it, though the
// test is still marked as failed. The file is flushed and closed when the helper ends.
void put(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestRosterWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this before each test function and again before each data row, so no row sees the
    // files of the one before.
    void init() { clearDirectory(); }

    void firstFreeCard_data() {
        QTest::addColumn<QStringList>("layout"); // per card: "" none, "name", "empty", "dir", "fifo"
        QTest::addColumn<int>("free");
        const QStringList none(10, QString());
        QStringList gap = none;
        // Index 0 stands for card 1, so indexes 0, 1 and 3 are cards 1, 2 and 4, and the first gap
        // is card 3.
        gap[0] = gap[1] = gap[3] = QStringLiteral("name");
        QTest::newRow("1, 2 and 4 taken") << gap << 3;
        QTest::newRow("none taken") << none << 1;
        // 0 is the answer for a full roster; it cannot be mistaken for a card, since cards count
        // from 1.
        QTest::newRow("all ten taken") << QStringList(10, QStringLiteral("name")) << 0;
        QStringList tenFree(10, QStringLiteral("name"));
        tenFree[9].clear();
        QTest::newRow("only 10 free") << tenFree << 10;
        QStringList empty = none;
        empty[0] = QStringLiteral("empty");
        // A file of no bytes holds no name but still occupies its card, so the search goes on to
        // card 2.
        QTest::newRow("an empty file is taken") << empty << 2;
        // What the clock cannot read is a free card to it; adding must agree.
        QStringList dir = none;
        dir[0] = QStringLiteral("dir");
        QTest::newRow("a directory is free") << dir << 1;
        QStringList fifo = none;
        fifo[0] = QStringLiteral("fifo");
        QTest::newRow("a FIFO is free") << fifo << 1;
    }

    void firstFreeCard() {
        QFETCH(QStringList, layout);
        QFETCH(int, free);
        // Each layout has ten entries, one per card, so the rows must grow along with kCards.
        for (int n = 1; n <= CardRoster::kCards; ++n) {
            const QString file = rosterFileName(n);
            const QString& kind = layout[n - 1];
            if (kind == QLatin1String("name"))
                put(file, "Worker\r\n");
            else if (kind == QLatin1String("empty"))
                put(file, QByteArray());
            else if (kind == QLatin1String("dir"))
                QVERIFY(QDir().mkdir(file));
            else if (kind == QLatin1String("fifo"))
                QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
        }
        // The search must only look: the directory is recorded before it and has to be the same
        // afterwards.
        const QStringList before = directoryState();
        QCOMPARE(RosterWriter::firstFreeCard(), free);
        QCOMPARE(directoryState(), before);
    }

    void writeName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a first name") << "Ann" << QByteArray("Ann\r\n");
        // Names are not trimmed on writing. The reader drops unquoted outer spaces, so a file with
        // only spaces gives it no field.
        QTest::newRow("spaces, as typed") << "   " << QByteArray("   \r\n");
        QTest::newRow("spaces around a name kept") << " Ann Lee " << QByteArray(" Ann Lee \r\n");
        // Nothing is quoted or escaped for the user. Typed quotes reach the file, where the reader
        // takes them as a quoted field and keeps the comma inside the name.
        QTest::newRow("comma and quotes kept") << "\"Lee, Ann\"" << QByteArray("\"Lee, Ann\"\r\n");
        // The letter and the euro sign have bytes in Windows-1252, 0xEB and 0x80; the omega has
        // none and turns into a question mark.
        QTest::newRow("Windows-1252, ? for what it lacks")
            << QString::fromUtf8("Zoë €Ω") << QByteArray("Zo\xEB \x80?\r\n");
        // A pasted line break would put a second line, a second name, into the file.
        QTest::newRow("LF") << "Ann\nLee" << QByteArray("Ann Lee\r\n");
        QTest::newRow("CR LF is one break") << "Ann\r\nLee" << QByteArray("Ann Lee\r\n");
        // Each break becomes one space: one for the first CR, two for the LF and the CR between
        // the names, one for the CR at the end.
        QTest::newRow("lone CR, and LF CR is two") << "\rAnn\n\rLee\r" << QByteArray(" Ann  Lee \r\n");
        QTest::newRow("VT, FF, NEL, line and paragraph separators")
            << QString::fromUtf8("A\vB\fC\u0085D\u2028E\u2029F") << QByteArray("A B C D E F\r\n");
        // A name that is nothing but a break is still written, as a single space.
        QTest::newRow("only a line break") << "\r\n" << QByteArray(" \r\n");
        QTest::newRow("a tab stays") << "Ann\tLee" << QByteArray("Ann\tLee\r\n");
    }

    void writeName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        // A neighbouring card is there to show that writing card 3 leaves it alone.
        put(rosterFileName(1), "Other\r\n");
        QString error;
        QVERIFY2(RosterWriter::writeName(3, name, &error), qPrintable(error));
        // Latin-1 turns each expected byte into the character of the same value, so 0xEB or 0x80
        // can be compared as text.
        QCOMPARE(directoryState(), (QStringList{QStringLiteral("Emplee1.dat=Other\r\n"),
                                                QStringLiteral("Emplee3.dat=") + QString::fromLatin1(bytes)}));
    }

    // A failed write leaves no file, no part of one and no temporary file; what was in
    // the card's place stays there under its name.
    void failedWriteLeavesNothing_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("error");
        QTest::newRow("a directory in the file's place") << "dir"
                                                         << "Is a directory";
        // Unlike the other reasons, which are the system's own error texts, this wording belongs
        // to the program.
        QTest::newRow("a FIFO in the file's place") << "fifo"
                                                    << "not a regular file";
        QTest::newRow("a file no one may write (mode 000)") << "000"
                                                            << "Permission denied";
        QTest::newRow("a read-only file (mode 444)") << "0444"
                                                     << "Permission denied";
        QTest::newRow("the disk fills part-way") << "full"
                                                 << "File too large";
    }

    void failedWriteLeavesNothing() {
        QFETCH(QString, fixture);
        QFETCH(QString, error);
        put(rosterFileName(1), "Other\r\n");
        const QByteArray second = QFile::encodeName(rosterFileName(2));
        if (fixture == QLatin1String("dir"))
            QVERIFY(QDir().mkdir(rosterFileName(2)));
        else if (fixture == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(second.constData(), 0644), 0);
        else if (fixture.startsWith(u'0')) {
            put(rosterFileName(2), "Bob\r\n");
            QCOMPARE(::chmod(second.constData(), mode_t(fixture.toInt(nullptr, 8))), 0);
        }
        const QStringList before = directoryState();
        QString reason;
        // Starts as true, so a fixture that never reaches the writer fails the test.
        bool written = true;
        if (fixture == QLatin1String("full")) {
            FileSizeLimit limit(8);
            QVERIFY(limit.isSet());
            // 40 characters and the CR LF make 42 bytes, well past the limit of 8, so the write
            // breaks off in the middle.
            written = RosterWriter::writeName(2, QString(40, u'x'), &reason);
        } else if (fixture.startsWith(u'0')) {
            // The superuser is not held back by file modes, so this write is made as an ordinary
            // user. The outcome is optional and must be checked before it is used.
            const std::optional<StepAsUser> step =
                asOrdinaryUser([](QString* why) { return RosterWriter::writeName(2, QStringLiteral("Ann"), why); });
            QVERIFY(step);
            written = step->done;
            reason = step->reason;
        } else {
            written = RosterWriter::writeName(2, QStringLiteral("Ann"), &reason);
        }
        QVERIFY(!written);
        QCOMPARE(reason, error);
        // Covers all three promises at once: no new file, no temporary one, and the old entry
        // unchanged under its name.
        QCOMPARE(directoryState(), before);
    }

    // Read back the way the clock reads it: a long name is the card's one field.
    void aLongNameReadsBackWhole() {
        // With its CR LF this name fills the reader's cap exactly, so it is the longest whose
        // whole line is still read.
        const QString name = QString(RosterFile::kMaxRead - 2, u'x');
        QString error;
        QVERIFY2(RosterWriter::writeName(1, name, &error), qPrintable(error));
        QCOMPARE(RosterFile::read(rosterFileName(1)).fields, QStringList{name});
    }

    void removeCard() {
        put(rosterFileName(3), "Cat\r\n");
        put(rosterFileName(4), "Dan\r\n");
        QString error;
        QVERIFY2(RosterWriter::removeCard(3, &error), qPrintable(error));
        QCOMPARE(directoryState(), QStringList{QStringLiteral("Emplee4.dat=Dan\r\n")});
        // The card is gone by now, so a second removal must fail with the system's reason and
        // still not touch card 4.
        QVERIFY(!RosterWriter::removeCard(3, &error));
        QCOMPARE(error, QStringLiteral("No such file or directory"));
        QCOMPARE(directoryState(), QStringList{QStringLiteral("Emplee4.dat=Dan\r\n")});
    }
};

QTEST_GUILESS_MAIN(TestRosterWriter)
#include "tst_roster_writer.moc"
