#pragma once

#include <QString>

class Printer {
public:
    virtual ~Printer() = default;

    // Prints the text on the default printer as one document, one printed line per
    // line of the text, continuing onto new pages. Returns false if any step failed,
    // and then, when `error` is given, the reason in a few words ("the printer is
    // stopped").
    virtual bool printText(const QString& text, QString* error) = 0;
};
