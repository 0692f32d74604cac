/*
 * Draws a framed window from nine theme pieces and passes drawing and updates on to the widgets
 * inside it. TControl holds the children and adds its own position to the offset they receive;
 * TWindow adds the frame. createQGMWindow settles size and theme first and then has obliczSkale
 * work out the stretch factors, which draw only reads. After a change of dim or theme, obliczSkale
 * has to run again or the frame keeps its old proportions.
 */
#include "gui/widgets/window.h"

#include "gui/core/gui.h"
#include "gui/frame/display.h"
#include "gui/widgets/block_values.h"
#include "gui/widgets/theme.h"
#include "platform/graphics.h"

// ---- container ------------------------------------------------------------------------------

int TControl::draw(float x, float y) { return rysujObiekty(x, y); }

int TControl::updateMe(float x, float y) { return updateObiekty(x, y); }

// Children are placed relative to the container: with the container at 100 and an offset of 20,
// each child gets 120 and adds its own position. Later children are drawn over earlier ones.
int TControl::rysujObiekty(float x, float y) {
    for (const auto& child : listaObiektow)
        if (child) child->draw(dim->x + x, dim->y + y);
    return 0;
}

// Passes the same offset as rysujObiekty, so that a child reacts to the pointer where it is drawn.
int TControl::updateObiekty(float x, float y) {
    for (const auto& child : listaObiektow)
        if (child) child->update(dim->x + x, dim->y + y);
    return 0;
}

int TControl::dodajObiekt(std::shared_ptr<TGuiObject> child) {
    if (child) listaObiektow.push_back(std::move(child));
    return 0;
}

// ---- window ---------------------------------------------------------------------------------

std::shared_ptr<TWindow> TWindow::CreateFromList(const std::string& name,
                                                 const TEntryList& entries, TGui* gui) {
    int x = 0, y = 0, w = 0, h = 0, visible = 1, active = 1;
    std::shared_ptr<TTheme> theme;
    blockval::eachEntry(entries, [&](const std::string& key, const std::string& v) {
        if (key == "POSITION") {
            const auto p = blockval::pieces(v);
            x = blockval::pieceInt(p, 0);
            y = blockval::pieceInt(p, 1);
            w = blockval::pieceInt(p, 2);
            h = blockval::pieceInt(p, 3);
        } else if (key == "THEME") {
            theme = getTheme(v, gui);
            // An unknown name falls back to the theme loaded last, and the message appears only
            // when there is none either.
            if (!theme) theme = TTheme::_theme;
            if (!theme) errorMsg("No theme for window object!",
                                 "a window names no theme the layout has, so it is drawn without one.");
        } else if (key == "VISIBLE") {
            visible = blockval::flag(v);
        } else if (key == "ACTIVE") {
            active = blockval::flag(v);
        }
    });
    return createQGMWindow(name, x, y, w, h, theme, 0, 0, visible, active);
}

std::shared_ptr<TWindow> createQGMWindow(const std::string& name, int x, int y, int w, int h,
                                         std::shared_ptr<TTheme> theme, int centreX, int centreY,
                                         int visible, int active) {
    auto win = std::make_shared<TWindow>();
    // A nonzero centre flag overrides the given coordinate: a window 300 wide on a screen 800 wide
    // starts at 250.
    if (centreX != 0) x = (QMScreenWidth - w) / 2;
    if (centreY != 0) y = (QMScreenHeight - h) / 2;
    win->dim = createSimpleDim(x, y);
    win->dim->h = float(h);
    win->dim->w = float(w);
    win->dim->update();
    win->theme = theme ? std::move(theme) : TTheme::_theme;
    win->_id = name;
    win->_v = visible;
    win->_a = active;
    // Reads both dim and theme, so it must follow their assignment.
    win->obliczSkale();
    win->_class = QGM_window;
    return win;
}

int TWindow::obliczSkale() {
    // Without a theme the window draws nothing, so its factors do not matter.
    if (!theme) return 0;
    const auto& p = theme->oknoImg;
    auto width = [](const TImage& img) { return img ? float(ImageWidth(img)) : 0.0f; };
    auto height = [](const TImage& img) { return img ? float(ImageHeight(img)) : 0.0f; };
    const float wsum = width(p[0]) + width(p[2]);
    const float hsum = height(p[1]) + height(p[5]);
    // Corners keep their size and the edges fill the rest. With a width of 300, two corners of 20
    // and a top piece 10 wide, the factor is (300 - 40) / 10 = 26. The width check prevents a
    // division by zero.
    if (p[1] && width(p[1]) > 0) skala[0] = (dim->w - wsum) / width(p[1]);
    if (p[3] && height(p[3]) > 0) skala[1] = (dim->h - hsum) / height(p[3]);
    if (p[8] && width(p[8]) > 0 && height(p[8]) > 0) {
        skala[2] = (dim->w - wsum) / width(p[8]);
        skala[3] = (dim->h - hsum) / height(p[8]);
    }
    incX = incY = decX = decY = 0;
    // The upper left corner decides where the edges and the middle begin; without it they start at
    // the window's own edge.
    if (p[0]) {
        incX = width(p[0]);
        incY = height(p[0]);
    }
    if (p[2]) {
        decX = width(p[2]);
        decY = height(p[2]);
    }
    return 0;
}

int TWindow::draw(float x, float y) {
    if (!theme) return 0;
    const auto& p = theme->oknoImg;
    const float X = dim->x + x, Y = dim->y + y, W = dim->w, H = dim->h;
    if (rgb) SetColor(rgb->r, rgb->g, rgb->b);
    SetAlpha(_alpha);
    SetScale(1, 1);
    // The scale is shared drawing state, so it is set anew for each piece, and a missing piece is
    // skipped.
    auto put = [](const TImage& img, float px, float py, float sx, float sy) {
        if (!img) return;
        SetScale(sx, sy);
        DrawImage(img, px, py);
    };
    put(p[0], X, Y, 1, 1);
    // The right and bottom pieces are given the window's far edges as coordinates, because
    // loadWindowGFX put their handles on their outer sides.
    put(p[2], X + W, Y, 1, 1);
    put(p[4], X + W, Y + H, 1, 1);
    put(p[6], X, Y + H, 1, 1);
    put(p[1], X + incX, Y, skala[0], 1);
    put(p[3], X + W, Y + incY, 1, skala[1]);
    put(p[5], X + incX, Y + H, skala[0], 1);
    put(p[7], X, Y + incY, 1, skala[1]);
    put(p[8], X + incX, Y + incY, skala[2], skala[3]);
    // Clears the stretch of the middle piece before the children draw.
    SetScale(1, 1);
    return rysujObiekty(x, y);
}

int TWindow::updateMe(float x, float y) { return updateObiekty(x, y); }
