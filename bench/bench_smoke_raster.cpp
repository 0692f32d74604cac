// The plane's smoke blended on the CPU, the raster alone: 75 round puffs of 100-250 display
// pixels, each turned at random, blended over a 1920 x 1080 layer, a frame an iteration (200
// frames made beforehand, taken in turn). The argument is the most lanes to take (1, 8, 16);
// "Mpx" counts the pixels the wide ways worked a frame. Measured, never asserted. The same puffs
// at half the resolution each way into a layer of 16 bits a channel, cleared each frame
// (SmokePuffsAtHalf), then that layer enlarged over the whole 1920 x 1080 frame, as the smoke
// layer lays it over its box (SmokeHalfLaidOverFullHd, a few frames' layers made beforehand).
// And the puffs over the whole frame blended band by band, as into a scaled layer's bands
// (SmokePuffsOverFullHdInBands).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/detail/spark_raster.h"

namespace {

constexpr int kW = 1920, kH = 1080, kPuffs = 75, kFrames = 200;

// A soft round puff within a transparent margin of 4 texels, 64 x 64.
gfx::SparkTexels puffPicture() {
    constexpr int side = 64;
    std::vector<uint32_t> t(size_t(side) * size_t(side));
    const float radius = float(side) / 2 - 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = float(x) + 0.5f - float(side) / 2, dy = float(y) + 0.5f - float(side) / 2;
            const float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) / radius);
            const uint32_t grey = uint32_t(std::lround(200 * a));  // premultiplied-looking grey
            t[size_t(y) * side + size_t(x)] = uint32_t(std::lround(255 * a)) << 24 | grey << 16 | grey << 8 | grey;
        }
    gfx::SparkTexels p;
    p.level.push_back(gfx::makeSparkLevel(t, side, side));
    return p;
}

std::vector<gfx::Vertex> puffQuads() {
    std::mt19937 rng(93);
    auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<gfx::Vertex> v;
    for (int i = 0; i < kFrames * kPuffs; ++i) {
        const float cx = rnd(0, kW), cy = rnd(0, kH), s = rnd(50, 125), th = rnd(0, 6.2832f);
        const uint32_t rgba = uint32_t(rnd(40, 200)) << 24 | 0xFFFFFFu;
        const float ex = std::cos(th) * s, ey = std::sin(th) * s;
        const gfx::Vertex a{cx - ex + ey, cy - ey - ex, 0, 0, rgba}, b{cx + ex + ey, cy + ey - ex, 1, 0, rgba},
            c{cx + ex - ey, cy + ey + ex, 1, 1, rgba}, d{cx - ex - ey, cy - ey + ex, 0, 1, rgba};
        v.insert(v.end(), {a, b, c, a, c, d});
    }
    return v;
}

// The most lanes the run asks for; false (the run skipped) when this processor lacks them.
bool lanesOf(benchmark::State& state, gfx::SparkLanes& most) {
    most = gfx::SparkLanes(state.range(0));
    if (most <= gfx::sparkLanesAvailable()) return true;
    state.SkipWithError("not on this processor");
    return false;
}

// The half-resolution layer's rectangle: the frame's halved, a pixel to spare round it.
constexpr gfx::Rect kHalfRegion{-1, -1, kW / 2 + 2, kH / 2 + 2};
constexpr size_t kHalfTexels = size_t(kHalfRegion.w) * size_t(kHalfRegion.h) + gfx::kSparkLayerSpare;

// One frame's puffs blended at half resolution into a layer of 16 bits a channel.
void puffsAtHalf(const std::vector<gfx::Vertex>& quads, const gfx::SparkTexels& picture, int frame, uint16_t* fine,
                 gfx::SparkLanes most) {
    const gfx::Vertex* q = &quads[size_t(frame) * kPuffs * 6];
    for (int i = 0; i < kPuffs; ++i)
        gfx::blendPictureQuadFine(q + 6 * i, picture, true, 0.5f, 0.5f, kHalfRegion, fine, most);
}

