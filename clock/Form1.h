#pragma once

#include "clock/CardLayout.h"
#include "clock/CardPunch.h"
#include "core/CardRoster.h"
#include "core/Services.h"

#include <QMainWindow>
#include <array>
#include <memory>

class ClassicLabel;
class ClickablePicture;
class HoverHelp;
class ManualPunch;
class Navigator;
class QAction;
class QMenu;
class QTimer;

// The clock face: ten time cards with their number boxes, the punch slot, the live
// clock and date, the three icons and the File menu. One object for the whole run;
// open() runs the start-up and shows it, as often as the window is opened anew.
class Form1 : public QMainWindow {
    Q_OBJECT
    friend struct Form1Layout; // the table of controls fills the members below
public:
    static inline const QColor kGreen = CardLayout::kOffClock;
    static inline const QColor kRed = CardLayout::kOnClock;

    Form1(Services& services, CardRoster& roster, Navigator& navigator, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up, then show. Every control goes back to where it was drawn.
    void open();
    // Show an open window again, without a start-up.
    void bringForward();

    // The punch of one card, as its number box does it.
    void punch(int card, CardPunch::Options options = {});

    // Keeps the on-clock flags in one write of the store; false (and why) when it failed.
    bool saveFlags(QString* error = nullptr);
    // The same where no box can be shown: a failure is written to standard error.
    void saveFlagsOrLog();
    // The program is ending without Exit (a stop signal, the end of the session): the
    // flags are saved once and whatever is still running stops at its next step.
    void saveBeforeStop();

    ClassicLabel* cardLabel(int card) const { return Label[card - 1]; }
    ClassicLabel* numberBox(int card) const { return numb[card - 1]; }
    bool helpOn() const;
    QWidget* clientArea() const { return m_client; }

private:
    void numb_Click(int card);
    void Picture8_Click();
    void Timer1_Timer();
    void exitme_Click();
    void Picture3_Click();
    void Openit_Click();
    void Picture2_Click();
    void Picture2_DblClick();
    void Helpme_Click();
    void setpass_Click();
    void About_Click();
    void punchmanual_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void addHelpTexts();
    void placeControls();
    void startUp();
    void showRoster(const RosterFaces& faces);
    void tellCard(int card);
    void connectControls();
    void exitProgram();
    // Saves the flags; a failure is shown in a box.
    void saveFlagsOrSay();

    Services& m_services;
    CardRoster& m_roster;
    Navigator& m_navigator;
    std::unique_ptr<CardPunch> m_punch;
    std::unique_ptr<ManualPunch> m_manualPunch;
    quint64 m_closings = 0; // a punch begun before a closing stops
    bool m_ended = false;   // the program is on its way out

    QWidget* m_client = nullptr;
    HoverHelp* m_help = nullptr;
    QTimer* Timer1 = nullptr;

    ClickablePicture* Picture2 = nullptr;
    ClickablePicture* Picture8 = nullptr;
    ClickablePicture* Picture3 = nullptr;
    ClickablePicture* Picture1 = nullptr;
    ClassicLabel* Timecards = nullptr;
    ClassicLabel* lbldate = nullptr;
    ClassicLabel* lblTime = nullptr;
    ClickablePicture* hid_vek2 = nullptr;
    ClickablePicture* hid_vek = nullptr;
    ClassicLabel* Label15 = nullptr;
    ClassicLabel* helplabel = nullptr;
    ClassicLabel* onhelp = nullptr;
    ClassicLabel* Label14 = nullptr;
    ClassicLabel* Label13 = nullptr;
    ClassicLabel* Label12 = nullptr;
    std::array<ClassicLabel*, 10> numb{};
    std::array<ClassicLabel*, 10> Label{};
    std::array<ClassicLabel*, 10> Line{};

    QMenu* File1 = nullptr;
    QAction* Openit = nullptr;
    QAction* Helpme = nullptr;
    QAction* About = nullptr;
    QAction* setpass = nullptr;
    QAction* punchmanual = nullptr;
    QAction* exitme = nullptr;
};
