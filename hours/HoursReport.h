#pragma once

#include "hours/ZoneClock.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <unordered_map>
#include <vector>

// Punches rounded to a whole number of minutes of the wall clock before a shift is
// measured, as some payrolls pay.
struct Rounding {
    enum Mode : quint8 { Nearest, Up, Down };
    int minutes = 0; // 0: not rounded
    Mode mode = Nearest;

    bool active() const { return minutes > 0; }
    // What rounding adds to a wall time of `secondOfDay`; the step divides a day, so a
    // rounded time never needs the date.
    qint32 delta(qint32 secondOfDay) const;
};

// What turns paid hours into overtime. Seconds; 0 leaves a rule out.
struct OvertimeRules {
    qint64 weekly = 40 * 3600; // over this in a workweek
    qint64 daily = 0;          // over this in a day
    qint64 doubleAfter = 0;    // over this in a day: double time
    int weekStarts = Qt::Sunday;
    bool asked = false; // given on the command line: the columns show even with no overtime

    qint32 weekOf(qint32 julian) const; // the workweek's first day
};

// A day's paid hours split by rate.
struct DayPay {
    qint64 regular = 0, overtime = 0, doubleTime = 0;
};

// What a manager must look at, tied to the punch it is about and to the day of the shift.
struct HoursFlag {
    enum Kind : quint8 { NoClockOut, NoClockIn, OverSixteenHours, ClockSetBack, ClockChange, KindCount };
    qint32 day = 0;  // Julian day of the row it belongs to
    qint32 time = 0; // the punch's wall time, seconds since midnight
    Kind kind = NoClockOut;
    bool clockedIn = false; // which punch: the clock-in or the clock-out

    QTime wallTime() const { return QTime::fromMSecsSinceStartOfDay(time * 1000); }
};

// One employee's day: the shifts that began on it. Kept small, as a report over years of
// a large staff holds hundreds of thousands of them; its flags live with the employee.
struct DayHours {
    qint32 day = 0;      // Julian day
    qint32 firstIn = -1; // wall time of the first clock-in, seconds since midnight; -1: none
    qint64 lastOut = -1; // wall time of the last clock-out, seconds since the Julian day 0; -1: none
    qint64 seconds = 0;  // the time that passed, exact
    qint64 rounded = 0;  // the same with every punch rounded

    QDate date() const { return QDate::fromJulianDay(day); }
};

struct EmployeeHours {
    QString name;
    std::vector<DayHours> days;   // by day
    std::vector<HoursFlag> flags; // by day once the report is finished, in punch order within a day

    std::size_t lastDay = 0; // where the last punch went: punches come in runs of one day

    // The clock-in waiting for its clock-out.
    bool open = false;
    qint32 inDay = 0;
    qint32 inTime = 0;
    qint32 inRounding = 0;
    ZoneClock::Instant inAt;
};

// The report's figures for a period, in the order they are shown. Ranges point into the
// report, which must outlive it.
struct HoursSummary {
    // A workweek with a day shown. One that crosses the period's edge is measured whole
    // for overtime, its days outside the period included.
    struct Week {
        qint32 start = 0; // Julian day
        qint64 paid = 0;  // the whole week's paid seconds
        bool crosses = false;
    };
    struct Employee {
        const EmployeeHours* hours = nullptr;
        std::size_t firstDay = 0, endDay = 0;   // into hours->days
        std::size_t firstFlag = 0, endFlag = 0; // into hours->flags
        qint64 seconds = 0, rounded = 0;
        DayPay paid; // the period's
        std::vector<Week> weeks;

        const DayHours* begin() const { return hours->days.data() + firstDay; }
        const DayHours* end() const { return hours->days.data() + endDay; }
    };
    std::vector<Employee> employees; // by name
    qint64 seconds = 0, rounded = 0;
    DayPay paid;
    OvertimeRules overtime;
    bool anyOvertime = false; // overtime or double time shown
    bool anyCrossing = false; // a week crosses the period's edge
    QString period;           // the pay period's kind when one was asked, e.g. "biweekly"
    bool flagged = false;
    unsigned flagKinds = 0; // bit per HoursFlag::Kind shown
    QDate from, to;         // as asked; null when open
    QDate first, last;      // the days shown; null when none
    Rounding rounding;
    QString zone; // the time zone the shifts were measured in
};

