// The block puzzle screen over the shipped levels: the gestures and their 250 ms and 100 ms
// timers, the turning inputs, a level solved by dragging and turning through the screen to
// the chest opening, the skip after 90 s, the menu, a level resumed from the profile, and
// the found-item notice.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <unistd.h>

#include "app/app_globals.h"
#include "app/ekran.h"
#include "app/profile/profile.h"
#include "app/profile/profile_manager.h"
#include "app/profile/profile_world.h"
#include "gui/data/qcmfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/letterbox.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "minigames/puzzle_express/pe_level_file.h"
#include "minigames/puzzle_express/pe_plan.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/hidden_object/hidden_object.h"
#include "gui/data/txtfile.h"
#include "screens/play/play_log.h"
#include "screens/puzzle_express/pe_found.h"
#include "screens/puzzle_express/puzzle_express.h"
#include "support/reset_state.h"

namespace {

// Drives the real puzzleExpress screen frame by frame on a hand-moved clock, injecting pointer,
// button, wheel and key input and checking the screen's state, its block lists and the recorded
// draws. SetUp resets the global state, points it at the built asset tree and puts recorders in
// place of the menu, log, notice and dialogue calls. Each test then loads a level with start(),
// passes the intro with untilPlaying() and acts through press, release and carry. Since the
// screen, the hooks and the clock are shared globals holding the fixture's pointer, TearDown has
// to undo them before the fixture dies.
class PEScreenTest : public ::testing::Test {
protected:
    // The resets run before the tree check, so a skipped test also leaves clean globals behind.
    // GoogleTest calls TearDown even after a skip here, so TearDown has to cope with a
    // half-finished setup.
    void SetUp() override {
        resetPlatformAndToolkit();
        resetHiddenObject();
        resetPuzzleExpress();
        tree = std::string(ZERKON_BINARY_DIR) + "/assets/";
        if (!std::filesystem::exists(tree + "data/levels/puzzleExpress/pe-01.lvl")) GTEST_SKIP() << "no built tree";
        // The process id keeps test processes running side by side out of each other's folder.
        user = std::filesystem::temp_directory_path() / ("pe_screen_" + std::to_string(getpid()));
        std::filesystem::create_directories(user);
        bDir = tree;
        lang = "en";
        myDocsFolder = user.string();
        // The clock reads the member at each call, so a test moves time just by changing now, and
        // nothing depends on the real speed of the machine.
        SetClockSource([this] { return now; });
        SetNotifyHandler([this](const std::string& m) { notices.push_back(m); });
        ASSERT_TRUE(Graphics(1024, 768, 0, 60));
        SetAspectResolution(1024, 768, 3);
        mousePoint = LoadImage(tree + "gfx/point.png");
        ASSERT_TRUE(mousePoint);
        MidHandleImage(mousePoint);
        // The answer is read when the menu is called, so a test can change menuAnswer between two
        // calls of goMenu().
        peHooks().menu = [this](TEkran&) { return menuAnswer; };
        peHooks().log = [this](int r) { logs.push_back(r); };
        peHooks().notice = [this](const std::shared_ptr<TPEObj>& o) { shown.push_back(o); };
        // Records which dialogue was asked for and returns at once, so no dialogue loop waits for
        // input.
        SetDialogService([this](const std::string& which) {
            dialogs.push_back(which);
            return 0;
        }, nullptr);
        profile = std::make_shared<TProfile>();
        // Stage 3, level 4 is where a win has to be recorded; the tests look for numerLevelu 4 in
        // profile->levele.
        profile->numerStageu = 3;
        profile->numerLevelu = 4;
        profileManager.profile = profile;
        hiddenObject.setup();
        puzzleExpress.setup();
    }
    // The callbacks capture this, so the clock, dialogue and notice handlers are cleared here. The
    // level lists and the pointer image are dropped too, so the next test starts without them.
    void TearDown() override {
        profileManager.profile.reset();
        SetDialogService(nullptr, nullptr);
        resetPuzzleExpress();
        resetHiddenObject();
        peTilesList.clear();
        blocksList.clear();
        peEmptyTile = nullptr;
        mousePoint = nullptr;
        SetClockSource(nullptr);
        SetNotifyHandler(nullptr);
        // The error code overload does not throw on a file system failure, so a missing folder
        // cannot fail a finished test.
        std::error_code ignored;
        std::filesystem::remove_all(user, ignored);
    }
    // Loads a fresh level by file name and hands it to the screen, which then works on the same
    // object, so a test sees every move through the returned pointer. prepare() must follow
    // setLevel(), as it starts the intro for that level.
    std::shared_ptr<TPELevel> start(const std::string& name) {
        auto level = loadPuzzleExpressLevel(tree + "data/levels/puzzleExpress/" + name + ".lvl");
        puzzleExpress.setLevel(level);
        puzzleExpress.prepare();
        return level;
    }
    // The clock moves before the screen runs, so the screen sees the new time. The result is false
    // once the screen has ended.
    bool frame() {
        now += 17;
        return puzzleExpress.frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The cap of 300 frames turns a stuck intro into a failure instead of an endless loop. The
    // ASSERT leaves just this helper, and the calling test goes on.
    void untilPlaying() {
        for (int i = 0; i < 300 && puzzleExpress.state != "NORMAL"; ++i) frame();
        ASSERT_EQ(puzzleExpress.state, "NORMAL");
    }
    // Returns the number of frames run, counting the last one, or -1 if the screen is still
    // running at the cap. Checking for more than 0 therefore checks that it ended.
    int runToEnd(int cap = 3000) {
        for (int i = 0; i < cap; ++i)
            if (!frame()) return i + 1;
        return -1;
    }
    // The centre of one of the block's cells on the screen.
    static std::pair<float, float> cellOf(const TBlock& b) {
        // Takes the first solid cell in row order, because the corner of a block's grid may be a
        // hole and a press there would miss. getDim gives that cell's centre as the block lies
        // now, turned or not. A block without solid cells gives 0, 0.
        for (int r = 0; r < b.bd->rows; ++r)
            for (int c = 0; c < b.bd->cols; ++c)
                if (b.bd->solid(r, c)) {
                    auto d = b.getDim(r, c);
                    return {float(d->x), float(d->y)};
                }
        return {0, 0};
    }
    // The button stays down after the frame, so further frames count as holding it. A press()
    // followed by a release() takes two frames, 34 ms.
    void press(int button = 1) {
        InjectMouseButton(button, true);
        frame();
    }
    void release(int button = 1) {
        InjectMouseButton(button, false);
        frame();
    }
    // Press and release on a block: picked and carried.
    // By value: the pick moves the block within the level's list.
    void carry(std::shared_ptr<TBlock> b) {
        auto [x, y] = cellOf(*b);

        // A frame runs between the move and the press so that the screen has already found the
        // block under the pointer. The press and release take 34 ms, well under 250 ms, so the
        // block stays carried with the button up.
        InjectMouseMove(x, y);
        frame();
        press();
        release();
        ASSERT_EQ(puzzleExpress.clickedBlock, b);
    }
    // Waits until the drawn angle dir has reached the target dDir. It gives up after 60 frames
    // without failing, so a check that needs a settled block has to catch that itself.
    void settle(const std::shared_ptr<TBlock>& b) {
        for (int i = 0; i < 60 && b->dir != b->dDir; ++i) frame();
    }

    std::string tree;
    std::filesystem::path user;
    // Milliseconds; frame() adds 17 to it each time.
    int32_t now = 10000;
    std::vector<std::string> notices;
    std::vector<int> logs;
    std::vector<std::shared_ptr<TPEObj>> shown;
    std::vector<std::string> dialogs;
    std::string menuAnswer;
    std::shared_ptr<TProfile> profile;
};

TEST_F(PEScreenTest, IntroRaisesTheChestSlidesTheRailAndAsksForTheBeginDialogueOnce) {
    auto level = start("pe-01");
    EXPECT_EQ(puzzleExpress.state, "BEGIN");
    int n = 0;
    while (puzzleExpress.state == "BEGIN" && n < 200) {
        frame();
        ++n;
    }
    EXPECT_EQ(n, 50);  // 0.02 a frame
    EXPECT_FLOAT_EQ(level->y, 140);
    EXPECT_FLOAT_EQ(level->x, 250);
    EXPECT_TRUE(dialogs.empty());
    untilPlaying();
    // The rail's right edge comes to rest at x 950, whatever the width of its picture.
    EXPECT_FLOAT_EQ(puzzleExpress.listwaX, 950 - float(ImageWidth(puzzleExpress.listwa)));  // slid in whole
    // Comparing the whole list also proves that the dialogue was not asked for a second time.
    EXPECT_EQ(dialogs, std::vector<std::string>{"BEGIN"});
    EXPECT_FLOAT_EQ(level->dAlpha, 1);
    // Nothing could be picked during the intro; the rail's blocks answer now.
    EXPECT_FALSE(puzzleExpress.clickedBlock);
    EXPECT_TRUE(notices.empty()) << notices.front();
}

TEST_F(PEScreenTest, PressPicksAtOnceAndAHoldPast250msDragsUntilTheRelease) {
    auto level = start("pe-01");
    untilPlaying();
    auto b = level->blocks[0];
    auto [x, y] = cellOf(*b);
    InjectMouseMove(x, y);
    frame();
    ASSERT_EQ(puzzleExpress.overBlock, b);
    press();
    ASSERT_EQ(puzzleExpress.clickedBlock, b);
    EXPECT_EQ(level->blocks.back(), b);  // on top of the others
    // One pick adds 2, so tests that compare pick counts expect twice the number of picks.
    EXPECT_EQ(puzzleExpress.statPicked(), 2);  // the pick is counted by both unlinking steps
    // 14 frames of 17 ms: 238 ms, not yet a drag.
    for (int i = 0; i < 13; ++i) frame();
    EXPECT_EQ(puzzleExpress.holded, 0);
    // These two frames bring the clock to 15 x 17 = 255 ms past the pressing frame, just over the
    // 250 ms limit.
    frame();
    frame();
    EXPECT_EQ(puzzleExpress.holded, 1);
    InjectMouseMove(850, 300);  // beside the chest
    frame();
    // The press was at the centre of this cell, so the kept grab offset puts the same centre under
    // the pointer again, at x 850.
    EXPECT_FLOAT_EQ(cellOf(*b).first, 850);  // follows with the grab offset
    release();
    // Ending a drag drops the block in the same frame, without the 100 ms wait of a carried block.
    // It lies outside the field, so it counts as put down but not as placed.
    EXPECT_FALSE(puzzleExpress.clickedBlock);
    EXPECT_EQ(puzzleExpress.statOdlozone, 1);
    EXPECT_EQ(puzzleExpress.statWlozone, 0);
    EXPECT_EQ(b->onPlace, 0);
}

TEST_F(PEScreenTest, QuickReleaseCarriesAndTheNextPressDropsAfter100ms) {
    auto level = start("pe-01");
    untilPlaying();
    auto b = level->blocks[1];
    carry(b);
    InjectMouseMove(600, 120);
    // 20 frames are 340 ms, past the hold limit, but the button is up, so the time does not turn
    // carrying into a drag.
    frames(20);  // carried, however long
    ASSERT_EQ(puzzleExpress.clickedBlock, b);
    press();
    release();
    // The press is pending: the screen waits to see whether a second one makes it a turn before it
    // drops the block.
    EXPECT_EQ(puzzleExpress.mouseClick, 1);
    frames(4);  // 85 ms after the press: not yet
    EXPECT_EQ(puzzleExpress.clickedBlock, b);
    frame();  // 102 ms: dropped
    EXPECT_FALSE(puzzleExpress.clickedBlock);
    EXPECT_EQ(puzzleExpress.mouseClick, 0);
    EXPECT_EQ(puzzleExpress.statOdlozone, 1);
    // A press on nothing while nothing is held picks nothing.
    InjectMouseMove(900, 120);
    frame();
    press();
    release();
    EXPECT_FALSE(puzzleExpress.clickedBlock);
}

TEST_F(PEScreenTest, SecondPressWithin100msTurnsTheCarriedBlockInsteadOfDropping) {
    auto level = start("pe-01");
    untilPlaying();
    auto b = level->blocks[0];
    const float dir = b->dDir;
    carry(b);
    press();
    release();
    press();  // 34 ms after the first
    release();
    EXPECT_EQ(puzzleExpress.clickedBlock, b);
    EXPECT_FLOAT_EQ(b->dDir, dir + 90);
    // The second press uses up the pending one. The 30 frames that follow, 510 ms, show that no
    // late drop comes from either press.
    EXPECT_EQ(puzzleExpress.mouseClick, 0);
    frames(30);
    EXPECT_EQ(puzzleExpress.clickedBlock, b);  // still carried
    EXPECT_EQ(puzzleExpress.statOdlozone, 0);
}

TEST_F(PEScreenTest, TurnInputsActOnlyOnASettledHeldBlock) {
    struct Case {
        const char* name;
        std::function<void()> input;
        float turn;
    };
    const Case cases[] = {
        {"right button", [] { InjectMouseButton(2, true); }, 90},
        {"Space", [] { InjectKey(KEY_SPACE, true); }, 90},
        {"wheel towards", [] { InjectMouseWheel(-1); }, 90},
        {"wheel away", [] { InjectMouseWheel(1); }, -90},
        {"Left", [] { InjectKey(KEY_LEFT, true); }, -90},
        {"Right", [] { InjectKey(KEY_RIGHT, true); }, 90},
    };
    auto level = start("pe-02");
    untilPlaying();
    auto b = level->blocks[0];
    // Lifts every button and key the table uses, so one helper serves all the cases and the next
    // input is a new press, not a held one.
    auto lift = [] {
        InjectMouseButton(2, false);
        InjectKey(KEY_SPACE, false);
        InjectKey(KEY_LEFT, false);
        InjectKey(KEY_RIGHT, false);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing held: nothing turns.
        std::vector<float> before;
        // Compares target angles, not drawn ones, since dDir changes as soon as a turn is
        // accepted.
        for (auto& x : level->blocks) before.push_back(x->dDir);
        c.input();
        frame();
        lift();
        frame();
        for (size_t i = 0; i < level->blocks.size(); ++i) EXPECT_FLOAT_EQ(level->blocks[i]->dDir, before[i]);
        carry(b);
        const float d = b->dDir;
        c.input();
        frame();
        lift();
        EXPECT_FLOAT_EQ(b->dDir, d + c.turn);
        // The input was lifted in between, so this is a fresh press; it is refused only because
        // dir has not reached dDir yet.
        c.input();  // again while it still turns: ignored
        frame();
        lift();
        EXPECT_FLOAT_EQ(b->dDir, d + c.turn);
        // The turn has to finish before the block is put down, or the first input of the next case
        // would be refused as well.
        settle(b);
        // Put it down away from the board.
        press();
        release();
        // With the release that makes 9 x 17 = 153 ms after the press, past the 100 ms wait, so
        // the drop has happened.
        frames(8);
        ASSERT_FALSE(puzzleExpress.clickedBlock);
    }
}

TEST_F(PEScreenTest, LevelSolvedByDragAndTurnOpensTheChestOnItsObject) {
    for (const char* name : {"pe-02", "pe-03"}) {
        SCOPED_TRACE(name);
        logs.clear();
        shown.clear();
        dialogs.clear();
        // Both levels are won under the same level number, so the list is emptied to make the
        // check for exactly one entry hold for each.
        profile->levele.clear();
        auto level = start(name);
        untilPlaying();
        // The search starts from an empty field: no cell covered and no block used. It fills plan
        // with one placement per block: which block, which way it is turned and which of its cells
        // goes on which tile.
        std::vector<std::vector<int>> cover(size_t(level->rows), std::vector<int>(size_t(level->cols), 0));
        std::vector<bool> used(level->blocks.size(), false);
        std::vector<peplan::Placement> plan;
        ASSERT_TRUE(peplan::search(*level, cover, used, plan));
        // p.block counts in the order the search saw. A pick moves the block to the end of
        // level->blocks, so indexing the live list would soon fetch the wrong block.
        const auto blocks = level->blocks;  // picks reorder the level's list
        int turns = 0;
        for (const auto& p : plan) {
            auto b = blocks[p.block];
            auto [x, y] = cellOf(*b);
            InjectMouseMove(x, y);
            frame();
            InjectMouseButton(1, true);
            frame();
            ASSERT_EQ(puzzleExpress.clickedBlock, b) << "block " << p.block + 1;
            // Turn with the right button while dragging.
            const int steps = ((int(p.dir - b->dDir) / 90) % 4 + 4) % 4;
            for (int i = 0; i < steps; ++i) {
                InjectMouseButton(2, true);
                frame();
                InjectMouseButton(2, false);
                // A turn is refused while the last one is still running, so each must settle
                // before the next press of the right button.
                settle(b);
                ++turns;
            }
            float px = 0, py = 0;
            // With the block's origin at 0, 0, px and py become the offset of the planned cell
            // after turning.
            b->bd->cellAt(p.r, p.c, 0, 0, p.dir, px, py);
            const TPETile* t = level->at(p.br, p.bc);
            // Tile minus offset is where the block's origin belongs, and the grab offset turns
            // that into a pointer position. With a tile at 300, an offset of 40 and a grab of 10,
            // the pointer goes to 273 instead of 270, so the block has to snap over the last 3
            // pixels.
            InjectMouseMove(t->x - px + b->adX + 3, t->y - py + b->ady - 2);  // a little off
            // 16 frames are 272 ms, so even a block that needed no turn is being dragged by now
            // and the release drops it.
            frames(16);
            EXPECT_EQ(puzzleExpress.holded, 1);
            InjectMouseButton(1, false);
            frame();
            ASSERT_EQ(b->onPlace, 1) << "block " << p.block + 1;
        }
        EXPECT_GT(turns, 0);
        EXPECT_EQ(puzzleExpress.statWlozone, int(plan.size()));
        // The last block to fit wins the level in the frame of its release; the log and the
        // profile entry are written there too, before the chest opens.
        EXPECT_EQ(puzzleExpress.state, "WIN-1");
        EXPECT_EQ(logs, std::vector<int>{1});
        ASSERT_EQ(profile->levele.size(), 1u);
        EXPECT_EQ(profile->levele[0]->numerLevelu, 4);
        EXPECT_EQ(profile->levele[0]->passed, 1);
        // The field fades (100 frames), the lid flies, the object grows, then the fade.
        for (int i = 0; i < 400 && puzzleExpress.state != "WIN-3"; ++i) frame();
        EXPECT_EQ(puzzleExpress.state, "WIN-3");
        EXPECT_FLOAT_EQ(level->alpha, 0);
        // The found object is reported only when the closing fade has finished, not when it grows
        // out of the chest.
        EXPECT_TRUE(shown.empty());
        EXPECT_GT(runToEnd(), 0);
        EXPECT_EQ(puzzleExpress.wynik, "GET-NEXT-LEVEL");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], level->PEObj);
        EXPECT_FALSE(level->PEObj->opis.empty());
        EXPECT_EQ(dialogs, (std::vector<std::string>{"BEGIN", "END"}));
        EXPECT_EQ(logs, std::vector<int>{1});  // once, though the fade took more frames
        TPlayLog rec;
        givePuzzleExpressLog(rec);
        EXPECT_EQ(rec.wlozenia, int(plan.size()));
        // Doubled because each pick counts twice, as in the first drag test.
        EXPECT_EQ(rec.podniesienia, 2 * int(plan.size()));
        EXPECT_EQ(rec.skipPuzzle, 0);
        EXPECT_GT(rec.time, 0);
    }
}

