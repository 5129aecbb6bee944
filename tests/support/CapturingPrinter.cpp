#include "tests/support/CapturingPrinter.h"

bool CapturingPrinter::printText(const QString& text) {
    if (fail)
        return false;
    documents << text;
    return true;
}
