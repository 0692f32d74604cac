// One object picture of a scene missing, cut short or garbage: the scene plays without that
// object, which is no longer asked for, and one plain message names the picture. Fresh
// scenes and a player's scene in progress alike.
#include <filesystem>
#include <functional>

#include "minigames/hidden_object/ho_playable.h"

#include "tests/minigames/hidden_object/ho_fixture.h"

namespace {

// Three things to find; the second is a coin with pictures of its own.
std::string sceneWithACoin() {
    return "level {\n\tbackground = \"gfx/ho/back.png\"\n\tobjects {\n\t\ti = 3\n" +
           hoObject(1, 1, "UkrytyDim = 300, 420") +
           "\t\tob2 {\n\t\t\tid = 2\n\t\t\timgUkryty = \"gfx/ho/coin-hidden.png\"\n"
           "\t\t\timgDoZebrania = \"gfx/ho/coin-icon.png\"\n\t\t\timgZebrany = \"gfx/ho/coin-icon.png\"\n"
           "\t\t\tUkrytyDim = 500, 300\n\t\t\tdoZebraniaDim = 420, 710\n\t\t}\n" +
           hoObject(3, 3, "UkrytyDim = 700, 200") +
           "\t}\n\tgroup {\n\t\ti = 3\n\t\tobj1 = 1\n\t\tobj2 = 2\n\t\tobj3 = 3\n\t\ttextXY = 640, 690\n\t}\n}\n";
}

}  // namespace

TEST_F(HOTest, AnObjectWhosePictureDoesNotLoadIsLeftOutAndTheScenePlays) {
    const char* const pictures[] = {"gfx/ho/coin-hidden.png", "gfx/ho/coin-icon.png", "gfx/ho/coin-icon-sepia.png"};
    const struct {
        const char* what;
        std::function<void(const std::string& rel)> damage;
    } damages[] = {
        {"missing", [&](const std::string& rel) { std::filesystem::remove(dir / rel); }},
        {"cut short",
         [&](const std::string& rel) { std::filesystem::resize_file(dir / rel, std::filesystem::file_size(dir / rel) / 2); }},
        {"garbage", [&](const std::string& rel) { write(rel, std::string(300, '\x5a')); }},
    };
    write("scene.hol", sceneWithACoin());
    write("user/level.lvl", sceneWithACoin());
    for (const char* picture : pictures)
        for (const auto& d : damages)
            for (const bool saved : {false, true}) {
                SCOPED_TRACE(std::string(picture) + " " + d.what + (saved ? ", scene in progress" : ", fresh scene"));
                png("gfx/ho/coin-hidden.png", 7, 7);
                png("gfx/ho/coin-icon.png", 40, 40);
                png("gfx/ho/coin-icon-sepia.png", 40, 40);
                d.damage(picture);
                notices.clear();
                std::vector<std::string> problems;
                level = saved ? loadSavedHOLevel(path("user/level.lvl")) : read("scene.hol", &problems);
                ASSERT_TRUE(level);
                EXPECT_EQ(hoUnplayable(*level), "");
                ASSERT_EQ(level->objects.size(), 2u);
                EXPECT_EQ(level->objects[0]->id, 1);
                EXPECT_EQ(level->objects[1]->id, 3);
                // Not asked for: the counter's total is what can be found.
                ASSERT_EQ(level->group->objects.size(), 2u);
                EXPECT_EQ(level->group->isObject(2), 0);
                EXPECT_TRUE(problems.empty()) << problems.front();
                ASSERT_EQ(notices.size(), 1u);
                EXPECT_NE(notices[0].find("\"" + std::string(picture) + "\""), std::string::npos) << notices[0];
                EXPECT_NE(notices[0].find("missing or damaged"), std::string::npos) << notices[0];
                EXPECT_EQ(notices[0].find("BLAD"), std::string::npos) << notices[0];
                // And won without it.
                playToTheEnd();
                EXPECT_EQ(level->completed(), 1);
                EXPECT_EQ(level->group->getFound(), 2);
            }
}

TEST_F(HOTest, ASceneWhoseEveryObjectIsLeftOutIsNoScene) {
    // Nothing left to find cannot be won: the scene is refused as before.
    write("scene.hol", "level {\n\tbackground = \"gfx/ho/back.png\"\n\tobjects {\n\t\ti = 1\n" +
                           hoObject(1, 1, "UkrytyDim = 300, 420") + "\t}\n}\n");
    std::filesystem::remove(dir / "gfx/ho/key.png");
    notices.clear();
    level = read("scene.hol");
    EXPECT_TRUE(level->objects.empty());
    EXPECT_NE(hoUnplayable(*level), "");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("\"gfx/ho/key.png\""), std::string::npos) << notices[0];
}
