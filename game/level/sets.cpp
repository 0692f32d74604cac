/*
 * Loads the tile, cover, hover and treasure picture sets from data files into shared lists, one
 * picture per size class. loadTiles fills the hover frames and covers as well as the tiles, while
 * loadTresures is a separate call. Each loader opens a Gather, and the picture helpers reach it
 * through Gather::current, so the problems of one set end up in a single message when the Gather
 * goes out of scope. A picture that fails leaves a null slot, and the loaders still return 0.
 */
#include "game/level/sets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "game/board/tile.h"
#include "game/level/levelfile.h"
#include "gui/data/qcmfile.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "platform/system.h"

namespace {

// Indexed by size class, largest first: class 0 is 50 pixels, class 4 is 20. The same numbers
// build the hover file names, as in over-size-50.png.
constexpr int kSizePixels[kTileSizeClasses] = {50, 36, 30, 24, 20};

// What went wrong while one set is read, told together when it is done: one message for
// the set, a plain line a cause with how many records or pictures it touched.
class Gather {
public:
    // The new object becomes current and remembers the one before it. Gathers must therefore end
    // in the reverse order of their creation, which scoped locals ensure, and current is one plain
    // static shared by every caller.
    explicit Gather(std::string intro) : intro_(std::move(intro)), outer_(current) { current = this; }
    ~Gather() {
        current = outer_;
        // The order of the message is fixed here: file-level causes, then tallied ones, then lost
        // pictures. With no lines at all nothing is shown.
        std::vector<std::string> lines = first_;
        tally.into(lines);
        if (!lost_.empty()) {
            // The loader's own words first, then what they mean here.
            const bool one = lost_.size() == 1;
            lines.push_back("Couldn't load image file: " + firstLostPath_ + "\n  " + countedItems(lost_, "picture") +
                            (one ? " cannot be loaded, so it is" : " cannot be loaded, so they are") + " not drawn");
        }
        if (!lines.empty()) errorMsg(listedMessage(intro_, lines, kReportedLevelProblems));
    }
    // A copy would report the same problems twice and reset current a second time.
    Gather(const Gather&) = delete;
    Gather& operator=(const Gather&) = delete;

    // The set being read, if any.
    static Gather* current;

    // A cause that stands before the others (the file itself).
    void first(std::string line) { first_.push_back(std::move(line)); }
    // A picture named by the set that did not load (each named once).
    void lost(const std::string& path) {
        // Names are kept in quotes for the message, and the search compares the quoted form. A
        // picture named by two records is counted once.
        const std::string name = "\"" + path + "\"";
        if (std::find(lost_.begin(), lost_.end(), name) != lost_.end()) return;
        if (lost_.empty()) firstLostPath_ = bDir + path;
        lost_.push_back(name);
    }
    CauseTally tally;

private:
    std::string intro_;
    Gather* outer_;
    std::vector<std::string> first_;
    std::vector<std::string> lost_;
    // Full path of the first lost picture only; the others appear by name in the count.
    std::string firstLostPath_;
};
Gather* Gather::current = nullptr;

// A frame count from a data file, made safe to divide by; false when it was not.
bool safeCells(float& cells) {
    // Infinity passes the first test, so it needs its own. 0, -3 and NaN become 1; 2.5 stays as it
    // is.
    if (!(cells >= 1.0f) || std::isinf(cells)) {  // also catches NaN
        cells = 1.0f;
        return false;
    }
    return true;
}

}  // namespace

int tileSizePixels(int size) { return kSizePixels[clampSizeClass(size)]; }

TImage loadSetImage(const std::string& path) {
    // A picture loaded outside a set is told on its own.
    std::optional<Gather> alone;
    // With no set being read, this local Gather becomes current and shows its message when the
    // function returns. Inside a set it stays empty and the problem joins that set's message.
    if (!Gather::current) alone.emplace("The picture " + path + ":");
    Gather& report = *Gather::current;
    if (path.empty()) {
        report.tally.note("1 of its pictures is not named, so it is not drawn",
                          "{n} of its pictures are not named, so they are not drawn");
        return nullptr;
    }
    TImage img = LoadImage(bDir + path);
    if (!img) {
        report.lost(path);
        return nullptr;
    }
    MidHandleImage(img);
    return img;
}

