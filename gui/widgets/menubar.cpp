/*
 * Builds a drop-down menu bar from its layout declaration, places its titles and boxes, then
 * handles the mouse, fades and drawing frame by frame. createFromList makes the bar, then the menu
 * tree, then the positions, since each stage reads what the previous one stored. During an update,
 * TBarTitle::update hit-tests a title and passes a menu on to TMenu::updateMe, which updates its
 * entries, so control descends the tree. Plain entries report back to the bar, which holds the
 * names. Opening and closing set target opacities that later updates ease towards. The menus share
 * the bar's _actualMenu and the mouse's leftPressed.
 */
#include "gui/widgets/menubar.h"

#include <algorithm>
#include <typeinfo>

#include "gui/core/gui.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/mouse.h"
#include "gui/widgets/block_values.h"
#include "gui/widgets/theme.h"

float barBlendDelta = 0.06f;

namespace {

void useColour(const std::shared_ptr<TRGB>& c, int r, int g, int b) {
    if (c)
        SetColor(c->r, c->g, c->b);
    else
        SetColor(r, g, b);
}

// With no bar the offset is 0, so a title's own dim is then taken as its screen position.
float barX(const TBelka* bar) { return bar ? bar->dim->x : 0.0f; }
float barY(const TBelka* bar) { return bar ? bar->dim->y : 0.0f; }
const TTheme* themeOf(const TBelka* bar) { return bar ? bar->theme.get() : nullptr; }

}  // namespace

// ---- entry ----------------------------------------------------------------------------------

int TBarTitle::_createRect() {
    // Text is measured in the currently selected font, so the font has to be set before the two
    // size calls. The rectangle made here leaves out the bar's position; update overwrites it with
    // the screen position.
    SetImageFont(_font);
    rect = createDim(int(dim->x - 1), int(dim->y), TextWidth(title) + 2, TextHeight(title));
    return 0;
}

// Hit-tests the title, lets a menu process its box and entries, then fades and reports. The order
// matters: TMenu::updateMe reads the _over and _clicked values set just before it, and the easing
// comes last, so an entry that starts the frame visible can still take a click while it fades out.
int TBarTitle::update() {
    _clicked = 0;
    SetImageFont(_font);
    if (!dim) dim = createSimpleDim(0, 0);
    // A zero size means not measured yet. TMenu::getReady stores a common width for its entries
    // beforehand, and that width is kept here.
    if (dim->w == 0) dim->w = float(TextWidth(title));
    if (dim->h == 0) dim->h = float(TextHeight(title));
    // The hit area is 5 pixels wider than the text on both sides: with dim->x 10, width 40 and the
    // bar at 0 it runs from 5 to 55.
    rect->x = dim->x + barX(_belka) - 5;
    rect->y = dim->y + barY(_belka);
    rect->w = dim->w + 10;
    rect->h = dim->h;
    rect->update();
    TMenu* menu = asMenu();
    // At opacity exactly 0 the title ignores the pointer, and a menu's box and entries are not
    // updated at all.
    if (_alpha != 0) {
        TMouse& m = _mysz();
        if (m.inRect(int(rect->x), int(rect->y), int(rect->w), int(rect->h))) {
            _over = 1;
            if (m.leftPressed) {
                _clicked = 1;
                m.leftPressed = 0;  // nothing updated later in this frame sees the press
            } else {
                _clicked = 0;
            }
        } else {
            _over = 0;
        }
        if (menu) menu->updateMe();
    } else {
        _over = 0;
        _clicked = 0;
    }
    guiEase(_alpha, _dAlpha, barBlendDelta * delta);
    // A menu opens instead of reporting, so just plain entries reach the bar. A click implies
    // hovering, so both calls run in that frame and leave the same id in both names.
    if (!menu && _belka) {
        if (_clicked) _belka->__CLICK(id);
        if (_over) _belka->__OVER(id);
    }
    return 0;
}

