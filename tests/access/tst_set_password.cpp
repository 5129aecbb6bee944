/*
 * Tests the window that changes the console password in two stages: the old password has to be
 * accepted before the controls for the new one appear. setUp builds a new window and hooks the
 * scripted dialogs, so that each box notes how many saves had come before it. A test stores an
 * entry, goes on to stage 2 where it needs to, queues answers ahead of the press that raises the
 * boxes, and compares boxes, writes and navigator calls. The shared closing check opens the window
 * again, so it stands last in the tests that use it.
 */
#include "access/PasswordRecord.h"
#include "access/setpassword.h"
#include "tests/support/PasswordRecords.h"
#include "tests/support/WindowTest.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

const QString kNoMatch = QStringLiteral("No match! Sorry! Try it again, please. (HINT: Watch your caps.)");
const QString kChanged = QStringLiteral("Your Password has been changed.");
// The first of two boxes for a blank new password; kDisabled follows it. Both texts are compared
// in full.
const QString kWarning = QStringLiteral("You elected to have NO password or a blank password. **WARNING** anyone "
                                        "can gain access to the Master Control files!");
const QString kDisabled = QStringLiteral("Your Password has been DISABLED!");
const QString kHelp = QStringLiteral("For FIRST time use, the OLD password field is left blank, Just click the Enter "
                                     "button and then put in a new password. If you wish to disable your password, "
                                     "leave the NEW password field blank.");

} // namespace

class TestSetPassword : public WindowTest {
    Q_OBJECT

private:
    std::unique_ptr<setpassword> window;
    QList<int> savesAtBox; // how many store writes had happened as each box came up

    // The hook stays in place for the whole test, so a test that set its own onBox would leave
    // savesAtBox empty. The form reports to the base class's navigator, as the names of the calls
    // are enough here.
    void setUp() override {
        window = std::make_unique<setpassword>(t.services, navigator);
        setWindow(window.get());
        savesAtBox.clear();
        t.dialogs.onBox = [this](const ScriptedDialogs::Box&) { savesAtBox << t.settings.saves; };
    }

    void tearDown() override { window.reset(); }

