// The profile list: its file, the six buttons' handlers, the forced first profile, and
// damaged or hostile list files.
#include <deque>

#include "gui/core/gui.h"
#include "gui/frame/mouse.h"
#include "gui/text/type_style.h"
#include "gui/widgets/button.h"
#include "test_profile_support.h"

namespace {

// The fixture answers the manager's overlays from a script and records what was asked, so the
// button handlers can run without a screen or keyboard. Each handler under test calls back into
// these lambdas: a name is taken from the front of the queue, a question gets the fixed answer,
// and a message is only stored.
class ProfileManagerTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        auto& d = profileDialogs();
        d.enterName = [this](TEkran&, const std::string& title, int32_t nowy, const std::string& text) {
            entries.push_back({title, nowy, text});
            // An exhausted queue gives an empty string, which the handlers take as a cancelled
            // entry. A test that queues no name therefore tests cancelling.
            if (names.empty()) return std::string();
            std::string n = names.front();
            names.pop_front();
            return n;
        };
        d.yesOrNo = [this](const std::string& q, TEkran&) {
            questions.push_back(q);
            return answer;
        };
        d.info = [this](const std::string& t, TEkran&) { infos.push_back(t); };
        d.menuRefresh = [this] { ++menuRefreshes; };
        m.txtEnterName = "Your name";
        m.txtProfilIstnieje = "Taken";
        m.txtCzySkasowac = "Delete?";
    }
    // Puts a profile straight into the list without a dialog, a taken-name check or a save, and
    // does not make it current. Tests can so build lists that goNew would refuse.
    std::shared_ptr<TProfile> add(const std::string& name) {
        auto p = createNewProfile(name);
        m.listaProfili.push_back(p);
        return p;
    }
    std::vector<std::string> listNames() {
        std::vector<std::string> out;
        for (auto& p : m.listaProfili) out.push_back(p->name);
        return out;
    }
    // Reads everything back as the next start does.
    void restart() {
        // The reset also drops the texts, so the one that later checks compare is set again. The
        // scripted overlays stay in place, and m still refers to the same manager.
        resetProfileManager();
        m.txtProfilIstnieje = "Taken";
        m.loadProfiles();
    }

    struct Entry {
        std::string title;
        int32_t nowy;
        std::string text;
    };
    TProfileManager& m = profileManager;
    std::deque<std::string> names;
    std::vector<Entry> entries;
    std::vector<std::string> questions, infos;
    // 1 answers yes to the delete question, 0 answers no.
    int32_t answer = 1;
    int menuRefreshes = 0;
};

TEST_F(ProfileManagerTest, ListFileForTwoProfilesWithTheSecondCurrent) {
    add("ALA");
    // The second profile is made current, so actProfile must carry its id and not simply that of
    // the first entry: B, o, b are 66, 111, 98.
    m.profile = add("Bob");
    ASSERT_EQ(m.save(), 0);
    EXPECT_EQ(read("/Profiles/profiles.dat"),
              "profiles {\n\ti = 2\n\tactProfile = \"66-111-98-\"\n\tprof1 {\n\t\tid = \"65-76-65-\"\n\t\tname = \"ALA\"\n\t}\n\n"
              "\tprof2 {\n\t\tid = \"66-111-98-\"\n\t\tname = \"Bob\"\n\t}\n\n}\n\n");
    EXPECT_TRUE(exists("/Profiles/65-76-65-/profile.dat"));
    restart();
    // Names come back in capitals, so "Bob" is now "BOB" and its id changes with it.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"ALA", "BOB"}));
    ASSERT_TRUE(m.profile);
    EXPECT_EQ(m.profile->name, "BOB");
    // The next save follows the name read in capitals.
    ASSERT_EQ(m.save(), 0);
    // B, O, B are 66, 79, 66: the id is worked out again from the name as it now stands, so the
    // save goes to a new folder.
    EXPECT_NE(read("/Profiles/profiles.dat").find("\"66-79-66-\""), std::string::npos);
    EXPECT_TRUE(exists("/Profiles/66-111-98-/profile.dat"));  // the old folder stays
}