TImage loadSetStrip(const std::string& path, float cells) {
    // Opened before loadSetImage is called, so the inner call finds it as current and both share
    // one message.
    std::optional<Gather> alone;
    if (!Gather::current) alone.emplace("The picture " + path + ":");
    Gather& report = *Gather::current;
    if (!safeCells(cells))
        report.tally.note("1 of its pictures has a frame count below 1, so it is shown whole",
                          "{n} of its pictures have frame counts below 1, so they are shown whole");
    // Loaded uncut first, because the cell size comes from its width. It is also the result
    // whenever no cutting is possible.
    TImage whole = loadSetImage(path);
    if (!whole) return nullptr;
    const int count = qcmTruncInt(cells);
    if (count <= 1) return whole;  // one cell: the image itself
    // The width is divided by the fractional count but the number of cells is truncated: 100
    // pixels with 2.5 gives two cells of 40, leaving the last 20 unused.
    const int cellW = int(float(ImageWidth(whole)) / cells);
    const int cellH = ImageHeight(whole);
    // A picture 20 wide with 24 frames gives int(0.83), a cell width of 0, which cannot be cut.
    if (cellW < 1 || cellH < 1) {
        report.tally.note("1 of its pictures is narrower than its count of frames, so it is shown whole",
                          "{n} of its pictures are narrower than their counts of frames, so they are shown whole");
        return whole;
    }
    TImage strip = LoadAnimImage(bDir + path, cellW, cellH, 0, count);
    if (!strip) {
        report.lost(path);
        return nullptr;
    }
    // The strip is a separate image from the whole one, so its handle has to be centred again.
    MidHandleImage(strip);
    return strip;
}

int loadTilesOver() {
    Gather report("The board's hover frames:");
    for (int s = 0; s < kTileSizeClasses; ++s)
        TTile::overImg[size_t(s)] = loadSetImage("gfx/tiles/over-size-" + str::formatInt(kSizePixels[s]) + ".png");
    return 0;
}

int loadTilesHide() {
    Gather report("The cover set data/tilesHide.dat:");
    auto f = loadQCMFile(bDir + "data/tilesHide.dat");
    std::vector<std::shared_ptr<TTileHideGFX>> list;
    const int count = f->getCount("tilesHide::i", "th");
    // Covers count from 1: a count of 3 reads th1 to th3.
    for (int k = 1; k <= count; ++k) {
        const std::string base = "tilesHide::th" + str::formatInt(k) + "::";
        auto rec = std::make_shared<TTileHideGFX>();
        rec->id = f->getInt(base + "id");
        float frames = f->getFloat(base + "Frames");
        // Corrected once per record here, so the five loadSetStrip calls below get a valid count
        // and do not note the same cause again.
        if (!safeCells(frames))
            report.tally.note("1 of its covers has no frame count of at least 1, so it is shown as a still picture",
                              "{n} of its covers have no frame count of at least 1, so they are shown as still "
                              "pictures");
        for (int s = 0; s < kTileSizeClasses; ++s)
            rec->hideImg[size_t(s)] = loadSetStrip(f->getString(base + "Img" + str::formatInt(s)), frames);
        rec->hideFrames = frames;
        list.push_back(std::move(rec));
    }
    // The finished list replaces the old one in a single step, so loading again does not append
    // duplicates.
    tilesHideList = std::move(list);
    return 0;
}

