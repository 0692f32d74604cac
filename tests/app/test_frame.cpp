// The frame step's global keys, the flip's pause overlay, the cursors and the small
// helpers of the frame.
#include "app/frame.h"

#include "app/ekran.h"
#include "app_fixture.h"
#include "gui/frame/modal.h"
#include "gui/text/type_style.h"
#include "platform/detail/audio_sound.h"

namespace {

// Drives _updateSystem and myFlip with injected keys, loss of focus and close requests, then looks
// at the options, the hook log and the recorded draws. Ending the game arrives as a ProcessEnded
// exception, which lets a test carry on after a quit. PauseTest gives the cloud hooks and a
// LoggingScreen one shared log, so their order can be compared as a single list. The pause overlay
// runs until the focus returns or the window is closed, so a test that enters it must arrange one
// of the two before calling myFlip.
class FrameTest : public AppTest {
protected:
    void openDisplay() {
        ASSERT_TRUE(Graphics(1280, 800, 0, 60));
        SetAspectResolution(1024, 768, 3);
    }
};

TEST_F(FrameTest, TimeStringTable) {
    const struct {
        int32_t seconds;
        const char* want;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {605, "10:05"}, {6000, "100:00"}};
    // Minutes do not roll over into hours: 6000 seconds are 100 minutes, and the field simply
    // grows to three digits. 605 is 10 * 60 + 5, which checks the zero in front of single seconds.
    for (const auto& c : cases) EXPECT_EQ(getTimeString(c.seconds), c.want) << c.seconds;
}

TEST_F(FrameTest, CopyListKeepsOrderDropsEmptiesAndIsIndependent) {
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
    std::vector<std::shared_ptr<int>> list{a, nullptr, b};
    auto copy = copyList(list);
    ASSERT_EQ(copy.size(), 2u);
    // Pointers are compared here, not the numbers behind them: the copy is a new list that shares
    // the same objects.
    EXPECT_EQ(copy[0], a);
    EXPECT_EQ(copy[1], b);
    copy.clear();
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(copyList(std::vector<std::shared_ptr<int>>{}).empty());
}

// Which global key acts, and whether a lone letter is left for the screen.
TEST_F(FrameTest, GlobalKeysActOnlyWithTheirModifier) {
    const struct {
        const char* name;
        int modifier;  // 0 none
        int key;       // 0 none
        bool terminate;
        bool ends;
        bool toggles;
        bool hitLeft;  // the key's hit is still there for the screen afterwards
    } cases[] = {
        {"Alt+F4", KEY_LALT, 115, false, true, false, false},
        {"right Alt+F4", KEY_RALT, 115, false, true, false, false},
        {"F4 alone", 0, 115, false, false, false, true},
        {"Ctrl+Q", KEY_LCONTROL, 'Q', false, true, false, false},
        {"Q alone", 0, 'Q', false, false, false, true},
        {"Ctrl+F", KEY_LCONTROL, 'F', false, false, true, false},
        {"right Ctrl+F", KEY_RCONTROL, 'F', false, false, true, false},
        {"F alone", 0, 'F', false, false, false, true},
        {"window closed", 0, 0, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The modifier of the previous row is still held down at this point, so without the reset
        // it would turn the next lone letter into a shortcut.
        ResetInputState();
        options.fullScreen = 0;
        openDisplay();
        // The modifier stays down while the key itself is pressed and released before the update,
        // so the shortcut has to work from the recorded hit and not from the key still being held.
        if (c.modifier) InjectKey(c.modifier, true);
        if (c.key) {
            InjectKey(c.key, true);
            InjectKey(c.key, false);
        }
        if (c.terminate) InjectTerminate();
        bool ended = false;
        try {
            _updateSystem(0);
        } catch (const ProcessEnded& e) {
            ended = true;
            EXPECT_EQ(e.code, 0);
        }
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(options.fullScreen, c.toggles ? 1 : 0);
        if (c.key) {
            // A shortcut that acts uses up the hit, so the screen does not react to the same
            // press. A lone letter must still be there to read.
            EXPECT_EQ(KeyHit(c.key) != 0, c.hitLeft);
        }
    }
}

TEST_F(FrameTest, QuittingNeverSaves) {
    write("u/Data/settings.dat", "settings {\n\tfullScreen = 0\n}\n\n");
    myDocsFolder = (dir / "u").string();
    // The volume in memory now differs from the file, so a save on the way out would change the
    // text compared below.
    options.soundVol = 0.9f;
    InjectKey(KEY_LCONTROL, true);
    InjectKey('Q', true);
    EXPECT_THROW(_updateSystem(0), ProcessEnded);
    EXPECT_EQ(read(settingsPath()), "settings {\n\tfullScreen = 0\n}\n\n");
}

// A screen that logs its pause hooks next to the cloud timers'.
struct LoggingScreen : TEkran {
    // Borrowed from the test, which must keep the vector alive as long as the screen.
    std::vector<std::string>* log;
    explicit LoggingScreen(std::vector<std::string>* l) : log(l) {}
    int PauseMyGame() override {
        log->push_back("screen-pause");
        return 0;
    }
    int ResumeMyGame() override {
        log->push_back("screen-resume");
        return 0;
    }
};

class PauseTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        openDisplay();
        SetCloudTimerHooks([this] { log.push_back("clouds-pause"); }, [this] { log.push_back("clouds-resume"); });
        // Fixed 10 by 20 characters give the caption a known size without a font file: "Paused" is
        // 60 wide and 20 high.
        pauseGameFont = CreateFixedFont(10, 20);
        txtPauseGame = "Paused";
    }
    // Suspended for `frames` frames of the overlay: each frame reads the clock once.
    void suspendFor(int frames) {
        InjectSuspended(true);
        // The lambda counts down its own copy of frames. With 3, the reads leave 2, 1 and 0, and
        // the third gives the focus back, which ends the overlay. The clock moves 16 ms a read.
        SetClockSource([this, frames]() mutable {
            if (--frames <= 0) InjectSuspended(false);
            return now += 16;
        });
    }
    std::vector<std::string> log;
};

