#pragma once

#include "core/Services.h"
#include "hours/HoursCommand.h"
#include "hours/HoursSource.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class HoursReport;
class HoursTableModel;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

// The manager's window over the hours: a pay period picked from the presets or by two
// dates, the days, weekly totals and employee totals of that period in a table, and the
// day CSV, the totals CSV and the timesheets (saved as PDF or printed) of what it shows,
// with the legend of its figures and flags under the table. The logs are read at opening
// and when the person asks to read them again; a new period is a new summary of the
// same report.
class HoursWindow : public QMainWindow {
    Q_OBJECT
    friend struct HoursWindowLayout; // the table of controls fills the members below
public:
    // Where the documents go: a file the person picks, and the timesheets' writer and
    // printer. Tests put their own in.
    struct Outputs {
        // The file to save in, or the empty text when the person cancelled.
        std::function<QString(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)>
            chooseFile;
        std::function<bool(const HoursSummary& summary, const QString& file, QString* error)> writePdf;
        std::function<bool(const HoursSummary& summary, QString* error)> print;
    };
    // The save dialog of Qt, asking before a file is replaced.
    static QString chooseFileToSave(QWidget* parent, const QString& title, const QString& suggested,
                                    const QString& filter);

    // The logs a window reads: those named, else time1.dat here, else the clock's own in
    // its working directory (where the desktop's entry cannot start this program).
    static QStringList logsToRead(const QStringList& named);

    HoursWindow(Services& services, HoursRequest request, Outputs outputs, QWidget* parent = nullptr);
    ~HoursWindow() override;

    // Reads the logs, the hourglass up meanwhile, and shows the period the request asks
    // for (every day in the logs when it asks for none). False when a log cannot be
    // read, after a box said why.
    bool load();
    // Reads the logs again and shows the same period, so punches made since appear. A
    // log that cannot be read is said in the box load() gives, and the table stays.
    bool readAgain();

    const HoursSummary& summary() const;
    const HoursTableModel& model() const { return *m_model; }

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void layOut();

    void PeriodBox_Changed();
    void FromDate_Changed();
    void ToDate_Changed();
    void WeekStartBox_Changed();
    void SaveDaysButton_Click();
    void SaveTotalsButton_Click();
    void SavePdfButton_Click();
    void PrintButton_Click();
    void ReadAgainButton_Click();

    // The logs read whole into a new report, which then replaces the one shown; false
    // after a box said why, the report shown left as it was.
    bool readLogs();
    // The day the presets count back from.
    QDate today() const;

    QString periodKind() const;
    void setDates(const QDate& from, const QDate& to);
    // The table and the texts for the period the controls show.
    void showPeriod();
    void sizeColumns();
    void fillLastColumn();
    QString summaryText() const;
    QString legendText() const; // rich text
    // A file picked to save in, refused when it is one of the logs; empty for none.
    QString fileToSave(const QString& title, const QString& suggested, const QString& filter);
    QString suggestedName(const QString& what, const QString& extension) const;
    void saveCsv(bool days);
    void fail(const QString& text);

    Services& m_services;
    HoursRequest m_request;
    Outputs m_outputs;
    std::unique_ptr<HoursSource> m_source;
    std::unique_ptr<HoursReport> m_report;
    std::unique_ptr<HoursReport> m_previousReport; // the table's until a new summary replaces it
    HoursTableModel* m_model = nullptr;
    qint64 m_skipped = 0;
    QString m_firstSkip; // the first line passed over, as the command line tells it
    bool m_loaded = false;
    bool m_settingDates = false;
    int m_lastColumnWidth = 0; // the flags and notes as wide as the rows measured need

    QLabel* PeriodLabel = nullptr;
    QComboBox* PeriodBox = nullptr;
    QLabel* FromLabel = nullptr;
    QDateEdit* FromDate = nullptr;
    QLabel* ToLabel = nullptr;
    QDateEdit* ToDate = nullptr;
    QLabel* WeekStartLabel = nullptr;
    QComboBox* WeekStartBox = nullptr;
    QTableView* HoursTable = nullptr;
    QLabel* SummaryLabel = nullptr;
    QLabel* LegendLabel = nullptr;
    QPushButton* ReadAgainButton = nullptr;
    QPushButton* SaveDaysButton = nullptr;
    QPushButton* SaveTotalsButton = nullptr;
    QPushButton* SavePdfButton = nullptr;
    QPushButton* PrintButton = nullptr;
};
