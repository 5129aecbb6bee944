#include "clock/Form1.h"
#include "core/TimeLog.h"
#include "tests/support/AccessibleEvents.h"
#include "tests/support/WindowTest.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/HoverHelp.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cmath>

// The clock as a screen reader and a keyboard user meet it: each card says whose it
// is and whether they are on the clock, its number box is named after it, a punch is
// announced, free cards are out of the way, and the focus mark can be seen.

namespace {

const QString kCardHelp = QStringLiteral(
    "These are the time cards of the user. Click the number box next to the user to punch them in or out.");

QAccessibleInterface* nodeOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

bool relatedAs(QWidget* from, QWidget* to, QAccessible::Relation relation) {
    for (const auto& [other, how] : nodeOf(from)->relations(relation)) {
        if (other && other->object() == to && how == relation)
            return true;
    }
    return false;
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(QColor c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Flags = QList<int>; // cards whose stored flag is "1"

} // namespace

class TestClockAccessibility : public WindowTest {
    Q_OBJECT

private:
    std::unique_ptr<Form1> form;

    void openWith(const QStringList& names, const Flags& onClock = {}) {
        writeRoster(names);
        for (int n : onClock)
            t.settings.set(QStringLiteral("Employees"), clockFlagKey(n), QStringLiteral("1"));
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void clickNumber(int card) { click(form->numberBox(card)); }

protected:
    // A window of its own for each test: the offscreen platform makes a window active
    // only the first time it is shown, and the keyboard needs an active one.
    void setUp() override {
        QFile::remove(kTimeLogName);
        form = std::make_unique<Form1>(t.services, roster, navigator);
        setWindow(form.get());
    }
    void tearDown() override {
        form.reset();
        QDir().rmdir(kTimeLogName);
    }

private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ClassicFonts::install();
    }

    void eachCardSaysWhoseItIs_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Flags>("onClock");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("state"); // the card's description begins with it
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("free");
        QTest::newRow("off the clock") << QStringList{"Ann"} << Flags{} << 1 << "Punch card 1, Ann"
                                       << "Ann, off the clock" << false << false;
        QTest::newRow("on the clock") << QStringList{"Ann", "Bob"} << Flags{2} << 2 << "Punch card 2, Bob"
                                      << "Bob, on the clock" << true << false;
        QTest::newRow("card 10") << QStringList{"", "", "", "", "", "", "", "", "", "Zed"} << Flags{10} << 10
                                 << "Punch card 10, Zed"
                                 << "Zed, on the clock" << true << false;
        QTest::newRow("free card") << QStringList{"Ann"} << Flags{} << 3 << "Punch card 3, free card"
                                   << "Card 3, free card" << false << true;
        QTest::newRow("a flag on a free card") << QStringList{} << Flags{4} << 4 << "Punch card 4, free card"
                                               << "Card 4, free card" << false << true;
    }

    // The card label carries the state before its hover text, and is checked while on the
    // clock; the number box is named after it, labelled by it, and a free card's box is
    // unavailable and out of the Tab order.
    void eachCardSaysWhoseItIs() {
        QFETCH(QStringList, names);
        QFETCH(Flags, onClock);
        QFETCH(int, card);
        QFETCH(QString, boxName);
        QFETCH(QString, state);
        QFETCH(bool, checked);
        QFETCH(bool, free);
        openWith(names, onClock);
        ClassicLabel* label = form->cardLabel(card);
        ClassicLabel* box = form->numberBox(card);

        QAccessibleInterface* labelNode = nodeOf(label);
        QCOMPARE(labelNode->text(QAccessible::Description), state + QStringLiteral(". ") + kCardHelp);
        QCOMPARE(labelNode->text(QAccessible::Name), label->text());
        QCOMPARE(labelNode->role(), QAccessible::StaticText);
        QVERIFY(labelNode->state().checkable);
        QCOMPARE(bool(labelNode->state().checked), checked);

        QAccessibleInterface* boxNode = nodeOf(box);
        QCOMPARE(boxNode->text(QAccessible::Name), boxName);
        QCOMPARE(boxNode->text(QAccessible::Description), state);
        QCOMPARE(boxNode->role(), QAccessible::Button);
        QCOMPARE(bool(boxNode->state().disabled), free);
        QCOMPARE(bool(boxNode->state().focusable), !free);
        QCOMPARE(box->focusPolicy(), free ? Qt::NoFocus : Qt::TabFocus);
        QVERIFY(relatedAs(box, label, QAccessible::Label));
        QVERIFY(relatedAs(label, box, QAccessible::Labelled));
        QVERIFY(!relatedAs(box, form->cardLabel(card % 10 + 1), QAccessible::Label));
        // Nothing of it shows: the box looks as every box does.
        QVERIFY(box->isEnabled());
        QCOMPARE(box->text(), QString::number(card));
    }

    void reminderIsAStatus() {
        openWith({QStringLiteral("Ann")}, {1});
        QAccessibleInterface* node = nodeOf(child<QWidget>("Label15"));
        QCOMPARE(node->role(), QAccessible::StatusBar);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Name in Red means ON the clock!"));
    }

    void punchIsAnnounced_data() {
        QTest::addColumn<Flags>("onClock");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("reminderAppears");
        QTest::newRow("in") << Flags{} << "Ann, on the clock" << true;
        QTest::newRow("out") << Flags{1} << "Ann, off the clock" << false;
    }

    // Once the line is in the log the card says the new state, and the events a screen
    // reader speaks go out: description and checked state of the card, description of
    // its box, and the reminder showing when it comes up.
    void punchIsAnnounced() {
        QFETCH(Flags, onClock);
        QFETCH(QString, after);
        QFETCH(bool, reminderAppears);
        openWith({QStringLiteral("Ann"), QStringLiteral("Bob")}, onClock);
        ClassicLabel* label = form->cardLabel(1);
        ClassicLabel* box = form->numberBox(1);
        QWidget* reminder = child<QWidget>("Label15");
        AccessibleEvents heard;
        QAccessibleInterface* labelNode = nodeOf(label);
        QByteArray logAtAnnouncement = "<not announced>";
        heard.onEvent = [&](const AccessibleEvents::Event& e) {
            if (e.object == label && e.type == QAccessible::DescriptionChanged) {
                QFile log(kTimeLogName);
                logAtAnnouncement = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray("<no log>");
            }
        };
        clickNumber(1);

        QVERIFY2(logAtAnnouncement.startsWith("Ann >> Clocked"), logAtAnnouncement.constData());
        QCOMPARE(labelNode->text(QAccessible::Description), after + QStringLiteral(". ") + kCardHelp);
        QCOMPARE(bool(labelNode->state().checked), onClock.isEmpty());
        const QList<QAccessible::Event> card = heard.of(label);
        QCOMPARE(card.count(QAccessible::DescriptionChanged), 1);
        QCOMPARE(heard.stateChangesOf(label).size(), 1);
        QVERIFY(heard.stateChangesOf(label).first().checked);
        QCOMPARE(heard.of(box).count(QAccessible::DescriptionChanged), 1);
        QCOMPARE(nodeOf(box)->text(QAccessible::Description), after);
        QCOMPARE(heard.of(reminder).contains(QAccessible::ObjectShow), reminderAppears);
        // Card 2 was not punched and said nothing.
        QVERIFY(!heard.of(form->cardLabel(2)).contains(QAccessible::DescriptionChanged));
        QVERIFY(heard.stateChangesOf(form->cardLabel(2)).isEmpty());
    }

    // A punch the log refused is undone on screen and is not announced as done; the box
    // that says so speaks for itself.
    void refusedPunchIsNotAnnounced() {
        openWith({QStringLiteral("Ann")});
        QVERIFY(QDir().mkdir(kTimeLogName));
        t.dialogs.answers << Answer::Ok;
        AccessibleEvents heard;
        clickNumber(1);
        QCOMPARE(t.dialogs.boxes.size(), 1);
        QAccessibleInterface* labelNode = nodeOf(form->cardLabel(1));
        QCOMPARE(labelNode->text(QAccessible::Description), QStringLiteral("Ann, off the clock. ") + kCardHelp);
        QVERIFY(!labelNode->state().checked);
        QVERIFY(!heard.of(form->cardLabel(1)).contains(QAccessible::DescriptionChanged));
        QVERIFY(heard.stateChangesOf(form->cardLabel(1)).isEmpty());
    }

    // The console added Dee on card 2 and took Ann off card 1: the window opened anew
    // renames both boxes, and each change of availability is announced.
    void rosterChangesRenameTheBoxes() {
        openWith({QStringLiteral("Ann")});
        form->close();
        writeRoster({QString(), QStringLiteral("Dee")});
        AccessibleEvents heard;
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        ClassicLabel* box1 = form->numberBox(1);
        ClassicLabel* box2 = form->numberBox(2);
        QCOMPARE(nodeOf(box1)->text(QAccessible::Name), QStringLiteral("Punch card 1, free card"));
        QCOMPARE(nodeOf(box2)->text(QAccessible::Name), QStringLiteral("Punch card 2, Dee"));
        QVERIFY(heard.of(box1).contains(QAccessible::NameChanged));
        QVERIFY(heard.of(box2).contains(QAccessible::NameChanged));
        QCOMPARE(heard.stateChangesOf(box1).size(), 1);
        QVERIFY(heard.stateChangesOf(box1).first().disabled);
        QVERIFY(nodeOf(box1)->state().disabled);
        QCOMPARE(heard.stateChangesOf(box2).size(), 1);
        QVERIFY(!nodeOf(box2)->state().disabled);
        // Card 3 stayed free: nothing to say.
        QVERIFY(heard.stateChangesOf(form->numberBox(3)).isEmpty());
    }

    // Tab passes the free cards by; a click on one still does nothing. A box that held the
    // keyboard when its card became free gives it back to the face.
    void freeCardsAreSkipped() {
        openWith({QStringLiteral("Ann"), QString(), QStringLiteral("Cy")});
        QStringList order;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
            order << form->focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"numb1", "numb3", "Picture2", "Picture8"}));
        clickNumber(2);
        QVERIFY(!QFile::exists(kTimeLogName));
        QVERIFY(t.sound.played.isEmpty());

        form->numberBox(3)->setFocus(Qt::TabFocusReason);
        form->close();
        writeRoster({QStringLiteral("Ann")});
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->focusWidget(), form->clientArea());
    }

    void focusMarkStandsOut_data() {
        QTest::addColumn<int>("card");
        QTest::newRow("numb1") << 1;
        QTest::newRow("numb10") << 10; // two digits, the widest text
    }

    // The mark on a number box reached by Tab: inside the box (nothing moves), a dark ring
    // two pixels in that stands at least 3:1 against the face it covers and against the
    // light ring beside it, and the digits left as they were.
    void focusMarkStandsOut() {
        QFETCH(int, card);
        QStringList names(10, QStringLiteral("Someone"));
        openWith(names);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        ClassicLabel* box = form->numberBox(card);
        const QRect place = box->geometry();
        QWidget* face = form->clientArea();
        const QImage before = face->grab(place).toImage();
        for (int i = 0; i < card && form->focusWidget() != box; ++i)
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->geometry(), place);
        const QImage after = face->grab(place).toImage();
        QCOMPARE(after.size(), before.size());

        const QRect dark = QRect(QPoint(0, 0), after.size()).adjusted(2, 2, -2, -2);
        const QRect light = QRect(QPoint(0, 0), after.size()).adjusted(1, 1, -1, -1);
        const auto onRing = [](const QRect& ring, int x, int y) {
            return ring.contains(x, y) &&
                   (x == ring.left() || x == ring.right() || y == ring.top() || y == ring.bottom());
        };
        double weakest = 1e9;
        int changed = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const QColor was = before.pixelColor(x, y);
                const QColor is = after.pixelColor(x, y);
                if (was != is) {
                    ++changed;
                    QVERIFY2(onRing(dark, x, y) || onRing(light, x, y),
                             qPrintable(QStringLiteral("the mark reaches (%1, %2)").arg(x).arg(y)));
                }
                if (!onRing(dark, x, y))
                    continue;
                weakest = std::min(weakest, contrast(is, was));
                // The light ring next to it, outwards.
                const int ox = x == dark.left() ? x - 1 : x == dark.right() ? x + 1 : x;
                const int oy = y == dark.top() ? y - 1 : y == dark.bottom() ? y + 1 : y;
                weakest = std::min(weakest, contrast(is, after.pixelColor(ox, oy)));
            }
        }
        QVERIFY(changed > 0);
        QVERIFY2(weakest >= 3.0, qPrintable(QStringLiteral("the mark stands only %1:1 out").arg(weakest)));
    }

    // With help on, the control the keyboard reaches shows its help as the pointer would;
    // a control without a text leaves the last one standing.
    void keyboardFocusShowsHelp() {
        openWith({QStringLiteral("Ann")});
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* help = child<ClassicLabel>("helplabel");
        const HoverHelp* hover = form->findChild<HoverHelp*>();
        QVERIFY(hover);
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab); // numb1
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab); // Picture2, help still off
        QVERIFY(!help->isVisible());
        QCOMPARE(help->text(), QString());
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab); // the help icon
        QTest::keyClick(form->focusWidget(), Qt::Key_Space);
        QVERIFY(form->helpOn());
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QCOMPARE(form->focusWidget()->objectName(), QStringLiteral("Picture3"));
        QVERIFY(help->isVisible());
        QCOMPARE(help->text(), hover->textFor(child<QWidget>("Picture3")));
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab); // the face: no text of its own
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab); // numb1: none either
        QCOMPARE(help->text(), hover->textFor(child<QWidget>("Picture3")));
        QTest::keyClick(form->focusWidget(), Qt::Key_Backtab); // the face again
        QTest::keyClick(form->focusWidget(), Qt::Key_Backtab); // back to Picture3
        QTest::keyClick(form->focusWidget(), Qt::Key_Backtab); // the help icon
        QCOMPARE(help->text(), hover->textFor(child<QWidget>("Picture8")));
        QTest::keyClick(form->focusWidget(), Qt::Key_Backtab); // Master Control
        QCOMPARE(help->text(), hover->textFor(child<QWidget>("Picture2")));
        QTest::keyClick(form->focusWidget(), Qt::Key_Backtab); // numb1: the text stays
        QCOMPARE(help->text(), hover->textFor(child<QWidget>("Picture2")));
        QCOMPARE(t.sound.played, QStringList{QStringLiteral("sparkhit.wav")});
    }
};

QTEST_MAIN(TestClockAccessibility)
#include "tst_clock_accessibility.moc"