int TBarTitle::draw() {
    // Returning here also skips drawMe, so a hidden sub-menu title hides its whole box and
    // everything below it.
    if (_alpha == 0) return 0;
    const TTheme* th = themeOf(_belka);
    SetAlpha(_alpha);
    SetImageFont(_font);
    if (_over && _active) {
        useColour(th ? th->backRGB : nullptr, 122, 74, 36);
        SetBlend(ALPHABLEND);
        // The highlight is 30 percent of the current opacity and so fades along with the entry;
        // full entry opacity is put back for the text.
        SetAlpha(_alpha * 0.3f);
        DrawRect(rect->x, rect->y, rect->w, rect->h);
        SetAlpha(_alpha);
    }
    if (!_active) SetAlpha(_alpha * 0.5f);
    useColour(th ? th->textRGB : nullptr, 247, 222, 113);
    // Entry titles built by getMenu start with two blanks, so the mark replaces them without
    // shifting the text: "  Open" becomes "* Open". A title of two characters or fewer shows the
    // mark alone.
    const std::string shown = checked ? "* " + (title.size() > 2 ? title.substr(2) : "") : title;
    DrawText(shown, dim->x + barX(_belka), dim->y + barY(_belka));
    // _drawBox sets no colour before its images, so the text colour has to be cleared before the
    // menu draws.
    SetColor(255, 255, 255);
    if (TMenu* menu = asMenu()) menu->drawMe();
    return 0;
}

// ---- menu -----------------------------------------------------------------------------------

int TMenu::_getMaxWidth() {
    // Room for the check mark is added to the widest title, measured in whichever font the loop
    // selected last. With no entries the result is the width of the mark alone.
    int widest = 0;
    for (const auto& e : _barTitles) {
        SetImageFont(e->_font);
        widest = std::max(widest, TextWidth(e->title));
    }
    return widest + TextWidth("* ");
}

// Sizes the box from the entries and places it from the menu's title, so dim must be set first. A
// top-level box hangs one and a half title heights below the title's top; a sub-menu's box starts
// level with its title, shifted right by offset. With title and rows 16 high, three entries give 8
// + 3 * 17 = 59.
int TMenu::_setRect(int offset) {
    if (!_comRect) _comRect = std::make_shared<TDim>();
    SetImageFont(_font);
    _comRect->x = dim->x + float(offset);
    _comRect->y = dim->y + 1.5f * float(TextHeight(title));
    _comRect->w = float(_getMaxWidth() + 40);
    int h = TextHeight(title) / 2;
    for (const auto& e : _barTitles) {
        SetImageFont(e->_font);
        h += TextHeight("A") + 1;
    }
    _comRect->h = float(h);
    if (!_first) _comRect->y = dim->y;
    _comRect->update();
    return 0;
}

// Places the entries inside the box and recurses into sub-menus. A top-level box is expected from
// _poukladajMenu and is reused, while a sub-menu computes its own here because its place depends
// on the parent's width.
int TMenu::getReady(int offset) {
    if (!_first) _setRect(offset);
    if (!_comRect) _setRect(0);
    SetImageFont(_font);
    const int x = int(_comRect->x + 10);
    int y = int(_comRect->y);
    for (const auto& e : _barTitles) {
        // The position must exist before _createRect and before the recursion, as both read dim.
        e->dim = createSimpleDim(x, y);
        SetImageFont(e->_font);
        y += TextHeight(e->title) + 1;
        e->_createRect();
        if (TMenu* sub = e->asMenu()) {
            sub->_comRect = std::make_shared<TDim>();
            // The sub-menu's box overlaps this one: with a maximum width of 100 and this box at 0,
            // the box is 140 wide, entries start at 10 and the sub-menu's box at 110. The pointer
            // can cross over without leaving both boxes.
            sub->getReady(_getMaxWidth());
        }
    }
    // One common width makes the full row react to the pointer, not just the text of a short
    // entry.
    const float w = float(_getMaxWidth());
    for (const auto& e : _barTitles) {
        e->rect->w = w;
        e->dim->w = w;
    }
    return 0;
}

// Shows this menu's entries, including the titles of its sub-menus, but leaves the sub-menus' own
// boxes as they are.
int TMenu::_rozwin() {
    for (const auto& e : _barTitles) e->_dAlpha = 1;
    _dBoxA = 1;
    return 0;
}

