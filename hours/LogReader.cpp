#include "hours/LogReader.h"

#include "core/LastPunch.h"
#include "core/TextCodec.h"
#include "hours/HoursReport.h"
#include "hours/PatternReader.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kHeaderTitle[] = "New Time Clock Record starting...";
// " >> Clocked in at  " and " On ->    " with a time and a date of a character each.
constexpr qsizetype kShortestPunchLine = 32;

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

// A piece of a line of at most 16 bytes as two words and its length: the first eight
// bytes and the last eight, overlapping when shorter, which together hold all of them.
// Two loads where a byte loop would cost a step a byte.
struct Key {
    quint64 low = 0, high = 0;
    bool operator==(const Key&) const = default;
};

inline Key keyOf(const char* p, qsizetype n) {
    Key key;
    if (n >= 8) {
        std::memcpy(&key.low, p, 8);
        std::memcpy(&key.high, p + n - 8, 8);
    } else if (n >= 4) {
        quint32 a = 0, b = 0;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        key.low = a;
        key.high = b;
    } else {
        for (qsizetype i = 0; i < n; ++i)
            key.low |= quint64(quint8(p[i])) << (8 * i);
    }
    return key;
}

inline quint64 mix(const Key& key, qsizetype size) {
    return (key.low * 0x9E3779B97F4A7C15ULL) ^ (key.high * 0xC2B2AE3D27D4EB4FULL) ^ quint64(size);
}

quint64 hashOf(QByteArrayView bytes) {
    const char* p = bytes.data();
    qsizetype n = bytes.size();
    quint64 h = quint64(n);
    for (; n > 16; p += 16, n -= 16)
        h = (h ^ mix(keyOf(p, 16), 16)) * 0xFF51AFD7ED558CCDULL;
    h ^= mix(keyOf(p, n), n);
    return h ^ (h >> 29);
}

// A punch line read, waiting for its turn to be paired.
struct ReadPunch {
    quint32 name; // the parser's number for it
    qint32 julian;
    qint32 second;
    bool clockedIn;
};

} // namespace

// A block of whole lines, and what its parser read in it.
struct LogReader::Batch {
    QByteArray bytes;
    qsizetype begin = 0, end = 0; // the whole lines in bytes
    bool overlongAfter = false;   // a line too long to be held follows them
    Parser* parser = nullptr;
    bool parsed = false; // under the pipeline's lock

    qint64 lines = 0;
    std::vector<ReadPunch> punches;
    std::vector<QByteArray> newNames;                // names first met here, in the order numbered
    std::vector<std::pair<qint64, QString>> skipped; // the line within the block, why
};

// Cuts lines up and reads their times, dates and names. One per thread: each keeps its
// own caches and numbers the names it meets, which the delivering thread maps to the
// report's employees.
class LogReader::Parser {
public:
    explicit Parser(const QLocale& locale)
        : m_times(PatternReader::punchTimes(locale)), m_dates(PatternReader::punchDates(locale)) {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        PatternReader times = PatternReader::punchTimes(english), dates = PatternReader::punchDates(english);
        if (!times.sameAs(m_times))
            m_fallbackTimes.emplace(std::move(times));
        if (!dates.sameAs(m_dates))
            m_fallbackDates.emplace(std::move(dates));
        // Made here, on the calling thread, whether or not this parser gets work: so the
        // memory a report takes does not depend on how the blocks fell to the threads.
        m_timeCache.resize(std::size_t(kTimeWays) << kTimeSetBits);
    }

    void parse(Batch& batch) {
        batch.lines = 0;
        batch.punches.clear();
        batch.newNames.clear();
        batch.skipped.clear();
        const char* data = batch.bytes.constData();
        for (qsizetype from = batch.begin; from < batch.end;) {
            const void* lf = std::memchr(data + from, '\n', size_t(batch.end - from));
            const qsizetype to = lf ? static_cast<const char*>(lf) - data : batch.end;
            if (to - from > 1 || (to - from == 1 && data[from] != '\r'))
                line(QByteArrayView(data + from, to - from), batch);
            ++batch.lines;
            from = to + 1;
            // The clock follows every punch line with an empty one: passed over unsearched.
            if (from + 1 < batch.end && data[from] == '\r' && data[from + 1] == '\n') {
                ++batch.lines;
                from += 2;
            }
        }
    }

