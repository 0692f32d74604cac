// The hidden-object screen over the shipped scenes: a scene won by clicks, the hint and the
// bad clicks, the menu, a scene left half-found and resumed from the profile, and the
// editor's save read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/app_globals.h"
#include "app/profile/profile.h"
#include "app/profile/profile_manager.h"
#include "app/profile/profile_world.h"
#include "effects/pogoda.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/letterbox.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "minigames/hidden_object/ho_level_file.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/hidden_object/hidden_object.h"
#include "screens/play/play_log.h"
#include "support/reset_state.h"

namespace {

// Runs the real hidden-object screen without a person: the clock is the now field, mouse and keys
// are injected, and the in-game menu is replaced by the text in menuAnswer. A test calls start()
// to load a scene, untilPlaying() to get past its opening, then clicks or sets menuAnswer and
// calls goMenu(), and runToEnd() to let the screen finish. What the screen reports outwards is
// gathered in logs and notices, which the tests then compare.
class HOScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPlatformAndToolkit();
        resetPogoda();
        resetHiddenObject();
        tree = std::string(ZERKON_BINARY_DIR) + "/assets/";
        // GoogleTest still calls TearDown after a skip in SetUp, so TearDown must also cope with
        // an empty user path and handlers that were not yet set.
        if (!std::filesystem::exists(tree + "data/levels/hiddenObject/dock.hol")) GTEST_SKIP() << "no built tree";
        // The process id keeps test processes running side by side out of each other's folders.
        user = std::filesystem::temp_directory_path() / ("ho_screen_" + std::to_string(getpid()));
        std::filesystem::create_directories(user);
        bDir = tree;
        lang = "en";
        myDocsFolder = user.string();
        SetClockSource([this] { return now; });
        SetNotifyHandler([this](const std::string& m) { notices.push_back(m); });
        ASSERT_TRUE(Graphics(1024, 768, 0, 60));
        SetAspectResolution(1024, 768, 3);
        // goMenu() gets its answer from this hook at once. The lambda reads menuAnswer when
        // called, so a test sets the field first and needs no new hook for each answer.
        hoHooks().menu = [this](TEkran&) { return menuAnswer; };
        hoHooks().log = [this](int r) { logs.push_back(r); };
        profile = std::make_shared<TProfile>();
        // Stage 1 and level 5 are what a win should be recorded under in profile->levele.
        profile->numerStageu = 1;
        profile->numerLevelu = 5;
        profileManager.profile = profile;
        hiddenObject.setup();
    }
    // The clock and notice handlers capture this, so they are taken away before the fixture is
    // destroyed; left in place, they would read a dead object.
    void TearDown() override {
        profileManager.profile.reset();
        resetHiddenObject();
        SetClockSource(nullptr);
        SetNotifyHandler(nullptr);
        std::error_code ignored;
        // The error_code form does not throw, so a folder that is absent or cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(user, ignored);
    }
    // Loads the scene straight from its file, without going through the profile. setLevel() comes
    // before prepare(), which readies the screen for the level it holds. The returned pointer is
    // the same level the screen plays, so tests can read and change its objects directly.
    std::shared_ptr<THOLevel> start(const std::string& scene) {
        auto level = loadHOLevel(tree + "data/levels/hiddenObject/" + scene + ".hol");
        hiddenObject.setLevel(level);
        hiddenObject.prepare();
        return level;
    }
    // One frame is 17 ms of clock, about 60 a second. False means the screen has ended.
    bool frame() {
        now += 17;
        return hiddenObject.frame();
    }
    // A click takes two frames, 34 ms: one sees the button down, the next sees it up. The result
    // is false if either frame ended the screen.
    bool clickAt(float x, float y) {
        InjectMouseMove(x, y);
        InjectMouseButton(1, true);
        const bool on = frame();
        InjectMouseButton(1, false);
        // frame() stands on the left of && so that the release frame is run even when the press
        // already ended the screen; the other way round it would be skipped.
        return frame() && on;
    }
    // Waits at most 200 frames, 3.4 s of clock. A failed ASSERT returns from this helper alone, so
    // the calling test carries on after it.
    void untilPlaying() {
        for (int i = 0; i < 200 && hiddenObject.state != "NORMAL"; ++i) frame();
        ASSERT_EQ(hiddenObject.state, "NORMAL");
    }
    // Gives the number of frames run, counting the one that ended the screen, so success is 1 or
    // more. It gives -1 when the cap runs out, which is why callers check for more than 0.
    int runToEnd(int cap = 2000) {
        for (int i = 0; i < cap; ++i)
            if (!frame()) return i + 1;
        return -1;
    }

    std::string tree;
    std::filesystem::path user;
    int32_t now = 10000;
    std::vector<std::string> notices;
    std::vector<int> logs;
    std::string menuAnswer;
    std::shared_ptr<TProfile> profile;
};

