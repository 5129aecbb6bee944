#include "core/DateTimeText.h"

#include <QLocale>

namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

// The locale's long time format without its time-zone token: the log and the clock show
// local wall time, and a zone name ("UTC", "CET") would only clutter the line.
QString longTimeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            // Quoted literal text ('h', 'kl'): a t in there is not the zone.
            const qsizetype close = format.indexOf(u'\'', i + 1);
            i = close < 0 ? format.size() : close + 1;
            continue;
        }
        if (c != u't') {
            ++i;
            continue;
        }
        qsizetype from = i;
        qsizetype to = i;
        while (to < format.size() && format.at(to) == u't')
            ++to;
        // Some locales wrap the zone: "(t)", "[t]".
        if (from > 0 && to < format.size() &&
            ((format.at(from - 1) == u'(' && format.at(to) == u')') ||
             (format.at(from - 1) == u'[' && format.at(to) == u']'))) {
            --from;
            ++to;
        }
        // Take what separated it (a space, or a comma and a space as in Albanian and
        // Belarusian); at the front of the format, the space after it.
        if (from > 0) {
            while (from > 0 && (isSpace(format.at(from - 1)) || format.at(from - 1) == u','))
                --from;
        } else {
            while (to < format.size() && isSpace(format.at(to)))
                ++to;
        }
        format.remove(from, to - from);
        i = from;
    }
    return format;
}

QString longTimeText(const QTime& time) {
    QString text = QLocale().toString(time, longTimeFormat());
    // Newer locale data puts narrow or no-break spaces before AM/PM; files are Windows-1252.
    text.replace(QChar(0x202F), u' ');
    text.replace(QChar(0x00A0), u' ');
    return text;
}

QString shortDateText(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString longDateText(const QDate& date) {
    return QLocale().toString(date, QLocale::LongFormat);
}

void useUserLocale() {
    const QLocale system = QLocale::system();
    // C/POSIX gives ISO-like renderings nobody in the office would recognise.
    if (system.language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    else
        QLocale::setDefault(system);
}
