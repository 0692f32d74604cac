// The tutorial over a small tip file of its own: the loader, the script runner, the erase
// test, the row possibilities, the pending tips kept in the profile, and the switches.
#include "support/reset_state.h"
#include "support/scratch_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/app_globals.h"
#include "app/frame.h"
#include "app/profile/profile.h"
#include "app/profile/profile_file.h"
#include "app/profile/profile_manager.h"
#include "app/profile/profile_world.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "gui/core/gui.h"
#include "gui/data/qcmfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/mouse.h"
#include "platform/input.h"
#include "screens/hidden_object/hidden_object.h"
#include "screens/play/main_game.h"
#include "screens/puzzle_express/puzzle_express.h"
#include "screens/tutorial/arrow.h"
#include "screens/tutorial/posibility.h"
#include "screens/tutorial/tutorial.h"
#include "screens/tutorial/tutorial_tip.h"
#include "screens/win/win_screen.h"

namespace {

// The screen the tips run over.
class Over : public TEkran {
public:
    explicit Over(const std::string& name) { id = name; }
};

class Profile : public TProfile {
public:
    int save() override { return 0; }
};

const char* kTips = R"(tutorial {
	i = 5
	txtFile = "txt/#LANG#/tips.txt"
	tut1 {
		id = "first"
		title = 1
		txt = 2
		screen = "main-game"
		level = 1
		rememberMe = 1
		font = "medium"
		pos = "position 120 80"
		conds = 1
		condition1 = "FADE 0"
		actions = 6
		action1 = "SHOW-ME"
		action2 = "ARROW 500 300 90"
		action3 = "LIGHT-UP 1 2"
		action4 = "WAIT 2000"
		action5 = "HIDE-ME"
		action6 = "wait 500"
		eraseConds = 1
		eraseCondition1 = "MOUSE LEFT"
	}
	tut2 {
		id = "ANYWHERE"
		title = 3
		txt = 4
		screen = "MAIN-GAME"
		level = 0
		back = "SMALL"
		actions = 1
		action1 = "SHOW-ME"
		eraseConds = 1
		eraseCondition1 = "ROW-CLEAR 2"
	}
	tut3 {
		id = "SECOND"
		screen = "MAIN-GAME"
		level = 1
		back = "BIG"
		font = "HUGE"
		conds = 1
		condition1 = "TIP-EXECUTED FIRST"
		actions = 4
		action1 = "TURN-ON-WITH-LIGHT ALL"
		action2 = "SET-ZADANIE 9 9 UNCOVER LIGHT-DOWN"
		action3 = "TURN-ON-WITH-LIGHT 2 3"
		action4 = "SHOW-ROW-POSIBILITY 7 3_ROW 100 x 111"
	}
	tut4 {
		id = "WON"
		screen = "WIN-SCREEN"
		level = 0
		conds = 1
		condition1 = "LEVEL 1"
	}
	tut5 {
		id = "NOWHERE"
		level = 0
	}
}
)";

class TutorialTest : public ScratchTreeTest {
protected:
    void SetUp() override {
        resetPlatformAndToolkit();
        resetAppGlobals();
        openScratch("zerkon_tutorial_");
        ASSERT_TRUE(Graphics(1024, 768, 0, 60));
        delta = 1;
        write("data/tutorial.dat", kTips);
        write("txt/en/tips.txt", "Hello\nThe clues\nAnywhere\nRow two\n");
        write("gfx/gui/tutorial/en/tutorial.gui",
              "BUTTON ok\n{\n\tTYP = FSTEP_BUTTON\n\tGFX = gfx/ok.png\n\tPOSITION = \"400 400\"\n}\n");
        writePng("gfx/ok.png", 400, 40);
        for (const char* b : {"back.png", "back-medium.png", "back-large.png", "back-normal.png"})
            writePng(std::string("gfx/gui/tutorial/") + b, 300, 280);
        writePng("gfx/gui/tutorial/arrow.png", 40, 40);
        writePng("gfx/gui/tutorial/arrow2.png", 40, 40);
        level = std::make_shared<TLevel>();
        level->rows = 5;
        level->cols = 5;
        level->createTilesTab();
        setTutorialBoard([this] { return level.get(); });
        installTutorial();
        setTutorialBoard([this] { return level.get(); });
        profile = std::make_shared<Profile>();
        profileManager.profile = profile;
        tutorial.setup();
        profile->startNewGame();
        profile->numerLevelu = 1;
    }
    void TearDown() override {
        resetTutorial();
        resetPlayHooks();
        winHooks() = TWinHooks{};
        hoHooks() = THOHooks{};
        peHooks() = TPEHooks{};
        profileManager.profile = nullptr;
        ResetInputState();
        if (GraphicsOpen()) CloseGraphics();
        closeScratch();
    }
    // One frame of the screen: the press (if any) is seen by the mouse, then the tutorial.
    void frame(TEkran& screen, bool levelTips = true, int pressLeft = 0) {
        now += 17;
        mouse.leftPressed = pressLeft;
        levelTips ? _updateTutorial(screen) : _updateTutorial2(screen);
    }
    std::vector<std::string> pendingIds() const {
        std::vector<std::string> ids;
        for (const auto& t : profile->lekcjeTutoriala) ids.push_back(t->id);
        return ids;
    }
    std::shared_ptr<TTutorialTip> tip(const std::string& tipId) { return tutorial.getTipById(tipId); }
    std::string activeId() const { return tutorial.actTip ? tutorial.actTip->id : "(none)"; }

