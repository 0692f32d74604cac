// ANIM widgets (bracketed schemes, playing on the clock) and the buttons' animation table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/boxes.h"
#include "fixtures/widget_env.h"
#include "gui/widgets/anim.h"

namespace {

using widgettest::WidgetEnv;

// Turns scheme strings into animation widgets and checks their parsing, stepping and drawing, then
// exercises the name and frame table behind the buttons' animations. The fixture writes a 60 x 10
// strip before each test, so the widgets have a real image to cut. Tests move time by adding to
// clock and then updating, mostly through step(). Drawing is judged from the recorded draws and
// bad input from messages, so a test clears either one before the action it wants to judge alone.
class AnimWidget : public WidgetEnv {
protected:
    void SetUp() override {
        WidgetEnv::SetUp();
        writeImage("gfx/strip.png", 60, 10);
    }
    // The fractional position lets tests see that the widget keeps whole pixels: 10.7 and 20.2
    // become 10 and 20.
    std::shared_ptr<TQGMAnimation> make(const std::string& scheme) {
        return createAnimation("a", "gfx/strip.png", 10.7f, 20.2f, scheme, 1, 1);
    }
    // Returns the first match, so with a repeated id the later animation has to be reached by its
    // index in animsList. Null when no id matches.
    std::shared_ptr<TQGMAnim> named(const TQGMAnimation& a, const std::string& id) {
        for (const auto& x : a.animsList)
            if (x->id == id) return x;
        return nullptr;
    }
    std::vector<int> framesOf(const TQGMAnim& a) {
        return std::vector<int>(a.frame.begin(), a.frame.begin() + a.maxFrames);
    }
    // Runs a single update however large ms is, so one call advances the animation by at most one
    // step.
    void step(TQGMAnimation& a, int ms) {
        clock += ms;
        a.update(0, 0);
    }
};

TEST_F(AnimWidget, SchemeExample) {
    auto a = make("[NORMAL LOOP 100] 0 1 2 3 [OVER 50] 4 5");
    ASSERT_EQ(a->animsList.size(), 2u);
    auto normal = named(*a, "NORMAL"), over = named(*a, "OVER");
    ASSERT_TRUE(normal && over);
    EXPECT_EQ(framesOf(*normal), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(normal->interwal, 100);
    EXPECT_EQ(normal->loop, 1);
    EXPECT_EQ(framesOf(*over), (std::vector<int>{4, 5}));
    EXPECT_EQ(over->interwal, 50);
    EXPECT_EQ(over->loop, 0);
    // Both animations share one strip: their six distinct frame texts cut its 60 pixels into six
    // cells, each 10 wide.
    EXPECT_EQ(a->allFrames, 6);
    EXPECT_EQ(ImageFrames(a->gfx), 6);
    EXPECT_EQ(ImageWidth(a->gfx), 10);
    EXPECT_EQ(a->aktAnim, normal);
    EXPECT_EQ(a->dim->x, 10);  // truncated
    EXPECT_EQ(a->_class, QGM_anim);
    EXPECT_TRUE(messages.empty());
}

struct HeaderCase {
    const char* name;
    std::string scheme;
    std::string id;
    int interval, loop;
    std::vector<int> frames;
    int allFrames;
};

TEST_F(AnimWidget, HeadersAndFrames) {
    // The last column counts distinct texts, not steps or numbers. "1 01 1" has three steps that
    // all read as 1 but only two texts, so two cells. In "1  2" the empty text between the blanks
    // reads as 0 and counts too, giving three.
    const HeaderCase cases[] = {
        {"lower case words", "[normal loop] 0 1", "NORMAL", 0, 1, {0, 1}, 2},
        {"the last number wins", "[NORMAL 100 200] 0", "NORMAL", 200, 0, {0}, 1},
        {"doubled blank is frame 0 of its own", "[NORMAL] 1  2", "NORMAL", 0, 0, {1, 0, 2}, 3},
        {"texts count as written", "[NORMAL] 1 01 1", "NORMAL", 0, 0, {1, 1, 1}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = make(c.scheme);
        ASSERT_EQ(a->animsList.size(), 1u);
        const auto& x = *a->animsList[0];
        EXPECT_EQ(x.id, c.id);
        EXPECT_EQ(x.interwal, c.interval);
        EXPECT_EQ(x.loop, c.loop);
        EXPECT_EQ(framesOf(x), c.frames);
        EXPECT_EQ(a->allFrames, c.allFrames);
    }
}

TEST_F(AnimWidget, SharedFramesCountOnceAndTheLaterNormalStarts) {
    // The texts 0, 1, 2 and 3 make four cells although six steps are listed. Both NORMAL entries
    // stay in the list, and the second, at index 2, is the one that plays.
    auto a = make("[NORMAL] 0 1 [OVER] 1 2 [NORMAL 30] 2 3");
    EXPECT_EQ(a->allFrames, 4);
    EXPECT_EQ(a->aktAnim, a->animsList[2]);
}

TEST_F(AnimWidget, WithoutLoopItStopsOnTheLastStep) {
    auto a = make("[NORMAL 100] 0 1 2");
    std::vector<int> cells;
    std::vector<int> done;
    // Each round samples before stepping, so entry i is the state after i steps. The third step
    // finds no frame after cell 2: the cell stays and _wykonano becomes 1.
    for (int i = 0; i < 5; ++i) {
        cells.push_back(a->currentCell());
        done.push_back(a->_wykonano);
        step(*a, 101);
    }
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_EQ(done, (std::vector<int>{0, 0, 0, 1, 1}));
}

TEST_F(AnimWidget, WithLoopItStartsAgainAndClearsTheFlag) {
    // The second step wraps from cell 1 to cell 0 and raises _wykonano; the third moves on to cell
    // 1 and lowers it again. The flag therefore marks a completed round for one step only.
    auto a = make("[NORMAL LOOP 100] 0 1");
    std::vector<int> cells, done;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(a->currentCell());
        done.push_back(a->_wykonano);
        step(*a, 101);
    }
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(done, (std::vector<int>{0, 0, 1, 0, 1}));
}

TEST_F(AnimWidget, StepsOnlyAfterTheIntervalHasPassed) {
    auto a = make("[NORMAL 100] 0 1 2");
    step(*a, 100);  // not greater yet
    EXPECT_EQ(a->_frame, 0);
    // The refused update did not restart the wait, so this single millisecond makes 101 in total
    // and passes the interval of 100.
    step(*a, 1);
    EXPECT_EQ(a->_frame, 1);
    step(*a, 1000);  // late: one step only
    EXPECT_EQ(a->_frame, 2);
}

TEST_F(AnimWidget, DrawsTheCellOfTheStepAtItsCorner) {
    auto a = make("[NORMAL 10] 2 1 0");
    a->_alpha = a->_dAlpha = 0.5f;
    a->_scale = a->_dScale = 2;
    // 11 ms exceed the interval of 10, so the second entry of the scheme, cell 1, is drawn.
    step(*a, 11);
    ClearRecordedDraws();
    a->draw(0, 0);
    const auto d = draws(DrawCall::Image);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].frame, 1);
    EXPECT_EQ(d[0].x, 10);
    EXPECT_EQ(d[0].y, 20);
    EXPECT_EQ(d[0].handleX, 0);
    EXPECT_FLOAT_EQ(d[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(d[0].scaleX, 2);
}

TEST_F(AnimWidget, FramesOutsideTheStripAreSkipped) {
    auto a = make("[NORMAL] 0 5");  // two distinct texts: two cells
    ClearRecordedDraws();
    a->draw(0, 0);
    EXPECT_EQ(draws(DrawCall::Image).size(), 1u);
    // With no number in the header the interval is 0, so 10 ms are enough to reach the second
    // step. It asks for cell 5, but the strip was cut into cells 0 and 1 only.
    clock += 10;
    a->update(0, 0);
    ClearRecordedDraws();
    a->draw(0, 0);
    EXPECT_TRUE(draws(DrawCall::Image).empty());
}

TEST_F(AnimWidget, BrokenSchemes) {
    struct Case {
        const char* name;
        std::string scheme;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"no NORMAL", "[OVER] 0 1", {"Schemat :[OVER] 0 1 - nie uwzglednil animacji NORMAL!"}},
        {"text before the first bracket", "0 1 [NORMAL] 2",
         {"Nieprawidlowa definicja schematu : 0 1 [NORMAL] 2"}},
        {"empty", "",
         {"Nieprawidlowa definicja schematu : ", "Schemat : - nie uwzglednil animacji NORMAL!"}},
        {"no frames", "[NORMAL]",
         {"Animation strip " + bDir + "gfx/strip.png cannot be cut: its scheme names no frames."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        auto a = make(c.scheme);
        std::vector<std::string> expected;
        // The table holds the bare texts; every report carries this prefix. Order and count
        // matter, as the whole list is compared: the empty scheme must give both of its messages.
        for (const auto& m : c.messages) expected.push_back(" >> BLAD! << : " + m);
        EXPECT_EQ(quotedParts(messages), expected);
        step(*a, 1000);
        a->draw(0, 0);  // nothing to show, nothing to crash
    }
    // OVER alone is no starting animation, so aktAnim stays null and drawing has to cope with
    // that.
    auto none = make("[OVER] 0 1");
    EXPECT_EQ(none->aktAnim, nullptr);
    ClearRecordedDraws();
    none->draw(0, 0);
    EXPECT_TRUE(RecordedDraws().empty());
}

TEST_F(AnimWidget, PlayByName) {
    auto a = make("[NORMAL] 0 [OVER 40] 1");
    messages.clear();
    a->playAnim("over");
    EXPECT_EQ(a->aktAnim->id, "OVER");
    // Switching starts a fresh wait with the new animation's own interval, counted from the
    // current clock.
    EXPECT_EQ(a->_animTime, clock + 40);
    // A name that is not found, or an empty one, leaves OVER playing and is only reported.
    a->playAnim("nothing");
    a->playAnim("");
    EXPECT_EQ(a->aktAnim->id, "OVER");
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messaged("Animacja ktora chcesz wyswietlic, nie istnieje!"));
}

TEST_F(AnimWidget, ReadFromALayoutBlock) {
    auto gui = layout(
        "ANIM flag { POSITION = \"30 40\" GFX = gfx/strip.png "
        "SCHEMAT = \"[NORMAL LOOP 100] 0 1 2\" VISIBLE = false }");
    auto a = gui->getItemAs<TQGMAnimation>("flag");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->dim->x, 30);
    EXPECT_EQ(a->dim->y, 40);
    EXPECT_EQ(a->_v, 0);
    EXPECT_EQ(a->allFrames, 3);
    // Updated (and so stepping) even while hidden.
    clock += 101;
    gui->update();
    EXPECT_EQ(a->_frame, 1);
}

// ---- the button's table -----------------------------------------------------------------

TEST_F(AnimWidget, TableNamesIndicesAndFrameCount) {
    TAnimData t;
    EXPECT_EQ(t.dodajNazwe("Normal"), 0);
    EXPECT_EQ(t.dodajNazwe("over"), 1);
    // Names are kept in upper case, so this is the first entry again: its index comes back and
    // anims stays at 2.
    EXPECT_EQ(t.dodajNazwe("NORMAL"), 0);
    EXPECT_EQ(t.anims, 2);
    EXPECT_EQ(t.animName[0], "NORMAL");
    EXPECT_EQ(t.getAnimByName("Over"), 1);
    EXPECT_TRUE(messages.empty());
    // A miss returns 0, the same as a hit on the first entry; only the message tells them apart.
    EXPECT_EQ(t.getAnimByName("ACTIVE"), 0);
    EXPECT_EQ(quotedParts(messages), std::vector<std::string>{
                            " >> BLAD! << : Podanej nazwy animacji nie ma na liscie animacji "
                            "obiektu! Nazwa :ACTIVE"});
    EXPECT_EQ(t.liczbaKlatek(), 0);
    t.addFrame(0, 3);
    t.addFrame(1, 9);
    t.addFrame(1, 2);
    // This is the highest frame number over both animations, not how many were added: 3, 9 and 2
    // give 9.
    EXPECT_EQ(t.liczbaKlatek(), 9);
    EXPECT_EQ(t.animFrames, 9);
    EXPECT_FALSE(t.addFrame(10, 1));
    EXPECT_FALSE(t.addFrame(-1, 1));
    // Animation 1 already holds frames 9 and 2, so 98 more fill it to its limit of 100 and the
    // next one is refused.
    for (int i = 0; i < 98; ++i) EXPECT_TRUE(t.addFrame(1, 1));
    EXPECT_FALSE(t.addFrame(1, 1));
    EXPECT_EQ(t.frameCount(1), 100);
    // Valid positions end at 99; reading just past them gives 0.
    EXPECT_EQ(t.frameAt(1, 100), 0);
}

}  // namespace
