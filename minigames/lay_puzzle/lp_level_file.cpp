/*
 * Turns a keyed level file into a TLayLevel, writes one back, and checks whether a saved one is
 * whole. The loader takes the found object first, then the board's settings, the loose blocks and
 * last the grid of cells, gathering what it had to mend in one list that is reported at the end.
 * Blocks and cells both name shapes by id, so the shape list has to be filled before a level is
 * read. The saver and the damage check use the same keys as the loader, so a renamed key has to
 * change in all three.
 */
#include "minigames/lay_puzzle/lp_level_file.h"

#include <algorithm>
#include <cmath>

#include "gui/data/qcmfile.h"
#include "gui/globals.h"
#include "minigames/puzzle_express/pe_read.h"
#include "platform/system.h"

namespace {

using Problems = std::vector<std::string>;

}  // namespace

// With an empty layBlocksList each block is dropped and each covered cell is emptied, since both
// are resolved through getLayBlockById. The level still comes back, with its sizes and settings.
std::shared_ptr<TLayLevel> loadLayPuzzleLevel(const std::string& path, Problems* problemsOut) {
    Problems problems;
    TQCMFile f;
    f.Load(path);
    auto level = std::make_shared<TLayLevel>();

    auto o = std::make_shared<TPEObj>();
    o->url = f.getString("lplLevel::object::img");
    o->x = pePosition(f.getFloat("lplLevel::object::position", 0));
    o->y = pePosition(f.getFloat("lplLevel::object::position", 1));
    o->rot = pePosition(f.getFloat("lplLevel::object::rotation"));
    const float scale = f.getFloat("lplLevel::object::scale");
    // The finite test comes first because clamp would pass a NaN through. A scale of 40 becomes
    // 16, an infinite one 0.
    o->scale = std::isfinite(scale) ? std::clamp(scale, -16.0f, 16.0f) : 0.0f;
    o->opisN = peWhole(f.getFloat("lplLevel::object::opis"));
    o->nameN = peWhole(f.getFloat("lplLevel::object::name"));
    o->img = pePicture(o->url, "the picture of its found object", problems);
    level->PEObj = o;

    level->time = std::max(0, peWhole(f.getFloat("lplLevel::time")));
    level->rows =
        peCount(f.getFloat("lpllevel::dims", 0), kLayMaxBoardSide, "the number of rows of its board", problems);
    level->cols =
        peCount(f.getFloat("lpllevel::dims", 1), kLayMaxBoardSide, "the number of columns of its board", problems);
    level->stx = pePosition(f.getFloat("lplLevel::startPos", 0));
    level->sty = pePosition(f.getFloat("lplLevel::startPos", 1));
    level->counter = std::max(0, peWhole(f.getFloat("lpllevel::counter")));
    // A negative counter was raised to 0 just above, so it ends up as 1 too.
    if (level->counter == 0) level->counter = 1;
    // The ceiling is one hour in milliseconds. The floor is tested afterwards, so a negative pace
    // also ends at the default: 400 becomes 6000, while exactly 1000 is kept.
    level->nextBlock = std::min(peWhole(f.getFloat("lplLevel::nextBlock")), 3600000);
    if (level->nextBlock < kLayMinNextBlock) {
        // A missing or tiny pace would bury the shelf in a few seconds.
        problems.push_back("its time between two blocks, " + std::to_string(level->nextBlock) +
                           " ms, is shorter than " + std::to_string(kLayMinNextBlock) + " ms; " +
                           std::to_string(kLayDefaultNextBlock) + " ms is used");
        level->nextBlock = kLayDefaultNextBlock;
    }

    const int count = peCount(f.getFloat("lplLevel::blocks::i"), kLayMaxBlocks, "its count of blocks", problems);
    int dropped = 0;
    std::vector<std::string> unknown;  // the shapes its blocks and cells name, each once
    auto noteUnknown = [&unknown](int shape) {
        if (std::find(unknown.begin(), unknown.end(), std::to_string(shape)) == unknown.end())
            unknown.push_back(std::to_string(shape));
    };
    // Block keys are numbered from 1, as the saver writes them, while the grid's rows and columns
    // are numbered from 0.
    for (int k = 1; k <= count; ++k) {
        const std::string key = "lplLevel::blocks::block" + std::to_string(k);
        const int shape = peWhole(f.getFloat(key + "::bdId"));
        auto bd = getLayBlockById(shape);
        // A dropped block leaves no gap in level->blocks. If block3 of five is unknown, block4
        // becomes the third entry and is saved as block3 next time.
        if (!bd) {
            ++dropped;
            noteUnknown(shape);
            continue;
        }
        auto b = std::make_shared<TLayBlock>();
        b->bd = bd;
        b->x = pePosition(f.getFloat(key + "::dim", 0));
        b->y = pePosition(f.getFloat(key + "::dim", 1));
        b->dir = pePosition(f.getFloat(key + "::dir"));
        b->state = f.getString(key + "::state");
        b->id = peWhole(f.getFloat(key + "::id"));
        // The file holds a single angle, so both angles start from it. A block saved in the middle
        // of a turn comes back at the angle it had reached.
        b->dDir = b->dir;
        level->blocks.push_back(b);
    }

    if (dropped > 0) problems.push_back(peDroppedBlocks(dropped, unknown, "data/layPuzzle-blocks.dat"));

    level->tile.resize(size_t(level->rows));
    int emptied = 0;
    // The list is shared with the blocks' loop through noteUnknown; without clearing it, the
    // message about cells would also name shapes that just the loose blocks used.
    unknown.clear();
    for (int r = 0; r < level->rows; ++r)
        for (int c = 0; c < level->cols; ++c) {
            auto t = std::make_shared<TLayTile>();
            t->stan = peWhole(f.getFloat("lplLevel::field::row" + std::to_string(r), c));
            t->r = r;
            t->c = c;
            const int id = peWhole(f.getFloat("lplLevel::tilesField::row" + std::to_string(r), c));
            // Zero marks an empty cell and is not looked up. An unknown id leaves the pointer null
            // as well, but the cell is still added, so the row keeps its full length and columns
            // stay aligned.
            if (id != 0) {
                t->wskaznik = getLayBlockById(id);
                if (!t->wskaznik) {
                    ++emptied;
                    noteUnknown(id);
                }
            }
            level->tile[size_t(r)].push_back(t);
        }
    if (emptied > 0)
        problems.push_back(std::to_string(emptied) + " of its board's cells " + (emptied == 1 ? "holds" : "hold") +
                           " a piece of " + countedItems(unknown, "shape") +
                           " that data/layPuzzle-blocks.dat does not hold, so " + (emptied == 1 ? "it is" : "they are") +
                           " left empty");
    // Comes after the blocks and the grid are filled in, so it works on the finished level.
    level->resetPositions();

    peReport("Inlay level " + path, problems);
    // The caller's list is replaced, not added to, so a clean file empties it.
    if (problemsOut) *problemsOut = problems;
    return level;
}

