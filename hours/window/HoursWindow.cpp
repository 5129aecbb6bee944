/*
 * Shows worked hours for a range of days and writes them out as CSV, PDF or print. A successful
 * reading puts a new report in place of the old one; showPeriod() then sums that report over the
 * dates in the controls and hands the result to the table model, whose summary the texts, files
 * and printouts are made from. load() has to succeed before changes in the controls show anything.
 * Two flags steer the slots: m_loaded holds showPeriod() back until there is a report, and
 * m_settingDates quiets the date and period slots while code sets those controls.
 */
#include "hours/window/HoursWindow.h"

#include "core/TimeLog.h"
#include "hours/HoursReport.h"
#include "hours/ReportText.h"
#include "hours/window/HoursTableModel.h"
#include "hours/window/HoursWindowLayout.h"
#include "ui/BusyPointer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

#include <utility>

namespace {

using Layout = HoursWindowLayout;

QString isoDate(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// Just 1 takes the singular: plural(1, "line", "lines") gives "1 line", and 0 gives "0 lines".
QString plural(qint64 n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

// Runs the dialog in a nested event loop and gives the keyboard back to the owner's window
// afterwards, whether a file was chosen or not. A cancelled dialog returns an empty text, which
// fileToSave() takes as nothing to do.
QString HoursWindow::chooseFileToSave(QWidget* parent, const QString& title, const QString& suggested,
                                      const QString& filter) {
    QWidget* owner = parent ? parent->window() : nullptr;
    // A guarded pointer, since the widget may be deleted while the dialog's event loop runs; it
    // then reads as null and the focus is left alone.
    QPointer<QWidget> focus = owner ? owner->focusWidget() : nullptr;
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setObjectName(QStringLiteral("quorvelSaveFile"));
    dialog.setWindowRole(dialog.objectName());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without its extension gets the document's own.
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    // Accepting alone is not enough: constFirst() below needs a list with something in it.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // With no window manager no one gives the keyboard back when the dialog goes, and the
    // window's Alt keys would stay dead until a click.
    if (owner && owner->isVisible()) {
        owner->activateWindow();
        // A control that was hidden or disabled in the meantime could not use the focus, so it is
        // not offered it.
        if (focus && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return chosen ? dialog.selectedFiles().constFirst() : QString();
}

QStringList HoursWindow::logsToRead(const QStringList& named) {
    if (!named.isEmpty())
        return named;
    // A bare name, so it is looked for in the current working directory and stays relative.
    if (QFileInfo::exists(kTimeLogName))
        return {kTimeLogName};
    // Where the clock's launcher keeps its working directory.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Returned without checking that it exists; a log that is not there comes to light when
    // readLogs() opens it.
    return {QDir(data).filePath(QStringLiteral("Quorvel/") + kTimeLogName)};
}

// Builds the window without reading a log; load() does that. The report takes its zone and
// rounding from m_request, because the parameter has been moved from by then, and m_request is
// declared before m_report so that it is ready in time.
HoursWindow::HoursWindow(Services& services, HoursRequest request, Outputs outputs, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_request(std::move(request)), m_outputs(std::move(outputs)),
      m_source(std::make_unique<HoursSource>()),
      m_report(std::make_unique<HoursReport>(m_request.zone, m_request.rounding)) {
    setObjectName(QStringLiteral("HoursWindow"));
    setWindowRole(QStringLiteral("quorvelHours"));
    setWindowTitle(Layout::kTitle);
    setAccessibleName(Layout::kTitle);
    m_model = new HoursTableModel(this);
    buildControls();
    layOut();
    // The first size is cut to the free area of the screen in each direction: with 1024 by 600
    // free, 1080 by 640 becomes 1024 by 600.
    QSize size(Layout::kWidth, Layout::kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
}

// Defined here and not in the header, where HoursReport is only declared: the unique_ptr members
// need the whole type to delete it.
HoursWindow::~HoursWindow() = default;

// The window keeps no summary of its own, so the texts and the documents use the very one the
// table has.
const HoursSummary& HoursWindow::summary() const {
    return m_model->summary();
}

// Creates the controls from the layout table, fills them, and connects their signals last. Until
// the first loop has run, the member pointers are null, so the rest of this method and layOut()
// depend on it.
void HoursWindow::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    for (const Layout::Row& row : Layout::kControls) {
        // The makers for labels, combo boxes, date fields and the table read only the name from
        // this, which becomes the object name; the other fields are fillers.
        const ControlTable::Control made{row.name, ControlTable::Kind::Area, {}, nullptr, {}, nullptr, nullptr};
        QWidget* control = row.member.make(made, central);
        // A caption belongs to a label or a button. The other kinds of control have a null caption
        // in the table and pass this by.
        if (row.caption) {
            const QString caption = QString::fromLatin1(row.caption);
            if (auto* label = qobject_cast<QLabel*>(control))
                label->setText(caption);
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->setText(caption);
        }
        if (row.accessibleName)
            control->setAccessibleName(QString::fromLatin1(row.accessibleName));
        if (row.description) {
            control->setToolTip(QString::fromLatin1(row.description));
            control->setAccessibleDescription(QString::fromLatin1(row.description));
        }
        // Stores the new control in the window's member that the row is bound to; the central
        // widget is its parent and owns it.
        row.member.set(*this, control);
    }
    // The buddy makes the Alt key in a label's caption move the focus to the control beside it.
    // The cast holds because each entry in kBuddies names a QLabel member first.
    for (const Layout::Buddy& buddy : Layout::kBuddies)
        static_cast<QLabel*>(buddy.label.get(*this))->setBuddy(buddy.control.get(*this));

    // The caption is what the person reads, the kind is the item's data: periodKind() and
    // findData() go by the data, so captions can be reworded freely.
    for (const Layout::Preset& preset : Layout::kPresets)
        PeriodBox->addItem(QString::fromLatin1(preset.caption), QString::fromLatin1(preset.kind));
    // The week from Sunday, as the command line's default is.
    const QLocale locale;
    // Qt numbers the days from 1 for Monday to 7 for Sunday, and that number, not the position in
    // the list, is what goes into the overtime rules.
    for (int day : {7, 1, 2, 3, 4, 5, 6})
        WeekStartBox->addItem(locale.dayName(day, QLocale::LongFormat), day);
    WeekStartBox->setCurrentIndex(WeekStartBox->findData(m_request.rules.weekStarts));
    for (QDateEdit* date : {FromDate, ToDate}) {
        // ISO, as the command line and the CSV files give dates: no day and month to mix up.
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
    }

    HoursTable->setModel(m_model);
    HoursTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    HoursTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control; the arrow keys move within it.
    HoursTable->setTabKeyNavigation(false);
    HoursTable->setWordWrap(false);
    HoursTable->setCornerButtonEnabled(false);
    HoursTable->verticalHeader()->hide();
    // Every row as high as the others: the view then never measures rows it does not show.
    HoursTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed height has to be given by hand: one line of text in the table's font and 8 pixels of
    // air. Word wrap is off above, so one line is enough.
    HoursTable->verticalHeader()->setDefaultSectionSize(HoursTable->fontMetrics().height() + 8);
    // The flags and notes take the room left, and more when they need it: a horizontal
    // scroll bar then shows, where a stretched last column would cut their ends off.
    HoursTable->viewport()->installEventFilter(this);
    HoursTable->horizontalHeader()->setHighlightSections(false);
    SummaryLabel->setWordWrap(true);
    // The text can quote file names and lines' faults, so it is shown as it stands and never read
    // as markup.
    SummaryLabel->setTextFormat(Qt::PlainText);
    SummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LegendLabel->setWordWrap(true);
    LegendLabel->setTextFormat(Qt::RichText);
    LegendLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    // setTabOrder() links two controls at a time, so each one is tied to the one before it and the
    // first only starts the chain.
    const Layout::Binding* previous = nullptr;
    for (const Layout::Binding& member : Layout::kFocusOrder) {
        if (previous)
            setTabOrder(previous->get(*this), member.get(*this));
        previous = &member;
    }

    // Connected after the boxes were filled and set above, so those changes do not call the slots.
    connect(PeriodBox, &QComboBox::currentIndexChanged, this, &HoursWindow::PeriodBox_Changed);
    connect(FromDate, &QDateEdit::dateChanged, this, &HoursWindow::FromDate_Changed);
    connect(ToDate, &QDateEdit::dateChanged, this, &HoursWindow::ToDate_Changed);
    connect(WeekStartBox, &QComboBox::currentIndexChanged, this, &HoursWindow::WeekStartBox_Changed);
    connect(SaveDaysButton, &QPushButton::clicked, this, &HoursWindow::SaveDaysButton_Click);
    connect(SaveTotalsButton, &QPushButton::clicked, this, &HoursWindow::SaveTotalsButton_Click);
    connect(SavePdfButton, &QPushButton::clicked, this, &HoursWindow::SavePdfButton_Click);
    connect(PrintButton, &QPushButton::clicked, this, &HoursWindow::PrintButton_Click);
    connect(ReadAgainButton, &QPushButton::clicked, this, &HoursWindow::ReadAgainButton_Click);
}

// Places the controls buildControls() made, in a column: the period row, the table, the two texts
// and the buttons.
void HoursWindow::layOut() {
    auto* period = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{PeriodLabel, PeriodBox, FromLabel, FromDate, ToLabel,
                                                            ToDate, WeekStartLabel, WeekStartBox}) {
        // A little air before each label but the first, so each goes with its own box.
        if (qobject_cast<QLabel*>(control) && control != PeriodLabel)
            period->addSpacing(12);
        period->addWidget(control);
    }
    // The stretch at the end takes the spare width, which keeps the row's controls together at the
    // left.
    period->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ReadAgainButton);
    // The documents apart from the reading.
    buttons->addSpacing(12);
    for (QWidget* control :
         std::initializer_list<QWidget*>{SaveDaysButton, SaveTotalsButton, SavePdfButton, PrintButton})
        buttons->addWidget(control);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(centralWidget());
    column->addLayout(period);
    // The table alone has a stretch factor, so added height goes to it and not to the texts or
    // buttons.
    column->addWidget(HoursTable, 1);
    column->addWidget(SummaryLabel);
    column->addWidget(LegendLabel);
    column->addLayout(buttons);
}

// Reads into a new source and report held locally and moves them into the members only when both
// steps succeeded. On success the busy pointer is left up, because load() and readAgain() still
// have the table to fill; they put the arrow back.
bool HoursWindow::readLogs() {
    BusyPointer::busy();
    SummaryLabel->setText(QStringLiteral("Reading the time log..."));
    // The hourglass and the text reach the screen before the reading holds the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    auto source = std::make_unique<HoursSource>();
    auto report = std::make_unique<HoursReport>(m_request.zone, m_request.rounding);
    HoursSource::Failure failure;
    QString firstSkip;
    // Keeps only the first skipped line's place and reason; how many there were comes from the
    // source afterwards.
    const auto skipped = [&firstSkip](const QString& log, qint64 line, const QString& why) {
        if (firstSkip.isEmpty())
            firstSkip = QStringLiteral("%1, line %2: %3").arg(log).arg(line).arg(why);
    };
    // Again the logs read first, even where time1.dat has gone since.
    const QStringList names = m_loaded ? m_source->names() : logsToRead(m_request.logs);
    // Reading is tried only when opening succeeded, and either one fills in the same failure.
    if (!source->open(names, &failure) || !source->read(*report, m_request.locale, skipped, &failure)) {
        BusyPointer::arrow();
        // Takes "Reading the time log..." away again: the old summary returns, or nothing when
        // there has been none yet.
        SummaryLabel->setText(m_loaded ? summaryText() : QString());
        // A filled sameAs means that two of the names lead to one log, which has a message of its
        // own; otherwise the log and the reason are told.
        fail(failure.sameAs.isEmpty() ? Layout::kCannotRead.arg(failure.log, failure.reason)
                                      : Layout::kSameLog.arg(failure.sameAs, failure.log));
        return false;
    }
    // The table points into the report it shows: the old one goes only once the new
    // summary has taken its place.
    m_previousReport = std::exchange(m_report, std::move(report));
    m_source = std::move(source);
    m_skipped = m_source->skippedLines();
    m_firstSkip = firstSkip;
    return true;
}

// The flag stays up while the period and both dates are put in, so the table is filled once, by
// the showPeriod() at the end.
bool HoursWindow::load() {
    if (!readLogs())
        return false;

    // The period asked for; none asked: every day in the logs.
    m_settingDates = true;
    // A period that is not among the presets gives index -1, and periodKind() is then empty, as it
    // is for dates of one's own.
    PeriodBox->setCurrentIndex(PeriodBox->findData(m_request.period));
    QDate from = m_request.from, to = m_request.to;
    // Only a missing end is filled in; a date that was asked for stays as it is.
    if (from.isNull() || to.isNull()) {
        const HoursSummary all = m_report->summary(m_request.from, m_request.to, m_request.rules);
        const QDate now = today();
        // With no punches there is no first day to take, so today stands in.
        from = from.isNull() ? (all.first.isNull() ? now : all.first) : from;
        // With no punches the last day is today, but not before the first: if the first day asked
        // for is next Monday, the last becomes next Monday too and the range is not turned round.
        to = to.isNull() ? (all.last.isNull() ? std::max(now, from) : all.last) : to;
    }
    setDates(from, to);
    m_settingDates = false;
    // Must come before showPeriod(), which returns at once while this is false.
    m_loaded = true;
    showPeriod();
    BusyPointer::arrow();
    return true;
}

bool HoursWindow::readAgain() {
    if (!readLogs())
        return false;
    // Where the person was in the table, kept as far as the rows allow.
    const int scrolled = HoursTable->verticalScrollBar()->value();
    // Noted before showPeriod() gives the model a new summary. It is a row number, not an
    // employee: if new punches add rows above, another line is current afterwards.
    const int row = HoursTable->currentIndex().row();
    showPeriod();
    if (row >= 0 && row < m_model->rowCount())
        HoursTable->setCurrentIndex(m_model->index(row, 0));
    // Comes after the current row is set, since that can scroll the table by itself. The scroll
    // bar limits the value to its range if there are fewer rows now.
    HoursTable->verticalScrollBar()->setValue(scrolled);
    BusyPointer::arrow();
    statusBar()->showMessage(m_source->names().size() > 1 ? QStringLiteral("The time logs were read again.")
                                                          : QStringLiteral("The time log was read again."));
    return true;
}

void HoursWindow::ReadAgainButton_Click() {
    readAgain();
}

// A fixed day from PayPeriod comes first, if there is one and it is a valid date; otherwise the
// clock service tells the day.
QDate HoursWindow::today() const {
    QDate fixed;
    return PayPeriod::fixedToday(&fixed) && fixed.isValid() ? fixed : m_services.clock.currentDate();
}

QString HoursWindow::periodKind() const {
    return PeriodBox->currentData().toString();
}

// Puts back the flag's earlier value instead of clearing it, because load() calls this with the
// flag already up. Without the flag, the first setDate() would start FromDate_Changed() with only
// one of the dates in place.
void HoursWindow::setDates(const QDate& from, const QDate& to) {
    const bool setting = m_settingDates;
    m_settingDates = true;
    FromDate->setDate(from);
    ToDate->setDate(to);
    m_settingDates = setting;
}

void HoursWindow::PeriodBox_Changed() {
    if (m_settingDates)
        return;
    const QString kind = periodKind();
    // Dates of one's own start from the dates shown.
    if (!kind.isEmpty()) {
        // The null date asks for the preset's own days counted from today; FromDate_Changed()
        // passes the day picked instead.
        const PayPeriod::Days days = PayPeriod::of(kind, QDate(), today(), WeekStartBox->currentData().toInt());
        setDates(days.first, days.last);
    }
    showPeriod();
}

void HoursWindow::FromDate_Changed() {
    if (m_settingDates)
        return;
    const QString kind = periodKind();
    if (!kind.isEmpty()) {
        // A pay period runs from the day picked; a half month starts on the 1st or the 16th.
        QDate first = FromDate->date();
        // Picking the 20th moves the first day back to the 16th, and picking the 15th moves it to
        // the 1st; setDates() below shows the moved day in the field.
        if (kind == QLatin1String("semimonthly"))
            first = QDate(first.year(), first.month(), first.day() < 16 ? 1 : 16);
        const PayPeriod::Days days = PayPeriod::of(kind, first, today(), WeekStartBox->currentData().toInt());
        setDates(days.first, days.last);
    }
    showPeriod();
}

void HoursWindow::ToDate_Changed() {
    if (m_settingDates)
        return;
    // A last day of one's own ends the pay period's hold on the dates.
    if (!periodKind().isEmpty()) {
        // With the flag up, PeriodBox_Changed() does not run, and the showPeriod() below is the
        // only one.
        m_settingDates = true;
        PeriodBox->setCurrentIndex(PeriodBox->findData(QString()));
        m_settingDates = false;
    }
    showPeriod();
}

void HoursWindow::WeekStartBox_Changed() {
    if (m_settingDates)
        return;
    // The last whole week is another one when the week begins on another day.
    if (periodKind() == QLatin1String("week")) {
        const PayPeriod::Days days = PayPeriod::of(periodKind(), QDate(), today(), WeekStartBox->currentData().toInt());
        setDates(days.first, days.last);
    }
    showPeriod();
}

// The one place where the controls' state becomes a summary. It sums the report already in memory
// and does not touch the logs, so it can run at each change of a control.
void HoursWindow::showPeriod() {
    if (!m_loaded)
        return;
    const QDate from = FromDate->date(), to = ToDate->date();
    // A copy, so that the week start picked in the window does not alter the request, whose rules
    // load() uses.
    OvertimeRules rules = m_request.rules;
    rules.weekStarts = WeekStartBox->currentData().toInt();
    HoursSummary summary = m_report->summary(from, to, rules);
    summary.period = periodKind();
    // The model gets the new summary before the previous report is let go on the next line; the
    // other way round, its rows would point into freed memory.
    m_model->setSummary(std::move(summary));
    m_previousReport.reset();
    sizeColumns();
    SummaryLabel->setText(summaryText());
    LegendLabel->setText(legendText());
    // With the first day after the last there is no period to write, so the four document buttons
    // go grey while summaryText() explains why.
    const bool days = from <= to;
    SaveDaysButton->setEnabled(days);
    SaveTotalsButton->setEnabled(days);
    // A timesheet is a page per employee: with no one, there is nothing to sign.
    const bool anyone = days && !this->summary().employees.empty();
    SavePdfButton->setEnabled(anyone);
    PrintButton->setEnabled(anyone);
}

void HoursWindow::sizeColumns() {
    // The view measures the rows it shows and a bounded number more, never all of them.
    HoursTable->resizeColumnsToContents();
    QHeaderView* header = HoursTable->horizontalHeader();
    // Remembered because fillLastColumn() overwrites the section's size; later resizes could not
    // tell the measured width from the widened one.
    m_lastColumnWidth = header->count() > 0 ? header->sectionSize(header->count() - 1) : 0;
    fillLastColumn();
}

void HoursWindow::fillLastColumn() {
    QHeaderView* header = HoursTable->horizontalHeader();
    const int last = header->count() - 1;
    if (last < 0)
        return;
    // The room is the visible width less the other columns. At 1000 pixels with 700 in the others
    // it is 300: a last column that needs 240 gets 300, and one that needs 420 keeps 420 and the
    // table scrolls.
    const int room = HoursTable->viewport()->width() - (header->length() - header->sectionSize(last));
    header->resizeSection(last, std::max(m_lastColumnWidth, room));
}

// Refits the last column when the table's viewport changes size, and still passes the event on, so
// the view does its own part.
bool HoursWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HoursTable->viewport() && event->type() == QEvent::Resize)
        fillLastColumn();
    return QMainWindow::eventFilter(watched, event);
}

// Uses the dates in the fields when there is nothing to sum, but the summary's own first and last
// day when there are employees.
QString HoursWindow::summaryText() const {
    const HoursSummary& s = summary();
    const QDate from = FromDate->date(), to = ToDate->date();
    if (from > to)
        return QStringLiteral("The first day, %1, is after the last, %2: pick a last day on or after the first.")
            .arg(isoDate(from), isoDate(to));
    QString text;
    if (s.employees.empty()) {
        text = QStringLiteral("No punches from %1 to %2.").arg(isoDate(from), isoDate(to));
    } else {
        text = QStringLiteral("%1 from %2 to %3")
                   .arg(plural(qint64(s.employees.size()), "employee", "employees"), isoDate(s.first), isoDate(s.last));
        if (!s.period.isEmpty())
            text += QStringLiteral(" (%1 pay period)").arg(s.period);
        text += QStringLiteral(": %1 hours (%2), %3 regular, %4 overtime")
                    .arg(ReportText::hoursText(s.seconds), ReportText::decimalText(s.seconds),
                         ReportText::decimalText(s.paid.regular), ReportText::decimalText(s.paid.overtime));
        // Double time is named only when the rules have a threshold for it; otherwise the figure
        // is left out, not shown as zero.
        if (s.overtime.doubleAfter > 0)
            text += QStringLiteral(", %1 double time").arg(ReportText::decimalText(s.paid.doubleTime));
        text += u'.';
        if (m_model->flaggedDays() > 0)
            text += QStringLiteral(" %1, marked %2: look at %3 before paying.")
                        .arg(plural(m_model->flaggedDays(), "flagged day", "flagged days"), HoursTableModel::kMark,
                             m_model->flaggedDays() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    }
    // Added whether or not there were punches, as lines left out may be the very reason why hours
    // are missing.
    if (m_skipped > 0)
        text += QStringLiteral("\n%1 of the log could not be read and %2 left out; the first: %3.")
                    .arg(plural(m_skipped, "line", "lines"),
                         m_skipped == 1 ? QStringLiteral("is") : QStringLiteral("are"), m_firstSkip);
    return text;
}

QString HoursWindow::legendText() const {
    // The terminal's legend, its flags a table of names and meanings.
    const ReportText::Legend legend = ReportText::legend(summary());
    QString html;
    // Notes, flag names and meanings are escaped, because the label reads this text as HTML and a
    // stray < or & would be taken for markup.
    for (const QString& note : legend.notes)
        html += QStringLiteral("<div>%1</div>").arg(note.toHtmlEscaped());
    if (!legend.flags.isEmpty()) {
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top: 4px\">");
        for (const ReportText::Legend::Flag& flag : legend.flags)
            html += QStringLiteral("<tr><td style=\"padding-right: 12px\"><b>%1</b></td><td>%2</td></tr>")
                        .arg(flag.name.toHtmlEscaped(), flag.meaning.toHtmlEscaped());
        html += QStringLiteral("</table>");
    }
    return html;
}

// Puts the dates in the fields into the name, such as hours-2024-03-01-to-2024-03-15.csv, so files
// of different periods get different names.
QString HoursWindow::suggestedName(const QString& what, const QString& extension) const {
    return QStringLiteral("%1-%2-to-%3.%4").arg(what, isoDate(FromDate->date()), isoDate(ToDate->date()), extension);
}

QString HoursWindow::fileToSave(const QString& title, const QString& suggested, const QString& filter) {
    const QString file = m_outputs.chooseFile(this, title, suggested, filter);
    if (file.isEmpty())
        return {};
    // Asks the source last read whether the file picked is one of its logs. The check comes before
    // a writer gets the name, since writing there would replace the punches.
    const QString log = m_source->logAt(file);
    if (!log.isEmpty()) {
        fail(Layout::kWouldOverwrite.arg(file, log));
        return {};
    }
    return file;
}

// Both CSV files take this path; days chooses the title, the name and the writer, so the log check
// and the messages are the same for both.
void HoursWindow::saveCsv(bool days) {
    const QString file = fileToSave(
        days ? QStringLiteral("Save the day rows as CSV") : QStringLiteral("Save the totals as CSV"),
        suggestedName(days ? QStringLiteral("hours") : QStringLiteral("hours-totals"), QStringLiteral("csv")),
        QStringLiteral("CSV files (*.csv)"));
    if (file.isEmpty())
        return;
    BusyPointer::busy();
    const HoursSummary& s = summary();
    QString why;
    // writeReportFile() supplies the sink and the lambda writes the chosen report into it. On
    // failure the reason comes back in why.
    const bool ok = writeReportFile(
        file,
        [&](const ReportText::ByteSink& sink) {
            return days ? ReportText::csv(s, sink) : ReportText::totalsCsv(s, sink);
        },
        &why);
    BusyPointer::arrow();
    if (!ok) {
        fail(Layout::kNotSaved.arg(days ? QStringLiteral("day rows") : QStringLiteral("totals"), file, why));
        return;
    }
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(file));
}

void HoursWindow::SaveDaysButton_Click() {
    saveCsv(true);
}

void HoursWindow::SaveTotalsButton_Click() {
    saveCsv(false);
}

void HoursWindow::SavePdfButton_Click() {
    const QString file = fileToSave(QStringLiteral("Save the timesheets as PDF"),
                                    suggestedName(QStringLiteral("timesheets"), QStringLiteral("pdf")),
                                    QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    BusyPointer::busy();
    QString why;
    const bool ok = m_outputs.writePdf(summary(), file, &why);
    // The arrow returns before a failure is told, so the box does not come up under a busy
    // pointer.
    BusyPointer::arrow();
    if (!ok) {
        fail(Layout::kNotSaved.arg(QStringLiteral("timesheets"), file, why));
        return;
    }
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(file));
}

// Asks for no file and so skips the log check. showPeriod() enables the button only when the
// period has an employee.
void HoursWindow::PrintButton_Click() {
    BusyPointer::busy();
    QString why;
    const bool ok = m_outputs.print(summary(), &why);
    BusyPointer::arrow();
    if (!ok) {
        fail(Layout::kNotPrinted.arg(why));
        return;
    }
    statusBar()->showMessage(QStringLiteral("The timesheets went to the printer."));
}

void HoursWindow::fail(const QString& text) {
    m_services.dialogs.message(text, Buttons::Ok, BoxIcon::Stop, Answer::Ok, Layout::kTitle);
}

// The base class decides first, and closed() is emitted only if the event is still accepted; a
// refused close sends no signal.
void HoursWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}
