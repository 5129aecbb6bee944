#include "tests/support/WindowTest.h"

#include <QApplication>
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
    }
    void nextTestStartsClean() {
        sawLeftovers = int(!t.dialogs.answers.isEmpty()) + int(!t.dialogs.typedTexts.isEmpty()) +
                       int(!t.sound.played.isEmpty()) + int(!navigator.calls.isEmpty()) +
                       int(t.settings.contains(QStringLiteral("Employees"), QStringLiteral("Employee_1")));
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

// Qt Test runs one test object at a time, so the two are run in turn from main and
// their results checked here.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList quiet{QStringLiteral("inner"), QStringLiteral("-silent")};
    LeavesAnAnswer leaves;
    const int leftResult = QTest::qExec(&leaves, quiet);
    LeavesNothing clean;
    const int cleanResult = QTest::qExec(&clean, quiet);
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
    std::printf("%s\n", failures ? "window test fixture: FAILED" : "window test fixture: passed");
    return failures;
}

#include "tst_window_test.moc"
