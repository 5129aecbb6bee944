/*
 * Shows the wait cursor through Qt's application-wide override, replacing an override already
 * there instead of pushing another.
 */
#include "ui/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace BusyPointer {

void busy() {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void arrow() {
    // Overrides form a stack, so restoring once could uncover an older one.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool isBusy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace BusyPointer
