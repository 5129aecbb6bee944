#include "clock/Form1.h"

#include "clock/CardLayout.h"
#include "clock/Form1Layout.h"
#include "clock/ManualPunch.h"
#include "core/AppName.h"
#include "core/DateTimeText.h"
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

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <initializer_list>

namespace {

const QColor kPanelGrey{192, 192, 192};
const QColor kSlotGrey{128, 128, 128};
const QColor kDateRed{192, 0, 0};
const QColor kRuleRed{128, 0, 0};
const QColor kWhite{255, 255, 255};

using ClassicFonts::kSans;

QString utf8Text(const char* text) {
    return QString::fromUtf8(text);
}

const QString kClickCue = QStringLiteral("sparkhit.wav");
constexpr double kReminderPause = 3;

const QString kStillOnClock = QStringLiteral(" There are still people on the Clock! You still wish to exit? ");
const QString kYesToExit = QStringLiteral("Yes to Exit");
const QString kSingleClick = QStringLiteral("Please SINGLE click on this icon only!");
const QString kHelpText = QStringLiteral(
    " To Clock in, or out, Click on the number next to the card. If a card is not there with a name on it then go "
    "to the menu and select ' Master Control '. There you can add new employees. For even more help on any topic, "
    "Click on the Lifesaver icon to turn the help menu ON and off and then wave your mouse over any portion of the "
    "program that you need more help on, and a box with more help on that topic will be displayed. ");
const QString kFlagsNotSaved = QStringLiteral("The on-clock flags could not be saved in the settings file %1 (%2). "
                                              "The next start of the clock may show cards in the wrong colour.");

} // namespace

Form1::Form1(Services& services, CardRoster& roster, Navigator& navigator, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services), m_roster(roster), m_navigator(navigator) {
    setObjectName(QStringLiteral("Form1"));
    setWindowRole(QStringLiteral("quorvelClock"));
    setWindowTitle(kAppName);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Form1Client"));
    m_client->setFont(ClassicFonts::font(kSans, 8.25, true));
    m_client->setAutoFillBackground(true);
    QPalette p = m_client->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button)); // button face
    m_client->setPalette(p);
    m_client->setMouseTracking(true);
    // The face itself holds the keyboard when the window opens, so it comes up as drawn,
    // with no focus mark; the first Tab goes to number box 1.
    m_client->setFocusPolicy(Qt::TabFocus);
    // A screen reader says what has the keyboard as the window opens: the face.
    m_client->setAccessibleName(QStringLiteral("Time clock"));
    m_client->setAccessibleDescription(
        QStringLiteral("Tab goes to the number boxes; Space or Enter punches that card."));
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    buildMenu();
    buildControls();
    addHelpTexts();
    // The help label sits at the bottom edge and grows with its text, so the window is
    // made tall enough for the longest help text.
    m_help->fitWindow(this, {Twips::toPx(Form1Layout::kWindowWidth), Twips::toPx(Form1Layout::kWindowHeight)},
                      Twips::toPx(120));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connectControls();

    ManualPunch::Hooks hooks;
    hooks.punch = [this](int card) { punch(card, {.tallEveryCard = true}); };
    hooks.cancelled = [this] { return m_ended; };
    CardPunch::Window face;
    face.face = m_client;
    face.cards = Label;
    face.reminder = Label15;
    face.ending = [this] { return m_ended; };
    face.closings = [this] { return m_closings; };
    face.turned = [this](int card) { tellCard(card); };
    m_punch = std::make_unique<CardPunch>(m_services, m_roster, std::move(face));
    m_manualPunch = std::make_unique<ManualPunch>(m_services.dialogs, m_roster, hid_vek, hid_vek2, std::move(hooks));
}

Form1::~Form1() = default;

