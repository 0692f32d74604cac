/*
 * Builds, animates and draws the buttons of a layout, with `_typ` deciding the behaviour.
 * CreateFromList collects the entries and hands them to the factory for the declared kind. On each
 * tick updateMe turns the pointer flags `_over`, `_clicked` and `_holded` into target values and
 * eases the current scale and alpha towards them; draw reads those values and changes no button
 * state apart from the caption cache. Strip animations go through `_animData`: interpretujSchemat
 * fills it, sprawdzAnimacje picks the animation and animUpdate steps it. CountDims and countDims2
 * work out the box around the button's position.
 */
#include "gui/widgets/button.h"

#include "gui/core/gui.h"
#include "gui/core/qgmfont.h"
#include "gui/frame/deltatime.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "gui/text/type_style.h"
#include "gui/widgets/text.h"
#include "platform/strings.h"

namespace {

// A missing piece reads as 0, so a position of "40" means x 40 and y 0.
int pieceInt(const std::vector<std::string>& p, size_t i) {
    return i < p.size() ? str::toInt(p[i]) : 0;
}

// Each blank cuts, so a doubled one shifts what follows: "40  50" gives "40", "" and "50", and the
// 50 is no longer piece 1.
std::vector<std::string> numbers(const std::string& value) {
    return rozbijTekst(usunCytat(value), " ");
}

void setColour(const TRGB& c) { SetColor(c.r, c.g, c.b); }
// The pointer must not be null; setDrawColour and the drawing code test it before they call this.
void setColour(const std::shared_ptr<TRGB>& c) { setColour(*c); }

}  // namespace

// ---- declaration ----------------------------------------------------------------------------

