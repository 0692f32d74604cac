// Texels into the bound texture: a picture's cells behind their borders, its packed pieces,
// bands streamed from its file, its smaller levels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gl/gl_shared.h"

namespace gfx::gl {

// Uploads rows [first, first + count) of one cell (`px`, `width` pixels a row) into the bound
// texture, the cell's sheet at (x, y): what of them the stored region holds, with its
// one-pixel border (its first and last rows bring the border above and below). A cell sent
// band by band ends up the same as sent whole.
void uploadRows(const TImageData& img, const uint32_t* px, int width, int first, int count, int x, int y) {
    const Rect& r = img.stored;
    const int y0 = std::max(first, r.y), y1 = std::min(first + count, r.y + r.h);
    if (y0 >= y1) return;
    forgetScaledTexels(img.texture);  // a shared page's kept texels may hold the place it goes to
    auto row = [&](int cy) { return px + size_t(cy - first) * size_t(width); };
    auto at = [&](int cx, int cy) { return row(cy)[std::clamp(cx, 0, width - 1)]; };
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x + 1, y + 1 + y0 - r.y, r.w, y1 - y0, GL_BGRA, GL_UNSIGNED_BYTE, row(y0) + r.x);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The border repeats the stored region's edge, as clamping would.
    static std::vector<uint32_t> strip;
    strip.resize(size_t(std::max(r.w, y1 - y0) + 2));
    auto edgeRow = [&](int cy, int ty) {
        for (int i = -1; i <= r.w; ++i) strip[size_t(i + 1)] = at(r.x + i, cy);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, ty, r.w + 2, 1, GL_BGRA, GL_UNSIGNED_BYTE, strip.data());
    };
    if (y0 == r.y) edgeRow(r.y, y);
    if (y1 == r.y + r.h) edgeRow(r.y + r.h - 1, y + r.h + 1);
    for (int i = y0; i < y1; ++i) strip[size_t(i - y0)] = at(r.x, i);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + 1 + y0 - r.y, 1, y1 - y0, GL_BGRA, GL_UNSIGNED_BYTE, strip.data());
    for (int i = y0; i < y1; ++i) strip[size_t(i - y0)] = at(r.x + r.w - 1, i);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x + r.w + 1, y + 1 + y0 - r.y, 1, y1 - y0, GL_BGRA, GL_UNSIGNED_BYTE, strip.data());
}

// A large opaque picture goes from its file into the bound texture a band of rows at a time,
// never decoded whole. False when the file no longer reads so, or has the mask colour in it;
// some bands may be in.
std::unordered_set<std::string> keyedFiles;  // files found to hold the mask colour: read whole
bool uploadInBands(TImageData& img, int x, int y) {
    bool keyed = false;  // a pixel of the mask colour, which masking clears
    const bool read = streamCellRows(img, [&](const uint32_t* rows, int first, int count, int width) {
        for (size_t i = 0, n = size_t(width) * size_t(count); i < n; ++i) {
            if ((rows[i] >> 24) != 0xFFu) return false;  // no longer the opaque picture it was
            keyed = img.masked && (rows[i] & 0x00FFFFFFu) == img.maskKey;
            if (keyed) return false;
        }
        uploadRows(img, rows, width, first, count, x, y);
        return true;
    });
    if (keyed) keyedFiles.insert(img.path);
    return read;
}

// Rectangle r of a cell behind a one-pixel border into `out` (`stride` texels a row): what
// the cell's texture holds there, every texel outside the stored region its nearest inside.
// Only the block's rows [from, to) are written, from `rowAt(cell row)`, row `from` at `out`: a
// picture streamed from its file has a band of its rows at hand at a time.
template <class RowAt>
void copyBorderedRows(const RowAt& rowAt, const Rect& stored, const Rect& r, int from, int to, uint32_t* out,
                      size_t stride) {
    const int n = r.w + 2, lo = stored.x, hi = stored.x + stored.w - 1;
    for (int y = from; y < to; ++y) {
        const uint32_t* row = rowAt(std::clamp(r.y + y - 1, stored.y, stored.y + stored.h - 1));
        uint32_t* o = out + size_t(y - from) * stride;
        // The texels left of the stored region repeat its first, those inside are copied as
        // they are, those right of it repeat its last.
        int x = 0;
        for (; x < n && r.x + x - 1 < lo; ++x) o[x] = row[lo];
        const int inside = std::min(n, hi - r.x + 2) - x;
        if (inside > 0) {
            std::memcpy(o + x, row + (r.x + x - 1), size_t(inside) * sizeof(uint32_t));
            x += inside;
        }
        for (; x < n; ++x) o[x] = row[hi];
    }
}
void copyBordered(const Pixmap& cell, const Rect& stored, const Rect& r, uint32_t* out, size_t stride) {
    copyBorderedRows([&](int y) { return cell.pixels.data() + size_t(y) * size_t(cell.width); }, stored, r, 0,
                     r.h + 2, out, stride);
}

