/*
 * Checks the three commands Form3 offers on time1.dat: showing it in the text box, backing it up
 * and starting it anew, and printing it. A test lays out files, queues answers, starts the command
 * from the menu or the icon, and compares the text box, the boxes and, where they matter, the
 * files and the printed documents. Where order counts, watch() collects cues and boxes in one list
 * together with the look of the icon at that moment. Handlers and answers must be in place before
 * the start, as they are used while the command runs. A refused replacement of the log is
 * simulated through g_logHeld, the other file obstacles are set up on disk.
 */
#include "console/Form3.h"
#include "tests/support/BoxText.h"
#include "tests/support/DirectoryState.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClickablePicture.h"

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

// The test binary is linked with --wrap=rename, so the console's replacing of the log
// comes here and can be refused, as when another program holds the file.
bool g_logHeld = false;
// With --wrap=rename the linker binds this name to the C library's rename and sends calls of
// rename to __wrap_rename. Both therefore need C linkage and exactly these names.
extern "C" int __real_rename(const char* from, const char* to);
// Only calls linked into this binary arrive here; a rename made inside a shared library goes past
// it.
extern "C" int __wrap_rename(const char* from, const char* to) {
    // The target must be spelled exactly "time1.dat"; a longer path to the same file would not
    // match. Renames onto time1.bak still go through, which the row with a held log needs, as its
    // backup is expected to succeed.
    if (g_logHeld && std::strcmp(to, "time1.dat") == 0) {
        // Fails the way rename does, with errno set and -1 returned, so the caller's normal error
        // path runs.
        errno = EBUSY;
        return -1;
    }
    return __real_rename(from, to);
}

