#pragma once

#include "console/Form3.h"
#include "ui/ControlTable.h"

#include <array>

// The console as it was drawn, in twips, and what its controls say.
struct ConsoleLayout : ControlTable::TableOf<Form3> {

    // The whole window, menu bar included; there is no frame.
    static constexpr int kWindowWidth = 9405;
    static constexpr int kWindowHeight = 6570;

    static constexpr ControlTable::Font kSans{"MS Sans Serif", 8.25, true};

    // Back to front: the background first, so every control stands on it; then the icon
    // row from left to right, Go Back's pressed picture under it. The accessible names
    // say what a click does; the background and the pressed picture are decorations, left
    // out of the accessibility tree. The background fills the window as drawn and follows
    // it should the window grow. The print icon and the help strip were drawn running past
    // the window's right edge (at 8280 and 9510 wide); the icon is moved in and the strip
    // kept to the window's width, so both show whole.
    // clang-format off
    static constexpr std::array kControls = std::to_array<Row>({
        {bind<&Form3::Background>, "Background", Kind::Picture, {0, 0, kWindowWidth, kWindowHeight}, nullptr, {},
         ":/pictures/Form3_Background.svg"},
        {bind<&Form3::Image4>, "Image4", Kind::Picture, {0, 480, 1020, 420}, nullptr, {},
         ":/pictures/Form3_Image4.svg"},
        {bind<&Form3::Image3>, "Image3", Kind::Picture, {0, 480, 1020, 420}, nullptr, {},
         ":/pictures/Form3_Image3.svg", "Go back to the time clock"},
        {bind<&Form3::Picture7>, "Picture7", Kind::Picture, {1080, 0, 732, 1050}, nullptr, {},
         ":/pictures/Form3_Picture7.svg", "Switch hover help on or off"},
        {bind<&Form3::Picture1>, "Picture1", Kind::Picture, {1980, 0, 732, 1050}, nullptr, {},
         ":/pictures/Form3_Picture1.svg", "Delete old time records"},
        {bind<&Form3::Picture3>, "Picture3", Kind::Picture, {3120, 0, 852, 972}, nullptr, {},
         ":/pictures/Form3_Picture3.svg", "Add new employees"},
        {bind<&Form3::Picture6>, "Picture6", Kind::Picture, {4440, 0, 1092, 972}, nullptr, {},
         ":/pictures/Form3_Picture6.svg", "Employee records"},
        {bind<&Form3::Picture4>, "Picture4", Kind::Picture, {6000, 0, 855, 1065}, nullptr, {},
         ":/pictures/Form3_Picture4.svg", "Delete an employee"},
        {bind<&Form3::Picture2>, "Picture2", Kind::Picture, {7080, 0, 852, 960}, nullptr, {},
         ":/pictures/Form3_Picture2.svg", "View time records"},
        {bind<&Form3::Picture5>, "Picture5", Kind::Picture, {8220, 0, 1185, 1035}, nullptr, {},
         ":/pictures/Form3_Picture5.svg", "Print time records"},
        {bind<&Form3::TextBox>, "TextBox", Kind::TextEdit, {480, 1080, 8412, 4650}, nullptr, kSans, nullptr,
         "Time records and messages"},
        {bind<&Form3::Label1>, "Label1", Kind::Label, {0, 5760, kWindowWidth, 360}, nullptr, kSans, nullptr, "Help"},
    });

    static constexpr std::array kMenu = std::to_array<Menu>({
        {bind<&Form3::helpswitch>, "helpswitch", "&Help on-off"},
        {bind<&Form3::backone>, "backone", "&Go Back"},
        {bind<&Form3::Flush>, "Flush", "&Delete old time records"},
        {bind<&Form3::addnew>, "addnew", "&Add New employees"},
        {bind<&Form3::records>, "records", "&Employee Records"},
        {bind<&Form3::delemplo>, "delemplo", "Delete &an Employee"},
        {bind<&Form3::PrintRecords>, "PrintRecords", "&Print records"},
        {bind<&Form3::viewrecord>, "viewrecord", "&View Time Records"},
    });

    // Shown in the help strip while help is on; kept to the letter, trailing and double
    // spaces included. Image4 has none.
    static constexpr std::array kHelpTexts = std::to_array<Help>({
        {bind<&Form3::Image3>, "This is the Go Back button. This button will take you back to the main part of the "
                               "program were you will be able to see any changes that you have made to the time cards. "},
        {bind<&Form3::Picture7>, "Remember, click here to turn the help menu off or on. Move your mouse over objects for "
                                 "help on that item."},
        {bind<&Form3::Picture1>, "This is the Delete Time Records icon. This icon will create a back up of the time "
                                 "records and delete the old one and start a new blank one."},
        {bind<&Form3::Picture3>, "This is the Add New Employees icon. This icon will allow you to add New employees to "
                                 "the time cards. You can hit the Cancel button to skip right to the Employee "
                                 "information records."},
        {bind<&Form3::Picture6>, "This is the Employees Information Records icon. This icon will allow you to add or "
                                 "change information on each employee."},
        {bind<&Form3::Picture4>, "This is the Delete Employee icon. Use this icon to remove a name from the time cards."},
        {bind<&Form3::Picture2>, "This is the View Time Records icon. This icon will bring up the records of employees "
                                 "times they punched in and out."},
        {bind<&Form3::Picture5>, "This is the Print Time Records icon. This icon will print the time records out...  "
                                 "Note: ( If you have a printer attached )"},
    });
    // clang-format on
};

static_assert(ControlTable::wellFormed(ConsoleLayout::kControls));
static_assert(ControlTable::wellFormed(ConsoleLayout::kMenu));
