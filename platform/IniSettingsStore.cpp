// The INI file is parsed and written by SimpleIni (Debian's libsimpleini-dev): it is
// kept in Debian, its CSimpleIniA finds section and key names in any case (ASCII; the
// CSimpleIniCaseA variant is the one that tells case apart), it keeps the entries in the
// order they were loaded and writes back comments, and it holds nothing between calls,
// so there is no per-process cache to go stale after a failed write. Its code is compiled
// here from the header (SI_IMPLEMENTATION, no character conversion), so neither Debian's
// libsimpleini.so nor the ICU libraries it pulls in are linked or needed at run time.
//
// What the file means is decided here, around SimpleIni:
// - Values are QSettings' INI text, both ways (escapes, quotes, "@" prefixes), since the
//   files of earlier versions were written by QSettings.
// - A line SimpleIni cannot read (no '=', an empty name, an unclosed '[', a control
//   byte) or would rewrite (a comment) is kept byte for byte at its place: it goes
//   through SimpleIni as a placeholder entry and is put back on the way out.
// - "Not INI text" means the file holds a NUL byte: SimpleIni's reader stops there, so
//   everything after it, the password entry included, would be lost silently. Any other
//   bytes are readable text.
#include "platform/IniSettingsStore.h"

#include "core/RegularFile.h"
#include "core/WholeFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kOrganisation = QStringLiteral("Quorvel");
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
// No line of a file we load can begin with a control byte (such a line is kept whole),
// so no real name equals a placeholder.
const QByteArray kKeptMark = QByteArrayLiteral("\x01kept-");

QString reasonFor(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Why `path` could not be opened.
QString openFailure(const QString& path, int code) {
    struct stat info {};
    if (code == EINVAL || (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)))
        return QStringLiteral("it is not a regular file");
    return reasonFor(code);
}

