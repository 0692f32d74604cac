// The nonogram level file: reading asset levels and levels in progress, writing them back
// exactly, and refusing or mending malformed files without a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/level.h"
#include "game/board/links.h"
#include "game/board/tiledata.h"
#include "game/level/levelfile.h"
#include "game/level/sets.h"
#include "gui/data/qcmfile.h"
#include "gui/globals.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Turns level text into boards and back, against small tile, cover and treasure sets that the
// fixture puts into the global lists. A load hands back a level or null and tells of trouble in
// two ways: the causes go into problems, and one message goes through the notify handler into
// notices. Landed treasures are made and described by a fake link, so the real effects are not
// needed. The sets and the link must be in place before a load, which SetUp() sees to.
template <class T>
std::shared_ptr<T> token() {
    // The pointer shares ownership of a plain int but is typed as T, so it is non-null, has an
    // address of its own while it lives, and frees the int at the end. No T exists there: the
    // token may be compared and passed on, but its members must not be touched.
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

// Stands in for the effects layer: landed treasures are opaque tokens with their saved form
// kept beside them; creature kinds 1 to 5 exist.
class FakeLevelLink : public TLevelFileLink {
public:
    // Keyed by the token's address, which does not keep the token alive. Look up a treasure here
    // only while a level or a local pointer still holds it.
    std::map<const TFlyingTresure*, TCollectedTresure> saved;
    std::map<int, std::shared_ptr<TLivingData>> kinds;

    FakeLevelLink() {
        for (int id = 1; id <= 5; ++id) kinds[id] = token<TLivingData>();
    }
    // The position data is copied from what the loader read, but the id is taken from the record,
    // so a saved id shows which record was really found.
    std::shared_ptr<TFlyingTresure> makeCollectedTresure(const std::shared_ptr<TTresureData>& rec,
                                                         const TCollectedTresure& at) override {
        auto t = token<TFlyingTresure>();
        saved[t.get()] = at;
        saved[t.get()].id = rec->id;
        return t;
    }
    bool describeCollectedTresure(const TFlyingTresure& t, TCollectedTresure& out) override {
        auto it = saved.find(&t);
        // An unknown treasure leaves out untouched, so a caller has to check the result before
        // using it.
        if (it == saved.end()) return false;
        out = it->second;
        return true;
    }
    std::shared_ptr<TLivingData> livingDataById(int id) override {
        // find() is used because operator[] would add an empty entry for an unknown id.
        auto it = kinds.find(id);
        return it == kinds.end() ? nullptr : it->second;
    }
};

// A 2 x 3 asset level: picture cells (0,1), (0,2), (1,0), (1,1).
const char* kSmallLevel = R"(level {
	type = 1
	data {
		dims = 2, 3
		size = 1
		mistakes = 3
		music = "sea-shanty"
	}

	tiles {
		row0 = 0, 2, 2
		row1 = 2, 1, 0
	}

	tilesHide {
		row0 = 1, 1, 2
		row1 = 1, 1, 1
	}

	tresures {
		row0 = 0, 3, 3
		row1 = 3, 3, 0
	}

}
)";

