#pragma once

#include "CapturingPrinter.h"
#include "FixedClock.h"
#include "MemorySettings.h"
#include "RecordedSound.h"
#include "ScriptedDialogs.h"
#include "Services.h"

// All the doubles in one place, wired into a Services value.
struct TestServices {
    MemorySettings settings;
    RecordedSound sound;
    ScriptedDialogs dialogs;
    CapturingPrinter printer;
    FixedClock clock;
    Services services{settings, sound, dialogs, printer, clock};
};
