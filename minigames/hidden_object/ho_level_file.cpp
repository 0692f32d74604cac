/*
 * Turns a keyed data file into a playable scene and writes a scene back under the same keys. Both
 * loaders go through readLevel, which fills the level while collecting two kinds of findings:
 * problems, joined into one report, and objects left out because their pictures do not load, told
 * to the player separately. loadHOLevel hands back a level whatever it finds, while
 * loadSavedHOLevel checks the file before reading and the level after it, and returns null if
 * either check fails. Within readLevel the objects must come before the group, because the group
 * looks its ids up among them.
 */
#include "minigames/hidden_object/ho_level_file.h"

#include <algorithm>
#include <cmath>

#include "gui/data/qcmfile.h"
#include "gui/data/txtfile.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "minigames/hidden_object/ho_playable.h"
#include "minigames/puzzle_express/pe_read.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {

// Positions outside this square are surely a broken file; they are pulled onto its edge.
constexpr float kMinPos = -2048, kMaxPos = 4096;
// A leaf area or bubble interval shorter than this would spawn every frame.
constexpr float kMinInterval = 100;

using Problems = std::vector<std::string>;

// NaN and both infinities become 0, not an edge of the plane, because clamp alone would let NaN
// through. Finite values keep their fraction: 12.5 stays 12.5 and 5000 becomes 4096.
float bounded(float v) { return std::isfinite(v) ? std::clamp(v, kMinPos, kMaxPos) : 0.0f; }
int wholePos(float v) { return int(std::clamp(v, kMinPos, kMaxPos)); }

// Pictures of one kind of record that name a file that does not load: told in one line,
// with how many pictures and the first few names, and what the game does without them (a
// line of its own for names that would lead out of the asset tree, which are not tried).
class LostPictures {
public:
    LostPictures(const char* of, const char* outcome) : of_(of), outcome_(outcome) {}
    void note(const std::string& url) {
        // The url picks the list, so one kind of record can give two lines, one for names that
        // were tried and one for names that were not. A name already in its list is not added
        // again, so the count is of different pictures, not of records.
        auto& names = files::insideTree(url) ? lost_ : outside_;
        const std::string name = "\"" + url + "\"";
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    void into(Problems& problems) const {
        if (!lost_.empty())
            problems.push_back(countedItems(lost_, "picture") + " of " + of_ + " cannot be loaded, so " + outcome_);
        if (!outside_.empty())
            problems.push_back(countedItems(outside_, "picture") + " of " + of_ +
                               (outside_.size() == 1 ? " lies outside the game's folders and is not loaded, so "
                                                     : " lie outside the game's folders and are not loaded, so ") +
                               outcome_);
    }

private:
    const char* of_;
    const char* outcome_;
    std::vector<std::string> lost_, outside_;
};

// Notes why a record has no picture: one it does not name under its cause in `unnamed`,
// one that does not load in `lost`.
void noteMissing(const TImage& img, const std::string& url, CauseTally& unnamed, const char* one, const char* many,
                 LostPictures& lost) {
    // A loaded picture ends the matter. Otherwise the record lands in exactly one place, the
    // shared tally for an empty url or the list of lost names, so one missing picture is not told
    // under two causes.
    if (img) return;
    if (url.empty())
        unnamed.note(one, many);
    else
        lost.note(url);
}

void centre(const TImage& img) {
    if (img) SetImageHandle(img, float(ImageWidth(img) / 2), float(ImageHeight(img) / 2));
}

void report(const std::string& url, const Problems& problems) {
    if (!problems.empty()) errorMsg(listedMessage("The hidden-object scene " + url + ":", problems));
}

// Objects whose pictures do not load: they cannot be shown or asked for, so the scene plays
// without them.
struct LeftOut {
    std::vector<int> ids;
    std::vector<std::string> pictures;  // each named once
};

// Tells the player, in one message, which pictures kept objects out of the scene.
void tellLeftOut(const std::string& url, const LeftOut& out) {
    const size_t n = out.pictures.size();
    // Both lists must have entries, as the sentence needs a number of objects and at least one
    // picture to blame.
    if (out.ids.empty() || n == 0) return;
    constexpr size_t kNamed = 3;
    std::string names;
    for (size_t i = 0; i < n && i < kNamed; ++i) {
        // " and " goes before the last name only when every name is shown. Two pictures read "a"
        // and "b", three read "a", "b" and "c"; with five the third name also gets a comma, and
        // the text ends in "c" and 2 more.
        if (i > 0) names += i + 1 == std::min(n, kNamed) && n <= kNamed ? " and " : ", ";
        names += "\"" + out.pictures[i] + "\"";
    }
    if (n > kNamed) names += " and " + std::to_string(n - kNamed) + " more";
    const size_t objects = out.ids.size();
    Notify("The scene \"" + url + "\" is played without " +
           (objects == 1 ? std::string("one of its objects") : std::to_string(objects) + " of its objects") +
           ", because " + (n == 1 ? "the picture " : "the pictures ") + names + (n == 1 ? " is" : " are") +
           " missing or damaged. Reinstalling the game restores " + (n == 1 ? "it." : "them."));
}

// A point from two values; an x of exactly 0 means "anywhere" (y is drawn first).
std::shared_ptr<TDim> placeOrRandom(const std::shared_ptr<TDim>& d) {
    // Only x decides, so a file's (0, 300) loses its 300 as well and gets both values at random.
    // The callers cut fractions off first, so an x of 0.6 arrives as 0 and also means anywhere.
    if (d->x != 0) return d;
    const int y = Rand(50, 700);
    const int x = Rand(50, 950);
    return createSimpleDim(x, y);
}

}  // namespace

