/*
 * Turns layout text into widgets and runs them for a screen. loadGui() finds the file for the
 * current language, loadFile() reads it, and LoadText() cuts it into blocks that readBlock()
 * parses and passes to the builder for their type. The widgets end up in one list, which update()
 * and draw() walk in layout order. update() leaves the ids of the clicked and hovered widgets in
 * _clicked and _over, where clickedItem() looks until the next update. Builders for further block
 * types must be registered before a layout using them is read.
 */
#include "gui/core/gui.h"

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "gui/core/qgmfont.h"
#include "gui/core/selector.h"
#include "gui/core/services.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "gui/widgets/anim.h"
#include "gui/widgets/button.h"
#include "gui/widgets/menubar.h"
#include "gui/widgets/text.h"
#include "gui/widgets/textentry.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/system.h"

namespace {

// Held in a function so the map is created on first use, which lets static initialisers elsewhere
// register builders in any order.
std::map<std::string, TGuiBlockBuilder>& blockBuilders() {
    static std::map<std::string, TGuiBlockBuilder> builders;
    return builders;
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Block kinds the loader builds itself (registered ones come on top).
bool isBuiltInBlock(const std::string& upperTyp) {
    static const char* const kinds[] = {"BUTTON", "FONT",   "THEME",     "TEXT",
                                        "ANIM",   "WINDOW", "TEXTENTRY", "BAR"};
    for (const char* k : kinds)
        if (upperTyp == k) return true;
    return false;
}

bool isKnownBlock(const std::string& upperTyp) {
    if (isBuiltInBlock(upperTyp)) return true;
    auto it = blockBuilders().find(upperTyp);
    // An entry without a builder counts as unknown, the same test the two dodaj methods make
    // before calling it.
    return it != blockBuilders().end() && it->second;
}

// "file|TYPE" of every unknown block kind already reported: a layout says it once.
std::set<std::string>& reportedKinds() {
    static std::set<std::string> seen;
    return seen;
}

}  // namespace

// ---- records ------------------------------------------------------------------------------

int TSimpleEntry::wyprintuj(const std::string& prefix) const {
    Print(prefix + _typ + " = " + _value);
    return 0;
}

int TSmallObject::wyprintuj(const std::string& prefix) const {
    Print(prefix + _typ + " " + _name);
    // Each nesting level is indented by three more spaces, as the inner record receives the longer
    // prefix.
    for (const auto& item : _tokeny)
        if (item) item->wyprintuj(prefix + "   ");
    return 0;
}

// ---- run time -----------------------------------------------------------------------------

TGui::TGui() { clear(); }

// Leaves _myPath alone, so a cleared gui can still be filled again by reload().
int TGui::clear() {
    _listaObiektow.clear();
    _clicked.clear();
    _over.clear();
    return 0;
}

// Overwrites both opacity fields of every widget, including any a screen has dimmed on its own.
int TGui::setGuiAlpha(float a) {
    for (auto& w : _listaObiektow) {
        if (!w) continue;
        w->_alpha = a;
        w->_dAlpha = a;
    }
    return 0;
}

// Case is ignored and the first match wins, so of two widgets with the same id the later one
// cannot be reached by name.
std::shared_ptr<TGuiObject> TGui::getItem(const std::string& name) const {
    for (const auto& w : _listaObiektow)
        if (w && str::equalsNoCase(w->_id, name)) return w;
    return nullptr;
}

// A null widget is dropped, so a builder may return null to add nothing.
int TGui::addItem(std::shared_ptr<TGuiObject> widget) {
    if (widget) _listaObiektow.push_back(std::move(widget));
    return 0;
}

// Does not use up the click: asking twice for the same name before the next update() returns 1
// both times and plays the sound twice.
int TGui::clickedItem(const std::string& name) {
    if (_clicked.empty() || !str::equalsNoCase(_clicked, name)) return 0;
    if (!soundsOff) guiPlayClick();
    return 1;
}

int TGui::update() {
    const std::string previousOver = _over;
    _clicked.clear();
    _over.clear();
    // The list must not change during this walk, since adding or removing a widget would
    // invalidate the iterator. The developer reload, which rebuilds the list, therefore comes
    // after the loop. If several widgets report a click or hover, the last one in the list wins.
    for (const auto& w : _listaObiektow) {
        if (!w) continue;
        w->update(0, 0);
        // A selector reports the option inside it that was hit rather than its own id.
        if (auto* sel = dynamic_cast<TGuiSelector*>(w.get())) {
            if (!sel->_clickedOp.empty()) _clicked = sel->_clickedOp;
            if (!sel->_overOp.empty()) _over = sel->_overOp;
            // Tests the gui's _clicked, so a click on a widget earlier in the list also cleans
            // this selector.
            if (!_clicked.empty()) sel->_clean();
        } else {
            if (w->_clicked) _clicked = w->_id;
            if (w->_over) _over = w->_id;
        }
    }
    // Developer reload; the key is only queried while it could act, so L stays free else.
    if (QGUI_RELOAD != 0 && guiCheats() != 0 && KeyDown(KEY_LCONTROL) && KeyHit('L'))
        reload();
    // Sounds only when the pointer reaches a different widget: resting on one or leaving to empty
    // space is silent.
    if (_over != previousOver && !_over.empty() && !soundsOff) guiPlayOver();
    return 0;
}

// List order is drawing order, so later blocks of the layout lie on top. A widget with _v at 0 is
// not drawn but is still updated.
int TGui::draw() {
    for (const auto& w : _listaObiektow)
        if (w && w->_v) w->draw(0, 0);
    return 0;
}

int TGui::reload() {
    // A gui filled only through LoadText() has no path and nothing to reload.
    if (_myPath.empty()) return 0;
    if (files::fileType(_myPath) != files::FILETYPE_FILE) {
        errorMsg("Plik : " + _myPath + " nie istenieje!",
                 "the layout file " + _myPath + " is gone, so the screen keeps what it had.");
        return 0;
    }
    Load(_myPath);
    return 0;
}

// ---- loading ------------------------------------------------------------------------------

std::string layoutPathForLang(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is searched for in the file name alone, so one in a directory name does not split
    // the path. With lang "en", "gfx/menu.txt" becomes "gfx/en/menu.txt".
    const size_t dot = file.rfind('.');
    const std::string base = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    return dir + "/" + lang + "/" + base + "." + ext;
}

// Looks widgets up by name but returns their what texts, ready to go into a message.
std::vector<std::string> missingWidgets(const TGui& gui, std::initializer_list<TNeededWidget> needed) {
    std::vector<std::string> out;
    for (const auto& w : needed)
        if (!gui.getItem(w.name)) out.emplace_back(w.what);
    return out;
}

std::string joinedWords(const std::vector<std::string>& words, const std::string& last) {
    std::string out;
    // The first word takes no separator and the final one takes the last word: with "and", three
    // words read "a, b and c", two "a and b", and one stands alone.
    for (size_t i = 0; i < words.size(); ++i)
        out += (i == 0 ? "" : i + 1 == words.size() ? " " + last + " " : ", ") + words[i];
    return out;
}

void tellMissingWidgets(const TGui& gui, const std::string& path, std::initializer_list<TNeededWidget> needed,
                        const std::string& outcome) {
    // A layout that never loaded was told of as it was looked for: one message a cause.
    if (gui._myPath.empty()) return;
    const auto missing = missingWidgets(gui, needed);
    if (missing.empty()) return;
    errorMsg("The layout " + layoutPathForLang(path) + " has no " + joinedWords(missing) + ", so " + outcome + ".");
}

std::shared_ptr<TGui> createGui() { return std::make_shared<TGui>(); }

// Returns a gui in either case; when the file is missing it simply holds no widgets, so callers
// find out through getItem().
std::shared_ptr<TGui> loadGui(const std::string& path) {
    auto gui = std::make_shared<TGui>();
    const std::string full = layoutPathForLang(path);
    if (files::fileType(full) == files::FILETYPE_FILE)
        gui->Load(full);
    else
        errorMsg("Plik : " + files::realPath(full) + " nie istenieje!",
                 "the layout file " + files::realPath(full) +
                     " is missing, so its screen makes do without it. Reinstalling the game restores it.");
    return gui;
}

// Drops loadFile()'s result, so a caller cannot tell a failed read from the returned 0.
int TGui::Load(const std::string& path) {
    loadFile(path);
    return 0;
}

int TGui::init(const std::string&) { return 0; }

bool TGui::loadFile(const std::string& path) {
    const std::string abs = files::realPath(path);
    // Read before any member is changed, so a failure leaves the widgets and the remembered path
    // as they were.
    std::optional<std::string> text = files::loadText(path);
    if (!text) {
        // The file vanished or cannot be read: say so and keep what the screen has.
        errorMsg("Plik : " + abs + " nie moze byc odczytany!",
                 "the layout file " + abs + " cannot be read, so its screen keeps what it had.");
        return false;
    }
    // Set before LoadText() because messages about unknown blocks name this path.
    _myPath = abs;
    remPath = files::currentDir();
    // Stays alive until the function returns, so it spans the whole of LoadText().
    const TLayoutBeingRead reading(abs);
    LoadText(*text);
    return true;
}

int TGui::LoadText(const std::string& text) {
    std::vector<std::shared_ptr<TGuiObject>> previous;
    // Leaves the list empty, so readBlock() collects only new widgets and a name lookup during the
    // build cannot hit an old one.
    previous.swap(_listaObiektow);

    std::vector<int> lines;
    const auto blocks = stworzListyTokenow(text, &lines);
    for (size_t i = 0; i < blocks.size(); ++i) {
        _blockLine = i < lines.size() ? lines[i] : 0;
        readBlock(blocks[i]);
    }
    _blockLine = 0;

    // A reload refreshes the widgets the screen already holds instead of replacing them.
    if (!previous.empty()) {
        // Each old widget is taken once at most, so widgets sharing an id are paired in order:
        // first with first, second with second.
        std::vector<bool> used(previous.size(), false);
        for (auto& fresh : _listaObiektow) {
            for (size_t i = 0; i < previous.size(); ++i) {
                if (used[i] || !previous[i] || !str::equalsNoCase(previous[i]->_id, fresh->_id))
                    continue;
                // On success the old object takes the new one's place in the list, so pointers a
                // screen holds still refer to a live widget. If it refuses, the new widget stays.
                // Old widgets without a counterpart in the text drop out of the list.
                if (previous[i]->adoptFrom(*fresh)) {
                    used[i] = true;
                    fresh = previous[i];
                }
                break;
            }
        }
    }
    return 0;
}

// Works in two steps: characters to tokens, then tokens to blocks. Quotes are removed but keep the
// separators between them, so text = "Hello there" gives three tokens, the last being Hello there.
// An unclosed quote runs to the end of the text.
std::vector<std::vector<std::string>> TGui::stworzListyTokenow(const std::string& text,
                                                              std::vector<int>* blockLines) {
    std::vector<std::string> tokens;
    std::vector<int> lines;  // line of each token's first character
    std::string cur;
    bool quoting = false;
    int line = 1, curLine = 1;
    for (char c : text) {
        if (c == '"') {
            // A token that opens with a quote is placed on the quote's line, even if its text
            // begins further down.
            if (cur.empty()) curLine = line;
            quoting = !quoting;
        } else if (!quoting && isSeparator(c)) {
            // Consecutive separators produce empty tokens here, which the second step skips. They
            // are still stored so that tokens and lines stay in step.
            tokens.push_back(str::trim(cur));
            lines.push_back(curLine);
            cur.clear();
        } else {
            if (cur.empty()) curLine = line;
            cur += c;
        }
        if (c == '\n') ++line;
    }
    // The last token may have no separator after it.
    if (!str::trim(cur).empty()) {
        tokens.push_back(str::trim(cur));
        lines.push_back(curLine);
    }

    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> block;
    int blockLine = 0;
    int depth = 0;
    auto close = [&] {
        blocks.push_back(std::move(block));
        if (blockLines) blockLines->push_back(blockLine);
        // After the move the vector's content is unspecified, so it is cleared before reuse.
        block.clear();
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t == "}") {
            // The brace that ends a block is left out of it, while inner ones are kept for
            // _odbierzDeklaracje(). BAR b { item x { w = 5 } } becomes BAR b { item x { w = 5 }.
            if (depth == 1) {
                close();
                depth = 0;
            } else {
                // A stray brace takes depth to -1. The next block's braces then move it to 0 and
                // back to -1, never through 1, so that block and those after it gather behind the
                // stray brace.
                --depth;
                if (block.empty()) blockLine = lines[i];
                block.push_back(t);
            }
        } else if (!t.empty()) {
            if (block.empty()) blockLine = lines[i];
            block.push_back(t);
            if (t == "{") ++depth;
        }
    }
    // A text that ends inside a block still yields what was read of it.
    if (!block.empty()) close();
    return blocks;
}

