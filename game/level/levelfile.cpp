/*
 * Turns a level file into a TLevel and back, and judges whether a save is intact. Reading takes
 * the board's size first, refuses what cannot be played, then fills the cells group by group,
 * replacing unusable values and gathering the causes into one report. Writing produces the same
 * groups from the level in memory. The damage check is stricter than the reader: it builds no
 * level and names the first fault it meets. Living kinds and flying treasures are reached through
 * a replaceable link object.
 */
#include "game/level/levelfile.h"

#include <algorithm>
#include <cmath>

#include "gui/data/qcmfile.h"
#include "gui/text/split.h"
#include "platform/strings.h"
#include "platform/system.h"

namespace {

TLevelFileLink defaultLink;
// Not owned: whoever installs a link keeps it alive until it is replaced or reset. While this is
// null, defaultLink answers, so levelFileLink() can return a reference.
TLevelFileLink* currentLink = nullptr;

std::string num(int v) { return str::formatInt(v); }
// Rows count from 0, so rowKey("tiles", 2) gives "level::tiles::row2". Reader, writer and damage
// check share this key and must keep agreeing on it.
std::string rowKey(const char* group, int r) {
    return std::string("level::") + group + "::row" + num(r);
}

// Notes a row that is missing or shorter than the grid under its cause.
void checkRow(const TQCMFile& f, const std::string& key, int cols, const char* one, const char* many,
              CauseTally& tally) {
    // A row gives one note however many values it lacks, and surplus values give none. With 10
    // columns, rows of 4, 10 and 7 values give two notes.
    if (f.valueCount(key) < cols) tally.note(one, many);
}

// Characters a data-file value cannot hold: quotes, braces and "=" are structural to the
// reader even inside quotes, and a value ends at the line. Written as they are they would
// make the whole saved file unreadable.
bool storable(char ch) {
    return ch != '"' && ch != '{' && ch != '}' && ch != '=' && ch != '\n' && ch != '\r';
}

std::string storableText(const std::string& s) {
    // Unwanted characters are dropped, not escaped. This goes before the trimming below, since
    // removing a leading quote can bring a continuation byte to the front. Filtering a result
    // again changes nothing, which lets the reader use this function as a test.
    std::string out;
    for (char ch : s)
        if (storable(ch)) out += ch;
    // Nor can it begin with stray UTF-8 continuation bytes: read back, they would join the
    // quote written before them and be lost, so the level would not read back the same.
    size_t lead = 0;
    while (lead < out.size() && (static_cast<unsigned char>(out[lead]) & 0xC0) == 0x80) ++lead;
    return out.substr(lead);
}

// The record an unknown picture id is drawn with: the first picture record (id 1 when
// there is one), so the puzzle keeps its solution.
std::shared_ptr<TTileData> substitutePicture() {
    // Id 0 is passed over because it is the empty cell. With ids 0, 4 and 7 loaded, the result is
    // 4.
    if (auto one = getTileDataById(1)) return one;
    for (const auto& t : tilesList)
        if (t && t->id != 0) return t;
    return nullptr;
}

std::shared_ptr<TTileHideGFX> substituteCover() {
    // Unlike the picture search, this accepts a record with id 0, since it is a cover like the
    // others.
    if (auto one = GetTileDataHideById(1)) return one;
    for (const auto& t : tilesHideList)
        if (t) return t;
    return nullptr;
}

void report(const std::string& name, const TLevelProblems& problems) {
    // A level without problems prints nothing; otherwise one message carries the list, with
    // kReportedLevelProblems passed as its limit.
    if (problems.empty()) return;
    errorMsg(listedMessage("The level file " + name + ":", problems, kReportedLevelProblems));
}

// Whether the grid can be played at all; the reason goes into the problems.
bool refused(const TQCMFile& f, const TLevel& level, TLevelProblems& problems) {
    // The tests run from the file to the shared record sets and stop at the first failure, so one
    // reason is added. The loaders after this depend on it: once it returns false, an empty-cell
    // record, a substitute picture and a substitute cover are known to exist, and they use them
    // without a null test.
    if (!f.groupAt("level")) {
        problems.push_back("it holds no level (the file is missing, unreadable or damaged), so the level cannot be "
                           "played");
        return true;
    }
    // Catches sides of zero or less. Sides that are too large were noted earlier and do not refuse
    // the level.
    if (level.rows <= 0 || level.cols <= 0) {
        problems.push_back("its board has no cells (its size reads " + num(level.rows) + " x " + num(level.cols) +
                           "), so the level cannot be played");
        return true;
    }
    if (!getTileDataById(0)) {
        problems.push_back("the tile set (data/tiles.dat) has no empty cell (id 0), so the level cannot be played");
        return true;
    }
    if (!substitutePicture()) {
        problems.push_back("the tile set (data/tiles.dat) has no picture cell, so the level cannot be played");
        return true;
    }
    if (!substituteCover()) {
        problems.push_back("the cover set (data/tilesHide.dat) is empty, so the level cannot be played");
        return true;
    }
    return false;
}

}  // namespace