    // Waits for exposure and activation before keys are sent. It also serves to call open() on a
    // window that is already on screen, which must leave its stage alone.
    void openWindow() {
        window->open();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    QLineEdit* oldBox() const { return child<QLineEdit>("Text1"); }
    QLineEdit* newBox() const { return child<QLineEdit>("Passinput"); }

    // A null entry leaves the key out altogether, which is the state of first use; an empty
    // non-null one is stored as a value.
    void store(const QString& entry) {
        if (!entry.isNull())
            t.settings.set(QStringLiteral("Password"), QStringLiteral("Master"), entry);
    }

    // Works out the two sides separately to notice a mixed state. If all four controls are shown,
    // `later` and `first` are both true: that gives a warning and the answer false. A clean stage
    // 1 gives false without a warning.
    bool inStage2() const {
        const bool later =
            child<QWidget>("Label1")->isVisible() && newBox()->isVisible() && child<QWidget>("enter")->isVisible();
        const bool first = child<QWidget>("Command2")->isVisible();
        if (later == first)
            qWarning("stage 2 controls shown: %d, stage 1 Enter shown: %d", later, first);
        return later && !first;
    }

    // Stricter than !inStage2(): each control of stage 2 has to be hidden on its own, Return has
    // to belong to the first Enter button again and not to Exit, and both boxes have to be empty.
    bool inFreshStage1() const {
        return !child<QWidget>("Label1")->isVisible() && !newBox()->isVisible() &&
               !child<QWidget>("enter")->isVisible() && child<QPushButton>("Command2")->isVisible() &&
               child<QPushButton>("Command2")->isDefault() && !child<QPushButton>("Command1")->isDefault() &&
               oldBox()->text().isEmpty() && newBox()->text().isEmpty();
    }

    // Stage 1 with `old` typed, pressed by the Enter key.
    void reachStage2(const QString& old) {
        // `old` has to match the entry, so store() comes before this call. With no entry stored,
        // the empty text is the right old password.
        openWindow();
        QTest::keyClicks(oldBox(), old);
        QTest::keyClick(handle(), Qt::Key_Return);
        QVERIFY(inStage2());
    }

    // `i` counts the boxes from 0 in the order they came up. The size is checked first because
    // at() must not be asked for an index past the end of the list.
    void checkBox(int i, const QString& text, BoxIcon icon = BoxIcon::None) {
        QVERIFY(t.dialogs.boxes.size() > i);
        const ScriptedDialogs::Box& said = t.dialogs.boxes.at(i);
        QCOMPARE(said.text, text);
        QCOMPARE(said.buttons, Buttons::Ok);
        QCOMPARE(said.icon, icon);
        QCOMPARE(said.defaultButton, Answer::Ok);
        QCOMPARE(said.title, QStringLiteral("Quorvel"));
    }

    // The window closed with its closing steps, the clock called forward, and the next
    // opening back in stage 1 with both boxes empty.
    void checkClosedToTheClock() {
        QVERIFY(!window->isVisible());
        // Exactly one call is allowed, so the closing steps must not run twice, whichever way the
        // window was closed.
        QCOMPARE(navigator.calls, QStringList({"showMainWindow"}));
        // The boxes are looked at before the window opens again, which shows that closing empties
        // them and that this isn't left to the next opening.
        QVERIFY(oldBox()->text().isEmpty());
        QVERIFY(newBox()->text().isEmpty());
        openWindow();
        QVERIFY(inFreshStage1());
    }

private Q_SLOTS:
    void initTestCase() { ClassicFonts::install(); }

    void controlsStandWhereTheyWereDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("text"); // null: a picture
        QTest::addColumn<QString>("accessibleName");
        // The last two columns give the visibility in each stage. Four of the nine controls
        // change: Command2 goes, while Label1, Passinput and `enter` come.
        QTest::addColumn<bool>("stage1");
        QTest::addColumn<bool>("stage2");
        // The leading blank and the double blank in the caption are part of the compared text.
        QTest::newRow("Label2") << "Label2" << QRect(240, 480, 4335, 375) << " Enter Your  OLD Password!" << QString()
                                << true << true;
        QTest::newRow("Text1") << "Text1" << QRect(480, 840, 3735, 615) << ""
                               << "Old password" << true << true;
        QTest::newRow("Command2") << "Command2" << QRect(4560, 840, 1215, 495) << "Enter"
                                  << "Enter the old password" << true << false;
        QTest::newRow("Label1") << "Label1" << QRect(120, 2280, 4335, 255) << "Enter Your  NEW Password!" << QString()
                                << false << true;
        QTest::newRow("Passinput") << "Passinput" << QRect(480, 2640, 3735, 615) << ""
                                   << "New password" << false << true;
        QTest::newRow("enter") << "enter" << QRect(4425, 2640, 1215, 495) << "Enter"
                               << "Enter the new password" << false << true;
        QTest::newRow("Command1") << "Command1" << QRect(4560, 3240, 2700, 495) << "Exit without changing anything"
                                  << "Exit without changing anything" << true << true;
        QTest::newRow("Label3") << "Label3" << QRect(5760, 120, 975, 375) << "Help"
                                << "Help on changing the password" << true << true;
        QTest::newRow("Image1") << "Image1" << QRect(6720, 0, 480, 480) << QString()
                                << "Help picture: changing the password" << true << true;
    }

