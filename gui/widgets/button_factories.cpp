// The fifteen ways to make a button: single images, frame strips, captions, and images
// with captions. Each returns a complete button with its box computed.
#include "gui/core/guiobject.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "gui/widgets/button.h"
#include "platform/system.h"

namespace {

// Sets what the kinds have in common and leaves the rest at the defaults of TButton. The button is
// not complete yet: it has a point in dim but no image, caption or measured size, so each factory
// must still run strip, singleImage, CountDims or countDims2 before returning it.
std::shared_ptr<TButton> start(const std::string& name, int x, int y, int visible, int active,
                               int typ) {
    auto b = std::make_shared<TButton>();
    b->_id = name;
    b->dim = createSimpleDim(x, y);
    b->_v = visible;
    b->_a = active;
    // The creation point is kept a second time, apart from dim, whose box fields are filled in
    // later by the steps that measure the button.
    b->_pomRememberX = float(x);
    b->_pomRememberY = float(y);
    b->_class = QGM_button;
    b->_typ = typ;
    return b;
}

// Null has two meanings here: an empty path gives it silently, as a button with no picture, while
// a file that fails to load also prints the full path. The caller gets null either way and carries
// on. bDir is put in front here, so paths must come in without it.
TImage loadButtonImage(const std::string& path, int flags) {
    if (path.empty()) return nullptr;
    TImage img = LoadImage(bDir + path, flags);
    if (!img) Print("Missing button image : " + bDir + path);
    return img;
}

// Steps shared by every single-image button: the image, its box, its size.
void singleImage(TButton& b, const TImage& loaded, bool midHandle) {
    // The order matters: image and handle are set before CountDims, so the box is worked out from
    // the final state of the image. Width and height are written last and so replace whatever
    // CountDims left in them with the picture's own size. With midHandle false the handle stays as
    // the caller set it, since that image may be in use elsewhere.
    b._image = loaded;
    if (midHandle) MidHandleImage(b._image);
    b.CountDims();
    b.dim->h = float(ImageHeight(b._image));
    b.dim->w = float(ImageWidth(b._image));
}

// An image loaded from a path belongs to this button, so its handle can be moved to the centre
// without disturbing another user.
void singleImage(TButton& b, const std::string& path) {
    singleImage(b, loadButtonImage(path, MASKEDIMAGE | FILTEREDIMAGE | MIPMAPPEDIMAGE), true);
}

// Cuts the file into n equal cells side by side (dir 0) or stacked, handle at the cell
// centre; the box is the cell around the point.
void strip(TButton& b, const std::string& path, int n, int dir) {
    // The point is read before the box is written. Example: a 400x50 file with n 4 and dir 0 at
    // point (200, 100) gives cells of 100x50, a handle at (50, 25) and a box from (150, 75) to
    // (250, 125).
    const float x = b.dim->x, y = b.dim->y;
    TImage whole = loadButtonImage(path, DEFAULT_IMAGE_FLAGS);
    int fw = 0, fh = 0;
    // The file is loaded whole first because the cell size has to be known before it can be cut.
    // The test on n also guards the divisions below, as an animation scheme may yield no frames.
    // Division is whole-number: a strip 130 wide cut in 4 gives cells of 32, and the last 2
    // columns go unused.
    if (whole && n > 0) {
        fw = dir == 0 ? ImageWidth(whole) / n : ImageWidth(whole);
        fh = dir == 0 ? ImageHeight(whole) : ImageHeight(whole) / n;
        b._image = LoadAnimImage(bDir + path, fw, fh, 0, n);
        SetImageHandle(b._image, float(fw / 2), float(fh / 2));
    }
    // Reached with no image when the file is missing, n is 0 or the cutting failed. Zeroing the
    // cell size makes the box shrink to the point, with width and height 0, instead of keeping the
    // size of a picture that is not there.
    if (!b._image) fw = fh = 0;
    b.dim->x1 = x - float(fw / 2);
    b.dim->y1 = y - float(fh / 2);
    b.dim->x2 = x + float(fw / 2);
    b.dim->y2 = y + float(fh / 2);
    b.dim->w = float(fw);
    b.dim->h = float(fh);
}

// The four cells must lie in the file in the order fourStep counts them: normal, hover, pressed,
// inactive. _buttonAlpha is set to 0 because the field itself starts at 1.
std::shared_ptr<TButton> fourStepStrip(const std::string& name, const std::string& path, int x,
                                       int y, int dir, int visible, int active, int typ) {
    auto b = start(name, x, y, visible, active, typ);
    strip(*b, path, 4, dir);
    b->_buttonAlpha = 0;
    return b;
}

std::shared_ptr<TButton> captionButton(const std::string& name, const std::string& text,
                                       const TImageFont& font, int x, int y,
                                       const std::shared_ptr<TRGB>& colour,
                                       const std::shared_ptr<TRGB>& outline, int visible,
                                       int active, float shadowA, float shadowX, float shadowY,
                                       int typ) {
    auto b = start(name, x, y, visible, active, typ);
    // A missing colour becomes white, so rgb is filled for these kinds; a missing outline stays
    // null, which means none.
    b->rgb = colour ? colour : createRGB(255, 255, 255);
    b->outLine = outline;
    b->_font = font;
    b->_txt = text;
    b->_shadowA = shadowA;
    b->_shadowX = shadowX;
    b->_shadowY = shadowY;
    // Measured last, once the font and text are in place.
    b->CountDims();
    return b;
}

// The box comes from the main picture alone: singleImage runs before the font, text and text
// offsets are stored, so a long caption or a large offset does not widen it. The second image,
// when there is one, does not count towards the size either.
std::shared_ptr<TButton> imageCaption(const std::string& name, const std::string& path,
                                      const std::string* addPath, const std::string& text,
                                      const TImageFont& font, int x, int y,
                                      const std::shared_ptr<TRGB>& colour,
                                      const std::shared_ptr<TRGB>& outline, int visible,
                                      int active, float textDx, float textDy, int typ) {
    auto b = start(name, x, y, visible, active, typ);
    b->rgb = colour;  // none stays none here
    b->outLine = outline;
    // A null pointer means the kind has no second image at all, as opposed to a path that names
    // one.
    if (addPath) {
        b->_addImg = loadButtonImage(*addPath, DEFAULT_IMAGE_FLAGS);
        MidHandleImage(b->_addImg);
    }
    singleImage(*b, path);
    b->_font = font;
    b->_txt = text;
    b->dimAdX = textDx;
    b->dimAdY = textDy;
    return b;
}

}  // namespace

