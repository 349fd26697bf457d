#include "app/drawing/colors.h"

#include <array>

namespace {

constexpr std::array<COLORREF, 20> kProgramColors = {
    0x808080,  // 0 grey
    0x000000,  // 1 black
    0xFF0000,  // 2 blue
    0x008000,  // 3 dark green
    0xFF00FF,  // 4 magenta
    0x000080,  // 5 dark red
    0x0000FF,  // 6 red
    0xFFFFFF,  // 7 white
    0xC0C0C0,  // 8 light grey
    0xD7D7D7,  // 9 lighter grey
    0xFFFF00,  // 10 cyan
    0xC6FFFF,  // 11 pale yellow
    0x46A5FF,  // 12 orange
    0xA5FFC8,  // 13 pale green
    0x3AAE80,  // 14 green
    0xC3C3FF,  // 15 pink
    0xFFFFB9,  // 16 pale cyan
    0xC6E4FF,  // 17 peach
    0x5A8C87,  // 18 olive
    0xFFB7B7,  // 19 pale blue
};

}  // namespace

COLORREF ColorByIndex(short index) {
    if (index >= 0 && static_cast<std::size_t>(index) < kProgramColors.size())
        return kProgramColors[static_cast<std::size_t>(index)];
    return static_cast<COLORREF>(index);
}

COLORREF CodonColor(const BYTE* colorNumbers, int codonIndex) {
    // The table holds entries 0 (NNN) to 65; anything else has no colour number.
    if (!colorNumbers || codonIndex < 0 || codonIndex > 65)
        return ColorByIndex(0);
    return ColorByIndex(colorNumbers[codonIndex]);
}