    // Kept by the delivering thread: the report's employee, or the decoded name, for
    // each number this parser gave.
    std::vector<EmployeeHours*> employees;
    std::vector<QString> names;

private:
    // A time text already read. Sets of four: the times of a day cycle through the
    // cache, and a pair per set would have three of them push each other out.
    struct TimeSlot {
        Key key;
        qint32 size = -1; // -1: empty
        qint32 second = 0;
    };
    static constexpr int kTimeWays = 4;
    static constexpr int kTimeSetBits = 12;
    struct NameSlot {
        quint64 hash = 0;
        Key key;          // a name of at most 16 bytes is told by its key
        qint32 size = -1; // -1: empty
        quint32 number = 0;
        QByteArray bytes;
    };
    bool holds(const NameSlot& slot, QByteArrayView bytes, const Key& key, quint64 hash) const {
        if (slot.size != bytes.size())
            return false;
        return bytes.size() <= 16 ? slot.key == key : slot.hash == hash && same(bytes, slot.bytes);
    }

    void line(QByteArrayView bytes, Batch& out) {
        const qint64 lineNumber = out.lines + 1;
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (isBlank(bytes))
            return;
        // The same verdict whether the line fitted in one block or not.
        if (bytes.size() > kLongestLine) {
            out.skipped.emplace_back(lineNumber, QStringLiteral("longer than %1 characters").arg(kLongestLine));
            return;
        }
        const std::optional<PunchLineBytes> punch = splitPunchLine(bytes);
        if (!punch) {
            // The console's header: an indent, the title, and a date nobody is paid by.
            QByteArrayView rest = bytes;
            while (rest.startsWith(' '))
                rest = rest.sliced(1);
            if (!rest.startsWith(kHeaderTitle))
                out.skipped.emplace_back(lineNumber, QStringLiteral("not a punch line"));
            return;
        }
        // Punches come in order, so most share the date of the one before.
        if (!m_haveDate || !sameDate(punch->dateText)) {
            std::optional<QDate> date = m_dates.date(punch->dateText);
            if (!date && m_fallbackDates)
                date = m_fallbackDates->date(punch->dateText);
            if (!date) {
                out.skipped.emplace_back(
                    lineNumber, QStringLiteral("the date \"%1\" cannot be read").arg(Decoded(punch->dateText).view()));
                return;
            }
            m_dateBytes = punch->dateText.toByteArray();
            m_dateKey = m_dateBytes.size() <= 16 ? keyOf(m_dateBytes.constData(), m_dateBytes.size()) : Key{};
            m_julian = qint32(date->toJulianDay());
            m_haveDate = true;
        }
        const qint32 second = time(punch->timeText);
        if (second < 0) {
            out.skipped.emplace_back(
                lineNumber, QStringLiteral("the time \"%1\" cannot be read").arg(Decoded(punch->timeText).view()));
            return;
        }
        out.punches.push_back({name(punch->name, out), m_julian, second, punch->clockedIn});
    }

    bool sameDate(QByteArrayView bytes) const {
        if (bytes.size() != m_dateBytes.size())
            return false;
        return bytes.size() <= 16 ? keyOf(bytes.data(), bytes.size()) == m_dateKey : same(bytes, m_dateBytes);
    }

    // Seconds since midnight, or -1 when neither form reads it. A punch time repeats
    // from day to day, a day having only so many seconds, so what was read is kept.
    qint32 time(QByteArrayView bytes) {
        TimeSlot* set = nullptr;
        Key key;
        quint64 hash = 0;
        const qint32 size = qint32(bytes.size());
        if (size <= 16) {
            key = keyOf(bytes.data(), size);
            hash = mix(key, size);
            set = &m_timeCache[kTimeWays * std::size_t(hash >> (64 - kTimeSetBits))];
            for (int way = 0; way < kTimeWays; ++way) {
                if (set[way].key == key && set[way].size == size)
                    return set[way].second;
            }
        }
        std::optional<QTime> t = m_times.time(bytes);
        if (!t && m_fallbackTimes)
            t = m_fallbackTimes->time(bytes);
        if (!t)
            return -1;
        const qint32 second = t->msecsSinceStartOfDay() / 1000;
        if (set) {
            // A free way, else one the hash picks.
            int way = 0;
            while (way < kTimeWays && set[way].size >= 0)
                ++way;
            set[way < kTimeWays ? way : int(hash & (kTimeWays - 1))] = TimeSlot{key, size, second};
        }
        return second;
    }