TEST_F(HOScreenTest, SceneIsWonByClickingEveryObject) {
    auto level = start("dock");
    ASSERT_GE(level->objects.size(), 12u);
    for (const auto& o : level->objects) {
        ASSERT_TRUE(o->imgUkryty && o->imgDoZebrania && o->imgSepia) << o->imgUkrytyUrl;
        // Fair places: whole in the scene, clear of the top and bottom panels.
        EXPECT_GT(o->ukrytyDim->y - ImageHeight(o->imgUkryty) / 2, 52) << o->imgUkrytyUrl;
        // 767 - 96 leaves 671 as the lower limit. With the upper limit of 52, a picture 40 high
        // must have its centre strictly between y 72 and y 651.
        EXPECT_LT(o->ukrytyDim->y + ImageHeight(o->imgUkryty) / 2, 767 - 96) << o->imgUkrytyUrl;
        EXPECT_GE(ImageWidth(o->imgUkryty), 36);
    }
    untilPlaying();
    clickAt(512, 300);  // open sea: nothing there
    EXPECT_EQ(hiddenObject.badClicks, 1);
    // The clicks follow each other without waiting for earlier finds to finish flying, and none of
    // them may count as a bad click.
    for (const auto& o : level->objects) clickAt(o->ukrytyDim->x, o->ukrytyDim->y);
    EXPECT_EQ(hiddenObject.badClicks, 1);
    // The order of finding, each number followed by a space, the last one too. It matches for
    // exactly twelve objects, a stricter demand than the check at the start of the test.
    EXPECT_EQ(hiddenObject.kolejnosc(), "1 2 3 4 5 6 7 8 9 10 11 12 ");
    EXPECT_GT(runToEnd(), 0);
    EXPECT_EQ(hiddenObject.wynik, "GET-NEXT-LEVEL");
    EXPECT_EQ(level->completed(), 1);
    EXPECT_EQ(level->group->getFound(), int(level->group->objects.size()));
    ASSERT_EQ(profile->levele.size(), 1u);
    EXPECT_EQ(profile->levele[0]->numerLevelu, 5);
    EXPECT_EQ(profile->levele[0]->passed, 1);
    // A win is logged once, as 1; leaving through the menu gives negative numbers instead.
    EXPECT_EQ(logs, std::vector<int>{1});
    EXPECT_EQ(fx::live(listaPogody), 0u);
    TPlayLog rec;
    giveHiddenObjectsLog(rec);
    EXPECT_EQ(rec.doOdkrycia, 12);
    // The one failure is the click on the open sea.
    EXPECT_EQ(rec.fails, 1);
    EXPECT_GT(rec.time, 0);
}

// The scene's title and the found count each stand on their own shadow, half dark and moved
// by (5, 5) and (2, 2): the title centred on x 512 at y 5, the count on the group's place.
// Nothing else is written over the scene, not even once everything is found.
TEST_F(HOScreenTest, TheTitleAndTheCountStandOnTheirShadows) {
    auto level = start("wreck");
    untilPlaying();
    const auto& g = *level->group;
    ASSERT_FALSE(g.objects.empty());
    // Draws the info layer alone and keeps its text calls in drawing order, so pictures and the
    // rest of the scene do not enter the count.
    auto texts = [] {
        ClearRecordedDraws();
        hiddenObject._drawInfo();
        std::vector<DrawCall> out;
        for (const DrawCall& d : RecordedDraws())
            if (d.kind == DrawCall::Text) out.push_back(d);
        return out;
    };
    for (bool allFound : {false, true}) {
        SCOPED_TRACE(allFound);
        // The states are set by hand and no frame runs afterwards, so the scene cannot go on to
        // its win while the texts are being examined.
        if (allFound)
            for (const auto& o : level->objects) o->state = "DONE";
        // Built after the states are set, so it is the count for this pass.
        const std::string count = std::to_string(g.getFound()) + "/" + std::to_string(g.objects.size());
        const auto drawn = texts();
        ASSERT_EQ(drawn.size(), 4u);
        struct Row {
            std::string text;
            float shift;
        } rows[] = {{level->title, 5}, {count, 2}};
        // Each text is drawn after its shadow: calls 0 and 1 are the title's pair, 2 and 3 the
        // count's.
        for (size_t i = 0; i < 2; ++i) {
            const DrawCall& shade = drawn[2 * i];
            const DrawCall& text = drawn[2 * i + 1];
            EXPECT_EQ(shade.what, rows[i].text);
            EXPECT_EQ(text.what, rows[i].text);
            EXPECT_FLOAT_EQ(shade.x - text.x, rows[i].shift);
            EXPECT_FLOAT_EQ(shade.y - text.y, rows[i].shift);
            EXPECT_FLOAT_EQ(shade.alpha, 0.5f);
            EXPECT_FLOAT_EQ(text.alpha, 1);
            EXPECT_EQ(std::vector<int>({text.r, text.g, text.b}), std::vector<int>({247, 222, 113}));
            // The shadow's channels must add up to less than 192, an average below 64, whereas the
            // text's own colour adds up to 582.
            EXPECT_LT(shade.r + shade.g + shade.b, 3 * 64);
        }
        // These are the places of the texts themselves; the title's shadow is at y 10 and the
        // count's 2 below g.y.
        EXPECT_FLOAT_EQ(drawn[1].y, 5);
        EXPECT_FLOAT_EQ(drawn[3].y, float(g.y));
    }
}

