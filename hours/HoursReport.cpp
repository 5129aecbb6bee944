/*
 * Pairs punches into shifts as they come, keeps exact and rounded seconds per employee and day,
 * and turns them into a period's figures with overtime. Each punch goes through addPunch, which
 * finds the day's row, works out the shift's length from time-zone instants and flags what needs a
 * look. finish has to run after the last punch and before summary, because it sorts the flags that
 * summary searches by day. summary leaves the report as it is: it cuts out the period's days and
 * has PayWalk split whole workweeks by rate.
 */
#include "hours/HoursReport.h"

#include <algorithm>
#include <limits>

qint32 Rounding::delta(qint32 secondOfDay) const {
    if (!active())
        return 0;
    const qint32 step = minutes * 60;
    // With a step of 15 minutes, 8:07 is 420 seconds past 8:00 and Nearest gives -420, while 8:08
    // is 480 past and gives +420, which makes it 8:15.
    const qint32 past = secondOfDay % step;
    if (past == 0)
        return 0;
    switch (mode) {
    case Up:
        return step - past;
    case Down:
        return -past;
    case Nearest:
        break;
    }
    // Half way goes up, as a punch clock's seven-minute rule does for a quarter hour.
    return 2 * past >= step ? step - past : -past;
}

qint32 OvertimeRules::weekOf(qint32 julian) const {
    const int dayOfWeek = QDate::fromJulianDay(julian).dayOfWeek();
    // The 7 added keeps the left side of % from going negative. For a Wednesday (3) and weeks from
    // Sunday (7) it gives 3, so the week began three days earlier.
    return julian - (dayOfWeek - weekStarts + 7) % 7;
}

namespace {

// One workweek's days in order: daily overtime and double time first, then the regular
// hours over the weekly limit become overtime from the day they pass it, so no hour is
// paid extra twice.
void splitWeek(const DayHours* first, const DayHours* end, bool rounding, const OvertimeRules& rules, DayPay* pay) {
    qint64 weekRegular = 0;
    for (const DayHours* d = first; d != end; ++d, ++pay) {
        const qint64 paid = rounding ? d->rounded : d->seconds;
        DayPay p;
        // With double time after 12 hours and a daily limit of 8, a 13-hour day splits into 1 hour
        // double, 4 overtime and 8 regular; the three parts add up to the paid time.
        p.doubleTime = rules.doubleAfter > 0 ? std::max<qint64>(0, paid - rules.doubleAfter) : 0;
        const qint64 belowDouble = paid - p.doubleTime;
        p.overtime = rules.daily > 0 ? std::max<qint64>(0, belowDouble - rules.daily) : 0;
        p.regular = belowDouble - p.overtime;
        if (rules.weekly > 0) {
            // With a weekly limit of 40 hours and 36 regular ones behind it, a 9-hour day has room
            // for 4 and the other 5 become overtime.
            const qint64 room = std::max<qint64>(0, rules.weekly - weekRegular);
            if (p.regular > room) {
                p.overtime += p.regular - room;
                p.regular = room;
            }
        }
        // Only regular time counts towards the weekly limit; adding the daily overtime too would
        // charge those hours a second time.
        weekRegular += p.regular;
        *pay = p;
    }
}

} // namespace

const DayPay& PayWalk::of(const DayHours& day) {
    // The index comes from the address, so a copy of a row will not do: it must be an element of
    // m_e.days. The reference returned lasts until a day of another week is asked, when m_pay is
    // filled anew.
    const std::size_t at = std::size_t(&day - m_e.days.data());
    if (m_pay.empty() || at < m_first || at >= m_first + m_pay.size()) {
        const qint32 start = m_rules.weekOf(day.day);
        const auto dayAt = [&](qint64 julian) {
            return std::size_t(std::lower_bound(m_e.days.begin(), m_e.days.end(), julian,
                                                [](const DayHours& d, qint64 j) { return d.day < j; }) -
                               m_e.days.begin());
        };
        m_first = dayAt(start);
        // One entry for each row the week has, not for each of its seven days: a day without
        // punches has no row.
        m_pay.assign(dayAt(qint64(start) + 7) - m_first, {});
        splitWeek(m_e.days.data() + m_first, m_e.days.data() + m_first + m_pay.size(), m_rounding, m_rules,
                  m_pay.data());
    }
    return m_pay[at - m_first];
}