TEST_F(PEScreenTest, SkipLightsAfter90sInPlayAndWinsTheLevelInFull) {
    auto level = start("pe-03");
    const int32_t began = now;
    untilPlaying();
    InjectMouseMove(980, 20);
    press();
    release();
    EXPECT_EQ(puzzleExpress.state, "NORMAL");  // not charged
    // The next frame adds 17, giving 89987 ms since the start, still dark; the one after gives
    // 90004 and lights the skip. The time is counted from the start of the level, with the intro
    // included.
    now = began + 89970;
    frame();
    EXPECT_FLOAT_EQ(puzzleExpress.dSkipA, 0);
    frame();
    EXPECT_FLOAT_EQ(puzzleExpress.dSkipA, 1);
    // While a block is held, the press belongs to the block (dropped where the cursor goes).
    carry(level->blocks[0]);
    InjectMouseMove(980, 20);
    press();
    release();
    // The drop takes place where the pointer is when the 100 ms run out, so moving away now puts
    // the block down here and not on the skip.
    InjectMouseMove(600, 300);
    frames(8);
    EXPECT_EQ(puzzleExpress.state, "NORMAL");
    EXPECT_FALSE(puzzleExpress.clickedBlock);
    InjectMouseMove(980, 20);
    frame();
    press();
    // The skip answers to the press itself, before the button is released.
    EXPECT_EQ(puzzleExpress.state, "WIN-1");
    release();
    EXPECT_GT(runToEnd(), 0);
    EXPECT_EQ(puzzleExpress.wynik, "GET-NEXT-LEVEL");
    EXPECT_EQ(puzzleExpress.skipedPuzzle, 0);
    ASSERT_EQ(profile->levele.size(), 1u);
    EXPECT_EQ(profile->levele[0]->passed, 1);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(logs, std::vector<int>{1});
}

