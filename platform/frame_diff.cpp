#include "platform/detail/frame_diff.h"

#include <algorithm>
#include <utility>

namespace gfx {

namespace {

// The keys of the last two frames compared, sorted: each frame's keys are compared as the
// new frame's and again as the last one's, often twice each time (the closer marking, then
// the coarser), and a busy frame's (a hall's thousands of sparks) take long to sort. Kept
// from frame to frame, as large buffers freed each time would be mapped anew.
struct SortedKeys {
    std::vector<uint64_t> keys, sorted;
};
SortedKeys sortedSlots[2];
constexpr size_t kShortRest = 2048;  // keys past which the rest is not sorted on its own
int recentSlot = 0;

const std::vector<uint64_t>& sortedKeys(const std::vector<uint64_t>& keys) {
    for (int i = 0; i < 2; ++i)
        if (sortedSlots[i].keys == keys) {
            recentSlot = i;
            return sortedSlots[i].sorted;
        }
    // The one not taken last goes: the caller may still hold that.
    recentSlot ^= 1;
    SortedKeys& s = sortedSlots[recentSlot];
    s.keys.assign(keys.begin(), keys.end());
    s.sorted.assign(keys.begin(), keys.end());
    std::sort(s.sorted.begin(), s.sorted.end());
    return s.sorted;
}

// How many keys the two sorted lists have in common, each as often as the other has it.
size_t commonKeys(const std::vector<uint64_t>& x, const std::vector<uint64_t>& y) {
    size_t common = 0;
    for (size_t i = 0, j = 0; i < x.size() && j < y.size();) {
        if (x[i] == y[j]) ++common, ++i, ++j;
        else if (x[i] < y[j]) ++i;
        else ++j;
    }
    return common;
}

}  // namespace

bool stepsAlone(const std::vector<uint64_t>& before, const std::vector<uint64_t>& now, size_t maxAlone,
                std::vector<bool>& beforeAlone, std::vector<bool>& nowAlone) {
    beforeAlone.assign(before.size(), false);
    nowAlone.assign(now.size(), false);
    // What both begin and end with is matched as it is; the search runs on the rest.
    size_t head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const int n = int(before.size() - head - tail), m = int(now.size() - head - tail);
    if (size_t(n) + size_t(m) <= maxAlone && (n == 0 || m == 0)) {
        for (int i = 0; i < n; ++i) beforeAlone[head + size_t(i)] = true;
        for (int i = 0; i < m; ++i) nowAlone[head + size_t(i)] = true;
        return true;
    }
    // Keys one has more often than the other are alone at least that often: past the limit
    // already, the search is not worth its time. A long rest is counted on the whole lists,
    // sorted once a frame (what both begin and end with is common to them as to the rest).
    static std::vector<uint64_t> x, y;
    static std::vector<int> v, trace;  // the buffers stay from frame to frame
    if (size_t(n) + size_t(m) > kShortRest) {
        const std::vector<uint64_t>& xs = sortedKeys(before);
        const std::vector<uint64_t>& ys = sortedKeys(now);
        if (xs.size() + ys.size() - 2 * commonKeys(xs, ys) > maxAlone) return false;
    } else {
        x.assign(before.begin() + long(head), before.end() - long(tail));
        y.assign(now.begin() + long(head), now.end() - long(tail));
        std::sort(x.begin(), x.end());
        std::sort(y.begin(), y.end());
        if (x.size() + y.size() - 2 * commonKeys(x, y) > maxAlone) return false;
    }
    // The shortest edit script (Myers): v[k] is the furthest step into `before` reached on
    // diagonal k with d edits; each d's v (diagonals -d - 1 to d + 1, all it reads) is kept
    // to walk the script back, the one for d from d * (d + 2).
    const int most = int(std::min(maxAlone, size_t(n) + size_t(m)));
    v.assign(size_t(2 * most + 3), 0);
    trace.clear();
    auto at = [&](int k) -> int& { return v[size_t(k + most + 1)]; };
    const uint64_t* a = before.data() + head;
    const uint64_t* b = now.data() + head;
    for (int d = 0; d <= most; ++d) {
        trace.insert(trace.end(), v.begin() + (most - d), v.begin() + (most + d + 3));
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) ++x, ++y;
            at(k) = x;
            if (x < n || y < m) continue;
            // Walked back: each edit is the one step off the diagonal before its snake.
            for (int e = d; e > 0; --e) {
                const int* pv = trace.data() + size_t(e) * size_t(e + 2);
                auto prev = [&](int kk) { return pv[kk + e + 1]; };
                const int kk = x - y;
                const bool down = kk == -e || (kk != e && prev(kk - 1) < prev(kk + 1));
                const int pk = down ? kk + 1 : kk - 1;
                const int px = prev(pk), py = px - pk;
                if (down) nowAlone[head + size_t(py)] = true;
                else beforeAlone[head + size_t(px)] = true;
                x = px;
                y = py;
            }
            return true;
        }
    }
    beforeAlone.assign(before.size(), false);
    nowAlone.assign(now.size(), false);
    return false;
}

