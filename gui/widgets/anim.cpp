/*
 * Plays frame sequences described by a text scheme, and keeps the animation table that buttons
 * use. For the widget, createFromList gathers the layout values and createAnimation parses the
 * scheme, which counts the distinct frames and starts NORMAL, and then loads the strip and cuts it
 * by that count. From then on updateMe moves `_frame` forward when the deadline in `_animTime` has
 * passed, and draw shows the cell that currentCell finds for it. Frame numbers count from 0 here,
 * while buttons count theirs from 1.
 */
#include "gui/widgets/anim.h"

#include <cstdint>

#include "gui/frame/deltatime.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "platform/strings.h"
#include "platform/system.h"

int animNowMs() { return int(appTimer()); }

// The sum is made in 64 bits and then clamped: 2147483000 + 1000 would pass the int limit, so the
// result is 2147483647. The lower clamp serves negative intervals.
int animDueTime(int now, int interval) {
    const int64_t t = int64_t(now) + int64_t(interval);
    return t > INT32_MAX ? INT32_MAX : (t < INT32_MIN ? INT32_MIN : int(t));
}

// ---- TAnimData ----------------------------------------------------------------------------

int TAnimData::dodajNazwe(const std::string& name) {
    // Slots are filled from the front and never freed here, so the first empty one proves that the
    // name is not in the table yet.
    const std::string key = str::upper(name);
    for (int i = 0; i < kMaxAnims; ++i) {
        if (animName[size_t(i)].empty()) {
            animName[size_t(i)] = key;
            ++anims;
            return i;
        }
        if (animName[size_t(i)] == key) return i;
    }
    errorMsg("Nie mozna dodac wiecej niz 10 animacji!",
             "a widget declares more than 10 animations; the rest are left out.");
    return 0;
}

// The fallback 0 is a valid index, so a caller can use the result on the arrays without a test.
int TAnimData::getAnimByName(const std::string& name) {
    const std::string key = str::upper(name);
    for (int i = 0; i < kMaxAnims; ++i)
        if (animName[size_t(i)] == key) return i;
    errorMsg("Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :" + name,
             "a widget is asked for an animation it does not declare (" + name + "), so its first one is used.");
    return 0;
}

// Buttons number their frames from 1, so for them the largest number is also the count of cells
// the scheme needs.
int TAnimData::liczbaKlatek() {
    int best = 0;
    for (int a = 0; a < kMaxAnims; ++a)
        for (int p = 0; p < frameCount(a); ++p)
            if (frameN[size_t(a)][size_t(p)] > best) best = frameN[size_t(a)][size_t(p)];
    animFrames = best;
    return best;
}

// `frames` and `maxFrames` must move together: this method writes at the first, while frameCount
// and the readers go by the second.
bool TAnimData::addFrame(int anim, int frame) {
    if (anim < 0 || anim >= kMaxAnims) return false;
    int& n = frames[size_t(anim)];
    if (n < 0 || n >= kMaxFrames) return false;
    frameN[size_t(anim)][size_t(n)] = frame;
    ++n;
    maxFrames[size_t(anim)] = n;
    return true;
}

// Clamped to the array size because maxFrames is public; loops that run up to this count cannot
// leave frameN.
int TAnimData::frameCount(int anim) const {
    if (anim < 0 || anim >= kMaxAnims) return 0;
    const int n = maxFrames[size_t(anim)];
    return n < 0 ? 0 : (n > kMaxFrames ? kMaxFrames : n);
}

int TAnimData::frameAt(int anim, int pos) const {
    if (pos < 0 || pos >= frameCount(anim)) return 0;
    return frameN[size_t(anim)][size_t(pos)];
}

// ---- TQGMAnimation ------------------------------------------------------------------------

std::vector<std::string> TQGMAnimation::_pobierzDeklaracje(const std::string& schemat) {
    // Each "[" starts a new declaration that runs to the next one: "[NORMAL LOOP 100] 0 1 [OVER
    // 50] 2" gives "[NORMAL LOOP 100] 0 1" and "[OVER 50] 2". Text before the first "[" becomes a
    // declaration without a header, and a lone "[" at the end is dropped.
    const std::string s = str::trim(schemat);
    if (s.empty() || s[0] != '[')
        errorMsg("Nieprawidlowa definicja schematu : " + s,
                 "an animation scheme does not begin with \"[\" (" + s + "), so it is read as far as it goes.");
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '[') {
            if (!cur.empty()) out.push_back(str::trim(cur));
            cur.clear();
            cur.push_back('[');
        } else {
            cur += c;
        }
    }
    if (!cur.empty() && cur != "[") out.push_back(str::trim(cur));
    return out;
}

