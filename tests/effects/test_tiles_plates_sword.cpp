// Flying tiles at a level's start, the wood plates of a broken cover, emitters, and the
// sword with no cell to reveal.
#include "effects_fixture.h"
#include "game/board/tile.h"

namespace {

using fxtest::EffectsTest;

class BoardEffectsTest : public EffectsTest {
protected:
    std::shared_ptr<TLevel> level;
    void SetUp() override {
        EffectsTest::SetUp();
        level = std::make_shared<TLevel>();
        level->rows = 1;
        level->cols = 2;
        level->createTilesTab();
        for (auto& t : level->tile) {
            t->dim = createSimpleDim(100 + 50 * t->c, 200);
            t->td = std::make_shared<TTileData>();
            t->tdHide = std::make_shared<TTileHideGFX>();
        }
        play.lvl = level.get();
    }
    void TearDown() override {
        play.lvl = nullptr;
        EffectsTest::TearDown();
    }
};

TEST_F(BoardEffectsTest, FlyingTileWaitsFliesRestsAndLetsGoOfItsCell) {
    auto cell = level->tileAt(0, 1);
    auto f = createFlyingTile(cell);
    flyingTiles.push_back(f);
    f->startFrom(cell->x(), cell->y() + 800, 100);
    f->rotate = 0;
    f->perSpeed = 0.02f;
    EXPECT_EQ(cell->_flyingTile, f.get());
    // Before its start: motionless.
    for (int i = 0; i < 5; ++i) {
        advance(17);
        _updateFlyingTiles();
    }
    EXPECT_EQ(f->per, 0);
    EXPECT_FLOAT_EQ(f->y, 1000);
    advance(20);
    int updates = 0;
    while (!flyingTiles.empty() && updates < 200) {
        advance(17);
        _updateFlyingTiles();
        ++updates;
    }
    EXPECT_EQ(updates, 51);  // 50 to arrive, one resting on the cell
    EXPECT_FLOAT_EQ(f->y, 200);
    EXPECT_EQ(cell->_flyingTile, nullptr);
}

TEST_F(BoardEffectsTest, ClearingFlyingTilesLetsEveryCellDrawItself) {
    for (auto& t : level->tile) {
        auto f = createFlyingTile(t);
        flyingTiles.push_back(f);
        f->startFromRandomPosition(0);
        EXPECT_TRUE(f->x1 < -49 || f->x1 > 1149 || f->y1 < -99 || f->y1 > 899);
    }
    clearFlyingTiles();
    EXPECT_TRUE(flyingTiles.empty());
    for (auto& t : level->tile) EXPECT_EQ(t->_flyingTile, nullptr);
}

TEST_F(BoardEffectsTest, PlatesCoverTheCellThenJumpFallAndFade) {
    TPlate::platesPack[0] = fxtest::makeImage(10, 10, 25);
    MidHandleImage(TPlate::platesPack[0]);
    TPlate::rows[0] = TPlate::cols[0] = 5;
    createPlatesQ(0, 75, 175);
    ASSERT_EQ(platesList.size(), 25u);
    int k = 0;
    for (auto& p : platesList) {
        EXPECT_EQ(p->frameN, k);
        EXPECT_FLOAT_EQ(p->x, 75 + 10 * (k % 5));
        EXPECT_FLOAT_EQ(p->y, 175 + 10 * (k / 5));
        EXPECT_TRUE(p->ax == -1.5f || p->ax == 0 || p->ax == 1.5f);
        ++k;
    }
    auto first = platesList.front();
    _updatePlates();
    EXPECT_FLOAT_EQ(first->y, 175);  // a new plate stands still once
    int updates = 1;
    while (!platesList.empty() && updates < 200) {
        _updatePlates();
        ++updates;
    }
    EXPECT_GE(updates, 35);
    EXPECT_LE(updates, 53);
    // A class without its strip throws nothing.
    createPlatesQ(3, 0, 0);
    createPlatesQ(12, 0, 0);
    EXPECT_TRUE(platesList.empty());
}

TEST_F(BoardEffectsTest, EmitterOrdersRevealOnlyTheirOwnLevelsCell) {
    auto cell = level->tileAt(0, 0);
    auto e = createEmitter(13, 0, 0, 0, 25, 50);
    e->useString = "REVEAL_TILE";
    e->useTile = cell;
    // A row and column outside the grid, or another level's cell, reveal nothing.
    e->useDataR = 3;
    auto other = std::make_shared<TLevel>();
    other->rows = other->cols = 1;
    other->createTilesTab();
    auto stranger = createEmitter(1, 0, 0, 0, 25, 50);
    stranger->useString = "REVEAL_TILE";
    stranger->useTile = other->tileAt(0, 0);
    auto good = createEmitter(1, 0, 0, 10, 25, 50);
    good->useString = "REVEAL_TILE";
    good->useTile = level->tileAt(0, 1);
    good->useDataC = 1;
    for (int i = 0; i < 10; ++i) {
        advance(17);
        _updateEmitters();
    }
    EXPECT_TRUE(emittersList.empty());
    EXPECT_EQ(cell->state, "");
    EXPECT_EQ(other->tileAt(0, 0)->state, "");
    EXPECT_EQ(level->tileAt(0, 1)->state, "ODKRYJ-1");
}

// Each burst of a bow or a sword strand lays its three sparks in their colours (the
// palette's for the white), each at full strength, added to the screen.
TEST_F(BoardEffectsTest, EveryEmitterBurstLaysItsThreeSparksAtFullStrength) {
    auto tintOf = [](const TRGB& c, const TRGB& t, int lo) {
        for (int k = lo; k <= 255; ++k)
            if (c.r == t.r * k / 255 && c.g == t.g * k / 255 && c.b == t.b * k / 255) return true;
        return false;
    };
    const TRGB redLit{226, 96, 78}, redDeep{168, 50, 45}, seaLight{111, 178, 200}, sea{36, 89, 122};
    const TRGB foam{230, 244, 241}, goldLight{255, 242, 176};
    for (int typ : {1, 10, 11, 12}) {
        SCOPED_TRACE(typ);
        particlesList.clear();
        emittersList.clear();
        createEmitter(typ, 0, 0, 0, 25, 1000);
        advance(17);
        _updateEmitters();
        ASSERT_EQ(particlesList.size(), 3u);
        std::vector<TRGB> c;
        for (const auto& p : particlesList) {
            c.push_back(*p->rgb);
            EXPECT_FLOAT_EQ(p->a, 1);
            EXPECT_EQ(p->blend, kParticleLightBlend);
        }
        if (typ == 1) {
            for (int i = 0; i < 2; ++i) {
                EXPECT_TRUE(c[size_t(i)].r >= 245 && c[size_t(i)].r <= 255 && c[size_t(i)].g >= 145 &&
                            c[size_t(i)].g <= 155 && c[size_t(i)].b >= 23 && c[size_t(i)].b <= 27)
                    << "orange " << i;
            }
        } else {
            EXPECT_TRUE(tintOf(c[0], typ == 10 ? redLit : seaLight, 200));
            EXPECT_TRUE(tintOf(c[1], typ == 10 ? redDeep : sea, 200));
        }
        const TRGB& w = typ == 1 ? goldLight : foam;
        EXPECT_TRUE(c[2].r == w.r && c[2].g == w.g && c[2].b == w.b) << c[2].r << "," << c[2].g << "," << c[2].b;
    }
    emittersList.clear();
}

// A bow is a chain of emitters 10 ms apart from the button to the cell: two on the start
// point, then the eased curve, and a last one on the cell with the delay of the one before
// it, which reveals the cell. Each works 400 ms and fires every 25 ms. How many links it
// has follows the frame factor of the frame that lays it.
TEST_F(BoardEffectsTest, BonusBowLaysItsChainOfEmitters) {
    struct Case {
        float delta;
        int delay;
        bool sword;
        size_t links;
        int lastDelay;
    } cases[] = {{1, 0, false, 103, 1010}, {1, 300, false, 103, 1310}, {2, 600, false, 53, 1110},
                 {2, 0, true, 53, 510}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta) + " " + std::to_string(c.delay) + (c.sword ? " sword" : ""));
        emittersList.clear();
        delta = c.delta;
        auto cell = level->tileAt(0, 1);
        if (c.sword) createBonusBowMiecz(100, 700, 400, 200, c.delay, cell);
        else createBonusBow(100, 700, 400, 200, c.delay, cell);
        delta = 1;
        std::vector<TEmitter*> bow;
        for (const auto& e : emittersList) bow.push_back(e.get());
        ASSERT_EQ(bow.size(), c.links);
        for (size_t i = 0; i < bow.size(); ++i) {
            const TEmitter& e = *bow[i];
            EXPECT_EQ(e.typ, c.sword ? 12 : 1);
            EXPECT_EQ(e.inter, 25);
            EXPECT_EQ(e.endTime - e.startTime, 400);
            EXPECT_EQ(e.lista, &emittersList);
            EXPECT_EQ(e.useString, i + 1 == bow.size() ? "REVEAL_TILE" : "") << i;
            EXPECT_TRUE(e.x > 99.5f && e.x < 400.5f && e.y > 199.5f && e.y < 700.5f) << i;
            const int d = e.startTime - now;
            if (i == 0) {
                EXPECT_EQ(d, c.delay);
            } else if (i + 1 < bow.size()) {
                EXPECT_EQ(d - (bow[i - 1]->startTime - now), 10) << i;
            }
        }
        EXPECT_EQ(bow[0]->x, 100);
        EXPECT_EQ(bow[0]->y, 700);
        EXPECT_EQ(bow[1]->x, 100);
        EXPECT_EQ(bow[1]->y, 700);
        const TEmitter& last = *bow.back();
        EXPECT_EQ(last.x, 400);
        EXPECT_EQ(last.y, 200);
        EXPECT_EQ(last.startTime - now, c.lastDelay);
        EXPECT_EQ(last.startTime, bow[bow.size() - 2]->startTime);
        EXPECT_EQ(last.useDataR, 0);
        EXPECT_EQ(last.useDataC, 1);
    }
    emittersList.clear();
}

TEST_F(BoardEffectsTest, SwordWithoutCellsStillFliesTurnsAndFades) {
    auto m = createMiecz({});
    EXPECT_FLOAT_EQ(m->x, fxtest::bonusX(0));
    int updates = 0;
    bool boomed = false;
    while (!m->_dead && updates < 400) {
        advance(17);
        m->update();
        boomed |= m->state == "WAIT";
        ++updates;
    }
    EXPECT_TRUE(boomed);
    EXPECT_GT(updates, 150);
    EXPECT_LT(updates, 190);
    EXPECT_FLOAT_EQ(m->per, 1);
    EXPECT_FLOAT_EQ(m->rot, 360);
}

}  // namespace
