#include "hours/HoursCommand.h"

#include "core/RegularFile.h"
#include "core/TimeLog.h"
#include "hours/HoursReport.h"
#include "hours/LogReader.h"
#include "hours/ReportText.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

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

} // namespace

int runHours(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    const auto fail = [err](const QString& message) {
        say(err, QStringLiteral("quorvel-hours: ") + message + u'\n');
        return kError;
    };

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Adds up the hours in Quorvel's time log for payroll, per employee and day; never writes the log.\n"
        "A shift counts on the day it began. Hours are shown as h:mm:ss and as decimal hours.\n"
        "The log's times and dates are read in this locale's forms; a two-digit year is 1969 to 2068.\n"
        "Flagged: a clock-in with no clock-out, a clock-out with no clock-in, a shift over 16 hours,\n"
        "a punch earlier than the one before it (the clock was set back).\n"
        "Exit status: 0 report made, 1 lines skipped or something flagged, 2 error."));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("First day to report, yyyy-mm-dd (included)."),
                                  QStringLiteral("DATE"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Last day to report, yyyy-mm-dd (included)."),
                                QStringLiteral("DATE"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Also write the figures to FILE as CSV (UTF-8)."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(from);
    parser.addOption(to);
    parser.addOption(csv);
    parser.addOption(help);
    parser.addPositionalArgument(
        QStringLiteral("LOG"),
        QStringLiteral("Time logs to read, oldest first, as one record (default: %1).").arg(kTimeLogName),
        QStringLiteral("[LOG...]"));
    QStringList withProgram = arguments;
    withProgram.prepend(QStringLiteral("quorvel-hours"));
    if (!parser.parse(withProgram))
        return fail(parser.errorText() + QStringLiteral(" (see --help)"));
    if (parser.isSet(help)) {
        say(out, parser.helpText());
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
    const QString csvName = parser.value(csv);
    if (parser.isSet(csv)) {
        struct stat info {};
        if (::stat(QFile::encodeName(csvName).constData(), &info) == 0) {
            for (const OpenLog& log : logs.open) {
                if (log.device == info.st_dev && log.inode == info.st_ino)
                    return fail(QStringLiteral("--csv %1 would overwrite the log %2").arg(csvName, log.name));
            }
        }
    }

    HoursReport report;
    qint64 skipped = 0;
    for (const OpenLog& log : logs.open) {
        LogReader reader(report, [&](qint64 number, const QString& why) {
            say(err, QStringLiteral("quorvel-hours: %1, line %2: %3; skipped\n").arg(log.name).arg(number).arg(why));
        });
        int code = 0;
        if (!reader.read(log.fd, &code))
            return fail(QStringLiteral("cannot read %1: %2").arg(log.name, RegularFile::reason(code)));
        skipped += reader.skippedLines();
    }
    report.finish();
    const HoursSummary summary = report.summary(first, last);

    if (parser.isSet(csv)) {
        QSaveFile file(csvName);
        // A name like /dev/stdout has no folder to write a temporary file in.
        file.setDirectWriteFallback(true);
        const QByteArray bytes = ReportText::csv(summary);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return fail(QStringLiteral("cannot write %1: %2").arg(csvName, file.errorString()));
    }
    say(out, ReportText::table(summary));
    if (std::fflush(out) != 0 || std::ferror(out))
        return fail(QStringLiteral("cannot write the report: %1").arg(RegularFile::reason(errno)));
    return skipped > 0 || summary.flagged ? kLookAtIt : kReported;
}
