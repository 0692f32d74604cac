/*
 * Runs the win sequence as a blocking loop: prepare() books the score and builds the picture copy,
 * then frame() updates, draws and reads clicks until the black fade is full. Most motion is a
 * value paired with a target whose name starts with d; one step sets the target, the updates ease
 * the value, and its arrival at exactly 0 or 1 opens the next step. The state goes from BEGIN
 * through FLY to NEXT, and leaving is a chain of such fades in frame(). Level and profile belong
 * to mainGame, and optional screens are reached through the hooks.
 */
#include "screens/win/win_screen.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "app/profile/profile.h"
#include "app/sound.h"
#include "effects/curve.h"
#include "effects/flying_tresure.h"
#include "effects/kamien.h"
#include "effects/list.h"
#include "effects/particles.h"
#include "game/awards/awards.h"
#include "game/board/level.h"
#include "game/flow/level_manager.h"
#include "gui/core/gui.h"
#include "gui/data/txtfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/draw.h"
#include "gui/text/split.h"
#include "gui/text/type_style.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "screens/play/main_game.h"

TWinScreen winScreen;

namespace {

TWinHooks gHooks;

// An empty hook counts as no tip, so clicks are not held back.
bool tipActive() { return gHooks.tutorialTipActive && gHooks.tutorialTipActive(); }

// Blend, colour, opacity, scale and rotation carry over from one draw call to the next, so the
// layers call this to keep their settings from each other.
void resetDrawState() {
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
}

}  // namespace

TWinHooks& winHooks() { return gHooks; }

TWinScreen::TWinScreen() { id = "WIN-SCREEN"; }

// Rebuilds the object in its own storage, so references and pointers to winScreen keep working.
void resetWinScreen() {
    winScreen.~TWinScreen();
    new (&winScreen) TWinScreen();
    gHooks = TWinHooks();
}

void installWinScreen() {
    playHooks().winScreen = [](TMainGame&) { return winScreen.mainLoop(); };
}

TLevel* TWinScreen::level() const { return mainGame.level(); }

TProfile& TWinScreen::prof() const { return mainGame.prof(); }

// A text 120 wide starts at 340. The font must be set before the call, as the width depends on it.
float TWinScreen::centredX(const std::string& text) { return float(400 - TextWidth(text) / 2); }

// ---- set-up --------------------------------------------------------------------------------

int TWinScreen::setup() {
    auto txt = loadTxtFile(bDir + "txt/#LANG#/winScreen.txt");
    // The order here is the order of the entries in the text file, counted from 1; moving a
    // pointer gives a label the wrong text.
    std::string* lines[10] = {&txtTotalScore, &txtShowStats, &txtHideStats, &txtLevel,   &txtStage,
                              &txtLevelScore, &txtMaxCombo,  &txtMistakes,  &txtLevelTime, &txtBonusy};
    for (int i = 0; i < 10; ++i) *lines[i] = readTxtData(txt, i + 1);
    font = myLoadImageFont(bDir + "gfx/fonts/font.ttf", 32);
    nameFont = myLoadImageFont(bDir + "gfx/fonts/font.ttf", 26);
    font2 = myLoadImageFont(bDir + "gfx/fonts/font.ttf", 36);
    img = LoadImage(bDir + "gfx/gui/winScreen/panel.png");
    // With the handle in the middle, the panel grows from its centre when _drawPanel() scales it.
    if (img) MidHandleImage(img);
    Gui = loadGui(bDir + "gfx/gui/winScreen/winScreen.gui");
    // The screen works without its gallery button; a layout without one is worth a word.
    tellMissingWidgets(*Gui, bDir + "gfx/gui/winScreen/winScreen.gui", {{"awards", "award gallery button"}},
                       "the gallery cannot be opened from the win card");
    id = "WIN-SCREEN";
    return 0;
}

// ---- a run ---------------------------------------------------------------------------------

