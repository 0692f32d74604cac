/*
 * Plays one story dialogue as a blocking overlay and answers the game's questions about which
 * dialogues exist. `setup` reads them all; `prepare` picks one and resets the fades; then each
 * frame `_updateState` turns `state` into fade targets that the later update steps follow. Clicks
 * reach `control`, which reveals lines or switches to "EXIT", and the loop ends when panel and
 * bars are both gone. `installDialogBox` connects this to the screens and profiles through
 * callbacks.
 */
#include "screens/dialogs/dialog_box.h"

#include <cmath>

#include "app/frame.h"
#include "app/profile/profile.h"
#include "app/profile/profile_manager.h"
#include "app/profile/profile_world.h"
#include "effects/curve.h"
#include "gui/data/qcmfile.h"
#include "gui/data/txtfile.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/type_style.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "screens/story/story_draw.h"

TDialogBox dialogBox;

TDialogBox::TDialogBox() { id = "DIALOG-BOX"; }

void resetDialogBox() {
    dialogBox.~TDialogBox();
    new (&dialogBox) TDialogBox();
    // The font is a static member, so rebuilding the box does not clear it; the two callbacks also
    // live outside the box and are unset by hand.
    TDialogText::font = nullptr;
    SetDialogService(nullptr, nullptr);
    setDialogSource(nullptr);
}

int TDialogBox::setup() {
    auto file = loadQCMFile(bDir + "data/dialogs.dat");
    auto texts = loadTxtFile(bDir + "txt/#LANG#/dialogs.txt");
    txtClickToContinue = readTxtData(loadTxtFile(bDir + "txt/#LANG#/dialogBox.txt"), 1);
    panel = LoadImage(bDir + "gfx/gui/story/panel.png");
    // The box's edge and width are set before `readDialogs`, which is handed this box.
    x = 262;
    w = 500;
    dialogTexts = readDialogs(*file, texts.get(), bDir, this);
    kolko = LoadImage(bDir + "gfx/gui/story/kolko.png");
    if (kolko) MidHandleImage(kolko);
    TDialogText::font = myLoadImageFont(bDir + "gfx/fonts/storyFont.ttf", 24);
    fontex = myLoadImageFont(bDir + "gfx/fonts/storyFont.ttf", 16);
    loaded = true;
    return 0;
}

// Where two dialogues share an id, the first in the list is returned.
std::shared_ptr<TDialogText> TDialogBox::getDialogText(int n) const {
    for (const auto& d : dialogTexts)
        if (d && d->id == n) return d;
    return nullptr;
}

bool TDialogBox::prepare(TEkran* caller, int n) {
    auto d = getDialogText(n);
    if (!d) return false;
    ekran = caller;
    dialog = d;
    dialog->countHeight();
    dialog->reset();
    // The panel's target starts at 0 too, so the bars, driven by `fade`, move in alone first.
    alpha = dAlpha = 0;
    fade = 0;
    dFade = 1;
    fSpeed = 0.02f;
    state = "START";
    return true;
}

// Sets the targets anew every frame, so `control` has nothing to change but `state`. While
// opening, the panel waits until `fade` has passed 0.4; when closing, panel and bars leave
// together.
int TDialogBox::_updateState() {
    if (state == "START") {
        dFade = 1;
        if (fade > 0.4f) dAlpha = 1;
    } else if (state == "EXIT") {
        dAlpha = 0;
        dFade = 0;
    }
    return 0;
}

int TDialogBox::_updateWin() { return 0; }

int TDialogBox::_updateDialogText() {
    if (dialog) dialog->update();
    return 0;
}

// The state comes first so that this frame's fades already follow its targets. `_updateFade` runs
// last, so the 0.4 test sees the previous frame's `fade`.
int TDialogBox::update() {
    _updateSystem(0);
    _updateState();
    _updateAlpha();
    _updateWin();
    _updateDialogText();
    _updateFade();
    return 0;
}

int TDialogBox::_drawBack() {
    if (ekran) ekran->draw();
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    SetScale(1, 1);
    SetRotation(0);
    return 0;
}

int TDialogBox::_drawPaski() {
    // The sine makes the bars start fast and ease into place: at `fade` 0.4, where the panel may
    // begin, the size passed is already 200 x sin 36 degrees, about 118.
    story::drawSlideBars(200 * fx::sinDeg(90 * fade), fade);
    return 0;
}

int TDialogBox::_drawPanel() {
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    SetScale(1, 1);
    SetRotation(0);
    if (panel) DrawImage(panel, 200, 210);
    return 0;
}

int TDialogBox::_drawTexts() {
    if (dialog) dialog->draw();
    SetColor(typestyle::kBody.r, typestyle::kBody.g, typestyle::kBody.b);
    SetAlpha(alpha);
    SetImageFont(fontex);
    SetScale(1, 1);
    DrawText(txtClickToContinue, float(512 - TextWidth(txtClickToContinue) / 2), 500);
    return 0;
}

int TDialogBox::draw() {
    _drawBack();
    _drawPaski();
    _drawPanel();
    _drawTexts();
    _drawMouse();
    return 0;
}

// `dA` at 0 marks a line still waiting for its delay. With three lines and one waiting, the first
// click sets all three to 1 and the box stays; the next finds none waiting and closes. A dialogue
// without lines closes on the first click.
int TDialogBox::control() {
    if (!dialog) return 0;
    bool waiting = false;
    for (const auto& l : dialog->lines)
        if (l->dA == 0) waiting = true;
    if (waiting) {
        for (auto& l : dialog->lines) l->dA = 1;
    } else {
        state = "EXIT";
    }
    return 0;
}

int TDialogBox::mainLoop(TEkran* caller, int n) {
    if (!prepare(caller, n)) {
        Print("Napotkano problem : no dialogue has the id " + std::to_string(n) + "; nothing shown");
        return 0;
    }
    while (true) {
        Cls();
        update();
        draw();
        myFlip(1, this);
        if (mouse.leftPressed) control();
        // The test on `state` is needed because `alpha` and `dAlpha` are both 0 during opening as
        // well, until the bars are far enough in. The `fade` tests keep the loop alive until the
        // bars have withdrawn.
        if (alpha == 0 && dAlpha == 0 && state == "EXIT" && fade == 0 && dFade == 0) break;
    }
    // The bars and the panel are a screen's width: not kept through the rest of a level.
    OverlayClosed();
    return 0;
}

void installDialogBox() {
    // The keys are built from `dialogBox` at each call, so the source may be installed before
    // `setup` and still report the dialogues loaded later.
    setDialogSource([] {
        std::vector<TDialogKey> keys;
        keys.reserve(dialogBox.dialogTexts.size());
        for (const auto& d : dialogBox.dialogTexts) keys.push_back({d->id, d->atBeginOrEnd, d->stageN, d->levelN});
        return keys;
    });
    // The first callback asks the current profile for a dialogue number and gives 0 when there is
    // no profile; the second plays a number and blocks the screen until the box has closed.
    SetDialogService(
        [](const std::string& word) {
            const TProfile* p = profileManager.profile.get();
            return p ? p->checkDialog(word) : 0;
        },
        [](TEkran& screen, int n) { dialogBox.mainLoop(&screen, n); });
}
