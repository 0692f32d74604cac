/*
 * Lays out and draws one text within a width, and builds such a text from the entries of a layout
 * block. createFromList gathers the entries into plain values, resolves a bracketed reference
 * through odczytajTekst, and hands the result to createText before it sets the colours and the
 * shadow. Drawing and measuring both go through drawSpecText, so countH and the height that draw
 * stores in dim->h come from the same layout routine. Colour, alpha and scale are shared drawing
 * state, which is why the order of the setters in draw matters.
 */
#include "gui/widgets/text.h"

#include "gui/core/gui.h"
#include "gui/core/qgmfont.h"
#include "gui/data/txtfile.h"
#include "gui/globals.h"
#include "gui/text/draw.h"
#include "gui/text/split.h"
#include "platform/graphics.h"
#include "platform/strings.h"

namespace {

// Null for a code outside the four; countH and draw then lay out nothing and return 0.
const char* alignWord(int code) {
    switch (code) {
        case QGM_ALIGN_LEFT: return "LEFT";
        case QGM_ALIGN_RIGHT: return "RIGHT";
        case QGM_ALIGN_CENTER: return "CENTER";
        case QGM_ALIGN_JUSTIFY: return "JUSTIFY";
        default: return nullptr;
    }
}

// Knows upper-case words only, so the callers convert first. The fallback depends on the caller:
// setAlign passes the current alignment, createText passes LEFT.
int alignCode(const std::string& upperWord, int otherwise) {
    if (upperWord == "LEFT") return QGM_ALIGN_LEFT;
    if (upperWord == "RIGHT") return QGM_ALIGN_RIGHT;
    if (upperWord == "CENTER") return QGM_ALIGN_CENTER;
    if (upperWord == "JUSTIFY") return QGM_ALIGN_JUSTIFY;
    return otherwise;
}

// A text without a colour record draws in white.
void applyColour(const std::shared_ptr<TRGB>& c) {
    if (c)
        SetColor(c->r, c->g, c->b);
    else
        SetColor(255, 255, 255);
}

// A missing piece counts as 0, so a POSITION of "40" gives x 40 and y 0.
int pieceInt(const std::vector<std::string>& p, size_t i) {
    return i < p.size() ? str::toInt(p[i]) : 0;
}

}  // namespace

int TText::setAlign(const std::string& word) {
    _align = alignCode(str::upper(word), _align);
    return 0;
}

// Unlike the alpha, the scale set here stays in force after the call, so whatever is drawn next
// must set its own.
int TText::countH() {
    const char* word = alignWord(_align);
    if (!word) return 0;
    SetScale(_scale, _scale);
    // Measuring draws nothing visible: only the height is wanted, so draw with alpha 0.
    // drawSpecText has no measure-only mode; the alpha is restored to what was set.
    const float keepAlpha = GetAlpha();
    SetAlpha(0);
    const int h = drawSpecText(_txt, int(dim->x), int(dim->y), dim->w, word, _adh, _font,
                               int(_adW));
    SetAlpha(keepAlpha);
    return h;
}

int TText::updateMe(float, float) { return 0; }

int TText::draw(float px, float py) {
    applyColour(rgb);
    // The colour has been set by now, so a text with alpha 0 still changes the current colour,
    // while dim->h keeps its previous value.
    if (_alpha == 0) return 0;
    SetAlpha(_alpha);
    SetScale(_scale, _scale);
    const char* word = alignWord(_align);
    if (!word) return 0;
    // The shadow goes first so that the text lies over it. Both use the one current colour, so the
    // text's colour has to be set again before the second pass.
    if (_shadow && shRGB) {
        applyColour(shRGB);
        drawSpecText(_txt, int(dim->x + px + 1), int(dim->y + py + 1), dim->w, word, _adh, _font,
                     int(_adW));
        applyColour(rgb);
    }
    const float yy = _align == QGM_ALIGN_CENTER ? dim->y + py + 1 : dim->y + py;
    // The wrapped height is known only after the layout, so dim->h is refreshed by drawing; before
    // the first visible draw, countH is the way to get it.
    dim->h = float(drawSpecText(_txt, int(dim->x + px), int(yy), dim->w, word, _adh, _font,
                                int(_adW)));
    return 0;
}

