/*
 * Shows a modal message box over a calling screen, either as a yes/no question or as a notice with
 * a single button. yesOrNo() and showInfo() both run the one shared popUp and differ only in
 * withNo. mainLoop() calls prepare() to set the text, buttons and input queues, then draws frames
 * until a button or key answers.
 */
#include "screens/panels/popup.h"

#include <new>

#include "app/frame.h"
#include "gui/core/gui.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/draw.h"
#include "gui/text/split.h"
#include "gui/widgets/text.h"
#include "platform/input.h"

TPopUp popUp;

namespace {

constexpr float kPanelX = 265;
constexpr float kPanelY = 215;

}  // namespace

void resetPopUp() {
    popUp.~TPopUp();
    new (&popUp) TPopUp();
}

int yesOrNo(const std::string& text, TEkran* screen) { return popUp.mainLoop(text, screen, 1); }

int showInfo(const std::string& text, TEkran* screen) { return popUp.mainLoop(text, screen, 0); }

std::shared_ptr<TText> TPopUp::t1() const { return gui ? gui->getItemAs<TText>("t1") : nullptr; }
std::shared_ptr<TGuiObject> TPopUp::yesButton() const { return gui ? gui->getItem("yes") : nullptr; }
std::shared_ptr<TGuiObject> TPopUp::noButton() const { return gui ? gui->getItem("no") : nullptr; }

int TPopUp::setup() {
    gui = loadGui(bDir + "gfx/gui/popUp/popUp.gui");
    _font = myLoadImageFont(bDir + "gfx/fonts/bluehigh.ttf", 14);
    panel = LoadImage(bDir + "gfx/gui/popUp/panel.png");
    loaded = true;
    // Without them the box still answers to Enter and Escape and shows its text itself.
    tellMissingWidgets(*gui, bDir + "gfx/gui/popUp/popUp.gui",
                       {{"t1", "text field"}, {"yes", "yes button"}, {"no", "no button"}},
                       "its boxes write their text themselves and are answered with Enter and Escape");
    // Remembers the yes button's place from the layout, because prepare() may move the button and
    // must be able to put it back.
    if (auto yes = yesButton()) {
        yesX = yes->dim->x;
        yesY = yes->dim->y;
    }
    return 0;
}

int TPopUp::oblicz() {
    auto t = t1();
    if (!t) return 0;
    SetImageFont(_font);
    SetScale(1, 1);
    t->countH();
    return 0;
}

int TPopUp::prepare(const std::string& text, TEkran* screen, int32_t withNo) {
    if (!loaded) setup();
    txt = text;
    ekran = screen;
    auto yes = yesButton();
    auto no = noButton();
    if (no) no->setState(withNo, withNo);
    if (yes) {
        // A notice has the yes button alone, standing where "no" would be. With yes at x 300 and
        // no at 450, showInfo() moves yes to 450 and the next yesOrNo() returns it to 300.
        const bool alone = withNo == 0 && no;
        yes->dim->x = alone ? no->dim->x : yesX;
        yes->dim->y = alone ? no->dim->y : yesY;
        yes->countDims();
    }
    if (auto t = t1()) t->_txt = txt;
    // Must follow the new text, since it recounts the text widget's height.
    oblicz();
    // The click or key that opened the box must not answer it.
    FlushMouse();
    FlushKeys();
    mouse.clear();
    return 0;
}

int TPopUp::update() {
    _updateSystem(0);
    if (gui) gui->update();
    return 0;
}

int TPopUp::draw() {
    // Only the caller's draw() runs here; its update() is not called while the box is open.
    if (ekran) ekran->draw();
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetRotation(0);
    if (panel) DrawImage(panel, kPanelX, kPanelY);
    if (gui) gui->draw();
    if (!t1()) {
        // A layout without its text widget: the message still has to be read.
        SetColor(74, 42, 20);
        SetAlpha(1);
        drawSpecText(txt, int(kPanelX) + 40, int(kPanelY) + 50, 420, "CENTER", 0, _font, 2);
    }
    return 0;
}

// Blocks until answered: 1 for yes or Enter, 0 for no or Escape. The keys are tested whatever
// withNo is, so Escape closes a notice too. There is no fade, so the box appears and goes at once.
int TPopUp::mainLoop(const std::string& text, TEkran* screen, int32_t withNo) {
    prepare(text, screen, withNo);
    for (;;) {
        Cls();
        update();
        draw();
        mouse.draw();
        myFlip(1, this);
        // Yes is tested first: Enter and Escape in one frame answer yes.
        if ((gui && gui->clickedItem("yes")) || KeyHit(KEY_ENTER)) return 1;
        if ((gui && gui->clickedItem("NO")) || KeyHit(KEY_ESCAPE)) return 0;
    }
}