int TWinScreen::_prepareScores() {
    // Adds to the profile's running totals, so it must run once for each won level.
    TLevel* l = level();
    TProfile& p = prof();
    levelScore = l ? l->score : 0;
    maxCombo = int(mainGame.mnoznik);
    mistakes = p.mistakes + p.kamienieWWorku;
    p.allLivings += l ? l->livingsCount : 0;
    levelTime = l ? l->czas : 0;
    bonusy = mainGame.useLivingsN;
    // The player's own total before this level (not whatever the previous run showed,
    // which may have belonged to another profile).
    p.lastScore = p.score;
    // The score line is centred as it reads once every treasure has landed.
    SetImageFont(font);
    // Measured with the final score, and after the font is set, so the line does not shift while
    // the digits count up.
    totalX = centredX(txtLevelScore + std::to_string(levelScore));
    // Tests p.mistakes alone, while the number shown also includes kamienieWWorku.
    if (p.mistakes == 0) p.noMistakesOnLevel += 1;
    // Follows the copy into lastScore: with 5000 before and 300 for the level, lastScore is 5000
    // and totalScore 5300.
    p.score += levelScore;
    totalScore = float(p.score);
    return 0;
}

int TWinScreen::_prepareSelf() {
    if (gHooks.tutorialDropTip) gHooks.tutorialDropTip();
    // Values that should fade in start at 0, and those that should be visible from the first frame
    // start at their target.
    alpha = dAlpha = 0;
    awardsChecked = 0;
    aSpeed = 0.01f;
    endAlpha = dEndAlpha = 1;
    setState("BEGIN");
    fade = dFade = 0;
    fade2 = 0;
    dFade2 = 0.5f;
    scoreA = dScoreA = 0;
    showA = dShowA = 1;
    dGSpecAlpha = 1;
    TLevel* l = level();
    const size_t n = l ? fx::live(l->flyingTresures) : 0;
    // At least 1, because _updateScoreAlpha() divides by it.
    maxTresures = n == 0 ? 1.0f : float(n);
    TProfile& p = prof();
    // The counts of this level join the totals. The temp counters are not cleared here, so a
    // second call would add them again.
    p.useOfSkull += p.tempUseOfSkull;
    p.useOfSword += p.tempUseOfSword;
    p.useOfMedalion += p.tempUseOfMedalion;
    p.useOfEye += p.tempUseOfEye;
    p.useOfMap += p.tempUseOfMap;
    return 0;
}

int TWinScreen::_prepareLevel() {
    if (TLevel* l = level()) l->hideNumbers();
    txtName.clear();
    // With no entry the name stays empty, and _drawLevelName() then draws nothing.
    if (auto entry = levelManager.getActualLevelData())
        txtName = levelManager.getNameByLevelData(entry->actualLevelNumber);
    return 0;
}

// The order matters: keepWin() comes after the score and the use counters have been added to the
// profile. The tiles copy is ready before the first update, which reads its centre and size.
int TWinScreen::prepare() {
    _prepareScores();
    _prepareSelf();
    _prepareTilesCopy();
    _prepareLevel();
    globalSnd.playMySound("win");
    // The level's score and statistics are the player's now, whatever ends this run.
    prof().keepWin();
    return 0;
}

// Does not return until the screen is over; the caller gets wynik, which frame() sets to EXIT_FULL
// after the interlude.
std::string TWinScreen::mainLoop() {
    prepare();
    while (frame()) {
    }
    return wynik;
}

bool TWinScreen::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    if (Gui && Gui->clickedItem("awards")) goAwards();
    TProfile& p = prof();
    // A click on the statistics line is left out, since showOver marks it as a toggle.
    if (mouse.leftPressed && showOver == 0 && p.numerStageu == 1 && p.numerLevelu == 4) {
        // The interlude ends the screen at once: the level's awards are granted first, or
        // they would be lost for good.
        if (!awardsChecked) {
            awardsChecked = 1;
            checkAwards();
        }
        if (gHooks.storyMaps) gHooks.storyMaps(*this);
        // Sets value and target together, so there is no fade and the test at the end stops the
        // loop in this same frame.
        dFade = fade = 1;
        endAlpha = dEndAlpha = 0;
        wynik = "EXIT_FULL";
    }
    // The product is 1 only when both are exactly 1, so a click during the opening does not end
    // the screen. The exit then runs in steps: the widgets fade, goExit() fades the rest, endAlpha
    // at 0 starts the black fade, and fade at 1 ends the loop.
    if (alpha * scoreA == 1 && mouse.leftPressed && !tipActive() && showOver == 0) dGSpecAlpha = 0;
    // Repeats each frame until the end, and has to: _update_state_NEXT() sets dScoreA back to 1 as
    // long as alpha is still 1.
    if (gSpecAlpha == 0 && dGSpecAlpha == 0) goExit();
    if (endAlpha == 0 && dEndAlpha == 0) dFade = 1;
    return !(fade == 1 && dFade == 1);
}

