/*
 * Drives the About window through clicks and keys and compares its layout, colours, fonts, ways of
 * closing and introduction box with fixed expectations. One frm_AboutBox is built in initTestCase
 * and shared by the tests: openFresh shows it and waits until it is exposed, tearDown hides it.
 * Expected places are given in twips and go through Twips before they are compared with pixels.
 * Message boxes, sounds and settings land in the services held by t, where the tests queue answers
 * beforehand and read the record afterwards.
 */
#include "clock/frm_AboutBox.h"
#include "tests/support/TestServices.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/Twips.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

const QColor kWhite{255, 255, 255};

} // namespace

class TestAboutBox : public WindowTest {
    Q_OBJECT

private:
    std::unique_ptr<frm_AboutBox> box;

    // Waiting for exposure matters because visibility, grabbed pixels and mouse input are only
    // meaningful once the window is really on screen.
    void openFresh() {
        box->open();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    }

protected:
    void setUp() override {}

    // Hides the window but keeps the object, so the next open() is a reopening and not a first
    // showing.
    void tearDown() override { box->hide(); }

private Q_SLOTS:
    // The fonts are installed before the window is built, since later tests measure its texts with
    // them.
    void initTestCase() {
        ClassicFonts::install();
        box = std::make_unique<frm_AboutBox>(t.services);
        setWindow(box.get());
    }

