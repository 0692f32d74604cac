// Large upright pictures scaled or off the pixel grid, and the translucent pictures over them,
// which with the filtered shortcuts on are scaled on our side into a layer copied unscaled over
// the frame, checked with real OpenGL against the driver scaling them: within the filtered
// tolerance in every case of the table, played in its order over one layer (which only
// grows): panned and zoomed, shrunk, off the grid at its size, reaching past the frame's
// edges, the pictures over it reaching past its own edges, opaque bars cutting it, an opaque
// band cutting it in two, inside a smaller viewport, a second opaque picture beside it (both in
// the layer, the driver filtering next to nothing), the next opaque picture fading in over it
// (blended at its opacity), small pictures from a shared page over it, whole and faded, and a
// picture put on that page after the layer kept the page's texels; and the layer must really
// have been taken. Pictures read back for the first time are read a few a frame: a frame
// that would read more leaves itself to the driver, and the next takes the layer. A black veil over all of it (a scene fading from or to black) blends into
// the layer where nothing lies between them: the driver's blending of a plain colour, which
// the layer copies, must give the same bytes at every opacity; with a caption, bars and a
// caption on a bar between the layer and the veil, at its faintest and nearly black, the
// frame must be the frame without the veil veiled so, byte for byte, and the driver must have
// blended far less than the whole frame; bars of a scaled opaque picture go into the layer
// under the veil, which the driver then blends only over the caption on them. Exit codes: 0 pass, 1 a difference, 77 no GL here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/detail/picture_scale.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kGroundW = 1400, kGroundH = 520;  // the opaque picture
constexpr int kBagsW = 640, kBagsH = 220;       // the translucent one
constexpr int kPlaneW = 120, kPlaneH = 60;      // a small translucent one, on a shared page
constexpr int kLateW = 48, kLateH = 40;         // one put on that page beside it later

// Mounds over a noisy ground: opaque where they stand, a soft shadow round them thinning to
// nothing, transparent elsewhere; so the picture has opaque and translucent pieces, as a
// story's foreground has.
uint32_t bagTexel(int x, int y) {
    const uint32_t n = golden::noise(uint32_t(x), uint32_t(y), 11) & 0xFFFFFFu;
    float a = 0;
    for (int k = 0; k < 3; ++k) {
        const float cx = 110.0f + 210.0f * float(k), cy = 140, r = 80;
        const float d = std::hypot(float(x) - cx, (float(y) - cy) * 1.3f);
        a = std::max(a, d <= r ? 1.0f : std::max(0.0f, 1 - (d - r) / 30));
    }
    return uint32_t(std::lround(255 * a)) << 24 | n;
}

// An ellipse filling the picture, soft at its rim, over noise.
uint32_t blobTexel(int x, int y, int w, int h, uint32_t seed) {
    const float dx = (float(x) + 0.5f) / float(w) * 2 - 1, dy = (float(y) + 0.5f) / float(h) * 2 - 1;
    const float a = std::clamp((1 - std::hypot(dx, dy)) * 4, 0.0f, 1.0f);
    return uint32_t(std::lround(255 * a)) << 24 | (golden::noise(uint32_t(x), uint32_t(y), seed) & 0xFFFFFFu);
}

struct Place {
    float x, y, scale;
};

struct Case {
    const char* what;
    Place ground;
    std::vector<Place> bags;             // translucent pictures over it
    bool bars = false;                   // opaque bars over its top and bottom
    int vpX = 0, vpY = 0, vpW = kW, vpH = kH;
    // An opaque band across it drawn after the rest: the picture under the others is cut in
    // two round it, the layer made of what its pieces and those over them fill.
    bool band = false;
    // The next scene's opaque picture over them at `nextAlpha` (none at 0), then the small
    // pictures from the shared page at that opacity too, as a scene's plane fades in with it.
    Place next{};
    float nextAlpha = 0;
    std::vector<Place> planes{};
    std::vector<Place> late{};  // the picture put on the page late, drawn last
    // A second opaque picture right of the ground, side by side as a panorama's strips, the
    // pictures over them faded (nothing hides either): both go into the layer, so the driver
    // filters next to nothing.
    bool beside = false;
};

