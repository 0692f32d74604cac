// What the gl backend's parts share: the state GL has been given and the frame being made.
// Each concern lives in a file of its own (the window and the flip in gl_backend.cpp; the
// shading programs; the draws handed to GL; texture pages and uploads; copies standing in
// for repeated draws; the frame's record; the retained frame and its cells; the ground kept
// under a run on top; the picture).
#pragma once

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/detail/gfx_internal.h"
#include "platform/detail/occlusion.h"

namespace gfx {
struct SparkTexels;
}

namespace gfx::gl {

// A GL entry point beyond 1.1, or null where the driver has none.
template <typename Fn>
Fn glProc(const char* name) {
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

// The window, its context and the switches the harness sets (gl_backend.cpp).
extern SDL_Window* window;
extern unsigned contextGeneration;
extern bool culling;
extern bool exactSavings;
// Filtered and tinted draws shaded by programs, which may round a few levels off the
// fixed-function shading.
extern bool filteredShortcuts;
extern FrameCost frameCost;
extern int maxTextureSize;
extern unsigned frameNumber;
void refreshSize();

// Vertices a frame's record holds before it goes to GL as it comes (the board at rest takes
// about 10 K; a large board's win 66 K).
constexpr size_t kMostRecordVerts = 6 * 4096;

// Opaque draws no larger than this (device pixels) go blended with the blended draws of their
// texture around them: a software rasteriser pays far more for a change of state than for a
// few blended pixels (a win's pieces, each a solid tile and a blended treasure over it, were
// two draws apiece). Blending a texel of full opacity gives that texel.
constexpr long kBlendedOpaqueArea = 64 * 64;

// ---- shading (gl_programs.cpp)

using BindProgramFn = void (*)(GLenum, GLuint);
using ProgramEnvParameterFn = void (*)(GLenum, GLuint, GLfloat, GLfloat, GLfloat, GLfloat);
constexpr GLenum kFragmentProgram = 0x8804;       // GL_FRAGMENT_PROGRAM_ARB
struct Programs {
    BindProgramFn bind = nullptr;
    GLuint copy = 0;      // the texture as it is (white at full opacity)
    GLuint coverage = 0;  // the colour at the coverage of a one-byte texture (a font)
    GLuint colour = 0;    // the colour alone
    GLuint tint = 0;      // the texture times one colour, given as a constant
    GLuint modulate = 0;  // the texture times the vertices' colour
    ProgramEnvParameterFn envParameter = nullptr;
    uint32_t tinted = 0;  // the constant's colour bytes now (0: none given yet)
    GLuint current = 0;   // 0: the fixed-function pipeline
    bool usable() const { return bind && copy && coverage && colour; }
    void use(GLuint p) const {
        if (!p) {
            glDisable(kFragmentProgram);
            return;
        }
        glEnable(kFragmentProgram);
        bind(kFragmentProgram, p);
    }
};
extern Programs programs;

using BlendColorFn = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
extern BlendColorFn blendColour;  // null where the driver has none: no faded draw then

extern bool texturing;  // GL_TEXTURE_2D enabled
extern bool replacing;  // the texture environment is GL_REPLACE, not GL_MODULATE

// Filtering is a texture's own setting: what each texture has now, and whether it is
// mip-mapped (its linear minification then reads the mip levels).
struct Sampling {
    bool mipmapped = false;
    int filter = -1;  // the minification filter set now; -1 unknown
    int w = 0, h = 0;
    bool alphaOnly = false;  // one byte a texel: a font's coverage
};
extern std::unordered_map<GLuint, Sampling> sampling;

void makePrograms();
bool shade(GLuint texture, bool plain, bool linear, const uint32_t* one = nullptr);
void setSampling(GLuint tex, bool linear, bool levels = true);
bool textureSize(unsigned tex, int& w, int& h);

// ---- draws to GL (gl_draws.cpp)

using FenceSyncFn = GLsync (*)(GLenum, GLbitfield);
using ClientWaitSyncFn = GLenum (*)(GLsync, GLbitfield, GLuint64);
using DeleteSyncFn = void (*)(GLsync);
struct DriverParts {
    FenceSyncFn fence = nullptr;
    ClientWaitSyncFn wait = nullptr;
    DeleteSyncFn del = nullptr;
    std::deque<GLsync> waiting;
    bool usable() const { return fence && wait && del; }
};
extern DriverParts parts;

extern std::vector<Vertex> frameVerts;
extern std::vector<DeferredDraw> deferred;
extern std::vector<Vertex> run;
extern int drawsUnflushed;
extern size_t vertsUnflushed;
extern bool partedFrame;
extern double cheapArea;
void forgetParts();
void setProjection(float left, float right, float bottom, float top);
void pointArrays(const std::vector<Vertex>& v);
void issue(const std::vector<DeferredDraw>& draws, const std::vector<Vertex>& verts);
void issueRuns(const DeferredDraw* from, size_t n, const std::vector<Vertex>& verts);
void drawRun(GLuint texture, int blend, bool linear, bool levels, uint8_t fade = 0);
// Blending of a soft layer (gl_soft_layer.cpp): its draws into it, its colour premultiplied
// by their opacity; then the layer over what is drawn.
constexpr int kBlendIntoLayer = 5;
constexpr int kBlendLayer = 6;
constexpr int kBlendAdd = 7;  // a light layer added to what is drawn
constexpr int kBlendLeast = 8;  // each channel the lesser of what is drawn and the layer's
using BlendFuncSeparateFn = void (*)(GLenum, GLenum, GLenum, GLenum);
extern BlendFuncSeparateFn blendSeparate;
using BlendEquationFn = void (*)(GLenum);
extern BlendEquationFn blendEquation;  // null where the driver has none: no mixed rows then
Rect reach(const DeferredDraw& d, const std::vector<Vertex>& verts, float kx, float ky);
Rect reach(const DeferredDraw& d, const std::vector<Vertex>& verts);
Rect meetRect(const Rect& a, const Rect& b);
inline bool insideRect(const Rect& r, const Rect& in) {
    return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}
inline bool meets(const Rect& a, const Rect& b) {
    const Rect m = meetRect(a, b);
    return m.w > 0 && m.h > 0;
}
void drawDeferred(bool standIns, size_t keep = 0);
bool readsLevels(const DeferredDraw& d, const std::vector<Vertex>& verts);
// Whether a step's draws handed to GL as two lots, split before draw `at`, come out as handed
// over as one: no layer drawn on our side (soft, light, turned, scaled) is cut in two.
bool splitsCleanly(const DeferredDraw* draws, size_t n, size_t at, const std::vector<Vertex>& verts);

// ---- textures, their pages and budget (gl_textures.cpp) and uploads (gl_uploads.cpp)

// Images loaded together share pages: cells packed on shelves, the last page filled
// before a new one is made. A page goes when its last image does.
struct Page {
    GLuint texture = 0;
    int users = 0;
    int penX = 0, shelfY = 0, shelfH = 0;
    unsigned epoch = 0;      // counts the times its texture went while its images lived
    unsigned lastDrawn = 0;  // the frame that last drew one of its images
    unsigned gatheredOn = 0;  // screenFrom + 1 of the screen whose gathering copied onto it
    std::vector<TImageData*> images;  // those whose cells are on it now
};
extern std::vector<Page> pages;

extern std::unordered_set<TImageData*> ownTextures;
extern std::unordered_set<TImageFontData*> fontTextures;
extern bool driverHoldsEndedScreen;
extern bool slottedDriver;
void letDriverForgetEndedScreen();
GLuint makeTexture(int w, int h, bool mipmapped, const void* pixels, bool alphaOnly = false);
// A layer's texture, drawn in its corner: it only grows, a step at a time, while what it
// holds grows and moves, and goes once it has been left unused a while.
struct GrowingTexture {
    GLuint texture = 0;
    int w = 0, h = 0;
    unsigned lastFrame = 0;
    void fit(int needW, int needH, int step);  // made or grown to hold needW x needH; used now
    bool holds(int needW, int needH) const { return texture && w >= needW && h >= needH; }
    void drop();
    bool dropIfIdle(unsigned idleFrames);      // true when it went
    void forget() { *this = GrowingTexture{}; }  // its texture went with the context
};
void forgetIdleTextures(bool crowded);
// After the swap: a step more of the texture reserve, or the reserve let go when memory is high.
void keepTextureReserve();
void dropTextureReserve();
// A rectangle of a texture's largest level read back, BGRA rows of r.w texels, where the driver
// reads parts of textures (glGetTextureSubImage); false, and nothing read, where it cannot.
bool readTextureRect(GLuint texture, const Rect& r, uint32_t* out);
bool readsTextureRects();
void forgetTextureReads();  // a new context may read otherwise
extern std::unordered_set<std::string> keyedFiles;
void uploadRows(const TImageData& img, const uint32_t* px, int width, int first, int count, int x, int y);
bool uploadInBands(TImageData& img, int x, int y);
void uploadMipmaps(const TImageData& img, int w, int h, int cols);
void uploadPieces(const TImageData& img);
bool uploadPiecesStreamed(const TImageData& img);
bool uploadStreamed(const TImageData& img, int x, int y);

// ---- what draws land on: the mapping and the picture (gl_picture.cpp)

// What GL currently has for the mapping and the clip, to notice changes: dw x dh pixels of
// what draws land on (the window's drawable, or the picture) show vw x vh units.
struct Applied {
    int dw = -1, dh = -1;
    float vw = -1, vh = -1;
    int vpX = 0, vpY = 0, vpW = -1, vpH = -1;
    Rect clip;  // the scissor in device pixels, rows from the top
    int winW = -1, winH = -1;      // the drawable and the virtual space they were set for
    float virtW = -1, virtH = -1;
};
extern Applied applied;

// The picture: where the display does not show the virtual space one unit a pixel (a window
// smaller than the picture, a full screen larger than it), a frame is drawn one unit a pixel
// into a texture, and the flip scales it onto the display where it changed. Every
// picture then lies on the pixel grid and takes the cheap unfiltered shading; only the copy
// is filtered, over the display's pixels once.
struct Picture {
    GLuint fbo = 0, texture = 0;
    int w = 0, h = 0;          // texels: the virtual space rounded up
    float vw = 0, vh = 0;      // the virtual space it holds
    bool active = false;       // draws land on it
};
extern Picture picture;
// GL's mapping of what draws land on: the virtual space (vw x vh) and the scissor of `clip`
// (device pixels, rows from the top) for a target dh pixels high.
void targetProjection(float vw, float vh);
void targetScissor(const Rect& clip, int dh);

// What draws land on: the picture or the window's drawable, and its size.
struct Target {
    bool picture = false;
    int w = -1, h = -1;
};
extern Target target;

extern std::vector<Rect> unshown;
extern bool unshownAll;
extern bool windowHoldsPicture;
void showPicture();
bool scaledOnDisplay();                     // drawn on the display itself, scaled
bool displaySmallerThanVirtual();           // a window smaller than the virtual space
// The pixels of r (rows from the top) in what draws land on now, into `out` (r.w a row) as
// the driver gives them, once it has drawn what it was given: true when their rows run
// upward (the window's), the last first.
bool readTarget(const Rect& r, uint32_t* out);
// Each widened across to the driver's tiles, but not past the edges of `within` (the frame's
// clips) where it lies inside them.
void wholeDriverTileColumns(std::vector<Rect>& rects, const Rect& within = Rect{});
void applyState();

// ---- copies made with GL standing in for repeated draws (gl_copies.cpp)

using GenFramebuffersFn = void (*)(GLsizei, GLuint*);
using DeleteFramebuffersFn = void (*)(GLsizei, const GLuint*);
using BindFramebufferFn = void (*)(GLenum, GLuint);
using FramebufferTexture2DFn = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
using CheckFramebufferStatusFn = GLenum (*)(GLenum);
struct Framebuffers {
    GenFramebuffersFn gen = nullptr;
    DeleteFramebuffersFn del = nullptr;
    BindFramebufferFn bind = nullptr;
    FramebufferTexture2DFn attach = nullptr;
    CheckFramebufferStatusFn status = nullptr;
    GLuint fbo = 0;
    bool usable() const { return gen && del && bind && attach && status; }
};
extern Framebuffers fb;

// Layers (see findLayerGroups): what a run of draws made of an opaque rectangle, kept as a
// texture and copied while the frame draws them the same way.
struct Layer {
    size_t hash = 0;
    Rect rect;
    std::vector<DeferredDraw> draws;  // first: into verts
    std::vector<Vertex> verts;
    GLuint texture = 0;  // 0 until made
    unsigned lastFrame = 0;
};
extern std::vector<Layer> layers;

extern bool copiesBroken;
void dropCopiesOf(unsigned source);
bool framebufferOn(GLuint tex);
bool renderInto(GLuint tex, int w, int h, const Rect* only, const std::function<void()>& draw);
void framebufferOff();
void forgetIdleCopies(bool crowded);
void drawLayersAsCopies();

// ---- soft layers, drawn at a lower resolution (gl_soft_layer.cpp)
// Pixels a soft draw reaches past its edges: its layer's filtering at the lowest resolution.
constexpr int kSoftSpare = 9;
bool drawSoftLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts);
void forgetIdleSoftLayer();
void forgetSoftLayer();  // its texture went with the context
void forgetSoftLayerOf(unsigned texture);  // its texels changed or went: the layer drawn again

// ---- light layers, sparks added on the CPU (gl_light_layer.cpp)
// A small smoothed picture's texture level kept on the CPU as it is uploaded (level 0 first).
void keepTexels(GLuint texture, int level, const std::vector<uint32_t>& texels, int w, int h);
void forgetTexels(GLuint texture);
bool keepsTexels(GLuint texture);
constexpr size_t kLeastLightQuads = 256;  // fewer sparks in a row are not worth a layer
// Whether the draw belongs in a row of sparks that may go as a light layer, and whether such
// a row goes so (nearly always: drawLightLayer declines only a row too large for a texture).
inline bool lightDraw(const DeferredDraw& d) { return d.blend == LIGHTBLEND && d.texture && keepsTexels(d.texture); }
bool takesLightRow(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts);
// A layer's tiles (1 << shift pixels a side, `cols` a row of the target) that its pictures
// reach, `reached`, as runs along each row of tiles within `shown`, each cleared in `texels`
// (shown's pixels row by row); then those runs sent to the layer's texture and added to the
// run of draws as quads over what draws land on.
void reachedSpans(const std::vector<uint8_t>& reached, int cols, int shift, const Rect& shown,
                  std::vector<uint32_t>& texels, std::vector<Rect>& spans);
// The layer's texture fitted to `shown` (grown `step` texels at a time), its texels with it,
// and reachedSpans over them; false where no texture is that large.
bool fitReachedLayer(GrowingTexture& layer, int step, const Rect& shown, const std::vector<uint8_t>& reached,
                     int cols, int shift, std::vector<uint32_t>& texels, std::vector<Rect>& spans);
void sendSpans(const std::vector<Rect>& spans, const Rect& shown, const std::vector<uint32_t>& texels,
               const GrowingTexture& layer, float kx, float ky);
bool drawLightLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts);
// A small alpha-blended picture whose texels are kept (smoke): with added ones around it, a
// row of them may go as one layer (drawMixedLayer), the order kept.
inline bool alphaSpark(const DeferredDraw& d) {
    return d.blend == ALPHABLEND && d.texture && !d.fade && keepsTexels(d.texture);
}
constexpr size_t kLeastMixedQuads = 64;  // fewer in a row are not worth a layer
bool drawMixedLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts);
void forgetIdleLightLayer();
void forgetLightLayer();  // its textures went with the context

