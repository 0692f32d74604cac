/*
 * Loads the effect table into records and starts effects from them by name. A request passes the
 * volume test, then a search of the records that ignores case, then the record's own 25 ms limit,
 * before a channel is cued. The table has to be loaded first, since a name without a record is
 * silently ignored. Music comes in through the calls made by setup and update, and through its two
 * channels, which are paused and resumed here.
 */
#include "app/sound.h"

#include "app/options.h"
#include "gui/data/qcmfile.h"
#include "gui/globals.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "platform/system.h"

TGlobalSnd globalSnd;

// Repeats inside 25 ms are dropped: after a start at 1000, a call at 1024 is ignored and one at
// 1025 plays. The two tile sounds pass whatever the gap.
int TSndData::playMe() {
    int32_t now = Millisecs();
    if (now - lastTime < 25) {
        if (!str::equalsNoCase(id, "TILE_RIGHT") && !str::equalsNoCase(id, "TILE_WRONG")) return 0;
    }
    lastTime = now;
    // A sound that failed to load stays silent rather than cueing nothing.
    if (!snd) return 0;
    // Cued first and resumed last, so the volume is in place before anything is heard.
    TChannel c = CueSound(snd);
    SetChannelVolume(c, options.soundVol);
    ResumeChannel(c);
    chn[0] = c;
    return 0;
}

int TSndData::update() {
    for (auto& c : chn)
        if (c && !ChannelPlaying(c)) c = nullptr;
    return 0;
}

int TGlobalSnd::setup() {
    _setupMusic();
    _setupSounds();
    _setupMusicsQue();
    return 0;
}

int TGlobalSnd::_setupSounds() {
    const std::string table = bDir + "data/globalSnd.dat";
    auto file = loadQCMFile(table);
    sounds.clear();
    std::string firstMissing;
    std::vector<std::string> missing;  // as the table names them
    const int32_t n = file->getCount("globalSnd::sounds", "snd");
    for (int32_t i = 1; i <= n; ++i) {
        auto rec = std::make_shared<TSndData>();
        std::string key = "globalSnd::snd" + std::to_string(i);
        rec->id = file->getString(key + "::id", 0);
        rec->url = bDir + file->getString(key + "::url", 0);
        rec->snd = LoadSound(rec->url, 0);
        if (!rec->snd) {
            if (missing.empty())
                firstMissing =
                    "NO SOUND FILE: " + rec->url + "  FileType = " + std::to_string(files::fileType(rec->url)) + " !";
            missing.push_back("\"" + file->getString(key + "::url", 0) + "\"");
        }
        // The record is kept even when its sound failed to load: the name is still found, and
        // playMe then returns without cueing.
        sounds.push_back(rec);
    }
    // One message for the lot: a missing sound folder is one cause, not one per sound.
    if (!missing.empty()) {
        const bool one = missing.size() == 1;
        Notify(firstMissing + "\n" + countedItems(missing, "sound file") + " named in \"" + table + "\" " +
               (one ? "is missing or damaged, so that sound stays silent."
                    : "are missing or damaged, so those sounds stay silent."));
    }
    return 0;
}

int TGlobalSnd::update() {
    _updateMusic();
    for (auto& s : sounds) s->update();
    return 0;
}

int TGlobalSnd::playCoins() {
    // With coinTime at 1000, a call at 1099 is dropped and one at 1100 plays. The time is stamped
    // even when the volume is 0.
    if (Millisecs() - coinTime < 100) return 0;
    playMySound("coin_" + std::to_string(Rand(1, 4)));
    coinTime = Millisecs();
    return 0;
}

int TGlobalSnd::over() { return 0; }

int TGlobalSnd::click() { return playMySound(std::string("click")); }

int TGlobalSnd::stopAllSounds() {
    for (const TChannel* c : {&oldMusicCHN, &newMusicCHN})
        if (*c && ChannelPlaying(*c)) PauseChannel(*c);
    return 0;
}

int TGlobalSnd::resumeAllSounds() {
    for (const TChannel* c : {&oldMusicCHN, &newMusicCHN})
        if (*c) ResumeChannel(*c);
    return 0;
}

int TGlobalSnd::playMySound(const std::string& what) {
    // An exact test against 0 is enough for loaded settings, because readSettingsText turns every
    // volume below 0.05 into 0.
    if (options.soundVol == 0.0f || what.empty()) return 0;
    if (auto rec = getSoundData(what)) rec->playMe();
    return 0;
}

int TGlobalSnd::playMySound(const std::shared_ptr<TSndData>& what) { return playMySound(what.get()); }

int TGlobalSnd::playMySound(TSndData* what) {
    if (options.soundVol == 0.0f || !what) return 0;
    what->playMe();
    return 0;
}

// Nothing to store: playMe reads options.soundVol at each start, so a new volume applies from the
// next start.
int TGlobalSnd::setSoundVol(float) { return 0; }

std::shared_ptr<TSndData> TGlobalSnd::getSoundData(const std::string& name) {
    // The first match wins if the table repeats an id.
    for (auto& s : sounds)
        if (str::equalsNoCase(s->id, name)) return s;
    return nullptr;
}

// Resets the shared object in place. The channels are let go without a pause call, and the base
// class fields keep their values.
void resetGlobalSnd() {
    globalSnd.musics.clear();
    globalSnd.sounds.clear();
    globalSnd.levelMusics.clear();
    globalSnd.musicsQ.clear();
    globalSnd.specLevelsMusic.clear();
    globalSnd.newMusicCHN = nullptr;
    globalSnd.oldMusicCHN = nullptr;
    globalSnd.oldMusicData = nullptr;
    globalSnd.newMusicData = nullptr;
    globalSnd.newPer = globalSnd.oldPer = globalSnd.dNewPer = globalSnd.dOldPer = 0;
    globalSnd.musicVol = 0;
    globalSnd.aktLevelMusic = 0;
    globalSnd.coinTime = 0;
    globalSnd.lastMusic.clear();
}
