/*
 * Reads and writes block puzzle levels, and holds the writers for the found object and the cell
 * grid that the inlay game's saver shares. The loader builds the blocks before the cells, because
 * a cell names its covering block by id and is linked to the object already made. Out-of-range
 * sizes and unknown shapes end up in one report instead of stopping the load. A save goes through
 * the same keys, and the damage check counts the values under them.
 */
#include "minigames/puzzle_express/pe_level_file.h"

#include <algorithm>
#include <cmath>

#include "gui/data/qcmfile.h"
#include "gui/data/txtfile.h"
#include "gui/globals.h"
#include "minigames/puzzle_express/pe_read.h"
#include "minigames/puzzle_express/pe_shapes.h"
#include "platform/system.h"

namespace {

using Problems = std::vector<std::string>;

}  // namespace

std::shared_ptr<TPELevel> loadPuzzleExpressLevel(const std::string& path, Problems* problemsOut) {
    Problems problems;
    TQCMFile f;
    f.Load(path);
    auto level = std::make_shared<TPELevel>();
    const auto texts = loadTxtFile(bDir + "txt/#LANG#/puzzleTexts.txt");

    level->rows = peCount(f.getFloat("PELevel::dims", 0), kPEMaxBoardSide, "the number of rows of its board", problems);
    level->cols =
        peCount(f.getFloat("PELevel::dims", 1), kPEMaxBoardSide, "the number of columns of its board", problems);
    level->time = std::max(0, peWhole(f.getFloat("PELevel::time")));

    auto& o = *level->PEObj;
    o.url = f.getString("PELevel::object::img");
    o.x = pePosition(f.getFloat("PELevel::object::position", 0));
    o.y = pePosition(f.getFloat("PELevel::object::position", 1));
    o.rot = pePosition(f.getFloat("PELevel::object::rotation"));
    // A scale that is not finite becomes 0; any other value is kept as it is.
    o.scale = std::isfinite(f.getFloat("PELevel::object::scale")) ? f.getFloat("PELevel::object::scale") : 0;
    o.opisN = peWhole(f.getFloat("PELevel::object::opis"));
    o.nameN = peWhole(f.getFloat("PELevel::object::name"));
    // The level stores just the line number; the text comes from the current language's file on
    // each load.
    o.opis = readTxtData(texts, o.opisN);
    o.img = pePicture(o.url, "the picture of its found object", problems);
    // Puts the handle in the middle, so the object's position means its centre. The halves are
    // whole numbers: a width of 65 gives 32.
    if (o.img) SetImageHandle(o.img, float(ImageWidth(o.img) / 2), float(ImageHeight(o.img) / 2));

    // This group is spelled with a small l while the saver writes a capital one; keys match
    // without regard to case, so both reach the same values.
    const int count = peCount(f.getFloat("PElevel::blocks::i"), kPEMaxBlocks, "its count of blocks", problems);
    int dropped = 0;
    std::vector<std::string> unknown;  // the shapes they name, each once
    for (int k = 1; k <= count; ++k) {
        const std::string key = "PElevel::blocks::bl" + std::to_string(k);
        // One key holds five values in a fixed order: shape, x, y, angle, block id. Thus 3, 120,
        // 80, 90, 7 is block 7 of shape 3 at (120, 80), turned by 90 degrees.
        const int shape = peWhole(f.getFloat(key, 0));
        auto bd = getBlockData(shape);
        // A dropped block never enters the list, so cells that name its id find no match and come
        // back uncovered.
        if (!bd) {
            ++dropped;
            if (std::find(unknown.begin(), unknown.end(), std::to_string(shape)) == unknown.end())
                unknown.push_back(std::to_string(shape));
            continue;
        }
        auto b = std::make_shared<TBlock>();
        b->bd = bd;
        b->x = pePosition(f.getFloat(key, 1));
        b->y = pePosition(f.getFloat(key, 2));
        b->dir = b->dDir = pePosition(f.getFloat(key, 3));
        b->id = peWhole(f.getFloat(key, 4));
        // Forwards to the shape, so bd has to be set first.
        b->obliczKat();
        level->blocks.push_back(b);
    }

    // A shapes file that gave nothing was told once at loading; each level need not say it again.
    if (dropped > 0 && !peShapesLost())
        problems.push_back(peDroppedBlocks(dropped, unknown, "data/puzzleExpress-blocks.dat"));

    level->tile.resize(size_t(level->rows));
    for (int r = 0; r < level->rows; ++r) {
        auto& row = level->tile[size_t(r)];
        for (int c = 0; c < level->cols; ++c) {
            auto t = std::make_shared<TPETile>();
            t->r = r;
            t->c = c;
            t->spot = peWhole(f.getFloat("PELevel::field::row" + std::to_string(r), c));
            const int id = peWhole(f.getFloat("PELevel::tile::row" + std::to_string(r), c));
            // The saver writes 0 for an uncovered cell, so a block's id must not be 0, or that
            // block would claim all the empty cells. Ids should also be unique: with two equal
            // ones the later block gets the cell, yet both are marked as placed.
            for (auto& b : level->blocks)
                if (b->id == id) {
                    t->wskaznik = b;
                    b->onPlace = 1;
                }
            row.push_back(t);
        }
    }

    peReport("Block puzzle level " + path, problems);
    if (problemsOut) *problemsOut = problems;
    return level;
}

