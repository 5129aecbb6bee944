#include "hours/HoursReport.h"

#include <algorithm>

namespace {

qint64 secondsOf(const QDate& date, const QTime& time) {
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

} // namespace

EmployeeHours& HoursReport::employee(QStringView name) {
    // Most punches follow one of the same name, or come in runs of a few names.
    if (m_last && m_last->name == name)
        return *m_last;
    auto it = m_employees.find(name);
    if (it == m_employees.end()) {
        QString key = name.toString();
        it = m_employees.emplace(key, EmployeeHours{}).first;
        it->second.name = key;
    }
    m_last = &it->second;
    return *m_last;
}

DayHours& HoursReport::day(EmployeeHours& e, const QDate& date) {
    if (!e.lastDay || e.lastDate != date) {
        e.lastDay = &e.days[date];
        e.lastDate = date;
    }
    return *e.lastDay;
}

void HoursReport::addPunch(QStringView name, bool clockedIn, const QDate& date, const QTime& time) {
    const qint64 at = secondsOf(date, time);
    bool setBack = m_anyPunch && at < m_previousAt;
    m_anyPunch = true;
    m_previousAt = at;

    EmployeeHours& e = employee(name);
    DayHours* row = nullptr;
    if (clockedIn) {
        if (e.open)
            day(e, e.inDate).flags.push_back({HoursFlag::NoClockOut, true, e.inTime});
        e.open = true;
        e.inDate = date;
        e.inTime = time;
        e.inAt = at;
        row = &day(e, date);
    } else if (e.open) {
        e.open = false;
        row = &day(e, e.inDate);
        const qint64 length = at - e.inAt;
        if (length < 0) {
            // Out before in: the clock went back in between; the shift cannot be measured.
            setBack = true;
        } else {
            row->seconds += length;
            if (length > kLongShift)
                row->flags.push_back({HoursFlag::OverSixteenHours, true, e.inTime});
        }
    } else {
        row = &day(e, date);
        row->flags.push_back({HoursFlag::NoClockIn, false, time});
    }
    if (setBack)
        row->flags.push_back({HoursFlag::ClockSetBack, clockedIn, time});
}

void HoursReport::finish() {
    for (auto& [name, e] : m_employees) {
        if (e.open)
            e.days[e.inDate].flags.push_back({HoursFlag::NoClockOut, true, e.inTime});
        e.open = false;
    }
}

HoursSummary HoursReport::summary(const QDate& from, const QDate& to) const {
    HoursSummary s;
    s.from = from;
    s.to = to;
    for (const auto& [name, e] : m_employees) {
        HoursSummary::Employee row;
        row.hours = &e;
        auto it = from.isNull() ? e.days.begin() : e.days.lower_bound(from);
        for (; it != e.days.end() && (to.isNull() || it->first <= to); ++it) {
            row.days.emplace_back(it->first, &it->second);
            row.seconds += it->second.seconds;
            s.flagged = s.flagged || !it->second.flags.empty();
        }
        if (row.days.empty())
            continue;
        s.seconds += row.seconds;
        s.employees.push_back(std::move(row));
    }
    // Payroll goes by name; the case only breaks ties, so "ann" and "Ann" stay apart.
    std::sort(s.employees.begin(), s.employees.end(), [](const auto& a, const auto& b) {
        const int c = QString::compare(a.hours->name, b.hours->name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.hours->name < b.hours->name;
    });
    return s;
}
