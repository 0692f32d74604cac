// The stage screen: which levels may be played or count as won, the grid and its hit
// boxes, the play button, and the controls over a run.
#include "menus_fixture.h"

namespace menutest {
namespace {

class StageScreenTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        SetEndHandler([](int code) { throw code; });
        write("txt/en/stageScreen.txt", "Level\n");
        for (const char* icon : {"level_zerkon.png", "level_express.png", "level_ho.png", "level_inLay.png"})
            writePng(std::string("gfx/gui/stageScreen/") + icon, 71, 57);
        write("gfx/gui/stageScreen/en/stageScreen.gui",
              button("back", "gfx/b/back.png", 392, 536) + button("play", "gfx/b/play.png", 632, 536));
        stage.id = 2;
        stage.title = "Coral Reef";
        p = makeProfile();
    }
    void TearDown() override {
        SetEndHandler(nullptr);
        MenusTest::TearDown();
    }
    // Stage 2 with the given level numbers, all nonograms, in progression order.
    void levels(std::vector<int> numbers) {
        p->entries.clear();
        int nr = 10;
        for (int n : numbers) p->entries.push_back(entry(nr++, n, "MAIN-GAME", 2));
        p->entries.push_back(entry(nr++, 1, "MAIN-GAME", 3));  // another stage
    }
    bool playVisible() {
        auto play = stageScreen.Gui->getItem("play");
        return play && play->_v == 1 && play->_a == 1;
    }
    TMapStage stage;
    std::shared_ptr<FakeProfile> p;
};

TEST_F(StageScreenTest, PlayableAndWonRules) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> records;  // (level, passed) on stage 2
        std::vector<int> playable;                 // per cell of levels 1..4
        std::vector<int> won;
        int firstUnwon;  // level number
    } cases[] = {
        {"no records: only level 1", {}, {1, 0, 0, 0}, {0, 0, 0, 0}, 1},
        {"level 1 won opens level 2", {{1, 1}}, {1, 1, 0, 0}, {1, 0, 0, 0}, 2},
        {"started, not won: it stays, the next stays shut", {{1, 1}, {2, 0}}, {1, 1, 0, 0}, {1, 0, 0, 0}, 2},
        {"a record of its own opens a level", {{3, 0}}, {1, 0, 1, 0}, {0, 0, 0, 0}, 1},
        {"all won: play starts the first", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {1, 1, 1, 1}, {1, 1, 1, 1}, 1},
    };
    levels({1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->levele.clear();
        for (auto [level, passed] : c.records) addRecord(*p, level, 2, passed);
        addRecord(*p, 2, 3, 1);  // a record of another stage never counts here
        stageScreen.prepare(stage);
        const auto& list = stageScreen.listaLeveli;
        ASSERT_EQ(list.size(), 4u);
        for (size_t k = 0; k < list.size(); ++k) {
            const TLevelData* prev = k == 0 ? nullptr : list[k - 1].get();
            EXPECT_EQ(stageScreen.levelPlayableDraw(*list[k], prev), c.playable[k]) << k;
            EXPECT_EQ(stageScreen.levelPlayable(*list[k]), c.won[k]) << k;
        }
        ASSERT_TRUE(stageScreen.getFirstUnplayedLevel());
        EXPECT_EQ(stageScreen.getFirstUnplayedLevel()->numer, c.firstUnwon);
    }
}

