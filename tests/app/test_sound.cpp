// Sound effects by name: the table from the data file, the volume and retrigger guards,
// coins, the click hook and the music channels around a pause.
#include "app/sound.h"

#include "app_fixture.h"
#include "platform/detail/audio_sound.h"

namespace {

// Drives the shared globalSnd object through its effect, coin, table and pause calls and checks
// the channels they leave behind. Records made by add go straight into globalSnd.sounds with a
// short tone in memory, so a lookup by name finds them without a data file. Timing rests on two
// separate clocks: the tests set now by hand for the guards between starts, while AdvanceAudio
// moves playback itself. Volume comes from options.soundVol, and anything reported to the player
// collects in notices.
class SoundTest : public AppTest {
protected:
    std::shared_ptr<TSndData> add(const std::string& id, bool loaded = true) {
        auto rec = std::make_shared<TSndData>();
        rec->id = id;
        // 2000 mono samples at 10000 per second make 200 ms of sound. With loaded false the record
        // stays in the table with an empty snd, as after a file that failed to load.
        if (loaded) rec->snd = audio_detail::MakeSound(std::vector<int16_t>(2000, 800), 1, 10000);
        globalSnd.sounds.push_back(rec);
        return rec;
    }
    // Channels started so far for the record (each start replaces the first slot).
    static int starts(const std::shared_ptr<TSndData>& rec, TChannel& seen) {
        // Returns at most 1 a call, since it only notices that slot 0 holds another channel than
        // seen. It must therefore run after each play: two plays before one call would count as
        // one.
        int n = 0;
        if (rec->chn[0] && rec->chn[0] != seen) {
            seen = rec->chn[0];
            n = 1;
        }
        return n;
    }
};

TEST_F(SoundTest, RetriggerGuardPerEffectWithTheTwoTileSoundsExempt) {
    const struct {
        const char* id;
        const char* asked;
        int gapMs;
        int wantStarts;
    } cases[] = {
        {"click", "click", 10, 1},
        {"click", "CLICK", 24, 1},
        {"click", "Click", 25, 2},
        {"tile_right", "TILE_right", 10, 2},
        {"tile_wrong", "tile_wrong", 0, 2},
        {"break_right", "break_right", 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asked) + " gap " + std::to_string(c.gapMs));
        resetGlobalSnd();
        auto rec = add(c.id);
        TChannel seen;
        // Far enough past a fresh record's lastTime of 0 for the first play to pass the guard; the
        // gap is then added to now for the second.
        now = 5000;
        globalSnd.playMySound(std::string(c.asked));
        int n = starts(rec, seen);
        now += c.gapMs;
        globalSnd.playMySound(std::string(c.asked));
        n += starts(rec, seen);
        EXPECT_EQ(n, c.wantStarts);
        // A refused play must not move lastTime, or steady requests would push the guard ahead of
        // themselves. With a gap of 24 it stays 5000; with 25 the second start sets it to 5025.
        EXPECT_EQ(rec->lastTime, c.wantStarts == 2 ? now : 5000);
    }
}

TEST_F(SoundTest, DifferentEffectsInOneFrameAllSoundAtTheSettingsVolume) {
    auto a = add("win"), b = add("lose");
    options.soundVol = 0.05f;
    globalSnd.playMySound(std::string("win"));
    globalSnd.playMySound(std::string("lose"));
    ASSERT_TRUE(a->chn[0] && b->chn[0]);
    EXPECT_TRUE(ChannelPlaying(a->chn[0]));
    EXPECT_FLOAT_EQ(ChannelVolume(a->chn[0]), 0.05f);
}

TEST_F(SoundTest, NothingStartsAtVolumeZeroForUnknownNamesOrAMissingSound) {
    auto rec = add("hint");
    auto silent = add("put", false);
    options.soundVol = 0;
    globalSnd.playMySound(std::string("hint"));
    EXPECT_FALSE(rec->chn[0]);
    // A play refused for volume zero leaves the guard's clock alone too, so the effect can sound
    // as soon as the volume is raised.
    EXPECT_EQ(rec->lastTime, 0);

    options.soundVol = 0.5f;
    globalSnd.playMySound(std::string(""));
    globalSnd.playMySound(std::string("no_such_sound"));
    globalSnd.playMySound(static_cast<TSndData*>(nullptr));
    globalSnd.playMySound(silent);  // its file failed to load: plays nothing, no crash
    EXPECT_FALSE(silent->chn[0]);
    EXPECT_TRUE(notices.empty());
}

TEST_F(SoundTest, ANameDefinedTwiceStartsTheFirst) {
    // The names differ in case alone and lookup ignores case, so both records match "Coin_1" and
    // the order of adding decides.
    auto first = add("coin_1"), second = add("COIN_1");
    globalSnd.playMySound(std::string("Coin_1"));
    EXPECT_TRUE(first->chn[0]);
    EXPECT_FALSE(second->chn[0]);
}

