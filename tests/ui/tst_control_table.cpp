/*
 * Builds a small main window from constexpr tables of rows and compares every control with what
 * its row says. The static_asserts try the table rules while compiling, so a table that breaks
 * them stops the build before a test can run. Qt Test calls init() and cleanup() around each test
 * function and each data row, so a test may move or resize controls without touching the next one.
 * Geometry in the rows is in twips and is checked in pixels. The last tests cover putting controls
 * back in place, filling a menu and sizing a window to its longest help text.
 */
#include "ui/ControlTable.h"
#include "ui/HoverHelp.h"
#include "ui/Twips.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// A window of every kind the builder makes, two of them one member array.
struct Panel : QMainWindow {
    // The pointers own nothing: the controls are children of the client widget and go when the
    // window is destroyed. They start null, so a member the builder did not fill is caught by a
    // test.
    QWidget* ground = nullptr;
    ClassicLabel* title = nullptr;
    ClassicLabel* note = nullptr;
    // Each element has a row of its own, bound with its index.
    std::array<ClassicLabel*, 2> rules{};
    ClickablePicture* icon = nullptr;
    QLineEdit* box = nullptr;
    QPushButton* ok = nullptr;
    QCheckBox* mark = nullptr;
    QPlainTextEdit* text = nullptr;
    QAction* open = nullptr;
    QAction* quit = nullptr;
};

using ControlTable::bind;
using Kind = ControlTable::Kind;
using Row = ControlTable::Row<Panel>;

// clang-format off
constexpr std::array kRows = std::to_array<Row>({
    {bind<&Panel::ground>, "ground", Kind::Area, {0, 0, 3000, 1500}},
    {bind<&Panel::title>, "title", Kind::Label, {150, 300, 1500, 300}, "Title", {"MS Sans Serif", 12, true, false, true}},
    {bind<&Panel::note>, "note", Kind::LeftLabel, {150, 600, 1500, 315}, "Note", {}, nullptr, "A note"},
    // Out of the array's order on purpose: the index picks the element.
    {bind<&Panel::rules, 1>, "rule2", Kind::Line, {300, 900, 1200, 3}},
    {bind<&Panel::rules, 0>, "rule1", Kind::Line, {300, 1050, 600, 2}},
    {bind<&Panel::icon>, "icon", Kind::Picture, {1800, 0, 450, 465}, nullptr, {}, ":/pictures/Picture2.svg", "Icon"},
    {bind<&Panel::box>, "box", Kind::TextBox, {150, 1200, 900, 285}, "typed"},
    {bind<&Panel::ok>, "ok", Kind::Button, {1200, 1200, 600, 300}, "&OK"},
    {bind<&Panel::mark>, "mark", Kind::CheckBox, {1950, 1200, 900, 255}, "Mark"},
    {bind<&Panel::text>, "text", Kind::TextEdit, {2100, 300, 750, 600}, "two\nlines", {"Times New Roman", 9}},
});

// A menu row has no kind and no geometry: the order of the rows is the order in the menu.
constexpr std::array kMenu = std::to_array<ControlTable::MenuRow<Panel>>({
    {bind<&Panel::open>, "open", "&Open"},
    {bind<&Panel::quit>, "quit", "E&xit"},
});

// What the compiler refuses: a member or a name twice, a kind the member cannot hold.
static_assert(ControlTable::wellFormed(kRows));
static_assert(ControlTable::wellFormed(kMenu));
// The names differ here, so the repeated member is what is tried: the second control would
// overwrite the pointer to the first.
static_assert(!ControlTable::wellFormed(std::to_array<Row>({
    {bind<&Panel::title>, "title", Kind::Label, {}},
    {bind<&Panel::title>, "other", Kind::Label, {}},
})));
// The other way round: the members differ and only the name repeats, which would make a search by
// object name ambiguous.
static_assert(!ControlTable::wellFormed(std::to_array<Row>({
    {bind<&Panel::title>, "same", Kind::Label, {}},
    {bind<&Panel::note>, "same", Kind::Label, {}},
})));
// A ClassicLabel pointer cannot hold a button, although name and member are fine on their own.
static_assert(!ControlTable::wellFormed(std::to_array<Row>({{bind<&Panel::title>, "title", Kind::Button, {}}})));
static_assert(!ControlTable::wellFormed(std::to_array<Row>({{bind<&Panel::box>, "box", Kind::Label, {}}})));
static_assert(!ControlTable::wellFormed(std::to_array<Row>({{bind<&Panel::icon>, "", Kind::Picture, {}}})));
// Menu rows go through the same check for repeats as control rows.
static_assert(!ControlTable::wellFormed(std::to_array<ControlTable::MenuRow<Panel>>({
    {bind<&Panel::open>, "open", "&Open"},
    {bind<&Panel::open>, "again", "&Again"},
})));
// clang-format on

