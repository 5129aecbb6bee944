// The manager's hours window, driven offscreen: the console password asked first, the
// period presets, the table of a small log and its legend, the logs read again, the
// documents its buttons make (the CSVs byte for byte as the command line writes them),
// the keyboard and accessible names, and a log of a million punch lines.
#include "access/PasswordBox.h"
#include "core/AppName.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"
#include "hours/HoursCommand.h"
#include "hours/Timesheet.h"
#include "hours/window/HoursGate.h"
#include "hours/window/HoursGateLayout.h"
#include "hours/window/HoursStart.h"
#include "hours/window/HoursTableModel.h"
#include "hours/window/HoursWindow.h"
#include "hours/window/HoursWindowLayout.h"
#include "tests/support/BoxText.h"
#include "tests/support/PasswordRecords.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The title expected on the message boxes that these tests compare through boxText; the gate, the
// start and the window itself are all held to the same one.
const QString kTitle = QStringLiteral("Quorvel Hours");

// One press at the clock: `in` is true for a clock-in and false for a clock-out. Only the
// wall-clock date and time of `at` reach the log, so the zone of the QDateTime has no part in the
// bytes written.
struct Punch {
    QString name;
    bool in;
    QDateTime at;
};

// The log as the clock writes it, the punches in the order they were made.
QByteArray linesOf(const QList<Punch>& punches) {
    // Keeps the order of the list, even when the times run backwards, which is how a test writes a
    // clock that was set back. The instant is split into the two texts of a punch line: at(5, 4,
    // 8) becomes "8:00:00 AM" and "5/4/26".
    QByteArray bytes;
    for (const Punch& p : punches)
        bytes += timeLogEntryBytes(punchLineText(p.name, p.in, p.at.time().toString(QStringLiteral("h:mm:ss AP")),
                                                 p.at.date().toString(QStringLiteral("M/d/yy"))));
    return bytes;
}

// Takes the list by value so that the sort works on its own copy. The sort is stable because two
// people may punch at the same instant: in smallLog Ann and Bob both clock out on 6 May at 17:00,
// and Ann stays ahead because she was listed first.
QByteArray logOf(QList<Punch> punches) {
    std::stable_sort(punches.begin(), punches.end(), [](const Punch& a, const Punch& b) { return a.at < b.at; });
    return linesOf(punches);
}

// The year is fixed at 2026, the year of the clock date that setUp gives, so a test names just the
// month, the day and the time.
QDateTime at(int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Adds to the log without touching what is there, as a punch made while the window is open does. A
// failed QVERIFY in a helper returns by default from the helper alone: the test is marked as
// failed, but its next lines still run.
void appendFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A rich text as a person reads it.
QString plainText(const QString& html) {
    // QTextDocument drops the markup and puts each paragraph and each table cell on a line of its
    // own. The legend tests count on this when they split the text at line ends.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// One week in May 2026 (Sunday the 3rd to Saturday the 9th): Ann works 45 hours, Bob
// forgets a clock-out on Tuesday, Cat works a night that ends on Friday.
QByteArray smallLog() {
    // The list is built person by person and logOf then puts it in time order. It holds 17
    // punches: ten of Ann's, five of Bob's and two of Cat's. Many expected totals below rest on
    // these hours, so a change here moves them all.
    QList<Punch> p;
    for (int day = 4; day <= 8; ++day)
        p << Punch{"Ann Archer", true, at(5, day, 8)} << Punch{"Ann Archer", false, at(5, day, 17)};
    // Bob's clock-in on the 5th is followed by another clock-in on the 6th, which leaves the 5th
    // open. That day adds no hours, so his week is 8.5 + 0 + 8 = 16.5.
    p << Punch{"Bob Brown", true, at(5, 4, 9)} << Punch{"Bob Brown", false, at(5, 4, 17, 30)}
      << Punch{"Bob Brown", true, at(5, 5, 9)} << Punch{"Bob Brown", true, at(5, 6, 9)}
      << Punch{"Bob Brown", false, at(5, 6, 17)};
    // The shift starts on Thursday at 22:00 and ends on Friday at 6:00. Its 8 hours count on
    // Thursday, the day it began, and Cat gets no row for Friday.
    p << Punch{"Cat Chen", true, at(5, 7, 22)} << Punch{"Cat Chen", false, at(5, 8, 6)};
    return logOf(p);
}

// Truncates, so nothing of an earlier test's file stays behind the new bytes.
void putFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A missing file gives a text of its own instead of empty bytes, so that a comparison can tell
// "never written" from "written empty" and shows the difference when it fails.
QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// The command line's request, as `quorvel-hours --window ARGUMENTS` reads it.
HoursRequest requestOf(const QStringList& arguments) {
    // Goes through the program's own argument reader, so the window gets the request that the
    // command line would give it. The reader returns a negative status when the program is to go
    // on; zero or more is a status to exit with, which here means that the test's own arguments
    // are wrong, and qFatal ends the run. What the reader would print goes to /dev/null.
    HoursRequest request;
    std::FILE* null = std::fopen("/dev/null", "w");
    const int status = readHoursArguments(arguments + QStringList{QStringLiteral("--window")}, &request, null, null);
    std::fclose(null);
    if (status >= 0)
        qFatal("the test's arguments do not read: %s", qPrintable(arguments.join(u' ')));
    return request;
}

// Runs the whole command in this process and hands back its exit status. Both output streams go to
// /dev/null, so a test looks at the files the command writes.
int runCommand(const QStringList& arguments) {
    std::FILE* null = std::fopen("/dev/null", "w");
    const int status = runHours(arguments, null, null);
    std::fclose(null);
    return status;
}

// Joins the displayed cells in column order. An empty cell still takes its place, so an unflagged
// day reads "Mon 2026-05-04 |  | 8:00:00 AM" and a row without notes ends in " | ". A column that
// is added, lost or moved therefore changes the text of each row.
QString rowText(const HoursTableModel& model, int row) {
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells << model.data(model.index(row, c), Qt::DisplayRole).toString();
    return cells.join(QStringLiteral(" | "));
}

// Reads the rows from the model and not from the view, so rows scrolled out of sight are compared
// as well.
QStringList tableText(const HoursTableModel& model) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows << rowText(model, r);
    return rows;
}

} // namespace

// A test comes in by one of two doors. startWith makes an HoursStart, which asks for the password
// when one is set and makes the window itself; openWindow makes the HoursWindow directly and loads
// the log at once. Both get their file picker, PDF writer and printer from outputs(), so no file
// dialog opens and nothing is printed. Both work on time1.dat in the current directory, which
// setUp removes.
class TestHoursWindow : public WindowTest {
    Q_OBJECT

private:
    // The documents' side: the files the person picks, in turn, and what reached the
    // timesheets' writer and printer.
    QStringList filesToPick;
    // The titles and the suggested names grow by one entry each time a file is asked for, also
    // when the answer is a cancel. A test can thus tell "asked and cancelled" from "not asked".
    QStringList dialogTitles;
    QStringList suggestions;
    QStringList timesheets; // "pdf FILE: FIRST..LAST NAMES" or "print: ..."
    // The error texts that the fake writer and printer report. An empty text means success, so one
    // field holds both the outcome and the reason.
    QString pdfFails, printFails;
    // Sends the PDF on to Timesheet::writePdf. It is read when the document is made, not when the
    // window is, so a test may set it after openWindow.
    bool realPdf = false;
    // The window and the start hold callbacks that write to the fields above. Declared after them,
    // they are destroyed before them, and tearDown lets go of them earlier still.
    std::unique_ptr<HoursWindow> window;
    std::unique_ptr<HoursStart> start;

    // The three callbacks in the order the window expects them: pick a file, write the timesheets
    // as PDF, print them. They capture this test object, so it has to outlive the window or start
    // that gets them.
    HoursWindow::Outputs outputs() {
        // Puts a summary into one line that can be compared, such as "2026-05-03..2026-05-09 Ann
        // Archer,Bob Brown,Cat Chen". It shows that the documents are made for the period and the
        // people on the screen.
        const auto describe = [](const HoursSummary& s) {
            QStringList names;
            for (const auto& e : s.employees)
                names << e.hours->name;
            // The arg call with three texts fills the places in one pass, so a percent sign inside
            // a name would not be taken for another place.
            return QStringLiteral("%1..%2 %3")
                .arg(s.first.toString(Qt::ISODate), s.last.toString(Qt::ISODate), names.join(u','));
        };
        return {[this](QWidget*, const QString& title, const QString& suggested, const QString&) {
                    dialogTitles << title;
                    suggestions << suggested;
                    // An empty name is the person's cancel. A picked name is taken off the list,
                    // so what is left at the end is a file the window did not ask for, and
                    // tearDown fails on it.
                    return filesToPick.isEmpty() ? QString() : filesToPick.takeFirst();
                },
                [this, describe](const HoursSummary& s, const QString& file, QString* error) {
                    // Recorded before the outcome is decided, so an attempt that fails is listed
                    // as well.
                    timesheets << QStringLiteral("pdf %1: %2").arg(file, describe(s));
                    if (realPdf)
                        return Timesheet::writePdf(s, file, error);
                    *error = pdfFails;
                    return pdfFails.isEmpty();
                },
                [this, describe](const HoursSummary& s, QString* error) {
                    timesheets << QStringLiteral("print: %1").arg(describe(s));
                    *error = printFails;
                    // The reason is set even on success, when it is empty; the return value is
                    // what says whether printing worked.
                    return printFails.isEmpty();
                }};
    }

