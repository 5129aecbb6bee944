#include "platform/QtPrinter.h"
#include "tests/platform/PdfReadBack.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

// Printing goes to a PDF in the test's own working directory and is read back with
// poppler's pdftotext and pdfinfo.
class TestPrinter : public QObject {
    Q_OBJECT

private:
    // Qt's default margins are the same on all four sides; every line starts at the
    // left one.
    static double marginOf(const pdftext::Page& page) {
        double left = page.height;
        for (const pdftext::Word& word : page.words)
            left = qMin(left, word.left);
        return left;
    }

    // Every page starts with a line right at its top margin, and no line runs into the
    // bottom margin or off the page.
    static bool withinTheMargins(const QString& pdf) {
        const QList<pdftext::Page> pages = pdftext::wordBoxes(pdf);
        for (const pdftext::Page& page : pages) {
            const double margin = marginOf(page);
            double top = page.height;
            for (const pdftext::Word& word : page.words) {
                top = qMin(top, word.top);
                if (word.bottom > page.height - margin + 1.0) {
                    qWarning("a word ends at %.1f pt on a %.1f pt page", word.bottom, page.height);
                    return false;
                }
            }
            if (qAbs(top - margin) > 1.0) {
                qWarning("a page starts %.1f pt from its top, its margin is %.1f pt", top, margin);
                return false;
            }
        }
        return !pages.isEmpty();
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void linesComeOutInOrder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QString first = QStringLiteral("time1.datFred >> Clocked in at  9:05:07 AM On ->    3/14/1998");
        const QString second = QStringLiteral("Fred >> Clocked out at  5:00:00 PM On ->    3/14/1998");
        QTest::newRow("CR LF, an empty line kept")
            << first + QStringLiteral("\r\n\r\n") + second + QStringLiteral("\r\n")
            << QStringList{first, QString(), second};
        QTest::newRow("LF alone") << QStringLiteral("one\ntwo\n") << QStringList{"one", "two"};
        QTest::newRow("no line end after the last line") << QStringLiteral("one\r\ntwo") << QStringList{"one", "two"};
        QTest::newRow("a lone line") << QStringLiteral("time1.dat") << QStringList{"time1.dat"};
    }

    void linesComeOutInOrder() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const QString pdf = QDir::current().filePath(QStringLiteral("out.pdf"));
        QFile::remove(pdf);

        QString error;
        QVERIFY2(QtPrinter(pdf).printText(text, &error), qPrintable(error));

        QCOMPARE(pdftext::pageCount(pdf), 1);
        const QList<QStringList> pages = pdftext::pagesOf(pdf);
        QCOMPARE(pages.size(), 1);
        // -layout rebuilds the spacing between words from their positions, so runs of
        // blanks are compared as one.
        QStringList printed = pages.first();
        for (QString& line : printed)
            line = line.simplified();
        for (QString& line : lines)
            line = line.simplified();
        QCOMPARE(printed, lines);
        QVERIFY(withinTheMargins(pdf));
    }

    void longTextContinuesOnTheNextPage() {
        QStringList lines;
        for (int n = 1; n <= 100; ++n)
            lines << QStringLiteral("Line %1 of the log").arg(n);
        const QString pdf = QDir::current().filePath(QStringLiteral("long.pdf"));

        QVERIFY(QtPrinter(pdf).printText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), nullptr));

        QCOMPARE(pdftext::pageCount(pdf), 2);
        const QList<QStringList> pages = pdftext::pagesOf(pdf);
        QCOMPARE(pages.size(), 2);
        QStringList printed;
        for (const QStringList& page : pages) {
            // Every page starts at its top with the next line; none is lost between pages.
            QVERIFY(!page.isEmpty());
            QVERIFY2(!page.first().trimmed().isEmpty(), "a page starts with blank space");
            for (const QString& line : page)
                printed << line.trimmed();
        }
        QCOMPARE(printed, lines);
        // The first page is filled before the second begins.
        QVERIFY2(pages.first().size() > 50, qPrintable(QString::number(pages.first().size())));
        QVERIFY(withinTheMargins(pdf));

        // Exactly a page full, with the line end that follows the last line: that line
        // end starts no empty page.
        const QStringList pageFull = lines.mid(0, pages.first().size());
        const QString full = QDir::current().filePath(QStringLiteral("full.pdf"));
        QVERIFY(QtPrinter(full).printText(pageFull.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), nullptr));
        QCOMPARE(pdftext::pageCount(full), 1);
    }

    void failsWithoutAPrinter() {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer; printing to it would make paper");
        QString error;
        QVERIFY(!QtPrinter().printText(QStringLiteral("time1.dat"), &error));
        // The reason says which step failed, with CUPS's own words.
        QVERIFY2(error.startsWith(QStringLiteral("no CUPS server (")) ||
                     error.startsWith(QStringLiteral("no default printer (")),
                 qPrintable(error));
    }

    void failsWhenTheDocumentCannotBeStarted() {
        const QString pdf = QDir::current().filePath(QStringLiteral("no-such-dir/out.pdf"));
        QString error;
        QVERIFY(!QtPrinter(pdf).printText(QStringLiteral("time1.dat"), &error));
        QCOMPARE(error, QStringLiteral("the document could not be made"));
        QVERIFY(!QFile::exists(pdf));
    }

    // The printing module is found beside the program; a copy of this binary alone in a
    // folder has none, and its print fails with the loader's reason instead of printing.
    void failsWithoutThePrintingModule_data() {
        QTest::addColumn<bool>("besideTheModules");
        QTest::newRow("beside the modules") << true;
        QTest::newRow("alone in a folder") << false;
    }

    void failsWithoutThePrintingModule() {
        QFETCH(bool, besideTheModules);
        QTemporaryDir alone;
        QVERIFY(alone.isValid());
        QString program = QCoreApplication::applicationFilePath();
        if (!besideTheModules) {
            const QString copy = alone.filePath(QStringLiteral("tst_printer"));
            QVERIFY(QFile::copy(program, copy));
            QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            program = copy;
        }
        const QString pdf = QDir::current().filePath(QStringLiteral("child.pdf"));
        QFile::remove(pdf);

        QProcess child;
        child.start(program, {QStringLiteral("--print"), pdf});
        QVERIFY(child.waitForFinished(30000));
        const QString reason = QString::fromUtf8(child.readAllStandardOutput());

        if (besideTheModules) {
            QCOMPARE(child.exitCode(), 0);
            QCOMPARE(pdftext::pageCount(pdf), 1);
            return;
        }
        QCOMPARE(child.exitCode(), 1);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY2(reason.startsWith(QStringLiteral("the printing module could not be loaded: ")), qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("libquorvel-print.so")), qPrintable(reason));
    }
};

// `--print <pdf file>`: prints one line into the file; on failure writes the reason on
// standard output and ends with status 1.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--print") == 0) {
        QString error;
        if (QtPrinter(QString::fromLocal8Bit(argv[2])).printText(QStringLiteral("one line"), &error))
            return 0;
        std::fputs(error.toUtf8().constData(), stdout);
        return 1;
    }
    TestPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printer.moc"
