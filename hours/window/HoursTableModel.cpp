/*
 * Lays a summary out as a flat list of small row records and makes a cell's text when it is asked
 * for. setSummary() walks the days once and records for each row its kind, its employee and an
 * index; data() finds the row and the column, and text() and payOf() follow the index back to the
 * figures. The walks and week entries refer to the summary kept here and to its report, so they
 * are rebuilt together with it. The set of columns varies, so a shown position has to be
 * translated through m_columns.
 */
#include "hours/window/HoursTableModel.h"

#include "core/DateTimeText.h"
#include "hours/ReportText.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

QString isoDate(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// Punch times count seconds from Julian day 0, so the remainder is the time of day: 2460000 *
// 86400 + 7200 gives 02:00. The remainder is taken before the narrowing to int; at most 86399000
// ms then fits.
QString timeOfDay(qint64 seconds) {
    return longTimeText(QTime::fromMSecsSinceStartOfDay(int(seconds % 86400) * 1000));
}

} // namespace

HoursTableModel::HoursTableModel(QObject* parent) : QAbstractTableModel(parent) {
    // Even an empty summary sets up the columns, so the headings are there before the first
    // report.
    setSummary({});
}

void HoursTableModel::setSummary(HoursSummary summary) {
    // Everything a view could read changes between the begin and end of the reset, so no index
    // from the old rows survives into the new ones.
    beginResetModel();
    m_summary = std::move(summary);
    m_rows.clear();
    m_weeks.clear();
    m_walks.clear();
    m_flaggedDays = 0;
    const bool rounding = m_summary.rounding.active();

    // The columns keep the order of the enum. Without rounding and double time there are 10 of
    // them, with both 13.
    m_columns = {Name, Day, Mark, FirstIn, LastOut, Hours, Decimal};
    if (rounding)
        m_columns.insert(m_columns.end(), {Rounded, RoundedDecimal});
    m_columns.insert(m_columns.end(), {Regular, Overtime});
    if (m_summary.overtime.doubleAfter > 0)
        m_columns.push_back(Double);
    m_columns.push_back(Flags);

    // The walks hold references to the rules kept here, so they are made only now.
    m_walks.reserve(m_summary.employees.size());
    for (quint32 e = 0; e < m_summary.employees.size(); ++e) {
        const HoursSummary::Employee& employee = m_summary.employees[e];
        m_walks.emplace_back(*employee.hours, m_summary.overtime, rounding);
        // The week totals and the flagged days are found in one pass over the days.
        PayWalk walk(*employee.hours, m_summary.overtime, rounding);
        const std::vector<HoursFlag>& flags = employee.hours->flags;
        // Flags and days are both in day order, so one index that only moves forward serves the
        // whole employee. It stops at the first flag of a day, so a day with several counts once:
        // for days 10 and 12 with flags on 10, 10 and 12 it stops at the first and the third, and
        // two days are flagged.
        std::size_t flag = employee.firstFlag;
        std::size_t weekAt = 0;
        Week week;
        for (std::size_t d = employee.firstDay; d < employee.endDay; ++d) {
            const DayHours& day = employee.hours->days[d];
            while (flag < employee.endFlag && flags[flag].day < day.day)
                ++flag;
            const bool flagged = flag < employee.endFlag && flags[flag].day == day.day;
            m_flaggedDays += flagged;
            m_rows.push_back({RowKind::Day, flagged, e, quint32(d)});
            const DayPay& pay = walk.of(day);
            week.seconds += day.seconds;
            week.rounded += day.rounded;
            week.pay.regular += pay.regular;
            week.pay.overtime += pay.overtime;
            week.pay.doubleTime += pay.doubleTime;
            // The summary's weeks must match, in order, the weeks that have days here, as weekAt
            // moves on only when a week is closed.
            const HoursSummary::Week& whole = employee.weeks[weekAt];
            // A week closes at the employee's last day or when the next day lies past its seventh:
            // with a start of 100 it holds days 100 to 106, and a next day of 107 or later ends
            // it.
            if (d + 1 == employee.endDay || employee.hours->days[d + 1].day > whole.start + 6) {
                week.whole = &whole;
                // The row is added before its week, so the present size of m_weeks is the index
                // the week is about to get.
                m_rows.push_back({RowKind::Week, false, e, quint32(m_weeks.size())});
                m_weeks.push_back(week);
                week = {};
                ++weekAt;
            }
        }
        m_rows.push_back({RowKind::Employee, false, e, 0});
    }
    // The employee index of this row means nothing; text() and payOf() look at the kind before
    // using it. An empty summary gets no grand total.
    if (!m_summary.employees.empty())
        m_rows.push_back({RowKind::Grand, false, 0, 0});
    endResetModel();
}

