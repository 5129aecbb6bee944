/*
 * Logs the name before onPlay runs, so the callback finds it.
 */
#include "tests/support/RecordedSound.h"

void RecordedSound::play(const QString& fileName) {
    played << fileName;
    if (onPlay)
        onPlay(fileName);
}

void RecordedSound::beep() {
    ++beeps;
}