std::shared_ptr<TSimpleEntry> TGui::_createSimpleEntry(const std::string& key,
                                                      const std::string& value) {
    return std::make_shared<TSimpleEntry>(key, value);
}

// Expects pos at the opening brace and leaves it just past the matching closing one. It calls
// itself for declarations within, and pos is shared by reference so the outer level resumes after
// the inner one.
std::shared_ptr<TSmallObject> TGui::_odbierzDeklaracje(const std::string& typ,
                                                      const std::string& name,
                                                      const std::vector<std::string>& tokens,
                                                      size_t& pos) {
    auto obj = std::make_shared<TSmallObject>();
    obj->_typ = typ;
    obj->_name = name;
    if (pos < tokens.size()) ++pos;  // the "{"
    int counter = 0;
    std::string key;
    while (pos < tokens.size()) {
        const std::string& t = tokens[pos++];
        // Ends the record at any point; a key still waiting for its value is dropped.
        if (t == "}") return obj;
        ++counter;
        if (counter == 1) {
            key = t;
        } else if (counter == 2) {
            // The second word decides: "=" means a value follows, anything else is the name of a
            // nested record whose type is key.
            if (t != "=") {
                if (auto inner = _odbierzDeklaracje(key, t, tokens, pos))
                    obj->_tokeny.push_back(inner);
                counter = 0;
            }
        } else {
            obj->_tokeny.push_back(_createSimpleEntry(key, t));
            counter = 0;
        }
    }
    // An unclosed inner record uses up the tokens, so the levels around it return null as well.
    return nullptr;  // ran out before its "}"
}

