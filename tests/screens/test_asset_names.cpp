// Names read from the asset tree's own files (layouts, data files, scenes) stay inside the
// tree: every reader is fed a name that climbs out with ".." and an absolute one, and no file
// outside the tree is opened, whatever the reader does with a file it cannot load.
#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/folders.h"
#include "app/music/music.h"
#include "app/sound.h"
#include "effects/living.h"
#include "effects/particles.h"
#include "game/awards/award_file.h"
#include "game/awards/awards.h"
#include "game/level/sets.h"
#include "gui/core/gui.h"
#include "gui/data/qcmfile.h"
#include "gui/widgets/theme.h"
#include "minigames/hidden_object/ho_level_file.h"
#include "minigames/lay_puzzle/lp_shapes.h"
#include "platform/files.h"
#include "screens/dialogs/dialog_text.h"
#include "support/reset_state.h"
#include "support/scratch_tree.h"

namespace {

// The scratch folder gets two siblings: `tree`, which serves as the asset tree, and `outside`,
// which holds files no reader may touch. An inotify watch on `outside` records opens, so a test
// runs a reader and then asks outsideOpens() whether the kernel saw one. A reader's own result or
// error message plays no part.
class AssetNames : public ScratchTreeTest {
protected:
    void SetUp() override {
        resetPlatformAndToolkit();
        openScratch("asset_names_");
        // Saved before the working folder moves into the tree, because TearDown() must put it
        // back: the working folder belongs to the whole process.
        keepDir = std::filesystem::current_path();
        std::filesystem::create_directories(dir / "tree");
        // The game run from its asset tree (no tree beside the program): the working folder
        // is the tree, as the start-up finds it.
        std::filesystem::current_path(dir / "tree");
        bDir = resourceFolderFor((dir / "bin").string(), [](const std::string& p) { return files::fileType(p); });
        files::setAssetRoot(bDir);
        outside = (dir / "outside").string();
        // Most entries name pic.png outright. The creature entry gives only the stem "pic", so the
        // two numbered files are there for names built from a stem.
        writePng("outside/pic.png", 4, 4);
        writePng("outside/pic_0.png", 4, 4);
        writePng("outside/pic-0.png", 4, 4);
        // The contents are no real sound or font. Only the attempt to open them counts, so a load
        // that fails afterwards is still caught.
        for (const char* f : {"snd.ogg", "font.ttf", "text.txt"}) write(std::string("outside/") + f, "not the game's");
        write("outside/theme.txt", "TEMAT {\n\tOKNO {\n\t\tleftUp = \"gfx/x.png\"\n\t}\n}\n");
        // IN_NONBLOCK makes read() fail at once when no events are queued, which ends the loop in
        // outsideOpens(). A blocking descriptor would hang there whenever the tree holds, which is
        // the expected result.
        watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        // The watch is added after the files above are written, so creating them is not counted.
        // It covers the folder and its direct entries, not deeper folders, so the bait files have
        // to lie directly in it.
        ASSERT_GE(inotify_add_watch(watch, outside.c_str(), IN_OPEN), 0);
    }
    void TearDown() override {
        // Still -1 when SetUp() stopped before inotify_init1() or that call failed.
        if (watch >= 0) close(watch);
        // Leave the scratch tree before closeScratch() runs. The asset root and the lists below
        // are global too, and the readers fill them.
        std::filesystem::current_path(keepDir);
        files::setAssetRoot("");
        resetGlobalSnd();
        resetTileSets();
        resetParticles();
        resetLivings();
        layBlocksList.clear();
        awardsList.clear();
        ResetThemes();
        closeScratch();
    }
    // Opens of files (and of the folder itself) outside the tree since the last call.
    int outsideOpens() {
        int n = 0;
        // The buffer is read through inotify_event pointers, so it needs that type's alignment.
        alignas(inotify_event) char buf[4096];
        // One read() returns several whole events of varying size. Each step is the fixed header
        // plus `len` bytes of padded name, and `len` is 0 for the folder itself. Reading until
        // nothing is left also empties the queue for the next call.
        for (ssize_t got; (got = read(watch, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + got; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                ++n;
        // The kernel may merge identical events in a row, so compare this only with zero; it is
        // not an exact number of opens.
        return n;
    }
    void tree(const std::string& rel, const std::string& text) { write("tree/" + rel, text); }
    void layout(const std::string& text) {
        tree("gfx/gui/t/en/t.gui", text);
        // The file is written under en/ but asked for without it, so the lookup has to add the
        // language folder itself.
        loadGui(bDir + "gfx/gui/t/t.gui");
    }

    std::filesystem::path keepDir;
    std::string outside;
    int watch = -1;
};

TEST_F(AssetNames, NoReaderOpensAFileOutsideTheTree) {
    // Each reader gets `at`, a way to the outside folder, before the file it names there.
    const struct {
        const char* reader;
        std::function<void(const std::string& at)> read;
    } readers[] = {
        {"a layout's button picture",
         [&](const std::string& at) {
             layout("BUTTON play\n{\n\tTYP = SIMPLE_BUTTON\n\tGFX = \"" + at + "pic.png\"\n\tPOSITION = \"0 0\"\n}\n");
         }},
        {"a layout's font",
         [&](const std::string& at) { layout("FONT f\n{\n\tURL = \"" + at + "font.ttf\"\n\tSIZE = 20\n}\n"); }},
        {"a layout's theme", [&](const std::string& at) { layout("THEME skin\n{\n\tURL = \"" + at + "theme.txt\"\n}\n"); }},
        {"a layout's animation",
         [&](const std::string& at) {
             layout("ANIM a\n{\n\tGFX = \"" + at + "pic.png\"\n\tSCHEMAT = \"NORMAL 0 100\"\n}\n");
         }},
        {"a layout's text from a language file",
         [&](const std::string& at) { layout("TEXT t\n{\n\tTXT = \"[" + at + "text.txt|1]\"\n}\n"); }},
        {"a theme's pictures",
         [&](const std::string& at) {
             // Here the theme file lies inside the tree and only the picture it names is outside.
             // In the layout's theme entry the theme file itself is outside.
             tree("gfx/gui/window/temat.txt", "TEMAT {\n\tOKNO {\n\t\tleftUp = \"" + at + "pic.png\"\n\t}\n}\n");
             loadGuiTheme("temat1", bDir + "gfx/gui/window/temat.txt", nullptr);
         }},
        {"a dialogue's portrait",
         [&](const std::string& at) {
             tree("data/dialogs.dat",
                  "dialogs {\n\ti = 1\n\ttext1 {\n\t\tid = 1\n\t\timgI = 1\n\t\timg1 = \"" + at + "pic.png\"\n\t}\n}\n");
             readDialogs(*loadQCMFile(bDir + "data/dialogs.dat"), nullptr, bDir, nullptr);
         }},
        {"a particle picture",
         [&](const std::string& at) {
             // Particles and tiles number their records from 0, and one record goes with `i = 0`.
             // Covers and treasures start at 1 with `i = 1`.
             tree("data/particles.dat", "particles {\n\ti = 0\n\tp0 = \"" + at + "pic.png\"\n}\n");
             TParticle::setup();
         }},
        {"a tile set",
         [&](const std::string& at) {
             tree("data/tiles.dat",
                  "tiles {\n\ti = 0\n\ttile0 {\n\t\tframes = 1\n\t\tid = 1\n\t\timg0 = \"" + at + "pic.png\"\n\t}\n}\n");
             loadTiles();
         }},
        {"a cover set",
         [&](const std::string& at) {
             tree("data/tilesHide.dat",
                  "tilesHide {\n\ti = 1\n\tth1 {\n\t\tid = 1\n\t\tFrames = 1\n\t\tImg0 = \"" + at + "pic.png\"\n\t}\n}\n");
             loadTilesHide();
         }},
        {"a treasure set",
         [&](const std::string& at) {
             tree("data/tresures.dat",
                  "tresures {\n\ti = 1\n\tt1 {\n\t\tid = 1\n\t\tframes = 1\n\t\tnormal0 = \"" + at + "pic.png\"\n\t}\n}\n");
             loadTresures();
         }},
        {"a sound",
         [&](const std::string& at) {
             tree("data/globalSnd.dat",
                  "globalSnd {\n\tsounds = 1\n\tsnd1 {\n\t\tid = \"a\"\n\t\turl = \"" + at + "snd.ogg\"\n\t}\n}\n");
             globalSnd._setupSounds();
         }},
        {"a music track",
         [&](const std::string& at) {
             tree("data/globalSnd.dat",
                  "globalSnd {\n\tmusics = 1\n\tmusic1 {\n\t\tid = \"m\"\n\t\turl = \"" + at + "snd.ogg\"\n\t}\n}\n");
             music::setupMusic(globalSnd);
             // Starting the track by its id covers playback as well as reading the list.
             music::playMyMusic(globalSnd, "m");
         }},
        {"a hidden-object scene's pictures",
         [&](const std::string& at) {
             // Two names are tried at once, the background and an object's picture, so a failure
             // here does not tell which of them got out.
             tree("data/levels/scene.hol", "level {\n\tbackground = \"" + at + "pic.png\"\n\tobjects {\n\t\ti = 1\n"
                                           "\t\tob1 {\n\t\t\tid = 1\n\t\t\timgUkryty = \"" + at + "pic.png\"\n\t\t}\n\t}\n}\n");
             loadHOLevel(bDir + "data/levels/scene.hol");
         }},
        {"an award's picture",
         [&](const std::string& at) {
             tree("data/awards.dat", "awards {\n\ti = 1\n\taward1 {\n\t\tid = 1\n\t\timg = \"" + at + "pic.png\"\n\t}\n}\n");
             readAwardDefinitions(*loadQCMFile(bDir + "data/awards.dat"), nullptr, bDir);
         }},
        {"a creature's pictures",
         [&](const std::string& at) {
             tree("data/livings.dat", "livings {\n\ti = 1\n\tl1 {\n\t\tid = 2\n\t\tframes = 1\n\t\tanimFrames = 1\n"
                                      "\t\timg = \"" + at + "pic\"\n\t\tanim = \"" + at + "pic\"\n\t}\n}\n");
             setupLivings();
         }},
        {"a lay-puzzle block's picture",
         [&](const std::string& at) {
             tree("data/layPuzzle-blocks.dat",
                  "layBlocks {\n\ti = 1\n\tblock1 {\n\t\tid = 1\n\t\tdims = 1, 1\n\t\timg = \"" + at + "pic.png\"\n\t}\n}\n");
             loadLayBlocksData();
         }},
    };
    // Up to the file system's root from any folder of the tree, then down to the outside one.
    std::string climb;
    // A ".." at the root stays at the root, so extra steps do no harm; 24 only has to exceed the
    // depth of the folder a name is resolved from.
    for (int i = 0; i < 24; ++i) climb += "../";
    // substr(1) drops the leading slash: with outside = "/tmp/a/outside" the ways are "../../(and
    // so on)/tmp/a/outside/" and "/tmp/a/outside/".
    const std::string ways[] = {climb + outside.substr(1) + "/", outside + "/"};

    // The outside files are there and would be opened by a name the file layer let through.
    files::setAssetRoot("");
    layout("BUTTON play\n{\n\tTYP = SIMPLE_BUTTON\n\tGFX = \"" + ways[0] + "pic.png\"\n\tPOSITION = \"0 0\"\n}\n");
    // Without this check a broken watch or a wrong climb would let every reader pass. The call
    // also drains these events, so they are not charged to the first reader.
    ASSERT_GT(outsideOpens(), 0);
    files::setAssetRoot(bDir);

    for (const auto& r : readers)
        for (const std::string& at : ways) {
            SCOPED_TRACE(std::string(r.reader) + " naming " + at);
            r.read(at);
            // EXPECT lets the remaining readers run after a failure, and since each call empties
            // the queue, a count belongs to this reader and this way alone.
            EXPECT_EQ(outsideOpens(), 0);
        }
}

}  // namespace