namespace {

// The expected messages are compared whole, unusual spelling and spacing included, so a change
// here has to go with the same change in the console.
const QString kCannotView = QStringLiteral(
    "An unknown error occured! Looking for a file called TIME1.DAT In modual View Time Records It is either missing or "
    "corrupt. Look in the Quorvel directory for TIME1.BAK and rename it to TIME1.DAT or you can create a new TIME1.DAT "
    "file by clicking on Delete Records. ");
const QString kQuestion = QStringLiteral("You are about to delete the ENTIRE time records . Is this correct?");
const QString kBackingUp = QStringLiteral("I will make a back up of the Time Clock Records, called TIME1.BAK .");
const QString kDone = QStringLiteral("Deleted Old Time Clock Records and created a new one");
const QString kDamaged =
    QStringLiteral("Time records have been damaged or deleted.. Not backing one up, but re-creating one.");
const QString kNoLogToPrint = QStringLiteral("Check to see if the file time1.dat is in the working directory. If is "
                                             "NOT, a recent back up, maybe in C:\\WINDOWS");
const QString kPrinterFailed = QStringLiteral("Check to see if your printer is online, and has paper and try again.");

// The long date has to match the scripted clock's day and the en_US locale set in initTestCase.
const QByteArray kNormalHeader("                          New Time Clock Record starting... Saturday, March 14, 1998");
const QByteArray kPunches("Ann >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n"
                          "Ann >> Clocked out at  5:30:00 PM On ->    3/14/98\r\n\r\n");
// A log as the clock would leave it: header, blank line, then punches each followed by a blank
// line, with CR LF throughout.
const QByteArray kLog = kNormalHeader + "\r\n\r\n" + kPunches;
// Differs from kLog so that a kept backup and a replaced one can be told apart, and is shorter
// than kLog, which the disk full row depends on.
const QByteArray kOldBackup("the backup of last year\r\n\r\n");

// Returns a list with one box, so that a row can add it to the boxes it already expects.
QStringList notRecreated(const char* reason) {
    return {boxText(QStringLiteral("The time log time1.dat could not be re-created (%1).").arg(QLatin1String(reason)),
                    Buttons::Ok, BoxIcon::Stop, Answer::Ok)};
}

// One character per byte, as the directory listing shows content: byte 80 becomes U+0080 here, not
// the euro sign.
QString latin1(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}
// What the text box gives back for a display text: its line ends become LF.
QString inBox(QString text) {
    // A lone CR is left alone, so the view row that contains one spells out its expected text by
    // hand.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// The tests share the form, the events list and the global g_logHeld; setUp puts all three into a
// known state.
class TestConsoleTimeLog : public WindowTest {
    Q_OBJECT

private:
    std::unique_ptr<Form3> form;
    QStringList events; // cues and boxes in the order they came

    void setUp() override {
        clearDirectory();
        // A global outlives the row that set it, so it is cleared here and again in tearDown;
        // otherwise later rows could not replace their logs.
        g_logHeld = false;
        events.clear();
        form = std::make_unique<Form3>(t.services, roster, navigator);
        setWindow(form.get());
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void tearDown() override {
        g_logHeld = false;
        form.reset();
    }

    // Looked up by object name on each call, so it finds the box of the current form.
    QPlainTextEdit* box() const { return child<QPlainTextEdit>("TextBox"); }
    void start(const QString& way, const char* item, const char* icon) {
        if (way == QLatin1String("menu"))
            child<QAction>(item)->trigger();
        else
            click(icon);
    }
    // Every cue and box into `events`, with how `icon` and the pointer looked.
    void watch(const char* icon) {
        auto* picture = child<ClickablePicture>(icon);
        // Reads the icon and the pointer when called, not when created. Both handlers keep their
        // own copy, because this local is gone once watch() returns.
        const auto look = [picture] {
            return QStringLiteral("border=%1 busy=%2").arg(int(picture->border())).arg(BusyPointer::isBusy());
        };
        t.sound.onPlay = [this, look](const QString& cue) { events << cue + QLatin1Char(' ') + look(); };
        // Only the text of the box is noted; buttons and icon are covered by the tests that
        // compare boxTexts.
        t.dialogs.onBox = [this, look](const ScriptedDialogs::Box& b) { events << b.text + QLatin1Char(' ') + look(); };
    }
    // The print icon has a single border at rest, so its tests pass that in place of the default.
    void checkReleased(const char* icon, ClickablePicture::Border normal = ClickablePicture::Border::None) {
        QCOMPARE(child<ClickablePicture>(icon)->border(), normal);
        QVERIFY(!BusyPointer::isBusy());
        QVERIFY(form->isVisible());
    }

private Q_SLOTS:
    void initTestCase() {
        ClassicFonts::install();
        // Fixes day and month names and date order, so the expected headers do not depend on the
        // machine's language.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    // ---- view -------------------------------------------------------------------------

    void view_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("shown");
        for (const QString way : {"menu", "icon"}) {
            const QByteArray w = way.toLatin1();
            // The display text is the file name with the log directly behind it and no break
            // between, so an empty log shows the name alone.
            QTest::addRow("%s: empty file", w.constData()) << way << QByteArray() << "time1.dat";
            QTest::addRow("%s: a fresh log", w.constData()) << way << kNormalHeader + "\r\n\r\n"
                                                            << "time1.dat" + latin1(kNormalHeader) + "\n\n";
            QTest::addRow("%s: punches", w.constData()) << way << kLog << inBox("time1.dat" + latin1(kLog));
            // A lone CR counts as a line end too. The first line reads "time1.data" because the
            // "a" of the log follows the file name.
            QTest::addRow("%s: CR LF and lone CR", w.constData())
                << way << QByteArray("a\r\nb\rc\r\n") << "time1.data\nb\nc\n";
            // A last line without a line end is given one: "b" comes back as "b" and LF.
            QTest::addRow("%s: last line without a line end", w.constData())
                << way << QByteArray("a\r\n\r\nb") << "time1.data\n\nb\n";
            // The log is read as Windows-1252: byte EB shows as ë and byte 80 as €.
            QTest::addRow("%s: code-page name", w.constData()) << way << QByteArray("Zo\xEB \x80 >> Clocked in\r\n")
                                                               << QString::fromUtf8("time1.datZoë € >> Clocked in\n");
        }
    }

    void view() {
        QFETCH(QString, way);
        QFETCH(QByteArray, log);
        QFETCH(QString, shown);
        writeFile(QStringLiteral("time1.dat"), log);
        watch("Picture2");
        QString shownInPause;
        bool pressedInPause = false;
        // The pause falls inside start(), so what it saw is ready for the checks below. From the
        // menu there is no pause and both variables keep their first values.
        t.pacer.onPause = [&](double) {
            shownInPause = box()->toPlainText();
            pressedInPause = child<ClickablePicture>("Picture2")->border() == ClickablePicture::Border::Single;
        };
        start(way, "viewrecord", "Picture2");

        QCOMPARE(box()->toPlainText(), shown);
        QCOMPARE(t.dialogs.boxes.size(), 0);
        // Viewing leaves the log byte for byte as it was and creates no other file.
        QCOMPARE(directoryState(), QStringList{"time1.dat=" + latin1(log)});
        if (way == QLatin1String("icon")) {
            QCOMPARE(events, QStringList{QStringLiteral("sparkhit.wav border=1 busy=1")});
            // The text stands a moment before the icon is released.
            QCOMPARE(t.pacer.pauses, QList<double>{0.05});
            QCOMPARE(shownInPause, shown);
            QVERIFY(pressedInPause);
        } else {
            QCOMPARE(events, QStringList{});
            QVERIFY(t.pacer.pauses.isEmpty());
        }
        checkReleased("Picture2");
    }

    // The box keeps what it showed; the message is the only box.
    void viewWithoutALog_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "menu";
        QTest::newRow("icon") << "icon";
    }

    void viewWithoutALog() {
        QFETCH(QString, way);
        writeFile(QStringLiteral("time1.dat"), kLog);
        // Fills the box so there is a text to keep. The menu is used because viewing from it plays
        // no cue, which leaves the list of played sounds to the second view.
        child<QAction>("viewrecord")->trigger();
        QVERIFY(QFile::remove(QStringLiteral("time1.dat")));
        t.dialogs.answers << Answer::Ok;
        start(way, "viewrecord", "Picture2");
        QCOMPARE(boxTexts(t.dialogs), QStringList{okBoxText(kCannotView)});
        QCOMPARE(box()->toPlainText(), inBox("time1.dat" + latin1(kLog)));
        QCOMPARE(t.sound.played, way == QLatin1String("icon") ? QStringList{"sparkhit.wav"} : QStringList{});
        checkReleased("Picture2");
    }

    // Each view replaces the text whole and shows it from its start, however it was
    // scrolled.
    void viewTwiceFromTheTop() {
        QByteArray log;
        // 400 punches with 300 extra letters each are long and wide enough to give both scroll
        // bars a range.
        for (int i = 0; i < 400; ++i)
            log += "Ann >> Clocked in at  9:05:07 AM On ->    3/14/98 " + QByteArray(300, 'x') + "\r\n\r\n";
        writeFile(QStringLiteral("time1.dat"), log);
        click("Picture2");
        const QString first = box()->toPlainText();
        QCOMPARE(first, inBox("time1.dat" + latin1(log)));
        box()->verticalScrollBar()->setValue(box()->verticalScrollBar()->maximum());
        box()->horizontalScrollBar()->setValue(box()->horizontalScrollBar()->maximum());
        // Without this the checks for 0 below would also pass on bars that could not move at all.
        QVERIFY(box()->verticalScrollBar()->value() > 0);
        QVERIFY(box()->horizontalScrollBar()->value() > 0);
        // The first view came from the icon and this one from the menu, so the text is replaced
        // across both ways.
        child<QAction>("viewrecord")->trigger();
        QCOMPARE(box()->toPlainText(), first);
        QCOMPARE(box()->verticalScrollBar()->value(), 0);
        QCOMPARE(box()->horizontalScrollBar()->value(), 0);
        QCOMPARE(box()->textCursor().position(), 0);
    }

    // ---- clear ------------------------------------------------------------------------

    void clear_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("text"); // in the text box afterwards

        const QString question = boxText(kQuestion, Buttons::YesNo, BoxIcon::Stop, Answer::No);
        // Success and failure differ only in the third box. The announcement of the backup comes
        // before the copy is tried, so it is expected even when there is no log.
        const QStringList backedUp{question, okBoxText(kBackingUp), okBoxText(kDone)};
        const QStringList failed{question, okBoxText(kBackingUp), okBoxText(kDamaged)};
        const QString fresh = latin1(kNormalHeader + "\r\n\r\n");
        // The two ways write different failure headers: 26 leading spaces from the menu, one from
        // the icon.
        for (const QString way : {"menu", "icon"}) {
            const QByteArray w = way.toLatin1();
            // The clock moves on to 1/1/99 while the question is up: a fresh log is dated
            // by the click, a failure header by the moment it is written.
            const QString failureHeader = (way == QLatin1String("menu") ? QString(26, u' ') : QStringLiteral(" ")) +
                                          QStringLiteral("New Time Clock Record starting...  1/1/99\r\n\r\n");
            // The file gets the header with two line ends, the text box only one. In the other
            // rows the box holds a single space afterwards.
            QTest::addRow("%s: backed up and started anew", w.constData())
                << way << "log and backup" << backedUp << QStringList{"time1.bak=" + latin1(kLog), "time1.dat=" + fresh}
                << latin1(kNormalHeader) + "\n";
            // The question is the only box, and both files keep their bytes.
            QTest::addRow("%s: No", w.constData())
                << way << "log and backup" << QStringList{question}
                << QStringList{"time1.bak=" + latin1(kOldBackup), "time1.dat=" + latin1(kLog)} << " ";
            // With nothing to copy, the old backup survives, and the failure header becomes the
            // whole new log.
            QTest::addRow("%s: no log", w.constData())
                << way << "backup only" << failed
                << QStringList{"time1.bak=" + latin1(kOldBackup), "time1.dat=" + failureHeader} << " ";
            // The backup was made; the old records stay in the log, the header after them.
            QTest::addRow("%s: log cannot be replaced", w.constData())
                << way << "log held" << failed
                << QStringList{"time1.bak=" + latin1(kLog), "time1.dat=" + latin1(kLog) + failureHeader} << " ";
            // Without a backup the log is not replaced: the old records stay and the header is
            // appended. The trailing slash marks a directory.
            QTest::addRow("%s: backup cannot be written", w.constData())
                << way << "backup is a directory" << failed
                << QStringList{"time1.bak/", "time1.dat=" + latin1(kLog) + failureHeader} << " ";
            // Nothing can be written at all: the old backup and the log stay whole.
            QTest::addRow("%s: disk full", w.constData())
                << way << "disk full" << (failed + notRecreated("File too large"))
                << QStringList{"time1.bak=" + latin1(kOldBackup), "time1.dat=" + latin1(kLog)} << " ";
            // Neither replacing nor appending can work on a directory, so a fourth box reports it
            // with the system's reason.
            QTest::addRow("%s: a directory in the log's place", w.constData())
                << way << "log is a directory" << (failed + notRecreated("Is a directory"))
                << QStringList{"time1.bak=" + latin1(kOldBackup), "time1.dat/"} << " ";
        }
    }

    void clear() {
        QFETCH(QString, way);
        QFETCH(QString, fixture);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, files);
        QFETCH(QString, text);
        if (fixture == QLatin1String("log is a directory"))
            QVERIFY(QDir().mkdir(QStringLiteral("time1.dat")));
        else if (fixture != QLatin1String("backup only"))
            writeFile(QStringLiteral("time1.dat"), kLog);
        if (fixture == QLatin1String("backup is a directory"))
            QVERIFY(QDir().mkdir(QStringLiteral("time1.bak")));
        else
            writeFile(QStringLiteral("time1.bak"), kOldBackup);
        g_logHeld = fixture == QLatin1String("log held");
        // A single expected box means the question was answered No; otherwise Yes comes first and
        // one Ok for each further box. The disk full rows, with four boxes, get Yes, Ok, Ok, Ok.
        t.dialogs.answers << (boxes.size() == 1 ? Answer::No : Answer::Yes);
        for (qsizetype i = 1; i < boxes.size(); ++i)
            t.dialogs.answers << Answer::Ok;
        // Runs at each box, the question first, so the date has moved before the files are worked
        // on. A fresh log dated 1999 would mean that the date was read too late.
        t.dialogs.onBox = [this](const ScriptedDialogs::Box&) { t.clock.date = QDate(1999, 1, 1); };

        {
            // Room for the old backup and not for the log: no copy and no header fit.
            std::unique_ptr<FileSizeLimit> limit;
            // The old backup has 27 bytes, so the limit is 37. A fresh header alone is longer than
            // that, and the log is already past it, so appending fails as well. The limit lasts
            // only to the end of this block, so later files are not held to it.
            if (fixture == QLatin1String("disk full"))
                limit = std::make_unique<FileSizeLimit>(kOldBackup.size() + 10);
            start(way, "Flush", "Picture1");
        }

        QCOMPARE(boxTexts(t.dialogs), boxes);
        QCOMPARE(directoryState(), files);
        QCOMPARE(box()->toPlainText(), text);
        // Clearing plays its cue from the menu as well, unlike viewing.
        QCOMPARE(t.sound.played, QStringList{"sparkhit.wav"});
        checkReleased("Picture1");
    }

