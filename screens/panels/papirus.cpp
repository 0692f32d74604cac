/*
 * Draws and animates a parchment made of nine shared pictures. Every frame the owner calls
 * update(), which eases the unroll (per) and the fade (a) toward their targets, and draw(), which
 * places the pieces from those two values. The state string sets the targets: "START" fades in and
 * then unrolls, "HIDE" rolls up and then fades out. setup() fills the static pictures once for all
 * instances, and a piece that failed to load is skipped in drawing.
 */
#include "screens/panels/papirus.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/ekran.h"
#include "gui/frame/deltatime.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "platform/system.h"

TImage TPapirus::lewoGora, TPapirus::srodekGora, TPapirus::prawoGora;
TImage TPapirus::lewoDol, TPapirus::srodekDol, TPapirus::prawoDol;
TImage TPapirus::srodekLewo, TPapirus::srodekPrawo, TPapirus::srodekSrodek;

namespace {

constexpr float kUnrollSpeed = 0.08f;
constexpr float kFadeSpeed = 0.07f;
// Where the pieces meet: the rows start under the top roll, the bottom roll tucks 10 px up.
constexpr float kRowX = 31;
constexpr float kRowY = 52;
constexpr float kRollLift = 10;

// Quarter sine over 0..1: 0 gives 0, 0.5 gives about 0.71 and 1 gives 1, so motion is quick at
// first and settles gently.
float sin90(float v) { return float(std::sin(double(v) * M_PI / 2.0)); }

// A missing piece measures 0, so its neighbours close up and no null image is measured.
int w(const TImage& img) { return img ? ImageWidth(img) : 0; }
int h(const TImage& img) { return img ? ImageHeight(img) : 0; }

void put(const TImage& img, float px, float py) {
    if (img) DrawImage(img, px, py);
}

// A roll: its left end at (px, py), width + 1 middle pieces sitting 2 px lower, its right end.
void putRoll(const TImage& left, const TImage& middle, const TImage& right, float px, float py,
             int32_t width) {
    const float start = px + float(w(left));
    const float cellW = float(w(middle));
    put(left, px, py);
    // The loop includes width itself: with width 3 and 20 px cells, four middles are drawn and the
    // right end sits 80 px after start.
    for (int32_t i = 0; i <= width; ++i) put(middle, start + float(i) * cellW, py + 2);
    put(right, start + float(width + 1) * cellW, py);
}

}  // namespace

int TPapirus::setup() {
    struct Piece {
        TImage* img;
        const char* file;
    } pieces[] = {
        {&lewoGora, "gora-lewo.png"},      {&srodekGora, "gora-srodek.png"},
        {&prawoGora, "gora-prawo.png"},    {&srodekLewo, "srodek-lewo.png"},
        {&srodekSrodek, "srodek-srodek.png"}, {&srodekPrawo, "srodek-prawo.png"},
        {&lewoDol, "dol-lewo.png"},        {&srodekDol, "dol-srodek.png"},
        {&prawoDol, "dol-prawo.png"},
    };
    std::vector<std::string> missing;
    for (const Piece& p : pieces) {
        *p.img = LoadImage(bDir + "gfx/gui/papirus/" + p.file);
        if (!*p.img) missing.push_back("\"" + std::string(p.file) + "\"");
    }
    // One message for the lot: a missing folder is one cause, not one a piece.
    if (!missing.empty())
        errorMsg(countedItems(missing, "piece") + " of the parchment in " + bDir + "gfx/gui/papirus/ " +
                 (missing.size() == 1 ? "is" : "are") + " missing or damaged, so the notices unroll without " +
                 (missing.size() == 1 ? "it." : "them."));
    return int(missing.size());
}

void TPapirus::reset() {
    lewoGora = srodekGora = prawoGora = TImage();
    lewoDol = srodekDol = prawoDol = TImage();
    srodekLewo = srodekPrawo = srodekSrodek = TImage();
}

// ---- motion ------------------------------------------------------------------------------

int TPapirus::_updatePer() {
    easeToward(per, dPer, kUnrollSpeed, delta);
    return 0;
}

int TPapirus::_update_STATE_start() {
    da = 1;
    // Unrolls only once fully faded in.
    if (a == 1) dPer = 1;
    return 0;
}

int TPapirus::_update_STATE_Hide() {
    dPer = 0;
    // Fades out only once rolled up.
    if (per == 0) da = 0;
    return 0;
}

int TPapirus::_updateState() {
    if (state == "START") return _update_STATE_start();
    if (state == "HIDE") return _update_STATE_Hide();
    return 0;
}

int TPapirus::_updateAlpha() {
    easeToward(a, da, kFadeSpeed, delta);
    return 0;
}

// The order sets the timing: a new dPer is first followed on the next frame, while a new da is
// already used by _updateAlpha() in this one.
int TPapirus::update() {
    _updatePer();
    _updateState();
    _updateAlpha();
    return 0;
}

// Zeroes values and targets together, so a scroll that is still open or fading starts again from
// invisible. pw and ph count pieces, not pixels.
int TPapirus::start(int32_t px, int32_t py, int32_t pw, int32_t ph) {
    x = float(px);
    y = float(py);
    width = pw;
    height = ph;
    per = dPer = a = da = 0;
    state = "START";
    return 0;
}

// Can interrupt the opening: if per is still 0 the next update turns the fade round at once,
// otherwise the scroll rolls up first.
int TPapirus::hide() {
    state = "HIDE";
    return 0;
}

// ---- drawing -----------------------------------------------------------------------------

int32_t TPapirus::visibleRows() const {
    if (a < 1) return 0;
    // The + 1 keeps one row out even when rolled up. With height 4: 1 row at per 0, 3 at 0.5 (4 x
    // 0.71 = 2.8, cut to 2) and 5 at 1.
    return int32_t(float(height) * sin90(per)) + 1;
}

float TPapirus::bottomRollY() const {
    // Uses the unrounded sine, so the roll glides while rows appear whole. With height 4, 30 px
    // rows and a 52 px roll, its top goes from y + 42 to y + 162.
    const float o = float(height) * float(h(srodekSrodek)) * sin90(per) - kRollLift;
    return y + float(h(lewoDol)) + o;
}

int TPapirus::_drawSrodek() {
    // This opacity also serves the two rolls, which set none of their own, so it must be set even
    // when there are no rows. Blend mode, colour and scale are left to the caller.
    SetAlpha(sin90(a));
    const int32_t rows = visibleRows();
    const float rowH = float(h(srodekSrodek));
    const float innerX = x + kRowX + float(w(srodekLewo));
    const float cellW = float(w(srodekSrodek));
    for (int32_t j = 0; j < rows; ++j) {
        const float top = y + kRowY + float(j) * rowH;
        put(srodekLewo, x + kRowX, top);
        for (int32_t i = 0; i <= width; ++i) put(srodekSrodek, innerX + float(i) * cellW, top);
        put(srodekPrawo, innerX + float(width + 1) * cellW, top);
    }
    return 0;
}

int TPapirus::_drawGora() {
    putRoll(lewoGora, srodekGora, prawoGora, x, y, width);
    return 0;
}

int TPapirus::_drawDol() {
    putRoll(lewoDol, srodekDol, prawoDol, x, bottomRollY(), width);
    return 0;
}

int TPapirus::draw() {
    // Rows first: the rolls cover their ends.
    _drawSrodek();
    _drawGora();
    _drawDol();
    return 0;
}
