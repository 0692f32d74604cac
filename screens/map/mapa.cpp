/*
 * Runs the sea map, where the player picks a stage, goes on with the voyage or returns to the
 * menu. Setup loads pictures, markers and fixed points; prepare then chooses the new stage, places
 * the arrow and opens markers from the current profile. Each frame updates, draws, flips and reads
 * the buttons. A choice stores the next place in wynik and sets the fade target to 1, and the loop
 * returns wynik once the screen is black. Waves, clouds, sparkles and bursts go through the
 * ambience object.
 */
#include "screens/map/mapa.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "app/profile/profile.h"
#include "app/profile/profile_manager.h"
#include "effects/curve.h"
#include "game/flow/level_manager.h"
#include "gui/core/gui.h"
#include "gui/data/qcmfile.h"
#include "gui/data/txtfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/draw.h"
#include "gui/text/type_style.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/system.h"

// The marker pictures first: the map's constructor resets them.
TImage TMapStage::locked;
TImage TMapStage::unlocked;
TMapa mapa;

namespace {

// Until the stage screen exists the map plays the stage's first level not yet passed.
TStageChoice standInStageScreen(TMapStage& stage) {
    TStageChoice choice;
    const TProfile* p = currentProfile();
    if (!p) return choice;
    auto entry = levelManager.firstUnplayedLevel(*p, stage.id);
    // When no unplayed level is left, the stage's first level is offered, so a finished stage can
    // be played again. A flowType other than "HARD" uses the casual list.
    if (!entry) {
        auto all = p->flowType == "HARD" ? levelManager.getHardLevelsByStage(stage.id)
                                         : levelManager.getCasualLevelsByStage(stage.id);
        if (!all.empty()) entry = all.front();
    }
    if (!entry) return choice;
    choice.result = "PLAY";
    choice.wybrany = entry;
    return choice;
}

TStageScreenRunner gStageRunner;

// A packed 0x??RRGGBB pixel split into its channels (the top byte ignored).
TRGB splitPixel(uint32_t value) {
    TRGB c;
    c.r = int32_t((value >> 16) & 0xFF);
    c.g = int32_t((value >> 8) & 0xFF);
    c.b = int32_t(value & 0xFF);
    return c;
}

TImage loadCentred(const std::string& path) {
    TImage im = LoadImage(bDir + path);
    if (im) MidHandleImage(im);
    return im;
}

}  // namespace

// An empty runner brings the built-in choice back.
void setStageScreenRunner(TStageScreenRunner runner) { gStageRunner = std::move(runner); }

TStageChoice runStageScreen(TMapStage& stage) {
    return gStageRunner ? gStageRunner(stage) : standInStageScreen(stage);
}

// ---- markers -------------------------------------------------------------------------------

TImage TMapStage::getProperImg() const { return wolny != 0 ? unlocked : locked; }

int TMapStage::draw() {
    // A marker that is not available is drawn at 30% strength, and its title and glow are dimmed
    // with it.
    const float a = isAvailable ? 1.0f : 0.3f;
    const TImage pic = getProperImg();
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    SetAlpha(a);
    SetColor(255, 255, 255);
    if (pic) DrawImage(pic, x, y);
    // The hover glow is the same picture drawn again with light blending. Fully hovered it has
    // alpha 0.3, or 0.09 on an unavailable marker.
    if (overA != 0 && pic) {
        SetBlend(LIGHTBLEND);
        SetAlpha(fx::sinDeg(90 * overA) * 0.3f * a);
        DrawImage(pic, x, y);
    }
    // The title: ink shadow and outline, body text over the chart.
    SetImageFont(mapa.font2);
    const float tx = x - float(TextWidth(title) / 2);
    const float ty = y + 20;
    // Multiplying by the map's alpha lets the titles appear together with the map.
    drawShadowedText(title, tx, ty, typestyle::kBody, mapa.alpha * a, 0.5f);
    SetColor(255, 255, 255);
    return 0;
}