std::shared_ptr<TButton> TButton::CreateFromList(const std::string& name,
                                                 const TEntryList& entries, TGui* gui) {
    // These defaults stand for entries the layout leaves out. Everything is gathered before a
    // button is made, because TYP may come after the values its factory needs.
    std::string typ = "SIMPLE_BUTTON", gfx, scheme, txt, addGfx;
    int dir = 0, shadow = 0, x = 0, y = 0, visible = 1, active = 1;
    int addDx = 0, addDy = 0, overDx = 0, overDy = 0;
    TImageFont font;
    std::shared_ptr<TRGB> colour = createRGB(255, 255, 255);
    std::shared_ptr<TRGB> outline = createRGB(255, 255, 255);
    for (const auto& e : entries) {
        if (!e) continue;
        const std::string key = str::upper(e->_typ);
        const std::string& v = e->_value;
        if (key == "TYP") {
            // Taken as written: unlike the keys, the kind is compared below in exact letter case
            // and with any quotes still on it.
            typ = v;
        } else if (key == "GFX") {
            gfx = str::replaceAll(usunCytat(v), "#LANG#", lang);
        } else if (key == "DIR") {
            dir = v == "H" ? 0 : 1;
        } else if (key == "SCHEMAT") {
            scheme = usunCytat(v);
        } else if (key == "TXT") {
            txt = usunCytat(v);
            // A text wholly in square brackets is a reference that TText resolves; the size test
            // keeps a lone "[" from being read at both ends.
            if (txt.size() > 1 && txt.front() == '[' && txt.back() == ']')
                txt = TText::odczytajTekst(txt);
        } else if (key == "FONT") {
            auto f = TQGMFont::getByID(v, gui);
            font = f ? f->_font : nullptr;
            if (!f) errorMsg("Nie znaleziono czcionki : " + v,
                             "a button names a font the layout does not declare (" + v + ")"
                                 ", so its caption is not written.");
        } else if (key == "RGB") {
            const auto p = numbers(v);
            const int r = pieceInt(p, 0);
            // A red value of -1 means no caption colour at all. The null pointer makes draw leave
            // out the caption's fill and show images untinted.
            colour = r == -1 ? nullptr : createRGB(r, pieceInt(p, 1), pieceInt(p, 2));
        } else if (key == "OUTLINE") {
            const std::string o = usunCytat(v);
            if (o == "NONE") {
                // A null outline makes draw skip the four outline copies.
                outline = nullptr;
            } else {
                const auto p = rozbijTekst(o, " ");
                outline = createRGB(pieceInt(p, 0), pieceInt(p, 1), pieceInt(p, 2));
            }
        } else if (key == "SHADOW") {
            shadow = str::toInt(v);
        } else if (key == "ADDGFX") {
            addGfx = usunCytat(v);
        } else if (key == "ADDDIM") {
            const auto p = numbers(v);
            addDx = pieceInt(p, 0);
            addDy = pieceInt(p, 1);
        } else if (key == "OVERAD") {
            const auto p = numbers(v);
            overDx = pieceInt(p, 0);
            overDy = pieceInt(p, 1);
        } else if (key == "POSITION") {
            const auto p = numbers(v);
            x = pieceInt(p, 0);
            y = pieceInt(p, 1);
        } else if (key == "VISIBLE") {
            visible = str::upper(v) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = str::upper(v) == "TRUE" ? 1 : 0;
        }
    }

    const float dx = float(addDx), dy = float(addDy);
    if (typ == "SIMPLE_BUTTON") return button(name, gfx, x, y, visible, active);
    if (typ == "ANIM_BUTTON") return animButton(name, gfx, x, y, scheme, dir, visible, active);
    if (typ == "BLEND_BUTTON") return button1(name, gfx, x, y, visible, active);
    if (typ == "FSTEP_BUTTON") return fStepButton(name, gfx, x, y, 0, visible, active);
    if (typ == "FSTEP_BUTTON_ZERKON") return fStepZerkonButton(name, gfx, x, y, 0, visible, active);
    if (typ == "FSTEP_BLEND_BUTTON") return fStepBlendButton(name, gfx, x, y, 0, visible, active);
    if (typ == "TEXT_BUTTON")
        return textButton(name, txt, font, x, y, colour, outline, visible, active, 0, 0, 0);
    if (typ == "TEXT_LIGHT_BUTTON")
        return textLightButton(name, txt, font, x, y, colour, outline, visible, active, 0, 0, 0);
    if (typ == "TEXT_SPEC_BUTTON1")
        return specTextButton1(name, txt, font, x, y, colour, outline, visible, active);
    if (typ == "TEXT_SPEC_BUTTON2")
        return specTextButton2(name, gfx, txt, font, x, y, colour, outline, visible, active, dx, dy);
    if (typ == "TEXT_SPEC_BUTTON3")
        return specTextButton3(name, gfx, txt, font, x, y, colour, outline, visible, active, dx, dy);
    if (typ == "TEXT_SPEC_BUTTON4")
        return specTextButton4(name, gfx, txt, font, x, y, colour, outline, visible, active, dx, dy);
    if (typ == "TEXT_SPEC_BUTTON5") {
        auto b = specTextButton5(name, gfx, txt, font, x, y, colour, outline, visible, active, dx, dy);
        b->_adOverX = float(overDx);
        b->_adOverY = float(overDy);
        return b;
    }
    if (typ == "TEXT_SPEC_BUTTON6") {
        // Made as a plain text button and given its own kind afterwards, so updateMe and draw take
        // the BT_TEXT_SPEC6 branches while the box stays as textButton left it.
        auto b = textButton(name, txt, font, x, y, colour, outline, visible, active, 0, 0, 0);
        b->shadowed = shadow;
        b->_typ = BT_TEXT_SPEC6;
        return b;
    }
    // The number in the layout word and the number in the factory's name differ here; the layout
    // word is what counts for layouts.
    if (typ == "TEXT_SPEC_BUTTON7")
        return specTextButton6(name, gfx, addGfx, txt, font, x, y, colour, outline, visible, active,
                               dx, dy);
    errorMsg("Unknown button type : '" + typ + "' !",
             "a button of a kind the game does not know (" + typ + ") is left out.");
    // The caller gets null for an unknown kind and has to cope with it.
    return nullptr;
}