bool stepsAloneByCount(const std::vector<uint64_t>& before, const std::vector<uint64_t>& now,
                       std::vector<bool>& beforeAlone, std::vector<bool>& nowAlone) {
    // The keys whose counts differ, from both frames' keys in order side by side; then each
    // step is looked up among those alone (a win's flight keys some 10 K draws a frame).
    static std::vector<uint64_t> differ;  // kept from frame to frame
    const std::vector<uint64_t>& x = sortedKeys(before);
    const std::vector<uint64_t>& y = sortedKeys(now);
    differ.clear();
    for (size_t i = 0, j = 0; i < x.size() || j < y.size();) {
        const uint64_t key = j == y.size() || (i < x.size() && x[i] < y[j]) ? x[i] : y[j];
        size_t i1 = i, j1 = j;
        while (i1 < x.size() && x[i1] == key) ++i1;
        while (j1 < y.size() && y[j1] == key) ++j1;
        if (i1 - i != j1 - j) differ.push_back(key);
        i = i1;
        j = j1;
    }
    // Looked up in a table of twice as many places or more, each key at a place its own bits
    // pick, or the next free one after it (a frame's moving sparks make thousands alone).
    static std::vector<uint64_t> places;
    static std::vector<uint8_t> taken;
    int bits = 4;
    while ((size_t(1) << bits) < 2 * differ.size()) ++bits;
    const size_t mask = (size_t(1) << bits) - 1;
    auto placeOf = [&](uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits)); };
    places.assign(mask + 1, 0);
    taken.assign(mask + 1, 0);
    for (const uint64_t key : differ) {
        size_t at = placeOf(key);
        while (taken[at]) at = (at + 1) & mask;
        taken[at] = 1;
        places[at] = key;
    }
    auto alone = [&](uint64_t key) {
        for (size_t at = placeOf(key);; at = (at + 1) & mask) {
            if (!taken[at]) return false;
            if (places[at] == key) return true;
        }
    };
    beforeAlone.assign(before.size(), false);
    nowAlone.assign(now.size(), false);
    if (!differ.empty()) {
        for (size_t i = 0; i < before.size(); ++i) beforeAlone[i] = alone(before[i]);
        for (size_t i = 0; i < now.size(); ++i) nowAlone[i] = alone(now[i]);
    }
    // The rest, as many of each key in both, must also come in the same order.
    size_t i = 0, j = 0;
    for (;; ++i, ++j) {
        while (i < before.size() && beforeAlone[i]) ++i;
        while (j < now.size() && nowAlone[j]) ++j;
        if (i == before.size() || j == now.size()) break;
        if (before[i] != now[j]) break;
    }
    if (i == before.size() && j == now.size()) return true;
    beforeAlone.assign(before.size(), false);
    nowAlone.assign(now.size(), false);
    return false;
}

