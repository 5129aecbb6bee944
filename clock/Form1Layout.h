/*
 * Holds the main window's drawing as compile-time data: one table of controls and one of menu
 * entries, each row tying a Form1 member to an object name and what it needs to be built. The rows
 * name private members of Form1, which works because Form1 declares this struct a friend. The
 * cards, their rules and their number boxes take their places from the CardLayout arrays through
 * three small helpers, while the other controls carry their own numbers. All indexes here count
 * from 0, so row 0 of a group serves card 1, just as Form1 looks up Label[card - 1]. Both tables
 * are checked at the end while compiling.
 */
#pragma once

#include "clock/CardLayout.h"
#include "clock/Form1.h"
#include "ui/ControlTable.h"

#include <array>

// Where card i's rule, card and number box are drawn.
namespace Form1Places {

// CardLayout keeps a rule as two end points on one height, while a table row wants left, top,
// width and height. The width is therefore the difference of the ends: x1 = 100 and x2 = 400 would
// give 300. x2 must lie to the right of x1, or the width turns negative.
constexpr ControlTable::Rect rule(int i) {
    using CardLayout::kRule;
    return {kRule[i].x1, kRule[i].y, kRule[i].x2 - kRule[i].x1, 3}; // three pixels thick
}
// Only the top-left corner differs from card to card; width and height are shared by all ten. The
// index runs from 0 to 9, and since the table is a constant expression, an index past the end of
// the array stops the build.
constexpr ControlTable::Rect card(int i) {
    using namespace CardLayout;
    return {kCardStart[i].left, kCardStart[i].top, kCardWidth, kCardDesignHeight};
}
// Takes the same index as card(), so box(4) belongs to card(4), the card the user knows as number
// 5. The captions in the table must keep that step of one.
constexpr ControlTable::Rect box(int i) {
    using namespace CardLayout;
    return {kNumberBox[i].left, kNumberBox[i].top, kNumberBoxWidth, kNumberBoxHeight};
}

} // namespace Form1Places

// The main window as it was drawn, in twips from the top-left corner of its client
// area; the cards come from CardLayout.
struct Form1Layout : ControlTable::TableOf<Form1> {

    // The window's outer size as drawn.
    static constexpr int kWindowWidth = 9345;
    // The client area, which the rows are measured in, is smaller than this because the frame and
    // menu bar take their share. Rows may reach past the edges: Label12 runs from -255 to 9825
    // across, and onhelp ends at 4815 + 1740 = 6555 down. Qt clips a child widget to its parent,
    // so the excess is not seen.
    static constexpr int kWindowHeight = 5820;

    // Shared by the ten card labels. The number boxes name no font in their rows.
    static constexpr ControlTable::Font kCardFont{"MS Sans Serif", 8.25, true, false, true};
    static constexpr ControlTable::Font kHelpFont{"MS Sans Serif", 12, true};
    // Used by both the time and the date, so a change of size has to fit two boxes, 495 and 975
    // twips high.
    static constexpr ControlTable::Font kClockFont{"MS Sans Serif", 18, true};