    // Brings the recorders, the chosen failures, the log file and the clock back to a known state,
    // so that no test depends on what ran before it.
    void setUp() override {
        // Texts that follow the default locale, such as weekday names, would otherwise change with
        // the language of the machine, and the expected rows are English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        filesToPick.clear();
        dialogTitles.clear();
        suggestions.clear();
        timesheets.clear();
        pdfFails.clear();
        printFails.clear();
        realPdf = false;
        // logThatCannotBeRead needs a folder without a log, and a log left by an earlier test
        // would be read in its place.
        QFile::remove(kTimeLogName);
        // Wednesday.
        t.clock.date = QDate(2026, 5, 13);
    }

    // Lets go of the start and the window while the lists their callbacks write to are still
    // there, then checks that each file set out for picking was asked for. Without this check a
    // button that no longer opens its dialog could go unnoticed.
    void tearDown() override {
        start.reset();
        window.reset();
        QVERIFY2(filesToPick.isEmpty(), "a file to pick was left unused");
    }

    // The window over `log` in time1.dat, read and shown.
    void openWindow(const QByteArray& log, const QStringList& arguments = {}) {
        // The log has to be in place before load() reads it. No file is named in the arguments, so
        // the window finds time1.dat in the current directory. Showing comes before loading, and a
        // load that fails marks the test as failed here.
        putFile(kTimeLogName, log);
        window = std::make_unique<HoursWindow>(t.services, requestOf(arguments), outputs());
        setWindow(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->load());
    }

    // Finds a control by its name inside the window under test, so setWindow has to come first;
    // the gate's tests call it with the gate.
    template <class T> T* control(const char* name) const { return child<T>(name); }
    // These two read the dates off the controls. The period tests compare them and the summary
    // with the same expected days, because a date box could move without the report being made
    // again, or the other way round.
    QString from() const { return control<QDateEdit>("FromDate")->date().toString(Qt::ISODate); }
    QString to() const { return control<QDateEdit>("ToDate")->date().toString(Qt::ISODate); }

    // Picks by the item's data and not by its visible text, so the tests do not depend on the
    // captions. The check on the index matters: with -1 the box would be cleared and the test
    // would go on with no period picked.
    void pickPeriod(const char* kind) {
        auto* box = control<QComboBox>("PeriodBox");
        const int index = box->findData(QString::fromLatin1(kind));
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
    }

    // Makes the start but does not run it, so that the test can attach its QSignalSpy first.
    // `finished` can come during start() itself, as it does when the log cannot be read, and a spy
    // attached later would miss it.
    void startWith(const QByteArray& log) {
        putFile(kTimeLogName, log);
        start = std::make_unique<HoursStart>(t.services, requestOf({}), outputs());
    }

private Q_SLOTS:
    // ---- The console password first ----

