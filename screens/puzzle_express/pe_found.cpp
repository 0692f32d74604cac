/*
 * Runs a modal notice in its own frame loop on top of another screen. prepare starts the parchment
 * in state SHOW, and the text fades in once it is fully unrolled. A left press switches to HIDE,
 * which plays the same steps backwards: text out, parchment rolled up, then panel and veil faded.
 * The loop ends when the panel's opacity and its target are both 0.
 */
#include "screens/puzzle_express/pe_found.h"

#include "app/frame.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/draw.h"
#include "gui/text/type_style.h"
#include "platform/input.h"
#include "screens/puzzle_express/puzzle_express.h"

TPEFoundScreen PEFoundScreen;

int TPEFoundScreen::setup() {
    font = myLoadImageFont(bDir + typestyle::kFace, 24);
    return 0;
}

int TPEFoundScreen::prepare(const std::shared_ptr<TPEObj>& object) {
    peObj = object;
    dFade = 0.5f;
    fade = 0;
    alpha = 0;
    dAlpha = 1;
    dta = ta = 0;
    wynik.clear();
    state = "SHOW";
    pap.start(200, 200, 1, 4);
    return 0;
}

std::string TPEFoundScreen::mainLoop(const std::shared_ptr<TPEObj>& object, TEkran* screenBehind) {
    // Clears the click that led here, which would otherwise close the notice in its first frame.
    FlushMouse();
    mouse.clear();
    if (!object) return "";
    behind = screenBehind ? screenBehind : &puzzleExpress;
    prepare(object);
    while (frame()) {
    }
    behind = nullptr;
    return wynik;
}

bool TPEFoundScreen::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    if (mouse.leftPressed) {
        mouse.leftPressed = 0;
        hide();
    }
    // At the start alpha is 0 as well, but prepare has set the target to 1, so the first frame
    // does not end the loop.
    return !(alpha == 0 && dAlpha == 0);
}

int TPEFoundScreen::hide() {
    state = "HIDE";
    return 0;
}

int TPEFoundScreen::update() {
    _updateSystem(0);
    _updateState();
    _updateAlpha();
    _updateFade();
    _updateTextAlpha();
    _updatePapirus();
    return 0;
}

int TPEFoundScreen::_updateState() {
    if (state == "SHOW") {
        if (pap.per == 1) dta = 1;
    } else if (state == "HIDE") {
        dta = 0;
        // The parchment rolls up after the text has faded completely, so no words hang over a
        // closing sheet.
        if (ta == 0) pap.hide();
    }
    return 0;
}

int TPEFoundScreen::_updateTextAlpha() {
    easeToward(ta, dta, 0.05f, delta);
    return 0;
}

int TPEFoundScreen::_updatePapirus() {
    pap.update();
    // The state is tested too, so that veil and panel fade just while the parchment is closing.
    if (pap.dPer == 0 && pap.state == "HIDE") {
        dFade = 0;
        dAlpha = 0;
    }
    return 0;
}

int TPEFoundScreen::draw() {
    _drawBack();
    _drawFade();
    _drawPanel();
    _drawMouse();
    return 0;
}

int TPEFoundScreen::_drawBack() {
    if (behind) behind->draw();
    return 0;
}

int TPEFoundScreen::_drawPanel() {
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    pap.draw();
    // The parchment can be drawn without an object; the text needs one.
    if (!peObj) return 0;
    SetImageFont(font);
    SetColor(typestyle::kInkText.r, typestyle::kInkText.g, typestyle::kInkText.b);
    SetAlpha(ta);
    drawSpecText(peObj->opis, 240, 290, 440, "CENTER", -1, nullptr, 1);
    SetColor(255, 255, 255);
    SetAlpha(1);
    return 0;
}
