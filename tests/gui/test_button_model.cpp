// BUTTON blocks and the button's animation scheme and box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/boxes.h"
#include "fixtures/widget_env.h"
#include "gui/widgets/button.h"

namespace {

using widgettest::WidgetEnv;
using widgettest::kCharW;
using widgettest::kLineH;

// Parses BUTTON blocks from layout text and checks the resulting fields, then feeds animation
// schemes straight into a button. The block tests go through one(), which supplies a font and
// reads the finished button back by name; the scheme tests need no image or layout, because
// interpretujSchemat fills the tables on its own. Messages are part of the result in both halves:
// accepted input must leave none, and rejected input is matched word for word.
class ButtonBlock : public WidgetEnv {
protected:
    void SetUp() override {
        WidgetEnv::SetUp();
        writeImage("gfx/b.png", 40, 20);
        writeImage("gfx/en/flag.png", 30, 10);
        // This folder is really named #LANG#. It lets a test tell a path taken as written from one
        // in which the language was put in.
        writeImage("gfx/#LANG#/extra.png", 8, 8);
        writeImage("gfx/strip.png", 100, 40);
        writeFile("txt/en/labels.txt", "first\nsecond line\n");
    }
    std::shared_ptr<TButton> one(const std::string& body) {
        auto gui = layout("FONT f { URL = fonts/main.ttf }\nBUTTON b { " + body + " }\n");
        // The layout ends with this function; the shared pointer keeps the button alive. It is
        // null when no button was made from the block.
        return gui->getItemAs<TButton>("b");
    }
};

// One declaration body and what must hold for the button built from it; name appears in the trace
// when a check fails.
struct KeyCase {
    const char* name;
    std::string body;
    std::function<void(const TButton&)> check;
};

TEST_F(ButtonBlock, KeysOfTheDeclaration) {
    // Each body sets only the keys its row is about, so everything else is at its default. The
    // rows are independent, as every one is parsed into a new layout.
    const KeyCase cases[] = {
        {"defaults: simple button at 0 0", "GFX = gfx/b.png",
         [](const TButton& b) {
             EXPECT_EQ(b._typ, BT_SIMPLE);
             EXPECT_EQ(b._class, QGM_button);
             EXPECT_EQ(b.dim->x, 0);
             EXPECT_EQ(b._v, 1);
             EXPECT_EQ(b._a, 1);
         }},
        {"caption white with a white outline by default", "TYP = TEXT_BUTTON TXT = Hi",
         [](const TButton& b) {
             ASSERT_NE(b.rgb, nullptr);
             ASSERT_NE(b.outLine, nullptr);
             EXPECT_EQ(b.rgb->r + b.rgb->g + b.rgb->b, 765);
             // Without an OUTLINE key the block still gets a white outline; it takes NONE to have
             // none. The text factories differ: there a null outline stays null.
             EXPECT_EQ(b.outLine->r + b.outLine->g + b.outLine->b, 765);
         }},
        {"OUTLINE NONE removes it", "TYP = TEXT_BUTTON TXT = Hi OUTLINE = NONE",
         [](const TButton& b) { EXPECT_EQ(b.outLine, nullptr); }},
        {"OUTLINE colour", "TYP = TEXT_BUTTON TXT = Hi OUTLINE = \"1 2 3\"",
         [](const TButton& b) {
             ASSERT_NE(b.outLine, nullptr);
             EXPECT_EQ(b.outLine->g, 2);
         }},
        {"RGB -1 means no caption colour",
         "TYP = TEXT_SPEC_BUTTON2 GFX = gfx/b.png TXT = Hi RGB = \"-1 0 0\"",
         [](const TButton& b) { EXPECT_EQ(b.rgb, nullptr); }},
        {"a caption-only button without colour is white", "TYP = TEXT_BUTTON TXT = Hi RGB = \"-1 0 0\"",
         [](const TButton& b) {
             // The same RGB = "-1 0 0" leaves rgb null on a TEXT_SPEC_BUTTON2. A text button
             // replaces the null with white, so it cannot be made without a fill this way.
             ASSERT_NE(b.rgb, nullptr);
             EXPECT_EQ(b.rgb->r, 255);
         }},
        {"RGB red", "TYP = TEXT_BUTTON TXT = Hi RGB = \"255 0 0\"",
         [](const TButton& b) {
             ASSERT_NE(b.rgb, nullptr);
             EXPECT_EQ(b.rgb->r, 255);
             EXPECT_EQ(b.rgb->g, 0);
         }},
        {"VISIBLE true", "GFX = gfx/b.png VISIBLE = true ACTIVE = True",
         [](const TButton& b) {
             // Both spellings, true and True, switch the flag on.
             EXPECT_EQ(b._v, 1);
             EXPECT_EQ(b._a, 1);
         }},
        {"VISIBLE 1 is off", "GFX = gfx/b.png VISIBLE = 1 ACTIVE = yes",
         [](const TButton& b) {
             // Anything that is not the word true counts as off, even a 1 or yes, while a missing
             // key means on.
             EXPECT_EQ(b._v, 0);
             EXPECT_EQ(b._a, 0);
         }},
        {"DIR h is stacked", "TYP = ANIM_BUTTON GFX = gfx/strip.png SCHEMAT = \"NORMAL 1 2\" DIR = h",
         [](const TButton& b) { EXPECT_EQ(b._dir, 1); }},
        {"DIR H is side by side", "TYP = ANIM_BUTTON GFX = gfx/strip.png SCHEMAT = \"NORMAL 1 2\" DIR = H",
         [](const TButton& b) { EXPECT_EQ(b._dir, 0); }},
        {"no DIR is side by side", "TYP = ANIM_BUTTON GFX = gfx/strip.png SCHEMAT = \"NORMAL 1 2\"",
         [](const TButton& b) {
             EXPECT_EQ(b._dir, 0);
             // Side by side, the strip's 100 columns are shared by two frames, 50 each. Only a
             // small h stacks the cells; a capital H is treated like a missing key.
             EXPECT_EQ(ImageWidth(b._image), 50);
         }},
        {"POSITION with a doubled blank", "GFX = gfx/b.png POSITION = \"10  20\"",
         [](const TButton& b) {
             // The value is split at each single blank, so the second blank produces an empty
             // part. That part becomes y = 0, and the 20 is not used.
             EXPECT_EQ(b.dim->x, 10);
             EXPECT_EQ(b.dim->y, 0);
             EXPECT_EQ(b._pomRememberX, 10);
         }},
        {"GFX #LANG# replaced", "GFX = gfx/#LANG#/flag.png",
         [](const TButton& b) { EXPECT_EQ(ImageWidth(b._image), 30); }},
        {"ADDGFX keeps #LANG#",
         "TYP = TEXT_SPEC_BUTTON7 GFX = gfx/b.png ADDGFX = gfx/#LANG#/extra.png TXT = x FONT = f",
         [](const TButton& b) {
             EXPECT_EQ(b._typ, BT_TEXT_SPEC7);
             // 8 is the width of the image in the folder literally called #LANG#, so ADDGFX is
             // used as written, whereas GFX replaces the marker.
             EXPECT_EQ(ImageWidth(b._addImg), 8);
         }},
        {"TEXT_SPEC_BUTTON6 is a text button with code 12",
         "TYP = TEXT_SPEC_BUTTON6 TXT = Hi FONT = f SHADOW = 1",
         [](const TButton& b) {
             EXPECT_EQ(b._typ, BT_TEXT_SPEC6);
             EXPECT_EQ(b.shadowed, 1);
             // SHADOW from a block only sets the switch. The opacity field stays 0, and the
             // drawing code has to supply its own value.
             EXPECT_EQ(b._shadowA, 0);
         }},
        {"TEXT_SPEC_BUTTON5 takes OVERAD, ADDDIM",
         "TYP = TEXT_SPEC_BUTTON5 GFX = gfx/b.png TXT = x FONT = f OVERAD = \"3 4\" ADDDIM = \"5 6\"",
         [](const TButton& b) {
             EXPECT_EQ(b._adOverX, 3);
             EXPECT_EQ(b._adOverY, 4);
             EXPECT_EQ(b.dimAdX, 5);
             EXPECT_EQ(b.dimAdY, 6);
         }},
        {"caption from a language text", "TYP = TEXT_BUTTON TXT = [txt/#LANG#/labels.txt|2] FONT = f",
         [](const TButton& b) { EXPECT_EQ(b._txt, "second line"); }},
        {"a lone bracket stays", "TYP = TEXT_BUTTON TXT = [ FONT = f",
         [](const TButton& b) { EXPECT_EQ(b._txt, "["); }},
        {"later entry wins", "GFX = gfx/none.png GFX = gfx/b.png",
         [](const TButton& b) { EXPECT_EQ(ImageWidth(b._image), 40); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so a message is blamed on the declaration that caused it.
        messages.clear();
        auto b = one(c.body);
        ASSERT_NE(b, nullptr);
        c.check(*b);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

TEST_F(ButtonBlock, TypeWordIsExact) {
    auto gui = layout("BUTTON b { TYP = text_button TXT = Hi }\n");
    // An unknown word does not fall back to a simple button: no object is created, and the one
    // message names the word as it was written.
    EXPECT_TRUE(gui->_listaObiektow.empty());
    EXPECT_EQ(quotedParts(messages),
              std::vector<std::string>{" >> BLAD! << : Unknown button type : 'text_button' !"});
}

TEST_F(ButtonBlock, EveryTypeWordMakesItsCode) {
    // The codes are written as numbers, not constants, so renumbering the constants is noticed
    // here.
    const std::pair<const char*, int> types[] = {
        {"SIMPLE_BUTTON", 0},       {"ANIM_BUTTON", 1},         {"BLEND_BUTTON", 2},
        {"FSTEP_BUTTON", 3},        {"TEXT_BUTTON", 4},         {"TEXT_SPEC_BUTTON1", 5},
        {"FSTEP_BLEND_BUTTON", 6},  {"FSTEP_BUTTON_ZERKON", 7}, {"TEXT_SPEC_BUTTON2", 8},
        {"TEXT_SPEC_BUTTON3", 9},   {"TEXT_SPEC_BUTTON4", 10},  {"TEXT_SPEC_BUTTON5", 11},
        {"TEXT_SPEC_BUTTON6", 12},  {"TEXT_SPEC_BUTTON7", 13},  {"TEXT_LIGHT_BUTTON", 14},
    };
    for (const auto& [word, code] : types) {
        // One body serves every kind: it holds the image, scheme, caption and font that some of
        // them need. Keys a kind has no use for must pass without a message.
        auto b = one(std::string("TYP = ") + word +
                     " GFX = gfx/strip.png SCHEMAT = \"NORMAL 1\" TXT = Go FONT = f");
        ASSERT_NE(b, nullptr) << word;
        EXPECT_EQ(b->_typ, code) << word;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ButtonBlock, BoxOfCaptionIsCentredAndOfImageFollowsItsHandle) {
    auto text = one("TYP = TEXT_BUTTON TXT = Play FONT = f POSITION = \"100 50\"");
    // Four letters are centred on the position, so half of them, two widths, lie on each side.
    EXPECT_FLOAT_EQ(text->dim->x1, 100 - 2 * kCharW);
    EXPECT_FLOAT_EQ(text->dim->x2, 100 + 2 * kCharW);
    EXPECT_FLOAT_EQ(text->dim->y1, 50 - kLineH / 2);
    EXPECT_FLOAT_EQ(text->dim->y2, 50 + kLineH / 2);

    auto image = one("GFX = gfx/b.png POSITION = \"100 50\"");
    // The 40 by 20 image has its handle in the middle: 100 - 20 = 80 and 50 - 10 = 40.
    EXPECT_FLOAT_EQ(image->dim->x1, 80);
    EXPECT_FLOAT_EQ(image->dim->y1, 40);
    EXPECT_FLOAT_EQ(image->dim->x2, 120);
    EXPECT_FLOAT_EQ(image->dim->y2, 60);

    // Moved by a screen, then recomputed.
    image->move(10, 0);
    // Spoiled on purpose, to show that countDims works the edge out again from the moved position:
    // 110 - 20 = 90.
    image->dim->x1 = 0;
    image->countDims();
    EXPECT_FLOAT_EQ(image->dim->x1, 90);

    // A caption-only kind without an image keeps its box.
    auto yellow = one("TYP = TEXT_SPEC_BUTTON6 TXT = Hi FONT = f POSITION = \"100 50\"");
    // A copy of the values, not the pointer, as countDims changes the box in place.
    const TDim before = *yellow->dim;
    yellow->countDims();
    EXPECT_FLOAT_EQ(yellow->dim->x1, before.x1);
    EXPECT_FLOAT_EQ(yellow->dim->y2, before.y2);
}

// ---- the animation scheme ----------------------------------------------------------------

class ButtonScheme : public WidgetEnv {};

// A readable copy of one animation slot, with frame numbers as the scheme wrote them, counted from
// one.
struct Anim {
    std::string name;
    std::vector<int> frames;
    int delay;
};

std::vector<Anim> table(const TButton& b) {
    std::vector<Anim> out;
    for (int i = 0; i < TAnimData::kMaxAnims; ++i) {
        // Unused slots have an empty name and are skipped, so the result lists just the declared
        // animations in slot order.
        if (b._animData.animName[size_t(i)].empty()) continue;
        Anim a{b._animData.animName[size_t(i)], {}, b._animData.frameDelta[size_t(i)]};
        for (int p = 0; p < b._animData.frameCount(i); ++p) a.frames.push_back(b._animData.frameAt(i, p));
        out.push_back(a);
    }
    return out;
}

// The messages are listed without the common error prefix, which the test adds before comparing.
struct SchemeCase {
    const char* name;
    std::string scheme;
    std::vector<Anim> anims;
    int frames;
    std::vector<std::string> messages;
};

TEST_F(ButtonScheme, ReadsNamesDelaysAndFrames) {
    // A delay in brackets belongs to the name, 500 applies otherwise, and names are stored in
    // capitals. A name seen again adds frames to its first entry and takes the new delay: normal 1
    // 2 NORMAL(70) 3 is one animation of three frames at 70. Numbers before any name are dropped.
    // A scheme without NORMAL is still read, but gives two messages, one for the missing marker
    // and one for the attempt to start it.
    const SchemeCase cases[] = {
        {"two animations", "NORMAL 1 2 3 OVER(50) 4 5",
         {{"NORMAL", {1, 2, 3}, 500}, {"OVER", {4, 5}, 50}}, 5, {}},
        {"example", "NORMAL(120) 1 2 3 2 OVER 4 5 ACTIVE(60) 6 7 8",
         {{"NORMAL", {1, 2, 3, 2}, 120}, {"OVER", {4, 5}, 500}, {"ACTIVE", {6, 7, 8}, 60}}, 8, {}},
        {"bracketed name with a blank", "[NORMAL (80)] 1", {{"NORMAL", {1}, 80}}, 1, {}},
        {"the same name appends", "normal 1 2 NORMAL(70) 3", {{"NORMAL", {1, 2, 3}, 70}}, 3, {}},
        {"two delays keep the whole token", "NORMAL(1)(2) 4", {{"NORMAL(1)(2)", {4}, 500}}, 4,
         {"Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:NORMAL(1)(2) 4",
          "Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :NORMAL"}},
        {"frames before a name are left out", "7 NORMAL 1", {{"NORMAL", {1}, 500}}, 1, {}},
        {"blanks between tokens", "  NORMAL   1    2 ", {{"NORMAL", {1, 2}, 500}}, 2, {}},
        {"no NORMAL", "OVER 1 2", {{"OVER", {1, 2}, 500}}, 2,
         {"Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:OVER 1 2",
          "Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :NORMAL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // A new button for each scheme, since reading one adds to the tables of the button.
        TButton b;
        b.interpretujSchemat(c.scheme, 1);
        const auto got = table(b);
        // Must stop here on a mismatch, because the loop indexes both lists by the same number.
        ASSERT_EQ(got.size(), c.anims.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.anims[i].name);
            EXPECT_EQ(got[i].frames, c.anims[i].frames);
            EXPECT_EQ(got[i].delay, c.anims[i].delay);
        }
        // The highest frame number, not the count: NORMAL(1)(2) 4 has a single frame but yields 4,
        // the number of cells the strip needs.
        EXPECT_EQ(b.frames, c.frames);
        // The direction is taken over from the second argument, independent of the scheme.
        EXPECT_EQ(b._dir, 1);
        std::vector<std::string> expected;
        for (const auto& m : c.messages) expected.push_back(" >> BLAD! << : " + m);
        EXPECT_EQ(quotedParts(messages), expected);
    }
}

TEST_F(ButtonScheme, UnsetIndicesStayAtZero) {
    TButton b;
    b.interpretujSchemat("OVER 3 NORMAL 1 2", 0);
    EXPECT_EQ(b._animOver, 0);
    EXPECT_EQ(b._animNormal, 1);
    // ACTIVE and UNACTIVE were not declared, yet their index is 0, which is the slot of OVER here.
    // The index alone cannot tell the two cases apart; _activeFlag and _overFlag do.
    EXPECT_EQ(b._animActive, 0);
    EXPECT_EQ(b._animUnActive, 0);
    EXPECT_EQ(b._overFlag, 1);
    EXPECT_EQ(b._activeFlag, 0);
    EXPECT_EQ(b.aktAnim, 1);  // NORMAL started
}

TEST_F(ButtonScheme, TablesAreBounded) {
    std::string eleven = "NORMAL 1";
    // Ten more names after NORMAL make eleven, one more than the table holds; the last is A9.
    for (int i = 0; i < 10; ++i) eleven += " A" + std::to_string(i) + " 2";
    TButton b;
    b.interpretujSchemat(eleven, 0);
    EXPECT_EQ(b._animData.anims, 10);
    EXPECT_TRUE(messaged("Nie mozna dodac wiecej niz 10 animacji!"));
    // The eleventh name's frames land in slot 0.
    EXPECT_EQ(b._animData.frameCount(0), 2);

    messages.clear();
    std::string many = "NORMAL";
    for (int i = 1; i <= 150; ++i) many += " " + std::to_string(i);
    TButton c;
    c.interpretujSchemat(many, 0);
    EXPECT_EQ(c._animData.frameCount(0), 100);
    // Frames past the hundredth are dropped before they can raise the maximum, so it stays at 100
    // although the scheme goes up to 150.
    EXPECT_EQ(c.frames, 100);
    // The fifty dropped frames lead to one message, not one each.
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
