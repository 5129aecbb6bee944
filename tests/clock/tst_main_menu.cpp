/*
 * Drives the clock's main window through its menu items, icons and card numbers, and checks what
 * leaves it: sounds, message boxes, settings writes, requests to the navigator and the punch log.
 * Scripted services answer the boxes and record the calls, so an Exit answered Yes ends up as a
 * recorded "quitProgram" while the test process runs on. One window serves all the tests; setUp
 * puts back the recording hooks and removes the log, and a test then calls openWith to store its
 * cards and show the window. Answers have to be queued before the action that raises the box.
 */
#include "clock/Form1.h"
#include "core/LastPunch.h"
#include "core/TimeLog.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/TestServices.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace {

const QString kEmployees = QStringLiteral("Employees");
// Goes in front of "Yes to Exit" when somebody is on the clock. Its trailing space separates the
// two sentences, and the boxes are compared character by character, so the odd spacing counts.
const QString kStillOn = QStringLiteral(" There are still people on the Clock! You still wish to exit? ");
const QString kHelpText = QStringLiteral(
    " To Clock in, or out, Click on the number next to the card. If a card is not there with a name on it then go "
    "to the menu and select ' Master Control '. There you can add new employees. For even more help on any topic, "
    "Click on the Lifesaver icon to turn the help menu ON and off and then wave your mouse over any portion of the "
    "program that you need more help on, and a box with more help on that topic will be displayed. ");

// Builds the writes one complete save is expected to make, in order: ten flags, then the log mark,
// eleven in all. The string holds one digit per card and must have ten of them, so "0100000000"
// expects 1 for card 2 and 0 for the other nine. The mark is worked out at the time of the call,
// so call this after the action under test.
QString flagWrites(const QString& flags) {
    QStringList writes;
    for (int n = 1; n <= 10; ++n)
        writes << QStringLiteral("Employees/%1=%2").arg(clockFlagKey(n)).arg(flags[n - 1]);
    writes << QStringLiteral("Employees/TimeLogMark=") + timeLogMark();
    return writes.join(QLatin1Char(' '));
}

} // namespace

// The tests share the window but not their recordings. Several swap a hook for one that looks at
// the window in the middle of an action, because states such as a border or a disabled icon are
// gone again once the action returns.
class TestMainMenu : public WindowTest {
    Q_OBJECT

private:
    // Built once in initTestCase and kept for the whole run; tearDown just hides it.
    std::unique_ptr<Form1> form;
    QStringList events; // cues, boxes and window requests in the order they came

    // Cards 1..n named, the given ones on the clock (stored flag "1").
    void openWith(const QStringList& names, const QList<int>& onClock = {}) {
        // Roster and flags go into the store before open(), so the window comes up with them
        // already there. Clearing the two recordings at the end leaves a test with nothing but the
        // writes and events of its own action.
        writeRoster(names);
        for (int n : onClock)
            t.settings.set(kEmployees, clockFlagKey(n), QStringLiteral("1"));
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        t.settings.writes.clear();
        events.clear();
    }
    // Runs one way into an action: a menu item or a click on an icon.
    void trigger(const QString& way) {
        // Both prefixes, "menu:" and "icon:", are five characters long, so mid(5) gives the object
        // name in either case. Anything that does not start with "menu:" is taken as an icon.
        if (way.startsWith(QLatin1String("menu:")))
            child<QAction>(qPrintable(way.mid(5)))->trigger();
        else
            click(qPrintable(way.mid(5)));
    }

protected:
    void setUp() override {
        QFile::remove(kTimeLogName);
        events.clear();
        // Each event notes the pointer and the number of settings writes so far, which turns a
        // plain list into a proof of order: "writes=0" at the cue and "writes=11" at the box mean
        // the save fell between them.
        t.sound.onPlay = [this](const QString& cue) {
            events << QStringLiteral("cue %1 busy=%2 writes=%3")
                          .arg(cue)
                          .arg(BusyPointer::isBusy())
                          .arg(t.settings.writes.size());
        };
        t.dialogs.onBox = [this](const ScriptedDialogs::Box&) {
            events << QStringLiteral("box busy=%1 writes=%2").arg(BusyPointer::isBusy()).arg(t.settings.writes.size());
        };
    }