    std::shared_ptr<TLevel> level;
    std::shared_ptr<Profile> profile;
    Over game{"MAIN-GAME"};
};

TEST_F(TutorialTest, LoaderSortsTipsAndReadsEveryKey) {
    // A new game hands the loaded tips to the player and loads a fresh set for the engine.
    EXPECT_NE(profile->lekcjeTutoriala.front(), tip("FIRST"));
    ASSERT_EQ(TTutorial::tipsList.size(), 2u);
    ASSERT_EQ(TTutorial::specialTipsList.size(), 3u);
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"FIRST", "SECOND", "ANYWHERE", "WON", "NOWHERE"}));
    auto first = tip("first");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->screen, "MAIN-GAME");
    EXPECT_EQ(first->title, "Hello");
    EXPECT_EQ(first->txt, "The clues");
    EXPECT_EQ(first->rememberMe, 1);
    EXPECT_EQ(first->dim->x, 120);
    EXPECT_EQ(first->dim->y, 80);
    EXPECT_EQ(first->font, tutorial.font[1]);
    EXPECT_EQ(first->back, tutorial.back[3]);
    EXPECT_EQ(first->allActions.size(), 6u);
    auto second = tip("SECOND");
    EXPECT_EQ(second->font, tutorial.font[0]);
    EXPECT_EQ(second->back, tutorial.back[2]);
    EXPECT_EQ(second->title, "(BEYOND TEXT ARRAY LENGTH!)");
    EXPECT_EQ(tip("ANYWHERE")->dim->x, 400);
    EXPECT_EQ(tip("ANYWHERE")->dim->y, 300);
    EXPECT_EQ(tip("ANYWHERE")->back, tutorial.back[0]);
    EXPECT_FALSE(tip("nothing"));
    // A fresh copy by id is another object with the same data.
    auto copy = tutorial._loadExactTip2("second");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->allActions.size(), 4u);
}

TEST_F(TutorialTest, ScriptRunsActionsInOneFrameUpToAWait) {
    frame(game);  // starts the first tip; its first update comes with the next call
    ASSERT_EQ(activeId(), "FIRST");
    EXPECT_EQ(tutorial.actTip->dA, 0);
    frame(game);
    auto t = tutorial.actTip;
    EXPECT_EQ(t->dA, 1);
    ASSERT_EQ(t->arrows.size(), 1u);
    EXPECT_EQ(t->arrows[0]->x, 500);
    EXPECT_EQ(t->arrows[0]->rot, 90);
    EXPECT_EQ(level->at(1, 2)->dLightUpA, 1);
    ASSERT_TRUE(t->actAction);
    EXPECT_EQ((*t->actAction)[0], "WAIT");
    // The WAIT holds the script until 2000 ms have passed, then HIDE-ME runs in that frame.
    const int32_t waitEnd = t->time;
    while (now + 17 <= waitEnd) frame(game);
    EXPECT_EQ(t->dA, 1);
    frame(game);
    EXPECT_EQ(t->dA, 0);
    EXPECT_EQ((*t->actAction)[0], "wait");
}

