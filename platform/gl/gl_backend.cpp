// The gl backend: one SDL window with one OpenGL context for the whole run, fixed-function
// GL with client arrays; a frame's draws are kept until GL must have them, what later opaque
// draws hide is left out, and draws of one texture, blend and filter in a row go as one.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/detail/heap_reserve.h"
#include "platform/gl/gl_shared.h"
#include "platform/harness.h"
#include "platform/system.h"
#include "platform/input.h"

namespace gfx::gl {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool videoReady = false;
unsigned contextGeneration = 0;
int desktopW = -1, desktopH = -1;
int frameHz = 60;
bool pacingOn = true;
bool finishEachFrame = false;
bool culling = true;
bool exactSavings = true;
bool filteredShortcuts = true;
FrameCost frameCost, lastCost;
using PaceClock = std::chrono::steady_clock;
PaceClock::time_point nextFrame{};  // none yet
bool cursorShown = true;
std::string windowTitle;
int cachedW = 0, cachedH = 0;  // drawable size, refreshed at each frame boundary

void refreshSize() {
    cachedW = cachedH = 0;
    if (window) SDL_GL_GetDrawableSize(window, &cachedW, &cachedH);
}

int maxTextureSize = 2048;

unsigned frameNumber = 1;

void setupContext() {
    ++contextGeneration;
    applied = Applied{};
    picture = {};  // an old context's went with it
    target = Target{};
    frameNow.reset();
    frameLast.reset();
    forgetLastFrame();
    windowHoldsPicture = false;
    driverHoldsEndedScreen = false;
    deferred.clear();
    frameVerts.clear();
    frameNow.verts.reserve(kMostRecordVerts * 4 / 3);  // and room for the pieces culling cuts
    sampling.clear();
    pages.clear();  // textures of an old context are gone with it
    ownTextures.clear();
    fontTextures.clear();
    layers.clear();
    forgetSoftLayer();
    forgetLightLayer();
    forgetScaledLayer();
    forgetTurnedLayer();
    forgetSmokeLayer();
    forgetStills();
    forgetGround();
    forgetTextureReads();
    forgetCompiledShadings();
    copiesBroken = false;
    fb = {};
    fb.gen = glProc<GenFramebuffersFn>("glGenFramebuffers");
    fb.del = glProc<DeleteFramebuffersFn>("glDeleteFramebuffers");
    fb.bind = glProc<BindFramebufferFn>("glBindFramebuffer");
    fb.attach = glProc<FramebufferTexture2DFn>("glFramebufferTexture2D");
    fb.status = glProc<CheckFramebufferStatusFn>("glCheckFramebufferStatus");
    parts = {};  // those of an old context are gone with it
    if (SDL_GL_ExtensionSupported("GL_ARB_sync")) {
        parts.fence = glProc<FenceSyncFn>("glFenceSync");
        parts.wait = glProc<ClientWaitSyncFn>("glClientWaitSync");
        parts.del = glProc<DeleteSyncFn>("glDeleteSync");
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    texturing = true;
    replacing = false;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    makePrograms();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
}

std::string rendererName() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "";
}

// Whether the back buffer keeps its pixels across a swap: a pixel cleared before one swap
// must still be there after it, and after the next one too (two buffers taking turns would
// show the one before). The display is left black; everything is set up again by the next
// draw, and nothing drawn before is taken to be kept.
bool probeKeptBackBuffer() {
    if (!window) return false;
    // Only Mesa's software renderers keep the back buffer as plain memory of their own; a
    // GPU driver may flip buffers or drop them when the desktop rearranges windows, after
    // any probe, and draws a whole frame cheaply anyway.
    const std::string name = rendererName();
    if (name.find("llvmpipe") == std::string::npos && name.find("softpipe") == std::string::npos &&
        name.find("Software Rasterizer") == std::string::npos)
        return false;
    const int w = drawableWidth(), h = drawableHeight();
    if (w < 2 || h < 1) return false;
    if (programs.current) programs.use(0);
    programs.current = 0;
    if (picture.active) fb.bind(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glEnable(GL_SCISSOR_TEST);
    auto fill = [](int x, int y, int fw, int fh, float r, float g) {
        glScissor(x, y, fw, fh);
        glClearColor(r, g, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    auto pixel = [](int x) {
        uint32_t p = 0;
        glReadBuffer(GL_BACK);
        glReadPixels(x, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &p);
        return p & 0xFFFFFFu;
    };
    const float one = 1.0f / 255.0f;
    fill(0, 0, w, h, 0, 0);
    SDL_GL_SwapWindow(window);
    fill(0, 0, 1, 1, one, 0);
    SDL_GL_SwapWindow(window);
    bool kept = pixel(0) == 0x010000u;
    fill(1, 0, 1, 1, 0, one);
    SDL_GL_SwapWindow(window);
    kept = kept && pixel(0) == 0x010000u && pixel(1) == 0x000100u;
    fill(0, 0, w, h, 0, 0);
    SDL_GL_SwapWindow(window);
    applied = Applied{};
    target = Target{};
    picture.active = false;
    forgetLastFrame();
    windowHoldsPicture = false;
    return kept;
}

// The offscreen driver's GL surface keeps the size it was made with, whatever the window
// says. A new window of the wanted size takes over the same context, so textures live on.
void resizeOffscreenSurface(int width, int height) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") != 0) return;
    SDL_Window* fresh = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    if (!fresh) return;
    if (SDL_GL_MakeCurrent(fresh, context) != 0) {
        SDL_DestroyWindow(fresh);
        SDL_GL_MakeCurrent(window, context);
        return;
    }
    SDL_DestroyWindow(window);
    window = fresh;
    applied = Applied{};
}

// A software rasteriser (llvmpipe) draws on a thread for each core, and on two cores much of
// their time went on waking and waiting for each other. One drawing thread beside the game's
// keeps the film's heaviest scene at 60 fps for a fifth to a third less CPU a frame. It must
// be asked before the driver loads; a player's own setting stays, and hardware drivers never
// read it.
namespace {
void askOneDrawingThread() {
    if (std::getenv("LP_NUM_THREADS") == nullptr && SDL_GetCPUCount() > 1) setenv("LP_NUM_THREADS", "1", 0);
}
// Xlib ends the program itself when the X server goes away (its I/O error handler calls
// exit). The statics' destructors then gave their textures back through the context of the
// lost display, and the driver's freeing corrupted the heap: the program died of a signal,
// not with the exit Xlib meant. The handler lets the context go first, so that nothing after
// it reaches GL; the program then ends as Xlib ends it.
int displayGone(void*) {
    std::fputs("The display went away: the game ends.\n", stderr);
    window = nullptr;
    context = nullptr;
    ++contextGeneration;
    return 0;
}

void watchDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    // SDL loaded the library already: this only finds it, and it stays loaded.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(x11, "XSetIOErrorHandler"))) set(displayGone);
}
}  // namespace

bool init() {
    if (videoReady) return true;
    askOneDrawingThread();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    videoReady = true;
    // Decoded pictures are large and short-lived (their texture keeps the picture). With a
    // fixed threshold each one is mapped on its own and given back whole when freed; the
    // default sliding threshold would move them onto the heap, which never shrinks.
    placeLargeAllocationsApart();
    return true;
}

void shutdown() {
    close();
    if (videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoReady = false;
}

bool open(int width, int height, int depth, int hz) {
    if (!videoReady && !init()) return false;
    frameHz = hz > 0 ? hz : 60;
    bool fullscreen = depth != 0;
    const bool fresh = !window;
    if (fresh) {
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL;  // drawable = window size, as the mouse expects
        if (!fullscreen) flags |= SDL_WINDOW_RESIZABLE;
        window = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
        if (!window) {
            std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            std::fprintf(stderr, "Cannot create an OpenGL context: %s\n", SDL_GetError());
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        watchDisplay();
        setupContext();
        // Opening the driver ran its compiler's start-up code (a software renderer's: some
        // 20 MiB resident), which never runs again: it goes before the first shadings compile.
        ReleaseFreeMemory();
        SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
    }
    drawPending();
    if (fullscreen) {
        SDL_DisplayMode want{SDL_PIXELFORMAT_RGB888, width, height, frameHz, nullptr};
        SDL_DisplayMode got;
        int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        bool switched = false;
        if (SDL_GetClosestDisplayMode(display, &want, &got) && got.w == width && got.h == height &&
            SDL_SetWindowDisplayMode(window, &got) == 0)
            switched = SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
        if (!switched && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            std::fprintf(stderr, "Cannot go full screen: %s\n", SDL_GetError());
            return false;
        }
    } else if (!fresh) {
        // Back from the full screen, or another size. A window just made already has its size
        // and place: asked again, SDL waits up to 100 ms for a window manager to move it.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        resizeOffscreenSurface(width, height);
    }
    nextFrame = PaceClock::time_point{};
    refreshSize();
    keptBackBuffer = probeKeptBackBuffer();
    slottedDriver = rendererName().find("llvmpipe") != std::string::npos;
    return true;
}

void close() {
    if (!window) return;
    drawPending();
    frameNow.reset();
    frameLast.reset();
    forgetLastFrame();
    forgetParts();
    layers.clear();  // their textures go with the context
    forgetSoftLayer();
    forgetLightLayer();
    forgetScaledLayer();
    forgetTurnedLayer();
    forgetSmokeLayer();
    forgetStills();
    forgetGround();
    forgetTextureReads();
    dropTextureReserve();
    pages.clear();
    ownTextures.clear();
    fontTextures.clear();
    picture = {};
    SDL_GL_DeleteContext(context);
    context = nullptr;
    SDL_DestroyWindow(window);
    window = nullptr;
    refreshSize();
    ++contextGeneration;  // textures of the old context are gone with it
}

bool isOpen() { return window != nullptr; }

int drawableWidth() { return cachedW; }

int drawableHeight() { return cachedH; }

static void readDesktop() {
    if (desktopW >= 0) return;
    desktopW = 1024;
    desktopH = 768;
    SDL_DisplayMode mode;
    if ((videoReady || init()) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        desktopW = mode.w;
        desktopH = mode.h;
    }
}

int desktopWidth() {
    readDesktop();
    return desktopW;
}

int desktopHeight() {
    readDesktop();
    return desktopH;
}

void setTitle(const std::string& title) {
    windowTitle = title;  // kept for a window opened later
    if (window) SDL_SetWindowTitle(window, title.c_str());
}

void showCursor(bool show) {
    cursorShown = show;
    if (videoReady) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void setPacing(bool on) { pacingOn = on; }

bool pacing() { return pacingOn; }

void setFinish(bool on) { finishEachFrame = on; }

void setCulling(bool on) {
    drawPending();
    forgetLastFrame();
    culling = on;
}

void setExactSavings(bool on) {
    drawPending();
    forgetLastFrame();
    exactSavings = on;
}

void setFilteredShortcuts(bool on) {
    drawPending();
    forgetLastFrame();
    filteredShortcuts = on;
}

FrameCost lastFrameCost() { return lastCost; }

void flip() {
    bool endNow = false;
    if (window) {
        drawFrame();
        showPicture();
        // Shots read the back buffer, which is only defined before the swap.
        endNow = HarnessFrame();
        SDL_GL_SwapWindow(window);
        if (!keptBackBuffer) windowHoldsPicture = false;
        cheapArea = 0;
        endFrame();
        drawsUnflushed = 0;
        vertsUnflushed = 0;
        partedFrame = false;
        forgetParts();
        if (finishEachFrame) glFinish();
        lastCost = frameCost;
        forgetIdleCopies(frameLast.crowded);
        forgetIdleSoftLayer();
        forgetIdleLightLayer();
        forgetIdleScaledLayer();
        forgetIdleTurnedLayer();
        forgetIdleSmokeLayer();
        forgetIdleStills();
        forgetIdleGround();
        forgetIdleTextures(frameLast.crowded);
        keepTextureReserve();
        frameCost = FrameCost{};
        TimingFramePresented();
        letDriverForgetEndedScreen();
        if (pacingOn) {
            const auto period = std::chrono::nanoseconds(1000000000 / frameHz);
            const auto now = PaceClock::now();
            // A frame that came too late is shown at once; the next one is due a period on.
            if (nextFrame == PaceClock::time_point{} || now > nextFrame + period) nextFrame = now;
            // Slept to the moment, never spun: a wait spun through its last milliseconds cost
            // a third of a frame's CPU.
            std::this_thread::sleep_until(nextFrame);
            nextFrame += period;
        }
    } else {
        endNow = HarnessFrame();
    }
    refreshSize();  // the window may have been resized since the last frame
    if (endNow) InjectTerminate();
}

void clear() {
    if (!window) return;
    refreshSize();
    applyState();
    const State& st = state();
    recordClear(float(st.clsR) / 255.0f, float(st.clsG) / 255.0f, float(st.clsB) / 255.0f);
}

// The opacity of vertices all white at one opacity short of full, or 0.
uint8_t fadeOf(const Vertex* v, unsigned n) {
    const uint32_t c = v[0].rgba;
    if ((c & 0x00FFFFFFu) != 0x00FFFFFFu || (c >> 24) == 0 || (c >> 24) == 0xFFu) return 0;
    for (unsigned i = 1; i < n; ++i)
        if (v[i].rgba != c) return 0;
    return uint8_t(c >> 24);
}

void submit(unsigned texture, const Vertex* verts, int count, int blend, bool filtered, bool opaque) {
    if (!window || count <= 0) return;
    applyState();
    if (!texture) filtered = false;  // plain colour: filtering changes nothing
    // Quads one by one, so each can be left out on its own.
    const unsigned step = count % 6 == 0 ? 6u : unsigned(count);
    std::vector<Vertex>& into = frameNow.verts;
    // A record this large would not pay for drawing only where it changed: it goes to GL as
    // it comes, before its buffer must grow.
    if (!into.empty() && into.size() + unsigned(count) > kMostRecordVerts) {
        frameNow.crowded = true;
        flushBatch();
        issuePending(true);
    }
    const size_t firstDraw = deferred.size();
    const unsigned firstVert = unsigned(into.size());
    const bool solid = opaque && blend == SOLIDBLEND;
    // A large picture lying still on a display the draws are scaled onto: its copy, filtered once.
    static std::vector<Vertex> copied;
    unsigned copy = 0;
    if (filtered && step == 6 && (blend == ALPHABLEND || blend == SOLIDBLEND) &&
        stillCopy(texture, verts, unsigned(count) / 6, copied, copy)) {
        for (size_t at = 0; at < copied.size(); at += 6) {
            deferred.push_back(DeferredDraw{copy, blend, false, unsigned(into.size()), 6, solid});
            into.insert(into.end(), copied.begin() + long(at), copied.begin() + long(at) + 6);
        }
        texture = copy;
        filtered = false;
    } else {
        for (unsigned at = 0; at < unsigned(count); at += step) {
            deferred.push_back(DeferredDraw{texture, blend, filtered, unsigned(into.size()), step, solid});
            into.insert(into.end(), verts + at, verts + at + step);
        }
    }
    // A faded opaque picture small on the display stays with the draws around it: a change of
    // state costs more than its pixels save, and small pictures each at an opacity of their
    // own (a win's tiles) would each be a draw. A filtered one fades so only where filtered
    // draws may round as the cheaper shading does.
    if (!opaque || !texture || blend != ALPHABLEND || (filtered && !filteredShortcuts)) return;
    const Rect r = reach(DeferredDraw{texture, blend, filtered, firstVert, unsigned(into.size()) - firstVert}, into);
    if (long(r.w) * r.h <= kBlendedOpaqueArea) return;
    for (size_t i = firstDraw; i < deferred.size(); ++i)
        deferred[i].fade = fadeOf(&into[deferred[i].first], deferred[i].count);
}

unsigned generation() { return contextGeneration; }

}  // namespace gfx::gl