TEST_F(PauseTest, OverlayRunsTheHooksInOrderAndDrawsTheDarkenedPicture) {
    LoggingScreen screen(&log);
    // 100000 samples at 10000 a second last ten seconds, far longer than three overlay frames, so
    // a silent channel means paused and not finished.
    TSound tune = audio_detail::MakeSound(std::vector<int16_t>(100000, 500), 1, 10000);
    globalSnd.newMusicCHN = PlaySound(tune);
    ASSERT_TRUE(ChannelPlaying(globalSnd.newMusicCHN));
    bool musicPausedDuringOverlay = false;
    // Replaces the hooks from SetUp. The resume hook looks at the channel because the music is
    // still paused when it runs; after myFlip returns it would be too late to tell.
    SetCloudTimerHooks([&] { log.push_back("clouds-pause"); },
                       [&] {
                           musicPausedDuringOverlay = !ChannelPlaying(globalSnd.newMusicCHN);
                           log.push_back("clouds-resume");
                       });
    suspendFor(3);
    ClearRecordedDraws();
    myFlip(1, &screen);

    EXPECT_EQ(log, (std::vector<std::string>{"clouds-pause", "screen-pause", "clouds-resume", "screen-resume"}));
    EXPECT_TRUE(musicPausedDuringOverlay);
    EXPECT_TRUE(ChannelPlaying(globalSnd.newMusicCHN));

    // Every overlay frame, in this order and nothing more: the frozen picture, half black
    // over it, and the caption once, plain, at full opacity in the title role's gold,
    // centred on the picture. Recorded positions include the letterbox offset.
    std::vector<DrawCall> frame;
    int frames = 0;
    for (const DrawCall& c : RecordedDraws()) {
        // Clears are left out, so the remaining draws can be cut into groups of three, one group
        // for each overlay frame.
        if (c.kind == DrawCall::Clear) continue;
        frame.push_back(c);
        if (frame.size() < 3) continue;
        ++frames;
        EXPECT_EQ(frame[0].kind, DrawCall::Image);
        EXPECT_EQ(frame[0].x - aspectOffsetX, 0);
        EXPECT_EQ(frame[0].y - aspectOffsetY, 0);
        EXPECT_EQ(frame[0].alpha, 1);
        EXPECT_EQ(frame[1].kind, DrawCall::Rect);
        EXPECT_EQ(frame[1].w, 1024);
        EXPECT_EQ(frame[1].h, 768);
        EXPECT_EQ(frame[1].r + frame[1].g + frame[1].b, 0);
        EXPECT_EQ(frame[1].alpha, kModalDim);
        EXPECT_EQ(frame[2].kind, DrawCall::Text);
        EXPECT_EQ(frame[2].what, "Paused");
        EXPECT_EQ(frame[2].r, typestyle::kGold.r);
        EXPECT_EQ(frame[2].g, typestyle::kGold.g);
        EXPECT_EQ(frame[2].b, typestyle::kGold.b);
        EXPECT_EQ(frame[2].alpha, 1);
        // Centring takes half the caption's size from the picture's middle: 60 / 2 = 30 across and
        // 20 / 2 = 10 down.
        EXPECT_EQ(frame[2].x - aspectOffsetX, 512 - 30);
        EXPECT_EQ(frame[2].y - aspectOffsetY, 384 - 10);
        frame.clear();
    }
    // Anything left over means the number of draws was not a multiple of three, so some frame drew
    // too much or too little.
    EXPECT_TRUE(frame.empty());
    EXPECT_EQ(frames, 3);
}

