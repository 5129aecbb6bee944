/*
 * Runs the clock window against roster files, stored clock flags and a settable clock, and checks
 * what it shows on opening, where its controls stand and overlap, its hover help and its ticking
 * displays. One Form1 is built in initTestCase and reused. A test therefore writes its files and
 * flags first, then calls openFresh, because the window reads them while opening. setUp removes
 * old roster files and tearDown hides the window. Pointer moves are sent to the window as a whole,
 * so hovering and pointer changes follow the same path as for a user.
 */
#include "clock/CardLayout.h"
#include "clock/Form1.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/TestServices.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/Twips.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Cards are numbered 1 to 10, one file each. Removing a file that is not there merely returns
// false, so no check is needed first.
void removeRosterFiles() {
    for (int n = 1; n <= 10; ++n)
        QFile::remove(rosterFileName(n));
}

const QColor kBlack{0, 0, 0};

using Files = QList<QPair<int, QByteArray>>; // card, roster file bytes
using Flags = QList<QPair<int, QString>>;    // card, stored flag

} // namespace

class TestForm1 : public WindowTest {
    Q_OBJECT

private:
    std::unique_ptr<Form1> form;

    // A point of the client area, in twips, as the window sees it.
    QPoint at(int leftTwips, int topTwips) const {
        // The client area has its own origin inside the window, while mouse events are sent in
        // window coordinates, so a point must be mapped before use.
        return form->clientArea()->mapTo(form.get(), QPoint(Twips::toPx(leftTwips), Twips::toPx(topTwips)));
    }
    void openFresh() {
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

protected:
    // A roster file left by an earlier test would put a name on a card that the next test expects
    // to be free.
    void setUp() override { removeRosterFiles(); }

    void tearDown() override { form->hide(); }

private Q_SLOTS:
    void initTestCase() {
        // The clock test expects texts such as "9:05:07 AM" and "Saturday, March 14, 1998", so the
        // locale is fixed instead of taken from the machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ClassicFonts::install();
        form = std::make_unique<Form1>(t.services, roster, navigator);
        setWindow(form.get());
    }

    // Letter n - 1 of the colours string belongs to card n: "gbbbbbbbbg" makes cards 1 and 10
    // green and the others black. Green is a named card off the clock, red a named card on it,
    // black a card without a roster file.
    void startUpShowsTheCards_data() {
        QTest::addColumn<Files>("files");
        QTest::addColumn<Flags>("flags");
        QTest::addColumn<QStringList>("captions"); // ten captions
        QTest::addColumn<QString>("colours");      // ten letters: b black, g green, r red
        QTest::addColumn<bool>("reminder");

        const QStringList free{"Card 1", "Card 2", "Card 3", "Card 4", "Card 5",
                               "Card 6", "Card 7", "Card 8", "Card 9", "Card 10"};
        QTest::newRow("no files") << Files{} << Flags{} << free << "bbbbbbbbbb" << false;

        // The list counts from 0 and the cards from 1, so named[9] is the caption of card 10.
        QStringList named = free;
        named[0] = "Ann";
        named[9] = "Bob";
        QTest::newRow("names are green") << Files{{1, "Ann\r\n"}, {10, "Bob\r\n"}} << Flags{} << named << "gbbbbbbbbg"
                                         << false;

        QStringList red = free;
        red[2] = "Cy";
        QTest::newRow("card on the clock is red, with the reminder")
            << Files{{3, "Cy\r\n"}} << Flags{{3, "1"}} << red << "bbrbbbbbbb" << true;

        // Without a roster file the flag counts for nothing: no red card and no reminder.
        QTest::newRow("flag on a free card shows nothing")
            << Files{} << Flags{{3, "1"}} << free << "bbbbbbbbbb" << false;

        // Only the exact value "1" puts a card on the clock. Anything else, such as "yes", leaves
        // the name green.
        QStringList odd = free;
        odd[1] = "Di";
        QTest::newRow("a flag other than 1 is off the clock")
            << Files{{2, "Di\r\n"}} << Flags{{2, "yes"}} << odd << "bgbbbbbbbb" << false;

        // An empty file is not the same as a missing one. Card 5 gets a blank caption in green
        // instead of "Card 5" in black, and its flag of "1" neither turns it red nor brings up the
        // reminder.
        QStringList empty = free;
        empty[4] = "";
        QTest::newRow("zero-byte roster file: blank and free")
            << Files{{5, ""}} << Flags{{5, "1"}} << empty << "bbbbgbbbbb" << false;
    }

    void startUpShowsTheCards() {
        QFETCH(Files, files);
        QFETCH(Flags, flags);
        QFETCH(QStringList, captions);
        QFETCH(QString, colours);
        QFETCH(bool, reminder);
        // Files and flags must both be in place before openFresh, since the cards are set up
        // during opening.
        for (const auto& [card, bytes] : files)
            writeFile(rosterFileName(card), bytes);
        for (const auto& [card, value] : flags)
            t.settings.set(QStringLiteral("Employees"), clockFlagKey(card), value);

        openFresh();
        for (int n = 1; n <= 10; ++n) {
            ClassicLabel* card = form->cardLabel(n);
            QCOMPARE(card->text(), captions[n - 1]);
            const QColor expected = colours[n - 1] == 'g'   ? Form1::kGreen
                                    : colours[n - 1] == 'r' ? Form1::kRed
                                                            : kBlack;
            QCOMPARE(card->textColour(), expected);
            // Only the size is compared here, so the rectangle's position of 0, 0 does not matter.
            // The card must keep its drawn size whatever its caption.
            QCOMPARE(card->size(), Twips::rect(0, 0, 1305, 384).size());
        }
        QCOMPARE(child<ClassicLabel>("Label15")->isVisible(), reminder);
        QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel"));
        QVERIFY(!form->helpOn());
        QVERIFY(!child<QWidget>("helplabel")->isVisible());
        // hid_vek and hid_vek2 exist from the start but must stay out of sight when the window
        // opens.
        QVERIFY(!child<QWidget>("hid_vek")->isVisible());
        QVERIFY(!child<QWidget>("hid_vek2")->isVisible());
        QVERIFY(t.settings.writes.isEmpty()); // opening never writes the store
    }

    // A crash after a punch's log line and before its flag save: the card comes up as
    // the log says and the store is put right at once.
    void startUpFollowsTheLogsLastPunch() {
        writeFile(rosterFileName(2), "Bob\r\n");
        // The log says that Bob clocked in while no flag is stored for card 2, so the two disagree
        // and the log has to win.
        writeFile(QStringLiteral("time1.dat"), "Bob >> Clocked in at  9:05:07 AM On ->    3/14/98\r\n\r\n");
        openFresh();
        // The log is removed before the first check, because a failing check leaves the test at
        // once and would leave the file behind for later tests.
        QFile::remove(QStringLiteral("time1.dat"));
        QCOMPARE(form->cardLabel(2)->textColour(), Form1::kRed);
        QVERIFY(child<ClassicLabel>("Label15")->isVisible());
        // The correction is saved exactly once.
        QCOMPARE(t.settings.saves, 1);
        QCOMPARE(t.settings.value(QStringLiteral("Employees"), clockFlagKey(2)), QStringLiteral("1"));
    }

    void controlsStandWhereTheyWereDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Picture2") << "Picture2" << QRect(645, 0, 885, 915);
        QTest::newRow("Picture8") << "Picture8" << QRect(4320, -45, 780, 945);
        QTest::newRow("Picture3") << "Picture3" << QRect(8520, 150, 510, 510);
        QTest::newRow("Picture1") << "Picture1" << QRect(1080, 3120, 2535, 375);
        QTest::newRow("Timecards") << "Timecards" << QRect(3720, 1200, 1215, 375);
        QTest::newRow("lbldate") << "lbldate" << QRect(360, 1680, 4095, 975);
        QTest::newRow("lblTime") << "lblTime" << QRect(1200, 1080, 2415, 495);
        QTest::newRow("hid_vek2") << "hid_vek2" << QRect(3030, 3360, 1500, 2325);
        QTest::newRow("hid_vek") << "hid_vek" << QRect(3030, 3390, 1500, 2280);
        QTest::newRow("Label15") << "Label15" << QRect(5520, 0, 1545, 735);
        QTest::newRow("onhelp") << "onhelp" << QRect(120, 4815, 9240, 1740);
        QTest::newRow("Label14") << "Label14" << QRect(9330, 870, 270, 5655);
        QTest::newRow("Label13") << "Label13" << QRect(-45, 870, 270, 5640);
        QTest::newRow("Label12") << "Label12" << QRect(-255, -75, 10080, 990);
        // Number boxes and cards take their places from CardLayout, but their sizes are written
        // out here, so a changed size is noticed. The arrays count from 0, hence n - 1.
        for (int n = 1; n <= 10; ++n) {
            const auto box = CardLayout::kNumberBox[n - 1];
            const auto card = CardLayout::kCardStart[n - 1];
            QTest::addRow("numb%d", n) << QStringLiteral("numb%1").arg(n) << QRect(box.left, box.top, 270, 255);
            QTest::addRow("Label%d", n) << QStringLiteral("Label%1").arg(n) << QRect(card.left, card.top, 1305, 384);
        }
    }