// ---- smoke layers, rows of puffs drawn on the CPU (gl_smoke_layer.cpp; see SMOKEBLEND)
// A row of them (enough of them, large enough, their pictures' texels to be had) blended in
// order into a layer of premultiplied texels, laid over the frame as one upright copy; false
// (nothing drawn) where the row does not go so.
bool drawSmokeLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts);
// Such a row drawn next over an opaque layer of ours holding `region` (after a row of turned
// pictures taken into it, if any): whether it may be blended into the layer's texels instead,
// all of it lying on the layer and none of `passed` (draws the driver gives after the layer)
// reaching where it does. Counts as a layer of its own.
bool takeSmokeOver(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, const Rect& region,
                   const std::vector<Rect>& passed);
// That row blended into a band of the layer's opaque texels (`band` row by row, then
// kSparkLayerSpare texels), as the smoke layer blends it over the frame read back.
void blendSmokeOver(const Rect& band, uint32_t* texels);
// After the layer: whether the row went into it (asked once: the answer is then forgotten).
bool smokeTakenOver();
void forgetIdleSmokeLayer();
void forgetSmokeLayer();  // its texture went with the context

// ---- scaled layers, large upright pictures scaled on the CPU (gl_scaled_layer.cpp)
// Whether the draw may be scaled so (filtered, alpha blended or solid).
bool scaledDraw(const DeferredDraw& d);
// A large upright opaque picture, scaled or off the grid, and the upright pictures over it, of
// the first n of the draws: how many of them went as one layer (0: none). Of the draws after
// them (`all` in all, from the first), a plain colour blended over the whole layer (a fade to
// or from black) is blended into it where nothing lies between them: `veilCut` then holds
// that draw and what is left of it for the driver, which issue draws in its place. `over`:
// the row of turned pictures drawn next, blended into the layer where they may be (see
// takeTurnedOver), and `smoke` the row of puffs after them (see takeSmokeOver).
size_t drawScaledLayer(const DeferredDraw* draws, size_t n, size_t all, const std::vector<Vertex>& verts,
                       const DeferredDraw* over = nullptr, size_t overN = 0, const DeferredDraw* smoke = nullptr,
                       size_t smokeN = 0);