// Names are stored in upper case because _updateState() compares them with upper case words.
int TWinScreen::setState(const std::string& name) {
    state = str::upper(name);
    return 0;
}

// Turns the target, not the value, so a second click during the fade reverses it from where it is.
// 1 shows the picture and the level name, 0 the statistics.
int TWinScreen::show_hide_stats() {
    dShowA = dShowA == 0 ? 1.0f : 0.0f;
    return 0;
}

int TWinScreen::goAwards() {
    // Cleared before the gallery opens, so the click that asked for it is not read again.
    mouse.clear();
    if (!gHooks.awardGallery) return 0;
    gHooks.awardGallery(*this);
    return 1;
}

// Sets targets only, so calling it again does no harm; the fades themselves run in the updates.
int TWinScreen::goExit() {
    dEndAlpha = dFade2 = dAlpha = dScoreA = dShowA = dOverA = 0;
    aSpeed = 0.05f;
    fx::clear(listaKamieni);
    return 0;
}

int TWinScreen::checkAwards() {
    TLevel* l = level();
    // Tutorial levels grant nothing and leave before the gallery and the save below.
    if (l && l->tutorialLevel != 0) return 0;
    TProfile& p = prof();
    // A changed list size is how new awards are noticed, whichever way they are granted.
    const size_t before = p.awardy.size();
    if (gHooks.giveAward)
        runAwardRules([this](const std::shared_ptr<TAwardRecord>& a) { gHooks.giveAward(a, *this); });
    else
        runAwardRules();
    // The award panels have closed over the win screen.
    if (gHooks.giveAward && p.awardy.size() != before) OverlayClosed();
    if (p.bylAwardsScreen == 0 && p.awardy.size() != before) {
        // Seen only once it was shown: without a gallery the next award opens it again.
        if (goAwards()) p.bylAwardsScreen = 1;
        mouse.clear();
        if (gHooks.tutorialUpdate) gHooks.tutorialUpdate(*this);
    }
    // Kept before anything can follow them (the interlude ends the screen at once).
    prof().keepWin();
    return 0;
}

// ---- per frame -----------------------------------------------------------------------------

int TWinScreen::update() {
    // State comes first, so the targets and the centre it sets are used by the copy and the fades
    // in the same frame.
    _updateSystem(0);
    _updateState();
    _updateLevelCopy();
    _updateFlyingTresures();
    _updateAlpha();
    _updateParticles();
    _updateEndAlpha();
    _updateFade();
    _updateGui();
    _updateScoreAlpha();
    _updateFade2();
    _updateLevel();
    _updateShowStats();
    // The hook is the only call between the two tests, so a tip that has gone was closed inside
    // it.
    const bool before = tipActive();
    if (gHooks.tutorialUpdate2) gHooks.tutorialUpdate2(*this);
    if (before && !tipActive()) {
        // The click that closed the tip does nothing else.
        mouse.clear();
        FlushMouse();
    }
    return 0;
}

int TWinScreen::_updateState() {
    if (state == "BEGIN") return _update_State_BEGIN();
    if (state == "FLY") return _update_State_FLY();
    if (state == "NEXT") return _update_state_NEXT();
    return 0;
}

// Lasts one update. The middle point of the curve takes its x from the end and its y from the
// start, so the picture first moves mostly sideways and then up or down.
int TWinScreen::_update_State_BEGIN() {
    setState("FLY");
    x1 = tab ? tab->xo : 0;
    y1 = tab ? tab->yo : 0;
    x2 = 403;
    y2 = 311;
    mx = x2;
    my = y1;
    per = 0;
    if (tab) tab->dgs = setProperScaleForTab();
    return 0;
}

int TWinScreen::_update_State_FLY() {
    dAlpha = 1;
    // 20 frames at delta 1. The min makes per land on exactly 1, which the test below needs.
    per = std::min(1.0f, per + 0.05f * delta);
    const float q = 1 - per;
    if (tab) {
        // A quadratic curve through three weights that add up to 1. From (203, 211), per 0.5 gives
        // x 353 and y 236: three quarters of the way across but one quarter of the way down.
        tab->xo = q * q * x1 + 2 * per * q * mx + per * per * x2;
        tab->yo = q * q * y1 + 2 * per * q * my + per * per * y2;
    }
    if (per == 1) {
        setState("NEXT");
        // Sent once, as the state has just left FLY.
        sendAllTresuresToSummary();
    }
    return 0;
}

