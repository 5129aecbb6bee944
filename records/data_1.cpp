#include "records/data_1.h"

#include "core/Module1.h"
#include "core/Navigator.h"
#include "records/IconBox.h"
#include "records/RecordNumber.h"
#include "records/RecordsLayout.h"
#include "ui/Accessible.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ControlTable.h"
#include "ui/HoverHelp.h"
#include "ui/Pressable.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using namespace RecordsLayout;

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// Characters as a record field counts them: a surrogate pair is one.
qsizetype characters(const QString& s) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < s.size(); ++i, ++count) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
    }
    return count;
}

QString firstCharacters(const QString& s, qsizetype count) {
    qsizetype end = 0;
    for (qsizetype kept = 0; end < s.size() && kept < count; ++kept)
        end += s.at(end).isHighSurrogate() && end + 1 < s.size() && s.at(end + 1).isLowSurrogate() ? 2 : 1;
    return s.left(end);
}

// A field as a box shows it: without its trailing spaces, and only spaces.
QString withoutTrailingSpaces(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == u' ')
        --end;
    return s.left(end);
}

QFont windowFont() {
    return ClassicFonts::font(ClassicFonts::kSans, 8.25, true);
}

// No face of that name is installed: the serif stand-ins come next in line.
QFont nameLabelFont() {
    QFont f = ClassicFonts::font(text(kNameLabelFace), 8.25, true);
    f.setFamilies({text(kNameLabelFace), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    f.setStyleHint(QFont::Serif);
    return f;
}

} // namespace

data_1::data_1(Services& services, Navigator& navigator, QWidget* parent)
    // A title bar with the caption only: no control box, so no close button.
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services), m_navigator(navigator) {
    setObjectName(QStringLiteral("data_1"));
    setWindowRole(QStringLiteral("quorvelRecords"));
    setWindowTitle(text(kCaption));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("data_1Client"));
    m_client->setFont(windowFont());
    m_client->setAutoFillBackground(true);
    QPalette p = m_client->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button)); // button face
    m_client->setPalette(p);
    // What a screen reader says of the area holding the record's boxes and arrows.
    m_client->setAccessibleName(QStringLiteral("Employee record"));
    m_client->setAccessibleDescription(
        QStringLiteral("The boxes of one employee's record; the arrows go to the record before and after it."));
    setCentralWidget(m_client);

    buildMenu();
    buildControls();
    addHelpTexts();
    fixWindowSize();
    connectControls();
}

data_1::~data_1() = default;

void data_1::buildMenu() {
    ok_file = menuBar()->addMenu(text(kFileMenu));
    ok_file->setObjectName(QStringLiteral("ok_file"));
    ControlTable::build(*this, ok_file, Controls::kMenu);
    helpswitch->setCheckable(true);
}

