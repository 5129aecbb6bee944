// quorvel-hours over a long log against the bare read-and-split floor, and the memory it
// holds. Run by hand: build/bench/hours_bench [RUNS [PROGRAM]]; PROGRAM measures another
// build of quorvel-hours (an older one, say) against the same logs.
//
// Two logs are made with the clock's own punch line and code page: 100,000 and 1,000,000
// punch lines, each after a blank line, over the same 20 employees and 250 days, so the
// report holds the same totals for both; only the number of shifts a day differs. Every
// shift is whole and the punches are in order, so the report must exit 0 and its grand
// total is known: the bench refuses to report otherwise. A third log of one shift a day
// for 1,000 employees over the same 250 days gives 250,000 employee-days: what the report
// holds for each is its memory above the first log's, over the 245,000 days more.
#include "core/DateTimeText.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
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
    Log log{path, 0, 0};
    const QDate first(2024, 1, 1);
    for (int d = 0; d < kDays; ++d) {
        const QString dateText = shortDateText(first.addDays(d));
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

// Starts the program with its output in a file, waits for it with wait4 for its own
// rusage, and times it from spawn to reaped.
Run run(const QStringList& command, const QString& outPath) {
    std::vector<QByteArray> args;
    for (const QString& a : command)
        args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(outPath).constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    Run r;
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return r;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    posix_spawn_file_actions_destroy(&actions);
    r.seconds = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) / 1e9;
    r.maxRssKb = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile out(outPath);
    if (out.open(QIODevice::ReadOnly))
        r.out = out.readAll();
    return r;
}

struct Figures {
    double median = 0, min = 0, max = 0;
    long rssKb = 0;
};

Figures figures(std::vector<Run>& runs) {
    std::vector<double> t;
    Figures f;
    for (const Run& r : runs) {
        t.push_back(r.seconds);
        f.rssKb = std::max(f.rssKb, r.maxRssKb);
    }
    std::sort(t.begin(), t.end());
    f.median = t[t.size() / 2];
    f.min = t.front();
    f.max = t.back();
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The report reads the log under C, whose fallback is the same English renderings.
    setenv("LC_ALL", "C", 1);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const QString hours = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUORVEL_HOURS);
    const QString bare = QStringLiteral(HOURS_BENCH_BARE);
    const QString out = dir.filePath(QStringLiteral("out.txt"));

    bool ok = true;
    long reportRss[2] = {0, 0};
    const qint64 sizes[2] = {100000, 1000000};
    for (int i = 0; i < 2; ++i) {
        const Log log = makeLog(dir.filePath(QStringLiteral("time%1.dat").arg(i)), sizes[i]);
        const qint64 bytes = QFile(log.path).size();
        std::printf("log of %lld punch lines, %.1f MB\n", log.punches, double(bytes) / 1e6);

        std::vector<Run> report, floor, floorText;
        // One untimed run of each first, for the page cache; then they take turns.
        run({hours, log.path}, out);
        run({bare, log.path}, out);
        for (int n = 0; n < runs; ++n) {
            report.push_back(run({hours, log.path}, out));
            floor.push_back(run({bare, log.path}, out));
            floorText.push_back(run({bare, QStringLiteral("--decode"), log.path}, out));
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
        const Figures r = figures(report), f = figures(floor), ft = figures(floorText);
        reportRss[i] = r.rssKb;
        std::printf("  quorvel-hours        median %7.1f ms  (min %7.1f, max %7.1f)  max RSS %6ld kB\n", r.median * 1e3,
                    r.min * 1e3, r.max * 1e3, r.rssKb);
        std::printf("  bare split           median %7.1f ms  (min %7.1f, max %7.1f)  max RSS %6ld kB\n", f.median * 1e3,
                    f.min * 1e3, f.max * 1e3, f.rssKb);
        std::printf("  bare split + decode  median %7.1f ms  (min %7.1f, max %7.1f)  max RSS %6ld kB\n",
                    ft.median * 1e3, ft.min * 1e3, ft.max * 1e3, ft.rssKb);
        const double ratio = r.median / f.median;
        std::printf("  report / bare split %.2f, report / bare split + decode %.2f (goal: at most 1.5)\n", ratio,
                    r.median / ft.median);
        if (i == 1 && ratio > 1.5)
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
    for (int n = 0; n < std::min(runs, 3); ++n)
        manyRuns.push_back(run({hours, many.path}, out));
    if (manyRuns.back().status != 0) {
        std::printf("  the report of %d employees failed: exit %d\n", kManyEmployees, manyRuns.back().status);
        return 2;
    }
    const Figures m = figures(manyRuns);
    const qint64 moreDays = qint64(kManyEmployees - kEmployees) * kDays;
    const double perDay = double(m.rssKb - reportRss[0]) * 1024.0 / double(moreDays);
    std::printf("%lld employee-days (%lld punch lines): median %.1f ms, max RSS %ld kB, %.0f bytes an employee-day "
                "(goal: at most 100)\n",
                qint64(kManyEmployees) * kDays, many.punches, m.median * 1e3, m.rssKb, perDay);
    if (perDay > 100)
        ok = false;
    std::printf("%s\n", ok ? "goals met" : "goal missed");
    return ok ? 0 : 1;
}
