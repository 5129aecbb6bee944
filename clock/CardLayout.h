#pragma once

#include <array>

// Where the ten cards of the main window stand, in twips from the top-left corner of
// the client area. Index 0 is card 1.
namespace CardLayout {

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

} // namespace CardLayout