TEST_F(TutorialTest, MousePressIsConsumedAndOnlyAnUpperCaseWaitHoldsTheTip) {
    frame(game);
    frame(game);
    auto t = tutorial.actTip;
    // A press while the WAIT is current: consumed, nothing erased.
    frame(game, true, 1);
    EXPECT_EQ(mouse.leftPressed, 0);
    EXPECT_EQ(t->erase, 0);
    EXPECT_EQ(pendingIds().front(), "FIRST");
    // Past the WAIT the script stands on "wait 500", which the erase test does not see.
    now = t->time + 1;
    frame(game);
    ASSERT_EQ((*t->actAction)[0], "wait");
    frame(game, true, 0);
    EXPECT_EQ(t->erase, 0);  // no press: the erase word does not hold
    frame(game, true, 1);
    EXPECT_EQ(mouse.leftPressed, 0);
    EXPECT_EQ(t->erase, 1);
    EXPECT_EQ(pendingIds().front(), "SECOND");
    // It fades out and lets go; then the next tip, whose condition now holds, starts.
    for (int i = 0; i < 40 && tutorial.actTip; ++i) frame(game);
    EXPECT_FALSE(tutorial.actTip);
    frame(game);
    EXPECT_EQ(activeId(), "SECOND");
}

TEST_F(TutorialTest, BoardActionsOffTheGridAreSkippedAndTheScriptGoesOn) {
    profile->lekcjeTutoriala = {tip("SECOND")};
    level->turnOffAll();
    frame(game);
    frame(game);
    auto t = tutorial.actTip;
    ASSERT_EQ(activeId(), "SECOND");
    // ALL switches every cell on and lights none; (2, 3) is lit; row 7 has no display.
    EXPECT_EQ(level->at(0, 0)->turnoff, 0);
    EXPECT_EQ(level->at(0, 0)->dLightUpA, 0);
    EXPECT_EQ(level->at(2, 3)->dLightUpA, 1);
    EXPECT_FALSE(t->actPosibility);
    EXPECT_FALSE(t->actAction && !t->actAction->empty());
    // No erase words: erased once the script stands on no WAIT.
    EXPECT_EQ(t->erase, 1);
}

TEST_F(TutorialTest, EraseWaitsForItsBoardCondition) {
    profile->lekcjeTutoriala = {tip("ANYWHERE")};
    frame(game);
    auto t = tutorial.actTip;
    ASSERT_EQ(activeId(), "ANYWHERE");
    for (int c = 0; c < 4; ++c) level->at(2, c)->broken = 1;
    for (int i = 0; i < 5; ++i) frame(game);
    EXPECT_EQ(t->erase, 0);
    level->at(2, 4)->broken = 1;
    frame(game);
    EXPECT_EQ(t->erase, 1);
    EXPECT_TRUE(profile->lekcjeTutoriala.empty());
}

TEST_F(TutorialTest, RowPossibilitiesStepThroughTheirPatterns) {
    struct Case {
        std::vector<std::string> patterns;
        int interwal;
        int framesToFinish;  // frames of 17 ms
    };
    for (const Case& c : {Case{{"11100", "01110", "00111"}, 1000, 177}, Case{{"10101"}, 100, 6}, Case{{}, 0, 1}}) {
        TPosibility p;
        p.rowOrCol = "ROW";
        p.n = 2;
        p.pos = c.patterns;
        p.interwal = c.interwal;
        p.reset();
        int frames = 0;
        do {
            now += 17;
            ++frames;
            p.draw();  // also for a pattern longer than the row or no pattern at all
        } while (!p.update() && frames < 1000);
        EXPECT_EQ(frames, c.framesToFinish) << c.patterns.size();
    }
    EXPECT_TRUE(marksCell('1'));
    EXPECT_TRUE(marksCell('9'));
    EXPECT_FALSE(marksCell('0'));
    EXPECT_FALSE(marksCell('x'));
    // Drawn on a row past the grid and with patterns longer than the row: nothing breaks.
    TPosibility far;
    far.rowOrCol = "ROW";
    far.n = 40;
    far.pos = {"1111111111"};
    EXPECT_EQ(far.draw(), 0);
}

