#pragma once

#include "access/PasswordBox.h"
#include "access/setpassword.h"
#include "ui/ControlTable.h"

#include <array>

// The set-password window as it was drawn, in twips. Texts are kept to the letter,
// double spaces included.
struct SetPasswordLayout : ControlTable::TableOf<setpassword> {

    // The window's inside.
    static constexpr int kWindowWidth = 7365;
    static constexpr int kWindowHeight = 4020;

    static constexpr ControlTable::Font kHeading{"Times New Roman", 12, true};

    // Stage 1 (the old password) above stage 2 (the new one). The two Enter buttons and the
    // two ways to the help stand side by side, so each accessible name says which it is.
    // clang-format off
    static constexpr std::array kControls = std::to_array<Row>({
        {bind<&setpassword::Label2>, "Label2", Kind::Label, {240, 480, 4335, 375}, " Enter Your  OLD Password!", kHeading},
        {bind<&setpassword::Text1>, "Text1", Kind::TextBox, {480, 840, 3735, 615}, nullptr, {}, nullptr, "Old password"},
        {bind<&setpassword::Command2>, "Command2", Kind::Button, {4560, 840, 1215, 495}, "Enter", {}, nullptr,
         "Enter the old password"},
        {bind<&setpassword::Label1>, "Label1", Kind::Label, {120, 2280, 4335, 255}, "Enter Your  NEW Password!", kHeading},
        {bind<&setpassword::Passinput>, "Passinput", Kind::TextBox, {480, 2640, 3735, 615}, nullptr, {}, nullptr,
         "New password"},
        {bind<&setpassword::enter>, "enter", Kind::Button, {4425, 2640, 1215, 495}, "Enter", {}, nullptr,
         "Enter the new password"},
        {bind<&setpassword::Command1>, "Command1", Kind::Button, {4560, 3240, 2700, 495},
         "Exit without changing anything", {}, nullptr, "Exit without changing anything"},
        {bind<&setpassword::Label3>, "Label3", Kind::LeftLabel, {5760, 120, 975, 375}, "Help", {}, nullptr,
         "Help on changing the password"},
        {bind<&setpassword::Image1>, "Image1", Kind::Picture, {6720, 0, 480, 480}, nullptr, {},
         ":/pictures/setpassword_Image1.svg", "Help picture: changing the password"},
    });
    // clang-format on
};

static_assert(ControlTable::wellFormed(SetPasswordLayout::kControls));
