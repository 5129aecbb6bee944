/*
 * Turns a Qt date or time format into a list of tokens once, then matches texts against that list
 * to get a QTime or QDate back. The constructor splits the format into literals, digit fields and
 * name fields, with names rendered through the locale, and keeps each piece both as UTF-16 and as
 * code page bytes. Matching walks the tokens from left to right and collects numbers in a Values
 * on the stack, leaving the token list untouched. A last step checks that those numbers agree and
 * form a real time or date; any failure gives nullopt.
 */
#include "hours/PatternReader.h"

#include "core/DateTimeText.h"
#include "core/TextCodec.h"

#include <cstring>
#include <type_traits>

namespace {

// What reaches the file of a rendered piece: longTimeText turns no-break spaces into
// plain ones, and the code page turns what it cannot hold into '?'.
QString written(QString text, PatternReader::Kind kind) {
    // This has to come before the encoding: a no-break space the code page cannot hold would
    // already be '?' by then, and no longer found here.
    if (kind == PatternReader::Kind::Time) {
        text.replace(QChar(0x202F), u' ');
        text.replace(QChar(0x00A0), u' ');
    }
    return TextCodec::decode(TextCodec::encode(text));
}

// A plain loop: the pieces are a character or a few, where a call to memcmp costs more
// than the comparing.
template <typename Unit> bool holdsAt(const Unit* text, qsizetype size, qsizetype at, const Unit* piece, qsizetype n) {
    // Checked before any unit is read, so a piece longer than what is left of the text is refused
    // without reading past the end.
    if (at + n > size)
        return false;
    const Unit* a = text + at;
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != piece[i])
            return false;
    }
    return true;
}

// A piece as units of the text it is matched against.
struct Units16 {
    // The pointer borrows the string's own storage, so it holds only while the piece lives
    // unchanged.
    static const char16_t* of(const QString& piece) { return reinterpret_cast<const char16_t*>(piece.constData()); }
};
struct Units8 {
    // Unsigned, like the text it is compared with, so bytes from 0x80 up compare by value and
    // never as negative numbers.
    static const unsigned char* of(const QByteArray& piece) {
        return reinterpret_cast<const unsigned char*>(piece.constData());
    }
};
template <typename Unit> using UnitsOf = std::conditional_t<std::is_same_v<Unit, char16_t>, Units16, Units8>;

// Needs `at` inside the format. The result is at least 1, which keeps the constructor's loop
// moving when it consumes a whole run: "hh:mm" gives 2 at position 0 and 1 at the colon.
qsizetype runLength(const QString& format, qsizetype at) {
    qsizetype n = 1;
    while (at + n < format.size() && format.at(at + n) == format.at(at))
        ++n;
    return n;
}

// Whether QLocale renders `format` on a 12-hour clock: it does when an AM/PM field stands
// anywhere outside quotes.
bool hasAmPm(const QString& format) {
    bool quoted = false;
    for (const QChar c : format) {
        // A doubled quote flips the flag twice, so an escaped quote leaves the state as it was.
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'a' || c == u'A'))
            return true;
    }
    return false;
}

// Matches the longest of `names` at the front of `text`; two equal names (both turned
// into '?' by the code page) cannot be told apart, so they match nothing.
template <typename Unit, typename Names>
int matchName(const Unit* text, qsizetype size, qsizetype at, const Names& names, qsizetype* length) {
    int best = -1;
    qsizetype bestLength = 0;
    bool tie = false;
    for (int i = 0; i < int(names.size()); ++i) {
        const auto& name = names.at(i);
        // An empty name would match at any place, so it is passed over.
        if (name.isEmpty() || !holdsAt(text, size, at, UnitsOf<Unit>::of(name), name.size()))
            continue;
        // With the names "1" and "12", the text "12:" gives "12". A longer match also clears a tie
        // among shorter ones, which no longer matters.
        if (name.size() > bestLength) {
            best = i;
            bestLength = name.size();
            tie = false;
        } else if (name.size() == bestLength) {
            tie = true;
        }
    }
    if (tie)
        return -1;
    *length = bestLength;
    return best;
}

} // namespace

// -1 means the text gave no such value. That works because the digits and name indexes read are
// never negative. `pm` is 0 for AM and 1 for PM; months and weekdays count from 1, with Monday as
// 1.
struct PatternReader::Values {
    int year = -1, month = -1, day = -1, dayOfWeek = -1;
    int hour12 = -1, hour24 = -1, minute = -1, second = -1, pm = -1;
};

