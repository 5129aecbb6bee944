#include "core/Module1.h"
#include "tests/support/WindowTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

// The fixture itself: a test that leaves a scripted answer or text behind fails, and
// every double starts clean in the next test.
class LeavesAnAnswer : public WindowTest {
    Q_OBJECT
public:
    int sawLeftovers = -1;
private Q_SLOTS:
    void spareAnswer() {
        t.settings.set(QStringLiteral("Employees"), QStringLiteral("Employee_1"), QStringLiteral("1"));
        t.dialogs.answers << Answer::Ok;
        t.dialogs.typedTexts << QStringLiteral("3");
        t.sound.played << QStringLiteral("cuckoo.wav");
        navigator.calls << QStringLiteral("openGate");
        t.pacer.onPause = [](double) {};
        Pause(1.5);
    }
    void nextTestStartsClean() {
        sawLeftovers = int(!t.dialogs.answers.isEmpty()) + int(!t.dialogs.typedTexts.isEmpty()) +
                       int(!t.sound.played.isEmpty()) + int(!navigator.calls.isEmpty()) +
                       int(t.settings.contains(QStringLiteral("Employees"), QStringLiteral("Employee_1"))) +
                       int(!t.pacer.pauses.isEmpty()) + int(bool(t.pacer.onPause)) +
                       int(t.clock.now() != QDateTime(QDate(1998, 3, 14), QTime(9, 5, 7)));
    }
};

class LeavesNothing : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void usesItsAnswer() {
        t.dialogs.answers << Answer::Ok;
        t.dialogs.message(QStringLiteral("x"), Buttons::Ok, BoxIcon::None, Answer::Ok, QStringLiteral("Quorvel"));
    }
};

// A pause in a window test is recorded and moves the test clock on instead of sleeping,
// and what is pending, or queued as it begins, is handled inside it.
class PacesWithoutSleeping : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void pauseStepsTheClock() {
        QStringList order;
        QMetaObject::invokeMethod(
            this, [&] { order << QStringLiteral("queued before"); }, Qt::QueuedConnection);
        t.pacer.onPause = [&](double seconds) {
            order << QStringLiteral("pause of %1 s at %2").arg(seconds).arg(t.clock.time.toString("hh:mm:ss.zzz"));
            QMetaObject::invokeMethod(
                this, [&] { order << QStringLiteral("queued at its start"); }, Qt::QueuedConnection);
        };
        QElapsedTimer real;
        real.start();
        Pause(2.5);
        QVERIFY2(real.elapsed() < 500, qPrintable(QString::number(real.elapsed())));
        QCOMPARE(order, (QStringList{"pause of 2.5 s at 09:05:09.500", "queued before", "queued at its start"}));
        QCOMPARE(t.pacer.pauses, QList<double>{2.5});
    }
    void pausePassesMidnight() {
        t.clock.time = QTime(23, 59, 59, 500);
        Pause(0.75);
        QCOMPARE(t.clock.now(), QDateTime(QDate(1998, 3, 15), QTime(0, 0, 0, 250)));
    }
};

// Qt Test runs one test object at a time, so the two are run in turn from main and
// their results checked here.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList quiet{QStringLiteral("inner"), QStringLiteral("-silent")};
    LeavesAnAnswer leaves;
    const int leftResult = QTest::qExec(&leaves, quiet);
    LeavesNothing clean;
    const int cleanResult = QTest::qExec(&clean, quiet);
    PacesWithoutSleeping paces;
    const int pacesResult = QTest::qExec(&paces, QStringList{QStringLiteral("inner")});
    int failures = 0;
    if (leftResult == 0) {
        std::fprintf(stderr, "FAIL: a test that left an answer unused passed\n");
        ++failures;
    }
    if (leaves.sawLeftovers != 0) {
        std::fprintf(stderr, "FAIL: the next test saw %d doubles not reset\n", leaves.sawLeftovers);
        ++failures;
    }
    if (cleanResult != 0) {
        std::fprintf(stderr, "FAIL: a test that used every answer failed\n");
        ++failures;
    }
    if (pacesResult != 0) {
        std::fprintf(stderr, "FAIL: a pause in a window test did not go to the recorded pacer\n");
        ++failures;
    }
    std::printf("%s\n", failures ? "window test fixture: FAILED" : "window test fixture: passed");
    return failures;
}

#include "tst_window_test.moc"
