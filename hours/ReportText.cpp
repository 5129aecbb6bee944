#include "hours/ReportText.h"

#include "core/DateTimeText.h"
#include "hours/HoursReport.h"

#include <QLocale>
#include <QStringList>

namespace ReportText {

namespace {

QString isoDate(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QString flagsText(const DayHours& day) {
    QStringList texts;
    for (const HoursFlag& flag : day.flags)
        texts << flagText(flag);
    return texts.join(QStringLiteral("; "));
}

// A name is typed by a person, but a control character in it must not reach the terminal.
QString printable(QString text) {
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u'?';
    }
    return text;
}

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

struct Row {
    QString label, hours, decimal, flags;
    bool header = false;
};

} // namespace

QString hoursText(qint64 seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString decimalText(qint64 seconds) {
    const qint64 hundredths = (seconds * 100 + 1800) / 3600;
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString flagText(const HoursFlag& flag) {
    static const char* const kinds[] = {"no clock-out", "no clock-in", "over 16 hours", "clock set back"};
    return QStringLiteral("%1 (%2 %3)")
        .arg(QLatin1String(kinds[flag.kind]), flag.clockedIn ? QStringLiteral("in") : QStringLiteral("out"),
             longTimeText(flag.time));
}

QString table(const HoursSummary& s) {
    QString title;
    if (!s.employees.empty()) {
        QDate first = s.from, last = s.to;
        for (const auto& e : s.employees) {
            if (s.from.isNull() && (first.isNull() || e.days.front().first < first))
                first = e.days.front().first;
            if (s.to.isNull() && (last.isNull() || e.days.back().first > last))
                last = e.days.back().first;
        }
        title = QStringLiteral("Hours from %1 to %2").arg(isoDate(first), isoDate(last));
    } else {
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

    // Every row first, then the widths, so all the tables and the grand total line up.
    std::vector<std::vector<Row>> tables;
    for (const auto& e : s.employees) {
        std::vector<Row> rows;
        rows.push_back({QStringLiteral("  Day"), QStringLiteral("Hours"), QStringLiteral("Decimal"),
                        s.flagged ? QStringLiteral("Flags") : QString(), true});
        for (const auto& [date, day] : e.days) {
            const QString label = QStringLiteral("  ") +
                                  locale.dayName(date.dayOfWeek(), QLocale::ShortFormat).leftJustified(dayNameWidth) +
                                  u' ' + isoDate(date);
            rows.push_back({label, hoursText(day->seconds), decimalText(day->seconds), flagsText(*day)});
        }
        rows.push_back({QStringLiteral("  Total"), hoursText(e.seconds), decimalText(e.seconds), QString()});
        tables.push_back(std::move(rows));
    }
    const Row grand{QStringLiteral("Grand total"), hoursText(s.seconds), decimalText(s.seconds), QString()};

    qsizetype labelWidth = grand.label.size(), hoursWidth = grand.hours.size(), decimalWidth = grand.decimal.size();
    for (const auto& rows : tables) {
        for (const Row& row : rows) {
            labelWidth = std::max(labelWidth, row.label.size());
            hoursWidth = std::max(hoursWidth, row.hours.size());
            decimalWidth = std::max(decimalWidth, row.decimal.size());
        }
    }
    const auto line = [&](const Row& row) {
        QString text = row.label.leftJustified(labelWidth) + QStringLiteral("  ") +
                       row.hours.rightJustified(hoursWidth) + QStringLiteral("  ") +
                       row.decimal.rightJustified(decimalWidth);
        if (!row.flags.isEmpty())
            text += QStringLiteral("  ") + row.flags;
        return text + u'\n';
    };

    QString out = title + QStringLiteral("\n\n");
    for (std::size_t i = 0; i < tables.size(); ++i) {
        out += printable(s.employees[i].hours->name) + u'\n';
        for (const Row& row : tables[i])
            out += line(row);
        out += u'\n';
    }
    out += line(grand);
    return out;
}

QByteArray csv(const HoursSummary& s) {
    QStringList rows;
    rows << QStringLiteral("Employee,Date,Hours,Decimal hours,Flags");
    for (const auto& e : s.employees) {
        const QString name = csvField(e.hours->name);
        for (const auto& [date, day] : e.days) {
            rows << QStringList{name, isoDate(date), hoursText(day->seconds), decimalText(day->seconds),
                                csvField(flagsText(*day))}
                        .join(u',');
        }
    }
    for (const auto& e : s.employees)
        rows << QStringList{csvField(e.hours->name), QStringLiteral("Total"), hoursText(e.seconds),
                            decimalText(e.seconds), QString()}
                    .join(u',');
    // No employee has an empty name, so an empty first field marks the grand total.
    rows << QStringList{QString(), QStringLiteral("Grand total"), hoursText(s.seconds), decimalText(s.seconds),
                        QString()}
                .join(u',');
    return QByteArrayLiteral("\xEF\xBB\xBF") + rows.join(QStringLiteral("\r\n")).toUtf8() + QByteArrayLiteral("\r\n");
}

} // namespace ReportText