int TButton::setDeltaTime(int delay, int anim) {
    if (anim >= 0 && anim < TAnimData::kMaxAnims) _animData.frameDelta[size_t(anim)] = delay;
    return 0;
}

// Traced: "[NORMAL(100)] 1 2 [OVER] 3" splits into NORMAL(100), 1, 2, OVER and 3, so NORMAL has
// frames 1 and 2 at 100 ms and OVER has frame 3 at the default 500 ms. The brackets only keep a
// name with blanks in one piece; what makes a piece a frame is that it consists of digits. The
// table is not emptied first, so a second call adds to the frames already there.
int TButton::interpretujSchemat(const std::string& scheme, int dir) {
    _dir = dir;
    int current = -1;
    bool normalSeen = false, overflowReported = false;
    _activeFlag = _overFlag = _unactiveFlag = 0;
    for (const std::string& raw : usunPuste(rozbijTekst(scheme, " ", "[", "]"))) {
        if (!raw.empty() && jestCalkowita(raw)) {
            // A frame before the first name belongs to no animation: left out.
            if (current >= 0 && !_animData.addFrame(current, str::toInt(raw)) && !overflowReported) {
                errorMsg("Animation " + _animData.animName[size_t(current)] +
                         " has more than 100 frames; the rest is left out.");
                overflowReported = true;
            }
            continue;
        }
        std::string name = str::trim(raw);
        int delay = 500;
        const auto marks = wyciagnijZnaczniki(name, "(", ")", 1);
        if (marks.size() == 1) {
            delay = str::toInt(marks[0]);
            name = str::trim(usunZnaczniki(name, "(", ")", 1));
        }
        // A name seen before gives its old index, so its frames continue the earlier list and the
        // newer delay replaces the old one.
        current = _animData.dodajNazwe(name);
        _animData.frameDelta[size_t(current)] = delay;
        const std::string up = str::upper(name);
        if (up == "ACTIVE") {
            _activeFlag = 1;
            _animActive = current;
        } else if (up == "OVER") {
            _overFlag = 1;
            _animOver = current;
        } else if (up == "UNACTIVE") {
            _unactiveFlag = 1;
            _animUnActive = current;
        } else if (up == "NORMAL") {
            normalSeen = true;
            _animNormal = current;
        }
    }
    if (!normalSeen)
        errorMsg("Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:" + scheme,
                 "a button's animation scheme has no [NORMAL] marker (" + scheme + ")"
                     ", so it rests on its first frame.");
    // Frame numbers start at 1, so the largest one equals the number of cells needed. Without a
    // NORMAL entry the next call falls back to index 0, and getAnimByName reports that as well.
    frames = _animData.liczbaKlatek();
    playAnim("NORMAL");
    return 0;
}

// The caption kinds are centred on the position: a text of 80 by 20 at (200, 100) gets the box 160
// to 240 by 90 to 110. Measuring is done at scale 1, and the button's font and that scale stay
// current afterwards.
int TButton::CountDims() {
    if (_typ == BT_TEXT || _typ == BT_TEXT_LIGHT) {
        SetImageFont(_font);
        SetScale(1, 1);
        const float w = float(TextWidth(_txt)), h = float(TextHeight(_txt));
        dim->w = w;
        dim->h = h;
        dim->x1 = dim->x - w / 2;
        dim->y1 = dim->y - h / 2;
        dim->x2 = dim->x + w / 2;
        dim->y2 = dim->y + h / 2;
        return 0;
    }
    // Caption-only kinds hold no image to measure: their box stays as made.
    if (!_image && (_typ == BT_TEXT_SPEC1 || _typ == BT_TEXT_SPEC6)) return 0;
    // The box starts at the position less the image's handle, so it covers the place where the
    // unscaled image is drawn.
    float hx = 0, hy = 0;
    GetImageHandle(_image, hx, hy);  // a missing image counts as size 0
    dim->x1 = dim->x - hx;
    dim->y1 = dim->y - hy;
    dim->x2 = dim->x1 + float(ImageWidth(_image));
    dim->y2 = dim->y1 + float(ImageHeight(_image));
    return 0;
}

