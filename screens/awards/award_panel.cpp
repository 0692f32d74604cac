/*
 * Gives the award panels their common slide, button layout and text drawing. Position and opacity
 * both follow from `alpha`: `_preparePanel` sets it to 0 with a target of 1, a derived panel's
 * update moves it on and then calls `_updateGUI`, and `draw` reads it to place and tint the
 * picture. `draw` paints from back to front: caller, veil, panel, the derived class's
 * `_drawAward`, buttons, mouse.
 */
#include "screens/awards/award_panel.h"

#include <cmath>

#include "effects/curve.h"
#include "gui/core/gui.h"
#include "gui/core/guiobject.h"
#include "gui/frame/fontcache.h"
#include "gui/globals.h"
#include "gui/text/draw.h"
#include "gui/text/type_style.h"

namespace {

// 1 - sin(90 degrees x alpha): 1 while hidden, 0 once arrived.
float hiddenPart(float alpha) { return 1.0f - std::sin(alpha * fx::kPi / 2.0f); }

}  // namespace

int TAwardPanel::_setupPanel(const std::string& name) {
    panel = LoadImage(bDir + "gfx/gui/" + name + "/panel.png");
    if (panel) MidHandleImage(panel);
    Gui = loadGui(bDir + "gfx/gui/" + name + "/" + name + ".gui");
    font = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 24);
    font2 = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 18);
    return 0;
}

int TAwardPanel::_preparePanel(const std::shared_ptr<TAwardRecord>& a, TEkran* caller) {
    dAlpha = 1;
    alpha = 0;
    dFade = 0.5f;
    fade = 0;
    wynik.clear();
    award = a;
    ekran = caller;
    return 0;
}

// Because of the sine the panel drops fast and settles slowly: at alpha 0.5 the hidden part is 1 -
// 0.707 = 0.293, so the centre is already at about 267 of its way from -16 to 384.
float TAwardPanel::panelY(float a) { return 384.0f - 400.0f * hiddenPart(a); }

int TAwardPanel::_updateGUI() {
    if (!Gui) return 0;
    const float t = hiddenPart(alpha);
    int k = 0;
    for (const auto& w : Gui->_listaObiektow) {
        // The buttons slide with the panel but keep their own opacity.
        if (!w || w->_class != QGM_button) continue;
        // The box's top goes to the slot; the widget's point keeps its distance to it.
        const float handle = w->dim->y - w->dim->y1;
        // With the panel arrived (t = 0), the second button (k = 1) and a handle of 20, y becomes
        // 600 and the box top 580. The handle is measured anew each frame, so `countDims` must
        // follow to bring the box along with y.
        w->dim->y = 520.0f + 60.0f * float(k) - 400.0f * t + handle;
        w->countDims();
        ++k;
    }
    Gui->update();
    return 0;
}

int TAwardPanel::_drawBack() {
    if (ekran) ekran->draw();
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(alpha);
    return 0;
}

int TAwardPanel::_drawMyText(const std::string& text, float x, float y, const TRGB& c, float a) {
    drawShadowedText(text, x, y, c, a * alpha);
    return 0;
}

int TAwardPanel::_drawPanel() {
    _drawFade();
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(alpha);
    const float y = panelY(alpha);
    if (panel) DrawImage(panel, centreX, y);
    _drawAward(y);
    return 0;
}

int TAwardPanel::draw() {
    _drawBack();
    _drawPanel();
    _drawGui();
    _drawMouse();
    return 0;
}

void drawAwardParagraph(const std::string& text, float left, float top, float width, float alpha) {
    SetColor(typestyle::kInk.r, typestyle::kInk.g, typestyle::kInk.b);
    SetBlend(ALPHABLEND);
    struct Pass {
        float a, dy, dw;
    };
    // `left` stays the same in all passes; sideways shifts come from the width, since centred text
    // moves by half the change. The shadow's column is 2 wider, which puts it 1 to the right and 2
    // down.
    const Pass passes[] = {{0.5f, 2, 2}, {1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {1, 1, 1}};
    for (const Pass& p : passes) {
        SetAlpha(p.a * alpha);
        drawSpecText(text, int(left), int(top + p.dy), width + p.dw, "CENTER", -1, nullptr, 1);
    }
    SetColor(typestyle::kBody.r, typestyle::kBody.g, typestyle::kBody.b);
    drawSpecText(text, int(left), int(top), width, "CENTER", -1, nullptr, 1);
}
