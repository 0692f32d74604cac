// The check at the end of loading of the files the road from the main menu to a level
// cannot do without: each damaged one is named, and the player is told in one message.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/test_profile_support.h"
#include "screens/menu/main_menu.h"
#include "screens/menu/menu_overlays.h"
#include "screens/play/main_game.h"
#include "screens/stage/stage_screen.h"
#include "wiring/road_check.h"

namespace {

class RoadCheckTest : public ProfileTest {
protected:
    // The screens' layouts from the shipped tree, the data files from a copy of it in the
    // scratch folder, which becomes bDir.
    void layTree() {
        bDir = shipped;
        lang = "en";
        mainMenu.setup();
        pickFlow.setup();
        stageScreen.setup();
        mainGame.Gui = loadGui(bDir + "gfx/gui/mainGame/game.gui");
        bDir = dir + "/tree/";
        std::filesystem::create_directories(bDir + "txt/en");
        for (const char* f : {"data/flow_casual.dat", "data/flow_hard.dat", "data/mapStages.dat", "data/tilesHide.dat"})
            write("/tree/" + std::string(f), *files::loadText(shipped + f));
    }
    void TearDown() override {
        mainGame.Gui = nullptr;
        ProfileTest::TearDown();
    }
    const std::string shipped = std::string(ZERKON_BINARY_DIR) + "/assets/";
};

TEST_F(RoadCheckTest, ADamagedRoadAssetIsNamedAtLoading) {
    const std::string board = "gfx/gui/mainGame/game.gui";
    layTree();
    ASSERT_EQ(roadAssetProblems(), std::vector<std::string>{});
    const struct {
        const char* named;
        std::function<void()> damage, mend;
    } damages[] = {
        {"data/flow_casual.dat", [&] { write("/tree/data/flow_casual.dat", "flow {\n\ti = 3\n"); }, nullptr},
        {"data/flow_hard.dat", [&] { files::deleteFile(bDir + "data/flow_hard.dat"); }, nullptr},
        {"data/mapStages.dat", [&] { write("/tree/data/mapStages.dat", "mapStages {\n}\n"); }, nullptr},
        {"data/tilesHide.dat", [&] { write("/tree/data/tilesHide.dat", "tiles {\n\ti = 1\n}\n"); }, nullptr},
        {"txt/lang.txt", [&] { lang = "xx"; }, [&] { lang = "en"; }},
        {"pickFlow/en/pickFlow.gui", [&] { pickFlow.Gui = nullptr; }, [&] { pickFlow.setup(); }},
        // Random bytes read as a layout without a single button: the board would be a dead end.
        {"mainGame/en/game.gui",
         [&] {
             std::string noise;
             uint32_t x = 12345;
             for (int i = 0; i < 4096; ++i) noise += char((x = x * 1103515245u + 12345u) >> 24);
             files::createDir(bDir + "gfx/gui/mainGame/en");
             ASSERT_TRUE(files::saveBytes(noise, bDir + "gfx/gui/mainGame/en/game.gui"));
             mainGame.Gui = loadGui(bDir + board);
         },
         [&] { mainGame.Gui = loadGui(bDir + board); }},
        // A layout gone is told as missing, not as one without its buttons.
        {"mainGame/en/game.gui is missing or damaged",
         [&] {
             files::deleteFile(bDir + "gfx/gui/mainGame/en/game.gui");
             mainGame.Gui = loadGui(bDir + board);
         },
         [&] { mainGame.Gui = loadGui(bDir + board); }},
    };
    for (const auto& d : damages) {
        const std::string before = dir + "/before";
        std::filesystem::remove_all(before);
        std::filesystem::copy(bDir, before, std::filesystem::copy_options::recursive);
        d.damage();
        const auto problems = roadAssetProblems();
        ASSERT_EQ(problems.size(), 1u) << d.named;
        EXPECT_NE(problems[0].find(d.named), std::string::npos) << problems[0];
        notices.clear();
        checkRoadAssets();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(problems[0]), std::string::npos);
        if (d.mend) {
            bDir = shipped;
            d.mend();
        }
        bDir = dir + "/tree/";
        std::filesystem::remove_all(bDir);
        std::filesystem::copy(before, bDir, std::filesystem::copy_options::recursive);
    }
    resetMainMenu();
    resetMenuOverlays();
    resetStageScreen();
    mainGame.Gui = nullptr;
}

// A count that is no number, or larger than the records beside it, is read as far as the
// records go: the whole road plays, so the file is not called damaged. A count that gives
// nothing is, with what the player loses.
TEST_F(RoadCheckTest, AFileIsCalledDamagedOnlyWhereSomethingOfItIsLost) {
    layTree();
    const struct {
        const char* file;
        const char* lost;
    } assets[] = {{"data/flow_casual.dat", "the casual voyage cannot be played"},
                  {"data/flow_hard.dat", "the hard voyage cannot be played"},
                  {"data/mapStages.dat", "the sea map has no stages to sail to"},
                  {"data/tilesHide.dat", "no board can be played, as its cells have no covers"}};
    for (const auto& f : assets) {
        const std::string text = *files::loadText(shipped + f.file);
        const size_t at = text.find("\ti = ");
        ASSERT_NE(at, std::string::npos) << f.file;
        const size_t end = text.find('\n', at);
        for (const char* count : {"nan", "1e30", "100000000", "0", "-4"}) {
            SCOPED_TRACE(std::string(f.file) + ", i = " + count);
            write("/tree/" + std::string(f.file), text.substr(0, at) + "\ti = " + count + text.substr(end));
            const auto problems = roadAssetProblems();
            if (std::string(count) != "0" && std::string(count) != "-4") {
                EXPECT_EQ(problems, std::vector<std::string>{});
                continue;
            }
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0], bDir + f.file + " is damaged (it lists nothing), so " + f.lost);
        }
        write("/tree/" + std::string(f.file), text);
    }
    resetMainMenu();
    resetMenuOverlays();
    resetStageScreen();
    mainGame.Gui = nullptr;
}

}  // namespace