int TMapStage::update() {
    easeToward(overA, dOverA, 0.05f, delta);
    // A marker with wolny at 0 skips the mouse test, so it reports no hover and its glow dies
    // away.
    if (wolny == 0) {
        dOverA = 0;
        return 0;
    }
    // Both marker states use the locked picture's size as their hit area; without that picture the
    // area is empty.
    int w = locked ? ImageWidth(locked) : 0;
    int h = locked ? ImageHeight(locked) : 0;
    if (mouse.inRect(int(x - float(w / 2)), int(y - float(h / 2)), w, h)) {
        dOverA = 1;
        return 1;
    }
    dOverA = 0;
    return 0;
}

int TMapStage::resetAsNew() {
    // The burst around a new stage lasts four seconds from here.
    newTime = Millisecs() + 4000;
    return 0;
}

int TMapStage::updateAsNew() {
    int32_t now = Millisecs();
    // Stops when the four seconds are over, and otherwise lets one batch through whenever the
    // clock has passed partTime, 10 ms after the last batch.
    if (now > newTime || now <= partTime) return 0;
    float cx = mapa.newStage ? mapa.newStage->x : x;
    float cy = mapa.newStage ? mapa.newStage->y : y;
    // Seven particles start around a ring of radius 50: five in random yellows, the last two
    // white.
    for (int i = 0; i < 7; ++i) {
        float angle = float(Rand(1, 360));
        int r = 255, g = 255, b = 255;
        if (i < 5) {
            r = Rand(200, 255);
            g = Rand(200, 255);
            b = 0;
        }
        if (mapa.ambience)
            mapa.ambience->burstParticle(cx + 50 * fx::cosDeg(angle), cy + 50 * fx::sinDeg(angle), r, g, b);
    }
    partTime = now + 10;
    return 0;
}

// ---- the map -------------------------------------------------------------------------------

TMapa::TMapa() { reset(); }

// Drops the pictures, markers and layout too, so setup must run again before the map can show
// them.
void TMapa::reset() {
    mapStages.clear();
    morzeTime = falaTime = 0;
    img = panel = arrowImg = rekinImg = nullptr;
    windDir = 1;
    newStage = overStage = nullptr;
    arX = ary = arP = 0;
    dArp = 1;
    waveDim.fill(nullptr);
    sharkDim.fill(nullptr);
    sharkA = sharkPer = sharkX = sharkY = sharkAdy = 0;
    sharkTime = 0;
    font2 = font3 = nullptr;
    txtLevel.clear();
    Gui = nullptr;
    wynik.clear();
    alpha = dAlpha = 1;
    fade = dFade = 0;
    aSpeed = fSpeed = 0.05f;
    ambience = createBasicMapAmbience();
    TMapStage::locked = TMapStage::unlocked = nullptr;
}

int TMapa::setup() {
    _setupSelf();
    _setupChmury();
    _setupRekin();
    _setupStages();
    _setupTxt();
    _setupDims();
    return 0;
}

int TMapa::_setupSelf() {
    arrowImg = LoadImage(bDir + "gfx/gui/mapa/arrow.png");
    if (arrowImg) SetImageHandle(arrowImg, 20, 40);
    panel = LoadImage(bDir + "gfx/gui/mapa/panel.png");
    img = loadCentred("gfx/gui/mapa/mapa.jpg");
    font2 = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 24);
    font3 = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 26);
    Gui = loadGui(bDir + "gfx/gui/mapa/mapa.gui");
    return 0;
}

int TMapa::_setupChmury() {
    if (!ambience) ambience = createBasicMapAmbience();
    ambience->setup();
    return 0;
}

int TMapa::_setupRekin() {
    rekinImg = loadCentred("gfx/gui/mapa/rekin.png");
    // Only the first point is ever used: every swim starts there.
    static const int pts[5][2] = {{525, 525}, {100, 390}, {605, 220}, {75, 140}, {860, 610}};
    for (size_t i = 0; i < sharkDim.size(); ++i) sharkDim[i] = createSimpleDim(pts[i][0], pts[i][1]);
    return 0;
}