// The arcs of both kinds, pattern by pattern: each a curve of opaque lines from its start to
// its end through the control point 80 px above the start, half-way across (half-way along,
// the curve stands at a quarter of each end and half the control point). Patterns that mark
// no cell still show their arcs; a fourth pattern shows none, nor does a kind in lower case.
TEST_F(TutorialTest, ArcsRunFromTheirStartToTheirEndPatternByPattern) {
    struct Arc {
        float x1, y1, x2, y2;
        int r, g, b;
    };
    const struct {
        const char* kind;
        int actPos;
        std::vector<Arc> arcs;
    } cases[] = {
        {"2_AND_1_ROW", 0, {{228, 306, 326, 305, 0, 255, 255}, {262, 306, 450, 305, 255, 255, 0}}},
        {"2_AND_1_ROW", 1, {{228, 306, 376, 305, 0, 255, 255}, {262, 306, 503, 305, 255, 255, 0}}},
        {"2_AND_1_ROW", 2, {{228, 306, 326, 304, 0, 255, 255}, {262, 306, 503, 305, 255, 255, 0}}},
        {"2_AND_1_ROW", 3, {}},
        {"3_ROW", 0, {{262, 360, 350, 360, 255, 255, 0}}},
        {"3_ROW", 1, {{262, 360, 400, 360, 255, 255, 0}}},
        {"3_ROW", 2, {{262, 360, 450, 360, 255, 255, 0}}},
        {"3_ROW", 3, {}},
        {"2_and_1_row", 0, {}},
        {"3_row", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " pattern " + std::to_string(c.actPos));
        TPosibility p;
        p.rowOrCol = "ROW";
        p.n = 1;
        p.pos = {"0000", "0000", "0000", "0000"};
        p.arrowTyp = c.kind;
        p.actPos = c.actPos;
        ClearRecordedDraws();
        p.draw();
        std::vector<DrawCall> lines;
        for (const auto& d : RecordedDraws())
            if (d.kind == DrawCall::Line) lines.push_back(d);
        ASSERT_EQ(lines.size() % 20, 0u);
        ASSERT_EQ(lines.size() / 20, c.arcs.size());
        for (size_t k = 0; k < c.arcs.size(); ++k) {
            const Arc& a = c.arcs[k];
            SCOPED_TRACE(k);
            const DrawCall& first = lines[k * 20];
            const DrawCall& mid = lines[k * 20 + 9];
            const DrawCall& last = lines[k * 20 + 19];
            EXPECT_FLOAT_EQ(first.x, a.x1);
            EXPECT_FLOAT_EQ(first.y, a.y1);
            EXPECT_NEAR(last.x + last.w, a.x2, 1e-3);
            EXPECT_NEAR(last.y + last.h, a.y2, 1e-3);
            const float cx = a.x1 + (a.x2 - a.x1) / 2, cy = a.y1 - 80;
            EXPECT_NEAR(mid.x + mid.w, 0.25f * a.x1 + 0.5f * cx + 0.25f * a.x2, 1e-3);
            EXPECT_NEAR(mid.y + mid.h, 0.25f * a.y1 + 0.5f * cy + 0.25f * a.y2, 1e-3);
            for (size_t i = k * 20; i < k * 20 + 20; ++i) {
                EXPECT_EQ(lines[i].r, a.r);
                EXPECT_EQ(lines[i].g, a.g);
                EXPECT_EQ(lines[i].b, a.b);
                EXPECT_FLOAT_EQ(lines[i].alpha, 1);
                EXPECT_EQ(lines[i].blend, ALPHABLEND);
            }
        }
    }
}

TEST_F(TutorialTest, ADisplayThatEndsTheScriptRepeatsUntilTheTipGoes) {
    auto t = std::make_shared<TTutorialTip>();
    t->id = "ROWS";
    t->compileActions({"SHOW-ROW-POSIBILITY 1 PLAIN 100 - 11000 01100", "SHOW-ME"});
    t->compileActions({"SHOW-ROW-POSIBILITY 2 2_and_1_row 100 - 101"});
    t->reset();
    t->_updateActions(game);
    ASSERT_TRUE(t->actPosibility);
    auto firstDisplay = t->actPosibility;
    EXPECT_EQ(firstDisplay->n, 1);
    EXPECT_EQ(firstDisplay->arrowTyp, "PLAIN");
    int frames = 0;
    while (t->actPosibility == firstDisplay && frames++ < 100) {
        now += 17;
        t->_updatePosibility(game);
    }
    // The next display starts in the frame the first ends, SHOW-ME on the way.
    ASSERT_TRUE(t->actPosibility);
    EXPECT_EQ(t->actPosibility->n, 2);
    EXPECT_EQ(t->actPosibility->arrowTyp, "2_AND_1_ROW");
    EXPECT_EQ(t->dA, 1);
    auto last = t->actPosibility;
    while (t->actPosibility == last && frames++ < 200) {
        now += 17;
        t->_updatePosibility(game);
    }
    ASSERT_TRUE(t->actPosibility);
    EXPECT_EQ(t->actPosibility->n, 2);
}

TEST_F(TutorialTest, ShownTipsStayShownAfterARestartOfTheGame) {
    // The first tip shown and taken away by a click.
    frame(game);
    frame(game);
    now = tutorial.actTip->time + 1;
    frame(game);
    frame(game);
    frame(game, true, 1);
    ASSERT_EQ(pendingIds().front(), "SECOND");
    auto file = createQCMFile();
    profile->_saveProfileTutorial(*file);

    // A new start: fresh tip objects, the pending list read back from the file.
    resetTutorial();
    installTutorial();
    setTutorialBoard([this] { return level.get(); });
    tutorial.setup();
    auto again = std::make_shared<Profile>();
    again->numerLevelu = 1;
    profileManager.profile = again;
    profile = again;
    _loadProfileTutorial(*again, *file);
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"SECOND", "ANYWHERE", "WON", "NOWHERE"}));
    // The next tip over the board is the second, never the first again.
    frame(game);
    EXPECT_EQ(activeId(), "SECOND");
}

