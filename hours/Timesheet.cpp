#include "hours/Timesheet.h"

#include "core/DateTimeText.h"
#include "hours/HoursReport.h"
#include "hours/HoursSource.h"
#include "hours/ReportText.h"
#include "platform/LoadedModule.h"
#include "platform/PrintModule.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace Timesheet {

namespace {

// Everything is laid out in points from the top left of the printable area.
constexpr double kMargin = 36;
// A month of 31 days with its six week lines, notes and a few flags fits one page of
// Letter, the shorter of the two papers, with every column shown.
constexpr double kTitleHeight = 18;
constexpr double kLineHeight = 12;
constexpr double kHeadingHeight = kTitleHeight + kLineHeight + 4; // a continued sheet has a line more
constexpr double kHeaderHeight = 13;
constexpr double kRowHeight = 10;
constexpr double kCellGap = 7;
constexpr double kChartGap = 8;
constexpr double kChartTitle = 11;
constexpr double kChartPlot = 64;
constexpr double kChartLabels = 9;
constexpr double kChartKey = 9;
constexpr double kChartHeight = kChartGap + kChartTitle + kChartPlot + kChartLabels + kChartKey;
constexpr double kNoteHeight = 8.5;
constexpr double kSignatureHeight = 38;
constexpr double kPageFooter = 10;
// A day drawn past this is cut off at the chart's top and marked.
constexpr qint64 kChartMost = HoursReport::kLongShift;

QString isoDate(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// The paper follows the locale: Letter where paper is measured in inches (the United
// States, and the C locale, which the program reads as English (United States), as the
// clock writes its log), A4 elsewhere. The layout fits on both.
QPageSize paperForLocale() {
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QFont sheetFont(double points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

struct Fonts {
    QFont title = sheetFont(14, true);
    QFont heading = sheetFont(9);
    QFont headingBold = sheetFont(9, true);
    QFont cell = sheetFont(8);
    QFont cellBold = sheetFont(8, true);
    QFont note = sheetFont(7.5, false, true);
    QFont small = sheetFont(7.5);
    QFont smallBold = sheetFont(7.5, true);
};

// Points on the page to the writer's device units.
class Canvas {
public:
    Canvas(QPainter& painter, double unitsPerPoint) : m_p(painter), m_k(unitsPerPoint) {}

    QRectF rect(double x, double y, double w, double h) const { return {x * m_k, y * m_k, w * m_k, h * m_k}; }
    double width(const QFont& font, const QString& text) const {
        return QFontMetricsF(font, m_p.device()).horizontalAdvance(text) / m_k;
    }
    QString elided(const QFont& font, const QString& text, double width) const {
        return QFontMetricsF(font, m_p.device()).elidedText(text, Qt::ElideRight, width * m_k);
    }
    void text(double x, double y, double w, double h, int align, const QString& text, const QFont& font) {
        m_p.setFont(font);
        m_p.setPen(Qt::black);
        m_p.drawText(rect(x, y, w, h), align | Qt::TextSingleLine, elided(font, text, w));
    }
    void line(double x1, double y1, double x2, double y2, double width = 0.5, Qt::PenStyle style = Qt::SolidLine) {
        m_p.setPen(QPen(Qt::black, width * m_k, style, Qt::FlatCap));
        m_p.drawLine(QPointF(x1 * m_k, y1 * m_k), QPointF(x2 * m_k, y2 * m_k));
    }
    void box(double x, double y, double w, double h, const QBrush& fill, double outline = 0) {
        m_p.setPen(outline > 0 ? QPen(Qt::black, outline * m_k) : QPen(Qt::NoPen));
        m_p.setBrush(fill);
        m_p.drawRect(rect(x, y, w, h));
        m_p.setBrush(Qt::NoBrush);
    }
    // A hatched fill scaled to the page, not to the device's units.
    QBrush hatch() const {
        QBrush brush(Qt::black, Qt::BDiagPattern);
        brush.setTransform(QTransform::fromScale(m_k / 2.5, m_k / 2.5));
        return brush;
    }
    void triangle(double x, double y, double w, double h) {
        QPainterPath path;
        path.moveTo(x * m_k, (y + h) * m_k);
        path.lineTo((x + w / 2) * m_k, y * m_k);
        path.lineTo((x + w) * m_k, (y + h) * m_k);
        path.closeSubpath();
        m_p.fillPath(path, Qt::black);
    }

private:
    QPainter& m_p;
    double m_k;
};

// One line of an employee's table: a day, a note under a day or a week, a week's
// total, the period's total, the difference rounding makes.
struct Row {
    enum Kind { Day, Note, Week, Total, Difference } kind = Day;
    QStringList cells; // one per column; a note's text is its first
    const DayHours* day = nullptr;
    bool flagged = false;
};

struct Column {
    QString header;
    Qt::Alignment align;
    double x = 0, width = 0;
};

// What the sheets of one summary share: the columns, measured once over every row, so
// every sheet looks the same.
struct Table {
    std::vector<Column> columns;
    int flagColumn = 0;
    bool pay = false, doubleTime = false, rounding = false;
};

struct EmployeeSheet {
    const HoursSummary::Employee* e = nullptr;
    std::vector<Row> rows;
    bool anyFlag = false, anyCrossing = false;
};

QString lastOutText(const DayHours& day) {
    if (day.lastOut < 0)
        return {};
    const qint64 later = day.lastOut / 86400 - day.day;
    QString text = longTimeText(QTime::fromMSecsSinceStartOfDay(int(day.lastOut % 86400) * 1000));
    if (later == 1)
        text += QStringLiteral(" +1 day");
    else if (later > 1)
        text += QStringLiteral(" +%1 days").arg(later);
    return text;
}

EmployeeSheet rowsOf(const HoursSummary& s, const HoursSummary::Employee& e, const Table& t) {
    EmployeeSheet sheet;
    sheet.e = &e;
    const QLocale locale;
    const auto withPay = [&](QStringList cells, const DayPay& p) {
        if (t.pay) {
            cells << ReportText::decimalText(p.regular) << ReportText::decimalText(p.overtime);
            if (t.doubleTime)
                cells << ReportText::decimalText(p.doubleTime);
        }
        return cells;
    };
    const auto figures = [&](const QString& label, const QString& in, const QString& out, qint64 exact,
                             qint64 rounded) {
        QStringList cells{label, in, out, ReportText::hoursText(exact), ReportText::decimalText(exact)};
        if (t.rounding)
            cells << ReportText::hoursText(rounded) << ReportText::decimalText(rounded);
        return cells;
    };
    const auto note = [](const QString& text) { return Row{Row::Note, {text}, nullptr, false}; };

    PayWalk walk(*e.hours, s.overtime, t.rounding);
    std::size_t flagAt = e.firstFlag, weekAt = 0;
    qint64 weekSeconds = 0, weekRounded = 0;
    DayPay weekPaid;
    for (const DayHours* day = e.begin(); day != e.end(); ++day) {
        const QDate date = day->date();
        const DayPay& p = walk.of(*day);
        const auto& flags = e.hours->flags;
        while (flagAt < e.endFlag && flags[flagAt].day < day->day)
            ++flagAt;
        std::vector<Row> flagRows;
        while (flagAt < e.endFlag && flags[flagAt].day == day->day)
            flagRows.push_back(note(QStringLiteral("! ") + ReportText::flagText(flags[flagAt++])));
        Row row{Row::Day,
                withPay(figures(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + u' ' + isoDate(date),
                                day->firstIn < 0 ? QString()
                                                 : longTimeText(QTime::fromMSecsSinceStartOfDay(day->firstIn * 1000)),
                                lastOutText(*day), day->seconds, day->rounded),
                        p),
                day, !flagRows.empty()};
        if (row.flagged) {
            row.cells << QStringLiteral("!");
            sheet.anyFlag = true;
        }
        sheet.rows.push_back(row);
        sheet.rows.insert(sheet.rows.end(), flagRows.begin(), flagRows.end());

        weekSeconds += day->seconds;
        weekRounded += day->rounded;
        weekPaid.regular += p.regular;
        weekPaid.overtime += p.overtime;
        weekPaid.doubleTime += p.doubleTime;
        const HoursSummary::Week& week = e.weeks[weekAt];
        if (day + 1 == e.end() || (day + 1)->day > week.start + 6) {
            sheet.rows.push_back(
                {Row::Week,
                 withPay(figures(QStringLiteral("Week total"), {}, {}, weekSeconds, weekRounded), weekPaid)});
            if (week.crosses) {
                // As the terminal's table says it.
                sheet.rows.push_back(note(ReportText::weekEdgeNote(week.start, week.paid)));
                sheet.anyCrossing = true;
            }
            ++weekAt;
            weekSeconds = weekRounded = 0;
            weekPaid = {};
        }
    }
    sheet.rows.push_back({Row::Total, withPay(figures(QStringLiteral("Total"), {}, {}, e.seconds, e.rounded), e.paid)});
    if (t.rounding) {
        const qint64 d = e.rounded - e.seconds;
        sheet.rows.push_back(
            {Row::Difference,
             {QStringLiteral("Difference"),
              {},
              {},
              {},
              {},
              (d > 0 ? QStringLiteral("+") : QString()) + ReportText::hoursText(d),
              (d > 0 && ReportText::decimalText(d) != QLatin1String("0.00") ? QStringLiteral("+") : QString()) +
                  ReportText::decimalText(d)}});
    }
    return sheet;
}

// The columns sized to the widest cell any sheet has in them.
Table tableFor(const HoursSummary& s, const std::vector<EmployeeSheet>& sheets, const Canvas& c, const Fonts& f,
               double pageWidth) {
    Table t;
    t.rounding = s.rounding.active();
    t.pay = s.anyOvertime || s.overtime.asked;
    t.doubleTime = t.pay && s.overtime.doubleAfter > 0;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    t.columns = {{QStringLiteral("Date"), Qt::AlignLeft | Qt::AlignVCenter},
                 {QStringLiteral("First in"), right},
                 {QStringLiteral("Last out"), right},
                 {QStringLiteral("Hours"), right},
                 {QStringLiteral("Decimal"), right}};
    if (t.rounding)
        t.columns.insert(t.columns.end(), {{QStringLiteral("Rounded"), right}, {QStringLiteral("Decimal"), right}});
    if (t.pay) {
        t.columns.insert(t.columns.end(), {{QStringLiteral("Regular"), right}, {QStringLiteral("Overtime"), right}});
        if (t.doubleTime)
            t.columns.push_back({QStringLiteral("Double"), right});
    }
    t.flagColumn = int(t.columns.size());
    t.columns.push_back({QStringLiteral("Flag"), Qt::AlignHCenter | Qt::AlignVCenter});

    for (Column& column : t.columns)
        column.width = c.width(f.cellBold, column.header);
    for (const EmployeeSheet& sheet : sheets) {
        for (const Row& row : sheet.rows) {
            if (row.kind == Row::Note)
                continue;
            for (qsizetype i = 0; i < row.cells.size() && i < qsizetype(t.columns.size()); ++i)
                t.columns[i].width = std::max(t.columns[i].width, c.width(f.cellBold, row.cells[i]));
        }
    }
    // What is left goes between the columns, up to a comfortable gap.
    double used = 0;
    for (const Column& column : t.columns)
        used += column.width;
    const double gap = std::clamp((pageWidth - used) / double(t.columns.size()), 2.0, 3 * kCellGap);
    double x = 0;
    for (Column& column : t.columns) {
        column.x = x;
        x += column.width + gap;
    }
    // The date column takes what the gaps leave over, so the flags' column ends at the margin.
    const double spare = pageWidth - (t.columns.back().x + t.columns.back().width);
    if (spare > 0) {
        t.columns.front().width += spare;
        for (std::size_t i = 1; i < t.columns.size(); ++i)
            t.columns[i].x += spare;
    }
    return t;
}

// The lines of small print under an employee's table.
QStringList legendOf(const HoursSummary& s, const EmployeeSheet& sheet, const Table& t) {
    QStringList lines{QStringLiteral("Hours are exact to the second; decimal hours are rounded to the hundredth. "
                                     "Totals add up the exact seconds and are rounded once.")};
    if (t.rounding) {
        const QString how = s.rounding.mode == Rounding::Up     ? QStringLiteral("up to a whole %1 minutes")
                            : s.rounding.mode == Rounding::Down ? QStringLiteral("down to a whole %1 minutes")
                                                                : QStringLiteral("to the nearest %1 minutes");
        lines << QStringLiteral("Rounded: every punch rounded %1 before its shift is measured; the rounded hours are "
                                "the ones paid.")
                     .arg(how.arg(s.rounding.minutes));
    }
    if (t.pay) {
        const OvertimeRules& r = s.overtime;
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QStringList rules;
        const auto hours = [](qint64 seconds) { return QString::number(double(seconds) / 3600.0, 'g', 6); };
        if (r.weekly > 0)
            rules << QStringLiteral("overtime over %1 hours in a workweek (%2 to %3)")
                         .arg(hours(r.weekly), english.dayName(QDate::fromJulianDay(r.weekOf(2460000)).dayOfWeek()),
                              english.dayName(QDate::fromJulianDay(r.weekOf(2460000) + 6).dayOfWeek()));
        if (r.daily > 0)
            rules << QStringLiteral("overtime over %1 hours in a day").arg(hours(r.daily));
        if (r.doubleAfter > 0)
            rules << QStringLiteral("double time over %1 hours in a day").arg(hours(r.doubleAfter));
        if (!rules.isEmpty()) {
            QString text = rules.join(QStringLiteral("; ")) + u'.';
            text[0] = text[0].toUpper();
            lines << text;
        }
    }
    if (sheet.anyCrossing)
        lines << QStringLiteral("A workweek across an edge of the period is measured whole for overtime; only its "
                                "days inside the period are paid here.");
    if (sheet.anyFlag)
        lines << QStringLiteral("! marks a day with a flag, written under it: check it before signing.");
    return lines;
}

double footerHeight(const QStringList& legend) {
    return kChartGap + kLineHeight + double(legend.size()) * kNoteHeight + 4 + kLineHeight + kSignatureHeight;
}

// Where an employee's rows break into pages: [first, end) of each. All on one page when
// `alone` lines fit; otherwise as few pages as hold `perPage` lines each and `onLast` on
// the last, which has the totals and the signatures, the lines shared out evenly so no
// page is left with a line or two. A note stays with the line it is about unless that
// alone fills a page.
std::vector<std::pair<std::size_t, std::size_t>> pagesOf(const std::vector<Row>& rows, int alone, int perPage,
                                                         int onLast) {
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    const qsizetype most = std::max(perPage, 1), last = std::clamp(onLast, 1, int(most));
    std::size_t at = 0;
    if (rows.size() <= std::size_t(std::max(alone, 1)))
        at = rows.size();
    while (at < rows.size()) {
        const qsizetype left = qsizetype(rows.size() - at);
        if (left <= last)
            break;
        const qsizetype count = 1 + (left - last + most - 1) / most; // pages still to come, this one included
        qsizetype take = std::max((left + count - 1) / count, left - ((count - 2) * most + last));
        take = std::min({take, most, left - 1});
        std::size_t end = at + std::size_t(take);
        while (end > at + 1 && rows[end].kind == Row::Note)
            --end;
        pages.emplace_back(at, end);
        at = end;
    }
    pages.emplace_back(pages.empty() ? 0 : at, rows.size());
    return pages;
}

struct ChartDay {
    qint32 day;
    qint64 seconds;
    bool flagged;
};

// Hours per day for the days from `first` to `last`, a bar each; a flagged day is
// hatched and marked, a day past the chart's top is cut off there and marked.
void drawChart(Canvas& c, const Fonts& f, double top, double width, qint32 first, qint32 last,
               const std::vector<ChartDay>& days, const OvertimeRules& rules) {
    top += kChartGap;
    c.text(0, top, width, kChartTitle, Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("Hours per day, %1 to %2")
               .arg(isoDate(QDate::fromJulianDay(first)), isoDate(QDate::fromJulianDay(last))),
           f.headingBold);
    top += kChartTitle;

    qint64 most = 8 * 3600;
    bool cut = false, flagged = false;
    for (const ChartDay& d : days) {
        most = std::max(most, std::min(d.seconds, kChartMost));
        cut = cut || d.seconds > kChartMost;
        flagged = flagged || d.flagged;
    }
    for (const qint64 limit : {rules.daily, rules.doubleAfter})
        most = std::max(most, std::min(limit, kChartMost));
    // The scale in whole steps of four hours.
    const qint64 step = 4 * 3600;
    const qint64 scale = (most + step - 1) / step * step;

    const double axis = 22; // room for the hours' labels on the left
    const double markRoom = 9;
    const double plotTop = top + markRoom, plotHeight = kChartPlot - markRoom, base = plotTop + plotHeight;
    const double plotWidth = width - axis;
    const auto yOf = [&](qint64 seconds) { return base - plotHeight * double(seconds) / double(scale); };
    for (qint64 h = 0; h <= scale; h += step) {
        c.line(axis, yOf(h), width, yOf(h), h == 0 ? 0.6 : 0.2, h == 0 ? Qt::SolidLine : Qt::DotLine);
        c.text(0, yOf(h) - 4, axis - 3, 8, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 h").arg(h / 3600),
               f.small);
    }

    const int count = last - first + 1;
    const double slot = plotWidth / double(count);
    const double bar = std::max(0.4, slot * 0.7);
    const double labelWidth = c.width(f.small, QStringLiteral("31")) + 2;
    const int every = std::max(1, int(std::ceil(labelWidth / slot)));
    for (int i = 0; i < count; ++i) {
        const QDate date = QDate::fromJulianDay(first + i);
        if (i % every == 0)
            c.text(axis + slot * i + slot / 2 - 10, base + 1, 20, kChartLabels - 1, Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(date.day()), f.small);
    }
    for (const ChartDay& d : days) {
        if (d.day < first || d.day > last)
            continue;
        const double x = axis + slot * (d.day - first) + (slot - bar) / 2;
        const double y = yOf(std::min(d.seconds, kChartMost));
        if (d.seconds > 0)
            c.box(x, y, bar, base - y, d.flagged ? c.hatch() : QBrush(QColor(150, 150, 150)), d.flagged ? 0.4 : 0);
        if (d.seconds > kChartMost)
            c.triangle(x, plotTop - markRoom + 1, bar, std::min(bar, markRoom - 2));
        else if (d.flagged)
            c.text(x + bar / 2 - 5, y - markRoom, 10, markRoom, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("!"),
                   f.smallBold);
    }

    // The day's limits over the bars, so a bar past one shows it; named in the key.
    const std::pair<qint64, Qt::PenStyle> limits[] = {{rules.daily, Qt::DashLine}, {rules.doubleAfter, Qt::DotLine}};
    for (const auto& [limit, style] : limits) {
        if (limit > 0 && limit <= scale)
            c.line(axis, yOf(limit), width, yOf(limit), 0.7, style);
    }

    // The key, only for what the chart shows.
    double x = axis;
    const double keyTop = base + kChartLabels + 1;
    const auto name = [&](double swatch, const QString& text) {
        c.text(x + swatch + 3, keyTop, c.width(f.small, text) + 1, 8, Qt::AlignLeft | Qt::AlignVCenter, text, f.small);
        x += swatch + 3 + c.width(f.small, text) + 14;
    };
    if (flagged) {
        c.box(x, keyTop + 1.5, 10, 6, c.hatch(), 0.4);
        name(10, QStringLiteral("! flagged day"));
    }
    if (cut) {
        c.triangle(x, keyTop + 1.5, 6, 6);
        name(6, QStringLiteral("over %1 hours, cut off at the top").arg(kChartMost / 3600));
    }
    for (const auto& [limit, style] : limits) {
        if (limit <= 0 || limit > scale)
            continue;
        c.line(x, keyTop + 4.5, x + 14, keyTop + 4.5, 0.7, style);
        name(14, QStringLiteral("%1 over %2 hours")
                     .arg(style == Qt::DashLine ? QStringLiteral("daily overtime") : QStringLiteral("double time"))
                     .arg(QString::number(double(limit) / 3600.0, 'g', 6)));
    }
}

void drawSignatures(Canvas& c, const Fonts& f, double top, double width) {
    c.text(0, top, width, kLineHeight, Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("By signing, the employee and the manager confirm that the hours above are correct."),
           f.heading);
    const double lineY = top + kLineHeight + kSignatureHeight - 12;
    const double half = (width - 24) / 2;
    for (const auto& [x, who] : {std::pair{0.0, QStringLiteral("Employee's signature")},
                                 std::pair{half + 24, QStringLiteral("Manager's signature")}}) {
        const double signature = half * 0.66;
        c.line(x, lineY, x + signature, lineY, 0.6);
        c.line(x + signature + 10, lineY, x + half, lineY, 0.6);
        c.text(x, lineY + 2, signature, 9, Qt::AlignLeft | Qt::AlignTop, who, f.small);
        c.text(x + signature + 10, lineY + 2, half - signature - 10, 9, Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Date"), f.small);
    }
}

QString periodText(const HoursSummary& s) {
    const QDate from = s.from.isNull() ? s.first : s.from;
    const QDate to = s.to.isNull() ? s.last : s.to;
    QString text = QStringLiteral("Period %1 to %2").arg(isoDate(from), isoDate(to));
    if (!s.period.isEmpty())
        text += QStringLiteral(" (%1 pay period)").arg(s.period);
    return text;
}

class Document {
public:
    Document(QPdfWriter& writer, QPainter& painter)
        : m_writer(writer), m_c(painter, double(writer.resolution()) / 72.0),
          m_width(writer.pageLayout().paintRect(QPageLayout::Point).width()),
          m_height(writer.pageLayout().paintRect(QPageLayout::Point).height()) {}

    bool make(const HoursSummary& s) {
        if (s.employees.empty()) {
            QString title = QStringLiteral("No punches");
            if (!s.from.isNull())
                title += QStringLiteral(" from ") + isoDate(s.from);
            if (!s.to.isNull())
                title += QStringLiteral(" to ") + isoDate(s.to);
            if (s.from.isNull() && s.to.isNull())
                title += QStringLiteral(" in the log");
            m_c.text(0, 0, m_width, kTitleHeight, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Timesheets"),
                     m_f.title);
            m_c.text(0, kTitleHeight, m_width, kLineHeight, Qt::AlignLeft | Qt::AlignVCenter, title + u'.',
                     m_f.heading);
            return true;
        }

        // A table of a summary with no day at all names no columns; the sheets do.
        const Table blank = tableFor(s, {}, m_c, m_f, m_width);
        std::vector<EmployeeSheet> sheets;
        for (const auto& e : s.employees)
            sheets.push_back(rowsOf(s, e, blank));
        const Table t = tableFor(s, sheets, m_c, m_f, m_width);

        struct Page {
            std::size_t sheet, first, end;
            int part, parts;
        };
        std::vector<Page> pages;
        const double rowsRoom = m_height - kHeadingHeight - kHeaderHeight - kChartHeight - kPageFooter;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const double footer = footerHeight(legendOf(s, sheets[i], t));
            const auto parts = pagesOf(sheets[i].rows, int((rowsRoom - footer) / kRowHeight),
                                       int((rowsRoom - kLineHeight) / kRowHeight),
                                       int((rowsRoom - kLineHeight - footer) / kRowHeight));
            for (std::size_t p = 0; p < parts.size(); ++p)
                pages.push_back({i, parts[p].first, parts[p].second, int(p) + 1, int(parts.size())});
        }

        const qint32 periodFrom = qint32((s.from.isNull() ? s.first : s.from).toJulianDay());
        const qint32 periodTo = qint32((s.to.isNull() ? s.last : s.to).toJulianDay());
        qint32 chartFrom = 0;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const Page& page = pages[n];
            const EmployeeSheet& sheet = sheets[page.sheet];
            if (n > 0 && !m_writer.newPage())
                return false;
            drawHeading(s, sheet, page.part, page.parts);
            double y = kHeadingHeight + (page.parts > 1 ? kLineHeight : 0);
            drawHeader(t, y);
            y += kHeaderHeight;
            std::vector<ChartDay> days;
            for (std::size_t r = page.first; r < page.end; ++r) {
                const Row& row = sheet.rows[r];
                drawRow(t, row, y);
                y += kRowHeight;
                if (row.kind == Row::Day)
                    days.push_back({row.day->day, row.day->seconds, row.flagged});
            }
            // The chart runs over the period's days: from its first day on the first
            // page, on from where the last page stopped on the next, and to its end on
            // the last page.
            if (page.part == 1)
                chartFrom = periodFrom;
            qint32 chartTo = days.empty() ? chartFrom - 1 : days.back().day;
            if (page.part == page.parts)
                chartTo = std::max(chartTo, periodTo);
            if (chartTo >= chartFrom)
                drawChart(m_c, m_f, y, m_width, chartFrom, chartTo, days, s.overtime);
            y += kChartHeight;
            chartFrom = chartTo + 1;
            if (page.part == page.parts)
                drawFooter(s, sheet, t, y);
            m_c.text(0, m_height - kPageFooter + 3, m_width, kPageFooter - 3, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Page %1 of %2").arg(n + 1).arg(pages.size()), m_f.small);
        }
        return true;
    }

private:
    void drawHeading(const HoursSummary& s, const EmployeeSheet& sheet, int part, int parts) {
        m_c.text(0, 0, m_width, kTitleHeight, Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("Timesheet: ") + ReportText::printable(sheet.e->hours->name), m_f.title);
        const QString zone = QStringLiteral("Time zone %1").arg(s.zone);
        const double zoneWidth = m_c.width(m_f.heading, zone) + 1;
        m_c.text(0, kTitleHeight, m_width - zoneWidth - 12, kLineHeight, Qt::AlignLeft | Qt::AlignVCenter,
                 periodText(s), m_f.heading);
        m_c.text(m_width - zoneWidth, kTitleHeight, zoneWidth, kLineHeight, Qt::AlignRight | Qt::AlignVCenter, zone,
                 m_f.heading);
        double bottom = kHeadingHeight;
        if (parts > 1) {
            m_c.text(0, kTitleHeight + kLineHeight, m_width, kLineHeight, Qt::AlignLeft | Qt::AlignVCenter,
                     part == 1 ? QStringLiteral("Sheet 1 of %1, continued on the next page").arg(parts)
                               : QStringLiteral("Sheet %1 of %2, continued from the page before").arg(part).arg(parts),
                     m_f.heading);
            bottom += kLineHeight;
        }
        m_c.line(0, bottom - 3, m_width, bottom - 3, 1);
    }

    void drawHeader(const Table& t, double y) {
        for (const Column& column : t.columns)
            m_c.text(column.x, y, column.width, kHeaderHeight - 2, column.align, column.header, m_f.cellBold);
        m_c.line(0, y + kHeaderHeight - 1.5, m_width, y + kHeaderHeight - 1.5, 0.6);
    }

    void drawRow(const Table& t, const Row& row, double y) {
        if (row.kind == Row::Note) {
            const double x = t.columns[1].x;
            m_c.text(x, y, t.columns[t.flagColumn].x - x, kRowHeight, Qt::AlignLeft | Qt::AlignVCenter,
                     ReportText::printable(row.cells.value(0)), m_f.note);
            return;
        }
        const bool strong = row.kind != Row::Day;
        if (row.kind == Row::Week)
            m_c.box(0, y + 0.5, m_width, kRowHeight - 1, QColor(228, 228, 228));
        if (row.kind == Row::Total)
            m_c.line(0, y + 0.3, m_width, y + 0.3, 0.6);
        for (qsizetype i = 0; i < row.cells.size() && i < qsizetype(t.columns.size()); ++i) {
            const Column& column = t.columns[i];
            m_c.text(column.x, y, column.width, kRowHeight, column.align, row.cells[i],
                     strong || int(i) == t.flagColumn ? m_f.cellBold : m_f.cell);
        }
    }

    void drawFooter(const HoursSummary& s, const EmployeeSheet& sheet, const Table& t, double y) {
        const HoursSummary::Employee& e = *sheet.e;
        const qint64 paid = t.rounding ? e.rounded : e.seconds;
        QString total =
            QStringLiteral("Hours to be paid: %1 (%2)").arg(ReportText::decimalText(paid), ReportText::hoursText(paid));
        if (t.pay) {
            total += QStringLiteral(": regular %1, overtime %2")
                         .arg(ReportText::decimalText(e.paid.regular), ReportText::decimalText(e.paid.overtime));
            if (t.doubleTime)
                total += QStringLiteral(", double time %1").arg(ReportText::decimalText(e.paid.doubleTime));
        }
        y += kChartGap;
        m_c.text(0, y, m_width, kLineHeight, Qt::AlignLeft | Qt::AlignVCenter, total, m_f.headingBold);
        y += kLineHeight;
        for (const QString& line : legendOf(s, sheet, t)) {
            m_c.text(0, y, m_width, kNoteHeight, Qt::AlignLeft | Qt::AlignVCenter, line, m_f.small);
            y += kNoteHeight;
        }
        drawSignatures(m_c, m_f, y + 4, m_width);
    }

    QPdfWriter& m_writer;
    Canvas m_c;
    Fonts m_f;
    double m_width, m_height;
};

QString documentTitle(const HoursSummary& s) {
    if (s.employees.empty())
        return QStringLiteral("Timesheets");
    const QDate from = s.from.isNull() ? s.first : s.from;
    const QDate to = s.to.isNull() ? s.last : s.to;
    return QStringLiteral("Timesheets %1 to %2").arg(isoDate(from), isoDate(to));
}

} // namespace

QByteArray pdf(const HoursSummary& summary, QString* error) {
    // Fonts are Qt GUI's; without its application object they cannot even be looked up.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (error)
            *error = QStringLiteral("the timesheets need a QGuiApplication to find their fonts");
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(paperForLocale(), QPageLayout::Portrait,
                                         QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point));
        writer.setTitle(documentTitle(summary));
        writer.setCreator(QStringLiteral("quorvel-hours %1").arg(QStringLiteral(QUORVEL_VERSION)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = QStringLiteral("the PDF writer could not start a page");
            return {};
        }
        Document document(writer, painter);
        const bool made = document.make(summary);
        painter.end();
        if (!made) {
            if (error)
                *error = QStringLiteral("the PDF writer could not start a page");
            return {};
        }
    }
    return bytes;
}

bool writePdf(const HoursSummary& summary, const QString& fileName, QString* error) {
    QString why;
    const QByteArray bytes = pdf(summary, &why);
    if (bytes.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    return writeReportFile(
        fileName, [&](const ReportText::ByteSink& write) { return write(bytes); }, error ? error : &why);
}

bool print(const HoursSummary& summary, QString* error) {
    QString why;
    const QByteArray bytes = pdf(summary, &why);
    if (bytes.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    const auto send = reinterpret_cast<PrintModule::PrintPdf>(
        LoadedModule::resolve(PrintModule::fileName, PrintModule::pdfEntry, &why));
    if (!send) {
        if (error)
            *error = QStringLiteral("the printing module could not be loaded: %1").arg(why);
        return false;
    }
    return send(bytes, documentTitle(summary), paperForLocale(), error);
}

} // namespace Timesheet