TEST_F(PEScreenTest, SkipStaysDarkOutsidePlay) {
    start("pe-01");
    // Well past 90 s, so only the intro keeps the skip dark.
    now += 100000;
    InjectMouseMove(980, 20);
    frame();
    EXPECT_NE(puzzleExpress.state, "NORMAL");  // one long frame may end the rise
    EXPECT_FLOAT_EQ(puzzleExpress.dSkipA, 0);
    press();
    EXPECT_NE(puzzleExpress.state, "WIN-1");
}

TEST_F(PEScreenTest, MenuAnswersLeaveTheLevelEvenDuringTheWin) {
    struct Case {
        const char* answer;
        const char* place;
        std::vector<int> logs;
        // The expected logs show the codes: 1 for a win, -1 for leaving to the main menu, -2 for
        // the map and nothing for a restart. Leaving during the win keeps the 1 already logged and
        // adds -2.
        bool duringWin;
    } cases[] = {{"MAIN-MENU", "MAIN-MENU", {-1}, false},
                 {"RESTART", "RESTART-LEVEL", {}, false},
                 {"MAPA", "MAPA", {-2}, false},
                 {"MAPA", "MAPA", {1, -2}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        logs.clear();
        start("pe-01");
        untilPlaying();
        menuAnswer = "";
        puzzleExpress.goMenu();  // closed with Esc: play goes on
        EXPECT_EQ(puzzleExpress.dFade, 0);
        // WIN() logs the win at once, which is why 1 comes before the menu's -2.
        if (c.duringWin) puzzleExpress.WIN();
        menuAnswer = c.answer;
        puzzleExpress.goMenu();
        EXPECT_GT(runToEnd(), 0);
        EXPECT_EQ(puzzleExpress.wynik, c.place);
        EXPECT_EQ(logs, c.logs);
    }
}

TEST_F(PEScreenTest, NoBlockOfThePreviousLevelIsHeldIntoTheNext) {
    auto first = start("pe-01");
    untilPlaying();
    carry(first->blocks[0]);
    menuAnswer = "MAIN-MENU";
    puzzleExpress.goMenu();
    std::weak_ptr<TPELevel> gone = first;
    // The carried block was moved to the end of the list by its pick, so back() is the one being
    // held.
    std::weak_ptr<TBlock> held = first->blocks.back();
    // The test gives up its own reference; from here on only something left in the screen could
    // keep the old level or its block alive.
    first.reset();
    auto next = start("pe-02");
    EXPECT_FALSE(puzzleExpress.clickedBlock);
    EXPECT_FALSE(puzzleExpress.overBlock);
    EXPECT_EQ(puzzleExpress.mouseClick, 0);
    EXPECT_EQ(puzzleExpress.statPicked(), 0);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(held.expired());
    untilPlaying();
    carry(next->blocks[0]);  // the first press here picks, not drops
}

TEST_F(PEScreenTest, LevelInProgressResumesFromTheProfile) {
    installPuzzleExpress();
    // The install puts in the real hooks, so the test's menu answer has to be set after it. The
    // notice is switched off so that no notice screen opens at the end.
    peHooks().menu = [this](TEkran&) { return menuAnswer; };
    peHooks().notice = nullptr;
    TLevelData entry;
    entry.numer = 4;
    entry.stageN = 3;
    entry.gameType = "PUZZLE-EXPRESS";
    entry.url = tree + "data/levels/puzzleExpress/pe-02.lvl";
    profile->gameType = "PUZZLE-EXPRESS";
    profile->name = "Anne";
    profile->id = profileIdOf("Anne");
    ASSERT_EQ(profile->setProperLevel(entry), 0);
    auto level = std::dynamic_pointer_cast<TPELevel>(profile->actLevel);
    ASSERT_TRUE(level);
    // The profile and the screen must hold the same object, or the moves made on the screen would
    // be absent from what save() writes.
    ASSERT_EQ(puzzleExpress.level, level);  // shared, never copied
    puzzleExpress.prepare();
    untilPlaying();
    // One block into the chest by the plan.
    std::vector<std::vector<int>> cover(size_t(level->rows), std::vector<int>(size_t(level->cols), 0));
    std::vector<bool> used(level->blocks.size(), false);
    std::vector<peplan::Placement> plan;
    ASSERT_TRUE(peplan::search(*level, cover, used, plan));
    const auto& p = plan[0];
    auto b = level->blocks[p.block];
    // Setting both angles gives a settled block at once, with no turning to wait for.
    b->dir = b->dDir = p.dir;
    carry(b);
    float px = 0, py = 0;
    b->bd->cellAt(p.r, p.c, 0, 0, p.dir, px, py);
    InjectMouseMove(level->at(p.br, p.bc)->x - px + b->adX, level->at(p.br, p.bc)->y - py + b->ady);
    frame();
    press();
    release();
    frames(8);
    ASSERT_EQ(b->onPlace, 1);
    menuAnswer = "MAIN-MENU";
    puzzleExpress.goMenu();
    runToEnd();
    ASSERT_EQ(profile->save(), 0);

    // Clearing and installing the screen again means that the level below can come only from the
    // saved file.
    resetPuzzleExpress();
    installPuzzleExpress();
    puzzleExpress.setup();
    auto back = profileWorld().loadLevel("PUZZLE-EXPRESS", profile->folder() + "/level.lvl", 0);
    auto resumed = std::dynamic_pointer_cast<TPELevel>(back);
    ASSERT_TRUE(resumed);
    // A new profile with the same id stands for the next run of the game; ContinueGame() hands its
    // level to the screen and returns the screen to open.
    auto again = std::make_shared<TProfile>();
    again->id = profile->id;
    again->gameType = "PUZZLE-EXPRESS";
    again->actLevel = resumed;
    EXPECT_EQ(again->ContinueGame(), "PUZZLE-EXPRESS");
    ASSERT_EQ(puzzleExpress.level, resumed);
    EXPECT_EQ(resumed->fieldCells(), level->fieldCells());
    int covered = 0;
    for (auto& row : resumed->tile)
        for (auto& t : row) covered += t->wskaznik ? 1 : 0;
    // Only this one block was placed, so the resumed field must have as many covered tiles as the
    // block has solid cells: a block of four cells must cover four tiles.
    int cells = 0;
    for (int r = 0; r < b->bd->rows; ++r)
        for (int c = 0; c < b->bd->cols; ++c) cells += b->bd->solid(r, c) ? 1 : 0;
    EXPECT_EQ(covered, cells);
    EXPECT_EQ(resumed->time, level->time);
}

// The notice is laid over the open chest: the object it describes, grown out of the chest,
// stays clear of the parchment at every step of its growth, and the text names it.
TEST_F(PEScreenTest, NoticeNamesItsObjectAndNeverCoversIt) {
    ASSERT_EQ(TPapirus::setup(), 0);
    PEFoundScreen.setup();
    const auto names = loadTxtFile(tree + "txt/#LANG#/puzzleTexts.txt");
    for (const char* name : {"pe-01", "pe-02", "pe-03", "pe-04"}) {
        SCOPED_TRACE(name);
        auto level = start(name);
        const auto& o = *level->PEObj;
        ASSERT_TRUE(o.img);
        const std::string itemName = readTxtData(names, o.nameN);
        ASSERT_FALSE(itemName.empty());
        EXPECT_NE(o.opis.find(itemName), std::string::npos) << o.opis;

        auto& n = PEFoundScreen;
        n.behind = &puzzleExpress;
        n.prepare(level->PEObj);
        for (int i = 0; i < 400 && n.pap.per < 1; ++i) {
            now += 17;
            n.frame();
        }
        ASSERT_FLOAT_EQ(n.pap.per, 1);
        const auto& p = n.pap;
        // A width of 1 means two middle pieces, hence width + 1 between the left and right edges.
        const float right = p.x + float(ImageWidth(TPapirus::lewoGora)) +
                            float(p.width + 1) * float(ImageWidth(TPapirus::srodekGora)) +
                            float(ImageWidth(TPapirus::prawoGora));
        const float bottom = p.bottomRollY() + float(ImageHeight(TPapirus::lewoDol));
        // Samples the growth in 21 steps along a quarter sine: s runs from 0 to 1 while the object
        // gains 0.4 in scale and 15 degrees of turn.
        for (int k = 0; k <= 20; ++k) {
            const float s = std::sin(float(k) / 20 * 1.5707964f);
            const float scale = o.scale + 0.4f * s, a = (o.rot + 15 * s) * 3.14159265f / 180;
            const float hw = 0.5f * scale * float(ImageWidth(o.img)), hh = 0.5f * scale * float(ImageHeight(o.img));
            // Half the width of the upright box around the turned picture. With half sizes 50 and
            // 30, a turn of 90 degrees gives 30 across and 50 down.
            const float ex = hw * std::abs(std::cos(a)) + hh * std::abs(std::sin(a));
            const float ey = hw * std::abs(std::sin(a)) + hh * std::abs(std::cos(a));
            const bool overlaps = o.x - ex < right && o.x + ex > p.x && o.y - ey < bottom && o.y + ey > p.y;
            EXPECT_FALSE(overlaps) << "growth " << s << ": object box " << o.x - ex << ", " << o.y - ey << " - "
                                   << o.x + ex << ", " << o.y + ey << "; parchment " << p.x << ", " << p.y
                                   << " - " << right << ", " << bottom;
            // Nor does it slip under the top panel.
            EXPECT_GE(o.y - ey, 48) << "growth " << s;
        }
        // The notice is one global object, so the parchment is rolled up by hand; otherwise the
        // next level would find it already open.
        n.pap.per = n.pap.dPer = 0;
    }
    TPapirus::reset();
}

TEST_F(PEScreenTest, NoticeShowsTheDescriptionAndRollsUpOnlyAfterTheTextFaded) {
    // Without an object the notice returns an empty result at once, with no setup needed.
    EXPECT_EQ(PEFoundScreen.mainLoop(nullptr), "");
    PEFoundScreen.setup();
    auto level = start("pe-01");
    frames(3);
    auto& n = PEFoundScreen;
    n.behind = &puzzleExpress;
    n.prepare(level->PEObj);
    int i = 0;
    for (; i < 400 && n.ta == 0; ++i) {
        now += 17;
        n.frame();
    }
    ASSERT_GT(n.ta, 0);
    EXPECT_FLOAT_EQ(n.pap.per, 1);  // the text comes once the parchment is open
    // The scroll at (200, 200), two middle pieces wide and up to five rows high.
    EXPECT_FLOAT_EQ(n.pap.x, 200);
    EXPECT_FLOAT_EQ(n.pap.y, 200);
    EXPECT_EQ(n.pap.width, 1);
    EXPECT_EQ(n.pap.height, 4);
    // A press while the text still fades in: it fades out first, then the roll-up.
    InjectMouseButton(1, true);
    now += 17;
    n.frame();
    InjectMouseButton(1, false);
    // The notice is closing, but the parchment keeps its own state until the text has gone.
    EXPECT_EQ(n.state, "HIDE");
    EXPECT_EQ(n.pap.state, "START");
    bool rolledAfterText = true;
    bool ended = false;
    for (i = 0; i < 600; ++i) {
        now += 17;
        const bool on = n.frame();
        // Looks at every frame of the closing: the parchment may not start rolling up while any
        // text is still visible.
        if (n.pap.state == "HIDE" && n.ta > 0) rolledAfterText = false;
        if (!on) {
            ended = true;
            break;
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(rolledAfterText);
    EXPECT_EQ(n.wynik, "");
}

}  // namespace

namespace {

TEST_F(PEScreenTest, SwitchedOnThePlayLogKeepsTheMoves) {
    installPuzzleExpress();  // the log's filler and the real log call
    peHooks().notice = nullptr;
    const auto old = std::filesystem::current_path();
    // The log is written as log.txt in the working directory, so the test works in its own folder.
    // The old directory must be restored before TearDown deletes that folder.
    std::filesystem::current_path(user);
    playLogOn = 1;
    profile->name = "ANNA";
    profile->gameType = "PUZZLE-EXPRESS";
    auto level = start("pe-01");
    untilPlaying();
    carry(level->blocks[0]);
    InjectMouseMove(880, 300);
    press();
    release();
    frames(8);
    ASSERT_FALSE(puzzleExpress.clickedBlock);
    puzzleExpress.WIN();
    saveLog();
    auto f = loadQCMFile((user / "log.txt").string());
    std::filesystem::current_path(old);
    resetPlayLog();
    EXPECT_EQ(f->getString("playLog::log1::gameType", 0), "PUZZLE-EXPRESS");
    // One pick, written as 2 because of the double count.
    EXPECT_EQ(f->getFloat("playLog::log1::ilosc_podniesionych_klockow", 0), 2);
    EXPECT_EQ(f->getFloat("playLog::log1::ilosc_odlozonych_klockow", 0), 1);
    EXPECT_EQ(f->getFloat("playLog::log1::ilosc_wlozonych_klockow", 0), 0);
    EXPECT_EQ(f->getFloat("playLog::log1::uzyto_skip", 0), 0);
    EXPECT_GT(f->getFloat("playLog::log1::czas", 0), 0);
}

}  // namespace

namespace {

// Gives the position of the first recorded draw whose name contains part. A lower position means
// drawn earlier, so underneath. When nothing matches it returns the number of draws, so callers
// compare with size() to tell found from absent.
size_t firstDraw(const std::string& part) {
    const auto& d = RecordedDraws();
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i].what.find(part) != std::string::npos) return i;
    return d.size();
}

TEST_F(PEScreenTest, OpeningChestDrawsTheObjectUnderTheFlyingLidWithTheFieldGone) {
    auto level = start("pe-01");
    untilPlaying();
    // Closed: the lid lies on the chest, in the title's gold like the chest itself.
    ClearRecordedDraws();
    puzzleExpress.draw();
    const size_t closed = firstDraw("chest-Cover.png");
    ASSERT_LT(closed, RecordedDraws().size());
    EXPECT_FLOAT_EQ(RecordedDraws()[closed].x, level->x);
    EXPECT_EQ(RecordedDraws()[closed].b, 113);
    EXPECT_EQ(firstDraw("compass.png"), RecordedDraws().size());
    puzzleExpress.WIN();
    for (int i = 0; i < 300 && puzzleExpress.state != "WIN-2"; ++i) frame();
    frames(60);
    // Clears what the frames may have recorded, so that the positions compared below come from a
    // single draw.
    ClearRecordedDraws();
    puzzleExpress.draw();
    const auto& d = RecordedDraws();
    const size_t object = firstDraw("compass.png"), lid = firstDraw("chest-Cover.png");
    ASSERT_LT(object, d.size());
    ASSERT_LT(lid, d.size());
    EXPECT_LT(object, lid);
    EXPECT_GT(d[lid].x, level->x);
    EXPECT_GT(d[lid].rotation, 0);
    EXPECT_LT(firstDraw("papier.png"), d.size());  // the rail stays
    for (const auto& c : d)
        if (c.what.find("tile") != std::string::npos) {
            // The field's tiles may still be drawn after the fade, but only fully transparent.
            EXPECT_FLOAT_EQ(c.alpha, 0) << c.what;
        }
}

// The developer's overlay, while the switch is on and D held: each covered cell marked in
// magenta after the blocks and again after the markers; nothing of it without the switch.
TEST_F(PEScreenTest, TheDevelopersOverlayMarksEachCoveredCellTwice) {
    auto level = start("pe-01");
    untilPlaying();
    ASSERT_FALSE(level->blocks.empty());
    int covered = 0;
    for (auto& row : level->tile)
        for (auto& t : row)
            if (t->wskaznik) ++covered;
    if (covered == 0) {
        // If no tile of the level is covered, one is given a block, since with a count of 0 the
        // check would pass with no overlay at all.
        level->tile[0][0]->wskaznik = level->blocks.front();
        covered = 1;
    }
    auto marks = [] {
        int n = 0;
        for (const auto& d : RecordedDraws())
            n += d.kind == DrawCall::Rect && d.r == 255 && d.g == 0 && d.b == 255;
        return n;
    };
    InjectKey('D', true);
    // The key has to go through a frame before the screen sees D as held.
    frame();
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        cheats = on;
        ClearRecordedDraws();
        puzzleExpress.draw();
        EXPECT_EQ(marks(), on ? 2 * covered : 0);
    }
    // cheats is a global that the fixture does not restore.
    cheats = 0;
    InjectKey('D', false);
}

