#pragma once

#include "hours/window/HoursWindow.h"
#include "ui/ControlTable.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <array>

// Qt's own controls of this window are made bare and named, as the table's builder
// makes buttons.
namespace HoursControls {
template <class T> T* make(const ControlTable::Control& row, QWidget* parent) {
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(row.name));
    return control;
}
} // namespace HoursControls
template <> struct ControlTable::Maker<QLabel> {
    static QLabel* make(const Control& row, QWidget* parent) { return HoursControls::make<QLabel>(row, parent); }
};
template <> struct ControlTable::Maker<QComboBox> {
    static QComboBox* make(const Control& row, QWidget* parent) { return HoursControls::make<QComboBox>(row, parent); }
};
template <> struct ControlTable::Maker<QDateEdit> {
    static QDateEdit* make(const Control& row, QWidget* parent) { return HoursControls::make<QDateEdit>(row, parent); }
};
template <> struct ControlTable::Maker<QTableView> {
    static QTableView* make(const Control& row, QWidget* parent) {
        return HoursControls::make<QTableView>(row, parent);
    }
};

// The hours window's controls and texts. It is not drawn in twips like the clock's
// windows: the table grows with the window, so the controls sit in Qt's layouts, in rows
// (see HoursWindow::layOut), and this table gives what each control is and says.
struct HoursWindowLayout {
    using Binding = ControlTable::Binding<HoursWindow, QWidget>;
    template <auto M> static constexpr Binding bind = ControlTable::bind<M>;

    struct Row {
        Binding member;
        const char* name;
        const char* caption;        // a label's text or a button's, with its Alt key
        const char* accessibleName; // what a screen reader calls it, where the caption does not say
        const char* description;    // its hover text and accessible description
    };
    struct Buddy {
        Binding label, control;
    };
    struct Preset {
        const char* kind; // as --period names it; none for dates of one's own
        const char* caption;
    };

    inline static const QString kTitle = QStringLiteral("Quorvel Hours");
    static constexpr int kWidth = 1080; // pixels at first, before the person resizes it
    static constexpr int kHeight = 640;

    // clang-format off
    static constexpr std::array kControls = std::to_array<Row>({
        {bind<&HoursWindow::PeriodLabel>, "PeriodLabel", "&Pay period:", nullptr, nullptr},
        {bind<&HoursWindow::PeriodBox>, "PeriodBox", nullptr, "Pay period",
         "A pay period before today, or dates of your own"},
        {bind<&HoursWindow::FromLabel>, "FromLabel", "&From:", nullptr, nullptr},
        {bind<&HoursWindow::FromDate>, "FromDate", nullptr, "First day",
         "The first day of the period; with a pay period picked, its last day follows"},
        {bind<&HoursWindow::ToLabel>, "ToLabel", "T&o:", nullptr, nullptr},
        {bind<&HoursWindow::ToDate>, "ToDate", nullptr, "Last day", "The last day of the period, included"},
        {bind<&HoursWindow::WeekStartLabel>, "WeekStartLabel", "&Week starts:", nullptr, nullptr},
        {bind<&HoursWindow::WeekStartBox>, "WeekStartBox", nullptr, "Workweek starts on",
         "The day each workweek begins, for weekly totals and overtime"},
        {bind<&HoursWindow::HoursTable>, "HoursTable", nullptr, "Hours",
         "Each employee's days, weekly totals and total; flagged days are marked !"},
        {bind<&HoursWindow::SummaryLabel>, "SummaryLabel", nullptr, "Summary", nullptr},
        {bind<&HoursWindow::LegendLabel>, "LegendLabel", nullptr, "Legend",
         "How the hours are counted, and what each flag means"},
        {bind<&HoursWindow::ReadAgainButton>, "ReadAgainButton", "Read &again", "Read the time log again",
         "Read the time log again, to show punches made since it was read; the period stays"},
        {bind<&HoursWindow::SaveDaysButton>, "SaveDaysButton", "Save &day CSV...", "Save day CSV",
         "Save one row per employee and day as a CSV file"},
        {bind<&HoursWindow::SaveTotalsButton>, "SaveTotalsButton", "Save &totals CSV...", "Save totals CSV",
         "Save one row per employee for the period as a CSV file"},
        {bind<&HoursWindow::SavePdfButton>, "SavePdfButton", "Sa&ve PDF...", "Save timesheets as PDF",
         "Save a timesheet to sign for each employee as a PDF file"},
        {bind<&HoursWindow::PrintButton>, "PrintButton", "P&rint...", "Print timesheets",
         "Print a timesheet to sign for each employee on the default printer"},
    });

    static constexpr std::array kBuddies = std::to_array<Buddy>({
        {bind<&HoursWindow::PeriodLabel>, bind<&HoursWindow::PeriodBox>},
        {bind<&HoursWindow::FromLabel>, bind<&HoursWindow::FromDate>},
        {bind<&HoursWindow::ToLabel>, bind<&HoursWindow::ToDate>},
        {bind<&HoursWindow::WeekStartLabel>, bind<&HoursWindow::WeekStartBox>},
    });

    // The order Tab goes through the controls: the period, the table, the buttons.
    static constexpr std::array kFocusOrder{
        bind<&HoursWindow::PeriodBox>,       bind<&HoursWindow::FromDate>,        bind<&HoursWindow::ToDate>,
        bind<&HoursWindow::WeekStartBox>,    bind<&HoursWindow::HoursTable>,      bind<&HoursWindow::ReadAgainButton>,
        bind<&HoursWindow::SaveDaysButton>,  bind<&HoursWindow::SaveTotalsButton>, bind<&HoursWindow::SavePdfButton>,
        bind<&HoursWindow::PrintButton>,
    };

    static constexpr std::array kPresets = std::to_array<Preset>({
        {"week", "Week"},
        {"biweekly", "Two weeks (biweekly)"},
        {"semimonthly", "Half month (semimonthly)"},
        {"month", "Month"},
        {"", "Dates of my own"},
    });
    // clang-format on

    // Boxes: %1 the file, %2 the reason, as the logs' reader and the writers give them.
    inline static const QString kCannotRead =
        QStringLiteral("The time log %1 cannot be read: %2. Start Quorvel Hours where the clock keeps its log, or "
                       "name the log on its command line.");
    inline static const QString kSameLog =
        QStringLiteral("%1 and %2 are the same log, so its hours would count twice. Name it once.");
    inline static const QString kWouldOverwrite =
        QStringLiteral("%1 is the time log %2: saving there would destroy the log. Nothing was saved; choose another "
                       "file.");
    inline static const QString kNotSaved =
        QStringLiteral("The %1 could not be saved in %2: %3. The file was left as it was.");
    inline static const QString kNotPrinted =
        QStringLiteral("The timesheets could not be printed: %1. Check the printer, then print again.");
};
