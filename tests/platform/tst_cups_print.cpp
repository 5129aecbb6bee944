#include "core/TimeLog.h"
#include "platform/QtPrinter.h"
#include "tests/platform/PdfReadBack.h"
#include "tests/support/PrivateCupsd.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QTime>

// Real printing through CUPS: tests/support/private-cupsd.sh runs this test inside a
// CUPS server of its own, whose default queue keeps every job's document as a file.
class TestCupsPrint : public QObject {
    Q_OBJECT

private:
    QString m_script;
    QDir m_jobs;
    QDir m_otherJobs;

    // Changes or waits on the private server; a step that does not work fails the test.
    bool cupsd(const QString& command) { return privateCupsdStep(m_script, command); }

    static QStringList jobsIn(const QDir& dir) { return dir.entryList({QStringLiteral("job-*")}, QDir::Files); }

    // The jobs the server still holds, as lpstat lists them.
    static QString queued() {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        if (!lpstat.waitForFinished(10000) || lpstat.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("<lpstat failed>");
        return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
    }

    // A log as the console shows it: its name directly followed by its first line,
    // then one punch per line, each numbered in its name so the order can be read back.
    static QStringList punchLines(int count) {
        QStringList lines;
        for (int n = 1; n <= count; ++n) {
            const QTime time = QTime(7, 0).addSecs(n * 97);
            lines << punchLineText(QStringLiteral("Worker %1").arg(n, 3, 10, QLatin1Char('0')), n % 2 == 1,
                                   time.toString(QStringLiteral("h:mm:ss AP")), QStringLiteral("3/14/98"));
        }
        lines.first().prepend(kTimeLogName);
        return lines;
    }

private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        m_script = qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/support/private-cupsd.sh");
        QVERIFY2(qEnvironmentVariableIsSet("CUPS_SERVER") && qEnvironmentVariableIsSet("QUORVEL_CUPS_JOBS"),
                 "run this test through tests/support/private-cupsd.sh run");
        m_jobs.setPath(qEnvironmentVariable("QUORVEL_CUPS_JOBS"));
        m_otherJobs.setPath(qEnvironmentVariable("QUORVEL_CUPS_OTHER_JOBS"));
    }

    // Every test starts with both queues ready, ours the default, and no job anywhere.
    void init() {
        QVERIFY(cupsd(QStringLiteral("restore")));
        for (QDir* dir : {&m_jobs, &m_otherJobs}) {
            for (const QString& job : jobsIn(*dir))
                QVERIFY(dir->remove(job));
        }
    }

    void aLongLogIsOneJobOfSeveralPagesInOrder() {
        const QStringList lines = punchLines(200);

        QString error;
        QVERIFY2(QtPrinter().printText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &error),
                 qPrintable(error));

        QVERIFY(cupsd(QStringLiteral("wait-idle")));
        const QStringList jobs = jobsIn(m_jobs);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobsIn(m_otherJobs), QStringList());
        const QString job = m_jobs.filePath(jobs.first());
        const int pages = pdftext::pageCount(job);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

        // The test printer's default paper is Legal and its printable area leaves 18 pt
        // at the sides and 36 pt at the top and the bottom; Qt on its own would print
        // on A4 with 10 pt margins.
        const QList<pdftext::Page> boxes = pdftext::wordBoxes(job);
        QCOMPARE(boxes.size(), pages);
        for (const pdftext::Page& page : boxes) {
            QCOMPARE(page.width, 612.0);
            QCOMPARE(page.height, 1008.0);
            QVERIFY(!page.words.isEmpty());
            double left = page.width, top = page.height, right = 0, bottom = 0;
            for (const pdftext::Word& word : page.words) {
                left = qMin(left, word.left);
                top = qMin(top, word.top);
                right = qMax(right, word.right);
                bottom = qMax(bottom, word.bottom);
            }
            QVERIFY2(qAbs(left - 18) <= 1 && qAbs(top - 36) <= 1 && right <= 612 - 18 && bottom <= 1008 - 36,
                     qPrintable(
                         QStringLiteral("words from (%1, %2) to (%3, %4)").arg(left).arg(top).arg(right).arg(bottom)));
        }

        const QList<QStringList> text = pdftext::pagesOf(job);
        QCOMPARE(text.size(), pages);
        QStringList printed;
        for (const QStringList& page : text) {
            for (const QString& line : page)
                printed << line.simplified();
        }
        QStringList expected;
        for (const QString& line : lines)
            expected << line.simplified();
        QCOMPARE(printed, expected);
    }

    // What the user is told to check ("online, and has paper") must also be what
    // printText reports, and a refused print must leave no job behind that would
    // come out later, next to the one the user prints again.
    void failsWhenTheDefaultQueueCannotPrint_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reason"); // how it begins; CUPS's own words may follow
        QTest::newRow("stopped") << QStringLiteral("disable") << QStringLiteral("the printer is stopped");
        QTest::newRow("rejecting jobs") << QStringLiteral("reject")
                                        << QStringLiteral("the printer is not accepting jobs");
        QTest::newRow("ready, but refusing the job when it comes")
            << QStringLiteral("refuse-pdf") << QStringLiteral("the printer did not take the job (");
        QTest::newRow("no default printer, another one there")
            << QStringLiteral("no-default") << QStringLiteral("no default printer (");
    }

    void failsWhenTheDefaultQueueCannotPrint() {
        QFETCH(QString, command);
        QFETCH(QString, reason);
        QVERIFY(cupsd(command));

        QString error;
        QVERIFY(!QtPrinter().printText(punchLines(3).join(QStringLiteral("\r\n")), &error));
        QVERIFY2(error.startsWith(reason), qPrintable(error));

        QCOMPARE(queued(), QString());
        QCOMPARE(jobsIn(m_jobs), QStringList());
        QCOMPARE(jobsIn(m_otherJobs), QStringList());
    }

    // A failure is not remembered: once the queue is back, printing works.
    void printsAgainOnceTheQueueIsBack() {
        QVERIFY(cupsd(QStringLiteral("disable")));
        QVERIFY(!QtPrinter().printText(kTimeLogName, nullptr));
        QVERIFY(cupsd(QStringLiteral("enable")));

        QString error;
        QVERIFY2(QtPrinter().printText(kTimeLogName, &error), qPrintable(error));

        QVERIFY(cupsd(QStringLiteral("wait-idle")));
        const QStringList jobs = jobsIn(m_jobs);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(pdftext::pagesOf(m_jobs.filePath(jobs.first())), QList<QStringList>{{kTimeLogName}});
    }
};

QTEST_MAIN(TestCupsPrint)

#include "tst_cups_print.moc"