    void controlsStandWhereTheyWereDrawn() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        openFresh();
        QWidget* w = form->findChild<QWidget*>(name);
        QVERIFY(w);
        // The drawn positions are relative to the client area, so a control with another parent
        // could have matching numbers and still stand elsewhere.
        QCOMPARE(w->parentWidget(), form->clientArea());
        QCOMPARE(w->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    }

    void looksAsDrawn() {
        openFresh();
        auto* date = child<ClassicLabel>("lbldate");
        auto* time = child<ClassicLabel>("lblTime");
        QCOMPARE(date->textColour(), QColor(192, 0, 0));
        QCOMPARE(time->textColour(), QColor(255, 0, 0));
        QCOMPARE(date->font().pointSizeF(), 18.0);
        QVERIFY(date->font().bold() && date->isBordered() && time->isBordered());
        QVERIFY(form->cardLabel(1)->font().underline());
        auto* reminder = child<ClassicLabel>("Label15");
        QCOMPARE(reminder->text(), QStringLiteral("Name in Red means ON the clock!"));
        QCOMPARE(reminder->textColour(), QColor(255, 255, 255));
        QCOMPARE(reminder->fill(), QColor(255, 0, 0));
        for (const char* grey : {"Label12", "Label13", "Label14", "onhelp"})
            QCOMPARE(child<ClassicLabel>(grey)->fill(), QColor(192, 192, 192));
        QCOMPARE(child<ClassicLabel>("Timecards")->text(), QStringLiteral("Time cards"));
        for (int n = 1; n <= 10; ++n) {
            QCOMPARE(form->numberBox(n)->text(), QString::number(n));
            QVERIFY(form->numberBox(n)->isBordered());
            // The rules are numbered five above their cards: Line6 goes with card 1 and Line15
            // with card 10.
            auto* rule = child<ClassicLabel>(qPrintable(QStringLiteral("Line%1").arg(n + 5)));
            QCOMPARE(rule->fill(), QColor(128, 0, 0));
            QCOMPARE(rule->height(), 3);
        }
        // On failure QVERIFY2 prints the name of the picture, which the loop would otherwise hide.
        for (const char* picture : {"Picture2", "Picture3", "Picture8", "hid_vek", "hid_vek2"})
            QVERIFY2(child<ClickablePicture>(picture)->hasPicture(), picture);
        QCOMPARE(child<ClickablePicture>("Picture1")->border(), ClickablePicture::Border::Sunken);
    }