// Looked up at each use, so a newly installed link takes effect at the next call.
TLevelFileLink& levelFileLink() { return currentLink ? *currentLink : defaultLink; }
void setLevelFileLink(TLevelFileLink* link) { currentLink = link; }

std::string levelInProgressPath(const std::string& profileFolder) {
    // The folder may come with or without its final slash: "p1" and "p1/" give the same path.
    if (!profileFolder.empty() && profileFolder.back() == '/')
        return profileFolder + kLevelInProgressName;
    return profileFolder + "/" + kLevelInProgressName;
}

// ---- reading ----------------------------------------------------------------------------------

int _loadLevelStandards(const TQCMFile& f, TLevel& level, TLevelProblems& problems) {
    // Value 0 of dims is the row count and value 1 the column count. Both are needed by refused(),
    // so this function runs before the other loaders.
    level.rows = f.getInt("level::data::dims", 0);
    level.cols = f.getInt("level::data::dims", 1);
    // The sides are only reported here and keep the values read when this function returns.
    if (level.rows > TLevel::maxSide || level.cols > TLevel::maxSide)
        problems.push_back("its board, " + num(level.rows) + " x " + num(level.cols) +
                           " cells, is larger than any board; it is cut to " + num(TLevel::maxSide) + " cells a side");
    const int size = f.getInt("level::data::size");
    // The size later picks images from arrays of five, so it is folded into range. Comparing it
    // with the raw value shows whether that changed anything: 7 becomes 4 and is reported.
    level.size = clampSizeClass(size);
    if (level.size != size)
        problems.push_back("its tile size, " + num(size) + ", is not one of the five sizes (0 to 4); size " +
                           num(level.size) + " is used");
    level.czas = f.getInt("level::data::czas");
    level.score = f.getInt("level::data::score");
    level.byloZwierzatko = f.getInt("level::data::byloZwierzatko");
    level.tutorialLevel = f.getInt("level::data::tutorialLevel");
    level.rozbitoZwierzatko = f.getInt("level::data::rozbitoZwierzatko");
    level.livingsCount = f.getInt("level::data::livingsCount");
    for (int i = 0; i < 4; ++i) level.hintUsed[size_t(i)] = f.getInt("level::data::hint" + num(i));
    level.maxMistakes = f.getInt("level::data::mistakes");
    level.musicId = f.getString("level::data::music");
    // Applies the writer's own filter on reading, so the name in memory is the one a later save
    // will write.
    if (storableText(level.musicId) != level.musicId) {
        level.musicId = storableText(level.musicId);
        problems.push_back("the name of its music holds quotes, braces, \"=\" or broken characters; \"" +
                           level.musicId + "\" is used");
    }
    level.addedMistakes = f.getInt("level::data::addedMistakes");
    // Only an exact 0 is replaced, so the loaded level does not carry a limit of zero mistakes.
    if (level.maxMistakes == 0) level.maxMistakes = 1;
    return 0;
}

