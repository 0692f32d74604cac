/*
 * Emits sparks from timed points and strings such points into bows that reveal a tile at their far
 * end. createEmitter queues a point with absolute start and end times; _updateEmitters then lets
 * each one throw bursts at its interval and destroy itself when its time is up. A bow is a row of
 * emitters with growing delays, and only its last one carries the tile, which destroy reveals.
 */
#include "effects/emitter.h"

#include "effects/curve.h"
#include "effects/particles.h"
#include "game/board/level.h"
#include "game/board/links.h"
#include "game/board/tile.h"
#include "gui/core/palette.h"
#include "gui/frame/deltatime.h"
#include "platform/system.h"

TEmitterList emittersList;

namespace {

std::shared_ptr<TRGB> colour(int r, int g, int b) { return createRGB(r, g, b); }

void spark(const TEmitter& e, const std::shared_ptr<TRGB>& c) { createMedalionParticle(e.x, e.y, c); }

void bow(int typ, float x1, float y1, float x2, float y2, int delay, const std::shared_ptr<TTile>& tile) {
    constexpr int kStep = 10, kInter = 25, kLife = 400;
    // The control point is one of the two other corners of the box spanned by start and end, so a
    // bow bends to either side at random.
    float mx = x1, my = y2;
    if (Rand(0, 1) == 1) {
        mx = x2;
        my = y1;
    }
    int d = delay;
    createEmitter(typ, x1, y1, d, kInter, kLife);
    float t = 0;
    // A frame factor of 0 would never end the bow: at least one step per point.
    const float step = 0.01f * (delta > 0 ? delta : 1.0f);
    for (;;) {
        d += kStep;
        // The sine gives a quick start and a slow finish: t 0.5 is already at 0.71 of the curve.
        // With delta 1 the loop makes about 100 points 10 ms apart, so the head travels for about
        // a second.
        const float e = fx::sinDeg(90 * t);
        createEmitter(typ, fx::bezier(x1, mx, x2, e), fx::bezier(y1, my, y2, e), d, kInter, kLife);
        t += step;
        if (t >= 1) {
            // The loop stops short of t 1, so the end point gets its own emitter. The reveal comes
            // when that one ends, 400 ms after its start.
            auto last = createEmitter(typ, x2, y2, d, kInter, kLife);
            last->useString = "REVEAL_TILE";
            if (tile) {
                last->useDataR = tile->r;
                last->useDataC = tile->c;
                last->useTile = tile;
            }
            return;
        }
    }
}

}  // namespace

std::shared_ptr<TEmitter> createEmitter(int typ, float x, float y, int delay, int inter, int duration,
                                        TEmitterList* list) {
    auto e = std::make_shared<TEmitter>();
    const int32_t now = Millisecs();
    e->typ = typ;
    e->x = x;
    e->y = y;
    e->startTime = now + delay;
    e->endTime = now + delay + duration;
    e->inter = inter;
    e->lista = list ? list : &emittersList;
    e->lista->push_back(e);
    return e;
}

void TEmitter::update() {
    const int32_t now = Millisecs();
    if (now < startTime) return;
    if (now > waitTime) {
        // Counted from now, so a long frame gives one burst rather than several to catch up.
        waitTime = now + inter;
        generate();
    }
    if (now > endTime) destroy();
}

void TEmitter::generate() {
    switch (typ) {
    case 1:
        // Two oranges, each channel drawn in turn, then pale gold for the white spark.
        for (int i = 0; i < 2; ++i) {
            // Separate statements fix the order of the random draws; C++ leaves it open for the
            // arguments of one call.
            const int r = Rand(245, 255);
            const int g = Rand(145, 155);
            const int b = Rand(23, 27);
            spark(*this, colour(r, g, b));
        }
        spark(*this, palette::tinted(palette::kGoldLight, 255));
        break;
    case 10: {
        // The sword's red strand: the flag red lit and deep, then foam for the white spark.
        spark(*this, palette::tinted(palette::kRedLit, Rand(200, 255)));
        spark(*this, palette::tinted(palette::kRed, Rand(200, 255)));
        spark(*this, palette::tinted(palette::kFoam, 255));
        break;
    }
    case 11:
    case 12: {
        // The sword's other strand (11) and its bows (12): light sea and sea, then foam.
        spark(*this, palette::tinted(palette::kSeaLight, Rand(200, 255)));
        spark(*this, palette::tinted(palette::kSea, Rand(200, 255)));
        spark(*this, palette::tinted(palette::kFoam, 255));
        break;
    }
    default: break;
    }
}

void TEmitter::destroy() {
    if (_dead) return;
    if (useString == "REVEAL_TILE") {
        TLevel* level = playLink().level();
        auto cell = useTile.lock();
        // The tile may be gone or replaced by now, so it is revealed only if the current level
        // still holds this very tile at the stored r and c.
        if (level && cell && cell->_level == level && level->at(useDataR, useDataC) == cell.get()) {
            cell->reveal();
            createBoom2(colour(255, 255, 255), int(cell->x()), int(cell->y()), 0.5f, 0.1f);
        }
    }
    if (lista) fx::remove(*lista, this);  // may release this object: nothing after it
}

void _updateEmitters(TEmitterList* list) {
    fx::walk(list ? *list : emittersList, [](TEmitter& e) { e.update(); });
}

void createBonusBow(float x1, float y1, float x2, float y2, int delay, const std::shared_ptr<TTile>& tile) {
    bow(1, x1, y1, x2, y2, delay, tile);
}

void createBonusBowMiecz(float x1, float y1, float x2, float y2, int delay,
                         const std::shared_ptr<TTile>& tile) {
    bow(12, x1, y1, x2, y2, delay, tile);
}

void resetEmitters() { emittersList.clear(); }
