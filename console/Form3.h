#pragma once

#include "core/Services.h"

#include <QMainWindow>

#include <memory>

class AddEmployee;
class CardRoster;
class ClassicLabel;
class ClearTimeLog;
class DeleteEmployee;
class PrintTimeLog;
class ViewTimeLog;
class ClickablePicture;
class HoverHelp;
class Navigator;
class QAction;
class QMenu;
class QPlainTextEdit;

// The manager's console: the icon row, the Go Back button, the text box and the help
// strip over a background of its own, and the File maintenance menu. One object for
// the whole run; open() shows it with its controls as they start, while the help flag
// keeps its value from one showing to the next.
class Form3 : public QMainWindow {
    Q_OBJECT
    friend struct ConsoleLayout; // the table of controls fills the members below
public:
    Form3(Services& services, CardRoster& roster, Navigator& navigator, QWidget* parent = nullptr);
    ~Form3() override;

    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A close from outside (the window manager, a taskbar) goes back to the clock.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildControls();
    void addHelpTexts();
    void placeControls();
    void fixWindowSize();
    void fitBackground();
    void connectControls();

    void backone_Click();
    void Image3_Click();
    void background_Click();
    // What every way of going back ends with.
    void goBack();
    // Closes the console on the way to another window, which is already asked for.
    void closeForNext();

    void helpswitch_Click();
    void Picture7_Click();

    void records_Click();
    void Picture6_Click();
    void openRecords();

    void addnew_Click();
    void Picture3_Click();
    void delemplo_Click();
    void Picture4_Click();
    void Flush_Click();
    void Picture1_Click();
    void viewrecord_Click();
    void Picture2_Click();
    void PrintRecords_Click();
    void Picture5_Click();

    Services& m_services;
    Navigator& m_navigator;
    bool m_leaving = false; // our own close on the way to another window

    QWidget* m_client = nullptr;
    HoverHelp* m_help = nullptr;

    ClickablePicture* Background = nullptr;
    ClickablePicture* Image4 = nullptr;
    ClickablePicture* Image3 = nullptr;
    ClickablePicture* Picture7 = nullptr;
    ClickablePicture* Picture1 = nullptr;
    ClickablePicture* Picture3 = nullptr;
    ClickablePicture* Picture6 = nullptr;
    ClickablePicture* Picture4 = nullptr;
    ClickablePicture* Picture2 = nullptr;
    ClickablePicture* Picture5 = nullptr;
    QPlainTextEdit* TextBox = nullptr;
    ClassicLabel* Label1 = nullptr;

    QMenu* maintain = nullptr;
    QAction* helpswitch = nullptr;
    QAction* backone = nullptr;
    QAction* Flush = nullptr;
    QAction* addnew = nullptr;
    QAction* records = nullptr;
    QAction* delemplo = nullptr;
    QAction* PrintRecords = nullptr;
    QAction* viewrecord = nullptr;

    std::unique_ptr<AddEmployee> m_addEmployee;
    std::unique_ptr<DeleteEmployee> m_deleteEmployee;
    std::unique_ptr<ClearTimeLog> m_clearTimeLog;
    std::unique_ptr<ViewTimeLog> m_viewTimeLog;
    std::unique_ptr<PrintTimeLog> m_printTimeLog;
};