// The smaller levels of a mipmapped image's own texture (w x h, cells laid out as
// imageTexture puts them), each the average of 2 x 2 texels of the one above. Made here,
// not by the driver: llvmpipe makes its first mipmaps with a blit whose shaders it must
// compile first, some 50 ms at start-up.
void uploadMipmaps(const TImageData& img, int w, int h, int cols) {
    const Rect& r = img.stored;
    const int pw = r.w + 2, ph = r.h + 2;
    std::vector<uint32_t> above(size_t(w) * size_t(h), 0), below;
    for (size_t i = 0; i < img.frames.size(); ++i) {
        const int x0 = int(i % size_t(cols)) * pw, y0 = int(i / size_t(cols)) * ph;
        copyBordered(img.frames[i], r, r, above.data() + size_t(y0) * size_t(w) + size_t(x0), size_t(w));
    }
    // A small picture alone in its texture keeps its texels here too, for the sparks drawn on
    // the CPU (see drawLightLayer).
    const bool keep = img.frames.size() == 1;
    if (keep) keepTexels(img.texture, 0, above, w, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int level = 1; w > 1 || h > 1; ++level) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        below.assign(size_t(nw) * size_t(nh), 0);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                const int xa = std::min(2 * x, w - 1), xb = std::min(2 * x + 1, w - 1);
                const int ya = std::min(2 * y, h - 1), yb = std::min(2 * y + 1, h - 1);
                const uint32_t q[4] = {above[size_t(ya) * w + xa], above[size_t(ya) * w + xb],
                                       above[size_t(yb) * w + xa], above[size_t(yb) * w + xb]};
                uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    uint32_t sum = 2;  // rounded
                    for (uint32_t t : q) sum += (t >> shift) & 0xFFu;
                    out |= (sum / 4) << shift;
                }
                below[size_t(y) * nw + x] = out;
            }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, nw, nh, 0, GL_BGRA, GL_UNSIGNED_BYTE, below.data());
        if (keep) keepTexels(img.texture, level, below, nw, nh);
        above.swap(below);
        w = nw;
        h = nh;
    }
}

// Each packed piece of the (one) cell into the bound texture at its place, behind the border
// the whole picture's texture has around it there.
void uploadPieces(const TImageData& img) {
    std::vector<uint32_t> block;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (const ImagePiece& p : img.packedPieces) {
        const int bw = p.r.w + 2, bh = p.r.h + 2;
        block.resize(size_t(bw) * size_t(bh));
        copyBordered(img.frames[0], img.stored, p.r, block.data(), size_t(bw));
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.tx, p.ty, bw, bh, GL_BGRA, GL_UNSIGNED_BYTE, block.data());
    }
}

// The same, the picture streamed from its file: each band's share of every piece as it
// comes. False when the file no longer streams as it did (some pieces may be in).
bool uploadPiecesStreamed(const TImageData& img) {
    std::vector<uint32_t> block;
    const Rect& st = img.stored;
    return streamCellRows(img, [&](const uint32_t* rows, int first, int count, int width) {
        auto rowAt = [&](int y) { return rows + size_t(y - first) * size_t(width); };
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        for (const ImagePiece& p : img.packedPieces) {
            // The block's rows whose source row is in this band: a run, as rows only grow.
            const int bw = p.r.w + 2;
            int from = -1, to = -1;
            for (int y = 0; y < p.r.h + 2; ++y) {
                const int sy = std::clamp(p.r.y + y - 1, st.y, st.y + st.h - 1);
                if (sy < first || sy >= first + count) continue;
                if (from < 0) from = y;
                to = y + 1;
            }
            if (from < 0) continue;
            block.resize(size_t(bw) * size_t(to - from));
            copyBorderedRows(rowAt, st, p.r, from, to, block.data(), size_t(bw));
            glTexSubImage2D(GL_TEXTURE_2D, 0, p.tx, p.ty + from, bw, to - from, GL_BGRA, GL_UNSIGNED_BYTE,
                            block.data());
        }
        return true;
    });
}

// A picture's cell (one, not packed) from its file, a band of rows at a time.
bool uploadStreamed(const TImageData& img, int x, int y) {
    return streamCellRows(img, [&](const uint32_t* rows, int first, int count, int width) {
        uploadRows(img, rows, width, first, count, x, y);
        return true;
    });
}

}  // namespace gfx::gl
