/*
 * Opens the program's windows against test doubles and drives them through Qt's accessibility
 * interfaces and the Tab key instead of the mouse. The free functions at the top flatten a
 * window's accessibility tree into a list and either report faults in it or find one node by
 * object name. The test class opens one window per test row, performs a node's action, then
 * compares what the doubles recorded, what the files hold and what the window shows. Effects may
 * arrive from the event loop after an action returns, so those checks wait. A window has to be
 * exposed before it is examined, since some checks pass over invisible widgets.
 */
#include "access/PassForm.h"
#include "access/setpassword.h"
#include "clock/Form1.h"
#include "clock/frm_AboutBox.h"
#include "console/Form3.h"
#include "core/TimeLog.h"
#include "records/EmployeeRecord.h"
#include "records/RecordFile.h"
#include "records/data_1.h"
#include "tests/support/WindowTest.h"
#include "ui/Accessible.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/HoverHelp.h"
#include "ui/Pressable.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTest>

#include <memory>

// Every window as a screen reader and a keyboard user meet it: the accessibility tree
// walked from the window down through the menu bar and its menus, each control that can
// be used checked for a name, a role and an action that does what its click does.

namespace {

const QString kPress = QAccessibleActionInterface::pressAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();

// How many slots listen to a signal: receivers() is protected, its pointer is not.
struct Receivers : QObject {
    // Naming the protected member through Receivers satisfies the access check, while the
    // pointer's type is still a member of QObject, so it can be applied to an object of any class.
    // The signal has to be spelt with SIGNAL(), as receivers() looks it up by that string.
    static int of(const QObject* object, const char* signal) { return (object->*(&Receivers::receivers))(signal); }
};

// Roles a user can operate. A node with one of these is held to the naming rule even if it offers
// no action; plain text and containers fall to the default and are skipped unless they have an
// action or are pressable.
bool isInteractiveRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button: // PushButton is the same role
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

// Narrower than isInteractiveRole: these roles must offer press or toggle, whereas an edit box or
// a slider only has to have a name.
bool isButtonRole(QAccessible::Role role) {
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton;
}

// A node without an action interface gives an empty list, so callers can ask contains() without a
// null check. A name found in the list also proves that actionInterface() is not null for that
// node.
QStringList actionsOf(QAccessibleInterface* node) {
    QAccessibleActionInterface* actions = node->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// The object's name as the code knows it; a menu title's action borrows its menu's.
QString nameOf(QAccessibleInterface* node) {
    QObject* object = node->object();
    // Not every node stands for a QObject, so a fault on such a node is labelled with its role
    // number instead.
    if (!object)
        return QStringLiteral("<no object, role %1>").arg(int(node->role()));
    if (!object->objectName().isEmpty())
        return object->objectName();
    if (auto* action = qobject_cast<QAction*>(object); action && action->menu())
        return action->menu()->objectName();
    return QStringLiteral("<unnamed %1>").arg(QString::fromLatin1(object->metaObject()->className()));
}

// Every node under `root`, depth first, each once.
void walk(QAccessibleInterface* node, QList<QAccessibleInterface*>& out, QSet<QAccessible::Id>& seen) {
    // Null and invalid children are dropped here, so the loop below can pass on whatever child()
    // returns. Nodes are told apart by id, as the same one may be reached by two paths.
    if (!node || !node->isValid() || seen.contains(QAccessible::uniqueId(node)))
        return;
    // Marked before the children are visited, so a path leading back to this node ends instead of
    // recursing for ever.
    seen.insert(QAccessible::uniqueId(node));
    out << node;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), out, seen);
}

// The window's own node comes first in the result, because walk appends a parent before its
// children. The interfaces belong to Qt's accessibility cache: callers must not delete them, nor
// use them once the window is gone.
QList<QAccessibleInterface*> treeOf(QWidget* window) {
    QList<QAccessibleInterface*> nodes;
    QSet<QAccessible::Id> seen;
    walk(QAccessible::queryAccessibleInterface(window), nodes, seen);
    return nodes;
}

