// Paragraphs wrapped into a box in four alignments, cut texts and outlined texts.
// Expected positions are measured with the same font, so any font metrics will do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/core/dim.h"
#include "gui/text/draw.h"
#include "gui/text/type_style.h"
#include "platform/graphics.h"

namespace {

// Draws text through drawSpecText, drawCutText and drawOutLinedText and compares the recorded text
// calls with positions worked out from TextWidth and TextHeight. The fixture sets up the graphics
// and a font, then empties the record; texts() picks the text calls out of it in drawing order.
// The record keeps growing until it is cleared, so a test that draws again clears it first if it
// compares the new calls alone. Measuring and drawing share the current font, so expected widths
// must be taken while that font is still set.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
};

int W(const std::string& s) { return TextWidth(s); }

// Splits at every single blank and keeps the empty pieces, so "a  b" gives "a", "" and "b". The
// list starts with one empty word, which keeps back() valid and makes an empty line count as one
// word.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ' ')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

class TextDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitPlatform(true);
        ResetGraphicsState();
        ASSERT_TRUE(Graphics(1024, 768, 0, 60));
        // The first candidate that exists and loads wins, since a set font stops the later ones
        // from loading.
        for (const char* p : kFontCandidates)
            if (!font && std::filesystem::exists(p)) font = LoadImageFont(p, 20, SMOOTHFONT);
        SetImageFont(font);  // the built-in font when none is installed
        ClearRecordedDraws();
    }
    // Returns copies, so the result outlives a later ClearRecordedDraws().
    static std::vector<DrawCall> texts() {
        std::vector<DrawCall> out;
        for (const DrawCall& c : RecordedDraws())
            if (c.kind == DrawCall::Text) out.push_back(c);
        return out;
    }

    // Stays null when no candidate could be loaded; the other tests then run on the built-in font,
    // and the one that needs a second font skips itself.
    TImageFont font;
};

struct WrapCase {
    const char* name;
    std::string text;
    // A function, so the width is measured when the case runs, in the font current at that moment.
    std::function<float()> width;
    std::vector<std::string> lines;
};

// Box widths come from the texts themselves. W("ab cd") holds the two short words together but not
// "extraordinarily", which then gets a line of its own and sticks out of the box instead of being
// split.
std::vector<WrapCase> wrapCases() {
    return {
        {"fits on one line", "aaa bbb", [] { return float(W("aaa bbb")); }, {"aaa bbb"}},
        {"breaks between two words", "aaa bbb",
         [] { return float(std::max(W(" aaa"), W(" bbb"))); }, {"aaa", "bbb"}},
        {"a huge box never wraps", "one two three four five six seven eight nine ten",
         [] { return 10000000.0f; }, {"one two three four five six seven eight nine ten"}},
        {"three words then two", "one two three four five",
         [] { return float(W("one two three")); }, {"one two three", "four five"}},
        {"too-wide word stands alone", "ab extraordinarily cd", [] { return float(W("ab cd")); },
         {"ab", "extraordinarily", "cd"}},
        {"too-wide word first", "extraordinarily ab cd", [] { return float(W("ab cd")); },
         {"extraordinarily", "ab cd"}},
        {"too-wide words in a row", "extraordinarily unbelievably", [] { return float(W("ab")); },
         {"extraordinarily", "unbelievably"}},
        {"only a too-wide word", "extraordinarily", [] { return float(W("ab")); },
         {"extraordinarily"}},
    };
}

