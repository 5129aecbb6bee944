/*
 * Runs the add and delete commands for employees on a real Form3 window and checks what they leave
 * behind. A test lays out roster files in the working directory, queues typed texts and box
 * answers, starts the command from the menu item or the icon, then compares prompts, boxes, files,
 * settings writes and the look of the icon. The queues must be filled first, because prompts and
 * boxes are answered while the command runs. Files are described as sorted "name=content" strings,
 * so one list compare covers the expected files and a stray one alike.
 */
#include "console/Form3.h"
#include "core/CardRoster.h"
#include "tests/support/BoxText.h"
#include "tests/support/DirectoryState.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClickablePicture.h"

#include <QAction>
#include <QDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {

// These texts are compared letter for letter, so the double space in the delete prompt and the
// spaces at the ends of the two after it belong to the expected wording.
const QString kAddPrompt = QStringLiteral("Please type in a FIRST name only for the time card.");
const QString kAllFull =
    QStringLiteral("All card slots are full! Please contact the person who set up this time clock for help.");
const QString kDeletePrompt = QStringLiteral("Please type in the NUMBER of the card  of the employee.");
const QString kChoseNo = QStringLiteral("You chose No. Please select another. ");
const QString kNoRecord = QStringLiteral(" Sorry, that record does not seem to exist! Please try another.");
const QString kOneToTen = QStringLiteral("Must be 1 - 10 Please.");

// The card number is part of the text, so a row expecting confirmation(3) also fails when the box
// asks about another card.
QString confirmation(int card) {
    return boxText(QStringLiteral("You are about to delete Card user Number %1. Is this correct?").arg(card),
                   Buttons::YesNo, BoxIcon::Stop, Answer::No);
}

// The roster files of the cards named, each holding "Worker n".
void rosterOf(const QList<int>& cards) {
    // Card 3 becomes Emplee3.dat holding "Worker 3" and CR LF. rosterState spells out the same
    // bytes, so the two have to change together.
    for (int n : cards)
        writeFile(rosterFileName(n), "Worker " + QByteArray::number(n) + "\r\n");
}
QStringList rosterState(const QList<int>& cards) {
    QStringList out;
    for (int n : cards)
        out << rosterFileName(n) + QStringLiteral("=Worker %1\r\n").arg(n);
    // Sorting by text puts Emplee10.dat between Emplee1.dat and Emplee2.dat, not last as the card
    // numbers would. directoryState is compared in text order, so the list must follow it.
    out.sort();
    return out;
}
// The complement within 1 to kCards, in ascending order: allBut({}) is the full set, allBut({3})
// is 1, 2 and 4 to 10.
QList<int> allBut(const QList<int>& missing) {
    QList<int> out;
    for (int n = 1; n <= CardRoster::kCards; ++n)
        if (!missing.contains(n))
            out << n;
    return out;
}

} // namespace

class TestConsoleEmployees : public WindowTest {
    Q_OBJECT

private:
    // Built anew in setUp and destroyed in tearDown, because it works on the services, roster and
    // navigator the fixture lends it.
    std::unique_ptr<Form3> form;
    // Text is appended, so a second cue would lengthen it and fail the compare; it stays empty
    // when no cue plays.
    QString atCue; // the icon and the pointer as the click cue played