TEST_F(TutorialTest, SwitchesDecideWhichTipsMayStart) {
    Over win("WIN-SCREEN");
    // noTutorial: nothing starts anywhere.
    noTutorial = 1;
    frame(game);
    frame(game, false);
    frame(win, false);
    EXPECT_FALSE(tutorial.actTip);
    noTutorial = 0;
    // The player skipped the tutorial: the main step is off, level-0 tips still run.
    profile->tutorialOn = 0;
    frame(game);
    EXPECT_FALSE(tutorial.actTip);
    frame(win, false);
    EXPECT_EQ(activeId(), "WON");
    tutorial.actTip = nullptr;
    // The second step never starts a tip bound to a level.
    profile->tutorialOn = 1;
    profile->lekcjeTutoriala = {tip("FIRST"), tip("ANYWHERE")};
    frame(game, false);
    EXPECT_EQ(activeId(), "ANYWHERE");
    tutorial.actTip = nullptr;
    // A tip of another level does not start on this one; no profile, nothing at all.
    profile->numerLevelu = 2;
    profile->lekcjeTutoriala = {tip("FIRST")};
    frame(game);
    EXPECT_FALSE(tutorial.actTip);
    profileManager.profile = nullptr;
    EXPECT_EQ(_updateTutorial(game), 0);
    EXPECT_EQ(_drawTutorial(game), 0);
}

// A start word outside the table never holds, whatever it names (the player's voyage
// among them), and keeps the tip from starting; the words of the table still hold.
TEST_F(TutorialTest, AStartWordOutsideTheTableNeverHolds) {
    struct Case {
        const char* line;
        bool holds;
    };
    const Case cases[] = {
        {"VOYAGE CASUAL", false}, {"VOYAGE HARD", false}, {"voyage casual", false}, {"HARD", false},
        {"CASUAL", false},        {"FADE 0", true},       {"LEVEL 1", true},        {"", true},
    };
    profile->flowType = "CASUAL";
    profile->numerLevelu = 1;
    auto t = tip("ANYWHERE");
    ASSERT_TRUE(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(t->checkCondition(tutorialWords(c.line), game), c.holds ? 1 : 0);
        t->compileConditions({c.line});
        profile->lekcjeTutoriala = {t};
        tutorial.actTip = nullptr;
        frame(game, false);
        EXPECT_EQ(activeId(), c.holds ? "ANYWHERE" : "(none)");
    }
}