    void noPasswordOpensTheWindow() {
        // No password is set in the settings here, so start() makes no gate and opens the window
        // at once. `finished` comes with status 0 when that window is closed.
        startWith(smallLog());
        QSignalSpy finished(start.get(), &HoursStart::finished);
        start->start();
        QVERIFY(!start->gate());
        QVERIFY(start->window() && start->window()->isVisible());
        QCOMPARE(start->window()->model().summary().employees.size(), std::size_t(3));
        QVERIFY(t.dialogs.boxes.isEmpty());
        start->window()->close();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 0);
    }

    // Each row gives what is stored, what is typed and whether that opens the window. The wrong
    // answers are near misses: another case, nothing at all, and the right word short of its last
    // letter. Both stored forms are tried, the record and the older legacy one.
    void passwordAsked_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("record, right") << recordOf(QStringLiteral("Secret")) << "Secret" << true;
        QTest::newRow("record, wrong case") << recordOf(QStringLiteral("Secret")) << "secret" << false;
        QTest::newRow("record, empty answer") << recordOf(QStringLiteral("Secret")) << "" << false;
        QTest::newRow("legacy, right") << legacyOf(QStringLiteral("Secret")) << "Secret" << true;
        QTest::newRow("legacy, wrong") << legacyOf(QStringLiteral("Secret")) << "Secre" << false;
    }

    // The right answer closes the gate and opens the window; a wrong one closes the gate, shows
    // one message and finishes with kRefused. There is no second try in the same run.
    void passwordAsked() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        t.settings.set(QStringLiteral("Password"), QStringLiteral("Master"), stored);
        startWith(smallLog());
        QSignalSpy finished(start.get(), &HoursStart::finished);
        start->start();
        HoursGate* gate = start->gate();
        QVERIFY(gate && gate->isVisible());
        QVERIFY(!start->window());
        setWindow(gate);
        auto* box = control<PasswordBox>("Passinput");
        // An inactive window has no focus widget, so the focus check below would fail without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(gate));
        // The person can type the password straight away, without a click or a Tab.
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, typed);
        // The message box comes up while the Return key below is being handled, so its answer has
        // to be waiting before the key is pressed.
        if (!opens)
            t.dialogs.answers.enqueue(Answer::Ok);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!gate->isVisible());
        // The typed password is wiped from the box whichever way the answer went; the hidden gate
        // does not keep it.
        QVERIFY(box->text().isEmpty());
        if (opens) {
            QVERIFY(start->window() && start->window()->isVisible());
            QVERIFY(t.dialogs.boxes.isEmpty());
            // With the window open the program is still running, so no exit status may have been
            // given yet.
            QVERIFY(finished.isEmpty());
            // The masked legacy form leaves the settings file once it has opened.
            QVERIFY(isPasswordRecord(t.settings.value(QStringLiteral("Password"), QStringLiteral("Master"))));
        } else {
            QVERIFY(!start->window());
            QCOMPARE(boxTexts(t.dialogs), QStringList{boxText(HoursGateLayout::kWrongPassword, Buttons::Ok,
                                                              BoxIcon::Stop, Answer::Ok, kTitle)});
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.at(0).at(0).toInt(), HoursGate::kRefused);
            // A wrong answer leaves the stored text as it was. For the legacy row this means that
            // the change to a record happens after a right answer and not merely because someone
            // tried.
            QCOMPARE(t.settings.value(QStringLiteral("Password"), QStringLiteral("Master")), stored);
        }
    }

    void cancelledGateOpensNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("closed") << "closed";
    }

    // The three ways to leave the gate without an answer end alike: gate hidden, no window, no
    // message, kRefused. Turning back is the person's own choice, so there is nothing to tell
    // them.
    void cancelledGateOpensNothing() {
        QFETCH(QString, how);
        t.settings.set(QStringLiteral("Password"), QStringLiteral("Master"), recordOf(QStringLiteral("Secret")));
        startWith(smallLog());
        QSignalSpy finished(start.get(), &HoursStart::finished);
        start->start();
        setWindow(start->gate());
        // The right password is typed in full but not sent. If one of the three ways out took the
        // text as an answer, the window would open and the test would fail.
        QTest::keyClicks(control<PasswordBox>("Passinput"), QStringLiteral("Secret"));
        if (how == QLatin1String("Cancel"))
            click("CancelButton");
        else if (how == QLatin1String("Esc"))
            QTest::keyClick(control<PasswordBox>("Passinput"), Qt::Key_Escape);
        else
            start->gate()->close();
        QVERIFY(!start->gate()->isVisible());
        QVERIFY(!start->window());
        QVERIFY(t.dialogs.boxes.isEmpty());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), HoursGate::kRefused);
    }

    // A settings file that cannot be read is no "no password": the hours stay shut,
    // before the gate opens and at the answer alike.
    void unreadableSettingsKeepTheHoursShut_data() {
        // False makes the settings unreadable before start(), when the question is whether a
        // password is set at all; true makes them unreadable after the gate has opened, when the
        // answer is to be checked.
        QTest::addColumn<bool>("atAnswer");
        QTest::newRow("at the start") << false;
        QTest::newRow("at the answer") << true;
    }

    // Both cases end with one message, no window and kUnreadable, a status apart from the kRefused
    // of a wrong password.
    void unreadableSettingsKeepTheHoursShut() {
        QFETCH(bool, atAnswer);
        const QString reason = QStringLiteral("Permission denied");
        startWith(smallLog());
        QSignalSpy finished(start.get(), &HoursStart::finished);
        if (atAnswer) {
            t.settings.set(QStringLiteral("Password"), QStringLiteral("Master"), recordOf(QStringLiteral("Secret")));
            start->start();
            QVERIFY(start->gate());
            // Set after the gate is up, so the gate was made from settings that could still be
            // read. The password typed next is the right one, and the hours must stay shut all the
            // same.
            t.settings.unreadable = reason;
            setWindow(start->gate());
            QTest::keyClicks(control<PasswordBox>("Passinput"), QStringLiteral("Secret"));
            t.dialogs.answers.enqueue(Answer::Ok);
            click("OpenButton");
        } else {
            // No password is set, which would let anyone in, were the read error not counted.
            t.settings.unreadable = reason;
            t.dialogs.answers.enqueue(Answer::Ok);
            start->start();
            QVERIFY(!start->gate());
        }
        QVERIFY(!start->window());
        QCOMPARE(boxTexts(t.dialogs), QStringList{boxText(HoursGateLayout::kUnreadable.arg(t.settings.where, reason),
                                                          Buttons::Ok, BoxIcon::Stop, Answer::Ok, kTitle)});
        // The comparison above builds its expected text from the same constant as the program, so
        // it would hold whatever that constant said. This line pins the wording itself.
        QVERIFY(t.dialogs.boxes[0].text.contains(QStringLiteral("cannot be read from the settings file")));
        QCOMPARE(finished.size(), 1);
        // The caller can tell from the status whether the settings failed or the password did.
        QCOMPARE(finished.at(0).at(0).toInt(), HoursGate::kUnreadable);
    }

    void logThatCannotBeRead() {
        // The start is made without startWith, which would write a log. Since setUp removed the
        // old one, there is nothing to read.
        start = std::make_unique<HoursStart>(t.services, requestOf({}), outputs());
        QSignalSpy finished(start.get(), &HoursStart::finished);
        t.dialogs.answers.enqueue(Answer::Ok);
        start->start();
        // No time1.dat here: the clock's own log is looked for, and it is not there either.
        const QString clockLog = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Quorvel/time1.dat");
        QCOMPARE(boxTexts(t.dialogs),
                 QStringList{boxText(HoursWindowLayout::kCannotRead.arg(clockLog, "No such file or directory"),
                                     Buttons::Ok, BoxIcon::Stop, Answer::Ok, kTitle)});
        // The window has been made by now, so the pointer may be followed, but a window without a
        // log is not shown.
        QVERIFY(!start->window()->isVisible());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), HoursStart::kLogUnreadable);
        // The reading turns the pointer into an hourglass, which has to be given back on the
        // failing path too.
        QVERIFY(!BusyPointer::isBusy());
    }

    // Files named by the person are taken as they are, in their order. With none named, time1.dat
    // in the current directory is taken when it exists, even if it is empty; existing is enough to
    // be chosen.
    void logsToRead() {
        QCOMPARE(HoursWindow::logsToRead({"a.dat", "b.dat"}), QStringList({"a.dat", "b.dat"}));
        putFile(kTimeLogName, QByteArray());
        QCOMPARE(HoursWindow::logsToRead({}), QStringList{kTimeLogName});
    }

    // ---- The period ----

    void presetsGiveTheDates_data() {
        // The start of the week is Qt's day number, 1 for Monday to 7 for Sunday. With a Sunday
        // start the current week began on the 10th, so the last whole one is the 3rd to the 9th.
        // With a Wednesday start the current week begins today, so the last one ends yesterday,
        // the 12th.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("weekStarts");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Today is Wednesday 2026-05-13: each preset is the last whole period before it.
        QTest::newRow("week") << "week" << 7 << "2026-05-03"
                              << "2026-05-09";
        QTest::newRow("week from Monday") << "week" << 1 << "2026-05-04"
                                          << "2026-05-10";
        QTest::newRow("week from Wednesday") << "week" << 3 << "2026-05-06"
                                             << "2026-05-12";
        // Biweekly takes the two weeks that end with the last whole week: 9 May less 13 days is 26
        // April.
        QTest::newRow("biweekly") << "biweekly" << 7 << "2026-04-26"
                                  << "2026-05-09";
        // The 13th lies in the first half of May, so the last whole half is the second half of
        // April, from the 16th to the end of the month.
        QTest::newRow("semimonthly") << "semimonthly" << 7 << "2026-04-16"
                                     << "2026-04-30";
        QTest::newRow("month") << "month" << 7 << "2026-04-01"
                               << "2026-04-30";
    }

    void presetsGiveTheDates() {
        QFETCH(QString, kind);
        QFETCH(int, weekStarts);
        QFETCH(QString, first);
        QFETCH(QString, last);
        openWindow(smallLog());
        auto* weekBox = control<QComboBox>("WeekStartBox");
        // Set before the period is picked, so the preset is worked out with the right first day of
        // the week.
        weekBox->setCurrentIndex(weekBox->findData(weekStarts));
        pickPeriod(qPrintable(kind));
        QCOMPARE(from(), first);
        QCOMPARE(to(), last);
        QCOMPARE(window->summary().from.toString(Qt::ISODate), first);
        QCOMPARE(window->summary().to.toString(Qt::ISODate), last);
        // The first day of the week belongs to the overtime rules of the summary: the one box
        // moves both the presets and the workweeks that overtime is counted in.
        QCOMPARE(window->summary().overtime.weekStarts, weekStarts);
        QCOMPARE(window->summary().period, kind);
    }

    // A preset fixes the length or the edges of the period and the first day fixes its place. A
    // week or two weeks start on the very day given: 10 May and 13 days more is 23 May. The halves
    // snap to their edges: 9 February gives the 1st to the 15th, and 20 February the 16th to the
    // 28th. With dates of one's own the last day stays where it was.
    void theFirstDayMovesThePeriod_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("week") << "week"
                              << "2026-05-06"
                              << "2026-05-06"
                              << "2026-05-12";
        QTest::newRow("biweekly") << "biweekly"
                                  << "2026-05-10"
                                  << "2026-05-10"
                                  << "2026-05-23";
        QTest::newRow("semimonthly, first half") << "semimonthly"
                                                 << "2026-02-09"
                                                 << "2026-02-01"
                                                 << "2026-02-15";
        QTest::newRow("semimonthly, second half") << "semimonthly"
                                                  << "2026-02-20"
                                                  << "2026-02-16"
                                                  << "2026-02-28";
        QTest::newRow("month") << "month"
                               << "2026-03-01"
                               << "2026-03-01"
                               << "2026-03-31";
        QTest::newRow("dates of my own") << ""
                                         << "2026-05-05"
                                         << "2026-05-05"
                                         << "2026-05-09";
    }

    void theFirstDayMovesThePeriod() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // Opens with dates of one's own, so the last row has a last day, 9 May, that must not
        // move.
        openWindow(smallLog(), {"--from", "2026-05-03", "--to", "2026-05-09"});
        pickPeriod(qPrintable(kind));
        // setDate sends the same change signal as typing a date, so the window answers as it would
        // to the person.
        control<QDateEdit>("FromDate")->setDate(QDate::fromString(typed, Qt::ISODate));
        QCOMPARE(from(), first);
        QCOMPARE(to(), last);
        // Moving the first day keeps the preset picked, unlike moving the last day, which
        // aLastDayOfOnesOwnLeavesThePreset covers.
        QCOMPARE(control<QComboBox>("PeriodBox")->currentData().toString(), kind);
        QCOMPARE(window->summary().from.toString(Qt::ISODate), first);
        QCOMPARE(window->summary().to.toString(Qt::ISODate), last);
    }

    // A last day picked by hand no longer fits the preset, so the period box goes back to dates of
    // one's own while the first day stays. The summary loses its period name too.
    void aLastDayOfOnesOwnLeavesThePreset() {
        openWindow(smallLog());
        pickPeriod("week");
        control<QDateEdit>("ToDate")->setDate(QDate(2026, 5, 6));
        QCOMPARE(control<QComboBox>("PeriodBox")->currentData().toString(), QString());
        QCOMPARE(from(), QStringLiteral("2026-05-03"));
        QCOMPARE(window->summary().to, QDate(2026, 5, 6));
        QCOMPARE(window->summary().period, QString());
        // Ann's Thursday and Friday are gone.
        QCOMPARE(window->summary().employees[0].seconds, 3 * 9 * 3600);
    }

    void theCommandLineGivesTheFirstPeriod() {
        // The request is read by the command line's own reader, which is not handed the tests'
        // clock. The variable gives it the same day, so the result does not depend on when the
        // test runs.
        qputenv("QUORVEL_HOURS_TODAY", "2026-05-13");
        openWindow(smallLog(), {"--period", "biweekly", "--from", "2026-04-26", "--week-starts", "Mon"});
        qunsetenv("QUORVEL_HOURS_TODAY");
        QCOMPARE(control<QComboBox>("PeriodBox")->currentData().toString(), QStringLiteral("biweekly"));
        // 26 April is a Sunday although the week starts on Monday here: --from decides where the
        // period begins, and --week-starts does not shift it. Fourteen days from there end on 9
        // May.
        QCOMPARE(from(), QStringLiteral("2026-04-26"));
        QCOMPARE(to(), QStringLiteral("2026-05-09"));
        QCOMPARE(control<QComboBox>("WeekStartBox")->currentData().toInt(), 1);
    }

    // The presets count back from the day QUORVEL_HOURS_TODAY pins, as --period does,
    // and from the clock's day when it holds no date.
    void presetsCountFromAPinnedToday_data() {
        // On Wednesday 7 January the week from Sunday began on the 4th, so the last whole one ends
        // on the 3rd. On 16 March the second half of the month has just begun, so the first half
        // is the last whole one. 30 February has the shape of a date but is none.
        QTest::addColumn<QByteArray>("today");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Wednesday 2026-01-07: the periods before it end in the old year.
        QTest::newRow("week over New Year") << QByteArray("2026-01-07") << "week"
                                            << "2025-12-28"
                                            << "2026-01-03";
        QTest::newRow("biweekly over New Year") << QByteArray("2026-01-07") << "biweekly"
                                                << "2025-12-21"
                                                << "2026-01-03";
        QTest::newRow("semimonthly, second half before") << QByteArray("2026-01-07") << "semimonthly"
                                                         << "2025-12-16"
                                                         << "2025-12-31";
        QTest::newRow("month before") << QByteArray("2026-01-07") << "month"
                                      << "2025-12-01"
                                      << "2025-12-31";
        QTest::newRow("semimonthly, first half before") << QByteArray("2026-03-16") << "semimonthly"
                                                        << "2026-03-01"
                                                        << "2026-03-15";
        // The clock says Wednesday 2026-05-13.
        QTest::newRow("no date: the clock's day") << QByteArray("2026-02-30") << "week"
                                                  << "2026-05-03"
                                                  << "2026-05-09";
    }

    void presetsCountFromAPinnedToday() {
        QFETCH(QByteArray, today);
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, last);
        qputenv("QUORVEL_HOURS_TODAY", today);
        // A failing QCOMPARE returns from the test early. The guard takes the variable away even
        // then, since otherwise the tests that follow would count from this day too.
        const auto unpin = qScopeGuard([] { qunsetenv("QUORVEL_HOURS_TODAY"); });
        openWindow(smallLog());
        pickPeriod(qPrintable(kind));
        QCOMPARE(from(), first);
        QCOMPARE(to(), last);
        QCOMPARE(window->summary().from.toString(Qt::ISODate), first);
        QCOMPARE(window->summary().to.toString(Qt::ISODate), last);
    }

    // With neither a preset nor dates the period runs from the first day in the log to the last, 4
    // to 8 May here, and the box shows dates of one's own.
    void withNoPeriodAskedEveryDayShows() {
        openWindow(smallLog());
        QCOMPARE(control<QComboBox>("PeriodBox")->currentData().toString(), QString());
        QCOMPARE(from(), QStringLiteral("2026-05-04"));
        QCOMPARE(to(), QStringLiteral("2026-05-08"));
    }

    // Turned-round dates are neither swapped nor corrected. The table goes empty, the summary
    // label says which two days disagree, and all four document buttons are off, because there is
    // no period to make a document for.
    void aFirstDayAfterTheLast() {
        openWindow(smallLog(), {"--from", "2026-05-03", "--to", "2026-05-09"});
        control<QDateEdit>("FromDate")->setDate(QDate(2026, 5, 10));
        QCOMPARE(window->model().rowCount(), 0);
        QVERIFY(control<QLabel>("SummaryLabel")
                    ->text()
                    .startsWith(QStringLiteral(
                        "The first day, 2026-05-10, is after the last, 2026-05-09: pick a last day on or after the "
                        "first.")));
        for (const char* button : {"SaveDaysButton", "SaveTotalsButton", "SavePdfButton", "PrintButton"})
            QVERIFY2(!control<QPushButton>(button)->isEnabled(), button);
    }

    // ---- The table ----

    void theTableOfAWeek_data() {
        // The expected rows are the whole table, with a week total and a total for each person and
        // one grand total at the end.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("rows");
        // Ann has 36 hours by Thursday evening, so 4 of Friday's 9 bring her to 40 and the other 5
        // are overtime. The grand total is 45 + 16.5 + 8 = 69.5 hours, of which 64.5 are regular.
        QTest::newRow("the whole workweek")
            << "2026-05-03"
            << "2026-05-09"
            << QStringList{
                   "Ann Archer | Mon 2026-05-04 |  | 8:00:00 AM | 5:00:00 PM | 9:00:00 | 9.00 | 9.00 | 0.00 | ",
                   "Ann Archer | Tue 2026-05-05 |  | 8:00:00 AM | 5:00:00 PM | 9:00:00 | 9.00 | 9.00 | 0.00 | ",
                   "Ann Archer | Wed 2026-05-06 |  | 8:00:00 AM | 5:00:00 PM | 9:00:00 | 9.00 | 9.00 | 0.00 | ",
                   "Ann Archer | Thu 2026-05-07 |  | 8:00:00 AM | 5:00:00 PM | 9:00:00 | 9.00 | 9.00 | 0.00 | ",
                   "Ann Archer | Fri 2026-05-08 |  | 8:00:00 AM | 5:00:00 PM | 9:00:00 | 9.00 | 4.00 | 5.00 | ",
                   "Ann Archer | Week total |  |  |  | 45:00:00 | 45.00 | 40.00 | 5.00 | ",
                   "Ann Archer | Total |  |  |  | 45:00:00 | 45.00 | 40.00 | 5.00 | ",
                   "Bob Brown | Mon 2026-05-04 |  | 9:00:00 AM | 5:30:00 PM | 8:30:00 | 8.50 | 8.50 | 0.00 | ",
                   "Bob Brown | Tue 2026-05-05 | ! | 9:00:00 AM |  | 0:00:00 | 0.00 | 0.00 | 0.00 | "
                   "no clock-out (in 9:00:00 AM)",
                   "Bob Brown | Wed 2026-05-06 |  | 9:00:00 AM | 5:00:00 PM | 8:00:00 | 8.00 | 8.00 | 0.00 | ",
                   "Bob Brown | Week total |  |  |  | 16:30:00 | 16.50 | 16.50 | 0.00 | ",
                   "Bob Brown | Total |  |  |  | 16:30:00 | 16.50 | 16.50 | 0.00 | ",
                   "Cat Chen | Thu 2026-05-07 |  | 10:00:00 PM | 6:00:00 AM (2026-05-08) | 8:00:00 | 8.00 | 8.00 | "
                   "0.00 | ",
                   "Cat Chen | Week total |  |  |  | 8:00:00 | 8.00 | 8.00 | 0.00 | ",
                   "Cat Chen | Total |  |  |  | 8:00:00 | 8.00 | 8.00 | 0.00 | ",
                   "All employees | Grand total |  |  |  | 69:30:00 | 69.50 | 64.50 | 5.00 | ",
               };
        // Thursday and Friday only: Ann's week is measured whole, so Friday's overtime
        // stays, and its total says why.
        QTest::newRow("a week across the edge")
            << "2026-05-07"
            << "2026-05-08"
            << QStringList{
                   "Ann Archer | Thu 2026-05-07 |  | 8:00:00 AM | 5:00:00 PM | 9:00:00 | 9.00 | 9.00 | 0.00 | ",
                   "Ann Archer | Fri 2026-05-08 |  | 8:00:00 AM | 5:00:00 PM | 9:00:00 | 9.00 | 4.00 | 5.00 | ",
                   "Ann Archer | Week total |  |  |  | 18:00:00 | 18.00 | 13.00 | 5.00 | Whole week from 2026-05-03: "
                   "45.00 hours toward overtime",
                   "Ann Archer | Total |  |  |  | 18:00:00 | 18.00 | 13.00 | 5.00 | ",
                   "Cat Chen | Thu 2026-05-07 |  | 10:00:00 PM | 6:00:00 AM (2026-05-08) | 8:00:00 | 8.00 | 8.00 | "
                   "0.00 | ",
                   "Cat Chen | Week total |  |  |  | 8:00:00 | 8.00 | 8.00 | 0.00 | Whole week from 2026-05-03: "
                   "8.00 hours toward overtime",
                   "Cat Chen | Total |  |  |  | 8:00:00 | 8.00 | 8.00 | 0.00 | ",
                   "All employees | Grand total |  |  |  | 26:00:00 | 26.00 | 21.00 | 5.00 | ",
               };
    }

    // In the second case the hours shown and the hours counted toward overtime differ: Ann's total
    // is 18, the two days in the period, while the note gives the 45 of her whole week. Cat's note
    // says 8.00, since her one shift lies inside the period.
    void theTableOfAWeek() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, rows);
        openWindow(smallLog(), {"--from", first, "--to", last});
        const HoursTableModel& model = window->model();
        QStringList headers;
        for (int c = 0; c < model.columnCount(); ++c)
            headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, QStringList({"Employee", "Day", "!", "First in", "Last out", "Hours", "Decimal", "Regular",
                                       "Overtime", "Flags and notes"}));
        QCOMPARE(tableText(model), rows);
        // The view shows this model itself, with no sorting or filtering model between, so a model
        // row is the row on the screen.
        QCOMPARE(control<QTableView>("HoursTable")->model(), &model);
    }

    // A flagged day is told by its mark and its text, to the eye and to a screen reader,
    // not by its colour alone; totals by their captions and their weight.
    void flaggedAndTotalRowsAreMarked() {
        openWindow(smallLog(), {"--from", "2026-05-03", "--to", "2026-05-09"});
        const HoursTableModel& model = window->model();
        // The columns come and go with the rounding and overtime rules, so they are looked up by
        // kind and not by a fixed number. Employee and Day are the first two in the layouts tested
        // here and are used as 0 and 1.
        const int mark = model.columnOf(HoursTableModel::Mark);
        const int flags = model.columnOf(HoursTableModel::Flags);
        QStringList marked;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex m = model.index(r, mark);
            const bool flagged = m.data(Qt::DisplayRole).toString() == QLatin1String("!");
            if (flagged) {
                marked << model.index(r, 1).data().toString();
                QCOMPARE(m.data(Qt::AccessibleTextRole).toString(), QStringLiteral("flagged"));
                // The reason can also be read as a tooltip on the first cell, so the person need
                // not reach the last column to learn why the day is marked.
                QCOMPARE(model.index(r, 0).data(Qt::ToolTipRole).toString(),
                         QStringLiteral("no clock-out (in 9:00:00 AM)"));
                QVERIFY(!model.index(r, flags).data().toString().isEmpty());
                QVERIFY(model.index(r, 0).data(Qt::FontRole).value<QFont>().bold());
            } else {
                QVERIFY(m.data(Qt::AccessibleTextRole).toString().isEmpty());
            }
            // Week totals, totals and the grand total are all kinds other than Day, so a new kind
            // of row would be held to the bold type of a total.
            const bool total = model.rowKind(r) != HoursTableModel::RowKind::Day;
            // Compared as equal and not only checked for bold, so an ordinary day that turned bold
            // fails too.
            QCOMPARE(model.index(r, 0).data(Qt::FontRole).value<QFont>().bold(), total || flagged);
        }
        // Bob's Tuesday is the one flagged day of the log. Without this line the loop would pass
        // on a table that marks nothing.
        QCOMPARE(marked, QStringList{"Tue 2026-05-05"});
        QCOMPARE(model.headerData(mark, Qt::Horizontal, Qt::AccessibleTextRole).toString(), QStringLiteral("Flagged"));
        QVERIFY(control<QLabel>("SummaryLabel")->text().contains(QStringLiteral("1 flagged day, marked !")));
    }

    // The notes are never cut off: the last column is as wide as they are, and scrolls
    // when the window is narrow; in a wide window it takes the room left.
    void theNotesAreNeverCutOff() {
        openWindow(smallLog(), {"--from", "2026-05-04", "--to", "2026-05-08"});
        auto* table = control<QTableView>("HoursTable");
        QHeaderView* header = table->horizontalHeader();
        const int last = header->count() - 1;
        // What the view measures the column's rows to need (public in the base class).
        const auto needed = [&] { return static_cast<QAbstractItemView*>(table)->sizeHintForColumn(last); };
        // As narrow as its controls let it be.
        window->resize(640, 480);
        // The view takes its new size in the event loop, so the test waits for it. Columns wider
        // than the viewport are also what the next two checks need: in a window with room to spare
        // they would show nothing about scrolling.
        QTRY_VERIFY(table->viewport()->width() < header->length());
        QVERIFY(header->sectionSize(last) >= needed());
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
        window->resize(1800, 600);
        // The columns fill the viewport exactly, with neither a gap at the right nor a scroll bar,
        // and the room left over went to the last column.
        QTRY_COMPARE(header->length(), table->viewport()->width());
        QVERIFY(header->sectionSize(last) > needed());
    }

    // Ann's 9 hours split at the two daily limits: 8 regular, then half an hour of overtime up to
    // 8.5, then half an hour of double time. Her punches are on the full hour, so rounding up to
    // 15 minutes leaves them alone, and the rounded columns repeat the exact ones.
    void columnsFollowTheRules_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("annFriday");
        QTest::newRow("rounding and double time")
            << QStringList{"--round", "15,up", "--overtime", "daily=8,double=8.5"}
            << QStringList{"Employee",        "Day",     "!",        "First in",
                           "Last out",        "Hours",   "Decimal",  "Rounded",
                           "Rounded decimal", "Regular", "Overtime", "Double time",
                           "Flags and notes"}
            << "Ann Archer | Fri 2026-05-08 |  | 8:00:00 AM | 5:00:00 PM | 9:00:00 | 9.00 | 9:00:00 | 9.00 | 8.00 | "
               "0.50 | 0.50 | ";
    }

    void columnsFollowTheRules() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, headers);
        QFETCH(QString, annFriday);
        openWindow(smallLog(), arguments + QStringList{"--from", "2026-05-03", "--to", "2026-05-09"});
        const HoursTableModel& model = window->model();
        QStringList seen;
        for (int c = 0; c < model.columnCount(); ++c)
            seen << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(seen, headers);
        // Row 4 is Ann's Friday: she comes first in the table and rows 0 to 3 are her Monday to
        // Thursday.
        QCOMPARE(rowText(model, 4), annFriday);
    }

    void skippedLinesAreSaid() {
        openWindow(smallLog() + "This is no punch\r\n\r\n", {"--from", "2026-05-03", "--to", "2026-05-09"});
        const QString text = control<QLabel>("SummaryLabel")->text();
        QVERIFY2(text.contains(QStringLiteral("1 line of the log could not be read and is left out; the first: "
                                              "time1.dat, line 35: ")),
                 qPrintable(text));
    }

    // ---- The legend ----

    void theLegendSaysWhatEachFlagMeans_data() {
        // In the expected flags a tab parts the name from its meaning, and the test splits them
        // there. Most rows trip a single flag, so a legend that explains a flag the log does not
        // have fails.
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("flags"); // "name  meaning", as the person reads them
        const QStringList week{"--from", "2026-05-03", "--to", "2026-05-09"};
        QTest::newRow("no flags") << logOf({{"Ann Archer", true, at(5, 4, 8)}, {"Ann Archer", false, at(5, 4, 17)}})
                                  << week << QStringList{};
        QTest::newRow("no clock-out")
            << logOf({{"Ann Archer", true, at(5, 4, 8)}}) << week
            << QStringList{"no clock-out\ta clock-in with no clock-out after it; the shift adds no hours."};
        QTest::newRow("no clock-in") << logOf({{"Ann Archer", false, at(5, 4, 17)}}) << week
                                     << QStringList{"no clock-in\ta clock-out with no clock-in before it; it adds no "
                                                    "hours."};
        // From 6:00 to 23:00 is 17 hours, one more than the limit.
        QTest::newRow("over 16 hours")
            << logOf({{"Ann Archer", true, at(5, 4, 6)}, {"Ann Archer", false, at(5, 4, 23)}}) << week
            << QStringList{"over 16 hours\ta shift longer than 16 hours; its hours are added, but check it."};
        // The clock-out written after the clock-in but at an earlier time.
        QTest::newRow("clock set back")
            << linesOf({{"Ann Archer", true, at(5, 4, 9)}, {"Ann Archer", false, at(5, 4, 8)}}) << week
            << QStringList{"clock set back\ta punch earlier than the one before it; a shift that would end before "
                           "it began adds no hours."};
        // 1:30 AM comes twice in Chicago on 2026-11-01.
        QTest::newRow("clock change")
            << logOf({{"Ann Archer", true, at(10, 31, 22)}, {"Ann Archer", false, at(11, 1, 1, 30)}})
            << QStringList{"--tz", "America/Chicago", "--from", "2026-10-25", "--to", "2026-11-07"}
            << QStringList{"clock change: check this shift\ta punch in the hour the clocks repeat or skip at a "
                           "daylight-saving change; a repeated hour is read the way that gives the shorter shift, a "
                           "skipped one as the clock showed before the change."};
        // Bob's missing clock-in comes first in the log, a day before Ann's missing clock-out, and
        // yet the legend names the clock-out first: the order goes by the kind of flag and not by
        // the day.
        QTest::newRow("two kinds, in the terminal's order")
            << logOf({{"Bob Brown", false, at(5, 4, 17)}, {"Ann Archer", true, at(5, 5, 8)}}) << week
            << QStringList{"no clock-out\ta clock-in with no clock-out after it; the shift adds no hours.",
                           "no clock-in\ta clock-out with no clock-in before it; it adds no hours."};
    }

    void theLegendSaysWhatEachFlagMeans() {
        QFETCH(QByteArray, log);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, flags);
        openWindow(log, arguments);
        // The first four lines say how the figures are made and the rest belong to the flags.
        // Empty lines are dropped so that the spacing of the rich text does not matter, and fewer
        // than four lines give a plain mismatch instead of a read past the end.
        QStringList lines = plainText(control<QLabel>("LegendLabel")->text()).split(u'\n', Qt::SkipEmptyParts);
        // How the figures are made comes first, whatever is flagged; then each flag's
        // name and meaning, a cell each.
        QCOMPARE(lines.first(std::min<qsizetype>(lines.size(), 4)),
                 QStringList({"Hours are exact to the second; decimal hours are rounded to the hundredth.",
                              "Totals add up the exact seconds and are rounded once, so the rounded daily figures "
                              "may not add up to them exactly.",
                              QStringLiteral("Shifts are the time that passed in the time zone %1, counted on the day "
                                             "they began.")
                                  .arg(window->summary().zone),
                              "Overtime: hours over 40 in a workweek (Sunday to Saturday)."}));
        // The expected pairs become one flat list, name then meaning, to match the plain text,
        // where each table cell has a line of its own.
        QStringList cells;
        for (const QString& flag : flags)
            cells << flag.split(u'\t');
        // Everything after the fourth line is compared, so with no flags nothing may follow.
        QCOMPARE(lines.mid(4), cells);
    }

    // Rounding, daily overtime, double time and a named zone each change or add a sentence. The
    // test looks for the sentences and not for their order.
    void theLegendFollowsTheRules() {
        openWindow(smallLog(), {"--from", "2026-05-05", "--to", "2026-05-09", "--round", "15,up", "--overtime",
                                "weekly=40,daily=8,double=12", "--tz", "America/Chicago"});
        const QString text = plainText(control<QLabel>("LegendLabel")->text());
        for (const QString& note :
             {QStringLiteral("Shifts are the time that passed in the time zone America/Chicago, counted on the day "
                             "they began."),
              QStringLiteral("Rounded: each punch rounded up to a whole 15 minutes before its shift is measured; "
                             "Difference is the rounded total less the exact one."),
              QStringLiteral("Overtime: hours over 40 in a workweek (Sunday to Saturday) and hours over 8 in a day; "
                             "double time: hours over 12 in a day."),
              // Monday the 4th is outside the period, inside its first workweek.
              QStringLiteral("A workweek across an edge of the period is measured whole for overtime")})
            QVERIFY2(text.contains(note), qPrintable(text));
    }

    // Every rule and every flag at once, the most the legend says, at the window's first
    // size: the legend is drawn whole, above the buttons, and the table keeps rows to show.
    void theLongestLegendFitsTheWindow() {
        // One case for each flag: Ann never clocks out, Bob never clocked in, Cat works 17 hours,
        // Dan clocks out in the hour that comes twice, and Eve's clock-out is earlier than her
        // clock-in. linesOf has to write them, because sorting by time would put Eve's punches in
        // order and lose her flag.
        QList<Punch> p{{"Ann Archer", true, at(10, 27, 8)}, {"Bob Brown", false, at(10, 27, 17)},
                       {"Cat Chen", true, at(10, 28, 6)},   {"Cat Chen", false, at(10, 28, 23)},
                       {"Dan Dale", true, at(10, 31, 22)},  {"Dan Dale", false, at(11, 1, 1, 30)},
                       {"Eve Egan", true, at(11, 2, 9)},    {"Eve Egan", false, at(11, 2, 8)}};
        openWindow(linesOf(p), {"--from", "2026-10-27", "--to", "2026-11-07", "--tz", "America/Chicago", "--round",
                                "15,up", "--overtime", "weekly=40,daily=8,double=12"});
        // The mask has the lowest KindCount bits set; a count of 5 would give 31. When a new kind
        // of flag is added this fails until the punches above trip it too, which keeps the legend
        // here the longest one.
        QCOMPARE(window->summary().flagKinds, (1u << HoursFlag::KindCount) - 1);
        // 27 October 2026 is a Tuesday, so the first workweek reaches back before the period, and
        // the note about weeks across an edge is part of the legend.
        QVERIFY(window->summary().anyCrossing);
        // Lets the layout settle on the new legend text before anything is measured.
        QCoreApplication::processEvents();
        auto* legend = control<QLabel>("LegendLabel");
        QVERIFY(legend->isVisible());
        // The label wraps, so the height it needs depends on its width. A label lower than that
        // would cut off its last lines.
        QVERIFY2(legend->height() >= legend->heightForWidth(legend->width()),
                 qPrintable(QStringLiteral("%1 high, %2 needed")
                                .arg(legend->height())
                                .arg(legend->heightForWidth(legend->width()))));
        // The label and the buttons may have different parents, so both are mapped into the
        // window's coordinates before they are compared.
        const QRect legendArea(legend->mapTo(window.get(), QPoint()), legend->size());
        QVERIFY(window->rect().contains(legendArea));
        for (const char* name : {"ReadAgainButton", "PrintButton"}) {
            auto* button = control<QPushButton>(name);
            const QRect area(button->mapTo(window.get(), QPoint()), button->size());
            QVERIFY2(window->rect().contains(area) && area.top() >= legendArea.bottom(), name);
        }
        auto* table = control<QTableView>("HoursTable");
        // A long legend takes its room from the table, which must still show at least five rows.
        QVERIFY2(table->viewport()->height() >= 5 * table->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(table->viewport()->height())));
    }

    // ---- Reading again ----

    void readAgainShowsNewPunchesInTheSamePeriod() {
        // The dates on the command line begin on Sunday the 3rd; the preset picked next counts
        // weeks from Monday and moves the period to the 4th to the 10th. Saturday the 9th, when
        // Dan works, lies inside it.
        openWindow(smallLog(), {"--from", "2026-05-03", "--to", "2026-05-09", "--week-starts", "Mon"});
        pickPeriod("week");
        QCOMPARE(from(), QStringLiteral("2026-05-04"));
        QCOMPARE(window->summary().employees.size(), std::size_t(3));
        // Punched at the clock while the window is open.
        appendFile(kTimeLogName, logOf({{"Dan Dale", true, at(5, 9, 8)}, {"Dan Dale", false, at(5, 9, 12, 30)}}));
        // Alt keys reach the buttons of an active window, so the key below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Looks at the pointer at every turn of the event loop, the one the reading lets
        // through to draw the hourglass among them.
        bool busyWhileReading = false;
        // A timer of 0 ms fires at each turn of the event loop. The flag stays true once it has
        // seen the hourglass, so one glimpse during the reading is enough.
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] { busyWhileReading = busyWhileReading || BusyPointer::isBusy(); });
        watch.start(0);
        // The button's Alt key presses it a moment later, as a click shows.
        QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
        // Waits for the fourth employee, since the button is pressed a moment after the key and
        // the reading follows that.
        QTRY_COMPARE(window->summary().employees.size(), std::size_t(4));
        watch.stop();
        QVERIFY(busyWhileReading);
        QVERIFY(!BusyPointer::isBusy());
        QVERIFY(t.dialogs.boxes.isEmpty());
        // From here on nothing the person picked may have changed: the preset, the first day of
        // the week and both dates are as before, and only the punches are new.
        QCOMPARE(control<QComboBox>("PeriodBox")->currentData().toString(), QStringLiteral("week"));
        QCOMPARE(control<QComboBox>("WeekStartBox")->currentData().toInt(), 1);
        QCOMPARE(from(), QStringLiteral("2026-05-04"));
        QCOMPARE(to(), QStringLiteral("2026-05-10"));
        QCOMPARE(window->summary().period, QStringLiteral("week"));
        const QStringList rows = tableText(window->model());
        QVERIFY2(rows.contains(QStringLiteral("Dan Dale | Sat 2026-05-09 |  | 8:00:00 AM | 12:30:00 PM | 4:30:00 | "
                                              "4.50 | 4.50 | 0.00 | ")),
                 qPrintable(rows.join(u'\n')));
        QVERIFY(control<QLabel>("SummaryLabel")->text().startsWith(QStringLiteral("4 employees from 2026-05-04")));
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("The time log was read again."));
    }

    void aFailedReadAgainKeepsTheTable_data() {
        // False leaves no file under the log's name; true puts a folder there, which exists but
        // cannot be read as a log. The two give different reasons in the message.
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("log gone") << false << "No such file or directory";
        QTest::newRow("a folder in its place") << true << "not a regular file";
    }

    void aFailedReadAgainKeepsTheTable() {
        QFETCH(bool, folder);
        QFETCH(QString, reason);
        openWindow(smallLog(), {"--from", "2026-05-03", "--to", "2026-05-09"});
        const QStringList rows = tableText(window->model());
        const QString summary = control<QLabel>("SummaryLabel")->text();
        const QString legend = control<QLabel>("LegendLabel")->text();
        QVERIFY(QFile::remove(kTimeLogName));
        if (folder)
            QVERIFY(QDir().mkdir(kTimeLogName));
        // Takes the folder away at the end, also after a failed check, because the QFile::remove
        // in setUp does not delete folders. When no folder was made this does nothing.
        const auto tidy = qScopeGuard([] { QDir().rmdir(kTimeLogName); });
        t.dialogs.answers.enqueue(Answer::Ok);
        click("ReadAgainButton");
        QCOMPARE(boxTexts(t.dialogs), QStringList{boxText(HoursWindowLayout::kCannotRead.arg(kTimeLogName, reason),
                                                          Buttons::Ok, BoxIcon::Stop, Answer::Ok, kTitle)});
        // The old report stays on the screen whole: table, summary and legend. A reading that
        // failed must not leave the window half emptied.
        QCOMPARE(tableText(window->model()), rows);
        QCOMPARE(control<QLabel>("SummaryLabel")->text(), summary);
        QCOMPARE(control<QLabel>("LegendLabel")->text(), legend);
        QVERIFY(!BusyPointer::isBusy());
        // The report shown is still whole: a new period is made from it.
        control<QDateEdit>("FromDate")->setDate(QDate(2026, 5, 7));
        // From 7 to 9 May Ann has Thursday and Friday and Cat has Thursday; Bob has no punch
        // there, so two employees are left. Ann's two shifts of 9 hours make 64,800 seconds.
        QCOMPARE(window->summary().employees.size(), std::size_t(2));
        QCOMPARE(window->summary().employees[0].seconds, 2 * 9 * 3600);
    }

    // ---- The documents ----

    void csvButtonsWriteWhatTheCommandLineWrites_data() {
        // Each row pairs a button with the command line option that writes the same document. The
        // second set of rules adds the rounded and double-time columns and a period that cuts
        // through a workweek.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("suggested");
        const QStringList plain{"--from", "2026-05-03", "--to", "2026-05-09"};
        const QStringList rules{"--from",  "2026-05-07", "--to",       "2026-05-08",
                                "--round", "6",          "--overtime", "weekly=30,daily=8,double=10"};
        QTest::newRow("day rows") << "SaveDaysButton"
                                  << "--csv" << plain << "hours-2026-05-03-to-2026-05-09.csv";
        QTest::newRow("totals") << "SaveTotalsButton"
                                << "--totals-csv" << plain << "hours-totals-2026-05-03-to-2026-05-09.csv";
        QTest::newRow("day rows, rounded, double time") << "SaveDaysButton"
                                                        << "--csv" << rules << "hours-2026-05-07-to-2026-05-08.csv";
        QTest::newRow("totals, rounded, double time")
            << "SaveTotalsButton"
            << "--totals-csv" << rules << "hours-totals-2026-05-07-to-2026-05-08.csv";
    }

    void csvButtonsWriteWhatTheCommandLineWrites() {
        QFETCH(QString, button);
        QFETCH(QString, option);
        QFETCH(QStringList, arguments);
        QFETCH(QString, suggested);
        openWindow(smallLog(), arguments);
        // The window and the command get the same arguments and read the same log, so a difference
        // between the two files can only come from how each makes its document.
        const int status = runCommand(arguments + QStringList{option, "command.csv"});
        QVERIFY(status == 0 || status == 1);
        const QByteArray expected = fileBytes(QStringLiteral("command.csv"));
        // The file starts with the UTF-8 byte order mark. This also proves that the command wrote
        // it: if both files were missing, fileBytes would give the same text twice and the
        // comparison below would hold.
        QVERIFY(expected.startsWith("\xEF\xBB\xBF"));

        // A file left by the row before must not be taken for the one this click writes.
        QFile::remove(QStringLiteral("window.csv"));
        filesToPick << QStringLiteral("window.csv");
        click(qPrintable(button));
        QCOMPARE(suggestions, QStringList{suggested});
        QCOMPARE(fileBytes(QStringLiteral("window.csv")), expected);
        QVERIFY(t.dialogs.boxes.isEmpty());
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Saved window.csv"));
        QVERIFY(!BusyPointer::isBusy());
    }

    // No file is set out, so the picker answers with an empty name. Both dialogs were opened, as
    // their titles show, and yet nothing is written and no message appears.
    void aCancelledFileSavesNothing() {
        openWindow(smallLog());
        click("SaveDaysButton");
        click("SavePdfButton");
        QCOMPARE(dialogTitles, QStringList({"Save the day rows as CSV", "Save the timesheets as PDF"}));
        QVERIFY(timesheets.isEmpty());
        QVERIFY(t.dialogs.boxes.isEmpty());
    }

    void aDocumentIsNeverWrittenOverTheLog_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("day CSV") << "SaveDaysButton";
        QTest::newRow("totals CSV") << "SaveTotalsButton";
        QTest::newRow("PDF") << "SavePdfButton";
    }

    // The link has another name but leads to the log, so comparing names would not catch it. The
    // save is refused with a message that gives both names.
    void aDocumentIsNeverWrittenOverTheLog() {
        QFETCH(QString, button);
        openWindow(smallLog());
        // Another name for the same file is the log all the same.
        QVERIFY(QFile::link(QDir::current().absoluteFilePath(kTimeLogName), QStringLiteral("link.csv")));
        filesToPick << QStringLiteral("link.csv");
        t.dialogs.answers.enqueue(Answer::Ok);
        click(qPrintable(button));
        QCOMPARE(boxTexts(t.dialogs),
                 QStringList{boxText(HoursWindowLayout::kWouldOverwrite.arg("link.csv", kTimeLogName), Buttons::Ok,
                                     BoxIcon::Stop, Answer::Ok, kTitle)});
        QCOMPARE(fileBytes(kTimeLogName), smallLog());
        // For the PDF the refusal comes before the writer is called at all.
        QVERIFY(timesheets.isEmpty());
        // QFile::link does not replace a file that is there, so the next row needs the name free.
        QFile::remove(QStringLiteral("link.csv"));
    }

    // The second column is the word that the message uses for the document. The PDF has no row
    // here because its errors come from the writer's callback, which the next test drives.
    void aFailedSaveIsSaid_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("what");
        QTest::newRow("day CSV") << "SaveDaysButton"
                                 << "day rows";
        QTest::newRow("totals CSV") << "SaveTotalsButton"
                                    << "totals";
    }

    void aFailedSaveIsSaid() {
        QFETCH(QString, button);
        QFETCH(QString, what);
        openWindow(smallLog());
        // The folder does not exist, so the file cannot be opened for writing, and the system's
        // own reason has to reach the message.
        filesToPick << QStringLiteral("no such folder/hours.csv");
        t.dialogs.answers.enqueue(Answer::Ok);
        click(qPrintable(button));
        QCOMPARE(boxTexts(t.dialogs),
                 QStringList{boxText(
                     HoursWindowLayout::kNotSaved.arg(what, "no such folder/hours.csv", "No such file or directory"),
                     Buttons::Ok, BoxIcon::Stop, Answer::Ok, kTitle)});
        QVERIFY(!BusyPointer::isBusy());
    }

    // First both ways succeed, then both fail. Only the PDF asks for a file, which is why there is
    // one suggestion for two documents.
    void timesheetsGoToTheWriterAndThePrinter() {
        openWindow(smallLog(), {"--from", "2026-05-03", "--to", "2026-05-09"});
        filesToPick << QStringLiteral("sheets.pdf");
        click("SavePdfButton");
        click("PrintButton");
        QCOMPARE(suggestions, QStringList{"timesheets-2026-05-03-to-2026-05-09.pdf"});
        QCOMPARE(timesheets, QStringList({"pdf sheets.pdf: 2026-05-03..2026-05-09 Ann Archer,Bob Brown,Cat Chen",
                                          "print: 2026-05-03..2026-05-09 Ann Archer,Bob Brown,Cat Chen"}));
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("The timesheets went to the printer."));
        QVERIFY(t.dialogs.boxes.isEmpty());

        // The callbacks read these texts when they are called, so the window already open fails
        // from now on.
        pdfFails = QStringLiteral("No space left on device");
        printFails = QStringLiteral("the printer is stopped");
        filesToPick << QStringLiteral("sheets.pdf");
        // One answer for each of the two messages. The failed PDF does not keep the printing from
        // being tried.
        t.dialogs.answers << Answer::Ok << Answer::Ok;
        click("SavePdfButton");
        click("PrintButton");
        QCOMPARE(boxTexts(t.dialogs), QStringList({boxText(HoursWindowLayout::kNotSaved.arg("timesheets", "sheets.pdf",
                                                                                            "No space left on device"),
                                                           Buttons::Ok, BoxIcon::Stop, Answer::Ok, kTitle),
                                                   boxText(HoursWindowLayout::kNotPrinted.arg("the printer is stopped"),
                                                           Buttons::Ok, BoxIcon::Stop, Answer::Ok, kTitle)}));
        QVERIFY(!BusyPointer::isBusy());
    }

    void theRealTimesheetsAreAPdf() {
        openWindow(smallLog(), {"--from", "2026-05-03", "--to", "2026-05-09"});
        // From here on the writer's callback passes the summary to Timesheet::writePdf, and the
        // file is real. The test looks at the mark that begins a PDF, not at the pages.
        realPdf = true;
        filesToPick << QStringLiteral("sheets.pdf");
        click("SavePdfButton");
        QVERIFY(t.dialogs.boxes.isEmpty());
        QVERIFY(fileBytes(QStringLiteral("sheets.pdf")).startsWith("%PDF-"));
    }

    // June has no punches, so there is nobody to make a timesheet for, and the PDF and print
    // buttons are off. The day rows can still be saved, unlike after turned-round dates, because
    // an empty period is a period all the same.
    void noOneToSignForNoTimesheets() {
        openWindow(smallLog(), {"--from", "2026-06-01", "--to", "2026-06-30"});
        QCOMPARE(window->model().rowCount(), 0);
        QVERIFY(control<QLabel>("SummaryLabel")
                    ->text()
                    .startsWith(QStringLiteral("No punches from 2026-06-01 to "
                                               "2026-06-30.")));
        QVERIFY(!control<QPushButton>("SavePdfButton")->isEnabled());
        QVERIFY(!control<QPushButton>("PrintButton")->isEnabled());
        QVERIFY(control<QPushButton>("SaveDaysButton")->isEnabled());
    }

    // ---- The keyboard and screen readers ----

    void everyControlHasANameAndTabReachesIt() {
        openWindow(smallLog());
        // Goes through the layout's own table of controls, so a control added there is checked for
        // an accessible name without a change to this test.
        for (const HoursWindowLayout::Row& row : HoursWindowLayout::kControls) {
            QWidget* w = child<QWidget>(row.name);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), row.name);
        }
        // Each box answers to its label's Alt key.
        for (const char* name : {"PeriodLabel", "FromLabel", "ToLabel", "WeekStartLabel"})
            QVERIFY2(control<QLabel>(name)->buddy(), name);

        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        control<QComboBox>("PeriodBox")->setFocus();
        // Ends with the box it starts from: Tab has to come round again and not get stuck, for
        // instance in the cells of the table.
        const QStringList order{"PeriodBox",     "FromDate",        "ToDate",         "WeekStartBox",
                                "HoursTable",    "ReadAgainButton", "SaveDaysButton", "SaveTotalsButton",
                                "SavePdfButton", "PrintButton",     "PeriodBox"};
        // Tab goes through a date's year, month and day before it leaves the date.
        QStringList seen{QApplication::focusWidget()->objectName()};
        // The loop stops when 11 names have been seen. That takes 14 presses, three for each date
        // and one for each other control, so the limit of 33 leaves room and still ends the loop
        // when the focus is caught somewhere.
        for (int i = 0; i < 3 * order.size() && seen.size() < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // The focus may sit on an unnamed part inside a control; the nearest parent with a
            // name counts as the control.
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget();
            const QString name = focus ? focus->objectName() : QStringLiteral("<none>");
            // Several stops inside one control count once.
            if (name != seen.last())
                seen << name;
        }
        QCOMPARE(seen, order);
    }

    // Goes through the window without the mouse: the arrow keys change the period at once, with no
    // Return needed, and the Alt keys do the rest.
    void theKeyboardPicksAPeriod() {
        openWindow(smallLog());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* box = control<QComboBox>("PeriodBox");
        box->setFocus();
        // "Week" is the first preset: Home goes there from the dates of one's own.
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(from(), QStringLiteral("2026-05-03"));
        QCOMPARE(to(), QStringLiteral("2026-05-09"));
        // The next item down is the two-week preset, which ends on the same 9 May and begins a
        // week earlier.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(from(), QStringLiteral("2026-04-26"));
        // The labels' Alt keys reach their boxes, the buttons' press them.
        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        QWidget* focus = QApplication::focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        QCOMPARE(focus, control<QDateEdit>("FromDate"));
        QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
        // The button reacts a moment after the key, so the test waits for the dialog's title. No
        // file is set out, so the save is cancelled.
        QTRY_COMPARE(dialogTitles, QStringList{"Save the day rows as CSV"});
    }

    // ---- Size ----

    // A million punch lines: read once, a table made only of the rows shown, and a new
    // period as quick as the first. The bounds only catch a table that measured or made
    // every row; the figures go to the test's output.
    void aMillionPunchLines() {
        // 500 employees, one shift a day for 1,000 days: 500,000 employee-days.
        QFile file(kTimeLogName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray chunk;
        // 1 January 2024 is a Monday. In weeks from Sunday to Saturday the first one holds six
        // days, and the other 994 days make 142 more, which gives the 143 week totals counted
        // below. The last of the 1,000 days is 26 September 2026.
        const QDate first(2024, 1, 1);
        QStringList names;
        for (int e = 0; e < 500; ++e)
            names << QStringLiteral("Employee %1").arg(e, 3, 10, QLatin1Char('0'));
        // The texts are made once, because formatting a million times would take up much of the
        // test. The clock-in of minute m is at m * 2 and the clock-out at m * 2 + 1, so each shift
        // is exactly 8 hours.
        QStringList times;
        for (int m = 0; m < 60; ++m)
            times << QTime(8, m).toString(QStringLiteral("h:mm:ss AP"))
                  << QTime(16, m).toString(QStringLiteral("h:mm:ss AP"));
        // In the order of the clock: employee e punches at minute e % 60.
        for (int d = 0; d < 1000; ++d) {
            const QString date = first.addDays(d).toString(QStringLiteral("M/d/yy"));
            // First the morning's clock-ins, then the afternoon's clock-outs, so the file is in
            // time order without a sort: 1,000 days, 2 halves and 500 employees make the million.
            for (int half = 0; half < 2; ++half) {
                for (int m = 0; m < 60; ++m) {
                    // Minute 0 takes employees 0, 60 and so on to 480, nine of them; from minute
                    // 20 on there are eight. Together 20 * 9 + 40 * 8 = 500, so each employee
                    // punches once in each half.
                    for (int e = m; e < 500; e += 60)
                        chunk += timeLogEntryBytes(punchLineText(names[e], half == 0, times[m * 2 + half], date));
                }
            }
            // Written out whenever more than 1 MiB has gathered, so the log is not held in memory
            // whole.
            if (chunk.size() > (1 << 20)) {
                QCOMPARE(file.write(chunk), chunk.size());
                chunk.clear();
            }
        }
        // What is left after the last full chunk; without this line the log would lack its last
        // days.
        QCOMPARE(file.write(chunk), chunk.size());
        // Closing writes out what the file still buffers, so that the window reads all of the log.
        file.close();

        QElapsedTimer clock;
        clock.start();
        // openWindow is not used here because it would put its own log in place of this one. The
        // time taken covers making the window, reading the log and drawing the first rows.
        window = std::make_unique<HoursWindow>(t.services, requestOf({}), outputs());
        setWindow(window.get());
        window->show();
        QVERIFY(window->load());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        // restart() gives the time since the last start and begins again at zero, so each figure
        // covers its own step alone.
        const qint64 shown = clock.restart();
        QCOMPARE(window->model().summary().employees.size(), std::size_t(500));
        // Each employee: 1,000 days, 143 week totals, a total; and the grand total.
        QCOMPARE(window->model().rowCount(), 500 * (1000 + 143 + 1) + 1);

        auto* table = control<QTableView>("HoursTable");
        // Jumps to the end and then to the middle, places not drawn before, so the view has to
        // fetch rows it has not shown yet.
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();
        const qint64 scrolled = clock.restart();

        // The clock says 13 May 2026, so this is April 2026, well inside the log.
        pickPeriod("month");
        QCoreApplication::processEvents();
        const qint64 month = clock.restart();
        // The month is still picked, so the new first day first gives January 2024 alone. The last
        // day below then leaves the preset and opens the period to the whole log. The figure
        // therefore covers two reports.
        control<QDateEdit>("FromDate")->setDate(QDate(2024, 1, 1));
        control<QDateEdit>("ToDate")->setDate(QDate(2026, 9, 26));
        QCoreApplication::processEvents();
        const qint64 all = clock.restart();
        qInfo("1,000,000 punch lines: shown in %lld ms; scrolled in %lld ms; a month in %lld ms; every day again in "
              "%lld ms",
              shown, scrolled, month, all);
        QVERIFY2(shown < 20000, "the window took more than 20 s to show");
        QVERIFY2(scrolled < 2000 && month < 2000 && all < 5000, "the table does not keep up");
    }
};

// QTEST_MAIN makes the application object that the widgets need and runs the private slots as
// tests. The .moc file has to be included because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestHoursWindow)
#include "tst_hours_window.moc"