int _loadLevelBackground(const TQCMFile&, TLevel&) {
    // The background comes from the stage, not from the file.
    return 0;
}

int _loadLevelTiles(const TQCMFile& f, TLevel& level, int randomTresures,
                    TLevelProblems& problems) {
    // Has to come before the loops: this loader and the later ones use what at(r, c) returns
    // without a null test.
    level.createTilesTab();
    const int count = int(tresuresList.size());
    bool noTresures = false;
    CauseTally tally;
    for (int r = 0; r < level.rows; ++r) {
        const std::string key = rowKey("tiles", r);
        checkRow(f, key, level.cols, "its picture is missing or short in 1 row; the cells it lacks are empty",
                 "its picture is missing or short in {n} rows; the cells it lacks are empty", tally);
        for (int c = 0; c < level.cols; ++c) {
            TTile* t = level.at(r, c);
            const int id = f.getInt(key, c);
            auto rec = getTileDataById(id);
            // An unknown id becomes a picture cell, not an empty one. In a row 1 99 0 where 99 is
            // unknown, the cells stay filled, filled, empty, so the row still matches its intended
            // picture.
            if (!rec) {
                rec = id == 0 ? getTileDataById(0) : substitutePicture();
                tally.note("1 cell of its picture names a tile that data/tiles.dat does not hold; it is drawn as an "
                           "ordinary picture cell",
                           "{n} cells of its picture name tiles that data/tiles.dat does not hold; they are drawn as "
                           "ordinary picture cells");
            }
            t->setTileData(rec);
            // Asked once the cell has its record. Treasures are drawn here only when
            // randomTresures is set; otherwise _loadLevelTresures places the stored ones.
            if (t->isPicture() && randomTresures) {
                // With 12 records the call is Rand(1, 12), and the result is used as an id, not an
                // index. The records are therefore expected to be numbered from 1 without gaps; an
                // id that is not found hands setTresure a null.
                if (count > 0)
                    t->setTresure(getTresureById(Rand(1, count)));
                else
                    noTresures = true;
            }
        }
    }
    // Tallies are turned into problems after the loops, so forty unknown cells make one line
    // instead of forty.
    tally.into(problems);
    if (noTresures) problems.push_back("data/tresures.dat holds no treasures; picture cells get none");
    // A board without picture cells is reported but still loaded.
    bool anyPicture = false;
    for (const auto& t : level.tile) anyPicture = anyPicture || t->isPicture();
    if (!anyPicture)
        problems.push_back("its picture has no picture cell, so the level is won before the first move");
    return 0;
}

int _loadLevelTilesHide(const TQCMFile& f, TLevel& level, TLevelProblems& problems) {
    CauseTally tally;
    for (int r = 0; r < level.rows; ++r) {
        const std::string key = rowKey("tilesHide", r);
        checkRow(f, key, level.cols, "its covers are missing or short in 1 row; those cells get the first cover",
                 "its covers are missing or short in {n} rows; those cells get the first cover", tally);
        // Separates cells the row lacks from cells with an unknown id. With 10 columns and 7
        // values, columns 7 to 9 are already covered by the note on the row and are not counted
        // again.
        const int have = f.valueCount(key);
        for (int c = 0; c < level.cols; ++c) {
            const int id = f.getInt(key, c);
            auto rec = GetTileDataHideById(id);
            if (!rec) {
                // Not null, because refused() turned the level away if the cover set had no
                // record.
                rec = substituteCover();
                if (c < have)
                    tally.note("1 cell names a cover that data/tilesHide.dat does not hold; it gets the first cover",
                               "{n} cells name covers that data/tilesHide.dat does not hold; they get the first "
                               "cover");
            }
            level.at(r, c)->setTileHideData(rec);
        }
    }
    tally.into(problems);
    return 0;
}