HoursReport::HoursReport(const QTimeZone& zone, Rounding rounding) : m_clock(zone), m_rounding(rounding) {}

EmployeeHours& HoursReport::employee(QStringView name) {
    // Most punches follow one of the same name, or come in runs of a few names.
    if (m_last && m_last->name == name)
        return *m_last;
    // Looked up by the view, so a QString is made only for a name not met before. Map nodes stay
    // put when the table grows, which keeps m_last and the references handed out valid.
    auto it = m_employees.find(name);
    if (it == m_employees.end()) {
        QString key = name.toString();
        it = m_employees.emplace(key, EmployeeHours{}).first;
        it->second.name = key;
    }
    m_last = &it->second;
    return *m_last;
}

DayHours& HoursReport::day(EmployeeHours& e, qint32 julian) {
    std::vector<DayHours>& days = e.days;
    if (e.lastDay < days.size() && days[e.lastDay].day == julian)
        return days[e.lastDay];
    if (days.empty() || days.back().day < julian) {
        days.push_back(DayHours{julian});
        e.lastDay = days.size() - 1;
        return days.back();
    }
    // A day gone by: a set-back clock, or logs named out of order.
    const auto it =
        std::lower_bound(days.begin(), days.end(), julian, [](const DayHours& d, qint32 j) { return d.day < j; });
    // The insertion keeps the rows sorted, as the binary searches need, but moves those behind it:
    // references to rows taken earlier must not be used after this.
    const auto at = it != days.end() && it->day == julian ? it : days.insert(it, DayHours{julian});
    e.lastDay = std::size_t(at - days.begin());
    return *at;
}

void HoursReport::flag(EmployeeHours& e, qint32 day, HoursFlag::Kind kind, bool clockedIn, qint32 time) {
    e.flags.push_back(HoursFlag{day, time, kind, clockedIn});
}

EmployeeHours& HoursReport::employeeNamed(QStringView name) {
    return employee(name);
}

void HoursReport::addPunch(QStringView name, bool clockedIn, const QDate& date, const QTime& time) {
    addPunch(employee(name), clockedIn, qint32(date.toJulianDay()), time.msecsSinceStartOfDay() / 1000);
}

void HoursReport::flagSetBack(QStringView name, bool clockedIn, const QDate& date, const QTime& time) {
    EmployeeHours& e = employee(name);
    const qint32 julian = qint32(date.toJulianDay());
    // Makes sure the flag has a row to belong to, since summary leaves out an employee with no row
    // in the period.
    day(e, julian);
    flag(e, julian, HoursFlag::ClockSetBack, clockedIn, time.msecsSinceStartOfDay() / 1000);
}