std::string layPuzzleSaveDamage(const std::string& path) {
    TQCMFile f;
    f.Load(path);
    // The test for one block: one shape id, two coordinates, one angle and one block id. The state
    // is not counted, so its absence alone does not mark the block as damaged.
    return peSavedBoardDamage(f, "lplLevel", kLayMaxBoardSide, {"field", "tilesField"}, kLayMaxBlocks, [&f](int k) {
        const std::string key = "lplLevel::blocks::block" + std::to_string(k) + "::";
        return f.valueCount(key + "bdId") == 1 && f.valueCount(key + "dim") == 2 && f.valueCount(key + "dir") == 1 &&
               f.valueCount(key + "id") == 1;
    });
}

int saveLayPuzzleLevel(const TLayLevel& level, const std::string& path) {
    // Starts from an empty file object without loading the old file, so a value that is not set
    // below is lost from the save.
    TQCMFile f;
    f.setFloat("lplLevel::time", float(level.time));
    f.setFloat("lplLevel::dims", float(level.rows), 0);
    f.setFloat("lplLevel::dims", float(level.cols), 1);
    f.setFloat("lplLevel::startPos", level.stx, 0);
    f.setFloat("lplLevel::startPos", level.sty, 1);
    f.setFloat("lplLevel::nextBlock", float(level.nextBlock));
    f.setFloat("lpllevel::counter", float(level.counter));
    peWriteObject(f, "lplLevel", level.PEObj.get());
    peWriteGrid(f, level.rows, level.cols, "lplLevel::field::row", "lplLevel::tilesField::row",
                [&level](int r, int c) {
                    const TLayTile* t = level.at(r, c);
                    // A cell stores the id of the shape covering it, not of a block, which lets
                    // the loader restore cells without the block list. A missing or uncovered cell
                    // gives 0.
                    return std::pair(t ? float(t->stan) : 0.0f, t && t->wskaznik ? float(t->wskaznik->id) : 0.0f);
                });
    f.setFloat("lplLevel::blocks::i", float(level.blocks.size()));
    int k = 1;
    for (auto& b : level.blocks) {
        // The number rises after use, so the keys run from block1 up to the count written above.
        const std::string key = "lplLevel::blocks::block" + std::to_string(k++);
        f.setFloat(key + "::bdId", float(b->bd ? b->bd->id : 0));
        f.setFloat(key + "::dim", b->x, 0);
        f.setFloat(key + "::dim", b->y, 1);
        f.setFloat(key + "::dir", b->dir);
        f.setString(key + "::state", b->state);
        f.setFloat(key + "::id", float(b->id));
    }
    return f.save(path);
}