struct VeilCut {
    const DeferredDraw* draw = nullptr;
    DeferredDraw left;
    std::vector<Vertex> verts;
};
extern VeilCut veilCut;
void forgetScaledTexels(unsigned texture);  // the texture changed or went
void forgetIdleScaledLayer();
void forgetScaledLayer();  // its texture went with the context

// ---- large turned pictures drawn on the CPU (gl_turned_layer.cpp)
// Whether the draw is a large turned picture that may go into such a layer (smoothed, alpha
// blended, one quad, its texture without smaller levels).
bool turnedDraw(const DeferredDraw& d, const std::vector<Vertex>& verts);
// A row of them drawn into a layer of premultiplied texels, blended over the frame as one
// upright copy; false (nothing drawn) where a picture's texels cannot be had so.
// `done`: device pixels that already hold the row (left alone).
bool drawTurnedLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts,
                     const Rect* done = nullptr);
// A row of them drawn next over an opaque layer of ours holding `region`: whether what of them
// lies on it may be blended into its texels (each picture's texels to be had, and none of
// `passed`, draws the driver gives after the layer, reaching where they do on it).
bool takeTurnedOver(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, const Rect& region,
                    const std::vector<Rect>& passed);
// Those pictures blended in order into a band of that layer's opaque texels (`band` row by row,
// then kSparkLayerSpare texels), as the driver blends each over the frame.
void blendTurnedOver(const Rect& band, uint32_t* texels);
// After the layer: what of the row lies off it, drawn as a turned layer; false (nothing drawn)
// where the row was not taken into it.
bool drawTurnedRest(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts);
// The picture a one-quad draw shows (a rectangle of its texture whose outermost texels are
// transparent), its texels kept as the turned layer's are, and the quad's six vertices with
// their texture coordinates on those texels (`onTexels`); null where they cannot be had so.
const SparkTexels* pictureTexelsOf(const DeferredDraw& d, const std::vector<Vertex>& verts, Vertex* onTexels);
void forgetTurnedTexels(unsigned texture);  // its texels changed or it went
void forgetIdleTurnedLayer();
void forgetTurnedLayer();  // its texture went with the context