std::shared_ptr<TButton> button(const std::string& name, const std::string& path, int x, int y,
                                int visible, int active) {
    auto b = start(name, x, y, visible, active, BT_SIMPLE);
    singleImage(*b, path);
    return b;
}

// Unlike the version taking a path, this keeps the image's present handle, so a caller wanting the
// picture centred on the point must set that beforehand.
std::shared_ptr<TButton> button(const std::string& name, const TImage& image, int x, int y,
                                int visible, int active) {
    auto b = start(name, x, y, visible, active, BT_SIMPLE);
    singleImage(*b, image, false);
    return b;
}

// Shares BT_BLEND with blendButton but holds a single picture and keeps _buttonAlpha at 1. Code
// handling that type therefore has to cope with both a one-cell and a two-cell image.
std::shared_ptr<TButton> button1(const std::string& name, const std::string& path, int x, int y,
                                 int visible, int active) {
    auto b = start(name, x, y, visible, active, BT_BLEND);
    singleImage(*b, path);
    return b;
}

std::shared_ptr<TButton> button1(const std::string& name, const TImage& image, int x, int y,
                                 int visible, int active) {
    auto b = start(name, x, y, visible, active, BT_BLEND);
    singleImage(*b, image, false);
    return b;
}

std::shared_ptr<TButton> animButton(const std::string& name, const std::string& path, int x,
                                    int y, const std::string& scheme, int dir, int visible,
                                    int active) {
    auto b = start(name, x, y, visible, active, BT_ANIM);
    if (scheme.empty())
        errorMsg("Nieprawidlowy schemat :" + scheme,
                 "the button " + name + " has an empty animation scheme, so it has no picture.");
    // Must come before strip, since reading the scheme is what sets frames, the number of cells to
    // cut. If it gives 6, a side-by-side strip 300 wide is cut into cells of 50. The check below
    // skips an empty scheme because that has been reported already.
    b->interpretujSchemat(scheme, dir);
    // A scheme without frames cannot cut the strip: the button is left without an image.
    if (b->frames <= 0 && !scheme.empty())
        errorMsg("Nieprawidlowy schemat :" + scheme + " (no frames to cut the strip into)",
                 "the button " + name + "'s animation scheme names no frames, so it has no picture.");
    strip(*b, path, b->frames, dir);
    return b;
}

// Two cells instead of four, and _buttonAlpha starts at 0, in contrast to the button1 kinds of the
// same type.
std::shared_ptr<TButton> blendButton(const std::string& name, const std::string& path, int x,
                                     int y, int dir, int visible, int active) {
    auto b = start(name, x, y, visible, active, BT_BLEND);
    strip(*b, path, 2, dir);
    b->_buttonAlpha = 0;
    return b;
}

std::shared_ptr<TButton> fStepButton(const std::string& name, const std::string& path, int x,
                                     int y, int dir, int visible, int active) {
    return fourStepStrip(name, path, x, y, dir, visible, active, BT_FSTEP);
}

std::shared_ptr<TButton> fStepZerkonButton(const std::string& name, const std::string& path,
                                           int x, int y, int dir, int visible, int active) {
    return fourStepStrip(name, path, x, y, dir, visible, active, BT_FSTEP_ZERKON);
}

std::shared_ptr<TButton> fStepBlendButton(const std::string& name, const std::string& path, int x,
                                          int y, int dir, int visible, int active) {
    auto b = fourStepStrip(name, path, x, y, dir, visible, active, BT_FSTEP_BLEND);
    // Old and new values start out equal, both at full alpha and both on step 0, the normal one,
    // so a fresh button has no change of step under way.
    b->_oldAlpha = 1;
    b->_newAlpha = 1;
    b->_old4StepB = 0;
    b->_new4StepB = 0;
    return b;
}