// The days' pay split by rate, for days asked in order: only the workweek of the day
// asked is held, so a report over years costs no memory a day for it.
class PayWalk {
public:
    PayWalk(const EmployeeHours& e, const OvertimeRules& rules, bool rounding)
        : m_e(e), m_rules(rules), m_rounding(rounding) {}
    // `day` is one of e.days.
    const DayPay& of(const DayHours& day);
    // The days of the week of the last day asked, into e.days.
    std::size_t weekFirst() const { return m_first; }
    std::size_t weekEnd() const { return m_first + m_pay.size(); }

private:
    const EmployeeHours& m_e;
    const OvertimeRules& m_rules;
    bool m_rounding;
    std::size_t m_first = 0;
    std::vector<DayPay> m_pay;
};

// Pairs each clock-in with the same name's next clock-out and adds the hours up per
// employee and day, as the punches come, so only the totals are held, never the log.
// A shift counts on the day it began, and lasts the time that passed in `zone`: a night
// over a clock change is an hour longer or shorter than its wall-clock difference.
class HoursReport {
public:
    static constexpr qint64 kLongShift = 16 * 3600;

    explicit HoursReport(const QTimeZone& zone = QTimeZone::systemTimeZone(), Rounding rounding = {});

    void addPunch(QStringView name, bool clockedIn, const QDate& date, const QTime& time);
    // The same for a reader that keeps its own lookup of the names it has met: the
    // employee of `name`, made on first sight and valid for the report's life, and a
    // punch of that employee's at `secondOfDay` on the Julian day `julianDay`.
    EmployeeHours& employeeNamed(QStringView name);
    void addPunch(EmployeeHours& employee, bool clockedIn, qint32 julianDay, qint32 secondOfDay);
    // A punch its log holds after a later one: the clock was set back. Logs merged by time
    // come in order, so the report cannot see it itself; the merge tells it.
    void flagSetBack(QStringView name, bool clockedIn, const QDate& date, const QTime& time);
    const QTimeZone& zone() const { return m_clock.zone(); }
    // The end of the logs: a clock-in still open has no clock-out.
    void finish();

    // The days from `from` to `to`, both included; a null date leaves that end open.
    // Overtime is measured over whole workweeks, also those across an end of the period.
    HoursSummary summary(const QDate& from, const QDate& to, const OvertimeRules& rules = {}) const;

private:
    struct NameHash {
        using is_transparent = void;
        // FNV-1a over the UTF-16 units: names are short, and this costs a fraction of
        // qHash's general-purpose mixing on every punch line.
        size_t operator()(QStringView name) const noexcept {
            quint64 h = 14695981039346656037ULL;
            for (const QChar c : name) {
                h ^= c.unicode();
                h *= 1099511628211ULL;
            }
            return size_t(h);
        }
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };

    EmployeeHours& employee(QStringView name);
    static DayHours& day(EmployeeHours& e, qint32 julian);
    // The row of the day of the last punch without a call: most punches land there.
    static DayHours& dayOf(EmployeeHours& e, qint32 julian) {
        return e.lastDay < e.days.size() && e.days[e.lastDay].day == julian ? e.days[e.lastDay] : day(e, julian);
    }
    static void flag(EmployeeHours& e, qint32 day, HoursFlag::Kind kind, bool clockedIn, qint32 time);

    ZoneClock m_clock;
    Rounding m_rounding;
    std::unordered_map<QString, EmployeeHours, NameHash, NameEqual> m_employees;
    EmployeeHours* m_last = nullptr;
    bool m_anyPunch = false;
    qint64 m_previousAt = 0;
};
