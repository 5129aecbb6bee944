/*
 * Tries the small pieces that windows are put together from: labels and pictures that can be
 * clicked or pressed, what assistive technology is told about them, help shown on hover or focus,
 * the conversion from twips, and the busy pointer. The test functions share no members; those that
 * need widgets make their own, and children made with new go with their window. Input is sent as
 * Qt events once the window is exposed or active, and the result is read from signal spies, from
 * the accessible interfaces or from the widget itself.
 */
#include "tests/support/AccessibleEvents.h"
#include "ui/Accessible.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/HoverHelp.h"
#include "ui/Pressable.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

class TestUiPieces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A clickable label or picture made pressable: the keyboard and assistive
    // technology click it exactly as the mouse does, and nothing moves.
    void pressableControls_data() {
        // One flag picks the class of the control, so both kinds go through the same steps and
        // must give the same counts.
        QTest::addColumn<bool>("picture");
        QTest::newRow("label (a number box)") << false;
        QTest::newRow("picture (an icon)") << true;
    }

    void pressableControls() {
        QFETCH(bool, picture);
        QWidget window;
        window.resize(200, 100);
        // Both branches are cast to QWidget because the two classes have no common pointer type
        // the operator could pick by itself.
        QWidget* control = picture ? static_cast<QWidget*>(new ClickablePicture("icon", QString(), &window))
                                   : static_cast<QWidget*>(new ClassicLabel("numb1", &window));
        // Never made pressable: it shows that enabling one control leaves its neighbour alone.
        auto* other = new ClassicLabel("other", &window);
        control->setGeometry(10, 10, 40, 30);
        other->setGeometry(60, 10, 40, 30);
        // A child on the stack must be declared after its parent. It is then destroyed first and
        // leaves the parent's list; the other way round the window would delete an object it did
        // not allocate.
        QLabel helpLabel(&window);
        HoverHelp help(&helpLabel, &window);
        // This text is expected again below as the accessible description.
        help.add(control, QStringLiteral("Punches the card."));
        Pressable::enable(control, QStringLiteral("Punch card 1"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The string form of the signal is needed here: the pointer is a QWidget, which has no
        // clicked() of its own to name, and the signal is looked up in the real class at run time.
        QSignalSpy clicks(control, SIGNAL(clicked()));

        // The Tab key reaches the control, but a mouse click does not move the focus to it.
        QCOMPARE(control->focusPolicy(), Qt::TabFocus);
        QVERIFY(!Pressable::isPressable(other));
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        QCOMPARE(control->geometry(), QRect(10, 10, 40, 30)); // the focus mark moves nothing
        // One click for each of the three keys.
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(control, key);
        QCOMPARE(clicks.count(), 3);
        // Another key, Space with Ctrl held and the repeats of a held key must not click, so the
        // count stays at 3.
        QTest::keyClick(control, Qt::Key_A);
        QTest::keyClick(control, Qt::Key_Space, Qt::ControlModifier);
        // Made by hand because the last argument, which marks the event as an auto-repeat, cannot
        // be given to keyClick.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCoreApplication::sendEvent(control, &repeat);
        QCOMPARE(clicks.count(), 3);

        // Qt keeps and frees the interface; the test must not delete it.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::Button);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Punch card 1"));
        QCOMPARE(access->text(QAccessible::Description), QStringLiteral("Punches the card."));
        QAccessibleActionInterface* actions = access->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.count(), 3); // queued: not inside the call
        // Runs the event loop until the queued click arrives. A plain comparison would still see
        // 3.
        QTRY_COMPARE(clicks.count(), 4);
        // A control that was not made pressable stays what it was.
        QVERIFY(QAccessible::queryAccessibleInterface(other)->role() != QAccessible::Button);
    }

    void decorationLeavesTheTree_data() {
        // Qt gives a dialog another accessible role than a plain widget, so the check that the
        // role is kept needs both.
        QTest::addColumn<bool>("dialog");
        QTest::newRow("in a plain widget") << false;
        QTest::newRow("in a dialog") << true;
    }

    // A hidden piece is not among its parent's children by any way of asking, the parent
    // keeps its role, and the piece still shows.
    void decorationLeavesTheTree() {
        QFETCH(bool, dialog);
        std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
        window->resize(200, 100);
        auto* first = new ClassicLabel(QStringLiteral("first"), window.get());
        auto* rule = new ClassicLabel(QStringLiteral("rule"), window.get());
        auto* last = new ClassicLabel(QStringLiteral("last"), window.get());
        first->setText(QStringLiteral("First"));
        last->setText(QStringLiteral("Last"));
        first->setGeometry(0, 0, 50, 20);
        rule->setGeometry(0, 30, 100, 3);
        last->setGeometry(0, 50, 50, 20);
        // Qt caches an interface once it has been asked for, so hiding must also work on a parent
        // that already has one.
        QAccessibleInterface* before = QAccessible::queryAccessibleInterface(window.get()); // made before the call
        const QAccessible::Role role = before->role();
        // All three count before the call, so the two found later are the effect of hiding.
        QCOMPARE(before->childCount(), 3);
        QVERIFY(Accessible::hideDecoration(rule));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // Asked for again, since the earlier pointer need not outlive the call that hid the rule.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window.get());
        QCOMPARE(node->role(), role);
        QCOMPARE(node->childCount(), 2);
        QCOMPARE(node->child(0)->object(), first);
        QCOMPARE(node->child(1)->object(), last);
        // The places close up: the last label moves from 2 to 1, and the hidden rule has no index
        // at all.
        QCOMPARE(node->indexOfChild(QAccessible::queryAccessibleInterface(last)), 1);
        QCOMPARE(node->indexOfChild(QAccessible::queryAccessibleInterface(rule)), -1);
        QCOMPARE(node->child(1)->text(QAccessible::Name), QStringLiteral("Last"));
        // The point lies 31 pixels down, on the rule and between the two labels, which cover 0 to
        // 19 and 50 to 69. Any child found there could only be the rule.
        const QPoint onRule = rule->mapToGlobal(QPoint(10, 1));
        QCOMPARE(node->childAt(onRule.x(), onRule.y()), nullptr);
        // Only the accessible tree loses the rule; the widget is not hidden.
        QVERIFY(rule->isVisible());
    }

    // Qt's own interfaces stay where ours could not stand in: a text box, a main window.
    void onlyPlainWidgetsAreServed() {
        QMainWindow main;
        auto* inMain = new QLabel(&main);
        QLineEdit box;
        // The label itself is plain; it is refused because its parent is a main window.
        QVERIFY(!Accessible::hideDecoration(inMain));
        // A refusal is told by the return value and changes nothing: the box must keep its role
        // and its text interface, which a screen reader needs to read and edit the content.
        QVERIFY(!Accessible::setChecked(&box, true));
        QVERIFY(!Accessible::isServed(&box));
        QCOMPARE(QAccessible::queryAccessibleInterface(&box)->role(), QAccessible::EditableText);
        QVERIFY(QAccessible::queryAccessibleInterface(&box)->textInterface());
    }

    // States and roles set on a control: said in its state, announced only when they
    // change, and nothing of them on screen.
    void statesAreSaidAndAnnounced() {
        QWidget window;
        auto* card = new ClassicLabel(QStringLiteral("card"), &window);
        auto* box = new ClassicLabel(QStringLiteral("box"), &window);
        card->setText(QStringLiteral("Ann"));
        Pressable::enable(box, QStringLiteral("Punch card 1, Ann"));
        QVERIFY(Accessible::setLabelledBy(box, card));
        AccessibleEvents heard;
        QVERIFY(Accessible::setChecked(card, true)); // how it starts: nothing said
        QVERIFY(Accessible::setChecked(card, true)); // no change: nothing said
        // Unlike the first checked state, becoming unavailable is a change and is announced. The
        // second call repeats it and adds nothing, hence the single event counted below.
        QVERIFY(Accessible::setUnavailable(box, true));
        QVERIFY(Accessible::setUnavailable(box, true));
        QVERIFY(Accessible::setRole(card, QAccessible::StatusBar));

        QAccessibleInterface* cardNode = QAccessible::queryAccessibleInterface(card);
        QAccessibleInterface* boxNode = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(cardNode->role(), QAccessible::StatusBar);
        QCOMPARE(cardNode->text(QAccessible::Name), QStringLiteral("Ann"));
        // Setting a checked state also makes the control checkable, even when it is a label.
        QVERIFY(cardNode->state().checkable && cardNode->state().checked);
        QCOMPARE(boxNode->role(), QAccessible::Button);
        // Unavailable is said only to assistive technology: the state reads disabled and not
        // focusable while the widget itself stays enabled.
        QVERIFY(boxNode->state().disabled);
        QVERIFY(!boxNode->state().focusable);
        QVERIFY(box->isEnabled());
        QVERIFY(heard.stateChangesOf(card).isEmpty());
        QCOMPARE(heard.stateChangesOf(box).size(), 1);
        // A state change event carries the flags that changed, not their new values.
        QVERIFY(heard.stateChangesOf(box)[0].disabled);

        QVERIFY(Accessible::setChecked(card, false));
        // Read through the interface fetched earlier: the state is worked out when asked for, not
        // when the interface was made.
        QVERIFY(!cardNode->state().checked);
        QCOMPARE(heard.stateChangesOf(card).size(), 1);
        // True although the card is now unchecked, because the flag means that the checked state
        // changed.
        QVERIFY(heard.stateChangesOf(card)[0].checked);

        // Labelled both ways; a new label takes the old one's place.
        const auto relatedTo = [](QAccessibleInterface* node, QAccessible::Relation how) {
            // Each relation is a pair of interface and kind; only the objects are kept, so they
            // can be compared with the widgets.
            QList<QObject*> objects;
            for (const auto& [other, relation] : node->relations(how))
                objects << other->object();
            return objects;
        };
        // Asked on the box, Label gives what labels it; asked on the card, Labelled gives what it
        // labels. One call has to set up both directions.
        QCOMPARE(relatedTo(boxNode, QAccessible::Label), QList<QObject*>{card});
        QCOMPARE(relatedTo(cardNode, QAccessible::Labelled), QList<QObject*>{box});
        auto* other = new ClassicLabel(QStringLiteral("other"), &window);
        QVERIFY(Accessible::setLabelledBy(box, other));
        QCOMPARE(relatedTo(boxNode, QAccessible::Label), QList<QObject*>{other});
        // The old label must lose its side too, or it would still claim to name the box.
        QVERIFY(relatedTo(cardNode, QAccessible::Labelled).isEmpty());
    }

    void keyboardFocusShowsHelp_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("helpOn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true << "Box help.";
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true << "Box help.";
        QTest::newRow("a shortcut") << int(Qt::ShortcutFocusReason) << true << "Box help.";
        // Only the three keyboard reasons above bring the help up. Focus that comes back with the
        // window or is moved by the program leaves the old text, and so does Tab while help is
        // off.
        QTest::newRow("the window handing it back") << int(Qt::ActiveWindowFocusReason) << true << "Old.";
        QTest::newRow("the program moving it") << int(Qt::OtherFocusReason) << true << "Old.";
        QTest::newRow("help off") << int(Qt::TabFocusReason) << false << "Old.";
    }

    // The keyboard reaching a control shows its help as the pointer does; a focus text
    // belongs to the focus alone and a hover over that control shows nothing new.
    void keyboardFocusShowsHelp() {
        QFETCH(int, reason);
        QFETCH(bool, helpOn);
        QFETCH(QString, shown);
        QWidget window;
        window.resize(300, 200);
        // A second control that takes focus is needed: were the box focused from the start,
        // setting its focus would send no event.
        auto* start = new QLineEdit(&window); // holds the focus as the window comes up
        start->setGeometry(10, 50, 100, 20);
        auto* box = new QLineEdit(&window);
        box->setGeometry(10, 10, 100, 20);
        start->setFocus();
        auto* label = new ClassicLabel(QStringLiteral("helplabel"), &window);
        label->setGeometry(10, 150, 280, 40);
        HoverHelp help(label, &window);
        help.addFocusText(box, QStringLiteral("Box help."));
        label->setText(QStringLiteral("Old."));
        window.show();
        // Exposed is not enough here: a widget only gets the focus while its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(start->hasFocus());
        help.setOn(helpOn);
        // Set once more after setOn(), so the comparisons start from a known text whatever the
        // switch did to the label.
        label->setText(QStringLiteral("Old."));

        // The box covers 10 to 109 across and 10 to 29 down. It has a focus text and no hover
        // text, so the pointer changes nothing.
        QTest::mouseMove(&window, QPoint(50, 20)); // over the box
        QCOMPARE(label->text(), QStringLiteral("Old."));
        box->setFocus(Qt::FocusReason(reason));
        QVERIFY(box->hasFocus());
        QCOMPARE(label->text(), shown);
        // Switching help on or off also shows or hides the label.
        QCOMPARE(label->isVisible(), helpOn);
    }

    void twipsFollowTheLogicalDpi_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("px96");
        QTest::newRow("zero") << 0 << 0;
        // An inch is 1440 twips, so at 96 dpi a pixel is 1440 / 96 = 15.
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("rounds half up") << 7 << 0;
        // 8 / 15 is 0.53 and gives a whole pixel, where 7 / 15 is 0.47 and gives none.
        QTest::newRow("rounds up") << 8 << 1;
        QTest::newRow("negative") << -45 << -3;
        QTest::newRow("window width") << 9345 << 623;
        // 384 / 15 is 25.6; cutting off the fraction would give 25.
        QTest::newRow("card height") << 384 << 26;
    }
    void twipsFollowTheLogicalDpi() {
        QFETCH(int, twips);
        QFETCH(int, px96);
        // The expected pixels hold at 96 dpi only, so a screen with another setting fails here,
        // where the cause is plain.
        QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
        QCOMPARE(Twips::toPx(twips), px96);
    }

    // A click is a press and a release over the control; a double-click is one click.
    void labelClicks() {
        QWidget window;
        window.resize(200, 100);
        auto* label = new ClassicLabel(QStringLiteral("numb1"), &window);
        label->setGeometry(10, 10, 40, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(label, &ClassicLabel::clicked);

        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(clicks.size(), 1);
        // Only the left button clicks.
        QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(clicks.size(), 1);
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The release is still sent to the label, but at x = 100, outside its width of 40, so the
        // label must check the position itself.
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5)); // let go elsewhere
        QCOMPARE(clicks.size(), 1);
        // Through the window, as the platform delivers it: press, release, press, release.
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
        // The window point 15, 15 is inside the label. The first press and release add one click;
        // the second pair arrives as a double-click and must not add another.
        QCOMPARE(clicks.size(), 2);
    }

    void pictureClicksAndBorder() {
        ClickablePicture picture(QStringLiteral("Picture2"), QString(), nullptr);
        picture.resize(60, 60);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        QVERIFY(!picture.hasPicture());
        QSignalSpy clicks(&picture, &ClickablePicture::clicked);
        QSignalSpy doubles(&picture, &ClickablePicture::doubleClicked);
        // The picture has no parent, so it is a window itself and has a handle to send the events
        // through.
        QTest::mouseDClick(picture.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(clicks.size(), 1); // the first half of the double-click
        QCOMPARE(doubles.size(), 1);

        // The pressed look is a one-pixel border at the very edge.
        picture.setFill(QColor(200, 200, 200));
        picture.setBorder(ClickablePicture::Border::Single);
        // grab() paints the widget at once, so there is no need to wait for a repaint after each
        // change.
        QImage shot = picture.grab().toImage();
        // Halfway down the left edge, then halfway along the top; the centre must keep the fill.
        QCOMPARE(shot.pixelColor(0, 30), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(30, 0), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(30, 30), QColor(200, 200, 200));
        picture.setBorder(ClickablePicture::Border::None);
        shot = picture.grab().toImage();
        // Without the border the fill reaches the edge again.
        QCOMPARE(shot.pixelColor(0, 30), QColor(200, 200, 200));
    }

    void pointerDoesNotStack() {
        // Qt stacks override cursors, and each restore takes off just one, so two plain sets and
        // one restore would leave the hourglass on.
        BusyPointer::busy();
        BusyPointer::busy();
        QVERIFY(BusyPointer::isBusy());
        BusyPointer::arrow(); // one arrow ends any number of hourglasses
        QVERIFY(!BusyPointer::isBusy());
        // The cursor belongs to the whole application: one left behind would stay for the tests
        // that follow.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void helpLabelGrowsDownwardsOnly() {
        QWidget window;
        window.resize(300, 300);
        auto* label = new ClassicLabel(QStringLiteral("helplabel"), &window);
        label->setBordered(true);
        // The bottom of the label is at 230, with 70 pixels of window below it to grow into.
        label->setGeometry(10, 200, 150, 30);
        auto* control = new QWidget(&window);
        control->setGeometry(10, 10, 50, 50);
        HoverHelp help(label, &window);
        const QString longText = QStringLiteral("a long help text that cannot possibly fit on one line of a label "
                                                "this narrow, so it wraps over several lines");
        help.add(control, longText);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        help.setOn(true);
        // Inside the control, which covers 10 to 59 both ways, so its help comes up.
        QTest::mouseMove(&window, QPoint(30, 30));
        QCOMPARE(label->text(), longText);
        // Position and width stay as laid out; the text wraps to the width and only the height
        // gives way.
        QCOMPARE(label->pos(), QPoint(10, 200));
        QCOMPARE(label->width(), 150);
        QVERIFY(label->height() > 30);
        QVERIFY(label->height() >= help.heightFor(longText));

        // Takes back all that the hover did: the label is hidden, emptied and returned to its
        // height.
        help.reset();
        QVERIFY(!label->isVisible());
        QCOMPARE(label->text(), QString());
        QCOMPARE(label->height(), 30); // back to its laid-out height, never smaller
    }
};

// Supplies main() with a QApplication, which the widgets above need before they can be made.
QTEST_MAIN(TestUiPieces)
#include "tst_ui_pieces.moc"
