/*
 * Answers the profile's requests by forwarding them to the global level manager, the level file
 * code and the award lookup. Results are copied into lists of base-class pointers, so the caller
 * owns the vector but shares the entries.
 */
#include "game/flow/flow_world.h"

#include "game/awards/awards.h"
#include "game/flow/level_manager.h"
#include "game/level/level_in_progress.h"
#include "game/level/levelfile.h"
#include "platform/strings.h"

std::shared_ptr<TLevelData> TFlowWorld::flowEntry(const std::string& flowType, int32_t nr) {
    return levelManager.entryByNr(flowType, nr);
}

TLevelDataList TFlowWorld::flowEntries(const std::string& flowType) {
    // The match is exact; another spelling gives an empty list rather than the casual one.
    if (flowType != "HARD" && flowType != "CASUAL") return {};
    const auto& list = flowType == "HARD" ? levelManager.hardLevels : levelManager.casualLevels;
    return TLevelDataList(list.begin(), list.end());
}

int32_t TFlowWorld::getStageNumberByLevel(const std::string& flowType, int32_t level) {
    return levelManager.getStageNumberByLevel(flowType, level);
}

TLevelDataList TFlowWorld::levelsByStage(bool hard, int32_t stage) {
    auto list = hard ? levelManager.getHardLevelsByStage(stage) : levelManager.getCasualLevelsByStage(stage);
    return TLevelDataList(list.begin(), list.end());
}

std::shared_ptr<TLevelInProgress> TFlowWorld::loadLevel(const std::string& gameType, const std::string& path,
                                                        int32_t fresh) {
    // Upper-casing lets "main-game" take this branch too; other types go to the base class.
    if (str::upper(gameType) == "MAIN-GAME") return nonogramLevelFromFile(path, fresh);
    return TProfileWorld::loadLevel(gameType, path, fresh);
}

std::string TFlowWorld::savedLevelDamage(const std::string& gameType, const std::string& path) {
    // Splits by type as loadLevel does, so a save is checked by the code that would read it.
    if (str::upper(gameType) == "MAIN-GAME") return levelSaveDamage(path);
    return TProfileWorld::savedLevelDamage(gameType, path);
}

std::shared_ptr<TAward> TFlowWorld::awardById(int32_t id) { return getAwardByID(id); }
