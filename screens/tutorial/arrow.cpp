/*
 * Eases a pointer's bob and visibility toward their targets, and draws its picture pushed along
 * its own axis with sine curves shaping both.
 */
#include "screens/tutorial/arrow.h"

#include <cmath>

#include "app/ekran.h"
#include "effects/curve.h"
#include "gui/frame/deltatime.h"

std::array<TImage, 2> TArrow::img{};

int TArrow::update() {
    easeToward(a, dA, 0.05f, delta);
    easeToward(p, dP, 0.05f, delta);
    if (p == dP) dP = dP == 0 ? 1.0f : 0.0f;
    return 0;
}

int TArrow::draw() {
    const float s = fx::sinDeg(90 * p);
    const float f = fx::sinDeg(90 * a);
    SetColor(255, 255, 255);
    SetScale(0.9f + 0.1f * s, 0.7f + 0.3f * s);
    SetAlpha(f);
    SetRotation(rot);
    SetBlend(ALPHABLEND);
    const TImage& pic = img[size_t(n == 1 ? 1 : 0)];
    // At rot 0 and p = 1 the push is 25 px straight down.
    if (pic) DrawImage(pic, x + 25 * s * fx::cosDeg(rot + 90), y + 25 * s * fx::sinDeg(rot + 90));
    return 0;
}