TEST_F(SoundTest, FinishedChannelsAreClearedByTheUpdate) {
    auto rec = add("begin");
    globalSnd.playMySound(std::string("begin"));  // 200 ms of sound
    ASSERT_TRUE(rec->chn[0]);
    AdvanceAudio(100);
    globalSnd.update();
    EXPECT_TRUE(rec->chn[0]);
    // 300 ms have now passed for a sound of 200 ms. The update after the first 100 ms had to keep
    // the channel, this one has to drop it.
    AdvanceAudio(200);
    globalSnd.update();
    EXPECT_FALSE(rec->chn[0]);
}

TEST_F(SoundTest, CoinsAtMostEveryHundredMillisecondsEvenWhenSilent) {
    for (int i = 1; i <= 4; ++i) add("coin_" + std::to_string(i));
    options.soundVol = 0;  // nothing sounds, the coin clock still moves
    // No coin time is -1, so the first frame is counted as a change.
    int letThrough = 0, last = -1;
    for (int frame = 0; frame < 30; ++frame) {
        // Whole-number division gives the frame times: frame 5 is at 83 ms and is refused, frame 6
        // at exactly 100 ms and is let through.
        now = 10000 + frame * 1000 / 60;
        globalSnd.playCoins();
        if (globalSnd.coinTime != last) {
            ++letThrough;
            last = globalSnd.coinTime;
        }
    }
    // 30 frames = 483 ms: let through at 0, 100, 200, 300, 400 ms (the first frame at or past).
    EXPECT_EQ(letThrough, 5);
}

TEST_F(SoundTest, TableIsReadInOrderAndMissingFilesAreToldInOneMessage) {
    bDir = (dir / "assets").string() + "/";
    // A folder under a sound's name exists on disk but can't be decoded, which makes it a
    // different failure from the absent none.ogg.
    std::filesystem::create_directories(dir / "assets" / "sfx" / "afolder.ogg");
    write("assets/data/globalSnd.dat",
          "globalSnd {\n\tsounds = 2\n\tsnd1 {\n\t\tid = \"click\"\n\t\turl = \"sfx/none.ogg\"\n\t}\n"
          "\tsnd2 {\n\t\tid = \"put\"\n\t\turl = \"sfx/afolder.ogg\"\n\t}\n}\n");
    globalSnd._setupSounds();
    // Records whose sound failed stay in the table, so positions still follow the data file.
    ASSERT_EQ(globalSnd.sounds.size(), 2u);
    EXPECT_EQ(globalSnd.sounds[0]->id, "click");
    EXPECT_EQ(globalSnd.sounds[1]->url, bDir + "sfx/afolder.ogg");
    // The loader's own words for the first, then one plain line for the lot.
    EXPECT_EQ(notices, (std::vector<std::string>{"NO SOUND FILE: " + bDir + "sfx/none.ogg  FileType = 0 !\n" +
                                                 "2 sound files (\"sfx/none.ogg\", \"sfx/afolder.ogg\") named in \"" +
                                                 bDir + "data/globalSnd.dat\" are missing or damaged, so those "
                                                 "sounds stay silent."}));
    globalSnd.click();  // its record has no sound: silent
    EXPECT_FALSE(globalSnd.sounds[0]->chn[0]);
}

TEST_F(SoundTest, MissingTableGivesNoEffects) {
    bDir = (dir / "nowhere").string() + "/";
    globalSnd._setupSounds();
    EXPECT_TRUE(globalSnd.sounds.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(SoundTest, PauseStopsOnlyTheMusicAndResumeRestartsIt) {
    auto effect = add("living");
    globalSnd.stopAllSounds();  // no music channels: nothing to do
    globalSnd.resumeAllSounds();
    // Five seconds of tone, and the audio clock isn't advanced here, so a channel that stops was
    // stopped by the call and didn't run out.
    TSound tune = audio_detail::MakeSound(std::vector<int16_t>(50000, 500), 1, 10000);
    globalSnd.newMusicCHN = PlaySound(tune);
    globalSnd.oldMusicCHN = PlaySound(tune);
    globalSnd.playMySound(std::string("living"));
    // Both music channels must stay held in globalSnd while stopped, because resumeAllSounds
    // restarts those same two.
    globalSnd.stopAllSounds();
    EXPECT_FALSE(ChannelPlaying(globalSnd.newMusicCHN));
    EXPECT_FALSE(ChannelPlaying(globalSnd.oldMusicCHN));
    EXPECT_TRUE(ChannelPlaying(effect->chn[0]));
    globalSnd.resumeAllSounds();
    EXPECT_TRUE(ChannelPlaying(globalSnd.newMusicCHN));
    EXPECT_TRUE(ChannelPlaying(globalSnd.oldMusicCHN));
}

}  // namespace
