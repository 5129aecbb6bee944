// quorvel-hours over a long log against two floors measured in the same run, and the
// memory it holds. Run by hand: build/bench/hours_bench [RUNS [PROGRAM]]; PROGRAM
// measures another build of quorvel-hours (an older one, say) against the same logs.
//
// Two logs are made with the clock's own punch line and code page: 100,000 and 1,000,000
// punch lines, each after a blank line, over the same 20 employees and 250 days, so the
// report holds the same totals for both; only the number of shifts a day differs. Every
// shift is whole and the punches are in order, so the report must exit 0 and its grand
// total is known: the bench refuses to report otherwise. The floors: a bare read-and-split
// of the file (hours_bench_bare), and the short mawk script a clerk would write for the
// same daily totals (hours_daily.awk), whose totals must equal the report's day by day.
// A third log of one shift a day for 1,000 employees over the same 250 days gives 250,000
// employee-days: what the report holds for each is its memory above the first log's, over
// the 245,000 days more. Every program runs under hours_bench_run, which reports the
// program's own time and max RSS (see there why).
#include "core/DateTimeText.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"
#include "tests/support/CsvRows.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kEmployees = 20;
constexpr int kDays = 250;
constexpr int kDayStart = 6 * 3600;
constexpr int kDayLength = 16 * 3600;

const char* const kNames[kEmployees] = {"Ann Archer", "Bob Brown",  "Cat Chen",  "Dan Díaz",  "Eve Evans",
                                        "Fay Ford",   "Gus Grün",   "Hal Hart",  "Ida Ibsen", "Jo Jämsä",
                                        "Kim Kwon",   "Lou Lowe",   "Max Muñoz", "Ned Nash",  "Ola Öberg",
                                        "Pat Price",  "Quinn >> Q", "Ray Rossi", "Sue Šimek", "Tom Tate"};

struct Log {
    QString path;
    qint64 punches = 0;
    qint64 expectedSeconds = 0;
    QHash<QString, QDate> dates; // as written, for reading the script's totals back
};

QString nameOf(int e) {
    return e < kEmployees ? QString::fromUtf8(kNames[e])
                          : QStringLiteral("Employee %1").arg(e, 4, 10, QLatin1Char('0'));
}

// Shifts a day per employee so that the log holds `punches` punch lines.
Log makeLog(const QString& path, qint64 punches, int employees = kEmployees) {
    const int shifts = int(punches / 2 / (employees * kDays));
    const int slot = kDayLength / shifts;
    const int length = slot * 4 / 5; // every employee clocks in and out within the slot
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QByteArray chunk;
    const auto entry = [&](const QString& line) {
        chunk += TextCodec::encode(line);
        chunk += "\r\n\r\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    };
    entry(QStringLiteral("                          New Time Clock Record starting...  1/1/24"));
    Log log{path, 0, 0, {}};
    const QDate first(2024, 1, 1);
    for (int d = 0; d < kDays; ++d) {
        const QString dateText = shortDateText(first.addDays(d));
        log.dates.insert(dateText, first.addDays(d));
        for (int s = 0; s < shifts; ++s) {
            const int start = kDayStart + s * slot;
            for (int in = 1; in >= 0; --in) {
                for (int e = 0; e < employees; ++e) {
                    const QTime at = QTime(0, 0).addSecs(start + e + (in ? 0 : length));
                    entry(punchLineText(nameOf(e), in, longTimeText(at), dateText));
                    ++log.punches;
                }
            }
            log.expectedSeconds += qint64(employees) * length;
        }
    }
    file.write(chunk);
    file.close();
    return log;
}

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
    QByteArray out;
};

QString runner;  // hours_bench_run
QString workDir; // for its files

// The program under hours_bench_run, its output in a file, kept when asked.
Run run(const QStringList& command, bool keepOutput = false) {
    const QString outPath = workDir + QStringLiteral("/out.txt");
    const QString resultPath = workDir + QStringLiteral("/result.txt");
    std::vector<QByteArray> args{QFile::encodeName(runner), QFile::encodeName(resultPath), QFile::encodeName(outPath)};
    for (const QString& a : command)
        args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Run r;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return r;
    int status = 0;
    waitpid(pid, &status, 0);
    QFile result(resultPath);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !result.open(QIODevice::ReadOnly))
        return r;
    const QList<QByteArray> fields = result.readAll().simplified().split(' ');
    if (fields.size() != 3)
        return r;
    r.status = fields[0].toInt();
    r.seconds = fields[1].toDouble();
    r.maxRssKb = fields[2].toLong();
    QFile out(outPath);
    if (keepOutput && out.open(QIODevice::ReadOnly))
        r.out = out.readAll();
    return r;
}

