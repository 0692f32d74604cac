/*
 * Each prompt runs its own loop: it clears the screen, calls the system update, draws the caller's
 * screen with a box over it, flips, and then looks at the keys, so the caller is blocked until
 * there is an answer. The name prompt opens the notice from inside its own loop when a name is
 * taken. Installing puts the three functions into the shared dialog hooks, through which the name
 * prompt also finds its notice.
 */
#pragma once
// Stand-ins for the overlays the profile screen asks (name entry, the yes/no question and a
// notice), for tests that drive the profile screen without the screens that install the
// game's own: each answers the keys a script types.
#include "app/frame.h"
#include "app/profile/profile_manager.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/modal.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/type_style.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/system.h"

namespace profile_stand_ins {

inline constexpr int KEY_N = 'N';
inline constexpr int KEY_Y = 'Y';

inline TImageFont dialogFont() { return myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 26); }

// The screen beneath, darkened, and a parchment-coloured box with the lines centred.
inline void drawBox(TEkran& screen, const std::vector<std::string>& lines) {
    // Painting order matters: the dimming must cover the screen but not the box. The second
    // rectangle is inset 6 pixels on each side, which leaves the first showing as a border.
    screen.draw();
    drawModalDim();
    SetColor(92, 58, 30);
    DrawRect(262, 290, 500, 190);
    SetColor(240, 222, 178);
    DrawRect(268, 296, 488, 178);
    SetImageFont(dialogFont());
    float y = 318;
    for (const auto& line : lines) {
        SetColor(typestyle::kInkText.r, typestyle::kInkText.g, typestyle::kInkText.b);
        // 512 is the middle of the box (262 + 500 / 2). Lines start at 318, 362 and 406, so three
        // fit.
        DrawText(line, float(512 - TextWidth(line) / 2), y);
        y += 44;
    }
}

inline bool nameChar(int32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline std::string builtInEnterName(TEkran& screen, const std::string& title, int32_t nowy, const std::string& text) {
    std::string name = cleanProfileName(text);
    FlushKeys();
    FlushMouse();
    // Headless, the loop gives up after the frame cap, so a script that never answers cannot hang
    // the test.
    for (int frames = 0; !IsHeadless() || frames < kHeadlessFrameCap; ++frames) {
        Cls();
        _updateSystem(0);
        // Empties the character queue each frame; characters beyond the twentieth are read and
        // dropped.
        for (int32_t c = GetChar(); c != 0; c = GetChar())
            if (nameChar(c) && name.size() < 20) name += char(c);
        if (KeyHit(KEY_BACKSPACE) && !name.empty()) name.pop_back();
        // Toggles every 400 ms: at 900 ms, 900 / 400 is 2, even, so the caret shows.
        bool caret = (Millisecs() / 400) % 2 == 0;
        drawBox(screen, {title, name + (caret ? "_" : " "), "Enter = OK    Esc = cancel"});
        myFlip(1, &screen);
        if (KeyHit(KEY_ENTER) && !name.empty()) {
            if (nowy != 0 && profileManager.nameTaken(name, nullptr)) {
                profileDialogs().info(profileManager.txtProfilIstnieje, screen);
                // The typed name is kept for editing.
                continue;
            }
            return name;
        }
        // Without a current profile Escape is ignored and the prompt stays.
        if (KeyHit(KEY_ESCAPE) && profileManager.profile) return "";
    }
    return "";
}

inline int32_t builtInYesOrNo(const std::string& question, TEkran& screen) {
    FlushKeys();
    FlushMouse();
    for (int frames = 0; !IsHeadless() || frames < kHeadlessFrameCap; ++frames) {
        Cls();
        _updateSystem(0);
        drawBox(screen, {question, "Y / Enter = yes    N / Esc = no"});
        myFlip(1, &screen);
        if (KeyHit(KEY_ENTER) || KeyHit(KEY_Y)) return 1;
        if (KeyHit(KEY_ESCAPE) || KeyHit(KEY_N)) return 0;
    }
    // Running out of frames counts as no.
    return 0;
}

inline void builtInInfo(const std::string& text, TEkran& screen) {
    FlushKeys();
    FlushMouse();
    for (int frames = 0; !IsHeadless() || frames < kHeadlessFrameCap; ++frames) {
        Cls();
        _updateSystem(0);
        drawBox(screen, {text, "Enter = OK"});
        myFlip(1, &screen);
        if (KeyHit(KEY_ENTER) || KeyHit(KEY_ESCAPE) || mouse.leftPressed) return;
    }
}

}  // namespace profile_stand_ins

// Back to no overlays, then the stand-ins.
inline void installProfileStandIns() {
    resetProfileDialogs();
    TProfileDialogs& d = profileDialogs();
    d.enterName = profile_stand_ins::builtInEnterName;
    d.yesOrNo = profile_stand_ins::builtInYesOrNo;
    d.info = profile_stand_ins::builtInInfo;
}
