// Scripted input and frame limits for end-to-end runs of the real program.
#include "platform/harness.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/detail/input_keymap.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/system.h"

namespace {

enum class Verb : uint8_t { Move, Press, Release, Click, Key, Type, Shot, Quit, Span, Suspend, Resume };

// A command as the harness keeps it until its frame: a few words and no allocation of its
// own, so that a whole voyage's script (tens of thousands of moves) does not swell the heap
// of the run whose memory it measures.
struct Step {
    int frame = 0;
    Verb verb = Verb::Quit;
    int code = 0;        // the button or key
    float x = 0, y = 0;  // where a move goes
    uint32_t text = 0;   // what a type, shot or span names, in its part's texts
};

// The script in parts: the first starts at frame 0, each later one at the frame in which
// the program reports what its "wait" line names; frames count from that start.
struct Segment {
    std::string waitFor;  // empty for the first part
    int timeout = 0;      // frames the wait may take, counted from the previous part's start
    int line = 0;
    int start = 0;
    std::vector<Step> actions;  // everything but shots, in frame order
    std::vector<Step> shots;
    std::vector<std::string> texts;
    size_t nextAction = 0;
    size_t nextShot = 0;
    // A script file's part is read from the file only when it begins: its bytes there, and
    // the number of the line before them.
    long from = -1;
    long to = 0;
    int lineBefore = 0;
};

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct HarnessState {
    std::vector<Segment> segments{Segment{}};
    std::unique_ptr<std::FILE, CloseFile> file;  // the script's, read again part by part
    size_t current = 0;
    int frame = 0;
    int frameLimit = -1;
    bool quit = false;
    bool timedOut = false;
    std::vector<int> pendingButtons;  // released at the next frame
    std::vector<int> pendingKeys;
};

HarnessState h;

// Script positions are in the game's 1024 x 768 picture, which the letterbox centres in the
// virtual space with whole-unit offsets.
constexpr float kPictureW = 1024.0f;
constexpr float kPictureH = 768.0f;

// A virtual space smaller than the picture is not a letterbox: no offset then.
float pictureOffset(float virtualSize, float pictureSize) {
    if (!(virtualSize > pictureSize)) return 0.0f;
    return std::floor((virtualSize - pictureSize) * 0.5f);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first blank-separated word of s.
std::string_view takeWord(std::string_view& s) {
    s = trimBlanks(s);
    size_t end = 0;
    while (end < s.size() && !isBlank(s[end])) ++end;
    std::string_view word = s.substr(0, end);
    s = trimBlanks(s.substr(end));
    return word;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

bool parseCount(std::string_view s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = 0;
    for (char c : s) out = out * 10 + (c - '0');
    return true;
}

bool parseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

int buttonFromName(std::string_view name) {
    std::string n = lowerAscii(name);
    if (n == "left") return 1;
    if (n == "right") return 2;
    if (n == "middle") return 3;
    return 0;
}

std::string lineError(int line, std::string_view text, const std::string& why) {
    return "line " + std::to_string(line) + ": " + why + " in \"" + std::string(text) + "\"";
}

// Checks one non-blank, non-comment line; empty string when it is good.
std::string parseLine(std::string_view text, int line, ScriptCommand& cmd) {
    std::string_view rest = text;
    std::string_view frameWord = takeWord(rest);
    if (!parseCount(frameWord, cmd.frame))
        return lineError(line, text, "the frame number \"" + std::string(frameWord) +
                                         "\" is not a whole number of 0 or more");
    std::string_view verbWord = takeWord(rest);
    if (verbWord.empty()) return lineError(line, text, "a command is missing");
    cmd.verb = lowerAscii(verbWord);
    cmd.line = line;
    cmd.args.clear();

    auto words = [&](size_t count) {
        std::string_view r = rest;
        for (size_t i = 0; i < count; ++i) {
            std::string_view w = takeWord(r);
            if (w.empty()) return false;
            cmd.args.emplace_back(w);
        }
        return r.empty();
    };

    const std::string& v = cmd.verb;
    if (v == "move") {
        double x = 0, y = 0;
        if (!words(2) || !parseNumber(cmd.args[0], x) || !parseNumber(cmd.args[1], y))
            return lineError(line, text, "move needs two numbers X Y");
    } else if (v == "press" || v == "release" || v == "click") {
        if (!words(1) || buttonFromName(cmd.args[0]) == 0)
            return lineError(line, text, v + " needs left or right");
    } else if (v == "key") {
        if (!words(1) || input_detail::VirtualKeyFromName(cmd.args[0]) == 0)
            return lineError(line, text, "key needs a key name (ESCAPE, ENTER, SPACE, A..Z, 0..9, "
                                         "LEFT, RIGHT, UP, DOWN)");
    } else if (v == "type") {
        if (rest.empty()) return lineError(line, text, "type needs a text");
        cmd.args.emplace_back(rest);
    } else if (v == "shot") {
        if (rest.empty()) return lineError(line, text, "shot needs a file name");
        cmd.args.emplace_back(rest);
    } else if (v == "quit" || v == "suspend" || v == "resume") {
        if (!rest.empty()) return lineError(line, text, v + " takes nothing after it");
    } else if (v == "span") {
        if (!words(1)) return lineError(line, text, "span needs one name");
    } else if (v == "wait") {
        if (rest.empty() || cmd.frame == 0)
            return lineError(line, text, "wait needs a frame count above 0 and what to wait for");
        cmd.args.emplace_back(rest);
    } else {
        return lineError(line, text, "unknown command \"" + std::string(verbWord) + "\"");
    }
    return {};
}

void takeShot(const std::string& file) {
    if (IsHeadless()) {
        std::printf("shot %s: not written, the headless backend has no picture "
                    "(use the gl backend with SDL_VIDEODRIVER=offscreen)\n",
                    file.c_str());
        std::fflush(stdout);
        return;
    }
    Pixmap pm;
    if (!GrabScreen(pm) || !SavePixmapPNG(pm, file))
        std::fprintf(stderr, "shot %s: the picture could not be written\n", file.c_str());
}

// Shots of a part whose frames never came (the next part's wait came first, or the run
// ended): said on standard error, never dropped without a word.
void reportUntakenShots(const Segment& s, const std::string& why) {
    for (size_t i = s.nextShot; i < s.shots.size(); ++i)
        std::fprintf(stderr, "shot %s: not written: %s at frame %d, before the shot's frame %d\n",
                     s.texts[s.shots[i].text].c_str(), why.c_str(), h.frame, s.start + s.shots[i].frame);
}

void apply(const Step& c, const Segment& s) {
    switch (c.verb) {
        case Verb::Move:
            InjectMouseMove(c.x + pictureOffset(VirtualResolutionWidth(), kPictureW),
                            c.y + pictureOffset(VirtualResolutionHeight(), kPictureH));
            break;
        case Verb::Press: InjectMouseButton(c.code, true); break;
        case Verb::Release: InjectMouseButton(c.code, false); break;
        case Verb::Click:
            InjectMouseButton(c.code, true);
            h.pendingButtons.push_back(c.code);
            break;
        case Verb::Key:
            InjectKey(c.code, true);
            // A real key press of these also lands in the typed-character queue.
            if (c.code == KEY_ENTER || c.code == KEY_ESCAPE || c.code == KEY_BACKSPACE) InjectChar(c.code);
            h.pendingKeys.push_back(c.code);
            break;
        case Verb::Type:
            for (char32_t cp : str::toCodePoints(s.texts[c.text])) InjectChar(int(cp));
            break;
        case Verb::Quit: h.quit = true; break;
        case Verb::Suspend: InjectSuspended(true); break;
        case Verb::Resume: InjectSuspended(false); break;
        case Verb::Span: MemoryMark(s.texts[c.text]); break;
        case Verb::Shot: break;  // taken by the flip, after the frame is drawn
    }
}

void applyActionsUpTo(int frame) {
    Segment& s = h.segments[h.current];
    while (s.nextAction < s.actions.size() && s.start + s.actions[s.nextAction].frame <= frame)
        apply(s.actions[s.nextAction++], s);
}

// A wait that has run out: the run has lost its way, so it ends here with the reason.
void checkWaitTimeout() {
    if (h.current + 1 >= h.segments.size()) return;
    const Segment& next = h.segments[h.current + 1];
    if (h.frame - h.segments[h.current].start <= next.timeout) return;
    std::fprintf(stderr, "ZERKON_SCRIPT line %d: \"%s\" did not come within %d frames\n", next.line,
                 next.waitFor.c_str(), next.timeout);
    h.timedOut = true;
    h.quit = true;
}

bool readAll(std::FILE* f, std::string& out) {
    out.clear();
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return !std::ferror(f);
}

// Calls take with each command of the text in order, with where its line begins and ends
// (past the newline) in the text; the text's first line is lineBefore + 1. Stops at the
// first malformed line and says why in error.
using TakeCommand = std::function<void(ScriptCommand&&, size_t begin, size_t end)>;
bool eachCommand(std::string_view text, int lineBefore, std::string& error, const TakeCommand& take) {
    error.clear();
    size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    int line = lineBefore;
    while (pos <= text.size()) {
        ++line;
        const size_t begin = pos;
        size_t nl = text.find('\n', pos);
        std::string_view t = trimBlanks(text.substr(pos, nl == std::string_view::npos ? nl : nl - pos));
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        if (t.empty() || t.front() == '#') continue;
        ScriptCommand cmd;
        error = parseLine(t, line, cmd);
        if (!error.empty()) return false;
        take(std::move(cmd), begin, std::min(pos, text.size()));
    }
    return true;
}

// The part a wait line begins.
Segment waitSegment(const ScriptCommand& c) {
    Segment s;
    s.waitFor = c.args[0];
    s.timeout = c.frame;
    s.line = c.line;
    return s;
}

// A parsed command other than a wait into its part.
void addStep(Segment& s, ScriptCommand&& c) {
    Step step;
    step.frame = c.frame;
    const std::string& v = c.verb;
    auto named = [&](Verb verb) {
        step.verb = verb;
        step.text = uint32_t(s.texts.size());
        s.texts.push_back(std::move(c.args[0]));
    };
    if (v == "move") {
        double x = 0, y = 0;
        parseNumber(c.args[0], x);
        parseNumber(c.args[1], y);
        step.verb = Verb::Move;
        step.x = float(x);
        step.y = float(y);
    } else if (v == "press" || v == "release" || v == "click") {
        step.verb = v == "press" ? Verb::Press : v == "release" ? Verb::Release : Verb::Click;
        step.code = buttonFromName(c.args[0]);
    } else if (v == "key") {
        step.verb = Verb::Key;
        step.code = input_detail::VirtualKeyFromName(c.args[0]);
    } else if (v == "type") {
        named(Verb::Type);
    } else if (v == "shot") {
        named(Verb::Shot);
    } else if (v == "span") {
        named(Verb::Span);
    } else if (v == "suspend" || v == "resume") {
        step.verb = v == "suspend" ? Verb::Suspend : Verb::Resume;
    } else {
        step.verb = Verb::Quit;
    }
    (step.verb == Verb::Shot ? s.shots : s.actions).push_back(step);
}

void sortSteps(Segment& s) {
    auto byFrame = [](const Step& a, const Step& b) { return a.frame < b.frame; };
    s.actions.shrink_to_fit();
    s.shots.shrink_to_fit();
    std::stable_sort(s.actions.begin(), s.actions.end(), byFrame);
    std::stable_sort(s.shots.begin(), s.shots.end(), byFrame);
}

// A script file's part, as it begins: its lines read again from the file. A whole voyage's
// script then never has more than one part's commands in memory through the run whose
// memory it measures.
void readSegment(Segment& s) {
    if (s.from < 0 || !h.file) return;
    std::string text(size_t(s.to - s.from), '\0');
    std::string error;
    bool strayWait = false;
    const bool read = std::fseek(h.file.get(), s.from, SEEK_SET) == 0 &&
                      std::fread(text.data(), 1, text.size(), h.file.get()) == text.size();
    auto take = [&](ScriptCommand&& c, size_t, size_t) {
        if (c.verb == "wait") strayWait = true;
        else addStep(s, std::move(c));
    };
    if (!read || !eachCommand(text, s.lineBefore, error, take) || strayWait) {
        std::fprintf(stderr, "ZERKON_SCRIPT: the script changed while the program ran (%s)\n",
                     !read ? "it can no longer be read" : strayWait ? "a wait where none was" : error.c_str());
        s.actions.clear();
        s.shots.clear();
        s.texts.clear();
        h.quit = true;
    }
    s.from = -1;
    sortSteps(s);
}

// Parsed commands into their parts: a wait begins a new one.
void addCommand(ScriptCommand&& c) {
    if (c.verb == "wait") h.segments.push_back(waitSegment(c));
    else addStep(h.segments.back(), std::move(c));
}

// Once the script is in its parts: the first one's commands in frame order, and frame 0's
// applied.
void beginScript() {
    for (Segment& s : h.segments)
        if (s.from < 0) sortSteps(s);
    readSegment(h.segments[0]);
    applyActionsUpTo(0);
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    if (eachCommand(text, 0, error, [&](ScriptCommand&& c, size_t, size_t) { out.push_back(std::move(c)); }))
        return true;
    out.clear();
    return false;
}

void HarnessStart(std::vector<ScriptCommand> commands, int frameLimit) {
    ResetHarness();
    h.frameLimit = frameLimit;
    for (auto& c : commands) addCommand(std::move(c));
    beginScript();
}

bool HarnessInit() {
    int limit = -1;
    const char* frames = std::getenv("ZERKON_FRAMES");
    if (frames && *frames) {
        if (!parseCount(trimBlanks(frames), limit)) {
            std::fprintf(stderr, "ZERKON_FRAMES: \"%s\" is not a whole number of frames\n", frames);
            return false;
        }
    }
    ResetHarness();
    h.frameLimit = limit;
    const char* script = std::getenv("ZERKON_SCRIPT");
    if (script && *script) {
        h.file.reset(std::fopen(script, "rb"));
        // Unbuffered: a part is read from the file as it is now, not from a buffer of the start.
        if (h.file) std::setvbuf(h.file.get(), nullptr, _IONBF, 0);
        std::string text;
        if (!h.file || !readAll(h.file.get(), text)) {
            ResetHarness();
            std::fprintf(stderr, "ZERKON_SCRIPT: cannot read the script \"%s\"\n", script);
            return false;
        }
        // The whole script is checked now, and where each part's lines lie is noted; the
        // file stays open for them.
        std::string error;
        h.segments[0].from = 0;
        auto note = [&](ScriptCommand&& c, size_t begin, size_t end) {
            if (c.verb != "wait") return;
            h.segments.back().to = long(begin);
            Segment s = waitSegment(c);
            s.from = long(end);
            s.lineBefore = c.line;
            h.segments.push_back(std::move(s));
        };
        if (!eachCommand(text, 0, error, note)) {
            ResetHarness();
            std::fprintf(stderr, "ZERKON_SCRIPT %s: %s\n", script, error.c_str());
            return false;
        }
        h.segments.back().to = long(text.size());
    }
    beginScript();
    return true;
}

bool HarnessFrame() {
    // The frame just drawn: its shots, and whether it is the last one.
    Segment& s = h.segments[h.current];
    while (s.nextShot < s.shots.size() && s.start + s.shots[s.nextShot].frame <= h.frame)
        takeShot(s.texts[s.shots[s.nextShot++].text]);
    bool end = h.quit || (h.frameLimit >= 0 && h.frame + 1 >= h.frameLimit);
    if (end) reportUntakenShots(s, "the run ended");

    ++h.frame;
    for (int b : h.pendingButtons) InjectMouseButton(b, false);
    for (int k : h.pendingKeys) InjectKey(k, false);
    h.pendingButtons.clear();
    h.pendingKeys.clear();
    applyActionsUpTo(h.frame);
    checkWaitTimeout();
    return end;
}

void HarnessMark(const std::string& event) {
    MemoryMark(event);
    if (h.current + 1 >= h.segments.size() || h.segments[h.current + 1].waitFor != event) return;
    // What the last part had left is dropped: it was only there until this came.
    Segment& done = h.segments[h.current];
    reportUntakenShots(done, "\"" + event + "\" came");
    std::vector<Step>().swap(done.actions);
    std::vector<Step>().swap(done.shots);
    std::vector<std::string>().swap(done.texts);
    done.nextAction = done.nextShot = 0;
    ++h.current;
    h.segments[h.current].start = h.frame;
    readSegment(h.segments[h.current]);
}

bool HarnessTimedOut() { return h.timedOut; }

int HarnessFrameNumber() { return h.frame; }
bool HarnessQuitRequested() { return h.quit; }
void ResetHarness() { h = HarnessState{}; }