std::shared_ptr<TButton> textButton(const std::string& name, const std::string& text,
                                    const TImageFont& font, int x, int y,
                                    const std::shared_ptr<TRGB>& colour,
                                    const std::shared_ptr<TRGB>& outline, int visible, int active,
                                    float shadowA, float shadowX, float shadowY) {
    return captionButton(name, text, font, x, y, colour, outline, visible, active, shadowA,
                         shadowX, shadowY, BT_TEXT);
}

// Built exactly like textButton; the type code is the sole difference, so any difference in looks
// or behaviour comes from code that tests _typ.
std::shared_ptr<TButton> textLightButton(const std::string& name, const std::string& text,
                                         const TImageFont& font, int x, int y,
                                         const std::shared_ptr<TRGB>& colour,
                                         const std::shared_ptr<TRGB>& outline, int visible,
                                         int active, float shadowA, float shadowX, float shadowY) {
    return captionButton(name, text, font, x, y, colour, outline, visible, active, shadowA,
                         shadowX, shadowY, BT_TEXT_LIGHT);
}

std::shared_ptr<TButton> specTextButton1(const std::string& name, const std::string& text,
                                         const TImageFont& font, int x, int y,
                                         const std::shared_ptr<TRGB>& colour,
                                         const std::shared_ptr<TRGB>& outline, int visible,
                                         int active) {
    auto b = start(name, x, y, visible, active, BT_TEXT_SPEC1);
    b->rgb = colour ? colour : createRGB(255, 255, 255);
    b->outLine = outline;
    b->_font = font;
    b->_txt = text;
    b->_chrN = 0;
    // Measuring goes through the shared drawing state: the font has to be current before TextWidth
    // and TextHeight are called. The scale and font are not put back, so code that draws
    // afterwards must set its own.
    SetScale(1, 1);
    SetImageFont(font);
    b->_textWidth = float(TextWidth("O"));
    b->_textHeight = float(TextHeight("O"));
    // The array starts out as zeros, which would give each letter a scale of 0; 1 is normal size.
    // The whole array is filled, not just the caption's length, so a longer caption set later also
    // starts at normal size.
    b->_textScale.fill(1.0f);
    b->countDims2();
    return b;
}

// This and the next three factories differ in nothing but the type code they pass; a change to how
// they are built belongs in imageCaption.
std::shared_ptr<TButton> specTextButton2(const std::string& name, const std::string& path,
                                         const std::string& text, const TImageFont& font, int x,
                                         int y, const std::shared_ptr<TRGB>& colour,
                                         const std::shared_ptr<TRGB>& outline, int visible,
                                         int active, float textDx, float textDy) {
    return imageCaption(name, path, nullptr, text, font, x, y, colour, outline, visible, active,
                        textDx, textDy, BT_TEXT_SPEC2);
}

std::shared_ptr<TButton> specTextButton3(const std::string& name, const std::string& path,
                                         const std::string& text, const TImageFont& font, int x,
                                         int y, const std::shared_ptr<TRGB>& colour,
                                         const std::shared_ptr<TRGB>& outline, int visible,
                                         int active, float textDx, float textDy) {
    return imageCaption(name, path, nullptr, text, font, x, y, colour, outline, visible, active,
                        textDx, textDy, BT_TEXT_SPEC3);
}

std::shared_ptr<TButton> specTextButton4(const std::string& name, const std::string& path,
                                         const std::string& text, const TImageFont& font, int x,
                                         int y, const std::shared_ptr<TRGB>& colour,
                                         const std::shared_ptr<TRGB>& outline, int visible,
                                         int active, float textDx, float textDy) {
    return imageCaption(name, path, nullptr, text, font, x, y, colour, outline, visible, active,
                        textDx, textDy, BT_TEXT_SPEC4);
}

std::shared_ptr<TButton> specTextButton5(const std::string& name, const std::string& path,
                                         const std::string& text, const TImageFont& font, int x,
                                         int y, const std::shared_ptr<TRGB>& colour,
                                         const std::shared_ptr<TRGB>& outline, int visible,
                                         int active, float textDx, float textDy) {
    return imageCaption(name, path, nullptr, text, font, x, y, colour, outline, visible, active,
                        textDx, textDy, BT_TEXT_SPEC5);
}

// Passing the address of addPath is what makes imageCaption load the second picture. The pointer
// is used during the call and not stored, so the caller's string need not outlive it.
std::shared_ptr<TButton> specTextButton6(const std::string& name, const std::string& path,
                                         const std::string& addPath, const std::string& text,
                                         const TImageFont& font, int x, int y,
                                         const std::shared_ptr<TRGB>& colour,
                                         const std::shared_ptr<TRGB>& outline, int visible,
                                         int active, float textDx, float textDy) {
    return imageCaption(name, path, &addPath, text, font, x, y, colour, outline, visible, active,
                        textDx, textDy, BT_TEXT_SPEC7);
}
