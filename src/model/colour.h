// Colours as the model stores them: 32-bit values with red in the low byte, then green, then blue.
#pragma once

#include <array>
#include <cstdint>

namespace kavrin {

using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
    return Colour(red & 0xFF) | Colour(green & 0xFF) << 8 | Colour(blue & 0xFF) << 16;
}
constexpr int redOf(Colour c) {
    return int(c & 0xFF);
}
constexpr int greenOf(Colour c) {
    return int(c >> 8 & 0xFF);
}
constexpr int blueOf(Colour c) {
    return int(c >> 16 & 0xFF);
}

// Support colours by number of restrained degrees of freedom (entries 1..9; 0 unused).
constexpr std::array<Colour, 10> kColorTable = {
    0,
    rgb(255, 0, 0),
    rgb(0, 0, 255),
    rgb(0, 0, 0),
    rgb(0, 94, 31),
    rgb(98, 1, 96),
    rgb(255, 0, 255),
    rgb(99, 99, 99),
    rgb(96, 56, 17),
    rgb(0, 53, 98),
};

// Colour scale of section deformation states (entries 0..6).
constexpr std::array<Colour, 7> kHingeColors = {
    rgb(237, 27, 35), rgb(255, 0, 0), rgb(255, 255, 0), rgb(0, 255, 0),
    rgb(0, 255, 255), rgb(0, 0, 255), rgb(255, 0, 255),
};

// Colour of frame or shell section number N: palette entry N mod 20, where entries 1..9 are the
// support colours, 10..16 the deformation scale, and the residues 17, 18, 19 and 0 (which the
// palette lacks) dark grey.
constexpr Colour sectionPaletteColour(int n) {
    int entry = n % 20;
    if (entry < 0) entry += 20;
    if (entry >= 1 && entry <= 9) return kColorTable[entry];
    if (entry >= 10 && entry <= 16) return kHingeColors[entry - 10];
    return rgb(99, 99, 99);
}

}  // namespace kavrin