int _loadLevelTresures(const TQCMFile& f, TLevel& level, TLevelProblems& problems) {
    CauseTally tally;
    for (int r = 0; r < level.rows; ++r) {
        // Unlike the tiles and covers, a short row is not noted here.
        const std::string key = rowKey("tresures", r);
        for (int c = 0; c < level.cols; ++c) {
            const int id = f.getInt(key, c);
            // 0 is what the writer stores for a cell without a treasure, so it is not looked up.
            // The null is still passed on, which sets the cell explicitly.
            auto rec = id == 0 ? nullptr : getTresureById(id);
            if (id != 0 && !rec)
                tally.note("1 cell names a treasure that data/tresures.dat does not hold; it holds none",
                           "{n} cells name treasures that data/tresures.dat does not hold; they hold none");
            level.at(r, c)->setTresure(rec);
        }
    }
    tally.into(problems);
    return 0;
}

int _loadLevelDodatkowe(const TQCMFile& f, TLevel& level) {
    level.Availablelivings.clear();
    // Read for completeness; the kinds offered do not depend on it.
    (void)rozbijTekst(f.getString("level::zyjatka::available"), " ");
    // A tutorial level keeps the list emptied above, so no kinds are offered in it.
    if (level.tutorialLevel) return 0;
    // Ids the link does not know are skipped. If it knows only 1 and 3, the list holds those two
    // in that order.
    for (int id = 1; id <= 5; ++id)
        if (auto kind = levelFileLink().livingDataById(id)) level.Availablelivings.push_back(kind);
    return 0;
}

int _loadLevelStateData(const TQCMFile& f, TLevel& level, TLevelProblems& problems) {
    if (!f.groupAt("level::stateData")) return 0;  // an asset level: all covered
    CauseTally tally;
    for (int r = 0; r < level.rows; ++r) {
        const std::string key = rowKey("stateData", r);
        checkRow(f, key, level.cols, "the state of its cells is missing or short in 1 row; those cells stay covered",
                 "the state of its cells is missing or short in {n} rows; those cells stay covered", tally);
        for (int c = 0; c < level.cols; ++c) {
            // A cell's state is one text of two numbers, such as "0 0". With fewer than two pieces
            // the cell keeps the state it has; pieces after the second are ignored.
            const auto pieces = rozbijTekst(f.getString(key, c), " ");
            if (pieces.size() >= 2)
                level.at(r, c)->setOdkrytyData(str::toInt(pieces[0]), str::toInt(pieces[1]));
        }
    }
    tally.into(problems);
    return 0;
}

int _loadLevelCollectedTresure(const TQCMFile& f, TLevel& level, TLevelProblems& problems) {
    level.flyingTresures.clear();
    int n = f.getInt("level::collectedTresures::i");
    // Never more than the cells of the board could have released.
    const int most = level.rows * level.cols;
    // The count comes from the file and drives the loop below, so it is bounded first. On a 10 x
    // 10 board 250 becomes 100, and -3 becomes 0.
    if (n > most || n < 0) {
        problems.push_back("its count of collected treasures, " + num(n) + ", is not one of 0 to " + num(most) +
                           " (the cells of its board); " + num(std::clamp(n, 0, most)) + " are read");
        n = std::clamp(n, 0, most);
    }
    CauseTally tally;
    for (int k = 1; k <= n; ++k) {
        const std::string key = "level::collectedTresures::t" + num(k);
        const int have = f.valueCount(key);
        // A complete entry has nine values: the id at index 0 and eight position values at 1 to 8.
        // Leaving one entry out does not stop the ones after it.
        if (have < 9) {
            tally.note("1 of its collected treasures is stored incompletely, so it is left out",
                       "{n} of its collected treasures are stored incompletely, so they are left out");
            continue;
        }
        TCollectedTresure saved;
        saved.id = f.getInt(key, 0);
        auto rec = getTresureById(saved.id);
        if (!rec) {
            tally.note("1 of its collected treasures is of a kind that data/tresures.dat does not hold, so it is left "
                       "out",
                       "{n} of its collected treasures are of kinds that data/tresures.dat does not hold, so they are "
                       "left out");
            continue;
        }
        // Gathers the result over the eight values, so a treasure with several bad ones is noted
        // once. A bad value alone is set to 0; the others stay as read.
        bool finite = true;
        for (int i = 0; i < 8; ++i) {
            const float v = f.getFloat(key, i + 1);
            finite = finite && std::isfinite(v);
            saved.pos[size_t(i)] = std::isfinite(v) ? v : 0.0f;
        }
        if (!finite)
            tally.note("1 of its collected treasures lies at a place that is not a number; it is put in the top left "
                       "corner",
                       "{n} of its collected treasures lie at places that are not numbers; they are put in the top "
                       "left corner");
        // The link makes the flying object, as this code knows just its record and saved position.
        // A null answer drops the treasure and the loop goes on.
        auto t = levelFileLink().makeCollectedTresure(rec, saved);
        if (!t) {
            tally.note("1 of its collected treasures could not be placed, so it is left out",
                       "{n} of its collected treasures could not be placed, so they are left out");
            continue;
        }
        level.flyingTresures.push_back(std::move(t));
    }
    tally.into(problems);
    return 0;
}

