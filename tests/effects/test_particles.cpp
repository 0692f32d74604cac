// Particles: their course by the clock, the list walk, drawing and the image table.
#include <filesystem>
#include <fstream>

#include "effects_fixture.h"
#include "gui/globals.h"

namespace fxtest {
namespace {

using ParticleTest = EffectsTest;

std::shared_ptr<TParticle> straight(int delay, int life, TParticleList* list = nullptr) {
    // From (0, 0) to (100, 200), control halfway: constant speed on a straight line.
    return createParticle(3, 0, 0, 100, 200, 50, 100, createRGB(10, 20, 30), 1, 0, 0.5f, 1.5f, 0,
                          360, kParticleLightBlend, delay, life, list);
}

TEST_F(ParticleTest, WaitsForItsDelayThenAgesFromItsFirstUpdate) {
    auto p = straight(500, 1000);
    struct Step {
        int at;          // clock of the update
        bool inList;
        float per, a, s, r, x, y;
    };
    // Created at 1000: waits until 1500; born at the first update after that (1600).
    const Step steps[] = {
        {1000, true, 0, 1, 0.5f, 0, 0, 0},
        {1499, true, 0, 1, 0.5f, 0, 0, 0},
        {1600, true, 0, 1, 0.5f, 0, 0, 0},
        {2100, true, 0.5f, 0.5f, 1.0f, 180, 50, 100},
        {2350, true, 0.75f, 0.25f, 1.25f, 270, 75, 150},
        {2600, true, 1, 0, 1.5f, 360, 100, 200},  // exactly its life: end values, kept
        {2601, false, 1, 0, 1.5f, 360, 100, 200},  // past it: gone
    };
    // The steps act on one particle and build on each other, so their clock values must rise. At
    // 2350 the age is 750 of 1000, which gives progress 0.75, alpha 0.25 and a turn of 270.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        now = s.at;
        _updateParticles();
        EXPECT_EQ(particlesList.size(), s.inList ? 1u : 0u);
        EXPECT_FLOAT_EQ(p->lifePer, s.per);
        EXPECT_FLOAT_EQ(p->a, s.a);
        EXPECT_FLOAT_EQ(p->s, s.s);
        EXPECT_FLOAT_EQ(p->r, s.r);
        EXPECT_NEAR(p->x, s.x, 1e-3);
        EXPECT_NEAR(p->y, s.y, 1e-3);
    }
    // Birth is the time of the update that found the delay over, not the planned 1500; otherwise
    // the particle would already be 100 ms old at its first update.
    EXPECT_EQ(p->bornTime, 1600);
}

TEST_F(ParticleTest, IsNotDrawnWhileWaitingNorInTheFrameItExpires) {
    straight(500, 400);
    _drawParticles();
    EXPECT_TRUE(RecordedDraws().empty()) << "drawn before its start time";
    // The delay ends and the life starts in this update, so 400 ms later, at 1900, it would still
    // be there; 1901 is the first millisecond past it.
    now = 1500;
    _updateParticles();
    _drawParticles();
    EXPECT_EQ(RecordedDraws().size(), 1u);
    ClearRecordedDraws();
    now = 1901;
    _updateParticles();
    _drawParticles();
    EXPECT_TRUE(RecordedDraws().empty());
}

// On a quadratic curve from 0 to 100 the halfway point is 0.5 * mx + 0.25 * 100: control 50 gives
// 50, control 0 gives 25 and control 100 gives 75.
TEST_F(ParticleTest, ControlPointShapesTheSpeedAlongTheLine) {
    struct Case {
        const char* name;
        float mx;
        float xAtHalf;
    } cases[] = {{"halfway: constant speed", 50, 50},
                 {"on the start: speeds up", 0, 25},
                 {"on the end: slows down", 100, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetParticles();
        // Empty entries will do, since nothing is drawn here.
        TParticle::img.assign(22, nullptr);
        now = 1000;
        auto p = createParticle(0, 0, 0, 100, 0, c.mx, 0, createRGB(255, 255, 255), 1, 1, 1, 1, 0, 0,
                                kParticleLightBlend, 0, 1000);
        // This update marks the birth at 1000, so the one at 1500 finds exactly half the life
        // gone.
        _updateParticles();
        now = 1500;
        _updateParticles();
        EXPECT_NEAR(p->x, c.xAtHalf, 1e-3);
    }
}

TEST_F(ParticleTest, AllPointsEqualStaysPutWhileItFadesGrowsAndTurns) {
    auto p = createParticle(0, 40, 60, 40, 60, 40, 60, createRGB(255, 255, 255), 1, 0, 1, 3, 10, 100,
                            kParticleAlphaBlend, 0, 1000);
    _updateParticles();
    now += 400;
    _updateParticles();
    EXPECT_FLOAT_EQ(p->x, 40);
    EXPECT_FLOAT_EQ(p->y, 60);
    // At 400 of 1000 ms progress is 0.4: alpha 1 - 0.4 = 0.6, scale 1 + 0.4 * 2 = 1.8, turn 10 +
    // 0.4 * 90 = 46.
    EXPECT_FLOAT_EQ(p->a, 0.6f);
    EXPECT_FLOAT_EQ(p->s, 1.8f);
    EXPECT_FLOAT_EQ(p->r, 46);
}

TEST_F(ParticleTest, ExpiringParticlesDoNotMakeTheWalkSkipTheOthers) {
    // Short, long, short, long: both short ones leave in the same walk.
    auto a = straight(0, 10);
    auto b = straight(0, 1000);
    auto c = straight(0, 10);
    auto d = straight(0, 1000);
    _updateParticles();
    now += 100;
    _updateParticles();
    EXPECT_EQ(particlesList.size(), 2u);
    // Had the walk skipped the neighbour of an expired particle, its progress would still be 0
    // instead of 100 / 1000.
    EXPECT_FLOAT_EQ(b->lifePer, 0.1f);
    EXPECT_FLOAT_EQ(d->lifePer, 0.1f);
    _drawParticles();
    EXPECT_EQ(RecordedDraws().size(), 2u);
}

TEST_F(ParticleTest, WithoutAListTheDefaultListIsUsedAndPrivateListsAreLeftAlone) {
    TParticleList mine;
    straight(0, 100);
    straight(0, 100, &mine);
    EXPECT_EQ(particlesList.size(), 1u);
    EXPECT_EQ(mine.size(), 1u);
    _updateParticles();
    now += 200;
    _updateParticles();
    EXPECT_TRUE(particlesList.empty());
    // Updating the default list leaves the private one alone, so its particle has not even been
    // born.
    EXPECT_EQ(mine.size(), 1u);
    // This is the private particle's first update, so its 100 ms start here and the clock must
    // move on again before it can expire.
    _updateParticles(&mine);
    now += 200;
    _updateParticles(&mine);
    EXPECT_TRUE(mine.empty());
}

TEST_F(ParticleTest, DrawsWithItsBlendColourAlphaScaleAndRotation) {
    auto p = createParticle(5, 10, 20, 10, 20, 10, 20, createRGB(200, 100, 50), 0.5f, 0.5f, 2, 2, 30,
                            30, kParticleAlphaBlend, 0, 1000);
    // The second particle uses the other blend, so the blend has to be set per particle and not
    // once for the list.
    createParticle(6, 0, 0, 0, 0, 0, 0, createRGB(255, 255, 255), 1, 1, 1, 1, 0, 0,
                   kParticleLightBlend, 0, 1000);
    _updateParticles();
    _drawParticles();
    const auto& d = RecordedDraws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].blend, ALPHABLEND);
    EXPECT_EQ(d[1].blend, LIGHTBLEND);
    EXPECT_EQ(d[0].r, 200);
    EXPECT_EQ(d[0].g, 100);
    EXPECT_EQ(d[0].b, 50);
    EXPECT_FLOAT_EQ(d[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(d[0].scaleX, 2);
    EXPECT_FLOAT_EQ(d[0].scaleY, 2);
    EXPECT_FLOAT_EQ(d[0].rotation, 30);
    EXPECT_FLOAT_EQ(d[0].handleX, 4);  // the image's own handle
    (void)p;
}

TEST_F(ParticleTest, AnEmptyOrMissingImageEntryIsNeverDrawn) {
    TParticle::img[7] = nullptr;
    // Entry 7 is empty, 22 lies just past a table of 22 entries, and -1 and 1000 are far outside;
    // each has to be skipped without reading the table out of range.
    for (int n : {7, 22, -1, 1000}) createParticle(n, 0, 0, 0, 0, 0, 0, createRGB(1, 2, 3), 1, 1, 1, 1, 0, 0, 4, 0, 1000);
    _updateParticles();
    _drawParticles();
    EXPECT_TRUE(RecordedDraws().empty());
}

// ---- the image table ---------------------------------------------------------------------

class ParticleTableTest : public ParticleTest {
protected:
    // A private tree with data and gfx folders stands in for the program's own directory while a
    // table test runs.
    std::filesystem::path root;

    void SetUp() override {
        ParticleTest::SetUp();
        root = std::filesystem::path(::testing::TempDir()) / "fx_particles_tree";
        // Clears what an interrupted earlier run may have left, so that a test for a missing file
        // really finds none.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "gfx");
        // File names are joined straight onto bDir, so it has to end in a slash.
        bDir = root.string() + "/";
        // The picture is 20 by 30, so a centred handle reads 10, 15.
        SavePixmapPNG(whitePixmap(20, 30), (root / "gfx" / "spark.png").string());
    }
    void TearDown() override {
        resetGuiGlobals();
        std::filesystem::remove_all(root);
        ParticleTest::TearDown();
    }
    void writeDat(const std::string& body) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before setupParticles reads it. Opening it again replaces the earlier text.
        std::ofstream((root / "data" / "particles.dat").string()) << body;
    }
};

TEST_F(ParticleTableTest, ReadsImagesAndHandlesAndReportsMissingOnes) {
    writeDat(
        "particles {\n"
        "\ti = 3\n"
        "\tp0 = \"gfx/spark.png\"\n"
        "\tp0handle = 0, 12\n"
        "\tp1 = \"gfx/spark.png\"\n"
        "\tp1handle = 8, 12\n"
        "\tp2 = \"gfx/nothing-here.png\"\n"
        "\tp3 = \"gfx/spark.png\"\n"
        "}\n");
    setupParticles();
    // i names the highest index, not the count, so 3 gives four entries, p0 to p3.
    ASSERT_EQ(TParticle::img.size(), 4u);
    float hx = 0, hy = 0;
    GetImageHandle(TParticle::img[0], hx, hy);
    // The 0 in p0handle drops the whole handle: y is centred at 15 too, although 12 was given.
    EXPECT_FLOAT_EQ(hx, 10);  // a first value of 0: centred
    EXPECT_FLOAT_EQ(hy, 15);
    GetImageHandle(TParticle::img[1], hx, hy);
    EXPECT_FLOAT_EQ(hx, 8);
    EXPECT_FLOAT_EQ(hy, 12);
    // The entry that could not be loaded keeps its place as null, so p3 does not slide down to
    // index 2.
    EXPECT_EQ(TParticle::img[2], nullptr);
    GetImageHandle(TParticle::img[3], hx, hy);  // no handle entry: centred
    EXPECT_FLOAT_EQ(hx, 10);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "NO PARTICLE IMG: gfx/nothing-here.png\n1 picture (\"gfx/nothing-here.png\") named in \"" +
                              bDir + "data/particles.dat\" is missing or damaged, so its sparkles are not drawn.");