// Seconds per employee and day.
using DailyTotals = QMap<std::pair<QString, QDate>, qint64>;

qint64 secondsOf(const QString& hours) {
    const QStringList parts = hours.split(u':');
    return parts.size() == 3 ? parts[0].toLongLong() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : -1;
}

// The report's day rows (--csv): RFC 4180, a byte-order mark, a header naming the columns.
DailyTotals fromCsv(const QByteArray& bytes) {
    const QList<QStringList> rows = csvRows(bytes);
    DailyTotals totals;
    if (rows.isEmpty())
        return totals;
    const qsizetype name = rows[0].indexOf(QStringLiteral("Employee")), date = rows[0].indexOf(QStringLiteral("Date")),
                    hours = rows[0].indexOf(QStringLiteral("Exact hours"));
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList& f = rows[r];
        if (name < 0 || date < 0 || hours < 0 || f.size() <= std::max({name, date, hours}))
            return {};
        const qint64 seconds = secondsOf(f[hours]);
        if (seconds != 0)
            totals[{f[name], QDate::fromString(f[date], Qt::ISODate)}] += seconds;
    }
    return totals;
}

// The script's lines: name, the date as the log writes it, seconds; in the log's code page.
DailyTotals fromScript(const QByteArray& bytes, const Log& log) {
    DailyTotals totals;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 3)
            return {};
        const qint64 seconds = f[2].toLongLong();
        if (seconds != 0)
            totals[{TextCodec::decode(f[0]), log.dates.value(QString::fromLatin1(f[1]))}] += seconds;
    }
    return totals;
}

struct Figures {
    double median = 0, min = 0, max = 0;
    long rssKb = 0, rssMin = 0, rssMax = 0; // the median, the least and the most
};

Figures figures(const std::vector<Run>& runs) {
    std::vector<double> t;
    std::vector<long> rss;
    for (const Run& r : runs) {
        t.push_back(r.seconds);
        rss.push_back(r.maxRssKb);
    }
    std::sort(t.begin(), t.end());
    std::sort(rss.begin(), rss.end());
    Figures f;
    f.median = t[t.size() / 2];
    f.min = t.front();
    f.max = t.back();
    f.rssKb = rss[rss.size() / 2];
    f.rssMin = rss.front();
    f.rssMax = rss.back();
    return f;
}