void data_1::buildControls() {
    ControlTable::build(*this, m_client, Controls::kControls);
    // The background only catches the pointer: nothing for a screen reader.
    Accessible::hideDecoration(m_background);
    // Tab, Space and Enter work the pictures like buttons, in the window's focus order.
    Pressable::enable(PrevPct, PrevPct->accessibleName());
    Pressable::enable(NextPct, NextPct->accessibleName());
    for (size_t i = 0; i < Controls::kBoxes.size(); ++i)
        m_boxes[i] = static_cast<QLineEdit*>(Controls::kBoxes[i].member.get(*this));

    NameLbl->setFont(nameLabelFont());
    // The window writes the position; there is nothing in it to type.
    CurRecBox->setReadOnly(true);
    helplabel->setBordered(true);
    helplabel->hide();

    QWidget* previous = nullptr;
    for (const auto& member : Controls::kFocusOrder) {
        QWidget* control = member.get(*this);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void data_1::placeControls() {
    ControlTable::place(*this, Controls::kControls);
    // The background covers the client area, also where it grew for the help texts.
    m_background->resize(width(), height() - menuBar()->sizeHint().height());
}

void data_1::addHelpTexts() {
    m_help = new HoverHelp(helplabel, this);
    m_help->setMinimumHeight(helplabel->height());
    for (const auto& help : Controls::kHelpTexts) {
        QWidget* control = help.member.get(*this);
        m_help->add(control, text(help.text));
        control->setAccessibleDescription(text(help.text));
    }
    // A box says what its label says.
    const std::array<ClassicLabel*, 8> labels{NameLbl,  CompanyLbl, AddressLbl, CityLbl,
                                              StateLbl, ZipLbl,     PhoneLbl,   FaxLbl};
    for (size_t i = 0; i < labels.size(); ++i)
        m_boxes[i]->setAccessibleDescription(m_help->textFor(labels[i]));
    m_help->addHider(m_background);
}

// The client area is drawn 7545 x 4590 twips below the menu bar. The help label grows
// downwards with its text, so the window is made taller should the longest one not fit.
void data_1::fixWindowSize() {
    const int clientHeight = m_help->fitWindow(
        this, {Twips::toPx(kClientWidth), menuBar()->sizeHint().height() + Twips::toPx(kClientHeight)},
        Twips::toPx(120));
    m_background->setGeometry(0, 0, Twips::toPx(kClientWidth), clientHeight);
}

void data_1::connectControls() {
    for (size_t i = 0; i < Controls::kBoxes.size(); ++i) {
        QLineEdit* box = m_boxes[i];
        const int limit = EmployeeRecord::width(Controls::kBoxes[i].field);
        connect(box, &QLineEdit::textChanged, this, [this, box, limit] { changeRule(box, limit); });
    }
    connect(AddBtn, &QPushButton::clicked, this, &data_1::AddBtn_Click);
    connect(NextPct, &ClickablePicture::clicked, this, &data_1::NextPct_Click);
    connect(PrevPct, &ClickablePicture::clicked, this, &data_1::PrevPct_Click);
    connect(GotoBtn, &QPushButton::clicked, this, &data_1::GotoBtn_Click);
    connect(FindFirstBtn, &QPushButton::clicked, this, &data_1::FindFirstBtn_Click);
    connect(FindNextBtn, &QPushButton::clicked, this, &data_1::FindNextBtn_Click);
    connect(SortBtn, &QPushButton::clicked, this, &data_1::SortBtn_Click);
    // Every change the user makes: a click, the space bar, or a screen reader's toggle,
    // which sets the box without a click. The window's own setting goes through setMark.
    connect(DelRecChk, &QCheckBox::toggled, this, &data_1::DelRecChk_Click);
    connect(QuitBtn, &QPushButton::clicked, this, &data_1::QuitBtn_Click);
    connect(close_records, &QAction::triggered, this, &data_1::close_records_Click);
    connect(helpswitch, &QAction::triggered, this, &data_1::helpswitch_Click);
}

void data_1::open() {
    if (m_shown) {
        WindowPlacement::bringToFront(this);
        return;
    }
    // The controls as they were drawn; the help label empty and hidden.
    placeControls();
    m_help->reset();
    helpswitch->setText(text(kHelpSwitch));
    helpswitch->setChecked(false);

    m_currentRecord = 1;
    m_recordBuffer = EmployeeRecord();
    m_recordChanged = false;
    QString error;
    if (!m_file.openRecordFile(&error)) {
        tell(QString::fromLatin1(kCannotOpen).arg(error));
        m_navigator.openConsole();
        return;
    }
    m_recordCount = m_file.count();
    if (m_recordCount == 0) {
        add();
    } else {
        if (!readRecord(1)) {
            m_file.closeRecordFile();
            m_navigator.openConsole();
            return;
        }
        showRecord();
        m_recordChanged = false;
    }
    m_shown = true;
    WindowPlacement::centreOnScreen(this);
    WindowPlacement::bringToFront(this);
    // Once shown its frame is known: centred again with it.
    WindowPlacement::centreOnScreen(this);
    PrevPct->setFocus();
}

void data_1::saveBeforeStop() {
    if (!m_shown)
        return;
    QString error;
    if (m_recordChanged && fileReady()) {
        storeFields();
        if (m_file.writeRecord(m_currentRecord, m_recordBuffer, &error))
            m_recordChanged = false;
        else
            std::fprintf(stderr, "quorvel: %s\n", qPrintable(QString::fromLatin1(kNotSaved).arg(error)));
    }
    if (!m_file.closeRecordFile(&error))
        std::fprintf(stderr, "quorvel: %s\n", qPrintable(error));
}

// The window has no close button; a close asked for from outside (the window manager's
// own key) leaves the way Quit does, so nothing typed is lost.
void data_1::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_shown)
        quit();
}

