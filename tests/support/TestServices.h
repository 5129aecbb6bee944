#pragma once

#include "core/Module1.h"
#include "core/Services.h"
#include "tests/support/CapturingPrinter.h"
#include "tests/support/FixedClock.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/RecordedPacer.h"
#include "tests/support/RecordedSound.h"
#include "tests/support/ScriptedDialogs.h"

// All the doubles in one place, wired into a Services value. While they live, every Pause
// goes to their pacer, so no test sleeps through the program's pauses.
struct TestServices {
    MemorySettings settings;
    RecordedSound sound;
    ScriptedDialogs dialogs;
    CapturingPrinter printer;
    FixedClock clock;
    RecordedPacer pacer{clock};
    Services services{settings, sound, dialogs, printer, clock, pacer};

    TestServices() { installPacer(&pacer); }
    // Only our own pacer is taken out: another set made later may be the one in use.
    ~TestServices() {
        if (&installedPacer() == &pacer)
            installPacer(nullptr);
    }
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;
};