    // The parser's number for a name, found by its bytes: each is decoded once, on the
    // delivering thread. Runs of one name are common: a person punching in and out.
    quint32 name(QByteArrayView bytes, Batch& out) {
        const bool shortName = bytes.size() <= 16;
        const Key key = shortName ? keyOf(bytes.data(), bytes.size()) : Key{};
        const quint64 hash = shortName ? mix(key, bytes.size()) : hashOf(bytes);
        if (m_last && holds(*m_last, bytes, key, hash))
            return m_last->number;
        if (m_names.empty())
            m_names.resize(64);
        const std::size_t mask = m_names.size() - 1;
        std::size_t at = std::size_t(hash >> 32) & mask;
        for (; m_names[at].size >= 0; at = (at + 1) & mask) {
            if (holds(m_names[at], bytes, key, hash)) {
                m_last = &m_names[at];
                return m_last->number;
            }
        }
        const quint32 number = quint32(m_nameCount++);
        m_names[at] = NameSlot{hash, key, qint32(bytes.size()), number, bytes.toByteArray()};
        out.newNames.push_back(m_names[at].bytes);
        m_last = &m_names[at];
        // Kept at most half full, so a search ends soon at a free slot.
        if (m_nameCount * 2 > m_names.size()) {
            std::vector<NameSlot> old(m_names.size() * 2);
            old.swap(m_names);
            const std::size_t grown = m_names.size() - 1;
            for (NameSlot& slot : old) {
                if (slot.size < 0)
                    continue;
                std::size_t to = std::size_t(slot.hash >> 32) & grown;
                while (m_names[to].size >= 0)
                    to = (to + 1) & grown;
                m_names[to] = std::move(slot);
            }
            m_last = nullptr;
        }
        return number;
    }

    PatternReader m_times;
    PatternReader m_dates;
    // Null where they would read what the locale's own do.
    std::optional<PatternReader> m_fallbackTimes;
    std::optional<PatternReader> m_fallbackDates;
    QByteArray m_dateBytes;
    Key m_dateKey;
    qint32 m_julian = 0;
    bool m_haveDate = false;
    std::vector<TimeSlot> m_timeCache; // sets of kTimeWays
    std::vector<NameSlot> m_names;     // open addressing, a power of two in size
    std::size_t m_nameCount = 0;
    const NameSlot* m_last = nullptr;
};

LogReader::LogReader(HoursReport& report, Skipped skipped, qsizetype blockSize, const QLocale& locale)
    : LogReader(Punches(), std::move(skipped), blockSize, locale) {
    m_report = &report;
}

LogReader::LogReader(Punches punches, Skipped skipped, qsizetype blockSize, const QLocale& locale)
    : m_punches(std::move(punches)), m_onSkipped(std::move(skipped)), m_blockSize(blockSize), m_locale(locale) {}

void LogReader::skip(qint64 lineNumber, const QString& why) {
    ++m_skipped;
    if (m_onSkipped)
        m_onSkipped(lineNumber, why);
}

void LogReader::deliver(Batch& batch, Parser& parser) {
    for (const QByteArray& name : batch.newNames) {
        const QString text = TextCodec::decode(name);
        if (m_report)
            parser.employees.push_back(&m_report->employeeNamed(text));
        else
            parser.names.push_back(text);
    }
    if (m_report) {
        EmployeeHours* const* employees = parser.employees.data();
        for (const ReadPunch& p : batch.punches)
            m_report->addPunch(*employees[p.name], p.clockedIn, p.julian, p.second);
    } else {
        for (const ReadPunch& p : batch.punches)
            m_punches(parser.names[p.name], p.clockedIn, QDate::fromJulianDay(p.julian),
                      QTime::fromMSecsSinceStartOfDay(p.second * 1000));
    }
    for (const auto& [line, why] : batch.skipped)
        skip(m_lineNumber + line, why);
    m_lineNumber += batch.lines;
    if (batch.overlongAfter) {
        // Counted here; the rest of it, up to its line end, is dropped as it comes.
        ++m_lineNumber;
        skip(m_lineNumber, QStringLiteral("longer than %1 characters").arg(kLongestLine));
    }
}