void TGui::readBlock(const std::vector<std::string>& tokens) {
    const std::string typ = tokens.empty() ? std::string() : str::upper(tokens[0]);
    const std::string name = tokens.size() > 1 ? tokens[1] : std::string();
    // A kind nothing builds is passed over whole, nested blocks and all: its body is not
    // read, so nothing in it can raise an entry message.
    if (!isKnownBlock(typ)) {
        reportUnknownBlock(typ);
        return;
    }
    const bool bar = typ == "BAR";
    TEntryList entries;
    TDeclList nested;
    int counter = 1;
    std::string key;
    // Skips the type, the name and the opening brace.
    size_t pos = 3;
    while (pos < tokens.size()) {
        const std::string& t = tokens[pos++];
        if (counter == 1) {
            key = t;
            counter = 2;
        } else if (counter == 2) {
            if (t == "=") {
                counter = 3;
            } else if (bar) {
                // Only BAR accepts nested records; pos comes back past the record's closing brace,
                // ready for the next key.
                if (auto decl = _odbierzDeklaracje(key, t, tokens, pos)) nested.push_back(decl);
                counter = 1;
            } else {
                errorMsg("Nieprawidlowy wpis :" + t, "a line that is no declaration (" + t + ") is left out.");
                // Drops only the odd word and still takes the next one as the value: "x : 5" is
                // reported and then read as x = 5.
                counter = 3;
            }
        } else {
            entries.push_back(_createSimpleEntry(key, t));
            counter = 1;
        }
    }
    if (bar)
        dodajObiektZlozony(typ, name, entries, nested);
    else
        dodajObiekt(typ, name, entries);
}

