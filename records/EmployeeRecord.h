#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// One employee's contact details as the record file holds them: nine fixed-width fields
// back to back, 166 bytes, one Windows-1252 byte per character, no separators. In memory
// every field is a text of exactly its width, trailing fill included, so what is held
// here is what the file holds.
class EmployeeRecord {
public:
    enum Field {
        Name,       // 30 bytes at 0
        Number,     // 40 at 30
        Address,    // 40 at 70
        City,       // 15 at 110
        State,      // 2 at 125
        Zip,        // 10 at 127
        Phone,      // 14 at 137
        Emergency,  // 14 at 151
        DeleteMark, // 1 at 165: " " kept, anything else marked for deletion
    };
    static constexpr int kFieldCount = 9;
    static constexpr int kSize = 166;

    static constexpr int width(Field field) { return kWidths[field]; }
    static constexpr int offset(Field field) {
        int at = 0;
        for (int f = 0; f < field; ++f)
            at += kWidths[f];
        return at;
    }

    // Every field filled with spaces: a blank, unmarked record.
    EmployeeRecord();

    // The field as stored, exactly its width in characters.
    QString field(Field field) const { return m_fields[field]; }

    // Stores `text` cut to the field's width, keeping its first characters, or filled
    // up with spaces. A character outside the code page still counts as one: it is
    // written as one '?'.
    void setField(Field field, const QString& text);

    bool isMarked() const { return m_fields[DeleteMark] != QStringLiteral(" "); }
    void setMarked(bool marked) { m_fields[DeleteMark] = marked ? QStringLiteral("X") : QStringLiteral(" "); }

    // The record's 166 bytes.
    QByteArray toBytes() const;

    // Reads a record from its bytes. Fewer than 166 (the end of a file that stops
    // part-way through a record) are filled up with spaces; more are ignored.
    static EmployeeRecord fromBytes(const QByteArray& bytes);

    bool operator==(const EmployeeRecord&) const = default;

private:
    static constexpr std::array<int, kFieldCount> kWidths = {30, 40, 40, 15, 2, 10, 14, 14, 1};
    static_assert(kWidths[0] + kWidths[1] + kWidths[2] + kWidths[3] + kWidths[4] + kWidths[5] + kWidths[6] +
                      kWidths[7] + kWidths[8] ==
                  kSize);

    std::array<QString, kFieldCount> m_fields;
};
