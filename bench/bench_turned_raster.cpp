// A new voyage's story at the end of the plane's flight, full screen at 1920 x 1080: its twelve
// swaying fronds blended on the CPU into the turned pictures' layer, the raster alone. The
// quads are one frame's as the game drew them (two clumps of six, the pictures' own texels
// trimmed to what shows, the second read a texel more round, as the turned layer reads
// them), the layer's box the band above the bottom bar that the frame draws again. The
// argument is the most lanes to take (1, 8, 16); "Mpx" counts the pixels the wide ways
// worked a frame. Measured, never asserted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/detail/spark_raster.h"
#include "platform/graphics.h"

namespace {

// The picture's texels as the turned layer keeps them: the box of those that show and a clear
// texel round it where the picture has one; a texel more round (its edge repeated) where the
// box's outermost texels show something.
gfx::SparkTexels kept(const Pixmap& pm) {
    int x0 = pm.width, y0 = pm.height, x1 = -1, y1 = -1;
    for (int y = 0; y < pm.height; ++y)
        for (int x = 0; x < pm.width; ++x)
            if (pm.at(x, y) >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(pm.width - 1, x1 + 1);
    y1 = std::min(pm.height - 1, y1 + 1);
    bool edge = false;
    for (int x = x0; x <= x1; ++x) edge = edge || (pm.at(x, y0) >> 24) || (pm.at(x, y1) >> 24);
    for (int y = y0; y <= y1; ++y) edge = edge || (pm.at(x0, y) >> 24) || (pm.at(x1, y) >> 24);
    const int grow = edge ? 1 : 0, w = x1 - x0 + 1 + 2 * grow, h = y1 - y0 + 1 + 2 * grow;
    std::vector<uint32_t> t(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[size_t(y) * size_t(w) + size_t(x)] = pm.at(std::clamp(x0 - grow + x, 0, pm.width - 1),
                                                         std::clamp(y0 - grow + y, 0, pm.height - 1));
    gfx::SparkTexels p;
    p.level.push_back(gfx::makeSparkLevel(t, w, h));
    return p;
}

// Corners in turn (x, y, u, v; units of the 1024 x 768 picture), fronds of the first picture
// and the second taking turns.
constexpr float kFronds[12][16] = {
    {466.292542f, 476.496796f, 0, 0, 601.321899f, 490.944061f, 1, 0, 584.565979f, 647.550232f, 1, 1, 449.536652f, 633.102966f, 0, 1},
    {461.397614f, 493.948792f, 0.0075757578f, 0.00409836043f, 547.784241f, 465.342102f, 0.99242425f, 0.00409836043f,
     601.036743f, 626.154236f, 0.99242425f, 0.995901644f, 514.650085f, 654.760925f, 0.0075757578f, 0.995901644f},
    {441.589996f, 501.151154f, 0, 0, 575.771545f, 480.247711f, 1, 0, 600.015137f, 635.870605f, 1, 1, 465.833649f, 656.774048f, 0, 1},
    {570.502319f, 469.00946f, 0.0075757578f, 0.00409836043f, 659.143555f, 489.59436f, 0.99242425f, 0.00409836043f,
     620.823914f, 654.603333f, 0.99242425f, 0.995901644f, 532.182739f, 634.018433f, 0.0075757578f, 0.995901644f},
    {380.770844f, 548.740845f, 0, 0, 499.575348f, 482.9599f, 1, 0, 575.867676f, 620.748657f, 1, 1, 457.063141f, 686.529602f, 0, 1},
    {557.323608f, 469.035522f, 0.0075757578f, 0.00409836043f, 646.332153f, 487.969116f, 0.99242425f, 0.00409836043f,
     611.086609f, 653.661926f, 0.99242425f, 0.995901644f, 522.078064f, 634.728333f, 0.0075757578f, 0.995901644f},
    {880.462524f, 470.7948f, 0, 0, 1013.77448f, 496.670715f, 1, 0, 983.763794f, 651.285095f, 1, 1, 850.451843f, 625.40918f, 0, 1},
    {903.728882f, 475.478699f, 0.0075757578f, 0.00409836043f, 994.620361f, 471.035156f, 0.99242425f, 0.00409836043f,
     1002.89221f, 640.233032f, 0.99242425f, 0.995901644f, 912.000732f, 644.676575f, 0.0075757578f, 0.995901644f},
    {877.266907f, 478.379761f, 0, 0, 1012.61255f, 489.47937f, 1, 0, 999.739319f, 646.452393f, 1, 1, 864.393677f, 635.352783f, 0, 1},
    {923.218994f, 475.623962f, 0.0075757578f, 0.00409836043f, 1014.09625f, 470.89856f, 0.99242425f, 0.00409836043f,
     1022.8927f, 640.070007f, 0.99242425f, 0.995901644f, 932.015442f, 644.79541f, 0.0075757578f, 0.995901644f},
    {788.336548f, 536.997559f, 0, 0, 911.897217f, 480.655762f, 1, 0, 977.242065f, 623.960693f, 1, 1, 853.681396f, 680.30249f, 0, 1},
    {928.264404f, 472.040588f, 0.0075757578f, 0.00409836043f, 1019.1969f, 475.546082f, 0.99242425f, 0.00409836043f,
     1012.67133f, 644.820312f, 0.99242425f, 0.995901644f, 921.738831f, 641.314819f, 0.0075757578f, 0.995901644f},
};

void BM_StoryFrondsAboveTheBar(benchmark::State& state) {
    const auto most = gfx::SparkLanes(state.range(0));
    if (most > gfx::sparkLanesAvailable()) {
        state.SkipWithError("not on this processor");
        return;
    }
    Pixmap leaf[2];
    const std::string dir = std::string(ZERKON_BINARY_DIR) + "/assets/gfx/efekty/";
    if (!LoadPixmap(dir + "leaf-1.png", leaf[0]) || !LoadPixmap(dir + "leaf-2.png", leaf[1])) {
        state.SkipWithError("no asset tree beside the build");
        return;
    }
    const gfx::SparkTexels pictures[2] = {kept(leaf[0]), kept(leaf[1])};
    std::vector<gfx::Vertex> quads;
    for (const auto& f : kFronds) {
        gfx::Vertex c[4];
        for (int i = 0; i < 4; ++i) c[i] = gfx::Vertex{f[4 * i], f[4 * i + 1], f[4 * i + 2], f[4 * i + 3], 0xFFFFFFFFu};
        quads.insert(quads.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
    }
    constexpr float k = 1080.0f / 768.0f;
    const gfx::Rect band{534, 653, 906, 203};
    std::vector<uint32_t> layer(size_t(band.w) * size_t(band.h) + gfx::kSparkLayerSpare);
    const size_t before = gfx::sparkPixelsWorked();
    for (auto _ : state) {
        std::fill(layer.begin(), layer.end(), 0u);
        for (size_t i = 0; i < 12; ++i)
            gfx::blendPictureQuad(&quads[6 * i], pictures[i % 2], true, k, k, band, layer.data(), most);
        benchmark::DoNotOptimize(layer.data());
    }
    state.counters["Mpx"] = double(gfx::sparkPixelsWorked() - before) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_StoryFrondsAboveTheBar)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