// The link and the notify handler both point back into this object, so they are hooked up in
// SetUp() and must be unhooked before the fixture goes away.
class LevelFileTest : public ::testing::Test {
protected:
    // One test calls this a second time halfway through to get its sets back, so the global lists
    // are reset before they are filled; otherwise the records would pile up.
    void SetUp() override {
        InitPlatform(true);
        resetGuiGlobals();
        resetBoardLinks();
        resetTileSets();
        setLevelFileLink(&link);
        notices.clear();
        SetNotifyHandler([this](const std::string& s) { notices.push_back(s); });
        // A fixed seed makes random treasures repeatable. The test of random treasures seeds with
        // the same number again to get the same draws.
        SeedRnd(1234);
        // Tile 0 is the empty cell, while 1 and 2 are picture cells. With covers 1 and 2 and
        // treasures 1 to 3, ids such as 7 and 9 in the tests below are unknown ones. Tile 0 has to
        // stay first, because one test removes it by its place.
        for (int id : {0, 1, 2}) {
            auto t = std::make_shared<TTileData>();
            t->id = id;
            t->frames = 1;
            tilesList.push_back(t);
        }
        for (int id : {1, 2}) {
            auto h = std::make_shared<TTileHideGFX>();
            h->id = id;
            h->hideFrames = 10;
            tilesHideList.push_back(h);
        }
        for (int id : {1, 2, 3}) {
            auto t = std::make_shared<TTresureData>();
            t->id = id;
            t->frames = 4;
            tresuresList.push_back(t);
        }
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. Removing the folder first clears what an earlier run with the same id may have
        // left.
        dir = std::filesystem::temp_directory_path() /
              ("zerkon_lvl_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        setLevelFileLink(nullptr);
        SetNotifyHandler(nullptr);
        resetTileSets();
        std::filesystem::remove_all(dir);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Binary mode keeps the bytes as given on every platform. The stream is a temporary, so the
    // file is closed, and complete, when the statement ends.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Clears problems so that they belong to this load alone. notices are left to add up, so a
    // test that loads several times and counts them has to clear them itself.
    std::shared_ptr<TLevel> fromText(const std::string& text, int random = 0) {
        problems.clear();
        return loadLevelFromText(text, "test.lvl", random, &problems);
    }
    // A level in progress: some cells resolved, time, score, hints and two treasures on the pile.
    std::shared_ptr<TLevel> levelInProgress() {
        auto lvl = fromText(kSmallLevel);
        lvl->czas = 41;
        lvl->score = 75;
        lvl->hintUsed = {1, 0, 0, 1};
        lvl->byloZwierzatko = 1;
        lvl->livingsCount = 2;
        lvl->addedMistakes = 1;
        lvl->backGroundUrl = "";
        // The two numbers are those of the saved state in the same order: this cell is written as
        // "0 1" and the next one as "1 0".
        lvl->at(0, 0)->setOdkrytyData(0, 1);
        lvl->at(0, 1)->setOdkrytyData(1, 0);
        // The opened cell has given up its treasure, so the first treasure row is written as 0, 0,
        // 3 where the asset text had 0, 3, 3.
        lvl->at(0, 1)->setTresure(nullptr);
        // One coordinate is not whole on purpose: 812.5 is written with six decimals, as
        // 812.500000, while whole ones such as 640 are written without any.
        TCollectedTresure a{2, {812.5f, 640, 400, 300, 812.5f, 640, 600, 300}};
        TCollectedTresure b{3, {800, 650, 410, 350, 800, 650, 620, 310}};
        lvl->flyingTresures.push_back(link.makeCollectedTresure(getTresureById(2), a));
        lvl->flyingTresures.push_back(link.makeCollectedTresure(getTresureById(3), b));
        return lvl;
    }

    FakeLevelLink link;
    std::vector<std::string> notices;
    std::vector<std::string> problems;
    std::filesystem::path dir;
};

TEST_F(LevelFileTest, LevelInProgressIsWrittenInTheFixedLayout) {
    auto lvl = levelInProgress();
    // Compared as one string, so the order of groups and keys, the tabs and the blank lines, down
    // to the one after the last brace, are all part of the format. A new key has to be added here
    // at its exact place.
    const std::string expected = R"(level {
	type = 1
	data {
		dims = 2, 3
		size = 1
		czas = 41
		score = 75
		tutorialLevel = 0
		byloZwierzatko = 1
		rozbitoZwierzatko = 0
		addedMistakes = 1
		mistakes = 3
		livingsCount = 2
		hint0 = 1
		hint1 = 0
		hint2 = 0
		hint3 = 1
		music = "sea-shanty"
	}

	background {
		gfx = ""
		banki = 0
	}

	tiles {
		row0 = 0, 2, 2
		row1 = 2, 1, 0
	}

	stateData {
		row0 = "0 1", "1 0", "0 0"
		row1 = "0 0", "0 0", "0 0"
	}

	tilesHide {
		row0 = 1, 1, 2
		row1 = 1, 1, 1
	}

	tresures {
		row0 = 0, 0, 3
		row1 = 3, 3, 0
	}

	collectedTresures {
		i = 2
		t1 = 2, 812.500000, 640, 400, 300, 812.500000, 640, 600, 300
		t2 = 3, 800, 650, 410, 350, 800, 650, 620, 310
	}

}

)";
    EXPECT_EQ(levelToText(*lvl), expected);
}

