#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// What a manager must look at, tied to the punch it is about.
struct HoursFlag {
    enum Kind { NoClockOut, NoClockIn, OverSixteenHours, ClockSetBack };
    Kind kind = NoClockOut;
    bool clockedIn = false; // which punch: the clock-in or the clock-out
    QTime time;
};

// One employee's day: the hours of the shifts that began on it, and its flags.
struct DayHours {
    qint64 seconds = 0;
    std::vector<HoursFlag> flags;
};

struct EmployeeHours {
    QString name;
    std::map<QDate, DayHours> days;

    // The day last added to: punches come in runs of one day.
    QDate lastDate;
    DayHours* lastDay = nullptr;

    // The clock-in waiting for its clock-out.
    bool open = false;
    QDate inDate;
    QTime inTime;
    qint64 inAt = 0;
};

// The report's figures for a period, in the order they are shown.
struct HoursSummary {
    struct Employee {
        const EmployeeHours* hours = nullptr;
        std::vector<std::pair<QDate, const DayHours*>> days;
        qint64 seconds = 0;
    };
    std::vector<Employee> employees; // by name
    qint64 seconds = 0;
    bool flagged = false;
    QDate from, to; // as asked; null when open
};

// Pairs each clock-in with the same name's next clock-out and adds the hours up per
// employee and day, as the punches come, so only the totals are held, never the log.
// A shift counts on the day it began. Times are wall-clock times as the log has them.
class HoursReport {
public:
    static constexpr qint64 kLongShift = 16 * 3600;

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
    static DayHours& day(EmployeeHours& e, const QDate& date);

    std::unordered_map<QString, EmployeeHours, NameHash, NameEqual> m_employees;
    EmployeeHours* m_last = nullptr;
    bool m_anyPunch = false;
    qint64 m_previousAt = 0;
};
