#pragma once

#include "records/EmployeeRecord.h"
#include "records/IconBox.h"
#include "records/data_1.h"
#include "ui/ControlTable.h"
#include "ui/Twips.h"

#include <array>

// The records window as it was drawn, in twips, and what it says. Texts are kept to the
// letter, double spaces included.
namespace RecordsLayout {

// The client area below the menu bar.
constexpr int kClientWidth = 7545;
constexpr int kClientHeight = 4590;

inline constexpr const char* kCaption = "Employee Records";

// The only control drawn in another face than the window's.
inline constexpr const char* kNameLabelFace = "MS Serif";

// A blank phone number to type into: "(", three spaces, ")", four spaces, "-".
inline constexpr const char* kPhoneTemplate = "(   )    -";

// Both pictures show a 32 x 32 icon and are sized to it with their border: PrevPct
// with a flat one-pixel border on the window colour, NextPct with a sunken one.
constexpr int kIconSize = 32; // pixels at 96 DPI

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

// An icon box takes its icon, its size and its border as it is made.
template <> struct ControlTable::Maker<IconBox> {
    static IconBox* make(const Control& row, QWidget* parent) {
        return new IconBox(QString::fromLatin1(row.name), QString::fromLatin1(row.accessibleName),
                           QString::fromLatin1(row.picture), Twips::toPx(RecordsLayout::kIconSize * 15),
                           row.kind == Kind::FlatIcon, parent);
    }
};

namespace RecordsLayout {

struct Controls : ControlTable::TableOf<data_1> {

    // In the order they are made, which is also their stacking order: later ones lie on
    // top. The background comes first, so it lies under every control: a move over it is
    // a move over the bare window, not one a control passed on to its parent; it covers
    // the client area, also when that grows. Four boxes were drawn reaching into the box
    // below them (NameBox 375, CompanyBox 435, AddressBox 405 and PhoneBox 375 high),
    // which hid the lower edge of their frames: each now ends where the next begins.
    // Labels say what their caption says; the other accessible names say what a control
    // is for where its caption does not.
    // clang-format off
    static constexpr std::array kControls = std::to_array<Row>({
        {bind<&data_1::m_background>, "background", Kind::Area, {0, 0, kClientWidth, kClientHeight}},
        {bind<&data_1::NameLbl>, "NameLbl", Kind::LeftLabel, {360, 240, 615, 255}, "Name:", {}, nullptr, "Name:"},
        {bind<&data_1::NameBox>, "NameBox", Kind::TextBox, {1560, 240, 3975, 360}, nullptr, {}, nullptr, "Name"},
        {bind<&data_1::CompanyLbl>, "CompanyLbl", Kind::LeftLabel, {360, 600, 975, 255}, "Number#:", {}, nullptr, "Number#:"},
        {bind<&data_1::CompanyBox>, "CompanyBox", Kind::TextBox, {1560, 600, 3975, 360}, nullptr, {}, nullptr,
         "Employee number"},
        {bind<&data_1::AddressLbl>, "AddressLbl", Kind::LeftLabel, {360, 960, 855, 255}, "Address:", {}, nullptr, "Address:"},
        {bind<&data_1::AddressBox>, "AddressBox", Kind::TextBox, {1560, 960, 3975, 360}, nullptr, {}, nullptr, "Address"},
        {bind<&data_1::CityLbl>, "CityLbl", Kind::LeftLabel, {360, 1440, 735, 255}, "City:", {}, nullptr, "City:"},
        {bind<&data_1::CityBox>, "CityBox", Kind::TextBox, {1560, 1320, 2175, 375}, nullptr, {}, nullptr, "City"},
        {bind<&data_1::StateLbl>, "StateLbl", Kind::LeftLabel, {3840, 1680, 615, 255}, "State:", {}, nullptr, "State:"},
        {bind<&data_1::StateBox>, "StateBox", Kind::TextBox, {4560, 1560, 735, 375}, nullptr, {}, nullptr, "State"},
        {bind<&data_1::ZipLbl>, "ZipLbl", Kind::LeftLabel, {5520, 1680, 495, 255}, "Zip:", {}, nullptr, "Zip:"},
        {bind<&data_1::ZipBox>, "ZipBox", Kind::TextBox, {6000, 1650, 1215, 285}, nullptr, {}, nullptr, "Zip"},
        {bind<&data_1::PhoneLbl>, "PhoneLbl", Kind::LeftLabel, {360, 1920, 855, 255}, "Phone:", {}, nullptr, "Phone:"},
        {bind<&data_1::PhoneBox>, "PhoneBox", Kind::TextBox, {1560, 1920, 2175, 360}, nullptr, {}, nullptr, "Home phone"},
        {bind<&data_1::FaxLbl>, "FaxLbl", Kind::LeftLabel, {30, 2295, 945, 255}, "Emergency:", {}, nullptr, "Emergency:"},
        {bind<&data_1::FaxBox>, "FaxBox", Kind::TextBox, {1560, 2280, 2175, 375}, nullptr, {}, nullptr,
         "Emergency phone"},
        {bind<&data_1::RecNumLbl>, "RecNumLbl", Kind::LeftLabel, {4920, 2175, 855, 255}, "Record #", {}, nullptr,
         "Record #"},
        {bind<&data_1::CurRecBox>, "CurRecBox", Kind::TextBox, {5760, 2160, 1575, 375}, nullptr, {}, nullptr,
         "Record position"},
        {bind<&data_1::DelRecChk>, "DelRecChk", Kind::CheckBox, {5760, 2640, 1575, 255}, "Delete Record", {}, nullptr,
         "Delete record"},
        {bind<&data_1::FindLbl>, "FindLbl", Kind::LeftLabel, {4200, 2760, 975, 255}, "Find Name", {}, nullptr,
         "Find Name"},
        {bind<&data_1::PrevPct>, "PrevPct", Kind::FlatIcon, {120, 3000, 510, 510}, nullptr, {},
         ":/pictures/data_1_PrevPct.svg", "Previous record"},
        {bind<&data_1::QuitBtn>, "QuitBtn", Kind::Button, {840, 3000, 735, 495}, "&Quit", {}, nullptr, "Quit"},
        {bind<&data_1::AddBtn>, "AddBtn", Kind::Button, {1800, 3000, 735, 495}, "&Add", {}, nullptr, "Add a record"},
        {bind<&data_1::SortBtn>, "SortBtn", Kind::Button, {2760, 3000, 615, 495}, "&Sort", {}, nullptr,
         "Sort by zip code"},
        {bind<&data_1::FindFirstBtn>, "FindFirstBtn", Kind::Button, {3600, 3000, 975, 495}, "Find &First", {}, nullptr,
         "Find first name"},
        {bind<&data_1::FindNextBtn>, "FindNextBtn", Kind::Button, {4800, 3000, 975, 495}, "Find &Next", {}, nullptr,
         "Find next name"},
        {bind<&data_1::GotoBtn>, "GotoBtn", Kind::Button, {6000, 3000, 615, 495}, "&Goto", {}, nullptr, "Go to record"},
        {bind<&data_1::NextPct>, "NextPct", Kind::SunkenIcon, {6840, 3000, 540, 540}, nullptr, {},
         ":/pictures/data_1_NextPct.svg", "Next record"},
        {bind<&data_1::helplabel>, "helplabel", Kind::LeftLabel, {120, 3600, 7095, 735}, nullptr, {}, nullptr, "Help"},
    });

