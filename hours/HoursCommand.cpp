#include "hours/HoursCommand.h"

#include "core/RegularFile.h"
#include "core/TimeLog.h"
#include "core/WholeFile.h"
#include "hours/HoursReport.h"
#include "hours/LogReader.h"
#include "hours/ReportText.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kReported = 0;
constexpr int kLookAtIt = 1;
constexpr int kError = 2;

void say(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

// Dates on the command line are ISO only: the log's own short dates differ by locale and
// carry two-digit years.
bool isoDate(const QString& text, QDate* date) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    *date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return date->isValid();
}

struct OpenLog {
    QString name;
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

struct Logs {
    std::vector<OpenLog> open;
    ~Logs() {
        for (const OpenLog& log : open)
            ::close(log.fd);
    }
};

// --round N[,nearest|up|down]: steps that divide an hour into payroll's usual parts.
bool roundingOf(const QString& text, Rounding* rounding) {
    static const QRegularExpression pattern(QStringLiteral("^(5|6|10|15|30)(?:,(nearest|up|down))?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    rounding->minutes = m.captured(1).toInt();
    const QString mode = m.captured(2);
    rounding->mode = mode == QLatin1String("up")     ? Rounding::Up
                     : mode == QLatin1String("down") ? Rounding::Down
                                                     : Rounding::Nearest;
    return true;
}

// --overtime weekly=H,daily=H,double=H in hours; a rule not named keeps its default, 0 drops it.
bool overtimeOf(const QString& text, OvertimeRules* rules) {
    static const QRegularExpression pattern(QStringLiteral("^(weekly|daily|double)=([0-9]{1,3}(?:\\.[0-9]{1,2})?)$"));
    for (const QString& part : text.split(u',')) {
        const QRegularExpressionMatch m = pattern.match(part);
        if (!m.hasMatch())
            return false;
        const qint64 seconds = qRound64(m.captured(2).toDouble() * 3600);
        const QString rule = m.captured(1);
        if (rule == QLatin1String("weekly") ? seconds > 168 * 3600 : seconds > 24 * 3600)
            return false;
        (rule == QLatin1String("weekly")  ? rules->weekly
         : rule == QLatin1String("daily") ? rules->daily
                                          : rules->doubleAfter) = seconds;
    }
    rules->asked = true;
    return true;
}

// A day of the week in English, whole or its first three letters, in any case.
int weekdayOf(const QString& text) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int d = 1; d <= 7; ++d) {
        if (text.compare(english.dayName(d, QLocale::LongFormat), Qt::CaseInsensitive) == 0 ||
            text.compare(english.dayName(d, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return d;
    }
    return 0;
}

// Tests fix the day the program takes for today; a person never needs to.
bool today(QDate* date) {
    const QByteArray fixed = qgetenv("QUORVEL_HOURS_TODAY");
    if (fixed.isEmpty()) {
        *date = QDate::currentDate();
        return true;
    }
    return isoDate(QString::fromLatin1(fixed), date);
}

// The pay period from its first day, or the last one that ended before `now`.
struct Period {
    QDate first, last;
};
Period periodOf(const QString& kind, const QDate& from, const QDate& now, int weekStarts) {
    if (kind == QLatin1String("week")) {
        const QDate first = from.isValid() ? from : now.addDays(-((now.dayOfWeek() - weekStarts + 7) % 7) - 7);
        return {first, first.addDays(6)};
    }
    if (kind == QLatin1String("biweekly"))
        return {from, from.addDays(13)};
    if (kind == QLatin1String("semimonthly")) {
        QDate first = from;
        if (!first.isValid())
            first =
                now.day() > 15 ? QDate(now.year(), now.month(), 1) : QDate(now.year(), now.month(), 16).addMonths(-1);
        return {first, first.day() == 1 ? first.addDays(14) : QDate(first.year(), first.month(), first.daysInMonth())};
    }
    const QDate first = from.isValid() ? from : QDate(now.year(), now.month(), 1).addMonths(-1);
    return {first, first.addMonths(1).addDays(-1)};
}

// Punches of several logs in the order they were made. A log and its backup share
// lines: a punch found in more than one log counts as often as the log that has it most.
class MergedPunches {
public:
    LogReader::Punches from(int log) {
        return [this, log](QStringView name, bool clockedIn, const QDate& date, const QTime& time) {
            m_punches.push_back({date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000, name.toString(),
                                 clockedIn, log, m_punches.size(), date, time});
        };
    }
    void into(HoursReport& report) {
        std::sort(m_punches.begin(), m_punches.end(), [](const Punch& a, const Punch& b) {
            return std::tie(a.wall, a.name, a.clockedIn, a.log, a.order) <
                   std::tie(b.wall, b.name, b.clockedIn, b.log, b.order);
        });
        for (std::size_t at = 0; at < m_punches.size();) {
            const Punch& p = m_punches[at];
            std::size_t end = at, most = 0;
            while (end < m_punches.size() && m_punches[end].wall == p.wall && m_punches[end].clockedIn == p.clockedIn &&
                   m_punches[end].name == p.name) {
                std::size_t run = end;
                while (run < m_punches.size() && m_punches[run].wall == p.wall &&
                       m_punches[run].clockedIn == p.clockedIn && m_punches[run].name == p.name &&
                       m_punches[run].log == m_punches[end].log)
                    ++run;
                most = std::max(most, run - end);
                end = run;
            }
            for (std::size_t i = 0; i < most; ++i)
                report.addPunch(p.name, p.clockedIn, p.date, p.time);
            at = end;
        }
    }

private:
    struct Punch {
        qint64 wall;
        QString name;
        bool clockedIn;
        int log;
        std::size_t order;
        QDate date;
        QTime time;
    };
    std::vector<Punch> m_punches;
};

// A report written to a file replaces it whole, or leaves it as it was. A terminal, a
// pipe or /dev/stdout is written to as it stands: there is nothing there to replace.
bool writeReport(const QString& name, const std::function<bool(const ReportText::ByteSink&)>& produce, QString* error) {
    const QByteArray native = QFile::encodeName(name);
    struct stat info {};
    if (::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            *error = RegularFile::reason(errno);
            return false;
        }
        int code = 0;
        const bool ok = produce([&](const QByteArray& bytes) {
            code = RegularFile::writeAll(fd, bytes.constData(), bytes.size());
            return code == 0;
        });
        if (::close(fd) != 0 && ok)
            code = errno;
        if (!ok || code != 0) {
            *error = RegularFile::reason(code);
            return false;
        }
        return true;
    }
    // A link to a report kept elsewhere stays a link: the file it points to is replaced.
    const QFileInfo file(name);
    WholeFile::Writer writer(file.isSymLink() ? file.symLinkTarget() : name);
    if (!writer.open(error))
        return false;
    if (!produce([&](const QByteArray& bytes) { return writer.write(bytes, error); }))
        return false;
    return writer.commit(error);
}

} // namespace

int runHours(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    const auto fail = [err](const QString& message) {
        say(err, QStringLiteral("quorvel-hours: ") + message + u'\n');
        return kError;
    };

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Adds up the hours in Quorvel's time log for payroll, per employee and day; never writes the log.\n"
        "A shift counts on the day it began and lasts the time that passed in the time zone, so a night\n"
        "over a daylight-saving change is an hour longer or shorter than its wall-clock difference.\n"
        "Hours are shown as h:mm:ss and as decimal hours; totals add up the exact seconds and are\n"
        "rounded once. A legend under the table explains the figures and the flags.\n"
        "The log's times and dates are read in this locale's forms, and failing that in the English\n"
        "(United States) ones; a two-digit year is 1969 to 2068.\n"
        "Flagged: a clock-in with no clock-out, a clock-out with no clock-in, a shift over 16 hours,\n"
        "a punch earlier than the one before it (the clock was set back), a punch in the hour that\n"
        "repeats or is skipped when the clocks change.\n"
        "Hours over 40 in a workweek are overtime; --overtime adds daily overtime and double time. A\n"
        "workweek across an edge of the period is measured whole for overtime.\n"
        "Several logs, e.g. from several clocks, or a log and its backup, are merged by time, and a punch\n"
        "found in more than one of them counts once.\n"
        "Exit status: 0 report made, 1 lines skipped or something flagged, 2 error."));
    const QCommandLineOption from(
        QStringLiteral("from"),
        QStringLiteral("First day to report, yyyy-mm-dd (included); with --period, the period's first day."),
        QStringLiteral("DATE"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Last day to report, yyyy-mm-dd (included)."),
                                QStringLiteral("DATE"));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral("Also write one row per employee and day to FILE as CSV (UTF-8): week, first in, last out, "
                       "exact hours, rounded hours, regular, overtime and (when asked) double time, flags. Its hours "
                       "columns add up to the totals."),
        QStringLiteral("FILE"));
    const QCommandLineOption totalsCsv(
        QStringLiteral("totals-csv"),
        QStringLiteral("Also write one row per employee for the period to FILE as CSV (UTF-8), in decimal hours: "
                       "regular, overtime, double time (when asked), total, number of flags."),
        QStringLiteral("FILE"));
    const QCommandLineOption round(
        QStringLiteral("round"),
        QStringLiteral("Round every punch to N minutes (5, 6, 10, 15 or 30), to the nearest (the default), up or "
                       "down, and show the rounded hours beside the exact ones."),
        QStringLiteral("N[,nearest|up|down]"));
    const QCommandLineOption tz(QStringLiteral("tz"),
                                QStringLiteral("Time zone the punches were made in, e.g. America/Chicago (default: "
                                               "this machine's)."),
                                QStringLiteral("ZONE"));
    const QCommandLineOption locale(
        QStringLiteral("locale"),
        QStringLiteral("Read a log made on a machine set up for another locale, e.g. en_GB (default: this one's)."),
        QStringLiteral("NAME"));
    const QCommandLineOption period(
        QStringLiteral("period"),
        QStringLiteral("Report one pay period: a week, two weeks (biweekly), the 1st to the 15th or the 16th to the "
                       "month's end (semimonthly), or a calendar month. --from gives its first day (biweekly needs "
                       "it); without it, the last period that ended before today."),
        QStringLiteral("week|biweekly|semimonthly|month"));
    const QCommandLineOption weekStarts(
        QStringLiteral("week-starts"),
        QStringLiteral("The day the workweek begins, for overtime and for --period week (default: Sunday)."),
        QStringLiteral("DAY"));
    const QCommandLineOption overtime(
        QStringLiteral("overtime"),
        QStringLiteral("Overtime rules in hours: over weekly= in a workweek (40 by default), over daily= in a day, "
                       "double time over double= in a day; 0 drops a rule."),
        QStringLiteral("weekly=40,daily=8,double=12"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and end."));
    for (const QCommandLineOption* option :
         {&from, &to, &period, &weekStarts, &overtime, &csv, &totalsCsv, &round, &tz, &locale, &help, &version})
        parser.addOption(*option);
    parser.addPositionalArgument(
        QStringLiteral("LOG"),
        QStringLiteral("Time logs to read, merged by time as one record (default: %1).").arg(kTimeLogName),
        QStringLiteral("[LOG...]"));
    QStringList withProgram = arguments;
    withProgram.prepend(QStringLiteral("quorvel-hours"));
    if (!parser.parse(withProgram))
        return fail(parser.errorText() + QStringLiteral(" (see --help)"));
    if (parser.isSet(help)) {
        say(out, parser.helpText());
        return kReported;
    }
    if (parser.isSet(version)) {
        say(out, QStringLiteral("quorvel-hours %1\n").arg(QStringLiteral(QUORVEL_VERSION)));
        return kReported;
    }

    QDate first, last;
    if (parser.isSet(from) && !isoDate(parser.value(from), &first))
        return fail(QStringLiteral("--from: \"%1\" is not a date; give it as yyyy-mm-dd").arg(parser.value(from)));
    if (parser.isSet(to) && !isoDate(parser.value(to), &last))
        return fail(QStringLiteral("--to: \"%1\" is not a date; give it as yyyy-mm-dd").arg(parser.value(to)));
    if (!first.isNull() && !last.isNull() && first > last)
        return fail(
            QStringLiteral("--from %1 is after --to %2").arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
    OvertimeRules rules;
    if (parser.isSet(weekStarts) && !(rules.weekStarts = weekdayOf(parser.value(weekStarts))))
        return fail(QStringLiteral("--week-starts: \"%1\" is not a day of the week; give one such as Sunday or Mon")
                        .arg(parser.value(weekStarts)));
    if (parser.isSet(overtime) && !overtimeOf(parser.value(overtime), &rules))
        return fail(
            QStringLiteral("--overtime: \"%1\" is not a set of rules; give hours as weekly=40,daily=8,double=12 "
                           "(any of them, up to 168 a week and 24 a day; 0 drops a rule)")
                .arg(parser.value(overtime)));
    if (rules.daily > 0 && rules.doubleAfter > 0 && rules.doubleAfter <= rules.daily)
        return fail(QStringLiteral("--overtime: double time must start after daily overtime; give double= more "
                                   "hours than daily="));
    QString periodKind;
    if (parser.isSet(period)) {
        periodKind = parser.value(period);
        static const QStringList kinds{QStringLiteral("week"), QStringLiteral("biweekly"),
                                       QStringLiteral("semimonthly"), QStringLiteral("month")};
        if (!kinds.contains(periodKind))
            return fail(QStringLiteral("--period: \"%1\" is not a pay period; give week, biweekly, semimonthly or "
                                       "month")
                            .arg(periodKind));
        if (parser.isSet(to))
            return fail(QStringLiteral("--period ends where the period does; leave out --to"));
        if (periodKind == QLatin1String("biweekly") && first.isNull())
            return fail(QStringLiteral("--period biweekly needs --from, the first day of one of its periods"));
        if (periodKind == QLatin1String("semimonthly") && !first.isNull() && first.day() != 1 && first.day() != 16)
            return fail(QStringLiteral("--period semimonthly: --from %1 is neither the 1st nor the 16th of a month")
                            .arg(first.toString(Qt::ISODate)));
        QDate now;
        if (!today(&now))
            return fail(QStringLiteral("QUORVEL_HOURS_TODAY: \"%1\" is not a date; give it as yyyy-mm-dd")
                            .arg(QString::fromLocal8Bit(qgetenv("QUORVEL_HOURS_TODAY"))));
        const Period p = periodOf(periodKind, first, now, rules.weekStarts);
        first = p.first;
        last = p.last;
    }
    Rounding rounding;
    if (parser.isSet(round) && !roundingOf(parser.value(round), &rounding))
        return fail(QStringLiteral("--round: \"%1\" is not a rounding; give 5, 6, 10, 15 or 30 minutes, "
                                   "optionally followed by ,nearest ,up or ,down")
                        .arg(parser.value(round)));
    QTimeZone zone = QTimeZone::systemTimeZone();
    if (parser.isSet(tz)) {
        zone = QTimeZone(parser.value(tz).toUtf8());
        if (!zone.isValid())
            return fail(QStringLiteral("--tz: \"%1\" is not a time zone this system knows; give a name such as "
                                       "America/Chicago or Europe/Berlin")
                            .arg(parser.value(tz)));
    }
    QLocale logLocale;
    if (parser.isSet(locale)) {
        const QString name = parser.value(locale);
        logLocale = QLocale(name);
        // The clock itself writes the English (United States) forms under C/POSIX.
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            logLocale = QLocale(QLocale::English, QLocale::UnitedStates);
        else if (logLocale.language() == QLocale::C)
            return fail(QStringLiteral("--locale: \"%1\" is not a locale this system knows; give a name such as "
                                       "en_GB or de_DE")
                            .arg(name));
    }

    // Every log is opened before any is read, so a missing one stops the run before it
    // prints half a report.
    QStringList names = parser.positionalArguments();
    if (names.isEmpty())
        names << kTimeLogName;
    Logs logs;
    for (const QString& name : names) {
        const int fd = RegularFile::open(name, O_RDONLY);
        if (fd < 0)
            return fail(QStringLiteral("cannot read %1: %2").arg(name, RegularFile::reason(errno)));
        struct stat info {};
        ::fstat(fd, &info);
        logs.open.push_back({name, fd, info.st_dev, info.st_ino});
        for (std::size_t i = 0; i + 1 < logs.open.size(); ++i) {
            if (logs.open[i].device == info.st_dev && logs.open[i].inode == info.st_ino)
                return fail(QStringLiteral("%1 and %2 are the same log; its hours would count twice")
                                .arg(logs.open[i].name, name));
        }
    }
    // Neither report may land on a log, nor both on one file.
    struct Output {
        QString option, name;
    };
    std::vector<Output> outputs;
    if (parser.isSet(csv))
        outputs.push_back({QStringLiteral("--csv"), parser.value(csv)});
    if (parser.isSet(totalsCsv))
        outputs.push_back({QStringLiteral("--totals-csv"), parser.value(totalsCsv)});
    for (const Output& output : outputs) {
        struct stat info {};
        if (::stat(QFile::encodeName(output.name).constData(), &info) == 0) {
            for (const OpenLog& log : logs.open) {
                if (log.device == info.st_dev && log.inode == info.st_ino)
                    return fail(
                        QStringLiteral("%1 %2 would overwrite the log %3").arg(output.option, output.name, log.name));
            }
        }
    }
    if (outputs.size() == 2) {
        const QFileInfo a(outputs[0].name), b(outputs[1].name);
        const QString pathA = a.exists() ? a.canonicalFilePath() : a.absoluteFilePath();
        const QString pathB = b.exists() ? b.canonicalFilePath() : b.absoluteFilePath();
        if (pathA == pathB)
            return fail(
                QStringLiteral("--csv and --totals-csv both name %1; give each its own file").arg(outputs[1].name));
    }

    HoursReport report(zone, rounding);
    // One log streams into the report; several are held while they are merged.
    MergedPunches merged;
    const bool merging = logs.open.size() > 1;
    qint64 skipped = 0;
    for (const OpenLog& log : logs.open) {
        const auto skip = [&](qint64 number, const QString& why) {
            say(err, QStringLiteral("quorvel-hours: %1, line %2: %3; skipped\n").arg(log.name).arg(number).arg(why));
        };
        LogReader reader = merging ? LogReader(merged.from(int(&log - logs.open.data())), skip, 256 * 1024, logLocale)
                                   : LogReader(report, skip, 256 * 1024, logLocale);
        int code = 0;
        if (!reader.read(log.fd, &code))
            return fail(QStringLiteral("cannot read %1: %2").arg(log.name, RegularFile::reason(code)));
        skipped += reader.skippedLines();
    }
    if (merging)
        merged.into(report);
    report.finish();
    HoursSummary summary = report.summary(first, last, rules);
    summary.period = periodKind;

    for (const Output& output : outputs) {
        QString why;
        const bool days = output.option == QLatin1String("--csv");
        const bool ok = writeReport(
            output.name,
            [&](const ReportText::ByteSink& sink) {
                return days ? ReportText::csv(summary, sink) : ReportText::totalsCsv(summary, sink);
            },
            &why);
        if (!ok)
            return fail(QStringLiteral("cannot write %1: %2").arg(output.name, why));
    }
    ReportText::table(summary, [out](const QString& text) { say(out, text); });
    if (std::fflush(out) != 0 || std::ferror(out))
        return fail(QStringLiteral("cannot write the report: %1").arg(RegularFile::reason(errno)));
    return skipped > 0 || summary.flagged ? kLookAtIt : kReported;
}