void BM_SmokePuffsOverFullHd(benchmark::State& state) {
    gfx::SparkLanes most;
    if (!lanesOf(state, most)) return;
    const gfx::SparkTexels picture = puffPicture();
    const std::vector<gfx::Vertex> quads = puffQuads();
    const gfx::Rect region{0, 0, kW, kH};
    std::vector<uint32_t> layer(size_t(kW) * kH + gfx::kSparkLayerSpare, 0xFF406080u);
    std::fill(layer.end() - long(gfx::kSparkLayerSpare), layer.end(), 0u);
    int frame = 0;
    const size_t before = gfx::sparkPixelsWorked();
    for (auto _ : state) {
        const gfx::Vertex* q = &quads[size_t(frame) * kPuffs * 6];
        for (int i = 0; i < kPuffs; ++i)
            gfx::blendPictureQuad(q + 6 * i, picture, true, 1, 1, region, layer.data(), most);
        benchmark::DoNotOptimize(layer.data());
        frame = (frame + 1) % kFrames;
    }
    state.counters["Mpx"] = double(gfx::sparkPixelsWorked() - before) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_SmokePuffsOverFullHd)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// The same puffs blended band by band, 32 rows at a time, as into a scaled layer's bands as it
// is made: each puff meeting a band blended into it alone.
void BM_SmokePuffsOverFullHdInBands(benchmark::State& state) {
    gfx::SparkLanes most;
    if (!lanesOf(state, most)) return;
    const gfx::SparkTexels picture = puffPicture();
    const std::vector<gfx::Vertex> quads = puffQuads();
    constexpr int kBand = 32;
    std::vector<uint32_t> layer(size_t(kW) * kBand + gfx::kSparkLayerSpare, 0xFF406080u);
    std::fill(layer.end() - long(gfx::kSparkLayerSpare), layer.end(), 0u);
    int frame = 0;
    for (auto _ : state) {
        const gfx::Vertex* q = &quads[size_t(frame) * kPuffs * 6];
        for (int y = 0; y < kH; y += kBand) {
            const gfx::Rect band{0, y, kW, std::min(kBand, kH - y)};
            for (int i = 0; i < kPuffs; ++i) {
                float y0 = q[6 * i].y, y1 = y0;
                for (int k = 1; k < 6; ++k) {
                    y0 = std::min(y0, q[6 * i + k].y);
                    y1 = std::max(y1, q[6 * i + k].y);
                }
                if (y1 + 1 >= float(band.y) && y0 - 1 <= float(band.y + band.h))
                    gfx::blendPictureQuad(q + 6 * i, picture, true, 1, 1, band, layer.data(), most);
            }
        }
        benchmark::DoNotOptimize(layer.data());
        frame = (frame + 1) % kFrames;
    }
}
BENCHMARK(BM_SmokePuffsOverFullHdInBands)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void BM_SmokePuffsAtHalf(benchmark::State& state) {
    gfx::SparkLanes most;
    if (!lanesOf(state, most)) return;
    const gfx::SparkTexels picture = puffPicture();
    const std::vector<gfx::Vertex> quads = puffQuads();
    std::vector<uint16_t> fine;
    int frame = 0;
    const size_t before = gfx::sparkPixelsWorked();
    for (auto _ : state) {
        fine.assign(4 * kHalfTexels, 0);
        puffsAtHalf(quads, picture, frame, fine.data(), most);
        benchmark::DoNotOptimize(fine.data());
        frame = (frame + 1) % kFrames;
    }
    state.counters["Mpx"] = double(gfx::sparkPixelsWorked() - before) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_SmokePuffsAtHalf)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void BM_SmokeHalfLaidOverFullHd(benchmark::State& state) {
    gfx::SparkLanes most;
    if (!lanesOf(state, most)) return;
    const gfx::SparkTexels picture = puffPicture();
    const std::vector<gfx::Vertex> quads = puffQuads();
    constexpr int kLayers = 8;  // a few frames' layers, taken in turn
    std::vector<std::vector<uint16_t>> fine(kLayers, std::vector<uint16_t>(4 * kHalfTexels, 0));
    for (int f = 0; f < kLayers; ++f) puffsAtHalf(quads, picture, f, fine[size_t(f)].data(), gfx::sparkLanesAvailable());
    std::vector<uint32_t> frameTexels(size_t(kW) * kH, 0xFF406080u);
    int frame = 0;
    for (auto _ : state) {
        gfx::layFineLayerEnlarged(fine[size_t(frame)].data(), kHalfRegion, gfx::Rect{0, 0, kW, kH}, frameTexels.data(), most);
        benchmark::DoNotOptimize(frameTexels.data());
        frame = (frame + 1) % kLayers;
    }
}
BENCHMARK(BM_SmokeHalfLaidOverFullHd)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace
