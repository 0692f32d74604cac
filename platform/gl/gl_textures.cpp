// Textures of pictures and fonts: shared pages, pictures' own textures, and the budget that
// lets idle ones go.
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/detail/heap_reserve.h"
#include "platform/detail/prefetch.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

constexpr int kPageSize = 512;
constexpr int kOwnTextureFrom = 256;  // larger sheets get a texture of their own
std::vector<Page> pages;
int pagesMade = 0;  // since the start, for the memory report and its tests

// Images with a texture of their own (larger than a page takes).
std::unordered_set<TImageData*> ownTextures;
// Fonts whose atlas has a texture.
std::unordered_set<TImageFontData*> fontTextures;
// Image textures (pages and own) are let go once they have not been drawn for a while and
// all of them together are over the budget, the least lately drawn first; an image whose
// texture went is read from its file again when it is next drawn. So memory follows what
// the screens of the moment draw, not every picture the game has shown since it started.
constexpr size_t kTextureBudget = 12u << 20;
constexpr unsigned kTextureIdleFrames = 120;
// Once a screen has ended, its large pictures go at once, and what else it drew and the
// next screen has not drawn in its first frames then, without waiting the idle time.
unsigned screenFrom = 0;
constexpr unsigned kScreenSettleFrames = 20;
// A large picture: one of its own this large that the screen under a closed panel leaves out
// of its first frame goes then (a panel's backdrop, the award gallery's 3 MiB, would otherwise
// sit beside what the screen loads next until its settling frames are over); one this large
// arriving lets go of the textures idle for kLargeArrivalIdleFrames, and of those large ones
// of a panel closed in its frame, first.
constexpr size_t kLargePictureBytes = 512u << 10;
constexpr unsigned kLargeArrivalIdleFrames = 60;
bool overlayJustClosed = false;

// A shared page's texture goes; its pictures are uploaded again when next drawn (their
// epoch no longer the page's), and nothing more goes onto it.
void dropPage(Page& page) {
    deleteTexture(page.texture, contextGeneration);
    page.texture = 0;
    page.users = 0;
    ++page.epoch;
    page.shelfY = kPageSize;
    page.images.clear();
}

// Image textures not drawn since frame `before` go, the least lately drawn first, while all
// of them are over `budget`; shared pages only when `pagesToo`, pictures of their own only
// from `leastBytes` of texels. True when any went.
bool forgetTexturesBefore(unsigned before, bool pagesToo, size_t budget, size_t leastBytes = 0) {
    constexpr size_t pageBytes = size_t(kPageSize) * kPageSize * 4;
    auto ownBytes = [](const TImageData* img) { return size_t(img->texW) * size_t(img->texH) * 4; };
    size_t total = 0;
    for (const Page& p : pages)
        if (p.texture) total += pageBytes;
    for (const TImageData* img : ownTextures) total += ownBytes(img);
    bool released = false;
    while (total > budget) {
        Page* page = nullptr;
        TImageData* own = nullptr;
        unsigned oldest = before;
        if (pagesToo)
            for (Page& p : pages)
                if (p.texture && p.lastDrawn < oldest) {
                    oldest = p.lastDrawn;
                    page = &p;
                }
        for (TImageData* img : ownTextures)
            if (img->lastDrawn < oldest && ownBytes(img) >= leastBytes && img->madeAhead == 0) {
                oldest = img->lastDrawn;
                own = img;
                page = nullptr;
            }
        if (own) {
            total -= ownBytes(own);
            releaseImageTexture(*own);
            own->textureGeneration = 0;  // uploaded again when next drawn
        } else if (page) {
            total -= pageBytes;
            dropPage(*page);
        } else {
            break;
        }
        released = true;
    }
#ifdef __GLIBC__
    // What the driver freed around the textures goes back to the system too.
    if (released) malloc_trim(0);
#endif
    return released;
}

// The driver lets go of a screen's textures only as its slots are emptied, which waits for it
// (7-15 ms as the loading ends). Done as the next screen makes its first texture, the old
// ones still go before the new come; a screen whose pictures were made ahead (the film, during
// the loading's fade) has its first frame shown first, and the wait falls in the frame's sleep.
bool driverHoldsEndedScreen = false;