PatternReader::PatternReader(const QLocale& locale, const QString& format, Kind kind) {
    const bool time = kind == Kind::Time;
    const bool twelveHour = time && hasAmPm(format);
    // Neighbouring literals are joined into one token, so two formats that only quote the same
    // text differently end up with equal tokens for sameAs.
    const auto literal = [this](const QString& text) {
        if (text.isEmpty())
            return;
        if (!m_tokens.empty() && m_tokens.back().field == Field::Literal)
            m_tokens.back().text += text;
        else
            m_tokens.push_back(Token{Field::Literal, 0, text, {}, {}, {}});
    };
    // `digits` is 1 for an unpadded number, 2 or 4 for one of exactly that width, and 0 for a
    // field matched by name.
    const auto field = [this](Field f, int digits, QStringList names = {}) {
        m_tokens.push_back(Token{f, digits, QString(), names, {}, {}});
    };

    // The same reading of the format as QLocale's rendering: quoted text and letters
    // that are no field of this kind are literal.
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            if (i + 1 < format.size() && format.at(i + 1) == u'\'') {
                literal(QStringLiteral("'"));
                i += 2;
                continue;
            }
            QString text;
            ++i;
            // Inside quotes a doubled quote stands for one quote character, and a single one ends
            // the literal. Without a closing quote the literal runs to the end of the format.
            while (i < format.size()) {
                if (format.at(i) == u'\'') {
                    if (i + 1 < format.size() && format.at(i + 1) == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += format.at(i++);
            }
            literal(written(text, kind));
            continue;
        }
        const qsizetype run = runLength(format, i);
        qsizetype used = 0;
        if (!time && c == u'y') {
            // "yyyyy" becomes a four-digit year, and the y left over comes round again with a run
            // of 1, which is no field and so turns literal.
            used = run >= 4 ? 4 : run >= 2 ? 2 : 0;
            if (used)
                field(used == 4 ? Field::Year4 : Field::Year2, int(used));
        } else if (!time && (c == u'M' || c == u'd')) {
            used = std::min<qsizetype>(run, 4);
            if (used <= 2) {
                field(c == u'M' ? Field::Month : Field::Day, int(used));
            } else {
                const QString token(used, c);
                QStringList names;
                for (int n = 1; n <= (c == u'M' ? 12 : 7); ++n) {
                    // 2001-01-01 was a Monday: day n of that week is weekday n.
                    const QDate sample = c == u'M' ? QDate(2001, n, 1) : QDate(2001, 1, n);
                    names << written(locale.toString(sample, token), kind);
                }
                field(c == u'M' ? Field::MonthName : Field::DayName, 0, names);
            }
        } else if (time && (c == u'h' || c == u'H' || c == u'm' || c == u's')) {
            used = std::min<qsizetype>(run, 2);
            // 'h' is on a 12-hour clock when the format shows AM/PM; 'H' never is.
            const Field hour = c == u'h' && twelveHour ? Field::Hour12 : Field::Hour24;
            field(c == u'm' ? Field::Minute : c == u's' ? Field::Second : hour, int(used));
        } else if (time && (c == u'a' || c == u'A')) {
            used = i + 1 < format.size() && format.at(i + 1) == (c == u'a' ? u'p' : u'P') ? 2 : 1;
            const QString token = format.mid(i, used);
            // AM must stand first: read stores the index of the matching name directly as `pm`.
            field(Field::AmPm, 0,
                  {written(locale.toString(QTime(1, 0), token), kind),
                   written(locale.toString(QTime(13, 0), token), kind)});
        } else if (time && (c == u'z' || c == u't')) {
            // Milliseconds and time zones have no field here, so such a format makes every later
            // read fail instead of dropping part of the time.
            m_usable = false;
            used = run;
        }
        if (used == 0) {
            used = run;
            literal(written(QString(run, c), kind));
        }
        i += used;
    }
    // Done once the literals are fully joined. nameBytes keeps the order of names, so an index
    // means the same month, weekday or half of the day in both forms.
    for (Token& token : m_tokens) {
        token.bytes = TextCodec::encode(token.text);
        for (const QString& name : token.names)
            token.nameBytes << TextCodec::encode(name);
    }
}

PatternReader PatternReader::punchTimes(const QLocale& locale) {
    return PatternReader(locale, longTimeFormat(locale), Kind::Time);
}

PatternReader PatternReader::punchDates(const QLocale& locale) {
    return PatternReader(locale, locale.dateFormat(QLocale::ShortFormat), Kind::Date);
}

// The byte forms are not compared, since they are derived from the text and names that are.
bool PatternReader::sameAs(const PatternReader& other) const {
    if (m_usable != other.m_usable || m_tokens.size() != other.m_tokens.size())
        return false;
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        const Token &a = m_tokens[i], &b = other.m_tokens[i];
        if (a.field != b.field || a.digits != b.digits || a.text != b.text || a.names != b.names)
            return false;
    }
    return true;
}

int PatternReader::fullYear(int twoDigits) {
    // 69 to 99 fall in 1969 to 1999, and 0 to 68 in 2000 to 2068.
    return twoDigits >= 69 ? 1900 + twoDigits : 2000 + twoDigits;
}

