// The tile, cover and treasure sets read from the asset tree: record numbering, strip
// cutting, lookups, the draw rules, and bad data that must not stop the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/board/tile.h"
#include "game/board/tiledata.h"
#include "game/level/sets.h"
#include "gui/globals.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Each test gets its own small asset tree in the temp directory, writes the .dat text it needs
// there, calls the loaders and checks the global lists they fill. Messages to the player are
// caught in notices instead of being shown. Those lists, bDir and the graphics state are shared by
// the whole process, which is why they are reset around every test.
class SetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitPlatform(true);
        ASSERT_TRUE(Graphics(1024, 768));
        ResetGraphicsState();
        resetTileSets();
        notices.clear();
        SetNotifyHandler([this](const std::string& s) { notices.push_back(s); });
        // Process id and test name keep test programs running side by side out of each other's
        // files; remove_all clears what an interrupted run with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("zerkon_sets_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "gfx/tiles");
        // The trailing slash is needed because paths are formed by plain joining, as in bDir +
        // "gfx/gone0.png".
        bDir = dir.string() + "/";
        for (int p : {50, 36, 30, 24, 20})
            png("gfx/tiles/over-size-" + std::to_string(p) + ".png", p, p);
        // The sizes are chosen for the cutting checks: 202 / 4 leaves a remainder of 2, 500 / 10
        // gives cells of 50 and 90 / 3 cells of 30.
        png("gfx/cell.png", 50, 50);
        png("gfx/strip4.png", 202, 40);
        png("gfx/strip10.png", 500, 50);
        png("gfx/strip3.png", 90, 30);
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture is destroyed.
        SetNotifyHandler(nullptr);
        resetTileSets();
        resetGuiGlobals();
        ResetGraphicsState();
        std::filesystem::remove_all(dir);
    }

    // The side lengths are all that matter to the tests, so every pixel has the same value. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void png(const std::string& rel, int w, int h) {
        Pixmap pm;
        pm.width = w;
        pm.height = h;
        pm.pixels.assign(size_t(w) * size_t(h), 0xFF336699u);
        ASSERT_TRUE(SavePixmapPNG(pm, (dir / rel).string()));
    }
    // Replaces any earlier file of that name. The temporary stream closes at the end of the
    // statement, so the text is on disk before a loader runs.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    // A record with the same image in all five size slots.
    static std::string five(const std::string& key, const std::string& img) {
        // Size slots are numbered 0 to 4 at the end of the key: five("img", x) writes img0 to
        // img4.
        std::string out;
        for (int s = 0; s < 5; ++s) out += "\t\t" + key + std::to_string(s) + " = \"" + img + "\"\n";
        return out;
    }
    // The record number k and the id are separate: tileRecord(2, 5, ...) writes tile2 with id 5.
    // One frame count and one image serve both the whole and the broken pictures.
    static std::string tileRecord(int k, int id, int frames, const std::string& img) {
        return "\ttile" + std::to_string(k) + " {\n\t\tid = " + std::to_string(id) +
               "\n\t\tframes = " + std::to_string(frames) + "\n\t\tframesBroken = " +
               std::to_string(frames) + "\n" + five("img", img) + five("imgB", img) + "\t}\n";
    }

    std::vector<std::string> notices;
    std::filesystem::path dir;
};