// ---- still pictures copied at the display's scale (gl_stills.cpp)
// A large picture (its upright filtered quads, one colour each) drawn where it was drawn the
// frame before, or come anew, on a display the draws are scaled onto: quads copying its
// pixels, filtered once, unfiltered from a texture of their own (`out`, `copy`); false where
// it is drawn as it is.
bool stillCopy(unsigned texture, const Vertex* verts, size_t quads, std::vector<Vertex>& out, unsigned& copy);
void forgetStillsOf(unsigned texture);  // its texels changed or it went
void forgetIdleStills();
void dropStills();  // drawn through the picture again: of no use until the next switch
void forgetStills();  // their textures went with the context
GLuint renderToTexture(int w, int h, const std::function<void()>& draw, GLuint into = 0);
// The quad (six vertices, corners 0 1 2 5 in turn) upright, of one colour, its texture
// coordinates following its edges.
bool uprightOneColourQuad(const Vertex* q);
// Where an edge at device coordinate e falls between pixel centres: the first pixel whose
// centre lies past it; false when the rasteriser may take the pixel on it either way.
bool edgeBetweenCentres(double e, bool along, int& first);

// ---- the frame's record (gl_record.cpp)

struct Step {
    bool clear = false;
    float r = 0, g = 0, b = 0;    // the clear's colour
    Applied at;                   // mapping and clip
    size_t first = 0, count = 0;  // its draws in the record
};