TImage loadHOImage(const std::string& url) {
    // A saved level is the player's file: its names stay inside the asset tree.
    if (url.empty() || !files::insideTree(url)) return nullptr;
    return LoadImage(bDir + url);
}

std::string hoSepiaUrl(const std::string& iconUrl) {
    // The folder is cut off before the dot is looked for, so a dot in a folder name is not taken
    // for the start of an extension. "a.b/lamp.png" gives "a.b/lamp-sepia.png", and only the last
    // dot of the name counts: "lamp.v2.png" gives "lamp.v2-sepia.png". An empty icon path gives
    // "-sepia.png", so callers have to test the icon path, not this result.
    const size_t slash = iconUrl.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : iconUrl.substr(0, slash);
    std::string file = slash == std::string::npos ? iconUrl : iconUrl.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) file.erase(dot);
    // An icon beside the tree's root has its cover there too, not at the file system's root.
    return folder.empty() ? file + "-sepia.png" : folder + "/" + file + "-sepia.png";
}

namespace {

// Fills a new level from the file's keys, one list after another, each numbered from 1 up to its
// bounded count. It does not fail: what it finds goes into problems and leftOut, and the callers
// decide whether the level is used and what is told.
std::shared_ptr<THOLevel> readLevel(const std::shared_ptr<TQCMFile>& f, Problems& problems, LeftOut& leftOut) {
    auto level = std::make_shared<THOLevel>();
    auto txt = loadTxtFile(bDir + "txt/#LANG#/hiddenObject.txt");

    level->backGroundUrl = f->getString("level::background");
    level->drugiPlanUrl = f->getString("level::drugiPlan");
    // An empty second plane is allowed; a named one that is missing is reported.
    if (!level->drugiPlanUrl.empty())
        level->drugiPlan = pePicture(level->drugiPlanUrl, "its middle-ground picture", problems);
    level->background = pePicture(level->backGroundUrl, "its background picture", problems);
    // The upper bound lies below the largest int, 2147483647, so the conversion cannot overflow; a
    // negative time becomes 0.
    level->time = std::max(0, int(std::clamp(f->getFloat("level::time"), 0.0f, 2e9f)));
    level->guiUrl = f->getString("level::gui");
    level->titleN = int(std::clamp(f->getFloat("level::title"), -1e6f, 1e6f));
    level->title = readTxtData(txt, level->titleN);
    const float banki = f->getFloat("level::banki");
    // Zero, negative and non-finite values switch the bubbles off; any other value is an interval
    // of at least 100 ms. So 0 stays 0 while 40 becomes 100, and a small positive number does not
    // turn into "none".
    level->banki = banki <= 0 || !std::isfinite(banki) ? 0 : int(std::clamp(banki, kMinInterval, 1e7f));

    // Each cause is told once for all the records it touches.
    CauseTally tally;
    LostPictures lostFlights("its objects' flights to the panel", "those flights are not shown");
    const int objects = peCount(f->getFloat("level::objects::i"), kHOMaxRecords, "its count of objects", problems);
    for (int k = 1; k <= objects; ++k) {
        const std::string p = "level::objects::ob" + std::to_string(k);
        auto o = std::make_shared<THObject>();
        o->id = int(std::clamp(f->getFloat(p + "::id"), -1e9f, 1e9f));
        o->imgUkrytyUrl = f->getString(p + "::imgUkryty");
        o->imgDoZebraniaUrl = f->getString(p + "::imgDoZebrania");
        o->imgSepiaUrl = hoSepiaUrl(o->imgDoZebraniaUrl);
        o->imgZebranyUrl = f->getString(p + "::imgZebrany");
        o->state = f->getString(p + "::state");
        o->punktX = bounded(f->getFloat(p + "::addPoint", 0));
        o->punktY = bounded(f->getFloat(p + "::addPoint", 1));
        // The scene picture, the panel icon and its sepia cover are what finding the object
        // takes: one that is named but does not load leaves the object out.
        std::vector<std::string> broken;
        // Loads one picture the object cannot do without and remembers the name if that fails. An
        // empty url gives null without being remembered: such an object stays in the scene and is
        // tallied further down.
        auto needed = [&](const std::string& url) {
            TImage img = loadHOImage(url);
            if (!img && !url.empty() && std::find(broken.begin(), broken.end(), url) == broken.end())
                broken.push_back(url);
            return img;
        };
        // All the needed pictures are tried before the object is judged, so the message can name
        // each broken one and not just the first.
        o->imgUkryty = needed(o->imgUkrytyUrl);
        o->imgDoZebrania = needed(o->imgDoZebraniaUrl);
        // The flight picture does not go through needed: losing it costs only the flight, and the
        // object stays in play.
        o->imgZebrany = loadHOImage(o->imgZebranyUrl);
        // The icon's url is tested because the derived sepia path is never empty; without the test
        // an object with no icon would be left out over a file named "-sepia.png".
        o->imgSepia = o->imgDoZebraniaUrl.empty() ? nullptr : needed(o->imgSepiaUrl);
        if (!broken.empty()) {
            // The id is kept so that the group below can tell an object left out on purpose from
            // an id that never existed. A left-out object skips the rest of the loop, so it adds
            // nothing to the tally and draws no random place.
            leftOut.ids.push_back(o->id);
            for (const auto& url : broken)
                if (std::find(leftOut.pictures.begin(), leftOut.pictures.end(), url) == leftOut.pictures.end())
                    leftOut.pictures.push_back(url);
            continue;
        }
        if (o->imgUkrytyUrl.empty())
            tally.note("1 of its objects names no picture to hide in the scene, so it cannot be seen",
                       "{n} of its objects name no picture to hide in the scene, so they cannot be seen");
        if (o->imgDoZebraniaUrl.empty())
            tally.note("1 of its objects names no icon for the panel, so the panel shows none for it",
                       "{n} of its objects name no icon for the panel, so the panel shows none for them");
        noteMissing(o->imgZebrany, o->imgZebranyUrl, tally,
                    "1 of its objects names no picture for its flight to the panel, so the flight is not shown",
                    "{n} of its objects name no picture for their flight to the panel, so those flights are not shown",
                    lostFlights);
        for (const auto* img : {&o->imgUkryty, &o->imgSepia, &o->imgDoZebrania, &o->imgZebrany}) centre(*img);
        o->ukrytyDim = placeOrRandom(
            createSimpleDim(wholePos(f->getFloat(p + "::ukrytyDim", 0)), wholePos(f->getFloat(p + "::ukrytyDim", 1))));
        o->doZebraniaDim = placeOrRandom(createSimpleDim(wholePos(f->getFloat(p + "::doZebraniaDim", 0)),
                                                         wholePos(f->getFloat(p + "::doZebraniaDim", 1))));
        // The flying copy starts where the object hides, also when that place was drawn at
        // random (placing each on its own would start the flight elsewhere, or at x 0).
        o->zebranyDim = createSimpleDim(int(o->ukrytyDim->x), int(o->ukrytyDim->y));
        o->ZebranykopiaDim = createSimpleDim(int(o->ukrytyDim->x), int(o->ukrytyDim->y));
        o->startRot = bounded(f->getFloat(p + "::startRot"));
        o->startScale = bounded(f->getFloat(p + "::startScale"));
        // A scale of 0, which is also what bounded makes of a non-finite number, is replaced by 1,
        // the picture's own size.
        if (o->startScale == 0) o->startScale = 1;
        o->interpretujState();
        level->objects.push_back(o);
    }

    LostPictures lostLights("its lights", "those lights are not shown");
    const int lights = peCount(f->getFloat("level::lights::i"), kHOMaxRecords, "its count of lights", problems);
    for (int k = 1; k <= lights; ++k) {
        const std::string p = "level::lights::light" + std::to_string(k);
        auto l = std::make_shared<TLevelLight>();
        l->url = f->getString(p + "::img");
        l->x = wholePos(f->getFloat(p + "::position", 0));
        l->y = wholePos(f->getFloat(p + "::position", 1));
        // A light starts settled at full strength or dark, with strength and target equal, so it
        // is not caught halfway. Its time stays 0, so the first update after that on the clock
        // flips the target and the pulse begins.
        l->da = float(Rand(0, 1));
        l->a = l->da;
        l->img = loadHOImage(l->url);
        noteMissing(l->img, l->url, tally, "1 of its lights names no picture, so it is not shown",
                    "{n} of its lights name no picture, so they are not shown", lostLights);
        level->lights.push_back(l);
    }

    static_assert(kMinInterval == 100, "the words below give the shortest interval");
    const int leaves = peCount(f->getFloat("level::leaves::i"), kHOMaxRecords, "its count of leaf areas", problems);
    for (int k = 1; k <= leaves; ++k) {
        const std::string key = "level::leaves::leaf" + std::to_string(k);
        auto d = std::make_shared<TDim>();
        d->x = bounded(f->getFloat(key, 0));
        d->y = bounded(f->getFloat(key, 1));
        // A negative width or height becomes 0, so the area shrinks to a line or a point and does
        // not extend to the other side of its corner.
        d->w = std::max(0.0f, bounded(f->getFloat(key, 2)));
        d->h = std::max(0.0f, bounded(f->getFloat(key, 3)));
        const float every = f->getFloat(key, 4);
        // The interval is held between 100 ms and 10,000,000 ms, a little under three hours. A
        // file value of 40 gives 100 and is also noted below, since the scene then behaves
        // differently from what its file says.
        d->x1 = std::isfinite(every) ? std::clamp(every, kMinInterval, 1e7f) : kMinInterval;
        if (every < kMinInterval)
            tally.note("1 of its leaf areas drops leaves more often than one every 100 ms, so it drops one every "
                       "100 ms",
                       "{n} of its leaf areas drop leaves more often than one every 100 ms, so they drop one every "
                       "100 ms");
        level->leaves.push_back(d);
    }

    const int members =
        peCount(f->getFloat("level::group::i"), kHOMaxRecords, "its count of objects to find", problems);
    int strangers = 0;
    std::vector<std::string> strangeIds;  // each once
    for (int k = 1; k <= members; ++k) {
        const int id = int(std::clamp(f->getFloat("level::group::obj" + std::to_string(k)), -1e9f, 1e9f));
        // The scene is asked first, so an id shared by a left-out object and a surviving one still
        // finds the survivor. With ids 1, 2 and 9, where 2 was left out and 9 is unknown, the
        // group gets two entries, object 1 and an empty one, and the total shown is 2.
        auto o = level->getObjectById(id);
        // An object left out is not asked for either.
        if (!o && std::find(leftOut.ids.begin(), leftOut.ids.end(), id) != leftOut.ids.end()) continue;
        if (!o) {
            // Entries and ids are counted apart: two entries asking for the unknown id 9 make two
            // strangers but one strange id.
            ++strangers;
            if (std::find(strangeIds.begin(), strangeIds.end(), std::to_string(id)) == strangeIds.end())
                strangeIds.push_back(std::to_string(id));
        }
        // Both lists grow together, so index i means the same entry in each. saveHOLevel relies on
        // this to write back the id of an empty entry.
        level->group->objects.push_back(o);
        level->group->ids.push_back(id);
    }
    level->group->x = wholePos(f->getFloat("level::group::textXY", 0));
    level->group->y = wholePos(f->getFloat("level::group::textXY", 1));

    LostPictures lostMasks("its overlays", "those overlays are not drawn");
    const int masks = peCount(f->getFloat("level::maska::i"), kHOMaxRecords, "its count of overlays", problems);
    for (int k = 1; k <= masks; ++k) {
        // The position lies under a sibling key made by adding "dim" to the picture's key, as in
        // "level::maska::maska1dim", not under a key nested below it.
        const std::string key = "level::maska::maska" + std::to_string(k);
        auto m = createMaskImg(f->getString(key), float(wholePos(f->getFloat(key + "dim", 0))),
                               float(wholePos(f->getFloat(key + "dim", 1))));
        noteMissing(m->img, m->url, tally, "1 of its overlays names no picture, so it is not drawn",
                    "{n} of its overlays name no picture, so they are not drawn", lostMasks);
        level->masks.push_back(m);
    }

    LostPictures lostElements("its background elements", "those elements are not drawn");
    const int elements =
        peCount(f->getFloat("level::obiektyTla::i"), kHOMaxRecords, "its count of background elements", problems);
    for (int k = 1; k <= elements; ++k) {
        const std::string p = "level::obiektyTla::obj" + std::to_string(k);
        auto e = createBackElement(f->getString(p + "::img"), f->getString(p + "::typ"),
                                   bounded(f->getFloat(p + "::dims", 0)), bounded(f->getFloat(p + "::dims", 1)),
                                   bounded(f->getFloat(p + "::dims", 2)), bounded(f->getFloat(p + "::dims", 3)),
                                   bounded(f->getFloat(p + "::handle", 0)), bounded(f->getFloat(p + "::handle", 1)));
        noteMissing(e->img, e->url, tally, "1 of its background elements names no picture, so it is not drawn",
                    "{n} of its background elements name no picture, so they are not drawn", lostElements);
        level->obiektyTla.push_back(e);
    }

    // The tallies can be turned into lines only now, after the last list, because records of
    // several kinds share them. Adding them earlier would leave out causes noted later.
    tally.into(problems);
    for (const auto* lost : {&lostFlights, &lostLights, &lostMasks, &lostElements}) lost->into(problems);
    if (strangers > 0) {
        const bool one = strangers == 1;
        problems.push_back(std::to_string(strangers) + " of the objects it asks for " + (one ? "is" : "are") + " of " +
                           countedItems(strangeIds, "id") + " that no object of the scene has, so " +
                           (one ? "it counts" : "they count") + " in the total shown but cannot be found");
    }
    return level;
}

}  // namespace

