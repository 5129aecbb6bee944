/*
 * Drives the real message box and prompt of QtDialogs as a user would, and checks both what was on
 * screen and what the call returned. Those calls block until the dialog ends, so a test first arms
 * whenShown with an action and then makes the call. The action runs inside the dialog's event
 * loop, copies what it sees into the test's locals and ends the dialog; the comparisons come after
 * the call has returned. The tests share one main window, which must be active before a dialog
 * opens because it is the expected parent.
 */
#include "core/AppName.h"
#include "platform/QtDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// The test tables hold their cells by metatype, so an enum used as a column type is declared to Qt
// here. The macro specialises a Qt template and therefore has to stand at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(BoxIcon)
Q_DECLARE_METATYPE(Answer)

// How the test answers a box or prompt.
enum class Act { Click, Enter, Escape, Close };
Q_DECLARE_METATYPE(Act)

namespace {

// Runs `act` on the dialog named `name` once it is on screen, from inside its event
// loop. If it never shows, or is still open two seconds after `act`, every dialog is
// closed so a broken adapter fails the test instead of hanging it.
template <typename Dialog> void whenShown(const QString& name, std::function<void(Dialog*)> act) {
    // Lives on the heap because it has to outlast this function, which returns before the dialog
    // is even opened. It is released in the timeout handler, either when the dialog is found or
    // when the wait runs out.
    auto* poll = new QTimer;
    QElapsedTimer waited;
    waited.start();
    // Captures by copy, so the name, the start time and `act` stay valid after whenShown returns.
    // What `act` itself captured by reference is not copied: it has to live until the dialog ends,
    // which holds because the test is blocked in the dialog call meanwhile.
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(widget);
            // The dialog can exist before it is shown, so visibility is part of the match; acting
            // earlier would send keys and clicks to a window that is not up yet.
            if (!dialog || dialog->objectName() != name || !dialog->isVisible())
                continue;
            // Deletion is deferred because this code runs from the timer's own signal; a plain
            // delete would destroy the running lambda together with its captures.
            poll->deleteLater();
            // Normally `act` ends the dialog and it may be destroyed long before the two seconds
            // are over. The guarded pointer then reads as null and the late close does nothing,
            // where a raw pointer would dangle.
            QPointer<Dialog> guard(dialog);
            act(dialog);
            QTimer::singleShot(2000, [guard] {
                if (guard)
                    guard->close();
            });
            // Leaves at once: `act` may have ended dialogs, so the remaining pointers in the list
            // are no longer to be touched.
            return;
        }
        // Rejects dialogs of whatever type and name, since the one that is blocking the test may
        // be just the one that did not match. `act` has not run in this case, so the test's locals
        // keep their starting values and its checks fail.
        if (waited.hasExpired(5000)) {
            poll->deleteLater();
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(widget))
                    dialog->reject();
            }
        }
    });
    // The first tick needs a running event loop, and that is the dialog's own. This is why
    // whenShown is called before the blocking call and not after it.
    poll->start(10);
}

} // namespace

// Qt Test calls initTestCase once, then init before each run of a test. A slot with a sibling
// ending in `_data` runs once for every row that sibling adds, so each row gets a freshly
// activated window.
class TestDialogs : public QObject {
    Q_OBJECT

