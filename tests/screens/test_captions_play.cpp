// Captions and the lose panel on the play screen itself: the win waits for the last caption,
// and a lost level routes through the real lose screen to the place the router expects.
#include <vector>

#include "effects/captions.h"
#include "platform/harness.h"
#include "screens/lose/lose_screen.h"
#include "test_play_support.h"

namespace {

using playtest::PlayTest;

class CaptionsOnBoardTest : public PlayTest {
protected:
    void TearDown() override {
        ResetHarness();
        resetLoseScreen();
        PlayTest::TearDown();
    }
};

TEST_F(CaptionsOnBoardTest, WinScreenOpensOnlyOnceTheLastCaptionIsGone) {
    build({"#."});
    start();
    ASSERT_TRUE(runUntilState("NORMAL"));
    click(cell(0, 0), 1);
    click(cell(0, 1), 2);
    ASSERT_TRUE(runUntilState("WIN-1", 300));

    bool banner = false;
    int numbers = 0;
    fx::each(captionsList, [&](TCaption& c) {
        if (auto* spec = dynamic_cast<TSpecCaption*>(&c)) banner = banner || spec->n == 5;
        if (auto* num = dynamic_cast<TTextCaption*>(&c); num && num->v == 25) ++numbers;
    });
    EXPECT_TRUE(banner) << "the level-completed caption";
    EXPECT_EQ(numbers, 2) << "the score of each of the two cells";

    int waited = 0;
    while (fx::live(captionsList) != 0 && waited < 400) {
        EXPECT_EQ(winShown, 0) << "frame " << waited;
        frame();
        ++waited;
    }
    ASSERT_EQ(fx::live(captionsList), 0u);
    EXPECT_GT(waited, 60) << "the banner takes about two seconds";
    EXPECT_EQ(winShown, 0);
    frame();
    EXPECT_EQ(winShown, 1);
    EXPECT_EQ(mainGame.wynik, "GET-NEXT-LEVEL");
}

TEST_F(CaptionsOnBoardTest, LostLevelRoutesThroughTheLosePanel) {
    // No lose layout in this tree: the panel reports it and stands in its own buttons.
    installLoseScreen();
    SetClockSource([this] { return now + int32_t(HarnessFrameNumber() * 1000 / 60); });
    const struct {
        int y;
        const char* wynik;
    } cases[] = {{310, "RESTART-LEVEL"}, {380, "MAPA"}, {450, "MAIN-MENU"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wynik);
        build({"#."});
        ResetHarness();
        ScriptCommand move, press;
        move.frame = 29;
        move.verb = "move";
        move.args = {"512", std::to_string(c.y)};
        press.frame = 30;
        press.verb = "click";
        press.args = {"left"};
        HarnessStart({move, press}, 600);
        for (int i = 0; i < 25; ++i) deltaUpdate();
        createKamien(0, 100, 100, 900, 400, 0);
        mainGame.wynik.clear();
        mainGame.dFade = 0;
        mainGame.setState("LOSE");
        mainGame._update_state_LOSE();
        EXPECT_EQ(mainGame.wynik, c.wynik);
        EXPECT_EQ(mainGame.dFade, 1);
        EXPECT_EQ(fx::live(listaKamieni), 0u);
        EXPECT_LT(HarnessFrameNumber(), 100);
    }
}


// The score numbers a move makes on the board.
std::vector<TTextCaption*> numbersShown() {
    std::vector<TTextCaption*> out;
    fx::each(captionsList, [&](TCaption& c) {
        if (auto* n = dynamic_cast<TTextCaption*>(&c); n && !n->_dead) out.push_back(n);
    });
    return out;
}

// Every scored cell rises with a number of its own, where the cell stands: the cells of a
// drag one after another, the points paid at the panel there, and each empty cell the win
// breaks.
TEST_F(CaptionsOnBoardTest, EveryScoredCellRisesWithItsOwnNumber) {
    build({"##########", "#.........", ".........."});
    mainGame.mnoznik = 2;
    start();
    ASSERT_TRUE(runUntilState("NORMAL"));
    drag(cell(0, 0), cell(0, 9), 1);
    runFrames(40);
    auto shown = numbersShown();
    ASSERT_EQ(shown.size(), 10u) << "one number per cell of the drag";
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->v, 50);
        EXPECT_FLOAT_EQ(shown[i]->x, cell(0, int(i)).x()) << "over its own cell";
    }
    EXPECT_EQ(level->score, 500);

    // Points paid at the panel rise there.
    mainGame.addScore(1000, 888, 160);
    shown = numbersShown();
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.back()->v, 2000);
    EXPECT_FLOAT_EQ(shown.back()->x, 888);
    runFrames(120);
    EXPECT_TRUE(numbersShown().empty()) << "and they go as any caption goes";

    // The last cell completes the board: its own number, and one for each empty cell the
    // win breaks.
    click(cell(1, 0), 1);
    ASSERT_TRUE(runUntilState("WIN-1", 300));
    runFrames(5);
    shown = numbersShown();
    ASSERT_EQ(shown.size(), 20u) << "the cell and the 19 empty cells the win breaks";
    for (auto* n : shown) EXPECT_EQ(n->v, 50);
    EXPECT_EQ(level->score - 2500, 50 * 20);
}

}  // namespace
