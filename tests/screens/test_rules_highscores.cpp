// The high-score table and its file, the developer's high-score screen and the rules page,
// on the headless platform with scripted input.
#include "menus_fixture.h"

#include "app/folders.h"
#include "gui/data/qcmfile.h"
#include "platform/files.h"
#include "screens/highscores/highscores.h"
#include "screens/rules/rules_screen.h"
#include "gui/text/type_style.h"

namespace {

using menutest::Behind;
using menutest::MenusTest;

// Fixture for both screens: it lays down the texts and pictures they load, empties their state
// before and after each test, and gives short ways to write a score file, make a player and read
// back what was drawn.
class HelpScreens : public MenusTest {
protected:
    // The base set-up runs first because everything after it writes below dir. The end handler
    // throws the code it is given, so a call to it leaves the test as an int exception instead of
    // returning into the screen's code. The score folder is created but no score file, so a test
    // that needs saved rows writes them before highscores.setup().
    void SetUp() override {
        MenusTest::SetUp();
        resetHighscores();
        resetRulesScreen();
        SetEndHandler([](int code) { throw code; });
        std::filesystem::create_directories(dir / "user" / "Data");
        // The first line becomes the title of the local table, which the tests expect as "Local
        // captains".
        write("txt/en/highscores.txt", "Local captains\nAll captains\n");
        writePng("gfx/gui/highscores/back.jpg", 1024, 768);
        write("txt/en/Rules.txt", "How to play\nFirst paragraph.\nSecond paragraph.\nRules\nClick to go back\n");
        writePng("gfx/gui/rulesScreen/back.jpg", 1024, 768);
        writePng("gfx/gui/rulesScreen/pomoc1.png", 420, 400);
        writePng("gfx/gui/rulesScreen/pomoc2.png", 420, 380);
    }
    void TearDown() override {
        SetEndHandler(nullptr);
        resetHighscores();
        resetRulesScreen();
        MenusTest::TearDown();
    }
    std::string scoreFile() const { return (dir / "user" / "Data" / "localHighScores.dat").string(); }
    // Writes the same file that scoreFile() names, but through write(), whose path is relative to
    // dir.
    void writeScores(const std::string& text) { write("user/Data/localHighScores.dat", text); }
    // Text of a score file whose announced count and number of stored rows are independent, so the
    // two can disagree. A count of 0 leaves the "i" line out altogether. Scores fall by one per
    // row: rows(5, 3) announces five rows but holds P1 with 999, P2 with 998 and P3 with 997,
    // already in table order.
    static std::string rows(int count, int stored) {
        std::string s = "highScore {\n";
        if (count != 0) s += "\ti = " + std::to_string(count) + "\n";
        for (int i = 1; i <= stored; ++i)
            s += "\thigh" + std::to_string(i) + " {\n\t\tuser = \"P" + std::to_string(i) + "\"\n\t\tscore = " +
                 std::to_string(1000 - i) + "\n\t\tnumerLevelu = " + std::to_string(i) + "\n\t}\n";
        return s + "}\n";
    }
    static std::shared_ptr<TProfile> player(const std::string& name, int score, int level) {
        auto p = std::make_shared<TProfile>();
        p->name = name;
        p->score = score;
        p->numerLevelu = level;
        return p;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& r : highscores.localHighScores->list) out.push_back(r->user);
        return out;
    }
    // Keeps the order of drawing, so an index into the result tells what was painted before what.
    std::vector<DrawCall> texts() const {
        std::vector<DrawCall> out;
        for (const auto& d : RecordedDraws())
            if (d.kind == DrawCall::Text) out.push_back(d);
        return out;
    }
};

// ---- table and file -------------------------------------------------------------------------

TEST_F(HelpScreens, FirstStartWritesAnEmptyTable) {
    highscores.setup();
    EXPECT_EQ(highscores.localHighScores->title, "Local captains");
    EXPECT_TRUE(highscores.localHighScores->list.empty());
    auto f = loadQCMFile(scoreFile());
    // Both spellings of the block name find the value. The text form comes back with a leading
    // space, which getFloat reads past.
    EXPECT_EQ(f->getString("highscore::i"), " 0");
    EXPECT_EQ(f->getFloat("highScore::i"), 0);
}

