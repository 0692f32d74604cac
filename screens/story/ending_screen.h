#pragma once
// The end of the levels: the router's "END-OF-LEVELS", reached when the player's progression
// has no further entry. One line on black; Escape or a click fades out, the player's progress
// starts again from the beginning (saved at the next save point) and the main menu follows.
//
//   start-up:  installStoryScreens();      // binds "END-OF-LEVELS"
#include <string>

#include "app/ekran.h"
#include "platform/graphics.h"

class TEndingScreen : public TEkran {
public:
    // The line's font: the one the router writes its interludes in, so the line never
    // depends on what another screen left current.
    TImageFont font;
    static constexpr float kLineX = 50, kLineY = 200;
    static constexpr int kLineSize = 36;

    int setup() override;
    int draw() override;
    int update() override;
    virtual int _drawBack();
    virtual int prepare();
    // "MAIN-MENU" after the reset; without a current player, at once and with a notice.
    virtual std::string mainloop();
    bool frame();
};

extern TEndingScreen endingScreen;

void resetEndingScreen();