// The caption is decoded again only when `_txt` differs from the copy it was decoded from, so code
// may assign `_txt` directly. The returned reference shows the new characters after the next call.
const std::u32string& TButton::captionChars() {
    if (_cpSource != _txt) {
        _cpSource = _txt;
        _cps = str::toCodePoints(_txt);
    }
    return _cps;
}

int TButton::countDims2() {
    SetImageFont(_font);
    SetScale(1, 1);
    float total = 0;
    // The 3 units after each letter must match the pen step in drawMyTextSpec, or the box and the
    // drawn letters drift apart. Letters 10 and 12 wide give 13 + 15 = 28, so the box reaches 14
    // to each side.
    for (char32_t c : captionChars()) total += float(TextWidth(str::fromCodePoint(c)) + 3);
    dim->w = total;
    dim->h = float(int(_textHeight));
    dim->x1 = dim->x - total / 2;
    dim->x2 = dim->x + total / 2;
    // Unlike the box from CountDims, this one stands on the position: y is its bottom edge.
    dim->y1 = dim->y - dim->h;
    dim->y2 = dim->y;
    return 0;
}

// ---- behaviour ------------------------------------------------------------------------------

int TButton::updateMe(float, float) {
    switch (_typ) {
        case BT_SIMPLE:
            _dButtonScale = _over ? 1.1f : 1.0f;
            // A click throws the scale back to 1 while the hover target stays 1.1, so the button
            // visibly grows again.
            if (_clicked) _buttonScale = 1;
            break;
        case BT_ANIM:
            sprawdzAnimacje();
            animUpdate();
            break;
        case BT_BLEND:
            _dButtonAlpha = _over ? 1.0f : 0.0f;
            // This kind's alpha is eased here with its own step and once more in
            // updateScaleAndAlpha.
            guiEase(_buttonAlpha, _dButtonAlpha, wzr * delta);
            break;
        case BT_FSTEP:
            break;
        // `_chrN` is a place in the caption counted in letters: the whole part names the letter
        // being enlarged and the fraction tells how far its swell has got. With _bigText 1, a
        // fraction of 0.25 gives scale 1.25 on the way up and 0.75 gives 1.25 on the way down.
        case BT_TEXT_SPEC1: {
            const std::u32string& cps = captionChars();
            const int n = int(cps.size());
            // `_textScale` has room for kMaxLetters entries; letters beyond it are drawn at scale
            // 1.
            const int lim = n < kMaxLetters ? n : kMaxLetters;
            if (_over) {
                _chrN += 0.08f * delta;
                if (_chrN > float(n)) _chrN = 0;
                const int at = int(_chrN);
                // A blank would show no swell, so the wave steps over it. `_chrN` may equal n,
                // which is why the index is tested first.
                if (at >= 0 && at < n && cps[size_t(at)] == U' ') _chrN += 1;
                const int wave = int(_chrN);
                for (int i = 0; i < lim; ++i) {
                    float s = 1;
                    if (i == wave) {
                        const float d = _chrN - float(i);
                        if (d < 0.5f)
                            s = 1 + d * _bigText;
                        else if (d == 0.5f)
                            s = 1.5f + 0.5f * _bigText;
                        else
                            s = 1.5f - (d - 0.5f) * _bigText;
                    }
                    _textScale[size_t(i)] = s;
                }
            } else {
                _chrN = 0;
                for (int i = 0; i < lim; ++i) _textScale[size_t(i)] = 1;
            }
            break;
        }
        case BT_FSTEP_BLEND: {
            const float wanted = float(fourStep());
            // When the state changes, the cell shown so far becomes the old one and the new one
            // starts at alpha 0. At delta 1 it takes about 20 ticks to fade in fully.
            if (wanted != _new4StepB) {
                _old4StepB = _new4StepB;
                _newAlpha = 0;
            }
            _new4StepB = wanted;
            if (_newAlpha < 1) {
                _newAlpha += 0.05f * delta;
                if (_newAlpha > 1) _newAlpha = 1;
            }
            break;
        }
        case BT_FSTEP_ZERKON:
            _updateZerkonButton();
            break;
        case BT_TEXT_SPEC2:
        case BT_TEXT_LIGHT:
            _dButtonAlpha = _over ? 0.4f : 0.0f;
            // A press jumps to 0.7, above the hover's 0.4, and the easing then brings the value
            // down again.
            if (_clicked || _holded) _buttonAlpha = 0.7f;
            break;
        case BT_TEXT_SPEC3:
            _dButtonScale = _over ? 1.3f : 1.0f;
            if (_clicked) _buttonScale = 1;
            break;
        case BT_TEXT:
        case BT_TEXT_SPEC4:
        case BT_TEXT_SPEC7:
        case BT_TEXT_SPEC5:
        case BT_TEXT_SPEC6: {
            const float target = _typ == BT_TEXT_SPEC5 ? 1.3f : (_typ == BT_TEXT_SPEC6 ? 2.0f : 1.1f);
            _dButtonScale = _over ? target : 1.0f;
            // Holding the button resets the scale on every tick, so it can start to grow only
            // after release.
            if (_clicked || _holded) _buttonScale = 1;
            break;
        }
        default:
            break;
    }
    updateScaleAndAlpha();
    return 0;
}

