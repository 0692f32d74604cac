// Themes: pieces, anchors and colours from a theme file; lookups by name.
#include <gtest/gtest.h>

#include <string>

#include "support/boxes.h"
#include "fixtures/widget_env.h"
#include "gui/data/qcmfile.h"
#include "gui/widgets/theme.h"

namespace {

using widgettest::WidgetEnv;

// Loads themes from a file and images written afresh for each test, then checks which image lands
// in which slot, where it is anchored and which theme a name finds. Loading fills the window, bar
// and rectangle pieces and the colours, makes the theme the current one and adds it to the global
// list, and to a layout's own list when one is given. Slider pieces need a separate loadSuwakGFX
// call with the parsed file. The images must exist before loading, as a missing one leaves its
// slot empty.
const char* const kThemeFile =
    "temat {\n"
    "\tokno {\n"
    "\t\tleftUp = \"theme/lu.png\"\n"
    "\t\tUp = \"theme/u.png\"\n"
    "\t\trightUp = \"theme/ru.png\"\n"
    "\t\tright = \"theme/r.png\"\n"
    "\t\trightdown = \"theme/rd.png\"\n"
    "\t\tdown = \"theme/d.png\"\n"
    "\t\tleftdown = \"theme/ld.png\"\n"
    "\t\tleft = \"theme/l.png\"\n"
    "\t\tsrodek = \"theme/m.png\"\n"
    "\t}\n"
    "\tbelka {\n"
    "\t\tlewo = \"theme/bl.png\"\n"
    "\t\tsrodek = \"theme/bm.png\"\n"
    "\t\tprawo = \"theme/br.png\"\n"
    "\t\ttextRGB = 255, 128, 0\n"
    "\t\toutLineRGB = 127.9, 1, 2\n"
    "\t\tbackRGB = 10, 20, 30\n"
    "\t\tLU = \"theme/lu.png\"\n"
    "\t\tMiddle = \"theme/m.png\"\n"
    "\t}\n"
    "\tsuwak {\n"
    "\t\tprzyciskGora = \"theme/up.png\"\n"
    "\t\tprzyciskDol = \"theme/missing.png\"\n"
    "\t\tpasekGora = \"theme/t.png\"\n"
    "\t\tpasekDol = \"theme/t.png\"\n"
    "\t}\n"
    "}\n";

class Themes : public WidgetEnv {
protected:
    void SetUp() override {
        WidgetEnv::SetUp();
        writeFile("theme/temat.txt", kThemeFile);
        // Each piece a size of its own so that anchors can be told apart.
        const std::pair<const char*, std::pair<int, int>> pieces[] = {
            {"lu", {10, 11}}, {"u", {12, 13}}, {"ru", {14, 15}}, {"r", {16, 17}},
            {"rd", {18, 19}}, {"d", {20, 21}}, {"ld", {22, 23}}, {"l", {24, 25}},
            {"m", {26, 27}},  {"bl", {5, 30}}, {"bm", {6, 31}},  {"br", {7, 30}},
            {"up", {50, 20}}, {"t", {9, 7}},
        };
        // No image is written for theme/missing.png; the slider test relies on its absence.
        for (const auto& [n, size] : pieces)
            writeImage(std::string("theme/") + n + ".png", size.first, size.second);
    }
    static std::pair<float, float> handle(const TImage& img) {
        // Starts at -1, so an anchor that was not filled in cannot pass for the corner {0, 0}.
        float x = -1, y = -1;
        GetImageHandle(img, x, y);
        return {x, y};
    }
};

TEST_F(Themes, WindowPiecesAndTheirAnchors) {
    auto t = loadGuiTheme("temat1", bDir + "theme/temat.txt", nullptr);
    using P = std::pair<float, float>;
    // Right-hand pieces are anchored at their own width and bottom ones at their own height: the
    // 18 by 19 corner in slot 4 has {18, 19}, the bottom edge {0, 21}.
    const P anchors[9] = {{0, 0},  {0, 0},  {14, 0}, {16, 0}, {18, 19},
                          {0, 21}, {0, 23}, {0, 0},  {0, 0}};
    for (size_t i = 0; i < 9; ++i) {
        ASSERT_NE(t->oknoImg[i], nullptr) << i;
        // Widths grow by 2 in slot order, clockwise from the top left with the middle last, so a
        // swapped pair shows up: slot 4 must be 10 + 2 * 4 = 18 wide.
        EXPECT_EQ(ImageWidth(t->oknoImg[i]), int(10 + 2 * i)) << i;
        EXPECT_EQ(handle(t->oknoImg[i]), anchors[i]) << i;
    }
}

TEST_F(Themes, BarPiecesColoursAndHeight) {
    auto t = loadGuiTheme("temat1", bDir + "theme/temat.txt", nullptr);
    EXPECT_EQ(t->id, "TEMAT1");
    EXPECT_EQ(ImageWidth(t->bar[0]), 5);
    // The middle piece is 31 high and the two ends 30, so the height cannot come from an end.
    EXPECT_EQ(t->barHeight, 31);
    // Unlike the window's right side, the bar's right end keeps its anchor at the top left.
    EXPECT_EQ(handle(t->bar[2]), (std::pair<float, float>{0, 0}));
    EXPECT_EQ(t->textRGB->r, 255);
    EXPECT_EQ(t->textRGB->g, 128);
    EXPECT_EQ(t->textRGB->b, 0);
    EXPECT_EQ(t->outLineRGB->r, 127);  // truncated
    EXPECT_EQ(t->backRGB->b, 30);
    EXPECT_NE(t->rect[0], nullptr);
    EXPECT_EQ(t->rect[1], nullptr);  // no entry: empty slot
    EXPECT_NE(t->rect[8], nullptr);
    // The slider is not part of loading.
    EXPECT_EQ(t->_suwakImg[0], nullptr);
    EXPECT_EQ(t->suwak[0], nullptr);
}

TEST_F(Themes, SliderPiecesOnRequest) {
    auto t = loadGuiTheme("temat1", bDir + "theme/temat.txt", nullptr);
    auto file = loadQCMFile(bDir + "theme/temat.txt");
    // Takes the parsed file, which is why the same file is read a second time here.
    t->loadSuwakGFX(*file);
    ASSERT_NE(t->_suwakImg[0], nullptr);
    // The strip is cut into four frames and the division drops the remainder: 50 / 4 = 12, with 2
    // pixels left over.
    EXPECT_EQ(ImageWidth(t->_suwakImg[0]), 12);  // 50 / 4
    EXPECT_EQ(ImageHeight(t->_suwakImg[0]), 20);
    EXPECT_EQ(ImageFrames(t->_suwakImg[0]), 4);
    // Anchored at the centre of one frame, 12 / 2 and 20 / 2, not of the whole strip.
    EXPECT_EQ(handle(t->_suwakImg[0]), (std::pair<float, float>{6, 10}));
    EXPECT_EQ(t->_suwakImg[1], nullptr);  // missing strip: slot stays empty
    EXPECT_EQ(t->suwakUrl[1], "theme/missing.png");
    EXPECT_EQ(handle(t->suwak[0]), (std::pair<float, float>{4, 0}));  // top centre, 9 / 2
    EXPECT_EQ(handle(t->suwak[2]), (std::pair<float, float>{4, 7}));  // bottom centre
    // Slot 1 lies between the top and bottom track pieces and has no entry in the file.
    EXPECT_EQ(t->suwak[1], nullptr);
}

TEST_F(Themes, MissingFileGivesAnEmptyCurrentTheme) {
    auto t = loadGuiTheme("gone", bDir + "theme/nothing.txt", nullptr);
    // A file that can't be read still gives a theme, with black colours and no pieces, which
    // becomes current and can be found by name.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TTheme::_theme, t);
    EXPECT_EQ(t->oknoImg[0], nullptr);
    EXPECT_EQ(t->barHeight, 0);
    EXPECT_EQ(t->textRGB->r + t->textRGB->g + t->textRGB->b, 0);
    EXPECT_EQ(getTheme("GONE", nullptr), t);
}

TEST_F(Themes, LookupOrder) {
    auto first = loadGuiTheme("skin", bDir + "theme/temat.txt", nullptr);
    // Ids are stored in upper case, so this load has the same id as the first. It becomes the
    // current theme but does not replace the first in lookups.
    auto second = loadGuiTheme("Skin", bDir + "theme/temat.txt", nullptr);
    EXPECT_EQ(TTheme::_theme, second);
    EXPECT_EQ(getTheme("SKIN", nullptr), first);  // the earliest wins

    auto gui = createGui();
    EXPECT_EQ(getTheme("skin", gui.get()), first);  // through the global list
    auto own = loadGuiTheme("skin", bDir + "theme/temat.txt", gui.get());
    EXPECT_EQ(getTheme("skin", gui.get()), own);  // the layout's own first
    EXPECT_EQ(getTheme("other", gui.get()), nullptr);
    // The theme loaded for the layout is in the global list too, next to the two loaded without
    // one.
    EXPECT_EQ(QGM_ThemesList.size(), 3u);
    EXPECT_EQ(gui->_themes.size(), 1u);
}

TEST_F(Themes, ThemeBlock) {
    auto gui = layout(
        "THEME one { url = theme/temat.txt URL = theme/nothing.txt }\n"
        "THEME none { FILE = x }\n");
    ASSERT_EQ(gui->_themes.size(), 1u);
    EXPECT_EQ(gui->_themes[0]->id, "ONE");
    EXPECT_EQ(gui->_themes[0]->barHeight, 31);  // the first URL only
    EXPECT_TRUE(gui->_listaObiektow.empty());
    // The second block has no URL, so it leaves a message and adds no theme.
    EXPECT_EQ(quotedParts(messages), std::vector<std::string>{" >> BLAD! << : No path for theme file!"});

    // Reading the layout again appends; lookups keep the first.
    auto first = getTheme("one", gui.get());
    gui->reload();
    EXPECT_EQ(gui->_themes.size(), 2u);
    EXPECT_EQ(getTheme("one", gui.get()), first);
    // The reloaded copy is now the current theme, although a lookup by name still gives the older
    // one.
    EXPECT_EQ(TTheme::_theme, gui->_themes[1]);
}

}  // namespace