    // Controls are moved on top of each other on purpose, then the one in front is looked up. The
    // stacking order decides whether a moving card slides behind the slot bar and the date.
    void frontToBack() {
        openFresh();
        // childAt returns the topmost visible child, so the hidden pictures do not get in the way
        // of the lookups.
        QWidget* client = form->clientArea();
        // The control drawn on top at a point given in twips.
        const auto topAt = [client](QPoint twipsPoint) {
            return client->childAt(QPoint(Twips::toPx(twipsPoint.x()), Twips::toPx(twipsPoint.y())));
        };
        // A card in the slot is behind the slot bar; a card on its way behind the date.
        QWidget* card = form->cardLabel(1);
        // At 1305 by 384 twips the card now covers 1035 to 2340 across and 3090 to 3474 down. The
        // point 1500, 3300 is therefore inside both the card and Picture1, and only the stacking
        // order decides.
        Twips::move(card, 1035, 3090);
        QCOMPARE(topAt({1500, 3300}), child<QWidget>("Picture1"));
        // The card now reaches from 1000 to 2305 across and from 1900 to 2284 down, wholly within
        // lbldate, so the date has to hide it.
        Twips::move(card, 1000, 1900);
        QCOMPARE(topAt({1500, 2000}), child<QWidget>("lbldate"));
        // The icons over the top band; the higher number box over the lower.
        QCOMPARE(topAt({1000, 400}), child<QWidget>("Picture2"));
        // Box 9 is put where the point 7100, 4350 falls inside it. The check passes only if box 10
        // covers that point too and lies in front.
        Twips::move(form->numberBox(9), 7000, 4290);
        QCOMPARE(topAt({7100, 4350}), form->numberBox(10));
        // The higher card over the lower.
        Twips::move(form->cardLabel(2), 5445, 1275);
        QCOMPARE(topAt({6000, 1400}), form->cardLabel(2));
    }