int TWinScreen::_update_state_NEXT() {
    // The score waits until the panel is fully open.
    if (alpha == 1) dScoreA = 1;
    return 0;
}

int TWinScreen::_updateLevelCopy() {
    if (tab) tab->update();
    return 0;
}

int TWinScreen::_updateEndAlpha() {
    easeToward(endAlpha, dEndAlpha, 0.05f, delta);
    return 0;
}

int TWinScreen::_updateGui() {
    // True only when all three are exactly 1, so awards also wait while the statistics are open.
    if (showA * alpha * scoreA == 1 && awardsChecked == 0) {
        // Marked first: an award panel draws this screen, and nothing in it may start a
        // second check.
        awardsChecked = 1;
        checkAwards();
    }
    easeToward(gSpecAlpha, dGSpecAlpha, 0.05f, delta);
    if (!Gui) return 0;
    const float a = alpha * scoreA * gSpecAlpha;
    for (auto& w : Gui->_listaObiektow)
        if (w) w->_alpha = w->_dAlpha = a;
    Gui->update();
    return 0;
}

int TWinScreen::_updateScoreAlpha() {
    easeToward(scoreA, dScoreA, 0.05f, delta);
    // The score grows as treasures land: with 10 in all, 4 still flying and a level score of 500,
    // it shows 300. With none in flight it is the full score.
    printScore = (1 - float(TFlyingTresure::flyingToSummaryCount) / maxTresures) * float(levelScore);
    return 0;
}

int TWinScreen::_updateFade2() {
    easeToward(fade2, dFade2, 0.05f, delta);
    return 0;
}

int TWinScreen::_updateLevel() {
    if (TLevel* l = level()) l->updateNumbers();
    return 0;
}

int TWinScreen::_updateShowStats() {
    easeToward(overA, dOverA, 0.05f, delta);
    easeToward(showA, dShowA, 0.05f, delta);
    // Worked out before frame() reads clicks, so a click on this line toggles the statistics and
    // does not also close the screen.
    showOver = (alpha == 1 && mouse.inRect(330, 560, 170, 40)) ? 1 : 0;
    dOverA = float(showOver);
    if (showOver && mouse.leftPressed) show_hide_stats();
    return 0;
}

// ---- drawing -------------------------------------------------------------------------------

int TWinScreen::draw() {
    // Painted from back to front: the fade covers everything except the pointer, which is drawn
    // after it.
    _drawBack();
    _drawFade2();
    _drawPanel();
    resetDrawState();
    _drawGui();
    resetDrawState();
    _drawLevelCopy();
    _drawStats();
    _drawInfo();
    _drawLevelName();
    resetDrawState();
    _drawParticles();
    resetDrawState();
    _drawFlyingTresures();
    resetDrawState();
    if (gHooks.tutorialDraw) gHooks.tutorialDraw(*this);
    _drawFade();
    resetDrawState();
    _drawMouse();
    return 0;
}

int TWinScreen::_drawBack() {
    mainGame.draw();
    resetDrawState();
    return 0;
}

int TWinScreen::_drawFade2() {
    resetDrawState();
    SetColor(0, 0, 0);
    SetAlpha(fade2);
    DrawRect(0, 0, 1024, 768);
    return 0;
}

int TWinScreen::_drawPanel() {
    if (!img) return 0;
    resetDrawState();
    // The sine opens the panel quickly and slows at the end: alpha 0.5 gives about 0.71 of full
    // size.
    const float s = fx::sinDeg(90 * alpha);
    SetScale(s, s);
    SetAlpha(alpha * endAlpha);
    DrawImage(img, 400, 400);
    return 0;
}

int TWinScreen::_drawLevelCopy() {
    resetDrawState();
    if (tab) tab->draw();
    resetDrawState();
    return 0;
}

// Multiplies by alpha on top of a. Callers whose a already contains alpha fade with its square, so
// 0.5 gives 0.25.
int TWinScreen::_drawMyText(const std::string& text, float x, float y, const TRGB& colour, float a) {
    drawShadowedText(text, x, y, colour, a * alpha);
    return 0;
}

