// Textures that screens no longer draw are let go once all of them are over the budget, and
// come back from their files, the same, when drawn again: with real OpenGL (offscreen), a
// frame of many large pictures (textures of their own) and small ones (on shared pages) is
// shot, then only one small picture is drawn for a few seconds of frames, then the first
// frame is drawn and shot again. The texture memory must fall to the budget in between and
// the second shot must be the first, pixel for pixel. Then the same across the end of a
// screen, where the pictures go within the next screen's first second, and so do the shared
// pages the next screen draws nothing from, however far under the budget, and a closed
// panel's pictures once the screen under it goes on alone (its large ones at its first frame,
// or before a large picture that comes in that frame), and a page gathering filled is not
// gathered again on the same screen. Last, a grid of
// stamps losing a cell at a time keeps no copy of them, a layer goes a few frames into a
// crowd drawn without it (kept while the crowd is over it); a crowd
// also has a large picture idle for two seconds go, under the budget or not, and a large
// picture's arrival has one idle for a second go. And what
// the driver held of a busy frame's pictures (batches of it drawn on slots it reuses) is let
// go when the screen ends, however long ago that frame was.
// Exit codes: 0 pass, 1 failure, 77 no GL.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/e2e/golden_support.h"
#include "tests/support/image_files.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kLarge = 30, kSmall = 24;
constexpr size_t kBudget = 12u << 20;  // the backend's, as a figure to compare with

// A picture that differs from every other one and at every pixel.
Pixmap picture(int w, int h, int seed, bool translucent) {
    Pixmap pm = golden::filled(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = translucent ? 0x80u + uint32_t((x + y) % 128) : 0xFFu;
            pm.pixels[size_t(y) * size_t(w) + size_t(x)] =
                (a << 24) | (uint32_t((x * 3 + seed * 29) & 0xFF) << 16) | (uint32_t((y * 5 + seed * 7) & 0xFF) << 8) |
                uint32_t((seed * 53) & 0xFF);
        }
    return pm;
}

void drawAll(const std::vector<TImage>& large, const std::vector<TImage>& small) {
    golden::freshFrame(kW, kH, 10, 20, 30);
    for (size_t i = 0; i < large.size(); ++i) DrawImage(large[i], float(i % 6) * 70, float(i / 6) * 60);
    for (size_t i = 0; i < small.size(); ++i) DrawImage(small[i], 500 + float(i % 6) * 80, 400 + float(i / 6) * 80);
}

// What the allocator has handed out, the driver's textures and batches included.
size_t heapBytes() {
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

}  // namespace

