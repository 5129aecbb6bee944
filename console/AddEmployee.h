#pragma once

#include "core/Services.h"

class ClickablePicture;

// "&Add New employees": puts a typed name on the first free card. Menu item and icon
// run the same steps, the icon's press included.
class AddEmployee {
public:
    AddEmployee(Services& services, ClickablePicture* icon);

    void run();

private:
    Services& m_services;
    ClickablePicture* m_icon;
};
