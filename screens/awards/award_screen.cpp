/*
 * Runs the award gallery as a blocking loop over the screen that opened it. On opening, the award
 * definitions and the current profile are turned into two lists: the awards held, and the awards
 * to hover-test and draw. Each frame then finds the award under the mouse, may run the details
 * panel as a nested loop, and draws everything at the gallery's own `alpha`. A hook for the menu
 * and one for the win screen lead here, and the fonts and pictures must be loaded before either is
 * used.
 */
#include "screens/awards/award_screen.h"

#include <algorithm>

#include "app/frame.h"
#include "app/profile/profile.h"
#include "app/profile/profile_manager.h"
#include "game/awards/award_file.h"
#include "gui/data/txtfile.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/type_style.h"
#include "platform/graphics.h"
#include "screens/awards/show_award.h"
#include "screens/menu/main_menu.h"
#include "screens/win/win_screen.h"

TAwardScreen awardScreen;

namespace {

// Compares ids, not objects, and dereferences each entry, so the lists given to it must hold no
// null pointers.
bool contains(const TAwardRecordList& list, int32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& a) { return a->id == id; });
}

// The picture's box, edges inside. An award without a picture has none.
bool under(const TAwardRecord& a, int mx, int my) {
    if (!a.img) return false;
    const int w = ImageWidth(a.img), h = ImageHeight(a.img);
    // The halves are whole-number divisions: a picture 65 wide at x = 100 gets left = 100 - 32 =
    // 68 and right = 133, both counted as inside.
    const int left = int(a.x - float(w / 2)), top = int(a.y - float(h / 2));
    return mx >= left && mx <= left + w && my >= top && my <= top + h;
}

void openGallery(TEkran& caller) {
    awardScreen.ekran = &caller;
    awardScreen.mainLoop();
    // Its backdrop is a whole screen's picture: not kept under the screen it was opened from.
    OverlayClosed();
}

}  // namespace

TAwardScreen::TAwardScreen() { id = "AWARD-SCREEN"; }

// Destroys and rebuilds the object in place, so the global keeps its address and references to it
// stay usable.
void resetAwardScreen() {
    awardScreen.~TAwardScreen();
    new (&awardScreen) TAwardScreen();
    resetShowAward();
}

int TAwardScreen::_setupSelf() {
    auto txt = loadTxtFile(bDir + "txt/#LANG#/awardScreen.txt");
    txtClick = readTxtData(txt, 1);
    txtThropies = readTxtData(txt, 2);
    back = LoadImage(bDir + "gfx/gui/awardScreen/back.jpg");
    font = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 16);
    font2 = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 28);
    font3 = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 36);
    // Set here rather than in `setup`, because `installAwardScreens` calls this method alone.
    awardLabelFont = font;
    return 0;
}

int TAwardScreen::_setupAwards() {
    loadAwardDefinitions();
    return 0;
}

int TAwardScreen::setup() {
    _setupSelf();
    _setupAwards();
    loaded = true;
    return 0;
}

int TAwardScreen::_prepareSelf() {
    alpha = 0;
    dAlpha = 1;
    overAward = nullptr;
    return 0;
}

// Reduces the definitions, which can have several levels of one kind, to one entry a kind held.
// With levels 1 to 3 defined and level 2 held, the first definition adds the held award, the other
// two find its id already listed, and the level-1 definition is not added. Without a profile
// nothing counts as held and just the level-1 definitions are listed.
int TAwardScreen::_prepareAwards() {
    listaDoWyswietlenia.clear();
    listaDoZbadania.clear();
    const TProfile* p = profileManager.profile.get();
    for (const auto& a : awardsList) {
        if (!a) continue;
        // A null from the cast is treated like a kind that is not held, so the code below needs no
        // second check.
        auto best = p ? std::dynamic_pointer_cast<TAwardRecord>(p->getHighestAwardByTyp(a->typ)) : nullptr;
        if (best) {
            if (!contains(listaDoWyswietlenia, best->id)) {
                listaDoWyswietlenia.push_back(best);
                listaDoZbadania.push_back(best);
            }
        } else if (a->level == 1) {
            listaDoZbadania.push_back(a);
        }
    }
    for (auto& a : listaDoWyswietlenia) a->licznik = p ? p->countAward(a->id) : 0;
    return 0;
}

int TAwardScreen::prepare() {
    _prepareSelf();
    _prepareAwards();
    return 0;
}

