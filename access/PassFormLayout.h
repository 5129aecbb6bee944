#pragma once

#include "access/PassForm.h"
#include "access/PasswordBox.h"
#include "ui/ControlTable.h"

#include <array>

// The password gate as it was drawn, in twips.
struct PassFormLayout : ControlTable::TableOf<PassForm> {

    // The window's inside.
    static constexpr int kWindowWidth = 4545;
    static constexpr int kWindowHeight = 2115;

    // The pressed pictures (Image7, Image5) lie over the ones they stand in for.
    // clang-format off
    static constexpr std::array kControls = std::to_array<Row>({
        {bind<&PassForm::Label1>, "Label1", Kind::LeftLabel, {480, 150, 3990, 315}, "Enter Your Password!",
         {"Times New Roman", 12, true}},
        {bind<&PassForm::Passinput>, "Passinput", Kind::TextBox, {405, 555, 1365, 465}, nullptr, {}, nullptr,
         "Password"},
        {bind<&PassForm::Command2>, "Command2", Kind::Button, {1965, 555, 1215, 495}, "Enter", {}, nullptr, "Enter"},
        {bind<&PassForm::Image6>, "Image6", Kind::Picture, {435, 1395, 1215, 480}, nullptr, {},
         ":/pictures/PassForm_Image6.svg", "Cancel"},
        {bind<&PassForm::Image7>, "Image7", Kind::Picture, {435, 1395, 1215, 480}, nullptr, {},
         ":/pictures/PassForm_Image7.svg"},
        {bind<&PassForm::Image4>, "Image4", Kind::Picture, {3270, 1350, 1215, 480}, nullptr, {},
         ":/pictures/PassForm_Image4.svg", "Help"},
        {bind<&PassForm::Image5>, "Image5", Kind::Picture, {3240, 1380, 1215, 480}, nullptr, {},
         ":/pictures/PassForm_Image5.svg"},
    });
    // clang-format on
};

static_assert(ControlTable::wellFormed(PassFormLayout::kControls));
