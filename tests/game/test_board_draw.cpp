// What one cell draws in each state of its move, the highlights over it, its editor look
// and the tutorial light, read back from the recorded draws of the headless backend.
#include <functional>
#include <string>
#include <vector>

#include "test_board_draw_support.h"

using namespace boardtest;

namespace {

// The base class gives each graphic a name made of its kind and pixel size, so "cover-50" in an
// expectation means the cover of size class 0, whose cells are 50 pixels wide.
class CellDraw : public DrawBoard {
protected:
    // One cell alone on a level of size class 0, laid out.
    TTile& lone(bool picture, bool withTreasure = false) {
        buildSized({picture ? "#" : "."}, 0, withTreasure);
        return cell(0, 0);
    }
    // at() throws on a missing draw, so a wrong count shows up as a failed test and not as a read
    // past the end.
    static const DrawCall& draw(size_t i) { return RecordedDraws().at(i); }
};

// setUp runs on a laid-out, covered cell just before its single draw, and drawn must match the
// recorded images in number and order.
struct StateCase {
    const char* what;
    bool picture;
    bool treasure;
    std::function<void(TTile&)> setUp;
    std::vector<std::string> drawn;  // image names in order
    int lastFrame;                   // frame of the last draw (-1: nothing drawn)
};

TEST_F(CellDraw, EachStateDrawsItsOwnGraphics) {
    // The expected frames line the end of each animation up with the end of the 10-frame cover.
    // The 4-frame treasure runs 10 - 4 = 6 behind, so cover time 8.5 shows its frame 2; the
    // 8-frame stone runs 2 behind, so time 5 shows its frame 3. At exactly 6 the treasure is still
    // absent.
    const std::vector<StateCase> cases = {
        {"covered picture", true, false, [](TTile&) {}, {"cover-50"}, 0},
        {"covered empty cell", false, false, [](TTile&) {}, {"cover-50"}, 0},
        {"treasure not yet under the opening cover", true, true,
         [](TTile& t) { t.animTime = 6; }, {"cover-50"}, 6},
        {"treasure plays over the last cover frames", true, true,
         [](TTile& t) { t.animTime = 8.5f; }, {"cover-50", "treasure-50"}, 2},
        {"stone under an empty cell's last cover frames", false, false,
         [](TTile& t) { t.animTime = 5; }, {"cover-50", "stone-50"}, 3},
        {"picture cell broken by mistake shows its broken picture", true, false,
         [](TTile& t) {
             // animTime is set to 3 to show that it does not pick a frame here: the broken picture
             // is drawn at frame 0.
             t.setOdkrytyData(0, 1);
             t.animTime = 3;
         },
         {"picB-50"}, 0},
        // An empty cell uncovered by mistake shows its cover opening, then nothing: no mark.
        {"empty cell uncovered by mistake: its cover opening", false, false,
         [](TTile& t) {
             t.setState(tilestate::ROZBIJ_3);
             t.animTime = 4;
         },
         {"cover-50"}, 4},
        {"empty cell uncovered by mistake shows nothing once broken", false, false,
         [](TTile& t) {
             t.setState(tilestate::ROZBIJ_3);
             t.setState(tilestate::ROZBITY);
         },
         {}, -1},
        {"empty cell restored as uncovered by mistake shows nothing", false, false,
         [](TTile& t) { t.setOdkrytyData(1, 1); }, {}, -1},
        {"opened empty cell shows the board", false, false,
         [](TTile& t) { t.setOdkrytyData(1, 0); }, {}, -1},
        {"opened picture", true, false, [](TTile& t) { t.setOdkrytyData(1, 0); }, {"pic-50"}, 0},
        {"opened picture restored with its treasure", true, true,
         [](TTile& t) { t.setOdkrytyData(1, 0); }, {"pic-50", "treasure-50"}, 0},
    };
    for (const StateCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Run again for each case, so no cell state, link or recorded draw carries over from the
        // one before.
        SetUp();
        TTile& t = lone(k.picture, k.treasure);
        k.setUp(t);
        ClearRecordedDraws();
        t.draw();
        EXPECT_EQ(names(), k.drawn);
        // A failed EXPECT above does not stop the test, so the list is checked again before
        // back(), which must not be called on an empty one.
        if (k.lastFrame >= 0 && !RecordedDraws().empty()) {
            EXPECT_EQ(RecordedDraws().back().frame, k.lastFrame);
            EXPECT_FLOAT_EQ(RecordedDraws().back().x, t.x());
            EXPECT_FLOAT_EQ(RecordedDraws().back().y, t.y());
        }
    }
}

TEST_F(CellDraw, TreasureAppearsFromItsFirstFrameOnceTheCoverPassesSix) {
    TTile& t = lone(true, true);
    ASSERT_EQ(t.odkryj(0), 50);
    float before = -1;
    bool seen = false;
    // Ends at the first frame that shows the treasure; the limit of 40 keeps a treasure that never
    // appears from looping for ever.
    for (int i = 0; i < 40 && !seen; ++i) {
        // Holds the cover time of the previous frame. With before at most 6 and the new time above
        // 6, the treasure is known to appear in the very frame that crosses the mark.
        before = t.animTime;
        frame();
        ClearRecordedDraws();
        t.draw();
        for (const DrawCall& d : RecordedDraws()) {
            if (nameOf(d) != "treasure-50") continue;
            seen = true;
            EXPECT_GT(t.animTime, 6.0f);
            EXPECT_LE(before, 6.0f) << "shown late";
            EXPECT_EQ(d.frame, 0);
            EXPECT_EQ(d.blend, ALPHABLEND);
            EXPECT_FLOAT_EQ(d.alpha, 1);
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(CellDraw, OpenedPictureFadesInWithItsOpacity) {
    TTile& t = lone(true);
    // The state is set directly and no frame is run, so odkrA keeps the value given in the loop.
    // The drawn opacity is the product of both: 0.25 x 0.8 = 0.2, then 0.4 and 0.8.
    t.setState(tilestate::ODKRYJ_TILES);
    t.odkryty = 1;
    t.alpha = 0.8f;
    for (float a : {0.25f, 0.5f, 1.0f}) {
        t.odkrA = a;
        ClearRecordedDraws();
        t.draw();
        ASSERT_EQ(names(), std::vector<std::string>{"pic-50"});
        EXPECT_NEAR(draw(0).alpha, a * 0.8f, 1e-5f);
    }
}

TEST_F(CellDraw, CellStateIsSetBeforeItsImages) {
    TTile& t = lone(false);
    t.scale = 0.75f;
    t.rotation = 30;
    t.alpha = 0.6f;
    // Leaves a foreign colour and blend behind on purpose; the cell must set its own before
    // drawing instead of inheriting them.
    SetColor(10, 20, 30);
    SetBlend(LIGHTBLEND);
    t.draw();
    ASSERT_EQ(RecordedDraws().size(), 1u);
    EXPECT_FLOAT_EQ(draw(0).scaleX, 0.75f);
    EXPECT_FLOAT_EQ(draw(0).rotation, 30);
    EXPECT_FLOAT_EQ(draw(0).alpha, 0.6f);
    EXPECT_EQ(draw(0).blend, ALPHABLEND);
    // A channel ends at 255, so the sum 765 is reached only when all three are full, that is
    // white.
    EXPECT_EQ(draw(0).r + draw(0).g + draw(0).b, 3 * 255);
}

TEST_F(CellDraw, FlyingCellLeavesItsDrawingToTheCopy) {
    TTile& t = lone(true);
    int token = 0;
    // The pointer merely has to be non-null. It does not lead to a real TFlyingTile, so draw()
    // must leave without following it. The cell is also set as hovered, which shows that the hover
    // frame is skipped too.
    t._flyingTile = reinterpret_cast<TFlyingTile*>(&token);
    dplay.over = &t;
    t.draw();
    EXPECT_TRUE(RecordedDraws().empty());
}

TEST_F(CellDraw, HoverFrameOnlyWhileNoLineIsHeld) {
    TTile& t = lone(true);
    dplay.over = &t;
    t.draw();
    ASSERT_EQ(names(), (std::vector<std::string>{"cover-50", "over-50"}));
    // Tinted the palette's light sea, at the cell's own opacity, blend and scale.
    const DrawCall& frameDraw = draw(1);
    EXPECT_EQ(frameDraw.r, 111);
    EXPECT_EQ(frameDraw.g, 178);
    EXPECT_EQ(frameDraw.b, 200);
    EXPECT_EQ(frameDraw.frame, 0);
    EXPECT_EQ(frameDraw.blend, ALPHABLEND);

    // startTile() now returns a cell, which means a line is being held, and the frame goes away
    // although the mouse is still over this cell.
    dplay.held = &t;
    ClearRecordedDraws();
    t.draw();
    EXPECT_EQ(names(), std::vector<std::string>{"cover-50"});

    // Another cell under the mouse: this one gets no frame.
    dplay.held = nullptr;
    TTile other;
    dplay.over = &other;
    ClearRecordedDraws();
    t.draw();
    EXPECT_EQ(names(), std::vector<std::string>{"cover-50"});
}

TEST_F(CellDraw, SpecialHoverFrameIgnoresTheCellsScaleAndAlpha) {
    TTile& t = lone(true);
    // The doubled scale and faint opacity stand for what an earlier draw may leave behind; the
    // frame must come out at 1 and 1 all the same.
    SetScale(2, 2);
    SetAlpha(0.1f);
    t.drawSPEcOver();
    ASSERT_EQ(names(), std::vector<std::string>{"over-50"});
    EXPECT_FLOAT_EQ(draw(0).scaleX, 1);
    EXPECT_FLOAT_EQ(draw(0).alpha, 1);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(CellDraw, HighlightAddsTheCellsOwnLookWithLight) {
    // Covered: the cover once more, added at 0.3 of the cell's alpha.
    TTile& t = lone(true);
    // Half opacity tells a factor from a fixed value: 0.3 x 0.5 = 0.15. The opened picture below
    // reaches the same 0.15 at full alpha, so its light copy uses half that factor.
    t.alpha = 0.5f;
    t.drawOverBlend();
    ASSERT_EQ(names(), std::vector<std::string>{"cover-50"});
    EXPECT_EQ(draw(0).blend, LIGHTBLEND);
    EXPECT_NEAR(draw(0).alpha, 0.15f, 1e-5f);

    // Opened picture: itself again, then a faint light copy.
    t.setOdkrytyData(1, 0);
    t.alpha = 1;
    t.odkrA = 1;
    ClearRecordedDraws();
    t.drawOverBlend();
    ASSERT_EQ(names(), (std::vector<std::string>{"pic-50", "pic-50"}));
    EXPECT_EQ(draw(0).blend, ALPHABLEND);
    EXPECT_FLOAT_EQ(draw(0).alpha, 1);
    EXPECT_EQ(draw(1).blend, LIGHTBLEND);
    EXPECT_NEAR(draw(1).alpha, 0.15f, 1e-5f);

    // Opened empty cell: nothing to light.
    SetUp();
    TTile& e = lone(false);
    e.setOdkrytyData(1, 0);
    e.drawOverBlend();
    EXPECT_TRUE(RecordedDraws().empty());
}

TEST_F(CellDraw, TutorialLightOnlyOnTutorialLevels) {
    TTile& t = lone(true);
    // The cell is lit before the level counts as a tutorial, so the first draw proves that the
    // level's flag decides and not the light value.
    t.lightUPa = 0.5f;
    t.draw();
    EXPECT_EQ(names(), std::vector<std::string>{"cover-50"});

    level->tutorialLevel = 1;
    ClearRecordedDraws();
    t.draw();
    ASSERT_EQ(names(), (std::vector<std::string>{"cover-50", "rect"}));
    const DrawCall& light = draw(1);
    EXPECT_EQ(light.blend, LIGHTBLEND);
    // The light is drawn at 0.4 of its value: 0.5 x 0.4 = 0.2. Its rectangle starts at the corner,
    // 25 pixels left of and above the cell's centre, to cover the 50-pixel cell.
    EXPECT_NEAR(light.alpha, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(light.x, t.x() - 25);
    EXPECT_FLOAT_EQ(light.y, t.y() - 25);
    EXPECT_FLOAT_EQ(light.w, 50);
    EXPECT_FLOAT_EQ(light.h, 50);
    // The blend must be put back, or whatever is drawn next would be added as light.
    EXPECT_EQ(GetBlend(), ALPHABLEND);
}

TEST_F(CellDraw, TutorialLightEasesInTwentyUpdatesAndBackFromWhereItGot) {
    TTile& t = lone(true);
    t.lightMeUp();
    for (int i = 0; i < 19; ++i) t.updateTutorial();
    EXPECT_LT(t.lightUPa, 1.0f);
    t.updateTutorial();
    EXPECT_FLOAT_EQ(t.lightUPa, 1.0f);

    // Of several calls in a row the last one counts, and the light goes on from its present value.
    // Twenty updates for the full way make 0.05 each, so five of them lead from 1 to 0.75.
    t.lightMeDown();
    t.lightMeUp();
    t.lightMeDown();
    for (int i = 0; i < 5; ++i) t.updateTutorial();
    EXPECT_NEAR(t.lightUPa, 0.75f, 1e-5f);
    // Fifteen updates would be enough from 0.75; the other five check that the light stops at 0
    // and does not go negative.
    for (int i = 0; i < 20; ++i) t.updateTutorial();
    EXPECT_FLOAT_EQ(t.lightUPa, 0.0f);
}

TEST_F(CellDraw, GhostOfAFilledCellUsesPictureRecordOne) {
    // The cell itself is empty, yet the ghost shows the picture graphic. Its opacity is half the
    // cell's, 0.8 x 0.5 = 0.4, and the scale of 3 set below must not reach it.
    TTile& t = lone(false);
    t.alpha = 0.8f;
    SetScale(3, 3);
    t.drawPosibility();
    ASSERT_EQ(names(), std::vector<std::string>{"pic-50"});
    EXPECT_EQ(draw(0).blend, LIGHTBLEND);
    EXPECT_NEAR(draw(0).alpha, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(draw(0).scaleX, 1);
}

TEST_F(CellDraw, EditorShowsTheSolutionAtLastFrames) {
    // Size class 1 has 36-pixel cells, hence the names. The picture cell shows its picture with
    // the treasure on top at frame 3, and the empty one its cover at frame 9.
    buildSized({"#."}, 1, true);
    cell(0, 0).draweditor();
    cell(0, 1).draweditor();
    ASSERT_EQ(names(), (std::vector<std::string>{"pic-36", "treasure-36", "cover-36"}));
    EXPECT_EQ(draw(0).frame, 0);
    EXPECT_EQ(draw(1).frame, kTreasureFrames - 1);
    EXPECT_EQ(draw(2).frame, kCoverFrames - 1);
}

TEST_F(CellDraw, GreyFieldIsAHalfBlackSquareOfThePicture) {
    TTile& t = lone(true);
    t._drawGreyField();
    ASSERT_EQ(names(), std::vector<std::string>{"rect"});
    // A sum of 0 means each channel is 0, so the square is black; its width is that of the
    // 50-pixel picture.
    EXPECT_EQ(draw(0).r + draw(0).g + draw(0).b, 0);
    EXPECT_FLOAT_EQ(draw(0).alpha, 0.5f);
    EXPECT_FLOAT_EQ(draw(0).w, 50);
}

}  // namespace