int TWinScreen::_drawStats() {
    // The factor 1 - showA is the opposite of the picture's, so the table appears as the picture
    // goes.
    const float a = scoreA * (1 - showA) * alpha * endAlpha;
    const TRGB& yellow = typestyle::kGold;
    const TRGB& white = typestyle::kBody;
    TProfile& p = prof();
    SetImageFont(font2);
    const std::string title =
        txtStage + std::to_string(p.numerStageu) + " - " + txtLevel + std::to_string(p.numerLevelu);
    _drawMyText(title, centredX(title), 160, yellow, a);
    SetImageFont(font);
    const struct {
        float y;
        const std::string& label;
        std::string value;
    } rows[] = {
        {220, txtLevelScore, std::to_string(levelScore)},
        {260, txtMaxCombo, std::to_string(maxCombo)},
        {300, txtMistakes, std::to_string(mistakes)},
        {340, txtLevelTime, getTimeString(levelTime)},
        {380, txtBonusy, std::to_string(bonusy)},
        {420, txtTotalScore, std::to_string(int(totalScore))},
    };
    for (const auto& r : rows) {
        // Labels end at 440 and values start at 450, so the columns meet at a fixed gap: a label
        // 200 wide starts at 240.
        _drawMyText(r.label, float(440 - TextWidth(r.label)), r.y, white, a);
        _drawMyText(r.value, 450, r.y, yellow, a);
    }
    resetDrawState();
    return 0;
}

int TWinScreen::_drawInfo() {
    SetImageFont(font);
    // The cast drops the fraction, so 333.3 reads 333.
    _drawMyText(txtLevelScore + std::to_string(int(printScore)), totalX, 530, typestyle::kGold,
                scoreA * alpha);
    return _drawShowStatsButtons();
}

int TWinScreen::_drawShowStatsButtons() {
    SetImageFont(font);
    const float g = endAlpha * alpha * gSpecAlpha;
    // The one line here that answers the pointer: the highlight role, lit under the mouse.
    const TRGB& yellow = typestyle::kHighlight;
    const struct {
        const std::string& text;
        float share;
    } layers[] = {{txtShowStats, showA}, {txtHideStats, 1 - showA}};
    // Both texts share one line and cross over: at showA 0.3 the show text has 30 percent and the
    // hide text 70.
    for (const auto& l : layers) {
        const float x = centredX(l.text);
        _drawMyText(l.text, x, 560, yellow, scoreA * l.share * g);
        SetColor(typestyle::kHighlight.r, typestyle::kHighlight.g, typestyle::kHighlight.b);
        SetBlend(ALPHABLEND);
        // Two more passes light the text under the mouse, a faint normal one and a glowing one;
        // with overA at 0 neither shows.
        SetAlpha(overA * 0.4f * l.share * g);
        DrawText(l.text, x, 560);
        SetBlend(LIGHTBLEND);
        SetAlpha(overA * l.share * g);
        DrawText(l.text, x, 560);
    }
    // Without this the light blend would carry over into whatever is drawn next.
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    return 0;
}

int TWinScreen::_drawLevelName() {
    if (txtName.empty()) return 0;
    SetImageFont(nameFont);
    resetDrawState();
    const int w = TextWidth(txtName);
    SetScale(alpha, alpha);
    // Scaling starts at the left edge, so x moves right to keep the name centred: 200 wide at
    // alpha 0.5 starts at 350 and ends at 450. Meanwhile y rises from 205 to 105.
    const float x = float(400 - w / 2) + (1 - alpha) * float(w) / 2;
    const float y = 105 + (1 - alpha) * 100;
    // The name gives way to the statistics table with the picture.
    SetColor(typestyle::kGold.r, typestyle::kGold.g, typestyle::kGold.b);
    SetAlpha(alpha * showA * scoreA);
    DrawText(txtName, x, y);
    resetDrawState();
    return 0;
}

int TWinScreen::_drawFlyingTresures() {
    TLevel* l = level();
    if (!l) return 0;
    SetBlend(ALPHABLEND);
    fx::each(l->flyingTresures, [](TFlyingTresure& t) {
        // Treasures not bound for the summary, or still in the first tenth of their flight, are
        // left out.
        if (t.per > 0.1f && t.summary) {
            // Reset for each treasure, so that one's scale or opacity does not reach the next.
            SetScale(1, 1);
            SetAlpha(1);
            SetRotation(0);
            t.draw();
        }
    });
    resetDrawState();
    return 0;
}