// Closes the whole branch, sub-menus included. The menu's own title keeps its target, so a
// top-level title stays on the bar.
int TMenu::_zwin() {
    for (const auto& e : _barTitles) {
        e->_dAlpha = 0;
        if (TMenu* sub = e->asMenu()) sub->_zwin();
    }
    _dBoxA = 0;
    return 0;
}

// Closes this menu and also makes the bar forget the current one, so hovering over titles opens
// nothing until the next click. It goes one level deep: sub-menu titles fade like other entries,
// and at opacity 0 they draw nothing below them.
int TMenu::_zwinBezwzglednie() {
    if (_belka) {
        _belka->_activated = 0;
        _belka->_actualMenu = nullptr;
    }
    if (_parent) _dAlpha = 0;
    _dBoxA = 0;
    for (const auto& e : _barTitles) e->_dAlpha = 0;
    return 0;
}

bool TMenu::pointerInBox() const {
    if (!_comRect) return false;
    return _mysz().inRect(int(_comRect->x + barX(_belka)), int(_comRect->y + barY(_belka)),
                          int(_comRect->w), int(_comRect->h)) != 0;
}

// Decides whether to close first and whether to open second, so an opening condition wins within
// the same update. Runs from TBarTitle::update, after the hit test on this menu's own title.
int TMenu::updateMe() {
    if (_clicked && _first && _belka) _belka->_actualMenu = this;
    const bool inBox = pointerInBox();
    if (_first) {
        // A press on a sub-menu entry outside this box also lands here. The entry still receives
        // it, because closing changes targets only and leftPressed stays set until the entries are
        // updated below.
        if (_mysz().leftPressed && !inBox && !_clicked) _zwinBezwzglednie();
    } else if (!inBox && !_clicked && !_rozwiniety) {
        _dBoxA = 0;
        // A hovered sub-menu title may pass through here too; _rozwin below then sets the targets
        // back to 1. _rozwiniety keeps this box open while the pointer is in a deeper one.
        for (const auto& e : _barTitles) e->_dAlpha = 0;
    }
    if ((!_first && _over) || _clicked) _rozwin();
    // Moving along the bar switches menus just while one is current, so a bar nobody has clicked
    // does not open on hover. The old menu is closed before this one takes its place.
    if (_first && _over && _belka && _belka->_actualMenu && _belka->_actualMenu != this) {
        _belka->_actualMenu->_zwin();
        _rozwin();
        _belka->_actualMenu = this;
    }
    guiEase(_boxA, _dBoxA, barBlendDelta * delta);
    int open = 0;
    for (const auto& e : _barTitles) {
        e->update();
        if (TMenu* sub = e->asMenu())
            if (sub->_dBoxA == 1) open = 1;
    }
    // Read at the next update, since the closing test runs before the sub-menus have been updated.
    _rozwiniety = open;
    return 0;
}

int TMenu::update() { return TBarTitle::update(); }

int TMenu::draw() { return TBarTitle::draw(); }

// Sub-menus are drawn after the plain entries so that their boxes cover the entries beneath. The
// box test looks at the target, not the opacity: on closing, the box goes at once while the
// entries fade.
int TMenu::drawMe() {
    if (_dBoxA > 0) _drawBox();
    for (const auto& e : _barTitles)
        if (!e->asMenu()) e->draw();
    for (const auto& e : _barTitles)
        if (e->asMenu()) e->draw();
    return 0;
}

