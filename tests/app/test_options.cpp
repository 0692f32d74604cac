// Settings: the file at first start, what loading makes of stored values, and the choice
// of display mode against a fake display.
#include "app/options.h"

#include <cmath>
#include <limits>

#include "app/settings_file.h"

#include "app_fixture.h"
#include "platform/audio.h"

namespace {

// Checks the settings end to end: text in a settings file becomes fields of the shared options
// object, and those fields reach the sound service, the mouse pointer and the display. The fixture
// points the user folder at a scratch directory, so loading and saving work on real files there.
// The display cases build on the same fixture but replace the opener with one that records each
// mode asked for and refuses the listed ones. Most cases write a file or set fields, call one
// options method, then compare fields, file text or recorded modes.
class OptionsTest : public AppTest {
protected:
    // The base set-up has to run first, because the paths below are built from dir.
    void SetUp() override {
        AppTest::SetUp();
        myDocsFolder = (dir / "user").string();
        std::filesystem::create_directories(dir / "user" / "Data");
    }
};

// Compared as one string, so key order, tabs, nine decimals and the blank line after the brace all
// count.
const char* const kFirstStart =
    "settings {\n"
    "\tfullScreen = 1\n"
    "\twideScreen = 1\n"
    "\tcustomCursor = 1\n"
    "\tmusicVolume = 0.500000000\n"
    "\tsoundVolume = 0.500000000\n"
    "}\n"
    "\n";

// No settings file is written beforehand, so loadOptions itself has to create it and also pass the
// music volume on to globalSnd.
TEST_F(OptionsTest, FirstStartWritesTheDefaultsByteForByte) {
    options.loadOptions();
    EXPECT_EQ(read(settingsPath()), kFirstStart);
    EXPECT_EQ(options.fullScreen, 1);
    EXPECT_FLOAT_EQ(options.soundVol, 0.5f);
    EXPECT_FLOAT_EQ(globalSnd.musicVol, 0.5f);
}

// Volumes under 0.05 become 0, while 0.05 itself is kept. Switches lose their fraction towards
// zero: 1.9 gives 1 and -0.5 gives 0. Numbers too big for the type stop at its end: 1e30 as a
// switch gives 2147483647, and 1e99 as a volume gives infinity. Text such as "loud" reads as 0.
TEST_F(OptionsTest, LoadingAppliesTheQuietThresholdReadsMissingKeysAsZeroAndKeepsTheRest) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        const char* body;
        int full, wide, cursor;
        float music, sound;
    } cases[] = {
        {"below the threshold", "fullScreen = 1\n\twideScreen = 0\n\tcustomCursor = 1\n\tmusicVolume = 0.04\n\tsoundVolume = 0.0499\n",
         1, 0, 1, 0.0f, 0.0f},
        {"on the threshold", "fullScreen = 0\n\twideScreen = 1\n\tcustomCursor = 0\n\tmusicVolume = 0.05\n\tsoundVolume = 0.0500000007\n",
         0, 1, 0, 0.05f, 0.05f},
        {"keys missing", "musicVolume = 0.8\n", 0, 0, 0, 0.8f, 0.0f},
        {"fractions truncated", "fullScreen = 0.9\n\twideScreen = 1.9\n\tcustomCursor = -0.5\n", 0, 1, 0, 0.0f, 0.0f},
        // Any switch but 0 is on, and stays as stored; a volume above 1 reaches the sound
        // service as it is (the mixer holds it at full).
        {"above one kept", "fullScreen = 2\n\twideScreen = 1\n\tcustomCursor = 1\n\tmusicVolume = 1.7\n\tsoundVolume = 3\n",
         2, 1, 1, 1.7f, 3.0f},
        {"far out of range", "fullScreen = -999\n\twideScreen = 1e30\n\tcustomCursor = 1\n\tmusicVolume = 1e30\n\tsoundVolume = 1e99\n",
         -999, 2147483647, 1, 1e30f, inf},
        {"negative is silence", "fullScreen = 1\n\twideScreen = 1\n\tcustomCursor = 1\n\tmusicVolume = -1\n\tsoundVolume = loud\n",
         1, 1, 1, 0.0f, 0.0f},
    };
    // The same options object goes through every row without a reset. That gives "keys missing"
    // its force: the row before leaves wideScreen at 1 and the sound at 0.05, and both must drop
    // to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = std::string("settings {\n\t") + c.body + "}\n\n";
        write("user/Data/settings.dat", stored);
        std::vector<std::string> notices;
        SetNotifyHandler([&](const std::string& t) { notices.push_back(t); });
        options.loadOptions();
        // The handler holds a reference to this pass's notices, so it is taken off before that
        // vector goes away.
        SetNotifyHandler(nullptr);
        EXPECT_EQ(options.fullScreen, c.full);
        EXPECT_EQ(options.wideScreen, c.wide);
        EXPECT_EQ(options.customCursor, c.cursor);
        EXPECT_FLOAT_EQ(options.musicVol, c.music);
        EXPECT_FLOAT_EQ(options.soundVol, c.sound);
        EXPECT_FLOAT_EQ(globalSnd.musicVol, c.music);
        // Read quietly, and the file is left as the player keeps it.
        EXPECT_TRUE(notices.empty());
        // Loading must not write its own reading back: a stored 0.04 stays 0.04 in the file
        // although it plays as 0.
        EXPECT_EQ(read(settingsPath()), stored);
    }
}