// One pass with no going back: each token must match at `at`, which then moves past it. On failure
// `v` may be partly filled, so callers must drop it.
template <typename Unit> bool PatternReader::read(const Unit* text, qsizetype size, Values& v) const {
    if (!m_usable)
        return false;
    qsizetype at = 0;
    // A field met twice must say the same both times.
    const auto set = [](int& slot, int value) {
        if (slot >= 0 && slot != value)
            return false;
        slot = value;
        return true;
    };
    for (const Token& token : m_tokens) {
        if (token.field == Field::Literal) {
            qsizetype n = 0;
            bool holds = false;
            if constexpr (std::is_same_v<Unit, char16_t>) {
                n = token.text.size();
                holds = holdsAt(text, size, at, Units16::of(token.text), n);
            } else {
                n = token.bytes.size();
                holds = holdsAt(text, size, at, Units8::of(token.bytes), n);
            }
            if (!holds)
                return false;
            at += n;
            continue;
        }
        // Only month, weekday and AM/PM tokens carry names; the digit fields go on to the code
        // below.
        if (!token.names.isEmpty()) {
            qsizetype length = 0;
            int index = -1;
            if constexpr (std::is_same_v<Unit, char16_t>)
                index = matchName(text, size, at, token.names, &length);
            else
                index = matchName(text, size, at, token.nameBytes, &length);
            if (index < 0)
                return false;
            at += length;
            const bool ok = token.field == Field::MonthName ? set(v.month, index + 1)
                            : token.field == Field::DayName ? set(v.dayOfWeek, index + 1)
                                                            : set(v.pm, index);
            if (!ok)
                return false;
            continue;
        }
        // Digits: exactly as many as a padded field writes, else one or two.
        const qsizetype most = token.digits == 1 ? 2 : token.digits;
        qsizetype n = 0;
        int value = 0;
        while (n < most && at + n < size && text[at + n] >= '0' && text[at + n] <= '9') {
            value = value * 10 + int(text[at + n] - '0');
            ++n;
        }
        if (n == 0 || (token.digits != 1 && n != token.digits))
            return false;
        at += n;
        bool ok = true;
        switch (token.field) {
        case Field::Day:
            ok = set(v.day, value);
            break;
        case Field::Month:
            ok = set(v.month, value);
            break;
        case Field::Year2:
            ok = set(v.year, fullYear(value));
            break;
        case Field::Year4:
            ok = set(v.year, value);
            break;
        case Field::Hour12:
            ok = set(v.hour12, value);
            break;
        case Field::Hour24:
            ok = set(v.hour24, value);
            break;
        case Field::Minute:
            ok = set(v.minute, value);
            break;
        case Field::Second:
            ok = set(v.second, value);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    // Anything left over after the last token, even a space, refuses the whole text.
    return at == size;
}

std::optional<QTime> PatternReader::time(QStringView text) const {
    Values v;
    if (!read(text.utf16(), text.size(), v))
        return std::nullopt;
    return timeOf(v);
}

std::optional<QTime> PatternReader::time(QByteArrayView bytes) const {
    Values v;
    if (!read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), v))
        return std::nullopt;
    return timeOf(v);
}

std::optional<QDate> PatternReader::date(QStringView text) const {
    Values v;
    if (!read(text.utf16(), text.size(), v))
        return std::nullopt;
    return dateOf(v);
}

std::optional<QDate> PatternReader::date(QByteArrayView bytes) const {
    Values v;
    if (!read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), v))
        return std::nullopt;
    return dateOf(v);
}

std::optional<QTime> PatternReader::timeOf(const Values& v) const {
    // Minutes are required, so a reader built from a date format gives no time.
    if (v.minute < 0)
        return std::nullopt;
    int hour = v.hour24;
    if (v.hour12 >= 0) {
        // On a 12-hour clock the hour runs 1..12 and needs its AM or PM.
        if (v.pm < 0 || v.hour12 < 1 || v.hour12 > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 1 PM is 13.
        const int fromTwelve = v.hour12 % 12 + (v.pm ? 12 : 0);
        if (hour >= 0 && hour != fromTwelve)
            return std::nullopt;
        hour = fromTwelve;
    }
    // Also refuses a text with no hour at all, and a 24-hour value that contradicts its AM or PM,
    // such as 13 with AM.
    if (hour < 0 || hour > 23 || (v.pm >= 0 && v.pm != (hour >= 12)))
        return std::nullopt;
    // A format without seconds leaves -1, which counts as 0. Minutes or seconds above 59 make the
    // QTime invalid.
    const QTime time(hour, v.minute, std::max(v.second, 0));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDate> PatternReader::dateOf(const Values& v) const {
    if (v.year < 0 || v.month < 0 || v.day < 0)
        return std::nullopt;
    const QDate date(v.year, v.month, v.day);
    // Refuses days such as 31 February, and a weekday name that does not fit the date: 2001-01-01
    // is accepted with Monday but not with Tuesday.
    if (!date.isValid() || (v.dayOfWeek >= 0 && date.dayOfWeek() != v.dayOfWeek))
        return std::nullopt;
    return date;
}
