/*
 * Draws text in several ways on top of DrawText and TextWidth: wrapped into a box, shortened from
 * the front or the back, outlined, or with a shadow. The wrapping path splits the text into words,
 * gathers them into a line while the measured width fits, and hands finished lines to drawLine,
 * which places them by alignment. Widths are measured in the current image font, so the cutting
 * and outlining functions need it set beforehand.
 */
#include "gui/text/draw.h"

#include <string_view>
#include <vector>

#include "gui/text/type_style.h"
#include "platform/strings.h"

namespace {

enum class Align { Left, Right, Center, Justify };

Align alignOf(const std::string& word) {
    const std::string a = str::upper(str::trim(word));
    if (a == "RIGHT") return Align::Right;
    if (a == "CENTER") return Align::Center;
    if (a == "JUSTIFY") return Align::Justify;
    return Align::Left;
}

// Words at single blanks: a run of blanks gives empty words, and "" is one empty word.
void splitWords(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    // "a  b" gives "a", "" and "b". After a blank at the very end, start equals the text's length,
    // where substr still gives an empty word.
    for (;;) {
        const size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

// Byte offsets of the characters of a UTF-8 text.
void charStarts(const std::string& text, std::vector<size_t>& out) {
    out.clear();
    // Bytes of the form 10xxxxxx continue a character, so a two-byte letter adds one offset.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(i);
}

// Scratch space reused between calls: paragraphs are drawn every frame.
struct Scratch {
    // Views into the caller's text, valid only during the drawSpecText call that filled them.
    std::vector<std::string_view> words;
    std::string line;
    std::string candidate;
    std::string joined;  // the line's words without blanks, for justifying
    std::string lineDrawn;
};

void drawLine(Scratch& s, const std::vector<std::string_view>& words, size_t first, size_t end,
              Align align, int x, float top, float width, bool trimLine) {
    if (align == Align::Justify) {
        const size_t k = end - first;
        if (k <= 1) {
            DrawText(k == 1 ? std::string(words[first]) : std::string(), float(x), top);
            return;
        }
        // The room left over is shared among the gaps: words 40, 60 and 40 wide in a box of 200
        // leave 60, so 30 per gap, and the words start 0, 70 and 160 from x.
        const float gap = (width - float(TextWidth(s.joined))) / float(k - 1);
        std::string before;
        for (size_t j = 0; j < k; ++j) {
            const std::string w(words[first + j]);
            DrawText(w, float(x) + float(j) * gap + float(TextWidth(before)), top);
            before += w;
        }
        return;
    }
    s.lineDrawn = trimLine ? str::trim(s.line) : s.line;
    switch (align) {
        case Align::Right:
            DrawText(s.lineDrawn, float(x) + width - float(TextWidth(s.lineDrawn)), top);
            break;
        case Align::Center:
            // Cut to a whole unit: x 10, width 101 and a text 31 wide start at 45.
            DrawText(s.lineDrawn,
                     float(int(float(x) + width / 2 - float(TextWidth(s.lineDrawn) / 2))), top);
            break;
        default:
            DrawText(s.lineDrawn, float(x), top);
            break;
    }
}

// The one-unit outline: the text at the four diagonal neighbours, in the current colour.
void drawOutline(const std::string& text, float x, float y) {
    DrawText(text, x - 1, y - 1);
    DrawText(text, x + 1, y - 1);
    DrawText(text, x - 1, y + 1);
    DrawText(text, x + 1, y + 1);
}

}  // namespace

int drawSpecText(const std::string& text, int x, int y, float width, const std::string& align,
                 float /*unused*/, const TImageFont& font, int lineGap) {
    // Static so the buffers keep their memory between frames; the function must therefore not run
    // on two threads at once.
    static Scratch s;
    const Align al = alignOf(align);
    if (font) SetImageFont(font);
    const int h = TextHeight("A") + lineGap;

    splitWords(text, s.words);
    s.line.clear();
    s.joined.clear();
    size_t first = 0;
    int n = 0;
    bool overfull = false;  // the line holds one word wider than the box

    size_t i = 0;
    while (i < s.words.size()) {
        const std::string_view w = s.words[i];
        bool fits = false;
        if (!overfull) {
            s.candidate.assign(s.line);
            s.candidate += ' ';
            s.candidate += w;
            fits = float(TextWidth(s.candidate)) <= width;
        }
        if (fits || (i == first && !overfull)) {
            // A word that does not fit even on an empty line is placed alone on it, so
            // the layout always ends.
            if (!fits) overfull = true;
            // Empty words at the start of a line leave it empty, so leading blanks vanish here,
            // while extra blanks between words are kept.
            if (s.line.empty()) {
                s.line.assign(w);
            } else {
                s.line += ' ';
                s.line += w;
            }
            s.joined += w;
            ++i;
            continue;
        }
        drawLine(s, s.words, first, i, al, x, float(y + h * n), width, true);
        ++n;
        s.line.clear();
        s.joined.clear();
        // The word that did not fit has not been consumed: i still points at it, and it opens the
        // next line.
        first = i;
        overfull = false;
    }
    // The last line is not stretched when justifying. Empty text still draws one empty line here
    // and returns the height of one line.
    drawLine(s, s.words, first, s.words.size(), al == Align::Justify ? Align::Left : al, x,
             float(y + h * n), width, false);
    return h * (n + 1);
}

std::string drawCutText(const std::string& text, int x, int y, int width) {
    std::vector<size_t> starts;
    charStarts(text, starts);
    std::string choice;
    // Drops one character at a time from the front, so the longest tail that fits is taken. The
    // dots are added even when the whole text would fit, and the result is empty when no tail
    // fits.
    for (size_t start : starts) {
        std::string candidate = ".." + text.substr(start);
        if (TextWidth(candidate) <= width) {
            choice = std::move(candidate);
            break;
        }
    }
    DrawText(choice, float(x), float(y));
    return choice;
}

std::string cutText(const std::string& text, int width) {
    if (TextWidth(text) <= width) return text;
    std::vector<size_t> starts;
    charStarts(text, starts);
    // Cuts only where a character starts, so no letter is split: "abcd" is tried as "abc..",
    // "ab..", "a.." and "..".
    for (size_t k = starts.size(); k-- > 0;) {
        std::string candidate = text.substr(0, starts[k]) + "..";
        if (TextWidth(candidate) <= width) return candidate;
    }
    return "";
}

int drawOutLinedText(const std::string& text, int x, int y, const std::shared_ptr<TRGB>& outline,
                     const std::shared_ptr<TRGB>& fill, const std::string& align) {
    const std::string a = str::upper(align);
    // By alignment, x is the left edge, the right edge or the middle of the text.
    int left = x;
    if (a == "RIGHT")
        left = x - TextWidth(text);
    else if (a == "CENTER")
        left = x - TextWidth(text) / 2;
    // Without colours: the palette's ink for the outline and its body colour for the text.
    const TRGB& o = outline ? *outline : typestyle::kInk;
    const TRGB& f = fill ? *fill : typestyle::kBody;
    SetColor(o.r, o.g, o.b);
    // The outline goes first so that the text drawn after it covers the middle.
    drawOutline(text, float(left), float(y));
    SetColor(f.r, f.g, f.b);
    DrawText(text, float(left), float(y));
    return 0;
}

void drawShadowedText(const std::string& text, float x, float y, const TRGB& fill, float alpha,
                      float shadowShare) {
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    const TRGB& ink = typestyle::kInk;
    SetColor(ink.r, ink.g, ink.b);
    // The shadow fades along with the text: a share of 0.4 at alpha 0.5 gives 0.2.
    SetAlpha(shadowShare * alpha);
    DrawText(text, x + 3, y + 3);
    SetAlpha(alpha);
    drawOutline(text, x, y);
    // The fill colour and `alpha` stay current afterwards, so later drawing has to set its own.
    SetColor(fill.r, fill.g, fill.b);
    DrawText(text, x, y);
}