TEST_F(HOScreenTest, HintCirclesAHiddenObjectAndRecharges) {
    auto level = start("wreck");
    // Usable from the first frames, during the fade-in too.
    clickAt(950, 25);
    EXPECT_EQ(hiddenObject.hintsUsed, 1);
    ASSERT_TRUE(hiddenObject.hoHint);
    bool onObject = false;
    // The hint holds its target in whole pixels, so the object's place is cut the same way before
    // comparing: 401.7 would match 401.
    for (const auto& o : level->objects)
        if (hiddenObject.hoHint->x2 == int(o->ukrytyDim->x) && hiddenObject.hoHint->y2 == int(o->ukrytyDim->y))
            onObject = true;
    EXPECT_TRUE(onObject);
    untilPlaying();
    const int bad = hiddenObject.badClicks;
    clickAt(950, 25);  // not charged: nothing, but a press on nothing in play
    EXPECT_EQ(hiddenObject.hintsUsed, 1);
    EXPECT_EQ(hiddenObject.badClicks, bad + 1);
    // Moves the clock on 20 s without running a frame, for the recharge. The loop below then
    // allows 300 frames, 5.1 s, for the circling to finish.
    now += 20000;
    for (int i = 0; i < 300 && hiddenObject.hoHint; ++i) frame();
    EXPECT_FALSE(hiddenObject.hoHint);  // 4 s of circling, then released
    clickAt(950, 25);
    EXPECT_EQ(hiddenObject.hintsUsed, 2);
}

TEST_F(HOScreenTest, MenuAnswersLeaveTheScene) {
    struct Case {
        const char* answer;
        const char* place;
        std::vector<int> logs;
    } cases[] = {{"MAIN-MENU", "MAIN-MENU", {-1}}, {"RESTART", "RESTART-LEVEL", {}}, {"MAPA", "MAPA", {-2}}};
    // Every case loads the scene anew, since the one before it ended the screen. Only the RESTART
    // answer comes out under another name, and it is also the one that logs nothing.
    for (const auto& c : cases) {
        logs.clear();
        start("dock");
        untilPlaying();
        menuAnswer = "";
        hiddenObject.goMenu();  // closed with Esc: play goes on
        EXPECT_EQ(hiddenObject.dFade, 0);
        menuAnswer = c.answer;
        hiddenObject.goMenu();
        EXPECT_GT(runToEnd(), 0);
        EXPECT_EQ(hiddenObject.wynik, c.place);
        EXPECT_EQ(logs, c.logs);
    }
}