TEST_F(HelpScreens, TableRoundTrip) {
    highscores.setup();
    auto& tab = *highscores.localHighScores;
    // Added as 300, 500, 100 and expected back as 500, 300, 100. The middle name also carries a
    // non-ASCII letter and spaces through the file.
    tab.addNewEntry(*player("Anna", 300, 4));
    tab.addNewEntry(*player("Zo\u00eb the Bold", 500, 9));
    tab.addNewEntry(*player("Cy", 100, 2));
    ASSERT_EQ(highscores.saveHighScores(), 0);
    // Drops the table in memory, so what setup() shows next can only come from the file. The list
    // is then fetched anew through highscores, since tab refers to the table from before the
    // reset.
    resetHighscores();
    highscores.setup();
    const auto& list = highscores.localHighScores->list;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Zo\u00eb the Bold", "Anna", "Cy"}));
    EXPECT_EQ(list[0]->score, 500);
    EXPECT_EQ(list[0]->numerLevelu, 9);
    EXPECT_EQ(list[2]->score, 100);
    EXPECT_EQ(list[2]->numerLevelu, 2);
}

// The expected sizes follow one rule: a missing or negative count gives 0, and any other count is
// limited to the larger of fifteen and the rows really stored. So 5 over three rows gives 5,
// 1000000000 over three gives 15, and 2000000000 over twenty gives 20.
TEST_F(HelpScreens, FileCountsAreTrustedOnlyAsFarAsTheFileGoes) {
    struct Case {
        const char* what;
        std::string text;
        size_t rows;
    } cases[] = {
        {"count as stored", rows(3, 3), 3},
        {"no count", rows(0, 3), 0},
        {"negative count", rows(-4, 3), 0},
        {"count past the rows: empty rows", rows(5, 3), 5},
        {"corrupt count, bounded by a full table", rows(1000000000, 3), 15},
        {"more than fifteen rows stay whole", rows(20, 20), 20},
        {"huge count over twenty rows", rows(2000000000, 20), 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetHighscores();
        writeScores(c.text);
        highscores.setup();
        EXPECT_EQ(highscores.localHighScores->list.size(), c.rows);
    }
    // Looks inside the padded table: index 2 is the last stored row, index 4 one of the two that
    // the count added, with an empty name and score 0.
    resetHighscores();
    writeScores(rows(5, 3));
    highscores.setup();
    EXPECT_EQ(highscores.localHighScores->list[2]->user, "P3");
    EXPECT_EQ(highscores.localHighScores->list[4]->user, "");
    EXPECT_EQ(highscores.localHighScores->list[4]->score, 0);
}

TEST_F(HelpScreens, AdmissionSortsStablyAndKeepsFifteen) {
    highscores.setup();
    auto& tab = *highscores.localHighScores;
    // Empty table: any score enters; then only above the lowest.
    profileManager.profile = player("First", 0, 1);
    highscores.checkHighScores();
    ASSERT_EQ(tab.list.size(), 1u);
    profileManager.profile = player("Same", 0, 1);
    highscores.checkHighScores();
    EXPECT_EQ(tab.list.size(), 1u);
    // Scores 10 to 140, each above the 0 of "First", so all fourteen enter and fill the table to
    // fifteen without pushing anyone out.
    for (int i = 1; i <= 14; ++i) {
        profileManager.profile = player("S" + std::to_string(i), i * 10, i);
        highscores.checkHighScores();
    }
    ASSERT_EQ(tab.list.size(), 15u);
    EXPECT_EQ(tab.list.front()->user, "S14");
    EXPECT_EQ(tab.list.back()->user, "First");
    // A tie enters below the rows it ties with; the lowest row leaves.
    profileManager.profile = player("Tie", 50, 7);
    highscores.checkHighScores();
    ASSERT_EQ(tab.list.size(), 15u);
    // S14 stands at index 0, so S5 with its 50 points is at 14 - 5 = 9 and the tie comes right
    // after it at 10. "First" has dropped out, which leaves S1 last.
    EXPECT_EQ(tab.list[9]->user, "S5");
    EXPECT_EQ(tab.list[10]->user, "Tie");
    EXPECT_EQ(tab.list.back()->user, "S1");
    // Equal to the lowest: stays out, though the score is not the worst ever.
    profileManager.profile = player("Equal", 10, 1);
    highscores.checkHighScores();
    EXPECT_EQ(tab.list.back()->user, "S1");
    EXPECT_EQ(tab.getLowestScoreData()->user, "S1");
    // The result is the difference in points, first minus second, and not just a sign: 140 - 130 =
    // 10.
    EXPECT_EQ(TScoreTab::sortScores(*tab.list[0], *tab.list[1]), 10);
}

TEST_F(HelpScreens, AFailedWriteIsReportedAndTheOldFileStays) {
    writeScores(rows(2, 2));
    highscores.setup();
    const auto before = files::loadText(scoreFile());
    highscores.localHighScores->addNewEntry(*player("New", 5000, 3));
    // Affects one save only: the save below that goes through the saver has to succeed.
    files::failNextSaveBeforeRename();
    EXPECT_EQ(highscores.saveHighScores(), -1);
    EXPECT_EQ(files::loadText(scoreFile()), before);
    // The game goes on, and the next save writes the new table.
    EXPECT_EQ(saveGameDatas(), 0);
    // Connects the table to the general save, so the next saveGameDatas() reaches it. The three
    // rows expected afterwards are the two from the file plus "New", which stayed in memory
    // through the failed write.
    gameDataSavers().highScores = [] { highscores.saveHighScores(); };
    saveGameDatas();
    EXPECT_EQ(readScoreRows(*loadQCMFile(scoreFile())).size(), 3u);
}

// ---- high-score screen ----------------------------------------------------------------------

TEST_F(HelpScreens, ScreenFadesInAndClosesOnEscEnterOrClick) {
    openDisplay();
    writeScores(rows(3, 3));
    highscores.setup();
    struct Case {
        const char* what;
        std::vector<ScriptCommand> script;
    } cases[] = {
        {"left click", clickAt(5, 600, 600)},
        {"Escape", {cmd(5, "key", {"ESCAPE"})}},
        {"Enter", {cmd(5, "key", {"ENTER"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetHarness();
        ResetInputState();
        settleDelta();  // the frame clock went back with the harness
        Behind behind;
        HarnessStart(c.script, 400);
        // Cleared so that the last check of the loop proves mainLoop itself selects the local
        // table.
        highscores.aktHighscore = nullptr;
        EXPECT_EQ(highscores.mainLoop(&behind), 0);
        EXPECT_EQ(highscores.alpha, 0);
        // Closed during the fade-in: it turned back at once and never reached full opacity.
        EXPECT_LT(HarnessFrameNumber(), 20);
        // The screen behind is drawn exactly once per frame, through both the fade-in and the
        // fade-out.
        EXPECT_EQ(behind.draws, HarnessFrameNumber());
        EXPECT_EQ(highscores.aktHighscore, highscores.localHighScores);
    }
}

TEST_F(HelpScreens, ScreenDrawsHeadingAndRows) {
    openDisplay();
    writeScores(rows(3, 3));
    highscores.setup();
    highscores.prepare(nullptr);
    // prepare() leaves the screen and the table at opacity 0, so both are set to full by hand to
    // check a single draw without running the fade.
    highscores.alpha = 1;
    highscores.aktHighscore->alpha = 1;
    ClearRecordedDraws();
    highscores.draw();
    auto t = texts();
    // Heading, ranks, level numbers and names in gold, each over an ink shadow at half
    // opacity moved by (2, 2) and an ink rim one unit round; the heading centred on x 511.
    SetImageFont(highscores.titleFont);
    const float headingX = float(511 - TextWidth("Local captains") / 2);
    // Sorts out the gold texts by colour: whatever is not ink is the top layer of its text.
    std::vector<DrawCall> filled;
    for (const auto& d : t)
        if (!(d.r == typestyle::kInk.r && d.g == typestyle::kInk.g && d.b == typestyle::kInk.b))
            filled.push_back(d);
    // One heading and three columns for three rows make 10 filled texts. Each is drawn six times,
    // one shadow, four rim copies and the fill, so 60 are recorded.
    ASSERT_EQ(filled.size(), 1u + 3 * 3);
    EXPECT_EQ(filled.size() * 6, t.size());
    EXPECT_EQ(filled[0].what, "Local captains");
    EXPECT_EQ(filled[0].x, headingX);
    EXPECT_EQ(filled[0].y, 10);
    EXPECT_EQ(filled[0].g, typestyle::kGold.g);
    const char* expected[][3] = {{"1", "1", "P1"}, {"2", "2", "P2"}, {"3", "3", "P3"}};
    for (int k = 0; k < 3; ++k) {
        for (int col = 0; col < 3; ++col) {
            // Index 0 is the heading, then the rows follow column by column. For k = 1 and col = 2
            // this is filled[6], "P2" at x 150, y 90.
            const auto& d = filled[size_t(1 + k * 3 + col)];
            EXPECT_EQ(d.what, expected[k][col]);
            EXPECT_EQ(d.x, 50 + 50 * col);
            EXPECT_EQ(d.y, 60 + 30 * k);
            EXPECT_EQ(d.g, typestyle::kGold.g);
        }
    }
    for (size_t i = 0; i < filled.size(); ++i) {
        SCOPED_TRACE(filled[i].what);
        // Text i takes the six entries from t[6 * i], with its fill last. For i = 2 the copies
        // underneath are t[12] to t[16] and the fill is t[17].
        const DrawCall* under = &t[6 * i];
        const float offsets[5][2] = {{2, 2}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(under[k].what, filled[i].what);
            EXPECT_FLOAT_EQ(under[k].x - filled[i].x, offsets[k][0]);
            EXPECT_FLOAT_EQ(under[k].y - filled[i].y, offsets[k][1]);
            EXPECT_FLOAT_EQ(under[k].alpha, k == 0 ? 0.5f : 1.0f);
            EXPECT_EQ(under[k].r, typestyle::kInk.r);
        }
    }
    // The back is drawn first, at the corner.
    ASSERT_FALSE(RecordedDraws().empty());
    // Searches for the end of the path because the recorded name may hold more than that.
    EXPECT_NE(RecordedDraws()[0].what.find("highscores/back.jpg"), std::string::npos);

    // Reopened: the table fades in from nothing again.
    highscores.prepare(nullptr);
    EXPECT_EQ(highscores.aktHighscore->alpha, 0);
    EXPECT_EQ(highscores.alpha, 0);
}

// ---- rules page -----------------------------------------------------------------------------

TEST_F(HelpScreens, RulesPageLinesPicturesAndCaptions) {
    openDisplay();
    rulesScreen.setup();
    Behind behind;
    rulesScreen.prepare(&behind);
    rulesScreen.alpha = 1;
    ClearRecordedDraws();
    rulesScreen.draw();
    EXPECT_EQ(behind.draws, 1);
    // Every text once, in its colour: no shadow or rim under the title.
    const std::vector<DrawCall> t = texts();
    std::vector<std::string> shown;
    for (const auto& d : t) shown.push_back(d.what);
    // Line 4 is not drawn; line 5 is the caption of both columns.
    EXPECT_EQ(shown, (std::vector<std::string>{"How to play", "First paragraph.", "Second paragraph.",
                                               "Click to go back", "Click to go back"}));
    EXPECT_EQ(t[0].r, typestyle::kGold.r);
    EXPECT_EQ(t[0].y, 10);
    EXPECT_EQ(t[1].x, 50);
    EXPECT_EQ(t[1].y, 100);
    EXPECT_EQ(t[2].x, 550);
    EXPECT_EQ(t[2].y, 500);
    EXPECT_EQ(t[1].r, typestyle::kInkText.r);
    // The captions are measured in this font, so it must be current before TextWidth is called.
    // The first is centred under its picture, 70 + 420 / 2 = 280; the second is centred on 775.
    SetImageFont(rulesScreen.txtFont1);
    EXPECT_EQ(t[3].x, float(280 - TextWidth("Click to go back") / 2));
    EXPECT_EQ(t[4].x, float(775 - TextWidth("Click to go back") / 2));
    EXPECT_EQ(t[3].y, 690);
    std::vector<std::pair<float, float>> pictures;
    for (const auto& d : RecordedDraws())
        if (d.kind == DrawCall::Image) pictures.push_back({d.x, d.y});
    EXPECT_EQ(pictures, (std::vector<std::pair<float, float>>{{0, 0}, {70, 250}, {560, 100}}));
}

TEST_F(HelpScreens, ShortRulesTextLeavesTheMissingPartsBlank) {
    openDisplay();
    write("txt/en/Rules.txt", "Only a title\nAnd one paragraph\n");
    rulesScreen.setup();
    rulesScreen.prepare(nullptr);
    rulesScreen.alpha = 1;
    ClearRecordedDraws();
    rulesScreen.draw();
    // Empty texts are allowed, so the page may still draw its missing parts as long as they show
    // nothing.
    for (const auto& d : texts()) EXPECT_TRUE(d.what == "Only a title" || d.what == "And one paragraph" ||
                                              d.what.empty()) << d.what;
    write("txt/en/Rules.txt", "");
    // Set up again without a reset, now over an empty file. No expectation follows the draw: the
    // test passes if it simply returns.
    rulesScreen.setup();
    ClearRecordedDraws();
    rulesScreen.draw();  // nothing to read, nothing past the end
}

TEST_F(HelpScreens, RulesPageClosesOnAClickAndStartsAgainTransparent) {
    openDisplay();
    rulesScreen.setup();
    // Frame 4 falls within the fade-in, frame 40 after it. In the second case the page must
    // outlast the click, because the fade-out only begins there.
    for (int frame : {4, 40}) {
        SCOPED_TRACE(frame);
        ResetHarness();
        ResetInputState();
        settleDelta();
        Behind behind;
        HarnessStart(clickAt(frame, 500, 400), 400);
        EXPECT_EQ(rulesScreen.mainloop(&behind), 0);
        EXPECT_EQ(rulesScreen.alpha, 0);
        EXPECT_EQ(behind.draws, HarnessFrameNumber());
        // A click during the fade-in reverses it before it is complete.
        if (frame == 4) EXPECT_LT(HarnessFrameNumber(), 20);
        else EXPECT_GT(HarnessFrameNumber(), 40);
    }
}

}  // namespace
