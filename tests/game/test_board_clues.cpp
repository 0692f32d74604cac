// Clue numbers and clue lines: what the picture gives, when a number dims, when a line is
// finished and whether it asks for a caption, the zoom and the highlight.
#include <filesystem>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "gui/globals.h"

using namespace boardtest;

namespace {

// Turns runs into short strings, so one vector comparison checks text, cells and neighbours
// together and a failed test prints the whole clue line.
class Clues : public BoardTest {
protected:
    // "txt:first-last:before:after" with the line positions of the run's first and last
    // cells and of its end neighbours (-1 for none).
    static std::string describe(const TNumber& n, bool row) {
        // The position within a line is the column index for a row and the row index for a column,
        // so the same expected strings serve both directions.
        auto pos = [row](const std::shared_ptr<TTile>& t) { return t ? (row ? t->c : t->r) : -1; };
        std::string s = n.txt + ":";
        s += n.tilesy.empty() ? "?" : std::to_string(pos(n.tilesy.front()));
        s += "-";
        s += n.tilesy.empty() ? "?" : std::to_string(pos(n.tilesy.back()));
        s += ":" + std::to_string(pos(n.tile1)) + ":" + std::to_string(pos(n.tile2));
        return s;
    }
    static std::vector<std::string> describeAll(const TNumberList& list, bool row) {
        std::vector<std::string> out;
        for (const auto& n : list) out.push_back(describe(*n, row));
        return out;
    }
    // Turns a one-row picture into a one-column one: "#.#" becomes the three rows "#", "." and
    // "#".
    static std::vector<std::string> transpose(const std::string& line) {
        std::vector<std::string> rows;
        for (char ch : line) rows.push_back(std::string(1, ch));
        return rows;
    }
};

struct LineCase {
    const char* line;
    std::vector<std::string> numbers;  // in list order: the last run first
};

TEST_F(Clues, RunsOfALineLastRunFirstWithTheirEndNeighbours) {
    // In the first case, "##.#", the run at cell 3 comes first as "1:3-3:2:-1", with cell 2 before
    // it and the edge after it. The run on cells 0 and 1 follows as "2:0-1:-1:2", so cell 2 is an
    // end neighbour of both runs. A line without picture cells still yields one number, a "0" that
    // holds the whole line.
    const LineCase cases[] = {
        {"##.#", {"1:3-3:2:-1", "2:0-1:-1:2"}},
        {"####", {"4:0-3:-1:-1"}},
        {"....", {"0:0-3:-1:-1"}},
        {"#", {"1:0-0:-1:-1"}},
        {".", {"0:0-0:-1:-1"}},
        {"#.#.#", {"1:4-4:3:-1", "1:2-2:1:3", "1:0-0:-1:1"}},
        {".##..###.", {"3:5-7:4:8", "2:1-2:0:3"}},
        {"..########...#", {"1:13-13:12:-1", "8:2-9:1:10"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        // As a row...
        fresh();
        build({k.line});
        // ASSERT ends the test here, because the next line indexes the list and would read past an
        // empty one.
        ASSERT_EQ(level->numbersHList.size(), 1u);
        const TNumberList& rowList = level->numbersHList[0]->lista;
        EXPECT_EQ(describeAll(rowList, true), k.numbers);
        for (const auto& n : rowList) {
            EXPECT_EQ(n->dir, "HORIZONTAL");
            EXPECT_EQ(n->v, 0);
            // A "0" holds the empty cells of its line, so for "...." its text is 0 while its cell
            // count is 4.
            if (n->txt != "0") {
                EXPECT_EQ(n->txt, std::to_string(n->tilesy.size()));
            }
        }
        // ...and the same picture as a column, top to bottom.
        fresh();
        build(transpose(k.line));
        ASSERT_EQ(level->numbersVList.size(), 1u);
        EXPECT_EQ(describeAll(level->numbersVList[0]->lista, false), k.numbers);
        EXPECT_EQ(level->numbersVList[0]->lista.front()->dir, "VERTICAL");
    }
}

TEST_F(Clues, EveryRowAndColumnGetsItsLineWithItsIndex) {
    build({"#..", "##.", "..."});
    ASSERT_EQ(level->numbersHList.size(), 3u);
    ASSERT_EQ(level->numbersVList.size(), 3u);
    EXPECT_EQ(level->numbersHList[1]->lista[0]->txt, "2");
    EXPECT_EQ(level->numbersHList[1]->lista[0]->v, 1);
    EXPECT_EQ(level->numbersHList[2]->lista[0]->txt, "0");
    EXPECT_EQ(describeAll(level->numbersVList[0]->lista, false),
              (std::vector<std::string>{"2:0-1:-1:2"}));
    EXPECT_EQ(level->numbersVList[2]->lista[0]->txt, "0");
    EXPECT_EQ(level->numbersVList[2]->lista[0]->v, 2);
}

struct DimCase {
    const char* name;
    const char* line;
    // Needs one character per column of line, since the test indexes it by column.
    const char* cleared;           // 'x' opened or broken, ' ' covered
    std::vector<int> resolved;     // per number, in list order
};

// Cells are uncovered by hand and updateTilesy is called directly, so no move or fade takes part.
// In "#.#" cell 1 borders both runs: while it is covered both numbers keep a target of 1.0, and
// breaking it drops both to 0.3.
TEST_F(Clues, NumberDimsOnlyWhenItsRunAndBothNeighboursAreCleared) {
    const DimCase cases[] = {
        {"run done, neighbour covered", ".##.", " xx ", {0}},
        {"run done, one neighbour", ".##.", "xxx ", {0}},
        {"run and both neighbours", ".##.", "xxxx", {1}},
        {"run at the edge needs one", "##..", "xxx ", {1}},
        {"full line needs only itself", "####", "xxxx", {1}},
        {"zero line, one cell left", "....", "xxx ", {0}},
        {"zero line all broken", "....", "xxxx", {1}},
        {"shared neighbour still covered", "#.#", "x x", {0, 0}},
        {"shared neighbour broken", "#.#", "xxx", {1, 1}},
        {"neighbour cleared, run not", ".#.", "x x", {0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        fresh();
        build({k.line});
        for (int c = 0; c < level->cols; ++c) {
            if (k.cleared[c] != 'x') continue;
            TTile& t = cell(0, c);
            // A picture cell is cleared by opening it (1, 0) and an empty one by breaking it (0,
            // 1), so the arguments swap with the kind of cell.
            t.setOdkrytyData(t.isPicture() ? 1 : 0, t.isPicture() ? 0 : 1);
        }
        const TNumberList& list = level->numbersHList[0]->lista;
        ASSERT_EQ(list.size(), k.resolved.size());
        for (size_t i = 0; i < list.size(); ++i) {
            list[i]->updateTilesy();
            // dAlpha is the opacity the number heads for and changes at once; alpha follows step
            // by step in update(), so it is not looked at here.
            EXPECT_EQ(list[i]->dAlpha, k.resolved[i] ? 0.3f : 1.0f) << "number " << i;
        }
    }
}

TEST_F(Clues, ResolvedNumberFadesToThirdAndOnlyThenCountsAsCleared) {
    build({"##"});
    TNumber& n = *level->numbersHList[0]->lista[0];
    cell(0, 0).setOdkrytyData(1, 0);
    cell(0, 1).setOdkrytyData(1, 0);
    n.updateTilesy();
    // The way from 1.0 to 0.3 is 0.7, or 35 steps of 0.02. After 34 the number is still fading,
    // and the next update lands exactly on 0.3, which is when cleared() turns to 1.
    for (int i = 0; i < 34; ++i) n.update();
    EXPECT_GT(n.alpha, 0.3f);
    EXPECT_EQ(n.cleared(), 0);
    n.update();
    EXPECT_EQ(n.alpha, 0.3f);
    EXPECT_EQ(n.cleared(), 1);

    // Hidden and shown again, it comes back at 0.3, never at full strength.
    level->hideNumbers();
    n.update();
    EXPECT_EQ(n.dAlpha, 0.3f);
    level->showNumbers();
    // One step of 0.02 above the target is tolerated on the way, plus a little for rounding; after
    // the loop the value must be exact.
    for (int i = 0; i < 60; ++i) {
        n.update();
        EXPECT_LE(n.alpha, 0.3f + 0.02f + 1e-6f);
    }
    EXPECT_EQ(n.alpha, 0.3f);
}

TEST_F(Clues, FinishedLineAsksForOneCaptionOnlyAfterARightMove) {
    // Row "1" needs the empty cell beside it; column 0 is a "0" over that cell. The
    // treasure stays in flight, so the level is not won meanwhile.
    build({".#"}, true);
    TNumberLine& row = *level->numbersHList[0];
    TNumberLine& col0 = *level->numbersVList[0];
    TNumberLine& col1 = *level->numbersVList[1];

    // Opening cell 1 finishes column 1, whose run has no neighbours in a one-row picture. The
    // row's "1" still waits for cell 0, and column 0 is made of that same cell.
    releaseLine({&cell(0, 1)}, true);  // right
    runFor(2000);
    EXPECT_EQ(col1.wszystkie, 1);
    EXPECT_EQ(row.wszystkie, 0);
    EXPECT_EQ(col0.wszystkie, 0);
    ASSERT_EQ(effects.captions.size(), 1u);
    EXPECT_EQ(effects.captions[0], level->getGridXCenter());

    releaseLine({&cell(0, 0)}, true);  // wrong: uncovering an empty cell
    // The missing caption below proves something only if the move was recorded as a mistake, so
    // that is made sure of first.
    ASSERT_EQ(play.lastMove(), 1);
    runFor(2000);
    EXPECT_EQ(row.wszystkie, 1);
    EXPECT_EQ(col0.wszystkie, 1);
    EXPECT_EQ(effects.captions.size(), 1u) << "finished by a mistake: no caption";

    play.setLastMove(0);  // a later right move elsewhere does not bring it back
    runFor(500);
    EXPECT_EQ(effects.captions.size(), 1u);
}

TEST_F(Clues, CaptionComesTheFrameTheLastNumberSettles) {
    build({"#", "#"});  // the second picture cell stays covered: the level goes on
    releaseLine({&cell(0, 0)}, true);
    int framesToFinish = 0;
    // The limit of 200 lets a line that never finishes fail at the count below instead of hanging
    // the test.
    while (level->numbersHList[0]->wszystkie == 0 && framesToFinish < 200) {
        frame();
        ++framesToFinish;
        if (level->numbersHList[0]->wszystkie == 0) {
            EXPECT_TRUE(effects.captions.empty());
        }
    }
    // The cell counts as cleared from the move: one frame to notice, 35 to fade.
    EXPECT_EQ(framesToFinish, 36);
    EXPECT_EQ(effects.captions.size(), 1u);
    frames(100);
    EXPECT_EQ(effects.captions.size(), 1u);
    // Column 0 is a "2" whose lower cell is still covered, so it must stay unfinished however long
    // the level runs.
    EXPECT_EQ(level->numbersVList[0]->wszystkie, 0);
}

TEST_F(Clues, LineFinishedWhenBuiltIsSilentAndFadesOut) {
    // Put together by hand, since the cells must carry their uncovered state before createNumbers
    // runs. That is how a line comes out finished with no move behind it.
    level = std::make_unique<TLevel>();
    level->rows = 1;
    level->cols = 3;
    level->createTilesTab();
    const char* picture = "#.#";
    for (int c = 0; c < 3; ++c) {
        TTile& t = cell(0, c);
        t.setTileData(picture[c] == '#' ? pictureData : emptyData);
        t.setTileHideData(cover);
        t.dim = createSimpleDim(kOriginX + c * kPitch, kOriginY);
        t.setOdkrytyData(picture[c] == '#' ? 1 : 0, picture[c] == '#' ? 0 : 1);  // resumed
    }
    level->createNumbers();
    // play borrows a plain pointer; the fixture's level keeps the ownership.
    play.lvl = level.get();

    TNumberLine& row = *level->numbersHList[0];
    EXPECT_EQ(row.wszystkie, 1);
    for (auto& n : row.lista) EXPECT_EQ(n->alpha, 0.3f);

    for (int i = 0; i < 17; ++i) level->updateNumbers();
    for (auto& n : row.lista) EXPECT_LE(n->alpha, 0.0f) << "gone after about 15 frames";
    // Alpha goes on falling below zero and stops at -1. At 0.02 a frame the way from 0.3 to -1
    // takes 65 frames, which the 17 + 60 = 77 updates cover.
    for (int i = 0; i < 60; ++i) level->updateNumbers();
    for (auto& n : row.lista) EXPECT_EQ(n->alpha, -1.0f);
    EXPECT_TRUE(effects.captions.empty());
    EXPECT_EQ(row.wszystkie, 1);
}

TEST_F(Clues, HoveredNumberZoomsOnlyOnBoardsBiggerThanTenByTen) {
    struct Case {
        int rows, cols;
        float zoom;
    };
    // One side above ten is enough: 11x10 and 10x11 zoom to 1.4, while 10x10 sits on the limit and
    // stays at 1.0.
    const Case cases[] = {{10, 10, 1.0f}, {11, 10, 1.4f}, {10, 11, 1.4f}, {3, 3, 1.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.rows) + "x" + std::to_string(k.cols));
        fresh();
        build(std::vector<std::string>(size_t(k.rows), std::string(size_t(k.cols), '#')));
        TNumber& n = *level->numbersHList[0]->lista[0];
        // Placed at a known point, so the mouse can be put on its centre without knowing the
        // layout; 20 updates let the zoom settle.
        n.dim = createSimpleDim(300, 300);
        mouse.x = 300;
        mouse.y = 300;
        for (int i = 0; i < 20; ++i) n.update();
        EXPECT_FLOAT_EQ(n.sc, k.zoom);
        mouse.x = 0;
        mouse.y = 0;
        for (int i = 0; i < 20; ++i) n.update();
        EXPECT_FLOAT_EQ(n.sc, 1.0f);
    }
}

TEST_F(Clues, HoverBoxOfATwoDigitNumberUsesScaledEndDigitsAndTheZeroHeight) {
    build({"############"});
    TNumber& n = *level->numbersHList[0]->lista[0];
    ASSERT_EQ(n.txt, "12");
    n.dim = createSimpleDim(300, 300);
    // Digits 20 x 30: at p = 0.8 the box is 32 wide (284..316) and 30 high (285..315).
    const struct {
        int x, y, inside;
    } probes[] = {{284, 300, 1}, {316, 315, 1}, {283, 300, 0}, {317, 300, 0}, {300, 316, 0}};
    // The probes sit on the box and one pixel past it: 284 and 316 are inside, 283 and 317
    // outside, so the edges belong to the box. The corner (316, 315) also shows that p does not
    // shrink the height, as 30 x 0.8 = 24 would end at 312.
    for (const auto& p : probes) {
        mouse.x = p.x;
        mouse.y = p.y;
        EXPECT_EQ(n.over(0.8f), p.inside) << p.x << "," << p.y;
    }
}

TEST_F(Clues, RowAndColumnOfTheCellUnderTheMouseGetTheLightPass) {
    build({"##", "##"});
    level->setGlobalAlpha(1);
    auto lightDraws = [] {
        int n = 0;
        for (const auto& d : RecordedDraws()) n += d.blend == LIGHTBLEND;
        return n;
    };
    ClearRecordedDraws();
    level->drawNumbers();
    EXPECT_EQ(lightDraws(), 0);
    EXPECT_EQ(RecordedDraws().size(), 8u) << "four numbers, shadow and main pass";

    play.over = &cell(1, 0);
    ClearRecordedDraws();
    level->drawNumbers();
    EXPECT_EQ(lightDraws(), 2) << "row 1 and column 0, one digit each";

    const auto& draws = RecordedDraws();
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0].r, 0);  // shadow first, black at 0.7
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.7f);
    EXPECT_EQ(draws[1].r, 255);
    EXPECT_FLOAT_EQ(draws[1].alpha, 1.0f);
}

TEST_F(Clues, MissingDigitImagesAreReportedOnceAndMeasureNothing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "zerkon_board_no_digits";
    // The folder exists but holds no pictures, so the digits of five size classes, ten each, fail
    // to load: the 50 of the message.
    std::filesystem::create_directories(dir);
    bDir = dir.string() + "/";
    std::vector<std::string> notes;
    SetNotifyHandler([&notes](const std::string& text) { notes.push_back(text); });

    setupNumbers();

    // The handler holds a reference to the local notes, so it is detached before the first ASSERT,
    // which could end the test early and leave it pointing at a dead vector.
    SetNotifyHandler(nullptr);
    resetGuiGlobals();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("No such file: "), std::string::npos);
    EXPECT_NE(notes[0].find("gfx/numbers/0-50.png\n50 digit pictures of the clues are missing or damaged, so those "
                            "digits are left out of the clues."),
              std::string::npos)
        << notes[0];
    EXPECT_EQ(TNumber::numWidth("12", 0), 0);
    build({"#"});
    level->drawNumbers();  // draws nothing, does not fail
}

TEST_F(Clues, MeasuresOfDigits) {
    // Two digits of different width tell a sum from a multiple: "17" measures 12 + 26 = 38, and
    // half of it at scale 0.5 is 38 x 0.5 / 2 = 9.5.
    TNumber::num[1][1] = makeImage(12, 40);
    TNumber::num[1][7] = makeImage(26, 40);
    EXPECT_EQ(TNumber::numWidth("17", 1), 38);
    EXPECT_EQ(TNumber::numHeight("17", 1), 26) << "the widest digit, a width";
    EXPECT_EQ(TNumber::halfNumWidth("17", 1, 0.5f), 9.5f);
    EXPECT_EQ(TNumber::halfW(1), 10);
    EXPECT_EQ(TNumber::numWidth("1", 9), TNumber::numWidth("1", 4)) << "size folded into 0..4";
}

}  // namespace
