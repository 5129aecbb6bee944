#pragma once

#include "clock/frm_AboutBox.h"
#include "ui/ControlTable.h"

#include <array>

// The About window as it was drawn, in twips; like the main window, the client area.
struct AboutLayout : ControlTable::TableOf<frm_AboutBox> {

    static constexpr int kWindowWidth = 7050;
    static constexpr int kWindowHeight = 5250;

    // Back to front: a later row is drawn over an earlier one.
    // clang-format off
    static constexpr std::array kControls = std::to_array<Row>({
        {bind<&frm_AboutBox::Image1>, "Image1", Kind::Picture, {-15, 0, 6810, 3060}, nullptr, {},
         ":/pictures/Image1.svg", "More about the author"},
        {bind<&frm_AboutBox::Label1>, "Label1", Kind::LeftLabel, {150, 3375, 5280, 375},
         "Click on my Picture for more information.", {"MS Sans Serif", 12, true, true}},
        // A rule two pixels thick from 315 to 4350.
        {bind<&frm_AboutBox::lin_Divider>, "lin_Divider", Kind::Line, {315, 3345, 4035, 2}},
        {bind<&frm_AboutBox::btn_OK>, "btn_OK", Kind::Button, {5685, 3405, 1035, 360}, "OK", {}, nullptr, "OK"},
        {bind<&frm_AboutBox::lbl_Program>, "lbl_Program", Kind::LeftLabel, {240, 3840, 4440, 450}, "Quorvel",
         {"MS Sans Serif", 18, true}},
        {bind<&frm_AboutBox::lbl_Title>, "lbl_Title", Kind::LeftLabel, {240, 4440, 4305, 240}, "Just keeping Time!",
         {"MS Sans Serif", 8.25, true}},
    });
    // clang-format on
};

static_assert(ControlTable::wellFormed(AboutLayout::kControls));
