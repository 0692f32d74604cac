/*
 * Loads the casual and hard progressions, derives the stages from the hard one, and answers
 * lookups by scanning the lists in progression order. setup() has to run before the lookups can
 * find anything. Whether a level was passed is not stored here: it is asked of the profile each
 * time, by level number and stage together.
 */
#include "game/flow/level_manager.h"

#include <algorithm>

#include "app/ekran.h"
#include "app/profile/profile.h"
#include "app/profile/profile_manager.h"
#include "gui/data/qcmfile.h"
#include "gui/data/txtfile.h"
#include "gui/frame/deltatime.h"
#include "gui/globals.h"
#include "platform/files.h"
#include "platform/strings.h"

TLevelManager levelManager;

namespace {

// Falls back to the casual list, so callers that must reject other flow names test the name first.
const TFlowEntryList& listFor(const TLevelManager& m, bool hard) { return hard ? m.hardLevels : m.casualLevels; }

void fillNames(const std::string& path, std::vector<std::string>& out) {
    auto file = loadTxtFile(bDir + path);
    // Text line n lands at index n - 1, which nameFor undoes. Clearing first lets the list be
    // filled again without doubling.
    out.clear();
    for (int32_t n = 1; n <= file->lines(); ++n) out.push_back(readTxtData(file, n));
}

// The profile's record of the entry's level says it was won.
bool passedBy(const TProfile& profile, const TFlowEntry& e) {
    // The level number goes first and the stage second, the reverse of getHardLevelData. A missing
    // record counts as not passed.
    auto rec = profile.getProfLevelData2(e.numer, e.stageN);
    return rec && rec->passed != 0;
}

}  // namespace

bool isGameEntryType(const std::string& gameType) {
    // The comparison is case-sensitive; readFlow upper-cases the type before asking.
    return gameType == "MAIN-GAME" || gameType == "PUZZLE-EXPRESS" || gameType == "HIDDEN-OBJECT" ||
           gameType == "LAY-PUZZLE";
}

std::shared_ptr<TFlowEntry> asFlowEntry(const std::shared_ptr<TLevelData>& entry) {
    return std::dynamic_pointer_cast<TFlowEntry>(entry);
}

int TFlowEntry::update() {
    easeToward(overA, dOverA, 0.05f, delta);
    return 0;
}

int TFlowEntry::playable() const {
    std::string type = str::upper(gameType);
    // The rfind at position 0 is a prefix test: "STORY-3" matches, "MY-STORY" does not.
    if (type == "MAPA" || type.rfind("STORY", 0) == 0) return 0;
    return 1;
}

int32_t TStageData::isAtLeastOneLevelPassed() const { return isAtLeastOneLevelPassed(currentProfile()); }
int32_t TStageData::areAllLevelsFinished() const { return areAllLevelsFinished(currentProfile()); }

int32_t TStageData::isAtLeastOneLevelPassed(const TProfile* profile) const {
    if (!profile) return 0;
    for (const auto& level : levels) {
        // Levels are kept as text, so they are turned back into numbers; the stage id completes
        // the key of the record.
        auto rec = profile->getProfLevelData2(str::toInt(level), id);
        if (rec && rec->passed != 0) return 1;
    }
    return 0;
}

int32_t TStageData::areAllLevelsFinished(const TProfile* profile) const {
    if (!profile) return 0;
    for (const auto& level : levels) {
        auto rec = profile->getProfLevelData2(str::toInt(level), id);
        // One level without a record is enough for 0. A stage with an empty level list gives 1,
        // because nothing in it is unfinished.
        if (!rec || rec->passed == 0) return 0;
    }
    return 1;
}

void TLevelManager::clear() {
    casualLevels.clear();
    hardLevels.clear();
    backgroundsByStages.clear();
    stagesList.clear();
    casualNames.clear();
    hardNames.clear();
}

std::shared_ptr<TStageData> TLevelManager::getStageData(int32_t stage) const {
    for (const auto& s : stagesList)
        if (s->id == stage) return s;
    return nullptr;
}

