#include "access/PasswordRecord.h"

#include "core/AppName.h"
#include "core/SettingsStore.h"
#include "core/TextCodec.h"

#include <sodium.h>

namespace {

// libsodium wants one sodium_init before any other call; a function-local static runs it
// once, safely even from two threads. Without it we refuse rather than hash unsafely.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Buffers that held a password are cleared before their memory goes back to the heap.
void wipe(QByteArray& bytes) {
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), size_t(bytes.size()));
}

void wipe(QString& text) {
    if (!text.isEmpty())
        sodium_memzero(text.data(), size_t(text.size()) * sizeof(QChar));
}

// The Windows-1252 bytes of `text`, or nothing when a character has no byte there (the
// codec would have written '?' for it, and '?' would then match a real '?').
std::optional<QByteArray> codePageBytes(const QString& text) {
    QByteArray bytes = TextCodec::encode(text);
    QString back = TextCodec::decode(bytes);
    const bool exact = back == text;
    wipe(back);
    if (!exact) {
        wipe(bytes);
        return std::nullopt;
    }
    return bytes;
}

void applyMask(QByteArray& bytes) {
    for (char& byte : bytes)
        byte = char(static_cast<unsigned char>(byte) ^ legacyMask);
}

bool verifyRecord(const QString& typed, const QString& stored) {
    if (!sodiumReady())
        return false;
    // libsodium reads the record from a buffer of crypto_pwhash_STRBYTES; a record that
    // does not fit, or holds anything but printable ASCII, was not written by us.
    if (size_t(stored.size()) >= crypto_pwhash_STRBYTES)
        return false;
    char record[crypto_pwhash_STRBYTES] = {};
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t ch = stored.at(i).unicode();
        if (ch < 0x20 || ch > 0x7E)
            return false;
        record[i] = char(ch);
    }
    // Records hash the UTF-8 bytes of the password, so any character can be part of it.
    QByteArray bytes = typed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(record, bytes.constData(), (unsigned long long)bytes.size()) == 0;
    wipe(bytes);
    return ok;
}

bool matchesLegacy(const QString& typed, const QString& stored) {
    std::optional<QByteArray> bytes = codePageBytes(stored);
    if (!bytes)
        return false;
    applyMask(*bytes);
    QString plain = TextCodec::decode(*bytes);
    wipe(*bytes);
    const bool ok = plain == typed;
    wipe(plain);
    return ok;
}

} // namespace

bool checkPassword(const QString& typed, const QString& stored) {
    if (stored.isEmpty())
        return typed.isEmpty();
    if (isPasswordRecord(stored))
        return verifyRecord(typed, stored);
    return matchesLegacy(typed, stored);
}

std::optional<QString> makePasswordRecord(const QString& password) {
    if (!sodiumReady())
        return std::nullopt;
    // The UTF-8 bytes of the password, as verifyRecord hashes them.
    QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Argon2id named outright rather than the library default: the prefix is how a record
    // is told apart from a legacy value.
    const int rc = crypto_pwhash_str_alg(out, bytes.constData(), (unsigned long long)bytes.size(),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                         crypto_pwhash_ALG_ARGON2ID13);
    wipe(bytes);
    if (rc != 0)
        return std::nullopt;
    const QString record = QString::fromLatin1(out);
    if (!isPasswordRecord(record))
        return std::nullopt;
    return record;
}

std::optional<QString> makeLegacyValue(const QString& password) {
    std::optional<QByteArray> bytes = codePageBytes(password);
    if (!bytes)
        return std::nullopt;
    applyMask(*bytes);
    QString value = TextCodec::decode(*bytes);
    wipe(*bytes);
    return value;
}

bool isPasswordRecord(const QString& stored) {
    return stored.startsWith(QLatin1StringView(crypto_pwhash_argon2id_STRPREFIX));
}

SettingRead readPasswordEntry(SettingsStore& settings) {
    return settings.read(kAppName, kPasswordSection, kPasswordKey, QString());
}

bool upgradeLegacyEntry(SettingsStore& settings, const QString& typed) {
    const SettingRead read = readPasswordEntry(settings);
    if (read.failed())
        return false;
    const QString& entry = read.value;
    if (entry.isEmpty() || isPasswordRecord(entry) || !checkPassword(typed, entry))
        return false;
    const std::optional<QString> record = makePasswordRecord(typed);
    return record && settings.writeSetting(kAppName, kPasswordSection, kPasswordKey, *record);
}