int TAwardScreen::_updateAwards() {
    // Cleared each frame and set again by the hit test. Where pictures overlap, each one under the
    // mouse glows, but the last in the list becomes `overAward`, which is also the one drawn last
    // and so on top.
    overAward = nullptr;
    for (auto& a : listaDoZbadania) {
        if (under(*a, mouse.x, mouse.y)) {
            a->dOverA = a->dToolA = 1;
            overAward = a;
        } else {
            a->dOverA = a->dToolA = 0;
        }
        a->update();
    }
    // Waits for the gallery to be fully faded in. The call blocks until the details close, and
    // meanwhile the panel draws this gallery as its caller without updating it.
    if (overAward && mouse.leftPressed && alpha == 1) showAward.mainLoop(overAward, this);
    return 0;
}

int TAwardScreen::update() {
    _updateSystem(0);
    _updateAlpha();
    _updateAwards();
    return 0;
}

int TAwardScreen::_drawBack() {
    if (!ekran) ekran = &mainMenu;
    ekran->draw();
    return 0;
}

int TAwardScreen::_drawFront() {
    SetAlpha(alpha);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetRotation(0);
    if (back) DrawImage(back, 0, 0);
    return 0;
}

int TAwardScreen::_drawAwards() {
    // Every kind's silhouette, under its medal when one is held.
    SetScale(1, 1);
    // Black as the drawing colour turns the medal's own picture into a flat silhouette, so no
    // second set of pictures is needed. White must be restored before the medals are drawn.
    SetColor(0, 0, 0);
    SetAlpha(0.3f * alpha);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    for (const auto& a : awardsList)
        if (a && a->level == 1 && a->img) DrawImage(a->img, a->x, a->y);
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    for (const auto& a : listaDoZbadania) {
        if (contains(listaDoWyswietlenia, a->id)) a->draw(alpha);
        else a->draw2(alpha);
    }
    return 0;
}

int TAwardScreen::_drawInfo() {
    SetImageFont(font3);
    // `TextWidth` measures in the current font, so each text's font has to be selected before its
    // width is taken.
    const float hx = float(512 - TextWidth(txtThropies) / 2), hy = 20;
    SetImageFont(font2);
    const float cx = float(512 - TextWidth(txtClick) / 2), cy = 725;
    const float around[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    SetColor(typestyle::kInk.r, typestyle::kInk.g, typestyle::kInk.b);
    // A shadow, then an outline, of the heading and then of the hint.
    SetAlpha(0.4f * alpha);
    SetImageFont(font3);
    DrawText(txtThropies, hx + 2, hy + 2);
    SetImageFont(font2);
    DrawText(txtClick, cx + 2, cy + 2);
    SetAlpha(alpha);
    SetImageFont(font3);
    for (const auto& o : around) DrawText(txtThropies, hx + o[0], hy + o[1]);
    SetImageFont(font2);
    for (const auto& o : around) DrawText(txtClick, cx + o[0], cy + o[1]);
    SetColor(typestyle::kGold.r, typestyle::kGold.g, typestyle::kGold.b);
    // The hint comes first because its font is still selected from the outline loop above.
    DrawText(txtClick, cx, cy);
    SetImageFont(font3);
    DrawText(txtThropies, hx, hy);
    return 0;
}

int TAwardScreen::draw() {
    _drawBack();
    _drawFront();
    _drawAwards();
    _drawInfo();
    _drawMouse();
    return 0;
}

int TAwardScreen::mainLoop() {
    prepare();
    while (true) {
        Cls();
        update();
        draw();
        myFlip(1, this);
        // `overAward` still holds what this frame's update found, so the click that opened the
        // details panel does not also close the gallery when that panel returns.
        if (mouse.leftPressed && !overAward) dAlpha = 0;
        // Both values are needed: `alpha` also starts at 0 on opening, but then `dAlpha` is 1.
        // After a closing click the loop goes on until the fade has reached 0.
        if (alpha == 0 && dAlpha == 0) break;
    }
    return 0;
}

void installAwardScreens() {
    if (!showAward.loaded) showAward.setup();
    // Loads the gallery's texts, pictures and fonts without the award definitions; `awardsList`
    // has to be filled through `_setupAwards` or elsewhere before the gallery shows anything.
    if (!awardScreen.loaded) awardScreen._setupSelf();
    menuHooks().awards = openGallery;
    winHooks().awardGallery = openGallery;
}
