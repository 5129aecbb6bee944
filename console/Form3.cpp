#include "console/Form3.h"

#include "console/AddEmployee.h"
#include "console/ClearTimeLog.h"
#include "console/ConsoleAction.h"
#include "console/ConsoleLayout.h"
#include "console/DeleteEmployee.h"
#include "console/PrintTimeLog.h"
#include "console/ViewTimeLog.h"
#include "core/Module1.h"
#include "core/Navigator.h"
#include "ui/Accessible.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/ControlTable.h"
#include "ui/HoverHelp.h"
#include "ui/Pressable.h"
#include "ui/PressedLook.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace {

const QString kCaption = QStringLiteral("Time Clock Manager");
using ConsoleAction::kClickCue;
constexpr double kGoBackPause = 0.5;

const QString kHelpSwitchCaption = QStringLiteral("&Help on-off");
const QString kHelpOn = QStringLiteral("Help On");
const QString kHelpOff = QStringLiteral("Help Off");
const QString kClickingHere = QStringLiteral("Clicking here turns the help menus on the lower screen on and off.");

const QColor kWhite{255, 255, 255};
const QColor kTextGrey{64, 64, 64};

constexpr int kBackgroundWidth = 627; // the picture's own size, in pixels at 96 DPI
constexpr int kBackgroundHeight = 438;

} // namespace

Form3::Form3(Services& services, CardRoster& roster, Navigator& navigator, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint), m_services(services), m_navigator(navigator) {
    setObjectName(QStringLiteral("Form3"));
    setWindowRole(QStringLiteral("quorvelConsole"));
    setWindowTitle(kCaption);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Form3Client"));
    m_client->setFont(ClassicFonts::font(ClassicFonts::kSans, 8.25, true));
    // What a screen reader says of the area holding the log and the icons.
    m_client->setAccessibleName(QStringLiteral("Console"));
    m_client->setAccessibleDescription(
        QStringLiteral("The time log and the manager's actions; Tab goes through them, Space or Enter does one."));
    setCentralWidget(m_client);

    buildMenu();
    buildControls();
    addHelpTexts();
    fixWindowSize();

    m_addEmployee = std::make_unique<AddEmployee>(m_services, Picture3);
    m_deleteEmployee = std::make_unique<DeleteEmployee>(m_services, roster, Picture4);
    m_clearTimeLog = std::make_unique<ClearTimeLog>(m_services, Picture1, TextBox);
    m_viewTimeLog = std::make_unique<ViewTimeLog>(m_services, Picture2, TextBox);
    m_printTimeLog = std::make_unique<PrintTimeLog>(m_services, Picture5, TextBox);
    connectControls();
}

Form3::~Form3() = default;

void Form3::buildMenu() {
    maintain = menuBar()->addMenu(QStringLiteral("&File maintenance"));
    maintain->setObjectName(QStringLiteral("maintain"));
    ControlTable::build(*this, maintain, ConsoleLayout::kMenu);
    helpswitch->setCheckable(true);
    helpswitch->setChecked(true);
}

void Form3::buildControls() {
    ControlTable::build(*this, m_client, ConsoleLayout::kControls);
    // Tab reaches every icon and Go Back; Space or Enter does what a click does. The
    // background is no Tab stop: its click only goes back as Go Back does, and a Space
    // meant for the window would leave the console. The pressed look of Go Back is only
    // ever a picture.
    for (ClickablePicture* control : {Image3, Picture7, Picture1, Picture3, Picture6, Picture4, Picture2, Picture5})
        Pressable::enable(control, control->accessibleName());
    // Neither the background nor Go Back's pressed look says anything a screen reader
    // needs: they are left out of the accessibility tree.
    Accessible::hideDecoration(Background);
    Accessible::hideDecoration(Image4);

    TextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = TextBox->palette();
    p.setColor(QPalette::Base, kWhite);
    p.setColor(QPalette::Text, kTextGrey);
    TextBox->setPalette(p);
    // Read-only first, which also turns the input method off; then the caret and the
    // keyboard selection come back. Nothing that edits is left: typing, paste, cut,
    // undo, a drop and the middle-button paste all need the editable flag.
    TextBox->setReadOnly(true);
    TextBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TextBox->viewport()->setCursor(Qt::ArrowCursor);
    TextBox->installEventFilter(this);
    // Tab from the text box starts at Go Back and comes back after the icon row.
    setTabOrder(Picture5, TextBox);

    Label1->setBordered(true);
    Label1->setFill(palette().color(QPalette::Button)); // opaque, so the ruling behind does not cross the text
}

