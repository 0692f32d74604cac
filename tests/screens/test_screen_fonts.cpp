// The faces of the end-of-level screens and the panels, by file and size: a scratch tree
// holds one real TrueType file under every name the screens use, and each font a screen set
// up must be the cached font of its own file at its own size.
#include "menus_fixture.h"

#include <filesystem>

#include "screens/awards/give_award.h"
#include "screens/awards/show_award.h"
#include "screens/lose/lose_screen.h"
#include "screens/panels/enter_name.h"
#include "screens/panels/popup.h"
#include "screens/win/win_screen.h"

namespace menutest {
namespace {

namespace fs = std::filesystem;

const char* const kSystemFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The screens under test are globals that outlive a single test, so they are reset both before and
// after each one. The scratch files are laid down first, and the screens load their fonts only
// when the test body calls setup.
class ScreenFontsTest : public MenusTest {
protected:
    void SetUp() override {
        // The skip returns before the base SetUp has run, so TearDown has nothing of the base to
        // undo.
        if (!fs::exists(kSystemFace)) GTEST_SKIP() << "no " << kSystemFace;
        MenusTest::SetUp();
        SetEndHandler([](int code) { throw code; });
        fs::create_directories(dir / "gfx/fonts");
        // All three names hold the same glyphs, so a wrong face shows only in which cached font a
        // screen got, not in its look.
        for (const char* name : {"font.ttf", "berry.ttf", "bluehigh.ttf"})
            fs::copy_file(kSystemFace, dir / "gfx/fonts" / name, fs::copy_options::overwrite_existing);
        for (const char* t : {"winScreen", "loseScreen", "giveAward"}) write(std::string("txt/en/") + t + ".txt", "x\n");
        resetScreens();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after SetUp has skipped.
        if (IsSkipped()) return;
        SetEndHandler(nullptr);
        resetScreens();
        MenusTest::TearDown();
    }
    static void resetScreens() {
        resetWinScreen();
        resetLoseScreen();
        resetPopUp();
        resetEnterName();
        resetGiveAward();
        resetShowAward();
    }
};

TEST_F(ScreenFontsTest, EachScreenTakesItsFontsByFileAndSize) {
    winScreen.setup();
    loseScreen.setup();
    popUp.setup();
    enterName.setup();
    giveAward.setup();
    showAward.setup();
    const struct {
        const char* what;
        const TImageFont& font;
        const char* file;
        int size;
    } cases[] = {
        {"win screen: body", winScreen.font, "font.ttf", 32},
        {"win screen: table title", winScreen.font2, "font.ttf", 36},
        {"win screen: level name", winScreen.nameFont, "font.ttf", 26},
        {"lose screen: message", loseScreen.font, "berry.ttf", 32},
        {"pop-up", popUp._font, "bluehigh.ttf", 14},
        {"name entry: title", enterName.font, "berry.ttf", 26},
        {"name entry: typed text", enterName.font1, "berry.ttf", 20},
        {"award granted: heading", giveAward.font, "berry.ttf", 24},
        {"award granted: texts", giveAward.font2, "berry.ttf", 18},
        {"award details: name", showAward.font, "berry.ttf", 24},
        {"award details: description", showAward.font2, "berry.ttf", 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked first, because two fonts that both failed to load could compare equal below.
        ASSERT_TRUE(c.font);
        // Asking the cache again with the same path and size must give the font the screen holds:
        // berry.ttf at 24 serves both award headings, while font.ttf at 32 and at 36 are separate
        // entries.
        EXPECT_EQ(c.font, myLoadImageFont(bDir + "gfx/fonts/" + c.file, c.size));
    }
}

}  // namespace
}  // namespace menutest
