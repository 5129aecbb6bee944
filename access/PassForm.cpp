#include "access/PassForm.h"

#include "access/PassFormLayout.h"
#include "access/PasswordBox.h"
#include "access/PasswordRecord.h"
#include "core/AppName.h"
#include "core/Navigator.h"
#include "ui/Accessible.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/ControlTable.h"
#include "ui/Pressable.h"
#include "ui/PressedLook.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

// The signal lamp is a picture of fixed pixels, not a control laid out in twips.
constexpr int kLampSize = 32;
constexpr double kPressedPause = 0.5;

const QString kWrongPassword = QStringLiteral("Opps.. Try again! Watch your CAPLOCKS..");
const QString kUnreadable =
    QStringLiteral("The console password cannot be read from the settings file %1 (%2), so the console stays locked. "
                   "Make that file readable again, then try again.");
const QString kHelpText =
    QStringLiteral("You can set up or change the password, in SETPASS, located in Main Menu. For first time use, "
                   "leave the field blank and click Enter.");

} // namespace

PassForm::PassForm(Services& services, Navigator& navigator, QWidget* parent)
    // No title bar at all: neither text nor control box nor the minimise and maximise buttons.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint), m_services(services),
      m_navigator(navigator) {
    setObjectName(QStringLiteral("PassForm"));
    setWindowRole(QStringLiteral("quorvelGate"));
    setWindowTitle(QString());
    // The title stays empty; this is only what a screen reader says for the window.
    setAccessibleName(QStringLiteral("Master Control password"));
    setModal(false);
    setFont(ClassicFonts::font(ClassicFonts::kSans, 8.25, true));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kGrey);
    setPalette(p);
    setMouseTracking(true);
    m_lamp = new QSvgRenderer(QStringLiteral(":/pictures/PassForm_Lamp.svg"), this);

    buildControls();
    setFixedSize(Twips::toPx(PassFormLayout::kWindowWidth), Twips::toPx(PassFormLayout::kWindowHeight));

    connect(Command2, &QPushButton::clicked, this, &PassForm::Command2_Click);
    // The two pictures take Tab, Space and Enter like buttons.
    Pressable::enable(Image6, Image6->accessibleName());
    Pressable::enable(Image4, Image4->accessibleName());
    connect(Image6, &ClickablePicture::clicked, this, &PassForm::Image6_Click);
    connect(Image4, &ClickablePicture::clicked, this, &PassForm::Image4_Click);
}

void PassForm::buildControls() {
    ControlTable::build(*this, this, PassFormLayout::kControls);
    Label1->setBordered(true);
    // A pixel of air between the border and the first letter, which would touch it.
    Label1->setIndent(2);
    Label1->setBuddy(Passinput);
    Command2->setDefault(true);
    Image7->hide();
    Image5->hide();
    // The pressed looks stand in for Cancel and Help for half a second: decorations to
    // a screen reader, which would otherwise meet each button twice.
    Accessible::hideDecoration(Image7);
    Accessible::hideDecoration(Image5);
    setTabOrder(Passinput, Command2);
}

void PassForm::open() {
    if (isVisible()) {
        WindowPlacement::bringToFront(this);
        return;
    }
    // After a Cancel it comes back where it was left, with the text typed so far.
    const bool fresh = !m_loaded;
    m_loaded = true;
    if (fresh) {
        Passinput->forget();
        WindowPlacement::centreOnScreen(this);
        BusyPointer::arrow();
    }
    // The focus is placed before showing: a button that got the focus on showing would
    // take the Enter key for itself.
    Passinput->setFocus();
    WindowPlacement::bringToFront(this);
    // Again now that it is shown: only then is a frame around it known.
    if (fresh)
        WindowPlacement::centreOnScreen(this);
}

void PassForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    m_lamp->render(&p, QRectF(0, 0, kLampSize, kLampSize));
    // The single border the window manager does not draw for a window without a title.
    p.setPen(QPen(QColor(0, 0, 0), 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PassForm::mouseMoveEvent(QMouseEvent* event) {
    // Only the bare window: the controls over it have pointers of their own.
    if (!childAt(event->position().toPoint()))
        BusyPointer::arrow();
    QDialog::mouseMoveEvent(event);
}

void PassForm::Command2_Click() {
    BusyPointer::arrow();
    const SettingRead read = readPasswordEntry(m_services.settings);
    const QString& entry = read.value;
    const QString typed = Passinput->text();
    // An entry that cannot be read is no "no password": every answer is refused.
    if (read.failed() || !checkPassword(typed, entry)) {
        if (read.failed())
            m_services.dialogs.message(kUnreadable.arg(m_services.settings.location(kAppName), read.error), Buttons::Ok,
                                       BoxIcon::Stop, Answer::Ok, kAppName);
        else
            m_services.dialogs.message(kWrongPassword, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
        // The clock puts the arrow back when the pointer moves over it.
        BusyPointer::busy();
        m_navigator.showMainWindow();
        closeGate();
        return;
    }
    Passinput->forget();
    // No file stays open between actions, so there is none to close here.
    BusyPointer::busy();
    // A masked legacy password is as good as written in the clear: the first time it
    // opens the gate, it is stored as a password record instead.
    if (!entry.isEmpty() && !isPasswordRecord(entry) && !upgradeLegacyEntry(m_services.settings, typed))
        qWarning("The console password in %s is still in its old masked form: it could not be rewritten.",
                 qPrintable(m_services.settings.location(kAppName)));
    hide();
    m_navigator.openConsole();
    closeGate();
    m_navigator.closeMainWindow();
}

void PassForm::Image6_Click() {
    const quint64 closings = m_closings;
    BusyPointer::busy();
    PressedLook::swap(Image6, Image7, kPressedPause);
    // Enter may have closed the gate during the pause; then it has gone its own way.
    if (m_closings != closings || !isVisible())
        return;
    hide(); // not closed: the text stays for the next showing
    m_navigator.showMainWindow();
}

void PassForm::Image4_Click() {
    const quint64 closings = m_closings;
    PressedLook::swap(Image4, Image5, kPressedPause);
    if (m_closings != closings)
        return;
    m_services.dialogs.message(kHelpText, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
}

// The Esc key is the gate's cancel, as the Cancel picture is.
void PassForm::reject() {
    if (Image6->isVisible())
        Image6_Click();
}

// Closed from outside (the window manager's close): closed as after a wrong password,
// and the clock comes forward so no one is left without a window.
void PassForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!isVisible())
        return;
    closeGate();
    m_navigator.showMainWindow();
}

void PassForm::closeGate() {
    ++m_closings;
    m_loaded = false;
    Passinput->forget();
    Image7->hide();
    Image5->hide();
    Image6->show();
    Image4->show();
    hide();
}