TEST_F(LevelFileTest, SavedLevelLoadsBackIdentically) {
    auto lvl = levelInProgress();
    // The path comes from the same helper the tests of the file's name use, so saving and loading
    // agree on the spelling.
    const std::string file = levelInProgressPath(dir.string());
    ASSERT_EQ(saveLevel(*lvl, file, 0), 0);
    auto back = loadLevel(file, 0, &problems);
    ASSERT_TRUE(back);
    // A file the writer has just made must load without a single report. The first cause is
    // printed if there is one.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(back->rows, 2);
    EXPECT_EQ(back->cols, 3);
    EXPECT_EQ(back->size, 1);
    EXPECT_EQ(back->czas, 41);
    EXPECT_EQ(back->score, 75);
    EXPECT_EQ(back->hintUsed, lvl->hintUsed);
    EXPECT_EQ(back->byloZwierzatko, 1);
    EXPECT_EQ(back->livingsCount, 2);
    EXPECT_EQ(back->addedMistakes, 1);
    EXPECT_EQ(back->maxMistakes, 3);
    EXPECT_EQ(back->musicId, "sea-shanty");
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
            const TTile* a = lvl->at(r, c);
            const TTile* b = back->at(r, c);
            // These are pointer comparisons: both levels refer to the records in the shared sets,
            // so equal ids give the very same object, and a copied record would fail here.
            EXPECT_EQ(b->td, a->td);
            EXPECT_EQ(b->tdHide, a->tdHide);
            EXPECT_EQ(b->tresure, a->tresure);
            EXPECT_EQ(b->odkryty, a->odkryty);
            EXPECT_EQ(b->broken, a->broken);
            EXPECT_EQ(b->state, a->state);
        }
    // The second write is the first one, byte for byte.
    EXPECT_EQ(levelToText(*back), levelToText(*lvl));
    ASSERT_EQ(back->flyingTresures.size(), 2u);
    // Exact comparison is right for this value, since 812.5 has an exact binary form and six
    // decimals are enough to write it in full.
    EXPECT_EQ(link.saved[back->flyingTresures.front().get()].pos[0], 812.5f);
    EXPECT_EQ(link.saved[back->flyingTresures.back().get()].id, 3);
}

TEST_F(LevelFileTest, ResetStateWritesEveryCellCoveredAndKeepsTheRest) {
    auto lvl = levelInProgress();
    // The 1 asks for a reset on writing. Cells (0,0) and (0,1), otherwise saved as "0 1" and "1
    // 0", come back as "0 0", while the time and the two collected treasures are kept.
    auto f = loadLevelFromText(levelToText(*lvl, 1), "reset", 0);
    ASSERT_TRUE(f);
    for (const auto& t : f->tile) EXPECT_EQ(t->getSaveStateData(), "0 0");
    EXPECT_EQ(f->czas, 41);
    EXPECT_EQ(f->flyingTresures.size(), 2u);
}

TEST_F(LevelFileTest, RandomTresuresIgnoreTheFileAndSkipEmptyCells) {
    // The 1 asks for drawn treasures in place of the ids in the file's tresures group.
    auto lvl = fromText(kSmallLevel, 1);
    ASSERT_TRUE(lvl);
    std::vector<int> drawn;
    for (const auto& t : lvl->tile) {
        if (!t->isPicture()) {
            EXPECT_FALSE(t->tresure);
            continue;
        }
        ASSERT_TRUE(t->tresure);
        drawn.push_back(t->tresure->id);
        EXPECT_GE(t->tresure->id, 1);
        EXPECT_LE(t->tresure->id, 3);
    }
    EXPECT_EQ(drawn.size(), 4u);
    // The same seed gives the same treasures: one draw per picture cell, row by row.
    SeedRnd(1234);
    auto again = fromText(kSmallLevel, 1);
    std::vector<int> redrawn;
    for (const auto& t : again->tile)
        if (t->tresure) redrawn.push_back(t->tresure->id);
    EXPECT_EQ(drawn, redrawn);
    // Without random treasures the file's ids count, 0 meaning none.
    auto fromFile = fromText(kSmallLevel, 0);
    EXPECT_EQ(fromFile->at(0, 1)->tresure->id, 3);
    EXPECT_FALSE(fromFile->at(0, 0)->tresure);
}