void Form3::addHelpTexts() {
    m_help = new HoverHelp(Label1, this);
    for (const auto& help : ConsoleLayout::kHelpTexts) {
        QWidget* control = help.member.get(*this);
        const QString text = QString::fromLatin1(help.text);
        m_help->add(control, text);
        control->setAccessibleDescription(text);
    }
    m_help->addHider(Background);
    m_help->addHider(TextBox->viewport());
}

void Form3::placeControls() {
    ControlTable::place(*this, ConsoleLayout::kControls);
    fitBackground();
}

// Drawn 9405 x 6570 twips with the menu bar inside. The help strip grows downwards
// with its text, so the window is made taller should the longest text not fit.
void Form3::fixWindowSize() {
    m_help->fitWindow(this, {Twips::toPx(ConsoleLayout::kWindowWidth), Twips::toPx(ConsoleLayout::kWindowHeight)}, 0);
    fitBackground();
}

// The picture keeps its proportions: what the menu bar takes is cut off its foot.
void Form3::fitBackground() {
    const double scale = Twips::toPx(ConsoleLayout::kWindowWidth) / double(kBackgroundWidth);
    const int below = height() - menuBar()->sizeHint().height();
    Background->setGeometry(0, 0, width(), std::max(int(std::lround(kBackgroundHeight * scale)), below));
}

void Form3::connectControls() {
    connect(backone, &QAction::triggered, this, &Form3::backone_Click);
    connect(Image3, &ClickablePicture::clicked, this, &Form3::Image3_Click);
    connect(Background, &ClickablePicture::clicked, this, &Form3::background_Click);
    connect(helpswitch, &QAction::triggered, this, &Form3::helpswitch_Click);
    connect(Picture7, &ClickablePicture::clicked, this, &Form3::Picture7_Click);
    connect(records, &QAction::triggered, this, &Form3::records_Click);
    connect(Picture6, &ClickablePicture::clicked, this, &Form3::Picture6_Click);
    connect(addnew, &QAction::triggered, this, &Form3::addnew_Click);
    connect(Picture3, &ClickablePicture::clicked, this, &Form3::Picture3_Click);
    connect(delemplo, &QAction::triggered, this, &Form3::delemplo_Click);
    connect(Picture4, &ClickablePicture::clicked, this, &Form3::Picture4_Click);
    connect(Flush, &QAction::triggered, this, &Form3::Flush_Click);
    connect(Picture1, &ClickablePicture::clicked, this, &Form3::Picture1_Click);
    connect(viewrecord, &QAction::triggered, this, &Form3::viewrecord_Click);
    connect(Picture2, &ClickablePicture::clicked, this, &Form3::Picture2_Click);
    connect(PrintRecords, &QAction::triggered, this, &Form3::PrintRecords_Click);
    connect(Picture5, &ClickablePicture::clicked, this, &Form3::Picture5_Click);
}

