/*
 * Drives the employee records window from the outside and checks it against the bytes of its
 * record file. A typical test writes a file built from EmployeeRecord values, opens the window,
 * sends clicks and keys, then compares the boxes, prompts, beeps and file contents with what it
 * expects. setUp builds the window but does not open it, because opening is what reads the file,
 * so the file must be in place first. Prompts and message boxes take their answers from queues in
 * t.dialogs, so an answer has to be queued before the click that needs it. The record file lies in
 * the current directory, which the tests share, so setUp first clears what an earlier test left
 * there.
 */
#include "records/EmployeeRecord.h"
#include "records/IconBox.h"
#include "records/RecordFile.h"
#include "records/data_1.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using F = EmployeeRecord::Field;

// What both phone boxes show in a blank record. It ends in a dash, so dropping trailing spaces for
// display leaves it unchanged, and the same constant serves for box texts and for file bytes.
const QString kTemplate = QStringLiteral("(   )    -");
// Shared by helpSwitch and hoverTexts_data, which both compare it to the letter.
const QString kQuitHelp =
    QStringLiteral("Click here to exit the Employee Information records. This will automatically save any changes AND "
                   "delete any records that you have checked.");

// A record that tells itself apart from the others in every field.
EmployeeRecord person(const QString& name, const QString& zip = QString(), bool marked = false) {
    // With the default arguments the zip stays blank and the mark is clear. sortShowsRecord1
    // relies on the blank zip for its ties.
    EmployeeRecord r;
    r.setField(F::Name, name);
    // The name part is cut to 8 characters, so "Bob Smith" gives "E-Bob Smit". The prefix lets
    // findFirst look for "E-Bob", which stands in this field but not in the name, and prove that
    // the number is not searched.
    r.setField(F::Number, QStringLiteral("E-") + name.left(8));
    r.setField(F::Address, name + QStringLiteral(" Street 1"));
    r.setField(F::City, QStringLiteral("Dayton"));
    r.setField(F::State, QStringLiteral("OH"));
    r.setField(F::Zip, zip);
    r.setField(F::Phone, QStringLiteral("(937) 555-0100"));
    r.setField(F::Emergency, QStringLiteral("(937) 555-0199"));
    r.setMarked(marked);
    return r;
}

// What a new record is when it reaches the file untouched.
EmployeeRecord blankRecord() {
    // Both phone fields have to be set by hand: a default record lacks the template that the
    // window puts into them.
    EmployeeRecord r;
    r.setField(F::Phone, kTemplate);
    r.setField(F::Emergency, kTemplate);
    return r;
}

// The expected image of a whole file: the records back to back, 166 bytes each, with no header and
// nothing between them. Record n therefore starts at byte (n - 1) * 166, and its mark is byte n *
// 166 - 1.
QByteArray bytesOf(const QList<EmployeeRecord>& records) {
    QByteArray bytes;
    for (const EmployeeRecord& r : records)
        bytes += r.toBytes();
    return bytes;
}

// Numbers start at 1 as in the window, so record n is at(n - 1) here. Zips rise with the number:
// record 1 has 50001, record 12 has 50012.
QList<EmployeeRecord> numbered(int count) {
    QList<EmployeeRecord> records;
    for (int n = 1; n <= count; ++n)
        records << person(QStringLiteral("Employee %1").arg(n), QStringLiteral("%1").arg(50000 + n));
    return records;
}

// A file that cannot be opened gives "<no file>" and an empty one gives no bytes, so a comparison
// tells the two apart. deletionMarks compares with that marker to show that no backup was made.
QByteArray fileBytes(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return f.readAll();
}

