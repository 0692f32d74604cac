#include "wiring/road_check.h"

#include "gui/core/gui.h"
#include "gui/data/qcmfile.h"
#include "gui/globals.h"
#include "platform/files.h"
#include "platform/system.h"
#include "screens/menu/main_menu.h"
#include "screens/menu/menu_overlays.h"
#include "screens/play/main_game.h"
#include "screens/stage/stage_screen.h"

namespace {

// A keyed data file that must hold its group with at least one record, and what the player
// loses without it.
struct DataAsset {
    const char* path;
    const char* group;
    const char* record;  // the records' name before their number ("level" for "flow::level1")
    const char* lost;
};
const DataAsset kDataAssets[] = {
    {"data/flow_casual.dat", "flow", "level", "the casual voyage cannot be played"},
    {"data/flow_hard.dat", "flow", "level", "the hard voyage cannot be played"},
    {"data/mapStages.dat", "mapStages", "stage", "the sea map has no stages to sail to"},
    {"data/tilesHide.dat", "tilesHide", "th", "no board can be played, as its cells have no covers"},
};

// Read as its reader reads it: a count that is no number, or larger than the records, still
// reads every record, and only a file that gives nothing is damaged.
std::string dataProblem(const std::string& path, const DataAsset& a) {
    const std::string lost = std::string(", so ") + a.lost;
    if (files::fileType(path) == files::FILETYPE_NONE) return "is missing" + lost;
    auto text = files::loadText(path);
    if (!text) return "cannot be read" + lost;
    TQCMFile f;
    if (!f.parse(std::move(*text)) || !f.groupAt(a.group))
        return "is damaged (it is not a readable data file)" + lost;
    if (f.getCount(std::string(a.group) + "::i", a.record, 0, false) < 1) return "is damaged (it lists nothing)" + lost;
    return "";
}

// A layout loaded by its screen, with the buttons the road clicks.
std::string layoutProblem(const std::shared_ptr<TGui>& gui, std::initializer_list<TNeededWidget> buttons) {
    // A layout that never loaded was told of as it was looked for: say only that.
    if (!gui || gui->_myPath.empty()) return "is missing or damaged";
    const auto missing = missingWidgets(*gui, buttons);
    return missing.empty() ? "" : "has no " + joinedWords(missing);
}

}  // namespace

std::vector<std::string> roadAssetProblems() {
    std::vector<std::string> out;
    auto add = [&](const std::string& path, const std::string& problem) {
        if (!problem.empty()) out.push_back(path + " " + problem);
    };
    if (files::fileType(bDir + "txt/" + lang) != files::FILETYPE_DIR)
        add(bDir + "txt/lang.txt", "names the language \"" + lang + "\", which has no texts");
    for (const auto& a : kDataAssets) add(bDir + a.path, dataProblem(bDir + a.path, a));
    const std::string gui = bDir + "gfx/gui/";
    add(gui + "mainMenu/" + lang + "/mainMenu.gui",
        layoutProblem(mainMenu.Gui, {{"play", "play button"}, {"exit", "exit button"}}));
    add(gui + "pickFlow/" + lang + "/pickFlow.gui",
        layoutProblem(pickFlow.Gui, {{"casual", "casual voyage button"}, {"hard", "hard voyage button"}}));
    add(gui + "stageScreen/" + lang + "/stageScreen.gui",
        layoutProblem(stageScreen.Gui, {{"play", "play button"}, {"back", "back button"}}));
    // The board's own buttons: its menu is the only way off a board.
    add(gui + "mainGame/" + lang + "/game.gui",
        layoutProblem(mainGame.Gui, {{"menu", "menu button"},
                                     {"skip", "skip button"},
                                     {"bonus1", "first tool button"},
                                     {"bonus2", "second tool button"},
                                     {"bonus3", "third tool button"},
                                     {"bonus4", "fourth tool button"},
                                     {"bonus5", "fifth tool button"},
                                     {"bonus6", "sixth tool button"}}));
    return out;
}

void checkRoadAssets() {
    const auto problems = roadAssetProblems();
    if (problems.empty()) return;
    std::string text = "Some of the game's own files are missing or damaged, so the game cannot be played through:";
    for (const auto& p : problems) text += "\n- " + p;
    text += "\nReinstalling the game restores them.";
    Notify(text);
}
