// Large text of a smoothed font drawn scaled (the story's growing captions), which with the
// filtered shortcuts on is drawn on our side into a layer over the frame, checked with real
// OpenGL against the same text drawn by the driver: within the filtered tolerance in every case
// of the table (the caption's scales and opacities, enlarged, shrunk and faint, mirrored, at
// fractions of a pixel, over each of the display's edges, inside a smaller viewport, two lines
// in two colours), over a busy background, and the layer must really have been taken. Text at
// its size is never layered and stays the same to the byte; and the layer follows the font's
// atlas as it grows with new glyphs. Exit codes: 0 pass, 1 a difference, 77 no GL or no font.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/graphics.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;
const std::string kLine = "Seven seas, one chart: AaBbGgJjQqWwYy 0123456789?!";

struct Case {
    const char* what;
    float x, y, scaleX, scaleY, alpha;
    int r, g, b;
    int vpX = 0, vpY = 0, vpW = kW, vpH = kH;
    bool twoLines = false;
};

const Case kCases[] = {
    {"a caption at its start", 40.3f, 600.6f, 0.85f, 0.85f, 0.25f, 233, 225, 205},
    {"a caption nearly grown", 21.7f, 640.2f, 0.985f, 0.985f, 1, 233, 225, 205},
    {"enlarged", 13.45f, 40.8f, 1.6f, 1.6f, 0.9f, 250, 240, 120},
    {"shrunk and faint, two lines", 300.2f, 300.3f, 0.6f, 0.6f, 0.08f, 255, 255, 255, 0, 0, kW, kH, true},
    {"stretched along", 5.5f, 200.25f, 1.3f, 0.9f, 0.7f, 120, 200, 255},
    {"mirrored", 1000.1f, 420.4f, -0.9f, 0.9f, 0.8f, 255, 160, 90},
    {"past the left and bottom", -60.6f, 730.3f, 1.1f, 1.1f, 1, 233, 225, 205},
    {"past the right and top", 420.2f, -12.7f, 1.2f, 1.2f, 0.6f, 233, 225, 205},
    {"in a smaller viewport", 80.35f, 150.6f, 0.95f, 0.95f, 1, 233, 225, 205, 120, 100, 500, 300, true},
};

void drawLines(const TImageFont& font, const Case& c) {
    SetImageFont(font);
    SetViewport(c.vpX, c.vpY, c.vpW, c.vpH);
    SetColor(c.r, c.g, c.b);
    SetAlpha(c.alpha);
    SetScale(c.scaleX, c.scaleY);
    DrawText(kLine, c.x, c.y);
    if (c.twoLines) {
        SetColor(c.b, c.r, c.g);
        DrawText("the second line, in a colour of its own", c.x + 17.3f, c.y + 61.4f);
    }
    SetViewport(0, 0, kW, kH);
    SetScale(1, 1);
    SetAlpha(1);
    SetColor(255, 255, 255);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_scaled_text.png";
    const std::string assets = golden::findAssets(argv[0]);
    const std::string path = assets + "/gfx/fonts/storyFont.ttf";
    if (assets.empty() || !std::filesystem::exists(path)) {
        std::printf("SKIP: no font at '%s'\n", path.c_str());
        return 77;
    }
    const std::string dir = golden::scratchDir("zerkon_scaled_text_");
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    const TImage ground = golden::savedPicture(golden::busy(kW, kH, 5), dir, "ground.png", 0);
    TImageFont font = LoadImageFont(path, 48);
    if (!ground || !font) {
        std::printf("FAIL: the ground or the font did not load\n");
        return 1;
    }
    auto frame = [&](const Case& c) {
        golden::freshFrame(kW, kH, 0, 0, 0);
        DrawImage(ground, 0, 0);
        drawLines(font, c);
    };
    int failures = 0;
    for (const Case& c : kCases)
        if (!golden::layeredWithinFiltered(c.what, [&] { frame(c); }, shotPath)) ++failures;

    // At its size text lies on the pixel grid, unfiltered: no layer, the same bytes either way.
    const Case atSize{"at its size", 30.4f, 500.6f, 1, 1, 0.7f, 233, 225, 205};
    Pixmap shots[2];
    int layers = 0;
    for (int on = 0; on < 2; ++on) {
        SetFilteredShortcuts(on == 1);
        frame(atSize);
        if (!GrabScreen(shots[on])) ++failures;
        Flip();
        layers += LastFrameCost().layers;
    }
    SetFilteredShortcuts(true);
    const int differ = golden::differingPixels(shots[0], shots[1]);
    std::printf("%-30s %d pixels differ, %d layers %s\n", atSize.what, differ, layers,
                differ == 0 && layers == 0 ? "ok" : "FAIL");
    if (differ != 0 || layers != 0) ++failures;

    // Glyphs met later grow the atlas and move nothing already in it, but its texture is made
    // again: the layer must read the new one, both the old glyphs and the new.
    std::string more;
    for (int c = 0xC0; c < 0x180; ++c) more += char(0xC0 | (c >> 6)), more += char(0x80 | (c & 0x3F));
    for (const char* what : {"new glyphs, the atlas grown", "the first glyphs again"}) {
        const bool fresh = what[0] == 'n';
        if (!golden::layeredWithinFiltered(
                what,
                [&] {
                    golden::freshFrame(kW, kH, 0, 0, 0);
                    DrawImage(ground, 0, 0);
                    SetImageFont(font);
                    SetScale(0.9f, 0.9f);
                    SetColor(233, 225, 205);
                    DrawText(fresh ? more.substr(0, 120) : kLine, 10.6f, 100.3f);
                    DrawText(fresh ? more.substr(120, 120) : kLine, 10.6f, 160.3f);
                    SetScale(1, 1);
                    SetColor(255, 255, 255);
                },
                shotPath))
            ++failures;
    }
    SetImageFont(nullptr);
    font = nullptr;
    return golden::endLayerCases(dir, failures);
}