    void windowIsFixedAndShowsTheLongestHelp() {
        openFresh();
        QCOMPARE(form->width(), Twips::toPx(9345));
        // The height is a lower limit and not an exact value, since the window may be taller to
        // make room for the longest help text.
        QVERIFY(form->height() >= Twips::toPx(5820));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

        // Every help text fits inside the window when shown.
        Picture8Click();
        auto* help = child<ClassicLabel>("helplabel");
        // Each control is hovered in turn and the help label measured again, as its height changes
        // with the text. Hidden controls and those whose centre lies outside the client area
        // cannot be hovered, and the help label itself is left out.
        for (QWidget* control : form->clientArea()->findChildren<QWidget*>()) {
            if (!control->isVisible() || control == help ||
                !form->clientArea()->rect().contains(control->geometry().center()))
                continue;
            QTest::mouseMove(handle(), centreOf(control));
            QVERIFY(help->geometry().bottom() < form->clientArea()->height());
            QVERIFY(help->isVisible());
        }
        // Without this the loop could pass with short texts only and prove nothing about the room
        // for long ones.
        QVERIFY(help->height() > Twips::toPx(585)); // the long texts did make it grow
        Picture8Click();
    }

    // No opening is needed, because the menu is there once the window has been built.
    void menuHasItsSixItems() {
        QMenu* file = form->findChild<QMenu*>(QStringLiteral("File1"));
        QVERIFY(file);
        QCOMPARE(file->title(), QStringLiteral("&File"));
        QStringList items;
        // Object name and caption are joined into one string, so a single comparison covers the
        // number of items, their order, their names and their shortcut letters. The ampersand
        // marks the letter: "E&xit" answers to X.
        for (QAction* a : file->actions())
            items << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(items, (QStringList{"Openit=&Master Control", "Helpme=&Help", "About=&About the Author",
                                     "setpass=&SetPass", "punchmanual=&Punch a Card", "exitme=E&xit"}));
    }