int lock(int fd, int operation) {
    while (::flock(fd, operation) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// The file behind `fd`, refused when it is too large or not INI text.
QString readOpenFile(int fd, QByteArray* bytes) {
    const QString tooLarge = QStringLiteral("it is larger than 1 MiB");
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return reasonFor(errno);
    if (info.st_size > IniSettingsStore::kMaxFileSize)
        return tooLarge;
    // One byte more than allowed tells a file that grew meanwhile.
    bytes->resize(qsizetype(info.st_size) + 1);
    qsizetype done = 0;
    while (done < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + done, size_t(bytes->size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return reasonFor(errno);
        if (n == 0)
            break;
        done += n;
        if (done > IniSettingsStore::kMaxFileSize)
            return tooLarge;
        if (done == bytes->size())
            bytes->resize(qMin(bytes->size() * 2, IniSettingsStore::kMaxFileSize + 1));
    }
    bytes->resize(done);
    if (bytes->contains('\0'))
        return QStringLiteral("it is not INI text (it holds NUL bytes)");
    return {};
}

// --- QSettings' value text -----------------------------------------------------------

bool isHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A string value as QSettings writes it (variantToString, then iniEscapedString).
QByteArray escapedValue(const QString& value) {
    QString text = value;
    if (text.contains(QChar::Null))
        text = QStringLiteral("@String(") + text + QLatin1Char(')');
    else if (text.startsWith(u'@'))
        text.prepend(u'@');

    QByteArray result;
    result.reserve(text.size() + 8);
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    qsizetype runStart = 0; // characters written as UTF-8, not escaped yet
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            result += QStringView(text).sliced(runStart, end - runStart).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        QByteArray escape;
        if (escapeNextIfDigit && isHexDigit(ch)) {
            // A digit after "\x1" or "\0" would be read as part of that escape.
            escape = "\\x" + QByteArray::number(uint(ch), 16);
        } else {
            escapeNextIfDigit = false;
            switch (ch) {
            case '\0':
                escape = "\\0";
                escapeNextIfDigit = true;
                break;
            case '\a':
                escape = "\\a";
                break;
            case '\b':
                escape = "\\b";
                break;
            case '\f':
                escape = "\\f";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\t':
                escape = "\\t";
                break;
            case '\v':
                escape = "\\v";
                break;
            case '"':
                escape = "\\\"";
                break;
            case '\\':
                escape = "\\\\";
                break;
            default:
                if (ch <= 0x1F) {
                    escape = "\\x" + QByteArray::number(uint(ch), 16);
                    escapeNextIfDigit = true;
                }
            }
        }
        if (escape.isEmpty())
            continue;
        flush(i);
        result += escape;
        runStart = i + 1;
    }
    flush(text.size());
    if (needsQuotes || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

// The part of a value QSettings reads: an unquoted ';' starts a comment.
QByteArrayView withoutComment(QByteArrayView raw) {
    bool inQuotes = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char ch = raw.at(i);
        if (ch == '\\')
            ++i;
        else if (ch == '"')
            inQuotes = !inQuotes;
        else if (ch == ';' && !inQuotes)
            return raw.first(i);
    }
    return raw;
}

// QSettings' iniUnescapedStringList, for one value: its text, and whether an unquoted
// comma made QSettings take it for a list.
bool unescapeValue(QByteArrayView str, QString* text) {
    static const char escapeCodes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                          {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QString& result = *text;
    result.clear();
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype i = 0;
    const qsizetype size = str.size();
    const auto skipSpaces = [&] {
        while (i < size && (str.at(i) == ' ' || str.at(i) == '\t'))
            ++i;
    };
    const auto chopSpaces = [&](qsizetype limit) {
        while (result.size() > limit && (result.back() == u' ' || result.back() == u'\t'))
            result.chop(1);
    };

    skipSpaces();
    qsizetype chopLimit = result.size();
    while (i < size) {
        char ch = str.at(i);
        if (ch == '\\') {
            if (++i >= size)
                return isList; // a lone backslash ends the value where it stands
            ch = str.at(i++);
            bool known = false;
            for (const auto& code : escapeCodes) {
                if (ch == code[0]) {
                    result += QLatin1Char(code[1]);
                    known = true;
                    break;
                }
            }
            if (!known && (ch == 'x' || (ch >= '0' && ch <= '7'))) {
                const bool hex = ch == 'x';
                if (hex && i >= size)
                    return isList;
                if (!hex || isHexDigit(uchar(str.at(i)))) {
                    char16_t value = hex ? 0 : char16_t(ch - '0');
                    for (; i < size; ++i) {
                        char digit = str.at(i);
                        if (hex && isHexDigit(uchar(digit)))
                            value = char16_t((value << 4) + (digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10));
                        else if (!hex && digit >= '0' && digit <= '7')
                            value = char16_t((value << 3) + (digit - '0'));
                        else
                            break;
                    }
                    result += QChar(value);
                    if (i >= size)
                        return isList;
                }
            }
            // Other escaped characters (a line end among them) are dropped.
            chopLimit = result.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = result.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopSpaces(chopLimit);
            isList = true;
            result.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = result.size();
        } else {
            qsizetype j = i + 1;
            while (j < size && str.at(j) != '\\' && str.at(j) != '"' && str.at(j) != ',')
                ++j;
            result += QString::fromUtf8(str.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        chopSpaces(chopLimit);
    return isList;
}

// A value's text as the QSettings-based store read it: QSettings' reading, or the text
// as it stands in the file where QSettings would see a list (a comma typed by hand).
// "@Invalid()" is no value at all.
std::optional<QString> valueFromFile(QByteArrayView raw) {
    QString text;
    if (unescapeValue(withoutComment(raw), &text))
        return QString::fromUtf8(raw);
    if (text.startsWith(u'@')) {
        if (text.endsWith(u')')) {
            if (text.startsWith(QLatin1String("@ByteArray(")))
                return QString::fromUtf8(QStringView(text).sliced(11).chopped(1).toLatin1());
            if (text.startsWith(QLatin1String("@String(")))
                return QStringView(text).sliced(8).chopped(1).toString();
            if (text == QLatin1String("@Invalid()"))
                return std::nullopt;
        }
        if (text.startsWith(QLatin1String("@@")))
            return text.sliced(1);
    }
    return text;
}

// --- the file as SimpleIni sees it ---------------------------------------------------

enum class LineKind { Plain, Kept, KeptSection };

LineKind kindOf(QByteArrayView line) {
    for (const char c : line) {
        if (uchar(c) < 0x20 && c != '\t')
            return LineKind::Kept;
    }
    qsizetype start = 0;
    while (start < line.size() && (line.at(start) == ' ' || line.at(start) == '\t'))
        ++start;
    const QByteArrayView text = line.sliced(start);
    if (text.isEmpty())
        return LineKind::Plain;
    if (text.front() == ';' || text.front() == '#')
        return LineKind::Kept;
    if (text.front() == '[') {
        const qsizetype close = text.indexOf(']');
        if (close < 0)
            return LineKind::Kept;
        // "[]" would join the entries before the first section; it stays a section.
        return text.sliced(1, close - 1).trimmed().isEmpty() ? LineKind::KeptSection : LineKind::Plain;
    }
    return text.indexOf('=') > 0 ? LineKind::Plain : LineKind::Kept;
}

class IniDocument {
public:
    IniDocument() : m_ini(false, false, false) { m_ini.SetSpaces(false); }

    bool load(const QByteArray& bytes) {
        QByteArrayView data(bytes);
        if (data.startsWith(kUtf8Bom)) {
            m_bom = true;
            data = data.sliced(kUtf8Bom.size());
        }
        std::string prepared;
        prepared.reserve(size_t(data.size()) + 64);
        qsizetype start = 0;
        while (start < data.size()) {
            qsizetype end = data.indexOf('\n', start);
            if (end < 0)
                end = data.size();
            QByteArrayView line = data.sliced(start, end - start);
            if (line.endsWith('\r'))
                line.chop(1);
            start = end + 1;
            const LineKind kind = kindOf(line);
            if (kind == LineKind::Plain) {
                prepared.append(line.data(), size_t(line.size()));
            } else {
                const QByteArray mark = kKeptMark + QByteArray::number(m_kept.size());
                prepared += kind == LineKind::Kept ? (mark + '=').toStdString() : ('[' + mark + ']').toStdString();
                m_kept.append(line.toByteArray());
            }
            prepared += '\n';
        }
        return m_ini.LoadData(prepared.data(), prepared.size()) >= 0;
    }

    const char* value(const QString& section, const QString& key) const {
        return m_ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    }

    // A name not in the file yet is written in lower case, as the earlier store did; one
    // that is keeps its spelling.
    bool set(const QString& section, const QString& key, const QByteArray& value) {
        return m_ini.SetValue(section.toLower().toUtf8().constData(), key.toLower().toUtf8().constData(),
                              value.constData()) >= 0;
    }

    bool save(QByteArray* bytes) const {
        std::string saved;
        if (m_ini.Save(saved, false) < 0)
            return false;
        bytes->clear();
        bytes->reserve(qsizetype(saved.size()) + 64);
        if (m_bom)
            *bytes += kUtf8Bom;
        const QByteArrayView out(saved.data(), qsizetype(saved.size()));
        qsizetype start = 0;
        bool blank = false;
        while (start < out.size()) {
            qsizetype end = out.indexOf('\n', start);
            if (end < 0)
                end = out.size();
            const QByteArrayView line = out.sliced(start, end - start);
            start = end + 1;
            // SimpleIni puts two blank lines before a section; QSettings put one. (Every
            // blank line here is SimpleIni's: it drops those of the file it loaded.)
            if (line.isEmpty() && blank)
                continue;
            blank = line.isEmpty();
            *bytes += keptLine(line).value_or(line.toByteArray());
            *bytes += '\n';
        }
        return true;
    }

private:
    std::optional<QByteArray> keptLine(QByteArrayView line) const {
        const bool section = line.startsWith('[');
        if (!line.sliced(section ? 1 : 0).startsWith(kKeptMark))
            return std::nullopt;
        const QByteArrayView number = line.sliced((section ? 1 : 0) + kKeptMark.size()).chopped(1);
        bool ok = false;
        const qsizetype n = number.toLongLong(&ok);
        if (!ok || n < 0 || n >= m_kept.size())
            return std::nullopt;
        return m_kept.at(n);
    }

    CSimpleIniA m_ini;
    QList<QByteArray> m_kept;
    bool m_bom = false;
};

// Makes `folder` and its missing parents, private.
int makeFolder(const QByteArray& folder) {
    if (::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST)
        return 0;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash <= 0)
        return ENOENT;
    if (const int code = makeFolder(folder.left(slash)))
        return code;
    return ::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

bool sameInode(int fd, const QString& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool absent(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT;
}

} // namespace

// Where QSettings kept a user's INI file, so the files of earlier versions are found.
QString IniSettingsStore::fileName(const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kOrganisation +
           QLatin1Char('/') + application + QStringLiteral(".ini");
}

QString IniSettingsStore::location(const QString& application) const {
    return fileName(application);
}

SettingRead IniSettingsStore::read(const QString& application, const QString& section, const QString& key,
                                   const QString& defaultValue) {
    const QString path = fileName(application);
    const int fd = RegularFile::open(path, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT) // no file (or no folder) yet: nothing is set
            return {defaultValue, {}};
        return {defaultValue, openFailure(path, errno)};
    }
    QByteArray bytes;
    QString error;
    if (const int code = lock(fd, LOCK_SH))
        error = reasonFor(code);
    else
        error = readOpenFile(fd, &bytes);
    ::close(fd);
    if (!error.isEmpty())
        return {defaultValue, error};

    IniDocument document;
    if (!document.load(bytes))
        return {defaultValue, reasonFor(ENOMEM)};
    const char* raw = document.value(section, key);
    if (!raw)
        return {defaultValue, {}};
    return {valueFromFile(QByteArrayView(raw)).value_or(defaultValue), {}};
}

bool IniSettingsStore::writeSettings(const QString& application, const QString& section, const Entries& entries,
                                     QString* error) {
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString path = fileName(application);
    const QByteArray folder = QFile::encodeName(path.left(path.lastIndexOf(u'/')));

    // The lock is on the file itself, or on its folder while there is no file. Another
    // writer may replace the file between our open and our lock: then we hold the lock
    // of a file no one reads any more, and start again on the new one. Each new start
    // means another write was done, but a busy writer can win many times in a row, so
    // only time bounds the attempts.
    const QDeadlineTimer patience(10000);
    while (!patience.hasExpired()) {
        bool exists = true;
        int fd = RegularFile::open(path, O_RDONLY);
        if (fd < 0) {
            if (errno != ENOENT)
                return fail(openFailure(path, errno));
            exists = false;
            if (const int code = makeFolder(folder))
                return fail(reasonFor(code));
            fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                return fail(reasonFor(errno));
        }
        const auto release = qScopeGuard([fd] { ::close(fd); });
        if (const int code = lock(fd, LOCK_EX))
            return fail(reasonFor(code));
        if (exists ? !sameInode(fd, path) : !absent(path))
            continue;

        // A file we cannot read is never replaced: what it holds would be lost.
        QByteArray bytes;
        if (exists) {
            const QString unreadable = readOpenFile(fd, &bytes);
            if (!unreadable.isEmpty())
                return fail(unreadable);
        }
        IniDocument document;
        if (!document.load(bytes))
            return fail(reasonFor(ENOMEM));
        for (const auto& [key, value] : entries) {
            if (!document.set(section, key, escapedValue(value)))
                return fail(reasonFor(ENOMEM));
        }
        if (!document.save(&bytes))
            return fail(reasonFor(ENOMEM));
        // All entries in one rewrite; the file holds the password record, so it is made
        // private again whatever someone widened it to.
        QString why;
        if (!WholeFile::write(path, bytes, &why, WholeFile::Access::Private))
            return fail(why);
        return true;
    }
    return fail(QStringLiteral("other programs kept replacing it for 10 seconds; try again"));
}
