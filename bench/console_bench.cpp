// The console's two actions that take the whole time log: viewing it and clearing it.
// One measurement per run, so every figure comes from a fresh process and its resident
// memory is its own; console_bench.sh takes the runs in turns with the floors.
//
//   quorvel_bench_console make-log ENTRIES    writes time1.dat with the punch line writer
//   quorvel_bench_console view                "ms peak_kb rss_kb": viewrecord to the text painted
//   quorvel_bench_console clear               "ms": the Flush item with its boxes answered
//
// The real console runs offscreen with the test doubles for sound, boxes and printer;
// no pause stands in either timed path (the menu forms have none).

#include "console/Form3.h"
#include "core/DateTimeText.h"
#include "core/TextCodec.h"
#include "core/TimeLog.h"
#include "core/TimeLogFile.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/TestServices.h"
#include "ui/ClassicFonts.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

int fail(const char* why) {
    std::fprintf(stderr, "console bench: %s\n", why);
    return 1;
}

// A kB figure from /proc/self/status ("VmHWM", "VmRSS").
long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Years of punches: ten employees in and out, a second apart, written with the
// program's own line writer and code page, in one write.
int makeLog(long entries) {
    static const char* const names[] = {"Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jon"};
    QByteArray bytes;
    bytes.reserve(qsizetype(entries) * 60);
    QTime time(7, 0, 0);
    QDate date(1998, 3, 14);
    for (long i = 0; i < entries; ++i) {
        const bool in = (i / 10) % 2 == 0;
        bytes += TextCodec::encode(
                     punchLineText(QString::fromLatin1(names[i % 10]), in, longTimeText(time), shortDateText(date))) +
                 QByteArrayLiteral("\r\n\r\n");
        time = time.addSecs(1);
        if (time == QTime(0, 0, 0))
            date = date.addDays(1);
    }
    QFile log(kTimeLogName);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate) || log.write(bytes) != bytes.size())
        return fail("cannot write the log");
    std::printf("%lld\n", static_cast<long long>(bytes.size()));
    return 0;
}

// Runs the event loop until `widget` has been painted once more.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;
    bool waitForPaint() {
        QElapsedTimer guard;
        guard.start();
        while (!painted && guard.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return painted;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("make-log") && argc > 2)
        return makeLog(std::atol(argv[2]));
    if (mode != QLatin1String("view") && mode != QLatin1String("clear"))
        return fail("usage: quorvel_bench_console make-log ENTRIES | view | clear");

    ClassicFonts::install();
    TestServices t;
    RecordingNavigator navigator;
    Form3 form(t.services, navigator);
    form.open();
    if (!QTest::qWaitForWindowExposed(&form))
        return fail("the console was never exposed");
    auto* box = form.findChild<QPlainTextEdit*>(QStringLiteral("TextBox"));
    QCoreApplication::processEvents();

    if (mode == QLatin1String("view")) {
        qsizetype lines = 0;
        {
            QFile log(kTimeLogName);
            if (!log.open(QIODevice::ReadOnly))
                return fail("no log to view");
            lines = log.readAll().count('\n');
        }
        PaintWatch watch(box->viewport());
        QElapsedTimer timer;
        timer.start();
        form.findChild<QAction*>(QStringLiteral("viewrecord"))->trigger();
        if (!watch.waitForPaint())
            return fail("the text was never painted");
        const double ms = timer.nsecsElapsed() / 1e6;
        // Only a whole log counts: every line of it a line of the box, and the empty
        // one after the last line end.
        if (!t.dialogs.boxes.isEmpty())
            return fail("viewing showed a box");
        if (box->blockCount() != lines + 1)
            return fail("the box does not hold every line of the log");
        std::printf("%.1f %ld %ld\n", ms, statusKb("VmHWM"), statusKb("VmRSS"));
        return 0;
    }

    const qint64 logSize = QFileInfo(kTimeLogName).size();
    t.dialogs.answers << Answer::Yes << Answer::Ok << Answer::Ok;
    ::sync(); // the log just written must not be flushed inside the timing
    QElapsedTimer timer;
    timer.start();
    form.findChild<QAction*>(QStringLiteral("Flush"))->trigger();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (t.dialogs.boxes.size() != 3 ||
        t.dialogs.boxes.last().text != QStringLiteral("Deleted Old Time Clock Records and created a new one"))
        return fail("the clear did not run its normal path");
    if (QFileInfo(kTimeLogBackupName).size() != logSize)
        return fail("the backup is not the whole log");
    QFile log(kTimeLogName);
    if (!log.open(QIODevice::ReadOnly) ||
        log.readAll() != TextCodec::encode(TimeLogFile::normalHeader(t.clock.date)) + "\r\n\r\n")
        return fail("the fresh log is not the header alone");
    std::printf("%.1f\n", ms);
    return 0;
}