Rect joinRect(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect outsideCover(const Rect& r, const Rect& cover) {
    const int rx1 = r.x + r.w, ry1 = r.y + r.h, cx1 = cover.x + cover.w, cy1 = cover.y + cover.h;
    if (r.w <= 0 || r.h <= 0 || cover.w <= 0 || cover.h <= 0) return r;
    if (cover.x <= r.x && cx1 >= rx1) {  // across the whole width: off the top or the bottom
        if (cover.y <= r.y && cy1 > r.y) return Rect{r.x, std::min(cy1, ry1), r.w, std::max(0, ry1 - cy1)};
        if (cy1 >= ry1 && cover.y < ry1) return Rect{r.x, r.y, r.w, std::max(0, cover.y - r.y)};
    }
    if (cover.y <= r.y && cy1 >= ry1) {  // down the whole height: off the left or the right
        if (cover.x <= r.x && cx1 > r.x) return Rect{std::min(cx1, rx1), r.y, std::max(0, rx1 - cx1), r.h};
        if (cx1 >= rx1 && cover.x < rx1) return Rect{r.x, r.y, std::max(0, cover.x - r.x), r.h};
    }
    return r;
}

std::vector<std::pair<size_t, Rect>> joinedCovers(const std::vector<std::pair<size_t, Rect>>& covers) {
    struct Group {
        size_t first = 0;
        Rect r;
        bool joined = false;
    };
    std::vector<Group> groups;
    for (const auto& c : covers) groups.push_back({c.first, c.second, false});
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.first < b.first; });
    const auto abut = [](const Rect& p, const Rect& q) {
        return (p.y == q.y && p.h == q.h && (p.x + p.w == q.x || q.x + q.w == p.x)) ||
               (p.x == q.x && p.w == q.w && (p.y + p.h == q.y || q.y + q.h == p.y));
    };
    for (bool again = true; again;) {
        again = false;
        for (size_t k = 0; k + 1 < groups.size();) {
            if (!abut(groups[k].r, groups[k + 1].r)) {
                ++k;
                continue;
            }
            groups[k] = {groups[k].first, joinRect(groups[k].r, groups[k + 1].r), true};
            groups.erase(groups.begin() + long(k + 1));
            again = true;
        }
    }
    std::vector<std::pair<size_t, Rect>> out;
    for (const Group& g : groups)
        if (g.joined) out.emplace_back(g.first, g.r);
    return out;
}

namespace {

bool touching(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

long long area(const Rect& r) { return (long long)r.w * r.h; }

}  // namespace

Rect wholeTileColumns(const Rect& r, int tile, int w, const Rect& within) {
    if (r.w <= 0 || r.h <= 0 || tile <= 0) return r;
    int x0 = r.x / tile * tile;
    int x1 = std::min(w, (r.x + r.w + tile - 1) / tile * tile);
    if (within.w > 0 && within.h > 0) {
        if (r.x >= within.x && x0 < within.x) x0 = within.x;
        if (r.x + r.w <= within.x + within.w && x1 > within.x + within.w) x1 = within.x + within.w;
    }
    return Rect{x0, r.y, x1 - x0, r.h};
}

std::vector<Rect> coverRects(const std::vector<Rect>& rects, size_t most) {
    std::vector<Rect> out;
    for (const Rect& r : rects)
        if (r.w > 0 && r.h > 0) out.push_back(r);
    // Past a few hundred pieces the joining would cost more than it saves: one box.
    if (out.size() > 256 || most <= 1) {
        if (out.empty()) return out;
        Rect box = out[0];
        for (const Rect& r : out) box = joinRect(box, r);
        return {box};
    }
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < out.size() && !again; ++i)
            for (size_t j = i + 1; j < out.size(); ++j)
                if (touching(out[i], out[j])) {
                    out[i] = joinRect(out[i], out[j]);
                    out.erase(out.begin() + long(j));
                    again = true;  // the grown one may touch others now
                    break;
                }
    }
    while (out.size() > most) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const long long added = area(joinRect(out[i], out[j])) - area(out[i]) - area(out[j]);
                if (best < 0 || added < best) best = added, bi = i, bj = j;
            }
        out[bi] = joinRect(out[bi], out[bj]);
        out.erase(out.begin() + long(bj));
        // A joined box may now overlap others: joined with them as well.
        for (size_t j = 0; j < out.size(); ++j)
            if (j != bi && touching(out[bi], out[j])) {
                out[bi] = joinRect(out[bi], out[j]);
                out.erase(out.begin() + long(j));
                if (j < bi) --bi;
                j = size_t(-1);
            }
    }
    return out;
}