int main(int argc, char** argv) {
    std::string shotPath = argc > 1 ? argv[1] : "golden_idle_textures.png";
    std::string dir = golden::scratchDir("zerkon_golden_idle_");
    // Files with alpha, and without (read in bands): both must come back the same.
    for (int i = 0; i < kLarge; ++i) {
        const std::string path = dir + "/large" + std::to_string(i) + ".png";
        if (!(i % 2 ? imagefiles::writeRgbPng(path, picture(600, 400, i, false)) : SavePixmapPNG(picture(600, 400, i, false), path)))
            return 1;
    }
    for (int i = 0; i < kSmall; ++i)
        if (!SavePixmapPNG(picture(120, 100, 100 + i, true), dir + "/small" + std::to_string(i) + ".png")) return 1;
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    std::vector<TImage> large, small;
    for (int i = 0; i < kLarge; ++i) large.push_back(LoadImage(dir + "/large" + std::to_string(i) + ".png"));
    for (int i = 0; i < kSmall; ++i) small.push_back(LoadImage(dir + "/small" + std::to_string(i) + ".png"));
    // Three cells of a strip, laid side by side on a page like any other picture's.
    if (!SavePixmapPNG(picture(120, 30, 200, true), dir + "/strip.png")) return 1;
    const TImage strip = LoadAnimImage(dir + "/strip.png", 40, 30, 0, 3);
    if (!strip) return 1;
    for (const TImage& img : large)
        if (!img) return 1;

    int failures = 0;
    drawAll(large, small);
    Pixmap before;
    if (!golden::grabShot(before, shotPath)) return 1;
    Flip();
    const size_t full = ImageMemory().textureBytes;
    if (full <= kBudget + (4u << 20)) {
        std::printf("FAIL: the frame made only %zu bytes of textures, not enough to test\n", full);
        ++failures;
    }
    // Then a screen that draws one small picture: four seconds of it, or its first second
    // once the screen that drew them has ended. Either way the textures fall to the budget,
    // and the pictures come back the same.
    struct Idle {
        const char* how;
        bool screenEnded;
        int frames;
        size_t bytes = 0;
    } idles[] = {{"went idle", false, 240}, {"were a past screen's", true, 50}};
    for (Idle& idle : idles) {
        if (idle.screenEnded) ScreenEnded();
        for (int f = 0; f < idle.frames; ++f) {
            golden::freshFrame(kW, kH, 10, 20, 30);
            DrawImage(small[0], 10, 10);
            Flip();
        }
        idle.bytes = ImageMemory().textureBytes;
        if (idle.bytes > kBudget) {
            std::printf("FAIL: %zu bytes of textures after the pictures %s (%zu before)\n", idle.bytes, idle.how, full);
            ++failures;
        }
        drawAll(large, small);
        Pixmap after;
        if (!golden::grabShot(after, shotPath)) return 1;
        Flip();
        size_t differ = 0;
        for (size_t i = 0; i < before.pixels.size() && i < after.pixels.size(); ++i)
            if ((before.pixels[i] & 0xFFFFFFu) != (after.pixels[i] & 0xFFFFFFu)) ++differ;
        if (differ) {
            std::printf("FAIL: %zu pixels differ once the pictures that %s were uploaded again\n", differ, idle.how);
            ++failures;
        }
    }
    // A screen that drew the small pictures, then only one of them for a few seconds: at its
    // end all the others go, though they are well under the budget, and come back the same.
    drawAll({}, small);
    Flip();
    for (int f = 0; f < 150; ++f) {
        golden::freshFrame(kW, kH, 10, 20, 30);
        DrawImage(small[0], 10, 10);
        Flip();
    }
    ScreenEnded();
    const size_t ended = ImageMemory().textureBytes;
    if (ended > (1u << 20)) {
        std::printf("FAIL: %zu bytes of textures once a screen that drew one picture ended\n", ended);
        ++failures;
    }
    drawAll(large, small);
    Pixmap again;
    if (!golden::grabShot(again, shotPath)) return 1;
    Flip();
    if (again.pixels != before.pixels) {
        std::printf("FAIL: the pictures differ once uploaded again after the screen ended\n");
        ++failures;
    }
    const size_t drawnAgain = ImageMemory().textureBytes;
    // A frame drawn by `draw`, shot; false when it cannot be.
    auto shoot = [&](const std::function<void()>& draw, Pixmap& shot) {
        draw();
        const bool taken = golden::grabShot(shot, shotPath);
        Flip();
        return taken;
    };
    // The same, and a failure counted when it is not `want`.
    auto shootSame = [&](const std::function<void()>& draw, const Pixmap& want, const char* what) {
        Pixmap shot;
        if (!shoot(draw, shot)) return false;
        if (const int differ = golden::differingPixels(want, shot)) {
            std::printf("FAIL: %d pixels differ %s\n", differ, what);
            ++failures;
        }
        return true;
    };
    auto allSmall = [&] {
        drawAll({}, small);
        for (int cell = 0; cell < 3; ++cell) DrawImage(strip, 60 + float(cell) * 50, 600, cell);
    };
    // A screen that drew all the small pictures (two shared pages, far under the budget)
    // ends just after, and the next one draws only the first of them: within its first
    // second the page it draws nothing from goes, and its pictures come back the same.
    ScreenEnded();
    Pixmap smallOnly;
    if (!shoot(allSmall, smallOnly)) return 1;
    ScreenEnded();
    for (int f = 0; f < 60; ++f) {
        golden::freshFrame(kW, kH, 10, 20, 30);
        DrawImage(small[0], 10, 10);
        Flip();
    }
    const size_t oneSmallDrawn = ImageMemory().textureBytes;
    if (oneSmallDrawn > (1u << 20) + (256u << 10)) {
        std::printf("FAIL: %zu bytes of textures while the next screen draws one small picture\n", oneSmallDrawn);
        ++failures;
    }
    if (!shootSame(allSmall, smallOnly, "once the pictures of a page that went were drawn again")) return 1;
    // The next screen draws one picture from each of the two pages (and the strip's cells):
    // they are copied onto one page and the pages go. They look the same from there, and so do the others, read
    // again from their files.
    ScreenEnded();
    auto two = [&] {
        golden::freshFrame(kW, kH, 10, 20, 30);
        DrawImage(small[0], 10, 10);
        DrawImage(small[kSmall - 1], 200, 10);
        for (int cell = 0; cell < 3; ++cell) DrawImage(strip, 400 + float(cell) * 50, 10, cell);
    };
    Pixmap twoBefore;
    if (!shoot(two, twoBefore)) return 1;
    const size_t twoPages = ImageMemory().textureBytes;
    for (int f = 0; f < 60; ++f) {
        two();
        Flip();
    }
    const size_t gathered = ImageMemory().textureBytes;
    if (twoPages < (2u << 20) || gathered > (1u << 20) + (256u << 10)) {
        std::printf("FAIL: %zu bytes of textures for two pictures of two pages, %zu a second later\n", twoPages,
                    gathered);
        ++failures;
    }
    if (!shootSame(two, twoBefore, "once two pictures were copied onto another page")) return 1;
    if (!shootSame(allSmall, smallOnly, "once pictures left off a gathered page were drawn again")) return 1;
    // A panel over a screen (a dialogue) draws large pictures of its own. Once it has closed
    // and the screen goes on alone, they go within a second, however far under the budget,
    // and look the same when the panel shows again.
    ScreenEnded();
    auto screenAlone = [&] {
        golden::freshFrame(kW, kH, 10, 20, 30);
        DrawImage(large[0], 0, 0);
        DrawImage(small[0], 700, 600);
    };
    auto withPanel = [&] {
        screenAlone();
        DrawImage(large[1], 200, 150);
        DrawImage(large[2], 300, 300);
    };
    for (int f = 0; f < 60; ++f) {
        screenAlone();
        Flip();
    }
    const size_t alone = ImageMemory().textureBytes;
    Pixmap panelShown;
    if (!shoot(withPanel, panelShown)) return 1;
    for (int f = 0; f < 60; ++f) {
        withPanel();
        Flip();
    }
    const size_t panelOpen = ImageMemory().textureBytes;
    OverlayClosed();
    // Its large pictures (a gallery's backdrop) go with the screen's first frame alone, before
    // the screen loads anything of its own; the rest within a second.
    screenAlone();
    Flip();
    const size_t firstFrameAlone = ImageMemory().textureBytes;
    for (int f = 0; f < 60; ++f) {
        screenAlone();
        Flip();
    }
    const size_t panelClosed = ImageMemory().textureBytes;
    if (panelOpen <= alone || firstFrameAlone > alone || panelClosed > alone) {
        std::printf("FAIL: %zu bytes of textures for a screen, %zu with a panel over it, %zu a frame after it closed, "
                    "%zu a second after\n", alone, panelOpen, firstFrameAlone, panelClosed);
        ++failures;
    }
    if (!shootSame(withPanel, panelShown, "once a closed panel's pictures were drawn again")) return 1;
    // A panel closes and another opens in the same frame, over the same screen (the award
    // panels, then the gallery with its whole-screen backdrop): the first panel's large
    // pictures have gone before the backdrop's texture is made, not at the flip beside it.
    for (int f = 0; f < 60; ++f) {
        withPanel();
        Flip();
    }
    OverlayClosed();
    screenAlone();
    DrawImage(large[3], 100, 100);
    const size_t backdropArrived = ImageMemory().textureBytes;
    Flip();
    const size_t onePicture = (panelOpen - alone) / 2;
    if (backdropArrived > alone + onePicture * 3 / 2) {
        std::printf("FAIL: %zu bytes of textures as a backdrop came in the frame a panel closed (%zu for the screen "
                    "alone, %zu a picture)\n", backdropArrived, alone, onePicture);
        ++failures;
    }
    // A picture stamped over a grid whose cells go one by one (a board being solved, every
    // frame drawn whole) is drawn from its page alone: no copy of the stamps is kept for any
    // layout of them, and drawn with the frame's savings it looks as drawn plainly.
    ScreenEnded();
    int shade = 0;  // a background that changes every frame has each frame drawn whole
    for (int f = 0; f < 60; ++f) {  // the last screen's textures go
        golden::freshFrame(kW, kH, 10 + shade++ % 2, 20, 30);
        Flip();
    }
    auto stamps = [&](int gone) {
        golden::freshFrame(kW, kH, 10 + shade++ % 2, 20, 30);
        for (int cell = gone; cell < 30; ++cell) DrawImage(small[1], 40 + float(cell % 6) * 120, 60 + float(cell / 6) * 100);
    };
    stamps(0);
    Flip();
    const size_t pageAlone = ImageMemory().textureBytes;
    size_t most = pageAlone;
    for (int gone = 0; gone < 10; ++gone)
        for (int f = 0; f < 3; ++f) {
            stamps(gone);
            Flip();
            most = std::max(most, ImageMemory().textureBytes);
        }
    if (most > pageAlone) {
        std::printf("FAIL: %zu bytes of textures for stamps drawn once, up to %zu as their layouts went by\n",
                    pageAlone, most);
        ++failures;
    }
    Pixmap saved, plain;
    shade = 0;
    stamps(9);
    if (!golden::grabShot(saved, shotPath)) return 1;
    Flip();
    SetHiddenDrawCulling(false);
    shade = 0;
    stamps(9);
    if (!golden::grabShot(plain, shotPath)) return 1;
    Flip();
    SetHiddenDrawCulling(true);
    if (const int differ = golden::differingPixels(saved, plain)) {
        std::printf("FAIL: %d pixels differ between the stamps drawn with the frame's savings and drawn plainly\n",
                    differ);
        ++failures;
    }
    // The same stamps lying on an opaque picture are a layer, copied whole while drawn the
    // same. After a crowded frame (a win's burst of pieces), a layer not drawn in the last two
    // frames goes at once rather than a second later; one still drawn under the crowd stays.
    auto layer = [&] {
        golden::freshFrame(kW, kH, 10 + shade++ % 2, 20, 30);
        DrawImage(large[7], 40, 60);
        for (int cell = 0; cell < 20; ++cell) DrawImage(small[1], 40 + float(cell % 5) * 120, 60 + float(cell / 5) * 100);
    };
    auto crowd = [] {
        SetColor(200, 120, 40);
        for (int i = 0; i < 5000; ++i) DrawRect(float(i % 100) * 10, 605 + float(i / 100) * 3, 2, 2);
        SetColor(255, 255, 255);
    };
    for (int f = 0; f < 3; ++f) {
        layer();
        Flip();
    }
    const size_t withLayer = ImageMemory().textureBytes;
    for (int f = 0; f < 4; ++f) {
        layer();
        crowd();
        Flip();
    }
    const size_t crowdOver = ImageMemory().textureBytes;
    for (int f = 0; f < 4; ++f) {
        golden::freshFrame(kW, kH, 10 + shade++ % 2, 20, 30);
        DrawImage(large[7], 40, 60);
        crowd();
        Flip();
    }
    const size_t crowdAlone = ImageMemory().textureBytes;
    std::printf("a layer: %.1f MiB of textures, %.1f MiB with a crowd over it, %.1f MiB four crowded frames "
                "without it\n",
                double(withLayer) / 1048576.0, double(crowdOver) / 1048576.0, double(crowdAlone) / 1048576.0);
    constexpr size_t kLayerBytes = 600 * 400 * 4;
    if (crowdOver < withLayer || crowdAlone + kLayerBytes / 2 > withLayer) {
        std::printf("FAIL: the layer did not stay under the crowd, or stayed after it\n");
        ++failures;
    }
    // A large picture drawn once stays, idle, under the budget; a crowded frame has it go
    // once it was not drawn for two seconds.
    golden::freshFrame(kW, kH, 10, 20, 30);
    DrawImage(large[0], 0, 0);
    Flip();
    for (int f = 0; f < 130; ++f) {
        golden::freshFrame(kW, kH, 10, 20, 30);
        Flip();
    }
    const size_t idleKept = ImageMemory().textureBytes;
    for (int f = 0; f < 2; ++f) {
        golden::freshFrame(kW, kH, 10, 20, 30);
        crowd();
        Flip();
    }
    const size_t idleCrowded = ImageMemory().textureBytes;
    constexpr size_t kLargeBytes = 600 * 400 * 4;
    std::printf("a large picture idle two seconds: %.1f MiB of textures, %.1f MiB after a crowded frame\n",
                double(idleKept) / 1048576.0, double(idleCrowded) / 1048576.0);
    if (idleKept < kLargeBytes || idleCrowded + kLargeBytes > idleKept) {
        std::printf("FAIL: the idle picture's texture went before the crowded frame, or stayed after it\n");
        ++failures;
    }
    auto quiet = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            golden::freshFrame(kW, kH, 10, 20, 30);
            DrawImage(small[0], 10, 10);
            Flip();
        }
    };
    // A large picture arriving (a win's panel over a level) first lets go of what has been
    // idle for a second, under the budget or not; what was drawn half a second ago stays.
    ScreenEnded();
    quiet(30);
    constexpr size_t kPageBytes = 512 * 512 * 4;  // the small picture's shared page
    auto level = [&](bool recent, bool panel) {
        golden::freshFrame(kW, kH, 10, 20, 30);
        DrawImage(large[4], 0, 0);
        DrawImage(small[0], 700, 600);
        if (recent) DrawImage(large[6], 300, 300);
        if (panel) DrawImage(large[5], 200, 150);
    };
    golden::freshFrame(kW, kH, 10, 20, 30);
    DrawImage(large[3], 0, 0);
    Flip();
    for (int f = 0; f < 70; ++f) {
        level(f == 40, false);
        Flip();
    }
    const size_t beforeArrival = ImageMemory().textureBytes;
    level(false, true);
    Flip();
    const size_t afterArrival = ImageMemory().textureBytes;
    std::printf("a large picture arriving: %.1f MiB of textures before, %.1f MiB after\n",
                double(beforeArrival) / 1048576.0, double(afterArrival) / 1048576.0);
    if (beforeArrival < 3 * kLargeBytes + kPageBytes || afterArrival + kLargeBytes / 2 > beforeArrival + kLargeBytes ||
        afterArrival + kLargeBytes / 2 < beforeArrival) {
        std::printf("FAIL: the picture idle a second did not go as a large one arrived, or one drawn since did\n");
        ++failures;
    }
    // A screen draws a few small pictures all the time and the others every three seconds:
    // the few are gathered onto one page and the others' pages go while they are idle, to
    // come back onto new pages when drawn. The page the few went to is not gathered again on
    // this screen, so on a screen that goes on the same no more pages are made.
    ScreenEnded();
    std::vector<int> madeAfter;
    for (int f = 0; f < 5 * 180; ++f) {
        golden::freshFrame(kW, kH, 10, 20, 30);
        for (int i = 0; i < kSmall; ++i)
            if (i < 4 || f % 180 == 0) DrawImage(small[size_t(i)], float(i % 8) * 125, float(i / 8) * 105);
        Flip();
        if (f % 180 == 179) madeAfter.push_back(ImageMemory().pagesMade);
    }
    std::printf("pages made by the end of each three seconds of a screen going on the same:");
    for (int n : madeAfter) std::printf(" %d", n);
    std::printf("\n");
    if (madeAfter.back() > madeAfter[2]) {
        std::printf("FAIL: pages were still being made as the same pictures were drawn again\n");
        ++failures;
    }
    // A frame of every large picture goes to the driver in parts, drawn on several of its
    // slots; later frames draw one small picture, on the first slot only. Once the screen
    // has ended, the large pictures' storage is gone from the driver too: on the window, and
    // letterboxed on a larger display, where frames are drawn into the picture.
    for (const bool letterboxed : {false, true}) {
        const char* where = letterboxed ? "letterboxed on 1280 x 1024" : "on the window";
        if (letterboxed) {
            if (!Graphics(1280, 1024, 0, 60)) break;
            SetAspectResolution(kW, kH, 3);
        }
        ScreenEnded();
        quiet(30);
        const size_t heapBefore = heapBytes();
        drawAll(large, {});
        Flip();
        quiet(30);
        const size_t heapBusy = heapBytes();
        ScreenEnded();
        quiet(30);
        const size_t heapAfter = heapBytes();
        if (heapAfter > heapBefore + (4u << 20)) {
            std::printf("FAIL: %s, %.1f MiB more heap after the screen ended than before its busy frame "
                        "(%.1f MiB more just after it)\n",
                        where, double(heapAfter - heapBefore) / 1048576.0, double(heapBusy - heapBefore) / 1048576.0);
            ++failures;
        }
        std::printf("heap %s: %.1f MiB, %.1f MiB after a busy frame, %.1f MiB once its screen ended\n", where,
                    double(heapBefore) / 1048576.0, double(heapBusy) / 1048576.0, double(heapAfter) / 1048576.0);
        // The next screen's first texture, made in the middle of its first frame, has the driver
        // let go of the last screen's first, and that frame comes out as one drawn with nothing
        // to let go.
        drawAll(large, {});
        Flip();
        ScreenEnded();
        size_t heapAtFirstTexture = 0;
        auto firstFrame = [&] {
            golden::freshFrame(kW, kH, 10, 20, 30);
            DrawImage(small[1], 20, 20);
            DrawImage(large[5], 100, 80);  // its texture went as the screen ended: made again here
            if (!heapAtFirstTexture) heapAtFirstTexture = heapBytes();
            DrawImage(small[2], 150, 120);
        };
        firstFrame();
        if (heapAtFirstTexture > heapBefore + (4u << 20)) {
            std::printf(
                "FAIL: %s, %.1f MiB more heap as the next screen made its first texture than before "
                "the busy frame\n",
                where, double(heapAtFirstTexture - heapBefore) / 1048576.0);
            ++failures;
        }
        Pixmap letGo, nothingToLetGo;
        if (!golden::grabShot(letGo, shotPath)) return 1;
        Flip();
        SetHiddenDrawCulling(false);  // drawn whole, not as the same frame again
        firstFrame();
        if (!golden::grabShot(nothingToLetGo, shotPath)) return 1;
        Flip();
        SetHiddenDrawCulling(true);
        if (const int n = golden::differingPixels(letGo, nothingToLetGo)) {
            std::printf(
                "FAIL: %s, %d pixels differ in a frame whose first new texture had the driver let go "
                "of the last screen's\n",
                where, n);
            ++failures;
        }
    }
    std::printf("textures: %.1f MiB drawn, %.1f MiB idle, %.1f MiB into the next screen, %.1f MiB drawn again\n",
                double(full) / 1048576.0, double(idles[0].bytes) / 1048576.0, double(idles[1].bytes) / 1048576.0,
                double(drawnAgain) / 1048576.0);
    std::printf("stamps: %.1f MiB of textures drawn once, at most %.1f MiB as their layouts went by\n",
                double(pageAlone) / 1048576.0, double(most) / 1048576.0);
    std::filesystem::remove_all(dir);
    if (failures) return 1;
    std::printf("PASS: %s\n", shotPath.c_str());
    return 0;
}