TEST_F(LevelFileTest, StandardValuesAndCellStates) {
    struct Case {
        const char* mistakes;  // the mistakes line, or "" for none
        int expected;
    } cases[] = {{"mistakes = 0\n", 1}, {"", 1}, {"mistakes = 3\n", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistakes);
        // Five cells in one row, each with its own saved state: opened, broken, a single number,
        // nothing, and both flags set.
        auto lvl = fromText(std::string("level {\n\tdata {\n\t\tdims = 1, 5\n\t\t") + c.mistakes +
                            "\t}\n\ttiles {\n\t\trow0 = 1, 1, 0, 1, 1\n\t}\n\ttilesHide {\n"
                            "\t\trow0 = 1, 1, 1, 1, 1\n\t}\n\tstateData {\n"
                            "\t\trow0 = \"1 0\", \"0 1\", \"1\", \"\", \"1 1\"\n\t}\n}\n");
        ASSERT_TRUE(lvl);
        EXPECT_EQ(lvl->maxMistakes, c.expected);
        EXPECT_EQ(lvl->at(0, 0)->state, "ODKRYTY");
        EXPECT_EQ(lvl->at(0, 1)->state, "ROZBITY");
        EXPECT_EQ(lvl->at(0, 2)->getSaveStateData(), "0 0");  // one piece: covered
        EXPECT_EQ(lvl->at(0, 3)->getSaveStateData(), "0 0");  // empty: covered
        // With both flags set, broken wins over opened.
        EXPECT_EQ(lvl->at(0, 4)->state, "ROZBITY");
    }
}

TEST_F(LevelFileTest, TutorialLevelComesBackSwitchedOffWithoutCreatures) {
    std::string text = kSmallLevel;
    // The text sought is 8 characters long and is put back with the new line after it, so the size
    // stays and tutorialLevel lands in the same data group.
    text.replace(text.find("size = 1"), 8, "size = 1\n\t\ttutorialLevel = 1");
    auto tut = fromText(text);
    ASSERT_TRUE(tut);
    EXPECT_EQ(tut->tutorialLevel, 1);
    EXPECT_TRUE(tut->Availablelivings.empty());
    for (const auto& t : tut->tile) EXPECT_EQ(t->turnoff, 1);

    auto normal = fromText(kSmallLevel);
    // The five kinds are those the fake link offers. The tutorial level above had the same link
    // and still got none.
    EXPECT_EQ(normal->Availablelivings.size(), 5u);
    for (const auto& t : normal->tile) EXPECT_EQ(t->turnoff, 0);
    // The clue lines are built from the picture.
    EXPECT_EQ(normal->numbersHList.size(), 2u);
    EXPECT_EQ(normal->numbersVList.size(), 3u);
}