void print(const char* what, const Figures& f) {
    std::printf("  %-20s median %7.1f ms  (min %7.1f, max %7.1f)  max RSS %6ld kB (%ld..%ld)\n", what, f.median * 1e3,
                f.min * 1e3, f.max * 1e3, f.rssKb, f.rssMin, f.rssMax);
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The report reads the log under C, whose fallback is the same English renderings;
    // and mawk reads bytes.
    setenv("LC_ALL", "C", 1);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    workDir = dir.path();
    runner = QStringLiteral(HOURS_BENCH_RUN);
    const QString hours = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUORVEL_HOURS);
    const QString bare = QStringLiteral(HOURS_BENCH_BARE);
    const QString mawk = QStringLiteral(MAWK);
    const QString script = QStringLiteral(HOURS_DAILY_AWK);
    if (!QFileInfo(mawk).isExecutable()) {
        std::printf("mawk (%s) cannot be run; install it (apt-get install mawk)\n", qPrintable(mawk));
        return 2;
    }

    bool ok = true;
    long reportRss[2] = {0, 0};
    const qint64 sizes[2] = {100000, 1000000};
    for (int i = 0; i < 2; ++i) {
        const Log log = makeLog(dir.filePath(QStringLiteral("time%1.dat").arg(i)), sizes[i]);
        const qint64 bytes = QFile(log.path).size();
        std::printf("log of %lld punch lines, %.1f MB\n", log.punches, double(bytes) / 1e6);

        // The script must give the report's daily totals, or the comparison means nothing.
        const QString csv = dir.filePath(QStringLiteral("days.csv"));
        const Run days = run({hours, QStringLiteral("--csv"), csv, log.path});
        QFile csvFile(csv);
        const DailyTotals reported =
            days.status == 0 && csvFile.open(QIODevice::ReadOnly) ? fromCsv(csvFile.readAll()) : DailyTotals();
        const DailyTotals scripted = fromScript(run({mawk, QStringLiteral("-f"), script, log.path}, true).out, log);
        if (reported.isEmpty() || reported != scripted) {
            std::printf("  the script's daily totals (%lld) differ from the report's (%lld)\n", qint64(scripted.size()),
                        qint64(reported.size()));
            for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
                if (scripted.value(it.key(), -1) != it.value()) {
                    std::printf("  first: %s %s: report %lld, script %lld\n", qPrintable(it.key().first),
                                qPrintable(it.key().second.toString(Qt::ISODate)), it.value(),
                                scripted.value(it.key(), -1));
                    break;
                }
            }
            return 2;
        }
        std::printf("  the script's daily totals equal the report's (%lld employee-days)\n", qint64(reported.size()));

        std::vector<Run> report, floor, floorText, awk;
        // One untimed run of each first, for the page cache; then they take turns.
        run({hours, log.path});
        run({bare, log.path});
        for (int n = 0; n < runs; ++n) {
            report.push_back(run({hours, log.path}, n + 1 == runs));
            floor.push_back(run({bare, log.path}));
            floorText.push_back(run({bare, QStringLiteral("--decode"), log.path}));
            awk.push_back(run({mawk, QStringLiteral("-f"), script, log.path}));
        }
        // The report must have read every punch as whole shifts, and added them up right.
        const QByteArray want = "Grand total";
        const Run& last = report.back();
        const qsizetype at = last.out.lastIndexOf(want);
        const QByteArray total = at < 0 ? QByteArray() : last.out.mid(at + want.size()).simplified();
        const QString expected = QStringLiteral("%1:%2:%3")
                                     .arg(log.expectedSeconds / 3600)
                                     .arg(log.expectedSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(log.expectedSeconds % 60, 2, 10, QLatin1Char('0'));
        if (last.status != 0 || !total.startsWith(expected.toUtf8() + ' ')) {
            std::printf("  the report is wrong: exit %d, grand total \"%s\", expected %s\n", last.status,
                        total.constData(), qPrintable(expected));
            return 2;
        }
        for (const std::vector<Run>* all : {&floor, &floorText, &awk}) {
            if (all->back().status != 0) {
                std::printf("  a floor failed: exit %d\n", all->back().status);
                return 2;
            }
        }
        const Figures r = figures(report), f = figures(floor), ft = figures(floorText), a = figures(awk);
        reportRss[i] = r.rssKb;
        print("quorvel-hours", r);
        print("bare split", f);
        print("bare split + decode", ft);
        print("mawk script", a);
        const double ratio = r.median / f.median, faster = a.median / r.median;
        std::printf("  report / bare split %.2f (goal: at most 5), report / bare split + decode %.2f\n", ratio,
                    r.median / ft.median);
        std::printf("  mawk script / report %.1f (goal: at least 10)\n", faster);
        if (i == 1 && (ratio > 5 || faster < 10))
            ok = false;
    }
    const long growth = reportRss[1] - reportRss[0];
    std::printf("report's max RSS: %ld kB for 100k lines, %ld kB for 1M lines (%+ld kB)\n", reportRss[0], reportRss[1],
                growth);
    // Holding the log would cost tens of megabytes more; a megabyte is noise.
    if (growth > 1024)
        ok = false;

    // What an employee-day costs: the report holds one row for each until it is written.
    constexpr int kManyEmployees = 1000;
    const Log many =
        makeLog(dir.filePath(QStringLiteral("many.dat")), qint64(kManyEmployees) * kDays * 2, kManyEmployees);
    std::vector<Run> manyRuns;
    for (int n = 0; n < std::max(runs, 5); ++n)
        manyRuns.push_back(run({hours, many.path}));
    if (manyRuns.back().status != 0) {
        std::printf("  the report of %d employees failed: exit %d\n", kManyEmployees, manyRuns.back().status);
        return 2;
    }
    const Figures m = figures(manyRuns);
    const qint64 moreDays = qint64(kManyEmployees - kEmployees) * kDays;
    const double perDay = double(m.rssKb - reportRss[0]) * 1024.0 / double(moreDays);
    std::printf("%lld employee-days (%lld punch lines): median %.1f ms, max RSS %ld kB (%ld..%ld in %zu runs), "
                "%.0f bytes an employee-day above the 100k log's %ld kB (goal: at most 100)\n",
                qint64(kManyEmployees) * kDays, many.punches, m.median * 1e3, m.rssKb, m.rssMin, m.rssMax,
                manyRuns.size(), perDay, reportRss[0]);
    if (perDay > 100)
        ok = false;
    std::printf("%s\n", ok ? "goals met" : "goal missed");
    return ok ? 0 : 1;
}
