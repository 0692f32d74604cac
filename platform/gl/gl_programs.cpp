// The shading of draws: small fragment programs where the driver has them, the fixed-function
// texture environment otherwise, and each texture's filtering.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <vector>

#include "platform/gl/gl_shared.h"

namespace gfx::gl {

bool texturing = true;    // GL_TEXTURE_2D enabled
bool replacing = false;   // the texture environment is GL_REPLACE, not GL_MODULATE

// Shading by small programs where the driver has them, the fixed-function texture
// environment otherwise. A software rasteriser shades upright rectangles on a far cheaper
// path when the program only reads a texture, or only passes the colour on, or multiplies
// the texture by a constant, and the texture holds BGRA texels: a screen of texture copied
// costs it a sixth of the fixed-function shading. Its filtering there rounds differently
// (a few levels off the other path), which filtered draws may be; a run of tinted draws in
// one colour goes with that colour as the constant, not the vertices' (texture times
// vertex colour drew wrong on that path: the board's clues vanished where their run went as
// one quad). With the filtered shortcuts off, tinted and linearly sampled draws stay with
// the fixed-function pipeline, but for a font's coverage, which its program then shades off
// that path, the same as the fixed-function pipeline.
// The programs are assembly fragment programs behind the fixed-function vertex stage: they
// reach the same cheap path as the shading language, whose compiler would keep some 6 MiB
// of its own for the rest of the run.
using GenProgramsFn = void (*)(GLsizei, GLuint*);
using ProgramStringFn = void (*)(GLenum, GLenum, GLsizei, const void*);
constexpr GLenum kProgramFormatAscii = 0x8875;    // GL_PROGRAM_FORMAT_ASCII_ARB
constexpr GLenum kProgramErrorPosition = 0x864B;  // GL_PROGRAM_ERROR_POSITION_ARB
Programs programs;

constexpr const char* kCopyProgram =
    "!!ARBfp1.0\n"
    "TEX result.color, fragment.texcoord[0], texture[0], 2D;\n"
    "END\n";
// The texture times one colour, the program's first constant.
constexpr const char* kTintProgram =
    "!!ARBfp1.0\n"
    "TEMP t;\n"
    "TEX t, fragment.texcoord[0], texture[0], 2D;\n"
    "MUL result.color, t, program.env[0];\n"
    "END\n";
// The texture times each vertex's colour (sparks, each at its own opacity).
constexpr const char* kModulateProgram =
    "!!ARBfp1.0\n"
    "TEMP t;\n"
    "TEX t, fragment.texcoord[0], texture[0], 2D;\n"
    "MUL result.color, t, fragment.color;\n"
    "END\n";
constexpr const char* kCoverageProgram =
    "!!ARBfp1.0\n"
    "TEMP t;\n"
    "TEX t, fragment.texcoord[0], texture[0], 2D;\n"
    "MOV result.color.xyz, fragment.color;\n"
    "MUL result.color.w, fragment.color.w, t.w;\n"
    "END\n";
// The texture it reads and never uses makes the driver give it the vertex stage the
// coverage and tinted shadings have (one fixed-function vertex program fewer compiled and
// kept, with its variants: about a MiB in play); the read is dropped as dead code, so it
// fills as cheaply.
constexpr const char* kColourProgram =
    "!!ARBfp1.0\n"
    "TEMP unused;\n"
    "TEX unused, fragment.texcoord[0], texture[0], 2D;\n"
    "MOV result.color, fragment.color;\n"
    "END\n";

BlendColorFn blendColour = nullptr;  // null where the driver has none: no faded draw then
BlendFuncSeparateFn blendSeparate = nullptr;  // null where the driver has none: no soft layers then
BlendEquationFn blendEquation = nullptr;

// The programs, or none (then the fixed-function pipeline shades).
void makePrograms() {
    programs = {};
    if (!SDL_GL_ExtensionSupported("GL_ARB_fragment_program")) return;
    auto genPrograms = glProc<GenProgramsFn>("glGenProgramsARB");
    auto bindProgram = glProc<BindProgramFn>("glBindProgramARB");
    auto programString = glProc<ProgramStringFn>("glProgramStringARB");
    if (!genPrograms || !bindProgram || !programString) return;
    while (glGetError() != GL_NO_ERROR) {
    }
    auto make = [&](const char* source) -> GLuint {
        GLuint prog = 0;
        genPrograms(1, &prog);
        bindProgram(kFragmentProgram, prog);
        programString(kFragmentProgram, kProgramFormatAscii, GLsizei(std::strlen(source)), source);
        GLint errorAt = 0;
        glGetIntegerv(kProgramErrorPosition, &errorAt);
        return glGetError() == GL_NO_ERROR && errorAt == -1 ? prog : 0;
    };
    programs.copy = make(kCopyProgram);
    programs.coverage = make(kCoverageProgram);
    programs.colour = make(kColourProgram);
    programs.tint = make(kTintProgram);
    programs.modulate = make(kModulateProgram);
    programs.envParameter = glProc<ProgramEnvParameterFn>("glProgramEnvParameter4fARB");
    programs.bind = bindProgram;
    if (!programs.usable()) programs = {};
    blendColour = glProc<BlendColorFn>("glBlendColor");
    blendSeparate = glProc<BlendFuncSeparateFn>("glBlendFuncSeparate");
    blendEquation = glProc<BlendEquationFn>("glBlendEquation");
    glDisable(kFragmentProgram);
}

bool isCoverage(GLuint texture);

// The shading of a run of draws: its texture (0 for plain colour) and how its vertices
// colour it: all white at full opacity (`plain`, which changes nothing a texture shows), all
// one colour (`one`, its bytes), or each its own. True when a program shades it that the
// cheap path can take.
bool shade(GLuint texture, bool plain, bool linear, const uint32_t* one) {
    // A font's coverage sampled linearly goes to its program as well: off the cheap path it
    // comes out as the fixed-function shading does, pixel for pixel, and the driver keeps
    // one shading fewer (each it compiles holds most of a MiB for the rest of the run).
    const bool coverage = texture && isCoverage(texture);
    const bool loose = filteredShortcuts && programs.tint && programs.modulate && programs.envParameter;
    const GLuint p = !programs.usable()                 ? 0
                     : coverage                         ? (linear && !exactSavings ? 0 : programs.coverage)
                     : !texture                         ? programs.colour
                     : !loose && linear                 ? 0
                     : plain                            ? programs.copy
                     : !loose                           ? 0
                     : one                              ? programs.tint
                                                        : programs.modulate;
    if (p != programs.current) programs.use(p);
    programs.current = p;
    if (p && p == programs.tint && *one != programs.tinted) {  // no programs: tint is 0 too
        programs.tinted = *one;
        programs.envParameter(kFragmentProgram, 0, float(*one & 0xFFu) / 255.0f, float(*one >> 8 & 0xFFu) / 255.0f,
                              float(*one >> 16 & 0xFFu) / 255.0f, float(*one >> 24) / 255.0f);
    }
    if (p) return p != programs.modulate && !(coverage && linear);
    // Plain colour needs no texture: the driver's shading is cheaper without one.
    if (bool(texture) != texturing) {
        texturing = bool(texture);
        if (texturing) glEnable(GL_TEXTURE_2D);
        else glDisable(GL_TEXTURE_2D);
    }
    // White at full opacity changes nothing: the texture alone is a cheaper shading.
    if (texture && plain != replacing) {
        replacing = plain;
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, plain ? GL_REPLACE : GL_MODULATE);
    }
    return false;
}