// Played in this order: the layer's texture is the one of the case before, grown if need be.
const Case kCases[] = {
    {"enlarged 1.3 times, panned", {-300.3f, 384, 1.3f}, {{600.6f, 410.3f, 1.5f}}},
    {"enlarged, past every edge", {-611.7f, 371.2f, 1.61f}, {{300.2f, 380.9f, 1.6f}}},
    {"shrunk, inside the frame", {41.4f, 300.6f, 0.71f}, {{500.5f, 300.2f, 0.8f}}},
    {"at its size off the grid", {-200.37f, 390.61f, 1}, {{512.4f, 384.7f, 1}}},
    {"two pictures over it", {-123.2f, 384, 1.2f}, {{150.6f, 420.3f, 1.5f}, {520.2f, 300.9f, 1.17f}}},
    {"those past its edges", {-40.5f, 384, 1.1f}, {{300.3f, 600.7f, 1.45f}, {-100.8f, 130.2f, 1.3f}}},
    {"cut by opaque bars", {-250.8f, 384, 1.25f}, {{400.4f, 500.5f, 1.33f}}, true},
    {"in a smaller viewport", {-300.3f, 384, 1.37f}, {{420.2f, 380.7f, 1.55f}}, false, 130, 90, 700, 540},
    {"cut in two by a band", {-180.6f, 384, 1.3f}, {{380.3f, 300.4f, 1.4f}}, false, 0, 0, kW, kH, true},
    {"the next one fading in", {-260.4f, 384, 1.27f}, {{430.6f, 402.3f, 1.45f}}, false, 0, 0, kW, kH, false,
     {-90.7f, 384.3f, 1.21f}, 0.37f},
    {"nearly faded in, cut by bars", {-320.2f, 384, 1.22f}, {{380.5f, 400.2f, 1.3f}}, true, 0, 0, kW, kH, false,
     {-40.3f, 390.6f, 1.12f}, 0.93f},
    {"pictures of a page over both", {-200.9f, 384, 1.3f}, {{640.2f, 300.7f, 1.25f}}, false, 0, 0, kW, kH, false,
     {-150.2f, 380.1f, 1.4f}, 0.55f, {{300.6f, 250.3f, 1.7f}, {700.4f, 520.8f, 2.2f}}},
    {"a picture new on the page", {-230.5f, 384, 1.31f}, {{520.7f, 420.4f, 1.6f}}, false, 0, 0, kW, kH, false,
     {}, 0, {{260.2f, 300.5f, 1.3f}}, {{610.4f, 330.2f, 3.3f}}},
    {.what = "two side by side, panned", .ground = {-1321.7f, 384, 1.27f}, .bags = {{470.3f, 380.6f, 1.4f}},
     .beside = true},
    // The first one's sliver at the edge is too small alone to begin a layer.
    {.what = "a sliver beside the second", .ground = {-1628.4f, 384, 1.27f}, .bags = {{300.6f, 380.2f, 1.4f}},
     .beside = true},
};

// A veil over the layer: a caption (a translucent picture on the pixel grid, which the layer
// does not take) and bars may lie between them.
// Bars of plain colour stay the driver's, its veil over them too; bars of an opaque picture
// scaled, as a story's, go into the layer under a veil, so the driver veils next to nothing.
enum class Bars { none, plain, picture };
struct VeilCase {
    const char* what;
    Place ground, bags;
    float veil;            // the black veil's opacity
    bool caption;          // over the layer
    Bars bars;             // a caption on the lower one
    float mostBlended;     // of the frame, what the driver may blend for the veil
};
const VeilCase kVeils[] = {
    {"at its faintest, a caption under it", {-280.6f, 384, 1.3f}, {420.3f, 410.8f, 1.45f}, 1 / 255.0f, true, Bars::none, 0.5f},
    {"nearly black, bars and captions", {-140.2f, 384, 1.21f}, {500.4f, 390.3f, 1.25f}, 254 / 255.0f, true, Bars::plain, 0.5f},
    {"half way, nothing between", {-60.9f, 384, 1.12f}, {300.4f, 450.5f, 1.5f}, 0.5f, false, Bars::none, 0.5f},
    {"a third, over bars", {-330.1f, 384, 1.34f}, {610.2f, 370.6f, 1.2f}, 0.33f, false, Bars::plain, 0.5f},
    {"scaled bars, a caption on one", {-210.3f, 384, 1.27f}, {450.2f, 400.7f, 1.35f}, 0.71f, true, Bars::picture, 0.1f},
};