int TMapa::_setupStages() {
    auto titles = loadTxtFile(bDir + "txt/#LANG#/stageScreen.txt");
    TMapStage::locked = loadCentred("gfx/gui/mapa/stage-0.png");
    TMapStage::unlocked = loadCentred("gfx/gui/mapa/stage-1.png");
    mapStages.clear();
    auto file = loadQCMFile(bDir + "data/mapStages.dat");
    const int32_t n = file->getCount("mapStages::i", "stage");
    for (int32_t k = 1; k <= n; ++k) {
        // Stage groups are numbered from 1, as in "mapStages::stage1::". Their position holds x
        // and y as values 0 and 1.
        std::string g = "mapStages::stage" + str::formatInt(k) + "::";
        auto s = std::make_shared<TMapStage>();
        s->x = file->getFloat(g + "position", 0);
        s->y = file->getFloat(g + "position", 1);
        s->id = file->getInt(g + "id");
        s->title = readTxtData(titles, file->getInt(g + "name"));
        mapStages.push_back(s);
    }
    return 0;
}

int TMapa::_setupTxt() {
    txtLevel = readTxtData(loadTxtFile(bDir + "txt/#LANG#/stageScreen.txt"), 1);
    return 0;
}

int TMapa::_setupDims() {
    // The third number is the wave's direction, 1 or -1; it travels in the dim's w field and is
    // handed to wave() as such.
    static const int pts[8][3] = {{881, 675, 1},  {580, 478, 1},  {522, 365, 1},  {843, 311, 1},
                                  {937, 707, 1},  {949, 636, 1},  {960, 418, -1}, {785, 637, -1}};
    for (size_t i = 0; i < waveDim.size(); ++i) waveDim[i] = createDim(pts[i][0], pts[i][1], pts[i][2], 0);
    return 0;
}

std::shared_ptr<TMapStage> TMapa::getMapStage(int32_t stageId) const {
    for (const auto& s : mapStages)
        if (s->id == stageId) return s;
    return nullptr;
}

// Both 0 and an id without a marker leave no new stage, and prepare then looks for one itself.
void TMapa::setNewStageById(int32_t stageId) { newStage = stageId == 0 ? nullptr : getMapStage(stageId); }

// ---- prepare -------------------------------------------------------------------------------

int TMapa::_prepareSelf() {
    // Starts black and clears up. A fade of 1 does not end mainLoop here, because that also needs
    // dFade to be 1.
    fade = 1;
    dFade = 0;
    alpha = 0;
    dAlpha = 1;
    aSpeed = 0.01f;
    wynik = "MAIN-GAME";
    return 0;
}

int TMapa::_prepareRekin() {
    // The next swim is due in 10 to 15 seconds. This also runs at the end of each swim, which
    // makes the swims repeat.
    sharkTime = Millisecs() + Rand(10, 15) * 1000;
    sharkPer = 0;
    sharkA = 0;
    if (sharkDim[0]) {
        sharkX = sharkDim[0]->x;
        sharkY = sharkDim[0]->y;
    }
    return 0;
}

int TMapa::_prepareClouds() {
    windDir = 1;
    if (Rand(0, 1) == 1) windDir = -1;
    return 0;
}

int TMapa::_prepareStages() {
    for (auto& s : mapStages) s->wolny = 1;
    return 0;
}

int TMapa::_prepareSpecNewStage(const std::shared_ptr<TMapStage>& stage) {
    // A stage the hard progression does not know counts as one with no level passed.
    auto data = levelManager.getStageData(stage->id);
    if (!data || data->isAtLeastOneLevelPassed(currentProfile()) == 0) newStage = stage;
    return 0;
}

