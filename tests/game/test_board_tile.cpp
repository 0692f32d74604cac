// A board cell: which moves it takes, how each plays out over time, and what it pays.
#include <string>
#include <vector>

#include "board_fixture.h"

using namespace boardtest;

namespace {

// Adds nothing to the board fixture; it gives the cell tests a suite of their own. Most of them
// build a board of a single cell and drive the clock frame by frame.
class TileMoves : public BoardTest {};

// One accepted move and what the cell holds right after it, before any update. In lastMove 0 is
// right and 1 is wrong; punktuj is 1 when the move has asked for a score.
struct AcceptCase {
    const char* name;
    bool picture;
    bool uncover;
    const char* state;
    int lastMove;
    int punktuj;
    int odkryty;
    int broken;
    bool creatureUsed;  // else destroyed
};

TEST_F(TileMoves, AcceptedMoveEntersItsStateAndJudgesTheMove) {
    // Only the wrong uncover sets its flags at once. The other three leave odkryty and broken at 0
    // until the move plays out, so code that asks about a pending move cannot rely on the flags.
    const AcceptCase cases[] = {
        {"right uncover", true, true, "ODKRYJ-1", 0, 1, 0, 0, true},
        {"wrong uncover", false, true, "ROZBIJ-3", 1, 0, 1, 1, false},
        {"right break", false, false, "ODKRYJ-3", 0, 1, 0, 0, true},
        {"wrong break", true, false, "ROZBIJ-1", 1, 0, 0, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        fresh();
        build({k.picture ? "#" : "."});
        TTile& t = cell(0, 0);
        auto living = opaqueToken<TLiving>();
        t._living = living;
        // The creature is known to both the cell and the level's list; the cell lets go of it in
        // either case, while the list loses it only when it is destroyed.
        level->livings.push_back(living);
        // Starts from the opposite verdict, so the expected value can only come from the move
        // under test.
        play.setLastMove(1 - k.lastMove);

        const int got = k.uncover ? t.odkryj(30) : t.rozbij(30);

        // An accepted move returns 50 whether it was right or wrong; a released line adds this to
        // the delay of its next cell.
        EXPECT_EQ(got, 50);
        EXPECT_EQ(t.state, k.state);
        EXPECT_EQ(play.lastMove(), k.lastMove);
        EXPECT_EQ(t.punktuj, k.punktuj);
        EXPECT_EQ(t.odkryty, k.odkryty);
        EXPECT_EQ(t.broken, k.broken);
        // The 30 passed to the move is a delay in milliseconds from now; the picture and the score
        // each keep their own copy of the due time.
        EXPECT_EQ(t.revTime, now + 30);
        EXPECT_EQ(t.scoreTime, now + 30);
        EXPECT_EQ(t._living, nullptr);
        if (k.creatureUsed) {
            ASSERT_EQ(effects.used.size(), 1u);
            EXPECT_EQ(effects.used[0], living.get());
            EXPECT_EQ(play.livingsUsed, 1);
            EXPECT_EQ(level->livings.size(), 1u);  // a found creature stays listed
            EXPECT_EQ(level->rozbitoZwierzatko, 0);
        } else {
            ASSERT_EQ(effects.dropped.size(), 1u);
            const DropCall& d = effects.dropped[0];
            EXPECT_EQ(d.living, living.get());
            EXPECT_FLOAT_EQ(d.x1, t.x());
            EXPECT_FLOAT_EQ(d.y1, t.y());
            // The end point is checked as a range: up to 100 px to either side of the cell, and
            // between 810 and 900 down. The middle point sits at the cell's x and the end point's
            // y.
            EXPECT_GE(d.x2, t.x() - 100);
            EXPECT_LE(d.x2, t.x() + 100);
            EXPECT_GE(d.y2, 810);
            EXPECT_LE(d.y2, 900);
            EXPECT_FLOAT_EQ(d.mx, t.x());
            EXPECT_FLOAT_EQ(d.my, d.y2);
            EXPECT_TRUE(level->livings.empty());
            EXPECT_EQ(level->rozbitoZwierzatko, 1);
            EXPECT_EQ(play.livingsUsed, 0);
        }
    }
}

// One refused move. The flags, task and switch are what stands in its way; the last two fields
// count the tips it should show.
struct RefuseCase {
    const char* name;
    bool picture;
    bool uncover;
    int brokenFlag;
    int odkrytyFlag;
    const char* task;
    int turnoff;
    int breakTips;
    int uncoverTips;
};

TEST_F(TileMoves, RefusedMoveChangesNothingAndOnlyATaskShowsATip) {
    // Each move would be right for its cell, so the refusal comes from the flag, task or switch
    // alone. The last row has both a task and the switch against it and still shows a tip, which
    // fixes the order of the two checks.
    const RefuseCase cases[] = {
        {"already broken", true, true, 1, 0, "", 0, 0, 0},
        {"already opened", false, false, 0, 1, "", 0, 0, 0},
        {"task wants a break", true, true, 0, 0, "BROKE", 0, 1, 0},
        {"task wants an uncover", false, false, 0, 0, "UNCOVER", 0, 0, 1},
        {"switched off", true, true, 0, 0, "", 1, 0, 0},
        {"task is asked before switch", false, false, 0, 0, "UNCOVER", 1, 0, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        fresh();
        build({k.picture ? "#" : "."});
        TTile& t = cell(0, 0);
        // The fields are written directly because setOdkrytyData would also change the state,
        // which has to stay empty for the check below.
        t.broken = k.brokenFlag;
        t.odkryty = k.odkrytyFlag;
        t.zadanie = k.task;
        t.turnoff = k.turnoff;
        play.setLastMove(0);

        const int got = k.uncover ? t.odkryj(0) : t.rozbij(0);

        EXPECT_EQ(got, 0);
        EXPECT_EQ(t.state, "");
        EXPECT_EQ(t.punktuj, 0);
        EXPECT_EQ(play.lastMove(), 0);
        EXPECT_EQ(int(play.breakTips.size()), k.breakTips);
        EXPECT_EQ(int(play.uncoverTips.size()), k.uncoverTips);
    }
}

TEST_F(TileMoves, APendingRightBreakStillTakesTheOtherMove) {
    // A right break sets no flag until it plays out: until then the cell still looks covered
    // and takes an uncover, a wrong move that sends its stone; the break is paid all the same.
    build({"."});
    TTile& t = cell(0, 0);
    ASSERT_EQ(t.rozbij(100), 50);
    // Accepted because odkryty and broken are both still 0. A pending right uncover behaves
    // differently and refuses a second odkryj.
    EXPECT_EQ(t.odkryj(0), 50);
    EXPECT_EQ(t.state, "ROZBIJ-3");
    EXPECT_EQ(play.lastMove(), 1);
    runFor(300);
    EXPECT_EQ(t.state, "ROZBITY");
    EXPECT_EQ(t.broken, 1);
    EXPECT_EQ(play.stones.size(), 1u);
    // The score comes from the break, whose request survives the wrong uncover that replaced its
    // state.
    EXPECT_EQ(play.scores.size(), 1u);
}

TEST_F(TileMoves, ATaskAllowsItsOwnMove) {
    build({"#."});
    // Tasks are given in lower case here, while the refusal table writes them into the cell in
    // capitals; both forms take effect.
    cell(0, 0).setZadanie("uncover", "light-down");
    cell(0, 1).setZadanie("broke", "");
    EXPECT_EQ(cell(0, 0).odkryj(0), 50);
    EXPECT_EQ(cell(0, 1).rozbij(0), 50);
    EXPECT_TRUE(play.breakTips.empty() && play.uncoverTips.empty());
}

TEST_F(TileMoves, ReleasedLinePlaysOutFiftyMillisecondsApartSkippingRefusedCells) {
    build({"#####"});
    // Already opened, so it refuses, returns 0 and adds no delay: cell (0,2) plays at 50 ms, not
    // 100, and the last cell at 150 instead of 200.
    cell(0, 1).setOdkrytyData(1, 0);
    const int start = now;

    const auto results =
        releaseLine({&cell(0, 0), &cell(0, 1), &cell(0, 2), &cell(0, 3), &cell(0, 4)}, true);

    EXPECT_EQ(results, (std::vector<int>{50, 0, 50, 50, 50}));
    const int cols[] = {0, 2, 3, 4};
    const int delays[] = {0, 50, 100, 150};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(0, cols[i]).revTime, start + delays[i]);

    runFor(400);
    ASSERT_EQ(services.count("tile_right"), 4);
    ASSERT_EQ(play.scores.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Each sound comes on the first frame at or after its cell's time, in line order.
        const int due = start + delays[i];
        EXPECT_GE(services.sounds[size_t(i)].at, due);
        // Frames are 16 ms apart. The first cell is due at the start and plays at +16, right on
        // this bound; the one due at +50 plays at +64.
        EXPECT_LE(services.sounds[size_t(i)].at, due + 16);
        // A score needs the clock to be past its due time, while a sound may also come exactly on
        // it.
        EXPECT_GT(play.scores[size_t(i)].at, due);
        EXPECT_FLOAT_EQ(play.scores[size_t(i)].x, cell(0, cols[i]).x());
    }
}

TEST_F(TileMoves, RightUncoverPaysOnceAfterItsDelayAndTakesCoverThenFadeIn) {
    build({"#"});
    TTile& t = cell(0, 0);
    const int move = now;
    ASSERT_EQ(t.odkryj(100), 50);
    EXPECT_EQ(t.odkryj(0), 0) << "pending move is not taken twice";

    frames(6);  // up to 1096, before the move's own time: nothing yet
    EXPECT_TRUE(play.scores.empty());
    // The cover's own clock has not started either: the delay holds back the animation as well as
    // the score.
    EXPECT_EQ(t.animTime, 0);

    // Cover of 10 frames: 18 steps of half a frame, one update on the last frame, one in
    // ODKRYJ-2, then 40 updates of fade-in.
    frames(59);
    EXPECT_EQ(t.state, "ODKRYJ-TILES");
    frame();
    EXPECT_EQ(t.state, "ODKRYTY");
    EXPECT_FLOAT_EQ(t.odkrA, 1.0f);
    EXPECT_EQ(t.odkryty, 1);

    // Extra frames after the end would show a second payment if the request were not used up by
    // the first.
    frames(30);
    ASSERT_EQ(play.scores.size(), 1u);
    EXPECT_EQ(play.scores[0].points, 25);
    // The clock starts at 1000, so the score is due at 1100 and is paid on the frame at 1104.
    EXPECT_GT(play.scores[0].at, move + 100);
    EXPECT_LE(play.scores[0].at, move + 100 + 16);
    EXPECT_EQ(services.count("tile_right"), 1);
    EXPECT_EQ(t.odkryj(0), 0) << "resolved cell refuses";
    EXPECT_EQ(t.rozbij(0), 0);
}

TEST_F(TileMoves, WrongBreakSendsItsStoneOnTheFirstUpdateOfItsTime) {
    build({"#"});
    TTile& t = cell(0, 0);
    const int move = now;
    ASSERT_EQ(t.rozbij(50), 50);
    EXPECT_EQ(t.broken, 0) << "flags wait for the move to play out";

    frames(3);  // 1016, 1032, 1048
    EXPECT_TRUE(play.stones.empty());
    // The fourth frame is at 1064, the first one past the due time of 1050. Stone, sound and
    // broken plate all come in this one update, with no cover to wait for.
    frame();
    ASSERT_EQ(play.stones.size(), 1u);
    EXPECT_EQ(play.stones[0].tile, &t);
    EXPECT_GE(play.stones[0].at, move + 50);
    EXPECT_EQ(services.count("break_wrong"), 1);
    EXPECT_EQ(effects.plates, 1);

    frames(60);
    EXPECT_EQ(play.stones.size(), 1u);
    EXPECT_EQ(services.count("break_wrong"), 1);
    EXPECT_EQ(t.state, "ROZBITY");
    EXPECT_EQ(t.broken, 1);
    // A broken picture counts as done and cleared but not as uncovered, so the two questions must
    // not be swapped for each other.
    EXPECT_EQ(t.odkryty, 0);
    EXPECT_TRUE(t.isDone());
    EXPECT_TRUE(t.isCleared());
    EXPECT_FALSE(t.isUncovered());
    EXPECT_TRUE(play.scores.empty());
}

TEST_F(TileMoves, WrongUncoverIsClearedAtOnceButSendsItsStoneAfterTheCover) {
    build({"."});
    TTile& t = cell(0, 0);
    ASSERT_EQ(t.odkryj(0), 50);
    // The flags are set inside odkryj itself, so line checks see the cell as resolved while its
    // cover is still moving.
    EXPECT_TRUE(t.isCleared());
    EXPECT_EQ(t.odkryty, 1);
    EXPECT_EQ(t.broken, 1);

    // The 10-frame cover takes 18 half-frame steps. The sound has already played by then; the
    // stone and the plate wait for the next update, on the cover's last frame.
    frames(18);
    EXPECT_TRUE(play.stones.empty());
    EXPECT_EQ(services.count("tile_wrong"), 1);
    frame();
    ASSERT_EQ(play.stones.size(), 1u);
    EXPECT_EQ(t.state, "ROZBITY");
    EXPECT_EQ(effects.plates, 1);
    frames(10);
    EXPECT_EQ(play.stones.size(), 1u);
    EXPECT_EQ(services.count("tile_wrong"), 1);
}

TEST_F(TileMoves, RightBreakResolvesInTwoUpdatesWithSplinters) {
    build({"."});
    TTile& t = cell(0, 0);
    ASSERT_EQ(t.rozbij(0), 50);
    // An empty cell has no picture to fade in and a break plays no cover, so the first update sets
    // odkryty and the second ends the move with its splinters.
    frame();
    EXPECT_EQ(t.state, "ODKRYJ-2");
    EXPECT_EQ(t.odkryty, 1);
    frame();
    EXPECT_EQ(t.state, "ODKRYTY");
    EXPECT_EQ(effects.splinters, 4);
    EXPECT_EQ(services.count("break_right"), 1);
    EXPECT_EQ(play.scores.size(), 1u);
}

TEST_F(TileMoves, OneFrameCoverOpensOnTheFirstUpdateOfItsTime) {
    cover->hideFrames = 1;
    build({"#"});
    TTile& t = cell(0, 0);
    t.odkryj(20);
    // 16 ms have passed out of 20, so nothing moves; the next frame, at 32 ms, opens the cell in a
    // single update.
    frame();  // before its time
    EXPECT_EQ(t.state, "ODKRYJ-1");
    frame();
    EXPECT_EQ(t.state, "ODKRYJ-2");
    EXPECT_EQ(t.odkryty, 1);
}

TEST_F(TileMoves, OpenedPictureReleasesItsTreasureOnce) {
    cover->hideFrames = 1;
    build({"#"}, true);
    TTile& t = cell(0, 0);
    t.odkryj(0);
    frames(2);
    ASSERT_EQ(effects.flights.size(), 1u);
    const FlightCall& f = effects.flights[0];
    EXPECT_EQ(f.tresure, treasure.get());
    // The flight starts from the last frame of the treasure's strip, whose index is one less than
    // its length.
    EXPECT_EQ(f.frame, treasure->frames - 1);
    EXPECT_EQ(f.size, 0);
    EXPECT_FLOAT_EQ(f.x, t.x());
    EXPECT_FLOAT_EQ(f.y, t.y());
    EXPECT_EQ(f.tile, &t);
    // The cell hands its treasure over, which keeps it from being released again, but still holds
    // _myTresure and is not done until the flight lands.
    EXPECT_EQ(t.tresure, nullptr);
    EXPECT_NE(t._myTresure, nullptr);
    EXPECT_FALSE(t.isDone());
    frames(60);
    EXPECT_EQ(effects.flights.size(), 1u);
    land(t);
    EXPECT_TRUE(t.isDone());
}

// One cell before and after a reveal. The restore fields put it in a saved state, moveBefore plays
// a real wrong break first, and acts tells whether the reveal opens it.
struct RevealCase {
    const char* name;
    bool picture;
    int restoreOpened, restoreBroken;  // -1: no restore
    const char* moveBefore;            // "wrong-break" played out first, or ""
    bool acts;
    size_t pays;  // scores paid by the reveal
};

TEST_F(TileMoves, RevealOpensEveryCellNotYetOpenedAndPaysACellOnce) {
    const RevealCase cases[] = {
        {"covered empty cell", false, -1, -1, "", true, 1},
        {"covered picture cell", true, -1, -1, "", true, 1},
        {"already opened", true, 1, 0, "", false, 0},
        // Broken by mistake, never opened and never paid: the power-up opens and pays it.
        {"picture broken by mistake", true, -1, -1, "wrong-break", true, 1},
        // Restored from a save: opened, but a restored cell never pays again.
        {"restored broken", true, 0, 1, "", true, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        fresh();
        build({k.picture ? "#" : "."});
        TTile& t = cell(0, 0);
        if (k.restoreOpened >= 0) t.setOdkrytyData(k.restoreOpened, k.restoreBroken);
        if (std::string(k.moveBefore) == "wrong-break") {
            t.rozbij(0);
            frames(3);
            ASSERT_EQ(t.state, "ROZBITY");
        }
        const std::string before = t.state;
        // The wrong break has already sent a stone, so the count is taken first and the reveal
        // must add none.
        const size_t stonesBefore = play.stones.size();

        t.reveal();
        frames(80);

        EXPECT_EQ(t.state, k.acts ? std::string("ODKRYTY") : before);
        // Reads as (acts or already opened) ? 1 : 0, so a cell restored as opened keeps its flag
        // although the reveal does nothing to it.
        EXPECT_EQ(t.odkryty, k.acts || k.restoreOpened == 1 ? 1 : 0);
        ASSERT_EQ(play.scores.size(), k.pays);
        if (k.pays) {
            EXPECT_EQ(play.scores[0].points, 25);
        }
        EXPECT_EQ(play.stones.size(), stonesBefore);
    }
}

TEST_F(TileMoves, RevealIgnoresTutorialAndLeavesLastMove) {
    build({"."});
    TTile& t = cell(0, 0);
    t.turnoff = 1;
    t.setZadanie("UNCOVER", "");
    play.setLastMove(1);
    t.reveal();
    // An empty cell goes through the same opening state as a picture here, whereas odkryj would
    // have judged it wrong and entered ROZBIJ-3.
    EXPECT_EQ(t.state, "ODKRYJ-1");
    EXPECT_EQ(play.lastMove(), 1);
    EXPECT_TRUE(play.uncoverTips.empty());
    frame();
    EXPECT_EQ(play.scores.size(), 1u) << "no move before: pays at once";
}

struct SaveCase {
    const char* code;
    int opened, broken;
    const char* state;
    bool cleared;
};

TEST_F(TileMoves, SaveCodesRestoreTheirStateAndNeverScoreAgain) {
    // The code is the opened flag, a space, then the broken flag. When both are set, broken
    // decides the state.
    const SaveCase cases[] = {
        {"0 0", 0, 0, "", false},
        {"1 0", 1, 0, "ODKRYTY", true},
        {"0 1", 0, 1, "ROZBITY", true},
        {"1 1", 1, 1, "ROZBITY", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        fresh();
        build({"#"});
        TTile& t = cell(0, 0);
        t.setOdkrytyData(k.opened, k.broken);
        EXPECT_EQ(t.state, k.state);
        EXPECT_EQ(bool(t.isCleared()), k.cleared);
        EXPECT_EQ(t.getSaveStateData(), k.code);
        EXPECT_FLOAT_EQ(t.odkrA, 1.0f);
        // Forces a score request on the cell. The untouched "0 0" cell pays it, which shows the
        // request works; the restored ones must ignore it.
        t.punktuj = 1;  // as if a move had asked for a score
        frames(3);
        EXPECT_EQ(play.scores.size(), k.cleared ? 0u : 1u);
    }
}

TEST_F(TileMoves, OddSaveFlagsCountAsSet) {
    build({"#"});
    // Any nonzero flag is stored as 1, so 7 is saved as "1 0" and does not leak into the save
    // text.
    cell(0, 0).setOdkrytyData(7, 0);
    EXPECT_EQ(cell(0, 0).getSaveStateData(), "1 0");
    EXPECT_EQ(cell(0, 0).state, "ODKRYTY");
}

TEST_F(TileMoves, ScreenQuarterOfTheCellCentre) {
    struct Q {
        float x, y;
        int quarter;
    };
    // x at or past 512 adds 1 and y at or past 384 adds 2: (600, 100) gives 1, (100, 500) gives 2,
    // and the exact centre gives 3.
    const Q cases[] = {{512, 384, 3}, {511.9f, 383.9f, 0}, {600, 100, 1}, {100, 500, 2}};
    build({"#"});
    for (const auto& q : cases) {
        cell(0, 0).dim->x = q.x;
        cell(0, 0).dim->y = q.y;
        EXPECT_EQ(cell(0, 0).checkCwiartka(), q.quarter) << q.x << "," << q.y;
    }
}

TEST_F(TileMoves, WinScreenCopyTakesTheLastFrameOfEachStrip) {
    pictureData->frames = 3;
    cover->hideFrames = 6;
    cover->hideImg[0] = makeImage(kPitch, kPitch);
    build({"#.."});
    cell(0, 2).setOdkrytyData(0, 1);
    // Opened and broken together is what a wrong uncover leaves behind; such a cell has no image
    // to copy.
    cell(0, 2).odkryty = 1;
    EXPECT_EQ(cell(0, 0).getImg(), pictureData->gfx[0]);
    // Frames count from 0, so a strip of 3 ends at 2 and a cover of 6 at 5. The covered empty cell
    // shows the cover's end frame.
    EXPECT_EQ(cell(0, 0).getFrame(), 2);
    EXPECT_EQ(cell(0, 1).getImg(), cover->hideImg[0]);
    EXPECT_EQ(cell(0, 1).getFrame(), 5);
    EXPECT_EQ(cell(0, 2).getImg(), nullptr);

    // Changed after the board was built, because cells read the shared records at the time of the
    // call. Length minus one would be -1 here, so the result is held at 0.
    pictureData->frames = 0;  // bad data: never a frame before the first
    cover->hideFrames = 0;
    EXPECT_EQ(cell(0, 0).getFrame(), 0);
    EXPECT_EQ(cell(0, 1).getFrame(), 0);
}

TEST_F(TileMoves, CellWithoutRecordsOrLevelStaysSafe) {
    auto t = std::make_shared<TTile>();
    // With no record the cell counts as empty, which makes the break a right move; it plays out to
    // ODKRYTY without a level, picture or cover.
    EXPECT_EQ(t->isPicture(), 0);
    EXPECT_EQ(t->rozbij(0), 50);
    for (int i = 0; i < 5; ++i) {
        now += 16;
        t->update();
    }
    EXPECT_EQ(t->state, "ODKRYTY");
    EXPECT_EQ(t->updateOver(), 0);
    EXPECT_EQ(t->getImg(), nullptr);
}

}  // namespace