// A software driver draws a frame's parts as batches of its own, from a few slots it reuses:
// it takes the lowest slot that is free and only then lets go what that slot's last batch
// held (the textures it drew from, its binned triangles). A slot used only in a busy moment
// (a win's burst, a screen's last frames) keeps all that until a moment as busy comes. So a
// batch of nothing, slow to draw, takes the first slot; while it draws, each next batch of
// nothing finds the slots before it busy, takes the next one and empties it. Should the slow
// batch end too soon, a slower one tries again.
constexpr int kDriverSlots = 8;  // slots emptied past the slow batch's
bool slottedDriver = false;      // the driver is llvmpipe

void emptyDriverSlots() {
    if (!slottedDriver) return;
    applyState();  // drawn where frames are, under their mapping and clip (the flip leaves others)
    if (!(applied.vw > 0) || !(applied.vh > 0) || applied.clip.w <= 0 || applied.clip.h <= 0) return;
    shade(0, false, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // at opacity 0: every pixel stays
    std::vector<Vertex> whole, tiny;
    appendQuad(whole, 0, 0, applied.vw, applied.vh, 0, 0, 0, 0, 0);
    // One pixel at the clip's corner, in virtual units.
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    const float px = float(applied.clip.x) / kx, py = float(applied.clip.y) / ky;
    appendQuad(tiny, px, py, px + 1 / kx, py + 1 / ky, 0, 0, 0, 0, 0);
    for (int wholes = 4; wholes <= 64; wholes *= 2) {
        pointArrays(whole);
        for (int i = 0; i < wholes; ++i) glDrawArrays(GL_TRIANGLES, 0, GLsizei(whole.size()));
        GLsync slow = parts.usable() ? parts.fence(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
        glFlush();
        pointArrays(tiny);
        int emptied = 0;
        for (; emptied < kDriverSlots; ++emptied) {
            if (slow && parts.wait(slow, 0, 0) != GL_TIMEOUT_EXPIRED) break;
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(tiny.size()));
            glFlush();
        }
        if (slow) parts.del(slow);
        if (!slow || emptied == kDriverSlots) return;
        glFinish();  // every slot free again before a slower try
    }
}

void gatherPages(unsigned since);

// The atlases of fonts not drawn with since `before` go; a font drawn again has its glyphs
// rendered again, the same, for a new texture.
void forgetFontTexturesBefore(unsigned before) {
    std::vector<TImageFontData*> idle;
    for (TImageFontData* font : fontTextures)
        if (font->lastDrawn < before) idle.push_back(font);
    for (TImageFontData* font : idle) releaseFontTexture(*font);
}

// The large pictures of their own that no one has drawn since a panel closed: the panel's.
void forgetClosedPanelPictures() { forgetTexturesBefore(screenFrom, false, 0, kLargePictureBytes); }

// crowded: the frame just shown was (see kCrowdedIdleFrames); then the pictures of their own
// not drawn for a while go at once, under the budget or not.
void forgetIdleTextures(bool crowded) {
    if (crowded && frameNumber > kTextureIdleFrames) forgetTexturesBefore(frameNumber - kTextureIdleFrames, false, 0);
    if (overlayJustClosed) {
        overlayJustClosed = false;
        forgetClosedPanelPictures();
    }
    if (frameNumber % 30 != 0) return;
    if (frameNumber % kTextureIdleFrames == 0) trimFrameBuffers();
    unsigned before = frameNumber > kTextureIdleFrames ? frameNumber - kTextureIdleFrames : 0;
    if (frameNumber >= screenFrom + kScreenSettleFrames) {
        before = std::max(before, screenFrom);
        // Shared pages the new screen has drawn nothing from in its first frames hold only
        // past screens' small pictures: they go, under the budget or not, rather than sit
        // under the new screen's own pictures (read again from their files if drawn again).
        forgetTexturesBefore(screenFrom, true, 0);
        gatherPages(before);
        forgetFontTexturesBefore(screenFrom);
    }
#ifdef __GLIBC__
    // A screen frees as it goes, the driver most of all (a shader compiled, a picture's
    // pixels uploaded): every half second the allocator's free pages go back, before the
    // next arrival stacks its own on them (half a millisecond, now and then).
    if (!forgetTexturesBefore(before, true, kTextureBudget)) malloc_trim(0);
#else
    forgetTexturesBefore(before, true, kTextureBudget);
#endif
}

namespace {
// Room for a texture of the virtual space's size (the film's table, 3.3 MB), kept while the
// display is smaller than the virtual space (where a scene's pictures arrive beside its
// still copies and layers, and the film's largest frames were) and the process is small:
// in the frame a picture arrives, its texture's storage then comes from pages already in
// (heap_reserve.h). Brought in only under kReserveUnder resident, and let go over
// kReserveOver. Only textures of kReserveFrom or more take it: the smaller ones fault in a
// millisecond or two, and each one made on the heap leaves a hole when it goes, which the
// allocator's best fit would hand a later texture before the reserve.
HeapReserve textureReserve{size_t(4) << 20};
constexpr size_t kReserveFrom = size_t(2) << 20;
constexpr size_t kReserveUnder = size_t(80) << 20;
constexpr size_t kReserveOver = size_t(88) << 20;
constexpr unsigned kReserveLookFrames = 30;
// The last frame that made a large texture: its time is spent, the reserve waits a frame.
unsigned madeLargeAt = ~0u;
int madeOnReserve = 0;  // since the start, for the memory report and its tests

// What the driver allocates for a texture's storage, or a little more: rows and columns
// rounded up to its tiles, and a third more for the smaller levels.
size_t storageBytes(int w, int h, bool mipmapped, bool alphaOnly) {
    const size_t level = size_t(w + 16) * size_t(h + 4) * (alphaOnly ? 1 : 4);
    return mipmapped ? level + level / 3 : level;
}

// A texture of w x h (contents undefined) for the cells of images, or (alphaOnly) a font's
// coverage: sampled as white of that opacity, it draws as white RGBA texels would, in a
// quarter of the memory.
GLuint makeTextureNow(int w, int h, bool mipmapped, const void* pixels, bool alphaOnly) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    sampling[tex] = Sampling{mipmapped, -1, w, h, alphaOnly};
    // Mip-mapped from the start, the driver lays out every level with the first: set after it,
    // the second level's arrival has it copy the first into a new texture (10-30 ms for a
    // picture of the display's size).
    setSampling(tex, mipmapped);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (alphaOnly) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        // Unsized: the driver keeps the texels as they come, BGRA, which its cheapest
        // shading reads.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    }
    return tex;
}
}  // namespace