void Form3::open() {
    placeControls();
    Image3->show();
    Image4->hide();
    for (ClickablePicture* icon : {Picture7, Picture1, Picture3, Picture6, Picture4, Picture2})
        icon->setBorder(ClickablePicture::Border::None);
    Picture5->setBorder(ClickablePicture::Border::Single);
    TextBox->setPlainText(QStringLiteral(" "));
    helpswitch->setText(kHelpSwitchCaption);
    helpswitch->setChecked(true);
    // The strip starts hidden and empty; whether help is on is kept from last time.
    Label1->clear();
    Label1->hide();
    BusyPointer::arrow();
    WindowPlacement::centreOnScreen(this);
    WindowPlacement::bringToFront(this);
    TextBox->setFocus();
}

// Whatever reaches the text box from an input method would be inserted: it is dropped.
bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextBox && event->type() == QEvent::InputMethod)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void Form3::backone_Click() {
    BusyPointer::busy();
    playCue(m_services.sound, kClickCue);
    PressedLook::swap(Image3, Image4, kGoBackPause);
    goBack();
}

void Form3::Image3_Click() {
    Image4->show();
    Image3->hide();
    Image4->repaint(); // the cue blocks painting, so show the pressed look now
    BusyPointer::busy();
    playCue(m_services.sound, kClickCue);
    Pause(kGoBackPause);
    Image3->show();
    Image4->hide();
    goBack();
}

void Form3::background_Click() {
    BusyPointer::busy();
    Image4->show();
    Image3->hide();
    Image4->repaint();
    playCue(m_services.sound, kClickCue);
    Pause(kGoBackPause);
    Image3->show();
    Image4->hide();
    goBack();
}

// The main window opens anew, so its start-up reads the roster again and puts the arrow back.
void Form3::goBack() {
    m_navigator.showMainWindow();
    closeForNext();
}

void Form3::closeForNext() {
    m_leaving = true;
    close();
    m_leaving = false;
}

// Closed from outside, the console would leave no window and end the program with
// people on the clock; it goes back to the clock instead, as Go Back does.
void Form3::closeEvent(QCloseEvent* event) {
    if (!m_leaving)
        m_navigator.showMainWindow();
    event->accept();
}

void Form3::helpswitch_Click() {
    playCue(m_services.sound, kClickCue);
    // The item's check mark follows the flag, not Qt's own toggle of it.
    const bool on = !m_help->isOn();
    m_help->setOn(on);
    helpswitch->setChecked(on);
    helpswitch->setText(on ? kHelpOn : kHelpOff);
}

// The icon leaves the menu item's check mark and caption as they were.
void Form3::Picture7_Click() {
    IconPress press(Picture7, m_services.sound);
    if (m_help->isOn()) {
        m_help->setOn(false);
        Label1->setText(kClickingHere); // seen the next time help comes on
    } else {
        m_help->setOn(true);
    }
    press.release();
}

void Form3::records_Click() {
    openRecords();
}

void Form3::Picture6_Click() {
    IconPress press(Picture6, m_services.sound);
    openRecords();
    press.release();
}

void Form3::openRecords() {
    closeForNext();
    m_navigator.openRecords();
    BusyPointer::arrow();
}

// Both ways press the add icon.
void Form3::addnew_Click() {
    m_addEmployee->run();
}

void Form3::Picture3_Click() {
    m_addEmployee->run();
}

void Form3::delemplo_Click() {
    m_deleteEmployee->run(ConsoleAction::From::Menu);
}

void Form3::Picture4_Click() {
    m_deleteEmployee->run(ConsoleAction::From::Icon);
}

void Form3::Flush_Click() {
    m_clearTimeLog->run(ConsoleAction::From::Menu);
}

void Form3::Picture1_Click() {
    m_clearTimeLog->run(ConsoleAction::From::Icon);
}

void Form3::viewrecord_Click() {
    m_viewTimeLog->run(ConsoleAction::From::Menu);
}

void Form3::Picture2_Click() {
    m_viewTimeLog->run(ConsoleAction::From::Icon);
}

void Form3::PrintRecords_Click() {
    m_printTimeLog->run(ConsoleAction::From::Menu);
}

void Form3::Picture5_Click() {
    m_printTimeLog->run(ConsoleAction::From::Icon);
}
