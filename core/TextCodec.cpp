#include "core/TextCodec.h"

#include <array>

namespace {

// The 0x80..0x9F row of Windows-1252. Our own table rather than QStringEncoder, whose ICU
// converter writes 0x1A for characters it cannot hold; we want '?'. The five bytes the code
// page leaves undefined map to the C1 control of the same number so they survive a round trip.
constexpr std::array<char16_t, 32> kRow80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

char16_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return kRow80[byte - 0x80];
    return byte; // ASCII and the Latin-1 half are the same code points
}

// Returns -1 for a character the code page has no byte for.
int toByte(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (std::size_t i = 0; i < kRow80.size(); ++i) {
        if (kRow80[i] == ch)
            return int(0x80 + i);
    }
    return -1;
}

} // namespace

QByteArray TextCodec::encode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A character beyond the BMP is one character: one '?', not two.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const int byte = toByte(ch.unicode());
        bytes.append(byte < 0 ? '?' : char(byte));
    }
    return bytes;
}

QString TextCodec::decode(const QByteArray& bytes) {
    QString text;
    text.resize(bytes.size());
    decodeInto(bytes, text.data());
    return text;
}

void TextCodec::decodeInto(QByteArrayView bytes, QChar* out) {
    const char* in = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(toUnicode(static_cast<unsigned char>(in[i])));
}