void CellMask::reset(int w, int h, int cell) {
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    cell_ = std::max(1, cell);
    cols_ = (w_ + cell_ - 1) / cell_;
    rows_ = (h_ + cell_ - 1) / cell_;
    on_.assign(size_t(cols_) * size_t(rows_), 0);
    marked_ = 0;
}

bool CellMask::clip(const Rect& r, int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    x1 = std::min(w_, r.x + r.w), y1 = std::min(h_, r.y + r.h);
    return r.w > 0 && r.h > 0 && x1 > x0 && y1 > y0;
}

bool CellMask::span(const Rect& r, int& c0, int& r0, int& c1, int& r1) const {
    int x0, y0, x1, y1;
    if (!clip(r, x0, y0, x1, y1)) return false;
    c0 = x0 / cell_, r0 = y0 / cell_, c1 = (x1 - 1) / cell_, r1 = (y1 - 1) / cell_;
    return true;
}

void CellMask::mark(const Rect& r) {
    int c0, r0, c1, r1;
    if (!span(r, c0, r0, c1, r1)) return;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) markCell(x, y);
}

void CellMask::markInside(const Rect& r) {
    int x0, y0, x1, y1;
    if (!clip(r, x0, y0, x1, y1)) return;
    // Cells wholly inside: those cut by the area's edge count by what of them is in it.
    const int c0 = (x0 + cell_ - 1) / cell_, r0 = (y0 + cell_ - 1) / cell_;
    const int c1 = x1 == w_ ? cols_ : x1 / cell_, r1 = y1 == h_ ? rows_ : y1 / cell_;
    for (int y = r0; y < r1; ++y)
        for (int x = c0; x < c1; ++x) markCell(x, y);
}

void CellMask::markCell(int x, int y) {
    char& on = on_[size_t(y) * size_t(cols_) + size_t(x)];
    if (!on) marked_ += long(std::min(w_, (x + 1) * cell_) - x * cell_) * (std::min(h_, (y + 1) * cell_) - y * cell_);
    on = 1;
}

bool CellMask::meets(const Rect& r) const {
    int c0, r0, c1, r1;
    if (!span(r, c0, r0, c1, r1)) return false;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            if (on_[size_t(y) * size_t(cols_) + size_t(x)]) return true;
    return false;
}

bool CellMask::within(const Rect& r) const {
    int c0, r0, c1, r1;
    if (!span(r, c0, r0, c1, r1)) return true;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            if (!on_[size_t(y) * size_t(cols_) + size_t(x)]) return false;
    return true;
}

void CellMask::rects(std::vector<Rect>& out, const CellMask* except) const {
    out.clear();
    if (except && (except->cols_ != cols_ || except->rows_ != rows_)) except = nullptr;
    auto on = [&](int x, int y) {
        const size_t k = size_t(y) * size_t(cols_) + size_t(x);
        return on_[k] && !(except && except->on_[k]);
    };
    // Runs of the row above still open to be carried down: index into out, first and last cell.
    struct Open {
        size_t at;
        int first, last;
    };
    std::vector<Open> above, here;
    for (int ty = 0; ty < rows_; ++ty) {
        here.clear();
        for (int tx = 0; tx < cols_;) {
            if (!on(tx, ty)) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < cols_ && on(tx, ty)) ++tx;
            const int last = tx - 1;
            const int y1 = std::min(h_, (ty + 1) * cell_);
            auto same = std::find_if(above.begin(), above.end(),
                                     [&](const Open& o) { return o.first == first && o.last == last; });
            if (same != above.end()) {
                out[same->at].h = y1 - out[same->at].y;
                here.push_back(*same);
            } else {
                const int x0 = first * cell_, x1 = std::min(w_, (last + 1) * cell_);
                out.push_back(Rect{x0, ty * cell_, x1 - x0, y1 - ty * cell_});
                here.push_back(Open{out.size() - 1, first, last});
            }
        }
        std::swap(above, here);
    }
}

