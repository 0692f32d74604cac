#pragma once
// Clock, random numbers and message boxes; each replaceable by tests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Milliseconds since start, as a 32-bit count.
int32_t Millisecs();
// Tests and the headless backend drive the clock: a source replaces the real clock
// (nullptr restores it).
void SetClockSource(std::function<int32_t()> source);
// Blocks the program for `ms` milliseconds of real time (a developer's view that lingers).
void Delay(int32_t ms);

// Seeded generator.
void SeedRnd(int32_t seed);
int32_t RndSeed();
int32_t Rand(int32_t lo, int32_t hi);          // inclusive range, either order
double Rnd(double lo = 0.0, double hi = 1.0);   // [lo, hi)

// Blocking message box with an OK button in a window; standard error when headless.
void Notify(const std::string& text, bool serious = false);
// The text of one message for a cause with several instances: the intro, then each instance
// on a line of its own after "- " (the first `shown`, then how many more there are).
std::string listedMessage(const std::string& intro, const std::vector<std::string>& items, size_t shown = 12);
// One line's worth of a list: how many items there are, as a count of the noun ("1 block",
// "3 blocks"), with the first `shown` in brackets and "..." when there are more.
std::string countedItems(const std::vector<std::string>& items, const std::string& noun, size_t shown = 4);
// One cause met in many places (rows, cells, records) is told once: what it is, how many
// places and what the game does, in the words for one place or for {n} places. Causes are
// told apart by their one-place words and kept in the order first met.
class CauseTally {
public:
    void note(const char* one, const char* many);
    // One line a cause met, after what is already in `lines`.
    void into(std::vector<std::string>& lines) const;
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        const char* one;
        const char* many;
        int n;
    };
    std::vector<Entry> entries_;
};
// Replaces what Notify does (tests record; nullptr restores the default).
void SetNotifyHandler(std::function<void(const std::string&)> handler);

// A line to standard output (console notices of the data-file reader and others).
void Print(const std::string& line);

// ZERKON_TIMING=1: a named moment of start-up, with the milliseconds since the process
// began, to standard output (the start-up benchmark reads them). Otherwise nothing.
void TimingMark(const char* what);

// ZERKON_MEMORY=1: the run is cut into named spans (the start-up's loading and intro, each
// place and play state the harness hears of); when a span ends, a line "memory NAME rss R
// peak P heap H free F images N pixels P fonts N B textures N B frames F draws D" (MiB) gives
// the resident memory at its end, the most it reached within it, the allocator's bytes in use
// and free, what the pictures and the frame records hold (ImageMemory) and the most draws a
// frame of it took. The first span is "start-up"; the last is
// reported at exit. ZERKON_MEMORY=2 adds every texture alive, 3 the process's mappings by
// resident size (the driver's libraries, the heap, anonymous memory), 4 the heap, textures and
// mappings at the presented frame of the span with the most resident memory.
// ZERKON_FRAMECOST=1: when a span ends, a line "frames NAME n N cpu C wall W": the frames
// presented in it (the first 30 left out) and the whole process's CPU and wall milliseconds
// a frame over them, then the pixels drawn a frame (millions; all, blended, filtered) and the
// draws a frame. Otherwise nothing.
void MemoryMark(const std::string& span);

// Hands the allocator's free pages back to the system (after a screen has let its resources
// go: what it freed in the middle of the heap would otherwise stay resident), and lets go of
// the software renderer's compiler code, which only runs while a new shading is compiled, and
// of the pages of code and read-only data every library and mapped file holds (those still
// used come back as they are used).
void ReleaseFreeMemory();
// The same mark, given when the next frame has been presented (the title is the first frame
// the intro shows, whatever happens before it).
void TimingMarkAtNextFrame(const char* what);
// The backend tells of each presented frame: the first is announced ("first frame presented")
// and the marks waiting for a frame are given. The renderer's compiler code is let go again
// once compiles have mapped it back and stopped (ReleaseFreeMemory), a second on at most.
void TimingFramePresented();