// Draws the box from nine pieces numbered clockwise from the top left corner, with 8 in the
// centre. Corners keep their size; edges and centre are stretched to fill what is left.
int TMenu::_drawBox() {
    const TTheme* th = themeOf(_belka);
    if (!th || !_comRect) return 0;
    const auto& img = th->rect;
    // A box needs all nine pieces; a theme without them draws the entries bare.
    for (const auto& piece : img)
        if (!piece) return 0;
    SetAlpha(_boxA);
    const float bx = barX(_belka), by = barY(_belka);
    const int left = int(_comRect->x + bx);
    const int right = int(_comRect->x + _comRect->w + bx + 5);
    const int top = int(_comRect->y + by - 5);
    const int bottom = int(_comRect->y + _comRect->h + by);
    const float w0 = float(ImageWidth(img[0])), h0 = float(ImageHeight(img[0]));
    // With left 100, right 245 and corners 8 wide, 129 pixels remain, so an edge piece 16 wide is
    // scaled by about 8.06.
    const float innerW = float(right - left) - (w0 + float(ImageWidth(img[2])));
    const float innerH = float(bottom - top) - (h0 + float(ImageHeight(img[6])));
    auto wOf = [&](int i) { return float(ImageWidth(img[size_t(i)])); };
    auto hOf = [&](int i) { return float(ImageHeight(img[size_t(i)])); };
    SetScale(1, 1);
    DrawImage(img[0], float(left), float(top));
    DrawImage(img[2], float(right) - wOf(2), float(top));
    DrawImage(img[4], float(right) - wOf(4), float(bottom) - hOf(4));
    DrawImage(img[6], float(left), float(bottom) - hOf(6));
    SetScale(innerW / wOf(1), 1);
    DrawImage(img[1], float(left) + w0, float(top));
    SetScale(innerW / wOf(5), 1);
    DrawImage(img[5], float(left) + wOf(6), float(bottom) - hOf(5));
    SetScale(1, innerH / hOf(7));
    DrawImage(img[7], float(left), float(top) + h0);
    SetScale(1, innerH / hOf(3));
    DrawImage(img[3], float(right) - wOf(3), float(top) + hOf(2));
    SetScale(innerW / wOf(8), innerH / hOf(8));
    DrawImage(img[8], float(left) + w0, float(top) + h0);
    // Scale is drawing state that outlives this call, so it goes back to 1 before the entries are
    // drawn.
    SetScale(1, 1);
    SetColor(255, 255, 255);
    return 0;
}

// Takes one identifier per level: "recent:a" looks up recent, then a inside it. A path ending at a
// sub-menu returns that sub-menu, and extra parts after a plain entry are ignored. With duplicate
// identifiers the first one decides. The menu keeps ownership of the result.
TBarTitle* TMenu::getBarTitle(const std::string& path) {
    const size_t colon = path.find(':');
    const std::string first = colon == std::string::npos ? path : path.substr(0, colon);
    const std::string rest = colon == std::string::npos ? std::string() : path.substr(colon + 1);
    for (const auto& e : _barTitles) {
        if (e->id != first) continue;
        TMenu* sub = e->asMenu();
        if (sub && !rest.empty()) return sub->getBarTitle(rest);
        return e.get();
    }
    return nullptr;
}

// ---- bar ------------------------------------------------------------------------------------

std::shared_ptr<TBelka> createBar(const std::string& id, int x, int y, int width,
                                  std::shared_ptr<TTheme> theme, const TImageFont& font,
                                  int visible, int active) {
    auto bar = std::make_shared<TBelka>();
    bar->dim = createSimpleDim(x, y);
    bar->dim->w = float(width);
    // The height is read before theme is moved from below; afterwards the parameter is empty.
    bar->dim->h = theme ? float(theme->barHeight) : 0.0f;
    bar->theme = std::move(theme);
    bar->_id = id;
    bar->_class = QGM_bar;
    bar->_font = font;
    bar->_v = visible;
    bar->_a = active;
    bar->getReady();
    return bar;
}

// Values are collected first and the bar is made afterwards, so the order of keys in the block
// does not matter.
std::shared_ptr<TBelka> TBelka::createFromList(const std::string& name, const TEntryList& entries,
                                               const TDeclList& nested, TGui* gui) {
    int x = 0, y = 0, width = 0, visible = 1, active = 1;
    std::shared_ptr<TTheme> theme;
    TImageFont font;
    blockval::eachEntry(entries, [&](const std::string& key, const std::string& v) {
        if (key == "POSITION") {
            const auto p = blockval::pieces(v);
            x = blockval::pieceInt(p, 0);
            y = blockval::pieceInt(p, 1);
        } else if (key == "TEMAT") {
            theme = getTheme(usunCytat(v), gui);
            if (!theme) theme = TTheme::_theme;
            if (!theme) errorMsg("No theme asigned for bar object!",
                                 "a menu bar names no theme the layout has, so it is drawn without one.");
        } else if (key == "WIDTH") {
            width = str::toInt(v);
        } else if (key == "FONT") {
            font = blockval::layoutFont(v, gui, v);
        } else if (key == "VISIBLE") {
            visible = blockval::flag(v);
        } else if (key == "ACTIVE") {
            active = blockval::flag(v);
        }
    });
    auto bar = createBar(name, x, y, width, theme, font, visible, active);
    // The menus store the bar's address and fall back on its font, so the bar must already exist
    // with its font set. Placement follows because it needs the finished menus.
    bar->_menusList = bar->createMenus(nested, gui);
    bar->_poukladajMenu();
    return bar;
}

