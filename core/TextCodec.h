#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, one byte per character, for every file the program reads or writes.
// Characters the code page cannot hold are written as '?'. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters
// of the same number, so any file survives a read and a write unchanged.
class TextCodec {
public:
    static QByteArray encode(const QString& text);
    static QString decode(const QByteArray& bytes);
    // Decodes into `out`, which holds room for one character a byte.
    static void decodeInto(QByteArrayView bytes, QChar* out);
};