// ---- shared routines ------------------------------------------------------------------

void data_1::showRecord() {
    for (size_t i = 0; i < Controls::kBoxes.size(); ++i)
        m_boxes[i]->setText(withoutTrailingSpaces(m_recordBuffer.field(Controls::kBoxes[i].field)));
    // An assignment counts as a change even when the box held that text already.
    m_recordChanged = true;
    setMark(m_recordBuffer.isMarked());
    CurRecBox->setText(positionText());
}

// Each number has a leading space where a minus sign would stand: " 3 of  12".
QString data_1::positionText() const {
    return QStringLiteral(" %1 of  %2").arg(m_currentRecord).arg(m_recordCount);
}

void data_1::storeFields() {
    for (size_t i = 0; i < Controls::kBoxes.size(); ++i)
        m_recordBuffer.setField(Controls::kBoxes[i].field, m_boxes[i]->text());
    m_recordBuffer.setMarked(DelRecChk->isChecked());
}

// False when the record could not be written: the command then stops where it is, with
// the shown record and its changes still on the screen.
bool data_1::saveIfChanged() {
    if (!m_recordChanged)
        return true;
    if (!fileReady())
        return false;
    storeFields();
    QString error;
    if (!m_file.writeRecord(m_currentRecord, m_recordBuffer, &error)) {
        tell(QString::fromLatin1(kNotSaved).arg(error));
        return false;
    }
    m_recordChanged = false;
    return true;
}

void data_1::clearFields() {
    for (QLineEdit* box : {NameBox, CompanyBox, AddressBox, CityBox, StateBox, ZipBox})
        box->setText(QString());
    PhoneBox->setText(text(kPhoneTemplate));
    FaxBox->setText(text(kPhoneTemplate));
    m_recordChanged = true;
    setMark(false);
}

// The window's own setting of the mark is not the user's: it counts nothing.
void data_1::setMark(bool marked) {
    const QSignalBlocker quiet(DelRecChk);
    DelRecChk->setChecked(marked);
}

// One beep and one character off the end for every character too many, wherever it was
// typed, and the caret to the end. Cut at once rather than one nested change at a time, so
// a long paste cannot run the stack out.
void data_1::changeRule(QLineEdit* box, int limit) {
    const QString now = box->text();
    const qsizetype tooMany = characters(now) - limit;
    if (tooMany > 0) {
        for (qsizetype i = 0; i < tooMany; ++i)
            m_services.sound.beep();
        box->setText(firstCharacters(now, limit));
        box->setCursorPosition(int(box->text().size()));
    }
    m_recordChanged = true;
}

// Reads record n into the buffer and makes it the current record; on a failure the
// current record stays as it was.
bool data_1::readRecord(int n) {
    if (!fileReady())
        return false;
    EmployeeRecord record;
    QString error;
    if (!m_file.readRecord(n, &record, &error)) {
        tell(error);
        return false;
    }
    m_currentRecord = n;
    m_recordBuffer = record;
    return true;
}

// The file is closed only by leaving or by the end of the run; should the run go on after
// that (a log-out that was called off), it is opened again where it is needed.
bool data_1::fileReady() {
    if (m_file.isOpen())
        return true;
    QString error;
    if (!m_file.openRecordFile(&error)) {
        tell(error);
        return false;
    }
    return true;
}

void data_1::tell(const QString& message) {
    const bool busy = BusyPointer::isBusy();
    BusyPointer::arrow();
    m_services.dialogs.message(message, Buttons::Ok, BoxIcon::Stop, Answer::Ok, text(kCaption));
    if (busy)
        BusyPointer::busy();
}

// ---- commands -------------------------------------------------------------------------

void data_1::AddBtn_Click() {
    add();
}

void data_1::add() {
    if (!saveIfChanged())
        return;
    if (m_recordCount >= RecordFile::kMaxRecords) {
        m_services.dialogs.message(QString::fromLatin1(kFileFull).arg(kRecordFileName).arg(RecordFile::kMaxRecords),
                                   Buttons::Ok, BoxIcon::None, Answer::Ok, text(kCaption));
        return;
    }
    ++m_recordCount;
    m_currentRecord = m_recordCount;
    clearFields();
    CurRecBox->setText(positionText());
}