// With i = 3 the tiles give four records, tile0 to tile3, while i = 3 treasures give three and i =
// 2 covers give two. Covers and treasures therefore sit one index below their record number: th2
// is tilesHideList[1].
TEST_F(SetsTest, RecordsAreNumberedAsEachFileCountsThem) {
    // tiles counts from 0 to i, covers and treasures from 1 to i.
    write("data/tiles.dat", "tiles {\n\ti = 3\n" + tileRecord(0, 0, 1, "gfx/cell.png") +
                                tileRecord(1, 1, 1, "gfx/cell.png") + tileRecord(2, 5, 1, "gfx/cell.png") +
                                tileRecord(3, 6, 1, "gfx/cell.png") + "}\n");
    std::string hide = "tilesHide {\n\ti = 2\n";
    std::string tres = "tresures {\n\ti = 3\n";
    for (int k = 1; k <= 3; ++k) {
        // The loop is shared with the treasures, so covers stop at 2 to agree with their own i.
        if (k <= 2)
            hide += "\tth" + std::to_string(k) + " {\n\t\tid = " + std::to_string(k) +
                    "\n\t\tFrames = 10\n" + five("Img", "gfx/strip10.png") + "\t}\n";
        tres += "\tt" + std::to_string(k) + " {\n\t\tid = " + std::to_string(k) +
                "\n\t\tframes = 3\n" + five("normal", "gfx/cell.png") + five("img", "gfx/strip3.png") +
                "\t}\n";
    }
    write("data/tilesHide.dat", hide + "}\n");
    write("data/tresures.dat", tres + "}\n");
    // loadTilesHide is not called here, yet the cover list is checked below, so the covers have to
    // arrive through these two calls.
    loadTiles();
    loadTresures();
    ASSERT_EQ(tilesList.size(), 4u);
    EXPECT_EQ(tilesList[2]->id, 5);
    EXPECT_EQ(tilesList[3]->id, 6);
    ASSERT_EQ(tilesHideList.size(), 2u);
    EXPECT_EQ(tilesHideList[1]->hideFrames, 10.0f);
    EXPECT_EQ(ImageFrames(tilesHideList[1]->hideImg[4]), 10);
    EXPECT_EQ(ImageWidth(tilesHideList[1]->hideImg[4]), 50);
    ASSERT_EQ(tresuresList.size(), 3u);
    EXPECT_EQ(tresuresList[2]->frames, 3);
    EXPECT_EQ(ImageWidth(tresuresList[2]->img[0]), 30);
    EXPECT_EQ(ImageWidth(tresuresList[2]->normalImg[0]), 50);
    // Lookups go by id, not by position: id 6 is at index 3, and 4 finds nothing although there
    // are four records.
    EXPECT_EQ(getTileDataById(6), tilesList[3]);
    EXPECT_EQ(GetTileDataHideById(2), tilesHideList[1]);
    EXPECT_EQ(getTresureById(3), tresuresList[2]);
    EXPECT_FALSE(getTileDataById(4));
    EXPECT_FALSE(getTresureById(0));
    // The streamed front() is evaluated only when the expectation fails, which means the list is
    // not empty.
    EXPECT_TRUE(notices.empty()) << notices.front();
}

// Counting from 0 to 0 still visits one tile record, while counting from 1 to 0 visits no cover or
// treasure.
TEST_F(SetsTest, CountZeroGivesOneTileRecordAndNoOthers) {
    write("data/tiles.dat", "tiles {\n\ti = 0\n" + tileRecord(0, 0, 1, "gfx/cell.png") + "}\n");
    write("data/tilesHide.dat", "tilesHide {\n\ti = 0\n}\n");
    write("data/tresures.dat", "tresures {\n\ti = 0\n}\n");
    loadTiles();
    loadTresures();
    EXPECT_EQ(tilesList.size(), 1u);
    EXPECT_TRUE(tilesHideList.empty());
    EXPECT_TRUE(tresuresList.empty());
}

// The keys are in capitals here, so the test also requires key lookup to ignore case.
TEST_F(SetsTest, StripsAreCutIntoEqualCentredCells) {
    // 202 pixels in 4 cells: 50-pixel cells (the remainder dropped), handle at the centre.
    write("data/tiles.dat", "TILES {\n\tI = 1\n" + tileRecord(0, 0, 1, "gfx/cell.png") +
                                "\tTILE1 {\n\t\tID = 1\n\t\tFRAMES = 4\n\t\tFRAMESBROKEN = 4\n" +
                                five("IMG", "gfx/strip4.png") + five("IMGB", "gfx/strip4.png") +
                                "\t}\n}\n");
    loadTiles();
    ASSERT_EQ(tilesList.size(), 2u);
    const auto& rec = *tilesList[1];
    EXPECT_EQ(rec.frames, 4);
    EXPECT_EQ(rec.brokeFrames, 4);
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(ImageWidth(rec.gfx[size_t(s)]), 50);
        EXPECT_EQ(ImageHeight(rec.gfx[size_t(s)]), 40);
        EXPECT_EQ(ImageFrames(rec.gfx[size_t(s)]), 4);
        EXPECT_EQ(ImageFrames(rec.broke[size_t(s)]), 4);
        float hx = 0, hy = 0;
        GetImageHandle(rec.gfx[size_t(s)], hx, hy);
        // Half of a cut cell, 50 / 2 and 40 / 2, not half of the 202-pixel strip.
        EXPECT_EQ(hx, 25.0f);
        EXPECT_EQ(hy, 20.0f);
    }
    // Single images of a one-frame record are centred too.
    float hx = 0, hy = 0;
    GetImageHandle(tilesList[0]->gfx[0], hx, hy);
    EXPECT_EQ(hx, 25.0f);
}

