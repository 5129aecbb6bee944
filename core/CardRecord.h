#pragma once

#include <QString>

// One time card. The ten of them live for the whole run (see CardRoster); windows
// come and go around them.
struct CardRecord {
    int number = 0;                        // 1..10, fixed
    QString name;                          // the name on the card, also the name in every log line
    bool inUse = false;                    // the roster file gave at least one field
    QString onClock = QStringLiteral("0"); // "1" on the clock, "0" off; any other stored text is kept as read
};
