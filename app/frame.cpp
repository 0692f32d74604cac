/*
 * Frames every turn of a screen's loop: _updateSystem() refreshes the timer, mouse and sound and
 * handles the global keys, and myFlip() presents what was drawn. When the application is
 * suspended, myFlip() enters pauseGame(), a nested loop that returns only once it is active again.
 * The cloud hooks, the sounds and the screen itself are stopped on the way in and resumed on the
 * way out.
 */
#include "app/frame.h"

#include "app/app_globals.h"
#include "app/ekran.h"
#include "app/options.h"
#include "app/sound.h"
#include "gui/frame/letterbox.h"
#include "gui/data/txtfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/modal.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/type_style.h"
#include "platform/input.h"

TImageFont pauseGameFont;
std::string txtPauseGame;

void loadPauseGameFont() { pauseGameFont = myLoadImageFont(bDir + "gfx/fonts/font.ttf", 72); }

void loadPauseGameText() { txtPauseGame = readTxtData(loadTxtFile(bDir + "txt/#LANG#/pauseGame.txt"), 1); }

namespace {
std::function<void()> gCloudPause;
std::function<void()> gCloudResume;

bool ctrlHeld() { return KeyDown(KEY_LCONTROL) || KeyDown(KEY_RCONTROL); }
bool altHeld() { return KeyDown(KEY_LALT) || KeyDown(KEY_RALT); }
}  // namespace

void SetCloudTimerHooks(std::function<void()> pause, std::function<void()> resume) {
    gCloudPause = std::move(pause);
    gCloudResume = std::move(resume);
}

int _updateSystem(int32_t flag) {
    deltaUpdate();
    if (flag != 0) mouse.updateSpec();
    else mouse.update();
    globalSnd.update();
    // The hit is read only while its modifier is held, so a plain F or Q stays for the screen.
    if (altHeld() && KeyHit(115)) ende(1);
    if (ctrlHeld() && KeyHit('F')) options.switchScreen();
    if (ctrlHeld() && KeyHit('Q')) ende(1);
    if (AppTerminate()) ende(1);
    return 0;
}

int myFlip(int32_t allowPause, TEkran* screen) {
    // The pause comes before Flip(), while the frame just drawn can still be grabbed as the frozen
    // picture. Passing 0 lets work such as loading continue in the background.
    if (AppSuspended() && allowPause != 0) pauseGame(screen);
    Flip();
    AspectCls();
    return 0;
}

int pauseGame(TEkran* screen) {
    // The screen is optional and so are the hooks; each is tested again on the way out.
    if (gCloudPause) gCloudPause();
    if (screen) screen->PauseMyGame();
    TImage frozen = GrabImage(0, 0, 1024, 768);
    globalSnd.stopAllSounds();
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    while (AppSuspended()) {
        Cls();
        SetImageFont(pauseGameFont);
        SetColor(255, 255, 255);
        SetAlpha(1);
        DrawImage(frozen, 0, 0);
        drawModalDim();
        // The caption plain, in the title role's gold, centred on the picture.
        SetAlpha(1);
        SetColor(typestyle::kGold.r, typestyle::kGold.g, typestyle::kGold.b);
        DrawText(txtPauseGame, float(512 - TextWidth(txtPauseGame) / 2),
                 float(384 - TextHeight(txtPauseGame) / 2));
        Flip();
        // The timer is kept running here, so the time spent in the background does not reach the
        // screen as one huge delta.
        deltaUpdate();
        SetAspectColor(90, 30, 30);
        AspectCls();
        // _updateSystem() does not run inside this loop, so system events have to be polled here;
        // AppSuspended() and AppTerminate() are then asked anew.
        PollSystem();
        // A window closed while in the background must still end the game, or the
        // overlay would wait for a focus that never comes.
        if (AppTerminate()) ende(1);
    }
    if (gCloudResume) gCloudResume();
    globalSnd.resumeAllSounds();
    if (screen) screen->ResumeMyGame();
    return 0;
}

int loadMouseCursors() {
    for (const TCursorFile& c : gameCursorFiles)
        mouse.loadCursor(c.name, bDir + "gfx/gui/mouse/" + c.file, c.hx, c.hy, 1, 0);
    mouse.setCursor("HAND");
    return 0;
}

std::string getTimeString(int32_t seconds) {
    // 75 seconds give 1 and 15, shown as "01:15"; 6000 give "100:00", since minutes are not
    // wrapped into hours.
    int32_t minutes = seconds / 60;
    int32_t rest = seconds % 60;
    auto two = [](int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(minutes) + ":" + two(rest);
}

int _drawGlobalDebugInfo() {
    // In debug mode this only resets colour, scale, opacity and rotation; no text is drawn.
    if (options.debugMode != 0) {
        SetColor(255, 255, 255);
        SetScale(1, 1);
        SetAlpha(1);
        SetRotation(0);
    }
    return 0;
}

void resetFrameState() {
    pauseGameFont = nullptr;
    txtPauseGame.clear();
    gCloudPause = nullptr;
    gCloudResume = nullptr;
}
