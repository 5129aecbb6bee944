#include "hours/ZoneClock.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Offsets from UTC stay within a day, and the changes of one zone lie days apart.
constexpr qint64 kDay = 86400;

} // namespace

ZoneClock::ZoneClock(const QTimeZone& zone) : m_zone(zone) {}

int ZoneClock::offsetAt(qint64 utc) const {
    return m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC));
}

ZoneClock::Instant ZoneClock::atNewDay(qint32 julianDay, qint32 secondOfDay) {
    const qint64 midnight = (qint64(julianDay) - kUnixEpochDay) * kDay;
    if (julianDay != m_day) {
        m_day = julianDay;
        // Every instant a wall time of this day can be lies within a day of its midnight.
        const qint64 from = midnight - kDay;
        m_offset = offsetAt(from);
        m_plain = true;
        if (m_zone.hasTransitions()) {
            const QTimeZone::OffsetData next = m_zone.nextTransition(QDateTime::fromSecsSinceEpoch(from, Qt::UTC));
            m_plain = !next.atUtc.isValid() || next.atUtc.toSecsSinceEpoch() > midnight + 2 * kDay;
        }
    }
    const qint64 wall = midnight + secondOfDay;
    if (m_plain)
        return {wall - m_offset, wall - m_offset, false};

    // The wall time is the instant `wall - offset` for each offset that is in force then.
    const int before = offsetAt(wall - kDay), after = offsetAt(wall + kDay);
    qint64 early = std::numeric_limits<qint64>::max(), late = std::numeric_limits<qint64>::min();
    int readings = 0;
    const int offsets[2] = {before, after};
    for (int i = 0; i < (before == after ? 1 : 2); ++i) {
        const int offset = offsets[i];
        const qint64 utc = wall - offset;
        if (offsetAt(utc) == offset) {
            early = std::min(early, utc);
            late = std::max(late, utc);
            ++readings;
        }
    }
    if (readings == 0)
        return {wall - before, wall - before, true}; // skipped: the clock not yet put forward
    return {early, late, early != late};
}