int HoursTableModel::columnOf(Column column) const {
    // Gives -1 for a column this summary does not show, which callers must check before using it
    // as a position.
    const auto it = std::find(m_columns.begin(), m_columns.end(), column);
    return it == m_columns.end() ? -1 : int(it - m_columns.begin());
}

int HoursTableModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HoursTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// A day's pay comes from the employee's walk, which holds just one workweek, so read the reference
// before asking for another day. The other kinds return totals that were already added up.
const DayPay& HoursTableModel::payOf(const Row& row) const {
    switch (row.kind) {
    case RowKind::Day: {
        const HoursSummary::Employee& e = m_summary.employees[row.employee];
        return m_walks[row.employee].of(e.hours->days[row.at]);
    }
    case RowKind::Week:
        return m_weeks[row.at].pay;
    case RowKind::Employee:
        return m_summary.employees[row.employee].paid;
    case RowKind::Grand:
        break;
    }
    return m_summary.paid;
}

QString HoursTableModel::dayFlags(const HoursSummary::Employee& e, const DayHours& day) const {
    const std::vector<HoursFlag>& flags = e.hours->flags;
    // The binary search relies on the flags being sorted by day and stays within the employee's
    // own range, firstFlag up to but not including endFlag.
    auto it = std::lower_bound(flags.begin() + qsizetype(e.firstFlag), flags.begin() + qsizetype(e.endFlag), day.day,
                               [](const HoursFlag& f, qint32 d) { return f.day < d; });
    QStringList texts;
    for (; it != flags.begin() + qsizetype(e.endFlag) && it->day == day.day; ++it)
        texts << ReportText::flagText(*it);
    return texts.join(QStringLiteral("; "));
}

QString HoursTableModel::text(const Row& row, Column column) const {
    // The grand total has no employee and only day rows have a day; the null pointers stand for
    // that below.
    const HoursSummary::Employee* e = row.kind == RowKind::Grand ? nullptr : &m_summary.employees[row.employee];
    const DayHours* day = row.kind == RowKind::Day ? &e->hours->days[row.at] : nullptr;
    qint64 seconds = 0, rounded = 0;
    switch (row.kind) {
    case RowKind::Day:
        seconds = day->seconds;
        rounded = day->rounded;
        break;
    case RowKind::Week:
        seconds = m_weeks[row.at].seconds;
        rounded = m_weeks[row.at].rounded;
        break;
    case RowKind::Employee:
        seconds = e->seconds;
        rounded = e->rounded;
        break;
    case RowKind::Grand:
        seconds = m_summary.seconds;
        rounded = m_summary.rounded;
        break;
    }

    switch (column) {
    case Name:
        return e ? e->hours->name : QStringLiteral("All employees");
    case Day:
        switch (row.kind) {
        case RowKind::Day:
            return QLocale().dayName(day->date().dayOfWeek(), QLocale::ShortFormat) + u' ' + isoDate(day->date());
        case RowKind::Week:
            return QStringLiteral("Week total");
        case RowKind::Employee:
            return QStringLiteral("Total");
        case RowKind::Grand:
            return QStringLiteral("Grand total");
        }
        break;
    case Mark:
        return row.flagged ? kMark : QString();
    case FirstIn:
        // A negative time means there is no such punch, and the cell stays blank.
        return day && day->firstIn >= 0 ? timeOfDay(day->firstIn) : QString();
    case LastOut: {
        if (!day || day->lastOut < 0)
            return {};
        // A night shift ends on the next day: its date is shown with it.
        const QDate date = QDate::fromJulianDay(day->lastOut / 86400);
        const QString time = timeOfDay(day->lastOut);
        return date == day->date() ? time : time + QStringLiteral(" (") + isoDate(date) + u')';
    }
    case Hours:
        return ReportText::hoursText(seconds);
    case Decimal:
        return ReportText::decimalText(seconds);
    case Rounded:
        return ReportText::hoursText(rounded);
    case RoundedDecimal:
        return ReportText::decimalText(rounded);
    case Regular:
        return ReportText::decimalText(payOf(row).regular);
    case Overtime:
        return ReportText::decimalText(payOf(row).overtime);
    case Double:
        return ReportText::decimalText(payOf(row).doubleTime);
    case Flags:
        switch (row.kind) {
        case RowKind::Day:
            return row.flagged ? dayFlags(*e, *day) : QString();
        case RowKind::Week: {
            // The row's own sums cover only the days listed, so a week marked as crossing also
            // names the whole week's start and the hours that count toward overtime.
            const HoursSummary::Week& whole = *m_weeks[row.at].whole;
            if (!whole.crosses)
                return {};
            return QStringLiteral("Whole week from %1: %2 hours toward overtime")
                .arg(isoDate(QDate::fromJulianDay(whole.start)), ReportText::decimalText(whole.paid));
        }
        case RowKind::Employee:
        case RowKind::Grand:
            if (!m_summary.rounding.active())
                return {};
            // Negative when rounding took time away: 28500 rounded against 28800 exact gives -300
            // seconds.
            return QStringLiteral("Rounded less exact: %1").arg(ReportText::hoursText(rounded - seconds));
        }
        break;
    case ColumnCount:
        break;
    }
    return {};
}

