/*
 * Turns the command line of the hours report into a checked request and carries that request out,
 * down to the exit status. runHours chains the two halves: readHoursArguments fills an
 * HoursRequest or ends the run itself, and reportHours opens the logs, refuses outputs that clash,
 * reads the punches into a report, and passes one summary to the CSV files, the PDF, the printer
 * and the terminal table, in that order. Errors go through hoursFailure, which prints the message
 * and yields the status to return. The steps share no state beyond the request and the summary.
 */
#include "hours/HoursCommand.h"

#include "core/RegularFile.h"
#include "core/TimeLog.h"
#include "hours/HoursSource.h"
#include "hours/ReportText.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace {

// The exit statuses the help text promises, so a script that calls the program sees any change
// here. They must not be negative: runHours takes a negative result from readHoursArguments as
// leave to go on.
constexpr int kReported = 0;
constexpr int kLookAtIt = 1;
constexpr int kError = 2;

// Writes UTF-8 whatever the locale. The result of fwrite is not looked at here; a failed write
// leaves the stream's error flag set, and reportHours tests that flag on `out` once the table is
// written.
void say(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

// Dates on the command line are ISO only: the log's own short dates differ by locale and
// carry two-digit years.
bool isoDate(const QString& text, QDate* date) {
    // The pattern settles only the shape: four, two and two digits, so 2024-3-5 is refused.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    *date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The calendar is checked here: 2024-02-30 fits the pattern but gives an invalid QDate. By
    // then `*date` has been overwritten, so a caller must not use it after false.
    return date->isValid();
}

// --round N[,nearest|up|down]: steps that divide an hour into payroll's usual parts.
bool roundingOf(const QString& text, Rounding* rounding) {
    static const QRegularExpression pattern(QStringLiteral("^(5|6|10|15|30)(?:,(nearest|up|down))?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    // The pattern has already limited the number to one of five values, so the conversion cannot
    // fail. `rounding` is left alone when the text does not match.
    rounding->minutes = m.captured(1).toInt();
    // Without a mode the second group captures nothing, and the empty string falls through to
    // Nearest below: "15" means 15 minutes to the nearest, "15,up" means 15 minutes up.
    const QString mode = m.captured(2);
    rounding->mode = mode == QLatin1String("up")     ? Rounding::Up
                     : mode == QLatin1String("down") ? Rounding::Down
                                                     : Rounding::Nearest;
    return true;
}

// --overtime weekly=H,daily=H,double=H in hours; a rule not named keeps its default, 0 drops it.
bool overtimeOf(const QString& text, OvertimeRules* rules) {
    // At most three digits and two decimals, so the largest value that gets through, 999.99 hours,
    // is still a small number of seconds. Signs, spaces and exponents do not match.
    static const QRegularExpression pattern(QStringLiteral("^(weekly|daily|double)=([0-9]{1,3}(?:\\.[0-9]{1,2})?)$"));
    // Rules are stored as their parts are read, so a bad later part returns false with the earlier
    // ones already changed; the caller must then drop `rules`. A rule named twice takes its last
    // value. An empty text splits into one empty part, which fails the pattern.
    for (const QString& part : text.split(u',')) {
        const QRegularExpressionMatch m = pattern.match(part);
        if (!m.hasMatch())
            return false;
        // Rounding matters because many decimals have no exact binary form: 8.33 hours should be
        // 29988 seconds, and cutting off the fraction could give 29987 instead.
        const qint64 seconds = qRound64(m.captured(2).toDouble() * 3600);
        const QString rule = m.captured(1);
        // No limit may be longer than the time it measures: 168 hours for a week, 24 for a day.
        // weekly=168 gives 604800 seconds and passes; daily=24.5 gives 88200, over 86400, and is
        // refused. The conditional below then picks the field itself, not a copy, and assigns to
        // it.
        if (rule == QLatin1String("weekly") ? seconds > 168 * 3600 : seconds > 24 * 3600)
            return false;
        (rule == QLatin1String("weekly")  ? rules->weekly
         : rule == QLatin1String("daily") ? rules->daily
                                          : rules->doubleAfter) = seconds;
    }
    // Set even when the hours given equal the defaults, so a run with --overtime can be told from
    // one without it.
    rules->asked = true;
    return true;
}

// A day of the week in English, whole or its first three letters, in any case.
int weekdayOf(const QString& text) {
    // A fixed locale keeps the accepted names the same on every machine, whatever language it is
    // set to.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so "sun" and "SUNDAY" both give 7.
    for (int d = 1; d <= 7; ++d) {
        if (text.compare(english.dayName(d, QLocale::LongFormat), Qt::CaseInsensitive) == 0 ||
            text.compare(english.dayName(d, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return d;
    }
    // 0 is no weekday in Qt's numbering, which lets the caller test the result as a truth value.
    return 0;
}

// Tests fix the day the program takes for today; a person never needs to.
bool today(QDate* date) {
    // False here means the fixed day could not be read; readHoursArguments then reports the value
    // of QUORVEL_HOURS_TODAY. A null date with a true result means that no day was fixed, and the
    // system's date is used.
    if (!PayPeriod::fixedToday(date))
        return false;
    if (date->isNull())
        *date = QDate::currentDate();
    return true;
}

} // namespace

// Returning the status along with printing lets a caller write `return fail(...)` as one
// statement, so a message cannot go out with a status other than 2.
int hoursFailure(std::FILE* err, const QString& message) {
    say(err, QStringLiteral("quorvel-hours: ") + message + u'\n');
    return kError;
}

int runHours(const QStringList& arguments, std::FILE* out, std::FILE* err, const TimesheetOutputs& sheets) {
    HoursRequest request;
    // A status of 0 or more means the run is already over, after help, version or an error, and
    // `request` holds only its defaults. A negative one means the request is complete.
    const int status = readHoursArguments(arguments, &request, out, err);
    return status >= 0 ? status : reportHours(request, out, err, sheets);
}

// Checks run from the syntax to single values to combinations of values, and the first failure
// ends the run. Values are gathered in locals and copied to `request` at the very end, so a
// refused command line leaves the caller's request untouched.
int readHoursArguments(const QStringList& arguments, HoursRequest* request, std::FILE* out, std::FILE* err) {
    const auto fail = [err](const QString& message) { return hoursFailure(err, message); };

    QCommandLineParser parser;
    // The figures in this text, such as 16 hours, 40 hours and the years 1969 to 2068, are plain
    // words that do not follow the code. Whoever changes such a rule has to change the sentence
    // too.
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
    // An option declared without a value name, like this one, is a plain switch; those with one,
    // such as FILE or DATE, require a value.
    const QCommandLineOption window(
        QStringLiteral("window"),
        QStringLiteral("Show the report in a window instead: pick a pay period, look at the days, weekly totals and "
                       "flags, save either CSV file, save the timesheets as PDF or print them. Asks for the console "
                       "password first when one is set. Without LOG, reads %1 here, or else the clock's own.")
            .arg(kTimeLogName));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and end."));
    // hoursNeedGui looks for --pdf and --print by their literal spelling before any parsing, so a
    // new name or a short form for either has to be added there as well.
    const QCommandLineOption pdf(
        QStringLiteral("pdf"),
        QStringLiteral("Also write the timesheets to sign to FILE as PDF: a page per employee with the days, first "
                       "in, last out, daily hours, weekly totals, regular and overtime hours, the flags marked, a "
                       "chart of the hours per day, and lines for the employee's and the manager's signatures."),
        QStringLiteral("FILE"));
    const QCommandLineOption print(
        QStringLiteral("print"),
        QStringLiteral("Also print the timesheets on the default printer (CUPS); a printer that is missing, stopped "
                       "or not accepting jobs is an error."));
    // The parser knows just the options in this list. One declared above but left out here would
    // be rejected on the command line as unknown.
    for (const QCommandLineOption* option : {&from, &to, &period, &weekStarts, &overtime, &csv, &totalsCsv, &round, &tz,
                                             &locale, &window, &pdf, &print, &help, &version})
        parser.addOption(*option);
    parser.addPositionalArgument(
        QStringLiteral("LOG"),
        QStringLiteral("Time logs to read, merged by time as one record (default: %1).").arg(kTimeLogName),
        QStringLiteral("[LOG...]"));
    // QCommandLineParser takes the first entry for the program's name and skips it. `arguments`
    // comes without one, so without this line the first real argument would be lost.
    QStringList withProgram = arguments;
    withProgram.prepend(QStringLiteral("quorvel-hours"));
    // parse() reports a failure by its result, where process() would print and end the program
    // itself. That keeps the message on `err` and the exit status with the caller.
    if (!parser.parse(withProgram))
        return fail(parser.errorText() + QStringLiteral(" (see --help)"));
    // Help and version are answered before any value is looked at, so --help works beside a bad
    // date. An unknown option has already failed above, even with --help present.
    if (parser.isSet(help)) {
        say(out, parser.helpText());
        return kReported;
    }
    if (parser.isSet(version)) {
        say(out, QStringLiteral("quorvel-hours %1\n").arg(QStringLiteral(QUORVEL_VERSION)));
        return kReported;
    }

    // Both stay null unless given, and a null end leaves the report open on that side.
    QDate first, last;
    if (parser.isSet(from) && !isoDate(parser.value(from), &first))
        return fail(QStringLiteral("--from: \"%1\" is not a date; give it as yyyy-mm-dd").arg(parser.value(from)));
    if (parser.isSet(to) && !isoDate(parser.value(to), &last))
        return fail(QStringLiteral("--to: \"%1\" is not a date; give it as yyyy-mm-dd").arg(parser.value(to)));
    // Compared only when both ends are given. Equal days pass and ask for a single day, since both
    // ends are included.
    if (!first.isNull() && !last.isNull() && first > last)
        return fail(
            QStringLiteral("--from %1 is after --to %2").arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
    OvertimeRules rules;
    // The assignment inside the condition is meant: it stores the day and tests it for 0 in one
    // go. Without the option the left side is false, nothing is assigned, and the default day
    // stays.
    if (parser.isSet(weekStarts) && !(rules.weekStarts = weekdayOf(parser.value(weekStarts))))
        return fail(QStringLiteral("--week-starts: \"%1\" is not a day of the week; give one such as Sunday or Mon")
                        .arg(parser.value(weekStarts)));
    if (parser.isSet(overtime) && !overtimeOf(parser.value(overtime), &rules))
        return fail(
            QStringLiteral("--overtime: \"%1\" is not a set of rules; give hours as weekly=40,daily=8,double=12 "
                           "(any of them, up to 168 a week and 24 a day; 0 drops a rule)")
                .arg(parser.value(overtime)));
    // Tested after parsing, because the two limits may come in either order or one may be a
    // default. daily=8,double=12 passes and daily=8,double=8 is refused. A limit of 0 is a dropped
    // rule, so it has nothing to be compared with.
    if (rules.daily > 0 && rules.doubleAfter > 0 && rules.doubleAfter <= rules.daily)
        return fail(QStringLiteral("--overtime: double time must start after daily overtime; give double= more "
                                   "hours than daily="));
    QString periodKind;
    if (parser.isSet(period)) {
        periodKind = parser.value(period);
        if (!PayPeriod::kKinds.contains(periodKind))
            return fail(QStringLiteral("--period: \"%1\" is not a pay period; give week, biweekly, semimonthly or "
                                       "month")
                            .arg(periodKind));
        if (parser.isSet(to))
            return fail(QStringLiteral("--period ends where the period does; leave out --to"));
        if (periodKind == QLatin1String("biweekly") && first.isNull())
            return fail(QStringLiteral("--period biweekly needs --from, the first day of one of its periods"));
        // The two halves of a month begin on the 1st and the 16th, so a --from of 2024-05-10 could
        // not be a first day. Without --from there is nothing to check, and the period is found
        // from today.
        if (periodKind == QLatin1String("semimonthly") && !first.isNull() && first.day() != 1 && first.day() != 16)
            return fail(QStringLiteral("--period semimonthly: --from %1 is neither the 1st nor the 16th of a month")
                            .arg(first.toString(Qt::ISODate)));
        QDate now;
        if (!today(&now))
            return fail(QStringLiteral("QUORVEL_HOURS_TODAY: \"%1\" is not a date; give it as yyyy-mm-dd")
                            .arg(QString::fromLocal8Bit(qgetenv("QUORVEL_HOURS_TODAY"))));
        // The period's days replace what --from gave, so from here on the rest of the run sees an
        // ordinary range. --week-starts has to be read before this call, which takes the
        // workweek's first day from the rules.
        const PayPeriod::Days p = PayPeriod::of(periodKind, first, now, rules.weekStarts);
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
        // An unknown name does not throw; it gives an invalid zone, so the test below is what
        // catches a misspelt one.
        zone = QTimeZone(parser.value(tz).toUtf8());
        if (!zone.isValid())
            return fail(QStringLiteral("--tz: \"%1\" is not a time zone this system knows; give a name such as "
                                       "America/Chicago or Europe/Berlin")
                            .arg(parser.value(tz)));
    }
    QLocale logLocale;
    if (parser.isSet(locale)) {
        const QString name = parser.value(locale);
        // QLocale falls back to the C locale for a name it cannot use, and reports no error. A
        // result of C therefore means an unknown name, unless C or POSIX was what the person asked
        // for, which is why those two are sorted out first.
        logLocale = QLocale(name);
        // The clock itself writes the English (United States) forms under C/POSIX.
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            logLocale = QLocale(QLocale::English, QLocale::UnitedStates);
        else if (logLocale.language() == QLocale::C)
            return fail(QStringLiteral("--locale: \"%1\" is not a locale this system knows; give a name such as "
                                       "en_GB or de_DE")
                            .arg(name));
    }

    request->logs = parser.positionalArguments();
    request->from = first;
    request->to = last;
    request->period = periodKind;
    request->rules = rules;
    request->rounding = rounding;
    request->zone = zone;
    request->locale = logLocale;
    request->csv = parser.isSet(csv) ? parser.value(csv) : QString();
    request->totalsCsv = parser.isSet(totalsCsv) ? parser.value(totalsCsv) : QString();
    request->window = parser.isSet(window);
    request->pdf = parser.isSet(pdf) ? parser.value(pdf) : QString();
    request->print = parser.isSet(print);
    // Lies outside the exit statuses 0 to 2, so it cannot be mistaken for a finished run.
    return -1;
}

int reportHours(const HoursRequest& request, std::FILE* out, std::FILE* err, const TimesheetOutputs& sheets) {
    const auto fail = [err](const QString& message) { return hoursFailure(err, message); };
    if ((!request.pdf.isEmpty() && !sheets.writePdf) || (request.print && !sheets.print))
        return fail(QStringLiteral("--pdf and --print cannot be used here: this run cannot draw the timesheets"));

    // Every log is opened before any is read, so a missing one stops the run before it
    // prints half a report.
    const QStringList names = request.logs.isEmpty() ? QStringList{kTimeLogName} : request.logs;
    // The order of calls matters: open() comes first, logAt() then compares each output with the
    // opened logs, and read() follows once no output clashes.
    HoursSource source;
    HoursSource::Failure failure;
    if (!source.open(names, &failure))
        return fail(failure.text());
    // Neither report may land on a log, nor both on one file.
    struct Output {
        // `option` is more than text for messages: the write loop further down compares it with
        // "--csv" and "--pdf" to choose what to write, so the spellings must agree.
        QString option, name;
    };
    std::vector<Output> outputs;
    if (!request.csv.isEmpty())
        outputs.push_back({QStringLiteral("--csv"), request.csv});
    if (!request.totalsCsv.isEmpty())
        outputs.push_back({QStringLiteral("--totals-csv"), request.totalsCsv});
    if (!request.pdf.isEmpty())
        outputs.push_back({QStringLiteral("--pdf"), request.pdf});
    for (const Output& output : outputs) {
        const QString log = source.logAt(output.name);
        if (!log.isEmpty())
            return fail(QStringLiteral("%1 %2 would overwrite the log %3").arg(output.option, output.name, log));
    }
    // Two spellings of one file have to compare equal. For a file that exists the canonical path
    // also sees through symbolic links; for one not made yet canonicalFilePath() is empty, which
    // would make any two new files look the same, so the absolute path stands in.
    const auto pathOf = [](const QString& name) {
        const QFileInfo file(name);
        return file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    };
    // Starting `j` after `i` compares each pair once and no output with itself: three outputs give
    // the pairs 0-1, 0-2 and 1-2. Nothing has been written yet, so a clash costs the person no
    // file.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (pathOf(outputs[i].name) == pathOf(outputs[j].name))
                return fail(QStringLiteral("%1 and %2 both name %3; give each its own file")
                                .arg(outputs[i].option, outputs[j].option, outputs[j].name));
        }
    }

    HoursReport report(request.zone, request.rounding);
    // A line that cannot be used is named on `err` but does not stop the run. It counts later
    // through skippedLines(), which raises the exit status to 1.
    const auto skip = [&](const QString& log, qint64 number, const QString& why) {
        say(err, QStringLiteral("quorvel-hours: %1, line %2: %3; skipped\n").arg(log).arg(number).arg(why));
    };
    if (!source.read(report, request.locale, skip, &failure))
        return fail(failure.text());
    // The range is applied here and not while reading, so the report has the punches outside it
    // too. A workweek that crosses an edge of the period needs them to be measured whole for
    // overtime.
    HoursSummary summary = report.summary(request.from, request.to, request.rules);
    summary.period = request.period;

    for (const Output& output : outputs) {
        // The PDF is in the list for the clash checks above; it is drawn by `sheets` after this
        // loop.
        if (output.option == QLatin1String("--pdf"))
            continue;
        QString why;
        const bool days = output.option == QLatin1String("--csv");
        // The content is handed over as a function that feeds a sink, so the rows need not be
        // built up here as one text. If the second file fails, the run ends with status 2, and
        // nothing here takes back the first.
        const bool ok = writeReportFile(
            output.name,
            [&](const ReportText::ByteSink& sink) {
                return days ? ReportText::csv(summary, sink) : ReportText::totalsCsv(summary, sink);
            },
            &why);
        if (!ok)
            return fail(QStringLiteral("cannot write %1: %2").arg(output.name, why));
    }
    if (!request.pdf.isEmpty()) {
        QString why;
        if (!sheets.writePdf(summary, request.pdf, &why))
            return fail(QStringLiteral("cannot write %1: %2").arg(request.pdf, why));
    }
    // Comes after the files, so a CSV or PDF that cannot be written ends the run before a job goes
    // to the printer.
    if (request.print) {
        QString why;
        if (!sheets.print(summary, &why))
            return fail(QStringLiteral("cannot print the timesheets: %1; check that the default printer is online, "
                                       "accepting jobs and has paper, and try again")
                            .arg(why));
    }
    // The table comes last, so a run that failed on a file or the printer shows its error without
    // a report above it that looks complete.
    ReportText::table(summary, [out](const QString& text) { say(out, text); });
    // Output is buffered, so a full disk or a closed pipe may show up only at the flush. ferror()
    // adds the failures of earlier writes, which a successful flush would not mention.
    if (std::fflush(out) != 0 || std::ferror(out))
        return fail(QStringLiteral("cannot write the report: %1").arg(RegularFile::reason(errno)));
    // Either cause alone is enough for 1: a clean summary made from a log with one skipped line
    // still asks for a look.
    return source.skippedLines() > 0 || summary.flagged ? kLookAtIt : kReported;
}

// Works on the raw arguments, without a parser, and does not check them; a bad command line is
// left for readHoursArguments to refuse.
bool hoursNeedGui(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // After "--" everything is a log's name, so in `-- --pdf` the last word is a file and asks
        // for no timesheet.
        if (argument == QLatin1String("--"))
            return false;
        // --pdf takes its file as the next argument or after an equals sign, hence two tests. The
        // second includes the "=", so a longer word that merely begins with --pdf does not match.
        // --print takes no value and needs one test.
        if (argument == QLatin1String("--pdf") || argument.startsWith(QLatin1String("--pdf=")) ||
            argument == QLatin1String("--print"))
            return true;
    }
    return false;
}