TEST_F(ProfileManagerTest, AnEmptyListNeverOverwritesTheListFile) {
    m.profile = add("Ann");
    ASSERT_EQ(m.save(), 0);
    std::string before = read("/Profiles/profiles.dat");
    // The reset without loadProfiles leaves the list empty while a good file is on disk. Writing
    // it out now would lose Ann, so save must report success and leave the file alone.
    resetProfileManager();  // as if the list had not been read
    EXPECT_EQ(m.save(), 0);
    EXPECT_EQ(read("/Profiles/profiles.dat"), before);
}

TEST_F(ProfileManagerTest, NoListFileMeansNoProfilesAndCheckAsksForOne) {
    EXPECT_EQ(m.loadProfiles(), 0);
    EXPECT_TRUE(m.listaProfili.empty());
    EXPECT_FALSE(m.profile);
    m.check();  // an empty answer adds nothing
    EXPECT_FALSE(m.profile);
    EXPECT_FALSE(exists("/Profiles/profiles.dat"));
    names = {"Cap"};
    m.check();
    ASSERT_TRUE(m.profile);
    EXPECT_EQ(m.profile->name, "Cap");
    // The flag is 1 when a new profile is being named; goRename passes 0.
    EXPECT_EQ(entries.back().nowy, 1);
    EXPECT_EQ(menuRefreshes, 1);
    EXPECT_TRUE(exists("/Profiles/profiles.dat"));
    m.check();  // with a current profile: nothing
    // The two entries come from the first two calls, the cancelled one and "Cap".
    EXPECT_EQ(entries.size(), 2u);
}

TEST_F(ProfileManagerTest, NewAddsAtTheEndAndRefusesATakenNameInAnyCase) {
    add("Ann");
    m.profile = m.listaProfili[0];
    // Differs from "Ann" only in case. Since names are read back in capitals, both would become
    // "ANN" after a restart.
    names = {"aNN"};
    m.goNew();
    EXPECT_EQ(infos, (std::vector<std::string>{"Taken"}));
    EXPECT_EQ(m.listaProfili.size(), 1u);
    names = {"Ben"};
    m.goNew();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Ann", "Ben"}));
    EXPECT_EQ(m.profile->name, "Ben");
    EXPECT_TRUE(exists("/Profiles/66-101-110-/profile.dat"));
}

TEST_F(ProfileManagerTest, NamesAreKeptToLettersAndDigits) {
    // Quotes, braces and the equals sign belong to the syntax of the list file, so a name must not
    // carry them. The first entry shrinks to "Jo", the second to nothing, and the third has 26
    // letters, of which 20 are kept, a to t.
    names = {"Jo \"}{=\n", "=\"", "Abcdefghijklmnopqrstuvwxyz"};
    m.goNew();
    m.goNew();  // nothing usable: nothing made
    ASSERT_EQ(listNames(), (std::vector<std::string>{"Jo"}));
    // Takes the third queued name, since the second goNew used up the one that came to nothing.
    m.goRename();
    EXPECT_EQ(m.profile->name, "Abcdefghijklmnopqrst");
}

TEST_F(ProfileManagerTest, CancelledNewAndRenameWriteNothing) {
    m.profile = add("Ann");
    // No name is queued, so this call and the rename below both get an empty answer.
    m.goNew();
    m.goRename();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Ann"}));
    EXPECT_FALSE(exists("/Profiles/profiles.dat"));
    // This would be Ann's folder (A, n, n are 65, 110, 110). It is missing because add only
    // touches memory and a cancelled handler does not save.
    EXPECT_FALSE(exists("/Profiles/65-110-110-"));
}