    void setUp() override {
        // Emptied before the form exists, so files of an earlier row neither occupy cards nor turn
        // up in directoryState.
        clearDirectory();
        atCue.clear();
        form = std::make_unique<Form3>(t.services, roster, navigator);
        setWindow(form.get());
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void tearDown() override { form.reset(); }

    // Notes how `icon` looks while the cue plays.
    void watchCue(const char* icon) {
        // The picture is looked up once, but its border is read inside the handler, so the note
        // shows the moment of the cue and not the moment of this call.
        auto* picture = child<ClickablePicture>(icon);
        t.sound.onPlay = [this, picture](const QString& cue) {
            atCue +=
                QStringLiteral("%1 border=%2 busy=%3;").arg(cue).arg(int(picture->border())).arg(BusyPointer::isBusy());
        };
    }
    // Any way other than "menu" means the icon. The checks after it rely on the whole command,
    // boxes included, being over when this returns.
    void start(const QString& way, const char* item, const char* icon) {
        if (way == QLatin1String("menu"))
            child<QAction>(item)->trigger();
        else
            click(icon);
    }
    // Stands for exactly one cue, heard with the icon pressed and the pointer busy; the closing
    // semicolon matches what watchCue appends.
    QString pressedCue() const {
        return QStringLiteral("sparkhit.wav border=%1 busy=1;").arg(int(ClickablePicture::Border::Single));
    }
    // A finished command, successful or not, leaves the console where it was: still visible,
    // pointer normal, and no call made to the navigator.
    void checkReleased(const char* icon) {
        QCOMPARE(child<ClickablePicture>(icon)->border(), ClickablePicture::Border::None);
        QVERIFY(!BusyPointer::isBusy());
        QVERIFY(form->isVisible());
        QVERIFY(navigator.calls.isEmpty());
    }

private Q_SLOTS:
    void initTestCase() { ClassicFonts::install(); }

    void add_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("before"); // files laid out first: "name=bytes"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("after");

        // With 1, 2 and 4 taken, the lowest free card is 3, so the rows below expect Emplee3.dat
        // and not Emplee5.dat.
        const QStringList gap = rosterState({1, 2, 4});
        const QStringList full = rosterState(allBut({}));
        for (const QString way : {"menu", "icon"}) {
            // addRow formats its name as printf does and needs a C string; w keeps those bytes
            // alive for the rows of this pass.
            const QByteArray w = way.toLatin1();
            QTest::addRow("%s: 1, 2 and 4 taken", w.constData())
                << way << gap << "Ann" << QStringList{} << (gap + QStringList{"Emplee3.dat=Ann\r\n"});
            // The prompt is still expected once with no card free; the typed name then ends in the
            // box and no file changes.
            QTest::addRow("%s: all ten taken", w.constData())
                << way << full << "Ann" << QStringList{okBoxText(kAllFull)} << full;
            // An empty text stands for Cancel: no box, no file.
            QTest::addRow("%s: Cancel", w.constData()) << way << gap << "" << QStringList{} << gap;
        }
        // The name is not trimmed, so three spaces occupy card 1.
        QTest::newRow("spaces are a name")
            << "menu" << QStringList{} << "   " << QStringList{} << QStringList{"Emplee1.dat=   \r\n"};
        QTest::newRow("written as typed") << "icon" << QStringList{} << " Lee, \"Ann\" " << QStringList{}
                                          << QStringList{"Emplee1.dat= Lee, \"Ann\" \r\n"};
        // The existence of the file decides, not its content: the empty Emplee1.dat holds card 1
        // and Bob goes to card 2.
        QTest::newRow("an empty roster file is taken")
            << "menu" << QStringList{"Emplee1.dat="} << "Bob" << QStringList{}
            << QStringList{"Emplee1.dat=", "Emplee2.dat=Bob\r\n"};
        // The name is written in Windows-1252: ë becomes byte EB, € becomes 80, and Ω has no place
        // there and turns into a question mark. The expected string shows each byte as the Latin-1
        // character of the same value, hence U+0080 for the euro sign.
        QTest::newRow("Windows-1252 bytes") << "icon" << QStringList{} << QString::fromUtf8("Zoë €Ω") << QStringList{}
                                            << QStringList{"Emplee1.dat=Zo\u00EB \u0080?\r\n"};
        QTest::newRow("10 the only free card") << "menu" << rosterState(allBut({10})) << "Ann" << QStringList{}
                                               << (rosterState(allBut({10})) + QStringList{"Emplee10.dat=Ann\r\n"});
        // Pasted into the box: each break one space, so the card still holds one name.
        QTest::newRow("pasted line breaks") << "icon" << QStringList{} << QString::fromUtf8("Ann\r\nLee\nBo\u2029")
                                            << QStringList{} << QStringList{"Emplee1.dat=Ann Lee Bo \r\n"};
    }

    // Menu item and icon alike: the icon pressed, one prompt with no title, the name on
    // the first free card and nothing else changed. The card's flag is left alone.
    void add() {
        QFETCH(QString, way);
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, after);
        for (const QString& entry : before) {
            // Split at the first equals sign, so "Emplee1.dat=" lays out an empty file and a later
            // equals sign would stay in the content.
            const qsizetype eq = entry.indexOf(u'=');
            writeFile(entry.left(eq), entry.mid(eq + 1).toLatin1());
        }
        // Card 3 is the one the rows with a gap fill, so a flag touched by adding would show
        // there. This seed is not expected among the writes compared below.
        t.settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_3"), QStringLiteral("1"));
        watchCue("Picture3");
        t.dialogs.typedTexts << typed;
        for (qsizetype i = 0; i < boxes.size(); ++i)
            t.dialogs.answers << Answer::Ok;

