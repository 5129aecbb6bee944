/*
 * Time moves before the callback, so onPause sees the later clock.
 */
#include "tests/support/RecordedPacer.h"

#include <QCoreApplication>

void RecordedPacer::pause(double seconds) {
    pauses << seconds;
    m_clock->advance(seconds);
    if (onPause)
        onPause(seconds);
    QCoreApplication::processEvents();
}