    // Each QRect only carries left, top, width and height in twips; it is not a pixel rectangle.
    // Image1 starts at -15, so its left edge lies just outside the window.
    void controlsStandWhereTheyWereDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Image1") << "Image1" << QRect(-15, 0, 6810, 3060);
        QTest::newRow("Label1") << "Label1" << QRect(150, 3375, 5280, 375);
        QTest::newRow("btn_OK") << "btn_OK" << QRect(5685, 3405, 1035, 360);
        QTest::newRow("lbl_Program") << "lbl_Program" << QRect(240, 3840, 4440, 450);
        QTest::newRow("lbl_Title") << "lbl_Title" << QRect(240, 4440, 4305, 240);
    }

    void controlsStandWhereTheyWereDrawn() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        openFresh();
        QWidget* w = box->findChild<QWidget*>(name);
        QVERIFY(w);
        // geometry() is relative to the parent, so the comparison below holds only for a direct
        // child of the window.
        QCOMPARE(w->parentWidget(), box.get());
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    }

    void dividerIsATwoPixelRule() {
        openFresh();
        auto* rule = child<ClassicLabel>("lin_Divider");
        const int y = Twips::toPx(3345);
        // The two rows are y - 1 and y, which centres the rule on its drawn line. The + 1 makes
        // the width count both end columns.
        QCOMPARE(rule->geometry(), QRect(Twips::toPx(315), y - 1, Twips::toPx(4350) - Twips::toPx(315) + 1, 2));
        QVERIFY(rule->fill().isValid());
        QVERIFY(rule->text().isEmpty());
        // It runs between the picture and the line of text below it.
        QVERIFY(rule->geometry().top() > child<QWidget>("Image1")->geometry().bottom());
        // QRect::bottom() is the last row inside the rectangle, so a strict comparison means the
        // two share no row.
        QVERIFY(rule->geometry().bottom() < child<QWidget>("Label1")->geometry().top());
    }

    void windowIsAFixedDialogWithOnlyATitle() {
        openFresh();
        QCOMPARE(box->objectName(), QStringLiteral("frm_AboutBox"));
        QCOMPARE(box->windowTitle(), QStringLiteral("About the Author "));
        QVERIFY(box->isWindow());
        QCOMPARE(box->size(), QSize(Twips::toPx(7050), Twips::toPx(5250)));
        // Equal minimum and maximum sizes are what stop the user from resizing the window.
        QCOMPARE(box->minimumSize(), box->maximumSize());
        QVERIFY(!box->isModal());
        QCOMPARE(box->windowModality(), Qt::NonModal);

        const Qt::WindowFlags flags = box->windowFlags();
        // CustomizeWindowHint turns off the default title bar buttons, so only the hints named
        // explicitly apply. The loop below checks that no button hint came back, and prints the
        // offending flag in hex.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
        for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                    Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY2(!(flags & hint), qPrintable(QString::number(hint, 16)));

        QVERIFY(box->autoFillBackground());
        QCOMPARE(box->palette().color(QPalette::Window), QColor(128, 128, 255));
        QCOMPARE(box->font().family(), QStringLiteral("System"));
        QCOMPARE(box->font().pointSizeF(), 9.75);
        QVERIFY(box->font().bold());
        // The window's colour shows on the bare background.
        QCOMPARE(box->grab().toImage().pixelColor(Twips::toPx(6900), Twips::toPx(5100)), QColor(128, 128, 255));
    }

    // A default QColor() stands for a transparent label. Label1 is the only one here with a fill
    // of its own, the same colour as the window.
    void labelsLookAsDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("fill"); // invalid: transparent
        QTest::newRow("Label1") << "Label1"
                                << "Click on my Picture for more information." << 12.0 << true << QColor(128, 128, 255);
        QTest::newRow("lbl_Program") << "lbl_Program"
                                     << "Quorvel" << 18.0 << false << QColor();
        QTest::newRow("lbl_Title") << "lbl_Title"
                                   << "Just keeping Time!" << 8.25 << false << QColor();
    }

    void labelsLookAsDrawn() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(double, points);
        QFETCH(bool, italic);
        QFETCH(QColor, fill);
        openFresh();
        auto* label = box->findChild<ClassicLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textColour(), kWhite);
        // Two invalid colours compare equal, so the transparent rows pass only if the label has no
        // fill set at all.
        QCOMPARE(label->fill(), fill);
        QVERIFY(!label->isBordered());
        const QFont f = label->font();
        QCOMPARE(f.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f.pointSizeF(), points);
        QVERIFY(f.bold());
        QCOMPARE(f.italic(), italic);
        QVERIFY(!f.underline());

        // The whole text fits its box on one line, with the stand-in face.
        const QFontMetrics m(f);
        // contentsRect leaves out any frame and margins, so the text is measured against the room
        // it really has.
        const QRect inside = label->contentsRect();
        QVERIFY2(m.horizontalAdvance(text) <= inside.width(),
                 qPrintable(QStringLiteral("%1 px wide in %2").arg(m.horizontalAdvance(text)).arg(inside.width())));
        QVERIFY2(m.height() <= inside.height(),
                 qPrintable(QStringLiteral("%1 px high in %2").arg(m.height()).arg(inside.height())));
    }

    void pictureAndButtonLookAsDrawn() {
        openFresh();
        auto* picture = child<ClickablePicture>("Image1");
        QVERIFY(picture->hasPicture());
        QCOMPARE(picture->border(), ClickablePicture::Border::Single);

        auto* ok = child<QPushButton>("btn_OK");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->palette().color(QPalette::Button), QColor(192, 192, 255));
        // Being the default button is what lets Enter close the window, which closingOnlyHidesIt
        // tries out.
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->font(), box->font()); // the window's own font
        QVERIFY(QFontMetrics(ok->font()).horizontalAdvance(ok->text()) < ok->width());
    }

    // The number picks the branch of the switch in the test: 0 clicks the button, 1 sends Escape,
    // 2 sends Return.
    void closingOnlyHidesIt_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("Enter: OK is the default button") << 2;
    }

    void closingOnlyHidesIt() {
        QFETCH(int, how);
        // The second round shows that closing left the object usable: had it been destroyed or
        // left half closed, openFresh would fail here.
        for (int round = 0; round < 2; ++round) { // the same object opens again
            openFresh();
            QVERIFY(box->isVisible());
            // Keys reach only an active window, and exposure alone does not promise that, hence
            // the second wait.
            QVERIFY(QTest::qWaitForWindowActive(box.get()));
            switch (how) {
            case 0:
                click("btn_OK");
                break;
            case 1:
                QTest::keyClick(handle(), Qt::Key_Escape);
                break;
            case 2:
                QTest::keyClick(handle(), Qt::Key_Return);
                break;
            }
            QVERIFY(!box->isVisible());
        }
        // None of the ways to close may ask a question or play a sound.
        QVERIFY(t.dialogs.boxes.isEmpty());
        QVERIFY(t.sound.played.isEmpty());
    }

    // A null string means that the setting is left out, which is different from storing an empty
    // one; the test tells them apart with isNull().
    void pictureShowsTheIntroduction_data() {
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<QString>("shown");
        QTest::newRow("default text") << QString() << frm_AboutBox::kDefaultIntroduction;
        QTest::newRow("stored text") << QStringLiteral("Written by a friend of the office.")
                                     << QStringLiteral("Written by a friend of the office.");
    }

    void pictureShowsTheIntroduction() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        if (!stored.isNull())
            t.settings.set(QStringLiteral("About"), QStringLiteral("Introduction"), stored);
        openFresh();
        // The answer is queued first because the click does not return until the box has been
        // shown and answered; the checks below read its record straight away.
        t.dialogs.answers.enqueue(Answer::Ok);
        click("Image1");
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box& shownBox = t.dialogs.boxes.first();
        QCOMPARE(shownBox.text, shown);
        QCOMPARE(shownBox.buttons, Buttons::Ok);
        QCOMPARE(shownBox.icon, BoxIcon::None);
        QCOMPARE(shownBox.defaultButton, Answer::Ok);
        QCOMPARE(shownBox.title, QStringLiteral("Quorvel"));
        QVERIFY(box->isVisible()); // the window stays open behind the box
        // Falling back to the default text must not store it. The stored row also passes here, so
        // the test's own set() is not counted among the writes.
        QVERIFY(t.settings.writes.isEmpty());
    }

    // section with -1 takes what follows the last newline. A newline at the very end would leave
    // that part empty and fail the test.
    void defaultIntroductionEndsWithAnExampleAddress() {
        const QString text = frm_AboutBox::kDefaultIntroduction;
        QVERIFY(text.contains(QStringLiteral("free of charge")));
        // The only address is a reserved example one, on the last line.
        QVERIFY(text.section(QLatin1Char('\n'), -1).endsWith(QStringLiteral("author@example.com")));
        QCOMPARE(text.count(QLatin1Char('@')), 1);
    }

    void onlyThePictureShowsTheBox() {
        openFresh();
        for (const char* name : {"Label1", "lbl_Program", "lbl_Title", "lin_Divider"})
            click(name);
        // This point is bare background: btn_OK ends at 5685 + 1035 = 6720 twips across and
        // lbl_Title at 4440 + 240 = 4680 down, while the window reaches 7050 by 5250.
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(Twips::toPx(6900), Twips::toPx(5100)));
        QVERIFY(t.dialogs.boxes.isEmpty());
        QVERIFY(box->isVisible());
    }

    void openingCentresAndRestoresTheArrow() {
        // The busy pointer is set beforehand so that the check after opening proves that opening
        // clears it.
        BusyPointer::busy();
        openFresh();
        QVERIFY(!BusyPointer::isBusy());
        QVERIFY(box->isActiveWindow() || QTest::qWaitForWindowActive(box.get()));
        const QPoint screenCentre = box->screen()->availableGeometry().center();
        // frameGeometry includes the title bar, and the available area leaves out space such as a
        // taskbar. Being one pixel off both across and down gives a length of 2, which still
        // passes, so rounding of odd sizes does no harm.
        QVERIFY((box->frameGeometry().center() - screenCentre).manhattanLength() <= 2);
    }
};

// The .moc include has to follow because a class with Q_OBJECT is declared in this .cpp file and
// not in a header.
QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
