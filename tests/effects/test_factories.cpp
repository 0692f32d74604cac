// The particle recipes, one row per factory: each is called many times around one point
// and every particle it makes must stay inside its recipe, reaching the ends of its
// ranges.
#include <cmath>
#include <functional>
#include <set>

#include "effects_fixture.h"

namespace fxtest {
namespace {

// Holds each particle factory to a table row that lists what its particles may look like: images,
// start, end and control point, colour, alpha, scale, rotation, blend and life. The main test
// calls a factory many times around the point PX, PY, compares each particle with the row, then
// checks that the samples reached the ends of the start and end boxes and showed each listed image
// and life. The smaller tests cover what a row cannot say: the two layers of a boom, how often an
// image is picked and who owns a colour.
constexpr float PX = 100, PY = 200;
// Samples per factory. They must be enough for the random offsets to come within 0.5 of both ends
// of a range, so lowering this can fail a correct factory.
constexpr int kSamples = 700;

struct Span {
    float lo, hi;
    // The ends count as inside, with 0.001 of slack on each side for float rounding.
    bool has(float v) const { return v >= lo - 1e-3f && v <= hi + 1e-3f; }
};
// A range of no width, for values that must not vary. The check that samples reach both ends is
// skipped for these.
Span exact(float v) { return {v, v}; }

// Limits relative to PX, PY, so {50, 80} in y means 250 to 280 on screen.
struct Box {
    Span x, y;  // offsets from the point of reference
};

// Says how the end point is checked: Box limits its offsets from PX, PY; Ray limits its distance
// from that point in whatever direction; RayFromStart measures the distance from the particle's
// own start, which may be jittered.
enum class End { Box, Ray, Fixed, RayFromStart };
// Says where the control point must lie. MidPointEnd is halfway from PX, PY to the end, not from
// the jittered start: with a start at x 108 and an end at 130 it is 115, not 119. MidStartEnd does
// use the particle's own start.
enum class Ctrl { MidPointEnd, Point, End, Ray, MidStartEnd };

// One row of the table. Rows are filled by position, so a new or moved field means changing each
// row in recipes().
struct Recipe {
    const char* name;
    // Receives a list to fill. Factories that always write to the global particlesList ignore it.
    std::function<void(TParticleList*)> make;
    std::set<int> images;
    Box start;
    End endKind;
    Box end;          // Box: offsets from P; Fixed: the point in lo
    Span endDist;     // Ray kinds
    Ctrl ctrlKind;
    Span ctrlDist;    // Ray
    // A test instead of a fixed value, because many colours are random in strength or choice.
    std::function<bool(const TRGB&)> colour;
    // The 0 and 1 fields pair up with the particle's members: a0 with startA and a1 with da, and
    // likewise startS with ds and startR with dr.
    float a0, a1;
    Span s0, s1, r0, r1;
    int blend;
    // Must match exactly in the end: a life that is not listed fails, and so does a listed one
    // that never came up.
    std::set<int> lives;
    // True when the particle must land in the list passed in, false when it must land in
    // particlesList.
    bool givenList;
};

bool gold(const TRGB& c) {
    // Each channel may stray by 7 on its own, so unlike tintOf this does not ask for one common
    // strength.
    return std::abs(c.r - 247) <= 7 && std::abs(c.g - 222) <= 7 && std::abs(c.b - 113) <= 7;
}
bool white(const TRGB& c) { return c.r == 255 && c.g == 255 && c.b == 255; }
bool black(const TRGB& c) { return c.r == 0 && c.g == 0 && c.b == 0; }
// One channel of a grey or near-white colour, bright enough to count; the sea particle raises the
// limit to 200.
bool v(int x, int lo = 150) { return x >= lo && x <= 255; }
// A palette colour (light sea, foam, pale gold) at a strength of 150..255 out of 255.
constexpr int kSeaLight[3] = {111, 178, 200}, kFoam[3] = {230, 244, 241}, kGoldLight[3] = {255, 242, 176},
              kGold[3] = {247, 222, 113}, kRedLit[3] = {226, 96, 78};
// Looks for one strength that explains all three channels together, with the division cutting off
// fractions. Gold at 200 is 193, 174, 88 and passes; 194, 174, 88 fails, because 201 is the
// strength that gives 194 and it makes the blue 89. With lo and hi both 255 only the plain colour
// passes.
bool tintOf(const TRGB& c, const int (&t)[3], int lo = 150, int hi = 255) {
    for (int k = lo; k <= hi; ++k)
        if (c.r == t[0] * k / 255 && c.g == t[1] * k / 255 && c.b == t[2] * k / 255) return true;
    return false;
}
// Light sea or foam, each at the recipe's strength.
bool hintCol(const TRGB& c) { return tintOf(c, kSeaLight) || tintOf(c, kFoam); }

const std::shared_ptr<TRGB> kGiven = createRGB(12, 34, 56);
// Compares addresses, so a copy with the same numbers fails: the particle must share the caller's
// colour object.
bool given(const TRGB& c) { return &c == kGiven.get(); }

const Box kAt{exact(0), exact(0)};
const Box kJit10{{-10, 10}, {-10, 10}};
// Ends 50 to 80 px further down, as y grows downwards, and at most 5 px to either side.
const Box kTrail{{-5, 5}, {50, 80}};
const Span k360{0, 360};

// Builds the table. Two rows use odd sizes on purpose, to pin down how fractions are dropped: a
// width of 7.9 spreads dust 7 px each way, and a height of 21 gives offsets up to 10.
std::vector<Recipe> recipes() {
    auto L = kParticleLightBlend, A = kParticleAlphaBlend;
    return {
        {"createCircleParticle", [](TParticleList*) { createCircleParticle(5, kGiven, PX, PY, 90, 50); },
         {5}, kAt, End::Box, {exact(0), exact(50)}, {}, Ctrl::End, {}, given, 1, 0, exact(0.5f), {0.6f, 1},
         exact(0), exact(0), L, {700}, false},
        {"createSeaParticle", [](TParticleList* l) { createSeaParticle(PX, PY, l); }, {0, 1}, kAt, End::Box,
         kJit10, {}, Ctrl::Point, {},
         [](const TRGB& c) { return white(c) || (c.r == c.g && v(c.r, 200) && c.b == 255); }, 1, 0,
         exact(0.3f), exact(0), exact(0), exact(360), L, {1000}, true},
        {"createTresureParticle", [](TParticleList*) { createTresureParticle(PX, PY); }, {0, 1}, kJit10,
         End::Box, kTrail, {}, Ctrl::MidPointEnd, {}, gold, 1, 0, exact(0.5f), exact(0.3f), exact(0),
         exact(360), L, {400}, false},
        {"createSkarbParticle", [](TParticleList* l) { createSkarbParticle(PX, PY, l); }, {0}, kAt, End::Box,
         kAt, {}, Ctrl::Point, {}, [](const TRGB& c) { return tintOf(c, kGold, 200); }, 1, 0,
         exact(0), exact(1), exact(0), exact(30), L, {1000}, true},
        {"createTresureParticle2", [](TParticleList*) { createTresureParticle2(PX, PY); }, {0, 1}, kJit10,
         End::Box, kTrail, {}, Ctrl::MidPointEnd, {},
         [](const TRGB& c) { return tintOf(c, kGold); }, 1, 0, exact(1), exact(0.5f),
         exact(0), exact(360), L, {800}, false},
        {"createTresureParticle3", [](TParticleList*) { createTresureParticle3(PX, PY); }, {0, 1}, kJit10,
         End::Box, kTrail, {}, Ctrl::MidPointEnd, {}, white, 1, 0, exact(1), exact(0.5f), exact(0),
         exact(360), L, {800}, false},
        {"createSparkParticle", [](TParticleList* l) { createSparkParticle(PX, PY, l); }, {0}, kAt, End::Box,
         kAt, {}, Ctrl::Point, {}, white, 1, 0, exact(0.5f), exact(2), exact(0), exact(90), L, {1000}, true},
        {"createSwordParticle", [](TParticleList*) { createSwordParticle(PX, PY, kGiven); }, {0}, kJit10,
         End::Box, {{-5, 5}, {-10, 10}}, {}, Ctrl::MidPointEnd, {}, given, 1, 0, exact(0.5f), exact(0.3f),
         exact(1), exact(360), L, {800}, false},
        {"createMedalionParticle", [](TParticleList*) { createMedalionParticle(PX, PY, kGiven); }, {0},
         kJit10, End::Box, {{-5, 5}, {-10, 10}}, {}, Ctrl::MidPointEnd, {}, given, 1, 0, exact(0.5f),
         exact(0.3f), exact(1), exact(360), L, {400}, false},
        {"createOkoParticle w 30 h 21", [](TParticleList*) { createOkoParticle(PX, PY, 30, 21); }, {0, 1},
         {{-15, 15}, {-10, 10}}, End::Box, {{-15, 15}, {-10, 10}}, {}, Ctrl::MidPointEnd, {},
         [](const TRGB& c) { return tintOf(c, kSeaLight); }, 1, 0, exact(0.5f), exact(0.3f),
         exact(0), exact(360), L, {400}, false},
        {"createDrzazga", [](TParticleList*) { createDrzazga(PX, PY); }, {6, 7}, kJit10, End::Box,
         {{-30, 30}, {-30, 30}}, {}, Ctrl::MidPointEnd, {}, white, 1, 0, exact(0.5f), exact(0.3f), exact(0),
         exact(720), A, {400, 600, 800, 1000, 1200}, false},
        {"createKurz w 7.9", [](TParticleList*) { createKurz(PX, PY, 7.9f); }, {10}, {{-7, 7}, {-7, 7}},
         End::Box, {{-3, 3}, {70, 120}}, {}, Ctrl::MidPointEnd, {},
         [](const TRGB& c) { return c.r == c.g && c.g == c.b && v(c.r); }, 0.6f, 0, exact(1), exact(1),
         exact(0), exact(360), A, {200, 400, 600}, false},
        {"createDrzazga2", [](TParticleList*) { createDrzazga2(PX, PY); }, {8, 9}, kJit10, End::Box,
         {{-30, 30}, {-30, 30}}, {}, Ctrl::MidPointEnd, {}, white, 1, 0, exact(1), exact(1), exact(0),
         exact(720), A, {400, 600, 800, 1000, 1200}, false},
        {"createHintParticle", [](TParticleList*) { createHintParticle(PX, PY); }, {0, 1}, kAt, End::Ray, {},
         {5, 10}, Ctrl::Ray, {20, 30}, hintCol, 1, 0, exact(1), exact(1.3f), exact(0), exact(360), L, {500},
         false},
        {"createHintParticle1", [](TParticleList*) { createHintParticle1(PX, PY); }, {0, 1}, kAt, End::Ray,
         {}, {5, 10}, Ctrl::Ray, {5, 10}, hintCol, 1, 0, exact(1), exact(1.3f), exact(0), exact(360), L,
         {2000}, false},
        {"createHintParticle2", [](TParticleList*) { createHintParticle2(PX, PY); }, {0, 1}, kAt, End::Ray,
         {}, {10, 25}, Ctrl::Ray, {10, 20}, hintCol, 1, 0, exact(1), exact(1.3f), exact(0), exact(360), L,
         {2000}, false},
        {"createLivingParticle", [](TParticleList*) { createLivingParticle(PX, PY); }, {0, 1}, kAt, End::Ray,
         {}, {15, 100}, Ctrl::Ray, {20, 80},
         [](const TRGB& c) { return tintOf(c, kRedLit) || tintOf(c, kGold) || tintOf(c, kFoam); },
         1, 0, exact(1), exact(1.3f), exact(0), exact(360), L, {500}, false},
        {"createLivingParticle2", [](TParticleList*) { createLivingParticle2(PX, PY); }, {0, 1},
         {{-5, 5}, {-5, 5}}, End::RayFromStart, {}, {5, 20}, Ctrl::MidStartEnd, {},
         [](const TRGB& c) { return tintOf(c, kSeaLight); }, 1, 0, exact(1), exact(1), exact(0),
         exact(360), L, {1500}, false},
        {"createHOPickParticle0", [](TParticleList*) { createHOPickParticle0(PX, PY); }, {0, 1}, kAt,
         End::Ray, {}, {15, 40}, Ctrl::Ray, {20, 30}, hintCol, 1, 0, exact(1), exact(1.3f), exact(0),
         exact(360), L, {500}, false},
        {"createHOPickParticle1", [](TParticleList*) { createHOPickParticle1(PX, PY); }, {0, 1}, kAt,
         End::Ray, {}, {15, 40}, Ctrl::Ray, {20, 30},
         [](const TRGB& c) { return tintOf(c, kGold) || tintOf(c, kGoldLight, 255); }, 1, 0, exact(1),
         exact(1.3f), exact(0), exact(360), L, {500}, false},
        {"createShipFireParticle", [](TParticleList* l) { createShipFireParticle(100, 200, l); }, {12, 13, 14},
         kAt, End::Box, {{-10, 10}, {-25, -15}}, {}, Ctrl::MidPointEnd, {}, white, 1, 0, exact(0.3f),
         exact(0.5f), exact(0), exact(720), L, {1000}, true},
        {"createBlastParticle", [](TParticleList* l) { createBlastParticle(100, 200, 300, 400, l); },
         {12, 13, 14}, kAt, End::Box, {exact(200), exact(200)}, {}, Ctrl::MidPointEnd, {}, white, 1, 0,
         exact(0.3f), exact(0.5f), {-10, 0}, {0, 10}, L, {1000}, true},
        {"createShipSmokeParticle", [](TParticleList* l) { createShipSmokeParticle(100, 200, l); }, {15, 16},
         kAt, End::Box, {{-5, 5}, {-250, -100}}, {}, Ctrl::MidPointEnd, {}, black, 1, 0, exact(0.3f),
         exact(0.5f), {-10, 0}, {0, 10}, A, {3000}, true},
        {"createCannonBallSmokeParticle", [](TParticleList* l) { createCannonBallSmokeParticle(100, 200, l); },
         {15, 16}, kAt, End::Box, {{-5, 5}, {-5, 5}}, {}, Ctrl::MidPointEnd, {}, black, 1, 0, exact(0.1f),
         exact(0.2f), {-10, 0}, {0, 10}, A, {1000}, true},
        {"createBankaParticle", [](TParticleList* l) { createBankaParticle(100, 200, l); }, {4, 19, 20, 21},
         kAt, End::Box, kAt, {}, Ctrl::Point, {}, white, 1, 0, exact(0.3f), exact(1), exact(0), exact(360), A,
         {500}, true},
        {"createCannonBallFireParticle", [](TParticleList* l) { createCannonBallFireParticle(100, 200, l); },
         {17, 18}, kAt, End::Box, {{-5, 5}, {-5, 5}}, {}, Ctrl::MidPointEnd, {}, white, 1, 0, exact(0.5f),
         exact(1), exact(0), {180, 360}, L, {500}, true},
        {"createMapStageParticle", [](TParticleList*) { createMapStageParticle(PX, PY, kGiven); }, {0},
         {{-20, 20}, {-20, 20}}, End::Box, {{-5, 5}, {-10, 10}}, {}, Ctrl::MidPointEnd, {}, given, 1, 0,
         exact(0.5f), exact(0.3f), exact(1), exact(360), L, {800}, false},
    };
}

float dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

struct Extremes {
    // Starts inside out, so the first value seen becomes both the lowest and the highest.
    float lo = 1e9f, hi = -1e9f;
    void see(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};

using FactoryTest = EffectsTest;

TEST_F(FactoryTest, EveryRecipeStaysInsideItsRangesAndReachesTheirEnds) {
    for (const Recipe& rc : recipes()) {
        SCOPED_TRACE(rc.name);
        TParticleList mine;
        particlesList.clear();
        Extremes sx, sy, ex, ey, ed, cd;
        std::set<int> images, lives;
        for (int i = 0; i < kSamples; ++i) {
            // A fixed seed per sample makes each run repeat the same particles and keeps a row's
            // results independent of the rows before it.
            SeedRnd(1000 + i);
            rc.make(&mine);
            TParticleList& got = rc.givenList ? mine : particlesList;
            ASSERT_EQ(got.size(), 1u) << "one particle per call, in the "
                                      << (rc.givenList ? "given" : "global") << " list";
            // The other list must stay empty, which catches a factory that writes to the wrong one
            // or to both.
            ASSERT_TRUE((rc.givenList ? particlesList : mine).empty());
            // Refers into the list and is valid only until the list is cleared at the end of this
            // pass.
            const TParticle& p = *got.front();
            images.insert(p.n);
            lives.insert(p.lifeTime);
            const float rx = p.x1 - PX, ry = p.y1 - PY;
            EXPECT_TRUE(rc.start.x.has(rx) && rc.start.y.has(ry)) << rx << "," << ry;
            sx.see(rx), sy.see(ry);
            // The path begins on the start point.
            EXPECT_FLOAT_EQ(p.x, p.x1);
            EXPECT_FLOAT_EQ(p.y, p.y1);
            switch (rc.endKind) {
                case End::Box:
                    EXPECT_TRUE(rc.end.x.has(p.x2 - PX) && rc.end.y.has(p.y2 - PY)) << p.x2 << "," << p.y2;
                    ex.see(p.x2 - PX), ey.see(p.y2 - PY);
                    break;
                case End::Ray:
                case End::RayFromStart: {
                    // Rays are checked by length, since their direction is random and the x and y
                    // offsets alone say little.
                    const float d = rc.endKind == End::Ray ? dist(p.x2, p.y2, PX, PY)
                                                           : dist(p.x2, p.y2, p.x1, p.y1);
                    EXPECT_TRUE(rc.endDist.has(d)) << d;
                    ed.see(d);
                    break;
                }
                default: break;
            }
            switch (rc.ctrlKind) {
                case Ctrl::MidPointEnd:
                    // Measured from PX, PY and not from p.x1, which for most of these rows is
                    // jittered by up to 10 px or more.
                    EXPECT_NEAR(p.mx, PX + (p.x2 - PX) / 2, 1e-3);
                    EXPECT_NEAR(p.my, PY + (p.y2 - PY) / 2, 1e-3);
                    break;
                case Ctrl::Point:
                    EXPECT_FLOAT_EQ(p.mx, PX);
                    EXPECT_FLOAT_EQ(p.my, PY);
                    break;
                case Ctrl::End:
                    EXPECT_FLOAT_EQ(p.mx, p.x2);
                    EXPECT_FLOAT_EQ(p.my, p.y2);
                    break;
                case Ctrl::Ray: {
                    const float d = dist(p.mx, p.my, PX, PY);
                    EXPECT_TRUE(rc.ctrlDist.has(d)) << d;
                    cd.see(d);
                    break;
                }
                case Ctrl::MidStartEnd:
                    EXPECT_NEAR(p.mx, (p.x1 + p.x2) / 2, 1e-3);
                    EXPECT_NEAR(p.my, (p.y1 + p.y2) / 2, 1e-3);
                    break;
            }
            // Stops here on a missing colour, because the next check dereferences it.
            ASSERT_TRUE(p.rgb);
            EXPECT_TRUE(rc.colour(*p.rgb)) << p.rgb->r << "," << p.rgb->g << "," << p.rgb->b;
            EXPECT_FLOAT_EQ(p.startA, rc.a0);
            EXPECT_FLOAT_EQ(p.da, rc.a1);
            EXPECT_TRUE(rc.s0.has(p.startS) && rc.s1.has(p.ds)) << p.startS << " -> " << p.ds;
            EXPECT_TRUE(rc.r0.has(p.startR) && rc.r1.has(p.dr)) << p.startR << " -> " << p.dr;
            EXPECT_EQ(p.blend, rc.blend);
            EXPECT_EQ(p.startTime, now) << "no factory waits";
            // Empties the list so that the next call again has to leave exactly one particle in
            // it.
            got.clear();
            // Leaves at the first bad sample; otherwise one wrong range could repeat the same
            // message hundreds of times.
            if (::testing::Test::HasFailure()) return;
        }
        // Comparing whole sets works both ways: no unexpected image appeared, and each listed one
        // was picked at least once.
        EXPECT_EQ(images, rc.images);
        EXPECT_EQ(lives, rc.lives);
        // Staying inside a range is not enough, as a factory that never left the centre would
        // pass. The lowest and highest samples must also come within 0.5 of the limits.
        auto reaches = [](const Extremes& e, Span s, const char* what) {
            EXPECT_NEAR(e.lo, s.lo, 0.5) << what;
            EXPECT_NEAR(e.hi, s.hi, 0.5) << what;
        };
        if (rc.start.x.lo != rc.start.x.hi) reaches(sx, rc.start.x, "start x");
        if (rc.start.y.lo != rc.start.y.hi) reaches(sy, rc.start.y, "start y");
        // Only Box rows fill in these limits; for the ray kinds the end box is left empty.
        if (rc.endKind == End::Box && rc.end.x.lo != rc.end.x.hi) reaches(ex, rc.end.x, "end x");
        if (rc.endKind == End::Box && rc.end.y.lo != rc.end.y.hi) reaches(ey, rc.end.y, "end y");
    }
}

TEST_F(FactoryTest, BoomsMakeAnAlphaLayerThenALightLayerOverIt) {
    struct Case {
        const char* name;
        std::function<void()> make;
        float s0;
        int life;
    } cases[] = {{"createBoom", [] { createBoom(kGiven, 30, 40, 2); }, 0.1f, 1000},
                 {"createBoom2", [] { createBoom2(kGiven, 30, 40, 2, 0.7f); }, 0.7f, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        particlesList.clear();
        c.make();
        ASSERT_EQ(particlesList.size(), 2u);
        // The order in the list matters: the alpha layer has to come first for the light layer to
        // lie over it.
        const TParticle& first = *particlesList.front();
        const TParticle& second = *particlesList.back();
        EXPECT_EQ(first.blend, kParticleAlphaBlend);
        EXPECT_EQ(second.blend, kParticleLightBlend);
        EXPECT_FLOAT_EQ(first.startA, 1);
        EXPECT_FLOAT_EQ(second.startA, 0.3f);
        for (const TParticle* p : {&first, &second}) {
            EXPECT_EQ(p->n, 11);
            EXPECT_EQ(p->rgb, kGiven);
            // createBoom has its own starting scale of 0.1, while createBoom2 takes it as the last
            // argument, 0.7 here.
            EXPECT_FLOAT_EQ(p->startS, c.s0);
            EXPECT_FLOAT_EQ(p->ds, 3);
            // End and control point are checked against the boom's own position, so it grows on
            // the spot instead of travelling.
            EXPECT_FLOAT_EQ(p->x2, 30);
            EXPECT_FLOAT_EQ(p->my, 40);
            EXPECT_EQ(p->lifeTime, c.life);
        }
    }
}

TEST_F(FactoryTest, DustOfHalfAPixelStartsExactlyOnThePoint) {
    for (int i = 0; i < 50; ++i) {
        createKurz(PX, PY, 0.5f);
        // Half a pixel is cut down to a spread of 0, just as 7.9 becomes 7, so neither coordinate
        // may move in any of the 50 calls.
        EXPECT_FLOAT_EQ(particlesList.back()->x1, PX);
        EXPECT_FLOAT_EQ(particlesList.back()->y1, PY);
    }
}

TEST_F(FactoryTest, BubblesUseTheAlternateImageAboutTwoTimesInSeven) {
    TParticleList bubbles;
    const int n = 7000;
    for (int i = 0; i < n; ++i) createBankaParticle(0, 0, &bubbles);
    int alternate = 0;
    for (const auto& p : bubbles) alternate += p->n == 4;
    // About 2000 of the 7000 should use image 4. The tolerance accepts roughly 1790 to 2210, wide
    // enough for chance but not for a plain one in four.
    EXPECT_NEAR(double(alternate) / n, 2.0 / 7.0, 0.03);
}

// These factories keep the caller's colour object instead of copying it, so changing it while a
// particle fades would recolour whatever else shares it.
TEST_F(FactoryTest, NoFactoryChangesTheColourItIsGiven) {
    createCircleParticle(0, kGiven, 0, 0, 0, 10);
    createSwordParticle(0, 0, kGiven);
    createMedalionParticle(0, 0, kGiven);
    createMapStageParticle(0, 0, kGiven);
    createBoom(kGiven, 0, 0, 1);
    createBoom2(kGiven, 0, 0, 1, 0.2f);
    // Updates run from 0 to 900 ms, past the end of the lives of 400, 700 and 800 ms, so the last
    // steps of those particles are covered too.
    for (int i = 0; i < 10; ++i) {
        _updateParticles();
        advance(100);
    }
    EXPECT_EQ(kGiven->r, 12);
    EXPECT_EQ(kGiven->g, 34);
    EXPECT_EQ(kGiven->b, 56);
}

TEST_F(FactoryTest, OwnColoursAreNewForEveryParticle) {
    createTresureParticle(0, 0);
    createTresureParticle(0, 0);
    // Compares the pointers and not the numbers, since two random golds may happen to be equal.
    EXPECT_NE(particlesList.front()->rgb, particlesList.back()->rgb);
}

}  // namespace
}  // namespace fxtest