int TButton::updateScaleAndAlpha() {
    // Scaling by `delta` makes the speed of the change follow the elapsed time instead of the
    // number of ticks.
    const float step = 0.05f * delta;
    guiEase(_buttonScale, _dButtonScale, step);
    guiEase(_buttonAlpha, _dButtonAlpha, step);
    return 0;
}

int TButton::_updateZerkonButton() {
    // Until `stan` reaches 1 the pointer flags are wiped, so fourStep can give only cell 0 or 3
    // and the button does not react.
    if (!(stan >= 1)) {
        _over = 0;
        _clicked = 0;
        _holded = 0;
    }
    return 0;
}

// Chooses the next animation from the one playing now. `a` is a copy because playAnim changes
// aktAnim. Several tests in a branch may hold at once, and the last one that does wins: UNACTIVE
// beats OVER, which beats ACTIVE when starting from NORMAL. In that case the click is answered
// from the OVER branch on a later tick, if `_clicked` is still set.
int TButton::sprawdzAnimacje() {
    const int a = aktAnim;
    if (a == _animActive) {
        // ACTIVE plays through before the pointer matters. If the pointer is still over the button
        // and the scheme has no OVER, ACTIVE goes on cycling.
        if (_wykonano) {
            if (!_over)
                playAnim("NORMAL");
            else if (_overFlag)
                playAnim("OVER");
        }
        if (!_a && _unactiveFlag) playAnim("UNACTIVE");
    } else if (a == _animOver) {
        if (!_over) playAnim("NORMAL");
        if (_clicked && _activeFlag) playAnim("ACTIVE");
        if (!_a && _unactiveFlag) playAnim("UNACTIVE");
    } else if (a == _animNormal) {
        if (_clicked && _activeFlag) playAnim("ACTIVE");
        if (_over && _overFlag) playAnim("OVER");
        if (!_a && _unactiveFlag) playAnim("UNACTIVE");
    } else if (a == _animUnActive) {
        // The pass under way is finished before the button goes back to NORMAL; while `_a` is 0 it
        // starts over.
        if (_wykonano) playAnim(!_a ? "UNACTIVE" : "NORMAL");
    } else {
        // An animation with no role of its own plays once and then gives way to NORMAL.
        if (_wykonano) playAnim("NORMAL");
        if (!_a && _unactiveFlag) playAnim("UNACTIVE");
    }
    return 0;
}