TEST_F(TextDrawTest, WrapsInEveryAlignment) {
    const int x = 40, y = 60;
    // One line's step: the text height plus the gap of 3 passed to drawSpecText below. The gap
    // also counts after the last line, so with a height of 20 two lines use 46.
    const int h = TextHeight("A") + 3;
    for (const WrapCase& c : wrapCases()) {
        for (const char* align : {"LEFT", "RIGHT", "CENTER", "JUSTIFY"}) {
            SCOPED_TRACE(::testing::Message() << c.name << " / " << align);
            const float width = c.width();
            ClearRecordedDraws();
            const int used = drawSpecText(c.text, x, y, width, align, 0.0f, nullptr, 3);
            EXPECT_EQ(used, h * int(c.lines.size()));

            // What each line should look like as draw calls.
            std::vector<std::pair<std::string, float>> expected;  // text, x
            std::vector<float> tops;
            for (size_t i = 0; i < c.lines.size(); ++i) {
                const std::string& line = c.lines[i];
                const float top = float(y + h * int(i));
                const bool last = i + 1 == c.lines.size();
                const std::string a = align;
                // The last line and a line of one word are not stretched; they fall through to the
                // plain left position. The word count check also keeps the gap's divisor above
                // zero.
                if (a == "JUSTIFY" && !last && words(line).size() > 1) {
                    const auto ws = words(line);
                    std::string joined;
                    for (const auto& w : ws) joined += w;
                    // The room left by the words without their blanks is shared equally between
                    // the gaps. Words 30, 30 and 40 wide in a box of 140 leave 40, so each gap is
                    // 20; the third word starts at 40 + 2 * 20 + 60 = 140 and ends at 180, the
                    // box's right edge.
                    const float gap = (width - float(W(joined))) / float(ws.size() - 1);
                    std::string before;
                    for (size_t j = 0; j < ws.size(); ++j) {
                        expected.push_back({ws[j], float(x) + float(j) * gap + float(W(before))});
                        tops.push_back(top);
                        before += ws[j];
                    }
                    continue;
                }
                float lx = float(x);
                if (a == "RIGHT") lx = float(x) + width - float(W(line));
                // Half the line's width is an integer division and the sum is cut to a whole
                // pixel: a line of 31 in a box of 101 starts at int(40 + 50.5 - 15) = 75.
                if (a == "CENTER") lx = float(int(float(x) + width / 2 - float(W(line) / 2)));
                expected.push_back({line, lx});
                tops.push_back(top);
            }
            const auto drawn = texts();
            // Must stop here on a mismatch, because the loop below indexes both lists by the same
            // i.
            ASSERT_EQ(drawn.size(), expected.size());
            for (size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_EQ(drawn[i].what, expected[i].first) << "draw " << i;
                EXPECT_NEAR(drawn[i].x, expected[i].second, 0.01) << "draw " << i;
                EXPECT_EQ(drawn[i].y, tops[i]) << "draw " << i;
            }
        }
    }
}

TEST_F(TextDrawTest, JustifiedLineSpansTheBox) {
    const std::string text = "alpha beta gamma delta";
    // Three words plus 30 spare pixels: enough to leave something to share out, too little for
    // "delta" to join the line.
    const float width = float(W("alpha beta gamma")) + 30;
    drawSpecText(text, 10, 0, width, "justify", 0, nullptr, 0);
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), 4u);  // three words, then the last line in one piece
    EXPECT_EQ(drawn[0].x, 10);
    // The last word of a stretched line ends exactly at the right edge, which is the left edge 10
    // plus the width.
    EXPECT_NEAR(drawn[2].x + float(W("gamma")), 10 + width, 0.01);
    const float gap1 = drawn[1].x - (drawn[0].x + float(W("alpha")));
    const float gap2 = drawn[2].x - (drawn[1].x + float(W("beta")));
    EXPECT_NEAR(gap1, gap2, 0.01);
    EXPECT_EQ(drawn[3].what, "delta");
    EXPECT_EQ(drawn[3].x, 10);
}

TEST_F(TextDrawTest, AlignmentWordsAreTrimmedAndUnknownOnesAreLeft) {
    struct Case {
        const char* align;
        bool centred;
    };
    const float width = 400;
    // Blanks around the word and its case are ignored, while an unknown or empty word falls back
    // to the left edge, x = 0.
    for (const Case& c : {Case{"  center ", true}, Case{"Center", true}, Case{"middle", false},
                          Case{"", false}, Case{"left", false}}) {
        SCOPED_TRACE(c.align);
        ClearRecordedDraws();
        drawSpecText("ahoy", 0, 0, width, c.align, 0, nullptr, 0);
        const auto drawn = texts();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, c.centred ? float(int(width / 2 - float(W("ahoy") / 2))) : 0.0f);
    }
}

TEST_F(TextDrawTest, BlanksAreKeptAsEmptyWords) {
    // A run of blanks survives inside the line, and trailing blanks move a right-aligned
    // last line to the left.
    drawSpecText("a  b  ", 0, 0, 1000, "RIGHT", 0, nullptr, 0);
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].what, "a  b  ");
    EXPECT_EQ(drawn[0].x, 1000 - float(W("a  b  ")));

    // A wrapped line is trimmed: the empty word it ends with does not shift it.
    ClearRecordedDraws();
    // Wide enough for either word with one blank, too narrow for both. The doubled blank gives
    // "aaa", "" and "bbb", and the empty word ends the first line.
    const float width = float(std::max(W("aaa "), W(" bbb")));
    drawSpecText("aaa  bbb", 0, 0, width, "RIGHT", 0, nullptr, 0);
    const auto wrapped = texts();
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].what, "aaa");
    EXPECT_EQ(wrapped[0].x, width - float(W("aaa")));
}

TEST_F(TextDrawTest, EmptyTextIsOneLine) {
    // The height of one line is returned even though there is nothing to write, so a caller
    // stacking texts still moves down.
    EXPECT_EQ(drawSpecText("", 0, 0, float(W(" ")), "LEFT", 0, nullptr, 0), TextHeight("A"));
}