std::unordered_map<GLuint, Sampling> sampling;

bool isCoverage(GLuint texture) {
    auto it = sampling.find(texture);
    return it != sampling.end() && it->second.alphaOnly;
}

// levels: whether a mip-mapped texture's smaller levels may be read. Without them a
// software rasteriser samples far more cheaply; a draw that never shows more than a texel
// a pixel reads only the largest level anyway (see readsLevels).
void setSampling(GLuint tex, bool linear, bool levels) {
    Sampling& s = sampling[tex];
    const int min = !linear ? GL_NEAREST : s.mipmapped && levels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    if (s.filter == min) return;
    s.filter = min;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

bool textureSize(unsigned tex, int& w, int& h) {
    auto it = sampling.find(tex);
    if (it == sampling.end()) return false;
    w = it->second.w;
    h = it->second.h;
    return true;
}

namespace {

// A draw's shading as drawRun sets it: the texture's kind ('n' sides not powers of two,
// 'm' the same mip-mapped, 'p' sides powers of two, as a shared page's, 'w' only its height
// one, 'q' only its width one and mip-mapped, 'c' a font's coverage, 0 none: the driver keys
// a shading on each side's being a power of two), its filtering, blending, fade and colour;
// `intoLayer` draws into a layer's texture, shaded exactly.
struct WarmShading {
    char texture;
    bool linear, levels;
    int blend;
    uint8_t fade;
    uint32_t rgba;
    bool intoLayer;
};

constexpr uint32_t kWhite = 0xFFFFFFFFu, kTinted = 0x80FFFFFFu;
// Corners of different colours: the shading that modulates each pixel by its own.
constexpr uint32_t kMixed = 0x00000001u;

// What is drawn through the picture, measured on first starts, in one list. First what the
// opening film first draws with as it pans out of the battle, zooms into the hall and
// unrolls the map: the battle scaled, the pirate tinted and scaled, the mist's soft layer and
// its copy, the hall fading in, the map's pieces from shared pages and the lit layer over
// them. Then the play screen's: its first frame's and the stones flying in (shared pages,
// the 15 x 15 board's cover strip of its own, whose height only is a power of two, scaled,
// tinted and faded), the board's glows added and its lit and darkened layers, the win's (the
// sparks added, the stones' bursts, the banner of its own scaled and faded in, the scores'
// small pictures), and those met later on the voyage's road: the 20 x 20 board's cover strip,
// a glow scaled, a dialogue over the level fading in and then whole. One the driver already
// has costs nothing.
constexpr WarmShading kPictureShadings[] = {
    {'n', true, true, SOLIDBLEND, 0, kWhite, false},
    {'n', true, true, ALPHABLEND, 0, kTinted, false},
    {'m', true, false, kBlendIntoLayer, 0, kTinted, true},
    {'n', true, false, kBlendLayer, 0, kWhite, false},
    {'n', false, true, SOLIDBLEND, 0, kTinted, false},
    {'n', true, true, ALPHABLEND, 128, kWhite, false},
    {'n', true, true, ALPHABLEND, 0, kWhite, false},
    {'p', false, true, ALPHABLEND, 0, kWhite, false},
    {'p', true, true, ALPHABLEND, 0, kTinted, false},
    {'n', false, false, kBlendLayer, 0, kWhite, false},
    // the play screen's
    {'p', false, true, ALPHABLEND, 0, kMixed, false},
    {'m', false, true, ALPHABLEND, 0, kWhite, false},
    {'p', true, true, ALPHABLEND, 0, kMixed, false},
    {'p', false, true, ALPHABLEND, 0, kTinted, false},
    {'p', true, true, ALPHABLEND, 0, kWhite, false},
    {'w', true, true, ALPHABLEND, 0, kMixed, false},
    {'w', true, true, ALPHABLEND, 0, kTinted, false},
    {'w', true, true, ALPHABLEND, 0, kWhite, false},
    {'w', false, true, ALPHABLEND, 0, kWhite, false},
    {'w', false, true, ALPHABLEND, 0, kTinted, false},
    {'w', false, true, ALPHABLEND, 0, kMixed, false},
    {'w', false, true, LIGHTBLEND, 0, kTinted, false},
    {'p', false, true, LIGHTBLEND, 0, kWhite, false},
    {'p', true, true, LIGHTBLEND, 0, kWhite, false},
    {'p', false, true, LIGHTBLEND, 0, kTinted, false},
    {'p', false, true, LIGHTBLEND, 0, kMixed, false},
    {'m', true, true, ALPHABLEND, 0, kMixed, false},
    {'m', true, true, LIGHTBLEND, 0, kMixed, false},
    {'m', true, false, LIGHTBLEND, 0, kMixed, false},
    {'n', false, false, kBlendLeast, 0, kWhite, false},
    {'n', false, false, kBlendAdd, 0, kWhite, false},
    {'p', true, true, SOLIDBLEND, 0, kWhite, false},
    {'q', true, true, ALPHABLEND, 0, kWhite, false},
    {'q', true, true, ALPHABLEND, 0, kTinted, false},
    {'q', true, true, ALPHABLEND, 0, kMixed, false},
    {'m', true, true, ALPHABLEND, 0, kWhite, false},
    {'m', true, false, SOLIDBLEND, 0, kWhite, false},
    {'m', true, false, ALPHABLEND, 0, kWhite, false},
    {'m', false, true, SOLIDBLEND, 0, kWhite, false},
    {'m', false, true, ALPHABLEND, 128, kWhite, false},
    {'m', false, true, LIGHTBLEND, 0, kMixed, false},
    {'m', false, true, LIGHTBLEND, 0, kTinted, false},
    {'n', true, true, ALPHABLEND, 0, kMixed, false},
    {'p', true, true, LIGHTBLEND, 0, kTinted, false},
    {'p', false, true, ALPHABLEND, 128, kWhite, false},
    {'p', false, true, SOLIDBLEND, 0, kWhite, false},
};
constexpr size_t kFilmOwn = 10;

// What the outro and a new voyage's story start draw with on the display itself (whose
// colour buffer is not the picture's, so none of the film's serve), measured on first
// starts, in one list: first the story start's own (the hero and the plane's smoke faded on
// their own textures, the smoke's puffs of several opacities from a shared page, the fronds'
// turned layer copied unscaled, the closing picture's mip-mapped texture enlarged whole),
// then both screens' (their scenes are drawn the same ways): the outro's first frame's (the
// driver's slots emptied, the bags beside the scaled layer, the layer's copy, and at 1280 x
// 1024 the first scene's background scaled by the driver), the captions' glyphs and a plain
// colour a few seconds in, then at its second scene the background faded in over the first
// and the plane on its shared page faded in and then whole (the later scenes' pictures fade
// in the same ways); last, the outro's on a window smaller than the virtual space only, the
// second scene's kept ground faded in unscaled. One the driver already has costs nothing.
constexpr WarmShading kDisplayShadings[] = {
    {'n', true, true, ALPHABLEND, 0, kTinted, false},
    {'p', true, true, ALPHABLEND, 0, kMixed, false},
    {'n', false, false, kBlendLayer, 0, kWhite, false},
    {'m', true, false, SOLIDBLEND, 0, kWhite, false},
    {0, false, false, ALPHABLEND, 0, 0u, false},
    {'n', true, false, ALPHABLEND, 0, kWhite, false},
    {'n', false, false, SOLIDBLEND, 0, kWhite, false},
    {'n', true, false, SOLIDBLEND, 0, kWhite, false},
    {'c', true, true, ALPHABLEND, 0, kTinted, false},
    {0, false, false, SOLIDBLEND, 0, 0xFF000000u, false},
    {'n', true, true, ALPHABLEND, 128, kWhite, false},
    {'p', true, true, ALPHABLEND, 0, kTinted, false},
    {'p', true, true, ALPHABLEND, 0, kWhite, false},
    {'n', false, false, ALPHABLEND, 128, kWhite, false},
};
constexpr size_t kStoryStartOwn = 4, kOutroWindowOnly = 1;

// What the opening film draws with on a display smaller than the picture that its first
// frames do not: the mist tinted into its soft layer, 31 s in (some 20 ms; into a layer, as
// through the picture).
constexpr WarmShading kFilmOnDisplay[] = {
    {'m', true, false, kBlendIntoLayer, 0, kTinted, true},
};

constexpr char kWarmKinds[] = "nmpcwq";
GLuint warmTextures[sizeof kWarmKinds - 1] = {};

void dropWarmTextures() {
    for (GLuint& t : warmTextures)
        if (t) {
            glDeleteTextures(1, &t);
            sampling.erase(t);
            t = 0;
        }
}

GLuint warmTexture(char kind) {
    if (!kind) return 0;
    const size_t i = size_t(std::strchr(kWarmKinds, kind) - kWarmKinds);
    if (!warmTextures[i]) {
        const bool mipmapped = kind == 'm' || kind == 'q';
        const int w = kind == 'p' || kind == 'c' || kind == 'q' ? 4 : 3;
        const int h = kind == 'p' || kind == 'c' || kind == 'w' ? 4 : 3;
        const std::vector<uint32_t> texels(size_t(w) * h, kWhite);
        warmTextures[i] = makeTexture(w, h, mipmapped, texels.data(), kind == 'c');
        // Every level down to one texel: an incomplete texture would be shaded otherwise.
        for (int level = 1, lw = w, lh = h; mipmapped && (lw > 1 || lh > 1); ++level) {
            lw = std::max(1, lw / 2);
            lh = std::max(1, lh / 2);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, lw, lh, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
        }
    }
    return warmTextures[i];
}

// The step-th of `list`, drawn where it will be drawn: through the picture, or on the
// display itself at a scale.
bool warmShading(std::span<const WarmShading> list, size_t step, bool throughPicture) {
    if (!window || step >= list.size() || !programs.usable() || !run.empty()) {
        dropWarmTextures();
        return false;
    }
    applyState();
    if (throughPicture ? !picture.active : picture.active || !scaledOnDisplay()) {
        dropWarmTextures();
        return false;
    }
    const WarmShading& w = list[step];
    const GLuint texture = warmTexture(w.texture);
    // A quad of no area: the driver compiles the draw's shading and draws nothing.
    auto draw = [&] {
        appendQuad(run, 0, 0, 0, 0, 0, 0, 0, 0, w.rgba == kMixed ? kWhite : w.rgba);
        if (w.rgba == kMixed) run.back().rgba = kTinted;
        drawRun(texture, w.blend, w.linear, w.levels, w.fade);
    };
    if (w.intoLayer) {
        const GLuint target = warmTexture(w.texture == 'p' ? 'n' : 'p');
        renderInto(target, 4, 4, nullptr, [&] {
            filteredShortcuts = false;
            draw();
            filteredShortcuts = true;
        });
    } else {
        draw();
    }
    if (step + 1 < list.size()) return true;
    dropWarmTextures();
    return false;
}

}  // namespace

bool warmFilmShading(size_t step) {
    // On a display smaller than the picture the film draws on the display itself, where none
    // of the picture's shadings serve.
    if (window && run.empty()) applyState();
    if (!picture.active && scaledOnDisplay()) return warmShading(kFilmOnDisplay, step, false);
    return warmShading(std::span<const WarmShading>(kPictureShadings).first(kFilmOwn), step, true);
}

namespace {

// Which list `which` compiles now: the play screen's, the story start's, or the outro's on a
// display larger or smaller than the virtual space (the latter has one more).
size_t listOf(Shadings which) {
    if (which == Shadings::Play) return 0;
    if (which == Shadings::StoryStart) return 1;
    return displaySmallerThanVirtual() ? 3 : 2;
}

unsigned compiledLists = 0;  // lists whose every step ran in this context

}  // namespace

bool warmShadingsAhead(Shadings which, size_t step) {
    const size_t list = listOf(which);
    if (list == 0) return warmShading(std::span<const WarmShading>(kPictureShadings).subspan(kFilmOwn), step, true);
    const std::span<const WarmShading> all(kDisplayShadings);
    if (list == 1) return warmShading(all.first(all.size() - kOutroWindowOnly), step, false);
    const std::span<const WarmShading> outro = all.subspan(kStoryStartOwn);
    return warmShading(list == 3 ? outro : outro.first(outro.size() - kOutroWindowOnly), step, false);
}

bool shadingsCompiled(Shadings which) { return (compiledLists >> listOf(which) & 1u) != 0; }

void markShadingsCompiled(Shadings which) { compiledLists |= 1u << listOf(which); }

void forgetCompiledShadings() { compiledLists = 0; }

}  // namespace gfx::gl