GLuint makeTexture(int w, int h, bool mipmapped, const void* pixels, bool alphaOnly) {
    const size_t bytes = storageBytes(w, h, mipmapped, alphaOnly);
    if (bytes < kMappedFrom) return makeTextureNow(w, h, mipmapped, pixels, alphaOnly);
    madeLargeAt = frameNumber;
    if (bytes < kReserveFrom || !textureReserve.covers(bytes)) return makeTextureNow(w, h, mipmapped, pixels, alphaOnly);
    GLuint tex = 0;
    textureReserve.spend([&] { tex = makeTextureNow(w, h, mipmapped, pixels, alphaOnly); });
    ++madeOnReserve;
    return tex;
}

void keepTextureReserve() {
    // A fill begun goes on a step a frame; one begins, or the reserve goes, at a look.
    const bool filling = textureReserve.held() > 0 && !textureReserve.full();
    if (!filling && frameNumber % kReserveLookFrames != 0) return;
    if (madeLargeAt == frameNumber) return;
    const bool smallDisplay = displaySmallerThanVirtual();
    const size_t resident = smallDisplay ? residentBytes() : 0;
    if (!smallDisplay || resident > kReserveOver || (!textureReserve.full() && resident >= kReserveUnder)) {
        textureReserve.drop();
    } else if (!textureReserve.full()) {
        textureReserve.topUp();
    }
}

void dropTextureReserve() { textureReserve.drop(); }

size_t reserveMemory(int& madeOn) {
    madeOn = madeOnReserve;
    return textureReserve.held();
}

void GrowingTexture::fit(int needW, int needH, int step) {
    const int hadW = w, hadH = h;
    if (texture && (w < needW || h < needH)) drop();
    if (!texture) {
        auto up = [step](int v) { return unevenSide((v + step - 1) / step * step); };
        w = std::min(maxTextureSize, up(std::max(needW, hadW)));
        h = std::min(maxTextureSize, up(std::max(needH, hadH)));
        texture = makeTexture(w, h, false, nullptr);
    }
    lastFrame = frameNumber;
}

