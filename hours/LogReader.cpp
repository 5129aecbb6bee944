#include "hours/LogReader.h"

#include "core/LastPunch.h"
#include "core/TextCodec.h"
#include "hours/HoursReport.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr char kHeaderTitle[] = "New Time Clock Record starting...";

bool isBlank(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

// An empty view may carry a null pointer (no date read yet), which memcmp must never get.
bool same(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}

// A short piece of a line decoded on the stack: names and times are a few characters,
// and a million of them should cost no allocation.
class Decoded {
public:
    explicit Decoded(QByteArrayView bytes) {
        if (bytes.size() <= kOnStack) {
            TextCodec::decodeInto(bytes, reinterpret_cast<QChar*>(m_stack));
            m_view = QStringView(m_stack, bytes.size());
        } else {
            m_heap.resize(bytes.size());
            TextCodec::decodeInto(bytes, m_heap.data());
            m_view = m_heap;
        }
    }
    QStringView view() const { return m_view; }

private:
    static constexpr qsizetype kOnStack = 128;
    char16_t m_stack[kOnStack]; // left uninitialised: only the decoded part is read
    QString m_heap;
    QStringView m_view;
};

} // namespace

LogReader::LogReader(HoursReport& report, Skipped skipped, qsizetype blockSize, const QLocale& locale)
    : LogReader(Punches(), std::move(skipped), blockSize, locale) {
    m_report = &report;
}

LogReader::LogReader(Punches punches, Skipped skipped, qsizetype blockSize, const QLocale& locale)
    : m_punches(std::move(punches)), m_onSkipped(std::move(skipped)), m_blockSize(blockSize),
      m_times(PatternReader::punchTimes(locale)), m_dates(PatternReader::punchDates(locale)) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    PatternReader times = PatternReader::punchTimes(english), dates = PatternReader::punchDates(english);
    if (!times.sameAs(m_times))
        m_fallbackTimes.emplace(std::move(times));
    if (!dates.sameAs(m_dates))
        m_fallbackDates.emplace(std::move(dates));
}

std::optional<QTime> LogReader::readTime(QStringView text) const {
    std::optional<QTime> t = m_times.time(text);
    if (!t && m_fallbackTimes)
        t = m_fallbackTimes->time(text);
    return t;
}

std::optional<QDate> LogReader::readDate(QStringView text) const {
    std::optional<QDate> d = m_dates.date(text);
    if (!d && m_fallbackDates)
        d = m_fallbackDates->date(text);
    return d;
}

void LogReader::skip(const QString& why) {
    ++m_skipped;
    if (m_onSkipped)
        m_onSkipped(m_lineNumber, why);
}

void LogReader::line(QByteArrayView bytes) {
    ++m_lineNumber;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (isBlank(bytes))
        return;
    // The same verdict whether the line fitted in one block or not.
    if (bytes.size() > kLongestLine) {
        skip(QStringLiteral("longer than %1 characters").arg(kLongestLine));
        return;
    }
    const std::optional<PunchLineBytes> punch = splitPunchLine(bytes);
    if (!punch) {
        // The console's header: an indent, the title, and a date nobody is paid by.
        QByteArrayView rest = bytes;
        while (rest.startsWith(' '))
            rest = rest.sliced(1);
        if (!rest.startsWith(kHeaderTitle))
            skip(QStringLiteral("not a punch line"));
        return;
    }
    if (!same(punch->dateText, m_dateBytes) || m_date.isNull()) {
        const Decoded dateText(punch->dateText);
        const std::optional<QDate> date = readDate(dateText.view());
        if (!date) {
            skip(QStringLiteral("the date \"%1\" cannot be read").arg(dateText.view()));
            return;
        }
        m_dateBytes = punch->dateText.toByteArray();
        m_date = *date;
    }
    const Decoded timeText(punch->timeText);
    const std::optional<QTime> time = readTime(timeText.view());
    if (!time) {
        skip(QStringLiteral("the time \"%1\" cannot be read").arg(timeText.view()));
        return;
    }
    const Decoded name(punch->name);
    if (m_report)
        m_report->addPunch(name.view(), punch->clockedIn, m_date, *time);
    else
        m_punches(name.view(), punch->clockedIn, m_date, *time);
}

bool LogReader::read(int fd, int* code) {
    QByteArray buffer(m_blockSize, Qt::Uninitialized);
    qsizetype held = 0;    // bytes of a line not yet ended
    bool overlong = false; // inside a line already skipped as too long
    while (true) {
        if (buffer.size() < held + m_blockSize)
            buffer.resize(held + m_blockSize);
        const ssize_t n = ::read(fd, buffer.data() + held, size_t(m_blockSize));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *code = errno;
            return false;
        }
        const bool end = n == 0;
        const qsizetype size = held + n;
        qsizetype begin = 0;
        if (overlong) {
            const void* lf = std::memchr(buffer.constData(), '\n', size_t(size));
            if (!lf) {
                held = 0;
                if (end)
                    return true;
                continue;
            }
            overlong = false;
            begin = static_cast<const char*>(lf) - buffer.constData() + 1;
        }
        // Walk the whole lines of the block as views into it.
        qsizetype complete = size;
        while (complete > begin && buffer.at(complete - 1) != '\n')
            --complete;
        if (end)
            complete = size;
        const char* data = buffer.constData();
        for (qsizetype from = begin; from < complete;) {
            const void* lf = std::memchr(data + from, '\n', size_t(complete - from));
            const qsizetype to = lf ? static_cast<const char*>(lf) - data : complete;
            line(QByteArrayView(data + from, to - from));
            from = to + 1;
        }
        if (end)
            return true;
        held = size - complete;
        // One more for the CR the line may still end in.
        if (held > kLongestLine + 1) {
            // Counted here; the rest of it, up to its line end, is dropped as it comes.
            ++m_lineNumber;
            skip(QStringLiteral("longer than %1 characters").arg(kLongestLine));
            overlong = true;
            held = 0;
        }
        if (held > 0 && complete > 0)
            std::memmove(buffer.data(), buffer.constData() + complete, size_t(held));
    }
}