        start(way, "addnew", "Picture3");

        QCOMPARE(t.dialogs.prompts.size(), 1);
        QCOMPARE(t.dialogs.prompts[0].prompt, kAddPrompt);
        QCOMPARE(t.dialogs.prompts[0].title, QString());
        QCOMPARE(t.dialogs.prompts[0].defaultText, QString());
        QCOMPARE(boxTexts(t.dialogs), boxes);
        // The rows append the new card at the end of their lists, which is not its place in text
        // order once Emplee4.dat or a tenth card is involved.
        QStringList sorted = after;
        sorted.sort();
        QCOMPARE(directoryState(), sorted);
        QCOMPARE(atCue, pressedCue());
        QCOMPARE(t.settings.writes, QStringList{});
        QCOMPARE(t.settings.value(QStringLiteral("Employees"), QStringLiteral("Employee_3")), QStringLiteral("1"));
        checkReleased("Picture3");
    }

    // What stands in card 1's place cannot be read, so the card is free to the clock, but
    // it is not replaced: the box names the file, no other roster file changes and
    // nothing is left half made.
    void addThatCannotWrite_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a directory") << "dir"
                                     << "Is a directory";
        // Opening a FIFO that has no other end can block, so a console that opened it without
        // checking the file type might hang here. The wording of this reason is not a system error
        // text, unlike the one for the directory.
        QTest::newRow("a FIFO") << "fifo"
                                << "not a regular file";
    }

    void addThatCannotWrite() {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        if (fixture == QLatin1String("dir"))
            QVERIFY(QDir().mkdir(rosterFileName(1)));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(rosterFileName(1)).constData(), 0644), 0);
        // Cards 4 to 10 stay free, yet the name must not move on to one of them when card 1 fails.
        rosterOf({2, 3});
        // Taken after the obstacle is in place, so a temporary file left by the failed write would
        // show as a difference.
        const QStringList before = directoryState();
        t.dialogs.typedTexts << QStringLiteral("Ann");
        t.dialogs.answers << Answer::Ok;
        click("Picture3");
        QCOMPARE(boxTexts(t.dialogs),
                 QStringList{boxText(
                     QStringLiteral("Emplee1.dat could not be written (%1). The employee was not added.").arg(reason),
                     Buttons::Ok, BoxIcon::Stop, Answer::Ok)});
        QCOMPARE(directoryState(), before);
        checkReleased("Picture3");
    }

    // Answers are used in the order of the boxes, so a row holds as many answers as boxes.
    void remove_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QList<int>>("cards"); // roster files present before
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<QStringList>("flagWrites");

        const QList<int> all = allBut({});
        const QList<Answer> ok{Answer::Ok};
        const QStringList noRecord{okBoxText(kNoRecord)};
        // The two ways part only over nothing and one space.
        QTest::newRow("menu: one space") << "menu" << all << " " << ok << QStringList{okBoxText(kOneToTen)} << all
                                         << QStringList{};
        // From the icon a single space is treated like other text that names no card; the menu has
        // its own message for it.
        QTest::newRow("icon: one space") << "icon" << all << " " << ok << noRecord << all << QStringList{};
        // An empty text from the menu still leads to a box, while from the icon the command ends
        // without one.
        QTest::newRow("menu: empty or Cancel") << "menu" << all << "" << ok << noRecord << all << QStringList{};
        QTest::newRow("icon: empty or Cancel")
            << "icon" << all << "" << QList<Answer>{} << QStringList{} << all << QStringList{};
        for (const QString way : {"menu", "icon"}) {
            const QByteArray w = way.toLatin1();
            // Yes removes the roster file and writes the flag; writes lists it as group, key and
            // value.
            QTest::addRow("%s: 3, Yes", w.constData())
                << way << all << "3" << QList<Answer>{Answer::Yes} << QStringList{confirmation(3)} << allBut({3})
                << QStringList{"Employees/Employee_3=0"};
            QTest::addRow("%s: 3, No", w.constData())
                << way << all << "3" << QList<Answer>{Answer::No, Answer::Ok}
                << QStringList{confirmation(3), okBoxText(kChoseNo)} << all << QStringList{};
            // Confirmed first, looked for after.
            QTest::addRow("%s: 3, Yes, no file", w.constData())
                << way << allBut({3}) << "3" << QList<Answer>{Answer::Yes, Answer::Ok}
                << QStringList{confirmation(3), okBoxText(kNoRecord)} << allBut({3}) << QStringList{};
            QTest::addRow("%s: 10, Yes", w.constData())
                << way << all << "10" << QList<Answer>{Answer::Yes} << QStringList{confirmation(10)} << allBut({10})
                << QStringList{"Employees/Employee_10=0"};
            // Only the exact digits of a card count. 11 and 0 are out of range, and "03", " 3", "3
            // " and "1 0" would pass as 3 or 10 if zeros or spaces were dropped. None gets as far
            // as the confirmation.
            for (const char* typed : {"11", "0", "03", "three", " 3", "3 ", "1 0"})
                QTest::addRow("%s: [%s]", w.constData(), typed)
                    << way << all << QString::fromLatin1(typed) << ok << noRecord << all << QStringList{};
        }
    }

    void remove() {
        QFETCH(QString, way);
        QFETCH(QList<int>, cards);
        QFETCH(QString, typed);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QList<int>, left);
        QFETCH(QStringList, flagWrites);
        rosterOf(cards);
        // The name sorts after the Emplee files, capitals coming first, so it can be appended to
        // rosterState(left) without another sort.
        writeFile(QStringLiteral("time1.dat"), "Worker 3 >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n");
        watchCue("Picture4");
        t.dialogs.typedTexts << typed;
        for (Answer a : answers)
            t.dialogs.answers << a;

        start(way, "delemplo", "Picture4");

        QCOMPARE(t.dialogs.prompts.size(), 1);
        QCOMPARE(t.dialogs.prompts[0].prompt, kDeletePrompt);
        QCOMPARE(t.dialogs.prompts[0].title, QStringLiteral("Quorvel"));
        QCOMPARE(t.dialogs.prompts[0].defaultText, QString());
        QCOMPARE(boxTexts(t.dialogs), boxes);
        // Only the roster file goes; the log stays as it was.
        QCOMPARE(directoryState(),
                 rosterState(left) +
                     QStringList{"time1.dat=Worker 3 >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n"});
        QCOMPARE(t.settings.writes, flagWrites);
        // Deleting from the menu plays no cue, whereas adding plays it both ways.
        QCOMPARE(atCue, way == QLatin1String("icon") ? pressedCue() : QString());
        checkReleased("Picture4");
    }

    // The next employee on the card must not start on the clock.
    void nextEmployeeOnADeletedCardStartsOff() {
        rosterOf({1, 2, 3});
        t.settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_3"), QStringLiteral("1"));
        // The first text answers the delete prompt, the second the add prompt. Deleting must come
        // first: it frees card 3, which is then the lowest free card.
        t.dialogs.typedTexts << QStringLiteral("3") << QStringLiteral("Ann");
        t.dialogs.answers << Answer::Yes;
        click("Picture4");
        click("Picture3");
        QCOMPARE(directoryState(), rosterState({1, 2}) + QStringList{"Emplee3.dat=Ann\r\n"});
        // The 0 comes from the deletion, since adding leaves the flag alone.
        QCOMPARE(t.settings.value(QStringLiteral("Employees"), QStringLiteral("Employee_3")), QStringLiteral("0"));
    }

    // The file is gone either way; a flag left behind is said, with where and why.
    void flagThatCannotBeReset() {
        rosterOf({3});
        // Only settings writes fail; the roster file is a real file and can still be removed,
        // which puts the command between its two steps.
        t.settings.failWrites = true;
        t.dialogs.typedTexts << QStringLiteral("3");
        t.dialogs.answers << Answer::Yes << Answer::Ok;
        child<QAction>("delemplo")->trigger();
        QCOMPARE(boxTexts(t.dialogs),
                 (QStringList{confirmation(3),
                              boxText(QStringLiteral("Card 3 is free now, but its on-clock flag could not be set to 0 "
                                                     "in /home/clerk/.config/Quorvel/Quorvel.ini (No space left on "
                                                     "device): the next employee put on it may start on the clock."),
                                      Buttons::Ok, BoxIcon::Stop, Answer::Ok)}));
        QCOMPARE(directoryState(), QStringList{});
    }
};

// A class with Q_OBJECT defined in a .cpp needs its moc output included after the class.
QTEST_MAIN(TestConsoleEmployees)
#include "tst_console_employees.moc"