    void controlsStandWhereTheyWereDrawn() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        QFETCH(QString, accessibleName);
        QFETCH(bool, stage1);
        QFETCH(bool, stage2);
        openWindow();
        QWidget* w = window->findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), window.get());
        QCOMPARE(w->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
        QVERIFY(window->rect().contains(w->geometry()));
        if (!accessibleName.isNull())
            QCOMPARE(w->accessibleName(), accessibleName);
        if (auto* label = qobject_cast<QLabel*>(w))
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QCOMPARE(button->text(), text);
            // The caption has to leave more than 8 pixels of the button's width free for the
            // frame. This matters most for Exit, which has by far the longest caption.
            QVERIFY(button->fontMetrics().horizontalAdvance(text) < button->width() - 8);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w))
            QCOMPARE(edit->text(), text);
        else
            QVERIFY(qobject_cast<ClickablePicture*>(w)->hasPicture());
        // Place, name and text were checked above even for controls that are still hidden; from
        // here on the same widget is watched through the change of stage.
        QCOMPARE(w->isVisible(), stage1);
        QTest::keyClick(handle(), Qt::Key_Return); // no entry: the empty old password is right
        QVERIFY(inStage2());
        QCOMPARE(w->isVisible(), stage2);
    }

    // The two Enter buttons and the two ways to the help sit side by side: each name says
    // which it is, while the captions stay as drawn.
    void namesTellTheControlsApart() {
        openWindow();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window.get());
        QStringList names;
        for (int i = 0; i < node->childCount(); ++i)
            names << node->child(i)->text(QAccessible::Name);
        // The window is still in stage 1, yet the controls of stage 2 are in the list: being
        // hidden doesn't take them out of the accessible tree.
        QCOMPARE(names, (QStringList{" Enter Your  OLD Password!", "Old password", "Enter the old password",
                                     "Enter Your  NEW Password!", "New password", "Enter the new password",
                                     "Exit without changing anything", "Help on changing the password",
                                     "Help picture: changing the password"}));
        // A set drops duplicates, so two equal names would leave 8 entries against 9. This keeps
        // guarding the difference when the list above is edited.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QCOMPARE(child<QPushButton>("Command2")->text(), QStringLiteral("Enter"));
        QCOMPARE(child<QPushButton>("enter")->text(), QStringLiteral("Enter"));
        QCOMPARE(child<ClassicLabel>("Label3")->text(), QStringLiteral("Help"));
    }

    void windowLooksAsDrawn() {
        openWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Enter New Password"));
        QCOMPARE(window->size(), QSize(Twips::toPx(7365), Twips::toPx(4020)));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->windowModality(), Qt::NonModal);
        const Qt::WindowFlags flags = window->windowFlags();
        // The window has a title, but the loop below finds no button on its frame, so the user
        // leaves through the Exit button or Esc.
        QVERIFY(flags & Qt::WindowTitleHint);
        for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                    Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY2(!(flags & hint), qPrintable(QString::number(hint, 16)));
        QCOMPARE(window->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window->font().pointSizeF(), 8.25);
        QVERIFY(window->font().bold());
        const QPoint screenCentre = window->screen()->availableGeometry().center();
        // The 2 pixels allow for centres that are rounded to whole pixels on both axes.
        QVERIFY((window->frameGeometry().center() - screenCentre).manhattanLength() <= 2);

        for (const char* name : {"Label2", "Label1"}) {
            auto* label = child<ClassicLabel>(name);
            QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(label->font().pointSizeF(), 12.0);
            QVERIFY(label->font().bold());
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            // No letter is cut off, though Label1 is lower than a line of its font.
            const QRect ink = QFontMetrics(label->font()).tightBoundingRect(label->text());
            // The ink's bottom is measured from the baseline, so adding the ascent gives the
            // distance from the top of the line to the lowest ink. With an ascent of 14 and a
            // bottom of 2, the label needs 16 pixels, even if a full line of the font is higher.
            QVERIFY2(ink.width() <= label->width() &&
                         QFontMetrics(label->font()).ascent() + ink.bottom() <= label->height(),
                     name);
        }
        for (const char* name : {"Text1", "Passinput"}) {
            auto* box = child<QLineEdit>(name);
            QCOMPARE(box->echoMode(), QLineEdit::Password);
            QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 255));
            QCOMPARE(box->palette().color(QPalette::Text), QColor(64, 64, 64));
        }
        QTest::keyClicks(oldBox(), QStringLiteral("aB 1"));
        QCOMPARE(oldBox()->displayText(), QStringLiteral("****"));
        oldBox()->clear();
        QCOMPARE(child<QPushButton>("Command2")->palette().color(QPalette::Button), QColor(255, 255, 255));
        QCOMPARE(child<QPushButton>("enter")->palette().color(QPalette::Button), QColor(255, 255, 255));
        QCOMPARE(child<QPushButton>("Command1")->palette().color(QPalette::Button), QColor(224, 224, 224));
        QVERIFY(child<QPushButton>("Command2")->isDefault());
    }

    void rightOldPasswordOpensStage2_data() {
        QTest::addColumn<QString>("entry"); // null: no entry at all
        QTest::addColumn<QString>("old");
        QTest::newRow("first use: no entry, empty box") << QString() << "";
        // An empty stored entry counts like a missing one: in both cases the empty box is the
        // right answer.
        QTest::newRow("disabled: empty entry, empty box") << QString("") << "";
        QTest::newRow("record") << recordOf("Secret") << "Secret";
        QTest::newRow("legacy value") << legacyOf("Opensesame") << "Opensesame";
    }

    void rightOldPasswordOpensStage2() {
        QFETCH(QString, entry);
        QFETCH(QString, old);
        store(entry);
        openWindow();
        QTest::keyClicks(oldBox(), old);
        click("Command2");
        QVERIFY(inStage2());
        // The default button has moved on, so Return in stage 2 confirms the new password and
        // doesn't check the old one again.
        QVERIFY(child<QPushButton>("enter")->isDefault());
        QCOMPARE(oldBox()->text(), old);
        QVERIFY(t.dialogs.boxes.isEmpty());
        // Checking the old password doesn't write, not even for a legacy entry; that one is
        // replaced when a new password is confirmed.
        QVERIFY(t.settings.writes.isEmpty());
        QVERIFY(navigator.calls.isEmpty());

        // Showing it again while open keeps it where it is.
        openWindow();
        QVERIFY(inStage2());
    }

    void wrongOldPasswordStaysInStage1_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty box") << "";
        QTest::newRow("lower case") << "secret";
        QTest::newRow("upper case") << "SECRET";
        QTest::newRow("trailing space") << "Secret ";
    }

    void wrongOldPasswordStaysInStage1() {
        QFETCH(QString, typed);
        store(recordOf("Secret"));
        openWindow();
        QTest::keyClicks(oldBox(), typed);
        // The refused text stays in the box, so the second Return sends the same answer again and
        // has to bring up exactly one more box.
        for (int attempt = 0; attempt < 2; ++attempt) { // no count of attempts
            t.dialogs.answers.enqueue(Answer::Ok);
            QTest::keyClick(handle(), Qt::Key_Return);
            QCOMPARE(t.dialogs.boxes.size(), attempt + 1);
            checkBox(attempt, kNoMatch);
            QVERIFY(window->isVisible());
            QVERIFY(!inStage2());
            QCOMPARE(oldBox()->text(), typed);
        }
        // The right one still gets through afterwards.
        oldBox()->selectAll();
        // Typing replaces the selected text. Without the selection, "secret" would become
        // "secretSecret" and be refused as well.
        QTest::keyClicks(oldBox(), QStringLiteral("Secret"));
        QTest::keyClick(handle(), Qt::Key_Return);
        QVERIFY(inStage2());
        QVERIFY(t.settings.writes.isEmpty());
        QVERIFY(navigator.calls.isEmpty());
    }

    // "No password" holds only for a readable store: an unreadable one refuses every old
    // password, the empty one too, and the window stays in stage 1.
    void unreadableStoreRefusesEveryOldPassword_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no entry, empty box") << QString() << QString() << "Permission denied";
        QTest::newRow("record, right password") << recordOf("Secret") << "Secret"
                                                << "not a regular file";
    }

    void unreadableStoreRefusesEveryOldPassword() {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        store(entry);
        // Set after store(), so the right entry is there all the time and the refusal can come
        // only from the failed read.
        t.settings.unreadable = reason;
        openWindow();
        QTest::keyClicks(oldBox(), typed);
        t.dialogs.answers.enqueue(Answer::Ok);
        QTest::keyClick(handle(), Qt::Key_Return);

        QCOMPARE(t.dialogs.boxes.size(), 1);
        checkBox(0,
                 QStringLiteral("The console password cannot be read from the settings file "
                                "/home/clerk/.config/Quorvel/Quorvel.ini (%1), so it cannot be changed. Make that "
                                "file readable again, then try again.")
                     .arg(reason),
                 BoxIcon::Stop);
        QVERIFY(window->isVisible());
        QVERIFY(!inStage2());
        QCOMPARE(oldBox()->text(), typed);
        QCOMPARE(t.settings.saves, 0);
        QVERIFY(navigator.calls.isEmpty());

        t.settings.unreadable.clear();
        // The window stayed open with the typed text in its box, so pressing Return again is
        // enough once the settings can be read.
        QTest::keyClick(handle(), Qt::Key_Return);
        QVERIFY(inStage2());
    }

    void newPasswordIsStoredAsARecord_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("old");
        QTest::newRow("first use") << QString() << "";
        QTest::newRow("changed from a legacy value") << legacyOf("Opensesame") << "Opensesame";
    }

    void newPasswordIsStoredAsARecord() {
        QFETCH(QString, entry);
        QFETCH(QString, old);
        store(entry);
        reachStage2(old);
        QTest::keyClicks(newBox(), QStringLiteral("TimeKeeper9"));
        // The old password was checked on the way into stage 2. Changing its box now shows that it
        // isn't read again and that its text isn't what gets stored.
        oldBox()->setText(QStringLiteral("something else")); // no longer counts for anything
        t.dialogs.answers.enqueue(Answer::Ok);
        // QTest sends keys straight to the box without moving the focus, so the focus is set here
        // to let Return start from the new password.
        newBox()->setFocus();
        QTest::keyClick(handle(), Qt::Key_Return); // the Enter key presses `enter` now

        QCOMPARE(t.dialogs.boxes.size(), 1);
        checkBox(0, kChanged);
        QCOMPARE(savesAtBox, QList<int>({0})); // the message before the write
        QCOMPARE(t.settings.writes.size(), 1);
        // The window writes under `password` while store() uses `Password`. Both reach the same
        // entry: in the legacy row the read below returns the new record and not the old value.
        QVERIFY(t.settings.writes.first().startsWith(QStringLiteral("password/Master=")));
        const QString stored = readPasswordEntry(t.settings).value;
        QVERIFY(isPasswordRecord(stored));
        // The typed password must not appear in the entry in readable form.
        QVERIFY(!stored.contains(QStringLiteral("TimeKeeper9")));
        QVERIFY(checkPassword(QStringLiteral("TimeKeeper9"), stored));
        // Case and a trailing blank count. The last text is the one put into the old box after its
        // check.
        for (const char* other : {"timekeeper9", "TIMEKEEPER9", "TimeKeeper9 ", "something else"})
            QVERIFY2(!checkPassword(QString::fromLatin1(other), stored), other);
        checkClosedToTheClock();
    }

    void blankNewPasswordDisablesThePassword() {
        store(recordOf("Secret"));
        reachStage2(QStringLiteral("Secret"));
        // Two answers, because a blank password raises two boxes one after the other.
        t.dialogs.answers.enqueue(Answer::Ok);
        t.dialogs.answers.enqueue(Answer::Ok);
        click("enter");

        QCOMPARE(t.dialogs.boxes.size(), 2);
        checkBox(0, kWarning);
        checkBox(1, kDisabled);
        // One number per box: no save had happened when either came up, so both messages precede
        // the single write.
        QCOMPARE(savesAtBox, QList<int>({0, 0}));
        QCOMPARE(t.settings.writes, QStringList({"password/Master="}));
        // Disabling keeps the key and empties its value; it doesn't remove the entry.
        QVERIFY(t.settings.contains(QStringLiteral("Password"), QStringLiteral("Master")));
        // QString treats null and empty as equal, so this accepts an empty value. That the key
        // exists is shown by the line above.
        QCOMPARE(readPasswordEntry(t.settings).value, QString());
        QVERIFY(checkPassword(QString(), readPasswordEntry(t.settings).value));
        checkClosedToTheClock();
    }

    void leaveWritesNothing_data() {
        QTest::addColumn<bool>("fromStage2");
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("stage 1, button") << false << false;
        QTest::newRow("stage 2, button") << true << false;
        QTest::newRow("stage 2, Esc key") << true << true;
    }

    void leaveWritesNothing() {
        QFETCH(bool, fromStage2);
        QFETCH(bool, byEsc);
        const QString old = recordOf("Secret");
        store(old);
        openWindow();
        // The right password is typed even in the stage 1 row, but there it isn't sent, so leaving
        // has something to throw away.
        QTest::keyClicks(oldBox(), QStringLiteral("Secret"));
        if (fromStage2) {
            click("Command2");
            QVERIFY(inStage2());
            // Gives stage 2 a new password that was typed but not confirmed; leaving must not
            // store it.
            QTest::keyClicks(newBox(), QStringLiteral("Other"));
        }
        if (byEsc)
            QTest::keyClick(handle(), Qt::Key_Escape);
        else
            click("Command1");

        QVERIFY(t.dialogs.boxes.isEmpty());
        QCOMPARE(t.settings.saves, 0);
        // Compares the whole record, so even a rewrite of the same password would be noticed.
        QCOMPARE(readPasswordEntry(t.settings).value, old);
        checkClosedToTheClock();
    }

    void refusedWriteKeepsTheOldPassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("before"); // the messages ahead of the failure box
        // These messages come before the write is tried, so a failure can be reported only after
        // them.
        QTest::newRow("new password") << "Other" << QStringList{kChanged};
        QTest::newRow("blank password") << "" << QStringList{kWarning, kDisabled};
    }

    void refusedWriteKeepsTheOldPassword() {
        QFETCH(QString, typed);
        QFETCH(QStringList, before);
        const QString old = recordOf("Secret");
        store(old);
        // Refuses saves while reading still works, so the old password can be checked on the way
        // to stage 2.
        t.settings.failWrites = true;
        reachStage2(QStringLiteral("Secret"));
        QTest::keyClicks(newBox(), typed);
        // The `<=` queues one answer more than there are messages, for the failure box: with a
        // blank password that is 2 + 1 = 3.
        for (int i = 0; i <= before.size(); ++i)
            t.dialogs.answers.enqueue(Answer::Ok);
        QTest::keyClick(handle(), Qt::Key_Return);

        QCOMPARE(t.dialogs.boxes.size(), before.size() + 1);
        for (int i = 0; i < before.size(); ++i)
            checkBox(i, before[i]);
        checkBox(before.size(),
                 QStringLiteral("The password change could not be saved in the settings file "
                                "/home/clerk/.config/Quorvel/Quorvel.ini (No space left on device). The old password "
                                "is still in force."),
                 BoxIcon::Stop);
        QCOMPARE(t.settings.saves, 1); // one try, not repeated
        QCOMPARE(readPasswordEntry(t.settings).value, old);
        QVERIFY(checkPassword(QStringLiteral("Secret"), readPasswordEntry(t.settings).value));
        // A refused write closes the window like a successful one and doesn't hold the user in
        // stage 2.
        checkClosedToTheClock();
    }

    void helpShowsItsMessageInEitherStage_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("stage2");
        QTest::newRow("Label3, stage 1") << "Label3" << false;
        QTest::newRow("Image1, stage 1") << "Image1" << false;
        QTest::newRow("Label3, stage 2") << "Label3" << true;
        QTest::newRow("Image1, stage 2") << "Image1" << true;
    }

    void helpShowsItsMessageInEitherStage() {
        QFETCH(QString, control);
        QFETCH(bool, stage2);
        if (stage2) {
            // No entry is stored in this test, so the empty old password leads on to stage 2.
            reachStage2(QString());
            QTest::keyClicks(newBox(), QStringLiteral("New"));
        } else {
            openWindow();
            // Typed but not sent: the window has to be in stage 1 with something in its box when
            // the help comes up.
            QTest::keyClicks(oldBox(), QStringLiteral("Old"));
        }
        t.dialogs.answers.enqueue(Answer::Ok);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid while click() runs.
        click(control.toLatin1().constData());
        QCOMPARE(t.dialogs.boxes.size(), 1);
        checkBox(0, kHelp);
        QVERIFY(window->isVisible());
        QCOMPARE(inStage2(), stage2);
        // Looks at the box that was filled for this stage: the help must leave its text alone.
        QCOMPARE(stage2 ? newBox()->text() : oldBox()->text(), stage2 ? QStringLiteral("New") : QStringLiteral("Old"));
        QVERIFY(t.settings.writes.isEmpty());
        QVERIFY(navigator.calls.isEmpty());
    }

    void closedFromOutsideIsLeaving() {
        reachStage2(QString());
        QTest::keyClicks(newBox(), QStringLiteral("New"));
        // Closing from outside counts as Exit, not as Enter: the new password in the box is
        // dropped without a box or a save.
        QVERIFY(window->close());
        QCOMPARE(t.settings.saves, 0);
        checkClosedToTheClock();
    }
};

// Defines main(), so these tests are linked as a program of their own.
QTEST_MAIN(TestSetPassword)
#include "tst_set_password.moc"
