#pragma once
// The game's text roles, one colour each (assets/STYLE.md, "Type"): every text a screen
// writes takes its colour from here, so no screen invents a white or a yellow of its own.
#include "gui/core/palette.h"

namespace typestyle {

// Titles, captions on wood, numbers on the dark plaques.
inline constexpr TRGB kGold = palette::kGold;
// The one word or line that answers the pointer or must be seen first.
inline constexpr TRGB kHighlight = palette::kGoldLight;
// Body text on wood and on dark panels.
inline constexpr TRGB kBody = palette::kParchLight;
// Body text on parchment (drawn without outline).
inline constexpr TRGB kInkText = palette::kWoodDark;
// Held-line counts while the hook is armed: the flag red, lit so it reads on the board.
inline constexpr TRGB kHookRed = palette::kRedLit;
// The outline and shadow of every text drawn on wood, sea or sky.
inline constexpr TRGB kInk = palette::kInk;

// Faces by role: berry for titles, buttons and body, the number face for digits.
inline constexpr const char* kFace = "gfx/fonts/berry.ttf";
inline constexpr const char* kNumberFace = "gfx/fonts/font.ttf";

}  // namespace typestyle