// The box's layout from its anchor, picture and font, for each of the four pictures: the
// paragraph is centred on the height anchor y + TH - 35 whatever its lines, the title's top
// lies the picture's own offset above the anchor. Three lines in a font 16 px high give
// h = 3 x 17 + 32 = 83, so the text starts 44.5 px above the anchor.
TEST_F(TutorialTest, TipLayoutFollowsItsAnchorPictureAndFont) {
    const struct {
        const char* back;  // the tip's back word
        const char* file;
        int w, h;
        int titleAbove;
    } backs[] = {
        {"SMALL", "back.png", 301, 181, 115},
        {"MEDIUM", "back-medium.png", 400, 300, 198},
        {"BIG", "back-large.png", 490, 420, 232},
        {"NORMAL", "back-normal.png", 351, 241, 136},
    };
    std::string tips = "tutorial {\n\ti = 4\n\ttxtFile = \"txt/#LANG#/tips.txt\"\n";
    for (int k = 0; k < 4; ++k) {
        writePng(std::string("gfx/gui/tutorial/") + backs[k].file, backs[k].w, backs[k].h);
        tips += "\ttut" + std::to_string(k + 1) + " {\n\t\tid = \"" + backs[k].back + "\"\n\t\tback = \"" +
                backs[k].back + "\"\n\t\tscreen = \"MAIN-GAME\"\n\t}\n";
    }
    write("data/tutorial.dat", tips + "}\n");
    tutorial.setup();
    // Words 20 characters wide (200 px in a font 10 px a character): one a line in every box.
    const std::string word(20, 'w');
    const struct {
        const char* what;
        std::string text;
        float above;  // how far the paragraph's top lies above the anchor
    } texts[] = {{"three lines", word + " " + word + " " + word, 44.5f}, {"one line", "Ahoy", 27.5f}};
    for (const auto& b : backs) {
        auto t = tip(b.back);
        ASSERT_TRUE(t) << b.back;
        for (const auto& x : texts) {
            SCOPED_TRACE(std::string(b.back) + ", " + x.what);
            t->font = CreateFixedFont(10, 16);
            t->txt = x.text;
            t->title = "Tip";
            t->dim = createSimpleDim(500, 300);
            t->countDims();
            EXPECT_FLOAT_EQ(t->tw, float(b.w - 90));
            EXPECT_FLOAT_EQ(t->tx, float(500 - (b.w - 90) / 2));
            EXPECT_FLOAT_EQ(t->ty, 300 - x.above);
            EXPECT_FLOAT_EQ(t->titleX, 500);
            EXPECT_FLOAT_EQ(t->titleY, float(300 - b.titleAbove));

            // Drawn at full opacity: the box on the anchor, the title centred on it, the
            // paragraph's shadow 2 px off at 0.4, then the text, from the truncated corner.
            t->a = 1;
            ClearRecordedDraws();
            t->draw(game);
            std::vector<DrawCall> title, lines;
            bool box = false;
            for (const auto& d : RecordedDraws()) {
                if (d.kind == DrawCall::Image && d.what.find(b.file) != std::string::npos) {
                    box = true;
                    EXPECT_FLOAT_EQ(d.x, 500);
                    EXPECT_FLOAT_EQ(d.y, 300);
                }
                if (d.kind == DrawCall::Text && d.what == "Tip") title.push_back(d);
                if (d.kind == DrawCall::Text && d.what != "Tip") lines.push_back(d);
            }
            EXPECT_TRUE(box);
            ASSERT_EQ(title.size(), 1u) << "the title is drawn once, without shadow";
            EXPECT_FLOAT_EQ(title[0].x, 500 - 15);
            EXPECT_FLOAT_EQ(title[0].y, t->titleY);
            ASSERT_GE(lines.size(), 2u);
            EXPECT_FLOAT_EQ(lines[0].y, float(int(t->ty) + 2));
            EXPECT_FLOAT_EQ(lines[0].alpha, 0.4f);
            const auto first = std::find_if(lines.begin(), lines.end(), [](const DrawCall& d) { return d.alpha == 1; });
            ASSERT_NE(first, lines.end());
            EXPECT_FLOAT_EQ(first->y, float(int(t->ty)));
            EXPECT_FLOAT_EQ(lines[0].x - first->x, 2);
            auto ok = TTutorialTip::gui->getItem("ok");
            ASSERT_TRUE(ok);
            EXPECT_FLOAT_EQ(ok->dim->x, 500);
            EXPECT_FLOAT_EQ(ok->dim->y, float(300 + b.h / 2 - 40));
        }
    }
}

TEST_F(TutorialTest, OkFadesTheBoxWithoutErasingAndGuiOffHidesIt) {
    auto t = tip("ANYWHERE");
    profile->lekcjeTutoriala = {t};
    frame(game);
    frame(game);
    auto ok = TTutorialTip::gui->getItem("ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->_v, 1);
    ok->_clicked = 1;
    TTutorialTip::gui->_clicked = "ok";
    t->_updateErase(game);
    EXPECT_EQ(t->dA, 0);
    EXPECT_EQ(t->erase, 0);
    t->compileActions({"GUI-OFF"});
    tutorial.startTutorial(t);
    frame(game);
    EXPECT_EQ(ok->_v, 0);
    // A layout without "ok" is reported once and the tips run without it.
    write("gfx/gui/tutorial/en/tutorial.gui", "");
    notices.clear();
    tutorial.setup();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], " >> BLAD! << : The layout " + bDir +
                              "gfx/gui/tutorial/en/tutorial.gui has no OK button, so the tips are shown without it.");
    profile->lekcjeTutoriala = {tip("ANYWHERE")};
    tutorial.actTip = nullptr;
    frame(game);
    frame(game);
    EXPECT_EQ(tutorial.actTip->dA, 1);
    tutorial.actTip->draw(game);
}