void GrowingTexture::drop() {
    if (texture) {
        glDeleteTextures(1, &texture);
        sampling.erase(texture);
    }
    *this = GrowingTexture{};
}

bool GrowingTexture::dropIfIdle(unsigned idleFrames) {
    if (!texture || lastFrame + idleFrames >= frameNumber) return false;
    drop();
    return true;
}

// A place for a sheet of w x h on the last page (or a new one); false when it is too large.
bool placeOnPage(int w, int h, int& page, int& x, int& y) {
    if (w > kOwnTextureFrom || h > kOwnTextureFrom) return false;
    if (!pages.empty()) {
        Page& p = pages.back();
        if (p.penX + w > kPageSize) {  // next shelf
            p.shelfY += p.shelfH;
            p.shelfH = 0;
            p.penX = 0;
        }
        if (p.shelfY + h <= kPageSize) {
            page = int(pages.size()) - 1;
            x = p.penX;
            y = p.shelfY;
            p.penX += w;
            p.shelfH = std::max(p.shelfH, h);
            ++p.users;
            return true;
        }
    }
    Page fresh;
    fresh.texture = makeTexture(kPageSize, kPageSize, false, nullptr);
    ++pagesMade;
    fresh.penX = w;
    fresh.shelfH = h;
    fresh.users = 1;
    pages.push_back(fresh);
    page = int(pages.size()) - 1;
    x = y = 0;
    return true;
}

// The texels of `r` in texture `from` copied to (x, y) in `to`, exactly; false when the
// driver cannot. Read back and uploaded, which a driver does by copying bytes: a copy from
// texture to texture may be drawn with a shader it must compile first.
bool copyTexels(GLuint from, const Rect& r, GLuint to, int x, int y) {
    if (!fb.usable() || copiesBroken) return false;
    std::vector<uint32_t> texels(size_t(r.w) * size_t(r.h));
    const bool complete = framebufferOn(from);
    if (complete) glReadPixels(r.x, r.y, r.w, r.h, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    framebufferOff();
    if (complete) {
        forgetScaledTexels(to);
        glBindTexture(GL_TEXTURE_2D, to);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, r.w, r.h, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    }
    return complete;
}

// Pages fill in the order pictures are first drawn, so a few pictures that a later screen
// draws too (the pointer, a panel's corners) keep a whole page of past screens' pictures.
// Pages whose pictures drawn since `since` fill less than half of each have those copied,
// texel for texel, onto the page being filled (or new ones) and go, when that frees a page;
// their other pictures come back from their files if drawn again.
void gatherPages(unsigned since) {
    if (!fb.usable() || copiesBroken) return;
    constexpr long kPageArea = long(kPageSize) * kPageSize;
    auto block = [](const TImageData* img, int& w, int& h) {
        const int rows = (img->frameCount + img->texCols - 1) / std::max(1, img->texCols);
        w = img->texCols * (img->stored.w + 2);
        h = rows * (img->stored.h + 2);
    };
    std::vector<size_t> thin;
    long live = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& p = pages[i];
        if (!p.texture || p.lastDrawn < since) continue;  // gone, or going as idle
        // Filled by gathering on this screen: the pictures it left behind come back onto new
        // pages as they are drawn again, and gathering it with those once more would copy the
        // same pictures from page to page every few seconds (a win's), each time beside the
        // pages it empties.
        if (p.gatheredOn == screenFrom + 1) continue;
        long area = 0;
        for (const TImageData* img : p.images)
            if (img->lastDrawn >= since && img->pageEpoch == p.epoch) {
                int w = 0, h = 0;
                block(img, w, h);
                area += long(w) * h;
            }
        if (area * 2 < kPageArea) {
            thin.push_back(i);
            live += area;
        }
    }
    // Only when the copies surely take fewer pages than they leave (shelves waste some room):
    // the page being filled takes what its free shelves hold, new pages the rest.
    long room = 0;
    if (!pages.empty() && pages.back().texture && std::find(thin.begin(), thin.end(), pages.size() - 1) == thin.end()) {
        const Page& fill = pages.back();
        room = std::max(0L, long(kPageSize - fill.penX) * fill.shelfH +
                                long(kPageSize - fill.shelfY - fill.shelfH) * kPageSize);
    }
    const long over = std::max(0L, live * 3 / 2 - room);
    if (long(thin.size()) <= (over + kPageArea - 1) / kPageArea) return;
    for (size_t i : thin) pages[i].shelfY = kPageSize;  // nothing more goes onto them
    for (size_t i : thin) {
        const GLuint old = pages[i].texture;
        const std::vector<TImageData*> images = std::move(pages[i].images);
        for (TImageData* img : images) {
            if (img->lastDrawn < since || img->pageEpoch != pages[i].epoch) continue;
            int w = 0, h = 0, page = -1, x = 0, y = 0;
            block(img, w, h);
            if (!placeOnPage(w, h, page, x, y)) continue;
            Page& to = pages[size_t(page)];
            if (!copyTexels(old, Rect{img->texX, img->texY, w, h}, to.texture, x, y)) {
                --to.users;  // its place stays unused; the picture is read again when drawn
                continue;
            }
            dropCopiesOf(to.texture);
            img->texture = to.texture;
            img->page = page;
            img->pageEpoch = to.epoch;
            img->texX = x;
            img->texY = y;
            to.lastDrawn = std::max(to.lastDrawn, img->lastDrawn);
            to.gatheredOn = screenFrom + 1;
            to.images.push_back(img);
        }
        dropPage(pages[i]);
    }
}

