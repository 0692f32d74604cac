/*
 * Decides where files live and keeps the user folder usable. GetDataFolders() turns the title into
 * a path, creates the folder and its two subfolders, then sweeps out leftovers of interrupted
 * saves. Everything below that folder is addressed through userPath(), which settles the spelling
 * first, so it gives useful paths only once myDocsFolder is set. The remaining functions make a
 * title fit for a folder name, set damaged files aside and limit how often a failing save is
 * reported.
 */
#include "app/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/app_globals.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "platform/system.h"

std::string resourceFolderFor(const std::string& exeDir,
                              const std::function<int(const std::string&)>& kind) {
    std::string base = exeDir;
    if (!base.empty() && base.back() != '/') base += '/';
    base += "assets/";
    // The working folder as "./" rather than "": a name from the tree that begins with "/"
    // then still counts from the tree, and the file layer can tell asset paths apart.
    return kind(base + "gfx") != files::FILETYPE_NONE ? base : std::string("./");
}

std::string GetBundleResourceURL(const std::string& file, const std::string& subfolder) {
    std::string base = resourceFolderFor(files::appDir(), [](const std::string& p) { return files::fileType(p); });
    // Either result of resourceFolderFor() ends in "/", so the parts join without a check: "./",
    // "txt" and "a.txt" give "./txt/a.txt".
    if (!base.empty() && !subfolder.empty()) base += subfolder + "/";
    return base + file;
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // The lookup's result lives in storage a later lookup may overwrite; returning a std::string
    // copies it out in time.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "";
}

std::string userFolderFor(const std::string& title,
                          const std::function<const char*(const char*)>& env) {
    const char* over = env("ZERKON_USER_DIR");
    std::string folder;
    if (over && *over) {
        // The override is taken as the whole path; the title is not appended, unlike in the two
        // cases below.
        folder = over;
    } else if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
        // Only an absolute XDG_DATA_HOME counts. An empty or relative one falls through to the
        // home folder.
        folder = std::string(xdg) + "/" + title;
    } else {
        folder = HomeDir() + "/.local/share/" + title;
    }
    // Callers append "/Data" and the like, so the result must not end in a slash: "C\z//" becomes
    // "C/z". A lone "/" is kept by the size test.
    folder = str::replaceAll(folder, "\\", "/");
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

namespace {
void ensureFolder(const std::string& path) {
    if (files::fileType(path) != files::FILETYPE_NONE) return;
    // Parents too: on a fresh machine ~/.local/share may not exist yet.
    if (!files::createDir(path, true))
        Print("Cannot create the folder \"" + path + "\": settings and profiles will not be saved.");
}
}  // namespace

int GetDataFolders() {
    // myFolderName must hold its final value by now, because the path is built from it once. The
    // folders are made before the sweep, which lists Profiles.
    myDocsFolder = userFolderFor(myFolderName, [](const char* name) { return std::getenv(name); });
    ensureFolder(myDocsFolder);
    ensureFolder(myDocsFolder + "/Data");
    ensureFolder(myDocsFolder + "/Profiles");
    removeStaleSaves();
    return 0;
}

void removeStaleSaves() {
    files::removeStaleTemporaries(myDocsFolder + "/Data");
    const std::string profiles = myDocsFolder + "/Profiles";
    files::removeStaleTemporaries(profiles);
    std::error_code ec;
    // The error code makes a Profiles folder that cannot be opened an empty list instead of an
    // exception. Linked folders are passed over, so the sweep does not follow a link out of the
    // user folder.
    for (const auto& e : std::filesystem::directory_iterator(profiles, ec))
        if (e.is_directory(ec) && !e.is_symlink(ec)) files::removeStaleTemporaries(e.path().string());
}

std::string safeFolderName(const std::string& title) {
    std::string out;
    for (char c : title) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':') continue;
        out += c;
    }
    auto edge = [](char c) { return c == '.' || c == ' '; };
    while (!out.empty() && edge(out.front())) out.erase(out.begin());
    while (!out.empty() && edge(out.back())) out.pop_back();
    if (out.size() > 64) {
        // The cut must not split a UTF-8 character. If a two-byte character fills bytes 63 and 64,
        // out[64] is a continuation byte (10xxxxxx), so cut steps back to 63 and the character is
        // dropped whole. Shortening can expose a new trailing dot or blank, hence the second trim.
        size_t cut = 64;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
        while (!out.empty() && edge(out.back())) out.pop_back();
    }
    return out.empty() ? "Zerkon" : out;
}

std::string keepCorruptCopy(const std::string& path) {
    auto bytes = files::loadBytes(path, kMaxUserFileBytes);
    if (!bytes) return "";
    // The names tried run from ".corrupt" through ".corrupt2" to ".corrupt99". A name holding
    // different bytes is left alone and the next one tried, so earlier evidence is not
    // overwritten. A failed write ends the search at once.
    for (int i = 1; i < 100; ++i) {
        std::string copy = path + ".corrupt" + (i == 1 ? std::string() : std::to_string(i));
        if (files::fileType(copy) != files::FILETYPE_NONE) {
            // The same damage was kept before: nothing new to keep.
            auto old = files::loadBytes(copy, kMaxUserFileBytes);
            if (old && *old == *bytes) return copy;
            continue;
        }
        if (files::saveBytes(*bytes, copy)) return copy;
        return "";
    }
    return "";
}

namespace {
bool gSaveFailureShown = false;
}

// The flag is a latch: for the results fail, fail, ok, fail the player is told at the first and
// the last.
void noteSaveResult(bool ok, const std::string& path) {
    if (ok) {
        gSaveFailureShown = false;
        return;
    }
    if (gSaveFailureShown) return;
    gSaveFailureShown = true;
    std::string folder = files::extractDir(path);
    Notify("Your progress cannot be saved: the game cannot write to the folder \"" + folder +
           "\". The disk may be full, or the folder read-only or missing. Free some space or make the "
           "folder writable; you can keep playing, and the next save tries again.");
}

void resetSaveNotice() { gSaveFailureShown = false; }

int systemSetup() { return GetDataFolders(); }

std::string GetSpecialFolder() { return ""; }

std::string canonicalUserRel(const std::string& rel) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (true) {
        size_t slash = rel.find('/', pos);
        parts.push_back(rel.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos));
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    bool first = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string& part = parts[i];
        // The empty part before a leading "/" is skipped without clearing first. So "/DATA/x"
        // splits into "", "DATA" and "x", and "DATA" still counts as the first folder and becomes
        // "Data".
        if (part.empty()) continue;
        if (first && str::equalsNoCase(part, "data")) part = "Data";
        else if (first && str::equalsNoCase(part, "profiles")) part = "Profiles";
        else if (i + 1 == parts.size() && str::equalsNoCase(part, "level.lvl")) part = "level.lvl";
        first = false;
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Empty parts are joined back too, so leading, doubled and trailing slashes survive
        // unchanged.
        if (i > 0) out += '/';
        out += parts[i];
    }
    return out;
}

std::string userPath(const std::string& rel) {
    std::string r = canonicalUserRel(rel);
    // A missing leading slash is added, so "data/x" and "/data/x" name the same file. An empty rel
    // yields the user folder itself.
    if (!r.empty() && r.front() != '/') r = "/" + r;
    return myDocsFolder + r;
}
