#include "hours/window/HoursGate.h"

#include "access/PasswordBox.h"
#include "access/PasswordRecord.h"
#include "core/AppName.h"
#include "hours/window/HoursGateLayout.h"
#include "ui/ClassicLabel.h"
#include "ui/ControlTable.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QPushButton>

HoursGate::HoursGate(Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_services(services) {
    setObjectName(QStringLiteral("HoursGate"));
    setWindowRole(QStringLiteral("quorvelHoursGate"));
    setWindowTitle(HoursGateLayout::kTitle);
    setAccessibleName(QStringLiteral("Console password for Quorvel Hours"));
    setModal(false);

    ControlTable::build(*this, this, HoursGateLayout::kControls);
    Label1->setBuddy(Passinput);
    OpenButton->setDefault(true);
    setTabOrder(Passinput, OpenButton);
    setTabOrder(OpenButton, CancelButton);
    setFixedSize(Twips::toPx(HoursGateLayout::kWindowWidth), Twips::toPx(HoursGateLayout::kWindowHeight));

    connect(OpenButton, &QPushButton::clicked, this, &HoursGate::OpenButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &HoursGate::reject);
}

void HoursGate::open() {
    m_answered = false;
    Passinput->forget();
    WindowPlacement::centreOnScreen(this);
    // Before showing: a button that got the focus on showing would take Enter for itself.
    Passinput->setFocus();
    WindowPlacement::bringToFront(this);
    WindowPlacement::centreOnScreen(this);
}

void HoursGate::sayUnreadable(Services& services, const QString& reason) {
    services.dialogs.message(HoursGateLayout::kUnreadable.arg(services.settings.location(kAppName), reason),
                             Buttons::Ok, BoxIcon::Stop, Answer::Ok, HoursGateLayout::kTitle);
}

void HoursGate::OpenButton_Click() {
    if (m_answered)
        return;
    m_answered = true;
    // Read at the moment of the answer, as the console's gate does: a password set or
    // changed since the program started counts.
    const SettingRead read = readPasswordEntry(m_services.settings);
    const QString typed = Passinput->text();
    Passinput->forget();
    // An entry that cannot be read is no "no password": every answer is refused.
    if (read.failed()) {
        hide();
        sayUnreadable(m_services, read.error);
        refuse(kUnreadable);
        return;
    }
    if (!checkPassword(typed, read.value)) {
        hide();
        m_services.dialogs.message(HoursGateLayout::kWrongPassword, Buttons::Ok, BoxIcon::Stop, Answer::Ok,
                                   HoursGateLayout::kTitle);
        refuse(kRefused);
        return;
    }
    // A masked legacy password is as good as written in the clear: it is stored as a
    // record the first time it opens, here as at the console's gate.
    if (!read.value.isEmpty() && !isPasswordRecord(read.value) && !upgradeLegacyEntry(m_services.settings, typed))
        qWarning("The console password in %s is still in its old masked form: it could not be rewritten.",
                 qPrintable(m_services.settings.location(kAppName)));
    hide();
    Q_EMIT passed();
}

void HoursGate::refuse(int status) {
    m_answered = true;
    hide();
    Q_EMIT refused(status);
}

void HoursGate::reject() {
    if (!m_answered)
        refuse(kRefused);
}

void HoursGate::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!m_answered)
        refuse(kRefused);
}