int TMapa::_prepareNewStage() {
    const TProfile* p = currentProfile();
    auto current = p ? getMapStage(p->numerStageu) : nullptr;
    // A new stage set from outside has priority, then the profile's own stage, then the stage the
    // voyage has reached. With the profile back on stage 2 and the voyage at 4, stage 2 has a
    // passed level, so stage 4 is tried.
    if (current && !newStage) _prepareSpecNewStage(current);
    // A level played again moves the profile's stage back, and the new stage is not kept
    // from one start of the program to the next: the stage the voyage has reached is asked
    // too, so that playing a won level again never closes it.
    if (current && !newStage) {
        const int32_t reached = levelManager.voyageStage(*p);
        if (auto marker = reached > p->numerStageu ? getMapStage(reached) : nullptr) _prepareSpecNewStage(marker);
    }
    if (newStage) {
        // Without a marker for the profile's stage there is no new stage either.
        if (!current) newStage = nullptr;
        else newStage->resetAsNew();
    }
    if (!current) {
        // Parks the arrow beyond the left edge, as there is no marker to point at.
        arX = -100;
    } else {
        arX = current->x;
        ary = current->y - 40;
    }
    return 0;
}

int TMapa::_prepareStagesAvailable() {
    const TProfile* p = currentProfile();
    // Without a profile no stage is available.
    for (auto& s : mapStages) s->isAvailable = (p && p->isStageAvailable(s->id) != 0) ? 1 : 0;
    // Opens the new stage whatever the profile says. This must follow the loop, which would
    // overwrite it.
    if (newStage) newStage->isAvailable = 1;
    return 0;
}

int TMapa::prepare() {
    _prepareSelf();
    _prepareRekin();
    _prepareClouds();
    // From here the order counts: _prepareNewStage settles newStage, and _prepareStagesAvailable
    // then opens it.
    _prepareStages();
    _prepareNewStage();
    _prepareStagesAvailable();
    return 0;
}

// ---- loop ----------------------------------------------------------------------------------

std::string TMapa::mainLoop() {
    prepare();
    while (true) {
        Cls();
        update();
        draw();
        myFlip(1, this);
        _controlGUI();
        // This key starts a swim at once: the shark goes back to its start, and a zero deadline
        // replaces the wait just drawn.
        if (KeyHit(66)) {
            _prepareRekin();
            sharkTime = 0;
        }
        // Leaves only when the fade has arrived at black, so wynik may be set many frames earlier.
        if (dFade == 1 && fade == 1) break;
    }
    // The burst shares a global particle list, and its leftovers would otherwise carry over to the
    // next screen.
    if (ambience) ambience->dropBurst();
    return wynik;
}

int TMapa::update() {
    _updateSystem(0);
    _updateFade();
    // _updateEfekty calls this again in the same frame; the 10 ms gate normally turns that second
    // call away. The inner call serves updateFromOtherScreen, which has none of its own.
    _updateMorze();
    _updateGui();
    _updateAlpha();
    _updateEfekty();
    _updatePer();
    _updateNewStage();
    _updateRekin();
    _updateStages();
    if (ambience) ambience->updateBurst();
    pap.update();
    return 0;
}

int TMapa::_updateEfekty() {
    if (ambience) ambience->updateClouds(windDir);
    _updateMorze();
    if (ambience) ambience->updateWaves();
    int32_t now = Millisecs();
    // Starts a wave at one of the eight points, at most once in 700 ms.
    if (now > falaTime) {
        falaTime = now + 700;
        auto& w = waveDim[size_t(Rand(0, 7))];
        if (w && ambience) ambience->wave(w->x, w->y, w->w);
    }
    return 0;
}

