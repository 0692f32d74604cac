// What a frame has alone against the last one: the matched steps must be a longest common
// subsequence (checked against a plain table on random frames), every step left unmatched
// marked, and the rectangles drawn again must cover all that changed; the cheaper marking
// must leave a common subsequence or give up, and the display's tiles a copy goes over must
// be exactly those touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/detail/frame_diff.h"

namespace {

using gfx::Rect;

size_t lcs(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    // The plain table, a row at a time.
    std::vector<size_t> last(b.size() + 1, 0), row(b.size() + 1, 0);
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j)
            row[j] = a[i - 1] == b[j - 1] ? last[j - 1] + 1 : std::max(last[j], row[j - 1]);
        std::swap(last, row);
    }
    return last[b.size()];
}

// The steps left unmarked, in order, are the same keys in both.
std::vector<uint64_t> kept(const std::vector<uint64_t>& s, const std::vector<bool>& alone) {
    std::vector<uint64_t> out;
    for (size_t i = 0; i < s.size(); ++i)
        if (!alone[i]) out.push_back(s[i]);
    return out;
}

size_t count(const std::vector<bool>& v) { return size_t(std::count(v.begin(), v.end(), true)); }

TEST(FrameDiff, MarksWhatEachFrameHasAlone) {
    struct Case {
        std::vector<uint64_t> before, now;
        std::vector<bool> beforeAlone, nowAlone;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}},
        {{}, {}, {}, {}},
        {{}, {7, 8}, {}, {1, 1}},
        {{7, 8}, {}, {1, 1}, {}},
        // The pointer's cell drawn differently in the middle of the board.
        {{1, 2, 3, 4, 5}, {1, 2, 9, 4, 5}, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}},
        // Two changes apart: what lies between them stays matched.
        {{1, 2, 3, 4, 5, 6}, {1, 8, 3, 4, 9, 6}, {0, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 1, 0}},
        // A particle more, one fewer.
        {{1, 2, 3, 4}, {1, 2, 5, 3}, {0, 0, 0, 1}, {0, 0, 1, 0}},
        // The same key drawn twice (a stamp) and one of them gone.
        {{4, 4, 4, 5}, {4, 4, 5}, {1, 0, 0, 0}, {0, 0, 0}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::vector<bool> ba, na;
        ASSERT_TRUE(gfx::stepsAlone(c.before, c.now, 64, ba, na)) << "case " << i;
        EXPECT_EQ(kept(c.before, ba), kept(c.now, na)) << "case " << i;
        EXPECT_EQ(count(ba), count(c.beforeAlone)) << "case " << i;
        EXPECT_EQ(count(na), count(c.nowAlone)) << "case " << i;
        if (i != cases.size() - 1) {  // which of the equal stamps goes is free
            EXPECT_EQ(ba, c.beforeAlone) << "case " << i;
            EXPECT_EQ(na, c.nowAlone) << "case " << i;
        }
    }
}

TEST(FrameDiff, MatchesALongestCommonSubsequenceOnRandomFrames) {
    std::mt19937 rng(41);
    for (int round = 0; round < 400; ++round) {
        std::uniform_int_distribution<int> len(0, 40), key(1, round % 3 == 0 ? 3 : 12);
        std::vector<uint64_t> a(size_t(len(rng))), b;
        for (auto& k : a) k = uint64_t(key(rng));
        // Mostly the same frame with some steps changed, dropped and added.
        for (uint64_t k : a) {
            const int roll = key(rng);
            if (roll == 1) continue;
            b.push_back(roll == 2 ? uint64_t(key(rng)) : k);
            if (roll == 3) b.push_back(uint64_t(key(rng)));
        }
        if (round % 5 == 0) std::shuffle(b.begin(), b.end(), rng);
        std::vector<bool> ba, na;
        ASSERT_TRUE(gfx::stepsAlone(a, b, 200, ba, na));
        ASSERT_EQ(kept(a, ba), kept(b, na)) << "round " << round;
        const size_t common = lcs(a, b);
        EXPECT_EQ(count(ba), a.size() - common) << "round " << round;
        EXPECT_EQ(count(na), b.size() - common) << "round " << round;
    }
}