size_t textureMemory(int& textures, int& madePages) {
    textures = int(sampling.size());
    madePages = pagesMade;
    size_t bytes = 0;
    // A mip chain adds a third to the picture.
    for (const auto& [tex, s] : sampling)
        bytes += size_t(s.w) * size_t(s.h) * (s.alphaOnly ? 1 : 4) * (s.mipmapped ? 4 : 3) / 3;
    return bytes;
}

void describeTextures(std::FILE* out) {
    for (const auto& [tex, s] : sampling) {
        const char* kind = "other";
        long age = -1;
        for (const Page& p : pages)
            if (p.texture == tex) kind = "page", age = long(frameNumber - p.lastDrawn);
        for (const Layer& l : layers)
            if (l.texture == tex) kind = "layer", age = long(frameNumber - l.lastFrame);
        for (const TImageData* img : ownTextures)
            if (img->texture == tex) kind = "own", age = long(frameNumber - img->lastDrawn);
        std::fprintf(out, "  texture %u %s %dx%d%s%s idle %ld frames\n", tex, kind, s.w, s.h,
                     s.alphaOnly ? " alpha" : "", s.mipmapped ? " mipmapped" : "", age);
    }
}

// The driver keeps the textures of the last draws (the state they were drawn with, batches
// drawn but not yet let go) until later draws replace them, deleted or not: emptied here,
// rather than kept alongside the next screen's pictures.
void letDriverForgetTextures() {
    if (!window) return;
    drawPending();
    glFinish();
    emptyDriverSlots();
    glFinish();
    forgetParts();
}

void screenEnded() {
    screenFrom = frameNumber;
    for (TImageData* img : ownTextures)
        if (img->madeAhead > 0) --img->madeAhead;
    // The large pictures of the screen that ended go at once, before the next one loads its
    // own (one that draws them too reads them again); those on shared pages (small ones,
    // often the next screen's too) wait for its first frames.
    forgetTexturesBefore(screenFrom, false, 0);
    // What it left idle for a while (under the budget) is no one's now: gone before the next
    // screen's pictures come, rather than alongside them.
    if (frameNumber > kTextureIdleFrames) forgetTexturesBefore(frameNumber - kTextureIdleFrames, true, 0);
    trimFrameBuffers();
    // And what the driver still holds of the screen, even when none of ours went: see
    // driverHoldsEndedScreen.
    driverHoldsEndedScreen = window != nullptr;
}

void letDriverForgetEndedScreen() {
    if (!driverHoldsEndedScreen) return;
    driverHoldsEndedScreen = false;
    letDriverForgetTextures();
}

// The screen under the panel drew its own pictures all along: only the panel's large ones
// go at once, at the flip of the screen's first frame alone (see kLargePictureBytes).
void overlayClosed() {
    screenFrom = frameNumber;
    overlayJustClosed = true;
}

// A picture that did not stream from its file as it did before: read whole after all, and
// looked over again, as its layout may be another.
unsigned readWholeAfterAll(TImageData& img, bool mayPack) {
    releaseImageTexture(img);
    img.textureGeneration = 0;
    img.analysed = false;
    img.readWhole = true;
    return imageTexture(img, mayPack);
}

