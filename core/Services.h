#pragma once

#include "Clock.h"
#include "Dialogs.h"
#include "Printer.h"
#include "SettingsStore.h"
#include "Sound.h"

// Every effect on the outside world, handed to each window. The application fills it
// with the platform adapters, tests with the doubles from tests/support.
struct Services {
    SettingsStore& settings;
    Sound& sound;
    Dialogs& dialogs;
    Printer& printer;
    Clock& clock;
};