TEST(FrameDiff, GivesUpPastTheLimit) {
    std::vector<uint64_t> a, b;
    for (uint64_t i = 0; i < 50; ++i) {
        a.push_back(i);
        b.push_back(i + 100);
    }
    std::vector<bool> ba, na;
    EXPECT_FALSE(gfx::stepsAlone(a, b, 99, ba, na));
    EXPECT_EQ(count(ba) + count(na), 0u);
    EXPECT_TRUE(gfx::stepsAlone(a, b, 100, ba, na));
    EXPECT_EQ(count(ba) + count(na), 100u);
    // Only additions, past the limit, in the middle of a long common run.
    std::vector<uint64_t> c(a), d(a);
    d.insert(d.begin() + 20, 30, 7);
    EXPECT_FALSE(gfx::stepsAlone(c, d, 29, ba, na));
    EXPECT_TRUE(gfx::stepsAlone(c, d, 30, ba, na));
    EXPECT_EQ(count(na), 30u);
}

TEST(FrameDiff, LongFramesInTurnAreMarkedAsShortOnesAre) {
    // Busy frames (thousands of steps, many stamps alike), each a little changed all along
    // from the one before, compared in turn as a game compares them and out of turn too:
    // what each marking leaves must still be what a plain count and table say.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> key(1, 400), roll(0, 99);
    std::vector<std::vector<uint64_t>> frames(1);
    for (int i = 0; i < 2500; ++i) frames[0].push_back(uint64_t(key(rng)));
    for (int f = 1; f < 5; ++f) {
        std::vector<uint64_t> next;
        for (uint64_t k : frames.back()) {
            const int r = roll(rng);
            if (r == 0) continue;                                   // dropped
            next.push_back(r == 1 ? uint64_t(1000 + key(rng)) : k);  // changed
            if (r == 2) next.push_back(uint64_t(key(rng)));        // added
        }
        frames.push_back(next);
    }
    const std::pair<int, int> pairs[] = {{0, 1}, {1, 2}, {2, 3}, {1, 3}, {3, 1}, {3, 4}, {0, 4}, {4, 4}, {2, 2}};
    for (const auto& [i, j] : pairs) {
        const std::vector<uint64_t>&a = frames[size_t(i)], &b = frames[size_t(j)];
        std::vector<bool> ba, na;
        const size_t common = lcs(a, b);
        const size_t alone = a.size() + b.size() - 2 * common;
        ASSERT_EQ(gfx::stepsAlone(a, b, 256, ba, na), alone <= 256) << i << " to " << j;
        if (alone <= 256) {
            EXPECT_EQ(kept(a, ba), kept(b, na)) << i << " to " << j;
            EXPECT_EQ(count(ba) + count(na), alone) << i << " to " << j;
        } else {
            EXPECT_EQ(count(ba) + count(na), 0u) << i << " to " << j;
        }
        // By count: every step whose key the two hold a different number of times.
        std::vector<uint64_t> sa(a), sb(b);
        std::sort(sa.begin(), sa.end());
        std::sort(sb.begin(), sb.end());
        auto differs = [&](uint64_t k) {
            return std::equal_range(sa.begin(), sa.end(), k).second - std::equal_range(sa.begin(), sa.end(), k).first !=
                   std::equal_range(sb.begin(), sb.end(), k).second - std::equal_range(sb.begin(), sb.end(), k).first;
        };
        if (gfx::stepsAloneByCount(a, b, ba, na)) {
            EXPECT_EQ(kept(a, ba), kept(b, na)) << i << " to " << j;
            for (size_t k = 0; k < a.size(); ++k) ASSERT_EQ(ba[k], differs(a[k])) << i << " to " << j << " step " << k;
            for (size_t k = 0; k < b.size(); ++k) ASSERT_EQ(na[k], differs(b[k])) << i << " to " << j << " step " << k;
        } else {
            EXPECT_EQ(count(ba) + count(na), 0u) << i << " to " << j;
        }
    }
}