std::string puzzleExpressSaveDamage(const std::string& path) {
    TQCMFile f;
    f.Load(path);
    // A block's entry is whole when its key holds exactly the five values the saver writes.
    return peSavedBoardDamage(f, "PELevel", kPEMaxBoardSide, {"field", "tile"}, kPEMaxBlocks,
                              [&f](int k) { return f.valueCount("PELevel::blocks::bl" + std::to_string(k)) == 5; });
}

int savePuzzleExpressLeveL(const TPELevel& level, const std::string& path) {
    TQCMFile f;
    f.setFloat("PELevel::dims", float(level.rows), 0);
    f.setFloat("PELevel::dims", float(level.cols), 1);
    f.setFloat("PELevel::time", float(level.time));
    peWriteObject(f, "PELevel", level.PEObj.get());
    peWriteGrid(f, level.rows, level.cols, "PELevel::field::row", "PELevel::tile::row", [&level](int r, int c) {
        const TPETile* t = level.at(r, c);
        // Stores the id of the covering block, not of its shape, which is why the loader needs the
        // block list first.
        return std::pair(t ? float(t->spot) : 0.0f, t && t->wskaznik ? float(t->wskaznik->id) : 0.0f);
    });
    f.setFloat("PELevel::blocks::i", float(level.blocks.size()));
    int k = 1;
    // The list is also the drawing order, so writing it in sequence keeps which block lies on top.
    for (auto& b : level.blocks) {
        const std::string key = "PELevel::blocks::bl" + std::to_string(k++);
        f.setFloat(key, float(b->bd ? b->bd->id : 0), 0);
        f.setFloat(key, b->x, 1);
        f.setFloat(key, b->y, 2);
        f.setFloat(key, b->dir, 3);
        f.setFloat(key, float(b->id), 4);
    }
    return f.save(path);
}

void peWriteObject(TQCMFile& f, const std::string& group, const TPEObj* object) {
    const TPEObj empty;
    // Without an object the defaults are written, empty text and zeros, so the same keys are set
    // either way. The name and description go in as line numbers, not as text.
    const TPEObj& o = object ? *object : empty;
    const std::string key = group + "::object::";
    f.setString(key + "img", o.url);
    f.setFloat(key + "scale", o.scale);
    f.setFloat(key + "opis", float(o.opisN));
    f.setFloat(key + "name", float(o.nameN));
    f.setFloat(key + "position", o.x, 0);
    f.setFloat(key + "position", o.y, 1);
    f.setFloat(key + "rotation", o.rot);
}

void peWriteGrid(TQCMFile& f, int rows, int cols, const std::string& fieldKey, const std::string& tileKey,
                 const std::function<std::pair<float, float>(int r, int c)>& cell) {
    // The callback runs once per cell and its two values go to separate rows under the same
    // column: for r 2 and c 3, index 3 of the keys ending in 2. A board with no rows or columns
    // writes nothing.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const auto [field, covering] = cell(r, c);
            f.setFloat(fieldKey + std::to_string(r), field, c);
            f.setFloat(tileKey + std::to_string(r), covering, c);
        }
}