    // The backup message comes before the copy, the done message once the fresh log has
    // taken the old one's place; the hourglass shows while the files are worked on.
    void clearInOrder_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "menu";
        QTest::newRow("icon") << "icon";
    }

    void clearInOrder() {
        QFETCH(QString, way);
        writeFile(QStringLiteral("time1.dat"), kLog);
        writeFile(QStringLiteral("time1.bak"), kOldBackup);
        t.dialogs.answers << Answer::Yes << Answer::Ok << Answer::Ok;
        watch("Picture1");
        const auto cue = t.sound.onPlay;
        // A copy of the handler watch() installed, taken before it is replaced; the new handler
        // calls the copy first and then adds to the entry it made.
        const auto onBox = t.dialogs.onBox;
        t.dialogs.onBox = [&](const ScriptedDialogs::Box& b) {
            onBox(b);
            // Appends the files as they stand while the box is up, which shows what had been done
            // by then.
            events.last() += QLatin1Char(' ') + directoryState().join(QLatin1Char('|'));
        };
        start(way, "Flush", "Picture1");
        const bool icon = way == QLatin1String("icon");
        const QString files = "time1.bak=" + latin1(kOldBackup) + "|time1.dat=" + latin1(kLog);
        // One arg fills both places of %2, so border and busy are 1 from the icon and 0 from the
        // menu. The done message has busy=1 either way, and its file list already holds the new
        // backup and the fresh log. The first two boxes still see the old files.
        QCOMPARE(events, (QStringList{
                             QStringLiteral("sparkhit.wav border=%1 busy=%2").arg(icon ? 1 : 0).arg(icon ? 1 : 0),
                             QStringLiteral("%1 border=%2 busy=%2 %3").arg(kQuestion).arg(icon ? 1 : 0).arg(files),
                             QStringLiteral("%1 border=%2 busy=%2 %3").arg(kBackingUp).arg(icon ? 1 : 0).arg(files),
                             QStringLiteral("%1 border=%2 busy=1 time1.bak=%3|time1.dat=%4")
                                 .arg(kDone)
                                 .arg(icon ? 1 : 0)
                                 .arg(latin1(kLog), latin1(kNormalHeader + "\r\n\r\n")),
                         }));
        checkReleased("Picture1");
    }

    // Only one backup generation: the second run keeps the log the first one made.
    void secondClearReplacesTheBackup() {
        writeFile(QStringLiteral("time1.dat"), kLog);
        // Three answers for each of the two runs, the first from the menu and the second from the
        // icon.
        t.dialogs.answers << Answer::Yes << Answer::Ok << Answer::Ok << Answer::Yes << Answer::Ok << Answer::Ok;
        child<QAction>("Flush")->trigger();
        click("Picture1");
        const QString fresh = latin1(kNormalHeader + "\r\n\r\n");
        // The first run leaves kLog in the backup and a fresh log; the second copies that fresh
        // log over the backup, so kLog is gone and both files are equal.
        QCOMPARE(directoryState(), (QStringList{"time1.bak=" + fresh, "time1.dat=" + fresh}));
    }

    // ---- print ------------------------------------------------------------------------

    void print_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("document");
        for (const QString way : {"menu", "icon"}) {
            const QByteArray w = way.toLatin1();
            // The printed document is the display text with CR LF line ends, while the text box
            // gives the same text back with LF.
            QTest::addRow("%s: punches", w.constData()) << way << kLog << "time1.dat" + latin1(kLog);
            // An empty log is still printed, as one document holding just the file name.
            QTest::addRow("%s: empty log", w.constData()) << way << QByteArray() << "time1.dat";
            // A no-break space stays one: the text printed is the text loaded.
            QTest::addRow("%s: lone CR, no-break space, no last line end", w.constData())
                << way << QByteArray("a\xA0\rb") << QString::fromUtf8("time1.data\u00A0\r\nb\r\n");
        }
    }

    // One document of the loaded text; the box shows it; the print icon ends with its
    // border, having lost it while pressed.
    void print() {
        QFETCH(QString, way);
        QFETCH(QByteArray, log);
        QFETCH(QString, document);
        writeFile(QStringLiteral("time1.dat"), log);
        watch("Picture5");
        start(way, "PrintRecords", "Picture5");
        QCOMPARE(t.printer.documents, QStringList{document});
        // toPlainText gives a no-break space back as an ordinary one, so the expected text is
        // changed likewise. The document compared above keeps it.
        QCOMPARE(box()->toPlainText(), inBox(document).replace(QChar(0xA0), u' '));
        QCOMPARE(t.dialogs.boxes.size(), 0);
        // From the icon the border is gone and the pointer busy when the cue plays; from the menu
        // the icon keeps its border and the pointer is normal.
        QCOMPARE(events, QStringList{way == QLatin1String("icon") ? "sparkhit.wav border=0 busy=1"
                                                                  : "sparkhit.wav border=1 busy=0"});
        checkReleased("Picture5", ClickablePicture::Border::Single);
    }

    void printFailure_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("log");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("menu, no log") << "menu" << false
                                      << QStringList{"sparkhit.wav border=1 busy=0",
                                                     kNoLogToPrint + " border=1 busy=0"};
        // The icon's second cue sounds after the hourglass has gone.
        QTest::newRow("icon, no log") << "icon" << false
                                      << QStringList{"sparkhit.wav border=0 busy=1", "sparkhit.wav border=0 busy=0",
                                                     kNoLogToPrint + " border=0 busy=0"};
        // The printer's message appears while the pointer is still busy, from the menu too,
        // although it was normal there at the cue. A missing log is reported with the pointer
        // normal.
        QTest::newRow("menu, printer fails")
            << "menu" << true << QStringList{"sparkhit.wav border=1 busy=0", kPrinterFailed + " border=1 busy=1"};
        QTest::newRow("icon, printer fails")
            << "icon" << true << QStringList{"sparkhit.wav border=0 busy=1", kPrinterFailed + " border=0 busy=1"};
    }

    void printFailure() {
        QFETCH(QString, way);
        QFETCH(bool, log);
        QFETCH(QStringList, steps);
        writeFile(QStringLiteral("time1.dat"), "before\r\n");
        // Puts a text in the box that differs from kLog, so the last check can tell whether
        // printing loaded the log. It runs before watch(), so it leaves nothing in events.
        child<QAction>("viewrecord")->trigger();
        if (log)
            writeFile(QStringLiteral("time1.dat"), kLog);
        else
            QVERIFY(QFile::remove(QStringLiteral("time1.dat")));
        // The printer is made to fail only where a log exists; otherwise the command has to stop
        // at loading.
        t.printer.fail = log;
        t.dialogs.answers << Answer::Ok;
        watch("Picture5");
        start(way, "PrintRecords", "Picture5");
        QCOMPARE(events, steps);
        QCOMPARE(t.printer.documents, QStringList{});
        // Loading comes before printing: a failing printer leaves the new text in the box, a
        // missing log leaves the old one.
        QCOMPARE(box()->toPlainText(), log ? inBox("time1.dat" + latin1(kLog)) : QStringLiteral("time1.datbefore\n"));
        checkReleased("Picture5", ClickablePicture::Border::Single);
    }

    void printTwice() {
        writeFile(QStringLiteral("time1.dat"), kLog);
        child<QAction>("PrintRecords")->trigger();
        click("Picture5");
        // Each print loads the log anew and does not add to the text already there, so both
        // documents and the box hold it once.
        QCOMPARE(t.printer.documents, (QStringList{"time1.dat" + latin1(kLog), "time1.dat" + latin1(kLog)}));
        QCOMPARE(box()->toPlainText(), inBox("time1.dat" + latin1(kLog)));
    }
};

// As the class is defined in this .cpp, its moc output has to follow it here.
QTEST_MAIN(TestConsoleTimeLog)
#include "tst_console_time_log.moc"
