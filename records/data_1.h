#pragma once

#include "core/Services.h"
#include "records/EmployeeRecord.h"
#include "records/RecordFile.h"

#include <QMainWindow>

#include <array>

class ClassicLabel;
class HoverHelp;
class IconBox;
class Navigator;
class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
namespace RecordsLayout {
struct Controls;
}

// The employee records window: one record of the record file at a time in eight boxes
// and a delete mark, with stepping, Go to, Find, Sort and Add, and hover help. One object
// for the whole run; open() runs the opening steps afresh, while the count of deletion
// marks and the last search text are kept from one opening to the next. The record file
// is open exactly while the window is shown.
class data_1 : public QMainWindow {
    Q_OBJECT
    friend struct RecordsLayout::Controls; // the table of controls fills the members below
public:
    data_1(Services& services, Navigator& navigator, QWidget* parent = nullptr);
    ~data_1() override;

    // Opens the record file and shows the window centred on record 1, or on a new blank
    // record when the file is empty. If the file cannot be opened, says so and asks for
    // the console again instead.
    void open();

    // The program is ending while the window is shown: the shown record is written, the
    // file synced and closed. No deletion pass runs and nothing is asked.
    void saveBeforeStop();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildControls();
    void placeControls();
    void addHelpTexts();
    void fixWindowSize();
    void connectControls();

    // Routines the commands share.
    void showRecord();
    QString positionText() const;
    void storeFields();
    bool saveIfChanged();
    void clearFields();
    void setMark(bool marked);
    void changeRule(QLineEdit* box, int limit);
    bool readRecord(int n);
    bool fileReady();
    void tell(const QString& text);

    void AddBtn_Click();
    void NextPct_Click();
    void PrevPct_Click();
    void GotoBtn_Click();
    void FindFirstBtn_Click();
    void FindNextBtn_Click();
    void SortBtn_Click();
    void DelRecChk_Click(bool checked);
    void QuitBtn_Click();
    void close_records_Click();
    void helpswitch_Click();

    void add();
    void step(int to);
    void findFrom(int first);
    void quit();
    void leaveRecords();

    Services& m_services;
    Navigator& m_navigator;
    RecordFile m_file;

    // Set afresh at every opening.
    qint32 m_currentRecord = 1;
    qint16 m_recordCount = 0;
    EmployeeRecord m_recordBuffer;
    bool m_recordChanged = false;
    // Kept for the whole run.
    qint16 m_markedCount = 0;
    QString m_searchText;

    bool m_shown = false;

    QWidget* m_client = nullptr;
    QWidget* m_background = nullptr;
    HoverHelp* m_help = nullptr;

    ClassicLabel* NameLbl = nullptr;
    ClassicLabel* CompanyLbl = nullptr;
    ClassicLabel* AddressLbl = nullptr;
    ClassicLabel* CityLbl = nullptr;
    ClassicLabel* StateLbl = nullptr;
    ClassicLabel* ZipLbl = nullptr;
    ClassicLabel* PhoneLbl = nullptr;
    ClassicLabel* FaxLbl = nullptr;
    ClassicLabel* RecNumLbl = nullptr;
    ClassicLabel* FindLbl = nullptr;
    ClassicLabel* helplabel = nullptr;
    QLineEdit* NameBox = nullptr;
    QLineEdit* CompanyBox = nullptr;
    QLineEdit* AddressBox = nullptr;
    QLineEdit* CityBox = nullptr;
    QLineEdit* StateBox = nullptr;
    QLineEdit* ZipBox = nullptr;
    QLineEdit* PhoneBox = nullptr;
    QLineEdit* FaxBox = nullptr;
    QLineEdit* CurRecBox = nullptr;
    QCheckBox* DelRecChk = nullptr;
    IconBox* PrevPct = nullptr;
    IconBox* NextPct = nullptr;
    QPushButton* QuitBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* SortBtn = nullptr;
    QPushButton* FindFirstBtn = nullptr;
    QPushButton* FindNextBtn = nullptr;
    QPushButton* GotoBtn = nullptr;
    // The eight record boxes in the order a record is shown.
    std::array<QLineEdit*, 8> m_boxes{};

    QMenu* ok_file = nullptr;
    QAction* helpswitch = nullptr;
    QAction* close_records = nullptr;
};