void data_1::NextPct_Click() {
    step(m_currentRecord % m_recordCount + 1);
}

void data_1::PrevPct_Click() {
    step(m_currentRecord > 1 ? m_currentRecord - 1 : m_recordCount);
}

void data_1::step(int to) {
    if (!saveIfChanged())
        return;
    if (readRecord(to))
        showRecord();
}

void data_1::GotoBtn_Click() {
    if (!saveIfChanged())
        return;
    const QString answer = m_services.dialogs.prompt(text(kGotoPrompt), text(kGotoTitle), text(kGotoDefault));
    if (answer.isEmpty())
        return;
    const std::optional<qint64> n = recordNumberOf(answer);
    if (!n || *n < 1 || *n > m_recordCount) {
        m_services.dialogs.message(text(kOutOfRange), Buttons::Ok, BoxIcon::None, Answer::Ok, text(kOutOfRangeTitle));
        return;
    }
    if (readRecord(int(*n)))
        showRecord();
}

void data_1::FindFirstBtn_Click() {
    if (!saveIfChanged())
        return;
    m_searchText = m_services.dialogs.prompt(text(kFindPrompt), text(kFindTitle), QString());
    if (m_searchText.isEmpty())
        return;
    findFrom(1);
}

void data_1::FindNextBtn_Click() {
    if (!saveIfChanged())
        return;
    if (m_searchText.isEmpty())
        return;
    findFrom(m_currentRecord + 1);
}

// The name field is searched as stored, all 30 characters with their fill, for the exact
// text. No wrap: a scan that finds nothing shows the starting record again.
void data_1::findFrom(int first) {
    if (!fileReady())
        return;
    BusyPointer::busy();
    const int start = m_currentRecord;
    int found = 0;
    QString error;
    const bool scanned = m_file.findInField(EmployeeRecord::Name, m_searchText, first, &found, &error);
    if (scanned && found > 0 && readRecord(found)) {
        showRecord();
        const int p = int(m_recordBuffer.field(EmployeeRecord::Name).indexOf(m_searchText));
        NameBox->setSelection(p, int(m_searchText.size()));
        NameBox->setFocus(Qt::OtherFocusReason);
        BusyPointer::arrow();
        return;
    }
    if (!scanned)
        tell(error);
    if (readRecord(start))
        showRecord();
    // The hourglass belonged to the window, not to the box.
    BusyPointer::arrow();
    if (scanned && found == 0)
        m_services.dialogs.message(text(kNoMatch), Buttons::Ok, BoxIcon::None, Answer::Ok, text(kNoMatchTitle));
}

void data_1::SortBtn_Click() {
    BusyPointer::busy();
    if (!saveIfChanged()) {
        BusyPointer::arrow();
        return;
    }
    QString error;
    const bool sorted = fileReady() && m_file.sortRecordsByZip(&error);
    BusyPointer::arrow();
    if (!sorted && !error.isEmpty())
        tell(error);
    // Record 1 even after a failure: the order in the file may have changed all the same,
    // and the shown record must be the one in its slot.
    if (readRecord(1))
        showRecord();
}

void data_1::DelRecChk_Click(bool checked) {
    // Held in 16 bits like the count; it stops at the ends rather than wrap round.
    m_markedCount = qint16(std::clamp(m_markedCount + (checked ? 1 : -1), -32768, 32767));
    m_recordChanged = true;
}

void data_1::QuitBtn_Click() {
    quit();
}

void data_1::close_records_Click() {
    quit();
}

// Leaving goes on when the shown record cannot be written: the box has said so, and
// there is no other way out of the window.
void data_1::quit() {
    if (!m_shown)
        return;
    saveIfChanged();
    leaveRecords();
}

void data_1::leaveRecords() {
    QString error;
    if (!m_file.closeRecordFile(&error))
        tell(error);
    if (m_markedCount > 0 && !RecordFile::compactRecordFile(&error))
        tell(error);
    m_shown = false;
    hide();
    m_navigator.openConsole();
}

void data_1::helpswitch_Click() {
    playCue(m_services.sound, text(kClickCue));
    // The item's check mark follows the flag, not Qt's own toggle of it.
    const bool on = !m_help->isOn();
    m_help->setOn(on);
    helpswitch->setChecked(on);
    helpswitch->setText(text(on ? kHelpOn : kHelpOff));
}
