#pragma once

#include <QColor>

#include <array>

// Where the ten cards of the main window stand, in twips from the top-left corner of
// the client area. Index 0 is card 1.
namespace CardLayout {

// A card's name is green off the clock and red on it.
inline const QColor kOffClock{0, 128, 0};
inline const QColor kOnClock{255, 0, 0};

struct Point {
    int left;
    int top;
};

struct Rule {
    int x1;
    int x2;
    int y;
};

inline constexpr int kNumberBoxWidth = 270;
inline constexpr int kNumberBoxHeight = 255;
inline constexpr int kCardWidth = 1305;
inline constexpr int kCardDesignHeight = 390; // as drawn
inline constexpr int kCardHeight = 384;       // as every start-up sets it

// One row per column of cards.
// clang-format off
inline constexpr std::array<Point, 10> kNumberBox{{
    {5000, 1365}, {5000, 2115}, {5000, 2800}, {5000, 3540}, {5000, 4305},
    {7000, 1365}, {7000, 2115}, {7000, 2800}, {7000, 3540}, {7000, 4290},
}};

inline constexpr std::array<Point, 10> kCardStart{{
    {5445, 1275}, {5505, 1875}, {5490, 2595}, {5505, 3300}, {5520, 4080},
    {7530, 1215}, {7515, 1875}, {7500, 2595}, {7515, 3300}, {7545, 4080},
}};

inline constexpr std::array<Rule, 10> kRule{{
    {5513, 6847, 1634}, {5512, 6804, 2416}, {5527, 6837, 3133}, {5497, 6819, 3826}, {5542, 6819, 4592},
    {7524, 8899, 1620}, {7524, 8899, 2356}, {7515, 8899, 3120}, {7539, 8899, 3811}, {7569, 8899, 4577},
}};
// clang-format on

// A punch moves the card label through sixteen waypoints (its top-left corner):
// eight to the slot, eight back. Waypoints 8 and 9 are the slot itself; the last one
// is where the card rests afterwards, which need not be where it started.
inline constexpr Point kSlot{1035, 3090};
inline constexpr int kPunchHeight = 388; // the travelling card stands a little taller
inline constexpr int kWaypoints = 16;

// clang-format off
inline constexpr std::array<std::array<Point, kWaypoints>, 10> kPunchPath{{
    {{{5475, 1170}, {5000, 1300}, {4500, 1800}, {4000, 2300}, {3500, 2800}, {3000, 3300}, {2500, 3000}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 2800}, {4000, 2300}, {4500, 1800}, {5000, 1300}, {5475, 1170}}},
    {{{5490, 1575}, {5000, 1800}, {4500, 1900}, {4000, 2100}, {3500, 2800}, {3000, 3300}, {2500, 3000}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 2800}, {4000, 2300}, {4500, 1800}, {5000, 1500}, {5490, 1875}}},
    {{{5490, 2595}, {5300, 1800}, {5000, 1900}, {4500, 2100}, {3800, 2800}, {3400, 3300}, {2800, 3000}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 2800}, {4300, 2300}, {4800, 1800}, {5200, 1500}, {5490, 2595}}},
    {{{5490, 3300}, {5000, 3100}, {4500, 3300}, {4000, 3300}, {3500, 3300}, {3000, 2300}, {2500, 3000}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 2800}, {4000, 2300}, {4500, 3100}, {5000, 3100}, {5490, 3300}}},
    {{{5490, 4080}, {5000, 3900}, {4500, 3900}, {4000, 4000}, {3500, 4000}, {3000, 4000}, {2500, 4000}, kSlot,
      kSlot, {2500, 3600}, {3000, 3600}, {3500, 4000}, {4000, 4000}, {4500, 4000}, {5000, 4000}, {5490, 4080}}},
    {{{7530, 1125}, {5000, 1300}, {4500, 1800}, {4000, 2300}, {3500, 2800}, {3000, 3300}, {2500, 3000}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 2800}, {4000, 2300}, {4500, 1800}, {5000, 1300}, {7530, 1200}}},
    {{{7530, 1875}, {5000, 1500}, {4500, 1500}, {4000, 1800}, {3500, 2000}, {3000, 2500}, {2500, 2600}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 2600}, {4000, 2000}, {4500, 1500}, {5000, 1500}, {7530, 1875}}},
    {{{7530, 2595}, {5000, 1500}, {4500, 1500}, {4000, 1800}, {3500, 2000}, {3000, 2500}, {2500, 2600}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 2600}, {4000, 2000}, {4500, 1500}, {5000, 1500}, {7530, 2595}}},
    {{{7530, 3300}, {5000, 2500}, {4500, 2500}, {4000, 2800}, {3500, 2300}, {3000, 2500}, {2500, 2600}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 2600}, {4000, 2000}, {4500, 2500}, {5000, 2500}, {7530, 3300}}},
    {{{7530, 4080}, {5000, 4000}, {4500, 4000}, {4000, 3800}, {3500, 3300}, {3000, 3500}, {2500, 3000}, kSlot,
      kSlot, {2500, 3000}, {3000, 3300}, {3500, 3300}, {4000, 3500}, {4500, 3700}, {5000, 3800}, {7530, 4080}}},
}};
// clang-format on

} // namespace CardLayout
