/*
 * Tests the form that asks for a password before the console opens, using a real window on screen
 * with scripted settings, dialogs and pauses. setUp builds a new form and ties it to a navigator
 * that records navigation calls together with the state of the form at that moment. A test puts an
 * entry into the settings, opens the form, types, and queues an answer ahead of the press that
 * raises a box. It then compares the boxes, the navigator's records and the form itself, in
 * several cases opening it a second time to tell a closed form from one that was merely hidden.
 */
#include "access/PassForm.h"
#include "access/PasswordRecord.h"
#include "tests/support/PasswordRecords.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// The message texts are compared in full, so the spelling and the dots are part of the check.
// Change them only together with the text the form shows.
const QString kWrong = QStringLiteral("Opps.. Try again! Watch your CAPLOCKS..");
const QString kHelp = QStringLiteral("You can set up or change the password, in SETPASS, located in Main Menu. For "
                                     "first time use, leave the field blank and click Enter.");
const QString kGrey = QStringLiteral("#808080");

// Notes, with every call, whether the gate was on screen, what its box held and
// whether the pointer was busy: the order of the steps matters as much as the steps.
class WatchingNavigator : public RecordingNavigator {
public:
    // Borrowed from the test class, which owns the form. note() uses it without a null check, so
    // it has to be set before the form makes its first call; setUp does that right after
    // construction.
    QWidget* gate = nullptr;
    // Runs in step with `calls`, one line per call, for example "openConsole: gate hidden, box
    // empty, busy".
    QStringList seen;

    void showMainWindow() override { note(QStringLiteral("showMainWindow")); }
    void closeMainWindow() override { note(QStringLiteral("closeMainWindow")); }
    void openConsole() override { note(QStringLiteral("openConsole")); }

private:
    // Runs inside the form's own call, so it catches the state at that very step. Once the key or
    // mouse event has been handled, the form is already hidden or cleared and the order could no
    // longer be seen.
    void note(const QString& call) {
        calls << call;
        // Found by object name, so the form has to keep "Passinput" as the name of its line edit;
        // findChild would give null for another name.
        const auto* box = gate->findChild<QLineEdit*>(QStringLiteral("Passinput"));
        seen << QStringLiteral("%1: gate %2, box %3, %4")
                    .arg(call, gate->isVisible() ? u"shown" : u"hidden", box->text().isEmpty() ? u"empty" : u"typed",
                         BusyPointer::isBusy() ? u"busy" : u"arrow");
    }
};

} // namespace

class TestPassForm : public WindowTest {
    Q_OBJECT

private:
    // Declared before `gate` and therefore destroyed after it: the form is handed this navigator
    // at construction and calls it later, so the navigator has to live longer.
    WatchingNavigator watcher;
    std::unique_ptr<PassForm> gate;

    // The watcher lives as long as the test object, so its records are emptied here. The form is
    // built anew, so text or a position left by one test can't reach the next.
    void setUp() override {
        watcher.calls.clear();
        watcher.seen.clear();
        gate = std::make_unique<PassForm>(t.services, watcher);
        watcher.gate = gate.get();
        setWindow(gate.get());
    }

    void tearDown() override { gate.reset(); }

    // Waits until the window is both exposed and active, so that focus has settled before a test
    // sends keys. It is also used to open the form again later in the same test.
    void openGate() {
        gate->open();
        QVERIFY(QTest::qWaitForWindowExposed(gate.get()));
        QVERIFY(QTest::qWaitForWindowActive(gate.get()));
    }

    QLineEdit* box() const { return child<QLineEdit>("Passinput"); }

    // Allows a distance of 2 pixels because QRect::center() works in whole pixels and may round on
    // both axes: centres at (959, 539) and (960, 540) are 1 + 1 = 2 apart and still pass. The
    // available geometry leaves out the space taken by panels.
    bool centred() const {
        const QPoint screenCentre = gate->screen()->availableGeometry().center();
        return (gate->frameGeometry().center() - screenCentre).manhattanLength() <= 2;
    }

    // Asks isNull and not isEmpty: a null entry leaves the key out of the settings, while an empty
    // but non-null one is stored as a value. The data rows rely on this difference.
    void store(const QString& entry) {
        if (!entry.isNull())
            t.settings.set(QStringLiteral("Password"), QStringLiteral("Master"), entry);
    }

