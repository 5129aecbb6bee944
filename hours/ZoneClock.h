#pragma once

#include <QTimeZone>

#include <limits>

// The instants a wall-clock time of the log stands for in a time zone. Most days have no
// clock change, and punches come in runs of one day, so the zone's rules are looked up
// once a day and a punch costs a subtraction.
class ZoneClock {
public:
    struct Instant {
        // Seconds since 1970 UTC. Two apart when the time falls in the hour that repeats
        // as the clocks go back; for the hour skipped as they go forward, the instant as
        // the clocks showed it before the change.
        qint64 early = 0, late = 0;
        bool changed = false; // repeated or skipped: a person should look at it
    };

    explicit ZoneClock(const QTimeZone& zone);

    Instant at(qint32 julianDay, qint32 secondOfDay) {
        // Inline for a million punches: most share a day with no change near it.
        if (julianDay == m_day && m_plain) {
            const qint64 utc = (qint64(julianDay) - kUnixEpochDay) * 86400 + secondOfDay - m_offset;
            return {utc, utc, false};
        }
        return atNewDay(julianDay, secondOfDay);
    }
    const QTimeZone& zone() const { return m_zone; }

private:
    static constexpr qint64 kUnixEpochDay = 2440588; // Julian day of 1970-01-01

    Instant atNewDay(qint32 julianDay, qint32 secondOfDay);
    int offsetAt(qint64 utc) const;

    QTimeZone m_zone;
    qint32 m_day = std::numeric_limits<qint32>::min(); // the day cached
    bool m_plain = false;                              // no change near it: one offset
    int m_offset = 0;
};