TEST_F(ProfileManagerTest, RenameMovesTheFolderAndRefusesAnotherPlayersName) {
    add("Ann");
    m.profile = add("Ben");
    // In capitals both players would have the id 65-78-78-, hence the refusal although "Ann" and
    // "ANN" have different ids today.
    names = {"ANN"};
    m.goRename();  // would share Ann's folder
    EXPECT_EQ(infos.size(), 1u);
    EXPECT_EQ(m.profile->name, "Ben");
    // The refusal comes before any save, so even the list file has not been made yet.
    EXPECT_FALSE(exists("/Profiles/profiles.dat"));
    EXPECT_EQ(entries.back().nowy, 0);
    // A rename offers the present name as the starting text.
    EXPECT_EQ(entries.back().text, "Ben");

    names = {"BEN"};  // its own name in other letters is fine
    m.goRename();
    EXPECT_EQ(m.profile->name, "BEN");
    names = {"Cid"};
    m.goRename();
    EXPECT_EQ(m.profile->name, "Cid");
    // C, i, d are 67, 105, 100. The list must name the new folder, or the next start would look
    // for the profile in the old one.
    EXPECT_NE(read("/Profiles/profiles.dat").find("\"67-105-100-\""), std::string::npos);
    EXPECT_TRUE(exists("/Profiles/67-105-100-/profile.dat"));
}

TEST_F(ProfileManagerTest, DeleteAsksAndMakesTheFirstProfileCurrent) {
    add("Ann");
    auto ben = add("Ben");
    add("Cid");
    // Ben stands in the middle, so the check below can tell the first profile, Ann, from the next
    // one, Cid.
    m.profile = ben;
    ASSERT_EQ(m.save(), 0);
    std::string listBefore = read("/Profiles/profiles.dat");
    answer = 0;
    m.goDelete();
    EXPECT_EQ(m.listaProfili.size(), 3u);
    // Answering no must leave both the list in memory and the file as they were.
    EXPECT_EQ(read("/Profiles/profiles.dat"), listBefore);
    answer = 1;
    m.goDelete();
    EXPECT_EQ(questions, (std::vector<std::string>{"Delete?", "Delete?"}));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_EQ(m.profile->name, "Ann");
    // Nothing here calls save after the deletion, so reading back without Ben shows that goDelete
    // wrote the list itself.
    restart();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"ANN", "CID"}));
    EXPECT_TRUE(exists("/Profiles/66-101-110-/profile.dat"));  // the folder stays on disk
}

TEST_F(ProfileManagerTest, UpAndDownClamp) {
    for (int i = 0; i < 3; ++i) add("P" + std::to_string(i));
    // Three profiles fit on the panel, so there is nothing to scroll and startP stays at 0.
    m.goDown();
    EXPECT_EQ(m.startP, 0);
    EXPECT_EQ(m.aktLista.size(), 3u);
    for (int i = 3; i < 10; ++i) add("P" + std::to_string(i));
    // Eight steps down from 0 stop at 5 of 10 profiles, leaving P5 to P9 in aktLista. Eight steps
    // up stop at 0, where aktLista holds its full 8 rows.
    for (int i = 0; i < 8; ++i) m.goDown();
    EXPECT_EQ(m.startP, 5);
    ASSERT_EQ(m.aktLista.size(), 5u);
    EXPECT_EQ(m.aktLista[0]->name, "P5");
    for (int i = 0; i < 8; ++i) m.goUp();
    EXPECT_EQ(m.startP, 0);
    EXPECT_EQ(m.aktLista.size(), 8u);
}

TEST_F(ProfileManagerTest, DeleteAndRenameShowOnlyWhenTheyMakeSense) {
    m.Gui = createGui();
    for (const char* n : {"delete", "rename"}) {
        auto b = std::make_shared<TButton>();
        b->_id = n;
        m.Gui->addItem(b);
    }
    // Renaming needs a current profile; deleting needs one and at least a second profile to fall
    // back on. With a single profile, rename is therefore shown and delete is not.
    struct Case {
        int profiles;
        bool current;
        int deleteShown, renameShown;
    } cases[] = {{0, false, 0, 0}, {1, true, 0, 1}, {2, true, 1, 1}, {2, false, 0, 0}};
    for (const auto& c : cases) {
        m.listaProfili.clear();
        for (int i = 0; i < c.profiles; ++i) add("P" + std::to_string(i));
        m.profile = c.current ? m.listaProfili[0] : nullptr;
        m._updatePer();
        EXPECT_EQ(m.Gui->getItem("delete")->_v, c.deleteShown) << c.profiles << c.current;
        EXPECT_EQ(m.Gui->getItem("delete")->_a, c.deleteShown);
        EXPECT_EQ(m.Gui->getItem("rename")->_v, c.renameShown);
    }
}

