/*
 * Stands in for window navigation: each request only appends its own method name to one list and
 * returns, so no window opens or closes and the program does not quit.
 */
#pragma once

#include "core/Navigator.h"

#include <QStringList>

// Remembers which windows were asked for, in order.
class RecordingNavigator : public Navigator {
public:
    // Repeated requests are kept, so a window asked for twice appears twice.
    QStringList calls;

    void showMainWindow() override { calls << QStringLiteral("showMainWindow"); }
    void closeMainWindow() override { calls << QStringLiteral("closeMainWindow"); }
    void openGate() override { calls << QStringLiteral("openGate"); }
    void openConsole() override { calls << QStringLiteral("openConsole"); }
    void openRecords() override { calls << QStringLiteral("openRecords"); }
    void openSetPassword() override { calls << QStringLiteral("openSetPassword"); }
    void openAbout() override { calls << QStringLiteral("openAbout"); }
    void quitProgram() override { calls << QStringLiteral("quitProgram"); }
};
