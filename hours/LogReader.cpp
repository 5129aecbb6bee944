#include "hours/LogReader.h"

#include "core/LastPunch.h"
#include "core/TextCodec.h"
#include "hours/HoursReport.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString kHeaderTitle = QStringLiteral("New Time Clock Record starting...");

bool isBlank(QStringView text) {
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

} // namespace

LogReader::LogReader(HoursReport& report, Skipped skipped, qsizetype blockSize)
    : m_report(report), m_onSkipped(std::move(skipped)), m_blockSize(blockSize), m_times(PatternReader::punchTimes()),
      m_dates(PatternReader::punchDates()) {}

void LogReader::skip(const QString& why) {
    ++m_skipped;
    if (m_onSkipped)
        m_onSkipped(m_lineNumber, why);
}

void LogReader::line(QStringView text) {
    ++m_lineNumber;
    if (text.endsWith(u'\r'))
        text.chop(1);
    if (isBlank(text))
        return;
    // The same verdict whether the line fitted in one block or not.
    if (text.size() > kLongestLine) {
        skip(QStringLiteral("longer than %1 characters").arg(kLongestLine));
        return;
    }
    const std::optional<PunchLineParts> punch = splitPunchLine(text);
    if (!punch) {
        // The console's header: an indent, the title, and a date nobody is paid by.
        QStringView rest = text;
        while (rest.startsWith(u' '))
            rest = rest.mid(1);
        if (!rest.startsWith(kHeaderTitle))
            skip(QStringLiteral("not a punch line"));
        return;
    }
    if (punch->dateText != m_dateText || m_date.isNull()) {
        const std::optional<QDate> date = m_dates.date(punch->dateText);
        if (!date) {
            skip(QStringLiteral("the date \"%1\" cannot be read").arg(punch->dateText));
            return;
        }
        m_dateText = punch->dateText.toString();
        m_date = *date;
    }
    const std::optional<QTime> time = m_times.time(punch->timeText);
    if (!time) {
        skip(QStringLiteral("the time \"%1\" cannot be read").arg(punch->timeText));
        return;
    }
    m_report.addPunch(punch->name, punch->clockedIn, m_date, *time);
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
        // Decode the whole lines of the block in one go, then walk them as views.
        qsizetype complete = size;
        while (complete > begin && buffer.at(complete - 1) != '\n')
            --complete;
        if (end)
            complete = size;
        if (complete > begin) {
            const QString text =
                TextCodec::decode(QByteArray::fromRawData(buffer.constData() + begin, complete - begin));
            const QStringView all(text);
            qsizetype from = 0;
            while (from < all.size()) {
                qsizetype lf = all.indexOf(QChar(u'\n'), from);
                if (lf < 0)
                    lf = all.size();
                line(all.mid(from, lf - from));
                from = lf + 1;
            }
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
