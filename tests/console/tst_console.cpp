/*
 * Drives the console window, Form3, through real mouse, keyboard and close events and checks what
 * a person would see, hear or be asked. setUp hands Form3 the services in t, the shared roster and
 * a navigator that records requests for other windows, so a test can queue dialog answers, act,
 * then read back calls, cues, pauses and settings writes. Hooks on sound, pauses and navigation
 * take a snapshot in the middle of an action, which is how the order of steps is proved. Answers
 * must be queued before the action that asks for them, and openConsole must run before a test aims
 * the mouse.
 */
#include "console/Form3.h"
#include "core/CardRoster.h"
#include "core/LastPunch.h"
#include "core/TimeLog.h"
#include "core/TimeLogFile.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Compared letter for letter with both the help strip and the accessible description, so the
// spelling and the space at the end are part of the expected value.
const QString kImage3Text = QStringLiteral(
    "This is the Go Back button. This button will take you back to the main part of the program were you will be "
    "able to see any changes that you have made to the time cards. ");
const QString kPicture7Text = QStringLiteral(
    "Remember, click here to turn the help menu off or on. Move your mouse over objects for help on that item.");
const QString kPicture1Text =
    QStringLiteral("This is the Delete Time Records icon. This icon will create a back up of the time records and "
                   "delete the old one and start a new blank one.");
const QString kPicture2Text = QStringLiteral("This is the View Time Records icon. This icon will bring up the "
                                             "records of employees times they punched in and out.");
// Set by a click on Picture7, whereas hovering over that icon gives kPicture7Text. The two must
// stay different, because helpFromTheIcon tells a click from a hover by them.
const QString kClickingHere = QStringLiteral("Clicking here turns the help menus on the lower screen on and off.");

// Passes every request to the recording navigator and lets a test look at the console
// at the moment another window is asked for.
class WatchingNavigator : public RecordingNavigator {
public:
    // May be left empty, in which case requests are just recorded. It runs inside the request,
    // before the console's own code goes on.
    std::function<void(const QString&)> onCall;

    void showMainWindow() override { note(QStringLiteral("showMainWindow")); }
    void openRecords() override { note(QStringLiteral("openRecords")); }

private:
    // The call is put in the list before the hook runs, so a hook that reads calls already finds
    // the current one there.
    void note(const QString& call) {
        calls << call;
        if (onCall)
            onCall(call);
    }
};

// Calls `seen` for every event that reaches the objects it watches.
class EventProbe : public QObject {
public:
    // Gets the watched object and the event before that object handles it.
    std::function<void(QObject*, QEvent*)> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (seen)
            seen(watched, event);
        // Returning false lets the event go on to its object; true would swallow it and change the
        // behaviour being watched.
        return false;
    }
};

} // namespace

class TestConsole : public WindowTest {
    Q_OBJECT

private:
    WatchingNavigator watcher;
    // Declared after watcher, so it is destroyed before it: Form3 is built with a reference to the
    // navigator, which has to outlive it.
    std::unique_ptr<Form3> form;

    void setUp() override {
        watcher.calls.clear();
        // A hook holds references to the locals of the test that set it, so one left behind would
        // write to variables that no longer exist.
        watcher.onCall = nullptr;
        form = std::make_unique<Form3>(t.services, roster, watcher);
        setWindow(form.get());
    }

    void tearDown() override {
        // The hook goes before the form does. The test's locals are gone by now, and a request
        // made while the form closes down must not reach them.
        watcher.onCall = nullptr;
        form.reset();
    }

