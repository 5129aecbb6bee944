#pragma once

#include "access/PasswordRecord.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// Stored password values for tests to put in the settings, made the program's own way.
inline QString recordOf(const QString& password) {
    const std::optional<QString> record = makePasswordRecord(password);
    if (!record)
        qFatal("libsodium could not make a password record");
    return *record;
}

inline QString legacyOf(const QString& password) {
    const std::optional<QString> value = makeLegacyValue(password);
    if (!value)
        qFatal("no legacy form of the password");
    return *value;
}
