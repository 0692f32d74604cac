/*
 * Shows a movable window of entries from a longer list of texts. _listaWidocznych is a copy of the
 * range start to endInt of listaWpisow, and draw reads only that copy, so a change to the entries
 * or the range needs stworzListeWidocznych before it shows. addText and updateMe call it
 * themselves.
 */
#include "gui/widgets/textlist.h"

#include "gui/widgets/slider.h"

std::shared_ptr<TTextList> createTextList(const std::string& name, int x, int y, int w, int h,
                                          int r, int g, int b, const TImageFont& font,
                                          int visible, int active) {
    auto list = std::make_shared<TTextList>();
    list->_id = name;
    list->dim = createDim(x, y, w, h);
    list->_v = visible;
    list->_a = active;
    list->rgb = createRGB(r, g, b);
    // This call sets the marking colour to white; the text colour from r, g and b is already in
    // rgb and stays.
    list->setRGB(255, 255, 255);
    list->_font = font;
    // Needs dim and _font, so it comes after both.
    list->_getEndInt();
    list->_class = QGM_textlist;
    return list;
}

int TTextList::setRGB(int r, int g, int b) {
    sec_rgb = createRGB(r, g, b);
    return 0;
}

int TTextList::_getEndInt() {
    SetImageFont(_font);
    const int line = TextHeight("A");
    int total = 0;
    for (int k = 0; k <= 100; ++k) {
        total += line;
        if (float(total) > dim->h) {
            endInt = k;
            break;
        }
    }
    return 0;
}

// Indexes past the end of the list are skipped, so endInt may lie beyond it. The entries are
// shared and not cloned, which lets draw recognise the marked ones by pointer.
int TTextList::stworzListeWidocznych() {
    _listaWidocznych.clear();
    for (int i = 0; i < int(listaWpisow.size()); ++i)
        if (i >= start && i <= endInt) _listaWidocznych.push_back(listaWpisow[size_t(i)]);
    return 0;
}

int TTextList::addText(const std::string& id, const std::string& title) {
    auto t = std::make_shared<TTextObject>();
    t->id = id;
    t->title = title;
    listaWpisow.push_back(t);
    return stworzListeWidocznych();
}

int TTextList::updateMe(float x, float y) {
    const int before = start;
    if (suwak) {
        suwak->update(x, y);
        const int last = int(listaWpisow.size()) - 1;
        start = suwak->position();
        // A slider may have more positions than there are entries; start then stops at the last
        // entry, or at 0 for an empty list.
        if (start > last) start = last < 0 ? 0 : last;
    }
    if (start != before) {
        // If start goes from 2 to 5, an endInt of 7 becomes 10.
        endInt += start - before;  // the window keeps its length as it moves
        stworzListeWidocznych();
    }
    return 0;
}

int TTextList::draw(float px, float py) {
    // The list sets no font of its own here: its lines are in the font set last.
    SetAlpha(_alpha);
    SetScale(_scale, _scale);
    const float line = float(TextHeight("A"));
    float row = 0;
    for (const auto& t : _listaWidocznych) {
        const float x = dim->x + px, y = dim->y + py + row;
        // An entry that is both hovered and chosen gets both bars, one over the other, and its
        // text is drawn on top of them.
        if (t == overedOption || t == clickedOption) {
            if (sec_rgb)
                SetColor(sec_rgb->r, sec_rgb->g, sec_rgb->b);
            else
                SetColor(255, 255, 255);
            if (t == overedOption) {
                SetAlpha(0.3f);
                DrawRect(x, y, dim->w, line);
            }
            if (t == clickedOption) {
                SetAlpha(0.7f);
                DrawRect(x, y, dim->w, line);
            }
            SetAlpha(1);
        }
        if (rgb) SetColor(rgb->r, rgb->g, rgb->b);
        DrawText(t->title, x, y);
        row += line;
    }
    if (suwak) suwak->draw(px, py);
    return 0;
}