TEST_F(TutorialTest, EveryGameScreenReachesTheTutorialThroughItsHooks) {
    struct Case {
        const char* screen;
        std::function<void(TEkran&)> update;
        std::function<void(TEkran&)> draw;
    };
    const Case cases[] = {
        {"WIN-SCREEN", winHooks().tutorialUpdate2, winHooks().tutorialDraw},
        {"HIDDEN-OBJECT", hoHooks().tutorialUpdate, hoHooks().tutorialDraw},
        {"LAY-PUZZLE", [](TEkran& s) { _updateTutorial(s); }, [](TEkran& s) { _drawTutorial(s); }},
        {"PUZZLE-EXPRESS", peHooks().tutorialUpdate, peHooks().tutorialDraw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(c.update && c.draw);
        auto t = std::make_shared<TTutorialTip>();
        t->id = std::string("OVER-") + c.screen;
        t->screen = c.screen;
        t->compileActions({"SHOW-ME"});
        t->compileEraseConditions({"ROW-CLEAR 99"});  // stays up
        profile->lekcjeTutoriala = {t};
        tutorial.actTip = nullptr;
        Over screen(c.screen);
        c.update(screen);
        EXPECT_EQ(activeId(), t->id);
        c.update(screen);
        EXPECT_EQ(t->dA, 1);
        c.draw(screen);
    }
    EXPECT_TRUE(winHooks().tutorialTipActive());
    winHooks().tutorialDropTip();
    EXPECT_FALSE(tutorial.actTip);
}

// A tutorial level of three tips: a welcome, the top row, then every cell.
const char* kChain = R"(tutorial {
	i = 3
	txtFile = "txt/#LANG#/tips.txt"
	tut1 {
		id = "WELCOME"
		screen = "MAIN-GAME"
		level = 1
		rememberMe = 1
		conds = 1
		condition1 = "FADE 0"
		actions = 1
		action1 = "SHOW-ME"
		eraseConds = 1
		eraseCondition1 = "MOUSE LEFT"
	}
	tut2 {
		id = "TOP"
		screen = "MAIN-GAME"
		level = 1
		rememberMe = 1
		conds = 1
		condition1 = "TIP-EXECUTED WELCOME"
		actions = 2
		action1 = "TURN-ON-WITH-LIGHT 0 0"
		action2 = "TURN-ON 0 1"
		eraseConds = 1
		eraseCondition1 = "CLEARED 0 1"
	}
	tut3 {
		id = "REST"
		screen = "MAIN-GAME"
		level = 1
		rememberMe = 1
		conds = 1
		condition1 = "TIP-EXECUTED TOP"
		actions = 1
		action1 = "TURN-ON ALL"
		eraseConds = 1
		eraseCondition1 = "ROW-CLEAR 4"
	}
}
)";

