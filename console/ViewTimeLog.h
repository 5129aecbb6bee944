#pragma once

#include "console/ConsoleAction.h"
#include "core/Services.h"

class ClickablePicture;
class QPlainTextEdit;

// "&View Time Records": the whole time log in the console's text box.
class ViewTimeLog {
public:
    ViewTimeLog(Services& services, ClickablePicture* icon, QPlainTextEdit* box);

    void run(ConsoleAction::From from);

    // Puts the log's display text into `box` as its whole text, shown from the top, and
    // gives the same text in `shown`. When the log cannot be read the box keeps what it
    // held and false is returned; the caller chooses the message.
    static bool load(QPlainTextEdit* box, QString* shown = nullptr);

private:
    Services& m_services;
    ClickablePicture* m_icon;
    QPlainTextEdit* m_box;
};
