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
    struct Employee {
        const EmployeeHours* hours = nullptr;
        std::size_t firstDay = 0, endDay = 0;   // into hours->days
        std::size_t firstFlag = 0, endFlag = 0; // into hours->flags
        qint64 seconds = 0, rounded = 0;

        const DayHours* begin() const { return hours->days.data() + firstDay; }
        const DayHours* end() const { return hours->days.data() + endDay; }
    };
    std::vector<Employee> employees; // by name
    qint64 seconds = 0, rounded = 0;
    bool flagged = false;
    unsigned flagKinds = 0; // bit per HoursFlag::Kind shown
    QDate from, to;         // as asked; null when open
    QDate first, last;      // the days shown; null when none
    Rounding rounding;
    QString zone; // the time zone the shifts were measured in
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
    // The end of the logs: a clock-in still open has no clock-out.
    void finish();

    // The days from `from` to `to`, both included; a null date leaves that end open.
    HoursSummary summary(const QDate& from, const QDate& to) const;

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
    static void flag(EmployeeHours& e, qint32 day, HoursFlag::Kind kind, bool clockedIn, qint32 time);

    ZoneClock m_clock;
    Rounding m_rounding;
    std::unordered_map<QString, EmployeeHours, NameHash, NameEqual> m_employees;
    EmployeeHours* m_last = nullptr;
    bool m_anyPunch = false;
    qint64 m_previousAt = 0;
};
