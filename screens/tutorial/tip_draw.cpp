// The tip's box: layout from its anchor and picture, and drawing.
#include <cmath>

#include "app/ekran.h"
#include "effects/curve.h"
#include "gui/core/gui.h"
#include "gui/text/draw.h"
#include "gui/text/type_style.h"
#include "screens/tutorial/arrow.h"
#include "screens/tutorial/posibility.h"
#include "screens/tutorial/tutorial_tip.h"

namespace {

// The pair -2500, -2500 is the mark _setupTipPosition leaves for a box whose place is worked out
// at the first draw.
bool autoPlaced(const TDim& d) { return d.x == -2500 && d.y == -2500; }

// Lays the paragraph out unseen and gives its height.
int paragraphHeight(const std::string& text, float width, const TImageFont& font) {
    // The height comes from drawing the text, so it is drawn at zero opacity and the caller's
    // opacity is put back.
    const float keep = GetAlpha();
    SetAlpha(0);
    const int h = drawSpecText(text, 0, 0, width, "LEFT", 0, font, 1);
    SetAlpha(keep);
    return h;
}

}  // namespace

// Works out the text and title places from dim, back, font and txt, so it has to run again when
// one of them changes. With a 500 px wide back at (400, 300), tw is 410 and tx 195; a paragraph
// 100 px high with TH 20 gives h = 140 and ty = 300 - 105 + 40 = 235.
int TTutorialTip::countDims() {
    if (!dim) dim = createSimpleDim(400, 300);
    SetScale(1, 1);
    SetRotation(0);
    SetImageFont(font);
    const int W = back ? ImageWidth(back) : 0;
    const int TH = TextHeight("A");
    tw = float(W - 90);
    const float h = float(paragraphHeight(txt, tw, font) + 2 * TH);
    tx = dim->x - float((W - 90) / 2);
    ty = dim->y - (h / 2 + 35) + float(2 * TH);
    titleX = dim->x;
    titleY = dim->y - float(titleOffset);
    return 0;
}

std::shared_ptr<TDim> TTutorialTip::countAutoDims() { return createSimpleDim(400, 300); }

// Sets the box beside the point, to its right up to x = 386 and to its left beyond. With a 300 px
// wide back hw is 180, so x 386 gives 586 and x 400 gives 200. The height on screen depends on the
// picture alone.
std::shared_ptr<TDim> TTutorialTip::countToPuzzlePos(const TDim& point) {
    const int W = back ? ImageWidth(back) : 0, H = back ? ImageHeight(back) : 0;
    const int hw = (W + 60) / 2, hh = (H + 60) / 2;
    const float x = point.x <= 386 ? point.x + float(hw + 20) : float(int(point.x - float(hw) - 20));
    auto out = std::make_shared<TDim>();
    out->x = x;
    out->y = float(hh + 20);
    return out;
}

// Changes the point it is given and returns that same object. The box goes up and left of the
// point, and flips to the other side on an axis where it would come too near the edge: with hw
// 180, x 200 becomes 20, fails the test and ends at 380.
std::shared_ptr<TDim> TTutorialTip::countProperPosition(const std::shared_ptr<TDim>& point) {
    const int W = back ? ImageWidth(back) : 0, H = back ? ImageHeight(back) : 0;
    const int hw = (W + 60) / 2, hh = (H + 60) / 2;
    point->x -= float(hw);
    point->y -= float(hh);
    if (int(point->x - float(hw / 2)) < 0) point->x += float(2 * hw);
    if (int(point->y - float(hh / 2)) < 0) point->y += float(2 * hh);
    return point;
}

int TTutorialTip::_drawBack() {
    const float f = fx::sinDeg(90 * a);
    SetAlpha(f);
    SetScale(1, 1);
    SetRotation(0);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    if (back) DrawImage(back, dim->x, dim->y);
    const int H = back ? ImageHeight(back) : 0;
    // The tips share one gui, so the button is moved under the current box at every draw.
    if (auto ok = gui ? gui->getItem("ok") : nullptr) {
        ok->dim->x = dim->x;
        ok->dim->y = dim->y + float(H / 2 - 40);
        ok->countDims();
    }
    SetImageFont(font);
    SetColor(typestyle::kGold.r, typestyle::kGold.g, typestyle::kGold.b);
    SetAlpha(f);
    DrawText(title, titleX - float(TextWidth(title) / 2), titleY);
    SetColor(255, 255, 255);
    return 0;
}

int TTutorialTip::_drawTxt() {
    const float s = fx::sinDeg(90 * a);
    SetAlpha(0.4f * s);
    SetColor(typestyle::kInk.r, typestyle::kInk.g, typestyle::kInk.b);
    // A copy 2 px right and down at 40 % of the opacity goes first, as a shadow under the text.
    drawSpecText(txt, int(tx + 2), int(ty + 2), tw, "CENTER", 0, font, 1);
    SetAlpha(s);
    SetColor(typestyle::kBody.r, typestyle::kBody.g, typestyle::kBody.b);
    drawSpecText(txt, int(tx), int(ty), tw, "CENTER", 0, font, 1);
    SetColor(255, 255, 255);
    return 0;
}

int TTutorialTip::_drawPosibility() {
    if (actPosibility) actPosibility->draw();
    return 0;
}

int TTutorialTip::_drawArrows() {
    for (auto& arrow : arrows) arrow->draw();
    return 0;
}

int TTutorialTip::draw(TEkran&) {
    if (a == 0) return 0;
    if (!dim) dim = createSimpleDim(400, 300);
    // Happens once per tip, since the new dim no longer carries the mark. The text and title were
    // laid out around the mark at loading, hence the second countDims.
    if (autoPlaced(*dim)) {
        dim = countAutoDims();
        countDims();
    }
    _drawBack();
    _drawTxt();
    _drawPosibility();
    _drawArrows();
    // The arrows leave their own scale, rotation and opacity behind; these are put back before the
    // gui is drawn.
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(1);
    if (gui) gui->draw();
    return 0;
}