TEST_F(StageScreenTest, PlayButtonShowsOnlyWhenTheFirstEntryIsPlayable) {
    struct Case {
        const char* what;
        std::vector<int> numbers;
        std::vector<std::pair<int, int>> records;
        bool visible;
    } cases[] = {
        {"starts with level 1", {1, 2}, {}, true},
        {"starts with level 2, no record", {2, 3}, {}, false},
        {"starts with level 2 that has a record", {2, 3}, {{2, 0}}, true},
        {"empty stage", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levels(c.numbers);
        p->levele.clear();
        for (auto [level, passed] : c.records) addRecord(*p, level, 2, passed);
        stageScreen.prepare(stage);
        EXPECT_EQ(playVisible(), c.visible);
    }
    // Nothing to start on an empty stage: play changes nothing.
    stageScreen.goPlayNext();
    EXPECT_EQ(stageScreen.wynik, "");
    EXPECT_FLOAT_EQ(stageScreen.dFade, 0);
}

// A cell is its label and its icon, nothing else: a won level and one playable but not yet
// won are drawn alike, a locked one at half opacity; the hovered icon glows. The labels are
// berry 16 and the title berry 24; no dim lies over the map behind the panel.
TEST_F(StageScreenTest, AWonLevelAndAPlayableOneLookTheSame) {
    std::vector<std::pair<std::string, int>> fonts;
    SetFontCacheLoader([&fonts](const std::string& path, int size, int) {
        fonts.emplace_back(path.substr(path.rfind('/') + 1), size);
        return CreateFixedFont(8, size);
    });
    resetStageScreen();
    stageScreen.setup();
    EXPECT_EQ(fonts, (std::vector<std::pair<std::string, int>>{{"berry.ttf", 16}, {"berry.ttf", 24}}));

    levels({1, 2, 3});
    addRecord(*p, 1, 2, 1);  // level 1 won, so level 2 is playable; level 3 is locked
    stageScreen.prepare(stage);
    stageScreen.alpha = stageScreen.dAlpha = 1;
    mouse.x = mouse.y = 5;
    stageScreen._updateOver();
    // The draws of one cell, moved to the origin of its cell.
    auto cell = [](int k) {
        const TLevelData* previous = k > 0 ? stageScreen.listaLeveli[size_t(k - 1)].get() : nullptr;
        ClearRecordedDraws();
        stageScreen._drawLevel(*stageScreen.listaLeveli[size_t(k)], previous, stageScreen.cellX(k),
                               stageScreen.cellY(k));
        std::vector<DrawCall> out = RecordedDraws();
        for (DrawCall& d : out) {
            d.x -= stageScreen.cellX(k);
            d.y -= stageScreen.cellY(k);
            if (d.kind == DrawCall::Text) d.what = d.what.substr(0, d.what.find(" - "));
        }
        return out;
    };
    const auto won = cell(0), open = cell(1), locked = cell(2);
    ASSERT_EQ(won.size(), 2u);
    ASSERT_EQ(open.size(), won.size());
    ASSERT_EQ(locked.size(), won.size());
    for (size_t i = 0; i < won.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(won[i].kind, open[i].kind);
        EXPECT_EQ(won[i].what, open[i].what);
        EXPECT_FLOAT_EQ(won[i].x, open[i].x);
        EXPECT_FLOAT_EQ(won[i].y, open[i].y);
        EXPECT_FLOAT_EQ(won[i].alpha, 1);
        EXPECT_FLOAT_EQ(open[i].alpha, 1);
        EXPECT_FLOAT_EQ(locked[i].alpha, 0.5f);
    }
    EXPECT_EQ(won[0].kind, DrawCall::Text);
    EXPECT_FLOAT_EQ(won[0].y, 30);
    EXPECT_EQ(won[1].kind, DrawCall::Image);

    // Hovered, the playable level's icon glows over itself, and that is all that changes.
    mouse.x = stageScreen.cellX(1);
    mouse.y = stageScreen.cellY(1);
    stageScreen._updateOver();
    const auto hovered = cell(1);
    ASSERT_EQ(hovered.size(), 3u);
    EXPECT_EQ(hovered[2].what, hovered[1].what);
    EXPECT_EQ(hovered[2].blend, LIGHTBLEND);

    ClearRecordedDraws();
    stageScreen._drawPapirus();
    for (const DrawCall& d : RecordedDraws()) EXPECT_NE(d.kind, DrawCall::Rect);
    ResetFontCache();
}

TEST_F(StageScreenTest, EntriesWithoutAnIconAreLeftOutOfTheGrid) {
    p->entries = {entry(1, 1, "MAIN-GAME", 2), entry(2, 2, "SOMETHING-ELSE", 2), entry(3, 3, "HIDDEN-OBJECT", 2),
                  entry(4, 4, "LAY-PUZZLE", 2), entry(5, 5, "PUZZLE-EXPRESS", 2)};
    stageScreen.prepare(stage);
    ASSERT_EQ(stageScreen.listaLeveli.size(), 4u);
    EXPECT_EQ(stageScreen.listaLeveli[1]->numer, 3);
    for (const auto& l : stageScreen.listaLeveli) EXPECT_TRUE(stageScreen.getProperImg(l->gameType)) << l->gameType;
    EXPECT_FALSE(stageScreen.getProperImg("main-game"));  // the type is compared exactly
}

TEST_F(StageScreenTest, GridCellsRunSixToARow) {
    struct Case {
        int k;
        float x, y;
    } cases[] = {{0, 160, 165}, {1, 300, 165}, {5, 860, 165}, {6, 160, 255}, {13, 300, 345}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(stageScreen.cellX(c.k), c.x) << c.k;
        EXPECT_FLOAT_EQ(stageScreen.cellY(c.k), c.y) << c.k;
    }
}

TEST_F(StageScreenTest, HitBoxUsesIntegerHalvesAndInclusiveEdges) {
    stageScreen.setup();
    TImage icon = stageScreen.levelTypeImg[0];
    ASSERT_TRUE(icon);
    // 71 x 57 around (160, 165): left 125, top 137, right 196, bottom 194, all inside.
    struct Case {
        int x, y;
        bool in;
    } cases[] = {{125, 137, true}, {196, 194, true}, {124, 165, false}, {197, 165, false},
                 {160, 136, false}, {160, 195, false}, {160, 165, true}};
    for (const Case& c : cases) {
        mouse.x = c.x;
        mouse.y = c.y;
        EXPECT_EQ(TStageScreen::inIcon(icon, 160, 165), c.in) << c.x << "," << c.y;
    }
}

TEST_F(StageScreenTest, HoverTakesOnlyPlayableLevelsAndTheLaterOfTwoOverlappingBoxes) {
    levels({1, 2, 3});
    addRecord(*p, 1, 2, 1);
    stageScreen.prepare(stage);
    stageScreen.alpha = 1;
    stageScreen.stepX = 20;  // boxes overlap
    const auto& list = stageScreen.listaLeveli;
    mouse.x = 175;
    mouse.y = 165;
    stageScreen._updateOver();
    EXPECT_EQ(stageScreen.overLevel, list[1]);  // level 3 is shut, level 2 is the later open box
    EXPECT_FLOAT_EQ(stageScreen.overA(*list[1]), 0.05f);
    EXPECT_FLOAT_EQ(stageScreen.overA(*list[0]), 0.05f);  // under the mouse too, and open
    EXPECT_FLOAT_EQ(stageScreen.overA(*list[2]), 0);

    stageScreen.alpha = 0;
    stageScreen._updateOver();
    EXPECT_FALSE(stageScreen.overLevel);
}

TEST_F(StageScreenTest, FirstFrameStaysClearAndTheButtonsWaitForAFullPanel) {
    levels({1, 2});
    stageScreen.prepare(stage);
    stageScreen.update();
    EXPECT_FLOAT_EQ(stageScreen.alpha, 0);
    EXPECT_FLOAT_EQ(stageScreen.dAlpha, 1);

    // Back clicked at frame 8 (panel half shown) is ignored; at frame 30 it counts.
    openDisplay();
    std::vector<ScriptCommand> script = clickAt(8, 392, 536);
    for (auto& c : clickAt(30, 392, 536)) script.push_back(c);
    HarnessStart(script, 400);
    EXPECT_EQ(stageScreen.mainLoop(stage), "");
    EXPECT_GE(HarnessFrameNumber(), 49);
    EXPECT_EQ(stageScreen.state, "HIDE");
}

// The controls stay live while the screen goes black after a choice: back or Esc then makes
// the result empty, and another level clicked replaces the choice.
TEST_F(StageScreenTest, TheControlsStayLiveWhileTheScreenGoesBlack) {
    struct Case {
        const char* what;
        std::vector<ScriptCommand> after;  // what follows the click on level 2 at frame 30
        std::string result;
        int chosen;
    } cases[] = {
        {"nothing more", {}, "PLAY", 2},
        {"back", clickAt(34, 392, 536), "", 2},
        {"Esc", {cmd(34, "key", {"ESCAPE"})}, "", 2},
        {"level 1 after all", clickAt(34, 160, 165), "PLAY", 1},
    };
    openDisplay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levels({1, 2});
        addRecord(*p, 1, 2, 1);
        ResetHarness();
        HarnessStart(join({clickAt(30, 300, 165), c.after}), 400);
        EXPECT_EQ(stageScreen.mainLoop(stage), c.result);
        ASSERT_TRUE(stageScreen.wybrany);
        EXPECT_EQ(stageScreen.wybrany->numer, c.chosen);
        EXPECT_FLOAT_EQ(stageScreen.fade, 1);
        p->levele.clear();
    }
}

TEST_F(StageScreenTest, PlayTakesTheFirstLevelNotWonAndPointsTheProfileAtIt) {
    levels({1, 2, 3});
    addRecord(*p, 1, 2, 1);
    openDisplay();
    HarnessStart(clickAt(30, 632, 536), 400);
    EXPECT_EQ(stageScreen.mainLoop(stage), "PLAY");
    ASSERT_TRUE(stageScreen.wybrany);
    EXPECT_EQ(stageScreen.wybrany->numer, 2);
    EXPECT_EQ(p->numerLevelu, 2);
    EXPECT_EQ(p->numerStageu, 2);
}

TEST_F(StageScreenTest, EscGoesBackToTheMap) {
    levels({1});
    openDisplay();
    HarnessStart({cmd(30, "key", {"ESCAPE"})}, 400);
    EXPECT_EQ(stageScreen.mainLoop(stage), "");
    EXPECT_EQ(stageScreen.state, "HIDE");
}

}  // namespace
}  // namespace menutest