// The stage title is written once, gold, tilted by a degree at y 12 and at the rail's
// opacity; the skip caption once at y 9 over the bar: no shadow under either.
TEST_F(PEScreenTest, TheTitleAndTheSkipCaptionAreWrittenWithoutShadows) {
    start("pe-01");
    puzzleExpress.levelTitle = "Coral Reef";
    // Looks at the title during the intro and again in play, so its opacity is checked both before
    // and after the rail has slid in.
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing);
        if (playing) untilPlaying();
        ClearRecordedDraws();
        puzzleExpress.draw();
        std::vector<DrawCall> texts;
        for (const auto& d : RecordedDraws())
            if (d.kind == DrawCall::Text) texts.push_back(d);
        // Exactly two texts, the title and the caption; a shadow would be a third one.
        ASSERT_EQ(texts.size(), 2u);
        const DrawCall& title = texts[0];
        EXPECT_EQ(title.what, "Coral Reef");
        EXPECT_FLOAT_EQ(title.y, 12);
        EXPECT_FLOAT_EQ(title.rotation, 1);
        EXPECT_EQ(std::vector<int>({title.r, title.g, title.b}), std::vector<int>({247, 222, 113}));
        // The title follows the rail's eased progress: lp 0 gives 0, 0.5 gives about 0.71 and 1
        // gives 1.
        EXPECT_FLOAT_EQ(title.alpha, std::sin(puzzleExpress.lp * 3.14159265f / 2));
        EXPECT_EQ(texts[1].what, puzzleExpress.txtSkip);
        EXPECT_FLOAT_EQ(texts[1].y, 9);
        EXPECT_FLOAT_EQ(texts[1].alpha, 1);
    }
}

}  // namespace
