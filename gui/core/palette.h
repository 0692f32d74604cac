#pragma once
// The style's palette (assets/STYLE.md): the colours the game tints sparks, frames and
// texts with. The text roles that use them are gui/text/type_style.h.
#include <memory>

#include "gui/core/dim.h"

namespace palette {

inline constexpr TRGB kInk{43, 26, 12};
inline constexpr TRGB kWoodDark{74, 42, 20};
inline constexpr TRGB kSea{36, 89, 122};
inline constexpr TRGB kSeaLight{111, 178, 200};
inline constexpr TRGB kFoam{230, 244, 241};
inline constexpr TRGB kParchLight{251, 240, 208};
inline constexpr TRGB kGoldLight{255, 242, 176};
inline constexpr TRGB kGold{247, 222, 113};
inline constexpr TRGB kRed{168, 50, 45};
// The flag red lit up.
inline constexpr TRGB kRedLit{226, 96, 78};

// A new colour: c at a strength of v out of 255.
inline std::shared_ptr<TRGB> tinted(const TRGB& c, int v) {
    return createRGB(c.r * v / 255, c.g * v / 255, c.b * v / 255);
}

}  // namespace palette
