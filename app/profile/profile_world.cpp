/*
 * Answers a profile's calls from whatever has been plugged in, and gives a neutral result (null,
 * 0, false or something empty) where nothing has. The plug-ins live in state shared by the whole
 * program rather than in a TProfileWorld object, so an installed subclass still reaches them
 * through the methods it does not override. Mini-game readers and saved-level checks are stored
 * and looked up under the upper-cased game type, which makes the letter case of a caller's name
 * irrelevant.
 */
#include "app/profile/profile_world.h"

#include <map>

#include "platform/strings.h"

namespace {

TProfileWorld& defaultWorld() {
    static TProfileWorld w;
    return w;
}
TProfileWorld* gWorld = nullptr;
std::function<std::vector<TDialogKey>()> gDialogSource;
TTutorialSource gTutorial;

// Built on the first call, so a mini-game can register while static objects are still being set
// up, whatever the order of the source files.
std::map<std::string, TMiniGameLevels>& miniGames() {
    static std::map<std::string, TMiniGameLevels> m;
    return m;
}

std::map<std::string, std::function<std::string(const std::string&)>>& savedLevelChecks() {
    static std::map<std::string, std::function<std::string(const std::string&)>> m;
    return m;
}

}  // namespace

TProfileWorld& profileWorld() { return gWorld ? *gWorld : defaultWorld(); }
void setProfileWorld(TProfileWorld* world) { gWorld = world; }
// Each function of the source is tested on its own where it is used, so a source may fill only
// some of them.
void setTutorialSource(TTutorialSource source) { gTutorial = std::move(source); }
void setDialogSource(std::function<std::vector<TDialogKey>()> source) { gDialogSource = std::move(source); }

std::shared_ptr<TLevelData> TProfileWorld::flowEntry(const std::string&, int32_t) { return nullptr; }
TLevelDataList TProfileWorld::flowEntries(const std::string& flowType) {
    TLevelDataList out;
    // flowEntry is virtual, so a subclass that overrides it alone gets this list too. With entries
    // 1, 2 and 4 the result holds 1 and 2; the upper bound ends the loop if flowEntry never
    // answers null.
    for (int32_t nr = 1; nr < 100000; ++nr) {
        auto e = flowEntry(flowType, nr);
        if (!e) break;
        out.push_back(std::move(e));
    }
    return out;
}
int32_t TProfileWorld::getStageNumberByLevel(const std::string&, int32_t) { return 0; }
TLevelDataList TProfileWorld::levelsByStage(bool, int32_t) { return {}; }

std::shared_ptr<TLevelInProgress> TProfileWorld::loadLevel(const std::string& gameType,
                                                           const std::string& path, int32_t fresh) {
    // Only the mini-games' readers plug in here; the nonogram's is the progressions' world's.
    auto it = miniGames().find(str::upper(gameType));
    if (it != miniGames().end() && it->second.load) return it->second.load(path, fresh);
    return nullptr;
}

std::string TProfileWorld::savedLevelDamage(const std::string& gameType, const std::string& path) {
    auto it = savedLevelChecks().find(str::upper(gameType));
    if (it != savedLevelChecks().end() && it->second) return it->second(path);
    return "";
}

void setMiniGameLevels(const std::string& gameType, TMiniGameLevels levels) {
    // Replaces both functions together: registering again with only load set drops the earlier
    // setLevel.
    miniGames()[str::upper(gameType)] = std::move(levels);
}

void setSavedLevelCheck(const std::string& gameType, std::function<std::string(const std::string& path)> check) {
    savedLevelChecks()[str::upper(gameType)] = std::move(check);
}

void TProfileWorld::playSetLevel(const std::shared_ptr<TLevelInProgress>&) {}
void TProfileWorld::playStartLevel() {}
int32_t TProfileWorld::powerUpRechargeMs(int32_t) { return 0; }
void TProfileWorld::playSetCounters(const TPlayCounters&) {}
bool TProfileWorld::playGetCounters(TPlayCounters&) { return false; }
void TProfileWorld::miniSetLevel(const std::string& gameType, const std::shared_ptr<TLevelInProgress>& level) {
    auto it = miniGames().find(str::upper(gameType));
    if (it != miniGames().end() && it->second.setLevel) it->second.setLevel(level);
}
void TProfileWorld::mapSetNewStage(int32_t) {}
TTipList& TProfileWorld::tutorialTips() { return gTutorial.tips ? gTutorial.tips() : tips_; }
TTipList& TProfileWorld::specialTips() { return gTutorial.special ? gTutorial.special() : special_; }
void TProfileWorld::tutorialSetup() {
    if (gTutorial.setup) gTutorial.setup();
}
std::shared_ptr<TTipRecord> TProfileWorld::loadExactTip(const std::string& id) {
    // A plugged loader has the last word: its null is returned as it is, without a search of
    // tips_.
    if (gTutorial.loadExact) return gTutorial.loadExact(id);
    for (auto& t : tips_)
        if (t && str::equalsNoCase(t->id, id)) {
            auto copy = std::make_shared<TTipRecord>(*t);
            return copy;
        }
    return nullptr;
}
std::shared_ptr<TTipRecord> TProfileWorld::tipById(const std::string& id) {
    // Only the wanted id is upper-cased, so stored ids must already be in upper case: "tip-a"
    // finds "TIP-A". With the same id in both lists, the tutorial list wins.
    std::string want = str::upper(id);
    for (auto& t : tutorialTips())
        if (t && t->id == want) return t;
    for (auto& t : specialTips())
        if (t && t->id == want) return t;
    return nullptr;
}
std::shared_ptr<TAward> TProfileWorld::awardById(int32_t) { return nullptr; }
std::vector<TDialogKey> TProfileWorld::dialogs() {
    return gDialogSource ? gDialogSource() : std::vector<TDialogKey>{};
}
