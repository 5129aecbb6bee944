#pragma once

#include "core/Printer.h"

#include <QStringList>

// Keeps every document instead of printing it; `fail` makes printing report failure,
// with `reason`.
class CapturingPrinter : public Printer {
public:
    bool fail = false;
    QString reason = QStringLiteral("the printer is stopped");
    QStringList documents;

    bool printText(const QString& text, QString* error) override;
};
