/*
 * Either stores the text or reports the set reason, never both.
 */
#include "tests/support/CapturingPrinter.h"

bool CapturingPrinter::printText(const QString& text, QString* error) {
    if (fail) {
        if (error)
            *error = reason;
        return false;
    }
    documents << text;
    return true;
}