bool LogReader::read(int fd, int* code) {
    QByteArray carry;      // the start of a line not yet ended
    bool overlong = false; // inside a line already skipped as too long
    bool ended = false;
    int error = 0;
    // One read(2) into `batch`, after the start of a line the last one left unended;
    // false with `error` when it failed. Whole lines only, but the last of the log.
    const auto fill = [&](Batch& batch) {
        batch.overlongAfter = false;
        batch.parsed = false;
        batch.begin = batch.end = 0;
        const qsizetype held = carry.size();
        if (batch.bytes.size() < held + m_blockSize)
            batch.bytes.resize(held + m_blockSize);
        char* data = batch.bytes.data();
        if (held > 0)
            std::memcpy(data, carry.constData(), size_t(held));
        ssize_t n = 0;
        do
            n = ::read(fd, data + held, size_t(m_blockSize));
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            error = errno;
            return false;
        }
        ended = n == 0;
        const qsizetype size = held + n;
        carry.clear();
        qsizetype begin = 0;
        if (overlong) {
            const void* lf = std::memchr(data, '\n', size_t(size));
            if (!lf)
                return true; // more of the line skipped: nothing to read here
            overlong = false;
            begin = static_cast<const char*>(lf) - data + 1;
        }
        qsizetype complete = size;
        if (!ended) {
            while (complete > begin && data[complete - 1] != '\n')
                --complete;
            // One more for the CR the line may still end in.
            if (size - complete > kLongestLine + 1) {
                batch.overlongAfter = true;
                overlong = true;
            } else {
                carry.append(data + complete, size - complete);
            }
        }
        batch.begin = begin;
        batch.end = complete;
        return true;
    };

    int workers = m_workers;
    if (workers < 0) {
        // A short log is read before threads would have started; past a few workers
        // the pairing on this thread is what the rest waits for.
        struct stat info {};
        const bool longLog = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 4 * m_blockSize;
        const int cores = int(std::thread::hardware_concurrency());
        workers = longLog && cores > 1 ? std::clamp(cores - 2, 1, 4) : 0;
    }

    // With workers: one thread reads the blocks, the workers cut them up, and this one
    // delivers them in the log's order. A bounded number of blocks is in flight.
    std::mutex mutex;
    std::condition_variable work, ready, room;
    std::deque<Batch*> queue; // read, not yet taken by a worker
    std::deque<Batch*> order; // read, not yet delivered, in the log's order
    std::deque<Batch*> spare; // taken in turn, so every block's memory is in use on any log of a few blocks
    bool closing = false, readAll = false, failed = false;
    std::vector<std::unique_ptr<Parser>> parsers;
    std::vector<std::unique_ptr<Batch>> batches;
    std::vector<std::thread> threads;
    // Every way out, a throw from the report included, ends the threads first.
    const auto stop = [&] {
        {
            const std::lock_guard lock(mutex);
            closing = true;
        }
        work.notify_all();
        room.notify_all();
        for (std::thread& t : threads)
            t.join();
        threads.clear();
    };
    struct Stop {
        const decltype(stop)& run;
        ~Stop() { run(); }
    } stopAtEnd{stop};

    const auto parseLoop = [&](Parser& parser) {
        while (true) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex);
                work.wait(lock, [&] { return closing || !queue.empty(); });
                if (closing)
                    return;
                batch = queue.front();
                queue.pop_front();
            }
            batch->parser = &parser;
            parser.parse(*batch);
            bool next = false;
            {
                const std::lock_guard lock(mutex);
                batch->parsed = true;
                next = order.front() == batch; // the one waited for
            }
            if (next)
                ready.notify_one();
        }
    };
    const auto readLoop = [&] {
        while (true) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex);
                room.wait(lock, [&] { return closing || !spare.empty(); });
                if (closing)
                    return;
                batch = spare.front();
                spare.pop_front();
            }
            const bool ok = fill(*batch);
            {
                const std::lock_guard lock(mutex);
                if (ok) {
                    queue.push_back(batch);
                    order.push_back(batch);
                } else {
                    failed = true;
                    spare.push_front(batch);
                }
                readAll = !ok || ended;
            }
            work.notify_one();
            if (!ok || ended) {
                ready.notify_one();
                return;
            }
        }
    };
    try {
        for (int i = 0; i < workers; ++i) {
            parsers.push_back(std::make_unique<Parser>(m_locale));
            threads.emplace_back(parseLoop, std::ref(*parsers.back()));
        }
        if (workers > 0) {
            for (int i = 0; i < 2 * workers + 2; ++i) {
                batches.push_back(std::make_unique<Batch>());
                // Room for every punch a block can hold, never grown on a worker.
                batches.back()->punches.reserve(std::size_t(m_blockSize / kShortestPunchLine + 1));
                spare.push_back(batches.back().get());
            }
            threads.emplace_back(readLoop);
        }
    } catch (const std::system_error&) {
        // No threads to be had: all of it on this one.
        stop();
        workers = 0;
    }

    if (workers == 0) {
        Parser parser(m_locale);
        Batch batch;
        while (!ended) {
            if (!fill(batch)) {
                *code = error;
                return false;
            }
            parser.parse(batch);
            deliver(batch, parser);
        }
        return true;
    }
    while (true) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return (!order.empty() && order.front()->parsed) || (readAll && order.empty()); });
            if (order.empty())
                break;
            batch = order.front();
            order.pop_front();
        }
        deliver(*batch, *batch->parser);
        {
            const std::lock_guard lock(mutex);
            spare.push_back(batch);
        }
        room.notify_one();
    }
    stop();
    if (failed) {
        *code = error;
        return false;
    }
    return true;
}