std::shared_ptr<TText> createText(const std::string& name, const std::string& txt, float x,
                                  float y, float w, const TImageFont& font,
                                  const std::string& align, int visible, int active) {
    auto t = std::make_shared<TText>();
    t->dim = createSimpleDim(int32_t(x), int32_t(y));
    t->dim->w = w;
    t->_v = visible;
    t->_a = active;
    t->_id = name;
    t->_adh = 0;
    t->_adW = 0;
    t->_txt = txt;
    t->_align = alignCode(str::upper(str::trim(align)), QGM_ALIGN_LEFT);
    t->_font = font;
    t->_class = QGM_text;
    t->setRGB(255, 255, 255);
    return t;
}

std::string TText::odczytajTekst(const std::string& ref) {
    if (ref.size() < 2) return ref;
    const std::string inner = ref.substr(1, ref.size() - 2);
    const auto pieces = rozbijTekst(inner, "|");
    const std::string path = pieces.empty() ? std::string() : pieces[0];
    const int line = pieces.size() > 1 ? str::toInt(pieces[1]) : 0;
    // Without a path there is no file to read; the line lookup gives its placeholder.
    if (path.empty()) return readTxtData(static_cast<const TTxtFile*>(nullptr), line);
    return readTxtData(loadTxtFile(bDir + path), line);
}

std::shared_ptr<TText> TText::createFromList(const std::string& name, const TEntryList& entries,
                                             TGui* gui) {
    int x = 0, y = 0, visible = 1, active = 1, shadow = 0;
    float width = 10000000.0f;
    std::string txt, alignW = "LEFT";
    TImageFont font;
    std::shared_ptr<TRGB> colour = createRGB(255, 255, 255);
    std::shared_ptr<TRGB> shColour = createRGB(255, 255, 255);
    for (const auto& e : entries) {
        if (!e) continue;
        const std::string key = str::upper(e->_typ);
        if (key == "POSITION") {
            const auto p = rozbijTekst(usunCytat(e->_value), " ");
            x = pieceInt(p, 0);
            y = pieceInt(p, 1);
            // Only a POSITION of exactly three numbers sets the width. Otherwise the huge default
            // stays, which in practice leaves the text unwrapped.
            if (p.size() == 3) width = float(pieceInt(p, 2));
        } else if (key == "RGB") {
            const auto p = rozbijTekst(usunCytat(e->_value), " ");
            const int r = pieceInt(p, 0);
            // A red value of -1 means no colour record, which applyColour turns into white.
            colour = r == -1 ? nullptr : createRGB(r, pieceInt(p, 1), pieceInt(p, 2));
        } else if (key == "TXT") {
            std::string v = usunCytat(e->_value);
            // The length check keeps a lone "[" or "]" as ordinary text.
            if (v.size() > 1 && v.front() == '[' && v.back() == ']') v = odczytajTekst(v);
            txt = v;
        } else if (key == "FONT") {
            if (auto f = TQGMFont::getByID(e->_value, gui))
                font = f->_font;
            else
                errorMsg("Nie znaleziono czcionki : " + e->_value,
                         "a text names a font the layout does not declare (" + e->_value + ")"
                             ", so it is written in the font set before it.");
        } else if (key == "VISIBLE") {
            visible = str::upper(e->_value) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = str::upper(e->_value) == "TRUE" ? 1 : 0;
        } else if (key == "SHADOW") {
            shadow = 1;
            const auto p = rozbijTekst(usunCytat(e->_value), " ");
            shColour = createRGB(pieceInt(p, 0), pieceInt(p, 1), pieceInt(p, 2));
        } else if (key == "ALIGN") {
            alignW = str::upper(e->_value);
        }
    }
    auto t = createText(name, txt, float(x), float(y), width, font, alignW, visible, active);
    // createText has set white; the block's colour replaces it here and may be null.
    t->rgb = colour;
    t->_shadow = shadow;
    t->shRGB = shColour;
    return t;
}
