#pragma once
// The drawing state every story picture starts from, and a draw that skips a picture that
// did not load (the story screens draw what they have and never stop on a missing file).
#include <cstddef>
#include <string>

#include "gui/globals.h"
#include "gui/text/type_style.h"
#include "platform/graphics.h"

namespace story {

// A picture of the asset tree, by its path inside it.
inline TImage load(const std::string& rel, int flags = DEFAULT_IMAGE_FLAGS) { return LoadImage(bDir + rel, flags); }

// Decoded pixels that may wait for their first draw (a cut-scene's next scene's pictures,
// decoded ahead by the worker): the largest scene's whole.
constexpr size_t kAheadBudget = 8u << 20;

// White, alpha blending, the given opacity, scale on both axes and rotation.
inline void whiteAt(float alpha, float scale = 1, float rotation = 0) {
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetAlpha(alpha);
    SetScale(scale, scale);
    SetRotation(rotation);
}

inline void drawIf(const TImage& img, float x, float y) {
    if (img) DrawImage(img, x, y);
}

// The bars that slide in over a frozen screen (a dialogue, the story-map interlude): two
// rectangles `h` rows high (up to 200), from the top and from the bottom of the picture, in
// black's role colour at opacity `alpha`. Leaves white current.
inline void drawSlideBars(float h, float alpha) {
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(alpha);
    SetColor(typestyle::kInk.r, typestyle::kInk.g, typestyle::kInk.b);
    DrawRect(0, 0, 1024, h);
    DrawRect(0, 768 - h, 1024, h);
    SetColor(255, 255, 255);
}

}  // namespace story