void Form1::connectControls() {
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    for (int i = 0; i < 10; ++i)
        connect(numb[i], &ClassicLabel::clicked, this, [this, i] { numb_Click(i + 1); });
    connect(Picture8, &ClickablePicture::clicked, this, &Form1::Picture8_Click);
    connect(Picture3, &ClickablePicture::clicked, this, &Form1::Picture3_Click);
    connect(Picture2, &ClickablePicture::clicked, this, &Form1::Picture2_Click);
    connect(Picture2, &ClickablePicture::doubleClicked, this, &Form1::Picture2_DblClick);
    connect(Openit, &QAction::triggered, this, &Form1::Openit_Click);
    connect(Helpme, &QAction::triggered, this, &Form1::Helpme_Click);
    connect(About, &QAction::triggered, this, &Form1::About_Click);
    connect(setpass, &QAction::triggered, this, &Form1::setpass_Click);
    // Queued: the prompt waits for an answer, and an accessibility press of the item must
    // come back at once rather than from inside it.
    connect(punchmanual, &QAction::triggered, this, &Form1::punchmanual_Click, Qt::QueuedConnection);
    connect(exitme, &QAction::triggered, this, &Form1::exitme_Click);
}

void Form1::buildMenu() {
    File1 = menuBar()->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    ControlTable::build(*this, File1, Form1Layout::kMenu);
}

