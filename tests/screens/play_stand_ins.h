#pragma once
// Plain choice boxes over the board for the play screen's win, lose and in-game menu hooks:
// a title and a column of labelled boxes in the middle of the picture, picked with the mouse
// (or Enter for the first, Escape where the box allows it). For tests that need the overlays
// to answer without the real screens.
#include <string>
#include <vector>

#include "app/frame.h"
#include "gui/frame/mouse.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "screens/play/main_game.h"

namespace playtest {

struct TPlayChoice {
    std::string label;
    std::string result;
};

// Box of choice i (x, y, w, h) for a box of n choices.
inline void playChoiceBox(int i, int n, float& x, float& y, float& w, float& h) {
    w = 260;
    h = 44;
    x = 512 - w / 2;
    const float top = 384 - float(n) * (h + 12) / 2 + 30;
    y = top + float(i) * (h + 12);
}

// Draws the box and returns the result of the choice clicked this frame ("" for none).
inline std::string playChoiceStep(const std::string& title, const std::vector<TPlayChoice>& choices) {
    const int n = int(choices.size());
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    float x = 0, y = 0, w = 0, h = 0;
    playChoiceBox(0, n, x, y, w, h);
    const float boxTop = y - 80, boxH = float(n) * (h + 12) + 110;
    SetColor(60, 40, 22);
    SetAlpha(1);
    DrawRect(x - 40, boxTop, w + 80, boxH);
    SetColor(247, 222, 113);
    SetImageFont(mainGame.timeFont);
    DrawText(title, 512 - float(TextWidth(title) / 2), boxTop + 18);
    std::string picked;
    SetImageFont(mainGame.scoreFont);
    for (int i = 0; i < n; ++i) {
        playChoiceBox(i, n, x, y, w, h);
        const bool over = mouse.inRect(int(x), int(y), int(w), int(h));
        SetColor(over ? 120 : 92, over ? 84 : 62, over ? 40 : 32);
        DrawRect(x, y, w, h);
        SetColor(247, 222, 113);
        const std::string& label = choices[size_t(i)].label;
        DrawText(label, 512 - float(TextWidth(label) / 2), y + h / 2 - float(TextHeight(label) / 2));
        if (over && mouse.leftPressed) picked = choices[size_t(i)].result;
    }
    SetColor(255, 255, 255);
    mouse.draw();
    return picked;
}

// The box's own loop over the board until a choice is made; `escape` is what Escape answers
// ("" for no answer by Escape, "-" for an empty answer).
inline std::string playChoiceOverlay(TEkran& behind, const std::string& title, const std::vector<TPlayChoice>& choices,
                                     const std::string& escape) {
    auto finish = [](const std::string& r) {
        mouse.clear();
        FlushKeys();
        return r;
    };
    mouse.clear();
    FlushKeys();
    for (;;) {
        Cls();
        _updateSystem(0);
        behind.draw();
        const std::string picked = playChoiceStep(title, choices);
        myFlip(1, &behind);
        if (!picked.empty()) return finish(picked);
        if (KeyHit(13) && !choices.empty()) return finish(choices.front().result);
        if (!escape.empty() && KeyHit(27)) return finish(escape == "-" ? "" : escape);
    }
}

// The three boxes in the play screen's hooks.
inline void installPlayStandIns() {
    auto& h = playHooks();
    h.winScreen = [](TMainGame& g) {
        playChoiceOverlay(g, "Level completed!", {{"Continue", "CONTINUE"}}, "");
        return std::string();
    };
    h.loseScreen = [](TMainGame& g) {
        return playChoiceOverlay(g, "The chest is broken!",
                                 {{"Try again", "RESTART"}, {"Sea map", "MAPA"}, {"Main menu", "MAIN-MENU"}}, "");
    };
    h.menu = [](TMainGame& g) {
        const std::string r = playChoiceOverlay(
            g, "Menu", {{"Back to the game", "BACK"}, {"Restart level", "RESTART"}, {"Sea map", "MAPA"}, {"Main menu", "MAIN-MENU"}},
            "-");
        return r == "BACK" ? std::string() : r;
    };
}

}  // namespace playtest