    // Back to front: a later row is drawn over an earlier one, so the picture boxes
    // stand in front of every label.
    // clang-format off
    static constexpr std::array kControls = std::to_array<Row>({
        {bind<&Form1::Line, 0>, "Line6", Kind::Line, Form1Places::rule(0)},
        {bind<&Form1::Line, 1>, "Line7", Kind::Line, Form1Places::rule(1)},
        {bind<&Form1::Line, 2>, "Line8", Kind::Line, Form1Places::rule(2)},
        {bind<&Form1::Line, 3>, "Line9", Kind::Line, Form1Places::rule(3)},
        {bind<&Form1::Line, 4>, "Line10", Kind::Line, Form1Places::rule(4)},
        {bind<&Form1::Line, 5>, "Line11", Kind::Line, Form1Places::rule(5)},
        {bind<&Form1::Line, 6>, "Line12", Kind::Line, Form1Places::rule(6)},
        {bind<&Form1::Line, 7>, "Line13", Kind::Line, Form1Places::rule(7)},
        {bind<&Form1::Line, 8>, "Line14", Kind::Line, Form1Places::rule(8)},
        {bind<&Form1::Line, 9>, "Line15", Kind::Line, Form1Places::rule(9)},
        {bind<&Form1::Label, 0>, "Label1", Kind::Label, Form1Places::card(0), nullptr, kCardFont},
        {bind<&Form1::Label, 1>, "Label2", Kind::Label, Form1Places::card(1), nullptr, kCardFont},
        {bind<&Form1::Label, 2>, "Label3", Kind::Label, Form1Places::card(2), nullptr, kCardFont},
        {bind<&Form1::Label, 3>, "Label4", Kind::Label, Form1Places::card(3), nullptr, kCardFont},
        {bind<&Form1::Label, 4>, "Label5", Kind::Label, Form1Places::card(4), nullptr, kCardFont},
        {bind<&Form1::Label, 5>, "Label6", Kind::Label, Form1Places::card(5), nullptr, kCardFont},
        {bind<&Form1::Label, 6>, "Label7", Kind::Label, Form1Places::card(6), nullptr, kCardFont},
        {bind<&Form1::Label, 7>, "Label8", Kind::Label, Form1Places::card(7), nullptr, kCardFont},
        {bind<&Form1::Label, 8>, "Label9", Kind::Label, Form1Places::card(8), nullptr, kCardFont},
        {bind<&Form1::Label, 9>, "Label10", Kind::Label, Form1Places::card(9), nullptr, kCardFont},
        {bind<&Form1::numb, 0>, "numb1", Kind::Label, Form1Places::box(0), "1"},
        {bind<&Form1::numb, 1>, "numb2", Kind::Label, Form1Places::box(1), "2"},
        {bind<&Form1::numb, 2>, "numb3", Kind::Label, Form1Places::box(2), "3"},
        {bind<&Form1::numb, 3>, "numb4", Kind::Label, Form1Places::box(3), "4"},
        {bind<&Form1::numb, 4>, "numb5", Kind::Label, Form1Places::box(4), "5"},
        {bind<&Form1::numb, 5>, "numb6", Kind::Label, Form1Places::box(5), "6"},
        {bind<&Form1::numb, 6>, "numb7", Kind::Label, Form1Places::box(6), "7"},
        {bind<&Form1::numb, 7>, "numb8", Kind::Label, Form1Places::box(7), "8"},
        {bind<&Form1::numb, 8>, "numb9", Kind::Label, Form1Places::box(8), "9"},
        {bind<&Form1::numb, 9>, "numb10", Kind::Label, Form1Places::box(9), "10"},
        {bind<&Form1::Label12>, "Label12", Kind::Label, {-255, -75, 10080, 990}},
        {bind<&Form1::Label13>, "Label13", Kind::Label, {-45, 870, 270, 5640}},
        {bind<&Form1::Label14>, "Label14", Kind::Label, {9330, 870, 270, 5655}},
        {bind<&Form1::onhelp>, "onhelp", Kind::Label, {120, 4815, 9240, 1740}},
        {bind<&Form1::helplabel>, "helplabel", Kind::Label, {480, 4920, 8655, 585}, nullptr, kHelpFont},
        {bind<&Form1::Label15>, "Label15", Kind::Label, {5520, 0, 1545, 735}, "Name in Red means ON the clock!"},
        {bind<&Form1::hid_vek>, "hid_vek", Kind::Picture, {3030, 3390, 1500, 2280}, nullptr, {}, ":/pictures/hid_vek.svg"},
        {bind<&Form1::hid_vek2>, "hid_vek2", Kind::Picture, {3030, 3360, 1500, 2325}, nullptr, {}, ":/pictures/hid_vek2.svg"},
        {bind<&Form1::lblTime>, "lblTime", Kind::Label, {1200, 1080, 2415, 495}, nullptr, kClockFont},
        {bind<&Form1::lbldate>, "lbldate", Kind::Label, {360, 1680, 4095, 975}, nullptr, kClockFont},
        {bind<&Form1::Timecards>, "Timecards", Kind::Label, {3720, 1200, 1215, 375}, "Time cards"},
        {bind<&Form1::Picture1>, "Picture1", Kind::Picture, {1080, 3120, 2535, 375}},
        {bind<&Form1::Picture3>, "Picture3", Kind::Picture, {8520, 150, 510, 510}, nullptr, {}, ":/pictures/Picture3.svg"},
        {bind<&Form1::Picture8>, "Picture8", Kind::Picture, {4320, -45, 780, 945}, nullptr, {}, ":/pictures/Picture8.svg"},
        {bind<&Form1::Picture2>, "Picture2", Kind::Picture, {645, 0, 885, 915}, nullptr, {}, ":/pictures/Picture2.svg"},
    });

    // The ampersand marks the letter that picks the entry from the keyboard, here M, H, A, S, P
    // and x. Keep these letters distinct: when two entries share one, Qt no longer triggers either
    // at a single press.
    static constexpr std::array kMenu = std::to_array<Menu>({
        {bind<&Form1::Openit>, "Openit", "&Master Control"},
        {bind<&Form1::Helpme>, "Helpme", "&Help"},
        {bind<&Form1::About>, "About", "&About the Author"},
        {bind<&Form1::setpass>, "setpass", "&SetPass"},
        {bind<&Form1::punchmanual>, "punchmanual", "&Punch a Card"},
        {bind<&Form1::exitme>, "exitme", "E&xit"},
    });
    // clang-format on
};

// Evaluated by the compiler, so a table that fails the check stops the build instead of showing up
// as a faulty window.
static_assert(ControlTable::wellFormed(Form1Layout::kControls));
static_assert(ControlTable::wellFormed(Form1Layout::kMenu));