// The cheaper marking: any common subsequence will do, but what it leaves unmarked must be
// one, and keys drawn in another order must make it give up.
TEST(FrameDiff, ByCountLeavesACommonSubsequenceOrGivesUp) {
    struct Case {
        std::vector<uint64_t> before, now;
        bool found;
        size_t beforeAlone, nowAlone;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3}, {1, 2, 3}, true, 0, 0},
        {{}, {5, 6}, true, 0, 2},
        {{1, 2, 3, 4, 5}, {1, 9, 3, 8, 5}, true, 2, 2},
        // A stamp drawn once more: every one of that key is alone.
        {{4, 4, 5}, {4, 4, 4, 5}, true, 2, 3},
        // Two drawn over each other in the other order.
        {{1, 2, 3, 7}, {1, 3, 2, 8}, false, 0, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::vector<bool> ba, na;
        EXPECT_EQ(gfx::stepsAloneByCount(c.before, c.now, ba, na), c.found) << "case " << i;
        EXPECT_EQ(count(ba), c.beforeAlone) << "case " << i;
        EXPECT_EQ(count(na), c.nowAlone) << "case " << i;
    }
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> len(0, 60), key(1, 20);
        std::vector<uint64_t> a(size_t(len(rng))), b;
        for (auto& k : a) k = uint64_t(key(rng));
        for (uint64_t k : a) b.push_back(key(rng) < 6 ? uint64_t(key(rng)) : k);
        if (round % 4 == 0 && b.size() > 1) std::swap(b.front(), b.back());
        std::vector<bool> ba, na;
        if (gfx::stepsAloneByCount(a, b, ba, na)) {
            EXPECT_EQ(kept(a, ba), kept(b, na)) << "round " << round;
        } else {
            EXPECT_EQ(count(ba) + count(na), 0u) << "round " << round;
        }
    }
}

bool covers(const std::vector<Rect>& out, const Rect& r) {
    // Every pixel of r lies in some rectangle of out.
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (std::none_of(out.begin(), out.end(), [&](const Rect& o) {
                    return x >= o.x && x < o.x + o.w && y >= o.y && y < o.y + o.h;
                }))
                return false;
    return true;
}

TEST(FrameDiff, CoverRectsCoversEverythingWithFewRectangles) {
    // Overlapping and touching ones are one; far apart ones stay apart while allowed.
    const std::vector<Rect> rects = {{10, 10, 20, 20}, {25, 25, 10, 10}, {30, 10, 5, 5},
                                     {200, 200, 8, 8}, {400, 20, 4, 4},  {0, 0, 0, 5}};
    const std::vector<Rect> out = gfx::coverRects(rects, 8);
    EXPECT_EQ(out.size(), 3u);
    for (const Rect& r : rects) {
        if (r.w > 0 && r.h > 0) {
            EXPECT_TRUE(covers(out, r));
        }
    }
    std::mt19937 rng(7);
    for (int round = 0; round < 100; ++round) {
        std::uniform_int_distribution<int> pos(0, 300), size(1, 30), many(0, 40);
        std::vector<Rect> in(size_t(many(rng)));
        for (Rect& r : in) r = Rect{pos(rng), pos(rng), size(rng), size(rng)};
        const size_t most = size_t(1 + round % 8);
        const std::vector<Rect> got = gfx::coverRects(in, most);
        EXPECT_LE(got.size(), most);
        for (const Rect& r : in) EXPECT_TRUE(covers(got, r)) << "round " << round;
        // No two of them overlap: nothing is drawn twice.
        for (size_t i = 0; i < got.size(); ++i)
            for (size_t j = i + 1; j < got.size(); ++j) {
                const Rect &p = got[i], &q = got[j];
                EXPECT_FALSE(p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h);
            }
    }
}

// A part drawn again through the scissor on a display the draws are scaled onto spans the
// driver's whole tile columns, but stops at the edges of the frame's clips (a letterboxed
// viewport at 239 of a 1920-wide display) where it lies inside them: the frame's own draws
// begin their scissor there too.
TEST(FrameDiff, WholeTileColumnsStopAtTheClipsEdges) {
    const Rect viewport{239, 0, 1440, 1080}, none{};
    struct Case {
        Rect r, within, want;
    };
    const std::vector<Case> cases = {
        // Inside the viewport, a tile column or two from its edges: whole columns.
        {{700, 180, 300, 40}, viewport, {640, 180, 384, 40}},
        // Reaching into the viewport's first and last tile columns: up to its edges only.
        {{239, 180, 1440, 720}, viewport, {239, 180, 1440, 720}},
        {{250, 936, 100, 67}, viewport, {239, 936, 145, 67}},
        {{1650, 10, 20, 5}, viewport, {1600, 10, 79, 5}},
        // Reaching past the viewport (a clear's change beside it): whole columns on that side.
        {{200, 0, 100, 50}, viewport, {192, 0, 128, 50}},
        {{1600, 0, 100, 50}, viewport, {1600, 0, 1728 - 1600, 50}},
        // No clips known: whole columns, the display's last one cut at its edge.
        {{239, 180, 1440, 720}, none, {192, 180, 1536, 720}},
        {{1900, 0, 10, 10}, none, {1856, 0, 64, 10}},
        {{0, 0, 0, 10}, viewport, {0, 0, 0, 10}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Rect got = gfx::wholeTileColumns(cases[i].r, 64, 1920, cases[i].within);
        const Rect& want = cases[i].want;
        EXPECT_TRUE(got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h)
            << "case " << i << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

// The display's tiles a copy must go over: every touched tile once, whole (but at the
// area's edge), however the rectangles lie; untouched ones only as far as allowed for the
// rectangles saved.
TEST(FrameDiff, TouchedTilesAreThoseTouched) {
    std::mt19937 rng(11);
    const int tile = 16;
    for (int round = 0; round < 200; ++round) {
        const int w = 100 + round % 37, h = 90 + round % 23;
        std::uniform_int_distribution<int> pos(-20, 140), size(0, 40), many(0, 12);
        std::vector<Rect> in(size_t(many(rng)));
        for (Rect& r : in) r = Rect{pos(rng), pos(rng), size(rng), size(rng)};
        const std::vector<Rect> exact = gfx::touchedTiles(in, w, h, tile, 0);
        for (const long spare : {0L, 400L}) {
            const std::vector<Rect> got = gfx::touchedTiles(in, w, h, tile, spare);
            long untouched = 0;
            for (int ty = 0; ty * tile < h; ++ty)
                for (int tx = 0; tx * tile < w; ++tx) {
                    const Rect cell{tx * tile, ty * tile, std::min(tile, w - tx * tile), std::min(tile, h - ty * tile)};
                    const bool touched = std::any_of(in.begin(), in.end(), [&](const Rect& r) {
                        return r.w > 0 && r.h > 0 && r.x < cell.x + cell.w && cell.x < r.x + r.w &&
                               r.y < cell.y + cell.h && cell.y < r.y + r.h;
                    });
                    int holders = 0;
                    for (const Rect& o : got)
                        if (o.x <= cell.x && cell.x + cell.w <= o.x + o.w && o.y <= cell.y && cell.y + cell.h <= o.y + o.h)
                            ++holders;
                    if (!touched && holders) untouched += long(cell.w) * cell.h;
                    EXPECT_EQ(holders, touched || (spare && holders) ? 1 : 0)
                        << "round " << round << " spare " << spare << " tile " << tx << "," << ty;
                }
            EXPECT_LE(untouched, spare * long(exact.size() - got.size())) << "round " << round;
            for (const Rect& o : got) {
                EXPECT_EQ(o.x % tile, 0);
                EXPECT_EQ(o.y % tile, 0);
                EXPECT_TRUE(o.x + o.w == w || o.w % tile == 0);
                EXPECT_TRUE(o.y + o.h == h || o.h % tile == 0);
                EXPECT_LE(o.x + o.w, w);
                EXPECT_LE(o.y + o.h, h);
            }
        }
    }
    // A column of touched tiles is one rectangle.
    EXPECT_EQ(gfx::touchedTiles({{20, 5, 3, 60}}, 100, 100, 16, 0).size(), 1u);
    // Allowed a tile's worth of untouched ones for each rectangle saved: two tiles a tile
    // apart are one, three tiles apart stay two; an L is one box.
    EXPECT_EQ(gfx::touchedTiles({{0, 0, 4, 4}, {32, 0, 4, 4}}, 100, 100, 16, 256).size(), 1u);
    EXPECT_EQ(gfx::touchedTiles({{0, 0, 4, 4}, {64, 0, 4, 4}}, 100, 100, 16, 256).size(), 2u);
    EXPECT_EQ(gfx::touchedTiles({{0, 0, 20, 4}, {0, 16, 4, 4}}, 100, 100, 16, 256).size(), 1u);
}

// The plain greedy join of touched tiles' runs: each round tries every pair afresh, its box
// and all it then overlaps, and joins the one taking in the fewest untouched pixels for each
// rectangle saved (the first such pair on a tie).
std::vector<Rect> plainTouchedTiles(const std::vector<Rect>& in, int w, int h, int tile, long spare) {
    gfx::CellMask mask;
    mask.reset(w, h, tile);
    for (const Rect& r : in) mask.mark(r);
    std::vector<Rect> out;
    mask.rects(out);
    auto area = [](const Rect& r) { return (long long)r.w * r.h; };
    auto box = [](const Rect& a, const Rect& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return Rect{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
    };
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (;;) {
        long long bestAdded = 0;
        long bestSaved = 0;
        std::vector<char> best;
        Rect bestBox{};
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                Rect joined = box(out[i], out[j]);
                if (area(joined) - area(out[i]) - area(out[j]) > spare) continue;
                std::vector<char> taken(out.size(), 0);
                taken[i] = taken[j] = 1;
                long long held = area(out[i]) + area(out[j]);
                long saved = 1;
                for (bool grew = true; grew;) {
                    grew = false;
                    for (size_t k = 0; k < out.size(); ++k)
                        if (!taken[k] && overlap(joined, out[k])) {
                            taken[k] = 1;
                            joined = box(joined, out[k]);
                            held += area(out[k]);
                            ++saved;
                            grew = true;
                        }
                }
                const long long added = area(joined) - held;
                if (added > spare * saved) continue;
                if (bestSaved == 0 || added * bestSaved < bestAdded * saved)
                    bestAdded = added, bestSaved = saved, best = taken, bestBox = joined;
            }
        if (bestSaved == 0) return out;
        std::vector<Rect> kept{bestBox};
        for (size_t k = 0; k < out.size(); ++k)
            if (!best[k]) kept.push_back(out[k]);
        out.swap(kept);
    }
}

// The pairs that may join are carried from round to round: the very rectangles of the plain
// join, in its order, for a few scattered changes and for a busy frame's sparkles all over
// a large display.
TEST(FrameDiff, TouchedTilesJoinAsThePlainGreedyJoin) {
    struct Case {
        int w, h, tile;
        long spare;
        int most, size;  // changes, and their largest side
    };
    const Case cases[] = {
        {100, 90, 16, 0, 12, 40},      {100, 90, 16, 400, 12, 40},   {137, 113, 16, 256, 30, 20},
        {1920, 1080, 64, 6144, 80, 12}, {1280, 1024, 64, 6144, 200, 8}, {1366, 768, 64, 6144, 40, 150},
    };
    std::mt19937 rng(23);
    for (const Case& c : cases)
        for (int round = 0; round < 40; ++round) {
            std::uniform_int_distribution<int> px(-20, c.w), py(-20, c.h), side(0, c.size), many(0, c.most);
            std::vector<Rect> in(size_t(many(rng)));
            for (Rect& r : in) r = Rect{px(rng), py(rng), side(rng), side(rng)};
            const std::vector<Rect> want = plainTouchedTiles(in, c.w, c.h, c.tile, c.spare);
            const std::vector<Rect> got = gfx::touchedTiles(in, c.w, c.h, c.tile, c.spare);
            ASSERT_EQ(got.size(), want.size()) << c.w << "x" << c.h << " round " << round;
            for (size_t k = 0; k < got.size(); ++k)
                EXPECT_TRUE(got[k].x == want[k].x && got[k].y == want[k].y && got[k].w == want[k].w &&
                            got[k].h == want[k].h)
                    << c.w << "x" << c.h << " round " << round << " rectangle " << k;
        }
}

// Cells of an area whose size is no multiple of theirs: those on its right and bottom edges
// count only by what of them lies in it.
TEST(FrameDiff, CellMaskMarksAndTellsCellsAtTheAreasEdges) {
    gfx::CellMask m;
    m.reset(40, 30, 16);          // cells of 16 x 16, 8 x 16, 16 x 14 and 8 x 14
    m.mark(Rect{10, 10, 10, 2});  // touches the first two cells of the top row
    EXPECT_EQ(m.area(), 16 * 16 + 16 * 16);
    m.mark(Rect{39, 29, 5, 5});  // the corner cell, partly outside
    EXPECT_EQ(m.area(), 16 * 16 * 2 + 8 * 14);
    struct Case {
        Rect r;
        bool meets, within;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0, 32, 16}, true, true},     // the two marked cells
             {{20, 20, 4, 4}, false, false},   // an unmarked cell alone
             {{30, 10, 10, 10}, true, false},  // a marked cell and unmarked ones
             {{36, 26, 40, 40}, true, true},   // the corner cell and what lies outside the area
             {{50, 0, 10, 10}, false, true},   // wholly outside: nothing of it to draw
             {{5, 5, 0, 8}, false, true},      // empty
         }) {
        EXPECT_EQ(m.meets(c.r), c.meets) << c.r.x << "," << c.r.y;
        EXPECT_EQ(m.within(c.r), c.within) << c.r.x << "," << c.r.y;
    }
    // Marked inside: only cells wholly under the rectangle, an edge cell by its part in the area.
    gfx::CellMask in;
    in.reset(40, 30, 16);
    in.markInside(Rect{8, 0, 31, 12});  // holds no cell whole
    EXPECT_EQ(in.area(), 0);
    in.markInside(Rect{16, 0, 30, 40});  // the second and the edge column
    EXPECT_EQ(in.area(), 16 * 16 + 16 * 14 + 8 * 16 + 8 * 14);
    std::vector<Rect> rects;
    m.rects(rects, &in);  // the marked ones but those
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 0);
    EXPECT_EQ(rects[0].w, 16);
    EXPECT_EQ(rects[0].h, 16);
}