// A hand-edited volume that no mixer could use is held where it is used, without a word:
// the channels it plays on, the slider's fill and knob, the volume buttons.
TEST_F(OptionsTest, AVolumeThatIsNoNumberIsHeldInRangeWhereItIsUsed) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored, used;
    } cases[] = {{nan, 0.0f}, {inf, 1.0f}, {-inf, 0.0f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Exact comparison works even for the NaN row, since the value expected there is 0 and not
        // NaN.
        EXPECT_EQ(VolumeInRange(c.stored), c.used);
        options.musicVol = c.stored;
        options.soundVol = c.stored;
        // Writes the held values back into both fields, which is why each pass sets them again
        // first.
        options.checkSoundStuff();
        EXPECT_EQ(options.musicVol, c.used);
        EXPECT_EQ(options.soundVol, c.used);
    }
    write("user/Data/settings.dat", "settings {\n\tfullScreen = 0\n\tmusicVolume = -nan\n\tsoundVolume = 1e99\n}\n\n");
    std::vector<std::string> notices;
    SetNotifyHandler([&](const std::string& t) { notices.push_back(t); });
    options.loadOptions();
    SetNotifyHandler(nullptr);
    EXPECT_TRUE(notices.empty());
    // Loading puts no upper limit on a volume, so 1e99 is still infinite here; the limit comes
    // with use and with saving.
    EXPECT_TRUE(std::isinf(options.soundVol));
    EXPECT_EQ(options.musicVol, 0.0f);  // no number at all: read as 0
    // Saved as the mixer held them, so the next start hears the same.
    options.saveOptions();
    // Loading again shows what went into the file: 1, where the field held infinity before the
    // save.
    options.loadOptions();
    EXPECT_EQ(options.musicVol, 0.0f);
    EXPECT_EQ(options.soundVol, 1.0f);
}

TEST_F(OptionsTest, BrokenSettingsFileGivesTheDefaultsAndIsKept) {
    // The text asks for fullScreen = 0, so finding 1 afterwards proves that nothing from a damaged
    // file is applied, not even its readable part.
    const std::string junk = "settings {\n\tfullScreen = 0\n";  // unbalanced braces
    write("user/Data/settings.dat", junk);
    std::vector<std::string> notices;
    SetNotifyHandler([&](const std::string& t) { notices.push_back(t); });
    options.loadOptions();
    SetNotifyHandler(nullptr);
    EXPECT_EQ(options.fullScreen, 1);
    EXPECT_EQ(options.wideScreen, 1);
    EXPECT_EQ(options.customCursor, 1);
    EXPECT_FLOAT_EQ(options.musicVol, 0.5f);
    EXPECT_FLOAT_EQ(options.soundVol, 0.5f);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("is damaged, so the default settings are used"), std::string::npos);
    EXPECT_EQ(read(settingsPath() + ".corrupt"), junk);
}

// The unknown key disappears because the file is written anew from the fields. A whole number is
// written bare, as 1, and a fraction with nine decimals. wideScreen is not set here, so the
// expected 1 is the value options already holds when the test begins.
TEST_F(OptionsTest, SavingReplacesTheWholeFileInTableOrder) {
    write("user/Data/settings.dat", "settings {\n\tsomethingElse = 4\n}\n\n");
    options.fullScreen = 0;
    options.customCursor = 0;
    options.musicVol = 0.25f;
    options.soundVol = 1;
    options.saveOptions();
    EXPECT_EQ(read(settingsPath()),
              "settings {\n\tfullScreen = 0\n\twideScreen = 1\n\tcustomCursor = 0\n"
              "\tmusicVolume = 0.250000000\n\tsoundVolume = 1\n}\n\n");
}

TEST_F(OptionsTest, VolumesClampIntoRangeWhenChangedOnScreen) {
    options.musicVol = 1.3f;
    options.soundVol = -0.2f;
    options.checkSoundStuff();
    EXPECT_EQ(options.musicVol, 1.0f);
    EXPECT_EQ(options.soundVol, 0.0f);
    // The sound service must receive the clamped 1.0, not the 1.3 that was set.
    EXPECT_EQ(globalSnd.musicVol, 1.0f);
}

// The defaulted comparison lets whole lists of modes be compared. In these tests depth 32 goes
// with full screen and depth 0 with a window.
struct Mode {
    int w, h, depth;
    bool operator==(const Mode&) const = default;
};

class DisplayTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // Each attempt is recorded before it is judged, so refused modes appear in tried as well.
        // An entry in refused is not used up: it turns down its mode every time until the list
        // changes.
        SetDisplayOpener([this](int w, int h, int depth, int hz) {
            EXPECT_EQ(hz, 60);
            tried.push_back({w, h, depth});
            for (const Mode& m : refused)
                if (m == Mode{w, h, depth}) return false;
            return Graphics(w, h, depth, hz);
        });
    }
    std::vector<Mode> tried;
    std::vector<Mode> refused;
};

// Full screen with wide set tries the desktop size twice, then a window. Without wide it tries
// 1024 x 768, then 800 x 600, then a window. The first window size depends on the desktop height:
// 800 gives 1024 x 768, 768 and 601 give 819 x 614, and 600 gives 640 x 480. A refused window
// falls to the next smaller size.
TEST_F(DisplayTest, DecisionTable) {
    const struct {
        const char* name;
        int full, wide, dw, dh;
        std::vector<Mode> refuse;
        std::vector<Mode> want;
    } cases[] = {
        {"full wide", 1, 1, 1920, 1080, {}, {{1920, 1080, 32}}},
        {"full wide refused once", 1, 1, 1920, 1080, {{1920, 1080, 32}}, {{1920, 1080, 32}, {1920, 1080, 32}, {1024, 768, 0}}},
        {"full not wide", 1, 0, 1920, 1080, {}, {{1024, 768, 32}}},
        {"full 1024x768 refused", 1, 0, 1920, 1080, {{1024, 768, 32}}, {{1024, 768, 32}, {800, 600, 32}}},
        {"both full modes refused: window", 1, 0, 1280, 768, {{1024, 768, 32}, {800, 600, 32}},
         {{1024, 768, 32}, {800, 600, 32}, {819, 614, 0}}},
        {"window, tall desktop", 0, 1, 1280, 800, {}, {{1024, 768, 0}}},
        {"window, desktop of 768", 0, 1, 1024, 768, {}, {{819, 614, 0}}},
        {"window, desktop of 601", 0, 0, 1024, 601, {}, {{819, 614, 0}}},
        {"window, desktop of 600", 0, 0, 800, 600, {}, {{640, 480, 0}}},
        {"window refused: next size", 0, 0, 1280, 800, {{1024, 768, 0}}, {{1024, 768, 0}, {819, 614, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tried.clear();
        refused = c.refuse;
        _START_DESKTOP_WIDTH = c.dw;
        _START_DESKTOP_HEIGHT = c.dh;
        openScreenASPECT(1024, 768, c.full, c.wide);
        EXPECT_EQ(tried, c.want);
        // Whatever opened, the game draws a 1024 x 768 picture.
        EXPECT_EQ(AspectResolutionWidth(), 1024);
        EXPECT_EQ(AspectResolutionHeight(), 768);
    }
    // Falling back to another mode is silent as long as one opens in the end.
    EXPECT_TRUE(notices.empty());
}

TEST_F(DisplayTest, NoDisplayAtAllIsReportedAndEndsCleanly) {
    // Covers the full-screen mode and all three window sizes, so no fallback is left to succeed.
    refused = {{1920, 1080, 32}, {1024, 768, 0}, {819, 614, 0}, {640, 480, 0}};
    _START_DESKTOP_WIDTH = 1920;
    _START_DESKTOP_HEIGHT = 1080;
    // Under test the end of the process arrives as an exception carrying the exit code, so
    // reaching FAIL means the call returned normally.
    try {
        openScreenASPECT(1024, 768, 1, 1);
        FAIL() << "went on without a display";
    } catch (const ProcessEnded& e) {
        EXPECT_EQ(e.code, 1);
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("display"), std::string::npos);
}

TEST_F(DisplayTest, SwitchingReopensAtOnceWithoutSaving) {
    _START_DESKTOP_WIDTH = 1920;
    _START_DESKTOP_HEIGHT = 1080;
    // This load also creates the file, which gives the last check a text to compare with.
    options.loadOptions();  // first start: full screen, wide
    const std::string before = read(settingsPath());
    tried.clear();
    options.fullScreen = 2;  // any non-zero value counts as full screen
    options.switchScreen();
    EXPECT_EQ(options.fullScreen, 0);
    EXPECT_EQ(tried, (std::vector<Mode>{{1024, 768, 0}}));
    // Switching back gives 1, not the earlier 2, so the old value is not remembered. The mode is
    // the desktop's 1920 x 1080 because the load left wideScreen on.
    options.switchScreen();
    EXPECT_EQ(options.fullScreen, 1);
    EXPECT_EQ(tried.back(), (Mode{1920, 1080, 32}));
    EXPECT_EQ(read(settingsPath()), before);
}

TEST_F(OptionsTest, CursorSettingChoosesOurCursorOrTheSystems) {
    options.customCursor = 0;
    options.setupMouse();
    EXPECT_EQ(mouse._v, 0);
    // A setting of 3 must still show the pointer as exactly 1, so the stored number is not copied
    // through.
    options.customCursor = 3;
    options.setupMouse();
    EXPECT_EQ(mouse._v, 1);
}

}  // namespace
