/*
 * Strips the blanks from a typed answer, then walks it once from left to right, stopping at the
 * first character that does not fit: "1 2abc" gives 12.
 */
#include "records/RecordNumber.h"

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<qint64> recordNumberOf(const QString& answer) {
    QString s;
    for (QChar c : answer) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    }
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        negative = s.at(i++) == u'-';
    // Leading zeros are skipped so that they do not count towards the 18 digits allowed below.
    while (i < s.size() && s.at(i) == u'0')
        ++i;
    const qsizetype wholeStart = i;
    while (i < s.size() && isDigit(s.at(i)))
        ++i;
    const qsizetype wholeDigits = i - wholeStart;
    // Any 18 digits fit a qint64, with room for the rounding to add one.
    if (wholeDigits > 18)
        return std::nullopt;
    qint64 n = wholeDigits ? s.mid(wholeStart, wholeDigits).toLongLong() : 0;
    if (i < s.size() && s.at(i) == u'.') {
        ++i;
        const qsizetype fractionStart = i;
        while (i < s.size() && isDigit(s.at(i)))
            ++i;
        if (i > fractionStart) {
            const QChar first = s.at(fractionStart);
            bool pastHalf = false;
            for (qsizetype k = fractionStart + 1; k < i && !pastHalf; ++k)
                pastHalf = s.at(k) != u'0';
            // 2.5 stays 2, 3.5 becomes 4 and 2.51 becomes 3; the sign is applied afterwards, so
            // -2.5 gives -2.
            if (first > u'5' || (first == u'5' && (pastHalf || n % 2 == 1)))
                ++n;
        }
    }
    return negative ? -n : n;
}