// Strips whose cells together would take this much keep only the cell shown (see heldCell).
constexpr size_t kOneCellFrom = 256u << 10;
// Cells that change this soon after the last change, twice in a row, or two cells drawn in
// one frame: they animate, and are all stored until the texture goes.
constexpr unsigned kCellStayFrames = 60;

bool holdsOneCell(const TImageData& img, int cell, int pw, int ph) {
    return cell >= 0 && cell < img.frameCount && img.frameCount > 1 && !img.everyCell &&
           !(img.flags & MIPMAPPEDIMAGE) && !img.masked && !img.keepPixels && !img.pixelsRead && !img.path.empty() &&
           size_t(img.frameCount) * size_t(pw) * size_t(ph) * 4 >= kOneCellFrom;
}

// The texture shows `cell`: the one it holds, or another read from the file in its place.
// False when the cells change too often for that (or the file no longer has it).
bool showCell(TImageData& img, int cell) {
    if (img.heldCell < 0 || cell < 0 || cell == img.heldCell) return true;
    img.quickChanges = frameNumber - img.heldSince < kCellStayFrames ? img.quickChanges + 1 : 0;
    Pixmap pm;
    if (img.lastDrawn == frameNumber || img.quickChanges >= 2 || !readCell(img, cell, pm)) return false;
    drawPending();  // what was drawn of the cell before
    textureChanged(img.texture);
    dropCopiesOf(img.texture);
    glBindTexture(GL_TEXTURE_2D, img.texture);
    uploadRows(img, pm.pixels.data(), pm.width, 0, pm.height, img.texX, img.texY);
    img.heldCell = cell;
    img.heldSince = frameNumber;
    return true;
}

namespace {

// A picture without a texture for this context, drawn as nothing: not tried again every frame.
unsigned noTextureFor(TImageData& img) {
    img.textureGeneration = contextGeneration;
    img.texW = -1;
    return 0;
}

// A picture whose file no longer gives its pixels (gone, or damaged since it was loaded).
unsigned unreadableNow(TImageData& img) {
    std::fprintf(stderr, "Image %s can no longer be read\n", img.path.c_str());
    return noTextureFor(img);
}

}  // namespace

