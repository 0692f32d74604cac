// The level file: the round trip, its spellings and what a broken file reads as.
#include "lp_fixture.h"

#include <fstream>
#include <iterator>

namespace {

// The text stops with lplLevel still open, so a caller adds its own blocks and then the closing
// brace. The extra keys land among the level's own, before the object.
std::string levelText(const std::string& extra) {
    return "lplLevel {\n\ttime = 42\n\tdims = 2, 3\n\tstartPos = 470, 330\n\tnextBlock = 5000\n" + extra +
           "\tobject {\n\t\timg = \"gfx/lp/idol.png\"\n\t\tscale = 1.5\n\t\topis = 3\n\t\tname = 4\n"
           "\t\tposition = 330, 200\n\t\trotation = 10\n\t}\n"
           "\tfield {\n\t\trow0 = 1, 1, 1\n\t\trow1 = 0, 1, 1\n\t}\n"
           "\ttilesField {\n\t\trow0 = 0, 2, 0\n\t\trow1 = 0, 0, 1\n\t}\n";
}

}  // namespace

// The level is read, changed, saved and read again. The first reading is held to the numbers in
// the text and the second mostly to the first.
TEST_F(LPTest, LevelRoundTripKeepsBoardBlocksObjectAndCounters) {
    write("a.lvl", levelText("\tcounter = 7\n") +
                       "\tblocks {\n\t\ti = 2\n"
                       "\t\tblock1 {\n\t\t\tbdId = 2\n\t\t\tdim = 140.5, 700\n\t\t\tdir = 120\n"
                       "\t\t\tstate = \"FREE-3\"\n\t\t\tid = 5\n\t\t}\n"
                       "\t\tblock2 {\n\t\t\tbdId = 1\n\t\t\tdim = 80, 300\n\t\t\tdir = 300\n"
                       "\t\t\tstate = \"FREE\"\n\t\t\tid = 7\n\t\t}\n\t}\n}\n");
    auto a = loadLayPuzzleLevel(path("a.lvl"));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(a->time, 42);
    EXPECT_EQ(a->rows, 2);
    EXPECT_EQ(a->cols, 3);
    EXPECT_FLOAT_EQ(a->stx, 470);
    EXPECT_EQ(a->nextBlock, 5000);
    // The counter is the last id given out, so the next block here would be 8. Lost in a save, it
    // would read as 1 and in time give out 5 and 7 again.
    EXPECT_EQ(a->counter, 7);
    EXPECT_NE(a->PEObj->img, nullptr);
    // The field rows hold five ones. The two cells that already carry a piece still count.
    EXPECT_EQ(a->cellsToFill(), 5);
    EXPECT_EQ(a->at(0, 1)->wskaznik, getLayBlockById(2));
    EXPECT_EQ(a->at(1, 0)->stan, 0);
    ASSERT_EQ(a->blocks.size(), 2u);
    // A block resting on the shelf comes back loose, to fall to a fresh spot.
    EXPECT_EQ(a->blocks[0]->state, "FREE");
    // The shelf spot is forgotten, but the angle's target is the saved 120, so no turn starts on
    // loading.
    EXPECT_FLOAT_EQ(a->blocks[0]->dx, 0);
    EXPECT_FLOAT_EQ(a->blocks[0]->dDir, 120);
    EXPECT_TRUE(a->playable());

    a->time = 50;
    a->blocks[1]->dir = 61;  // saved mid-turn: the current angle is written
    ASSERT_TRUE(a->saveTo(path("user/level.lvl")));
    auto b = loadLayPuzzleLevel(path("user/level.lvl"));
    // 50 was set after the first reading, so it can only come from the save.
    EXPECT_EQ(b->time, 50);
    EXPECT_EQ(b->counter, 7);
    EXPECT_FLOAT_EQ(b->sty, 330);
    EXPECT_EQ(b->PEObj->url, "gfx/lp/idol.png");
    EXPECT_FLOAT_EQ(b->PEObj->scale, 1.5f);
    EXPECT_FLOAT_EQ(b->PEObj->x, 330);
    EXPECT_FLOAT_EQ(b->PEObj->rot, 10);
    EXPECT_EQ(b->PEObj->opisN, 3);
    EXPECT_EQ(b->PEObj->nameN, 4);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(b->at(r, c)->stan, a->at(r, c)->stan);
            // Both readings find their shapes in the one list loaded by the fixture, so equal
            // pointers mean equal shapes.
            EXPECT_EQ(b->at(r, c)->wskaznik, a->at(r, c)->wskaznik);
        }
    ASSERT_EQ(b->blocks.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(b->blocks[k]->bd, a->blocks[k]->bd);
        EXPECT_EQ(b->blocks[k]->id, a->blocks[k]->id);
        EXPECT_FLOAT_EQ(b->blocks[k]->x, a->blocks[k]->x);
        EXPECT_FLOAT_EQ(b->blocks[k]->y, a->blocks[k]->y);
        EXPECT_FLOAT_EQ(b->blocks[k]->dir, a->blocks[k]->dir);
        // The target is compared with the angle, not with the old target: the second block was
        // turning to 300 and comes back at rest at 61.
        EXPECT_FLOAT_EQ(b->blocks[k]->dDir, a->blocks[k]->dir);
    }
    const std::string text = [&] {
        std::ifstream in(path("user/level.lvl"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // A backward search from position 0 can match only there, which makes this a test of how the
    // text begins.
    EXPECT_EQ(text.rfind("lplLevel {", 0), 0u);
    // The closing quote matters: without it FREE-3 would match too.
    EXPECT_NE(text.find("state = \"FREE\""), std::string::npos);
}

TEST_F(LPTest, HandMadeLevelWithoutCounterOrBlocksStartsItsIdsAtTwo) {
    write("b.lvl", levelText("") + "}\n");
    auto l = loadLayPuzzleLevel(path("b.lvl"));
    EXPECT_EQ(l->counter, 1);
    EXPECT_TRUE(l->blocks.empty());
    lpPlay().level = l;
    l->createNewBlock();
    ASSERT_EQ(l->blocks.size(), 1u);
    // The counter goes up before it is used, from 1 to 2.
    EXPECT_EQ(l->blocks[0]->id, 2);
}

TEST_F(LPTest, BrokenLevelFilesReadAsSafeLevelsWithOneReport) {
    // Unknown shapes: a block is dropped, a cell reads empty; sizes and counts are bounded.
    write("c.lvl", "lplLevel {\n\tdims = 100000, -4\n\tnextBlock = -50\n\tobject {\n\t\timg = \"gfx/gone.png\"\n\t}\n"
                   "\tblocks {\n\t\ti = 2\n\t\tblock1 {\n\t\t\tbdId = 99\n\t\t}\n"
                   "\t\tblock2 {\n\t\t\tbdId = 1\n\t\t\tstate = \"DESTROY\"\n\t\t}\n\t}\n}\n");
    std::vector<std::string> problems;
    auto l = loadLayPuzzleLevel(path("c.lvl"), &problems);
    // 100000 rows are cut to the limit and -4 columns become 0, so the board has no cells at all.
    EXPECT_EQ(l->rows, kLayMaxBoardSide);
    EXPECT_EQ(l->cols, 0);
    EXPECT_EQ(l->nextBlock, kLayDefaultNextBlock);
    EXPECT_EQ(l->PEObj->img, nullptr);
    ASSERT_EQ(l->blocks.size(), 1u);
    EXPECT_EQ(l->blocks[0]->bd, getLayBlockById(1));
    // A block saved while being smashed comes back loose. This change of state is not among the
    // problems counted below.
    EXPECT_EQ(l->blocks[0]->state, "FREE");
    EXPECT_EQ(problems.size(), 5u);  // both sizes, the pace, the picture, the shape
    ASSERT_EQ(notices.size(), 1u);
    // In words, not the file's keys.
    EXPECT_EQ(notices[0].find("::"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("1 of its blocks is of 1 shape (99) that data/layPuzzle-blocks.dat does not hold, so it "
                              "is left out"),
              std::string::npos)
        << notices[0];
    EXPECT_FALSE(l->playable());

    std::string text = levelText("") + "}\n";
    // 14 is the length of the text replaced. Only the tilesField row matches, as the field's row0
    // is all ones; if levelText changes and nothing matches, replace throws.
    text.replace(text.find("row0 = 0, 2, 0"), 14, "row0 = 0, 77, 0");
    write("d.lvl", text);
    // The message about c.lvl is still in the list and would spoil the count.
    notices.clear();
    auto d = loadLayPuzzleLevel(path("d.lvl"));
    EXPECT_EQ(d->at(0, 1)->wskaznik, nullptr);
    EXPECT_EQ(d->at(1, 2)->wskaznik, getLayBlockById(1));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("1 of its board's cells holds a piece of 1 shape (77) that data/layPuzzle-blocks.dat "
                              "does not hold, so it is left empty"),
              std::string::npos)
        << notices[0];
    // A file that is not there gives an empty level, not a null pointer, so playable() is what
    // tells the two apart.
    auto missing = loadLayPuzzleLevel(path("none.lvl"));
    EXPECT_EQ(missing->rows, 0);
    EXPECT_EQ(missing->counter, 1);
    EXPECT_FALSE(missing->playable());
}
