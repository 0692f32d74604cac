// Pages kept in for the next large texture while the display is smaller than the virtual
// space: brought in a step a frame after a look, spent by a picture of the virtual space's
// size arriving (its texture made on them), brought in again, and let go once the display is
// no longer smaller than the virtual space. With real OpenGL (offscreen).
// Exit codes: 0 pass, 1 a difference, 77 no GL.
#include <cstdio>
#include <string>

#include "platform/detail/heap_reserve.h"
#include "platform/graphics.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kVirtualW = 1280, kVirtualH = 960;
constexpr size_t kMiB = size_t(1) << 20;
// More than a look's interval and the steps of a fill.
constexpr int kSettleFrames = 64;

}  // namespace

int main(int, char**) {
    const std::string dir = golden::scratchDir("zerkon_reserve_");
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
#if !defined(__GLIBC__) || !defined(__linux__)
    std::printf("SKIP: kept on glibc only\n");
    golden::endLayerCases(dir, 0);
    return 77;
#endif
    TImage scene = golden::savedPicture(golden::busy(1026, 770, 7), dir, "scene.png", DEFAULT_IMAGE_FLAGS);
    if (!scene) return 1;
    SetDrawOnDisplay(true);

    int failures = 0;
    auto frames = [&](int n, float vw, float vh, TImage picture) {
        for (int f = 0; f < n; ++f) {
            golden::freshFrame(int(vw), int(vh), 20, 30, 40);
            if (picture) DrawImage(picture, 0, 0);
            Flip();
        }
    };
    auto check = [&](const char* what, bool ok) {
        const ImageMemoryUse u = ImageMemory();
        std::printf("%-44s reserve %.1f MiB, %d made on it, %.1f MiB resident: %s\n", what,
                    double(u.reserveBytes) / double(kMiB), u.madeOnReserve, double(gfx::residentBytes()) / double(kMiB),
                    ok ? "ok" : "FAIL");
        if (!ok) ++failures;
    };

    SetVirtualResolution(kVirtualW, kVirtualH);
    frames(kSettleFrames, kVirtualW, kVirtualH, nullptr);
    check("a display smaller than the virtual space", ImageMemory().reserveBytes == 4 * kMiB);
    const int before = ImageMemory().madeOnReserve;

    frames(1, kVirtualW, kVirtualH, scene);
    {
        const ImageMemoryUse u = ImageMemory();
        check("a scene arrives: its texture made on it", u.madeOnReserve == before + 1 && u.reserveBytes == 0);
    }
    frames(kSettleFrames, kVirtualW, kVirtualH, scene);
    check("brought in again", ImageMemory().reserveBytes == 4 * kMiB);

    SetVirtualResolution(kW, kH);
    frames(kSettleFrames, kW, kH, nullptr);
    check("a display the virtual space's size", ImageMemory().reserveBytes == 0);
    return golden::endLayerCases(dir, failures);
}