// What is drawn again in cells holds all of every draw reaching into them that cannot be cut
// to them: such draws add their cells, again until none reaches in and out.
TEST(FrameDiff, CellsGrowOverWhatCannotBeCut) {
    gfx::CellMask m;
    m.reset(160, 160, 16);
    m.mark(Rect{0, 0, 4, 4});
    // The second meets the first only once the first is in; the third is cut; the fourth
    // meets none of them.
    const std::vector<Rect> reaches{{40, 40, 30, 4}, {2, 2, 40, 40}, {0, 0, 160, 10}, {120, 120, 20, 20}};
    const std::vector<char> cuttable{0, 0, 1, 0};
    ASSERT_TRUE(gfx::growOverUncut(m, reaches, cuttable, 160 * 160));
    EXPECT_TRUE(m.within(reaches[0]));
    EXPECT_TRUE(m.within(reaches[1]));
    EXPECT_FALSE(m.within(reaches[2]));
    EXPECT_FALSE(m.meets(reaches[3]));
    // Past the limit it gives up.
    gfx::CellMask again;
    again.reset(160, 160, 16);
    again.mark(Rect{0, 0, 4, 4});
    EXPECT_FALSE(gfx::growOverUncut(again, reaches, cuttable, 40 * 40));

    // At random: what comes out holds what went in, and every draw that cannot be cut lies
    // either wholly inside or wholly outside it.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> pos(-10, 150), size(1, 50), many(0, 20), coin(0, 2);
    for (int round = 0; round < 300; ++round) {
        gfx::CellMask r, before;
        r.reset(150, 130, 16);
        before.reset(150, 130, 16);
        for (int k = many(rng) / 4; k-- > 0;) {
            const Rect c{pos(rng), pos(rng), size(rng) / 4, size(rng) / 4};
            r.mark(c);
            before.mark(c);
        }
        std::vector<Rect> in(size_t(many(rng)));
        std::vector<char> cut(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            in[i] = Rect{pos(rng), pos(rng), size(rng), size(rng)};
            cut[i] = coin(rng) == 0;
        }
        ASSERT_TRUE(gfx::growOverUncut(r, in, cut, 150 * 130));
        std::vector<Rect> was;
        before.rects(was);
        for (const Rect& c : was) EXPECT_TRUE(r.within(c)) << "round " << round;
        for (size_t i = 0; i < in.size(); ++i)
            if (!cut[i]) {
                EXPECT_TRUE(!r.meets(in[i]) || r.within(in[i])) << "round " << round << " draw " << i;
            }
    }
}