// Only the record file's own names: the tests touch nothing else of the directory they
// run in.
QStringList entries() {
    // QDir::System is needed for the FIFO that cannotOpen makes, as Qt lists such entries only
    // when asked. Sorting by name gives the comparisons a fixed order.
    return QDir().entryList({QStringLiteral("empdata*")},
                            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void removeEntries() {
    for (const QString& name : entries()) {
        // cannotOpen leaves a directory under the record file's name. QFile::remove does not
        // delete directories, and rmdir takes an empty one only.
        if (QFileInfo(name).isDir())
            QDir().rmdir(name);
        else
            QFile::remove(name);
    }
}

} // namespace

// Helpers come first, then the tests as private slots, which Qt Test finds by name; a slot ending
// in _data feeds the rows to the test it is named after. The window under test talks to scripted
// dialogs, a sound recorder and a navigator that notes its calls, so what it asks of the rest of
// the program can be compared as plain values.
class TestRecordsWindow : public WindowTest {
    Q_OBJECT

private:
    // Owned here; setWindow is handed just the raw pointer. Quit hides the window without
    // destroying it, so a second openWindow in the same test opens the same object again.
    std::unique_ptr<data_1> form;

    // Old entries go before the window is built, so nothing from an earlier test can be read. The
    // clipboard is shared with other tests too and is emptied for the same reason.
    void setUp() override {
        removeEntries();
        QGuiApplication::clipboard()->clear();
        form = std::make_unique<data_1>(t.services, navigator);
        setWindow(form.get());
    }

    void tearDown() override { form.reset(); }

    // Waits until the window is exposed, since clicks and pointer moves need a window that is
    // really on the screen. QVERIFY works by returning from the function it stands in, so a helper
    // that uses it must return void.
    void openWindow() {
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // The direct parent of the controls. The menu bar lies outside it, so positions in twips count
    // from below the menu.
    QWidget* client() const { return form->centralWidget(); }
    // Takes a point in the client area's twips and gives pixels in the window's own coordinates,
    // which is what the pointer moves expect. The step through mapTo adds the height of the menu
    // bar.
    QPoint at(int leftTwips, int topTwips) const {
        return client()->mapTo(form.get(), QPoint(Twips::toPx(leftTwips), Twips::toPx(topTwips)));
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    // The text is a space, the record number, " of", two spaces and the count, for example " 3 of
    // 5". The expected texts in the tests spell out these spaces.
    QString position() const { return box("CurRecBox")->text(); }
    QString name() const { return box("NameBox")->text(); }
    bool marked() const { return child<QCheckBox>("DelRecChk")->isChecked(); }
    // The eight boxes as shown, then the mark.
    QStringList shown() const {
        // Nine entries, in the order name, number, address, city, state, zip, phone, emergency,
        // mark. CompanyBox holds the employee number and FaxBox the emergency phone, whatever
        // their names suggest.
        QStringList texts;
        for (const char* b :
             {"NameBox", "CompanyBox", "AddressBox", "CityBox", "StateBox", "ZipBox", "PhoneBox", "FaxBox"})
            texts << box(b)->text();
        texts << (marked() ? QStringLiteral("marked") : QStringLiteral("unmarked"));
        return texts;
    }
    ClassicLabel* help() const { return child<ClassicLabel>("helplabel"); }
    // Folds visibility and text into one value. A hidden label gives just "hidden", even when it
    // still holds a text from earlier; helpSwitch shows that such a text comes back when help is
    // switched on again.
    QString helpState() const {
        return help()->isVisible() ? QStringLiteral("shown: ") + help()->text() : QStringLiteral("hidden");
    }
    QAction* helpItem() const { return child<QAction>("helpswitch"); }
    // The moves are sent to the window and not to the control, so the window has to work out what
    // lies under the pointer. With help on, the first move also crosses the background and so
    // hides the help label.
    void hover(const char* control) {
        QTest::mouseMove(handle(), at(7400, 200)); // off every control, so the next move enters it
        QTest::mouseMove(handle(), centreOf(child<QWidget>(control)));
    }
    // Goes through the clipboard and Ctrl+V, so the box meets the whole text in one change and not
    // key by key. Selecting everything first makes the paste replace what was there, such as the
    // phone template.
    void paste(QLineEdit* into, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        into->selectAll();
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
    }
    // The check right after the click shows that leaving is finished by then, so callers can
    // compare the file at once.
    void quit() {
        click("QuitBtn");
        QVERIFY(!form->isVisible());
    }
    // The answer is queued before the click because the prompt opens and is answered while the
    // click is being handled.
    void goTo(const QString& answer) {
        t.dialogs.typedTexts << answer;
        click("GotoBtn");
    }
    // The helper with an answer to type; the test slot of the same name takes no argument. The
    // answer goes into the queue first, as in goTo.
    void findFirst(const QString& answer) {
        t.dialogs.typedTexts << answer;
        click("FindFirstBtn");
    }
    QList<ScriptedDialogs::Box> boxesSince(qsizetype before) const { return t.dialogs.boxes.mid(before); }

private Q_SLOTS:
    // Runs once, before the first window is built, so the controls find the font families that
    // layout() checks.
    void initTestCase() { ClassicFonts::install(); }

    // One row for each control, in twips relative to the client area. The captions keep their "&",
    // which marks the shortcut letter and is part of the button's text.
    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips"); // left, top, width, height as drawn
        QTest::addColumn<QString>("caption");
        QTest::newRow("NameLbl") << "NameLbl" << QRect(360, 240, 615, 255) << "Name:";
        // The four boxes drawn reaching into the one below end where it begins (drawn 375,
        // 435, 405 and 375 high), so no frame is hidden.
        QTest::newRow("NameBox") << "NameBox" << QRect(1560, 240, 3975, 360) << "";
        QTest::newRow("CompanyLbl") << "CompanyLbl" << QRect(360, 600, 975, 255) << "Number#:";
        // The boxes touch without overlapping: the name ends at 240 + 360 = 600, where this one
        // begins; this one ends at 960, where the address begins; and the address ends at 1320,
        // where the city begins. The phone box ends at 1920 + 360 = 2280, the top of the emergency
        // box. A greater height here would make nothingCutOffOrCovered fail.
        QTest::newRow("CompanyBox") << "CompanyBox" << QRect(1560, 600, 3975, 360) << "";
        QTest::newRow("AddressLbl") << "AddressLbl" << QRect(360, 960, 855, 255) << "Address:";
        QTest::newRow("AddressBox") << "AddressBox" << QRect(1560, 960, 3975, 360) << "";
        QTest::newRow("CityLbl") << "CityLbl" << QRect(360, 1440, 735, 255) << "City:";
        QTest::newRow("CityBox") << "CityBox" << QRect(1560, 1320, 2175, 375) << "";
        QTest::newRow("StateLbl") << "StateLbl" << QRect(3840, 1680, 615, 255) << "State:";
        QTest::newRow("StateBox") << "StateBox" << QRect(4560, 1560, 735, 375) << "";
        QTest::newRow("ZipLbl") << "ZipLbl" << QRect(5520, 1680, 495, 255) << "Zip:";
        QTest::newRow("ZipBox") << "ZipBox" << QRect(6000, 1650, 1215, 285) << "";
        QTest::newRow("PhoneLbl") << "PhoneLbl" << QRect(360, 1920, 855, 255) << "Phone:";
        QTest::newRow("PhoneBox") << "PhoneBox" << QRect(1560, 1920, 2175, 360) << "";
        QTest::newRow("FaxLbl") << "FaxLbl" << QRect(30, 2295, 945, 255) << "Emergency:";
        QTest::newRow("FaxBox") << "FaxBox" << QRect(1560, 2280, 2175, 375) << "";
        QTest::newRow("RecNumLbl") << "RecNumLbl" << QRect(4920, 2175, 855, 255) << "Record #";
        QTest::newRow("CurRecBox") << "CurRecBox" << QRect(5760, 2160, 1575, 375) << "";
        QTest::newRow("DelRecChk") << "DelRecChk" << QRect(5760, 2640, 1575, 255) << "Delete Record";
        QTest::newRow("FindLbl") << "FindLbl" << QRect(4200, 2760, 975, 255) << "Find Name";
        QTest::newRow("PrevPct") << "PrevPct" << QRect(120, 3000, 510, 510) << "";
        QTest::newRow("QuitBtn") << "QuitBtn" << QRect(840, 3000, 735, 495) << "&Quit";
        QTest::newRow("AddBtn") << "AddBtn" << QRect(1800, 3000, 735, 495) << "&Add";
        QTest::newRow("SortBtn") << "SortBtn" << QRect(2760, 3000, 615, 495) << "&Sort";
        QTest::newRow("FindFirstBtn") << "FindFirstBtn" << QRect(3600, 3000, 975, 495) << "Find &First";
        QTest::newRow("FindNextBtn") << "FindNextBtn" << QRect(4800, 3000, 975, 495) << "Find &Next";
        QTest::newRow("GotoBtn") << "GotoBtn" << QRect(6000, 3000, 615, 495) << "&Goto";
        QTest::newRow("NextPct") << "NextPct" << QRect(6840, 3000, 540, 540) << "";
        // The strip under the buttons. It ends at 3600 + 735 = 4335, inside the client area's
        // height of 4590, and it is the one control that layout() expects to be hidden.
        QTest::newRow("helplabel") << "helplabel" << QRect(120, 3600, 7095, 735) << "";
    }

    // Every control at its place, with its caption and font, whole inside the window.
    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        openWindow();
        auto* widget = child<QWidget>(qPrintable(control));
        // The geometry below is relative to the parent, so it can be compared with the table only
        // if the parent is the client area itself.
        QCOMPARE(widget->parentWidget(), client());
        // The expected rectangle goes through the same conversion from twips as the window uses,
        // so the table need not know the size of a pixel.
        QCOMPARE(widget->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
        QVERIFY2(client()->rect().contains(widget->geometry()), "cut off by the window's edge");
        // Help is off on opening, so its label is the exception.
        QCOMPARE(widget->isVisible(), control != QLatin1String("helplabel"));
        // Stays empty for a control that is neither a label nor a button. Their rows have an empty
        // caption, and Qt treats a null string and an empty one as equal.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        QCOMPARE(text, caption);
        const bool nameLabel = control == QLatin1String("NameLbl");
        QCOMPARE(widget->font().family(), nameLabel ? QStringLiteral("MS Serif") : QStringLiteral("MS Sans Serif"));
        QCOMPARE(widget->font().pointSizeF(), 8.25);
        QVERIFY(widget->font().bold());
        // QFont merely repeats the family that was asked for. QFontInfo describes the font that
        // was really matched, so this notices a replacement without serifs.
        if (nameLabel)
            QCOMPARE(QFontInfo(widget->font()).styleHint(), QFont::Serif);
        if (auto* label = qobject_cast<QLabel*>(widget))
            QVERIFY(label->alignment() & Qt::AlignLeft);
    }

    // No framed control covers another, and no caption is cut off or runs into a control.
    void nothingCutOffOrCovered() {
        // Labels are left out of the list of framed controls and tested separately by the space
        // their text takes up.
        openWindow();
        QList<QWidget*> framed;
        for (QWidget* w : client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<IconBox*>(w))
                framed << w;
        }
        // Nine line edits, six push buttons, one check box and two picture boxes. The fixed count
        // keeps the loops below from passing because a control was not found; a new framed control
        // has to be counted here.
        QCOMPARE(framed.size(), 18);
        for (QWidget* a : framed) {
            for (QWidget* b : framed) {
                if (a != b)
                    QVERIFY2(!a->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + QLatin1String(" covers ") + b->objectName()));
            }
        }
        for (auto* label : client()->findChildren<ClassicLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The help label has no text until help is used, so there is nothing to measure.
            if (label->text().isEmpty())
                continue;
            const QRect needed = label->fontMetrics().boundingRect(label->text());
            QVERIFY2(needed.width() <= label->contentsRect().width(), qPrintable(label->objectName()));
            QVERIFY2(label->fontMetrics().height() <= label->contentsRect().height(), qPrintable(label->objectName()));
            // Just the area of the text is tested, because the labels' rectangles do reach into
            // their neighbours: ZipLbl ends at 5520 + 495 = 6015, while ZipBox begins at 6000. The
            // area starts at the left edge, which fits the left alignment that layout() checks.
            const QRect ink(label->geometry().topLeft(), QSize(needed.width(), label->fontMetrics().height()));
            for (QWidget* w : framed)
                QVERIFY2(!ink.intersects(w->geometry()),
                         qPrintable(label->objectName() + QLatin1String(" runs into ") + w->objectName()));
        }
        for (auto* button : client()->findChildren<QPushButton*>()) {
            // The "&" is not drawn as a character, so it is taken out before measuring. text()
            // returns a copy, so the button keeps its caption. The caption must leave at least 8
            // pixels of the button's width over.
            const int needed = button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&')));
            QVERIFY2(needed + 8 <= button->width(), qPrintable(button->objectName()));
        }
    }

    // Checks what holds right after opening: frame, size and place of the window, the menu, the
    // arrow pictures and the Tab order.
    void windowMenuAndFocus() {
        openWindow();
        QCOMPARE(form->windowTitle(), QStringLiteral("Employee Records"));
        const Qt::WindowFlags flags = form->windowFlags();
        // CustomizeWindowHint switches off the default title bar buttons. Without it the platform
        // could add the ones that the check two lines below rules out.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(client()->size(), QSize(Twips::toPx(7545), Twips::toPx(4590)));
        // The client area starts where the menu bar ends, so the menu adds to the window's height
        // and covers no control.
        QCOMPARE(client()->y(), form->menuBar()->height());
        const QRect screen = form->screen()->availableGeometry();
        // One pixel of difference is allowed, as halving an odd width or height rounds.
        QVERIFY(std::abs(form->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(std::abs(form->frameGeometry().center().y() - screen.center().y()) <= 1);

        QCOMPARE(form->menuBar()->actions().size(), 1);
        auto* file = child<QMenu>("ok_file");
        QCOMPARE(file->title(), QStringLiteral("&File"));
        QStringList items;
        // Name and caption are joined, so one comparison covers the order of the items, their
        // captions and the names by which other tests find them.
        for (QAction* a : file->actions())
            items << a->objectName() + QLatin1Char('=') + a->text();
        QCOMPARE(items, (QStringList{"helpswitch=&Help On/Off", "close_records=&Close Records"}));
        QVERIFY(helpItem()->isCheckable());
        QVERIFY(!helpItem()->isChecked());

        // The arrows: each icon whole at its own size in the middle of its box.
        for (const char* name : {"PrevPct", "NextPct"}) {
            auto* picture = child<IconBox>(name);
            QVERIFY(picture->hasIcon());
            QCOMPARE(picture->iconRect().size(), QSize(Twips::toPx(480), Twips::toPx(480)));
            QVERIFY(picture->rect().contains(picture->iconRect()));
            // A picture has no caption, so a screen reader depends on this name.
            QVERIFY(!picture->accessibleName().isEmpty());
        }
        QVERIFY(child<IconBox>("PrevPct")->isFlat());
        QVERIFY(!child<IconBox>("NextPct")->isFlat());

        // The order Tab follows, which is not the order on the screen: the two arrows come first,
        // and GotoBtn comes before FindNextBtn although it stands to the right of it.
        const QStringList order{"PrevPct",    "NextPct",    "QuitBtn",   "AddBtn",       "SortBtn", "NameBox",
                                "CompanyBox", "AddressBox", "CityBox",   "StateBox",     "ZipBox",  "PhoneBox",
                                "FaxBox",     "CurRecBox",  "DelRecChk", "FindFirstBtn", "GotoBtn", "FindNextBtn"};
        // The first entry is the control that has the focus on opening, before a key is pressed.
        QStringList seen{form->focusWidget()->objectName()};
        // Eighteen presses for eighteen controls: the last one has to come back to the first,
        // which is why the expected list ends with PrevPct a second time.
        for (int i = 1; i <= order.size(); ++i) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
            seen << form->focusWidget()->objectName();
        }
        QCOMPARE(seen, order + QStringList{"PrevPct"});
    }

    void emptyOrMissingFile_data() {
        QTest::addColumn<int>("length"); // -1: no file
        QTest::newRow("no file") << -1;
        QTest::newRow("0 bytes") << 0;
        // 83 is exactly half of a record's 166 bytes and counts as none, while the 100 bytes in
        // onlyALeftRecordIsWritten count as one record.
        QTest::newRow("83 bytes, which count as no record") << 83;
    }

    // A blank record 1, written by Quit even though nothing was typed.
    void emptyOrMissingFile() {
        QFETCH(int, length);
        if (length >= 0)
            writeFile(kRecordFileName, QByteArray(length, 'q'));
        openWindow();
        // The same blank record is expected for all three rows; the 83 stray bytes must not show
        // up in a box.
        QCOMPARE(shown(), (QStringList{"", "", "", "", "", "", kTemplate, kTemplate, "unmarked"}));
        QCOMPARE(position(), QStringLiteral(" 1 of  1"));
        // Filling the boxes from the program must not set off the beep for text that is too long.
        QCOMPARE(t.sound.beeps, 0);
        // With no file the expected value is empty and not "<no file>", so opening creates the
        // file but puts nothing into it. The 83 bytes are still untouched at this point.
        QCOMPARE(fileBytes(kRecordFileName), length > 0 ? QByteArray(length, 'q') : QByteArray());
        quit();
        // The blank record is written from the start of the file, so the 83 old bytes are gone and
        // the length is 166.
        QCOMPARE(fileBytes(kRecordFileName), blankRecord().toBytes());
        QCOMPARE(navigator.calls, QStringList{"openConsole"});
        QCOMPARE(entries(), QStringList{kRecordFileName});

        // The second opening meets a file with a real record in it. That must look the same as the
        // new one did and go back without a change of a byte.
        openWindow();
        QCOMPARE(position(), QStringLiteral(" 1 of  1"));
        QCOMPARE(shown(), (QStringList{"", "", "", "", "", "", kTemplate, kTemplate, "unmarked"}));
        quit();
        QCOMPARE(fileBytes(kRecordFileName), blankRecord().toBytes());
    }

    // The record opened on is not written unless the user leaves it after it was shown
    // again. A record the file cuts short shows that, as it is written back whole.
    void onlyALeftRecordIsWritten() {
        // The cut at 100 bytes falls before the city, so the name can still be read while the city
        // box comes up empty.
        const QByteArray old = person(QStringLiteral("Ann")).toBytes().left(100);
        writeFile(kRecordFileName, old);
        openWindow();
        QCOMPARE(position(), QStringLiteral(" 1 of  1"));
        QCOMPARE(name(), QStringLiteral("Ann"));
        QCOMPARE(box("CityBox")->text(), QString());
        quit();
        QCOMPARE(fileBytes(kRecordFileName), old);

        openWindow();
        // With a single record the step leads back to the same one. The record as first opened is
        // not written by this click, but it is shown a second time, and that showing is what makes
        // the Quit below write it.
        click("NextPct");
        QCOMPARE(position(), QStringLiteral(" 1 of  1"));
        QCOMPARE(fileBytes(kRecordFileName), old);
        quit();
        // The record is filled up with spaces to its full length: 166 - 100 = 66.
        QCOMPARE(fileBytes(kRecordFileName), old + QByteArray(66, ' '));
    }

    // Showing a record counts as a change even where no box's text changes: a record the
    // same as the one before, with a mark another tool wrote, is written back marked "X".
    void showingCountsAsAChange() {
        QByteArray old = bytesOf({person(QStringLiteral("Ann")), person(QStringLiteral("Ann"))});
        // Byte 2 * 166 - 1 = 331 is the last one of record 2, its mark. 0x00 is not a space, so
        // the box shows it as checked.
        old[2 * 166 - 1] = '\0';
        writeFile(kRecordFileName, old);
        openWindow();
        click("NextPct");
        QVERIFY(marked());
        // Leaving record 2 is what writes it. Both records have the same text, so the rewritten
        // mark can only come from the showing itself.
        click("PrevPct");
        QCOMPARE(fileBytes(kRecordFileName),
                 bytesOf({person(QStringLiteral("Ann")), person(QStringLiteral("Ann"), {}, true)}));
        quit();
        // No backup appears: a mark that was read from the file and not clicked does not start the
        // deletion pass.
        QCOMPARE(entries(), QStringList{kRecordFileName});
    }

    // Shown without trailing spaces (only spaces); typed changes reach the file when the
    // record is left, not before.
    void editsReachTheFileOnLeaving() {
        EmployeeRecord first = person(QStringLiteral("Ann Lee"), QStringLiteral("45402"));
        // The tab at the end tells the trimming of spaces from a trimming of white space in
        // general: it has to survive both in the box and in the file.
        first.setField(F::City, QStringLiteral("Oslo\t"));
        const QList<EmployeeRecord> old{first, person(QStringLiteral("Bob"))};
        writeFile(kRecordFileName, bytesOf(old));
        openWindow();
        QCOMPARE(shown(), (QStringList{"Ann Lee", "E-Ann Lee", "Ann Lee Street 1", "Oslo\t", "OH", "45402",
                                       "(937) 555-0100", "(937) 555-0199", "unmarked"}));
        QCOMPARE(position(), QStringLiteral(" 1 of  2"));

        // With the caret after "Ann", typing "ette" turns "Ann Lee" into "Annette Lee". The change
        // is made inside the text and not just at its end.
        box("NameBox")->setCursorPosition(3);
        QTest::keyClicks(box("NameBox"), QStringLiteral("ette"));
        box("ZipBox")->selectAll();
        QTest::keyClicks(box("ZipBox"), QStringLiteral("45403-1234"));
        // Both boxes have been edited by now, yet the file still holds the old bytes.
        QCOMPARE(fileBytes(kRecordFileName), bytesOf(old));

        click("NextPct");
        QCOMPARE(name(), QStringLiteral("Bob"));
        EmployeeRecord changed = first;
        changed.setField(F::Name, QStringLiteral("Annette Lee"));
        changed.setField(F::Zip, QStringLiteral("45403-1234"));
        QCOMPARE(fileBytes(kRecordFileName), bytesOf({changed, old.at(1)}));
        // "45403-1234" has 10 characters, which is exactly what the zip takes, so reaching the
        // limit must not beep.
        QCOMPARE(t.sound.beeps, 0);
        quit();
    }

    void stepsWrapRound_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("positions"); // after each click
        QTest::newRow("one record, next")
            << 1 << QStringList{"NextPct", "NextPct"} << QStringList{" 1 of  1", " 1 of  1"};
        QTest::newRow("one record, previous") << 1 << QStringList{"PrevPct"} << QStringList{" 1 of  1"};
        QTest::newRow("three, previous from the first") << 3 << QStringList{"PrevPct", "PrevPct", "PrevPct", "PrevPct"}
                                                        << QStringList{" 3 of  3", " 2 of  3", " 1 of  3", " 3 of  3"};
        QTest::newRow("three, next round")
            << 3 << QStringList{"NextPct", "NextPct", "NextPct"} << QStringList{" 2 of  3", " 3 of  3", " 1 of  3"};
    }

    // Each step writes the record it leaves back with the same content.
    void stepsWrapRound() {
        QFETCH(int, count);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, positions);
        const QByteArray old = bytesOf(numbered(count));
        writeFile(kRecordFileName, old);
        openWindow();
        QStringList seen;
        for (const QString& control : clicks) {
            click(qPrintable(control));
            seen << position();
            // The position text starts with a space, so splitting " 3 of  3" at spaces gives an
            // empty part 0 and the number as part 1. The name therefore has to belong to the
            // number shown.
            QCOMPARE(name(), QStringLiteral("Employee %1").arg(position().section(QLatin1Char(' '), 1, 1)));
        }
        QCOMPARE(seen, positions);
        QCOMPARE(fileBytes(kRecordFileName), old);
        quit();
        QCOMPARE(fileBytes(kRecordFileName), old);
    }

    // The twelve records of gotoAnswers make 1 to 12 the valid range. The rows set out how a typed
    // answer is read as a number before it is checked against that range.
    void gotoAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("record"); // 0: out of range; -1: nothing happens
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("-3") << "-3" << 0;
        QTest::newRow("above the count") << "13" << 0;
        QTest::newRow("a word") << "seven" << 0;
        // Blanks are an answer, though a refused one: the box appears. Cancel in the last row
        // brings no box.
        QTest::newRow("only blanks") << "  " << 0;
        // An exact half goes to the even neighbour: 2.5 gives 2, and 3.5 in the next row gives 4.
        // Rounding halves up would give 3 here, and cutting off the fraction would give 3 there.
        QTest::newRow("2.5, half to even") << "2.5" << 2;
        QTest::newRow("3.5, half to even") << "3.5" << 4;
        QTest::newRow("2.51 above the half") << "2.51" << 3;
        // The half rounds down to the even 0, which is below the first record and so is refused.
        QTest::newRow("0.5 is 0") << "0.5" << 0;
        // Blanks between digits are skipped, so this reads as 12, the last valid record, and not
        // as 1.
        QTest::newRow("blanks inside") << " 1 2" << 12;
        QTest::newRow("sign and blanks") << "+ 7" << 7;
        QTest::newRow("leading numeric part") << "6th" << 6;
        // Too large for a 64-bit integer. It has to end as out of range and must not wrap round to
        // some valid number.
        QTest::newRow("twenty digits") << "12345678901234567890" << 0;
        // The value counts and not the length of the text: this is 11.
        QTest::newRow("leading zeros") << "0000000000000000000000011" << 11;
        QTest::newRow("Cancel") << "" << -1;
    }

    // The shown record is saved first, and stays shown when the answer is refused.
    void gotoAnswers() {
        QFETCH(QString, answer);
        QFETCH(int, record);
        QList<EmployeeRecord> records = numbered(12);
        writeFile(kRecordFileName, bytesOf(records));
        openWindow();
        click("NextPct");
        click("NextPct");
        // The caret stands at the end of the text after a step, so this makes "Dayton West", 11
        // characters, within the city's 15.
        QTest::keyClicks(box("CityBox"), QStringLiteral(" West"));
        // Just the refused answers bring up a box, so just those rows queue a reply to it.
        if (record == 0)
            t.dialogs.answers << Answer::Ok;
        goTo(answer);

        QCOMPARE(t.dialogs.prompts.size(), 1);
        QCOMPARE(t.dialogs.prompts[0].prompt, QStringLiteral("Go to record number"));
        QCOMPARE(t.dialogs.prompts[0].title, QStringLiteral("Go To Record"));
        QCOMPARE(t.dialogs.prompts[0].defaultText, QStringLiteral("1"));
        // Compared in the same way for the accepted, refused and cancelled rows: the save does not
        // depend on the answer.
        records[2].setField(F::City, QStringLiteral("Dayton West"));
        QCOMPARE(fileBytes(kRecordFileName), bytesOf(records));
        if (record == 0) {
            QCOMPARE(t.dialogs.boxes.size(), 1);
            const ScriptedDialogs::Box& b = t.dialogs.boxes[0];
            QCOMPARE(b.text, QStringLiteral("Record number is out-of-range"));
            QCOMPARE(b.title, QStringLiteral("Error!"));
            QCOMPARE(b.buttons, Buttons::Ok);
            QCOMPARE(b.icon, BoxIcon::None);
        } else {
            QVERIFY(t.dialogs.boxes.isEmpty());
        }
        // For 0 and -1 the window stays on record 3, which the two steps led to.
        const int expected = record > 0 ? record : 3;
        QCOMPARE(position(), QStringLiteral(" %1 of  12").arg(expected));
        QCOMPARE(name(), QStringLiteral("Employee %1").arg(expected));
        // The row "2.51" goes to record 3 itself, so it too must show the city as just edited and
        // saved.
        QCOMPARE(box("CityBox")->text(), expected == 3 ? QStringLiteral("Dayton West") : QStringLiteral("Dayton"));
        quit();
    }

    void findFirst_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("record"); // 0: no match
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<QString>("selected");
        QTest::newRow("start of a name") << "Ann" << 2 << 0 << "Ann";
        // "Annabel " takes up positions 0 to 7, so "Jones" is selected from 8.
        QTest::newRow("inside a name") << "Jones" << 3 << 8 << "Jones";
        // The search respects case: "Ann Lee" and "Annabel Jones" both begin with a capital.
        QTest::newRow("lowercase misses capitals") << "ann" << 0 << 0 << "";
        // The search runs over the name as stored, filled with spaces, so "Lee " matches at the
        // end of "Ann Lee". The box shows the name without the fill, so the selection covers just
        // the three letters.
        QTest::newRow("a trailing space meets the fill") << "Lee " << 2 << 4 << "Lee";
        // Exactly as long as the name field, so the match has to begin at its first character. One
        // more character, as in the next row but one, cannot fit into the field.
        QTest::newRow("all 30 characters")
            << "Bartholomew Fitzgerald-Kowalsk" << 4 << 0 << "Bartholomew Fitzgerald-Kowalsk";
        QTest::newRow("31 characters never match") << "Bartholomew Fitzgerald-Kowalski" << 0 << 0 << "";
        QTest::newRow("not in the name field") << "E-Bob" << 0 << 0 << "";
    }

    void findFirst() {
        QFETCH(QString, text);
        QFETCH(int, record);
        QFETCH(int, selectionStart);
        QFETCH(QString, selected);
        writeFile(kRecordFileName, bytesOf({person(QStringLiteral("Bob Smith")), person(QStringLiteral("Ann Lee")),
                                            person(QStringLiteral("Annabel Jones")),
                                            person(QStringLiteral("Bartholomew Fitzgerald-Kowalsk"))}));
        openWindow();
        // The search starts with record 2 on the screen, so the row without a match can show that
        // the window returns to where the user was and not simply to record 1.
        click("NextPct");
        QString atBox;
        // Runs while the box is up. It notes what the user would see behind it and whether the
        // hourglass is still on, neither of which can be seen once the click has returned.
        t.dialogs.onBox = [&](const ScriptedDialogs::Box&) {
            atBox = QStringLiteral("%1 %2 busy=%3").arg(position(), name()).arg(BusyPointer::isBusy());
        };
        if (record == 0)
            t.dialogs.answers << Answer::Ok;
        findFirst(text);

        QCOMPARE(t.dialogs.prompts.size(), 1);
        QCOMPARE(t.dialogs.prompts[0].prompt, QStringLiteral("Partial name to find"));
        QCOMPARE(t.dialogs.prompts[0].title, QStringLiteral("Name Search"));
        QCOMPARE(t.dialogs.prompts[0].defaultText, QString());
        QVERIFY(!BusyPointer::isBusy());
        if (record == 0) {
            // The starting record is back before the box comes.
            QCOMPARE(atBox, QStringLiteral(" 2 of  4 Ann Lee busy=0"));
            QCOMPARE(t.dialogs.boxes.size(), 1);
            QCOMPARE(t.dialogs.boxes[0].text, QStringLiteral("Search found no match"));
            QCOMPARE(t.dialogs.boxes[0].title, QStringLiteral("Information"));
            QCOMPARE(t.dialogs.boxes[0].icon, BoxIcon::None);
            QCOMPARE(position(), QStringLiteral(" 2 of  4"));
            QVERIFY(!box("NameBox")->hasSelectedText());
        } else {
            QVERIFY(t.dialogs.boxes.isEmpty());
            QCOMPARE(position(), QStringLiteral(" %1 of  4").arg(record));
            QCOMPARE(box("NameBox")->selectionStart(), selectionStart);
            QCOMPARE(box("NameBox")->selectedText(), selected);
            // The focus goes to the name box along with the selection, so typing would replace the
            // part that was found.
            QCOMPARE(form->focusWidget(), box("NameBox"));
        }
        quit();
    }

    // Find next goes on from the record after the shown one and never wraps round; a
    // cancelled Find first leaves nothing to go on with.
    void findNext() {
        // "Ann" is in records 1, 3 and 4. Record 2 must be skipped, and record 5 after the last
        // match gives the search something to run through in vain.
        writeFile(kRecordFileName, bytesOf({person(QStringLiteral("Ann A")), person(QStringLiteral("Bob")),
                                            person(QStringLiteral("Ann B")), person(QStringLiteral("Ann C")),
                                            person(QStringLiteral("Dan"))}));
        openWindow();
        findFirst(QStringLiteral("Ann"));
        QCOMPARE(position(), QStringLiteral(" 1 of  5"));
        click("FindNextBtn");
        QCOMPARE(position(), QStringLiteral(" 3 of  5"));
        QCOMPARE(box("NameBox")->selectedText(), QStringLiteral("Ann"));
        click("FindNextBtn");
        QCOMPARE(position(), QStringLiteral(" 4 of  5"));
        // From record 4 just record 5 is left, and it does not match. Wrapping round would have
        // found record 1 and shown no box.
        t.dialogs.answers << Answer::Ok;
        click("FindNextBtn");
        QCOMPARE(t.dialogs.boxes.size(), 1);
        QCOMPARE(t.dialogs.boxes[0].text, QStringLiteral("Search found no match"));
        QCOMPARE(position(), QStringLiteral(" 4 of  5"));
        QCOMPARE(name(), QStringLiteral("Ann C"));
        // From a record that does not match, the next one that does.
        goTo(QStringLiteral("2"));
        click("FindNextBtn");
        QCOMPARE(position(), QStringLiteral(" 3 of  5"));
        // The two prompts are those of Find first and Goto.
        QCOMPARE(t.dialogs.prompts.size(), 2); // Find next asks nothing

        findFirst(QString());
        QCOMPARE(position(), QStringLiteral(" 3 of  5"));
        click("FindNextBtn");
        // The cancelled search also dropped the earlier text "Ann"; otherwise this click would
        // have moved on to record 4. The counts below show that it neither asks nor reports
        // anything.
        QCOMPARE(position(), QStringLiteral(" 3 of  5"));
        QCOMPARE(t.dialogs.prompts.size(), 3);
        QCOMPARE(t.dialogs.boxes.size(), 1);
        quit();
    }

    // The search text outlives the window: after Quit and a new opening, Find next goes on
    // from record 2 up.
    void searchGoesOnAfterReopening() {
        writeFile(kRecordFileName, bytesOf({person(QStringLiteral("Ann A")), person(QStringLiteral("Bob")),
                                            person(QStringLiteral("Ann B"))}));
        openWindow();
        findFirst(QStringLiteral("Ann"));
        QCOMPARE(position(), QStringLiteral(" 1 of  3"));
        quit();
        openWindow();
        QCOMPARE(position(), QStringLiteral(" 1 of  3"));
        click("FindNextBtn");
        QCOMPARE(position(), QStringLiteral(" 3 of  3"));
        // Still the one prompt from before the Quit, so the text was kept and not asked for again.
        QCOMPARE(t.dialogs.prompts.size(), 1);
        quit();
    }

    // The 31st character typed in the middle of a full name: one beep, the text's last
    // character goes (the typed one stays), and the caret goes to the end.
    void typingPastTheLimit() {
        openWindow();
        QLineEdit* nameBox = box("NameBox");
        // Exactly 30 characters, the limit of the name, so typing them must not beep.
        const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
        QTest::keyClicks(nameBox, full);
        QCOMPARE(t.sound.beeps, 0);
        nameBox->setCursorPosition(10);
        QTest::keyClicks(nameBox, QStringLiteral("X"));
        QCOMPARE(t.sound.beeps, 1);
        // 10 + 1 + 19 = 30 characters: the X stays where it was typed and the final "4" is pushed
        // out.
        QCOMPARE(nameBox->text(), full.left(10) + QLatin1Char('X') + full.mid(10, 19));
        QCOMPARE(nameBox->cursorPosition(), 30);
        // The caret is at the end now, so "y" and "z" are themselves the last character and are
        // cut off at once, with one beep each: 1 + 2 = 3.
        QTest::keyClicks(nameBox, QStringLiteral("yz"));
        QCOMPARE(t.sound.beeps, 3);
        QCOMPARE(nameBox->text().size(), 30);
        quit();
    }

    // The lengths kept here are the field widths: 30, 40, 40, 15, 2, 10, 14 and 14. With one byte
    // for the mark they add up to the record's 166.
    void pasteCutToTheLimit_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("kept");
        const QString fifty = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456");
        // The sample text has 51 characters, so left(50) makes it what the row's name says. 50 -
        // 30 = 20 are cut, with one beep for each.
        QTest::newRow("50 into the name") << "NameBox" << int(F::Name) << fifty.left(50) << 20 << fifty.left(30);
        QTest::newRow("number") << "CompanyBox" << int(F::Number) << QString(43, u'n') << 3 << QString(40, u'n');
        QTest::newRow("address") << "AddressBox" << int(F::Address) << QString(41, u'a') << 1 << QString(40, u'a');
        QTest::newRow("city") << "CityBox" << int(F::City) << QString(18, u'c') << 3 << QString(15, u'c');
        QTest::newRow("state") << "StateBox" << int(F::State) << "Ohio" << 2 << "Oh";
        QTest::newRow("zip") << "ZipBox" << int(F::Zip) << "45402-12345" << 1 << "45402-1234";
        QTest::newRow("phone") << "PhoneBox" << int(F::Phone) << "(937) 555-01234" << 1 << "(937) 555-0123";
        QTest::newRow("emergency") << "FaxBox" << int(F::Emergency) << "(937) 555-019999" << 2 << "(937) 555-0199";
        // One character beyond the 16-bit range is one character, not two halves.
        QTest::newRow("beyond the BMP") << "NameBox" << int(F::Name)
                                        << QString(29, u'a') + QString::fromUtf8("😀") + QStringLiteral("b") << 1
                                        << QString(29, u'a') + QString::fromUtf8("😀");
    }

    // One beep for every character too many, cut from the end, the caret at the end; the
    // record keeps what the box kept.
    void pasteCutToTheLimit() {
        QFETCH(QString, boxName);
        QFETCH(int, field);
        QFETCH(QString, pasted);
        QFETCH(int, beeps);
        QFETCH(QString, kept);
        openWindow();
        QLineEdit* into = box(qPrintable(boxName));
        paste(into, pasted);
        QCOMPARE(t.sound.beeps, beeps);
        QCOMPARE(into->text(), kept);
        // Qt counts caret position and size in 16-bit units. In the row beyond the BMP the emoji
        // takes two, so both are 31 although 30 characters were kept.
        QCOMPARE(into->cursorPosition(), int(kept.size()));
        quit();
        // The rest of the record must be as blank as ever; in the phone rows the pasted text takes
        // the place of the template.
        EmployeeRecord expected = blankRecord();
        expected.setField(F(field), kept);
        QCOMPARE(fileBytes(kRecordFileName), expected.toBytes());
    }

    // The window counts toggles of the check box, up for a check and down for an uncheck, and Quit
    // runs the deletion pass when the count is above 0. The pass then drops the records that are
    // marked, whoever marked them, and leaves the earlier contents as a backup.
    void deletionMarks_data() {
        // The 0x00 row passes its length of 3 explicitly, because a plain C string would end at
        // that byte.
        QTest::addColumn<QByteArray>("marks"); // the three records' mark bytes in the file
        // "check" and "uncheck" click the mark, "is checked" looks without clicking, and anything
        // else is the name of a control to click.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("kept");   // records left, by number, with their marks
        QTest::addColumn<QString>("backup"); // empty: no backup made
        // One up and one down leave the count at 0, so nothing is dropped and no backup is made.
        QTest::newRow("set and cleared: no pass") << QByteArray("   ") << QStringList{"check", "uncheck"} << "1 2 3"
                                                  << "";
        QTest::newRow("marked on opening, dropped") << QByteArray("   ") << QStringList{"check"} << "2 3"
                                                    << "1X 2 3";
        QTest::newRow("mark 2, step on, quit")
            << QByteArray("   ") << QStringList{"NextPct", "check", "NextPct"} << "1 3"
            << "1 2X 3";
        // Showing record 2 with its mark does not touch the count, so the marked record survives
        // the Quit.
        QTest::newRow("marked in the file, no toggle: kept")
            << QByteArray(" X ") << QStringList{"NextPct", "is checked"} << "1 2X 3"
            << "";
        // Any mark but a space shows checked, and is written back as "X".
        QTest::newRow("0x00 mark in the file shows checked")
            << QByteArray(" \0 ", 3) << QStringList{"NextPct", "is checked"} << "1 2X 3"
            << "";
        // The click on record 1 brings the count to 1, which starts the pass. Record 2 goes too,
        // as the pass looks at the marks in the file and not at which ones were clicked.
        QTest::newRow("marked in the file and another checked: both go")
            << QByteArray(" X ") << QStringList{"check"} << "3"
            << "1X 2X 3";
        // The count goes from 0 to -1 with record 2 and back to 0 with record 1. Record 1
        // therefore stays in the file with its mark set.
        QTest::newRow("clearing a mark from the file counts down: no pass")
            << QByteArray(" X ") << QStringList{"NextPct", "uncheck", "PrevPct", "check"} << "1X 2 3"
            << "";
    }

    void deletionMarks() {
        QFETCH(QByteArray, marks);
        QFETCH(QStringList, steps);
        QFETCH(QString, kept);
        QFETCH(QString, backup);
        const QList<EmployeeRecord> records = numbered(3);
        // Records by number, "X" after a number for a record marked "X".
        const auto file = [&](const QString& list) {
            // Builds the expected file from text such as "1X 2 3". The first character of an item
            // is the record's number, so this works for up to nine records.
            QByteArray bytes;
            for (const QString& item : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                EmployeeRecord r = records.at(item.left(1).toInt() - 1);
                r.setMarked(item.endsWith(QLatin1Char('X')));
                bytes += r.toBytes();
            }
            return bytes;
        };
        QByteArray old = bytesOf(records);
        // Puts the marks into bytes 165, 331 and 497, the last of each record. Writing them raw
        // allows values that setMarked would not produce.
        for (int i = 0; i < 3; ++i)
            old[(i + 1) * 166 - 1] = marks.at(i);
        writeFile(kRecordFileName, old);
        openWindow();
        auto* mark = child<QCheckBox>("DelRecChk");
        for (const QString& step : steps) {
            if (step == QLatin1String("check") || step == QLatin1String("uncheck")) {
                // Before the click the box must show the opposite state. A list of steps that has
                // lost track of the window fails here and not later at the file.
                QCOMPARE(mark->isChecked(), step == QLatin1String("uncheck"));
                click(mark);
                QCOMPARE(mark->isChecked(), step == QLatin1String("check"));
            } else if (step == QLatin1String("is checked")) {
                QVERIFY(mark->isChecked());
            } else {
                click(qPrintable(step));
            }
        }
        quit();
        QCOMPARE(fileBytes(kRecordFileName), file(kept));
        // An empty backup column means that there must be no backup file, not that it is empty.
        QCOMPARE(fileBytes(kRecordBackupName), backup.isEmpty() ? QByteArray("<no file>") : file(backup));
    }

    // The space bar on the check box is a toggle too.
    void spaceBarMarks() {
        writeFile(kRecordFileName, bytesOf(numbered(2)));
        openWindow();
        auto* mark = child<QCheckBox>("DelRecChk");
        // Keys go to a control that has the focus, and on opening that is PrevPct.
        mark->setFocus();
        QTest::keyClick(mark, Qt::Key_Space);
        QVERIFY(mark->isChecked());
        quit();
        // The toggle counted just as a click would: the pass ran, and record 2 is left alone in
        // the file.
        QCOMPARE(fileBytes(kRecordFileName), numbered(2).at(1).toBytes());
    }

    // Once the count of marks was above 0 at a Quit, every Quit of the run passes again:
    // the same records, and the backup a copy of them.
    void passRunsAgainAtEveryQuit() {
        const QList<EmployeeRecord> records = numbered(3);
        writeFile(kRecordFileName, bytesOf(records));
        openWindow();
        click("DelRecChk");
        quit();
        EmployeeRecord first = records.at(0);
        first.setMarked(true);
        // The backup has the new mark on record 1, so the shown record was saved before the copy
        // was made.
        QCOMPARE(fileBytes(kRecordBackupName), bytesOf({first, records.at(1), records.at(2)}));
        QCOMPARE(fileBytes(kRecordFileName), bytesOf({records.at(1), records.at(2)}));

        // Recognisable contents, so that the comparison below proves the backup was written anew
        // by a Quit in which nothing was marked.
        writeFile(kRecordBackupName, "an older backup");
        openWindow();
        // The former record 2 has moved up to first place and carries no mark.
        QVERIFY(!child<QCheckBox>("DelRecChk")->isChecked());
        quit();
        QCOMPARE(fileBytes(kRecordFileName), bytesOf({records.at(1), records.at(2)}));
        QCOMPARE(fileBytes(kRecordBackupName), bytesOf({records.at(1), records.at(2)}));
        QCOMPARE(navigator.calls, (QStringList{"openConsole", "openConsole"}));
    }

    // The shown record is saved first, so its edited zip counts; record 1 afterwards.
    // Equal zips, blank ones too, keep their order.
    void sortShowsRecord1() {
        const QList<EmployeeRecord> records{
            person(QStringLiteral("Ann"), QStringLiteral("45202")), person(QStringLiteral("Bob")),
            person(QStringLiteral("Cat"), QStringLiteral("4520")),
            person(QStringLiteral("Dan"), QStringLiteral("45202")), person(QStringLiteral("Eve"))};
        writeFile(kRecordFileName, bytesOf(records));
        openWindow();
        click("NextPct");
        click("NextPct");
        box("ZipBox")->selectAll();
        // Left unsaved on purpose: sorting has to store it before it reads the file.
        QTest::keyClicks(box("ZipBox"), QStringLiteral("00000"));
        BusyPointer::busy(); // what an hourglass left by another action would be
        click("SortBtn");
        QVERIFY(!BusyPointer::isBusy());
        QCOMPARE(position(), QStringLiteral(" 1 of  5"));
        QCOMPARE(name(), QStringLiteral("Bob"));
        EmployeeRecord cat = records.at(2);
        cat.setField(F::Zip, QStringLiteral("00000"));
        // Blank zips come first, as a space sorts before a digit: Bob, then Eve. After them come
        // "00000" and then the two 45202, Ann before Dan as in the file.
        QCOMPARE(fileBytes(kRecordFileName),
                 bytesOf({records.at(1), records.at(4), cat, records.at(0), records.at(3)}));
        // Record 2 must come from the sorted file; before the sort that was Bob's place.
        click("NextPct");
        QCOMPARE(name(), QStringLiteral("Eve"));
        quit();
        // Sorting leaves no backup and no helper file under the record file's name.
        QCOMPARE(entries(), QStringList{kRecordFileName});
    }

    // Add saves the shown record, then starts a blank one that reaches the file when it
    // is left.
    void addStartsABlankRecord() {
        const QList<EmployeeRecord> records = numbered(2);
        writeFile(kRecordFileName, bytesOf(records));
        openWindow();
        click("DelRecChk");
        QTest::keyClicks(box("CityBox"), QStringLiteral("!"));
        click("AddBtn");
        // The new record is counted at once, although the file comparison below still finds two
        // records.
        QCOMPARE(position(), QStringLiteral(" 3 of  3"));
        QCOMPARE(shown(), (QStringList{"", "", "", "", "", "", kTemplate, kTemplate, "unmarked"}));
        EmployeeRecord first = records.at(0);
        first.setField(F::City, QStringLiteral("Dayton!"));
        first.setMarked(true);
        // Saving the left record carries its mark along; nothing is deleted before Quit.
        QCOMPARE(fileBytes(kRecordFileName), bytesOf({first, records.at(1)}));
        QTest::keyClicks(box("NameBox"), QStringLiteral("Zed"));
        // The new record is the last one, so the step both writes it and wraps round to record 1.
        click("NextPct");
        QCOMPARE(position(), QStringLiteral(" 1 of  3"));
        EmployeeRecord zed = blankRecord();
        zed.setField(F::Name, QStringLiteral("Zed"));
        QCOMPARE(fileBytes(kRecordFileName), bytesOf({first, records.at(1), zed}));
        quit();
    }

    // A file holding 32,767 records takes no more: a box says so and nothing changes.
    void addToAFullFile() {
        const QByteArray one = person(QStringLiteral("Ann")).toBytes();
        {
            // The inner block closes the file before the window opens it; until then part of the
            // data could still sit in the buffer.
            QFile f(kRecordFileName);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(one.repeated(RecordFile::kMaxRecords)) == qint64(RecordFile::kMaxRecords) * 166);
        }
        openWindow();
        QCOMPARE(position(), QStringLiteral(" 1 of  32767"));
        // Going to the last record first shows that a refused Add also leaves the position alone,
        // and not just the file.
        goTo(QStringLiteral("32767"));
        t.dialogs.answers << Answer::Ok;
        click("AddBtn");
        QCOMPARE(t.dialogs.boxes.size(), 1);
        QCOMPARE(t.dialogs.boxes[0].text, QStringLiteral("The record file empdata.DAT is full: it holds 32767 records, "
                                                         "the most it can hold. No record was added."));
        QCOMPARE(t.dialogs.boxes[0].buttons, Buttons::Ok);
        QCOMPARE(position(), QStringLiteral(" 32767 of  32767"));
        QCOMPARE(name(), QStringLiteral("Ann"));
        quit();
        // 32767 * 166 = 5,439,322 bytes. The size alone shows that no record was added.
        QCOMPARE(QFileInfo(kRecordFileName).size(), qint64(RecordFile::kMaxRecords) * 166);
    }

    void helpSwitch() {
        openWindow();
        QString atCue;
        // Notes the menu text and the label at the moment the sound is asked for. The expected
        // value still has the old caption and a hidden label, so the sound comes before the
        // switch.
        t.sound.onPlay = [&](const QString& cue) {
            atCue = QStringLiteral("%1 %2 %3").arg(cue, helpItem()->text(), helpState());
        };
        hover("NameLbl");
        QCOMPARE(helpState(), QStringLiteral("hidden"));

        helpItem()->trigger();
        QCOMPARE(atCue, QStringLiteral("sparkhit.wav &Help On/Off hidden"));
        QCOMPARE(helpItem()->text(), QStringLiteral("Help On"));
        QVERIFY(helpItem()->isChecked());
        // The label appears empty. The move over NameLbl while help was off did not store a text
        // for later.
        QCOMPARE(helpState(), QStringLiteral("shown: "));
        hover("NameLbl");
        QCOMPARE(helpState(), QStringLiteral("shown: Please put in First and Last name here."));
        // No help of their own: the label stays as it is.
        for (const char* none : {"NameBox", "CurRecBox", "FindLbl"}) {
            // Moves straight from control to control. hover() would cross the background on its
            // way and hide the label, and then nothing could be said about keeping the text.
            QTest::mouseMove(handle(), centreOf(child<QWidget>(none)));
            QCOMPARE(helpState(), QStringLiteral("shown: Please put in First and Last name here."));
        }
        // A control passes the move on to the window: still not the background.
        QTest::mouseMove(handle(), centreOf(child<QWidget>("QuitBtn")));
        // A second, small move inside the same button. It reaches the window as well and must not
        // be taken for a move over the background, which would hide the help.
        QTest::mouseMove(handle(), centreOf(child<QWidget>("QuitBtn")) + QPoint(2, 1));
        QCOMPARE(helpState(), QStringLiteral("shown: ") + kQuitHelp);
        QTest::mouseMove(handle(), at(7400, 200));
        QCOMPARE(helpState(), QStringLiteral("hidden"));
        hover("AddBtn");
        QCOMPARE(helpState(), QStringLiteral("shown: Click here to create a new record."));

        helpItem()->trigger();
        QCOMPARE(helpItem()->text(), QStringLiteral("Help Off"));
        QVERIFY(!helpItem()->isChecked());
        QCOMPARE(helpState(), QStringLiteral("hidden"));
        // Help is off, so this move must not replace the text kept from AddBtn; switching on again
        // below brings that one back.
        hover("SortBtn");
        QCOMPARE(helpState(), QStringLiteral("hidden"));

        helpItem()->trigger();
        QCOMPARE(helpState(), QStringLiteral("shown: Click here to create a new record."));
        // The sound plays at switching off as well as at switching on.
        QCOMPARE(t.sound.played, (QStringList{"sparkhit.wav", "sparkhit.wav", "sparkhit.wav"}));

        // A new opening starts with help off, the label empty and the item as drawn.
        quit();
        openWindow();
        QCOMPARE(helpItem()->text(), QStringLiteral("&Help On/Off"));
        QVERIFY(!helpItem()->isChecked());
        QCOMPARE(helpState(), QStringLiteral("hidden"));
        hover("SortBtn");
        QCOMPARE(helpState(), QStringLiteral("hidden"));
        helpItem()->trigger();
        // Empty again, so the text kept from the previous opening is gone as well.
        QCOMPARE(helpState(), QStringLiteral("shown: "));
        quit();
    }

    // The texts are compared character by character, spelling and spacing included, so a change to
    // the window's wording has to be made here too. For the boxes it is the label beside them that
    // carries the help, not the box.
    void hoverTexts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("NameLbl") << "NameLbl"
                                 << "Please put in First and Last name here.";
        QTest::newRow("CompanyLbl") << "CompanyLbl"
                                    << "You can put an employee number in here, but it is not required.";
        QTest::newRow("AddressLbl") << "AddressLbl"
                                    << "You can put an employee address in here, but it is not required.";
        QTest::newRow("CityLbl") << "CityLbl"
                                 << "You can put an what city the employee lives in here, but it is not required.";
        QTest::newRow("StateLbl") << "StateLbl"
                                  << "You can put which state the employee lives in here, but it is not required.";
        QTest::newRow("ZipLbl") << "ZipLbl"
                                << "You can put an employee zip code in here, but it is not required.";
        QTest::newRow("PhoneLbl") << "PhoneLbl"
                                  << "You can put an employee Home phone number in here, but it is not required.";
        QTest::newRow("FaxLbl") << "FaxLbl"
                                << "In case of an emergency call this number.  It is not required.";
        QTest::newRow("RecNumLbl") << "RecNumLbl"
                                   << "This the current record you are looking at.";
        QTest::newRow("DelRecChk") << "DelRecChk"
                                   << "Check this box to delete a record. No confirmation is asked, so make sure this "
                                      "is what you wish to do!";
        QTest::newRow("PrevPct") << "PrevPct"
                                 << "Scroll back though the records.";
        QTest::newRow("QuitBtn") << "QuitBtn" << kQuitHelp;
        QTest::newRow("AddBtn") << "AddBtn"
                                << "Click here to create a new record.";
        QTest::newRow("SortBtn") << "SortBtn"
                                 << "Click here to sort the records.";
        QTest::newRow("FindFirstBtn") << "FindFirstBtn"
                                      << "Click here to find a name fast.";
        QTest::newRow("FindNextBtn") << "FindNextBtn"
                                     << "Click here to find the name again .";
        QTest::newRow("GotoBtn") << "GotoBtn"
                                 << "Click here to goto a certain record number. If the record doesn't exist it will "
                                    "report an 'Out Of Range' error. .";
        QTest::newRow("NextPct") << "NextPct"
                                 << "Scroll forward though the records.";
    }

    // Each text to the letter, whole inside the window; the same text is the control's
    // accessible description.
    void hoverTexts() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        openWindow();
        auto* widget = child<QWidget>(qPrintable(control));
        QVERIFY(!widget->accessibleName().isEmpty());
        QCOMPARE(widget->accessibleDescription(), text);
        // Help has to be on before the pointer arrives, since a move made while it is off leaves
        // no text.
        helpItem()->trigger();
        hover(qPrintable(control));
        QCOMPARE(helpState(), QStringLiteral("shown: ") + text);
        QVERIFY(client()->rect().contains(help()->geometry()));
        // Measures the text wrapped to the label's width. Its height must fit the strip, so the
        // longest texts cannot lose their last line.
        const QRect needed = help()->fontMetrics().boundingRect(help()->contentsRect(), Qt::TextWordWrap, text);
        QVERIFY(needed.height() <= help()->contentsRect().height());
        quit();
    }

    // The background that catches the pointer is left out of the accessibility tree, and
    // every control is in it, in the order it was made.
    void backgroundIsLeftOutOfTheTree() {
        openWindow();
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(client());
        QStringList met;
        // Walks the tree as a screen reader would. Leaving out one child shifts the numbers, so
        // child() and indexOfChild() must shift in the same way, which the comparison in the loop
        // checks.
        for (int i = 0; i < area->childCount(); ++i) {
            QAccessibleInterface* node = area->child(i);
            QCOMPARE(area->indexOfChild(node), i);
            met << node->object()->objectName();
        }
        // findChildren gives the children in the order they were created. The background must be
        // the first, and mid(1) drops it from the expected list.
        QStringList controls;
        for (const QWidget* control : client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controls << control->objectName();
        QCOMPARE(controls.first(), QStringLiteral("background"));
        QCOMPARE(met, controls.mid(1));
        quit();
    }

    // The boxes a person types into are named, and say what their label says.
    void boxesAreNamed() {
        openWindow();
        for (const char* name : {"NameBox", "CompanyBox", "AddressBox", "CityBox", "StateBox", "ZipBox", "PhoneBox",
                                 "FaxBox", "CurRecBox"})
            QVERIFY2(!box(name)->accessibleName().isEmpty(), name);
        // The box gives the same text as FaxLbl beside it, so a user who comes by keyboard gets it
        // too.
        QCOMPARE(box("FaxBox")->accessibleDescription(),
                 QStringLiteral("In case of an emergency call this number.  It is not required."));
        // The position can be focused and read, but moving to another record goes through the
        // buttons.
        QVERIFY(box("CurRecBox")->isReadOnly());
        quit();
    }

    void cannotOpen_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        // The text is fetched from the system at run time, so the row holds for whatever wording
        // the system uses.
        QTest::newRow("a directory") << "directory" << QString::fromLocal8Bit(std::strerror(EISDIR));
        // Opening a FIFO can block until another process opens its other end, so a window that did
        // not look at the type of the file first could hang here.
        QTest::newRow("a FIFO") << "fifo"
                                << "not a regular file";
        // The file made for this row has 32768 records, one more than addToAFullFile opens without
        // trouble.
        QTest::newRow("more records than it can count") << "big"
                                                        << "more than 32767 records";
    }

    // A stop box naming the file and the reason, the console back, nothing changed.
    void cannotOpen() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        if (what == QLatin1String("directory"))
            QVERIFY(QDir().mkdir(kRecordFileName));
        else if (what == QLatin1String("fifo"))
            QCOMPARE(::mkfifo("empdata.DAT", 0644), 0);
        else
            writeFile(kRecordFileName, QByteArray(32768 * 166, ' '));
        struct stat before {};
        // mkfifo and stat need a plain C string, so the name is written out here. It has to stay
        // equal to kRecordFileName.
        QCOMPARE(::stat("empdata.DAT", &before), 0);
        t.dialogs.answers << Answer::Ok;
        // Calls open() directly, because openWindow would wait for a window that must not appear.
        form->open();
        QVERIFY(!form->isVisible());
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box& b = t.dialogs.boxes[0];
        QVERIFY2(b.text.contains(kRecordFileName) && b.text.contains(reason), qPrintable(b.text));
        QCOMPARE(b.icon, BoxIcon::Stop);
        QCOMPARE(b.buttons, Buttons::Ok);
        QCOMPARE(navigator.calls, QStringList{"openConsole"});
        QCOMPARE(entries(), QStringList{kRecordFileName});
        struct stat after {};
        QCOMPARE(::stat("empdata.DAT", &after), 0);
        // The mode includes the file type, so a directory or FIFO replaced by an ordinary file
        // would show. Size and the nanosecond part of the write time show whether anything was
        // written.
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }

    // A record the disk refuses stays on the screen as typed, and goes in once it can.
    void aRecordThatCannotBeWrittenStaysShown() {
        const QByteArray old = bytesOf(numbered(1));
        writeFile(kRecordFileName, old);
        openWindow();
        click("AddBtn");
        QTest::keyClicks(box("NameBox"), QStringLiteral("Zed"));
        t.dialogs.answers << Answer::Ok;
        // The limit equals the present size, so the 166 bytes of record 1 fit while a second
        // record would go past it and fails with EFBIG. The limit is meant for this one click.
        withFileSizeLimit(old.size(), [&] { click("NextPct"); });
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box& b = t.dialogs.boxes[0];
        QVERIFY2(b.text.contains(kRecordFileName) && b.text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(b.text));
        QCOMPARE(b.icon, BoxIcon::Stop);
        // The step did not happen: moving on would have lost the typed name, as it is in no file
        // yet.
        QCOMPARE(position(), QStringLiteral(" 2 of  2"));
        QCOMPARE(name(), QStringLiteral("Zed"));
        QCOMPARE(fileBytes(kRecordFileName), old);

        // The same click without the limit: the record is written from what the boxes still show,
        // and the step wraps round to record 1.
        click("NextPct");
        QCOMPARE(position(), QStringLiteral(" 1 of  2"));
        EmployeeRecord zed = blankRecord();
        zed.setField(F::Name, QStringLiteral("Zed"));
        QCOMPARE(fileBytes(kRecordFileName), old + zed.toBytes());
        quit();
    }

    // The end of the run while the window is shown: what is on the screen is written,
    // marks and all, and no pass runs; should the run go on, the window still works.
    void saveBeforeStopKeepsWhatIsShown() {
        const QList<EmployeeRecord> records = numbered(2);
        writeFile(kRecordFileName, bytesOf(records));
        openWindow();
        click("DelRecChk");
        QTest::keyClicks(box("NameBox"), QStringLiteral(" Jr"));
        // Called directly on the open window, as at the end of the run. Unlike Quit it does not
        // hide the window, call the navigator or drop marked records, as the checks below show.
        form->saveBeforeStop();
        EmployeeRecord first = records.at(0);
        first.setField(F::Name, QStringLiteral("Employee 1 Jr"));
        first.setMarked(true);
        QCOMPARE(fileBytes(kRecordFileName), bytesOf({first, records.at(1)}));
        QCOMPARE(entries(), QStringList{kRecordFileName});
        QVERIFY(navigator.calls.isEmpty());
        QVERIFY(t.dialogs.boxes.isEmpty());

        click("NextPct");
        QCOMPARE(name(), QStringLiteral("Employee 2"));
        quit();
        // The mark clicked before saveBeforeStop still counts, so this Quit runs the pass and
        // record 1 goes.
        QCOMPARE(fileBytes(kRecordFileName), records.at(1).toBytes());
    }

    // The window manager's own close leaves as Quit does.
    void closeFromOutsideLeavesAsQuitDoes() {
        writeFile(kRecordFileName, bytesOf(numbered(1)));
        openWindow();
        // The state already holds "OH", so the third character is cut off with a beep and the
        // record goes back unchanged.
        QTest::keyClicks(box("StateBox"), QStringLiteral("x"));
        QCOMPARE(t.sound.beeps, 1);
        form->close();
        QVERIFY(!form->isVisible());
        QCOMPARE(navigator.calls, QStringList{"openConsole"});
        QCOMPARE(fileBytes(kRecordFileName), bytesOf(numbered(1)));

        openWindow();
        // The backspace takes the "H" away and leaves "O", so this time the file has to change.
        QTest::keyClicks(box("StateBox"), QStringLiteral("\b"));
        // The menu item is the third way out, after Quit and the window manager's close, and it
        // too saves the shown record.
        child<QAction>("close_records")->trigger();
        QVERIFY(!form->isVisible());
        EmployeeRecord changed = numbered(1).at(0);
        changed.setField(F::State, QStringLiteral("O"));
        QCOMPARE(fileBytes(kRecordFileName), changed.toBytes());
    }
};

// Supplies main() with an application object and runs the slots above. The class is declared in
// this source file, so the moc file named after it has to be included below.
QTEST_MAIN(TestRecordsWindow)
#include "tst_records_window.moc"