void Form1::buildControls() {
    ControlTable::build(*this, m_client, Form1Layout::kControls);
    for (int i = 0; i < 10; ++i) {
        Line[i]->setFill(kRuleRed);
        numb[i]->setBordered(true);
    }
    for (ClassicLabel* panel : {Label12, Label13, Label14, onhelp})
        panel->setFill(kPanelGrey);
    helplabel->setBordered(true);
    Label15->setTextColour(kWhite);
    Label15->setFill(kRed);
    Label15->setBordered(true);
    lblTime->setTextColour(kRed);
    lblTime->setBordered(true);
    lbldate->setTextColour(kDateRed);
    lbldate->setBordered(true);
    Picture1->setFill(kSlotGrey);
    Picture1->setBorder(ClickablePicture::Border::Sunken);

    m_help = new HoverHelp(helplabel, this);

    // The keyboard reaches what the mouse can click: the ten number boxes, then the
    // three icons; Space or Enter does what the click does.
    for (int i = 0; i < 10; ++i)
        Pressable::enable(numb[i], QStringLiteral("Punch card %1").arg(i + 1));
    Pressable::enable(Picture2, QStringLiteral("Master Control"));
    Pressable::enable(Picture8, QStringLiteral("Help on or off"));
    Pressable::enable(Picture3, QStringLiteral("Exit"));
    // A screen reader hears the cards and the controls, not the rules, frames and
    // fillers drawn around them, nor the pictures of the hidden joke.
    for (ClassicLabel* rule : Line)
        Accessible::hideDecoration(rule);
    for (QWidget* piece : std::initializer_list<QWidget*>{Label12, Label13, Label14, onhelp, hid_vek, hid_vek2})
        Accessible::hideDecoration(piece);
    // The reminder comes and goes with the cards on the clock: a status.
    Accessible::setRole(Label15, QAccessible::StatusBar);
    for (int i = 0; i < 10; ++i)
        Accessible::setLabelledBy(numb[i], Label[i]);

    QWidget* previous = m_client;
    for (QWidget* next : std::initializer_list<QWidget*>{numb[0], numb[1], numb[2], numb[3], numb[4], numb[5], numb[6],
                                                         numb[7], numb[8], numb[9], Picture2, Picture8, Picture3}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void Form1::addHelpTexts() {
    const QString cardText = utf8Text("These are the time cards of the user. Click the number box next to the user to "
                                      "punch them in or out.");
    for (ClassicLabel* card : Label)
        m_help->add(card, cardText);
    m_help->add(Label15, utf8Text("This will remind you that there are people still on the clock."));
    m_help->add(lbldate, utf8Text("This is the date display. If the date is incorrect, change the date on your "
                                  "computer and that will correct it here as well."));
    m_help->add(lblTime, utf8Text("This is the actual clock. It uses the clock inside your computer to track time. "
                                  "Make sure that the time on your computer is correct."));
    m_help->add(Picture1, utf8Text("This is the slot that your card punches in. Click the number box next to your name "
                                   "to punch the clock. You will hear a sound when complete."));
    m_help->add(Picture2,
                utf8Text("This is the Master Control panel. Click here to gain access to management functions "
                         "such as adding new employees, viewing the time records.. and adding to or changing "
                         "employees records."));
    m_help->add(Picture3, utf8Text("This is the icon you click to exit the program."));
    m_help->add(Picture8, utf8Text("Remember, click here to turn the help menu off or on. Move your mouse over objects "
                                   "for help on that item."));
}

// Every control at the place it was drawn; run again at each opening, so a card that
// travelled comes home.
void Form1::placeControls() {
    ControlTable::place(*this, Form1Layout::kControls);
    // The label as drawn, before any text grew it.
    m_help->setMinimumHeight(helplabel->height());
}

void Form1::open() {
    m_ended = false;
    startUp();
    WindowPlacement::centreOnScreen(this);
    WindowPlacement::bringToFront(this);
}

void Form1::bringForward() {
    WindowPlacement::bringToFront(this);
}

void Form1::startUp() {
    // What a fresh window looks like before its start-up steps.
    placeControls();
    hid_vek->hide();
    hid_vek2->hide();
    Label15->hide();
    lblTime->clear();
    lbldate->clear();
    Picture2->setEnabled(true);

    m_help->reset();
    setWindowTitle(kAppName);
    BusyPointer::arrow();
    loadClockFlags(m_services.settings, m_roster);
    for (ClassicLabel* card : Label)
        Twips::resize(card, CardLayout::kCardWidth, CardLayout::kCardHeight);
    Timer1->start(1000);
    RosterFaces faces = loadRoster(m_roster);
    // Punches whose flag save was lost (a crash, a failed write) are in the log after the
    // saved mark: the cards follow them, and the store hears it at once.
    if (settleUnsavedPunches(m_services.settings, m_roster, faces))
        saveFlagsOrLog();
    showRoster(faces);
}

void Form1::showRoster(const RosterFaces& faces) {
    const QColor defaultText = QApplication::palette().color(QPalette::WindowText);
    for (int i = 0; i < 10; ++i) {
        const CardFace& face = faces.cards[i];
        Label[i]->setText(face.caption);
        switch (face.tint) {
        case CardTint::Default:
            Label[i]->setTextColour(defaultText);
            break;
        case CardTint::Green:
            Label[i]->setTextColour(kGreen);
            break;
        case CardTint::Red:
            Label[i]->setTextColour(kRed);
            break;
        }
    }
    if (faces.showReminder)
        Label15->show();
    for (int n = 1; n <= 10; ++n)
        tellCard(n);
}

// What a screen reader hears of a card, from its record and its colour: the name and
// whether it is on the clock, on the card and on its number box. A free card's box is
// unavailable and out of the Tab order; clicking it still does nothing, as before.
void Form1::tellCard(int card) {
    const CardRecord& record = m_roster.card(card);
    ClassicLabel* label = Label[card - 1];
    ClassicLabel* box = numb[card - 1];
    const QString who = record.name.trimmed().isEmpty() ? QStringLiteral("no name") : record.name;
    const bool on = record.inUse && label->textColour() == kRed;
    const QString state = !record.inUse ? QStringLiteral("Card %1, free card").arg(card)
                          : on          ? QStringLiteral("%1, on the clock").arg(who)
                                        : QStringLiteral("%1, off the clock").arg(who);
    box->setAccessibleName(record.inUse ? QStringLiteral("Punch card %1, %2").arg(card).arg(who)
                                        : QStringLiteral("Punch card %1, free card").arg(card));
    box->setAccessibleDescription(state);
    label->setAccessibleDescription(state + QStringLiteral(". ") + m_help->textFor(label));
    Accessible::setChecked(label, on);
    Accessible::setUnavailable(box, !record.inUse);
    if (!record.inUse && focusWidget() == box)
        m_client->setFocus();
    box->setFocusPolicy(record.inUse ? Qt::TabFocus : Qt::NoFocus);
}

bool Form1::helpOn() const {
    return m_help->isOn();
}

void Form1::Picture8_Click() {
    IconPress press(Picture8, m_services.sound);
    m_help->setOn(!m_help->isOn());
}

void Form1::Timer1_Timer() {
    lblTime->setText(longTimeText(m_services.clock.currentTime()));
    lbldate->setText(longDateText(m_services.clock.currentDate()));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The pointer over the bare background ends any hourglass an action left behind.
    if (watched == m_client && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!m_client->childAt(move->position().toPoint()))
            BusyPointer::arrow();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::numb_Click(int card) {
    punch(card);
}

void Form1::punch(int card, CardPunch::Options options) {
    m_punch->run(card, options);
}

bool Form1::saveFlags(QString* error) {
    return saveClockFlags(m_services.settings, m_roster, error);
}

void Form1::saveFlagsOrSay() {
    QString error;
    if (!saveFlags(&error)) {
        const bool busy = BusyPointer::isBusy();
        BusyPointer::arrow();
        m_services.dialogs.message(kFlagsNotSaved.arg(m_services.settings.location(kAppName), error), Buttons::Ok,
                                   BoxIcon::Stop, Answer::Ok);
        if (busy)
            BusyPointer::busy();
    }
}

// Where no box can be shown (a stop signal, the session ending) a failed save is said
// on standard error.
void Form1::saveFlagsOrLog() {
    QString error;
    if (!saveFlags(&error))
        std::fprintf(stderr, "quorvel: %s\n",
                     qPrintable(kFlagsNotSaved.arg(m_services.settings.location(kAppName), error)));
}

void Form1::saveBeforeStop() {
    if (m_ended)
        return;
    saveFlagsOrLog();
    m_ended = true;
    Timer1->stop();
}

void Form1::exitme_Click() {
    exitProgram();
}

void Form1::Picture3_Click() {
    exitProgram();
}

void Form1::exitProgram() {
    Picture3->setBorder(ClickablePicture::Border::Single);
    Picture3->repaint(); // the cue blocks, so show the pressed look now
    BusyPointer::busy();
    playCue(m_services.sound, kClickCue);
    bool someoneOn = false;
    for (const ClassicLabel* card : Label)
        someoneOn = someoneOn || card->textColour() == kRed;
    const QString beginning = someoneOn ? kStillOnClock : QString();
    Picture3->setBorder(ClickablePicture::Border::None);
    saveFlagsOrSay();
    BusyPointer::arrow();
    const Answer answer =
        m_services.dialogs.message(beginning + kYesToExit, Buttons::YesNo, BoxIcon::Question, Answer::No, kAppName);
    if (answer != Answer::Yes || m_ended)
        return;
    // Exit has saved the flags: closing must not save them again, and nothing that
    // is still paused may punch or write once the program is going.
    m_ended = true;
    Timer1->stop();
    m_navigator.quitProgram();
}

void Form1::Openit_Click() {
    playCue(m_services.sound, kClickCue);
    BusyPointer::busy();
    saveFlagsOrSay();
    m_navigator.openGate();
}

void Form1::Picture2_Click() {
    Picture2->setBorder(ClickablePicture::Border::Single);
    BusyPointer::busy();
    Picture2->setEnabled(false);
    Picture2->repaint();
    playCue(m_services.sound, kClickCue);
    saveFlagsOrSay(); // a refused write is told, then the gate opens all the same
    Picture2->setBorder(ClickablePicture::Border::None);
    m_navigator.openGate();
    Picture2->setEnabled(true);
}

// The click of the double-click has already run Master Control.
void Form1::Picture2_DblClick() {
    Picture2->setEnabled(true);
    m_services.dialogs.message(kSingleClick, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
    Pause(kReminderPause);
}

void Form1::Helpme_Click() {
    playCue(m_services.sound, kClickCue);
    m_services.dialogs.message(kHelpText, Buttons::Ok, BoxIcon::None, Answer::Ok, kAppName);
}

void Form1::setpass_Click() {
    m_navigator.openSetPassword();
}

void Form1::About_Click() {
    BusyPointer::busy();
    playCue(m_services.sound, kClickCue);
    m_navigator.openAbout(); // the About window puts the arrow back as it opens
}

void Form1::punchmanual_Click() {
    m_manualPunch->run();
}

// Saving on close: the gate closes this window when the console opens, and the system
// closes it at the end of a session. Exit has saved already and only hides windows.
void Form1::closeEvent(QCloseEvent* event) {
    if (!m_ended)
        saveFlagsOrLog();
    ++m_closings;
    Timer1->stop();
    event->accept();
}