TEST_F(HOScreenTest, HalfFoundSceneResumesFromTheProfile) {
    installHiddenObject();
    // Set again after installHiddenObject(), so that the menu answers with the test's text here
    // too.
    hoHooks().menu = [this](TEkran&) { return menuAnswer; };
    TLevelData entry;
    entry.numer = 5;
    entry.stageN = 1;
    entry.gameType = "HIDDEN-OBJECT";
    entry.url = tree + "data/levels/hiddenObject/dock.hol";
    profile->gameType = "HIDDEN-OBJECT";
    profile->name = "Anne";
    // The second profile below takes the same id, which leads it to the same folder and so to the
    // saved scene.
    profile->id = profileIdOf("Anne");
    ASSERT_EQ(profile->setProperLevel(entry), 0);
    auto level = std::dynamic_pointer_cast<THOLevel>(profile->actLevel);
    ASSERT_TRUE(level);
    ASSERT_EQ(hiddenObject.level, level);  // shared, never copied
    hiddenObject.prepare();
    untilPlaying();
    for (int i = 0; i < 5; ++i) clickAt(level->objects[size_t(i)]->ukrytyDim->x, level->objects[size_t(i)]->ukrytyDim->y);
    for (int i = 0; i < 200; ++i) frame();  // the flights land
    menuAnswer = "MAIN-MENU";
    hiddenObject.goMenu();
    runToEnd();
    // Read after the screen has ended and before saving, so no later frame can make it differ from
    // the time in the file.
    const int time = level->time;
    ASSERT_EQ(profile->save(), 0);

    // A new start: the profile reads its scene in progress back from its folder.
    resetHiddenObject();
    // With the screen reset and a new profile object, the five finds can come back only from
    // level.lvl.
    installHiddenObject();
    auto again = std::make_shared<TProfile>();
    again->id = profile->id;
    again->name = "Anne";
    again->gameType = "HIDDEN-OBJECT";
    auto back = profileWorld().loadLevel("HIDDEN-OBJECT", profile->folder() + "/level.lvl", 0);
    auto resumed = std::dynamic_pointer_cast<THOLevel>(back);
    ASSERT_TRUE(resumed);
    again->actLevel = resumed;
    EXPECT_EQ(again->ContinueGame(), "HIDDEN-OBJECT");
    ASSERT_EQ(hiddenObject.level, resumed);
    EXPECT_EQ(resumed->time, time);
    int done = 0;
    for (const auto& o : resumed->objects) done += o->state == "DONE";
    EXPECT_EQ(done, 5);
    EXPECT_EQ(resumed->group->getFound(), 5);
    EXPECT_FLOAT_EQ(resumed->objects[0]->da, 0);
    EXPECT_FLOAT_EQ(resumed->objects[0]->punktX, 20);
}

// A progression of one scene, which a restart prepares again.
class OneScene : public TProfileWorld {
public:
    std::shared_ptr<TLevelData> entry;
    // Gives the same entry whatever sequence or number is asked for, so a restart leads back to
    // the one scene.
    std::shared_ptr<TLevelData> flowEntry(const std::string&, int32_t) override { return entry; }
};

TEST_F(HOScreenTest, ADamagedSceneInProgressIsPlayedAfreshWithOneMessage) {
    installHiddenObject();
    OneScene world;
    world.entry = std::make_shared<TLevelData>();
    world.entry->nr = 1;
    world.entry->numer = 5;
    world.entry->stageN = 1;
    world.entry->gameType = "HIDDEN-OBJECT";
    world.entry->url = tree + "data/levels/hiddenObject/dock.hol";
    // The world is a local variable held by address, so it has to be unset before the test
    // returns.
    setProfileWorld(&world);
    profile->gameType = "HIDDEN-OBJECT";
    profile->name = "Anne";
    profile->id = profileIdOf("Anne");
    profile->flowSequence = 1;
    ASSERT_EQ(profile->setProperLevel(*world.entry), 0);
    auto played = std::dynamic_pointer_cast<THOLevel>(profile->actLevel);
    ASSERT_TRUE(played);
    played->objects[0]->state = "DONE";
    ASSERT_EQ(profile->save(), 0);
    // The saved scene is damaged afterwards: an object to find in a state it never leaves.
    const std::string saved = profile->folder() + "/level.lvl";
    auto text = files::loadText(saved);
    ASSERT_TRUE(text);
    // The first object was saved as DONE, so the search passes it over and stops at one not yet
    // found. The text sought is ten characters long, the length given to replace().
    const size_t at = text->find("state = \"\"");
    ASSERT_NE(at, std::string::npos);
    text->replace(at, 10, "state = \"LOST\"");
    ASSERT_TRUE(files::saveText(*text, saved));

    // A new start: the scene in progress is refused once, and Continue plays it afresh.
    resetHiddenObject();
    installHiddenObject();
    // Cleared here so that the counts below cover the new start alone.
    notices.clear();
    auto again = std::make_shared<TProfile>();
    again->id = profile->id;
    again->name = "Anne";
    again->gameType = "HIDDEN-OBJECT";
    again->numerLevelu = 5;
    again->numerStageu = 1;
    again->flowSequence = 1;
    again->actLevel = profileWorld().loadLevel("HIDDEN-OBJECT", saved, 0);
    EXPECT_FALSE(again->actLevel);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(saved), std::string::npos) << notices[0];
    // With no scene in progress, ContinueGame() asks for a restart instead of naming the game;
    // restartLevel() then loads the scene through the world set above.
    ASSERT_EQ(again->ContinueGame(), "RESTART-LEVEL");
    EXPECT_EQ(again->restartLevel(), "HIDDEN-OBJECT");
    ASSERT_TRUE(hiddenObject.level);
    EXPECT_EQ(hiddenObject.level, again->actLevel);
    // The first object was DONE in the damaged file, so an empty state there too shows that
    // nothing was taken from it.
    for (const auto& o : hiddenObject.level->objects) EXPECT_EQ(o->state, "") << o->id;
    // Still the one message from the refused load: the restart adds none.
    EXPECT_EQ(notices.size(), 1u);
    hiddenObject.prepare();
    untilPlaying();
    setProfileWorld(nullptr);
}