// Compares the texts, not the values, so "1" and "01" count as two frames in allFrames.
int TQGMAnimation::_czyZawiera(const std::string& s, const std::vector<std::string>& list) {
    for (const auto& x : list)
        if (x == s) return 1;
    return 0;
}

// Traced: "[NORMAL LOOP 100] 0 1 2 1" gives id NORMAL, loop 1, interwal 100 and four steps, but
// three distinct texts, so allFrames is 3 and the strip is cut into three cells. The header words
// may stand in any order; of several names the last one stays.
int TQGMAnimation::interpretujSchemat(const std::string& schemat) {
    std::vector<std::shared_ptr<TQGMAnim>> list;
    std::vector<std::string> distinct;
    std::shared_ptr<TQGMAnim> normal;
    bool overflowReported = false;
    for (const std::string& decl : _pobierzDeklaracje(schemat)) {
        auto anim = std::make_shared<TQGMAnim>();
        bool isNormal = false;
        const auto headers = wyciagnijZnaczniki(decl, "[", "]", 0);
        if (!headers.empty()) {
            for (const std::string& piece : rozbijTekst(headers[0], " ")) {
                if (str::upper(piece) == "LOOP") {
                    anim->loop = 1;
                } else if (jestCalkowita(piece)) {
                    anim->interwal = str::toInt(piece);
                } else {
                    anim->id = str::upper(piece);
                    isNormal = anim->id == "NORMAL";
                }
            }
        }
        // Trimmed first, as the blank after "]" would otherwise give an empty first piece and so a
        // false frame.
        const std::string framesText = str::trim(usunZnaczniki(decl, "[", "]", 0));
        for (const std::string& piece : rozbijTekst(framesText, " ")) {
            if (anim->maxFrames >= TQGMAnim::kMaxFrames) {
                if (!overflowReported)
                    errorMsg("Animation " + anim->id + " has more than 100 frames; the rest is left out.");
                overflowReported = true;
                break;
            }
            anim->frame[size_t(anim->maxFrames++)] = str::toInt(piece);
            if (!_czyZawiera(piece, distinct)) distinct.push_back(piece);
        }
        if (isNormal) normal = anim;
        list.push_back(anim);
    }
    animsList = std::move(list);
    allFrames = int(distinct.size());
    // If NORMAL is declared twice, the later one starts. Without it aktAnim is left alone, which
    // on a new widget means null and nothing drawn.
    if (normal)
        playAnim(normal);
    else
        errorMsg("Schemat :" + schemat + " - nie uwzglednil animacji NORMAL!",
                 "an animation scheme has no NORMAL animation (" + schemat + ")"
                     ", so none plays until one is asked for.");
    return 0;
}

// Must follow interpretujSchemat, which sets allFrames. The old picture is dropped first, so a
// failed load leaves none.
int TQGMAnimation::loadGFX(const std::string& url) {
    gfx = nullptr;
    TImage whole = LoadImage(url);
    if (!whole) {
        Print("Missing animation strip : " + url);
        return 0;
    }
    if (allFrames <= 0) {
        // Without a current animation the scheme has been reported already.
        if (aktAnim)
            errorMsg("Animation strip " + url + " cannot be cut: its scheme names no frames.");
        return 0;
    }
    // The image is loaded whole just to be measured. The strip is a single row: 640 wide with 8
    // frames gives cells of 80, and columns left over by the division belong to no cell.
    const int cw = ImageWidth(whole) / allFrames;
    gfx = LoadAnimImage(url, cw, ImageHeight(whole), 0, allFrames);
    return 0;
}

