#pragma once

#include "core/Services.h"
#include "tests/support/CapturingPrinter.h"
#include "tests/support/FixedClock.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/RecordedSound.h"
#include "tests/support/ScriptedDialogs.h"

// All the doubles in one place, wired into a Services value.
struct TestServices {
    MemorySettings settings;
    RecordedSound sound;
    ScriptedDialogs dialogs;
    CapturingPrinter printer;
    FixedClock clock;
    Services services{settings, sound, dialogs, printer, clock};
};