// Draws go into the record of the frame as they are made (its vertices first, the draws
// once the run they belong to ends).
struct FrameRecord {
    std::vector<Step> steps;
    std::vector<DeferredDraw> draws;  // first: into verts
    std::vector<Vertex> verts;
    std::vector<uint64_t> keys;       // one a clear or a draw, in order
    std::vector<Rect> reaches;        // one a key: the target's pixels it may touch, clipped
    std::vector<unsigned> textures;   // those the draws use, sorted
    size_t issued = 0;                // steps handed to GL
    size_t keyed = 0;                 // steps whose keys, reaches and textures are taken
    size_t drawBase = 0;              // draws handed to GL and let go: draws[0] is this one
    bool whole = false;               // handed to GL whole (so far)
    bool busy = false;                // went whole as it came for its size, still compared
    bool crowded = false;             // its record passed kMostRecordVerts
    // A row of sparks keyed as one reaches the cells its sparks touch (kRedrawCell pixels a
    // side): its key, and its rectangles in rowRects.
    struct RowReach {
        size_t key = 0, first = 0, count = 0;
    };
    std::vector<RowReach> rows;
    std::vector<Rect> rowRects;

    void reset() {
        steps.clear();
        draws.clear();
        verts.clear();
        keys.clear();
        reaches.clear();
        textures.clear();
        issued = 0;
        keyed = 0;
        drawBase = 0;
        whole = false;
        busy = false;
        crowded = false;
        rows.clear();
        rowRects.clear();
    }
};
extern FrameRecord frameNow, frameLast;