// Finds or creates the stage, then adds the level unless it is there. The calls (2, 5), (2, 6),
// (2, 5) leave one stage 2 holding "5" and "6". Stages stand in the order they were first named.
int TLevelManager::giveStageData(int32_t stage, int32_t level) {
    auto s = getStageData(stage);
    if (!s) {
        s = std::make_shared<TStageData>();
        s->id = stage;
        stagesList.push_back(s);
    }
    for (const auto& l : s->levels)
        if (str::toInt(l) == level) return 0;
    s->levels.push_back(str::formatInt(level));
    return 0;
}

int TLevelManager::readFlow(const std::string& normal, const std::string& testing, TFlowEntryList& out,
                            bool recordStages) {
    // The normal file is always read, so its absence is reported even under an override.
    auto file = loadQCMFile(bDir + normal);
    // The testing file replaces the normal one as a whole; the two are not merged.
    if (files::fileType(bDir + testing) == files::FILETYPE_FILE) file = loadQCMFile(bDir + testing);
    out.clear();
    const int32_t n = file->getCount("flow::i", "level");
    int32_t counter = 1;
    for (int32_t k = 1; k <= n; ++k) {
        std::string group = "flow::level" + str::formatInt(k) + "::";
        auto e = std::make_shared<TFlowEntry>();
        // nr is the position in the file, while actualLevelNumber counts game entries. A file with
        // MAIN-GAME, STORY and PUZZLE-EXPRESS gives nr 1, 2, 3 and actualLevelNumber 1, 2, 2.
        e->nr = k;
        e->numer = file->getInt(group + "numer");
        const std::string url = file->getString(group + "url");
        // An address outside the game's folders leaves url unset, but the entry stays in the list,
        // so the numbering and the stages do not shift.
        if (files::insideTree(url)) {
            e->url = bDir + url;
        } else {
            file->errorMsg(file->_path + ": level" + str::formatInt(k) + " names \"" + url +
                           "\", which lies outside the game's folders; that level cannot be played.");
        }
        e->gameType = str::upper(file->getString(group + "gameType"));
        e->stageN = file->getInt(group + "stageN");
        // Taken before the counter moves, so a map or story entry carries the number of the next
        // game entry.
        e->actualLevelNumber = counter;
        if (isGameEntryType(e->gameType)) ++counter;
        // An entry without a game type is dropped; its nr stays unused.
        if (e->gameType.empty()) continue;
        out.push_back(e);
        // Map and story entries are recorded as well, so they count when a stage is asked whether
        // its levels are finished.
        if (recordStages) giveStageData(e->stageN, e->numer);
    }
    return 0;
}

int TLevelManager::_setupCasual() {
    // The false keeps casual entries out of stagesList.
    return readFlow("data/flow_casual.dat", "data/_testing_flow_casual.dat", casualLevels, false);
}

int TLevelManager::_setupHard() {
    // giveStageData only adds, so without this a second load would keep stages and levels the file
    // no longer names.
    stagesList.clear();
    return readFlow("data/flow_hard.dat", "data/_testing_flow_hard.dat", hardLevels, true);
}

int TLevelManager::_setupBackgroundsByStages() {
    auto file = loadQCMFile(bDir + "data/stagebackgrounds.dat");
    backgroundsByStages.clear();
    const int32_t n = file->getCount("stagesBackground::i", "stage");
    for (int32_t k = 1; k <= n; ++k)
        backgroundsByStages.push_back(file->getString("stagesBackground::stage" + str::formatInt(k)));
    return 0;
}

int TLevelManager::_setupCasualLevelNames() {
    fillNames("txt/#LANG#/casual-level-names.txt", casualNames);
    return 0;
}

int TLevelManager::_setupHardLevelNames() {
    fillNames("txt/#LANG#/hard-level-names.txt", hardNames);
    return 0;
}

// No step reads what another one filled, and each replaces its own list, so setup can run again.
int TLevelManager::setup() {
    _setupCasual();
    _setupHard();
    _setupBackgroundsByStages();
    _setupCasualLevelNames();
    _setupHardLevelNames();
    return 0;
}

std::string TLevelManager::getBackgroundUrl(int32_t stage) const {
    // Stages count from 1: a list of three backgrounds accepts 1 to 3, and stage 1 reads index 0.
    if (stage < 1 || stage > static_cast<int32_t>(backgroundsByStages.size())) return "";
    return "gfx/backgrounds/background-" + str::trim(backgroundsByStages[size_t(stage - 1)]) + ".jpg";
}