std::string edited(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class TutorialLevelTest : public TutorialTest {
protected:
    void TearDown() override {
        mainGame.levelPtr = nullptr;
        TutorialTest::TearDown();
    }
    // A new game in the voyage on this tip file, then the first tutorial step of a locked
    // 5 x 5 level 1.
    void startLevel(const std::string* tips, const std::string& voyage = "CASUAL") {
        if (tips) write("data/tutorial.dat", *tips);
        else std::filesystem::remove(dir / "data/tutorial.dat");
        resetTutorial();
        installTutorial();
        tutorial.setup();
        profile = std::make_shared<Profile>();
        profileManager.profile = profile;
        profile->startNewGame();
        profile->flowType = voyage;
        freshBoard();
    }
    void freshBoard() {
        level = std::make_shared<TLevel>();
        level->rows = level->cols = 5;
        level->createTilesTab();
        level->tutorialLevel = 1;
        level->turnOffAll();
        mainGame.levelPtr = level;
        setTutorialBoard([this] { return level.get(); });
        playHooks().tutorialUpdate(mainGame, true);
    }
    bool freed() const {
        for (const auto& t : level->tile)
            if (t->turnoff) return false;
        return true;
    }
};

TEST_F(TutorialLevelTest, ATutorialThatCannotRunFreesItsLevelAndSaysSo) {
    const std::string good = kChain;
    struct Case {
        const char* what;
        std::optional<std::string> tips;  // none: no file
        const char* cause;                // empty: the tutorial runs
    };
    const Case cases[] = {
        {"as shipped", good, ""},
        {"missing", std::nullopt, "hold no tip for it"},
        {"empty", std::string(), "hold no tip for it"},
        {"cut short", good.substr(0, good.size() / 2), "hold no tip for it"},
        {"an end off the board", edited(good, "CLEARED 0 1", "CLEARED 0 9"), "stop at the tip \"TOP\", which never ends"},
        {"an end on a locked cell", edited(good, "CLEARED 0 1", "CLEARED 3 3"), "stop at the tip \"TOP\""},
        {"an end word it does not know", edited(good, "CLEARED 0 1", "CLEAR 0 1"), "stop at the tip \"TOP\""},
        // A last tip that never ends leaves its box up, but every cell free: the level plays.
        {"a last tip that stays", edited(good, "ROW-CLEAR 4", "ROW-CLEAR 9"), ""},
        {"a start that never comes", edited(good, "FADE 0", "FADE 1"), "leave some of its cells locked"},
        {"a start word it does not know", edited(good, "TIP-EXECUTED TOP", "AFTER TOP"), "leave some of its cells locked"},
        {"a screen that is not the board's", edited(good, "\t\tid = \"REST\"\n\t\tscreen = \"MAIN-GAME\"",
                                                    "\t\tid = \"REST\"\n\t\tscreen = \"MAIN GAME\""),
         "leave some of its cells locked"},
        {"a switch of one cell for all", edited(good, "TURN-ON ALL", "TURN-ON EVERY"), "stop at the tip \"REST\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        startLevel(c.tips ? &*c.tips : nullptr);
        if (*c.cause == '\0') {
            EXPECT_FALSE(freed());
            EXPECT_EQ(profile->tutorialOn, 1);
            EXPECT_TRUE(notices.empty());
            continue;
        }
        EXPECT_TRUE(freed());
        EXPECT_EQ(profile->tutorialOn, 0);  // as after "Skip tutorial": no tip of it starts
        EXPECT_FALSE(tutorial.actTip);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("\"" + bDir + "data/tutorial.dat\" " + c.cause), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("played without it"), std::string::npos) << notices[0];
    }
}

TEST_F(TutorialLevelTest, ThePlayerIsToldOnceAndARunningTutorialIsLeftAlone) {
    std::string broken = edited(kChain, "FADE 0", "FADE 1");
    startLevel(&broken);
    EXPECT_TRUE(freed());
    // Another new game on the same tips: freed again, told no more.
    profile->startNewGame();
    freshBoard();
    EXPECT_TRUE(freed());
    EXPECT_EQ(notices.size(), 1u);

    // A tutorial half-way through after a restart: its re-armed tips still carry it.
    const std::string good = kChain;
    startLevel(&good);
    for (int i = 0; i < 3 && !profile->lekcjeTutoriala.empty(); ++i)
        profile->lekcjeTutoriala.erase(profile->lekcjeTutoriala.begin());
    profile->resetTutorialForLevel();
    ASSERT_EQ(profile->lekcjeTutoriala.size(), 3u);
    notices.clear();
    freshBoard();
    EXPECT_FALSE(freed());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(tutorialCannotRun(*level, 1, profile->lekcjeTutoriala), "");
}

TEST_F(TutorialLevelTest, TheShippedTutorialCarriesThePlayerThroughTheFirstLevel) {
    const std::string tree = std::string(ZERKON_BINARY_DIR) + "/assets/";
    std::ifstream in(tree + "data/tutorial.dat", std::ios::binary);
    if (!in) GTEST_SKIP() << "no built tree";
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream texts(tree + "txt/en/tutorial.txt", std::ios::binary);
    write("txt/en/tutorial.txt", std::string((std::istreambuf_iterator<char>(texts)), std::istreambuf_iterator<char>()));
    startLevel(&shipped);
    EXPECT_FALSE(freed());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(tutorialCannotRun(*level, 1, profile->lekcjeTutoriala), "");
}

TEST(TutorialWords, CutAtSingleBlanksAndReadAsIntegers) {
    EXPECT_EQ(tutorialWords("LEVEL  3"), (TWords{"LEVEL", "", "3"}));
    EXPECT_EQ(tutorialWords("ARROW 1 2 "), (TWords{"ARROW", "1", "2"}));
    EXPECT_TRUE(tutorialWords("").empty());
    const TWords w{"X", "-12", "+7", "3px", "", "abc"};
    EXPECT_EQ(wordInt(w, 1), -12);
    EXPECT_EQ(wordInt(w, 2), 7);
    EXPECT_EQ(wordInt(w, 3), 3);
    EXPECT_EQ(wordInt(w, 4), 0);
    EXPECT_EQ(wordInt(w, 5), 0);
    EXPECT_EQ(wordInt(w, 9), 0);
}

TEST(TutorialArrow, BobsAndFadesStoppingOnItsTargets) {
    float saved = delta;
    delta = 3;
    TArrow a;
    for (int i = 0; i < 7; ++i) a.update();
    EXPECT_EQ(a.a, 1);
    EXPECT_EQ(a.p, 1);
    EXPECT_EQ(a.dP, 0);
    a.update();
    EXPECT_FLOAT_EQ(a.p, 0.85f);
    a.dA = 0;
    for (int i = 0; i < 7; ++i) a.update();
    EXPECT_EQ(a.a, 0);
    delta = saved;
}

}  // namespace