int loadTiles() {
    auto f = loadQCMFile(bDir + "data/tiles.dat");
    loadTilesOver();
    loadTilesHide();
    Gather report("The tile set data/tiles.dat:");
    // A file that gives nothing is one cause, not one a picture of the empty record below.
    const bool whole = f->groupAt("tiles") != nullptr;
    if (!whole)
        report.first(std::string(files::fileType(bDir + "data/tiles.dat") == files::FILETYPE_NONE
                                     ? "it is missing"
                                     : "it is damaged and cannot be read") +
                     ", so the cells of every board are drawn without pictures");
    std::vector<std::shared_ptr<TTileData>> list;
    // Records count from 0 here: "i" names the last one, so there is always record 0.
    const int last = f->getCount("tiles::i", "tile");
    // The bound is inclusive: a value of 3 reads tile0 to tile3, four records.
    for (int k = 0; k <= last; ++k) {
        const std::string base = "tiles::tile" + str::formatInt(k) + "::";
        auto rec = std::make_shared<TTileData>();
        rec->frames = f->getInt(base + "frames");
        rec->id = f->getInt(base + "id");
        rec->brokeFrames = f->getInt(base + "framesBroken");
        // Must come before the pictures are loaded, since frames decides between whole pictures
        // and strips. A value of 0 or -2 becomes 1 and takes the whole-picture branch.
        if (rec->frames < 1) {
            report.tally.note("1 of its tiles has no frame count of at least 1, so it is shown as a still picture",
                              "{n} of its tiles have no frame count of at least 1, so they are shown as still "
                              "pictures");
            rec->frames = 1;
        }
        for (int s = 0; s < kTileSizeClasses; ++s) {
            const std::string img = base + "img" + str::formatInt(s), imgB = base + "imgB" + str::formatInt(s);
            if (rec->frames == 1) {
                rec->gfx[size_t(s)] = loadSetImage(f->getString(img));
                rec->broke[size_t(s)] = loadSetImage(f->getString(imgB));
            } else {
                rec->gfx[size_t(s)] = loadSetStrip(f->getString(img), float(rec->frames));
            }
        }
        // Animated records cut their broken strips into `frames` cells as well.
        if (rec->frames != 1)
            for (int s = 0; s < kTileSizeClasses; ++s) {
                const std::string imgB = base + "imgB" + str::formatInt(s);
                rec->broke[size_t(s)] = loadSetStrip(f->getString(imgB), float(rec->frames));
            }
        list.push_back(std::move(rec));
    }
    // The empty record of a file that gives nothing needs no words of its own.
    if (!whole) report.tally = CauseTally();
    // The list is installed before report is destroyed on return, so the message appears with the
    // new set already in place.
    tilesList = std::move(list);
    return 0;
}

int loadTresures() {
    Gather report("The treasure set data/tresures.dat:");
    auto f = loadQCMFile(bDir + "data/tresures.dat");
    std::vector<std::shared_ptr<TTresureData>> list;
    const int count = f->getCount("tresures::i", "t");
    for (int k = 1; k <= count; ++k) {
        const std::string base = "tresures::t" + str::formatInt(k) + "::";
        auto rec = std::make_shared<TTresureData>();
        float n = f->getFloat(base + "frames");
        if (!safeCells(n))
            report.tally.note("1 of its treasures has no frame count of at least 1, so it is shown as a still picture",
                              "{n} of its treasures have no frame count of at least 1, so they are shown as still "
                              "pictures");
        rec->id = f->getInt(base + "id");
        // The record keeps the truncated count, while loadSetStrip gets the fractional n and
        // truncates it the same way, so both agree on the number of cells.
        rec->frames = qcmTruncInt(n);
        for (int s = 0; s < kTileSizeClasses; ++s)
            rec->normalImg[size_t(s)] = loadSetImage(f->getString(base + "normal" + str::formatInt(s)));
        for (int s = 0; s < kTileSizeClasses; ++s)
            rec->img[size_t(s)] = loadSetStrip(f->getString(base + "img" + str::formatInt(s)), n);
        list.push_back(std::move(rec));
    }
    tresuresList = std::move(list);
    return 0;
}

// The hover pictures are held by TTile and are cleared separately from the lists; loadTilesOver
// fills them again.
void resetTileSets() {
    resetTileDataLists();
    TTile::overImg = {};
}