bool growOverUncut(CellMask& mask, const std::vector<Rect>& reaches, const std::vector<char>& cuttable, long most) {
    // A draw marked in may take in others it did not meet before: again until none does.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < reaches.size(); ++i) {
            if (cuttable[i] || !mask.meets(reaches[i]) || mask.within(reaches[i])) continue;
            mask.mark(reaches[i]);
            if (mask.area() > most) return false;
            grew = true;
        }
    }
    return mask.area() <= most;
}

std::vector<Rect> touchedTiles(const std::vector<Rect>& rects, int w, int h, int tile, long spare) {
    std::vector<Rect> out;
    if (w <= 0 || h <= 0 || tile <= 0) return out;
    CellMask touched;
    touched.reset(w, h, tile);
    for (const Rect& r : rects) touched.mark(r);
    touched.rects(out);
    // Joining two takes in what lies between them and any other the join then overlaps:
    // `taken` marks those, and the joined rectangle, the area they held and how many fewer
    // rectangles there are come back.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    std::vector<char> taken;
    auto join = [&](size_t i, size_t j, long long& held, long& saved) {
        Rect joined = joinRect(out[i], out[j]);
        taken.assign(out.size(), 0);
        taken[i] = taken[j] = 1;
        held = area(out[i]) + area(out[j]);
        saved = 1;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < out.size(); ++k)
                if (!taken[k] && overlap(joined, out[k])) {
                    taken[k] = 1;
                    joined = joinRect(joined, out[k]);
                    held += area(out[k]);
                    ++saved;
                    grew = true;
                }
        }
        return joined;
    };
    // Only pairs whose box alone takes in at most `spare` can join. Whether a pair is such
    // depends on the two alone, so the pairs are found once (a busy frame's sparkles touch
    // some 70 runs of tiles, joined over some 30 rounds) and carried from round to round in
    // the order the rounds try them: by the first's index, then the second's. What a pair's
    // join takes in holds while its box does not meet the last join's: it then took in none
    // of the rectangles that went, and meets no other one than before.
    struct Pair {
        size_t i, j;
        bool known;
        Rect box;
        long long added;
        long saved;
    };
    auto near = [&](size_t i, size_t j) { return area(joinRect(out[i], out[j])) - area(out[i]) - area(out[j]) <= spare; };
    std::vector<Pair> pairs, next;
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j)
            if (near(i, j)) pairs.push_back(Pair{i, j, false, Rect{}, 0, 0});
    std::vector<size_t> moved;
    for (;;) {
        long long bestAdded = 0;
        long bestSaved = 0;
        size_t bi = 0, bj = 0;
        for (Pair& p : pairs) {
            if (!p.known) {
                long long held = 0;
                p.box = join(p.i, p.j, held, p.saved);
                p.added = area(p.box) - held;
                p.known = true;
            }
            if (p.added > spare * p.saved) continue;
            // The fewest untouched pixels for each rectangle saved.
            if (bestSaved == 0 || p.added * bestSaved < bestAdded * p.saved)
                bestAdded = p.added, bestSaved = p.saved, bi = p.i, bj = p.j;
        }
        if (bestSaved == 0) break;
        long long held = 0;
        long saved = 0;
        const Rect joined = join(bi, bj, held, saved);
        std::vector<Rect> kept{joined};
        // The joined one comes first, the others keep their order.
        moved.assign(out.size(), 0);
        for (size_t k = 0; k < out.size(); ++k)
            if (!taken[k]) {
                moved[k] = kept.size();
                kept.push_back(out[k]);
            }
        out.swap(kept);
        next.clear();
        for (size_t j = 1; j < out.size(); ++j)
            if (near(0, j)) next.push_back(Pair{0, j, false, Rect{}, 0, 0});
        for (const Pair& p : pairs)
            if (!taken[p.i] && !taken[p.j])
                next.push_back(Pair{moved[p.i], moved[p.j], p.known && !overlap(p.box, joined), p.box, p.added, p.saved});
        pairs.swap(next);
    }
    return out;
}

}  // namespace gfx
