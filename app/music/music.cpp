/*
 * Fills TGlobalSnd with the track table and stage queues, chooses a track for a level and
 * cross-fades to it over two channels. The setup calls have to come before a track can be picked;
 * its sound is loaded when first played. Starting a track only sets levels and targets: newPer
 * heads for dNewPer and oldPer for dOldPer. The per-frame update moves the levels, multiplies them
 * by the music volume and stops a channel that has faded out.
 */
#include "app/music/music.h"

#include "app/options.h"
#include "app/settings_file.h"
#include "app/profile/profile_manager.h"
#include "gui/data/qcmfile.h"
#include "gui/globals.h"
#include "platform/audio.h"
#include "platform/strings.h"
#include "platform/system.h"

namespace music {

namespace {

// Held in range here: a fade scales it before the mixer would.
float vol() { return VolumeInRange(options.musicVol); }

// Both bounds are inclusive and picks count from 1, so callers subtract 1 to index a list. An
// empty source falls back to Rand.
std::function<int32_t(int32_t, int32_t)> gRandom;
int32_t rnd(int32_t lo, int32_t hi) { return gRandom ? gRandom(lo, hi) : Rand(lo, hi); }

// The pointer is cleared even when the channel had already ended, so mustPlayNewMusic then reports
// a free channel. newMusicData stays, which lets setMusicVol start the same track again.
void dropNew(TGlobalSnd& s) {
    if (s.newMusicCHN && ChannelPlaying(s.newMusicCHN)) StopChannel(s.newMusicCHN);
    s.newMusicCHN = nullptr;
}

// Repeated steps of 0.05 leave float residue: a level this close to its target is on it.
void snap(float& v, float target) {
    // With a target of 1, 0.99995 becomes 1 while 0.9998 stays. The update relies on this, as it
    // compares levels with 0 exactly.
    if (v != target && v - target < 1e-4f && target - v < 1e-4f) v = target;
}

// Tracks are long: each playing channel decodes its track as it goes instead of the whole
// track sitting decoded in memory.
int flagsOf(const TMusicData& m) { return SOUND_STREAM | (m.loop != 0 ? SOUND_LOOP : 0); }

}  // namespace

void setRandomSource(std::function<int32_t(int32_t, int32_t)> source) { gRandom = std::move(source); }

int setupMusic(TGlobalSnd& s) {
    auto file = loadQCMFile(bDir + "data/globalSnd.dat");
    s.musics.clear();
    s.levelMusics.clear();
    int32_t n = file->getCount("globalSnd::musics", "music");
    for (int32_t i = 1; i <= n; ++i) {
        auto m = std::make_shared<TMusicData>();
        std::string key = "globalSnd::music" + std::to_string(i);
        m->id = file->getString(key + "::id", 0);
        m->url = bDir + file->getString(key + "::url", 0);
        m->levelMusic = int32_t(file->getFloat(key + "::levelMusic", 0));
        m->loop = int32_t(file->getFloat(key + "::loop", 0));
        // Both lists share one record, so a sound loaded through either is there for the other.
        if (m->levelMusic != 0) s.levelMusics.push_back(m);
        s.musics.push_back(m);
    }
    // With no level tracks there is nothing to draw from.
    s.aktLevelMusic = s.levelMusics.empty() ? 0 : rnd(1, int32_t(s.levelMusics.size()));
    return 0;
}

int setupMusicsQue(TGlobalSnd& s) {
    auto file = loadQCMFile(bDir + "data/musicQ.txt");
    int32_t stages = file->getCount("musics::stages", "stage");
    for (int32_t k = 1; k <= stages; ++k) {
        auto q = std::make_shared<TStageQ>();
        q->stageN = k;
        // Keys count from 1: the third track of the second stage is "musics::stage2::music3", and
        // its list is counted under "musics::stage2::i".
        std::string key = "musics::stage" + std::to_string(k);
        int32_t m = file->getCount(key + "::i", "music");
        for (int32_t j = 1; j <= m; ++j) q->list.push_back(file->getString(key + "::music" + std::to_string(j), 0));
        s.musicsQ.push_back(q);
    }
    int32_t levels = file->getCount("musics::specialLevels::i", "lvl");
    for (int32_t j = 1; j <= levels; ++j) {
        auto e = std::make_shared<TSpecLevelMusic>();
        std::string key = "musics::specialLevels::lvl" + std::to_string(j);
        e->lvl = file->getInt(key + "::level");
        e->stg = file->getInt(key + "::stage");
        e->music = file->getString(key + "::music", 0);
        s.specLevelsMusic.push_back(e);
    }
    return 0;
}

int setupExactMusicByNR(TGlobalSnd& s, int32_t nr) {
    if (nr < 1 || nr > int32_t(s.musics.size())) return 0;
    auto& m = s.musics[size_t(nr - 1)];
    m->snd = LoadSound(m->url, flagsOf(*m));
    return 0;
}

// Case matters here, unlike in getMusicData, and the loop runs on after a match so that records
// sharing an id are all loaded.
int setupExactMusic(TGlobalSnd& s, const std::string& name) {
    for (size_t i = 0; i < s.musics.size(); ++i)
        if (s.musics[i]->id == name) setupExactMusicByNR(s, int32_t(i + 1));
    return 0;
}

// Compares addresses, not ids: a copy of a record gets 0, and two records with the same id keep
// their own numbers.
int32_t trackNumber(const TGlobalSnd& s, const TMusicData& track) {
    for (size_t i = 0; i < s.musics.size(); ++i)
        if (s.musics[i].get() == &track) return int32_t(i + 1);
    return 0;
}

// The first match in table order wins, ignoring case. An unknown name gives nullptr, which
// playMyMusic accepts as nothing to do.
std::shared_ptr<TMusicData> getMusicData(const TGlobalSnd& s, const std::string& name) {
    for (const auto& m : s.musics)
        if (str::equalsNoCase(m->id, name)) return m;
    return nullptr;
}

int32_t mustPlayNewMusic(const TGlobalSnd& s) {
    return (!s.newMusicCHN || !ChannelPlaying(s.newMusicCHN)) ? 1 : 0;
}

int playMyMusic(TGlobalSnd& s, const std::string& name) {
    if (name.empty()) return 0;
    return playMyMusic(s, getMusicData(s, name));
}

int playMyMusic(TGlobalSnd& s, const std::shared_ptr<TMusicData>& track) {
    if (!track) return 0;
    // Loaded once and kept in the record. If loading fails, the function leaves before touching a
    // channel, so the current music plays on.
    if (!track->snd) track->snd = LoadSound(track->url, flagsOf(*track));
    if (!track->snd) return 0;
    if (mustPlayNewMusic(s) == 1) {
        s.newMusicCHN = CueSound(track->snd);
        s.newMusicData = track;
        s.newPer = 0;
        s.dNewPer = 1;
        s.dOldPer = 0;
        s.oldPer = 0;
        // newPer is 0 here: the volume has to be set between cueing and resuming, or the start
        // would be heard before the fade-in.
        SetChannelVolume(s.newMusicCHN, vol() * s.newPer);
        ResumeChannel(s.newMusicCHN);
        return 0;
    }
    // Only two channels are held: a track still fading out on the old one is stopped,
    // or nothing would ever stop it again.
    if (s.oldMusicCHN && s.oldMusicCHN != s.newMusicCHN) StopChannel(s.oldMusicCHN);
    s.oldMusicCHN = s.newMusicCHN;
    s.oldMusicData = s.newMusicData;
    // At a delta of 1 the old track falls from 1 to 0 in 20 steps of 0.05, while the new one
    // climbs from 0 to 1 in the same 20.
    s.oldPer = 1;
    s.newPer = 0;
    s.dOldPer = 0;
    s.dNewPer = 1;
    SetChannelVolume(s.oldMusicCHN, vol() * 1);
    s.newMusicCHN = CueSound(track->snd);
    SetChannelVolume(s.newMusicCHN, vol() * 0);
    s.newMusicData = track;
    ResumeChannel(s.newMusicCHN);
    return 0;
}

int playLevelMusic(TGlobalSnd& s) {
    if (profileManager.profile) return playExactMusic(s);
    return playRandomLevelMusic(s);
}

std::shared_ptr<TSpecLevelMusic> getSpecLevel(const TGlobalSnd& s) {
    const auto& p = profileManager.profile;
    if (!p) return nullptr;
    for (const auto& e : s.specLevelsMusic)
        if (e->lvl == p->numerLevelu && e->stg == p->numerStageu) return e;
    return nullptr;
}

// The first rule that matches is final. A bound track with an unknown name, or a stage queue that
// is empty, starts nothing and does not fall through to the random choice.
int playExactMusic(TGlobalSnd& s) {
    const auto& p = profileManager.profile;
    if (!p) return playRandomLevelMusic(s);
    if (auto spec = getSpecLevel(s)) return playMyMusic(s, spec->music);
    for (const auto& q : s.musicsQ)
        if (q->stageN == p->numerStageu) return playMusicFromStageQ(s, *q);
    return playRandomLevelMusic(s);
}

int playMusicFromStageQ(TGlobalSnd& s, const TStageQ& queue) {
    if (queue.list.empty()) return 0;
    int32_t r = rnd(1, int32_t(queue.list.size()));
    const std::string& pick = queue.list[size_t(r - 1)];
    // A repeat of the last track is swapped for the front of the queue: with A, B, C and B played
    // last, drawing 2 gives A. A queue of one track simply repeats it.
    std::string chosen = pick != s.lastMusic ? pick : queue.list.front();
    playMyMusic(s, chosen);
    s.lastMusic = chosen;
    return 0;
}

int playRandomLevelMusic(TGlobalSnd& s) {
    if (s.levelMusics.empty()) return 0;
    int32_t r = rnd(1, int32_t(s.levelMusics.size()));
    return playMyMusic(s, s.levelMusics[size_t(r - 1)]);
}

int setMusicVol(TGlobalSnd& s, float v) {
    // Written as a negated test so that NaN also ends up as 0, together with negative values and
    // those below 0.01.
    if (!(v >= 0.01f)) v = 0;
    if (s.musicVol == 0 && v > 0) {
        // options.musicVol carries the new value already: the fresh start fades in at it.
        playMyMusic(s, s.newMusicData);
    } else {
        if (s.oldMusicCHN) SetChannelVolume(s.oldMusicCHN, v * s.oldPer);
        if (s.newMusicCHN) SetChannelVolume(s.newMusicCHN, v * s.newPer);
    }
    if (v == 0) {
        if (s.oldMusicCHN && ChannelPlaying(s.oldMusicCHN)) StopChannel(s.oldMusicCHN);
        dropNew(s);
    }
    // Stored last, because the test above needs the previous volume to recognise a change from
    // silence to sound.
    s.musicVol = v;
    return 0;
}

// Only the targets change; the update does the fading. From full level the new channel takes 15
// frames at 0.07 a frame, and is then stopped and forgotten.
int musicGoDown(TGlobalSnd& s) {
    s.dNewPer = 0;
    s.dOldPer = 0;
    return 0;
}

// Reverses a fade-out still under way. Once that fade has finished the channel is gone, and
// raising the target brings no sound back.
int musicGoUp(TGlobalSnd& s) {
    s.dNewPer = 1;
    return 0;
}

int update(TGlobalSnd& s, float d) {
    if (s.newPer < s.dNewPer) {
        s.newPer += kFadeIn * d;
        snap(s.newPer, s.dNewPer);
        if (s.newPer > s.dNewPer) s.newPer = s.dNewPer;
    }
    if (s.newPer > s.dNewPer) {
        s.newPer -= kFadeOutNew * d;
        snap(s.newPer, s.dNewPer);
        // The test includes equality because snap may already have put the level on its target;
        // with a plain "less than" the finished channel would not be dropped.
        if (s.newPer <= s.dNewPer) {
            s.newPer = s.dNewPer;
            if (s.dNewPer == 0) dropNew(s);
        }
    }
    if (s.oldPer < s.dOldPer) {
        s.oldPer += kFadeIn * d;
        snap(s.oldPer, s.dOldPer);
        if (s.oldPer > s.dOldPer) s.oldPer = s.dOldPer;
    }
    if (s.oldPer > s.dOldPer) {
        s.oldPer -= kFadeOutOld * d;
        snap(s.oldPer, s.dOldPer);
        if (s.oldPer < s.dOldPer) s.oldPer = s.dOldPer;
    }
    if (s.oldMusicCHN && ChannelPlaying(s.oldMusicCHN)) {
        if (s.oldPer == 0) {
            StopChannel(s.oldMusicCHN);
            s.oldMusicCHN = nullptr;
        } else {
            SetChannelVolume(s.oldMusicCHN, vol() * s.oldPer);
        }
    }
    // Written every frame, also when no fade runs, so the channel follows options.musicVol.
    if (s.newMusicCHN && ChannelPlaying(s.newMusicCHN)) SetChannelVolume(s.newMusicCHN, vol() * s.newPer);
    return 0;
}

}  // namespace music