int TMapa::_updateMorze() {
    int32_t now = Millisecs();
    if (now <= morzeTime) return 0;
    morzeTime = now + 10;
    // The limit is tested before a batch of up to five, so the count can end slightly above 300.
    if (!img || !ambience || ambience->sparkleCount() >= 300) return 0;
    // The chart is drawn centred on the screen: read only pixels that lie on it.
    int w = ImageWidth(img), h = ImageHeight(img);
    // The sea mask is built once for each chart picture, one flag per pixel, and the picture's
    // pixels are then given up. If they can't be read or differ in size, the mask stays false and
    // no sparkles appear.
    if (seaOf.lock() != img) {
        seaOf = img;
        sea.assign(size_t(w) * size_t(h), false);
        if (const Pixmap* pm = ImagePixmap(img); pm && pm->width == w && pm->height == h)
            for (size_t i = 0; i < sea.size(); ++i) {
                TRGB c = splitPixel(pm->pixels[i]);
                // Sea means strong blue with little red: (40, 90, 160) counts, (90, 120, 200) does
                // not.
                sea[i] = c.b > 140 && c.r < 80;
            }
        ForgetImagePixels(img);
    }
    // Turns screen points into chart points. A chart 1200 px wide has left = -88, so screen x 5 is
    // chart column 93.
    int left = 512 - w / 2, top = 384 - h / 2;
    int n = Rand(4, 5);
    for (int i = 0; i < n; ++i) {
        int px = Rand(5, 1005), py = Rand(5, 760);
        int ix = px - left, iy = py - top;
        if (ix < 0 || iy < 0 || ix >= w || iy >= h) continue;
        if (sea[size_t(iy) * size_t(w) + size_t(ix)]) ambience->seaSparkle(float(px), float(py));
    }
    return 0;
}

int TMapa::_updateRekin() {
    if (Millisecs() <= sharkTime) return 0;
    sharkPer += 0.005f * delta;
    // The clamp lets the exact test for 1 below succeed.
    if (sharkPer > 1) sharkPer = 1;
    // The shark fades in and rises 5 px, holds, then fades out and sinks. At 0.15 and at 0.85
    // alike its alpha is 0.5 and its lift 2.5 px.
    if (sharkPer < 0.3f) {
        sharkA = sharkPer / 0.3f;
        sharkAdy = -5 * sharkPer / 0.3f;
    } else if (sharkPer <= 0.7f) {
        sharkA = 1;
        sharkAdy = -5;
    } else {
        float q = 1 - (sharkPer - 0.7f) / 0.3f;
        sharkA = q;
        sharkAdy = -5 * q;
    }
    if (sharkPer == 1) _prepareRekin();
    return 0;
}

int TMapa::_updateNewStage() {
    if (newStage) newStage->updateAsNew();
    return 0;
}

int TMapa::_updateStages() {
    // Found afresh each frame. update() stands first in the test so that the glow of unavailable
    // markers moves too; where available markers overlap, the last one wins.
    overStage = nullptr;
    for (auto& s : mapStages)
        if (s->update() == 1 && s->isAvailable == 1) overStage = s;
    if (overStage && mouse.leftPressed) {
        // A reference of its own keeps the marker alive while the stage screen runs, whatever
        // happens to overStage.
        auto chosen = overStage;
        clickStage(*chosen);
    }
    return 0;
}

int TMapa::clickStage(TMapStage& stage) {
    TStageChoice choice = runStageScreen(stage);
    // Any answer other than "PLAY" with a level leaves the player on the map.
    if (choice.result != "PLAY" || !choice.wybrany) return 0;
    // Setting both skips the gradual fade: this frame is drawn black and mainLoop ends after it.
    fade = 1;
    dFade = 1;
    TProfile* p = currentProfile();
    if (!p) {
        wynik = "MAIN-MENU";
        return 0;
    }
    // The profile takes the chosen level's numbers before setLevel, whose answer becomes the map's
    // result.
    p->numerLevelu = choice.wybrany->numer;
    p->numerStageu = choice.wybrany->stageN;
    wynik = p->setLevel(*choice.wybrany);
    return 0;
}

// Keeps the scenery alive for another screen; markers and buttons are left out, so the map does
// not react to the mouse.
int TMapa::updateFromOtherScreen() {
    _updateEfekty();
    _updateRekin();
    _updatePer();
    _updateAlpha();
    _updateFade();
    return 0;
}

