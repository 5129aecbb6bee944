#pragma once

#include "core/SettingsStore.h"

#include <QString>

#include <cstdint>
#include <optional>

// The console password as it is kept in the settings store (Quorvel / Password /
// Master, the empty text when missing), in one of three forms:
//  - the empty text: no password is set;
//  - a password record: libsodium's Argon2id string, one line of printable ASCII
//    starting with "$argon2id$" and holding its own random salt and limits;
//  - anything else is a legacy value from an earlier installation: every Windows-1252
//    byte of the password XOR legacyMask, one character for each character.
// None of these functions prints or logs a password, typed or stored.

// Fixed for good: a legacy entry can only be read back with the mask that wrote it.
inline constexpr std::uint8_t legacyMask = 0xA5;

inline const QString kPasswordSection = QStringLiteral("Password");
inline const QString kPasswordKey = QStringLiteral("Master");

// Whether `typed` opens an entry holding `stored`. Exact: case and spaces count.
bool checkPassword(const QString& typed, const QString& stored);

// A new record of `password` with a fresh salt, or nothing when libsodium failed
// (out of memory, no randomness). Never an empty text, which would mean "no password".
std::optional<QString> makePasswordRecord(const QString& password);

// The legacy value of `password`, or nothing when one of its characters has no
// Windows-1252 byte.
std::optional<QString> makeLegacyValue(const QString& password);

// Whether `stored` is a password record rather than a legacy value.
bool isPasswordRecord(const QString& stored);

// The entry as the gate and the set-password window read it. When the store cannot be
// read, `error` says why and the value means nothing: the entry guards the console, so
// such a read never counts as "no password".
SettingRead readPasswordEntry(SettingsStore& settings);

// After `typed` opened a legacy entry, rewrites the entry as a password record of the
// same password, so the reversible form leaves the settings file. Returns whether it
// wrote; an unreadable store, an empty entry, a record, a legacy value that `typed` does
// not open, a record that could not be made or a refused write leave the entry as it was.
bool upgradeLegacyEntry(SettingsStore& settings, const QString& typed);
