#pragma once

#include "console/ConsoleAction.h"
#include "core/Services.h"

class CardRoster;
class ClickablePicture;

// "Delete &an Employee": takes the name off a card named by its number, after a
// confirmation. The menu item and the icon treat an empty or one-space answer apart.
class DeleteEmployee {
public:
    DeleteEmployee(Services& services, CardRoster& roster, ClickablePicture* icon);

    void run(ConsoleAction::From from);

private:
    void tell(const QString& text);

    Services& m_services;
    CardRoster& m_roster;
    ClickablePicture* m_icon;
};