QString hoverTextOf(const QWidget* window, const QWidget* control) {
    // A window may hold several HoverHelp objects; the first with a text for this control wins. An
    // empty result means the control has no hover text.
    for (const HoverHelp* help : window->findChildren<HoverHelp*>()) {
        const QString text = help->textFor(control);
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// What is wrong with one window to a screen reader, a line per fault.
QStringList accessibilityFaults(QWidget* window) {
    QStringList faults;
    // Each line reads window, control, fault, for instance "Form1: numb1: no accessible name".
    const auto fault = [&](QAccessibleInterface* node, const QString& what) {
        faults << QStringLiteral("%1: %2: %3").arg(window->objectName(), nameOf(node), what);
    };
    const QList<QAccessibleInterface*> nodes = treeOf(window);
    // The window itself is what a screen reader says first when it comes up.
    if (nodes.isEmpty() || nodes[0]->text(QAccessible::Name).trimmed().isEmpty())
        faults << QStringLiteral("%1: the window has no accessible name").arg(window->objectName());
    for (QAccessibleInterface* node : nodes) {
        // Tested before the filter below, so a decoration is reported even when it has a plain
        // role and no action.
        if (auto* widget = qobject_cast<QWidget*>(node->object()); widget && Accessible::isDecoration(widget))
            fault(node, QStringLiteral("a decoration in the tree"));
        const QAccessible::Role role = node->role();
        const QStringList actions = actionsOf(node);
        auto* widget = qobject_cast<QWidget*>(node->object());
        const bool pressable = widget && Pressable::isPressable(widget);
        // Static text and containers are let through unexamined. A pressable widget is kept
        // whatever its role and actions, or a label that lost both would slip past the checks
        // meant to catch it.
        if (!isInteractiveRole(role) && actions.isEmpty() && !pressable)
            continue;
        // Trimmed, so a name made only of spaces counts as missing.
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            fault(node, QStringLiteral("no accessible name"));
        // NoRole is not an interactive role, so a node gets this far with it only by having an
        // action or being pressable.
        if (role == QAccessible::NoRole)
            fault(node, QStringLiteral("no role"));
        if (pressable && role != QAccessible::Button)
            fault(node, QStringLiteral("pressable but role %1, not Button").arg(int(role)));
        // Either action will do, because a check box may offer toggle where a push button offers
        // press.
        if ((pressable || isButtonRole(role)) && !actions.contains(kPress) && !actions.contains(kToggle))
            fault(node, QStringLiteral("a button without a press or toggle action (has %1)").arg(actions.join(u',')));
        if (role == QAccessible::MenuItem && actions.isEmpty())
            fault(node, QStringLiteral("a menu item without an action"));
    }
    // Hover texts are said as descriptions, whatever the control; a state shown by
    // colour may come first ("Ann, on the clock. These are ...").
    for (QAccessibleInterface* node : nodes) {
        // This pass covers all nodes again, without the filter above, since plain labels can carry
        // hover texts too.
        auto* widget = qobject_cast<QWidget*>(node->object());
        if (!widget)
            continue;
        const QString help = hoverTextOf(window, widget);
        const QString description = node->text(QAccessible::Description);
        // The hover text must be the whole description or its last sentence. The ". " in front of
        // it stops a description that merely happens to end in the same words from passing.
        if (!help.isEmpty() && description != help && !description.endsWith(QStringLiteral(". ") + help))
            fault(node,
                  QStringLiteral("description \"%1\" is not its hover text").arg(node->text(QAccessible::Description)));
    }
    // A label or picture that does something when clicked must be reachable without the
    // mouse, unless it is a decoration whose click only repeats a control that is.
    QList<QWidget*> clickables;
    for (QWidget* w : window->findChildren<ClickablePicture*>())
        clickables << w;
    for (QWidget* w : window->findChildren<ClassicLabel*>())
        clickables << w;
    for (QWidget* w : clickables) {
        // Invisible widgets are passed over, so on a window not yet shown this check would find
        // nothing. A label with no slot on clicked() is plain text and need not be pressable.
        if (w->isVisible() && Receivers::of(w, SIGNAL(clicked())) > 0 && !Pressable::isPressable(w) &&
            !Accessible::isDecoration(w))
            faults << QStringLiteral("%1: %2: clicked() is connected but it is not pressable")
                          .arg(window->objectName(), w->objectName());
    }
    return faults;
}

// The node of the control or menu item called `name`.
QAccessibleInterface* nodeNamed(QWidget* window, const QString& name) {
    // The tree is walked afresh on each call, so the answer reflects the window as it is now. The
    // first match in depth-first order is returned, and null if the name is absent, as it is for a
    // decoration left out of the tree. Only the object's own name counts here, not the menu name
    // that nameOf borrows.
    for (QAccessibleInterface* node : treeOf(window)) {
        if (node->object() && node->object()->objectName() == name)
            return node;
    }
    return nullptr;
}

// Only the name is filled in; the other fields stay as a new record has them, so two calls with
// one name can be compared byte for byte.
EmployeeRecord person(const QString& name) {
    EmployeeRecord r;
    r.setField(EmployeeRecord::Name, name);
    return r;
}

// The marker for a file that can't be opened differs from the empty bytes of an empty file, so a
// comparison failure shows which it was.
QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

} // namespace

// Fixture for the window tests. The doubles t, roster and navigator come from outside this class:
// tests queue answers in t.dialogs before acting and read back what was recorded afterwards.
class TestAccessibility : public WindowTest {
    Q_OBJECT

private:
    // Owns the window under test, one at a time. Tests use the raw pointer after a window has
    // closed, so closing must hide the window and not delete it.
    std::unique_ptr<QWidget> window;

    // The arguments are taken as lvalue references, so make itself copies none of the doubles, and
    // temporaries can't be passed. The window is given to `window` and to the base before open()
    // runs, so it is already owned and known if opening has effects.
    template <class W, class... Args> QWidget* make(Args&... args) {
        auto* w = new W(args...);
        window.reset(w);
        setWindow(w);
        w->open();
        return w;
    }
    // One of the program's windows, made with the doubles and opened.
    QWidget* openWindow(const QString& which) {
        if (which == QLatin1String("Form1"))
            return make<Form1>(t.services, roster, navigator);
        if (which == QLatin1String("frm_AboutBox"))
            return make<frm_AboutBox>(t.services);
        if (which == QLatin1String("PassForm"))
            return make<PassForm>(t.services, navigator);
        if (which == QLatin1String("setpassword"))
            return make<setpassword>(t.services, navigator);
        if (which == QLatin1String("Form3"))
            return make<Form3>(t.services, roster, navigator);
        if (which == QLatin1String("data_1"))
            return make<data_1>(t.services, navigator);
        // qFatal ends the program, so no return follows. A misspelt name in a data table stops the
        // whole run here.
        qFatal("no window %s", qPrintable(which));
    }

    // Names on cards 1 and 2; two records in the record file.
    void setUp() override {
        writeRoster({QStringLiteral("Ann"), QStringLiteral("Bob")});
        // Tests compare whole files, so leftovers matter: a punch from an earlier test would stand
        // before Ann's line in numberBoxPressPunches.
        QFile::remove(kTimeLogName);
        QFile::remove(kRecordFileName);
        // The records lie end to end with nothing between them, Ann first. That makes her record 1
        // of 2, which the arrow rows and the delete test count on.
        writeFile(kRecordFileName, person(QStringLiteral("Ann")).toBytes() + person(QStringLiteral("Bob")).toBytes());
    }

    // reset() does nothing when no window was made, so a test that fails before opening one is
    // fine too.
    void tearDown() override { window.reset(); }

    // Shared rows for tests that cover every window. The name is both the row's tag and its data,
    // and must be one that openWindow knows. It stands outside the private slots, so QTest doesn't
    // run it as a test.
    static void everyWindow() {
        QTest::addColumn<QString>("which");
        for (const char* name : {"Form1", "frm_AboutBox", "PassForm", "setpassword", "Form3", "data_1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private Q_SLOTS:
    void initTestCase() {
        // Set before any window is made, so text formatted through the default locale is the same
        // on every machine. The expected strings are in US form, such as 9:05:07 AM and 3/14/98.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ClassicFonts::install();
    }

    void everyControlIsNamedAndActs_data() { everyWindow(); }

    // The whole tree of each window, hidden controls and the menus included.
    void everyControlIsNamedAndActs() {
        QFETCH(QString, which);
        QWidget* w = openWindow(which);
        // Needed before looking for faults: the check on clicked() considers visible widgets only.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QList<QAccessibleInterface*> nodes = treeOf(w);
        // The window is a node itself, so a count of 1 means nothing was found beneath it, and the
        // fault search would then have almost nothing to object to.
        QVERIFY2(nodes.size() > 1, "the window has no accessible children");
        const QStringList faults = accessibilityFaults(w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // An empty answer, box or watched column means there is none to expect. Reading "Form1 Exit
    // icon": press Picture3, a box beginning "Yes to Exit" comes up and is answered No, the
    // navigator is not called and the window stays.
    void actionDoesWhatTheClickDoes_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("answer"); // to the one box it brings up: "", "Ok" or "No"
        QTest::addColumn<QString>("box");    // begins the box's text
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("watched"); // a control whose state shows the effect
        QTest::addColumn<QString>("becomes"); // "shown", or the text it then holds
        QTest::addColumn<bool>("stays");      // the window is still shown afterwards

        using L = QStringList;
        // A string literal is stored as a QString by QTest's stream operator, matching its column.
        // Lists have to be built explicitly, and L{} says that no navigator call may be made.
        QTest::newRow("Form1 Master Control") << "Form1"
                                              << "Picture2" << kPress << ""
                                              << "" << L{"openGate"} << ""
                                              << "" << true;
        QTest::newRow("Form1 help icon") << "Form1"
                                         << "Picture8" << kPress << ""
                                         << "" << L{} << "helplabel"
                                         << "shown" << true;
        QTest::newRow("Form1 Exit icon") << "Form1"
                                         << "Picture3" << kPress << "No"
                                         << "Yes to Exit" << L{} << ""
                                         << "" << true;
        QTest::newRow("Form1 menu Master Control") << "Form1"
                                                   << "Openit" << kPress << ""
                                                   << "" << L{"openGate"} << ""
                                                   << "" << true;
        QTest::newRow("Form1 menu Help") << "Form1"
                                         << "Helpme" << kPress << "Ok"
                                         << " To Clock in, or out" << L{} << ""
                                         << "" << true;
        QTest::newRow("About picture") << "frm_AboutBox"
                                       << "Image1" << kPress << "Ok"
                                       << "Hello, and thank you" << L{} << ""
                                       << "" << true;
        QTest::newRow("About OK") << "frm_AboutBox"
                                  << "btn_OK" << kPress << ""
                                  << "" << L{} << ""
                                  << "" << false;
        // The calls are compared as a list, so their order counts: the console is opened before
        // the main window is closed. Nothing is typed into the gate in this row.
        QTest::newRow("gate Enter") << "PassForm"
                                    << "Command2" << kPress << ""
                                    << "" << L{"openConsole", "closeMainWindow"} << ""
                                    << "" << false;
        QTest::newRow("gate Help picture") << "PassForm"
                                           << "Image4" << kPress << "Ok"
                                           << "You can set up or change the password" << L{} << ""
                                           << "" << true;
        QTest::newRow("gate Cancel picture") << "PassForm"
                                             << "Image6" << kPress << ""
                                             << "" << L{"showMainWindow"} << ""
                                             << "" << false;
        QTest::newRow("set-password Help label") << "setpassword"
                                                 << "Label3" << kPress << "Ok"
                                                 << "For FIRST time use" << L{} << ""
                                                 << "" << true;
        QTest::newRow("set-password Help picture") << "setpassword"
                                                   << "Image1" << kPress << "Ok"
                                                   << "For FIRST time use" << L{} << ""
                                                   << "" << true;
        // Pressed with nothing typed as the old password; the effect looked for is that the
        // Passinput control becomes visible.
        QTest::newRow("set-password old Enter") << "setpassword"
                                                << "Command2" << kPress << ""
                                                << "" << L{} << "Passinput"
                                                << "shown" << true;
        QTest::newRow("set-password Exit") << "setpassword"
                                           << "Command1" << kPress << ""
                                           << "" << L{"showMainWindow"} << ""
                                           << "" << false;
        QTest::newRow("console Go Back") << "Form3"
                                         << "Image3" << kPress << ""
                                         << "" << L{"showMainWindow"} << ""
                                         << "" << false;
        QTest::newRow("console help icon") << "Form3"
                                           << "Picture7" << kPress << ""
                                           << "" << L{} << "Label1"
                                           << "shown" << true;
        QTest::newRow("console records icon") << "Form3"
                                              << "Picture6" << kPress << ""
                                              << "" << L{"openRecords"} << ""
                                              << "" << false;
        // Menu items are found by the object names of their actions, which the walk reaches
        // through the menu bar, so they are pressed just as the pictures are.
        QTest::newRow("console menu Go Back") << "Form3"
                                              << "backone" << kPress << ""
                                              << "" << L{"showMainWindow"} << ""
                                              << "" << false;
        QTest::newRow("console menu help switch") << "Form3"
                                                  << "helpswitch" << kPress << ""
                                                  << "" << L{} << "Label1"
                                                  << "shown" << true;
        // The counter text is compared exactly, padding spaces included. One step forward gives 2,
        // so the window opens on record 1.
        QTest::newRow("records next arrow") << "data_1"
                                            << "NextPct" << kPress << ""
                                            << "" << L{} << "CurRecBox"
                                            << " 2 of  2" << true;
        // Going back from record 1 of 2 wraps round to the last, hence the same text as for the
        // next arrow.
        QTest::newRow("records previous arrow") << "data_1"
                                                << "PrevPct" << kPress << ""
                                                << "" << L{} << "CurRecBox"
                                                << " 2 of  2" << true;
        QTest::newRow("records Add") << "data_1"
                                     << "AddBtn" << kPress << ""
                                     << "" << L{} << "CurRecBox"
                                     << " 3 of  3" << true;
        QTest::newRow("records Quit") << "data_1"
                                      << "QuitBtn" << kPress << ""
                                      << "" << L{"openConsole"} << ""
                                      << "" << false;
        QTest::newRow("records menu Close") << "data_1"
                                            << "close_records" << kPress << ""
                                            << "" << L{"openConsole"} << ""
                                            << "" << false;
    }

    // A sample of each window: the accessible action, then what a click would have done.
    void actionDoesWhatTheClickDoes() {
        QFETCH(QString, which);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(QStringList, calls);
        QFETCH(QString, watched);
        QFETCH(QString, becomes);
        QFETCH(bool, stays);
        QWidget* w = openWindow(which);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Queued before the action, because the box may come up and want its answer while doAction
        // is still running.
        if (answer == QLatin1String("Ok"))
            t.dialogs.answers << Answer::Ok;
        else if (answer == QLatin1String("No"))
            t.dialogs.answers << Answer::No;

        QAccessibleInterface* node = nodeNamed(w, control);
        QVERIFY2(node, qPrintable(which + QStringLiteral(": no accessible node for ") + control));
        // Also guards the call below: an action can be in the list only if the node has an action
        // interface.
        QVERIFY2(actionsOf(node).contains(action),
                 qPrintable(QStringLiteral("%1: %2: no %3 action").arg(which, control, action)));
        node->actionInterface()->doAction(action);

        if (!box.isEmpty()) {
            // The action may return before its box appears, so this runs the event loop until the
            // box is there or the time is up. A count other than 1 fails.
            QTRY_COMPARE(t.dialogs.boxes.size(), 1);
            QVERIFY2(t.dialogs.boxes[0].text.startsWith(box), qPrintable(t.dialogs.boxes[0].text));
        }
        // Only an expected call is waited for. An unexpected one is caught by the plain comparison
        // further down, once the other effects have had time to arrive.
        if (!calls.isEmpty())
            QTRY_COMPARE(navigator.calls, calls);
        if (!watched.isEmpty()) {
            // Looked up among the widgets, not in the accessibility tree, so the effect is judged
            // by what the window shows.
            QWidget* shows = child<QWidget>(qPrintable(watched));
            if (becomes == QLatin1String("shown"))
                QTRY_VERIFY(shows->isVisible());
            else
                QTRY_COMPARE(shows->property("text").toString(), becomes);
        }
        if (!stays)
            QTRY_VERIFY(!w->isVisible());
        else
            QVERIFY(w->isVisible());
        // Nothing else came of it.
        QCOMPARE(navigator.calls, calls);
        // With a box expected, the count was already checked above; without one, any box at all is
        // a failure.
        if (box.isEmpty())
            QVERIFY(t.dialogs.boxes.isEmpty());
    }

    // Number box 1 pressed by a screen reader punches Ann in, as a click does.
    void numberBoxPressPunches() {
        // The cast holds because openWindow makes a Form1 for this name; the type is needed for
        // cardLabel().
        auto* form = static_cast<Form1*>(openWindow(QStringLiteral("Form1")));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QAccessibleInterface* node = nodeNamed(form, QStringLiteral("numb1"));
        QVERIFY(node);
        // The name joins the card's number with its holder, and setUp put Ann on card 1.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Punch card 1, Ann"));
        node->actionInterface()->doAction(kPress);
        // The whole file is compared, so this also shows that one press writes exactly one entry,
        // followed by a blank line.
        QTRY_COMPARE(fileBytes(kTimeLogName), QByteArray("Ann >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n"));
        QTRY_COMPARE(form->cardLabel(1)->textColour(), Form1::kRed);
        // Bob's card keeps its colour: the punch touched card 1 alone.
        QCOMPARE(form->cardLabel(2)->textColour(), Form1::kGreen);
        QCOMPARE(roster.card(1).onClock, QStringLiteral("1"));
        QCOMPARE(t.sound.played, QStringList{QStringLiteral("cuckoo.wav")});
    }

    // "&Punch a Card" pressed through assistive technology comes back at once; the
    // prompt comes up afterwards, from the event loop.
    void menuPressReturnsBeforeThePrompt() {
        QWidget* w = openWindow(QStringLiteral("Form1"));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QAccessibleInterface* item = nodeNamed(w, QStringLiteral("punchmanual"));
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        t.dialogs.typedTexts << QString(); // Cancel
        // The cancelled prompt is followed by a box about the number, which needs an answer of its
        // own.
        t.dialogs.answers << Answer::Ok;   // "Must be 1 - 10 Please."
        item->actionInterface()->doAction(kPress);
        // No events have been processed since doAction, so a prompt already recorded here would
        // mean it ran inside the action and held up its caller.
        QVERIFY(t.dialogs.prompts.isEmpty());
        QTRY_COMPARE(t.dialogs.prompts.size(), 1);
        QVERIFY(t.dialogs.prompts[0].prompt.startsWith(QStringLiteral("Please type in the NUMBER")));
        // Compared without waiting, so the box has to follow the prompt within the same handling
        // of the press.
        QCOMPARE(t.dialogs.boxes.size(), 1);
    }

    void decorationsAreLeftOut_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("kept"); // neighbours that stay, to show the walk reaches them
        QTest::newRow("Form1") << "Form1"
                               << QStringList{"Line6",   "Line7",  "Line8",   "Line9",   "Line10",  "Line11",
                                              "Line12",  "Line13", "Line14",  "Line15",  "Label12", "Label13",
                                              "Label14", "onhelp", "hid_vek", "hid_vek2"}
                               << QStringList{"Label1", "numb1", "Label15", "Timecards", "Picture1", "helplabel"};
        QTest::newRow("frm_AboutBox") << "frm_AboutBox" << QStringList{"lin_Divider"}
                                      << QStringList{"Image1", "Label1", "lbl_Program", "btn_OK"};
    }

    // Rules, frames, fillers and dividers say nothing to a screen reader and are not in
    // the tree; they still stand on screen.
    void decorationsAreLeftOut() {
        QFETCH(QString, which);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, kept);
        QWidget* w = openWindow(which);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Only an object's own name is collected; nodes with no object behind them can't match
        // either list.
        QStringList named;
        for (QAccessibleInterface* node : treeOf(w)) {
            if (node->object())
                named << node->object()->objectName();
        }
        for (const QString& name : hidden) {
            QVERIFY2(!named.contains(name), qPrintable(name + QStringLiteral(" is in the tree")));
            // Without this a misspelt name in `hidden` would pass, being in no tree. Having a
            // parent shows that the widget is still part of a window.
            QVERIFY2(child<QWidget>(qPrintable(name))->parentWidget(), qPrintable(name));
        }
        for (const QString& name : kept)
            QVERIFY2(named.contains(name), qPrintable(name + QStringLiteral(" is missing from the tree")));
        if (which == QLatin1String("Form1"))
            QVERIFY(child<QWidget>("Line6")->isVisible());
    }

    // The delete mark ticked by a screen reader's toggle is a mark like a click's: Quit
    // runs the deletion pass and the record leaves the file.
    void deleteMarkToggleCountsAsAClick() {
        QWidget* w = openWindow(QStringLiteral("data_1"));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QAccessibleInterface* mark = nodeNamed(w, QStringLiteral("DelRecChk"));
        QVERIFY(mark);
        QVERIFY(actionsOf(mark).contains(kToggle));
        mark->actionInterface()->doAction(kToggle);
        // Read back from the node's state, so the tick is known to be set, and announced as set,
        // before Quit is pressed.
        QVERIFY(mark->state().checked);
        nodeNamed(w, QStringLiteral("QuitBtn"))->actionInterface()->doAction(kPress);
        QTRY_COMPARE(navigator.calls, QStringList{QStringLiteral("openConsole")});
        // The window opened on record 1, so Ann's is the one marked and Bob's bytes alone remain.
        // The file is read without waiting: the deletion has to be finished by the time the
        // navigator is called.
        QCOMPARE(fileBytes(kRecordFileName), person(QStringLiteral("Bob")).toBytes());
    }

    // Each list ends with the name it began with, which shows that the Tab chain closes. For
    // frm_AboutBox that is two Tabs: btn_OK to Image1 and back to btn_OK.
    void tabGoesRoundThePressableControls_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("order"); // the focus at opening, then after each Tab
        // Cards 3 to 10 are free: Tab passes them by.
        QTest::newRow("Form1") << "Form1" << QStringList{"Form1Client", "numb1",    "numb2",      "Picture2",
                                                         "Picture8",    "Picture3", "Form1Client"};
        QTest::newRow("frm_AboutBox") << "frm_AboutBox" << QStringList{"btn_OK", "Image1", "btn_OK"};
        QTest::newRow("PassForm") << "PassForm"
                                  << QStringList{"Passinput", "Command2", "Image6", "Image4", "Passinput"};
        QTest::newRow("setpassword") << "setpassword"
                                     << QStringList{"Text1", "Command2", "Command1", "Label3", "Image1", "Text1"};
        QTest::newRow("Form3") << "Form3" << QStringList{"TextBox",  "Image3",   "Picture7", "Picture1", "Picture3",
                                                         "Picture6", "Picture4", "Picture2", "Picture5", "TextBox"};
    }

    void tabGoesRoundThePressableControls() {
        QFETCH(QString, which);
        QFETCH(QStringList, order);
        QWidget* w = openWindow(which);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QStringList seen;
        // Asks the window for its own focus child, which doesn't depend on the window being the
        // active one on the desktop.
        seen << (w->focusWidget() ? w->focusWidget()->objectName() : QStringLiteral("<none>"));
        // Starts at 1 because the opening focus is already noted: seven names for Form1 mean six
        // Tabs. If nothing has focus at the start, no key is sent and the short list fails the
        // comparison.
        for (int i = 1; i < order.size() && w->focusWidget(); ++i) {
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            seen << w->focusWidget()->objectName();
        }
        QCOMPARE(seen, order);
    }
};

// Supplies a main() that creates the QApplication which widgets need, then runs the private slots.
// The moc output is included below because the Q_OBJECT class is declared in a source file, not in
// a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
