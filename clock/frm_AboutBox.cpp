#include "clock/frm_AboutBox.h"

#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/Pressable.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QPushButton>

namespace {

// The window's size as drawn, in twips; like the main window, the client area.
constexpr int kWindowWidth = 7050;
constexpr int kWindowHeight = 5250;

// The divider's ends, in twips.
constexpr int kDividerLeft = 315;
constexpr int kDividerRight = 4350;
constexpr int kDividerY = 3345;

const QString kSans = QStringLiteral("MS Sans Serif");

} // namespace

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
    setWindowTitle(QStringLiteral("About the Author "));
    setModal(false);
    setFont(ClassicFonts::font(QStringLiteral("System"), 9.75, true));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);

    buildControls();
    placeControls();
    setFixedSize(Twips::toPx(kWindowWidth), Twips::toPx(kWindowHeight));

    connect(Image1, &ClickablePicture::clicked, this, &frm_AboutBox::Image1_Click);
    connect(btn_OK, &QPushButton::clicked, this, &frm_AboutBox::btn_OK_Click);
}

// Created back to front: a later sibling is drawn over an earlier one.
void frm_AboutBox::buildControls() {
    Image1 = new ClickablePicture(QStringLiteral("Image1"), QStringLiteral(":/pictures/Image1.svg"), this);
    Image1->setAccessibleName(QStringLiteral("More about the author"));
    Image1->setBorder(ClickablePicture::Border::Single);

    const auto whiteLabel = [this](const char* name, const char* text, const QFont& font) {
        auto* label = new ClassicLabel(QString::fromLatin1(name), this);
        label->setText(QString::fromLatin1(text));
        label->setTextColour(kWhite);
        label->setFont(font);
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        return label;
    };
    Label1 =
        whiteLabel("Label1", "Click on my Picture for more information.", ClassicFonts::font(kSans, 12, true, true));
    Label1->setFill(kBackground);

    lin_Divider = new ClassicLabel(QStringLiteral("lin_Divider"), this);
    lin_Divider->setFill(QColor(0, 0, 0));

    btn_OK = new QPushButton(QStringLiteral("OK"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setAccessibleName(btn_OK->text());
    QPalette p = btn_OK->palette();
    p.setColor(QPalette::Button, kButtonFace);
    btn_OK->setPalette(p);
    btn_OK->setDefault(true);

    lbl_Program = whiteLabel("lbl_Program", "Quorvel", ClassicFonts::font(kSans, 18, true));
    lbl_Title = whiteLabel("lbl_Title", "Just keeping Time!", ClassicFonts::font(kSans, 8.25, true));

    // The picture takes Tab, Space and Enter like a button; OK stays first in line, so
    // the window still opens with OK holding the keyboard.
    Pressable::enable(Image1, Image1->accessibleName());
    setTabOrder(btn_OK, Image1);
}

void frm_AboutBox::placeControls() {
    Twips::place(Image1, -15, 0, 6810, 3060);
    Twips::place(Label1, 150, 3375, 5280, 375);
    // A rule two pixels thick, centred on its line.
    const QRect r = Twips::rect(kDividerLeft, kDividerY, kDividerRight - kDividerLeft, 0);
    lin_Divider->setGeometry(r.left(), r.top() - 1, r.width() + 1, 2);
    Twips::place(btn_OK, 5685, 3405, 1035, 360);
    Twips::place(lbl_Program, 240, 3840, 4440, 450);
    Twips::place(lbl_Title, 240, 4440, 4305, 240);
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