// The driver's alpha blending of a plain colour over exact pixels (a picture drawn one to one,
// every byte value under every opacity), read back, against veilPixels: the same bytes.
bool veilArithmeticMatches(const std::string& dir) {
    constexpr int kSide = 256;
    TImage ramp = golden::savedPicture(golden::texelPicture(kSide, kSide, [](int x, int y) {
        return 0xFF000000u | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t((x * 7 + y) & 255);
    }), dir, "ramp.png", DEFAULT_IMAGE_FLAGS);
    if (!ramp) return false;
    const uint32_t colours[] = {0x000000u, 0xC8641Eu};
    golden::freshFrame(kW, kH, 0, 0, 0);
    for (int k = 0; k < 2; ++k) {
        SetBlend(SOLIDBLEND);
        DrawImage(ramp, float(300 * k), 0);
        SetBlend(ALPHABLEND);
        SetColor(int(colours[k] >> 16), int(colours[k] >> 8 & 0xFFu), int(colours[k] & 0xFFu));
        for (int y = 1; y < kSide - 1; ++y) {  // each row its own opacity
            SetAlpha(float(y) / 255.0f);
            DrawRect(float(300 * k), float(y), kSide, 1);
        }
        golden::plainDrawState();
    }
    Pixmap shot;
    const bool read = GrabScreen(shot);
    Flip();
    if (!read) return false;
    int wrong = 0;
    const Pixmap* texels = ImagePixmap(ramp);
    for (int k = 0; k < 2 && texels; ++k)
        for (int y = 1; y < kSide - 1; ++y) {
            uint32_t row[kSide];
            for (int x = 0; x < kSide; ++x) row[x] = texels->pixels[size_t(y) * kSide + size_t(x)];
            gfx::veilPixels(row, kSide, uint32_t(y) << 24 | colours[k]);
            for (int x = 0; x < kSide; ++x)
                if ((row[x] ^ shot.pixels[size_t(y) * size_t(shot.width) + size_t(300 * k + x)]) & 0xFFFFFFu) ++wrong;
        }
    std::printf("%-30s %d of %d pixels off the driver's blending %s\n", "a veil's arithmetic", wrong,
                2 * kSide * (kSide - 2), texels && wrong == 0 ? "ok" : "FAIL");
    return texels && wrong == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_scaled_layer.png";
    const std::string dir = golden::scratchDir("zerkon_scaled_");
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    TImage ground = golden::savedPicture(golden::busy(kGroundW, kGroundH, 3), dir, "ground.png", DEFAULT_IMAGE_FLAGS);
    TImage bags = golden::savedPicture(golden::texelPicture(kBagsW, kBagsH, bagTexel), dir, "bags.png", DEFAULT_IMAGE_FLAGS);
    TImage next = golden::savedPicture(golden::busy(kGroundW, kGroundH, 7), dir, "next.png", DEFAULT_IMAGE_FLAGS);
    TImage plane = golden::savedPicture(
        golden::texelPicture(kPlaneW, kPlaneH, [](int x, int y) { return blobTexel(x, y, kPlaneW, kPlaneH, 5); }), dir,
        "plane.png", DEFAULT_IMAGE_FLAGS);
    // Drawn only in the last case: its texels go onto the page after the layer kept the page's.
    TImage late = golden::savedPicture(
        golden::texelPicture(kLateW, kLateH, [](int x, int y) { return blobTexel(x, y, kLateW, kLateH, 9); }), dir,
        "late.png", DEFAULT_IMAGE_FLAGS);
    TImage caption = golden::savedPicture(
        golden::texelPicture(300, 56, [](int x, int y) { return blobTexel(x, y, 300, 56, 13); }), dir, "caption.png",
        DEFAULT_IMAGE_FLAGS);
    if (!ground || !bags || !next || !plane || !late || !caption) return 1;
    SetImageHandle(ground, 0, float(kGroundH / 2));
    MidHandleImage(bags);
    SetImageHandle(next, 0, float(kGroundH / 2));
    MidHandleImage(plane);
    MidHandleImage(late);

    int failures = 0;
    for (size_t k = 0; k < std::size(kCases); ++k) {
        const Case& c = kCases[k];
        const auto draw = [&] {
            golden::freshFrame(kW, kH, 20, 30, 40);
            SetViewport(c.vpX, c.vpY, c.vpW, c.vpH);
            SetScale(c.ground.scale, c.ground.scale);
            DrawImage(ground, c.ground.x, c.ground.y);
            if (c.beside) {
                DrawImage(next, c.ground.x + kGroundW * c.ground.scale, c.ground.y);
                SetAlpha(0.8f);
            }
            for (const Place& p : c.bags) {
                SetScale(p.scale, p.scale);
                DrawImage(bags, p.x, p.y);
            }
            if (c.nextAlpha > 0) {
                SetAlpha(c.nextAlpha);
                SetScale(c.next.scale, c.next.scale);
                DrawImage(next, c.next.x, c.next.y);
            }
            for (const Place& p : c.planes) {
                SetScale(p.scale, p.scale);
                DrawImage(plane, p.x, p.y);
            }
            SetAlpha(1);
            for (const Place& p : c.late) {
                SetScale(p.scale, p.scale);
                DrawImage(late, p.x, p.y);
            }
            SetScale(1, 1);
            SetBlend(SOLIDBLEND);
            SetColor(60, 40, 20);
            if (c.bars) {
                DrawRect(0, 0, kW, 130);
                DrawRect(0, 610, kW, 158);
            }
            if (c.band) DrawRect(0, 450, kW, 36);
            SetColor(255, 255, 255);
            SetBlend(ALPHABLEND);
            SetViewport(0, 0, kW, kH);
        };
        // The first frames read the ground and the one over it and make the layer, more than
        // a frame's first reads: the driver draws them until the layer is taken. A blank frame
        // between them, or the same frame again would be kept as it was, not drawn.
        for (int f = 0; k == 0 && f < 4; ++f) {
            draw();
            Flip();
            if (LastFrameCost().layers > 0) break;
            golden::freshFrame(kW, kH, 0, 0, 0);
            Flip();
        }
        bool ok = golden::layeredWithinFiltered(c.what, draw, shotPath);
        if (const double filtered = LastFrameCost().filteredPixels; c.beside && filtered > 0.02 * kW * kH) {
            std::printf("FAIL: %s: the driver filtered %.2f Mpx\n", c.what, filtered / 1e6);
            ok = false;
        }
        if (!ok) ++failures;
    }

    // Two pictures read back for the first time, more than a frame reads of such: the first
    // frame reads the one under the other and leaves the frame to the driver, the next takes
    // the layer; both within the filtered tolerance of the driver's frame.
    {
        TImage tall = golden::savedPicture(golden::busy(kGroundW, 700, 23), dir, "tall.png", DEFAULT_IMAGE_FLAGS);
        TImage over = golden::savedPicture(golden::texelPicture(kBagsW, kBagsH, bagTexel), dir, "over.png", DEFAULT_IMAGE_FLAGS);
        if (!tall || !over) return 1;
        MidHandleImage(tall);
        MidHandleImage(over);
        const auto draw = [&] {
            golden::freshFrame(kW, kH, 20, 30, 40);
            SetScale(1.05f, 1.05f);
            DrawImage(tall, 512.3f, 384.6f);
            SetScale(1.4f, 1.4f);
            DrawImage(over, 500.2f, 400.6f);
            golden::plainDrawState();
        };
        Pixmap exact;
        SetFilteredShortcuts(false);
        draw();
        bool read = GrabScreen(exact);
        Flip();
        SetFilteredShortcuts(true);
        for (int f = 0; f < 2; ++f) {
            Pixmap shot;
            draw();
            read = GrabScreen(shot) && read;
            Flip();
            const bool taken = LastFrameCost().layers > 0;
            const golden::Difference d = golden::difference(exact, shot);
            std::printf("%-30s layer %s, ", f == 0 ? "two pictures read first" : "the frame after", taken ? "taken" : "not taken");
            golden::printDifference("against the driver", d);
            if (!read || taken != (f == 1) || !d.withinFiltered()) {
                ++failures;
                SavePixmapPNG(shot, shotPath);
                SavePixmapPNG(exact, shotPath + ".exact.png");
            }
        }
    }

    if (!veilArithmeticMatches(dir)) ++failures;
    for (const VeilCase& c : kVeils) {
        const auto draw = [&](bool veiled) {
            golden::freshFrame(kW, kH, 20, 30, 40);
            SetScale(c.ground.scale, c.ground.scale);
            DrawImage(ground, c.ground.x, c.ground.y);
            SetScale(c.bags.scale, c.bags.scale);
            DrawImage(bags, c.bags.x, c.bags.y);
            SetScale(1, 1);
            if (c.bars == Bars::plain) {
                SetBlend(SOLIDBLEND);
                SetColor(60, 40, 20);
                DrawRect(0, 0, kW, 120);
                DrawRect(0, 640, kW, 128);
            } else if (c.bars == Bars::picture) {
                // The next picture squeezed into each bar, drawn without blending.
                SetBlend(SOLIDBLEND);
                SetScale(float(kW + 2) / kGroundW, 120.0f / kGroundH);
                DrawImage(next, -1, 60);
                SetScale(float(kW + 2) / kGroundW, 128.0f / kGroundH);
                DrawImage(next, -1, 704);
            }
            golden::plainDrawState();
            if (c.bars != Bars::none) DrawImage(caption, 362, 660);
            if (c.caption) DrawImage(caption, 380, 400);
            if (veiled) {
                SetColor(0, 0, 0);
                SetAlpha(c.veil);
                DrawRect(0, 0, kW, kH);
            }
            golden::plainDrawState();
        };
        if (!golden::layeredWithinFiltered(c.what, [&] { draw(true); }, shotPath)) ++failures;
        // Veiled by the driver over the frame drawn without it: byte for byte the frame with it.
        Pixmap bare, veiled;
        draw(false);
        bool read = GrabScreen(bare);
        Flip();
        const double bareBlended = LastFrameCost().blendedPixels;
        draw(true);
        read = GrabScreen(veiled) && read;
        Flip();
        // What the driver blended for the veil: far less than the frame.
        const double blended = LastFrameCost().blendedPixels - bareBlended;
        const uint32_t colour = uint32_t(std::lround(c.veil * 255)) << 24;
        for (size_t y = 0; read && y < size_t(bare.height); ++y)
            gfx::veilPixels(&bare.pixels[y * size_t(bare.width)], size_t(bare.width), colour);
        const golden::Difference d = golden::difference(bare, veiled);
        // Scaled bars go into the layer only under the veil: the bare frame has the driver's
        // filtering of them, within the filtered tolerance of the layer's.
        const bool same = c.bars == Bars::picture ? d.withinFiltered() : d.most == 0;
        const bool ok = read && same && blended < c.mostBlended * kW * kH;
        std::printf("%-30s veiled in the layer: %d pixels off the veil over the bare frame (most %d), %.2f Mpx blended %s\n",
                    c.what, d.pixels, d.most, blended / 1e6, ok ? "ok" : "FAIL");
        if (!ok) {
            ++failures;
            SavePixmapPNG(veiled, shotPath);
            SavePixmapPNG(bare, shotPath + ".bare.png");
        }
    }
    return golden::endLayerCases(dir, failures);
}