// What of a draw can still show under a later opaque rectangle: a band taken off one edge
// when the cover spans the draw across; any other overlap leaves the draw as it is, as what
// shows is then no rectangle.
TEST(FrameDiff, OutsideCoverTakesOnlyWholeBandsOffAnEdge) {
    const Rect r{100, 100, 200, 100};
    const struct {
        Rect cover, want;
    } cases[] = {
        {{0, 0, 1024, 150}, {100, 150, 200, 50}},     // over the top edge
        {{100, 160, 200, 600}, {100, 100, 200, 60}},  // over the bottom, exactly as wide
        {{50, 0, 100, 768}, {150, 100, 150, 100}},    // over the left edge
        {{250, 100, 50, 100}, {100, 100, 150, 100}},  // over the right, exactly as tall
        {{0, 0, 1024, 768}, {100, 200, 200, 0}},      // all of it: nothing shows
        {{0, 120, 1024, 20}, r},                      // across the middle: two pieces show
        {{150, 0, 20, 768}, r},                       // down the middle
        {{101, 0, 1024, 150}, r},                     // not quite across
        {{0, 0, 1024, 100}, r},                       // ends on the top edge: touches nothing
        {{0, 200, 1024, 30}, r},                      // begins past the bottom
        {{120, 120, 20, 20}, r},                      // inside
    };
    for (const auto& c : cases) {
        const Rect got = gfx::outsideCover(r, c.cover);
        EXPECT_EQ(std::vector<int>({got.x, got.y, got.w, got.h}),
                  std::vector<int>({c.want.x, c.want.y, c.want.w, c.want.h}))
            << "cover " << c.cover.x << "," << c.cover.y << " " << c.cover.w << "x" << c.cover.h;
    }
}