TEST_F(TextDrawTest, LineGapSpacesTheLines) {
    const int h = TextHeight("A");
    // The result is the height used, not the bottom position: the starting y of 100 is not in it,
    // and the gap after the second line is.
    EXPECT_EQ(drawSpecText("aaa bbb", 0, 100, float(W(" bbb")), "LEFT", 0, nullptr, 4), 2 * (h + 4));
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].y - drawn[0].y, float(h + 4));
}

TEST_F(TextDrawTest, GivenFontBecomesCurrentAndNullKeepsIt) {
    if (!font) GTEST_SKIP() << "no TrueType font installed";
    // Starts from the built-in font, so that a change made by the first call can be seen; the
    // second call, given null, must not go back to it.
    SetImageFont(nullptr);
    drawSpecText("x", 0, 0, 100, "LEFT", 0, font, 0);
    EXPECT_EQ(GetImageFont(), font);
    drawSpecText("x", 0, 0, 100, "LEFT", 0, nullptr, 0);
    EXPECT_EQ(GetImageFont(), font);
}

TEST_F(TextDrawTest, CutTextShowsTheLongestEndThatFits) {
    const std::string text = "abcdefghij";
    struct Case {
        int width;
        std::string result;
    };
    // Each width is exactly that of its result, so one more character would not fit. The dots are
    // put in front even when the whole text fits behind them, and a width of 0 still makes one
    // draw call, with an empty text.
    for (const Case& c : {Case{W("..hij"), "..hij"}, Case{W("..j"), "..j"},
                          Case{W("..abcdefghij"), "..abcdefghij"}, Case{0, ""}}) {
        SCOPED_TRACE(c.result);
        ClearRecordedDraws();
        EXPECT_EQ(drawCutText(text, 5, 6, c.width), c.result);
        const auto drawn = texts();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].what, c.result);
        EXPECT_EQ(drawn[0].x, 5);
        EXPECT_EQ(drawn[0].y, 6);
    }
}

TEST_F(TextDrawTest, CutTextKeepsWholeCharacters) {
    // The last four letters take two bytes each, so a cut made by bytes could leave half a letter.
    const std::string text = "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87";  // "zażółć"
    const std::string tail = "\xC5\x82\xC4\x87";                       // "łć"
    EXPECT_EQ(drawCutText(text, 0, 0, W(".." + tail)), ".." + tail);
    // cutText keeps the beginning and puts the dots after it, the reverse of drawCutText, and it
    // adds no dots when the text fits whole.
    EXPECT_EQ(cutText(text, W("za..")), "za..");
    EXPECT_EQ(cutText("short", 1000), "short");
    EXPECT_EQ(cutText("short", 0), "");
}

TEST_F(TextDrawTest, OutlinedTextDrawsFourShadowsThenTheFill) {
    struct Case {
        const char* align;
        int left;  // relative to the anchor
    };
    const std::string text = "Ahoy";
    // The offset is half the width rounded down: a text 41 wide starts at 100 - 20 = 80. Unlike in
    // drawSpecText, the word is not trimmed, so " center" counts as left.
    for (const Case& c : {Case{"LEFT", 0}, Case{"right", -W(text)}, Case{"CENTER", -(W(text) / 2)},
                          Case{" center", 0}}) {
        SCOPED_TRACE(c.align);
        ClearRecordedDraws();
        drawOutLinedText(text, 100, 50, nullptr, nullptr, c.align);
        const auto drawn = texts();
        ASSERT_EQ(drawn.size(), 5u);
        const int L = 100 + c.left;
        // Four copies one pixel off along the diagonals, then the text itself. The fill has to
        // come last, or the outline would cover it.
        const int pos[5][2] = {{L - 1, 49}, {L + 1, 49}, {L - 1, 51}, {L + 1, 51}, {L, 50}};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(drawn[i].x, float(pos[i][0]));
            EXPECT_EQ(drawn[i].y, float(pos[i][1]));
            // Without colours: an ink outline and body text.
            const TRGB& want = i < 4 ? typestyle::kInk : typestyle::kBody;
            EXPECT_EQ(drawn[i].r, want.r);
            EXPECT_EQ(drawn[i].g, want.g);
            EXPECT_EQ(drawn[i].b, want.b);
        }
    }
    ClearRecordedDraws();
    drawOutLinedText(text, 0, 0, createRGB(10, 20, 30), createRGB(200, 100, 50), "LEFT");
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), 5u);
    // The first colour argument goes to the outline and the second to the fill, seen here in the
    // first and the fifth draw.
    EXPECT_EQ(drawn[0].b, 30);
    EXPECT_EQ(drawn[4].r, 200);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 200);  // the fill colour stays current
}

}  // namespace