    // Shows the console through its own open(), which also resets it, and waits until the window
    // is really on screen, since mouse events and visibility checks depend on that. A failed wait
    // is recorded as a failure but returns from this helper, not from the test that called it.
    void openConsole() {
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    QWidget* client() const { return form->centralWidget(); }
    // A point of the client area, in twips, as the window sees it.
    QPoint at(int leftTwips, int topTwips) const {
        // Control positions count from the client area, but mouse events go to the whole window,
        // where the menu bar takes up room too. Mapping through the central widget adds that
        // offset.
        return client()->mapTo(form.get(), QPoint(Twips::toPx(leftTwips), Twips::toPx(topTwips)));
    }
    ClassicLabel* strip() const { return child<ClassicLabel>("Label1"); }
    QAction* helpItem() const { return child<QAction>("helpswitch"); }
    // Joins text and check mark so that one comparison covers both, for example "Help Off
    // unchecked". They are set separately and can disagree with whether help is on.
    QString helpItemState() const {
        return QStringLiteral("%1 %2").arg(helpItem()->text(), helpItem()->isChecked() ? u"checked" : u"unchecked");
    }
    // A hidden strip gives just "hidden", whatever text it still holds; tests that care about that
    // text read strip()->text(). A visible strip with no text gives "shown: " with the space at
    // the end, which is what the first switching on of help leaves.
    QString stripState() const {
        return strip()->isVisible() ? QStringLiteral("shown: ") + strip()->text() : QStringLiteral("hidden");
    }
    // Sends a real move to the window, so the control under the point gets its own enter and move
    // events.
    void hover(const char* control) { QTest::mouseMove(handle(), centreOf(child<QWidget>(control))); }
    // Leaves the console in one of three ways: the menu item, the Image3 picture, or, for any
    // other value, a click on the background. The point 240, 3000 is background because the text
    // box starts at 480 twips from the left.
    void runWay(const QString& way) {
        if (way == QLatin1String("menu"))
            child<QAction>("backone")->trigger();
        else if (way == QLatin1String("Image3"))
            click("Image3");
        else
            QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, at(240, 3000));
    }

private Q_SLOTS:
    // Runs once before the first test, so the fonts are in place before a Form3 is built. The
    // checks on font family and on whether help texts fit the strip depend on them.
    void initTestCase() { ClassicFonts::install(); }

    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips"); // left, top, width, height as drawn
        // Image3 and Image4 have the same rectangle on purpose: Image4 is the pressed look that
        // takes Image3's place, so a difference would make the button jump when pressed.
        QTest::newRow("Image3") << "Image3" << QRect(0, 480, 1020, 420);
        QTest::newRow("Image4") << "Image4" << QRect(0, 480, 1020, 420);
        QTest::newRow("Picture7") << "Picture7" << QRect(1080, 0, 732, 1050);
        QTest::newRow("Picture1") << "Picture1" << QRect(1980, 0, 732, 1050);
        QTest::newRow("Picture3") << "Picture3" << QRect(3120, 0, 852, 972);
        QTest::newRow("Picture6") << "Picture6" << QRect(4440, 0, 1092, 972);
        QTest::newRow("Picture4") << "Picture4" << QRect(6000, 0, 855, 1065);
        QTest::newRow("Picture2") << "Picture2" << QRect(7080, 0, 852, 960);
        // Drawn at 8280, 60 twips past the window's edge: moved in to show whole.
        QTest::newRow("Picture5") << "Picture5" << QRect(8220, 0, 1185, 1035);
        QTest::newRow("TextBox") << "TextBox" << QRect(480, 1080, 8412, 4650);
        // Drawn 9510 wide, 105 more than the window: kept to the window's width.
        QTest::newRow("Label1") << "Label1" << QRect(0, 5760, 9405, 360);
    }

    // Every control at its place, whole inside the window, over the background and the
    // only thing at its centre.
    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        openConsole();
        auto* widget = child<QWidget>(qPrintable(control));
        QCOMPARE(widget->parentWidget(), client());
        // The expected rectangle goes through the same twips conversion helper as the tests' click
        // points, so the table can stay in twips.
        QCOMPARE(widget->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
        QVERIFY2(client()->rect().contains(widget->geometry()), "cut off by the window's edge");
        if (control == QLatin1String("Image4"))
            child<QWidget>("Image3")->hide(); // the pressed look stands in for it
        // Image4 and Label1 start hidden, and childAt passes over hidden widgets, so each control
        // is shown before the lookup.
        widget->show();
        auto* atCentre = client()->childAt(widget->geometry().center());
        // childAt returns the innermost widget. For the text box that is its viewport and not the
        // box itself, so a descendant counts as a hit too.
        QVERIFY(atCentre == widget || widget->isAncestorOf(atCentre));
    }

    void windowAndStartState() {
        openConsole();
        QCOMPARE(form->windowTitle(), QStringLiteral("Time Clock Manager"));
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        // Equal minimum and maximum sizes are what make the window impossible to resize.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->width(), Twips::toPx(9405));
        QCOMPARE(form->height(), Twips::toPx(6570));
        const QRect screen = form->screen()->availableGeometry();
        // One pixel of slack, because QRect::center rounds down when a width or height is even, so
        // two centred rectangles can differ by one.
        QVERIFY(std::abs(form->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(std::abs(form->geometry().center().y() - screen.center().y()) <= 1);
        // The background fills the client area under every control.
        auto* background = child<ClickablePicture>("Background");
        QVERIFY(background->hasPicture());
        QVERIFY(background->geometry().contains(client()->rect()));

        // Picture5 is left out of this loop because it alone among the icons starts with a Single
        // border, and Image4 because it starts hidden.
        for (const char* name : {"Picture7", "Picture1", "Picture3", "Picture6", "Picture4", "Picture2", "Image3"}) {
            auto* picture = child<ClickablePicture>(name);
            QVERIFY2(picture->isVisible() && picture->hasPicture(), name);
            QCOMPARE(picture->border(), ClickablePicture::Border::None);
        }
        QCOMPARE(child<ClickablePicture>("Picture5")->border(), ClickablePicture::Border::Single);
        QVERIFY(child<ClickablePicture>("Image4")->hasPicture());
        QVERIFY(!child<QWidget>("Image4")->isVisible());

        auto* box = child<QPlainTextEdit>("TextBox");
        // The empty box holds one space, not an empty string; reopeningKeepsHelp expects the same
        // value after a reset.
        QCOMPARE(box->toPlainText(), QStringLiteral(" "));
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(64, 64, 64));
        QCOMPARE(box->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(box->font().pointSizeF(), 8.25);
        QVERIFY(box->font().bold());
        // The cursor is read from the viewport, since that is the widget under the mouse in a text
        // edit, and it would show a text beam by default.
        QCOMPARE(box->viewport()->cursor().shape(), Qt::ArrowCursor);

        QVERIFY(!strip()->isVisible());
        QVERIFY(strip()->isBordered());
        QVERIFY(strip()->wordWrap());
        QVERIFY(strip()->alignment() & Qt::AlignHCenter);
        QVERIFY(strip()->font().bold());
        QCOMPARE(strip()->font().pointSizeF(), 8.25);
        QVERIFY(!BusyPointer::isBusy());
    }

    void menu() {
        QCOMPARE(form->menuBar()->actions().size(), 1);
        auto* maintain = child<QMenu>("maintain");
        QCOMPARE(maintain->title(), QStringLiteral("&File maintenance"));
        QStringList items;
        // Each item is checked as name=text in menu order, so a swapped order, a renamed action or
        // a moved access key all show up in one comparison.
        for (QAction* a : maintain->actions())
            items << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(items,
                 (QStringList{"helpswitch=&Help on-off", "backone=&Go Back", "Flush=&Delete old time records",
                              "addnew=&Add New employees", "records=&Employee Records", "delemplo=Delete &an Employee",
                              "PrintRecords=&Print records", "viewrecord=&View Time Records"}));
        QVERIFY(helpItem()->isCheckable());
        // Checked from the start although help is off then; helpFromTheMenu shows what the first
        // click makes of it.
        QVERIFY(helpItem()->isChecked());
    }

    // All three ways end alike, with Image3 shown, Image4 hidden and the main window asked for
    // while the console is still up. They differ in when the cue plays and in whether both
    // pictures or neither are shown in between: the menu passes through Image3=0 Image4=0, the
    // other two through Image3=1 Image4=1.
    void goBack_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("steps");
        // Each step: what Image3 and Image4 show and the pointer, or the cue, or a call.
        QTest::newRow("menu") << "menu"
                              << QStringList{"cue busy",
                                             "Image3=0 Image4=0 busy",
                                             "Image3=0 Image4=1 busy",
                                             "Image3=0 Image4=0 busy",
                                             "Image3=1 Image4=0 busy",
                                             "showMainWindow, console shown"};
        // Here the pictures change first, under an arrow pointer, and the pointer is busy by the
        // time the cue plays. In the background row it is busy from the first change.
        QTest::newRow("Image3") << "Image3" << QStringList{"Image3=1 Image4=1 arrow",
                                                           "Image3=0 Image4=1 arrow",
                                                           "cue busy",
                                                           "Image3=1 Image4=1 busy",
                                                           "Image3=1 Image4=0 busy",
                                                           "showMainWindow, console shown"};
        QTest::newRow("background") << "background" << QStringList{"Image3=1 Image4=1 busy",
                                                                   "Image3=0 Image4=1 busy",
                                                                   "cue busy",
                                                                   "Image3=1 Image4=1 busy",
                                                                   "Image3=1 Image4=0 busy",
                                                                   "showMainWindow, console shown"};
    }

    // Each way in its own order; the pressed picture stands half a second while events
    // go on; then the main window is asked for and the console closes. Nothing is saved.
    void goBack() {
        QFETCH(QString, way);
        QFETCH(QStringList, steps);
        openConsole();
        auto* image3 = child<QWidget>("Image3");
        auto* image4 = child<QWidget>("Image4");
        QStringList seen;
        QString lastPictures;
        const QDateTime began = t.clock.now();
        // Minus one means not seen yet. Zero is a real value, since the press can start before
        // t.clock has moved at all.
        qint64 pressedSince = -1;
        qint64 pressedFor = -1;
        bool pressedInPause = false;

        const auto pointer = [] { return BusyPointer::isBusy() ? QStringLiteral("busy") : QStringLiteral("arrow"); };
        EventProbe probe;
        probe.seen = [&](QObject*, QEvent* event) {
            if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
                return;
            // isHidden gives a picture's own state and stays false when just its window is hidden.
            // isVisible would turn false for both pictures as the console closes and add a step
            // that is no part of the button's look.
            const QString pictures =
                QStringLiteral("Image3=%1 Image4=%2").arg(!image3->isHidden()).arg(!image4->isHidden());
            if (pictures == lastPictures)
                return; // the window's own hiding reaches its children too
            lastPictures = pictures;
            seen << pictures + QLatin1Char(' ') + pointer();
            // Pressed means Image4 shown alone. In the menu row that state starts at some time s
            // and the next change, Image3=0 Image4=0, comes at s + 500, so pressedFor becomes 500.
            // Later changes leave it alone because it is no longer negative.
            if (image3->isHidden() && !image4->isHidden())
                pressedSince = began.msecsTo(t.clock.now());
            else if (pressedSince >= 0 && pressedFor < 0)
                pressedFor = began.msecsTo(t.clock.now()) - pressedSince;
        };
        // Starts from the state the console opens in, so an event that leaves the pictures as they
        // were adds no step. The return to this state at the end is still recorded, because
        // lastPictures holds another value by then.
        lastPictures = QStringLiteral("Image3=1 Image4=0");
        image3->installEventFilter(&probe);
        image4->installEventFilter(&probe);
        // The comparison returns from this lambda when it fails, so a wrong cue also leaves its
        // entry out of seen and the list of steps fails as well.
        t.sound.onPlay = [&](const QString& cue) {
            QCOMPARE(cue, QStringLiteral("sparkhit.wav"));
            seen << QStringLiteral("cue ") + pointer();
        };
        // Visibility is read at the moment of the request: the console may close only after the
        // main window has been asked for, so that there is no moment without a window.
        watcher.onCall = [&](const QString& call) {
            seen << call + (form->isVisible() ? QStringLiteral(", console shown") : QStringLiteral(", console hidden"));
        };
        // Looks at the pictures from within the pause, which proves that the wait falls while the
        // button looks pressed and not before or after it.
        t.pacer.onPause = [&](double) { pressedInPause = image3->isHidden() && !image4->isHidden(); };

        runWay(way);

        QCOMPARE(seen, steps);
        QCOMPARE(t.sound.played, QStringList{"sparkhit.wav"});
        // One pause of 0.5 seconds, matching the 500 milliseconds that t.clock measured between
        // the two picture changes.
        QCOMPARE(t.pacer.pauses, QList<double>{0.5});
        QVERIFY(pressedInPause);
        QCOMPARE(pressedFor, 500);
        QCOMPARE(watcher.calls, QStringList{"showMainWindow"});
        QVERIFY(!form->isVisible());
        // The button is back to its normal look although the window is closed, ready for the next
        // opening.
        QVERIFY(!image3->isHidden());
        QVERIFY(image4->isHidden());
        QVERIFY(t.settings.writes.isEmpty());
    }

    // The points follow from the layout table. 5700 lies between Picture6, which ends at 4440 +
    // 1092 = 5532, and Picture4, which starts at 6000; 9300 lies right of the text box, which ends
    // at 480 + 8412 = 8892; and 8800 is still inside the box, on its scroll bar.
    void clickGoesBackOnlyFromTheBackground_data() {
        QTest::addColumn<QPoint>("twips");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QList<Answer>>("answers"); // for the boxes of an icon's own action
        QTest::newRow("left of the text box") << QPoint(240, 3000) << true << QList<Answer>{};
        QTest::newRow("between two icons") << QPoint(5700, 300) << true << QList<Answer>{};
        QTest::newRow("above Go Back") << QPoint(500, 200) << true << QList<Answer>{};
        // A hidden widget takes no mouse events, so the click falls through to the background.
        // helpStripIsNoBackground checks the same point with the strip shown.
        QTest::newRow("on the hidden help strip") << QPoint(4000, 5900) << true << QList<Answer>{};
        QTest::newRow("right edge, low down") << QPoint(9300, 5000) << true << QList<Answer>{};
        QTest::newRow("text box") << QPoint(4000, 3000) << false << QList<Answer>{};
        QTest::newRow("text box scroll bar") << QPoint(8800, 3000) << false << QList<Answer>{};
        // No leaves the time records alone; the row is there to show that the icon's own question
        // came up and the console stayed.
        QTest::newRow("delete records icon") << QPoint(2300, 500) << false << QList<Answer>{Answer::No};
        QTest::newRow("print icon, no log") << QPoint(8800, 500) << false << QList<Answer>{Answer::Ok};
    }

    // An icon runs its own action and is no background.
    void clickGoesBackOnlyFromTheBackground() {
        QFETCH(QPoint, twips);
        QFETCH(bool, back);
        QFETCH(QList<Answer>, answers);
        // Queued before the click, because the box is answered while the click is still being
        // handled.
        for (Answer a : answers)
            t.dialogs.answers << a;
        openConsole();
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, at(twips.x(), twips.y()));
        QCOMPARE(watcher.calls, back ? QStringList{"showMainWindow"} : QStringList{});
        // The rows with answers skip the sound check, since there an icon runs its own action; for
        // the others a cue is expected exactly when the console goes back.
        if (answers.isEmpty())
            QCOMPARE(t.sound.played, back ? QStringList{"sparkhit.wav"} : QStringList{});
        // One box for each queued answer: a box too many or an answer left unused both fail here.
        QCOMPARE(t.dialogs.boxes.size(), answers.size());
        QCOMPARE(form->isVisible(), !back);
    }

    void keyboardReachesEveryAction_data() {
        QTest::addColumn<int>("tabs"); // from the text box, where the console opens
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<Answer>>("answers");
        // A list holding one empty string means one prompt that is cancelled, while an empty list
        // means no prompt at all. The size is compared with the number of prompts shown, so the
        // two must not be mixed up.
        QTest::addColumn<QStringList>("typed"); // for prompts; empty is Cancel
        QTest::addColumn<bool>("stays");
        using L = QStringList;
        using A = QList<Answer>;
        // The tab counts follow the tab order after the text box: Go Back first, then the icons
        // from left to right, and at 9 the text box again. A new stop shifts the rows after it.
        QTest::newRow("Go Back") << 1 << "Image3" << L{"showMainWindow"} << A{} << L{} << false;
        QTest::newRow("help") << 2 << "Picture7" << L{} << A{} << L{} << true;
        QTest::newRow("delete old time records") << 3 << "Picture1" << L{} << A{Answer::No} << L{} << true;
        QTest::newRow("add an employee") << 4 << "Picture3" << L{} << A{} << L{""} << true;
        // The console does not stay here, because it hides itself when the records window is asked
        // for.
        QTest::newRow("employee records") << 5 << "Picture6" << L{"openRecords"} << A{} << L{} << false;
        QTest::newRow("delete an employee") << 6 << "Picture4" << L{} << A{} << L{""} << true;
        QTest::newRow("view time records") << 7 << "Picture2" << L{} << A{Answer::Ok} << L{} << true;
        QTest::newRow("print time records") << 8 << "Picture5" << L{} << A{Answer::Ok} << L{} << true;
        // Round the row and back to the text box: the background is never a stop, so a
        // Space meant for the window does not leave the console.
        QTest::newRow("round to the text box") << 9 << "TextBox" << L{} << A{} << L{} << true;
    }

    // Tab goes round Go Back, the icons and the text box, and Space on each stop does what
    // its click does (a box or a prompt answered as it comes).
    void keyboardReachesEveryAction() {
        QFETCH(int, tabs);
        QFETCH(QString, stop);
        QFETCH(QStringList, calls);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, typed);
        QFETCH(bool, stays);
        openConsole();
        // Key focus needs an active window, not just a visible one; without this wait focusWidget
        // could still be unset.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(form->focusWidget(), child<QWidget>("TextBox"));
        // The target is looked up again for each key, since every Tab moves the focus on to
        // another widget.
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QCOMPARE(form->focusWidget()->objectName(), stop);

        t.dialogs.answers.append(answers);
        t.dialogs.typedTexts.append(typed);
        QTest::keyClick(form->focusWidget(), Qt::Key_Space);
        QCOMPARE(watcher.calls, calls);
        QCOMPARE(t.dialogs.boxes.size(), answers.size());
        QCOMPARE(t.dialogs.prompts.size(), typed.size());
        QCOMPARE(form->isVisible(), stays);
        // Help turned on from the keyboard shows an empty strip, because no control has been
        // hovered while help was on.
        if (stop == QLatin1String("Picture7"))
            QCOMPARE(stripState(), QStringLiteral("shown: "));
    }

    // The background takes the focus in no way, and Shift+Tab from the text box goes back
    // to the last icon, not to it.
    void backgroundIsNoTabStop() {
        openConsole();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(child<QWidget>("Background")->focusPolicy(), Qt::NoFocus);
        // One step back from the text box is the last icon, Picture5, which also proves that the
        // background is not hidden between the two in the tab order.
        QTest::keyClick(form->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(form->focusWidget()->objectName(), QStringLiteral("Picture5"));
    }

    // The background and Go Back's pressed look are left out of the accessibility tree;
    // every control a person uses is in it, in the order it was made.
    void decorationsAreLeftOutOfTheTree() {
        openConsole();
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(client());
        QStringList met;
        for (int i = 0; i < area->childCount(); ++i) {
            QAccessibleInterface* node = area->child(i);
            // Lookups in both directions must agree. With some children left out, positions in the
            // tree no longer match those among the client area's child widgets, and indexOfChild
            // has to count the same way child does.
            QCOMPARE(area->indexOfChild(node), i);
            met << node->object()->objectName();
        }
        // Label1 is listed although it is hidden while help is off; Background and Image4 are the
        // two left out.
        QCOMPARE(met, (QStringList{"Image3", "Picture7", "Picture1", "Picture3", "Picture6", "Picture4", "Picture2",
                                   "Picture5", "TextBox", "Label1"}));
        // Still there to be seen and clicked.
        QVERIFY(child<ClickablePicture>("Background")->isVisible());
    }

    // A click on the shown help strip is no click on the background.
    void helpStripIsNoBackground() {
        openConsole();
        // Turning help on is what makes the strip visible and so able to take the click.
        helpItem()->trigger();
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, at(4000, 5900));
        QVERIFY(watcher.calls.isEmpty());
        QVERIFY(form->isVisible());
    }

    // The first opening shows a check mark while help is off; the first click turns it on.
    void helpFromTheMenu() {
        openConsole();
        QCOMPARE(helpItemState(), QStringLiteral("&Help on-off checked"));
        hover("Picture2");
        QCOMPARE(stripState(), QStringLiteral("hidden"));

        // Starts as true so that the check below also fails if the cue never plays.
        bool busyAtCue = true;
        t.sound.onPlay = [&](const QString&) { busyAtCue = BusyPointer::isBusy(); };
        helpItem()->trigger();
        QVERIFY(!busyAtCue);
        QCOMPARE(t.sound.played, QStringList{"sparkhit.wav"});
        // The first click changes the wording for good: from here the item reads Help On or Help
        // Off, without the access key of the opening text.
        QCOMPARE(helpItemState(), QStringLiteral("Help On checked"));
        QCOMPARE(stripState(), QStringLiteral("shown: "));
        hover("Picture1");
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kPicture1Text);

        helpItem()->trigger();
        QCOMPARE(helpItemState(), QStringLiteral("Help Off unchecked"));
        QCOMPARE(stripState(), QStringLiteral("hidden"));
        hover("Picture2");
        QCOMPARE(stripState(), QStringLiteral("hidden"));

        helpItem()->trigger();
        QCOMPARE(helpItemState(), QStringLiteral("Help On checked"));
        // Hiding the strip keeps its text, and the hover over Picture2 while help was off did not
        // replace it, so Picture1's words come back.
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kPicture1Text); // whatever it held
        QCOMPARE(t.sound.played.size(), 3);
    }

    // The icon switches help without touching the menu item, so the two disagree.
    void helpFromTheIcon() {
        openConsole();
        auto* icon = child<ClickablePicture>("Picture7");
        QString atCue;
        t.sound.onPlay = [&](const QString& cue) {
            // Border and busy state are read while the cue plays, which catches the pressed look
            // that is gone again once the click has returned.
            atCue = QStringLiteral("%1 border=%2 busy=%3").arg(cue).arg(int(icon->border())).arg(BusyPointer::isBusy());
        };
        click(icon);
        QCOMPARE(atCue, QStringLiteral("sparkhit.wav border=%1 busy=1").arg(int(ClickablePicture::Border::Single)));
        QCOMPARE(icon->border(), ClickablePicture::Border::None);
        QVERIFY(!BusyPointer::isBusy());
        QCOMPARE(stripState(), QStringLiteral("shown: "));
        QCOMPARE(helpItemState(), QStringLiteral("&Help on-off checked"));
        hover("Picture2");
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kPicture2Text);

        // Off and on again from the same spot: the icon's own words until an icon is hovered.
        click(icon); // reaching the icon hovered it first
        QCOMPARE(stripState(), QStringLiteral("hidden"));
        // Read straight from the label, because stripState leaves out the text of a hidden strip.
        // The hover on the way to the icon wrote kPicture7Text and the click then replaced it.
        QCOMPARE(strip()->text(), kClickingHere);
        QCOMPARE(helpItemState(), QStringLiteral("&Help on-off checked"));
        click(icon);
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kClickingHere);
        // A move of three pixels inside the icon is enough to bring the hover text back; the
        // pointer need not leave and enter again.
        QTest::mouseMove(handle(), centreOf(icon) + QPoint(3, 3));
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kPicture7Text);
        QCOMPARE(t.sound.played.size(), 3);

        // The menu goes by the flag, not by its own check mark.
        click(icon);
        QCOMPARE(helpItemState(), QStringLiteral("&Help on-off checked"));
        // Help is off here while the item still shows its opening check mark. A checkable action
        // flips its mark when triggered, yet it must end up checked, so the handler has to set the
        // mark from the help flag.
        helpItem()->trigger();
        QCOMPARE(helpItemState(), QStringLiteral("Help On checked"));
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kClickingHere);
        click(icon);
        QCOMPARE(stripState(), QStringLiteral("hidden"));
        QCOMPARE(helpItemState(), QStringLiteral("Help On checked"));
        // Same case again after the icon has turned help off: the item already says Help On, and
        // the trigger must turn help on, not off.
        helpItem()->trigger();
        QCOMPARE(helpItemState(), QStringLiteral("Help On checked"));
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kClickingHere);
    }

    void hoverTexts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("Image3") << "Image3" << kImage3Text;
        QTest::newRow("Picture7") << "Picture7" << kPicture7Text;
        QTest::newRow("Picture1") << "Picture1" << kPicture1Text;
        QTest::newRow("Picture3") << "Picture3"
                                  << "This is the Add New Employees icon. This icon will allow you to add New "
                                     "employees to the time cards. You can hit the Cancel button to skip right to "
                                     "the Employee information records.";
        QTest::newRow("Picture6") << "Picture6"
                                  << "This is the Employees Information Records icon. This icon will allow you to add "
                                     "or change information on each employee.";
        QTest::newRow("Picture4") << "Picture4"
                                  << "This is the Delete Employee icon. Use this icon to remove a name from the time "
                                     "cards.";
        QTest::newRow("Picture2") << "Picture2" << kPicture2Text;
        QTest::newRow("Picture5") << "Picture5"
                                  << "This is the Print Time Records icon. This icon will print the time records "
                                     "out...  Note: ( If you have a printer attached )";
    }

    // Each text to the letter, whole inside the window; nothing while help is off. The
    // same text is the control's accessible description.
    void hoverTexts() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        openConsole();
        auto* widget = child<QWidget>(qPrintable(control));
        // Just a name is required, without fixing its wording; the description must match the
        // hover text exactly.
        QVERIFY(!widget->accessibleName().isEmpty());
        QCOMPARE(widget->accessibleDescription(), text);

        hover(qPrintable(control));
        // Help is still off, so hovering must not bring the strip up.
        QCOMPARE(stripState(), QStringLiteral("hidden"));
        helpItem()->trigger();
        QTest::mouseMove(handle(), at(240, 3000)); // off the control, so the next move enters it
        hover(qPrintable(control));
        QCOMPARE(stripState(), QStringLiteral("shown: ") + text);
        // QRect::bottom is top + height - 1, the last row inside, so strictly less than the client
        // height means the strip is whole. The same goes for right.
        QVERIFY(strip()->geometry().bottom() < client()->height());
        QVERIFY(strip()->geometry().right() < client()->width());
        // Measures the height the text takes when wrapped to the strip's inner width. The label
        // would cut off a text that is too long without any error, so the height is compared here.
        const QRect needed = strip()->fontMetrics().boundingRect(strip()->contentsRect(), Qt::TextWordWrap, text);
        QVERIFY2(needed.height() <= strip()->contentsRect().height(), qPrintable(control));
    }

    // The background and the text box hide the strip and end an hourglass; help stays on.
    void backgroundAndTextBoxHideTheStrip_data() {
        QTest::addColumn<QPoint>("twips");
        QTest::newRow("background") << QPoint(240, 3000);
        QTest::newRow("text box") << QPoint(4000, 3000);
    }

    void backgroundAndTextBoxHideTheStrip() {
        QFETCH(QPoint, twips);
        openConsole();
        helpItem()->trigger();
        hover("Picture1");
        // Set by the test itself, to stand for an hourglass that some earlier action left on.
        BusyPointer::busy();
        QTest::mouseMove(handle(), at(twips.x(), twips.y()));
        QCOMPARE(stripState(), QStringLiteral("hidden"));
        QVERIFY(!BusyPointer::isBusy());
        QCOMPARE(helpItemState(), QStringLiteral("Help On checked"));
        // The next icon brings the strip back with its own text, so leaving an icon hid the strip
        // without switching help off.
        hover("Picture2");
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kPicture2Text);

        // Over an icon the hourglass stays; with help off the arrow still comes back.
        helpItem()->trigger();
        BusyPointer::busy();
        hover("Picture1");
        QVERIFY(BusyPointer::isBusy());
        // The shifted point is still on the same target: 270 twips is left of the text box, which
        // starts at 480, and 4030 is well inside it.
        QTest::mouseMove(handle(), at(twips.x() + 30, twips.y() + 30));
        QVERIFY(!BusyPointer::isBusy());
        QCOMPARE(child<QPlainTextEdit>("TextBox")->viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    // Each showing starts as at first, but the help flag is the one it had.
    void reopeningKeepsHelp() {
        openConsole();
        helpItem()->trigger();
        hover("Picture1");
        // Text and border are changed away from their opening values, so the checks after
        // reopening prove a reset and not just that nothing had touched them.
        child<QPlainTextEdit>("TextBox")->setPlainText(QStringLiteral("the time log"));
        child<ClickablePicture>("Picture5")->setBorder(ClickablePicture::Border::None);
        runWay(QStringLiteral("menu"));
        QVERIFY(!form->isVisible());

        BusyPointer::busy();
        // Opens the same Form3 object again. A new one would start with help off and prove nothing
        // about what is kept.
        openConsole();
        QVERIFY(!BusyPointer::isBusy());
        QCOMPARE(helpItemState(), QStringLiteral("&Help on-off checked"));
        QCOMPARE(stripState(), QStringLiteral("hidden"));
        QCOMPARE(child<QPlainTextEdit>("TextBox")->toPlainText(), QStringLiteral(" "));
        QCOMPARE(child<ClickablePicture>("Picture5")->border(), ClickablePicture::Border::Single);
        QVERIFY(child<QWidget>("Image3")->isVisible());
        QVERIFY(!child<QWidget>("Image4")->isVisible());
        hover("Picture2");
        QCOMPARE(stripState(), QStringLiteral("shown: ") + kPicture2Text);

        // And off stays off, the check mark back all the same.
        helpItem()->trigger();
        // Closes directly this time, so the reset and the kept flag are checked after both ways of
        // leaving.
        form->close();
        openConsole();
        QCOMPARE(helpItemState(), QStringLiteral("&Help on-off checked"));
        hover("Picture2");
        QCOMPARE(stripState(), QStringLiteral("hidden"));
    }

    // Typing, pasting, cutting, undoing, an input method and a drop change nothing;
    // selecting, copying and scrolling still work.
    void textBoxCannotBeTypedInto() {
        openConsole();
        auto* box = child<QPlainTextEdit>("TextBox");
        // Eighty long lines overflow the box in both directions, which the scrolling checks at the
        // end need.
        QStringList lines;
        for (int i = 1; i <= 80; ++i)
            lines << QStringLiteral("Ann >> Clocked in at  9:05:07 AM On ->    3/14/98  line %1 of a time log wide "
                                    "enough to run past the right edge of the box")
                         .arg(i);
        const QString log = lines.join(QLatin1Char('\n'));
        box->setPlainText(log);
        // Gives both paste keys something to insert; with an empty clipboard they would change
        // nothing even in an editable box.
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        box->setFocus();

        QTest::keyClicks(box, QStringLiteral("typed text"));
        // Backspace is tried at the end and Delete at the start, where each has a character to
        // remove. At the opposite ends they would do nothing in any text box and the test would
        // pass for the wrong reason.
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Backspace);
        box->moveCursor(QTextCursor::Start);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_H, Qt::ControlModifier); // the Backspace control character
        // With everything selected, a cut or a typed space would wipe the whole log, so a single
        // accepted key could not go unnoticed.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Space);
        // Committed text from an input method arrives as its own event and not as a key press, so
        // blocking keys alone would let it in.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("\u00e9"));
        QCoreApplication::sendEvent(box, &composed);
        QMimeData dropped;
        dropped.setText(QStringLiteral("dropped"));
        const QPointF middle = box->viewport()->rect().center();
        // Drops go to the viewport, and the enter event comes before the drop as in a real drag.
        QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &enter);
        QDropEvent drop(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &drop);
        QCOMPARE(box->toPlainText(), log);
        // setPlainText clears the undo history, so an available undo would mean that some edit got
        // through, even one that was later reversed.
        QCOMPARE(box->document()->isUndoAvailable(), false);

        // Select all and copy.
        QGuiApplication::clipboard()->clear();
        // The clipboard is emptied first, so neither the pasted text nor anything the cut may have
        // put there can pass for a working copy.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), log);
        // A part selected with the keyboard.
        box->moveCursor(QTextCursor::Start);
        // Three steps from the start select the first three letters of "Ann >> Clocked in".
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Ann"));
        // Scrolling, down and across.
        QScrollBar* down = box->verticalScrollBar();
        QVERIFY(down->maximum() > 0);
        QTest::keyClick(box, Qt::Key_PageDown);
        QVERIFY(down->value() > 0);
        QScrollBar* across = box->horizontalScrollBar();
        QVERIFY(across->maximum() > 0);
        // Scrolls through the bar's own action, since PageDown moves the view down and not across.
        across->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY(across->value() > 0);
        QCOMPARE(box->toPlainText(), log);
    }

    void recordsFromTheMenu() {
        openConsole();
        QStringList seen;
        watcher.onCall = [&](const QString& call) {
            seen << call + (form->isVisible() ? QStringLiteral(", console shown") : QStringLiteral(", console hidden"));
        };
        BusyPointer::busy();
        child<QAction>("records")->trigger();
        // Unlike Go Back, the console is already hidden when the records window is asked for.
        QCOMPARE(seen, QStringList{"openRecords, console hidden"});
        // The menu item plays no cue and ends an hourglass; the icon for the same action plays one
        // with the pointer busy.
        QVERIFY(t.sound.played.isEmpty());
        QVERIFY(!BusyPointer::isBusy());
    }

    // Pressed while the records window opens; released after it.
    void recordsFromTheIcon() {
        openConsole();
        auto* icon = child<ClickablePicture>("Picture6");
        QStringList seen;
        t.sound.onPlay = [&](const QString& cue) {
            seen << QStringLiteral("%1 border=%2 busy=%3").arg(cue).arg(int(icon->border())).arg(BusyPointer::isBusy());
        };
        watcher.onCall = [&](const QString& call) {
            // Reads the border during the request, after the console has hidden, to show that the
            // icon is released only once the navigator has returned.
            seen << QStringLiteral("%1 console=%2 border=%3").arg(call).arg(form->isVisible()).arg(int(icon->border()));
        };
        click(icon);
        const int single = int(ClickablePicture::Border::Single);
        QCOMPARE(seen, (QStringList{QStringLiteral("sparkhit.wav border=%1 busy=1").arg(single),
                                    QStringLiteral("openRecords console=0 border=%1").arg(single)}));
        QCOMPARE(icon->border(), ClickablePicture::Border::None);
        QVERIFY(!BusyPointer::isBusy());
        QCOMPARE(watcher.calls, QStringList{"openRecords"});
    }

    // Closed by the window manager (Alt+F4, a taskbar) or by close(): back to the clock
    // as Go Back does, never a program that ends with people on the clock.
    void closingFromOutsideGoesBackToTheClock_data() {
        QTest::addColumn<bool>("fromWindowSystem");
        QTest::newRow("close()") << false;
        QTest::newRow("the window system's close") << true;
    }

    void closingFromOutsideGoesBackToTheClock() {
        QFETCH(bool, fromWindowSystem);
        openConsole();
        QStringList seen;
        watcher.onCall = [&](const QString& call) { seen << call; };
        if (fromWindowSystem) {
            // Sent to the native window object and not to the widget, which is the path a close
            // from the window system takes.
            QCloseEvent close;
            QCoreApplication::sendEvent(form->windowHandle(), &close);
        } else {
            form->close();
        }
        // The list must hold one entry: a close that ran the way back twice would ask for the main
        // window twice.
        QCOMPARE(seen, QStringList{"showMainWindow"});
        QCOMPARE(watcher.calls, QStringList{"showMainWindow"});
        QVERIFY(!form->isVisible());
        QVERIFY(t.settings.writes.isEmpty());
    }

    // The clock's next save from memory (a stop signal while the console is up) must not
    // put the deleted employee's "1" back for whoever gets the card next.
    void deletingACardOnTheClockResetsItInMemory() {
        writeFile(rosterFileName(3), "Cy\r\n");
        roster.card(3).onClock = QStringLiteral("1");
        // Card 5 is a bystander: its flag must survive, which shows that the deletion resets one
        // card and not the whole roster.
        roster.card(5).onClock = QStringLiteral("1");
        openConsole();
        // The prompt takes the card number and the box after it confirms the deletion.
        t.dialogs.typedTexts << QStringLiteral("3");
        t.dialogs.answers << Answer::Yes;
        child<QAction>("delemplo")->trigger();
        QVERIFY(!QFile::exists(rosterFileName(3)));
        QCOMPARE(roster.card(3).onClock, QStringLiteral("0"));
        QCOMPARE(roster.card(5).onClock, QStringLiteral("1"));
        // Plays the part of the clock's later save. The flags come from the roster in memory, so a
        // "1" left on card 3 would be written back here.
        QVERIFY(saveClockFlags(t.settings, roster));
        QCOMPARE(t.settings.value(QStringLiteral("Employees"), clockFlagKey(3)), QStringLiteral("0"));
        QCOMPARE(t.settings.value(QStringLiteral("Employees"), clockFlagKey(5)), QStringLiteral("1"));
    }

    // The fresh log gets the mark, so the clock takes a punch after it whose save is lost.
    void clearingTheLogMovesTheMark() {
        // Cleans up however the test ends, since a failed check returns early and a log left on
        // disk would reach the tests that expect none.
        const auto removeLogs = qScopeGuard([] {
            QFile::remove(kTimeLogName);
            QFile::remove(kTimeLogBackupName);
        });
        // There must be a log with something in it first, so that there is a file to back up and
        // an old mark to compare with.
        QVERIFY(appendTimeLogEntry(punchLineText("Ann", true, "9:05:07 AM", "3/14/98")));
        const QString old = timeLogMark();
        t.settings.set(QStringLiteral("Employees"), kTimeLogMarkKey, old);
        openConsole();
        // Yes confirms the deletion and the two Ok answers close the boxes that follow it.
        t.dialogs.answers << Answer::Yes << Answer::Ok << Answer::Ok;
        child<QAction>("Flush")->trigger();
        QVERIFY(QFile::exists(kTimeLogBackupName));
        const QString fresh = timeLogMark();
        // If both marks were equal, the next check would pass even when the console had written
        // nothing.
        QVERIFY(fresh != old);
        QCOMPARE(t.settings.value(QStringLiteral("Employees"), kTimeLogMarkKey), fresh);
        // Exactly one write, the new mark; the value the test set up beforehand is not in this
        // list.
        QCOMPARE(t.settings.writes, QStringList{QStringLiteral("Employees/TimeLogMark=") + fresh});
    }
};

// Supplies main with the application object that widgets need. The moc include below has to come
// after the class, because Q_OBJECT is used in a source file and its generated code needs the full
// definition.
QTEST_MAIN(TestConsole)
#include "tst_console.moc"