// Built-in types are tested first, so a builder registered for BUTTON, say, is not used. FONT and
// THEME add no widget to the list. A registered builder called from here gets an empty nested
// list.
int TGui::dodajObiekt(const std::string& typ, const std::string& name, const TEntryList& entries) {
    const std::string t = str::upper(typ);
    if (t == "BUTTON") {
        addItem(TButton::CreateFromList(name, entries, this));
    } else if (t == "FONT") {
        TQGMFont::createFromList(name, entries, this);
    } else if (t == "THEME") {
        TTheme::createFromList(name, entries, this);
    } else if (t == "TEXT") {
        addItem(TText::createFromList(name, entries, this));
    } else if (t == "ANIM") {
        addItem(TQGMAnimation::createFromList(name, entries));
    } else if (t == "WINDOW") {
        addItem(TWindow::CreateFromList(name, entries, this));
    } else if (t == "TEXTENTRY") {
        addItem(TTextEntry::createFromList(name, entries, this));
    } else {
        auto it = blockBuilders().find(t);
        if (it != blockBuilders().end() && it->second)
            addItem(it->second(name, entries, TDeclList{}, this));
        else
            reportUnknownBlock(t);
    }
    return 0;
}

// Here a registered builder comes first, so one registered for BAR replaces the built-in bar.
int TGui::dodajObiektZlozony(const std::string& typ, const std::string& name,
                             const TEntryList& entries, const TDeclList& nested) {
    const std::string t = str::upper(typ);
    auto it = blockBuilders().find(t);
    if (it != blockBuilders().end() && it->second)
        addItem(it->second(name, entries, nested, this));
    else if (t == "BAR")
        addItem(TBelka::createFromList(name, entries, nested, this));
    else
        reportUnknownBlock(t);
    return 0;
}