std::vector<std::shared_ptr<TMenu>> TBelka::createMenus(const TDeclList& decls, TGui* gui) {
    std::vector<std::shared_ptr<TMenu>> out;
    for (const auto& d : decls)
        if (d) out.push_back(getMenu(*d, 1, gui));
    return out;
}

// Turns one declaration into a menu, calling itself for nested ones and keeping the declared
// order. Top-level callers pass first as 1, the recursion passes 0. Parent and bar pointers are
// plain back references; ownership runs downwards through _barTitles.
std::shared_ptr<TMenu> TBelka::getMenu(const TSmallObject& decl, int first, TGui* gui) {
    auto menu = std::make_shared<TMenu>();
    menu->_belka = this;
    menu->id = decl._name;
    menu->_first = first;
    bool ownFont = false;
    for (const auto& token : decl._tokeny) {
        if (auto inner = std::dynamic_pointer_cast<TSmallObject>(token)) {
            auto sub = getMenu(*inner, 0, gui);
            sub->_parent = menu.get();
            menu->_barTitles.push_back(sub);
            continue;
        }
        auto e = std::dynamic_pointer_cast<TSimpleEntry>(token);
        if (!e) continue;
        const std::string key = str::upper(e->_typ);
        if (key == "TITLE") {
            menu->title = usunCytat(e->_value);
        } else if (key == "FONT") {
            menu->_font = blockval::layoutFont(e->_value, gui, e->_value);
            ownFont = menu->_font != nullptr;
        } else if (key == "COMMAND") {
            // "open|Open" gives id "open" and title "  Open". An optional third part names a font;
            // without it the entry uses the bar's font, not the menu's.
            const auto parts = rozbijTekst(usunCytat(e->_value), "|");
            // An entry needs an identifier; one without a title shows its identifier.
            if (parts.empty()) continue;
            auto entry = std::make_shared<TBarTitle>();
            entry->id = parts[0];
            entry->title = "  " + (parts.size() > 1 ? parts[1] : parts[0]);
            entry->_font = parts.size() > 2 ? blockval::layoutFont(parts[2], gui, e->_value) : _font;
            entry->_belka = this;
            entry->_parent = menu.get();
            menu->_barTitles.push_back(entry);
        }
    }
    // Decided after the loop, so a FONT that yields no font also ends up with the bar's.
    if (!ownFont) menu->_font = _font;
    return menu;
}

// The middle piece gets what the two end pieces leave: a width of 1024 with ends of 12 gives 1000.
// Needs dim and theme to be set.
int TBelka::getReady() {
    const float l = theme && theme->bar[0] ? float(ImageWidth(theme->bar[0])) : 0.0f;
    const float r = theme && theme->bar[2] ? float(ImageWidth(theme->bar[2])) : 0.0f;
    _widthScale = dim->w - (l + r);
    return 0;
}

// Lays the titles out from left to right, starting at 10 with a gap of 30. For a bar 24 high and
// text 16 high, y is 12 - 8 = 4. dim comes first because _createRect and _setRect read it, and the
// box must be ready before getReady places entries in it.
int TBelka::_poukladajMenu() {
    SetImageFont(_font);
    int x = 10;
    const int y = int(dim->h / 2 - float(TextHeight("A") / 2));
    for (const auto& m : _menusList) {
        m->dim = createSimpleDim(x, y);
        m->_comRect = std::make_shared<TDim>();
        m->_createRect();
        // Titles start fully visible; at opacity 0 they would neither be drawn nor react to a
        // click.
        m->_alpha = 1;
        m->_dAlpha = 1;
        m->_active = 1;
        m->_setRect(0);
        m->_parent = nullptr;
        x += TextWidth(m->title) + 30;
        m->getReady(0);
    }
    return 0;
}