// Malformed files: each reports the file and the key, and either mends the value or refuses
// the level; none crashes and none gives a level without cells.
TEST_F(LevelFileTest, MalformedFilesAreReportedAndMendedOrRefused) {
    // Sound pieces of a 2 x 2 level, of which a case replaces or adds one. head leaves the level
    // group open, so a text built from it must end with a closing brace.
    const std::string head = "level {\n\tdata {\n\t\tdims = 2, 2\n\t\tsize = 0\n\t}\n";
    const std::string hide = "\ttilesHide {\n\t\trow0 = 1, 1\n\t\trow1 = 1, 1\n\t}\n";
    const std::string tiles = "\ttiles {\n\t\trow0 = 1, 0\n\t\trow1 = 0, 1\n\t}\n";
    struct Case {
        const char* what;
        std::string text;
        // Passed on to the loader. The cases about collected treasures use 0; the others use 1,
        // for drawn treasures.
        int random;
        // Refusal is for texts that give no usable board size. Other faults are mended, and the
        // level still loads.
        bool refused;
        const char* mentions;  // a word the report must hold
    } cases[] = {
        {"empty text", "", 1, true, "cannot be played"},
        {"no cells", "level {\n\tdata {\n\t\tdims = 0, 0\n\t}\n}\n", 1, true, "its board has no cells"},
        {"negative size", "level {\n\tdata {\n\t\tdims = -3, 4\n\t}\n}\n", 1, true, "size reads -3 x 4"},
        {"unknown tile id", head + "\ttiles {\n\t\trow0 = 1, 9\n\t\trow1 = 0, 1\n\t}\n" + hide + "}\n", 1,
         false, "1 cell of its picture names a tile that data/tiles.dat does not hold"},
        {"unknown cover id", head + tiles + "\ttilesHide {\n\t\trow0 = 1, 7\n\t\trow1 = 1, 1\n\t}\n}\n",
         1, false, "1 cell names a cover that data/tilesHide.dat does not hold"},
        {"size class 7", "level {\n\tdata {\n\t\tdims = 2, 2\n\t\tsize = 7\n\t}\n" + tiles + hide + "}\n",
         1, false, "its tile size, 7, is not one of the five sizes"},
        {"size class -1", "level {\n\tdata {\n\t\tdims = 2, 2\n\t\tsize = -1\n\t}\n" + tiles + hide + "}\n",
         1, false, "its tile size, -1, is not one of the five sizes"},
        {"short tiles row", head + "\ttiles {\n\t\trow0 = 1\n\t\trow1 = 0, 1\n\t}\n" + hide + "}\n", 1,
         false, "its picture is missing or short in 1 row"},
        {"missing cover row", head + tiles + "\ttilesHide {\n\t\trow0 = 1, 1\n\t}\n}\n", 1, false,
         "its covers are missing or short in 1 row"},
        {"short collected treasure",
         head + tiles + hide + "\tcollectedTresures {\n\t\ti = 1\n\t\tt1 = 2, 10, 20\n\t}\n}\n", 0,
         false, "1 of its collected treasures is stored incompletely"},
        {"unknown collected treasure",
         head + tiles + hide +
             "\tcollectedTresures {\n\t\ti = 1\n\t\tt1 = 9, 1, 2, 3, 4, 5, 6, 7, 8\n\t}\n}\n",
         0, false, "1 of its collected treasures is of a kind that data/tresures.dat does not hold"},
        {"no picture cell", head + "\ttiles {\n\t\trow0 = 0, 0\n\t\trow1 = 0, 0\n\t}\n" + hide + "}\n", 1,
         false, "no picture cell"},
        {"more collected treasures than cells",
         head + tiles + hide + "\tcollectedTresures {\n\t\ti = 999999\n\t}\n}\n", 0, false,
         "its count of collected treasures, 999999, is not one of 0 to 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // fromText() clears problems but not notices, and the count below is for this case alone.
        notices.clear();
        auto lvl = fromText(c.text, c.random);
        EXPECT_EQ(!lvl, c.refused);
        ASSERT_FALSE(problems.empty());
        bool mentioned = false;
        // The expected words may stand in any of the causes, as one text can give more than one.
        for (const auto& p : problems) mentioned = mentioned || p.find(c.mentions) != std::string::npos;
        EXPECT_TRUE(mentioned) << problems.front();
        // One message for the whole file, naming it, in words and not the file's keys.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("test.lvl"), std::string::npos);
        EXPECT_EQ(notices[0].find("::"), std::string::npos) << notices[0];
        if (!lvl) continue;
        // The board must be full whatever was short in the file, because cells are reached by row
        // and column.
        EXPECT_EQ(lvl->rows * lvl->cols, int(lvl->tile.size()));
        EXPECT_GE(lvl->size, 0);
        EXPECT_LE(lvl->size, 4);
        for (const auto& t : lvl->tile) {
            // Unknown and missing ids must end up as real records, so that later code can use both
            // pointers without a check.
            EXPECT_TRUE(t->td);
            EXPECT_TRUE(t->tdHide);
        }
        // Still a puzzle (unless it has no picture at all): it cannot be won before a move.
        lvl->updateTiles();
        const bool anyPicture = std::any_of(lvl->tile.begin(), lvl->tile.end(),
                                            [](const auto& t) { return t->isPicture() != 0; });
        EXPECT_EQ(lvl->levelCompleted, anyPicture ? 0 : 1);
    }
}

TEST_F(LevelFileTest, TextThatWouldBreakTheSavedFileIsCleaned) {
    // Quotes, braces and "=" are structural to the data file even inside quotes: written as
    // they are, the level in progress could not be read back.
    auto lvl = levelInProgress();
    // The quote, both braces and the equals sign are dropped and the rest is kept, which gives
    // "seashanty".
    lvl->musicId = "sea\"shanty{=}";
    lvl->backGroundUrl = "gfx/\"back\".jpg";
    auto back = fromText(levelToText(*lvl));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->musicId, "seashanty");
    EXPECT_EQ(back->czas, 41);
    // Nor a stray UTF-8 continuation byte the cleaning would leave first: read back, it
    // would join the quote written before it, and the level would not read back the same.
    std::string strayText = kSmallLevel;
    // The 12 characters are the name with its two quotes. In the new text a quote and then the
    // byte 0x8a come before the word; once the quote is dropped the byte would stand first, so it
    // has to go as well.
    strayText.replace(strayText.find("\"sea-shanty\""), 12, "\"\"\x8a" "shanty\"");
    auto stray = fromText(strayText);
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->musicId, "shanty");
    const std::string once = levelToText(*stray);
    auto again = fromText(once);
    ASSERT_TRUE(again);
    // Writing, reading and writing again must settle at once: the second text equals the first.
    EXPECT_EQ(levelToText(*again), once);
    problems.clear();
    // A file that holds one is mended on reading, with a report.
    std::string text = kSmallLevel;
    // The inner quotes are dropped and the letters on either side joined, so the name reads "abc".
    text.replace(text.find("\"sea-shanty\""), 12, "\"a\"b\"c\"");
    auto odd = fromText(text);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->musicId, "abc");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("the name of its music holds quotes"), std::string::npos);
}