void TGui::reportUnknownBlock(const std::string& typ) {
    // A console line only: a layout that merely declares more than this build knows must
    // not stop the player with a message box.
    const std::string file = _myPath.empty() ? std::string("(text)") : _myPath;
    // insert() reports whether the key is new, so a repeated reload stays quiet. Layouts without a
    // file share the name "(text)" and thus one report per type.
    if (!reportedKinds().insert(file + "|" + typ).second) return;
    const std::string where = "Layout " + file + ", line " + std::to_string(_blockLine) + ": ";
    if (typ == "}")  // a stray brace: the blocks after it are read into its block
        Print(where + "a stray \"}\"; the blocks after it are skipped");
    else
        Print(where + "unknown block type " + typ + " skipped");
}

void registerGuiBlock(const std::string& typeWord, TGuiBlockBuilder builder) {
    // Stored in upper case because block types are upper-cased before the lookup. Registering a
    // type again replaces its builder, and an empty builder removes it.
    const std::string key = str::upper(typeWord);
    if (builder)
        blockBuilders()[key] = std::move(builder);
    else
        blockBuilders().erase(key);
}

// Registered builders survive this. Unknown block types are reported afresh afterwards, since the
// record of what was told is emptied too.
void ResetLayoutState() {
    TQGMFont::_fontsList.clear();
    reportedKinds().clear();
    ResetThemes();
}