void trimFrameBuffers();
void applyStep(const Step& st, const Rect& clip);
bool clearsNothingNew(const FrameRecord& f, size_t i);  // the clear step i changes no pixel
void issueStep(const Step& st, const Rect* part);
void issueStep(const Step& st, const Rect* part, size_t from, size_t to);  // its draws [from, to)
void issuePending(bool busy = false);
void flushBatch();
void drawPending();
void recordClear(float r, float g, float b);

// ---- the retained frame (gl_retained.cpp) and its cells (gl_cells.cpp)

extern bool keptBackBuffer;
constexpr long kMostPartsArea = 55;  // percent of the target, past which all is drawn
// On a display the draws are scaled onto (the cut-scenes on a smaller window, or a full screen
// larger than the picture) every draw is filtered, and a frame drawn whole shades about twice
// the display: parts and cells pay further.
constexpr long kMostPartsAreaScaled = 70;
long mostPartsArea();  // the one or the other, for the display drawn on now
// A frame of many small changes is drawn again in cells of this many pixels (gl_cells.cpp).
constexpr int kRedrawCell = 16;
bool retaining();
void forgetLastFrame();
void textureChanged(unsigned texture);
void keySteps(FrameRecord& f, size_t upTo);
void drawFrame();
void endFrame();
bool drawInCells(const std::vector<Rect>& changed);
// Where the draws of a row of sparks beginning at draw i end (i itself: too few for a row).
size_t lightRowEnd(const FrameRecord& f, size_t i, size_t end);

// ---- the ground kept under a run of blended draws on top (gl_ground.cpp)
// A frame compared closely with the last (the keys each has alone) drawn over the copy kept of
// what lies under the run of blended draws at its end, where only that run changed; false
// (nothing drawn) where it cannot be.
bool drawOverGround(const std::vector<bool>& lastAlone, const std::vector<bool>& nowAlone);
void forgetIdleGround();
void forgetGround();  // its texture went with the context
void forgetCompiledShadings();  // a new context has compiled nothing

}  // namespace gfx::gl
