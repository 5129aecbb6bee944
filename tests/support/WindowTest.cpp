#include "tests/support/WindowTest.h"

#include "ui/BusyPointer.h"

#include <QTest>

void WindowTest::init() {
    // Assigned in place: the Services value holds references to these members.
    t.settings = MemorySettings();
    t.sound = RecordedSound();
    t.dialogs = ScriptedDialogs();
    t.printer = CapturingPrinter();
    t.clock = FixedClock();
    t.pacer = RecordedPacer(t.clock);
    // Two fixtures may live at once (run in turn): the one running takes the pauses.
    installPacer(&t.pacer);
    navigator.calls.clear();
    roster = CardRoster();
    BusyPointer::arrow();
    setUp();
}

void WindowTest::cleanup() {
    tearDown();
    const bool answersLeft = !t.dialogs.answers.isEmpty();
    const bool textsLeft = !t.dialogs.typedTexts.isEmpty();
    const bool unscripted = t.dialogs.unscripted;
    t.dialogs = ScriptedDialogs();
    t.sound.onPlay = nullptr;
    t.settings.onSave = nullptr;
    t.pacer.onPause = nullptr;
    BusyPointer::arrow();
    QVERIFY2(!unscripted, "a box or prompt came that the test did not script");
    QVERIFY2(!answersLeft, "a scripted answer was left unused");
    QVERIFY2(!textsLeft, "a scripted typed text was left unused");
}
