// A player's level in progress whose file still carries the mark of its save, but no longer
// reads as the game wrote it (a board of 100000 x 100000 or 60 x 60 cells, a file cut short
// or overwritten): it was once played padded with empty cells or cut. Now its level starts
// again, with one message that says so, and the damaged file is kept beside itself.
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <regex>

#include <unistd.h>

#include "app/folders.h"
#include "app/profile/profile_file.h"
#include "minigames/lay_puzzle/lp_shapes.h"
#include "minigames/puzzle_express/pe_shapes.h"
#include "screens/lay_puzzle/lay_puzzle.h"
#include "screens/puzzle_express/puzzle_express.h"
#include "shipped_play_fixture.h"

namespace {

namespace fs = std::filesystem;

class SavedBoards : public playtest::ShippedPlayTest {
protected:
    void SetUp() override {
        ShippedPlayTest::SetUp();
        if (IsSkipped()) return;
        user = fs::temp_directory_path() / ("zerkon_saved_boards_" + std::to_string(::getpid()));
        fs::remove_all(user);
        fs::create_directories(user / "Profiles");
        myDocsFolder = user.string();
        installPuzzleExpress();
        installLayPuzzle();
        setupPETiles();
        setupPEBlocks();
        loadLayBlocksData();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        resetPuzzleExpress();
        resetLayPuzzle();
        peTilesList.clear();
        blocksList.clear();
        layBlocksList.clear();
        fs::remove_all(user);
        ShippedPlayTest::TearDown();
    }
    static std::string text(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path user;
};

TEST_F(SavedBoards, ABoardThatDoesNotReadAsSavedStartsItsLevelAgain) {
    const struct {
        const char* type;
        const char* url;
    } games[] = {
        {"MAIN-GAME", "data/levels/casual/002.lvl"},
        {"PUZZLE-EXPRESS", "data/levels/puzzleExpress/pe-02.lvl"},
        {"LAY-PUZZLE", "data/levels/layPuzzle/lp-02.lvl"},
    };
    // (what, the board's text made from the saved one, what the message says of it; "" when
    // the board is continued)
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        const char* said;
    } damages[] = {
        {"as saved", [](const std::string& t) { return t; }, ""},
        {"100000 x 100000 cells",
         [](const std::string& t) { return std::regex_replace(t, std::regex("dims = [^\n]*"), "dims = 100000, 100000",
                                                              std::regex_constants::format_first_only); },
         "100000 x 100000 cells, is not the size of any board"},
        {"60 x 60 cells",
         [](const std::string& t) { return std::regex_replace(t, std::regex("dims = [^\n]*"), "dims = 60, 60",
                                                              std::regex_constants::format_first_only); },
         "60 x 60 cells, is not the size of the board saved in it"},
        {"cut short", [](const std::string& t) { return t.substr(0, t.size() / 2); },
         "it is cut short or is not a saved level at all"},
        {"overwritten", [](const std::string& t) { return std::string(t.size(), '\x7f'); },
         "it is cut short or is not a saved level at all"},
    };
    for (const auto& g : games) {
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(g.type) + ", " + d.what);
            fs::remove_all(user / "Profiles");
            fs::create_directories(user / "Profiles");
            auto ann = std::make_shared<TProfile>();
            ann->name = "ANN";
            ann->flowType = "CASUAL";
            ann->gameType = g.type;
            ann->flowSequence = 5;
            ann->actLevel = profileWorld().loadLevel(g.type, bDir + g.url, 1);
            ASSERT_TRUE(ann->actLevel && ann->actLevel->playable());
            ASSERT_EQ(ann->save(), 0);
            const fs::path dir = ann->folder();
            const fs::path board = dir / "level.lvl";
            // The damage keeps the mark: the profile names the board as it now is.
            const std::string saved = text(board);
            std::ofstream(board, std::ios::binary) << d.damage(saved);
            const std::string player = text(dir / "profile.dat");
            const std::regex mark("mark = \"[^\"]*\"");
            ASSERT_TRUE(std::regex_search(player, mark));
            std::ofstream(dir / "profile.dat", std::ios::binary)
                << std::regex_replace(player, mark, "mark = \"" + levelFileMark(board.string()) + "\"");

            notices.clear();
            std::string why;
            auto back = loadProfile((dir / "profile.dat").string(), &why);
            ASSERT_TRUE(back) << why;
            if (*d.said == '\0') {
                EXPECT_TRUE(notices.empty()) << notices.front();
                ASSERT_TRUE(back->actLevel);
                EXPECT_TRUE(back->actLevel->playable());
                EXPECT_EQ(back->ContinueGame(), g.type);
                continue;
            }
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].rfind("The level in progress of ANN cannot be continued: the file \"" +
                                           board.string() + "\" is damaged (",
                                       0),
                      0u)
                << notices[0];
            EXPECT_NE(notices[0].find(d.said), std::string::npos) << notices[0];
            EXPECT_NE(notices[0].find("The level starts again."), std::string::npos) << notices[0];
            EXPECT_FALSE(back->actLevel);
            EXPECT_EQ(back->ContinueGame(), "RESTART-LEVEL");
            // The damaged board is kept for whoever wants to look at it.
            EXPECT_EQ(text(board.string() + ".corrupt"), d.damage(saved));
        }
    }
}

}  // namespace