unsigned imageTexture(TImageData& img, bool mayPack, int cell) {
    if (!window) return 0;
    // A packed picture drawn where what it left out could show is stored whole from now on.
    if (!img.packedPieces.empty() && !mayPack) {
        releaseImageTexture(img);
        img.packedPieces.clear();
        img.noPacking = true;
        img.textureGeneration = 0;
    }
    // A strip holding one cell (never on a page) asked for another that it cannot take in.
    if (img.textureGeneration == contextGeneration && img.texture && !showCell(img, cell)) {
        releaseImageTexture(img);
        img.textureGeneration = 0;
        img.everyCell = true;
    }
    if (img.textureGeneration == contextGeneration && (img.texture || img.texW < 0)) {
        if (!img.texture) return 0;  // known not to fit
        if (img.page < 0) {
            img.lastDrawn = frameNumber;
            return img.texture;
        }
        Page& p = pages.at(size_t(img.page));
        if (p.epoch == img.pageEpoch) {
            img.lastDrawn = p.lastDrawn = frameNumber;
            return img.texture;
        }
        img.texture = 0;  // its page went while it was idle: uploaded again below
    }
    letDriverForgetEndedScreen();  // before this one's pixels are read
    // Pixels the worker decoded ahead of this draw are taken whole: streamed from the file
    // instead, they would be decoded again here, and the worker's thrown away. A masked
    // picture is looked over again, as its pixels may not be the opaque picture laid out.
    if (img.frames.empty() && !img.unreadable && prefetch_detail::ImageDecodedAhead(img.path)) {
        if (img.masked) img.analysed = false;
        if (!reloadPixels(img)) return unreadableNow(img);
    }
    // A large opaque picture's layout is known without its pixels: they need not be read whole.
    const bool keyed = img.masked && keyedFiles.count(img.path);
    if (!img.analysed && img.frames.empty() && !img.unreadable && !keyed) layOutOpaque(img);
    if (!ensureAnalysed(img)) return noTextureFor(img);  // it said why
    int n = img.frameCount;
    if (n == 0 || img.stored.w <= 0 || img.stored.h <= 0) return 0;
    // A large picture arriving (a win's panel over a level) first lets go of what has sat idle
    // for a second: under the budget it would stay, beside the new one's pixels and texture.
    // A panel that closed since the last flip has its large pictures go first too, not at the
    // flip beside this one: the award gallery opens in the frame the award panels close.
    if (size_t(img.stored.w) * size_t(img.stored.h) * 4 >= kLargePictureBytes) {
        if (overlayJustClosed) forgetClosedPanelPictures();
        if (frameNumber > kLargeArrivalIdleFrames) forgetTexturesBefore(frameNumber - kLargeArrivalIdleFrames, true, 0);
    }
    // The cells come back from the file for the upload (the first draw, or after a lost
    // context), and go again; a large opaque picture straight from the file, in bands.
    const bool reloaded = img.frames.empty();
    const bool banded = reloaded && img.opaqueFile && n == 1 && img.firstCell == 0 && !(img.flags & MIPMAPPEDIMAGE) && !keyed;
    const bool streamed = reloaded && !banded && streamable(img);
    if (reloaded && !banded && !streamed && !reloadPixels(img)) return unreadableNow(img);
    // Cells side by side in a grid, each with a one-pixel border copied from its edge, so
    // filtering never reaches into a neighbour.
    int pw = img.stored.w + 2, ph = img.stored.h + 2;
    const bool oneCell = holdsOneCell(img, cell, pw, ph);
    img.heldCell = oneCell ? cell : -1;
    img.heldSince = frameNumber;
    img.quickChanges = 0;
    if (oneCell) n = 1;
    int cols = std::max(1, std::min(n, maxTextureSize / pw));
    int rows = (n + cols - 1) / cols;
    img.textureGeneration = contextGeneration;
    if (pw > maxTextureSize || rows * ph > maxTextureSize) {
        std::fprintf(stderr, "Image %s is too large for a texture\n", img.path.c_str());
        return noTextureFor(img);
    }
    flushBatch();
    const bool mipmapped = (img.flags & MIPMAPPEDIMAGE) != 0;
    img.packedPieces.clear();
    int packedW = 0, packedH = 0;
    if (mayPack && !img.noPacking && n == 1 && !mipmapped && !banded &&
        packPieces(img, maxTextureSize, img.packedPieces, packedW, packedH)) {
        img.texture = makeTexture(packedW, packedH, false, nullptr);
        img.texW = packedW;
        img.texH = packedH;
        img.page = -1;
        img.texX = img.texY = 0;
        img.texCols = 1;
        img.lastDrawn = frameNumber;
        ownTextures.insert(&img);
        dropCopiesOf(img.texture);
        if (streamed && !uploadPiecesStreamed(img)) return readWholeAfterAll(img, mayPack);
        if (!streamed) uploadPieces(img);
        letPixelsGo(img);
        return img.texture;
    }
    // A cell held alone has a texture of its own: another cell written over it then leaves a
    // shared page, and the copies made from it (the board's layer), as they were.
    int page = -1, x = 0, y = 0;
    if (!mipmapped && !oneCell && placeOnPage(cols * pw, rows * ph, page, x, y)) {
        img.texture = pages[size_t(page)].texture;
        img.texW = img.texH = kPageSize;
        glBindTexture(GL_TEXTURE_2D, img.texture);
    } else {
        img.texture = makeTexture(cols * pw, rows * ph, mipmapped, nullptr);
        img.texW = cols * pw;
        img.texH = rows * ph;
    }
    img.page = page;
    img.texX = x;
    img.texY = y;
    img.texCols = cols;
    img.lastDrawn = frameNumber;
    if (page >= 0) {
        img.pageEpoch = pages[size_t(page)].epoch;
        pages[size_t(page)].lastDrawn = frameNumber;
        pages[size_t(page)].images.push_back(&img);
    } else {
        ownTextures.insert(&img);
    }
    dropCopiesOf(img.texture);
    if (banded && !uploadInBands(img, x, y)) {
        img.opaqueFile = false;
        return readWholeAfterAll(img, mayPack);
    }
    if (streamed && !uploadStreamed(img, x, y)) return readWholeAfterAll(img, mayPack);
    if (oneCell && size_t(cell) < img.frames.size())
        uploadRows(img, img.frames[size_t(cell)].pixels.data(), img.frames[size_t(cell)].width, 0,
                   img.frames[size_t(cell)].height, x, y);
    for (size_t i = 0; !oneCell && i < img.frames.size(); ++i)
        uploadRows(img, img.frames[i].pixels.data(), img.frames[i].width, 0, img.frames[i].height,
                   x + int(i % size_t(cols)) * pw, y + int(i / size_t(cols)) * ph);
    if (mipmapped) uploadMipmaps(img, img.texW, img.texH, cols);
    letPixelsGo(img);
    return img.texture;
}

