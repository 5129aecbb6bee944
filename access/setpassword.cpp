#include "access/setpassword.h"

#include "access/PasswordBox.h"
#include "access/PasswordRecord.h"
#include "access/SetPasswordLayout.h"
#include "core/AppName.h"
#include "core/Navigator.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/ControlTable.h"
#include "ui/Pressable.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QPushButton>

#include <optional>

namespace {

// Written in lower case, as it always was; the store finds it as "Password" all the same.
const QString kWrittenSection = QStringLiteral("password");

const QString kNoMatch = QStringLiteral("No match! Sorry! Try it again, please. (HINT: Watch your caps.)");
const QString kChanged = QStringLiteral("Your Password has been changed.");
const QString kNoPasswordWarning = QStringLiteral("You elected to have NO password or a blank password. "
                                                  "**WARNING** anyone can gain access to the Master Control files!");
const QString kDisabled = QStringLiteral("Your Password has been DISABLED!");
const QString kHelpText = QStringLiteral(
    "For FIRST time use, the OLD password field is left blank, Just click the Enter button and then put in a new "
    "password. If you wish to disable your password, leave the NEW password field blank.");
const QString kNotSaved = QStringLiteral("The password change could not be saved in the settings file %1 (%2). "
                                         "The old password is still in force.");
const QString kUnreadable =
    QStringLiteral("The console password cannot be read from the settings file %1 (%2), so it cannot be changed. "
                   "Make that file readable again, then try again.");
const QString kNoRecord = QStringLiteral("no password record could be made");
const QString kNoReason = QStringLiteral("the settings store gave no reason");

void setFace(QPushButton* button, const QColor& colour) {
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
}

} // namespace

setpassword::setpassword(Services& services, Navigator& navigator, QWidget* parent)
    // A title bar with the caption only: no control box, no minimise or maximise button.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services), m_navigator(navigator) {
    setObjectName(QStringLiteral("setpassword"));
    setWindowRole(QStringLiteral("quorvelSetPassword"));
    setWindowTitle(QStringLiteral("Enter New Password"));
    setModal(false);
    setFont(ClassicFonts::font(ClassicFonts::kSans, 8.25, true));

    buildControls();
    setFixedSize(Twips::toPx(SetPasswordLayout::kWindowWidth), Twips::toPx(SetPasswordLayout::kWindowHeight));

    connect(Command2, &QPushButton::clicked, this, &setpassword::Command2_Click);
    connect(enter, &QPushButton::clicked, this, &setpassword::enter_Click);
    connect(Command1, &QPushButton::clicked, this, &setpassword::Command1_Click);
    Pressable::enable(Label3, Label3->accessibleName());
    Pressable::enable(Image1, Image1->accessibleName());
    connect(Label3, &ClassicLabel::clicked, this, &setpassword::showHelp);
    connect(Image1, &ClickablePicture::clicked, this, &setpassword::showHelp);
}

void setpassword::buildControls() {
    ControlTable::build(*this, this, SetPasswordLayout::kControls);
    Label2->setBuddy(Text1);
    Label1->setBuddy(Passinput);
    for (PasswordBox* box : {Text1, Passinput})
        box->setTextColour(kBoxText);
    setFace(Command2, kWhite);
    setFace(enter, kWhite);
    setFace(Command1, kLightGrey);

    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Passinput);
    setTabOrder(Passinput, enter);
    setTabOrder(enter, Command1);

    Command2->setDefault(true);
    for (QWidget* later :
         {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Passinput), static_cast<QWidget*>(enter)})
        later->hide();
}

void setpassword::open() {
    if (isVisible()) {
        WindowPlacement::bringToFront(this);
        return;
    }
    // The focus is placed before showing: a button that got the focus on showing would
    // take the Enter key for itself.
    Text1->setFocus();
    WindowPlacement::centreOnScreen(this);
    WindowPlacement::bringToFront(this);
    // Again now that it is shown: only then is the frame around it known.
    WindowPlacement::centreOnScreen(this);
}

void setpassword::say(const QString& text, BoxIcon icon) {
    m_services.dialogs.message(text, Buttons::Ok, icon, Answer::Ok, kAppName);
}

void setpassword::Command2_Click() {
    const SettingRead read = readPasswordEntry(m_services.settings);
    // Only a readable store with no entry, or an empty one, means "no password".
    if (read.failed()) {
        say(kUnreadable.arg(m_services.settings.location(kAppName), read.error), BoxIcon::Stop);
        return;
    }
    if (!checkPassword(Text1->text(), read.value)) {
        say(kNoMatch);
        return;
    }
    showStage2();
}

void setpassword::showStage2() {
    Label1->show();
    Passinput->show();
    enter->show();
    Command2->hide();
    // The Enter key goes on working: it now presses the second Enter.
    Command2->setDefault(false);
    enter->setDefault(true);
    Passinput->setFocus();
}

void setpassword::enter_Click() {
    const QString typed = Passinput->text();
    std::optional<QString> value;
    if (!typed.isEmpty()) {
        // Made before the message, so "changed" is never said of a record that could not be made.
        value = makePasswordRecord(typed);
        if (value)
            say(kChanged);
    } else {
        say(kNoPasswordWarning);
        say(kDisabled);
        value = QString();
    }

    // The messages come first, as they always did; a refused write is then told
    // plainly, and the store leaves the old entry as it was.
    QString error;
    if (!value)
        error = kNoRecord;
    else if (!m_services.settings.writeSetting(kAppName, kWrittenSection, kPasswordKey, *value, &error) &&
             error.isEmpty())
        error = kNoReason;
    if (!error.isEmpty())
        say(kNotSaved.arg(m_services.settings.location(kAppName), error), BoxIcon::Stop);

    // Either way the window closes: a failed change leaves the old password in force,
    // and the next try starts from it in stage 1.
    closeWindow();
    m_navigator.showMainWindow();
}

void setpassword::Command1_Click() {
    closeWindow();
    m_navigator.showMainWindow();
}

void setpassword::showHelp() {
    say(kHelpText);
}

// The Esc key leaves the window as "Exit without changing anything" does.
void setpassword::reject() {
    Command1_Click();
}

// Closed from outside (the window manager's close): the same as leaving.
void setpassword::closeEvent(QCloseEvent* event) {
    event->accept();
    if (isVisible())
        Command1_Click();
}

void setpassword::closeWindow() {
    Text1->forget();
    Passinput->forget();
    Label1->hide();
    Passinput->hide();
    enter->hide();
    Command2->show();
    enter->setDefault(false);
    Command2->setDefault(true);
    // Out of the button that was clicked, so it gives the Enter key back to Command2.
    Text1->setFocus();
    hide();
}
