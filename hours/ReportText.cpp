/*
 * Turns a finished hours summary into an aligned text table, a CSV of days and a CSV of period
 * totals, with the legend and small formatters they share. Seconds go through one pair of
 * functions for h:mm:ss and decimal hours, so a figure looks alike wherever it is printed. The
 * table and the day CSV walk each employee's days in order, with one cursor over the flags and one
 * over the pay moving in step, so days must be taken once and ascending. Output gathers in a
 * buffer that goes to the caller's sink in large pieces, and needs a last flush.
 */
#include "hours/ReportText.h"

#include "core/DateTimeText.h"
#include "hours/HoursReport.h"

#include <QLocale>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>

namespace ReportText {

namespace {

// A figure or a date put together by hand on the stack: a report over years of a large
// staff has hundreds of thousands of rows, and QString::arg and QDate::toString cost
// allocations and a parse of their pattern for every one.
class Piece {
public:
    // Points into this object's own buffer, so it holds only while the Piece lives and nothing
    // more is appended to it.
    QStringView view() const { return QStringView(m_units.constData(), m_units.size()); }
    QString text() const { return view().toString(); }
    Piece& operator<<(QStringView text) {
        m_units.append(text.utf16(), text.size());
        return *this;
    }
    Piece& operator<<(char16_t c) {
        m_units.append(c);
        return *this;
    }
    // Decimal digits, zero-padded to `width`.
    Piece& number(quint64 n, int width = 1) {
        // A quint64 has at most 20 decimal digits, so 24 units always hold it.
        char16_t digits[24];
        int count = 0;
        // The digits come out last one first and are put back in order below. Testing after the
        // first pass makes 0 give one digit instead of none.
        do {
            digits[count++] = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n > 0);
        // `width` is a minimum: 5 at width 2 gives 05, while 123 at width 2 stays 123.
        for (int i = count; i < width; ++i)
            m_units.append(u'0');
        while (count > 0)
            m_units.append(digits[--count]);
        return *this;
    }

private:
    // The figures and ISO dates fit in the 48 units without touching the heap; something longer,
    // such as a whole CSV row, moves there by itself.
    QVarLengthArray<char16_t, 48> m_units;
};

// Works on the magnitude and puts the sign in front, so division and remainder never see a
// negative number: -420 gives 0 hours, 7 minutes and 0 seconds, written -0:07:00. Hours are not
// wrapped at 24.
Piece hoursPiece(qint64 seconds) {
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 a = seconds < 0 ? quint64(0) - quint64(seconds) : quint64(seconds);
    Piece p;
    if (seconds < 0)
        p << u'-';
    p.number(a / 3600) << u':';
    p.number(a / 60 % 60, 2) << u':';
    p.number(a % 60, 2);
    return p;
}

Piece decimalPiece(qint64 seconds) {
    const qint64 a = seconds < 0 ? -seconds : seconds;
    // Rounds to the nearest hundredth in whole numbers, 1800 being half the divisor. 8:05:00 is
    // 29100 seconds: 2910000 + 1800 over 3600 is 808, written 8.08. Since the magnitude is
    // rounded, a half goes away from zero on both sides.
    const qint64 hundredths = (a * 100 + 1800) / 3600;
    Piece p;
    // The sign is left out when the figure rounds to nothing, so -17 seconds reads 0.00 and not
    // -0.00.
    if (seconds < 0 && hundredths > 0)
        p << u'-';
    p.number(quint64(hundredths / 100)) << u'.';
    p.number(quint64(hundredths % 100), 2);
    return p;
}

// yyyy-MM-dd, as Qt::ISODate gives it; Qt itself for years not of four digits.
Piece isoPiece(const QDate& date) {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    Piece p;
    // A null date gives year 0 here and so takes the Qt branch, which yields an empty text.
    if (year >= 1000 && year <= 9999) {
        p.number(quint64(year), 4) << u'-';
        p.number(quint64(month), 2) << u'-';
        p.number(quint64(day), 2);
    } else {
        p << date.toString(Qt::ISODate);
    }
    return p;
}

QString isoDate(const QDate& date) {
    return isoPiece(date).text();
}

// yyyy-MM-dd HH:mm:ss, as the two ISO texts with a space between.
Piece isoDateTime(const QDate& date, int secondOfDay) {
    // Expects a second within the day, 0 to 86399; the last one gives 23:59:59.
    Piece p = isoPiece(date);
    p << u' ';
    p.number(quint64(secondOfDay / 3600), 2) << u':';
    p.number(quint64(secondOfDay / 60 % 60), 2) << u':';
    p.number(quint64(secondOfDay % 60), 2);
    return p;
}

// Returns the field as it is when nothing in it needs quoting, otherwise wraps it in quotes with
// inner quotes doubled, so that a comma or a line break in a name does not split the row.
QString csvField(const QString& text) {
    // Quoted too when it starts or ends with a space, which some importers would trim.
    const bool plain = !text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n') &&
                       !text.startsWith(u' ') && !text.endsWith(u' ');
    if (plain)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The flags of one day, walking the employee's flags in step with the days.
class DayFlags {
public:
    // Takes the employee's slice of the shared flag list, m_end being one past its last flag. The
    // slice must be sorted by day, since the cursor only moves forward.
    explicit DayFlags(const HoursSummary::Employee& e) : m_flags(e.hours->flags), m_at(e.firstFlag), m_end(e.endFlag) {}
    QString of(const DayHours& day) {
        // Passes over flags of days earlier than the one asked for. Asking for an earlier day
        // afterwards finds nothing, and so does asking for the same day twice, as its flags are
        // used up below.
        while (m_at < m_end && m_flags[m_at].day < day.day)
            ++m_at;
        if (m_at == m_end || m_flags[m_at].day != day.day)
            return QString(); // most days
        QStringList texts;
        while (m_at < m_end && m_flags[m_at].day == day.day)
            texts << flagText(m_flags[m_at++]);
        return texts.join(QStringLiteral("; "));
    }

private:
    // A reference to the list in the employee's hours, which must outlive this walker.
    const std::vector<HoursFlag>& m_flags;
    std::size_t m_at, m_end;
};

// Adds a plus to a gain; a loss already has its minus from hoursText, and zero gets no sign.
QString signedHours(qint64 seconds) {
    return seconds > 0 ? u'+' + hoursText(seconds) : hoursText(seconds);
}
QString signedDecimal(qint64 seconds) {
    const QString text = decimalText(seconds);
    // The plus depends on the rounded text too: 17 seconds reads 0.00, while 18 seconds reads
    // +0.01.
    return seconds > 0 && text != QLatin1String("0.00") ? u'+' + text : text;
}

// Indexed by HoursFlag::Kind, as is the list of meanings below. Both must follow the order of the
// enum: a kind added without its text here would leave a null pointer at its place.
const char* const kFlagNames[HoursFlag::KindCount] = {"no clock-out", "no clock-in", "over 16 hours", "clock set back",
                                                      "clock change: check this shift"};
const char* const kFlagMeanings[HoursFlag::KindCount] = {
    "a clock-in with no clock-out after it; the shift adds no hours.",
    "a clock-out with no clock-in before it; it adds no hours.",
    "a shift longer than 16 hours; its hours are added, but check it.",
    "a punch earlier than the one before it; a shift that would end before it began adds no hours.",
    "a punch in the hour the clocks repeat or skip at a daylight-saving change; a repeated hour is read the way "
    "that gives the shorter shift, a skipped one as the clock showed before the change.",
};

// Owns its texts, for the few rows that are not days. The pay texts have defaults so that a row
// can be written without them and filled in afterwards.
struct Row {
    QString label, hours, decimal, rounded, roundedDecimal, flags;
    QString regular = {}, overtime = {}, doubleTime = {};
};

// A row's texts as views, so a day row's figures can stay on the stack.
struct Cells {
    // The members are filled by position, both in cellsOf and for the day rows, so a change of
    // order here has to be made in those places as well.
    QStringView label, hours, decimal, rounded, roundedDecimal, flags, regular, overtime, doubleTime;
};

// The views point into `r`, which must stay alive until the line is written.
Cells cellsOf(const Row& r) {
    return {r.label, r.hours, r.decimal, r.rounded, r.roundedDecimal, r.flags, r.regular, r.overtime, r.doubleTime};
}

// The table's text gathered into large pieces for the sink, each ending at a line end:
// a call a line would cost a conversion and a write a line.
class TableText {
public:
    // The spare 1024 units let the line that passes the mark usually fit without the buffer
    // growing.
    explicit TableText(const TextSink& write) : m_write(write) { m_text.reserve(kChunk + 1024); }
    void text(QStringView text) { m_text.append(text); }
    // A text wider than its column is written whole, never cut, since pad ignores a negative
    // count; that line just runs out of alignment.
    void left(QStringView text, qsizetype width) {
        m_text.append(text);
        pad(width - text.size());
    }
    void right(QStringView text, qsizetype width) {
        pad(width - text.size());
        m_text.append(text);
    }
    void endLine() {
        m_text.append(u'\n');
        // The size is tested only here, which is why a piece is not sent in the middle of a line.
        if (m_text.size() >= kChunk)
            flush();
    }
    void flush() {
        if (!m_text.isEmpty())
            m_write(m_text);
        // Emptied with resize rather than clear, to keep the reserved room for the next piece.
        m_text.resize(0);
    }

private:
    static constexpr qsizetype kChunk = 32 * 1024;
    void pad(qsizetype n) {
        if (n > 0)
            m_text.resize(m_text.size() + n, u' ');
    }
    const TextSink& m_write;
    QString m_text;
};

// A limit in hours as a person writes it: 40, 7.5.
QString limitText(qint64 seconds) {
    // The 'g' form drops trailing zeros: 144000 seconds gives 40 and 27000 gives 7.5.
    return QString::number(double(seconds) / 3600.0, 'g', 6);
}

QString dayName(const QDate& date) {
    // The legend is English, and so are the names in it.
    return QLocale(QLocale::English, QLocale::UnitedStates).dayName(date.dayOfWeek(), QLocale::LongFormat);
}

// The rules in force, as a line of the legend.
QString overtimeRulesText(const OvertimeRules& r) {
    // A limit of zero or less means the rule is not in force and adds no part. The workweek is
    // named by its first day and the day six later; the day number passed in serves only to get a
    // week to take the weekday names from.
    QStringList parts;
    if (r.weekly > 0)
        parts << QStringLiteral("hours over %1 in a workweek (%2 to %3)")
                     .arg(limitText(r.weekly), dayName(QDate::fromJulianDay(r.weekOf(2460000))),
                          dayName(QDate::fromJulianDay(r.weekOf(2460000) + 6)));
    if (r.daily > 0)
        parts << QStringLiteral("hours over %1 in a day").arg(limitText(r.daily));
    QString text = parts.isEmpty() ? QStringLiteral("Overtime: none")
                                   : QStringLiteral("Overtime: ") + parts.join(QStringLiteral(" and "));
    // Kept out of the joined parts, so it also follows when there is no overtime rule: a limit of
    // 43200 alone gives "Overtime: none; double time: hours over 12 in a day."
    if (r.doubleAfter > 0)
        text += QStringLiteral("; double time: hours over %1 in a day").arg(limitText(r.doubleAfter));
    text += u'.';
    // The order of the rules matters only when a weekly limit meets a daily one, so it is
    // explained only then.
    if (r.weekly > 0 && (r.daily > 0 || r.doubleAfter > 0))
        text += QStringLiteral(" A day's overtime and double time come first; the regular hours past the weekly limit "
                               "are overtime from the day they pass it.");
    return text;
}

// A chunk at a time to the sink: a row per write would cost a system call a row.
class Chunks {
public:
    // The byte-order mark is placed in the buffer at the start, so it leaves ahead of the header
    // in the first chunk.
    explicit Chunks(const ByteSink& sink) : m_sink(sink) { m_bytes = QByteArrayLiteral("\xEF\xBB\xBF"); }
    void row(const QStringList& fields) { row(fields.join(u',')); }
    // A row already joined.
    void row(QStringView fields) {
        // Fields must have been through csvField where they need it; nothing is quoted here.
        m_bytes += fields.toUtf8();
        m_bytes += "\r\n";
        if (m_bytes.size() >= 64 * 1024)
            flush();
    }
    // The first failure sticks: m_ok stays false, the sink is not called again, and the caller
    // learns of it from the last flush.
    bool flush() {
        if (m_ok && !m_bytes.isEmpty())
            m_ok = m_sink(m_bytes);
        // Cleared after a failure too, so that rows still being made do not pile up in memory.
        m_bytes.clear();
        return m_ok;
    }

private:
    const ByteSink& m_sink;
    QByteArray m_bytes;
    bool m_ok = true;
};

} // namespace

QString hoursText(qint64 seconds) {
    return hoursPiece(seconds).text();
}

QString decimalText(qint64 seconds) {
    return decimalPiece(seconds).text();
}

// Gives the name, which way the punch went and its time of day. The kind must be below KindCount,
// as it indexes the names directly.
QString flagText(const HoursFlag& flag) {
    return QStringLiteral("%1 (%2 %3)")
        .arg(QLatin1String(kFlagNames[flag.kind]), flag.clockedIn ? QStringLiteral("in") : QStringLiteral("out"),
             longTimeText(flag.wallTime()));
}

// `weekStart` is a Julian day and the end is six days on, both inclusive; `paid` is in seconds, so
// 144000 shows as 40.00.
QString weekEdgeNote(qint32 weekStart, qint64 paid) {
    return QStringLiteral("whole week %1 to %2: %3 hours for overtime")
        .arg(isoDate(QDate::fromJulianDay(weekStart)), isoDate(QDate::fromJulianDay(weekStart + 6)), decimalText(paid));
}

QString printable(QString text) {
    for (QChar& c : text) {
        // Tabs and line breaks are control characters too, so a name cannot break the table's
        // lines. Each is swapped one for one in the function's own copy, and the length stays the
        // same.
        if (c.category() == QChar::Other_Control)
            c = u'?';
    }
    return text;
}

// With no flags there is no "Flags:" heading either, just the notes.
QStringList Legend::lines() const {
    QStringList lines = notes;
    if (flags.isEmpty())
        return lines;
    qsizetype nameWidth = 0;
    for (const Flag& flag : flags)
        nameWidth = std::max(nameWidth, flag.name.size());
    lines << QStringLiteral("Flags:");
    for (const Flag& flag : flags)
        lines << QStringLiteral("  %1  %2").arg(flag.name.leftJustified(nameWidth), flag.meaning);
    return lines;
}

Legend legend(const HoursSummary& s) {
    Legend legend;
    legend.notes << QStringLiteral("Hours are exact to the second; decimal hours are rounded to the hundredth.")
                 << QStringLiteral("Totals add up the exact seconds and are rounded once, so the rounded daily "
                                   "figures may not add up to them exactly.")
                 << QStringLiteral("Shifts are the time that passed in the time zone %1, counted on the day they "
                                   "began.")
                        .arg(s.zone);
    // The wording is picked first with its own %1 for the minutes, which is filled before the
    // phrase goes into the sentence.
    if (s.rounding.active()) {
        const QString how = s.rounding.mode == Rounding::Up     ? QStringLiteral("up to a whole %1 minutes")
                            : s.rounding.mode == Rounding::Down ? QStringLiteral("down to a whole %1 minutes")
                                                                : QStringLiteral("to the nearest %1 minutes");
        legend.notes << QStringLiteral("Rounded: each punch rounded %1 before its shift is measured; "
                                       "Difference is the rounded total less the exact one.")
                            .arg(how.arg(s.rounding.minutes));
    }
    legend.notes << overtimeRulesText(s.overtime);
    if (s.anyCrossing)
        legend.notes << QStringLiteral("A workweek across an edge of the period is measured whole for overtime: its "
                                       "days outside the period count toward the weekly limit, and only the days "
                                       "inside are paid here.");
    // Bit k of flagKinds stands for kind k: a value of 5 has bits 0 and 2 set, and lists "no
    // clock-out" and "over 16 hours".
    for (int k = 0; k < HoursFlag::KindCount; ++k) {
        if (s.flagKinds & (1u << k))
            legend.flags.append({QString::fromLatin1(kFlagNames[k]), QString::fromLatin1(kFlagMeanings[k])});
    }
    return legend;
}

void table(const HoursSummary& s, const TextSink& write) {
    const bool rounding = s.rounding.active();
    // With nothing shown there is nothing to split, and no heading to name the columns.
    const bool pay = (s.anyOvertime || s.overtime.asked) && !s.employees.empty();
    const bool doubleTime = s.overtime.doubleAfter > 0;
    // Takes the row by value and returns it with the pay texts set, or unchanged when the pay
    // columns are not shown.
    const auto payOf = [&](Row row, const DayPay& p) {
        if (pay) {
            row.regular = decimalText(p.regular);
            row.overtime = decimalText(p.overtime);
            if (doubleTime)
                row.doubleTime = decimalText(p.doubleTime);
        }
        return row;
    };
    QString title;
    if (!s.employees.empty()) {
        title = QStringLiteral("Hours from %1 to %2").arg(isoDate(s.first), isoDate(s.last));
        if (!s.period.isEmpty())
            title += QStringLiteral(" (%1 pay period)").arg(s.period);
    } else {
        // Names only the bounds that were asked for: either may be null, and with neither the
        // title speaks of the whole log.
        title = QStringLiteral("No punches");
        if (!s.from.isNull())
            title += QStringLiteral(" from ") + isoDate(s.from);
        if (!s.to.isNull())
            title += QStringLiteral(" to ") + isoDate(s.to);
        if (s.from.isNull() && s.to.isNull())
            title += QStringLiteral(" in the log");
        title += u'.';
    }

    // Day names padded to the locale's longest, so the dates line up under each other.
    const QLocale locale;
    qsizetype dayNameWidth = 0;
    for (int d = 1; d <= 7; ++d)
        dayNameWidth = std::max(dayNameWidth, locale.dayName(d, QLocale::ShortFormat).size());

    // The widths come from the figures, not from rows held: no day is larger than the
    // grand total, and only a difference can be wider than the rounded grand total.
    const Row grand = payOf({QStringLiteral("Grand total"),
                             hoursText(s.seconds),
                             decimalText(s.seconds),
                             rounding ? hoursText(s.rounded) : QString(),
                             rounding ? decimalText(s.rounded) : QString(),
                             {}},
                            s.paid);
    // A column that is not shown has an empty heading, which keeps its width at zero.
    const Row heading{QStringLiteral("  Day"),
                      QStringLiteral("Hours"),
                      QStringLiteral("Decimal"),
                      rounding ? QStringLiteral("Rounded") : QString(),
                      rounding ? QStringLiteral("Decimal") : QString(),
                      s.flagged ? QStringLiteral("Flags") : QString(),
                      pay ? QStringLiteral("Regular") : QString(),
                      pay ? QStringLiteral("Overtime") : QString(),
                      pay && doubleTime ? QStringLiteral("Double") : QString()};
    qsizetype labelWidth = grand.label.size(), hoursWidth = grand.hours.size(), decimalWidth = grand.decimal.size(),
              roundedWidth = grand.rounded.size(), roundedDecimalWidth = grand.roundedDecimal.size(),
              regularWidth = std::max(grand.regular.size(), heading.regular.size()),
              overtimeWidth = std::max(grand.overtime.size(), heading.overtime.size()),
              doubleWidth = std::max(grand.doubleTime.size(), heading.doubleTime.size());
    if (!s.employees.empty()) {
        // A day's label is two spaces, the padded day name, one space and ten characters of date:
        // 16 with three-letter names.
        labelWidth = std::max(labelWidth, std::max<qsizetype>(2 + dayNameWidth + 1 + 10, 12));
        hoursWidth = std::max(hoursWidth, heading.hours.size());
        decimalWidth = std::max(decimalWidth, heading.decimal.size());
        roundedWidth = std::max(roundedWidth, heading.rounded.size());
        roundedDecimalWidth = std::max(roundedDecimalWidth, heading.roundedDecimal.size());
    }
    if (rounding && !s.employees.empty()) {
        labelWidth = std::max<qsizetype>(labelWidth, 12);
        for (const auto& e : s.employees) {
            // A difference can outgrow the total because of its sign: seven minutes rounded down
            // to nothing leave 0:00:00 as the total and -0:07:00 as the difference, one character
            // more.
            roundedWidth = std::max(roundedWidth, signedHours(e.rounded - e.seconds).size());
            roundedDecimalWidth = std::max(roundedDecimalWidth, signedDecimal(e.rounded - e.seconds).size());
        }
    }
    TableText out(write);
    // Tests the same conditions that decided which texts were filled in, so heading, days and
    // totals keep the same columns. Flags come last with no width of their own, as their length
    // varies freely.
    const auto line = [&](const Cells& row) {
        out.left(row.label, labelWidth);
        out.text(u"  ");
        out.right(row.hours, hoursWidth);
        out.text(u"  ");
        out.right(row.decimal, decimalWidth);
        if (rounding) {
            out.text(u"  ");
            out.right(row.rounded, roundedWidth);
            out.text(u"  ");
            out.right(row.roundedDecimal, roundedDecimalWidth);
        }
        if (pay) {
            out.text(u"  ");
            out.right(row.regular, regularWidth);
            out.text(u"  ");
            out.right(row.overtime, overtimeWidth);
        }
        if (pay && doubleTime) {
            out.text(u"  ");
            out.right(row.doubleTime, doubleWidth);
        }
        if (!row.flags.isEmpty()) {
            out.text(u"  ");
            out.text(row.flags);
        }
        out.endLine();
    };
    const auto rowLine = [&](const Row& row) { line(cellsOf(row)); };
    // What a day's label starts with, by its day of the week.
    QString dayLabels[8];
    // Indexed by QDate::dayOfWeek, 1 for Monday to 7 for Sunday; entry 0 stays unused.
    for (int d = 1; d <= 7; ++d)
        dayLabels[d] =
            QStringLiteral("  ") + locale.dayName(d, QLocale::ShortFormat).leftJustified(dayNameWidth) + u' ';

    out.text(title);
    // This ends the title, and endLine then adds the blank line under it.
    out.text(u"\n");
    out.endLine();
    for (const auto& e : s.employees) {
        out.text(printable(e.hours->name));
        out.endLine();
        rowLine(heading);
        // Both walkers start afresh for each employee and are asked exactly once for each day, in
        // the order of the list.
        DayFlags flags(e);
        PayWalk walk(*e.hours, s.overtime, rounding);
        // Index into the employee's weeks, which must be in the order of the days, with an entry
        // for each workweek that has a day in the list.
        std::size_t weekAt = 0;
        qint64 weekSeconds = 0, weekRounded = 0;
        DayPay weekPaid;
        for (const DayHours* day = e.begin(); day != e.end(); ++day) {
            const QDate date = day->date();
            const DayPay& p = walk.of(*day);
            Piece label;
            label << dayLabels[date.dayOfWeek()] << isoPiece(date).view();
            const Piece hours = hoursPiece(day->seconds), decimal = decimalPiece(day->seconds);
            // Left empty for columns not shown; line() skips those.
            Piece roundedHours, roundedDecimal, regular, overtime, doubled;
            if (rounding) {
                roundedHours = hoursPiece(day->rounded);
                roundedDecimal = decimalPiece(day->rounded);
            }
            if (pay) {
                regular = decimalPiece(p.regular);
                overtime = decimalPiece(p.overtime);
                if (doubleTime)
                    doubled = decimalPiece(p.doubleTime);
            }
            // Held in a variable because the cells only view it.
            const QString dayFlags = flags.of(*day);
            line({label.view(), hours.view(), decimal.view(), roundedHours.view(), roundedDecimal.view(), dayFlags,
                  regular.view(), overtime.view(), doubled.view()});
            // The week adds up raw seconds, not the rounded texts, so its decimal figure is
            // rounded only once.
            weekSeconds += day->seconds;
            weekRounded += day->rounded;
            weekPaid.regular += p.regular;
            weekPaid.overtime += p.overtime;
            weekPaid.doubleTime += p.doubleTime;
            const HoursSummary::Week& week = e.weeks[weekAt];
            // Closes the week after the employee's last day, or when the next listed day lies
            // beyond it: with a start of 100 the week runs to 106, so a day 104 followed by 107
            // ends it. The end is tested first, so the day after the last is never read.
            if (day + 1 == e.end() || (day + 1)->day > week.start + 6) {
                QString note;
                // The note goes in the flags cell, the only one without a fixed width.
                if (week.crosses)
                    note = weekEdgeNote(week.start, week.paid);
                rowLine(payOf({QStringLiteral("  Week total"), hoursText(weekSeconds), decimalText(weekSeconds),
                               rounding ? hoursText(weekRounded) : QString(),
                               rounding ? decimalText(weekRounded) : QString(), note},
                              weekPaid));
                // Moves on and zeroes the sums, or the next week would include this one.
                ++weekAt;
                weekSeconds = weekRounded = 0;
                weekPaid = {};
            }
        }
        rowLine(payOf({QStringLiteral("  Total"),
                       hoursText(e.seconds),
                       decimalText(e.seconds),
                       rounding ? hoursText(e.rounded) : QString(),
                       rounding ? decimalText(e.rounded) : QString(),
                       {}},
                      e.paid));
        if (rounding)
            rowLine({QStringLiteral("  Difference"),
                     {},
                     {},
                     signedHours(e.rounded - e.seconds),
                     signedDecimal(e.rounded - e.seconds),
                     {}});
        out.endLine();
    }
    // Printed even with no employees, where it follows the "No punches" title without a heading.
    rowLine(grand);

    // The legend: how the figures are made, and what each flag shown means.
    out.text(u"\n");
    for (const QString& text : legend(s).lines()) {
        out.text(text);
        out.text(u"\n");
    }
    // Sends what is left below the chunk size; TableText does not do so when destroyed.
    out.flush();
}

QString table(const HoursSummary& summary) {
    QString text;
    table(summary, [&](const QString& piece) { text += piece; });
    return text;
}

bool csv(const HoursSummary& s, const ByteSink& write) {
    const bool rounding = s.rounding.active();
    const bool doubleTime = s.overtime.doubleAfter > 0;
    Chunks out(write);
    // The order here must match the fields appended for each day below, including the columns
    // present only with rounding or double time.
    QStringList header{QStringLiteral("Employee"), QStringLiteral("Date"),     QStringLiteral("Week"),
                       QStringLiteral("First in"), QStringLiteral("Last out"), QStringLiteral("Exact hours")};
    if (rounding)
        header << QStringLiteral("Rounded hours");
    header << QStringLiteral("Regular hours") << QStringLiteral("Overtime hours");
    if (doubleTime)
        header << QStringLiteral("Double time hours");
    header << QStringLiteral("Flags");
    out.row(header);
    for (const auto& e : s.employees) {
        // Quoted once for each employee, not for each day. Control characters are kept, unlike in
        // the table.
        const QString name = csvField(e.hours->name);
        DayFlags flags(e);
        PayWalk walk(*e.hours, s.overtime, rounding);
        for (const DayHours& day : e) {
            const QDate date = day.date();
            const DayPay& pay = walk.of(day);
            Piece row;
            // The week is the workweek overtime is measured over, named by its first day,
            // so a spreadsheet that groups the rows by it gets the report's week totals.
            row << name << u',' << isoPiece(date).view() << u','
                << isoPiece(QDate::fromJulianDay(s.overtime.weekOf(day.day))).view() << u',';
            // A negative value means the day has no such punch; the field stays empty, but its
            // comma is still written so later columns do not shift.
            if (day.firstIn >= 0)
                row << isoDateTime(date, day.firstIn).view();
            row << u',';
            // Counted in seconds from Julian day 0 rather than from this day's midnight, so the
            // quotient is the date and the remainder the time. A shift that ends past midnight
            // thus shows the next day's date.
            if (day.lastOut >= 0)
                row << isoDateTime(QDate::fromJulianDay(day.lastOut / 86400), int(day.lastOut % 86400)).view();
            row << u',' << hoursPiece(day.seconds).view();
            if (rounding)
                row << u',' << hoursPiece(day.rounded).view();
            row << u',' << hoursPiece(pay.regular).view() << u',' << hoursPiece(pay.overtime).view();
            if (doubleTime)
                row << u',' << hoursPiece(pay.doubleTime).view();
            // Empty on a day without flags; several are joined by a semicolon and a space.
            row << u',' << csvField(flags.of(day));
            out.row(row.view());
        }
    }
    return out.flush();
}

bool totalsCsv(const HoursSummary& s, const ByteSink& write) {
    const bool rounding = s.rounding.active();
    const bool doubleTime = s.overtime.doubleAfter > 0;
    Chunks out(write);
    QStringList header{QStringLiteral("Employee"), QStringLiteral("From"), QStringLiteral("To"),
                       QStringLiteral("Regular hours"), QStringLiteral("Overtime hours")};
    if (doubleTime)
        header << QStringLiteral("Double time hours");
    header << QStringLiteral("Total hours") << QStringLiteral("Flags");
    out.row(header);
    for (const auto& e : s.employees) {
        // The total follows the rounded hours when rounding is on, and the exact ones otherwise.
        const qint64 paid = rounding ? e.rounded : e.seconds;
        // The dates are the summary's first and last day, the same in every row, not the
        // employee's own. Each decimal figure is rounded by itself, so the parts can differ from
        // the total by a hundredth.
        QStringList row{csvField(e.hours->name), isoDate(s.first), isoDate(s.last), decimalText(e.paid.regular),
                        decimalText(e.paid.overtime)};
        if (doubleTime)
            row << decimalText(e.paid.doubleTime);
        // Here the flags are a count, the end index being one past the last, not the texts the
        // daily rows give.
        row << decimalText(paid) << QString::number(e.endFlag - e.firstFlag);
        out.row(row);
    }
    // Writes the remainder and returns false if this or an earlier chunk failed.
    return out.flush();
}

} // namespace ReportText