// Makes at most one step a call. With three frames, aktFrame goes 0, 1, 2 and then back to 0 with
// `_wykonano` set; the flag stays until playAnim clears it. sprawdzAnimacje runs before this in a
// tick, so it sees the flag on the next one.
int TButton::animUpdate() {
    const int now = animNowMs();
    if (now >= _animData.animTime) {
        _animData.animTime = animDueTime(now, _animData.frameDelta[size_t(aktAnim)]);
        ++aktFrame;
        if (aktFrame > _animData.frameCount(aktAnim) - 1) {
            aktFrame = 0;
            _wykonano = 1;
        }
    }
    return 0;
}

int TButton::playAnim(const std::string& name) {
    aktAnim = _animData.getAnimByName(name);
    // aktAnim indexes the table's arrays without further tests, so it must stay in range.
    if (aktAnim < 0 || aktAnim >= TAnimData::kMaxAnims) aktAnim = 0;
    aktFrame = 0;
    _wykonano = 0;
    _animData.animTime = animDueTime(animNowMs(), _animData.frameDelta[size_t(aktAnim)]);
    return 0;
}

// Cells of a four-state strip: 0 at rest, 1 under the pointer, 2 pressed, 3 inactive. The pointer
// is tested first, so 3 appears only when `_over` is 0, and a held button the pointer has left
// shows 0 or 3.
int TButton::fourStep() const {
    if (_over) return (_clicked || _holded) ? 2 : 1;
    return _a ? 0 : 3;
}

int TButton::currentAnimCell() const {
    if (aktFrame < 0 || aktFrame >= _animData.frameCount(aktAnim)) return -1;
    // Scheme numbers start at 1 and cells at 0: "[NORMAL] 1 2" shows cells 0 and 1. A 0 in the
    // scheme gives -1, which draws nothing.
    const int cell = _animData.frameAt(aktAnim, aktFrame) - 1;
    if (cell < 0 || cell >= ImageFrames(_image)) return -1;
    return cell;
}

// ---- drawing --------------------------------------------------------------------------------

void TButton::setDrawColour() const {
    // A button without a caption colour draws its images untinted.
    if (rgb)
        setColour(rgb);
    else
        SetColor(255, 255, 255);
}

// Draws the whole picture at a fifth of its alpha and then its lower part at full alpha, as a
// level that rises with `stan`. For a height of 100 and `stan` 0.25, cut is 75 and the bottom 25
// rows are drawn, moved down by 75.
int TButton::drawZerkonBut(const TImage& image, float x, float y, int frame) {
    SetAlpha(_alpha * 0.2f);
    DrawImage(image, x, y, frame);
    SetAlpha(_alpha);
    // Clamped so that the rectangle stays inside the picture.
    const float fill = stan < 0 ? 0.0f : (stan > 1 ? 1.0f : stan);
    const int w = ImageWidth(image), h = ImageHeight(image);
    const float cut = float(h) * (1 - fill);
    DrawSubImageRect(image, x, y + cut, float(w), float(h) * fill, 0, cut, float(w),
                     float(h) * fill, float(w / 2), float(h / 2), frame);
    return 0;
}

// `pen` is the middle of the current letter, and it moves by the unscaled width plus 3. A swollen
// letter therefore grows around its own centre while its neighbours stay in place. The last
// letter's scale remains current on return.
int TButton::drawMyTextSpec(float x, float y) {
    float pen = x;
    int i = 0;
    for (char32_t c : captionChars()) {
        const float s = i < kMaxLetters ? _textScale[size_t(i)] : 1.0f;
        const std::string ch = str::fromCodePoint(c);
        const int cw = TextWidth(ch);
        SetScale(s, s);
        DrawText(ch, pen - float(cw) * s / 2, y - _textHeight * s / 2);
        pen += float(cw + 3);
        ++i;
    }
    return 0;
}

