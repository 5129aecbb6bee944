#pragma once

#include "console/ConsoleAction.h"
#include "core/Services.h"

class ClickablePicture;
class QPlainTextEdit;

// "&Delete old time records": keeps the log as the one backup and starts a fresh log
// with a header naming the day. When the log cannot be backed up or removed, no
// backup is made and a header with the short date goes after whatever log is there.
class ClearTimeLog {
public:
    ClearTimeLog(Services& services, ClickablePicture* icon, QPlainTextEdit* box);

    void run(ConsoleAction::From from);

private:
    void recreate(ConsoleAction::From from);
    void tell(const QString& text);

    Services& m_services;
    ClickablePicture* m_icon;
    QPlainTextEdit* m_box;
};
