/*
 * Runs the modal lose panel from its drop to its rise and returns the chosen answer. One number,
 * alpha, drives the panel's height, the buttons' offset and the opacity, so they move as one
 * piece. Each frame updates, draws and flips before it looks for clicks; a click stores the answer
 * and turns alpha's target to 0. The loop ends once alpha is back there, and leftover input is
 * then thrown away.
 */
#include "screens/lose/lose_screen.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/sound.h"
#include "effects/kamien.h"
#include "effects/odpad.h"
#include "gui/core/gui.h"
#include "gui/data/txtfile.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/draw.h"
#include "gui/text/split.h"
#include "gui/text/type_style.h"
#include "gui/widgets/button.h"
#include "platform/input.h"
#include "screens/play/main_game.h"

TLoseScreen loseScreen;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kCentreX = 512;
constexpr float kCentreY = 384;
// How far above its place the panel (and every button) starts.
constexpr float kDrop = 400;
constexpr float kFirstRow = 310;
constexpr float kRowStep = 70;
// The message column: 60 px in from either side of the panel, starting 180 px above its centre.
constexpr int kTextInset = 60;
constexpr float kTextAbove = 180;
// Without a panel picture the message still gets a column of this panel's width.
constexpr int kNominalPanelWidth = 520;

struct Answer {
    const char* name;     // widget in the layout
    const char* what;     // the player's words for it
    int captionLine;      // caption of the stand-in button in loseScreen.txt
    const char* caption;  // when the text file lacks that line
};
constexpr Answer kAnswers[3] = {
    {"restart", "try-again button", 1, "Try again"},
    {"mapa", "sea-map button", 2, "Sea map"},
    {"mainMenu", "main-menu button", 3, "Main menu"},
};

// The text setup takes as a sign that a caption line is missing from the text file.
constexpr const char* kMissingLine = "(BEYOND TEXT ARRAY LENGTH!)";

}  // namespace

int TLoseScreen::setup() {
    auto txt = loadTxtFile(bDir + "txt/#LANG#/loseScreen.txt");
    txtInfo1 = readTxtData(txt, 4);
    txtInfo2 = readTxtData(txt, 5);
    Gui = loadGui(bDir + "gfx/gui/loseScreen/loseScreen.gui");
    panel = LoadImage(bDir + "gfx/gui/loseScreen/panel.png");
    if (panel) MidHandleImage(panel);
    font = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 32);

    // The three answers are the only way out of the panel: each must be a live button.
    const std::string layout = bDir + "gfx/gui/loseScreen/loseScreen.gui";
    tellMissingWidgets(*Gui, layout, {{kAnswers[0].name, kAnswers[0].what}, {kAnswers[1].name, kAnswers[1].what},
                                      {kAnswers[2].name, kAnswers[2].what}},
                       "plain ones stand in");
    std::vector<std::string> off;
    for (int i = 0; i < 3; ++i) {
        const Answer& ans = kAnswers[i];
        auto existing = Gui->getItemAs<TButton>(ans.name);
        if (existing) {
            // Either flag at zero counts as switched off; the names gathered here go into one
            // message after the loop.
            if (!existing->_v || !existing->_a) {
                off.emplace_back(ans.what);
                existing->setState(1, 1);
            }
            continue;
        }
        std::string caption = readTxtData(txt, ans.captionLine);
        if (caption.empty() || caption == kMissingLine) caption = ans.caption;
        // The three rows start at y 310, 380 and 450, but _updateGUI sets y anew from the button's
        // order in the list.
        auto b = textButton(ans.name, caption, myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 28),
                            int(kCentreX), int(kFirstRow + kRowStep * float(i)),
                            createRGB(247, 222, 113), createRGB(43, 26, 12), 1, 1);
        if (b) Gui->addItem(b);
    }
    if (!off.empty())
        errorMsg("The layout " + layoutPathForLang(layout) + " hides or switches off its " + joinedWords(off, "and") +
                 ", so " + (off.size() == 1 ? "it is" : "they are") + " switched on.");
    loaded = true;
    return 0;
}

// Sets itself up on first use if loading has not done so. dAlpha must be 1 here: with alpha and
// dAlpha both 0, done() would end the run after one frame.
int TLoseScreen::prepare(TEkran* screen) {
    if (!loaded) setup();
    ekran = screen;
    alpha = 0;
    dAlpha = 1;
    fade = 0;
    dFade = 0.5f;
    wynik.clear();
    txtInfo = txtInfo1;
    // The null test matters while layPuzzle is unset: a null screen would otherwise match it and
    // get the inlay game's message.
    if (screen && screen == layPuzzle) txtInfo = txtInfo2;
    globalSnd.playMySound("lose");
    return 0;
}