void releaseImageTexture(TImageData& img) {
    img.everyCell = false;  // shown again, its cells may well stay put
    // Without a window (closed, or the program ending) the lists went with the context.
    if (!window) return;
    ownTextures.erase(&img);
    if (img.page >= 0 && size_t(img.page) < pages.size()) std::erase(pages[size_t(img.page)].images, &img);
    if (!img.texture || img.textureGeneration != contextGeneration) return;
    if (img.page < 0) {
        deleteTexture(img.texture, img.textureGeneration);
    } else if (size_t(img.page) < pages.size() && pages[size_t(img.page)].epoch != img.pageEpoch) {
        // The page went already.
    } else if (size_t(img.page) < pages.size() && --pages[size_t(img.page)].users == 0 &&
               size_t(img.page) + 1 != pages.size()) {
        // An empty page that is not being filled: its memory goes back.
        deleteTexture(pages[size_t(img.page)].texture, contextGeneration);
        pages[size_t(img.page)].texture = 0;
    }
    img.texture = 0;
}

unsigned fontTexture(TImageFontData& font) {
    if (!window) return 0;
    font.lastDrawn = frameNumber;
    if (font.texture && font.textureGeneration == contextGeneration && !font.atlasDirty)
        return font.texture;
    // Draws waiting for GL were placed on the atlas as it is.
    drawPending();
    if (font.texture) textureChanged(font.texture);
    const uint8_t* pixels = fontAtlasPixels(font);
    if (!font.texture || font.textureGeneration != contextGeneration) {
        letDriverForgetEndedScreen();
        font.texture = makeTexture(font.atlas.width, font.atlas.height, false, pixels, true);
        font.textureGeneration = contextGeneration;
        fontTextures.insert(&font);
    } else {
        dropCopiesOf(font.texture);
        sampling[font.texture].w = font.atlas.width;
        sampling[font.texture].h = font.atlas.height;
        glBindTexture(GL_TEXTURE_2D, font.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, font.atlas.width, font.atlas.height, 0, GL_ALPHA,
                     GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    font.atlasDirty = false;
    // The texture holds them now: only a new glyph needs them again.
    dropFontAtlasPixels(font);
    return font.texture;
}

void releaseFontTexture(TImageFontData& font) {
    if (!window) return;  // the list went with the context
    fontTextures.erase(&font);
    if (font.texture) deleteTexture(font.texture, font.textureGeneration);
    font.texture = 0;
}

void deleteTexture(unsigned texture, unsigned gen) {
    if (!window || gen != contextGeneration || texture == 0) return;
    drawPending();  // deferred draws may still use it
    textureChanged(texture);
    dropCopiesOf(texture);
    forgetTexels(texture);
    GLuint t = texture;
    glDeleteTextures(1, &t);
    sampling.erase(t);
}

namespace {
using GetTextureSubImageFn = void (*)(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum,
                                      GLsizei, void*);
GetTextureSubImageFn getTextureSubImage = nullptr;
bool askedSubImage = false;
}  // namespace

bool readsTextureRects() {
    if (!askedSubImage) {
        askedSubImage = true;
        if (SDL_GL_ExtensionSupported("GL_ARB_get_texture_sub_image"))
            getTextureSubImage = glProc<GetTextureSubImageFn>("glGetTextureSubImage");
    }
    return getTextureSubImage != nullptr;
}

bool readTextureRect(GLuint texture, const Rect& r, uint32_t* out) {
    if (!readsTextureRects()) return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    getTextureSubImage(texture, 0, r.x, r.y, 0, r.w, r.h, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                       GLsizei(size_t(r.w) * size_t(r.h) * 4), out);
    return true;
}

void forgetTextureReads() {
    askedSubImage = false;
    getTextureSubImage = nullptr;
}

}  // namespace gfx::gl