int TQGMAnimation::playAnim(const std::shared_ptr<TQGMAnim>& anim) {
    if (!anim) {
        errorMsg("Animacja ktora chcesz wyswietlic, nie istnieje!",
                 "an animation that does not exist was asked to play, so the widget stays as it was.");
        return 0;
    }
    // Starts again from the first step even when this animation is already playing.
    _frame = 0;
    _maxFrames = anim->maxFrames;
    aktAnim = anim;
    _animTime = animDueTime(animNowMs(), anim->interwal);
    _wykonano = 0;
    return 0;
}

int TQGMAnimation::playAnim(const std::string& name) {
    std::shared_ptr<TQGMAnim> found;
    if (!name.empty()) {
        const std::string key = str::upper(name);
        for (const auto& a : animsList)
            if (a && str::upper(a->id) == key) {
                found = a;
                break;
            }
    }
    return playAnim(found);
}

int TQGMAnimation::updateMe(float, float) {
    if (!aktAnim) return 0;
    const int now = animNowMs();
    if (now > _animTime) {
        // The next deadline counts from now, not from the missed one, so a late call makes one
        // step and catches nothing up. With interwal 100, a deadline of 1000 and now at 1250, the
        // next step is due at 1350.
        _animTime = animDueTime(now, aktAnim->interwal);
        ++_frame;
        if (_frame >= _maxFrames) {
            _wykonano = 1;
            // A single run stays on its last frame with _wykonano at 1; a loop goes back to 0 and
            // clears _wykonano at its next step. An empty animation stays at 0.
            _frame = aktAnim->loop ? 0 : (_maxFrames > 0 ? _maxFrames - 1 : 0);
        } else {
            _wykonano = 0;
        }
    }
    return 0;
}

int TQGMAnimation::currentCell() const {
    if (!aktAnim || _frame < 0 || _frame >= aktAnim->maxFrames || _frame >= TQGMAnim::kMaxFrames)
        return -1;
    // The number comes straight from the layout and may lie outside the strip: "[NORMAL] 5 6" has
    // two distinct frames, so two cells are cut, and neither 5 nor 6 is among them.
    const int cell = aktAnim->frame[size_t(_frame)];
    if (cell < 0 || cell >= ImageFrames(gfx)) return -1;
    return cell;
}

// The offset passed in is ignored: the widget is drawn at its own `dim`.
int TQGMAnimation::draw(float, float) {
    if (!aktAnim) return 0;
    SetScale(_scale, _scale);
    SetAlpha(_alpha);
    const int cell = currentCell();
    if (cell >= 0) DrawImage(gfx, dim->x, dim->y, cell);
    return 0;
}

std::shared_ptr<TQGMAnimation> createAnimation(const std::string& name, const std::string& url,
                                               float x, float y, const std::string& schemat,
                                               int visible, int active) {
    auto a = std::make_shared<TQGMAnimation>();
    a->dim = createSimpleDim(int32_t(x), int32_t(y));
    // The scheme has to come before the image, since loadGFX divides the strip by the frame count
    // found here.
    a->interpretujSchemat(schemat);
    a->loadGFX(bDir + url);
    a->_id = name;
    a->_a = active;
    a->_v = visible;
    a->_class = QGM_anim;
    return a;
}

std::shared_ptr<TQGMAnimation> TQGMAnimation::createFromList(const std::string& name,
                                                             const TEntryList& entries) {
    // Values are collected first and used after the loop, so the entries may come in any order; a
    // repeated key takes its last value.
    int x = 0, y = 0, visible = 1, active = 1;
    std::string schemat, gfxPath;
    for (const auto& e : entries) {
        if (!e) continue;
        const std::string key = str::upper(e->_typ);
        if (key == "POSITION") {
            const auto p = rozbijTekst(usunCytat(e->_value), " ");
            x = p.size() > 0 ? str::toInt(p[0]) : 0;
            y = p.size() > 1 ? str::toInt(p[1]) : 0;
        } else if (key == "SCHEMAT") {
            schemat = usunCytat(e->_value);
        } else if (key == "GFX") {
            gfxPath = usunCytat(e->_value);
        } else if (key == "VISIBLE") {
            visible = str::upper(e->_value) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = str::upper(e->_value) == "TRUE" ? 1 : 0;
        }
    }
    return createAnimation(name, gfxPath, float(x), float(y), schemat, visible, active);
}