// The arguments are an offset added to the button's own position. Blend mode, alpha, scale and
// colour stay as the last drawing step set them, so whatever is drawn next must set its own.
int TButton::draw(float x, float y) {
    // The bag's button only marks a place on the board; it is never drawn.
    if (_id.size() == 6 && str::equalsNoCase(_id, "BONUS6")) return 0;
    const float bx = dim->x, by = dim->y;
    const float X = bx + x, Y = by + y;
    SetAlpha(_alpha * _buttonAlpha);
    SetScale(_scale * _buttonScale, _scale * _buttonScale);
    // The image kinds that set no colour of their own are tinted by this one.
    setDrawColour();

    // Outline copies, then the caption in its own colour.
    auto layers = [this](float tx, float ty, bool letterByLetter) {
        auto put = [&](float px, float py) {
            if (letterByLetter)
                drawMyTextSpec(px, py);
            else
                DrawText(_txt, px, py);
        };
        // The four copies go one unit out along the diagonals and must come before the fill, which
        // covers their middle. With no `rgb`, just the outline is seen.
        if (outLine) {
            setColour(outLine);
            put(tx - 1, ty - 1);
            put(tx + 1, ty - 1);
            put(tx - 1, ty + 1);
            put(tx + 1, ty + 1);
        }
        if (rgb) {
            setColour(rgb);
            put(tx, ty);
        }
    };

    switch (_typ) {
        case BT_SIMPLE:
            SetAlpha(_alpha);
            SetScale(_scale * _buttonScale, _scale * _buttonScale);
            DrawImage(_image, X, Y, 0);
            break;
        case BT_ANIM: {
            SetAlpha(_alpha);
            SetScale(_scale, _scale);
            const int cell = currentAnimCell();
            if (cell >= 0) DrawImage(_image, X, Y, cell);
            break;
        }
        case BT_BLEND:
            SetAlpha(_alpha);
            SetBlend(ALPHABLEND);
            SetScale(_scale, _scale);
            DrawImage(_image, X, Y, 0);
            // The second, light-blended copy is the hover glow: `_buttonAlpha` runs from 0 to 1,
            // so it reaches half of the button's alpha.
            SetAlpha(_alpha * _buttonAlpha * 0.5f);
            SetBlend(LIGHTBLEND);
            SetScale(_scale, _scale);
            DrawImage(_image, X, Y, 0);
            break;
        case BT_FSTEP:
            SetAlpha(_alpha);
            SetScale(_scale, _scale);
            DrawImage(_image, X, Y, fourStep());
            break;
        case BT_FSTEP_BLEND:
            SetScale(_scale, _scale);
            // The old cell goes underneath at a steady alpha while the new one fades in over it.
            SetAlpha(_alpha * _oldAlpha);
            DrawImage(_image, X, Y, int(_old4StepB));
            SetAlpha(_alpha * _newAlpha);
            DrawImage(_image, X, Y, int(_new4StepB));
            break;
        case BT_FSTEP_ZERKON:
            SetAlpha(_alpha);
            SetScale(_scale, _scale);
            drawZerkonBut(_image, X, Y, fourStep());
            break;
        case BT_TEXT_SPEC2:
        case BT_TEXT_SPEC3:
        case BT_TEXT_SPEC5:
        case BT_TEXT_SPEC6: {
            SetImageFont(_font);
            const int W = TextWidth(_txt), H = TextHeight(_txt);
            // Centres the caption on the position and cuts to a whole unit: with position 200,
            // width 81, scale 1 and no offsets, 159.5 becomes 159. dimAdX and dimAdY move the
            // caption but not the image.
            const float tx = float(int(bx - float(W) * _scale / 2 + x + dimAdX));
            const float ty = float(int(by - float(H) * _scale / 2 + y + dimAdY));
            if (_typ != BT_TEXT_SPEC6) {
                // The image (not for the glow-only kind), its light-blend glow, the caption.
                if (_typ == BT_TEXT_SPEC2) SetBlend(ALPHABLEND);
                SetAlpha(_alpha);
                SetScale(_scale, _scale);
                SetColor(255, 255, 255);
                if (_typ != BT_TEXT_SPEC5) DrawImage(_image, X, Y, 0);
                SetBlend(LIGHTBLEND);
                // For BT_TEXT_SPEC3 and BT_TEXT_SPEC5 the eased scale serves as glow strength, not
                // as size: 1 gives no glow and the full hover value 1.3 gives 0.3. BT_TEXT_SPEC5
                // has no base image, so at rest its picture is invisible.
                SetAlpha(_alpha * (_typ == BT_TEXT_SPEC2 ? _buttonAlpha : _buttonScale - 1));
                DrawImage(_image, X, Y, 0);
                // Normal blending has to return before the caption, or the text would be added to
                // the picture as light.
                SetBlend(ALPHABLEND);
                SetAlpha(_alpha);
                layers(tx, ty, false);
            } else {
                if (shadowed) {
                    const float sx = float(int(bx - float(W / 2) * _scale + x));
                    const float sy = float(int(by - float(H / 2) * _scale + y));
                    SetAlpha(_alpha * 0.5f);
                    SetScale(_scale, _scale);
                    setColour(typestyle::kInk);
                    DrawText(_txt, sx + 1, sy + 1);
                }
                SetAlpha(_alpha);
                SetScale(_scale, _scale);
                SetColor(255, 255, 255);
                SetBlend(ALPHABLEND);
                layers(tx, ty, false);
                if (rgb) {
                    setColour(typestyle::kGold);  // the hover's yellow overlay
                    // This kind's scale target is 2, so the overlay runs from nothing to the full
                    // alpha; at 1.4 the gold is at 40 percent. The text itself does not grow.
                    SetAlpha((_buttonScale - 1) * _alpha);
                    DrawText(_txt, tx, ty);
                }
            }
            break;
        }
        case BT_TEXT:
        case BT_TEXT_SPEC1:
        case BT_TEXT_LIGHT: {
            // Here the hover scale does change the size, and the offsets below use the same factor
            // so that the text grows around its centre.
            const float s = _scale * _buttonScale;
            SetScale(s, s);
            SetImageFont(_font);
            const int W = TextWidth(_txt), H = TextHeight(_txt);
            const float tx = float(int(bx - float(W / 2) * s + x));
            const float ty = float(int(by - float(H / 2) * s + y));
            if (_typ == BT_TEXT_SPEC1) {
                // The letters set their own scales in drawMyTextSpec, and this kind leaves before
                // the shadow step.
                SetAlpha(_alpha);
                layers(tx, ty, true);
                break;
            }
            if (_typ == BT_TEXT_LIGHT) SetBlend(ALPHABLEND);
            // A `_shadowA` of 0 means no shadow; otherwise it is drawn first, so that the outline
            // and the fill lie over it.
            if (_shadowA != 0) {
                SetAlpha(_alpha * _shadowA);
                setColour(typestyle::kInk);
                DrawText(_txt, tx + _shadowX, ty + _shadowY);
            }
            SetAlpha(_alpha);
            layers(tx, ty, false);
            if (_typ == BT_TEXT_LIGHT) {
                SetBlend(LIGHTBLEND);
                // Uses the target and not the eased value, so the light switches between 0 and 0.4
                // at once when the pointer enters or leaves.
                SetAlpha(_alpha * _dButtonAlpha);
                if (rgb) {
                    setColour(rgb);
                    DrawText(_txt, tx, ty);
                }
            }
            break;
        }
        default:  // TEXT_SPEC_BUTTON4 and TEXT_SPEC_BUTTON7 show nothing of their own
            break;
    }
    return 0;
}