int TMapa::_controlGUI() {
    if (Gui && Gui->clickedItem("menu")) goMenu();
    if (Gui && Gui->clickedItem("playnext")) goPlayNext();
    return 0;
}

int TMapa::goMenu() {
    dFade = 1;
    wynik = "MAIN-MENU";
    return 0;
}

int TMapa::goPlayNext() {
    TProfile* p = currentProfile();
    // A level still held by the profile is continued; otherwise the router is asked for the next
    // one.
    if (p && p->actLevel) wynik = p->ContinueGame();
    else wynik = "GET-NEXT-LEVEL";
    dFade = 1;
    return 0;
}

int TMapa::_updateArrow() {
    easeToward(arP, dArp, 0.06f, delta);
    // On reaching its target the value turns round, so it swings between 1 and -1 for as long as
    // the map is drawn.
    if (arP == dArp) dArp = -dArp;
    return 0;
}

// ---- drawing -------------------------------------------------------------------------------

int TMapa::draw() {
    _drawBack();
    if (ambience) {
        ambience->drawWaves();
        // Sparkles age during drawing, not in update, so they also move when another screen merely
        // draws the map.
        ambience->updateSparkles();
        ambience->drawSparkles();
    }
    _drawStages();
    _drawRekin();
    _drawChmury();
    if (ambience) ambience->drawBurst();
    _drawPanel();
    _drawGui();
    pap.draw();
    _drawFade();
    _drawMouse();
    return 0;
}

int TMapa::_drawBack() {
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    if (img) DrawImage(img, 512, 384);
    return 0;
}

int TMapa::_drawChmury() {
    if (ambience) ambience->drawClouds();
    return 0;
}

int TMapa::_drawStages() {
    for (auto& s : mapStages) s->draw();
    _updateArrow();
    _drawArrow();
    return 0;
}

int TMapa::_drawArrow() {
    // The swing s runs from -1 to 1: the arrow moves 15 px either way while its width varies by
    // 10% and its height by 20%.
    float s = fx::sinDeg(90 * arP);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    SetRotation(0);
    SetScale(1 + 0.1f * s, 1 + 0.2f * s);
    if (arrowImg) DrawImage(arrowImg, arX, ary + 15 * s);
    SetScale(1, 1);
    return 0;
}

int TMapa::_drawRekin() {
    SetAlpha(sharkA);
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetRotation(0);
    // Over one swim the shark drifts 70 px right and 12 px down, plus the lift. From (525, 525),
    // halfway through, it is at (530, 521). Between swims sharkA is 0 and hides it.
    if (rekinImg) DrawImage(rekinImg, sharkX - 30 + 70 * sharkPer, sharkY - 5 + 12 * sharkPer + sharkAdy);
    return 0;
}

int TMapa::_drawPanel() {
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetColor(255, 255, 255);
    SetAlpha(1);
    if (panel) {
        SetImageHandle(panel, 0, 0);
        // Sits on the bottom edge of the 768 px screen: a panel 100 px high starts at y 668.
        DrawImage(panel, 0, float(768 - ImageHeight(panel)));
    }
    const TProfile* p = currentProfile();
    if (!p) return 0;
    // Reads as the label, then stage and level, such as "3 - 12" after the label; without a
    // profile it is left out.
    std::string text = txtLevel + " " + str::formatInt(p->numerStageu) + " - " + str::formatInt(p->numerLevelu);
    SetImageFont(font3);
    float x = 512 - float(TextWidth(text) / 2);
    float y = 720;
    SetColor(typestyle::kInk.r, typestyle::kInk.g, typestyle::kInk.b);
    SetAlpha(0.5f);
    DrawText(text, x + 3, y + 3);
    SetColor(typestyle::kGold.r, typestyle::kGold.g, typestyle::kGold.b);
    SetAlpha(1);
    DrawText(text, x, y);
    return 0;
}
