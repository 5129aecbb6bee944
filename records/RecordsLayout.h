#pragma once

#include "records/EmployeeRecord.h"

#include <array>

// The records window as it was drawn, in twips, and what it says. Texts are kept to the
// letter, double spaces included.
namespace RecordsLayout {

// The client area below the menu bar.
constexpr int kClientWidth = 7545;
constexpr int kClientHeight = 4590;

inline constexpr const char* kCaption = "Employee Records";

enum class Kind { Label, TextBox, CheckBox, Button, Picture };

struct Control {
    const char* name;
    Kind kind;
    const char* caption; // nullptr: none
    int left;
    int top;
    int width;
    int height;
};

// In the order they are made, which is also their stacking order: later ones lie on top.
// Four boxes were drawn reaching into the box below them (NameBox 375, CompanyBox 435,
// AddressBox 405 and PhoneBox 375 high), which hid the lower edge of their frames: each
// now ends where the next begins.
constexpr std::array<Control, 29> kControls{{
    {"NameLbl", Kind::Label, "Name:", 360, 240, 615, 255},
    {"NameBox", Kind::TextBox, nullptr, 1560, 240, 3975, 360},
    {"CompanyLbl", Kind::Label, "Number#:", 360, 600, 975, 255},
    {"CompanyBox", Kind::TextBox, nullptr, 1560, 600, 3975, 360},
    {"AddressLbl", Kind::Label, "Address:", 360, 960, 855, 255},
    {"AddressBox", Kind::TextBox, nullptr, 1560, 960, 3975, 360},
    {"CityLbl", Kind::Label, "City:", 360, 1440, 735, 255},
    {"CityBox", Kind::TextBox, nullptr, 1560, 1320, 2175, 375},
    {"StateLbl", Kind::Label, "State:", 3840, 1680, 615, 255},
    {"StateBox", Kind::TextBox, nullptr, 4560, 1560, 735, 375},
    {"ZipLbl", Kind::Label, "Zip:", 5520, 1680, 495, 255},
    {"ZipBox", Kind::TextBox, nullptr, 6000, 1650, 1215, 285},
    {"PhoneLbl", Kind::Label, "Phone:", 360, 1920, 855, 255},
    {"PhoneBox", Kind::TextBox, nullptr, 1560, 1920, 2175, 360},
    {"FaxLbl", Kind::Label, "Emergency:", 30, 2295, 945, 255},
    {"FaxBox", Kind::TextBox, nullptr, 1560, 2280, 2175, 375},
    {"RecNumLbl", Kind::Label, "Record #", 4920, 2175, 855, 255},
    {"CurRecBox", Kind::TextBox, nullptr, 5760, 2160, 1575, 375},
    {"DelRecChk", Kind::CheckBox, "Delete Record", 5760, 2640, 1575, 255},
    {"FindLbl", Kind::Label, "Find Name", 4200, 2760, 975, 255},
    {"PrevPct", Kind::Picture, nullptr, 120, 3000, 510, 510},
    {"QuitBtn", Kind::Button, "&Quit", 840, 3000, 735, 495},
    {"AddBtn", Kind::Button, "&Add", 1800, 3000, 735, 495},
    {"SortBtn", Kind::Button, "&Sort", 2760, 3000, 615, 495},
    {"FindFirstBtn", Kind::Button, "Find &First", 3600, 3000, 975, 495},
    {"FindNextBtn", Kind::Button, "Find &Next", 4800, 3000, 975, 495},
    {"GotoBtn", Kind::Button, "&Goto", 6000, 3000, 615, 495},
    {"NextPct", Kind::Picture, nullptr, 6840, 3000, 540, 540},
    {"helplabel", Kind::Label, nullptr, 120, 3600, 7095, 735},
}};

// The only control drawn in another face than the window's.
inline constexpr const char* kNameLabelFace = "MS Serif";

// The eight boxes of a record, in the order a record is shown; each holds at most its
// field's width.
struct Box {
    const char* name;
    EmployeeRecord::Field field;
    const char* accessibleName;
};

constexpr std::array<Box, 8> kBoxes{{
    {"NameBox", EmployeeRecord::Name, "Name"},
    {"CompanyBox", EmployeeRecord::Number, "Employee number"},
    {"AddressBox", EmployeeRecord::Address, "Address"},
    {"CityBox", EmployeeRecord::City, "City"},
    {"StateBox", EmployeeRecord::State, "State"},
    {"ZipBox", EmployeeRecord::Zip, "Zip"},
    {"PhoneBox", EmployeeRecord::Phone, "Home phone"},
    {"FaxBox", EmployeeRecord::Emergency, "Emergency phone"},
}};

// A blank phone number to type into: "(", three spaces, ")", four spaces, "-".
inline constexpr const char* kPhoneTemplate = "(   )    -";

// Both pictures show a 32 x 32 icon and are sized to it with their border: PrevPct
// with a flat one-pixel border on the window colour, NextPct with a sunken one.
struct Picture {
    const char* name;
    const char* resource;
    bool flat;
    const char* accessibleName;
};

constexpr std::array<Picture, 2> kPictures{{
    {"PrevPct", ":/pictures/data_1_PrevPct.svg", true, "Previous record"},
    {"NextPct", ":/pictures/data_1_NextPct.svg", false, "Next record"},
}};
constexpr int kIconSize = 32; // pixels at 96 DPI

// The order Tab goes through the controls.
constexpr std::array<const char*, 18> kFocusOrder{
    "PrevPct",  "NextPct", "QuitBtn",  "AddBtn", "SortBtn",   "NameBox",   "CompanyBox",   "AddressBox", "CityBox",
    "StateBox", "ZipBox",  "PhoneBox", "FaxBox", "CurRecBox", "DelRecChk", "FindFirstBtn", "GotoBtn",    "FindNextBtn",
};

// Accessible names of the controls whose caption does not say what they are for.
struct Name {
    const char* control;
    const char* accessibleName;
};

constexpr std::array<Name, 9> kAccessibleNames{{
    {"CurRecBox", "Record position"},
    {"DelRecChk", "Delete record"},
    {"QuitBtn", "Quit"},
    {"AddBtn", "Add a record"},
    {"SortBtn", "Sort by zip code"},
    {"FindFirstBtn", "Find first name"},
    {"FindNextBtn", "Find next name"},
    {"GotoBtn", "Go to record"},
    {"helplabel", "Help"},
}};

struct HelpText {
    const char* control;
    const char* text;
};

// Shown in helplabel while help is on. The text boxes, CurRecBox and FindLbl have none.
constexpr std::array<HelpText, 18> kHelpTexts{{
    {"NameLbl", "Please put in First and Last name here."},
    {"CompanyLbl", "You can put an employee number in here, but it is not required."},
    {"AddressLbl", "You can put an employee address in here, but it is not required."},
    {"CityLbl", "You can put an what city the employee lives in here, but it is not required."},
    {"StateLbl", "You can put which state the employee lives in here, but it is not required."},
    {"ZipLbl", "You can put an employee zip code in here, but it is not required."},
    {"PhoneLbl", "You can put an employee Home phone number in here, but it is not required."},
    {"FaxLbl", "In case of an emergency call this number.  It is not required."},
    {"RecNumLbl", "This the current record you are looking at."},
    {"DelRecChk",
     "Check this box to delete a record. No confirmation is asked, so make sure this is what you wish to do!"},
    {"PrevPct", "Scroll back though the records."},
    {"QuitBtn", "Click here to exit the Employee Information records. This will automatically save any changes AND "
                "delete any records that you have checked."},
    {"AddBtn", "Click here to create a new record."},
    {"SortBtn", "Click here to sort the records."},
    {"FindFirstBtn", "Click here to find a name fast."},
    {"FindNextBtn", "Click here to find the name again ."},
    {"GotoBtn", "Click here to goto a certain record number. If the record doesn't exist it will report an 'Out Of "
                "Range' error. ."},
    {"NextPct", "Scroll forward though the records."},
}};

// The menu.
inline constexpr const char* kFileMenu = "&File";
inline constexpr const char* kHelpSwitch = "&Help On/Off";
inline constexpr const char* kHelpOn = "Help On";
inline constexpr const char* kHelpOff = "Help Off";
inline constexpr const char* kCloseRecords = "&Close Records";
inline constexpr const char* kClickCue = "sparkhit.wav";

// Boxes and prompts.
inline constexpr const char* kGotoPrompt = "Go to record number";
inline constexpr const char* kGotoTitle = "Go To Record";
inline constexpr const char* kGotoDefault = "1";
inline constexpr const char* kOutOfRange = "Record number is out-of-range";
inline constexpr const char* kOutOfRangeTitle = "Error!";
inline constexpr const char* kFindPrompt = "Partial name to find";
inline constexpr const char* kFindTitle = "Name Search";
inline constexpr const char* kNoMatch = "Search found no match";
inline constexpr const char* kNoMatchTitle = "Information";

// Our own, for what the record file can refuse. %1 is the file's own error text, which
// names the file and the reason.
inline constexpr const char* kCannotOpen = "%1\n\nThe employee records cannot be shown. No file was changed.";
inline constexpr const char* kNotSaved = "%1\n\nThe record shown was not saved.";
inline constexpr const char* kFileFull =
    "The record file %1 is full: it holds %2 records, the most it can hold. No record was added.";

} // namespace RecordsLayout
