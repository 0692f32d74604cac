#pragma once
// A frame that draws much as the last one did need only be drawn again where the two differ:
// the gl backend keys everything a frame does (a clear, a draw, each with the mapping and
// clip it was made under), and where no step either frame has alone reaches, the picture the
// last frame left is already this one's. Pure, no GL.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/detail/gfx_internal.h"

namespace gfx {

// Marks the steps each sequence has alone; the others are matched in order (a longest common
// subsequence of the keys). False, with nothing marked, when more than maxAlone steps of the
// two together would be alone.
bool stepsAlone(const std::vector<uint64_t>& before, const std::vector<uint64_t>& now, size_t maxAlone,
                std::vector<bool>& beforeAlone, std::vector<bool>& nowAlone);

// A cheaper marking for frames too unlike for stepsAlone's limit: every step whose key the
// two frames hold a different number of times is alone; true when the others then come in
// the same order in both (a common subsequence, if not the longest), else false with
// nothing marked.
bool stepsAloneByCount(const std::vector<uint64_t>& before, const std::vector<uint64_t>& now,
                       std::vector<bool>& beforeAlone, std::vector<bool>& nowAlone);

// The smallest rectangle holding both; an empty `a` gives `b`.
Rect joinRect(const Rect& a, const Rect& b);

// What of `r` still shows once `cover` is drawn over it, when that is one rectangle (the
// cover across r's whole width or height, over one of its edges); otherwise r as it is.
// Empty when the cover takes it all.
Rect outsideCover(const Rect& r, const Rect& cover);

// Opaque rectangles, each with the index of the draw making it: those next to each other in
// drawing order that abut along a whole edge (the cells of one opaque band of a picture)
// joined, again and again, each join with the earlier index; only the joined ones are given.
std::vector<std::pair<size_t, Rect>> joinedCovers(const std::vector<std::pair<size_t, Rect>>& covers);

// At most `most` rectangles covering every non-empty one of `rects`: those that overlap or
// touch are joined, then, while too many remain, the two whose joining adds the least area.
std::vector<Rect> coverRects(const std::vector<Rect>& rects, size_t most);

// Square cells of a w x h area from its top-left (those on its right and bottom edges cut to
// it), some of them marked.
class CellMask {
public:
    void reset(int w, int h, int cell);    // none marked
    void mark(const Rect& r);              // every cell r touches
    void markInside(const Rect& r);        // every cell whose part in the area lies inside r
    bool meets(const Rect& r) const;       // r touches a marked cell
    bool within(const Rect& r) const;      // every cell of the area r touches is marked
    long area() const { return marked_; }  // pixels of the area in marked cells
    // The marked cells (but those `except` marks, a mask of the same cells) as rectangles
    // that do not overlap: runs of them in a row, joined with the same run of the rows below.
    void rects(std::vector<Rect>& out, const CellMask* except = nullptr) const;

private:
    void markCell(int x, int y);
    // r's part in the area, as its edges; false for none.
    bool clip(const Rect& r, int& x0, int& y0, int& x1, int& y1) const;
    // The first and last column and row of the cells r touches; false for none.
    bool span(const Rect& r, int& c0, int& r0, int& c1, int& r1) const;
    int w_ = 0, h_ = 0, cell_ = 1, cols_ = 0, rows_ = 0;
    long marked_ = 0;
    std::vector<char> on_;
};

// Marks the cells of each of `reaches` that meets the marked ones but cannot be cut down to
// them (`cuttable` 0), again until all such lie within them: what is drawn again there then
// holds all of every draw that it cannot cut. False once more than `most` pixels are marked.
bool growOverUncut(CellMask& mask, const std::vector<Rect>& reaches, const std::vector<char>& cuttable, long most);

// `r` widened across to whole tile columns of a w-wide area from its left, but not past
// `within`'s left or right edge on a side where r lies inside it: a software rasteriser
// steps its filtering from where a scissor begins inside one of its tiles, and every draw
// of `within` (the union of the frame's clips) begins its own scissor at that edge, so a
// part beginning there is filtered as the whole frame is.
Rect wholeTileColumns(const Rect& r, int tile, int w, const Rect& within);

// The tile x tile cells of a w x h area that any of `rects` touches, as rectangles of whole
// cells (clipped to the area) that do not overlap: runs of touched cells in a row, joined
// with the same run of the rows below, then joined further wherever that takes in at most
// `spare` pixels of untouched cells for each rectangle it saves.
std::vector<Rect> touchedTiles(const std::vector<Rect>& rects, int w, int h, int tile, long spare);

}  // namespace gfx