// The width is divided before the count loses its fraction; cutting by the stored count of 2 would
// give 45-pixel cells instead of 36.
TEST_F(SetsTest, TresureStripsAreCutByTheFrameCountAsWritten) {
    // A fractional count still divides the width exactly as written: 90 / 2.5 = 36 px.
    write("data/tresures.dat", "tresures {\n\ti = 1\n\tt1 {\n\t\tid = 1\n\t\tframes = 2.5\n" +
                                   five("normal", "gfx/cell.png") + five("img", "gfx/strip3.png") +
                                   "\t}\n}\n");
    loadTresures();
    ASSERT_EQ(tresuresList.size(), 1u);
    EXPECT_EQ(tresuresList[0]->frames, 2);
    EXPECT_EQ(ImageWidth(tresuresList[0]->img[0]), 36);
    EXPECT_EQ(ImageFrames(tresuresList[0]->img[0]), 2);
}

// Records 1 and 2 share id 1 and differ in frame count, 1 against 4, which shows which one the
// lookup returned. The later duplicate stays in the list.
TEST_F(SetsTest, FirstRecordOfAnIdWins) {
    write("data/tiles.dat", "tiles {\n\ti = 2\n" + tileRecord(0, 0, 1, "gfx/cell.png") +
                                tileRecord(1, 1, 1, "gfx/cell.png") + tileRecord(2, 1, 4, "gfx/strip4.png") +
                                "}\n");
    loadTiles();
    ASSERT_EQ(tilesList.size(), 3u);
    EXPECT_EQ(getTileDataById(1), tilesList[1]);
    EXPECT_EQ(getTileDataById(1)->frames, 1);
}

// Three kinds of bad count are covered: 0 for a tile, no key for the cover and -2 for the
// treasure.
TEST_F(SetsTest, BadFrameCountsAndMissingImagesAreReportedNotFatal) {
    // frames 0 and a missing frame count read as 1; a missing image leaves its slot empty.
    write("data/tiles.dat", "tiles {\n\ti = 1\n" + tileRecord(0, 0, 0, "gfx/cell.png") +
                                tileRecord(1, 1, 1, "gfx/nothing.png") + "}\n");
    write("data/tilesHide.dat", "tilesHide {\n\ti = 1\n\tth1 {\n\t\tid = 1\n" +
                                    five("Img", "gfx/strip10.png") + "\t}\n}\n");
    write("data/tresures.dat", "tresures {\n\ti = 1\n\tt1 {\n\t\tid = 1\n\t\tframes = -2\n" +
                                   five("normal", "gfx/cell.png") + five("img", "gfx/strip3.png") +
                                   "\t}\n}\n");
    loadTiles();
    loadTresures();
    ASSERT_EQ(tilesList.size(), 2u);
    EXPECT_EQ(tilesList[0]->frames, 1);
    EXPECT_TRUE(tilesList[0]->gfx[0]);
    EXPECT_FALSE(tilesList[1]->gfx[0]);
    ASSERT_EQ(tilesHideList.size(), 1u);
    EXPECT_EQ(tilesHideList[0]->hideFrames, 1.0f);
    // With the count taken as 1 the strip is not divided, so the picture keeps its full 500
    // pixels.
    EXPECT_EQ(ImageWidth(tilesHideList[0]->hideImg[0]), 500);
    ASSERT_EQ(tresuresList.size(), 1u);
    EXPECT_EQ(tresuresList[0]->frames, 1);
    bool frames = false, missing = false;
    // Several sets are damaged at once, so the two texts are looked for across all messages,
    // without relying on their number or order.
    for (const auto& n : notices) {
        frames = frames || (n.find("data/tiles.dat") != std::string::npos &&
                            n.find("1 of its tiles has no frame count of at least 1") != std::string::npos);
        missing = missing || n.find("gfx/nothing.png") != std::string::npos;
    }
    EXPECT_TRUE(frames);
    EXPECT_TRUE(missing);
    // Drawing an empty slot is harmless.
    ClearRecordedDraws();
    tilesList[1]->draw(10, 10, 0, 0);
}

