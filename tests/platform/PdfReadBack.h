#pragma once

// Reading a printed PDF back with poppler's pdftotext and pdfinfo, for the printer
// tests.

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdftext {

// The tool's standard output, or a marked failure that no comparison will take for
// a document.
inline QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pageCount(const QString& file) {
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of every page, one string per printed line, trailing blanks dropped
// (pdftotext pads nothing meaningful there).
inline QList<QStringList> pagesOf(const QString& file) {
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QList<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines = page.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
        }
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        result << lines;
    }
    return result;
}

struct Word {
    double left;
    double top;
    double right;
    double bottom;
};
struct Page {
    double width = 0;
    double height = 0;
    QList<Word> words;
};

// Where every word sits, in points from the top left of its page.
inline QList<Page> wordBoxes(const QString& file) {
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"));
    QList<Page> pages;
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (match.capturedLength(1) > 0)
            pages.append(Page{match.captured(1).toDouble(), match.captured(2).toDouble(), {}});
        else if (!pages.isEmpty())
            pages.last().words.append(Word{match.captured(3).toDouble(), match.captured(4).toDouble(),
                                           match.captured(5).toDouble(), match.captured(6).toDouble()});
    }
    return pages;
}

} // namespace pdftext
