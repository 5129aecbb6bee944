#pragma once

#include "console/ConsoleAction.h"
#include "core/Services.h"

class ClickablePicture;
class QPlainTextEdit;

// "&Print records": loads the log into the text box as viewing does, then prints that
// text on the default printer as one document.
class PrintTimeLog {
public:
    PrintTimeLog(Services& services, ClickablePicture* icon, QPlainTextEdit* box);

    void run(ConsoleAction::From from);

private:
    bool print(const QString& text);
    void tell(const QString& text);

    Services& m_services;
    ClickablePicture* m_icon;
    QPlainTextEdit* m_box;
};