namespace {
// Shared by both ways of loading. randomTresures decides where treasures come from: non-zero draws
// them while the tiles are set, 0 reads the stored ones. The caller's list, if given, is
// overwritten whether or not a level results.
std::shared_ptr<TLevel> buildLevel(const TQCMFile* f, const std::string& name, int randomTresures,
                                   std::vector<std::string>* out) {
    TLevelProblems problems;
    auto level = std::make_shared<TLevel>();
    _loadLevelStandards(*f, *level, problems);
    // Placed before anything is done per cell, so a refused level has no board built. The reasons
    // still reach the printed report and the caller.
    if (refused(*f, *level, problems)) {
        report(name, problems);
        if (out) *out = std::move(problems);
        return nullptr;
    }
    _loadLevelBackground(*f, *level);
    _loadLevelTiles(*f, *level, randomTresures, problems);
    _loadLevelTilesHide(*f, *level, problems);
    if (!randomTresures) _loadLevelTresures(*f, *level, problems);
    _loadLevelDodatkowe(*f, *level);
    // Cell states are applied after tiles, covers and treasures are in place.
    _loadLevelStateData(*f, *level, problems);
    _loadLevelCollectedTresure(*f, *level, problems);
    // Runs after the pictures are set, substitutes included, so the numbers are made from the
    // final board.
    level->createNumbers();
    if (level->tutorialLevel) level->turnOffAll();
    // The report has to precede the move below, which takes the contents of problems.
    report(name, problems);
    if (out) *out = std::move(problems);
    return level;
}
}  // namespace

std::shared_ptr<TLevel> loadLevelFromText(const std::string& text, const std::string& name,
                                          int randomTresures, std::vector<std::string>* problems) {
    auto f = parseQCMText(text);
    // The name serves the report alone; nothing is opened under it. The local pointer keeps the
    // parsed data alive while the level is built.
    return buildLevel(f.get(), name, randomTresures, problems);
}

std::shared_ptr<TLevel> loadLevel(const std::string& path, int randomTresures,
                                  std::vector<std::string>* problems) {
    // The data file reader prints the missing-file notice; the empty file is then refused
    // with its own report.
    auto f = loadQCMFile(path);
    return buildLevel(f.get(), path, randomTresures, problems);
}

// ---- a saved level, checked against its writer ----------------------------------------------

