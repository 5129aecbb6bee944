#include "core/EventLoopPacer.h"
#include "core/Module1.h"
#include "tests/support/RecordedPacer.h"
#include "tests/support/RecordedSound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <ctime>
#include <optional>

namespace {
// A failed check returns early: the test's pacer must not stay installed after it.
struct Installed {
    explicit Installed(Pacer& pacer) { installPacer(&pacer); }
    ~Installed() { installPacer(nullptr); }
};
} // namespace

// The program's pacer against real time, and Pause handing each wait to the pacer installed.
class TestPause : public QObject {
    Q_OBJECT

    EventLoopPacer pacer;

private Q_SLOTS:
    void pauseAsksTheInstalledPacer();
    void zeroOrLessReturnsAtOnceWithoutEvents_data();
    void zeroOrLessReturnsAtOnceWithoutEvents();
    void lastsAtLeastItsTime();
    void deliversEventsWhileWaiting();
    void nestedPausesUnwindInOrder_data();
    void nestedPausesUnwindInOrder();
    void doesNotSpin();
    void keepsWaitingWhenTheApplicationQuits();
    void playCueHandsTheFileToTheSound();
};

void TestPause::pauseAsksTheInstalledPacer() {
    FixedClock clock;
    RecordedPacer recorded(clock);
    std::optional<Installed> installed(std::in_place, recorded);
    QElapsedTimer real;
    real.start();
    Pause(0.25);
    Pause(3);
    QCOMPARE(recorded.pauses, (QList<double>{0.25, 3}));
    QCOMPARE(clock.time, QTime(9, 5, 10, 250));
    QVERIFY2(real.elapsed() < 200, qPrintable(QString::number(real.elapsed())));

    // Taken out again, pauses are real ones and the recorder hears of none.
    installed.reset();
    real.start();
    Pause(0.1);
    QVERIFY(real.nsecsElapsed() >= 100'000'000);
    QCOMPARE(recorded.pauses.size(), 2);
}

void TestPause::zeroOrLessReturnsAtOnceWithoutEvents_data() {
    QTest::addColumn<double>("seconds");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -1.0;
    QTest::newRow("NaN") << std::nan("");
}

void TestPause::zeroOrLessReturnsAtOnceWithoutEvents() {
    QFETCH(double, seconds);
    bool delivered = false;
    QMetaObject::invokeMethod(
        this, [&delivered] { delivered = true; }, Qt::QueuedConnection);

    QElapsedTimer clock;
    clock.start();
    pacer.pause(seconds);
    QVERIFY(clock.elapsed() < 20);
    QVERIFY(!delivered);

    // Pause does not even ask the pacer.
    FixedClock testClock;
    RecordedPacer recorded(testClock);
    {
        Installed installed(recorded);
        Pause(seconds);
    }
    QVERIFY(recorded.pauses.isEmpty());
    QVERIFY(!delivered);

    // The event was really pending: the next look at the queue delivers it.
    QCoreApplication::processEvents();
    QVERIFY(delivered);
}

void TestPause::lastsAtLeastItsTime() {
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer clock;
        clock.start();
        pacer.pause(0.1);
        const qint64 ns = clock.nsecsElapsed();
        QVERIFY2(ns >= 100'000'000, qPrintable(QString::number(ns)));
        QVERIFY2(ns < 300'000'000, qPrintable(QString::number(ns)));
    }
}

void TestPause::deliversEventsWhileWaiting() {
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start();
    bool queued = false;
    QMetaObject::invokeMethod(
        this, [&queued] { queued = true; }, Qt::QueuedConnection);

    pacer.pause(0.2);

    QVERIFY(queued);
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
}

void TestPause::nestedPausesUnwindInOrder_data() {
    QTest::addColumn<int>("outerMs");
    QTest::addColumn<int>("innerStartMs");
    QTest::addColumn<int>("innerMs");

    QTest::newRow("inner outlasts outer") << 100 << 20 << 250;
    QTest::newRow("inner ends first") << 300 << 20 << 100;
}

void TestPause::nestedPausesUnwindInOrder() {
    QFETCH(int, outerMs);
    QFETCH(int, innerStartMs);
    QFETCH(int, innerMs);

    QElapsedTimer clock;
    QStringList order;
    qint64 innerEndNs = -1;
    QTimer::singleShot(innerStartMs, Qt::PreciseTimer, this, [&] {
        order << QStringLiteral("inner start");
        pacer.pause(innerMs / 1000.0);
        innerEndNs = clock.nsecsElapsed();
        order << QStringLiteral("inner end");
    });

    clock.start();
    pacer.pause(outerMs / 1000.0);
    const qint64 outerEndNs = clock.nsecsElapsed();
    order << QStringLiteral("outer end");

    QCOMPARE(order, (QStringList{"inner start", "inner end", "outer end"}));
    QVERIFY(innerEndNs >= qint64(innerStartMs + innerMs) * 1'000'000);
    QVERIFY(outerEndNs >= innerEndNs);
    QVERIFY(outerEndNs >= qint64(outerMs) * 1'000'000);
    // Neither wait may be stretched far beyond what it asked for.
    QVERIFY2(outerEndNs < qint64(std::max(outerMs, innerStartMs + innerMs) + 150) * 1'000'000,
             qPrintable(QString::number(outerEndNs)));
}

void TestPause::doesNotSpin() {
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer clock;
    clock.start();
    pacer.pause(0.5);
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    QVERIFY(clock.elapsed() >= 500);
    QVERIFY2(cpuSeconds < 0.05, qPrintable(QString::number(cpuSeconds)));
}

void TestPause::keepsWaitingWhenTheApplicationQuits() {
    // The application's exit tells every running event loop to stop, and afterwards new
    // loops refuse to run. A pause inside a handler must still last its time, without
    // spinning. Run under exec() like the program does; exec() also clears the quit state.
    qint64 pauseNs = -1;
    double cpuSeconds = -1;
    QTimer::singleShot(0, this, [&] {
        QTimer::singleShot(30, Qt::PreciseTimer, qApp, [] { QCoreApplication::exit(0); });
        const std::clock_t cpuStart = std::clock();
        QElapsedTimer clock;
        clock.start();
        pacer.pause(0.2);
        pauseNs = clock.nsecsElapsed();
        cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    });
    QTimer safetyNet; // ends exec() if the pause never returns; dies with this test
    safetyNet.setSingleShot(true);
    connect(&safetyNet, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    safetyNet.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);

    QVERIFY2(pauseNs >= 200'000'000, qPrintable(QString::number(pauseNs)));
    QVERIFY2(cpuSeconds < 0.05, qPrintable(QString::number(cpuSeconds)));
}

void TestPause::playCueHandsTheFileToTheSound() {
    RecordedSound sound;
    playCue(sound, QStringLiteral("cuckoo.wav"));
    playCue(sound, QStringLiteral("sparkhit.wav"));
    QCOMPARE(sound.played, (QStringList{"cuckoo.wav", "sparkhit.wav"}));
    QCOMPARE(sound.beeps, 0);
}

QTEST_GUILESS_MAIN(TestPause)
#include "tst_pause.moc"