namespace {

// Descends through the sub-menus so that entries at any depth report to the given bar.
void pointAt(const std::vector<std::shared_ptr<TBarTitle>>& titles, TBelka* bar) {
    for (const auto& t : titles) {
        t->_belka = bar;
        if (TMenu* sub = t->asMenu()) pointAt(sub->_barTitles, bar);
    }
}

}  // namespace

// The exact type check must come before the cast. Afterwards both bars hold the same menu objects,
// and those report to this one.
bool TBelka::adoptFrom(const TGuiObject& fresh) {
    if (typeid(fresh) != typeid(*this)) return false;
    const auto& f = static_cast<const TBelka&>(fresh);
    std::shared_ptr<TDim> keep = dim;
    static_cast<TGuiSelector&>(*this) = static_cast<const TGuiSelector&>(f);
    // The base assignment replaced the dim pointer with the fresh bar's. Copying the values into
    // the old object and restoring it lets holders of that pointer see the new position.
    if (keep && dim) {
        *keep = *dim;
        dim = keep;
    }
    _width = f._width;
    _widthScale = f._widthScale;
    theme = f.theme;
    _menusList = f._menusList;
    _font = f._font;
    // The old menus may have been destroyed with the replaced list, so a kept pointer could
    // dangle.
    _actualMenu = nullptr;
    _activated = 0;
    for (const auto& m : _menusList) {
        m->_belka = this;
        pointAt(m->_barTitles, this);
    }
    return true;
}

int TBelka::_clean() {
    _clickedOp.clear();
    _overOp.clear();
    return 0;
}

int TBelka::updateMe(float, float) {
    // Names are cleared before the menus run, so a click is reported for one update. In the
    // reverse order it would be erased at once.
    _clean();
    _updateMenus();
    return 0;
}

int TBelka::_updateMenus() {
    for (const auto& m : _menusList) m->update();
    return 0;
}

int TBelka::_zwinMenusy() {
    for (const auto& m : _menusList) m->_zwin();
    return 0;
}

// Runs from inside the menus' update loops, so it changes targets and names but must not alter the
// menu lists. An entry updated later may still replace the hovered name, not the clicked one.
int TBelka::__CLICK(const std::string& id) {
    _zwinMenusy();
    _clickedOp = id;
    _overOp = id;
    return 0;
}

int TBelka::__OVER(const std::string& id) {
    _overOp = id;
    return 0;
}

int TBelka::draw(float, float) {
    if (theme) {
        const float w0 = theme->bar[0] ? float(ImageWidth(theme->bar[0])) : 0.0f;
        SetAlpha(_alpha);
        SetScale(_scale, _scale);
        if (theme->bar[0]) DrawImage(theme->bar[0], dim->x, dim->y);
        // The middle piece is one pixel wide: stretched by the gap, it fills it.
        SetScale(_scale * _widthScale, _scale);
        if (theme->bar[1]) DrawImage(theme->bar[1], dim->x + w0 * _scale, dim->y);
        SetScale(_scale, _scale);
        if (theme->bar[2]) DrawImage(theme->bar[2], dim->x + w0 * _scale + _widthScale, dim->y);
    }
    // Menus come after the strip to lie on top of it, and are drawn even when there is no theme.
    return _drawMenus();
}

int TBelka::_drawMenus() {
    for (const auto& m : _menusList) m->draw();
    return 0;
}

// "file:open" asks the menu file for open. The menu part ignores case while the rest must match
// exactly. Without a colon the menu part is empty, so just a menu with an empty id can match. A
// missing entry in a found menu returns null without a message.
TBarTitle* TBelka::getBarTitle(const std::string& path) {
    const size_t colon = path.find(':');
    const std::string menuPart = colon == std::string::npos ? std::string() : path.substr(0, colon);
    const std::string rest = colon == std::string::npos ? path : path.substr(colon + 1);
    for (const auto& m : _menusList)
        if (str::upper(m->id) == str::upper(menuPart)) return m->getBarTitle(rest);
    errorMsg("Nie znaleziono " + menuPart + " w belce :" + _id,
             "the menu bar " + _id + " has no menu " + menuPart + ", so nothing answers it.");
    return nullptr;
}