// A picture's opaque cells side by side, drawn one after another (with other draws between
// them or not), make one band for the draws before the first of them; covers that only
// overlap, or that are not next to each other among the covers in drawing order, stay apart.
TEST(FrameDiff, JoinedCoversAreBandsOfCellsDrawnTogether) {
    using Cover = std::pair<size_t, Rect>;
    const std::vector<Cover> covers = {
        {0, {0, 29, 1024, 710}},                                                           // a scene
        {64, {0, 0, 256, 128}},   {65, {256, 0, 256, 128}},   {66, {512, 0, 256, 128}},    // the top bar
        {67, {768, 0, 256, 128}}, {70, {0, 640, 256, 128}},   {72, {256, 640, 256, 128}},  // the bottom
        {80, {0, 128, 100, 100}}, {85, {512, 640, 256, 128}},                              // after others
        {90, {300, 300, 50, 50}}, {91, {340, 300, 50, 50}},                                // overlapping
    };
    std::vector<Cover> got = gfx::joinedCovers(covers);
    std::sort(got.begin(), got.end(), [](const Cover& a, const Cover& b) { return a.first < b.first; });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 64u);
    EXPECT_EQ(std::vector<int>({got[0].second.x, got[0].second.y, got[0].second.w, got[0].second.h}),
              std::vector<int>({0, 0, 1024, 128}));
    EXPECT_EQ(got[1].first, 70u);
    EXPECT_EQ(std::vector<int>({got[1].second.x, got[1].second.y, got[1].second.w, got[1].second.h}),
              std::vector<int>({0, 640, 512, 128}));
    // Given in any order, a grid of cells drawn row by row joins into one.
    std::vector<Cover> grid;
    for (int k = 8; k-- > 0;) grid.push_back({size_t(10 + k), Rect{(k % 4) * 32, (k / 4) * 32, 32, 32}});
    got = gfx::joinedCovers(grid);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 10u);
    EXPECT_EQ(std::vector<int>({got[0].second.x, got[0].second.y, got[0].second.w, got[0].second.h}),
              std::vector<int>({0, 0, 128, 64}));
}

}  // namespace