QVariant HoursTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size()))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    const Column column = m_columns[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column);
    case Qt::AccessibleTextRole:
        // A screen reader gets a word here instead of the bare mark.
        if (column == Mark)
            return row.flagged ? kMarkSpoken : QString();
        return text(row, column);
    case Qt::ToolTipRole:
        // Only day rows are ever flagged, so this gives the day's flags from whichever column the
        // pointer is on.
        if (row.flagged)
            return text(row, Flags);
        return {};
    case Qt::TextAlignmentRole:
        // Compares enum values, not shown positions: a column added between FirstIn and Double is
        // aligned right here and in headerData().
        if (column >= FirstIn && column <= Double)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (column == Mark)
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (row.kind != RowKind::Day || row.flagged) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // The colours only repeat what the mark and the captions say.
        if (row.flagged)
            return QColor(255, 231, 163);
        if (row.kind == RowKind::Week)
            return QColor(236, 240, 245);
        if (row.kind != RowKind::Day)
            return QColor(214, 222, 232);
        return {};
    case Qt::ForegroundRole:
        // Rows with a light background of their own need dark text, or a dark theme's light text
        // would be lost on them. Plain days keep the view's colours.
        if (row.flagged || row.kind != RowKind::Day)
            return QColor(0, 0, 0);
        return {};
    case kRowKindRole:
        return int(row.kind);
    default:
        return {};
    }
}

QVariant HoursTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column column = m_columns[std::size_t(section)];
    if (role == Qt::ToolTipRole && column == Mark)
        return QStringLiteral("A flagged day: look at it before paying it");
    // Headings sit over their figures: numbers to the right, texts to the left.
    if (role == Qt::TextAlignmentRole)
        return column >= FirstIn && column <= Double ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)
               : column == Mark                      ? QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter)
                                                     : QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (column) {
    case Name:
        return QStringLiteral("Employee");
    case Day:
        return QStringLiteral("Day");
    case Mark:
        return role == Qt::AccessibleTextRole ? QStringLiteral("Flagged") : kMark;
    case FirstIn:
        return QStringLiteral("First in");
    case LastOut:
        return QStringLiteral("Last out");
    case Hours:
        return QStringLiteral("Hours");
    case Decimal:
        return QStringLiteral("Decimal");
    case Rounded:
        return QStringLiteral("Rounded");
    case RoundedDecimal:
        return QStringLiteral("Rounded decimal");
    case Regular:
        return QStringLiteral("Regular");
    case Overtime:
        return QStringLiteral("Overtime");
    case Double:
        return QStringLiteral("Double time");
    case Flags:
        return QStringLiteral("Flags and notes");
    case ColumnCount:
        break;
    }
    return {};
}