    void tearDown() override {
        // A test may have installed a box hook that refers to its own local variables, so it is
        // dropped before the window is touched again.
        t.dialogs.onBox = nullptr;
        form->hide();
        // The pointer state is shared by the whole program, and Master Control leaves the
        // hourglass up on purpose. Without this the next test would start busy and its "busy="
        // events would be wrong.
        BusyPointer::arrow();
    }

private Q_SLOTS:
    void initTestCase() {
        // Fixed before the window is built, so that text formatted with the default locale does
        // not depend on the machine running the test.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ClassicFonts::install();
        form = std::make_unique<Form1>(t.services, roster, navigator);
        setWindow(form.get());
    }

    void exitAsks_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("onClock");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("saved");
        const QStringList two{QStringLiteral("Ann"), QStringLiteral("Bo")};
        // Three situations for each of the two ways in, six rows. The menu item and the icon must
        // give the same prompt and the same saved flags.
        for (const QString& way : {QStringLiteral("menu:exitme"), QStringLiteral("icon:Picture3")}) {
            QTest::addRow("%s, nobody on", qPrintable(way)) << way << two << QList<int>{} << "Yes to Exit"
                                                            << "0000000000";
            QTest::addRow("%s, every card free", qPrintable(way))
                << way << QStringList{} << QList<int>{} << "Yes to Exit"
                << "0000000000";
            QTest::addRow("%s, card 2 on", qPrintable(way)) << way << two << QList<int>{2} << kStillOn + "Yes to Exit"
                                                            << "0100000000";
        }
    }

    // Cue, flags saved, then the question; No leaves the window as it was and the
    // flags on disk.
    void exitAsks() {
        QFETCH(QString, way);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, onClock);
        QFETCH(QString, prompt);
        QFETCH(QString, saved);
        openWith(names, onClock);
        auto* icon = child<ClickablePicture>("Picture3");
        ClickablePicture::Border borderAtCue = ClickablePicture::Border::None;
        // Records the same event as the hook from setUp and also the icon's border, which is
        // visible only while the action runs. The border is expected for the menu item too, not
        // just for a click on the icon.
        t.sound.onPlay = [&](const QString& cue) {
            borderAtCue = icon->border();
            events << QStringLiteral("cue %1 busy=%2 writes=%3")
                          .arg(cue)
                          .arg(BusyPointer::isBusy())
                          .arg(t.settings.writes.size());
        };
        t.dialogs.answers << Answer::No;
        trigger(way);

        // At the cue the hourglass is up and nothing is written; at the question the arrow is back
        // and all eleven writes, ten flags and the mark, are done. The answer therefore cannot
        // affect the save.
        QCOMPARE(events, (QStringList{"cue sparkhit.wav busy=1 writes=0", "box busy=0 writes=11"}));
        QCOMPARE(borderAtCue, ClickablePicture::Border::Single);
        QCOMPARE(icon->border(), ClickablePicture::Border::None);
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const auto& box = t.dialogs.boxes.first();
        QCOMPARE(box.text, prompt);
        QCOMPARE(box.buttons, Buttons::YesNo);
        QCOMPARE(box.icon, BoxIcon::Question);
        // With No as the default, a careless Enter keeps the clock running.
        QCOMPARE(box.defaultButton, Answer::No);
        QCOMPARE(box.title, QStringLiteral("Quorvel"));
        QCOMPARE(t.settings.writes.join(QLatin1Char(' ')), flagWrites(saved));
        QVERIFY(navigator.calls.isEmpty());
        QVERIFY(form->isVisible());
    }

    // The colours decide the warning, and the flags of a punch reach the store.
    void exitAfterAPunch() {
        openWith({QStringLiteral("Ann")});
        // The click goes to the top-level window at the centre of the card's number, as a real one
        // would. Ann starts off the clock, so this punch puts her on and Exit must then show the
        // warning.
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(form->numberBox(1)));
        QCOMPARE(t.settings.saves, 1); // the punch saved them itself
        t.dialogs.answers << Answer::No;
        child<QAction>("exitme")->trigger();
        QCOMPARE(t.dialogs.boxes.last().text, kStillOn + QStringLiteral("Yes to Exit"));
        QCOMPARE(t.settings.value(kEmployees, clockFlagKey(1)), QStringLiteral("1"));
    }

    // Yes ends the program through the window set, without a second save on the way out.
    void exitYesEndsAtOnce() {
        openWith({QStringLiteral("Ann")});
        t.dialogs.answers << Answer::Yes;
        child<QAction>("exitme")->trigger();
        QCOMPARE(navigator.calls, QStringList{QStringLiteral("quitProgram")});
        QCOMPARE(t.settings.writes.size(), 11);
        // Closing the window and a stop from outside each save the flags in other tests. After a
        // Yes neither may add to the eleven writes already made.
        form->close();
        form->saveBeforeStop();
        QCOMPARE(t.settings.writes.size(), 11);
        // Nothing punches any more on the way out.
        form->punch(1);
        QVERIFY(!QFile::exists(kTimeLogName));
    }

    // Exit while a card travels: a Yes stops the punch before it reaches the log.
    void exitDuringAPunch() {
        openWith({QStringLiteral("Ann")});
        t.dialogs.answers << Answer::Yes;
        // Queued now, it runs in the punch's first pause.
        qsizetype exitInPause = -1;
        QMetaObject::invokeMethod(
            this,
            [&] {
                exitInPause = t.pacer.pauses.size();
                child<QAction>("exitme")->trigger();
            },
            Qt::QueuedConnection);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(form->numberBox(1)));
        // One pause on record means Exit ran inside the punch's first pause. It would be 0 if the
        // call had run before the punch began, and -1 if it had not run at all.
        QCOMPARE(exitInPause, 1);
        QCOMPARE(navigator.calls, QStringList{QStringLiteral("quitProgram")});
        QVERIFY(!QFile::exists(kTimeLogName));
        // Both the roster and the store still show Ann off the clock: the punch was given up
        // before it changed her card, and Exit saved the flags as they stood.
        QCOMPARE(roster.card(1).onClock, QStringLiteral("0"));
        QCOMPARE(t.settings.value(kEmployees, clockFlagKey(1)), QStringLiteral("0"));
    }

    void clicksDuringAPunch_data() {
        // The answers column holds one entry for each box the action raises, so the icons that
        // raise none have an empty list. Exit is answered No here because a Yes would stop the
        // punch, which exitDuringAPunch covers.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("help icon") << "icon:Picture8" << QList<Answer>{} << QStringList{};
        QTest::newRow("Master Control icon") << "icon:Picture2" << QList<Answer>{} << QStringList{"openGate"};
        QTest::newRow("Master Control item") << "menu:Openit" << QList<Answer>{} << QStringList{"openGate"};
        QTest::newRow("Exit answered No") << "icon:Picture3" << QList<Answer>{Answer::No} << QStringList{};
        QTest::newRow("Help item") << "menu:Helpme" << QList<Answer>{Answer::Ok} << QStringList{};
    }

    // Whatever runs inside a punch's pause, the punch still ends with its one line.
    void clicksDuringAPunch() {
        QFETCH(QString, way);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, calls);
        openWith({QStringLiteral("Ann")});
        for (Answer a : answers)
            t.dialogs.answers << a;
        qsizetype ranInPause = -1;
        // Posted before the click, so it waits in the event queue until the punch pauses and lets
        // events through. The action then runs nested inside the punch.
        QMetaObject::invokeMethod(
            this,
            [&] {
                ranInPause = t.pacer.pauses.size();
                trigger(way);
            },
            Qt::QueuedConnection);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(form->numberBox(1)));
        QCOMPARE(ranInPause, 1);
        QFile log(kTimeLogName);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Compares the whole file, so a second line, a missing one or a half-written one fails.
        // The entry ends with CR LF and is followed by an empty line.
        QCOMPARE(log.readAll(), QByteArray("Ann >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n"));
        QCOMPARE(form->cardLabel(1)->textColour(), Form1::kRed);
        QCOMPARE(roster.card(1).onClock, QStringLiteral("1"));
        QCOMPARE(navigator.calls, calls);
        QVERIFY(form->isVisible());
        BusyPointer::arrow();
        // Shows that the click on the help icon took effect in the middle of the punch and was not
        // swallowed.
        if (way.endsWith(QLatin1String("Picture8")))
            QVERIFY(form->helpOn());
    }

    void closingSavesTheFlags() {
        openWith({QStringLiteral("Ann"), QStringLiteral("Bo")}, {2});
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(form->numberBox(1)));
        // The punch has already saved the flags itself; clearing here leaves just the writes made
        // by closing. Card 2 was on from the start and card 1 was punched on, hence "1100000000".
        t.settings.writes.clear();
        form->close();
        QCOMPARE(t.settings.writes.join(QLatin1Char(' ')), flagWrites(QStringLiteral("1100000000")));
    }

    // A stop from outside saves once, however often it is asked for.
    void saveBeforeStopSavesOnce() {
        openWith({QStringLiteral("Ann")}, {1});
        // Three requests in a row, two stops and a close, must leave one set of eleven writes. A
        // repeated save would lengthen the joined string and fail the comparison.
        form->saveBeforeStop();
        form->saveBeforeStop();
        form->close();
        QCOMPARE(t.settings.writes.join(QLatin1Char(' ')), flagWrites(QStringLiteral("1000000000")));
    }

    void masterControlFromTheMenu() {
        openWith({QStringLiteral("Ann")}, {1});
        child<QAction>("Openit")->trigger();
        // From the menu the cue sounds before the hourglass goes up, whereas the icon shows it
        // already at the cue. The save follows the cue in both the event and the write record.
        QCOMPARE(events, QStringList{"cue sparkhit.wav busy=0 writes=0"});
        QCOMPARE(t.settings.writes.join(QLatin1Char(' ')), flagWrites(QStringLiteral("1000000000")));
        QCOMPARE(navigator.calls, QStringList{QStringLiteral("openGate")});
        QVERIFY2(BusyPointer::isBusy(), "the hourglass stays until a window puts it back");
    }

    void masterControlFromTheIcon() {
        openWith({QStringLiteral("Ann")});
        auto* icon = child<ClickablePicture>("Picture2");
        QString atCue;
        // Border, enabled state and pointer are caught at the cue because the icon is back to
        // normal when the click returns, as the checks below show. While it works the icon is
        // disabled.
        t.sound.onPlay = [&](const QString&) {
            atCue = QStringLiteral("border=%1 enabled=%2 busy=%3")
                        .arg(int(icon->border()))
                        .arg(icon->isEnabled())
                        .arg(BusyPointer::isBusy());
        };
        click("Picture2");
        QCOMPARE(atCue, QStringLiteral("border=%1 enabled=0 busy=1").arg(int(ClickablePicture::Border::Single)));
        QCOMPARE(navigator.calls, QStringList{QStringLiteral("openGate")});
        QVERIFY(icon->isEnabled());
        QCOMPARE(icon->border(), ClickablePicture::Border::None);
        QVERIFY(t.dialogs.boxes.isEmpty());
        // One save and no box: a save that succeeds is not announced.
        QCOMPARE(t.settings.saves, 1);
        QVERIFY(t.settings.contains(kEmployees, clockFlagKey(1)));
    }

    // A save that fails is told, naming the file and why, before Exit or Master Control
    // goes on.
    void failedSaveIsToldBeforeGoingOn_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("boxesAfter"); // icons of the boxes shown, in order
        QTest::addColumn<QStringList>("calls");
        // A failed save does not cancel the request. Exit still asks its question, answered No
        // here and so without a navigator call, and Master Control still opens the gate.
        QTest::newRow("Exit item") << QStringLiteral("exitme") << QStringList{"stop", "question"} << QStringList{};
        QTest::newRow("Exit icon") << QStringLiteral("Picture3") << QStringList{"stop", "question"} << QStringList{};
        QTest::newRow("Master Control item")
            << QStringLiteral("Openit") << QStringList{"stop"} << QStringList{"openGate"};
        QTest::newRow("Master Control icon")
            << QStringLiteral("Picture2") << QStringList{"stop"} << QStringList{"openGate"};
    }

    void failedSaveIsToldBeforeGoingOn() {
        QFETCH(QString, way);
        QFETCH(QStringList, boxesAfter);
        QFETCH(QStringList, calls);
        openWith({QStringLiteral("Ann")}, {1});
        t.settings.failWrites = true;
        t.settings.failReason = QStringLiteral("Read-only file system");
        QStringList callsAtStopBox;
        // Copies the navigator's calls at the moment the error box appears; looking afterwards
        // could not tell whether the gate opened before or after the box.
        t.dialogs.onBox = [&](const ScriptedDialogs::Box& box) {
            if (box.icon == BoxIcon::Stop)
                callsAtStopBox = navigator.calls;
        };
        // Queues one answer per expected box in the order shown, so "stop", "question" becomes Ok,
        // No.
        for (int i = 0; i < boxesAfter.size(); ++i)
            t.dialogs.answers << (boxesAfter[i] == QLatin1String("stop") ? Answer::Ok : Answer::No);
        if (way.startsWith(QLatin1String("Picture")))
            click(way.toLatin1().constData());
        else
            child<QAction>(way.toLatin1().constData())->trigger();

        QCOMPARE(t.dialogs.boxes.size(), boxesAfter.size());
        const auto& box = t.dialogs.boxes.first();
        QCOMPARE(box.text, QStringLiteral("The on-clock flags could not be saved in the settings file "
                                          "/home/clerk/.config/Quorvel/Quorvel.ini (Read-only file system). "
                                          "The next start of the clock may show cards in the wrong colour."));
        QCOMPARE(box.buttons, Buttons::Ok);
        QCOMPARE(box.icon, BoxIcon::Stop);
        QCOMPARE(box.defaultButton, Answer::Ok);
        QCOMPARE(box.title, QStringLiteral("Quorvel"));
        if (boxesAfter.size() > 1)
            QCOMPARE(t.dialogs.boxes.at(1).icon, BoxIcon::Question);
        // The first box was checked above to be the Stop box, so this copy was really taken. For
        // the Master Control rows it proves that the gate waits until the failure has been told.
        QVERIFY(callsAtStopBox.isEmpty());
        QCOMPARE(navigator.calls, calls);
        BusyPointer::arrow();
    }

    // The click of a double-click opens the gate once; then the reminder, then a pause
    // of three seconds, in which the window goes on handling events.
    void doubleClickOnMasterControl() {
        openWith({QStringLiteral("Ann")});
        t.dialogs.answers << Answer::Ok;
        qsizetype boxesAtPause = -1;
        // Counts the boxes when the pause begins; 1 means the reminder came first.
        t.pacer.onPause = [&](double) { boxesAtPause = t.dialogs.boxes.size(); };
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, centreOf(child<QWidget>("Picture2")));
        // A double-click also delivers an ordinary click, which must open the gate without a pause
        // of its own. The three seconds are the only pause recorded, and the gate is opened once.
        QCOMPARE(t.pacer.pauses, QList<double>{3.0});
        QCOMPARE(boxesAtPause, 1);
        QCOMPARE(navigator.calls, QStringList{QStringLiteral("openGate")});
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const auto& box = t.dialogs.boxes.first();
        QCOMPARE(box.text, QStringLiteral("Please SINGLE click on this icon only!"));
        QCOMPARE(box.buttons, Buttons::Ok);
        QCOMPARE(box.icon, BoxIcon::None);
        QCOMPARE(box.title, QStringLiteral("Quorvel"));
        QVERIFY(child<QWidget>("Picture2")->isEnabled());
    }

    void helpShowsItsText() {
        openWith({});
        t.dialogs.answers << Answer::Ok;
        child<QAction>("Helpme")->trigger();
        QCOMPARE(events.first(), QStringLiteral("cue sparkhit.wav busy=0 writes=0"));
        // The cue and the box, nothing else.
        QCOMPARE(events.size(), 2);
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const auto& box = t.dialogs.boxes.first();
        QCOMPARE(box.text, kHelpText);
        QCOMPARE(box.buttons, Buttons::Ok);
        QCOMPARE(box.icon, BoxIcon::None);
        QCOMPARE(box.title, QStringLiteral("Quorvel"));
    }

    void setPassOpensItsWindowSilently() {
        openWith({});
        child<QAction>("setpass")->trigger();
        QCOMPARE(navigator.calls, QStringList{QStringLiteral("openSetPassword")});
        // No cue here, unlike the other menu items tested in this file.
        QVERIFY(t.sound.played.isEmpty());
        QVERIFY(form->isVisible());
    }

    void aboutOpensItsWindow() {
        openWith({});
        child<QAction>("About")->trigger();
        // Comparing the whole list also proves that About raises no message box.
        QCOMPARE(events, QStringList{"cue sparkhit.wav busy=1 writes=0"});
        QCOMPARE(navigator.calls, QStringList{QStringLiteral("openAbout")});
        QVERIFY(form->isVisible());
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainMenu)
#include "tst_main_menu.moc"
