#pragma once

#include <QString>

class Printer {
public:
    virtual ~Printer() = default;

    // Prints the text on the default printer as one document, one printed line per
    // line of the text, continuing onto new pages. Returns false if any step failed.
    virtual bool printText(const QString& text) = 0;
};