// The sine makes the panel fast at first and slow as it settles. Alpha 0 gives 384 - 400 = -16,
// alpha 0.5 about 267, and alpha 1 gives 384.
float TLoseScreen::panelY() const {
    return kCentreY - kDrop * (1.0f - std::sin(90.0f * alpha * kDegToRad));
}

int TLoseScreen::update() {
    _updateSystem(0);
    _updateAlpha();
    _updateFade();
    // The play screen stands still behind the panel; its stones and debris fly on.
    _updateKamienie();
    _updateOdpady();
    _updateGUI();
    return 0;
}

// Uses the same sine as panelY, so the buttons keep their distance to the panel. Only buttons take
// up a row; other widgets are skipped and stay where they are. At alpha 0 the third button stands
// at 310 + 140 - 400 = 50. The move comes before Gui->update, which then works with this frame's
// places.
int TLoseScreen::_updateGUI() {
    if (!Gui) return 0;
    const float v = 1.0f - std::sin(90.0f * alpha * kDegToRad);
    int i = 0;
    for (auto& obj : Gui->_listaObiektow) {
        auto* b = dynamic_cast<TButton*>(obj.get());
        if (!b) continue;
        b->dim->y = kFirstRow + kRowStep * float(i) - kDrop * v;
        b->countDims();
        ++i;
    }
    Gui->update();
    return 0;
}

// Draws the screen behind without updating it, which is what holds it still.
int TLoseScreen::_drawBack() {
    if (ekran) ekran->draw();
    return 0;
}

int TLoseScreen::_drawPanel() {
    const float y = panelY();
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(alpha);
    if (panel) DrawImage(panel, kCentreX, y);

    // With the nominal 520 px the column is 400 px wide and starts at x 312; with the panel at
    // rest its top is at y 204.
    const int pw = panel ? ImageWidth(panel) : kNominalPanelWidth;
    const float width = float(pw - 2 * kTextInset);
    const int left = int(kCentreX) - (pw / 2 - kTextInset);
    const int top = int(y - kTextAbove);
    // Gold over an ink shadow 4 px down and right.
    const TRGB& ink = typestyle::kInk;
    const TRGB& gold = typestyle::kGold;
    SetColor(ink.r, ink.g, ink.b);
    SetAlpha(0.5f * alpha);
    drawSpecText(txtInfo, left + 4, top + 4, width, "CENTER", 0, font, 1);
    SetColor(gold.r, gold.g, gold.b);
    SetAlpha(alpha);
    drawSpecText(txtInfo, left, top, width, "CENTER", 0, font, 1);
    SetColor(255, 255, 255);
    return 0;
}

// The fade goes between the screen behind and the panel, so it darkens the first and leaves the
// second bright.
int TLoseScreen::draw() {
    _drawBack();
    _drawFade();
    _drawPanel();
    _drawGui();
    _drawMouse();
    return 0;
}

int TLoseScreen::_controlGUI() {
    if (!Gui) return 0;
    if (Gui->clickedItem("restart")) goRestart();
    if (Gui->clickedItem("mapa")) goMap();
    if (Gui->clickedItem("mainMenu")) goMainMenu();
    return 0;
}

namespace {
// Only stores the answer and reverses the motion; mainLoop returns it after the panel has risen,
// so more frames are still drawn.
void answer(TLoseScreen& s, const char* what) {
    s.wynik = what;
    s.dAlpha = 0;
    s.dFade = 0;
    // Stones still under way must not land on whatever comes next.
    fx::clear(listaKamieni);
}
}  // namespace

int TLoseScreen::goRestart() {
    answer(*this, "RESTART");
    return 0;
}

int TLoseScreen::goMap() {
    answer(*this, "MAPA");
    return 0;
}

int TLoseScreen::goMainMenu() {
    answer(*this, "MAIN-MENU");
    return 0;
}

bool TLoseScreen::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    _controlGUI();
    return !done();
}

std::string TLoseScreen::mainLoop(TEkran* screen) {
    prepare(screen);
    while (frame()) {
    }
    // Clears the closing click and any keys pressed meanwhile, so that the next screen does not
    // act on them.
    mouse.clear();
    FlushMouse();
    FlushKeys();
    return wynik;
}

void installLoseScreen() {
    playHooks().loseScreen = [](TMainGame& game) { return loseScreen.mainLoop(&game); };
}

// The object is rebuilt at the same address, so references to it still hold. Its layPuzzle pointer
// goes back to null, and until that is set again every loss shows the first message.
void resetLoseScreen() {
    loseScreen.~TLoseScreen();
    new (&loseScreen) TLoseScreen();
}