// A cause met in every row is one line of the report, saying in how many places.
TEST_F(LevelFileTest, ACauseMetInManyPlacesIsToldOnce) {
    // Each of the 40 rows has one unknown tile, the 9, and one cover where two are needed, so both
    // causes are met 40 times.
    std::string text = "level {\n\tdata {\n\t\tdims = 40, 2\n\t}\n\ttiles {\n";
    for (int r = 0; r < 40; ++r) text += "\t\trow" + std::to_string(r) + " = 1, 9\n";
    text += "\t}\n\ttilesHide {\n";
    for (int r = 0; r < 40; ++r) text += "\t\trow" + std::to_string(r) + " = 1\n";
    text += "\t}\n}\n";
    ASSERT_TRUE(fromText(text));
    // Two causes, two lines. The text also lacks a mistakes line and a tresures group, and neither
    // adds a report.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0],
              "40 cells of its picture name tiles that data/tiles.dat does not hold; they are drawn as ordinary "
              "picture cells");
    EXPECT_EQ(problems[1], "its covers are missing or short in 40 rows; those cells get the first cover");
    ASSERT_EQ(notices.size(), 1u);
}

// A saved level in progress is taken up only as its writer wrote it: one that would be
// played padded, cut or with treasures lost is named for what does not fit.
TEST_F(LevelFileTest, ASavedLevelIsCheckedAgainstItsWriter) {
    const std::string saved = levelToText(*levelInProgress());
    // Replaces the first match in the saved text. The check on the position matters: if the format
    // changed and the words were no longer found, a case would go on to test an undamaged text.
    auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = saved;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // A case changes one thing in a sound save. The treasure cut short, for example, keeps its id
    // and two coordinates out of eight, so it no longer counts towards i = 2.
    const struct {
        const char* what;
        std::string text;
        const char* cause;  // "" when it reads as written
    } cases[] = {
        {"as written", saved, ""},
        {"huge", changed("dims = 2, 3", "dims = 100000, 100000"), "its size, 100000 x 100000 cells, is not the size"},
        {"larger", changed("dims = 2, 3", "dims = 60, 60"), "its size, 60 x 60 cells, is not the size of the board"},
        {"smaller", changed("dims = 2, 3", "dims = 1, 3"), "its size, 1 x 3 cells, is not the size of the board"},
        {"no size", changed("dims = 2, 3", "dims = 2"), "its size is not saved in it"},
        {"a fraction", changed("dims = 2, 3", "dims = 2.5, 3"), "is not the size of any board"},
        {"a short state row", changed("row1 = \"0 0\", \"0 0\", \"0 0\"", "row1 = \"0 0\", \"0 0\""),
         "is not the size of the board saved in it"},
        {"a state that is not two numbers", changed("\"0 1\"", "\"01\""), "the state of a cell"},
        {"a tile size of 9", changed("size = 1", "size = 9"), "its tile size is not one of the five"},
        {"more collected treasures", changed("i = 2", "i = 3"), "its count of collected treasures"},
        {"a collected treasure cut short", changed(", 400, 300, 812.500000, 640, 600, 300", ""),
         "its count of collected treasures"},
        {"cut short", saved.substr(0, saved.size() / 2), "it is cut short or is not a saved level at all"},
        {"empty", "", "it is cut short or is not a saved level at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The check works on the parsed file and not on a built level, so a size such as 100000 x
        // 100000, ten thousand million cells, can be turned down before a board is made.
        auto f = parseQCMText(c.text);
        const std::string damage = levelSaveDamage(*f);
        // The sound save needs an exact comparison, since searching for an empty string succeeds
        // in any text.
        if (*c.cause == '\0') {
            EXPECT_EQ(damage, "");
            continue;
        }
        EXPECT_NE(damage.find(c.cause), std::string::npos) << damage;
    }
}

TEST_F(LevelFileTest, UnknownPictureIdKeepsTheCellInThePicture) {
    auto lvl = fromText("level {\n\tdata {\n\t\tdims = 1, 2\n\t}\n\ttiles {\n\t\trow0 = 9, 0\n\t}\n"
                        "\ttilesHide {\n\t\trow0 = 1, 1\n\t}\n}\n");
    ASSERT_TRUE(lvl);
    // The unknown 9 becomes tile 1 and not tile 0. As an empty cell it would change the clues and
    // the solution.
    EXPECT_EQ(lvl->at(0, 0)->td->id, 1);
    EXPECT_EQ(lvl->at(0, 1)->td->id, 0);
}

TEST_F(LevelFileTest, NoTresureRecordsLeavePictureCellsEmptyHanded) {
    tresuresList.clear();
    auto lvl = fromText(kSmallLevel, 1);
    ASSERT_TRUE(lvl);
    for (const auto& t : lvl->tile) EXPECT_FALSE(t->tresure);
    // One report for the whole level, although four picture cells go without a treasure.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("tresures"), std::string::npos);
}

TEST_F(LevelFileTest, EmptySetsRefuseTheLevel) {
    tilesHideList.clear();
    EXPECT_FALSE(fromText(kSmallLevel));
    // Fills the sets again, so that the second refusal is due to the missing tile 0 and not to the
    // covers cleared above.
    SetUp();
    tilesList.erase(tilesList.begin());  // no empty-cell record
    EXPECT_FALSE(fromText(kSmallLevel));
}

TEST_F(LevelFileTest, MissingFileIsRefusedWithAReport) {
    // A missing file ends like an unreadable one: null, a cause in problems and a single message
    // that names the file.
    EXPECT_FALSE(loadLevel(path("nowhere.lvl"), 1, &problems));
    EXPECT_FALSE(problems.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("nowhere.lvl"), std::string::npos);
}

TEST_F(LevelFileTest, SavingIntoAMissingFolderReportsAndGoesOn) {
    auto lvl = levelInProgress();
    // The folders in between do not exist. The save must return -1 and leave nothing at the
    // target.
    const std::string target = path("no/such/folder/level.lvl");
    EXPECT_EQ(saveLevel(*lvl, target, 0), -1);
    EXPECT_FALSE(std::filesystem::exists(target));
    // A good folder still works afterwards.
    EXPECT_EQ(saveLevel(*lvl, path("level.lvl"), 0), 0);
}

TEST_F(LevelFileTest, LevelInProgressHasOneSpellingAndIsFoundWhateverItsCase) {
    auto lvl = levelInProgress();
    // The folder may come with or without a closing slash, and the result has a single one either
    // way.
    EXPECT_EQ(levelInProgressPath("/p/Profiles/1-"), "/p/Profiles/1-/level.lvl");
    EXPECT_EQ(levelInProgressPath("/p/Profiles/1-/"), "/p/Profiles/1-/level.lvl");
    // A file left by an older version as "Level.lvl" is read, and overwritten in place.
    write("Level.lvl", levelToText(*lvl));
    // Asks for "level.lvl" while the folder holds "Level.lvl". Where file names are
    // case-sensitive, opening the path as given would miss it.
    auto back = loadLevel(levelInProgressPath(dir.string()), 0, &problems);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->czas, 41);
    back->czas = 99;
    ASSERT_EQ(saveLevel(*back, levelInProgressPath(dir.string())), 0);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    // One file means that the save went into "Level.lvl". A second one beside it would leave two
    // saves, and it would be unclear which to load.
    EXPECT_EQ(files, 1);
    // Reading the new time back shows that the old content was replaced and not merely left in
    // place.
    EXPECT_EQ(loadLevel(levelInProgressPath(dir.string()), 0)->czas, 99);
}

}  // namespace
