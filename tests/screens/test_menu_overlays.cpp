// The continue-or-new overlay and the casual-or-hard choice, driven by scripted clicks.
#include "menus_fixture.h"

#include "gui/frame/modal.h"
#include "screens/panels/popup.h"

namespace menutest {
namespace {

// Runs the modal loops of two title-screen overlays on scripted clicks and checks the string each
// returns and the state it leaves. SetUp writes small button layouts, and the tests click at the
// positions given there, so the two must change together. The yes-or-no dialog is replaced by a
// stub that logs into questions and replies from answers. The last test skips the loops and reads
// the recorded draws instead.
class OverlaysTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Throwing gets control out of a modal loop that is still open when the scripted frame
        // limit is reached, so the test fails instead of hanging.
        SetEndHandler([](int code) { throw code; });
        openDisplay();
        write("gfx/gui/continueQuest/en/continue.gui",
              button("resume", "gfx/b/resume.png", 512, 300) + button("new", "gfx/b/new.png", 512, 360) +
                  button("exit", "gfx/b/exit.png", 512, 420));
        write("gfx/gui/pickFlow/en/pickFlow.gui",
              button("casual", "gfx/b/casual.png", 400, 430) + button("hard", "gfx/b/hard.png", 624, 430));
        mainMenu.txtAreYouSure2 = "Start over?";
        profileDialogs().yesOrNo = [this](const std::string& q, TEkran&) {
            questions.push_back(q);
            // The question is logged first, so the first one reads answers[0]. An empty list means
            // no to everything; a non-empty one needs an entry for each question asked.
            return answers.empty() ? 0 : answers[questions.size() - 1];
        };
    }
    void TearDown() override {
        // The throwing handler is removed before the base teardown runs, so it does not outlast
        // the test.
        SetEndHandler(nullptr);
        MenusTest::TearDown();
    }
    std::vector<ScriptCommand> clicks(std::vector<std::pair<int, std::pair<int, int>>> at) {
        std::vector<ScriptCommand> out;
        // Each entry is a frame and a point; the commands clickAt makes for it are appended in the
        // order given.
        for (auto& [frame, xy] : at)
            for (auto& c : clickAt(frame, xy.first, xy.second)) out.push_back(c);
        return out;
    }
    std::vector<std::string> questions;
    std::vector<int> answers;
};

TEST_F(OverlaysTest, ContinueOrNewAnswersWithTheButtonsLastClicked) {
    const std::pair<int, int> resume{512, 300}, nowy{512, 360}, exitB{512, 420};
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::pair<int, int>>> clicks;
        std::vector<int> answers;
        std::string result;
        size_t questions;
    } cases[] = {
        {"resume", {{25, resume}}, {}, "CONTINUE", 0},
        {"exit", {{25, exitB}}, {}, "", 0},
        {"new, yes", {{25, nowy}}, {1}, "NEW", 1},
        {"new, no, then exit", {{25, nowy}, {40, exitB}}, {0}, "", 1},
        {"new, no, then new, yes", {{25, nowy}, {40, nowy}}, {0, 1}, "NEW", 2},
        {"resume, then exit while fading out", {{25, resume}, {30, exitB}}, {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stub picks its answer by the length of this list, so a leftover question would shift
        // the next case's answers.
        questions.clear();
        answers = c.answers;
        ResetHarness();
        HarnessStart(clicks(c.clicks), 400);
        // Clicks still count during the fade-out: with resume at 25 and exit at 30 the later
        // button wins and the result is empty.
        EXPECT_EQ(continueQuest.mainLoop(), c.result);
        EXPECT_EQ(questions.size(), c.questions);
        for (const auto& q : questions) EXPECT_EQ(q, "Start over?");
        EXPECT_FLOAT_EQ(continueQuest.alpha, 0);
        EXPECT_FLOAT_EQ(continueQuest.fade, 0);
    }
}

TEST_F(OverlaysTest, ContinueOrNewFadesInDarkensToHalfAndEndsTheFrameItIsClear) {
    HarnessStart(clicks({{40, {512, 300}}}), 400);
    EXPECT_EQ(continueQuest.mainLoop(), "CONTINUE");
    const int frames = HarnessFrameNumber();
    // 20 frames to close after the click at 40: the last flip shows alpha 0.
    EXPECT_GE(frames, 58);
    // The click at 40 plus 20 closing frames puts the end near 60; a loop that runs on after the
    // overlay is clear breaks this bound.
    EXPECT_LE(frames, 63);
}

TEST_F(OverlaysTest, CasualOrHardKeepsTheLastChoiceAndEndsTheTitleScreen) {
    auto p = makeProfile();
    // The second click comes 5 frames after the first, while the overlay is still closing, so HARD
    // replaces CASUAL.
    HarnessStart(clicks({{25, {400, 430}}, {30, {624, 430}}}), 400);
    EXPECT_EQ(pickFlow.mainLoop(), "START-NEW-GAME");
    EXPECT_EQ(p->flowType, "HARD");
    EXPECT_FLOAT_EQ(pickFlow.fade, 1);
    EXPECT_FLOAT_EQ(mainMenu.fade, 1);
    // Value and target are both 1, so the title has no fade left to run.
    EXPECT_FLOAT_EQ(mainMenu.dFade, 1);

    // The same profile still holds HARD from the first run, so reading CASUAL below proves that
    // the choice was written again.
    ResetHarness();
    HarnessStart(clicks({{25, {400, 430}}}), 400);
    EXPECT_EQ(pickFlow.mainLoop(), "START-NEW-GAME");
    EXPECT_EQ(p->flowType, "CASUAL");
}

TEST_F(OverlaysTest, CasualOrHardWithoutAPlayerGoesBackToTheMenu) {
    HarnessStart({}, 5);
    EXPECT_EQ(pickFlow.mainLoop(), "MAIN-MENU");
    // Frame 0 shows that the loop gave up before presenting anything.
    EXPECT_EQ(HarnessFrameNumber(), 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("no current player"), std::string::npos);
}

// The continue-or-new overlay darkens the title to half with its own fade; the casual-or-hard
// choice stands over the undimmed title screen.
TEST_F(OverlaysTest, OnlyTheContinueOverlayDarkensTheTitle) {
    auto p = makeProfile();
    // Opacities of the visible black rectangles that cover at least 1024 by 768, in draw order.
    auto dims = [] {
        std::vector<float> out;
        for (const DrawCall& d : RecordedDraws())
            if (d.kind == DrawCall::Rect && d.w >= 1024 && d.h >= 768 && d.r + d.g + d.b == 0 && d.alpha > 0)
                out.push_back(d.alpha);
        return out;
    };
    continueQuest.prepare();
    pickFlow.prepare();
    struct Case {
        const char* what;
        TTitleOverlay* overlay;
        std::vector<float> dims;
    } cases[] = {{"continue or new", &continueQuest, {kModalDim}}, {"casual or hard", &pickFlow, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Jumping to the targets set by prepare gives the fully open look without running any
        // frames.
        c.overlay->alpha = c.overlay->dAlpha;
        c.overlay->fade = c.overlay->dFade;
        ClearRecordedDraws();
        c.overlay->draw();
        EXPECT_EQ(dims(), c.dims);
    }
    // A question asked over one of them brings no dim of its own.
    popUp.prepare("Start over?", &continueQuest, 1);
    ClearRecordedDraws();
    popUp.draw();
    // The continue overlay is still fully open from the loop above, so the single entry is its own
    // dim, drawn beneath the question.
    EXPECT_EQ(dims(), std::vector<float>{kModalDim});
}

}  // namespace
}  // namespace menutest
