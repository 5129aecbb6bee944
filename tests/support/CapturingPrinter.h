#pragma once

#include "core/Printer.h"

#include <QStringList>

// Keeps every document instead of printing it; `fail` makes printing report failure.
class CapturingPrinter : public Printer {
public:
    bool fail = false;
    QStringList documents;

    bool printText(const QString& text) override;
};