    void hoverHelp() {
        writeFile(rosterFileName(1), "Ann\r\n");
        openFresh();
        auto* help = child<ClassicLabel>("helplabel");
        const QString cardText = QStringLiteral("These are the time cards of the user. Click the number box next "
                                                "to the user to punch them in or out.");

        // Off: hovering shows nothing.
        QTest::mouseMove(handle(), centreOf(form->cardLabel(1)));
        QVERIFY(!help->isVisible());

        // The switch: pressed look and hourglass while the cue plays.
        bool pressedDuringCue = false;
        // The pressed look and the hourglass last only as long as the cue, so they are sampled
        // from inside the play call. By the time the click returns, both must be gone again.
        t.sound.onPlay = [&](const QString&) {
            pressedDuringCue = child<ClickablePicture>("Picture8")->border() == ClickablePicture::Border::Single &&
                               BusyPointer::isBusy();
        };
        Picture8Click();
        QVERIFY(pressedDuringCue);
        QCOMPARE(t.sound.played, QStringList{"sparkhit.wav"});
        QCOMPARE(child<ClickablePicture>("Picture8")->border(), ClickablePicture::Border::None);
        QVERIFY(!BusyPointer::isBusy());
        QVERIFY(form->helpOn());
        QVERIFY(help->isVisible());
        QCOMPARE(help->text(), QString()); // framed and empty until a first hover

        QTest::mouseMove(handle(), centreOf(form->cardLabel(2)));
        QTest::mouseMove(handle(), centreOf(form->cardLabel(1)));
        // Moving from one card straight to another keeps the same text, as the cards share it.
        QCOMPARE(help->text(), cardText);
        // A number box and the background have no text: the last one stays.
        QTest::mouseMove(handle(), centreOf(form->numberBox(1)));
        // This point is bare background: lbldate ends at 1680 + 975 = 2655 twips down and Picture1
        // begins at 3120, so 2900 lies between them.
        QTest::mouseMove(handle(), at(2000, 2900));
        QCOMPARE(help->text(), cardText);

        QTest::mouseMove(handle(), centreOf(child<QWidget>("lblTime")));
        QVERIFY(help->text().startsWith(QStringLiteral("This is the actual clock.")));
        QTest::mouseMove(handle(), centreOf(child<QWidget>("Picture3")));
        QCOMPARE(help->text(), QStringLiteral("This is the icon you click to exit the program."));

        // Off hides it; on again shows the last text. Reaching the icon to click it
        // hovers it, so its own text is the last one.
        const QString iconText = QStringLiteral("Remember, click here to turn the help menu off or on. Move your "
                                                "mouse over objects for help on that item.");
        Picture8Click();
        QVERIFY(!form->helpOn());
        QVERIFY(!help->isVisible());
        QCOMPARE(help->text(), iconText);
        // While help is off, hovering must not even change the hidden text, or switching it on
        // again would show the wrong one.
        QTest::mouseMove(handle(), centreOf(form->cardLabel(1)));
        QCOMPARE(help->text(), iconText);
        Picture8Click();
        QVERIFY(help->isVisible());
        QCOMPARE(help->text(), iconText);
        // The cue plays at every click of the switch, whether on or off: on, off, on makes three.
        QCOMPARE(t.sound.played.size(), 3);
    }

    void reminderHelpOnlyWhileVisible() {
        writeFile(rosterFileName(4), "Eve\r\n");
        // Card 4 needs both a name and a flag of "1" to bring up Label15; while that is hidden
        // there would be nothing to hover.
        t.settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_4"), QStringLiteral("1"));
        openFresh();
        Picture8Click();
        QTest::mouseMove(handle(), centreOf(child<QWidget>("Label15")));
        QCOMPARE(child<ClassicLabel>("helplabel")->text(),
                 QStringLiteral("This will remind you that there are people still on the clock."));
    }

