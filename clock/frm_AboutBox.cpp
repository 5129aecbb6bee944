#include "clock/frm_AboutBox.h"

#include "clock/AboutLayout.h"
#include "core/AppName.h"
#include "ui/Accessible.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/ControlTable.h"
#include "ui/Pressable.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QPushButton>

const QString frm_AboutBox::kDefaultIntroduction = QStringLiteral(
    "Hello, and thank you for using this program! I am the author: a student, and a programmer in my spare time. "
    "Besides writing programs like this one, I offer a few services: custom programs, small databases, help with "
    "choosing the right software, setting up small networks, installing printers, scanners and other devices, "
    "and tuning up computers that have grown slow. This program is free of charge: use it and pass it on.\n\n"
    "Contact the author at author@example.com");

frm_AboutBox::frm_AboutBox(Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services) {
    setObjectName(QStringLiteral("frm_AboutBox"));
    setWindowRole(QStringLiteral("quorvelAbout"));
    setWindowTitle(QStringLiteral("About the Author "));
    setModal(false);
    setFont(ClassicFonts::font(QStringLiteral("System"), 9.75, true));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);

    buildControls();
    setFixedSize(Twips::toPx(AboutLayout::kWindowWidth), Twips::toPx(AboutLayout::kWindowHeight));

    connect(Image1, &ClickablePicture::clicked, this, &frm_AboutBox::Image1_Click);
    connect(btn_OK, &QPushButton::clicked, this, &frm_AboutBox::btn_OK_Click);
}

void frm_AboutBox::buildControls() {
    ControlTable::build(*this, this, AboutLayout::kControls);
    Image1->setBorder(ClickablePicture::Border::Single);
    for (ClassicLabel* label : {Label1, lbl_Program, lbl_Title})
        label->setTextColour(kWhite);
    Label1->setFill(kBackground);
    lin_Divider->setFill(QColor(0, 0, 0));
    Accessible::hideDecoration(lin_Divider); // a rule: nothing for a screen reader to stop on
    QPalette p = btn_OK->palette();
    p.setColor(QPalette::Button, kButtonFace);
    btn_OK->setPalette(p);
    btn_OK->setDefault(true);

    // The picture takes Tab, Space and Enter like a button; OK stays first in line, so
    // the window still opens with OK holding the keyboard.
    Pressable::enable(Image1, Image1->accessibleName());
    setTabOrder(btn_OK, Image1);
}

// Deliberately not QDialog::open(), which would make the window modal: the clock
// stays usable while this one is open.
void frm_AboutBox::open() {
    // Whatever had the keyboard when it was last closed, Enter closes it again.
    btn_OK->setFocus();
    WindowPlacement::centreOnScreen(this);
    show();
    raise();
    activateWindow();
    BusyPointer::arrow();
}

void frm_AboutBox::Image1_Click() {
    const QString intro = m_services.settings.readSetting(kAppName, QStringLiteral("About"),
                                                          QStringLiteral("Introduction"), kDefaultIntroduction);
    m_services.dialogs.message(intro, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
}

// Esc reaches the same end through QDialog's reject(): the window hides.
void frm_AboutBox::btn_OK_Click() {
    close();
}