QString captionOf(const QWidget* control) {
    // The cast accepts derived classes, so this branch also reads a ClassicLabel.
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    // Covers both the push button and the check box. The text comes back with its ampersand, so
    // "&OK" is expected as written.
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText();
    // A plain widget such as the ground has no caption, which matches the default caption of a
    // data row.
    return QString();
}

// Expected places go through the same conversion as the program's. At 96 dpi a pixel is 15 twips,
// so 3000 by 1500 becomes 200 by 100.
QRect px(int left, int top, int width, int height) {
    return Twips::rect(left, top, width, height);
}

} // namespace

class TestControlTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The font is set on the window so that a row without a face has something definite to
    // inherit; the font test compares the note with it.
    void init() {
        m_panel = std::make_unique<Panel>();
        m_panel->setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        m_client = new QWidget(m_panel.get());
        // The window takes ownership of the client here, so m_client is only borrowed.
        m_panel->setCentralWidget(m_client);
        ControlTable::build(*m_panel, m_client, kRows);
    }
    // Takes the client and all the controls along. m_client then points at nothing until the next
    // init() sets it.
    void cleanup() { m_panel.reset(); }

    // Each row becomes a control of its kind, named, captioned and placed as it says,
    // in the member the row names.
    void controlsAsTheTableSays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("accessibleName");
        // The name serves twice, as the tag of the data row and as the key that finds the member
        // in the test.
        const auto row = [](const char* name, const char* type, QRect at, const char* caption = "",
                            const char* accessible = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(type) << at
                                << QString::fromLatin1(caption) << QString::fromLatin1(accessible);
        };
        row("ground", "QWidget", px(0, 0, 3000, 1500));
        row("title", "ClassicLabel", px(150, 300, 1500, 300), "Title");
        row("note", "ClassicLabel", px(150, 600, 1500, 315), "Note", "A note");
        // A rule: a pixel above its line, a pixel longer, as many pixels thick as it says.
        row("rule2", "ClassicLabel", QRect(Twips::toPx(300), Twips::toPx(900) - 1, Twips::toPx(1200) + 1, 3));
        // The last number of a rule's row is already in pixels and is not converted. At 96 dpi
        // this one is at 20, 70 - 1 = 69, is 40 + 1 = 41 wide and 2 thick.
        row("rule1", "ClassicLabel", QRect(Twips::toPx(300), Twips::toPx(1050) - 1, Twips::toPx(600) + 1, 2));
        row("icon", "ClickablePicture", px(1800, 0, 450, 465), "", "Icon");
        row("box", "QLineEdit", px(150, 1200, 900, 285), "typed");
        row("ok", "QPushButton", px(1200, 1200, 600, 300), "&OK");
        row("mark", "QCheckBox", px(1950, 1200, 900, 255), "Mark");
        row("text", "QPlainTextEdit", px(2100, 300, 750, 600), "two\nlines");
    }

    void controlsAsTheTableSays() {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, accessibleName);
        const Panel& p = *m_panel;
        // Looked up through the members, not with findChild, so a control stored in the wrong
        // member shows up as a wrong object name. rule1 must be element 0 although its row comes
        // second.
        const QHash<QString, QWidget*> members{
            {"ground", p.ground}, {"title", p.title}, {"note", p.note}, {"rule1", p.rules[0]}, {"rule2", p.rules[1]},
            {"icon", p.icon},     {"box", p.box},     {"ok", p.ok},     {"mark", p.mark},      {"text", p.text},
        };
        // An unknown name and an unfilled member both give null, which must stop the test before
        // the pointer is used.
        QWidget* control = members.value(name);
        QVERIFY(control);
        QCOMPARE(control->objectName(), name);
        QCOMPARE(control->parentWidget(), m_client);
        // The exact class is compared: a plain QLabel in place of a ClassicLabel would fail.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), type);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(captionOf(control), caption);
        QCOMPARE(control->accessibleName(), accessibleName);
    }

    // The rows are made in order, so a later one lies over an earlier one.
    void stackingFollowsTheRows() {
        QStringList names;
        // Qt keeps child widgets in stacking order, the lowest first. The whole list is compared,
        // so an extra child fails too.
        for (const QObject* child : m_client->children())
            names << child->objectName();
        QCOMPARE(names,
                 QStringList({"ground", "title", "note", "rule2", "rule1", "icon", "box", "ok", "mark", "text"}));
    }

    void picturesFontsAndAlignment() {
        QVERIFY(m_panel->icon->hasPicture());
        const QFont title = m_panel->title->font();
        // QFont gives back the family asked for, not the one found, so this holds on a machine
        // without that font.
        QCOMPARE(title.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(title.pointSizeF(), 12.0);
        QVERIFY(title.bold() && title.underline() && !title.italic());
        QCOMPARE(m_panel->text->font().family(), QStringLiteral("Times New Roman"));
        QVERIFY(!m_panel->text->font().bold());
        // No face in the row: the window's font.
        QCOMPARE(m_panel->note->font(), m_panel->font());
        // The two label kinds differ only across: LeftLabel starts at the left, Label is centred,
        // and both start at the top.
        QCOMPARE(m_panel->note->alignment(), Qt::AlignTop | Qt::AlignLeft);
        QCOMPARE(m_panel->title->alignment(), Qt::AlignTop | Qt::AlignHCenter);
    }

    // A control moved or grown since goes back to its row, a rule included.
    void placePutsEveryControlBack() {
        const QRect title = m_panel->title->geometry();
        const QRect rule = m_panel->rules[1]->geometry();
        m_panel->title->setGeometry(1, 2, 3, 4);
        // A rule needs its own adjustment again: at 96 dpi rule2 goes back to y = 59, not to the
        // plain 60.
        m_panel->rules[1]->move(90, 90);
        m_panel->box->resize(5, 5);
        ControlTable::place(*m_panel, kRows);
        QCOMPARE(m_panel->title->geometry(), title);
        QCOMPARE(m_panel->rules[1]->geometry(), rule);
        QCOMPARE(m_panel->box->geometry(), px(150, 1200, 900, 285));
    }

    void menuItemsInOrder() {
        QMenu* menu = m_panel->menuBar()->addMenu(QStringLiteral("&File"));
        ControlTable::build(*m_panel, menu, kMenu);
        // Compares the actions themselves, so this checks their number, their order and the
        // members they were stored in.
        QCOMPARE(menu->actions(), QList<QAction*>({m_panel->open, m_panel->quit}));
        QCOMPARE(m_panel->open->objectName(), QStringLiteral("open"));
        QCOMPARE(m_panel->open->text(), QStringLiteral("&Open"));
        QCOMPARE(m_panel->quit->objectName(), QStringLiteral("quit"));
        QCOMPARE(m_panel->quit->text(), QStringLiteral("E&xit"));
    }

    // The window keeps its drawn size unless the help label, grown to the longest text
    // from where it stands, would run past the bottom; then it is just tall enough.
    void windowFitsTheTallestHelp_data() {
        QTest::addColumn<QString>("longest");
        QTest::addColumn<bool>("grows");
        QTest::newRow("every text fits") << QStringLiteral("Short.") << false;
        QTest::newRow("a long text") << QStringLiteral(
                                            "A help text long enough to wrap over many lines of a label this "
                                            "narrow, so the label grows well past the window's foot, "
                                            "which must then move down with it to show it whole.")
                                     << true;
    }

    void windowFitsTheTallestHelp() {
        QFETCH(QString, longest);
        QFETCH(bool, grows);
        m_panel->menuBar()->addMenu(QStringLiteral("&File"));
        // The label's top is 100 below the client's top, and its width of 120 decides where the
        // text wraps.
        m_panel->note->setGeometry(10, 100, 120, 20);
        HoverHelp help(m_panel->note, m_panel.get());
        help.add(m_panel->title, QStringLiteral("Short."));
        help.add(m_panel->box, longest);
        // The window is never shown here, so the menu bar's height is taken from its size hint.
        const int menu = m_panel->menuBar()->sizeHint().height();
        // The drawn height includes the menu bar and leaves 150 for the client.
        const QSize drawn(300, menu + 150);
        const int margin = 8;

        const int below = help.fitWindow(m_panel.get(), drawn, margin);

        // With the label at 100 and a margin of 8, a help text up to 150 - 100 - 8 = 42 pixels
        // high still fits.
        const int needed = menu + 100 + help.heightFor(longest) + margin;
        // Guards the data: should the font make the long text fit, or the short one not, the test
        // fails here instead of trying the wrong case.
        QCOMPARE(needed > drawn.height(), grows);
        const int height = grows ? needed : drawn.height();
        // Minimum and maximum are equal, so the user cannot resize the window.
        QCOMPARE(m_panel->minimumSize(), QSize(300, height));
        QCOMPARE(m_panel->maximumSize(), QSize(300, height));
        // The value returned is the height left under the menu bar, 150 when nothing grows.
        QCOMPARE(below, height - menu);
    }

private:
    std::unique_ptr<Panel> m_panel;
    QWidget* m_client = nullptr;
};

// The class is declared in a .cpp, so its moc output has to be included after it, below.
QTEST_MAIN(TestControlTable)
#include "tst_control_table.moc"
