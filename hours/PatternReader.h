#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>

#include <optional>
#include <vector>

// Reads back a time or a date that QLocale rendered with a format, as the clock wrote it
// into the log: ASCII digits, the locale's own AM/PM texts and month and day names, the
// literals as the format spells them, all through the log's code page. Strict: a text
// the format could not have produced is refused, never guessed. QLocale's own parsing
// would do, but it costs microseconds a call, and gives 1900-1999 for a two-digit year.
class PatternReader {
public:
    enum class Kind { Time, Date };

    PatternReader(const QLocale& locale, const QString& format, Kind kind);

    // The reader for the times longTimeText writes, and for the dates shortDateText
    // writes, after `locale` (the default locale unless given).
    static PatternReader punchTimes(const QLocale& locale = QLocale());
    static PatternReader punchDates(const QLocale& locale = QLocale());

    // Whether two readers read the same texts.
    bool sameAs(const PatternReader& other) const;

    // False for a format holding a field the log's renderings never carry (milliseconds,
    // a zone); such a reader refuses every text.
    bool usable() const { return m_usable; }

    std::optional<QTime> time(QStringView text) const;
    std::optional<QDate> date(QStringView text) const;
    // The same read straight from the log's bytes, with nothing decoded: the code page
    // gives every byte one character and back, so the encoded pieces match where the
    // text would.
    std::optional<QTime> time(QByteArrayView bytes) const;
    std::optional<QDate> date(QByteArrayView bytes) const;

    // A two-digit year as POSIX strptime reads %y: 69..99 are 1969..1999, 00..68 are
    // 2000..2068. Old logs from the nineties and today's both read right, and a report
    // reads the same whatever the year it is run.
    static int fullYear(int twoDigits);

private:
    enum class Field { Literal, Day, Month, Year2, Year4, MonthName, DayName, Hour12, Hour24, Minute, Second, AmPm };
    struct Token {
        Field field = Field::Literal;
        int digits = 0;    // 1: one or two digits, 2: exactly two, 4: exactly four
        QString text;      // a literal
        QStringList names; // month or day names, or AM and PM, as written to the file
        QByteArray bytes;  // the same two in the code page's bytes
        QList<QByteArray> nameBytes;
    };
    struct Values;

    // Over the units of a text: char16_t for decoded text, unsigned char for bytes.
    template <typename Unit> bool read(const Unit* text, qsizetype size, Values& values) const;
    std::optional<QTime> timeOf(const Values& values) const;
    std::optional<QDate> dateOf(const Values& values) const;

    std::vector<Token> m_tokens;
    bool m_usable = true;
};