std::string levelSaveDamage(const TQCMFile& f) {
    // An empty result means no damage was found; otherwise the first reason is returned. Where the
    // loaders substitute, this rejects. Ids are not looked up in the record lists, so a save
    // naming an unknown tile can pass here and be mended on loading.
    if (!f.groupAt("level") || !f.groupAt("level::data")) return "it is cut short or is not a saved level at all";
    // The last two arguments are the accepted range, 1 to maxSide. The results may be empty and
    // are dereferenced only after both have been tested below.
    const auto rows = f.getWhole("level::data::dims", 0, 1, TLevel::maxSide);
    const auto cols = f.getWhole("level::data::dims", 1, 1, TLevel::maxSide);
    // Asked before the range test, so a size that is absent gets its own message instead of being
    // quoted as a wrong one.
    if (f.valueCount("level::data::dims") < 2) return "its size is not saved in it";
    if (!rows || !cols)
        return "its size, " + str::trim(f.getString("level::data::dims", 0)) + " x " +
               str::trim(f.getString("level::data::dims", 1)) + " cells, is not the size of any board, which is at most " +
               num(TLevel::maxSide) + " cells a side";
    if (!f.getWhole("level::data::size", 0, 0, kTileSizeClasses - 1)) return "its tile size is not one of the five";
    const std::string size = num(*rows) + " x " + num(*cols) + " cells";
    // The four grids must fit the stated size. A header of 10 x 10 over rows saved for 15 x 15 is
    // caught here, though the size alone looks valid.
    for (const char* group : {"tiles", "tilesHide", "tresures", "stateData"})
        if (!f.holdsGrid(std::string("level::") + group, *rows, *cols))
            return "its size, " + size + ", is not the size of the board saved in it";
    // Exactly two pieces are required, while the loader also accepts more.
    for (int r = 0; r < *rows; ++r)
        for (int c = 0; c < *cols; ++c)
            if (rozbijTekst(f.getString(rowKey("stateData", r), c), " ").size() != 2)
                return "the state of a cell of its board is not saved as the game saves it";
    const auto collected = f.getWhole("level::collectedTresures::i", 0, 0, *rows * *cols);
    // The count itself is an item of the group: three treasures are stored as i, t1, t2 and t3,
    // which makes 3 + 1 items. An unreadable count stops the expression before it is dereferenced.
    bool whole = collected && f.itemsIn("level::collectedTresures") == *collected + 1;
    // Testing whole first ends the loop at the first bad entry and guards the dereference of an
    // empty count.
    for (int k = 1; whole && k <= *collected; ++k)
        whole = f.valueCount("level::collectedTresures::t" + num(k)) == 9;
    if (!whole) return "its count of collected treasures does not match the treasures saved in it";
    return "";
}

std::string levelSaveDamage(const std::string& path) { return levelSaveDamage(*loadQCMFile(path)); }

// ---- writing ----------------------------------------------------------------------------------

int _saveLeveLStandards(TQCMFile& f, const TLevel& level) {
    // Whole numbers are written through setFloat; a float holds them exactly up to 16777216. The
    // keys mirror those in _loadLevelStandards, so a field added here must be added there to
    // survive a save.
    f.setFloat("level::data::dims", float(level.rows), 0);
    f.setFloat("level::data::dims", float(level.cols), 1);
    f.setFloat("level::data::size", float(level.size));
    f.setFloat("level::data::czas", float(level.czas));
    f.setFloat("level::data::score", float(level.score));
    f.setFloat("level::data::tutorialLevel", float(level.tutorialLevel));
    f.setFloat("level::data::byloZwierzatko", float(level.byloZwierzatko));
    f.setFloat("level::data::rozbitoZwierzatko", float(level.rozbitoZwierzatko));
    f.setFloat("level::data::addedMistakes", float(level.addedMistakes));
    f.setFloat("level::data::mistakes", float(level.maxMistakes));
    f.setFloat("level::data::livingsCount", float(level.livingsCount));
    for (int i = 0; i < 4; ++i)
        f.setFloat("level::data::hint" + num(i), float(level.hintUsed[size_t(i)]));
    // Filtered so that a quote or brace in the name cannot break the structure of the saved file.
    f.setString("level::data::music", storableText(level.musicId));
    return 0;
}

int _saveLeveLBackground(TQCMFile& f, const TLevel& level) {
    // Stored with the level, but _loadLevelBackground takes nothing from the file, so changing
    // these values in a save does not alter the loaded level.
    f.setString("level::background::gfx", storableText(level.backGroundUrl));
    f.setFloat("level::background::banki", float(level.banki));
    return 0;
}