std::shared_ptr<THOLevel> loadHOLevel(const std::string& url, std::vector<std::string>* out) {
    Problems problems;
    LeftOut leftOut;
    // The file object is read even when the file was missing or damaged, which is how the caller
    // still gets a level. The check for the "level" group then replaces the whole list of problems
    // with the single real cause.
    auto f = loadQCMFile(url);
    auto level = readLevel(f, problems, leftOut);
    // A file that gives no scene is one cause, not one a picture it does not name.
    if (!f->groupAt("level"))
        problems = {std::string(files::fileType(url) == files::FILETYPE_NONE ? "it is missing"
                                                                             : "it is damaged and cannot be read") +
                    ", so the scene has nothing to find and cannot be played"};
    report(url, problems);
    tellLeftOut(url, leftOut);
    // The move comes after the report because it empties the local list; moved earlier, nothing
    // would be reported.
    if (out) *out = std::move(problems);
    return level;
}

std::shared_ptr<THOLevel> loadSavedHOLevel(const std::string& path) {
    // No save at all is nothing to tell: the scene is simply taken fresh.
    if (files::fileType(path) == files::FILETYPE_NONE) return nullptr;
    auto f = loadQCMFile(path);
    Problems problems;
    LeftOut leftOut;
    // The file itself is checked first, and the level is built only if that finds no fault; the
    // second check needs the finished level. A fault from either one drops the collected problems
    // and left-out pictures, and the player gets the one notice below.
    std::string fault = hoSaveDamage(*f);
    std::shared_ptr<THOLevel> level;
    if (fault.empty()) {
        level = readLevel(f, problems, leftOut);
        fault = hoUnplayable(*level);
    }
    if (!fault.empty()) {
        // One message for the whole cause: what the reader found on the way is part of it.
        Notify("The saved hidden-object scene \"" + path + "\" cannot be played (" + fault +
               "), so the scene starts again from the beginning.");
        return nullptr;
    }
    report(path, problems);
    tellLeftOut(path, leftOut);
    return level;
}

