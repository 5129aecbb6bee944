#pragma once

#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/Pacer.h"
#include "core/Printer.h"
#include "core/SettingsStore.h"
#include "core/Sound.h"

// Every effect on the outside world, handed to each window. The application fills it
// with the platform adapters, tests with the doubles from tests/support.
struct Services {
    SettingsStore& settings;
    Sound& sound;
    Dialogs& dialogs;
    Printer& printer;
    Clock& clock;
    Pacer& pacer; // installed for Pause at start (core/Module1.h)
};