// A damaged set is told in one message naming it: a plain line a cause, saying what the
// game does, with how many records or pictures it touched; never the file's keys, never a
// line a picture.
TEST_F(SetsTest, ADamagedSetIsToldInOneLineACause) {
    // Joins the text of records from to to, both ends included, so a caller can follow either
    // numbering: 0 to 3 for tiles, 1 to 40 for covers.
    auto records = [](int from, int to, const std::function<std::string(int)>& one) {
        std::string out;
        for (int k = from; k <= to; ++k) out += one(k);
        return out;
    };
    const std::string tiles = "The tile set data/tiles.dat:";
    // In each case damage prepares the files, load is the one loader to run, intro is the set
    // named at the head of the message, said is a piece of text the message must contain and lines
    // is the number of causes listed.
    const struct {
        const char* what;
        std::function<void()> damage;
        int (*load)();
        std::string intro;
        std::string said;
        size_t lines;
    } cases[] = {
        {"tiles without frame counts",
         [&] {
             // Counts of 0 and -3 are the same cause, so they share one line that says 2.
             write("data/tiles.dat", "tiles {\n\ti = 1\n" + tileRecord(0, 0, 0, "gfx/cell.png") +
                                         tileRecord(1, 1, -3, "gfx/cell.png") + "}\n");
         },
         loadTiles, tiles, "\n- 2 of its tiles have no frame count of at least 1, so they are shown as still pictures",
         1},
        {"tile pictures that do not load",
         [&] {
             // Each record names its picture in ten slots, five whole and five broken, yet the
             // message says 4 pictures: failed loads are counted by file name, not by slot.
             write("data/tiles.dat", "tiles {\n\ti = 3\n" + records(0, 3, [](int k) {
                                         return tileRecord(k, k, 1, "gfx/gone" + std::to_string(k) + ".png");
                                     }) + "}\n");
         },
         loadTiles, tiles,
         "\n- Couldn't load image file: " + bDir +
             "gfx/gone0.png\n  4 pictures (\"gfx/gone0.png\", \"gfx/gone1.png\", \"gfx/gone2.png\", "
             "\"gfx/gone3.png\") cannot be loaded, so they are not drawn",
         1},
        {"no tile set", [] {}, loadTiles, tiles,
         "\n- it is missing, so the cells of every board are drawn without pictures", 1},
        {"a garbage tile set", [&] { write("data/tiles.dat", std::string(300, '\x7f')); }, loadTiles, tiles,
         "\n- it is damaged and cannot be read, so the cells of every board are drawn without pictures", 1},
        {"covers without frame counts",
         [&] {
             // The frame count key is left out altogether. Forty records still have to give a
             // single line.
             write("data/tilesHide.dat", "tilesHide {\n\ti = 40\n" + records(1, 40, [](int k) {
                                             return "\tth" + std::to_string(k) + " {\n\t\tid = " + std::to_string(k) +
                                                    "\n" + five("Img", "gfx/strip10.png") + "\t}\n";
                                         }) + "}\n");
         },
         loadTilesHide, "The cover set data/tilesHide.dat:",
         "\n- 40 of its covers have no frame count of at least 1, so they are shown as still pictures", 1},
        {"a treasure naming no pictures",
         [&] { write("data/tresures.dat", "tresures {\n\ti = 1\n\tt1 {\n\t\tid = 1\n\t\tframes = 3\n\t}\n}\n"); },
         loadTresures, "The treasure set data/tresures.dat:",
         "\n- 10 of its pictures are not named, so they are not drawn", 1},
        {"treasure strips narrower than their frames",
         [&] {
             // A 90-pixel strip cannot hold 500 frames of even one pixel. The count of 5 is the
             // five img slots, though they all name one file; the normal pictures are not cut and
             // so are not counted.
             write("data/tresures.dat", "tresures {\n\ti = 1\n\tt1 {\n\t\tid = 1\n\t\tframes = 500\n" +
                                            five("normal", "gfx/cell.png") + five("img", "gfx/strip3.png") +
                                            "\t}\n}\n");
         },
         loadTresures, "The treasure set data/tresures.dat:",
         "\n- 5 of its pictures are narrower than their counts of frames, so they are shown whole", 1},
        {"no hover frames",
         [&] {
             // These pictures lie outside data, so emptying that directory does not remove them.
             // Five missing names also show the list being cut after four, with "..." for the
             // rest.
             for (int p : {50, 36, 30, 24, 20})
                 std::filesystem::remove(dir / ("gfx/tiles/over-size-" + std::to_string(p) + ".png"));
         },
         loadTilesOver, "The board's hover frames:",
         "\n- Couldn't load image file: " + bDir +
             "gfx/tiles/over-size-50.png\n  5 pictures (\"gfx/tiles/over-size-50.png\", "
             "\"gfx/tiles/over-size-36.png\", \"gfx/tiles/over-size-30.png\", \"gfx/tiles/over-size-24.png\", ...) "
             "cannot be loaded, so they are not drawn",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty data directory keeps one case's files out of the next and lets
        // "no tile set" need no damage of its own.
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        c.damage();
        // Cleared after the damage is done, so that only the loader's own messages are counted.
        notices.clear();
        c.load();
        // Must stop the test on failure, since notices[0] is read next.
        ASSERT_EQ(notices.size(), 1u);
        const std::string& box = notices[0];
        // rfind with position 0 tests only the start of the text, so this requires the message to
        // begin with the heading and the set's name.
        EXPECT_EQ(box.rfind(" >> BLAD! << : " + c.intro + "\n", 0), 0u) << box;
        EXPECT_NE(box.find(c.said), std::string::npos) << box;
        EXPECT_EQ(box.find("::"), std::string::npos) << box;
        size_t items = 0;
        // Each cause starts with a dash on a new line. Continuation lines are indented with spaces
        // and so do not add to the count.
        for (size_t at = box.find("\n- "); at != std::string::npos; at = box.find("\n- ", at + 1)) ++items;
        EXPECT_EQ(items, c.lines) << box;
    }
}

TEST_F(SetsTest, MissingFilesGiveEmptyListsAndStillAnEmptyCellRecord) {
    loadTiles();
    loadTresures();
    EXPECT_TRUE(tilesHideList.empty());
    EXPECT_TRUE(tresuresList.empty());
    // "i" reads 0: record 0 is still built, from empty values, with a safe frame count.
    ASSERT_EQ(tilesList.size(), 1u);
    EXPECT_EQ(tilesList[0]->frames, 1);
}

// Both tile records have the same strip and frame count and differ in id, so the two drawBroke
// calls with equal arguments show the rule: the empty cell, id 0, uses the frame it is given, 3,
// and a picture tile uses frame 0.
TEST_F(SetsTest, DrawRulesPickTheirFrames) {
    write("data/tiles.dat", "tiles {\n\ti = 1\n" + tileRecord(0, 0, 4, "gfx/strip4.png") +
                                tileRecord(1, 1, 4, "gfx/strip4.png") + "}\n");
    write("data/tresures.dat", "tresures {\n\ti = 1\n\tt1 {\n\t\tid = 1\n\t\tframes = 3\n" +
                                   five("normal", "gfx/cell.png") + five("img", "gfx/strip3.png") +
                                   "\t}\n}\n");
    loadTiles();
    loadTresures();
    // The entries follow the order of the four draw calls below, because the recorded draws are
    // matched to them by index.
    struct Case {
        const char* what;
        int expectedFrame;
    } cases[] = {{"picture", 2}, {"empty broken", 3}, {"picture broken", 0}, {"treasure", 2}};
    ClearRecordedDraws();
    tilesList[1]->draw(100, 120, 2, 2);
    tilesList[0]->drawBroke(100, 120, 2, 3);
    tilesList[1]->drawBroke(100, 120, 2, 3);
    // The fractional frame 2.9 is cut down to 2, not rounded to 3, which would be past the last of
    // the three frames.
    tresuresList[0]->draw(100, 120, 2, 2.9f);
    const auto& draws = RecordedDraws();
    ASSERT_EQ(draws.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(draws[i].frame, cases[i].expectedFrame);
        EXPECT_EQ(draws[i].x, 100.0f);
        EXPECT_EQ(draws[i].y, 120.0f);
    }
}

// Each hover picture was made as wide as the number in its file name, so the width proves which
// file went into which slot. The same five widths must come from tileSizePixels, so that frame and
// cell agree in size.
TEST_F(SetsTest, HoverFramesFillAllFiveClasses) {
    const int px[] = {50, 36, 30, 24, 20};
    loadTilesOver();
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(ImageWidth(TTile::overImg[size_t(s)]), px[s]);
        EXPECT_EQ(tileSizePixels(s), px[s]);
    }
}

}  // namespace
