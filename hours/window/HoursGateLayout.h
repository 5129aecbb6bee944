/*
 * Describes the password dialog as data: its size, its texts and one row per control. HoursGate's
 * constructor hands kControls to ControlTable::build, which fills the member each row binds, so
 * the build has to run before those members are used.
 */
#pragma once

#include "access/PasswordBox.h"
#include "hours/window/HoursGate.h"
#include "ui/ControlTable.h"

#include <array>

// The password asked before the hours are shown, in twips.
struct HoursGateLayout : ControlTable::TableOf<HoursGate> {

    // The label and the Cancel button both end at 5100 (300 + 4800 and 4050 + 1050), which leaves
    // 300 on the right to match the left margin.
    static constexpr int kWindowWidth = 5400;
    static constexpr int kWindowHeight = 1740;

    inline static const QString kTitle = QStringLiteral("Quorvel Hours");
    inline static const QString kWrongPassword =
        QStringLiteral("That is not the console password, so the hours stay locked. Check that Caps Lock is off, "
                       "then start Quorvel Hours again.");
    // HoursGate::sayUnreadable fills both places in one arg() call, the location first and the
    // reason second, so a percent sign in the path is not taken for a place.
    inline static const QString kUnreadable =
        QStringLiteral("The console password cannot be read from the settings file %1 (%2), so the hours stay "
                       "locked. Make that file readable again, then start Quorvel Hours again.");

    // clang-format off
    static constexpr std::array kControls = std::to_array<Row>({
        {bind<&HoursGate::Label1>, "Label1", Kind::LeftLabel, {300, 210, 4800, 540},
         "The hours are for the manager. Enter the console password:"},
        {bind<&HoursGate::Passinput>, "Passinput", Kind::TextBox, {300, 900, 2340, 420}, nullptr, {}, nullptr,
         "Console password"},
        {bind<&HoursGate::OpenButton>, "OpenButton", Kind::Button, {2880, 885, 1050, 450}, "&Open", {}, nullptr,
         "Open the hours"},
        {bind<&HoursGate::CancelButton>, "CancelButton", Kind::Button, {4050, 885, 1050, 450}, "Cancel", {}, nullptr,
         "Cancel"},
    });
    // clang-format on
};

static_assert(ControlTable::wellFormed(HoursGateLayout::kControls));
