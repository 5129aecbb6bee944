#pragma once

#include "core/EventLoopPacer.h"
#include "core/Module1.h"
#include "core/Services.h"
#include "platform/IniSettingsStore.h"
#include "platform/QtDialogs.h"
#include "platform/QtPrinter.h"
#include "platform/SdlSound.h"
#include "platform/SystemClock.h"

// The real adapters behind every service, for a program's whole run, with the program's
// pacer installed for every pause. Made once, after the application object.
struct RealServices {
    IniSettingsStore settings;
    SdlSound sound;
    QtDialogs dialogs;
    QtPrinter printer;
    SystemClock clock;
    EventLoopPacer pacer;
    Services services{settings, sound, dialogs, printer, clock, pacer};

    RealServices() { installPacer(&services.pacer); }
    RealServices(const RealServices&) = delete;
    RealServices& operator=(const RealServices&) = delete;
};