// A click on a drawn name picks that name, on every row.
TEST_F(ProfileManagerTest, RowsAreClickedWhereTheyAreDrawn) {
    for (int i = 0; i < 4; ++i) add("P" + std::to_string(i));
    m.profile = m.listaProfili[0];
    // Fills the visible rows from the list; the profiles were added behind the manager's back.
    m._prepareProfiles();
    SetImageFont(CreateFixedFont(10, 30));
    m.startY = 150;
    for (int row = 0; row < 4; ++row) {
        // With startY 150 and a height of 30, the first row starts at 250 and is clicked at 265,
        // the last at 250 + 3 * 32 + 15 = 361.
        float y = m.rowY(row, 30) + 15;  // the middle of the drawn name
        InjectMouseMove(500, y);
        InjectMouseButton(1, true);
        mouse.update();
        m._updateProfiles();
        // The button is released and the mouse updated before the next round, so that each row
        // gets a new press and not one that is still held.
        InjectMouseButton(1, false);
        mouse.update();
        EXPECT_EQ(m.profile, m.listaProfili[size_t(row)]) << row;
    }
}

// The panel's title plain in gold; each name with an ink shadow (+3, at 0.4 of the panel's
// opacity) and an ink outline, then the name itself, body or, for the current player, gold;
// the row under the pointer adds the name once more in light; no band or mark besides.
TEST_F(ProfileManagerTest, TitleAndNamesAreDrawnAsTheirRowsSay) {
    add("ANN");
    m.profile = add("BO");
    add("CY");
    m._prepareProfiles();
    m.txtProfilesNames = "Pirates";
    m.font = m.font2 = CreateFixedFont(10, 30);
    SetImageFont(m.font);
    // Two degrees of opening show that every alpha scales with the panel and none is fixed.
    for (float per : {1.0f, 0.5f}) {
        SCOPED_TRACE(per);
        m.per = m.dPer = per;
        m._updatePer();
        const float a = m.opening();
        // Puts the pointer on the third row without moving the mouse, which adds one draw to that
        // row.
        m.over = m.listaProfili[2];
        ClearRecordedDraws();
        m._drawPanel();
        m._drawProfiles();
        std::vector<DrawCall> d;
        for (const DrawCall& c : RecordedDraws()) {
            EXPECT_EQ(c.kind, DrawCall::Text) << "nothing but texts: " << c.what;
            d.push_back(c);
        }
        // The title: once, plain, centred on x 532 at startY + 12.
        ASSERT_EQ(d.size(), 1u + 6 + 6 + 7);
        EXPECT_EQ(d[0].what, "Pirates");
        // Seven letters of 10 make 70, so the title starts 35 left of its centre, at 497.
        EXPECT_EQ(d[0].x, 532 - 35);
        EXPECT_EQ(d[0].y, m.startY + 12);
        EXPECT_EQ(d[0].r, typestyle::kGold.r);
        EXPECT_EQ(d[0].b, typestyle::kGold.b);
        EXPECT_NEAR(d[0].alpha, a, 1e-6);
        size_t k = 1;
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const std::string name = m.listaProfili[size_t(row)]->name;
            // Names are centred on 500: ANN is 30 wide and starts at 485, BO and CY are 20 wide
            // and start at 490.
            const float x = float(500 - int(name.size()) * 10 / 2), y = m.rowY(row, 30);
            const TRGB& fill = row == 1 ? typestyle::kGold : typestyle::kBody;
            // Listed in drawing order. The order matters, since the fill has to cover the shadow
            // and outline beneath it.
            const struct {
                float dx, dy, alpha;
                TRGB colour;
                int blend;
            } want[] = {
                {3, 3, 0.4f * a, typestyle::kInk, ALPHABLEND},  {-1, -1, a, typestyle::kInk, ALPHABLEND},
                {1, -1, a, typestyle::kInk, ALPHABLEND},        {-1, 1, a, typestyle::kInk, ALPHABLEND},
                {1, 1, a, typestyle::kInk, ALPHABLEND},         {0, 0, a, fill, ALPHABLEND},
                {0, 0, 0.3f * a, fill, LIGHTBLEND},
            };
            const size_t n = row == 2 ? 7 : 6;  // the row under the pointer lights up
            for (size_t i = 0; i < n; ++i, ++k) {
                const DrawCall& c = d[k];
                EXPECT_EQ(c.what, name);
                EXPECT_EQ(c.x, x + want[i].dx) << i;
                EXPECT_EQ(c.y, y + want[i].dy) << i;
                EXPECT_NEAR(c.alpha, want[i].alpha, 1e-6) << i;
                EXPECT_EQ(c.r, want[i].colour.r) << i;
                EXPECT_EQ(c.g, want[i].colour.g) << i;
                EXPECT_EQ(c.b, want[i].colour.b) << i;
                EXPECT_EQ(c.blend, want[i].blend) << i;
            }
        }
        // Rows stand h + 2 apart from startY + 100, where they are clicked.
        EXPECT_EQ(m.rowY(0, 30), m.startY + 100);
        EXPECT_EQ(m.rowY(2, 30), m.startY + 100 + 2 * 32);
    }
}