    static constexpr std::array kMenu = std::to_array<Menu>({
        {bind<&data_1::helpswitch>, "helpswitch", kHelpSwitch},
        {bind<&data_1::close_records>, "close_records", kCloseRecords},
    });

    // The eight boxes of a record, in the order a record is shown; each holds at most its
    // field's width.
    struct Box {
        ControlTable::Binding<data_1, QWidget> member;
        EmployeeRecord::Field field;
    };
    static constexpr std::array kBoxes = std::to_array<Box>({
        {bind<&data_1::NameBox>, EmployeeRecord::Name},
        {bind<&data_1::CompanyBox>, EmployeeRecord::Number},
        {bind<&data_1::AddressBox>, EmployeeRecord::Address},
        {bind<&data_1::CityBox>, EmployeeRecord::City},
        {bind<&data_1::StateBox>, EmployeeRecord::State},
        {bind<&data_1::ZipBox>, EmployeeRecord::Zip},
        {bind<&data_1::PhoneBox>, EmployeeRecord::Phone},
        {bind<&data_1::FaxBox>, EmployeeRecord::Emergency},
    });

    // The order Tab goes through the controls.
    static constexpr std::array kFocusOrder{
        bind<&data_1::PrevPct>,  bind<&data_1::NextPct>,   bind<&data_1::QuitBtn>,      bind<&data_1::AddBtn>,
        bind<&data_1::SortBtn>,  bind<&data_1::NameBox>,   bind<&data_1::CompanyBox>,   bind<&data_1::AddressBox>,
        bind<&data_1::CityBox>,  bind<&data_1::StateBox>,  bind<&data_1::ZipBox>,       bind<&data_1::PhoneBox>,
        bind<&data_1::FaxBox>,   bind<&data_1::CurRecBox>, bind<&data_1::DelRecChk>,    bind<&data_1::FindFirstBtn>,
        bind<&data_1::GotoBtn>,  bind<&data_1::FindNextBtn>,
    };

    // Shown in helplabel while help is on. The text boxes, CurRecBox and FindLbl have none.
    static constexpr std::array kHelpTexts = std::to_array<Help>({
        {bind<&data_1::NameLbl>, "Please put in First and Last name here."},
        {bind<&data_1::CompanyLbl>, "You can put an employee number in here, but it is not required."},
        {bind<&data_1::AddressLbl>, "You can put an employee address in here, but it is not required."},
        {bind<&data_1::CityLbl>, "You can put an what city the employee lives in here, but it is not required."},
        {bind<&data_1::StateLbl>, "You can put which state the employee lives in here, but it is not required."},
        {bind<&data_1::ZipLbl>, "You can put an employee zip code in here, but it is not required."},
        {bind<&data_1::PhoneLbl>, "You can put an employee Home phone number in here, but it is not required."},
        {bind<&data_1::FaxLbl>, "In case of an emergency call this number.  It is not required."},
        {bind<&data_1::RecNumLbl>, "This the current record you are looking at."},
        {bind<&data_1::DelRecChk>,
         "Check this box to delete a record. No confirmation is asked, so make sure this is what you wish to do!"},
        {bind<&data_1::PrevPct>, "Scroll back though the records."},
        {bind<&data_1::QuitBtn>, "Click here to exit the Employee Information records. This will automatically save any "
                                 "changes AND delete any records that you have checked."},
        {bind<&data_1::AddBtn>, "Click here to create a new record."},
        {bind<&data_1::SortBtn>, "Click here to sort the records."},
        {bind<&data_1::FindFirstBtn>, "Click here to find a name fast."},
        {bind<&data_1::FindNextBtn>, "Click here to find the name again ."},
        {bind<&data_1::GotoBtn>, "Click here to goto a certain record number. If the record doesn't exist it will "
                                 "report an 'Out Of Range' error. ."},
        {bind<&data_1::NextPct>, "Scroll forward though the records."},
    });
    // clang-format on
};

static_assert(ControlTable::wellFormed(Controls::kControls));
static_assert(ControlTable::wellFormed(Controls::kMenu));

} // namespace RecordsLayout
