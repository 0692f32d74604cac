/*
 * Runs the weather sprites: the factories fill TPogoda objects and put them on listaPogody, which
 * _updatePogoda and _drawPogoda then walk. One update serves all kinds, and the lifeTime, alpha
 * and dAlpha chosen by the factory decide how a sprite ends. Rain, snow and leaves fade to alpha
 * 0, while sand and bubbles hold their alpha and go when they pass a screen edge. setupPogoda has
 * to load the pictures first, because draw skips a sprite without one.
 */
#include "effects/pogoda.h"

#include "game/board/ease.h"
#include "effects/picture.h"
#include "gui/frame/deltatime.h"
#include "gui/globals.h"
#include "platform/system.h"

std::array<TImage, 10> TPogoda::img;
int32_t TPogoda::bankiTime = 0;
TPogodaList listaPogody;

namespace {

std::shared_ptr<TPogoda> add(int typ, int n, float x, float y) {
    auto p = std::make_shared<TPogoda>();
    p->typ = typ;
    p->n = n;
    p->x = x;
    p->y = y;
    listaPogody.push_back(p);
    return p;
}

float realRnd(double lo, double hi) { return float(Rnd(lo, hi)); }

}  // namespace

std::shared_ptr<TPogoda> createRain(int x, int y) {
    auto p = add(pogoda::RAIN, 0, float(x), float(y));
    p->ax = realRnd(-0.5, -0.04);
    p->ay = realRnd(5, 6);
    p->alpha = 1;
    p->dAlpha = 0;
    p->scale = p->dScale = 1;
    // The clock is already past 0, so a drop starts fading at once: at 0.01 per 1/60 s it lasts
    // about 100 steps and falls 500 to 600 pixels.
    p->lifeTime = 0;
    return p;
}

std::shared_ptr<TPogoda> createSnowFlake(int x) {
    auto p = add(pogoda::SNOW, 1, float(x), 0);
    p->ax = realRnd(-0.01, 0.01);
    p->ay = realRnd(0.5, 1);
    p->alpha = 1;
    p->dAlpha = 0;
    p->scale = p->dScale = 1;
    p->lifeTime = Millisecs() + Rand(1, 39) * 1000;
    return p;
}

std::shared_ptr<TPogoda> createLeaves(int x, int y) {
    auto p = add(pogoda::LEAF, Rand(2, 4), float(x), float(y));
    p->ax = realRnd(-0.3, 0.3);
    p->ay = realRnd(1.5, 3);
    p->alpha = 0;
    p->dAlpha = 1;
    p->scale = p->dScale = 0.5f;
    p->lifeTime = Millisecs() + Rand(5, 10) * 1000;
    p->rSpeed = realRnd(1, 2);
    if (Rand(0, 1) == 1) p->rSpeed = -p->rSpeed;
    return p;
}

std::shared_ptr<TPogoda> createSand(int dir) {
    if (dir == 0) dir = 1;
    auto p = add(pogoda::SAND, Rand(6, 7), dir < 0 ? 850.0f : -50.0f, float(Rand(-100, 600)));
    p->ax = float(dir) * realRnd(1, 2);
    p->ay = 0.4f;
    p->alpha = p->dAlpha = 0.2f;
    p->scale = p->dScale = 1;
    p->lifeTime = 0;
    return p;
}

void createBuble1(float x, float y, int count) {
    const int32_t now = Millisecs();
    const int gap = Rand(80, 200);
    // Speed and size are drawn once for the group, so its bubbles keep an even spacing: with a gap
    // of 100 they start 100, 200, 300 ms from now.
    const float ay = -realRnd(0.7, 1);
    const float s = realRnd(0.8, 1);
    for (int i = 1; i <= count; ++i) {
        auto p = add(pogoda::BUBBLE, 8, float(int(x)), float(int(y)));
        p->ax = realRnd(-0.1, 0.1);
        p->ay = ay;
        p->alpha = p->dAlpha = 0.5f;
        p->scale = p->dScale = s;
        p->startTime = now + gap * i;
    }
}

void createBuble(int count) { createBuble1(float(Rand(30, 800)), float(Rand(300, 730)), count); }

void _updateBanki(int interval) {
    if (interval == 0) return;
    const int32_t now = Millisecs();
    if (now <= TPogoda::bankiTime) return;
    // Counted from now, not from the old due time, so a long pause brings one group and no
    // backlog: due at 10000 and called at 10020 with 3000, the next is due at 13020.
    TPogoda::bankiTime = now + interval;
    createBuble(Rand(2, 8));
}

void TPogoda::update() {
    const int32_t now = Millisecs();
    if (now <= startTime) return;
    if (typ == pogoda::SAND) {
        // Only the far edge is tested: sand starts 50 pixels outside the near one, where a test
        // would remove it at birth.
        if (ax < 0 ? x < 0 : x > 800) destroy();
    } else if (typ == pogoda::BUBBLE) {
        if (y < -10) destroy();
    }
    // The fade-in lifts a new leaf's alpha off 0 before the removal test at the end. At alpha 1
    // the target flips to 0, which closes this branch and prepares the fade-out after lifeTime.
    if (typ == pogoda::LEAF && alpha < 1 && dAlpha == 1) {
        easeToward(alpha, 1, aSpeed * delta);
        if (alpha == 1) dAlpha = 0;
    }
    if (now > lifeTime) {
        easeToward(alpha, dAlpha, aSpeed * delta);
        easeToward(scale, dScale, sSpeed * delta);
    }
    x += ax * delta;
    y += ay * delta;
    rot += rSpeed * delta;
    if (scale == 0 || alpha == 0) destroy();
}

void TPogoda::draw() {
    if (Millisecs() < startTime) return;
    // A picture that did not load is skipped, not drawn as nothing at full cost.
    const TImage pic = fx::pictureAt(img, n);
    if (!pic) return;
    SetBlend(ALPHABLEND);
    SetAlpha(alpha);
    SetRotation(rot);
    SetScale(scale, scale);
    DrawImage(pic, x, y);
}

void TPogoda::destroy() { fx::remove(listaPogody, this); }

void _updatePogoda() {
    fx::walk(listaPogody, [](TPogoda& p) { p.update(); });
}

void _drawPogoda() {
    fx::each(listaPogody, [](TPogoda& p) { p.draw(); });
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
}

int setupPogoda() {
    // The position of a name here is the n that the factories pass to add, so the order must match
    // theirs.
    static const char* const files[9] = {"kropla", "ball", "lisc1", "lisc2", "lisc3",
                                          "ziarno", "ziarno2", "ziarno3", "banka"};
    for (size_t i = 0; i < 9; ++i)
        TPogoda::img[i] = LoadImage(bDir + "gfx/particles/pogoda/" + files[i] + ".png",
                                    FILTEREDIMAGE | MIPMAPPEDIMAGE);
    TPogoda::img[9] = nullptr;
    for (auto& i : TPogoda::img)
        if (i) MidHandleImage(i);
    return 0;
}

void resetPogoda() {
    listaPogody.clear();
    TPogoda::img.fill(nullptr);
    TPogoda::bankiTime = 0;
}