    // The key press isn't aimed at Command2; it gets there only through the window's own handling
    // of Return. The other way clicks the button itself, so between them the rows cover both
    // routes.
    void pressEnter(bool byKey) {
        if (byKey)
            QTest::keyClick(handle(), Qt::Key_Return);
        else
            click("Command2");
    }

private Q_SLOTS:
    // QtTest runs this once ahead of the test functions, so the fonts are installed before font
    // families, sizes and ink are compared.
    void initTestCase() { ClassicFonts::install(); }

    void controlsStandWhereTheyWereDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("text"); // null: a picture
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Label1") << "Label1" << QRect(480, 150, 3990, 315) << "Enter Your Password!" << QString()
                                << true;
        QTest::newRow("Passinput") << "Passinput" << QRect(405, 555, 1365, 465) << ""
                                   << "Password" << true;
        QTest::newRow("Command2") << "Command2" << QRect(1965, 555, 1215, 495) << "Enter"
                                  << "Enter" << true;
        QTest::newRow("Image6") << "Image6" << QRect(435, 1395, 1215, 480) << QString() << "Cancel" << true;
        // Lies exactly over Image6 and starts hidden, since it is the pressed look of Cancel. The
        // null accessible name makes the test skip the name check for this row.
        QTest::newRow("Image7") << "Image7" << QRect(435, 1395, 1215, 480) << QString() << QString() << false;
        QTest::newRow("Image4") << "Image4" << QRect(3270, 1350, 1215, 480) << QString() << "Help" << true;
        // Stands 30 twips left of Image4 and 30 below it, so the normal and the pressed look of
        // Help overlap without covering each other exactly.
        QTest::newRow("Image5") << "Image5" << QRect(3240, 1380, 1215, 480) << QString() << QString() << false;
    }

    void controlsStandWhereTheyWereDrawn() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        QFETCH(QString, accessibleName);
        QFETCH(bool, shown);
        openGate();
        QWidget* w = gate->findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), gate.get());
        // The table holds twips, and the expected rectangle is converted by Twips::rect, so
        // rounding to pixels is left to that helper and not repeated here.
        QCOMPARE(w->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
        // The form is the direct parent, as checked above, so the control's geometry is already in
        // the form's own coordinates and can be held against rect().
        QVERIFY(gate->rect().contains(w->geometry()));
        QCOMPARE(w->isVisible(), shown);
        if (!accessibleName.isNull())
            QCOMPARE(w->accessibleName(), accessibleName);
        if (auto* label = qobject_cast<QLabel*>(w))
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            QCOMPARE(button->text(), text);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            QCOMPARE(edit->text(), text);
        else
            QVERIFY(qobject_cast<ClickablePicture*>(w)->hasPicture());
    }

    // A screen reader meets each control once: the pressed looks of Cancel and Help are
    // left out of the tree, while they stay in the window to be shown in their turn.
    void pressedLooksAreLeftOutOfTheTree() {
        openGate();
        // Asks the accessibility interface and not the widget tree, because the two differ here:
        // the form has child widgets that its accessible tree leaves out.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(gate.get());
        QStringList met;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* node = window->child(i);
            // With two pictures skipped, a node's place in the tree is no longer its place among
            // the child widgets. child() and indexOfChild() still have to undo each other, as
            // assistive tools find neighbours by index.
            QCOMPARE(window->indexOfChild(node), i);
            met << QStringLiteral("%1 %2").arg(node->object()->objectName(), node->text(QAccessible::Name));
        }
        // The order is compared too, since it is the order in which a reader meets the controls.
        // Image4 follows Image6 directly, with no gap where a pressed look was left out.
        QCOMPARE(met, (QStringList{"Label1 Enter Your Password!", "Passinput Password", "Command2 Enter",
                                   "Image6 Cancel", "Image4 Help"}));
        for (const char* look : {"Image7", "Image5"})
            QCOMPARE(child<QWidget>(look)->parentWidget(), gate.get());
    }

    void windowHasNoTitleBarAndTheGreyOfItsDrawing() {
        openGate();
        QCOMPARE(gate->size(), QSize(Twips::toPx(4545), Twips::toPx(2115)));
        // Equal minimum and maximum sizes are what fixes a window's size in Qt.
        QCOMPARE(gate->minimumSize(), gate->maximumSize());
        QVERIFY(gate->windowTitle().isEmpty());
        QCOMPARE(gate->windowModality(), Qt::NonModal);
        const Qt::WindowFlags flags = gate->windowFlags();
        // This flag tells Qt not to add its default frame hints. Without it, leaving out the hints
        // below wouldn't be enough to keep the title bar and its buttons away.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        for (Qt::WindowType hint :
             {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
              Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY2(!(flags & hint), qPrintable(QString::number(hint, 16)));
        QCOMPARE(gate->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(gate->font().pointSizeF(), 8.25);
        QVERIFY(gate->font().bold());

        // grab() paints the widget into a picture of its own, so another window lying over the
        // form can't change the sampled colours.
        const QImage look = gate->grab().toImage();
        const int midY = look.height() / 2;
        QCOMPARE(look.pixelColor(2, midY).name(), kGrey);
        // A point of bare background: Cancel ends at 435 + 1215 = 1650 twips, the Help pictures
        // begin at 3240, and the Enter button ends at 555 + 495 = 1050 from the top.
        QCOMPARE(look.pixelColor(Twips::toPx(2500), Twips::toPx(1500)).name(), kGrey);
        // The single border on every side.
        for (const QPoint edge : {QPoint(0, midY), QPoint(look.width() - 1, midY), QPoint(look.width() / 2, 0),
                                  QPoint(look.width() / 2, look.height() - 1)})
            QCOMPARE(look.pixelColor(edge), QColor(0, 0, 0));
        // The red lamp in the top-left corner, and only there.
        int red = 0;
        // Counts pixels that are strongly red with little green and blue, so a blended edge pixel
        // counts only while red clearly prevails. Asking for at least 40 of the 32 * 32 = 1024
        // leaves room for different edge smoothing.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QColor c = look.pixelColor(x, y);
                red += c.red() > 160 && c.green() < 100 && c.blue() < 100;
            }
        QVERIFY2(red >= 40, qPrintable(QString::number(red)));
        // A little below the counted square the plain background has to be back.
        QCOMPARE(look.pixelColor(16, 40).name(), kGrey);
    }

    void labelBoxAndButtonLookAsDrawn() {
        openGate();
        auto* label = child<ClassicLabel>("Label1");
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pointSizeF(), 12.0);
        QVERIFY(label->font().bold());
        QVERIFY(label->isBordered());
        QVERIFY(!label->fill().isValid());
        // Measures the ink of the letters and not the line height, which is usually larger and
        // would reject a label whose letters fit.
        const QRect ink = QFontMetrics(label->font()).tightBoundingRect(label->text());
        QVERIFY(ink.width() <= label->contentsRect().width());
        QVERIFY(ink.height() <= label->contentsRect().height());

        QCOMPARE(box()->echoMode(), QLineEdit::Password);
        QCOMPARE(box()->palette().color(QPalette::Base), QColor(255, 255, 255));
        // The blank in the middle counts as a character: four keys give four stars, while text()
        // keeps what was typed. The star has to be set by the form or its style, as Qt's usual
        // mask is a different character.
        QTest::keyClicks(box(), QStringLiteral("ab c"));
        QCOMPARE(box()->displayText(), QStringLiteral("****"));
        QCOMPARE(box()->text(), QStringLiteral("ab c"));
        QVERIFY(child<QPushButton>("Command2")->isDefault());
    }

    void rightPasswordOpensTheConsole_data() {
        QTest::addColumn<QString>("entry"); // null: no entry at all
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("no entry, empty box, Enter key") << QString() << QString() << true;
        QTest::newRow("disabled, empty box, button") << QString("") << QString() << false;
        QTest::newRow("record, Enter key") << recordOf("Secret") << "Secret" << true;
        // The double and the trailing blank have to reach the check unchanged; this row fails if
        // the typed text is trimmed or simplified on the way.
        QTest::newRow("record with spaces, button") << recordOf("two  words ") << "two  words " << false;
        QTest::newRow("legacy value, Enter key") << legacyOf("Opensesame") << "Opensesame" << true;
    }

    void rightPasswordOpensTheConsole() {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(bool, byKey);
        store(entry);
        openGate();
        QTest::keyClicks(box(), typed);
        pressEnter(byKey);

        // Lists are compared in order, so the console has to be opened before the main window is
        // closed.
        QCOMPARE(watcher.calls, QStringList({"openConsole", "closeMainWindow"}));
        // The box emptied and the gate hidden before the console shows; then both go.
        QCOMPARE(watcher.seen, QStringList({"openConsole: gate hidden, box empty, busy",
                                            "closeMainWindow: gate hidden, box empty, busy"}));
        // A right answer is silent. No answer was queued for a box either.
        QVERIFY(t.dialogs.boxes.isEmpty());
        QVERIFY(!gate->isVisible());

        // Closed, not hidden: the next opening is a fresh one.
        gate->move(0, 0);
        // The form was moved to the corner first, so centred() can pass only if this opening put
        // it back in the middle.
        openGate();
        QVERIFY(box()->text().isEmpty());
        QVERIFY(centred());
        QVERIFY(!BusyPointer::isBusy());
    }

    void wrongPasswordReturnsToTheClock_data() {
        QTest::addColumn<QString>("entry"); // null: no entry at all
        QTest::addColumn<QString>("typed");
        // Made once and shared by the four rows that need a record of the same password.
        const QString secret = recordOf("Secret");
        // With no entry only the empty box is right, so text of any kind has to be refused.
        QTest::newRow("no entry, text") << QString() << "Secret";
        QTest::newRow("disabled, text") << QString("") << "x";
        QTest::newRow("record, empty box") << secret << "";
        QTest::newRow("record, lower case") << secret << "secret";
        QTest::newRow("record, upper case") << secret << "SECRET";
        QTest::newRow("record, trailing space") << secret << "Secret ";
        QTest::newRow("legacy, another case") << legacyOf("Opensesame") << "opensesame";
    }

    void wrongPasswordReturnsToTheClock() {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        store(entry);
        openGate();
        gate->move(0, 0);
        QTest::keyClicks(box(), typed);
        // The box is raised and answered while pressEnter is still running, so its answer has to
        // be waiting beforehand.
        t.dialogs.answers.enqueue(Answer::Ok);
        bool shownBehindTheBox = false;
        // This hook is the one chance to see that the form is still on screen behind the message;
        // by the time pressEnter returns, it is hidden.
        t.dialogs.onBox = [&](const ScriptedDialogs::Box&) { shownBehindTheBox = gate->isVisible(); };
        pressEnter(true);

        QCOMPARE(t.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box& said = t.dialogs.boxes.first();
        QCOMPARE(said.text, kWrong);
        QCOMPARE(said.buttons, Buttons::Ok);
        QCOMPARE(said.icon, BoxIcon::None);
        QCOMPARE(said.defaultButton, Answer::Ok);
        QCOMPARE(said.title, QStringLiteral("Quorvel"));
        QVERIFY(shownBehindTheBox);
        QCOMPARE(watcher.calls, QStringList({"showMainWindow"}));
        // Fixes only the end of the line, the busy pointer, and leaves open whether the form was
        // already hidden or cleared at this step.
        QVERIFY(watcher.seen.first().endsWith(QStringLiteral("busy")));
        QVERIFY(!gate->isVisible());
        QVERIFY(box()->text().isEmpty()); // not kept while the gate is closed
        QVERIFY(BusyPointer::isBusy());   // until the pointer moves over the clock
        // Entries put in by store() aren't listed as writes, so an empty list means that the form
        // itself wrote nothing.
        QVERIFY(t.settings.writes.isEmpty());

        openGate();
        QVERIFY(box()->text().isEmpty());
        QVERIFY(centred());
        QVERIFY(!BusyPointer::isBusy());
    }

    // A settings file that cannot be read (no permission, a FIFO, ...) leaves the entry
    // unknown: no answer opens the console, not even the empty one.
    void unreadableStoreKeepsTheConsoleLocked_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        // The same empty answer opens the console when the settings can be read and hold no entry.
        QTest::newRow("no entry, empty box") << QString() << QString() << "Permission denied";
        QTest::newRow("record, right password") << recordOf("Secret") << "Secret"
                                                << "not a regular file";
        QTest::newRow("legacy, right password") << legacyOf("Opensesame") << "Opensesame"
                                                << "not INI text";
    }

    void unreadableStoreKeepsTheConsoleLocked() {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        store(entry);
        // Set after store(), so the entry stays in place behind the failure and the same answer
        // can succeed once the reason is cleared.
        t.settings.unreadable = reason;
        openGate();
        QTest::keyClicks(box(), typed);
        t.dialogs.answers.enqueue(Answer::Ok);
        pressEnter(true);

        QCOMPARE(t.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box& said = t.dialogs.boxes.first();
        QCOMPARE(said.text, QStringLiteral("The console password cannot be read from the settings file "
                                           "/home/clerk/.config/Quorvel/Quorvel.ini (%1), so the console stays "
                                           "locked. Make that file readable again, then try again.")
                                .arg(reason));
        QCOMPARE(said.buttons, Buttons::Ok);
        QCOMPARE(said.icon, BoxIcon::Stop);
        QCOMPARE(said.title, QStringLiteral("Quorvel"));
        QCOMPARE(watcher.calls, QStringList({"showMainWindow"}));
        QVERIFY(!gate->isVisible());
        QVERIFY(box()->text().isEmpty());
        // An old-form entry isn't rewritten either while the settings can't be read.
        QCOMPARE(t.settings.saves, 0);

        // Readable again, the same answer opens it.
        t.settings.unreadable.clear();
        openGate();
        QTest::keyClicks(box(), typed);
        pressEnter(true);
        // The watcher isn't cleared between the two rounds, so the first failure's call still
        // leads the list.
        QCOMPARE(watcher.calls, QStringList({"showMainWindow", "openConsole", "closeMainWindow"}));
    }

    void legacyEntryIsRewrittenAsARecord_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("written") << false;
        QTest::newRow("write refused") << true;
    }

    void legacyEntryIsRewrittenAsARecord() {
        QFETCH(bool, refused);
        const QString legacy = legacyOf("Opensesame");
        store(legacy);
        t.settings.failWrites = refused;
        // An announced message is also a required one: QtTest fails the test if it doesn't come.
        // It has to be announced before the press that causes it.
        if (refused)
            QTest::ignoreMessage(QtWarningMsg, "The console password in /home/clerk/.config/Quorvel/Quorvel.ini is "
                                               "still in its old masked form: it could not be rewritten.");
        openGate();
        QTest::keyClicks(box(), QStringLiteral("Opensesame"));
        pressEnter(true);

        // Holds for both rows: a refused rewrite doesn't keep the user from the console.
        QCOMPARE(watcher.calls, QStringList({"openConsole", "closeMainWindow"}));
        // The attempt is counted and its text recorded even when the write is refused, so these
        // two checks serve both rows.
        QCOMPARE(t.settings.saves, 1);
        QVERIFY(t.settings.writes.first().startsWith(QStringLiteral("Password/Master=$argon2id$")));
        const QString entry = readPasswordEntry(t.settings).value;
        if (refused) {
            QCOMPARE(entry, legacy);
            return;
        }
        QVERIFY(isPasswordRecord(entry));
        QVERIFY(checkPassword(QStringLiteral("Opensesame"), entry));
        QVERIFY(!checkPassword(QStringLiteral("opensesame"), entry));
    }

    void cancelHidesTheGateAndKeepsTheStars_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Cancel picture") << false;
        QTest::newRow("Esc key") << true;
    }

    void cancelHidesTheGateAndKeepsTheStars() {
        QFETCH(bool, byEsc);
        openGate();
        const QPoint leftAt(40, 30);
        gate->move(leftAt);
        QTest::keyClicks(box(), QStringLiteral("Sec ret"));
        // Both start with the value that fails below, so the test passes only if the pause hook
        // ran and saw the pictures swapped.
        bool cancelShown = true, pressedShown = false;
        t.pacer.onPause = [&](double) {
            cancelShown = child<QWidget>("Image6")->isVisible();
            pressedShown = child<QWidget>("Image7")->isVisible();
        };
        if (byEsc)
            QTest::keyClick(handle(), Qt::Key_Escape);
        else
            click("Image6");

        // One pause in both rows: Esc shows the pressed picture just as a click on Cancel does.
        QCOMPARE(t.pacer.pauses, QList<double>{0.5});
        QVERIFY(!cancelShown);
        QVERIFY(pressedShown);
        // The form is hidden by now, which makes isVisible() false for its children. isVisibleTo()
        // tells whether the picture would show along with the form.
        QVERIFY(child<QWidget>("Image6")->isVisibleTo(gate.get()));
        QVERIFY(!child<QWidget>("Image7")->isVisibleTo(gate.get()));
        QVERIFY(!gate->isVisible());
        // The box still holds its text here, unlike after a right or wrong answer: Cancel hides
        // the form without clearing it. The next opening therefore finds the text and the position
        // as they were.
        QCOMPARE(watcher.seen, QStringList({"showMainWindow: gate hidden, box typed, busy"}));
        QVERIFY(t.dialogs.boxes.isEmpty());

        openGate();
        QCOMPARE(gate->pos(), leftAt);
        QCOMPARE(box()->displayText(), QStringLiteral("*******"));
        QCOMPARE(box()->text(), QStringLiteral("Sec ret"));
    }

    void openingWhileShownBringsTheSameGateForward() {
        openGate();
        gate->move(50, 40);
        QTest::keyClicks(box(), QStringLiteral("ab"));
        // Opening a form that is already on screen must neither centre it again nor empty its box.
        openGate();
        QCOMPARE(gate->pos(), QPoint(50, 40));
        QCOMPARE(box()->text(), QStringLiteral("ab"));
        QVERIFY(watcher.calls.isEmpty());
    }

    void helpShowsItsMessageAndTheGateStays() {
        openGate();
        QTest::keyClicks(box(), QStringLiteral("ab"));
        bool helpShown = true, pressedShown = false, restoredAtBox = false;
        t.pacer.onPause = [&](double) {
            helpShown = child<QWidget>("Image4")->isVisible();
            pressedShown = child<QWidget>("Image5")->isVisible();
        };
        t.dialogs.answers.enqueue(Answer::Ok);
        // Pins the order of the steps: the pressed look shows during the pause, and the normal
        // picture is back before the message comes up.
        t.dialogs.onBox = [&](const ScriptedDialogs::Box&) {
            restoredAtBox = child<QWidget>("Image4")->isVisible() && !child<QWidget>("Image5")->isVisible();
        };
        click("Image4");

        QCOMPARE(t.pacer.pauses, QList<double>{0.5});
        QVERIFY(!helpShown);
        QVERIFY(pressedShown);
        QVERIFY(restoredAtBox);
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box& said = t.dialogs.boxes.first();
        QCOMPARE(said.text, kHelp);
        QCOMPARE(said.buttons, Buttons::Ok);
        QCOMPARE(said.icon, BoxIcon::None);
        QCOMPARE(said.title, QStringLiteral("Quorvel"));
        QVERIFY(gate->isVisible());
        QCOMPARE(box()->text(), QStringLiteral("ab"));
        QVERIFY(watcher.calls.isEmpty());
    }

    void movingOverTheWindowRestoresTheArrow() {
        openGate();
        // Set after opening, because opening brings the arrow back by itself; now the mouse move
        // alone has to do it.
        BusyPointer::busy();
        // The same bare spot as in the colour check, so the move lands on the form and not on one
        // of its controls.
        QTest::mouseMove(handle(), QPoint(Twips::toPx(2500), Twips::toPx(1500)));
        QTRY_VERIFY(!BusyPointer::isBusy());
    }

    void closedFromOutsideStartsFreshAndShowsTheClock() {
        openGate();
        QTest::keyClicks(box(), QStringLiteral("ab"));
        // Closing from outside clears the box and calls the main window once, with no message and
        // no password check.
        QVERIFY(gate->close());
        QVERIFY(!gate->isVisible());
        QVERIFY(box()->text().isEmpty());
        QCOMPARE(watcher.calls, QStringList({"showMainWindow"}));
        openGate();
        QVERIFY(box()->text().isEmpty());
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class stands in a
// source file and not in a header.
QTEST_MAIN(TestPassForm)
#include "tst_pass_form.moc"