    // Makes the window differ from its start state in several ways at once, with help on, a card
    // moved and the reminder up. It then closes the window, changes the stored data and checks
    // that opening puts everything back.
    void reopeningRunsTheStartUpAgain() {
        writeFile(rosterFileName(4), "Eve\r\n");
        t.settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_4"), QStringLiteral("1"));
        openFresh();
        Picture8Click();
        QVERIFY(form->helpOn());
        Twips::move(form->cardLabel(1), 5475, 1170); // where a punch would leave it
        QVERIFY(child<QWidget>("Label15")->isVisible());

        // The console took card 4 away and the flag went back to 0.
        form->close();
        QFile::remove(rosterFileName(4));
        // The file and the flag are changed while the window is closed, so the new look can only
        // come from the next opening.
        t.settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_4"), QStringLiteral("0"));
        openFresh();
        QCOMPARE(form->cardLabel(4)->text(), QStringLiteral("Card 4"));
        QCOMPARE(form->cardLabel(4)->textColour(), kBlack);
        QVERIFY(!child<QWidget>("Label15")->isVisible());
        QVERIFY(!form->helpOn());
        QVERIFY(!child<QWidget>("helplabel")->isVisible());
        QCOMPARE(child<ClassicLabel>("helplabel")->text(), QString());
        // Card 1 is back at its starting place. The rectangle has no size because only its corner
        // is wanted.
        QCOMPARE(form->cardLabel(1)->pos(), Twips::rect(5445, 1275, 0, 0).topLeft());

        // Bringing an open window forward is not an opening.
        Picture8Click();
        // Had this run the start-up steps, help would have been switched off, as it was by the
        // reopening above.
        form->bringForward();
        QVERIFY(form->helpOn());
    }

    void clockShowsAfterTheFirstTick() {
        t.clock.date = QDate(1998, 3, 14);
        openFresh();
        auto* time = child<ClassicLabel>("lblTime");
        auto* date = child<ClassicLabel>("lbldate");
        // Both displays stay empty until the first tick; the time is not filled in on opening.
        QCOMPARE(time->text(), QString());
        QCOMPARE(date->text(), QString());
        QTest::qWait(500);
        QCOMPARE(time->text(), QString()); // still blank within the first second
        // With the half second already waited, the first tick has about two seconds from opening
        // to arrive. This leaves slack for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(time->text(), QStringLiteral("9:05:07 AM"), 1500);
        QCOMPARE(date->text(), QStringLiteral("Saturday, March 14, 1998"));

        // The displays follow the clock and nothing else.
        t.clock.date = QDate(2026, 12, 31);
        // No events are handled between setting the date and the time, so a tick cannot see the
        // new date with the old time.
        t.clock.time = QTime(23, 59, 59);
        QTRY_COMPARE_WITH_TIMEOUT(time->text(), QStringLiteral("11:59:59 PM"), 1500);
        // The date can be compared without waiting, because it must change in the same tick as the
        // time just seen.
        QCOMPARE(date->text(), QStringLiteral("Thursday, December 31, 2026"));
        // Ticking only shows the time and must not touch the settings store.
        QVERIFY(t.settings.writes.isEmpty());
    }

    void backgroundRestoresTheArrow() {
        openFresh();
        // The pointer starts on a card, so the next move goes from one control to another without
        // being meant for the background.
        QTest::mouseMove(handle(), centreOf(form->cardLabel(1)));
        BusyPointer::busy();
        QTest::mouseMove(handle(), centreOf(form->cardLabel(2)));
        QVERIFY(BusyPointer::isBusy()); // over a control it stays
        // Only reaching the bare background brings the arrow back, so a busy pointer left over
        // from earlier work ends there.
        QTest::mouseMove(handle(), at(2000, 2900));
        QVERIFY(!BusyPointer::isBusy());
    }

private:
    // The click is sent to the window at the icon's centre and not to the icon itself, so the
    // pointer hovers over the icon on the way. hoverHelp relies on this: after a click the last
    // help text is the icon's own.
    void Picture8Click() {
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, centreOf(child<QWidget>("Picture8")));
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
