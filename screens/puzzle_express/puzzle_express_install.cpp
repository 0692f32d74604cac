/*
 * Connects the block puzzle to the router, the loading steps, the level reader, the save check,
 * the play log and the options screen, through callbacks that act on the global screen. A level
 * must reach setLevel() before the router entry can start play.
 */
#include <new>

#include "app/loading/loading_screen.h"
#include "app/options.h"
#include "app/options_screen/options_screen.h"
#include "app/profile/profile_world.h"
#include "app/router.h"
#include "minigames/puzzle_express/pe_level_file.h"
#include "platform/system.h"
#include "screens/play/play_log.h"
#include "screens/puzzle_express/pe_found.h"
#include "screens/puzzle_express/puzzle_express.h"

namespace {

void defaultHooks() {
    auto& h = peHooks();
    h.menu = [](TEkran& screen) { return options.mainLoop(&screen); };
    h.log = [](int result) { createLog(result); };
    h.notice = [](const std::shared_ptr<TPEObj>& object) { PEFoundScreen.mainLoop(object, &puzzleExpress); };
}

}  // namespace

void installPuzzleExpress() {
    defaultHooks();
    setLoadingStep("puzzleExpress.setup", [] { puzzleExpress.setup(); });
    setLoadingStep("PEFoundScreen.setup", [] { PEFoundScreen.setup(); });
    setPlayLogFiller("PUZZLE-EXPRESS", givePuzzleExpressLog);
    // Progression levels and a profile's level in progress are read the same way.
    setMiniGameLevels("PUZZLE-EXPRESS",
                      {[](const std::string& path, int32_t) -> std::shared_ptr<TLevelInProgress> {
                           return loadPuzzleExpressLevel(path);
                       },
                       [](const std::shared_ptr<TLevelInProgress>& level) {
                           // A null level or one of another type fails the cast and is dropped, so
                           // the screen keeps the level it had.
                           if (auto l = std::dynamic_pointer_cast<TPELevel>(level)) puzzleExpress.setLevel(l);
                       }});
    setSavedLevelCheck("PUZZLE-EXPRESS", puzzleExpressSaveDamage);
    AddOptionsGameScreen(&puzzleExpress);
    control::bind("PUZZLE-EXPRESS", [] {
        if (!puzzleExpress.level) {
            Print("No block puzzle level was handed to the screen.");
            // Spelled as std::string because both returns of this lambda must deduce the same
            // type.
            return std::string("MAIN-MENU");
        }
        return puzzleExpress.mainLoop();
    });
}

void resetPuzzleExpress() {
    // Rebuilding in place keeps the address, so the pointer given to the options screen still
    // holds. The hooks end up empty and need defaultHooks() again before use.
    puzzleExpress.~TPuzzleExpress();
    new (&puzzleExpress) TPuzzleExpress();
    PEFoundScreen.~TPEFoundScreen();
    new (&PEFoundScreen) TPEFoundScreen();
    resetPEPlay();
    peHooks() = TPEHooks{};
}