TEST_F(HOScreenTest, NothingOfThePreviousSceneSurvivesIntoTheNext) {
    auto first = start("dock");
    untilPlaying();
    // A reference into the level's own list, so it must not be used once the level is released
    // below.
    const auto& o = first->objects[0];
    InjectMouseMove(o->ukrytyDim->x, o->ukrytyDim->y);
    frame();
    ASSERT_EQ(hiddenObject.over, o);
    // The editor is not on in this test, so its two fields are filled by hand to give them
    // something to let go of.
    hiddenObject.edOver = hiddenObject.edClick = o;
    // Watches the level without owning it. After first.reset(), whatever still holds the level
    // would have to be on the screen's side.
    std::weak_ptr<THOLevel> gone = first;
    first.reset();
    start("wreck");
    EXPECT_FALSE(hiddenObject.over);
    EXPECT_FALSE(hiddenObject.edOver);
    EXPECT_FALSE(hiddenObject.edClick);
    EXPECT_TRUE(gone.expired());  // no screen field keeps the old scene alive
}

TEST_F(HOScreenTest, EditorDragsAndSavesASceneThatLoadsBack) {
    // A global, put back to 0 at the end so that it does not carry over into later tests.
    cheats = 1;
    auto level = start("dock");
    untilPlaying();
    InjectKey('E', true);
    frame();
    InjectKey('E', false);
    EXPECT_EQ(hiddenObject.editorOn, 1);
    const auto& o = level->objects[0];
    // Press on the hidden key, drag it to a new place, nudge it one pixel right.
    InjectMouseMove(o->ukrytyDim->x, o->ukrytyDim->y);
    InjectMouseButton(1, true);
    frame();
    InjectMouseMove(400, 200);
    frame();
    frame();
    InjectMouseButton(1, false);
    frame();
    EXPECT_EQ(o->ukrytyDim->x, 400);
    EXPECT_EQ(o->ukrytyDim->y, 200);
    EXPECT_EQ(hiddenObject.badClicks, 0);  // the editor takes the clicks
    InjectKey(KEY_RIGHT, true);
    // The key is down for a single frame, which moves the object by a single pixel, from 400 to
    // 401.
    frame();
    InjectKey(KEY_RIGHT, false);
    EXPECT_EQ(o->ukrytyDim->x, 401);
    const float rot = o->startRot;
    // Held for two frames, the key must turn the object by at least 2 in all.
    InjectKey('V', true);
    frame();
    frame();
    InjectKey('V', false);
    EXPECT_GE(o->startRot, rot + 2);
    // Points the save into the test's own folder, so the shipped scene is not overwritten.
    hiddenObject.editorSavePath = (user / "level-8.hol").string();
    InjectKey('S', true);
    frame();
    InjectKey('S', false);
    // Read back with the same loader that play uses. Place and rotation are compared exactly, so
    // the text file must not lose any of their digits.
    auto saved = loadHOLevel(hiddenObject.editorSavePath);
    ASSERT_EQ(saved->objects.size(), level->objects.size());
    EXPECT_EQ(saved->objects[0]->ukrytyDim->x, 401);
    EXPECT_EQ(saved->objects[0]->startRot, o->startRot);
    // The editing did not touch the lights, but saving must still write them all.
    EXPECT_EQ(saved->lights.size(), level->lights.size());
    cheats = 0;
}

}  // namespace