int saveHOLevel(const THOLevel& level, const std::string& path) {
    // Everything is gathered in this object first, and the path comes into play only in the save
    // call at the end.
    auto f = createQCMFile();
    f->setString("level::background", level.backGroundUrl);
    f->setString("level::gui", level.guiUrl);
    f->setFloat("level::time", float(level.time));
    f->setFloat("level::title", float(level.titleN));
    // Empty entries are not counted, to agree with the loop below, which numbers only real
    // objects. A list of A, empty, B is written as count 2 with "ob1" and "ob2", leaving no gap
    // for the reader to stumble on.
    f->setFloat("level::objects::i",
                float(std::count_if(level.objects.begin(), level.objects.end(), [](const auto& o) { return o != nullptr; })));
    f->setFloat("level::banki", float(level.banki));

    int k = 0;
    for (const auto& o : level.objects) {
        if (!o) continue;
        const std::string p = "level::objects::ob" + std::to_string(++k);
        f->setFloat(p + "::id", float(o->id));
        f->setString(p + "::imgUkryty", o->imgUkrytyUrl);
        f->setString(p + "::imgDoZebrania", o->imgDoZebraniaUrl);
        f->setString(p + "::imgZebrany", o->imgZebranyUrl);
        // The place written is the one the level holds, so an object placed at random is found
        // there again on resuming. Random x values start at 50, so such a place is not read back
        // as 0, which would mean anywhere.
        f->setFloat(p + "::UkrytyDim", o->ukrytyDim->x, 0);
        f->setFloat(p + "::UkrytyDim", o->ukrytyDim->y, 1);
        f->setFloat(p + "::doZebraniaDim", o->doZebraniaDim->x, 0);
        f->setFloat(p + "::doZebraniaDim", o->doZebraniaDim->y, 1);
        f->setFloat(p + "::zebranyDim", o->zebranyDim->x, 0);
        f->setFloat(p + "::zebranyDim", o->zebranyDim->y, 1);
        f->setFloat(p + "::startRot", o->startRot);
        f->setFloat(p + "::startScale", o->startScale);
        f->setString(p + "::state", o->state);
        f->setFloat(p + "::addPoint", o->punktX, 0);
        f->setFloat(p + "::addPoint", o->punktY, 1);
    }

    const auto& g = *level.group;
    // Empty entries do count here, unlike in the object list, because they are part of the total
    // the player sees.
    f->setFloat("level::group::i", float(g.objects.size()));
    for (size_t i = 0; i < g.objects.size(); ++i) {
        // A real object gives its own id and an empty entry the id kept from the file. The bounds
        // test covers a group whose ids list is shorter than its objects list; the id is then 0.
        const int id = g.objects[i] ? g.objects[i]->id : (i < g.ids.size() ? g.ids[i] : 0);
        f->setFloat("level::group::obj" + std::to_string(int(i) + 1), float(id));
    }
    f->setFloat("level::group::textXY", float(g.x), 0);
    f->setFloat("level::group::textXY", float(g.y), 1);

    // Only the picture and place of a light are stored. Its strength and target are drawn anew on
    // loading, so a resumed scene may pulse differently.
    f->setFloat("level::lights::i", float(level.lights.size()));
    k = 0;
    for (const auto& l : level.lights) {
        const std::string p = "level::lights::light" + std::to_string(++k);
        f->setString(p + "::img", l->url);
        f->setFloat(p + "::position", float(l->x), 0);
        f->setFloat(p + "::position", float(l->y), 1);
    }

    f->setFloat("level::leaves::i", float(level.leaves.size()));
    k = 0;
    for (const auto& d : level.leaves) {
        const std::string key = "level::leaves::leaf" + std::to_string(++k);
        // The order must match the indexes 0 to 4 that readLevel uses. The time the next leaf is
        // due, x2, is not written.
        const float values[] = {d->x, d->y, d->w, d->h, d->x1};
        for (int v = 0; v < 5; ++v) f->setFloat(key, values[v], v);
    }

    f->setFloat("level::maska::i", float(level.masks.size()));
    k = 0;
    for (const auto& m : level.masks) {
        const std::string key = "level::maska::maska" + std::to_string(++k);
        f->setString(key, m->url);
        f->setFloat(key + "dim", m->x, 0);
        f->setFloat(key + "dim", m->y, 1);
    }

    f->setFloat("level::obiektyTla::i", float(level.obiektyTla.size()));
    k = 0;
    for (const auto& e : level.obiektyTla) {
        const std::string p = "level::obiektyTla::obj" + std::to_string(++k);
        f->setString(p + "::img", e->url);
        f->setString(p + "::typ", e->typ);
        // These four go back in the order in which readLevel hands them to createBackElement;
        // swapping two here would change the element on each save and load.
        const float dims[] = {e->x1, e->y1, e->x2, e->y2};
        for (int v = 0; v < 4; ++v) f->setFloat(p + "::dims", dims[v], v);
        f->setFloat(p + "::handle", e->hx, 0);
        f->setFloat(p + "::handle", e->hy, 1);
    }

    f->setString("level::drugiPlan", level.drugiPlanUrl);
    // Any negative result becomes -1, so callers need only compare with 0, as THOLevel::saveTo
    // does.
    return f->save(path) < 0 ? -1 : 0;
}