void HoursReport::addPunch(EmployeeHours& e, bool clockedIn, qint32 julian, qint32 second) {
    const ZoneClock::Instant at = m_clock.at(julian, second);
    // Set back only when no reading of a repeated hour puts the two in order.
    bool setBack = m_anyPunch && at.late < m_previousAt;
    m_anyPunch = true;
    // Taken over even when the clock went back, so that after 10:00 a punch at 9:00 is flagged but
    // one at 9:05 is not.
    m_previousAt = at.early;

    qint32 rowDay = julian;
    if (clockedIn) {
        // The earlier clock-in is given up: it gets its flag but no hours, and the new one takes
        // its place.
        if (e.open)
            flag(e, e.inDay, HoursFlag::NoClockOut, true, e.inTime);
        e.open = true;
        e.inDay = julian;
        e.inTime = second;
        // Worked out now from the wall time, as the clock-out later has only the instants to add
        // it to.
        e.inRounding = m_rounding.active() ? m_rounding.delta(second) : 0;
        e.inAt = at;
        DayHours& row = dayOf(e, julian);
        if (row.firstIn < 0 || second < row.firstIn)
            row.firstIn = second;
    } else if (e.open) {
        e.open = false;
        // A shift from 22:00 to 6:00 puts its hours, and the flags of its clock-out, on the day it
        // began.
        rowDay = e.inDay;
        // Of the readings of a repeated hour, the one that gives the shortest shift that
        // is not negative.
        qint64 length = -1, outAt = 0, inAt = 0;
        if (e.inAt.early == e.inAt.late && at.early == at.late) {
            // One reading each, as on every night but one or two a year.
            inAt = e.inAt.early;
            outAt = at.early;
            length = outAt >= inAt ? outAt - inAt : -1;
        } else {
            // If the hour from 1:00 to 2:00 comes twice, in at 1:30 and out at 1:45 could be 15 or
            // 75 minutes apart, or out of order by 45; the 15 are taken.
            for (const qint64 from : {e.inAt.early, e.inAt.late}) {
                for (const qint64 to : {at.early, at.late}) {
                    if (to - from >= 0 && (length < 0 || to - from < length)) {
                        length = to - from;
                        inAt = from;
                        outAt = to;
                    }
                }
            }
        }
        DayHours& row = dayOf(e, e.inDay);
        // Counting from Julian day 0 lets an end after midnight rank behind one before it. The
        // product needs 64 bits.
        const qint64 outWall = qint64(julian) * 86400 + second;
        if (outWall > row.lastOut)
            row.lastOut = outWall;
        if (length < 0) {
            // Out before in: the clock went back in between; the shift cannot be measured.
            setBack = true;
        } else {
            row.seconds += length;
            // In at 8:05 and out at 16:55, to the nearest quarter hour, become 8:00 and 17:00: 9
            // hours where 8:50 passed. The floor of zero keeps rounding from taking time off the
            // day's other shifts.
            row.rounded += m_rounding.active()
                               ? std::max<qint64>(0, (outAt + m_rounding.delta(second)) - (inAt + e.inRounding))
                               : length;
            if (length > kLongShift)
                flag(e, e.inDay, HoursFlag::OverSixteenHours, true, e.inTime);
        }
    } else {
        // The row may hold no hours at all; it is there to carry the flag.
        day(e, julian);
        flag(e, julian, HoursFlag::NoClockIn, false, second);
    }
    if (at.changed)
        flag(e, rowDay, HoursFlag::ClockChange, clockedIn, second);
    if (setBack)
        flag(e, rowDay, HoursFlag::ClockSetBack, clockedIn, second);
}

void HoursReport::finish() {
    for (auto& [name, e] : m_employees) {
        if (e.open)
            flag(e, e.inDay, HoursFlag::NoClockOut, true, e.inTime);
        // Closed without any hours, and a second call will not flag it again.
        e.open = false;
        // A missing clock-out is noticed only at a later punch, so flags can be out of day order
        // until here.
        std::stable_sort(e.flags.begin(), e.flags.end(),
                         [](const HoursFlag& a, const HoursFlag& b) { return a.day < b.day; });
    }
}