namespace {
// Writes one value per cell, with the column as the index within the row's key. A missing cell is
// written as 0, which keeps each row at full length for the grid check on loading. value turns a
// cell into the number to store.
template <class Value>
void saveRows(TQCMFile& f, const TLevel& level, const char* group, Value value) {
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const TTile* t = level.at(r, c);
            f.setFloat(rowKey(group, r), float(t ? value(*t) : 0), c);
        }
}
}  // namespace

int _saveLeveLTiles(TQCMFile& f, const TLevel& level) {
    // A cell without a record is saved as id 0, the empty cell.
    saveRows(f, level, "tiles", [](const TTile& t) { return t.td ? t.td->id : 0; });
    return 0;
}

int _saveLevelStateData(TQCMFile& f, const TLevel& level, int resetState) {
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const TTile* t = level.at(r, c);
            // A non-zero resetState writes "0 0" for the whole board, so the level reads back
            // covered. The same text stands in for a missing cell, since the damage check wants
            // two numbers in each.
            f.setString(rowKey("stateData", r), resetState || !t ? "0 0" : t->getSaveStateData(), c);
        }
    return 0;
}

int _saveLeveLTilesHide(TQCMFile& f, const TLevel& level) {
    saveRows(f, level, "tilesHide", [](const TTile& t) { return t.tdHide ? t.tdHide->id : 0; });
    return 0;
}

int _saveLeveLTresures(TQCMFile& f, const TLevel& level) {
    // 0 means no treasure, as _loadLevelTresures reads it.
    saveRows(f, level, "tresures", [](const TTile& t) { return t.tresure ? t.tresure->id : 0; });
    return 0;
}

int _saveLevelCollectedTresures(TQCMFile& f, const TLevel& level) {
    // Collected first and written afterwards, so the stored count equals the entries that follow.
    // If the link can describe three of five flying treasures, i is 3 and the keys are t1 to t3
    // without a gap; a count of 5 would fail the damage check.
    std::vector<TCollectedTresure> saved;
    for (const auto& t : level.flyingTresures) {
        TCollectedTresure one;
        if (t && levelFileLink().describeCollectedTresure(*t, one)) saved.push_back(one);
    }
    f.setFloat("level::collectedTresures::i", float(saved.size()));
    for (size_t k = 0; k < saved.size(); ++k) {
        // Keys count from 1 here, unlike the rows of the board.
        const std::string key = "level::collectedTresures::t" + num(int(k + 1));
        f.setFloat(key, float(saved[k].id), 0);
        // Shifted by one because the id occupies index 0, which makes the nine values the reader
        // asks for.
        for (int i = 0; i < 8; ++i) f.setFloat(key, saved[k].pos[size_t(i)], i + 1);
    }
    return 0;
}

namespace {
// Builds the complete file in memory for both text and disk output. resetState affects only the
// cell states: score, hints and collected treasures are written as they stand.
std::shared_ptr<TQCMFile> buildFile(const TLevel& level, int resetState) {
    auto f = createQCMFile();
    f->setFloat("level::type", 1);
    _saveLeveLStandards(*f, level);
    _saveLeveLBackground(*f, level);
    _saveLeveLTiles(*f, level);
    _saveLevelStateData(*f, level, resetState);
    _saveLeveLTilesHide(*f, level);
    _saveLeveLTresures(*f, level);
    _saveLevelCollectedTresures(*f, level);
    return f;
}
}  // namespace

std::string levelToText(const TLevel& level, int resetState) {
    // Gives the text that saveLevel would store for the same arguments; loadLevelFromText reads it
    // back.
    return buildFile(level, resetState)->toText();
}

// A failure of whatever kind is returned as -1, so callers need only compare with 0, as
// TNonogramInProgress::saveTo does.
int saveLevel(const TLevel& level, const std::string& path, int resetState) {
    // The data file's atomic save reports a failure itself and leaves any old file alone.
    return buildFile(level, resetState)->save(path) == 0 ? 0 : -1;
}
