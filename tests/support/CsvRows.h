/*
 * Splits CSV bytes into rows of fields in one pass, character by character, with one flag for
 * being inside quotes. A row is added only when its CRLF is met outside quotes.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// RFC 4180 rows back into fields (a leading UTF-8 byte-order mark passed over), for
// checking the report's CSV files.
inline QList<QStringList> csvRows(const QByteArray& bytes) {
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside quotes is one literal quote: "a""b" in quotes gives a"b. The
            // index skips the second, which would otherwise end the quoting.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            row << field;
            field.clear();
            rows << row;
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}
