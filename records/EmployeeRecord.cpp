#include "records/EmployeeRecord.h"

#include "core/TextCodec.h"

namespace {

// Cuts or fills `text` to `width` characters. A surrogate pair is one character (the
// codec writes it as one byte), so the field always comes out at exactly its width in
// bytes.
QString fitted(const QString& text, int width) {
    qsizetype end = 0;
    int chars = 0;
    while (end < text.size() && chars < width) {
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
        ++chars;
    }
    return text.left(end) + QString(width - chars, QLatin1Char(' '));
}

} // namespace

EmployeeRecord::EmployeeRecord() {
    for (int f = 0; f < kFieldCount; ++f)
        m_fields[f] = QString(kWidths[f], QLatin1Char(' '));
}

void EmployeeRecord::setField(Field field, const QString& text) {
    m_fields[field] = fitted(text, width(field));
}

QByteArray EmployeeRecord::toBytes() const {
    QByteArray bytes;
    bytes.reserve(kSize);
    for (const QString& text : m_fields)
        bytes += TextCodec::encode(text);
    Q_ASSERT(bytes.size() == kSize);
    return bytes;
}

EmployeeRecord EmployeeRecord::fromBytes(const QByteArray& bytes) {
    const QByteArray whole = bytes.left(kSize).leftJustified(kSize, ' ');
    EmployeeRecord record;
    for (int f = 0; f < kFieldCount; ++f)
        record.m_fields[f] = TextCodec::decode(whole.mid(offset(Field(f)), kWidths[f]));
    return record;
}