int32_t TLevelManager::getStageNumberByLevel(const std::string& flowType, int32_t level) const {
    if (flowType != "HARD" && flowType != "CASUAL") return 0;
    // If a level number occurs in several stages, the stage of its first entry is returned.
    for (const auto& e : listFor(*this, flowType == "HARD"))
        if (e->numer == level) return e->stageN;
    return 0;
}

TFlowEntryList TLevelManager::getCasualLevelsByStage(int32_t stage) const {
    TFlowEntryList out;
    for (const auto& e : casualLevels)
        if (e->stageN == stage && e->playable() == 1) out.push_back(e);
    return out;
}

TFlowEntryList TLevelManager::getHardLevelsByStage(int32_t stage) const {
    TFlowEntryList out;
    for (const auto& e : hardLevels)
        if (e->stageN == stage && e->playable() == 1) out.push_back(e);
    return out;
}

std::shared_ptr<TFlowEntry> TLevelManager::getCasualLevelData(int32_t stage, int32_t level) const {
    for (const auto& e : casualLevels)
        if (e->stageN == stage && e->numer == level) return e;
    return nullptr;
}

std::shared_ptr<TFlowEntry> TLevelManager::getHardLevelData(int32_t stage, int32_t level) const {
    for (const auto& e : hardLevels)
        if (e->stageN == stage && e->numer == level) return e;
    return nullptr;
}

std::string TLevelManager::nameFor(const std::string& flowType, int32_t n) const {
    std::string type = str::upper(flowType);
    const std::vector<std::string>* names = nullptr;
    // Flow names are accepted in either case here; an unknown one leaves the pointer null and
    // gives an empty name.
    if (type == "HARD") names = &hardNames;
    else if (type == "CASUAL") names = &casualNames;
    if (!names || n < 1 || n > static_cast<int32_t>(names->size())) return "";
    return (*names)[size_t(n - 1)];
}

std::string TLevelManager::getNameByLevelData(int32_t n) const {
    const TProfile* p = currentProfile();
    return p ? nameFor(p->flowType, n) : "";
}

std::shared_ptr<TFlowEntry> TLevelManager::getActualLevelData() const {
    // Uses the profile's stage and level numbers, whereas getProfileLevelData goes by
    // flowSequence.
    const TProfile* p = currentProfile();
    if (!p) return nullptr;
    std::string type = str::upper(p->flowType);
    if (type == "HARD") return getHardLevelData(p->numerStageu, p->numerLevelu);
    if (type == "CASUAL") return getCasualLevelData(p->numerStageu, p->numerLevelu);
    return nullptr;
}

std::shared_ptr<TFlowEntry> TLevelManager::entryByNr(const std::string& flowType, int32_t nr) const {
    if (flowType != "HARD" && flowType != "CASUAL") return nullptr;
    // Searched by value because nr is not an index: when entry 2 was dropped while reading, the
    // list holds nr 1 and 3, and nr 3 sits at index 1.
    for (const auto& e : listFor(*this, flowType == "HARD"))
        if (e->nr == nr) return e;
    return nullptr;
}

std::shared_ptr<TFlowEntry> TLevelManager::getProfileLevelData(const TProfile& profile) const {
    return entryByNr(profile.flowType, profile.flowSequence);
}

TFlowEntryList TLevelManager::stageLevelsOf(const TProfile& profile, int32_t stage) const {
    // A flow type other than exactly "HARD" is treated as casual.
    return profile.flowType == "HARD" ? getHardLevelsByStage(stage) : getCasualLevelsByStage(stage);
}

std::shared_ptr<TFlowEntry> TLevelManager::firstUnplayedLevel(const TProfile& profile, int32_t stage) const {
    for (const auto& e : stageLevelsOf(profile, stage))
        if (!passedBy(profile, *e)) return e;
    return nullptr;
}

int32_t TLevelManager::voyageStage(const TProfile& profile) const {
    // Scans the whole progression, not one stage. With entries in stages 1, 1 and 2 and the first
    // two passed, the result is 2.
    for (const auto& e : listFor(*this, profile.flowType == "HARD"))
        if (e->playable() == 1 && !passedBy(profile, *e)) return e->stageN;
    return 0;
}
