#pragma once

#include <array>

// The console as it was drawn, in twips, and what its controls say.
namespace ConsoleLayout {

// The whole window, menu bar included; there is no frame.
constexpr int kWindowWidth = 9405;
constexpr int kWindowHeight = 6570;

struct Place {
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

// Client-area places of the controls a person sees. The print icon and the help strip
// were drawn running past the window's right edge (at 8280 and 9510 wide); the icon
// is moved in and the strip kept to the window's width, so both show whole.
constexpr std::array<Place, 11> kPlaces{{
    {"Image3", 0, 480, 1020, 420},
    {"Image4", 0, 480, 1020, 420},
    {"Picture7", 1080, 0, 732, 1050},
    {"Picture1", 1980, 0, 732, 1050},
    {"Picture3", 3120, 0, 852, 972},
    {"Picture6", 4440, 0, 1092, 972},
    {"Picture4", 6000, 0, 855, 1065},
    {"Picture2", 7080, 0, 852, 960},
    {"Picture5", 8220, 0, 1185, 1035},
    {"TextBox", 480, 1080, 8412, 4650},
    {"Label1", 0, 5760, 9510, 360},
}};

struct Picture {
    const char* name;
    const char* resource;
    const char* accessibleName; // what a click on it does
};

// In the order they were drawn, the icon row from left to right.
constexpr std::array<Picture, 9> kPictures{{
    {"Image4", ":/pictures/Form3_Image4.svg", "Going back"},
    {"Image3", ":/pictures/Form3_Image3.svg", "Go back to the time clock"},
    {"Picture7", ":/pictures/Form3_Picture7.svg", "Switch hover help on or off"},
    {"Picture1", ":/pictures/Form3_Picture1.svg", "Delete old time records"},
    {"Picture3", ":/pictures/Form3_Picture3.svg", "Add new employees"},
    {"Picture6", ":/pictures/Form3_Picture6.svg", "Employee records"},
    {"Picture4", ":/pictures/Form3_Picture4.svg", "Delete an employee"},
    {"Picture2", ":/pictures/Form3_Picture2.svg", "View time records"},
    {"Picture5", ":/pictures/Form3_Picture5.svg", "Print time records"},
}};

struct HelpText {
    const char* name;
    const char* text;
};

// Shown in the help strip while help is on; kept to the letter, trailing and double
// spaces included. Image4 has none.
constexpr std::array<HelpText, 8> kHelpTexts{{
    {"Image3", "This is the Go Back button. This button will take you back to the main part of the program were you "
               "will be able to see any changes that you have made to the time cards. "},
    {"Picture7", "Remember, click here to turn the help menu off or on. Move your mouse over objects for help on that "
                 "item."},
    {"Picture1", "This is the Delete Time Records icon. This icon will create a back up of the time records and delete "
                 "the old one and start a new blank one."},
    {"Picture3", "This is the Add New Employees icon. This icon will allow you to add New employees to the time cards. "
                 "You can hit the Cancel button to skip right to the Employee information records."},
    {"Picture6", "This is the Employees Information Records icon. This icon will allow you to add or change "
                 "information on each employee."},
    {"Picture4", "This is the Delete Employee icon. Use this icon to remove a name from the time cards."},
    {"Picture2", "This is the View Time Records icon. This icon will bring up the records of employees times they "
                 "punched in and out."},
    {"Picture5", "This is the Print Time Records icon. This icon will print the time records out...  Note: ( If you "
                 "have a printer attached )"},
}};

struct MenuItem {
    const char* name;
    const char* caption;
};

constexpr std::array<MenuItem, 8> kMenuItems{{
    {"helpswitch", "&Help on-off"},
    {"backone", "&Go Back"},
    {"Flush", "&Delete old time records"},
    {"addnew", "&Add New employees"},
    {"records", "&Employee Records"},
    {"delemplo", "Delete &an Employee"},
    {"PrintRecords", "&Print records"},
    {"viewrecord", "&View Time Records"},
}};

} // namespace ConsoleLayout