    // The entry that failed is skipped when drawn; its neighbours draw.
    createParticle(2, 0, 0, 0, 0, 0, 0, createRGB(1, 1, 1), 1, 1, 1, 1, 0, 0, 4, 0, 100);
    createParticle(3, 0, 0, 0, 0, 0, 0, createRGB(1, 1, 1), 1, 1, 1, 1, 0, 0, 4, 0, 100);
    _updateParticles();
    _drawParticles();
    EXPECT_EQ(RecordedDraws().size(), 1u);
}

// A gap in a damaged table is told by its entry, not as a picture with no name.
TEST_F(ParticleTableTest, AnEntryThatNamesNoPictureIsToldByItsNumber) {
    writeDat("particles {\n\ti = 1\n\tp0 = \"gfx/spark.png\"\n}\n");
    setupParticles();
    // The table keeps its declared length, so the gap at p1 becomes a null entry.
    ASSERT_EQ(TParticle::img.size(), 2u);
    EXPECT_EQ(TParticle::img[1], nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "NO PARTICLE IMG: \n1 picture (entry p1, which names none) named in \"" + bDir +
                              "data/particles.dat\" is missing or damaged, so its sparkles are not drawn.");
}

TEST_F(ParticleTableTest, HighestIndexTwentyOneGivesTwentyTwoEntries) {
    std::string body = "particles {\n\ti = 21\n";
    for (int i = 0; i <= 21; ++i) body += "\tp" + std::to_string(i) + " = \"gfx/spark.png\"\n";
    writeDat(body + "}\n");
    setupParticles();
    // 21 is the highest index, which makes 22 entries, as many as the other particle tests assign
    // by hand.
    EXPECT_EQ(TParticle::img.size(), 22u);
    for (const auto& i : TParticle::img) EXPECT_NE(i, nullptr);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ParticleTableTest, AMissingFileGivesOneEmptyEntryAndOneNoticeAndDrawsNothing) {
    // No particles.dat was written, so the table shrinks to a single empty entry.
    setupParticles();
    ASSERT_EQ(TParticle::img.size(), 1u);
    EXPECT_EQ(TParticle::img[0], nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "NO PARTICLE IMG: \nThe file \"" + bDir +
                              "data/particles.dat\" is missing or damaged, so no sparkles are drawn.");
    // Effects may still create particles after a failed load. With one empty entry in the table,
    // they have nothing to draw.
    createTresureParticle(100, 100);
    createDrzazga(100, 100);
    _updateParticles();
    _drawParticles();
    EXPECT_TRUE(RecordedDraws().empty());
}

TEST_F(ParticleTableTest, AnAbsurdCountIsCutInsteadOfLoadingForever) {
    writeDat("particles {\n\ti = 99999999\n}\n");
    setupParticles();
    // The table is limited to 256 entries, whatever the file asks for.
    EXPECT_EQ(TParticle::img.size(), 256u);
    writeDat("particles {\n\ti = -4\n}\n");
    setupParticles();
    // A negative index is treated like a missing file as far as length goes: one entry remains.
    EXPECT_EQ(TParticle::img.size(), 1u);
}

}  // namespace
}  // namespace fxtest