TEST_F(ProfileManagerTest, MissingProfileFileIsToldInOneMessageAndStaysListed) {
    add("Ann");
    m.profile = add("Ben");
    ASSERT_EQ(m.save(), 0);
    // Only the file goes; the list still names Ben and has him as the current profile.
    files::deleteFile(dir + "/Profiles/66-101-110-/profile.dat");
    restart();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"ANN"}));
    ASSERT_TRUE(m.profile);  // it was the current one: the first listed plays
    EXPECT_EQ(m.profile->name, "ANN");
    // The id is remembered apart from the loaded profiles, so that a later save can still list a
    // player whose file could not be read.
    EXPECT_EQ(m.keptIds, (std::vector<std::string>{"66-101-110-"}));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "No such file: " + dir + "/Profiles/66-101-110-/profile.dat\n"
                          "Blad! Nie mozna wczytac profilu: 66-101-110-\n"
                          "BEN is kept in the list and comes back at the next start once the file can be read again.");
}

TEST_F(ProfileManagerTest, ADamagedProfileIsReportedTheOthersStayAndItsFileIsKept) {
    m.profile = add("Ann");
    add("Ben");
    ASSERT_EQ(m.save(), 0);
    // The text breaks off inside a quoted name with its blocks still open, as after an interrupted
    // write.
    write("/Profiles/66-101-110-/profile.dat", "profile {\n\tstandards {\n\t\tname = \"Ben\n");
    std::string damaged = read("/Profiles/66-101-110-/profile.dat");
    restart();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"ANN"}));
    EXPECT_EQ(m.profile->name, "ANN");
    // The save runs with Ben unread. It must write neither over his file nor leave him out of the
    // list, which the last checks confirm.
    ASSERT_EQ(m.save(), 0);
    // Ben stays listed and owns his name: a new Ben would write over his file.
    names = {"Ben"};
    m.goNew();
    EXPECT_EQ(infos, (std::vector<std::string>{"Taken"}));
    EXPECT_EQ(read("/Profiles/66-101-110-/profile.dat"), damaged);
    EXPECT_EQ(read("/Profiles/66-101-110-/profile.dat.corrupt"), damaged);
    EXPECT_NE(read("/Profiles/profiles.dat").find("66-101-110-"), std::string::npos);
}