    // The boxes are to sit over whichever window is active.
    QWidget m_window;
    // Both line edits are created as children of m_window, which deletes them; nothing here may
    // delete them as well.
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;

private Q_SLOTS:
    // Fixes the default locale so that the results do not depend on the settings of the machine
    // running the tests.
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        m_window.setWindowTitle(QStringLiteral("main"));
        m_window.resize(300, 200);
        m_first = new QLineEdit(&m_window);
        m_second = new QLineEdit(&m_window);
        // There is no layout, so both line edits would otherwise sit on top of each other at the
        // window's origin.
        m_second->move(0, 40);
        m_window.show();
    }

    void init() {
        // Every test starts from the window active, whatever the last one left.
        m_window.activateWindow();
        // Activation is granted by the window system some time after the request, hence the wait.
        // If it does not come, the failure here keeps the test body from running with the wrong
        // window active.
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
    }

    // After a box or prompt, the window it was opened over takes keys again, in the
    // control that had them, by itself: with no window manager nobody else hands the
    // keyboard back. A box straight after a prompt (Cancel, then its message) comes
    // before the window system has made the window active again, and still belongs to it.
    void keyboardGoesBackToTheWindow_data() {
        // One `act` answers every step of a row. "prompt, then a box at once" therefore sends Esc
        // twice, first to the prompt and then to the box.
        QTest::addColumn<QStringList>("steps"); // "box" or "prompt", opened one right after the other
        QTest::addColumn<Act>("act");
        QTest::newRow("box, Enter") << QStringList{"box"} << Act::Enter;
        QTest::newRow("box, closed") << QStringList{"box"} << Act::Close;
        QTest::newRow("prompt, Enter") << QStringList{"prompt"} << Act::Enter;
        QTest::newRow("prompt, Esc") << QStringList{"prompt"} << Act::Escape;
        QTest::newRow("prompt, then a box at once") << QStringList{"prompt", "box"} << Act::Escape;
        QTest::newRow("box, then a prompt at once") << QStringList{"box", "prompt"} << Act::Enter;
    }

    void keyboardGoesBackToTheWindow() {
        QFETCH(QStringList, steps);
        QFETCH(Act, act);
        // The second line edit is used on purpose: if focus merely fell to the first control in
        // the window, the final comparison would notice it.
        m_second->setFocus();
        QCOMPARE(QApplication::focusWidget(), m_second);

        QtDialogs dialogs;
        QList<QWidget*> parents;
        for (const QString& step : steps) {
            const bool box = step == QLatin1String("box");
            // Takes a plain QDialog so that the same lambda serves both kinds of dialog. Capturing
            // the loop's `box` by reference is fine because the dialog call further down ends
            // within the same pass.
            const auto answer = [&](QDialog* dialog) {
                parents << dialog->parentWidget();
                // A prompt gets its key in the line edit, where a user's keyboard would be; the
                // edit passes Return and Esc on to the dialog. The cast gives both branches a
                // common type, which QDialog* and QLineEdit* do not have by themselves.
                QWidget* target = box ? static_cast<QWidget*>(dialog) : dialog->findChild<QLineEdit*>();
                // Whatever is neither Close nor Enter is sent as Esc, so a row with Act::Click
                // would need a branch of its own here.
                if (act == Act::Close)
                    dialog->close();
                else
                    QTest::keyClick(target, act == Act::Enter ? Qt::Key_Return : Qt::Key_Escape);
            };
            if (box) {
                whenShown<QMessageBox>(QStringLiteral("quorvelMessageBox"), answer);
                dialogs.message(QStringLiteral("Must be 1 - 10 Please."), Buttons::Ok, BoxIcon::None, Answer::Ok);
            } else {
                whenShown<QInputDialog>(QStringLiteral("quorvelPrompt"), answer);
                dialogs.prompt(QStringLiteral("Card number?"));
            }
        }

        // Checks the count as well as the parents: a two-step row expects the window twice, so a
        // dialog that never showed leaves the list too short. For the second step it also proves
        // that the box belongs to the window although nothing waited for the window to become
        // active again.
        QCOMPARE(parents, QList<QWidget*>(steps.size(), &m_window));
        // Retries, because the window system reports the activation after the last dialog has
        // gone. Focus is compared only afterwards, since there is no focus widget while no window
        // of the program is active.
        QTRY_COMPARE(QApplication::activeWindow(), &m_window);
        QCOMPARE(QApplication::focusWidget(), m_second);
    }

    void messageBox_data() {
        // The first five columns are the arguments of message(), `act` and `clicked` say how it is
        // answered, and the rest is what must be seen and returned. A row has to stream its cells
        // in this order and with exactly these types.
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<BoxIcon>("icon");
        QTest::addColumn<Answer>("defaultAnswer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Act>("act");
        QTest::addColumn<QMessageBox::StandardButton>("clicked");
        QTest::addColumn<int>("shownButtons");
        QTest::addColumn<QMessageBox::Icon>("shownIcon");
        QTest::addColumn<QMessageBox::StandardButton>("shownDefault");
        QTest::addColumn<Answer>("answer");

        const QString plain = QStringLiteral("Opps.. Try again! Watch your CAPLOCKS..");
        const QString quorvel = kAppName;
        // Combining buttons with | yields a flags type, not an int. Storing the sets as int makes
        // them match the `shownButtons` column and the cast made when the box is read.
        const int ok = QMessageBox::Ok;
        const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
        const int yesNo = QMessageBox::Yes | QMessageBox::No;
        // Fills the `clicked` cell of rows that are answered by key or by closing, where that cell
        // is not read.
        const auto none = QMessageBox::NoButton;

        QTest::newRow("ok: click OK") << Buttons::Ok << BoxIcon::None << Answer::Ok << plain << quorvel << Act::Click
                                      << QMessageBox::Ok << ok << QMessageBox::NoIcon << QMessageBox::Ok << Answer::Ok;
        // With OK as the only button, Esc and closing the box also have to answer OK.
        QTest::newRow("ok: Esc") << Buttons::Ok << BoxIcon::None << Answer::Ok << plain << quorvel << Act::Escape
                                 << none << ok << QMessageBox::NoIcon << QMessageBox::Ok << Answer::Ok;
        QTest::newRow("ok: closed") << Buttons::Ok << BoxIcon::Stop << Answer::Ok << plain << quorvel << Act::Close
                                    << none << ok << QMessageBox::Critical << QMessageBox::Ok << Answer::Ok;
        // The clicked button differs from the default in this row and the next, so an adapter that
        // simply returned its default answer would fail both.
        QTest::newRow("ok/cancel: click Cancel")
            << Buttons::OkCancel << BoxIcon::Question << Answer::Ok << QStringLiteral("Delete the log?")
            << QStringLiteral("Delete") << Act::Click << QMessageBox::Cancel << okCancel << QMessageBox::Question
            << QMessageBox::Ok << Answer::Cancel;
        QTest::newRow("ok/cancel: click OK")
            << Buttons::OkCancel << BoxIcon::Question << Answer::Cancel << plain << quorvel << Act::Click
            << QMessageBox::Ok << okCancel << QMessageBox::Question << QMessageBox::Cancel << Answer::Ok;
        QTest::newRow("ok/cancel: Enter takes the default Cancel")
            << Buttons::OkCancel << BoxIcon::None << Answer::Cancel << plain << quorvel << Act::Enter << none
            << okCancel << QMessageBox::NoIcon << QMessageBox::Cancel << Answer::Cancel;
        // The default is OK here, yet Esc must give Cancel: dismissing a box is not the same as
        // accepting its default.
        QTest::newRow("ok/cancel: Esc") << Buttons::OkCancel << BoxIcon::None << Answer::Ok << plain << quorvel
                                        << Act::Escape << none << okCancel << QMessageBox::NoIcon << QMessageBox::Ok
                                        << Answer::Cancel;
        QTest::newRow("ok/cancel: closed")
            << Buttons::OkCancel << BoxIcon::None << Answer::Ok << plain << quorvel << Act::Close << none << okCancel
            << QMessageBox::NoIcon << QMessageBox::Ok << Answer::Cancel;
        // Leading, trailing and doubled blanks, a tag and a line break all have to reach the label
        // unchanged; were the text taken as rich text, the tag would vanish and the blanks would
        // collapse.
        QTest::newRow("yes/no: click Yes, spaces and markup shown as given")
            << Buttons::YesNo << BoxIcon::Stop << Answer::No
            << QStringLiteral("  Someone is  still <b>ON</b> the clock!  \nYes to Exit  ") << QStringLiteral("Exit")
            << Act::Click << QMessageBox::Yes << yesNo << QMessageBox::Critical << QMessageBox::No << Answer::Yes;
        QTest::newRow("yes/no: click No")
            << Buttons::YesNo << BoxIcon::Question << Answer::Yes << plain << quorvel << Act::Click << QMessageBox::No
            << yesNo << QMessageBox::Question << QMessageBox::Yes << Answer::No;
        QTest::newRow("yes/no: Enter takes the default Yes")
            << Buttons::YesNo << BoxIcon::Question << Answer::Yes << plain << quorvel << Act::Enter << none << yesNo
            << QMessageBox::Question << QMessageBox::Yes << Answer::Yes;
        QTest::newRow("yes/no: Enter takes the default No")
            << Buttons::YesNo << BoxIcon::Question << Answer::No << plain << quorvel << Act::Enter << none << yesNo
            << QMessageBox::Question << QMessageBox::No << Answer::No;
        // As with OK/Cancel, the default is set to the opposite answer, so No can only come from
        // the dismissal.
        QTest::newRow("yes/no: Esc") << Buttons::YesNo << BoxIcon::Question << Answer::Yes << plain << quorvel
                                     << Act::Escape << none << yesNo << QMessageBox::Question << QMessageBox::Yes
                                     << Answer::No;
        QTest::newRow("yes/no: closed") << Buttons::YesNo << BoxIcon::None << Answer::Yes << plain << quorvel
                                        << Act::Close << none << yesNo << QMessageBox::NoIcon << QMessageBox::Yes
                                        << Answer::No;
    }

    void messageBox() {
        QFETCH(Buttons, buttons);
        QFETCH(BoxIcon, icon);
        QFETCH(Answer, defaultAnswer);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(Act, act);
        QFETCH(QMessageBox::StandardButton, clicked);
        QFETCH(int, shownButtons);
        QFETCH(QMessageBox::Icon, shownIcon);
        QFETCH(QMessageBox::StandardButton, shownDefault);
        QFETCH(Answer, answer);

        // What the box showed, gathered inside its event loop and checked afterwards.
        bool shown = false;
        QString shownText;
        QString labelText;
        QString shownTitle;
        // Starts as a value other than the expected PlainText, so the comparison fails if the
        // label is not found.
        Qt::TextFormat format = Qt::AutoText;
        int buttonsSeen = 0;
        QMessageBox::Icon iconSeen = QMessageBox::NoIcon;
        QMessageBox::StandardButton defaultSeen = QMessageBox::NoButton;
        QWidget* parent = nullptr;
        bool modal = false;

        whenShown<QMessageBox>(QStringLiteral("quorvelMessageBox"), [&](QMessageBox* box) {
            shown = true;
            shownText = box->text();
            // This is the name Qt itself gives to the label showing the main text. The label is
            // read in addition to box->text() because it tells what is really displayed and in
            // which text format.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                labelText = label->text();
                format = label->textFormat();
            }
            shownTitle = box->windowTitle();
            buttonsSeen = int(box->standardButtons());
            iconSeen = box->icon();
            // Turns the default button's pointer back into its enum value, which can be compared
            // with the table.
            defaultSeen = box->standardButton(box->defaultButton());
            parent = box->parentWidget();
            modal = box->isModal();
            // Everything above is read before this point, because each of these actions ends the
            // dialog.
            switch (act) {
            case Act::Click:
                // If the box lacks the button, nothing is clicked and whenShown closes the box two
                // seconds later; the comparison of the button sets then reports the difference.
                if (QAbstractButton* button = box->button(clicked))
                    QTest::mouseClick(button, Qt::LeftButton);
                break;
            case Act::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Act::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Act::Close:
                box->close();
                break;
            }
        });

        QtDialogs dialogs;
        const Answer got = dialogs.message(text, buttons, icon, defaultAnswer, title);

        // Comes first because the other locals mean something only if the action ran.
        QVERIFY(shown);
        QCOMPARE(shownText, text);
        QCOMPARE(labelText, text);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownTitle, title);
        QCOMPARE(buttonsSeen, shownButtons);
        QCOMPARE(iconSeen, shownIcon);
        QCOMPARE(defaultSeen, shownDefault);
        QCOMPARE(parent, &m_window);
        QVERIFY(modal);
        QCOMPARE(got, answer);
    }

    void boxToAScreenReader_data() {
        QTest::addColumn<BoxIcon>("icon");
        QTest::addColumn<Buttons>("buttons");
        // Listed in the order in which the accessibility tree gives the buttons, since the test
        // compares whole lists.
        QTest::addColumn<QStringList>("buttonNames");
        QTest::newRow("stop icon") << BoxIcon::Stop << Buttons::YesNo << QStringList{"Yes", "No"};
        QTest::newRow("question icon") << BoxIcon::Question << Buttons::OkCancel << QStringList{"OK", "Cancel"};
        QTest::newRow("no icon") << BoxIcon::None << Buttons::Ok << QStringList{"OK"};
    }

    // An alert with its title and text, the text and the buttons under it, and no trace
    // of the icon's picture, shown or hidden.
    void boxToAScreenReader() {
        QFETCH(BoxIcon, icon);
        QFETCH(Buttons, buttons);
        QFETCH(QStringList, buttonNames);
        const QString text = QStringLiteral("You are about to delete the ENTIRE time records . Is this correct?");
        QAccessible::Role role = QAccessible::NoRole;
        QString name, value;
        QStringList parts; // role and name of every node under the box
        bool iconShown = false;
        bool indexed = true; // each child is found at its own index
        whenShown<QMessageBox>(QStringLiteral("quorvelMessageBox"), [&](QMessageBox* box) {
            // Proves that the box really has a picture in the rows with an icon. Without this, its
            // absence from the tree would also be explained by an icon that was never set.
            iconShown = !box->iconPixmap().isNull();
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
            role = node->role();
            name = node->text(QAccessible::Name);
            value = node->text(QAccessible::Value);
            // A std::function, because a lambda held in `auto` cannot call itself by name. Each
            // node is recorded before its children, so the list is in depth-first order.
            std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* parent) {
                for (int i = 0; i < parent->childCount(); ++i) {
                    QAccessibleInterface* child = parent->child(i);
                    // Going from parent to child and back has to agree. The flag stays false after
                    // the first mismatch, at whatever depth it occurs.
                    indexed = indexed && parent->indexOfChild(child) == i;
                    parts << QStringLiteral("%1 %2").arg(int(child->role())).arg(child->text(QAccessible::Name));
                    walk(child);
                }
            };
            walk(node);
            box->reject();
        });
        QtDialogs dialogs;
        dialogs.message(text, buttons, icon, Answer::Ok, QStringLiteral("Quorvel"));

        QCOMPARE(iconShown, icon != BoxIcon::None);
        QCOMPARE(role, QAccessible::AlertMessage);
        QCOMPARE(name, QStringLiteral("Quorvel"));
        QCOMPARE(value, text);
        QVERIFY(indexed);
        // The text comes first, then the group around the buttons, then the buttons inside it. The
        // group has no name, which is why its entry ends in a blank. A Yes/No box thus gives four
        // entries and an OK box three; a node for the icon would add one and fail the comparison.
        QStringList expected{QStringLiteral("%1 %2").arg(int(QAccessible::StaticText)).arg(text),
                             QStringLiteral("%1 ").arg(int(QAccessible::Grouping))};
        for (const QString& button : buttonNames)
            expected << QStringLiteral("%1 %2").arg(int(QAccessible::PushButton)).arg(button);
        QCOMPARE(parts, expected);
    }

    void promptToAScreenReader_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("windowName");
        // An untitled prompt keeps its empty window title, while the name told to a screen reader
        // falls back to "Quorvel". The two are therefore checked separately.
        QTest::newRow("no title") << QString() << "Quorvel";
        QTest::newRow("a title") << "Go To Record"
                                 << "Go To Record";
    }

    // The text box is named after the question it answers, not a copy of the label beside
    // it; a prompt without a title still has a name.
    void promptToAScreenReader() {
        QFETCH(QString, title);
        QFETCH(QString, windowName);
        const QString ask = QStringLiteral("Please type in a FIRST name only for the time card.");
        QString shownTitle, dialogName, labelName, boxName;
        whenShown<QInputDialog>(QStringLiteral("quorvelPrompt"), [&](QInputDialog* dialog) {
            shownTitle = dialog->windowTitle();
            dialogName = QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name);
            labelName = QAccessible::queryAccessibleInterface(dialog->findChild<QLabel*>())->text(QAccessible::Name);
            boxName = QAccessible::queryAccessibleInterface(dialog->findChild<QLineEdit*>())->text(QAccessible::Name);
            dialog->reject();
        });
        QtDialogs dialogs;
        dialogs.prompt(ask, title);

        QCOMPARE(shownTitle, title);
        QCOMPARE(dialogName, windowName);
        QCOMPARE(labelName, ask);
        // The prefix is what sets the line edit apart from the label, whose name is the bare
        // question.
        QCOMPARE(boxName, QStringLiteral("Answer: ") + ask);
    }

    void prompt_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("defaultText");
        // Tells "leave the default text alone" from "delete it and type nothing", which an empty
        // `typed` cell could not express by itself.
        QTest::addColumn<bool>("retype");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Act>("act");
        QTest::addColumn<QDialogButtonBox::StandardButton>("clicked");
        QTest::addColumn<QString>("result");

        const QString ask = QStringLiteral("Enter the first name of the new employee");
        const QString title = QStringLiteral("Add New employees");
        const auto none = QDialogButtonBox::NoButton;

        QTest::newRow("typed, OK clicked: spaces kept")
            << ask << title << QString() << true << QStringLiteral("  Fred  ") << Act::Click << QDialogButtonBox::Ok
            << QStringLiteral("  Fred  ");
        QTest::newRow("typed, Enter") << ask << kAppName << QString() << true << QStringLiteral("Ann") << Act::Enter
                                      << none << QStringLiteral("Ann");
        QTest::newRow("default text taken as it is")
            << QStringLiteral("Card number?") << kAppName << QStringLiteral("Bob") << false << QString() << Act::Click
            << QDialogButtonBox::Ok << QStringLiteral("Bob");
        QTest::newRow("default text replaced") << ask << title << QStringLiteral("Bob") << true << QStringLiteral("Eve")
                                               << Act::Enter << none << QStringLiteral("Eve");
        // Accepting an emptied line gives an empty string, the same result as cancelling; a caller
        // of prompt() cannot tell the two apart by comparing the text.
        QTest::newRow("everything deleted, OK") << ask << title << QStringLiteral("Bob") << true << QString()
                                                << Act::Click << QDialogButtonBox::Ok << QString();
        // Cancelling must return neither the typed "x" nor the default "Bob", but an empty string.
        QTest::newRow("typed, Cancel clicked") << ask << title << QStringLiteral("Bob") << true << QStringLiteral("x")
                                               << Act::Click << QDialogButtonBox::Cancel << QString();
        QTest::newRow("typed, Esc") << ask << title << QString() << true << QStringLiteral("x") << Act::Escape << none
                                    << QString();
        QTest::newRow("typed, closed") << ask << title << QString() << true << QStringLiteral("x") << Act::Close << none
                                       << QString();
        // Past QLineEdit's default cap of 32767 characters: a name is never cut.
        const QString longName = QString(40000, QLatin1Char('n'));
        // The name goes in as the default text with `retype` off, so the length is tested without
        // sending 40000 key presses.
        QTest::newRow("a long name kept whole")
            << ask << title << longName << false << QString() << Act::Click << QDialogButtonBox::Ok << longName;
        QTest::newRow("markup in the prompt shown as given")
            << QStringLiteral("<b>Number</b>  of the  card: ") << title << QString() << true << QStringLiteral("3")
            << Act::Enter << none << QStringLiteral("3");
    }

    void prompt() {
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(QString, defaultText);
        QFETCH(bool, retype);
        QFETCH(QString, typed);
        QFETCH(Act, act);
        QFETCH(QDialogButtonBox::StandardButton, clicked);
        QFETCH(QString, result);

        bool shown = false;
        QString labelText;
        Qt::TextFormat format = Qt::AutoText;
        QString shownTitle;
        QString shownDefault;
        int buttonsSeen = 0;
        QWidget* parent = nullptr;
        bool modal = false;

        whenShown<QInputDialog>(QStringLiteral("quorvelPrompt"), [&](QInputDialog* dialog) {
            shown = true;
            if (auto* label = dialog->findChild<QLabel*>()) {
                labelText = label->text();
                format = label->textFormat();
            }
            shownTitle = dialog->windowTitle();
            auto* edit = dialog->findChild<QLineEdit*>();
            auto* box = dialog->findChild<QDialogButtonBox*>();
            // Ends the prompt at once instead of using a null pointer. `buttonsSeen` then stays 0
            // and its comparison fails the test.
            if (!edit || !box) {
                dialog->reject();
                return;
            }
            // Has to be read before the retyping below, which overwrites the default text.
            shownDefault = edit->text();
            buttonsSeen = int(box->standardButtons());
            parent = dialog->parentWidget();
            modal = dialog->isModal();
            if (retype) {
                // Selecting everything and pressing Delete clears the line through the keyboard,
                // as a user would. With an empty `typed` the keyClicks call sends nothing and the
                // line stays empty.
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, typed);
            }
            switch (act) {
            case Act::Click:
                if (QPushButton* button = box->button(clicked))
                    QTest::mouseClick(button, Qt::LeftButton);
                break;
            case Act::Enter:
                QTest::keyClick(edit, Qt::Key_Return);
                break;
            case Act::Escape:
                QTest::keyClick(edit, Qt::Key_Escape);
                break;
            case Act::Close:
                dialog->close();
                break;
            }
        });

        QtDialogs dialogs;
        const QString got = dialogs.prompt(prompt, title, defaultText);

        QVERIFY(shown);
        QCOMPARE(labelText, prompt);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownDefault, defaultText);
        QCOMPARE(buttonsSeen, int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
        QCOMPARE(parent, &m_window);
        QVERIFY(modal);
        QCOMPARE(got, result);
    }
};

// Creates the QApplication first and the test object after it, an order that matters because
// TestDialogs holds a QWidget by value and a widget cannot be constructed without an application.
QTEST_MAIN(TestDialogs)

#include "tst_dialogs.moc"
