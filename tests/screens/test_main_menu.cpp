// The title screen: the logo's bounce, the buttons' slide, and where the play button leads.
#include <cmath>

#include "menus_fixture.h"

namespace menutest {
namespace {

// Drives the title screen in two ways. The plain tests call its preparation, update and routing
// methods by hand, moving the shared `now` and `delta` themselves, so positions can be checked
// step by step. The loop tests run `mainLoop` under the harness with clicks and keys scripted by
// frame number, and replace the dialogs with answers of their own. `_prepareLogoJump` has to come
// before the updates, since it sets the start time that both the logo and the buttons wait for.
class MainMenuTest : public MenusTest {};

// Each landing multiplies the height by 0.4 and the speed by 1.5: 400 becomes 160 and 0.06 becomes
// 0.09, then 64 and 0.135. The series ends at the seventh landing, where 1.6384 * 0.4 = 0.65536 is
// expected as 0 and 0.6834375 * 1.5 = 1.025 as 1.
TEST_F(MainMenuTest, LogoDropsFrom400AndBouncesLowerAndQuickerUntilItRests) {
    TMainMenu& m = mainMenu;
    m._prepareLogoJump();
    EXPECT_FLOAT_EQ(m.jump, 400);
    EXPECT_FLOAT_EQ(m.jSpeed, 0.06f);
    EXPECT_EQ(m.logoStart, now + 500);

    // Nothing moves before the logo's start.
    now += 499;
    m._updateJump();
    EXPECT_FLOAT_EQ(m.jumpPer, 1);
    EXPECT_FLOAT_EQ(m.jumpH, 0);

    // The clock now stands exactly on `logoStart` and stays there for the whole loop, so reaching
    // the start time must be enough to set the logo moving.
    now += 1;
    std::vector<float> peaks;
    std::vector<float> speeds;
    float lastJump = m.jump;
    float top = 0;
    for (int frame = 0; frame < 2000 && m.jump > 0; ++frame) {
        const float before = m.jump;
        m._updateJump();
        top = std::max(top, m.jumpH);
        // `jump` holds the height of the current bounce, not the logo's position, so a change in
        // it marks a landing. The height and speed recorded here are therefore those of the next
        // bounce.
        if (m.jump != before) {
            // A bounce is cut only when the logo lands.
            EXPECT_FLOAT_EQ(m.jumpPer, 0) << "frame " << frame;
            peaks.push_back(m.jump);
            speeds.push_back(m.jSpeed);
            lastJump = m.jump;
        }
    }
    // The bound also rules out a fall at even speed: 6 % off 400 would leave 376 after the first
    // frame.
    EXPECT_GT(top, 395);  // the first frame already moves 6 % of the way down
    const std::vector<float> wantPeaks = {160, 64, 25.6f, 10.24f, 4.096f, 1.6384f, 0};
    const std::vector<float> wantSpeeds = {0.09f, 0.135f, 0.2025f, 0.30375f, 0.455625f, 0.6834375f, 1};
    ASSERT_EQ(peaks.size(), wantPeaks.size());
    for (size_t i = 0; i < peaks.size(); ++i) {
        EXPECT_NEAR(peaks[i], wantPeaks[i], 1e-3f) << i;
        EXPECT_NEAR(speeds[i], wantSpeeds[i], 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(lastJump, 0);
    for (int i = 0; i < 20; ++i) m._updateJump();
    EXPECT_FLOAT_EQ(m.jumpH, 0);
}

// The half and one-third cases fit 735 + 550 * (1 - sin(per * 90 degrees)), fast at first and
// slowing into place. At 0.5 the button is already at about 896, well past the midpoint of 1010,
// which it crosses at one third.
TEST_F(MainMenuTest, SlidePositionRunsFromOffTheRightEdgeToItsColumn) {
    struct Case {
        float per, x;
    } cases[] = {{0, 1285}, {1, 735}, {0.5f, 735 + (1 - std::sqrt(0.5f)) * 550}, {1.0f / 3, 735 + 0.5f * 550}};
    for (const Case& c : cases) EXPECT_NEAR(TMainMenu::slideX(c.per), c.x, 1e-3f) << c.per;
}

TEST_F(MainMenuTest, ButtonsSlideInOneAfterAnotherAndAFifthWidgetStaysPut) {
    TMainMenu& m = mainMenu;
    m.Gui = createGui();
    for (const char* id : {"play", "options", "awards", "exit", "extra"}) {
        auto w = std::make_shared<TGuiObject>();
        w->_id = id;
        w->dim = createDim(500, 100, 10, 10);
        m.Gui->addItem(w);
    }
    // Progress in `guiPer` is matched to widgets by their order in this list, so the order in
    // which they were added decides which one slides first. It is a reference, so it must not
    // outlive `m.Gui`.
    auto& items = m.Gui->_listaObiektow;
    m._prepareLogoJump();
    // The clock is still 500 ms short of `logoStart`, so this update only places the four buttons
    // at their starting column and advances none of them.
    m._updateGUI();
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(items[size_t(k)]->dim->x, 1285) << k;

    now = m.logoStart + 1;
    // Button k sets off only in the frame after button k - 1 passed half way.
    for (int frame = 1; frame <= 90; ++frame) {
        m._updateGUI();
        for (int k = 1; k < 4; ++k) {
            if (m.guiPer[size_t(k - 1)] < 0.5f) {
                EXPECT_FLOAT_EQ(m.guiPer[size_t(k)], 0) << frame << " " << k;
            }
        }
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(items[size_t(k)]->dim->x, TMainMenu::slideX(m.guiPer[size_t(k)]), 1e-3f);
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(m.guiPer[size_t(k)], 1) << k;
        EXPECT_FLOAT_EQ(items[size_t(k)]->dim->x, 735) << k;
    }
    EXPECT_FLOAT_EQ(items[4]->dim->x, 500);

    // Space (the same preparation) puts every button back off the edge at once.
    m._prepareLogoJump();
    m._updateGUI();
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(items[size_t(k)]->dim->x, 1285) << k;
}

// Steps this large do not divide the way evenly: 0.06 * 7.3 is 0.438, and three of those make
// 1.314. Progress must therefore be clamped at its end, or the exact comparisons below would fail.
TEST_F(MainMenuTest, EveryMotionStopsExactlyOnItsTargetWithALargeFrameFactor) {
    TMainMenu& m = mainMenu;
    m._prepareLogoJump();
    now = m.logoStart + 1;
    delta = 7.3f;
    for (int i = 0; i < 200; ++i) {
        m._updateGUI();
        m._updateJump();
    }
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(m.guiPer[size_t(k)], 1);
    EXPECT_FLOAT_EQ(m.jump, 0);
    // The second cloud layer lands on its target and turns back in the same frame.
    m.skyA = 0.99f;
    m.dSkyA = 1;
    m._updateSky();
    EXPECT_FLOAT_EQ(m.skyA, 1);
    EXPECT_FLOAT_EQ(m.dSkyA, 0);
}

// The greeting is put together when `_prepareManagerButton` is called, so it has to be called
// again after the player changes.
TEST_F(MainMenuTest, GreetingNamesTheCurrentPlayer) {
    TMainMenu& m = mainMenu;
    m.txtHello = "Welcome, stranger";
    m.txtHello1 = "Ahoy, ";
    m.txtHello2 = "!";
    m._prepareManagerButton();
    EXPECT_EQ(m.txtManager, "Welcome, stranger");
    makeProfile("Anna");
    m._prepareManagerButton();
    EXPECT_EQ(m.txtManager, "Ahoy, Anna!");
}

// goPlay with the two overlays answered by the test.
class RoutedMenu : public TMainMenu {
public:
    // An empty `continueAnswer` stands for an overlay closed without a choice. The flow overlay
    // answers with a new game unless a test says otherwise.
    std::string continueAnswer, flowAnswer = "START-NEW-GAME";
    int continueAsked = 0, flowAsked = 0;
    std::string askContinue() override {
        ++continueAsked;
        return continueAnswer;
    }
    std::string askFlow() override {
        ++flowAsked;
        return flowAnswer;
    }
};

// With nothing to continue, the flow overlay is asked at once; otherwise the continue overlay
// comes first and only "NEW" leads on to the flow overlay. "CONTINUE" takes the stored result, and
// when that is empty `flowSequence` decides: 4 gives "RESTART-LEVEL", 0 gives "GET-NEXT-LEVEL".
// Closing the overlay leaves both the result and the fade untouched.
TEST_F(MainMenuTest, PlayRoutesByWhetherTheGameCanContinueAndTheOverlaysAnswer) {
    struct Case {
        const char* what;
        int canContinue;
        const char* overlay;
        const char* continueResult;
        int flowSequence;
        // expected
        int continueAsked, flowAsked;
        const char* wynik;
        float dFade;
        bool musicDown;
    } cases[] = {
        {"nothing to continue", 0, "", "", 0, 0, 1, "START-NEW-GAME", 1, false},
        {"continue", 1, "CONTINUE", "MAIN-GAME", 3, 1, 0, "MAIN-GAME", 1, true},
        {"continue a tutorial level", 1, "CONTINUE", "RESTART-LEVEL", 1, 1, 0, "RESTART-LEVEL", 1, true},
        {"continue without a game type", 1, "CONTINUE", "", 4, 1, 0, "RESTART-LEVEL", 1, true},
        {"continue before any entry", 1, "CONTINUE", "", 0, 1, 0, "GET-NEXT-LEVEL", 1, true},
        {"new game", 1, "NEW", "", 2, 1, 1, "START-NEW-GAME", 1, false},
        {"overlay closed", 1, "", "", 2, 1, 0, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = makeProfile();
        p->continueFlag = c.canContinue;
        p->continueResult = c.continueResult;
        p->flowSequence = c.flowSequence;
        // Set to 1 so that a 0 afterwards can only come from `goPlay`; the table expects that on
        // the continue routes alone.
        globalSnd.dNewPer = 1;
        globalSnd.dOldPer = 1;
        RoutedMenu m;
        m.continueAnswer = c.overlay;
        m.goPlay();
        EXPECT_EQ(m.continueAsked, c.continueAsked);
        EXPECT_EQ(m.flowAsked, c.flowAsked);
        EXPECT_EQ(m.wynik, c.wynik);
        EXPECT_FLOAT_EQ(m.dFade, c.dFade);
        EXPECT_EQ(globalSnd.dNewPer == 0, c.musicDown);
    }
}

TEST_F(MainMenuTest, FirstStartAsksForANameOnlyOnceTheFadeInHasEnded) {
    write("txt/en/mainMenu.txt", "Ahoy, \n!\nWelcome aboard\n\n\n\n\n\n\nQuit?\nNew?\n");
    // Stays at -1 if the name is never asked for, which then fails the lower bound below.
    int askedAtFrame = -1;
    profileDialogs().menuRefresh = [] { mainMenu._prepareManagerButton(); };
    profileDialogs().enterName = [&](TEkran& screen, const std::string&, int32_t, const std::string&) {
        askedAtFrame = HarnessFrameNumber();
        EXPECT_EQ(mainMenu.fade, 0);
        EXPECT_EQ(mainMenu.txtManager, "Welcome aboard");
        (void)screen;
        // The loop ends through these two values: the result it returns and the fade-out that lets
        // it leave.
        mainMenu.wynik = "END";
        mainMenu.dFade = 1;  // leave right after, as the exit button would
        return std::string("Anna");
    };
    HarnessStart({}, -1);
    frameClock();
    EXPECT_EQ(mainMenu.mainLoop(), "END");
    // fSpeed 0.02: the fade-in takes 50 frames.
    EXPECT_GE(askedAtFrame, 47);
    EXPECT_LE(askedAtFrame, 53);
    ASSERT_TRUE(profileManager.profile);
    EXPECT_EQ(profileManager.profile->name, "Anna");
    EXPECT_EQ(mainMenu.txtManager, "Ahoy, Anna!");
}

class MenuLoopTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // Turns a request to end the program into a thrown int, so it surfaces in the test instead
        // of stopping the whole run.
        SetEndHandler([](int code) { throw code; });
        // The texts are found by their line, so the blank lines must stay for "Quit?" to be read
        // as the exit question.
        write("txt/en/mainMenu.txt", "Ahoy, \n!\nWelcome aboard\n\n\n\n\n\n\nQuit?\nNew?\n");
        write("gfx/gui/mainMenu/en/mainMenu.gui",
              button("play", "gfx/b/play.png", 1285, 330) + button("options", "gfx/b/options.png", 1285, 400) +
                  button("awards", "gfx/b/awards.png", 1285, 470) + button("exit", "gfx/b/exit.png", 1285, 540));
        // With a player already present, the loop does not stop to ask for a name.
        makeProfile("Anna");
        // `answer` is read when the question is put, so a test can still change it after `SetUp`.
        profileDialogs().yesOrNo = [this](const std::string& q, TEkran&) {
            questions.push_back(q);
            return answer;
        };
        openDisplay();
    }
    void TearDown() override {
        SetEndHandler(nullptr);
        MainMenuTest::TearDown();
    }
    std::vector<std::string> questions;
    int answer = 0;
};

TEST_F(MenuLoopTest, ButtonsAnswerOnlyOnceTheFadeInHasEnded) {
    RoutedMenu m;
    // Play clicked while the screen still fades in (frame 45) does nothing; at frame 100
    // it opens the choice, and the screen then fades out.
    std::vector<ScriptCommand> script = clickAt(45, 860, 330);  // the button slides past here
    for (auto& c : clickAt(100, 735, 330)) script.push_back(c);
    HarnessStart(script, 600);
    EXPECT_EQ(m.mainLoop(), "START-NEW-GAME");
    // Exactly one request shows that the click at frame 45 was dropped, not kept until the fade
    // ended.
    EXPECT_EQ(m.flowAsked, 1);
    // Fading out at 0.02 a frame takes about 50 frames, so a click at 100 ends the loop near frame
    // 150.
    EXPECT_GE(HarnessFrameNumber(), 145);
}

TEST_F(MenuLoopTest, ExitAsksFirstAndEndsOnlyOnYes) {
    RoutedMenu m;
    std::vector<ScriptCommand> script = clickAt(100, 735, 540);
    // The second click also proves that a "no" leaves the menu open and its exit button working.
    for (auto& c : clickAt(130, 735, 540)) script.push_back(c);
    HarnessStart(script, 600);
    int asked = 0;
    profileDialogs().yesOrNo = [&](const std::string& q, TEkran&) {
        questions.push_back(q);
        return ++asked == 2 ? 1 : 0;  // no, then yes
    };
    EXPECT_EQ(m.mainLoop(), "END");
    EXPECT_EQ(questions, (std::vector<std::string>{"Quit?", "Quit?"}));
    EXPECT_EQ(m.flowAsked + m.continueAsked, 0);
}

// Space in the title screen's own loop: the buttons go back off the right edge and the logo
// away at once; 500 ms later the logo drops in and the buttons slide in again, and the
// buttons still answer afterwards.
TEST_F(MenuLoopTest, SpaceDropsTheLogoAndSlidesTheButtonsInAgain) {
    struct Seen {
        int frame;
        float firstX;
        bool logo;
    };
    class Watched : public RoutedMenu {
    public:
        std::vector<Seen> seen;
        int draw() override {
            // Recorded on each draw, so the list holds what was about to be shown; `logo` is false
            // while the logo waits for its start time.
            seen.push_back({HarnessFrameNumber(), Gui->_listaObiektow[0]->dim->x, Millisecs() >= logoStart});
            return RoutedMenu::draw();
        }
    } m;
    answer = 1;  // the quit question at the end: yes
    HarnessStart(join({{cmd(120, "key", {"SPACE"})}, clickAt(300, 735, 540)}), 600);
    EXPECT_EQ(m.mainLoop(), "END");
    struct Span {
        const char* what;
        int from, to;  // frames, both included
        float firstX;
        bool logo;
    } spans[] = {
        {"in place before Space", 70, 119, 735, true},
        {"sent away by Space", 123, 145, 1285, false},
        {"back in place", 200, 299, 735, true},
    };
    for (const Span& sp : spans) {
        SCOPED_TRACE(sp.what);
        int checked = 0;
        for (const Seen& s : m.seen) {
            if (s.frame < sp.from || s.frame > sp.to) continue;
            ++checked;
            EXPECT_FLOAT_EQ(s.firstX, sp.firstX) << "frame " << s.frame;
            EXPECT_EQ(s.logo, sp.logo) << "frame " << s.frame;
        }
        // Requires one draw for each frame of the span, 23 for 123 to 145, so a span without
        // records cannot pass unnoticed.
        EXPECT_EQ(checked, sp.to - sp.from + 1);
    }
    EXPECT_EQ(questions, std::vector<std::string>{"Quit?"});
}

// `RoutedMenu` would answer "START-NEW-GAME" if asked, so the empty result shows that `goPlay`
// stops before either overlay when there is no profile.
TEST_F(MainMenuTest, NoPlayerMeansNoOverlayAndNoRoute) {
    RoutedMenu m;
    m.goPlay();
    EXPECT_EQ(m.flowAsked + m.continueAsked, 0);
    EXPECT_EQ(m.wynik, "");
    EXPECT_FLOAT_EQ(m.dFade, 0);
}

}  // namespace
}  // namespace menutest