TEST_F(ProfileManagerTest, ADamagedListIsKeptAndThePlayersAreFoundInTheirFolders) {
    add("Ann");
    m.profile = add("Ben");
    ASSERT_EQ(m.save(), 0);
    // A list cut off inside a block, bytes with a zero among them, and readable text without a
    // profiles block. The length 4 is given because the string would otherwise end at the zero.
    for (const std::string& garbage : {std::string("profiles {\n\ti = 2\n\tprof1 {\n"), std::string("\xff\xfe\x00{", 4),
                                      std::string("nothing = 1\n")}) {
        ASSERT_TRUE(files::saveBytes(garbage, dir + "/Profiles/profiles.dat"));
        notices.clear();
        restart();
        EXPECT_EQ(listNames(), (std::vector<std::string>{"ANN", "BEN"}));
        // Which player was current is lost with the list, so only the presence of some current
        // profile is checked.
        ASSERT_TRUE(m.profile);
        EXPECT_FALSE(notices.empty());
        auto copy = files::loadBytes(dir + "/Profiles/profiles.dat.corrupt");
        ASSERT_TRUE(copy);
        EXPECT_EQ(*copy, garbage);
        // Without this, the next round could find the copy left by the previous one.
        std::filesystem::remove(dir + "/Profiles/profiles.dat.corrupt");
    }
}

TEST_F(ProfileManagerTest, HostileListEntriesNeverReachOutsideTheFolder) {
    write("/secret/profile.dat", "profile {\n\tstandards {\n\t\tname = \"Eve\"\n\t}\n\n}\n\n");
    m.profile = add("Ann");
    ASSERT_EQ(m.save(), 0);
    // The first and last ids hold dots, slashes or letters, which isValidProfileId refuses, and
    // the third repeats the second. Ann is the one player left of four entries.
    write("/Profiles/profiles.dat",
          "profiles {\n\ti = 4\n\tactProfile = \"65-110-110-\"\n"
          "\tprof1 {\n\t\tid = \"../../secret\"\n\t}\n\n"
          "\tprof2 {\n\t\tid = \"65-110-110-\"\n\t}\n\n"
          "\tprof3 {\n\t\tid = \"65-110-110-\"\n\t}\n\n"
          "\tprof4 {\n\t\tid = \"/tmp/\"\n\t}\n\n}\n\n");
    restart();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"ANN"}));  // the repeated id once
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(ProfileManagerTest, TwoListedPlayersOfOneNameInCapitalsDoNotShareAFolder) {
    // Written by an older version: "Ab" and "AB" both read back as "AB".
    auto a = add("Ab");
    // On disk the two differ, 65-98- and 65-66-. Once read in capitals both would be 65-66-, and
    // each save would write one over the other, so only one is taken in and a notice is given.
    add("AB");
    m.profile = a;
    ASSERT_EQ(m.save(), 0);
    restart();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"AB"}));
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ProfileManagerTest, CreateRenameDeleteAndComeBack) {
    names = {"Ann"};
    m.check();
    names = {"Bob"};
    m.goNew();
    names = {"Cat"};
    m.goNew();
    m.profile->flowType = "CASUAL";
    // One entry is enough for getNextLevel to step from 0 to 1 and make a level.
    world.addEntry("CASUAL", 1, 1, "MAIN-GAME", 1);
    m.profile->startNewGame();
    m.profile->getNextLevel();
    names = {"Dan"};
    // Cat becomes Dan after the level was made, so the game in progress has to move with the name.
    m.goRename();
    m.profile = m.listaProfili[1];  // Bob
    m.goDelete();
    restart();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"ANN", "DAN"}));
    EXPECT_EQ(m.profile->name, "ANN");
    // Dan moved to second place when Bob was deleted. His progress has been through a rename, a
    // deletion and a restart, with no direct call of save in between.
    EXPECT_EQ(m.listaProfili[1]->flowSequence, 1);
    EXPECT_EQ(m.listaProfili[1]->gameType, "MAIN-GAME");
    ASSERT_TRUE(m.listaProfili[1]->actLevel);
}

}  // namespace