HoursSummary HoursReport::summary(const QDate& from, const QDate& to, const OvertimeRules& rules) const {
    HoursSummary s;
    s.overtime = rules;
    s.from = from;
    s.to = to;
    s.rounding = m_rounding;
    s.zone = QString::fromUtf8(m_clock.zone().id());
    const qint64 first = from.isNull() ? std::numeric_limits<qint64>::min() : from.toJulianDay();
    const qint64 last = to.isNull() ? std::numeric_limits<qint64>::max() : to.toJulianDay();
    for (const auto& [name, e] : m_employees) {
        HoursSummary::Employee row;
        row.hours = &e;
        const auto dayAt = [&](qint64 julian) {
            return std::size_t(std::lower_bound(e.days.begin(), e.days.end(), julian,
                                                [](const DayHours& d, qint64 j) { return d.day < j; }) -
                               e.days.begin());
        };
        const auto flagAt = [&](qint64 julian) {
            return std::size_t(std::lower_bound(e.flags.begin(), e.flags.end(), julian,
                                                [](const HoursFlag& f, qint64 j) { return f.day < j; }) -
                               e.flags.begin());
        };
        row.firstDay = dayAt(first);
        // Tested apart because last + 1 would overflow for an open end.
        row.endDay = last == std::numeric_limits<qint64>::max() ? e.days.size() : dayAt(last + 1);
        // Loses no flag, as each flag's day was given a row when it was made.
        if (row.firstDay >= row.endDay)
            continue;
        row.firstFlag = flagAt(first);
        row.endFlag = last == std::numeric_limits<qint64>::max() ? e.flags.size() : flagAt(last + 1);
        for (const DayHours& d : row) {
            row.seconds += d.seconds;
            row.rounded += d.rounded;
        }
        PayWalk walk(e, rules, m_rounding.active());
        for (std::size_t d = row.firstDay; d < row.endDay; ++d) {
            // The week is split whole, but only days of the period are added. If 24 regular hours
            // lie before the period, a 40-hour week has 16 left before overtime starts.
            const DayPay& p = walk.of(e.days[d]);
            row.paid.regular += p.regular;
            row.paid.overtime += p.overtime;
            row.paid.doubleTime += p.doubleTime;
            // Rows come in day order, so a week's days are neighbours and comparing with the last
            // week is enough.
            if (row.weeks.empty() || row.weeks.back().start != rules.weekOf(e.days[d].day)) {
                const qint32 start = rules.weekOf(e.days[d].day);
                // An open end holds the limit of qint64, so no week can cross it.
                HoursSummary::Week week{start, 0, start < first || qint64(start) + 6 > last};
                // The bounds are those of the week that walk.of has just loaded, so this must come
                // after that call.
                for (std::size_t w = walk.weekFirst(); w < walk.weekEnd(); ++w)
                    week.paid += m_rounding.active() ? e.days[w].rounded : e.days[w].seconds;
                s.anyCrossing = s.anyCrossing || week.crosses;
                row.weeks.push_back(week);
            }
        }
        s.paid.regular += row.paid.regular;
        s.paid.overtime += row.paid.overtime;
        s.paid.doubleTime += row.paid.doubleTime;
        for (std::size_t f = row.firstFlag; f < row.endFlag; ++f)
            s.flagKinds |= 1u << e.flags[f].kind;
        // The range is not empty here, so the row before its end exists.
        const QDate firstShown = row.begin()->date(), lastShown = (row.end() - 1)->date();
        if (s.first.isNull() || firstShown < s.first)
            s.first = firstShown;
        if (s.last.isNull() || lastShown > s.last)
            s.last = lastShown;
        s.seconds += row.seconds;
        s.rounded += row.rounded;
        s.employees.push_back(row);
    }
    s.flagged = s.flagKinds != 0;
    s.anyOvertime = s.paid.overtime > 0 || s.paid.doubleTime > 0;
    // The dates asked for replace the first and last days found, even if nobody punched on them.
    if (!from.isNull())
        s.first = from;
    if (!to.isNull())
        s.last = to;
    // Payroll goes by name; the case only breaks ties, so "ann" and "Ann" stay apart.
    std::sort(s.employees.begin(), s.employees.end(), [](const auto& a, const auto& b) {
        const int c = QString::compare(a.hours->name, b.hours->name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.hours->name < b.hours->name;
    });
    return s;
}
