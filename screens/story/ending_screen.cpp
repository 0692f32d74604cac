/*
 * Shows one line of text on the cleared screen until Escape or a click, then resets the current
 * profile and sends the router to the main menu. mainloop runs prepare once and frame until the
 * fade is complete. The reset comes after the last frame, so progress is untouched while the line
 * is up.
 */
#include "screens/story/ending_screen.h"

#include <new>

#include "app/frame.h"
#include "app/profile/profile_manager.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "platform/input.h"
#include "platform/system.h"
#include "gui/text/type_style.h"

TEndingScreen endingScreen;

int TEndingScreen::setup() { return 0; }

int TEndingScreen::prepare() {
    dFade = 0;
    fade = 1;
    // Drops clicks and keys left from the screen before, which could otherwise start the fade out
    // on the first frame.
    FlushMouse();
    FlushKeys();
    mouse.clear();
    font = myLoadImageFont(bDir + "gfx/fonts/storyFont.ttf", kLineSize);
    return 0;
}

int TEndingScreen::update() {
    _updateSystem(0);
    _updateAlpha();
    _updateFade();
    _updateGui();
    return 0;
}

int TEndingScreen::_drawBack() {
    // White's role colour: body text on the dark.
    SetColor(typestyle::kBody.r, typestyle::kBody.g, typestyle::kBody.b);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
    SetImageFont(font);
    DrawText("End of Levels! Start new game!", kLineX, kLineY);
    SetColor(255, 255, 255);
    return 0;
}

int TEndingScreen::draw() {
    _drawBack();
    _drawGui();
    _drawFade();
    return 0;
}

bool TEndingScreen::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    if (KeyHit(KEY_ESCAPE) || mouse.leftPressed) dFade = 1;
    // fade is already 1 on entry; dFade, 0 until the player acts, keeps the loop from ending at
    // once.
    return !(fade == 1 && dFade == 1);
}

std::string TEndingScreen::mainloop() {
    auto profile = profileManager.profile;
    if (!profile) {
        // Nobody whose progress could start again (the player was deleted on the way).
        Notify("There is no current player: back to the main menu.");
        return "MAIN-MENU";
    }
    prepare();
    while (frame()) {
    }
    profile->resetProfile();
    return "MAIN-MENU";
}

void resetEndingScreen() {
    endingScreen.~TEndingScreen();
    new (&endingScreen) TEndingScreen();
}