// The caption keeps its own face and size, not the title face of the other screens.
TEST_F(PauseTest, CaptionFontIsTheNumberFaceAt72) {
    std::vector<std::pair<std::string, int>> loads;
    SetFontCacheLoader([&](const std::string& url, int size, int) {
        loads.emplace_back(url, size);
        return CreateFixedFont(10, 20);
    });
    bDir = "tree/";
    loadPauseGameFont();
    // The loader writes to a local vector, so it is removed before the test ends.
    SetFontCacheLoader(nullptr);
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, int>>{{"tree/gfx/fonts/font.ttf", 72}}));
    EXPECT_TRUE(pauseGameFont);
}

TEST_F(PauseTest, BarsTurnDarkRedAtTheFirstPauseAndStaySo) {
    // The three parts are not negative, so a sum of zero means black.
    EXPECT_EQ(aspectBorderRed + aspectBorderGreen + aspectBorderBlue, 0);
    myFlip(1, nullptr);  // not suspended: no overlay, bars still black
    EXPECT_EQ(aspectBorderRed + aspectBorderGreen + aspectBorderBlue, 0);
    suspendFor(2);
    myFlip(1, nullptr);
    EXPECT_EQ(aspectBorderRed, 90);
    EXPECT_EQ(aspectBorderGreen, 30);
    EXPECT_EQ(aspectBorderBlue, 30);
    // A flip without a pause must not put the old colour back.
    myFlip(1, nullptr);
    EXPECT_EQ(aspectBorderRed, 90);
}

TEST_F(PauseTest, NoOverlayWhenTheCallerForbidsIt) {
    LoggingScreen screen(&log);
    InjectSuspended(true);
    // The first argument is 0, so the call has to return at once although the focus is still away.
    // Waiting here would hang the test.
    myFlip(0, &screen);
    EXPECT_TRUE(log.empty());
    InjectSuspended(false);
}

TEST_F(PauseTest, WithoutAScreenOnlyTheCloudsPause) {
    suspendFor(2);
    myFlip(1, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"clouds-pause", "clouds-resume"}));
}

TEST_F(PauseTest, ClosingTheWindowDuringThePauseEndsTheGame) {
    InjectSuspended(true);
    // The focus does not come back in this test, so the close request is the one way out of the
    // overlay.
    InjectTerminate();
    EXPECT_THROW(myFlip(1, nullptr), ProcessEnded);
    // The exception leaves the suspension set, so it is lifted by hand.
    InjectSuspended(false);
}

TEST_F(FrameTest, SeventeenCursorsWithTheirHotSpotsAndHandSelected) {
    loadMouseCursors();
    ASSERT_EQ(mouse.listaKursorow.size(), 17u);
    const struct {
        size_t index;
        const char* name;
        int hx, hy;
    } probes[] = {{0, "HOOK", 10, 12}, {1, "HAND", 2, 2}, {6, "OKO-4", 6, 7}, {7, "CZASZKA-0", 21, 17}, {16, "MAPA-4", 5, 4}};
    for (const auto& p : probes) {
        EXPECT_EQ(mouse.listaKursorow[p.index]->_id, p.name);
        EXPECT_EQ(mouse.listaKursorow[p.index]->_hx, p.hx);
        EXPECT_EQ(mouse.listaKursorow[p.index]->_hy, p.hy);
    }
    ASSERT_TRUE(mouse.cur);
    EXPECT_EQ(mouse.cur->_id, "HAND");
}

}  // namespace

