/*
 * Holds the single options object, reads and writes its five saved settings, and opens the
 * display. Loading starts from default values, replaces them with the file's when it can be read,
 * and passes the volumes to the sound service. Display requests go through openMode, where an
 * installed opener can stand in for the platform, and fall back to a window when full screen is
 * refused. myDocsFolder must be set before loading or saving.
 */
#include "app/options.h"

#include "app/app_globals.h"
#include "app/folders.h"
#include "app/settings_file.h"
#include "app/sound.h"
#include "gui/frame/letterbox.h"
#include "gui/frame/mouse.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/system.h"

TOptions options;

namespace {
std::function<bool(int, int, int, int)> gOpener;

bool openMode(int w, int h, int depth) {
    if (gOpener) return gOpener(w, h, depth, 60);
    return Graphics(w, h, depth, 60);
}

// The window sizes by desktop height, largest first; a refused size tries the next one.
bool openWindowFor(int32_t dh) {
    static const int sizes[3][2] = {{1024, 768}, {819, 614}, {640, 480}};
    // A window has to be lower than the desktop: a height of 1080 starts at 1024 x 768, 768 starts
    // at 819 x 614, and 600 starts at 640 x 480.
    int first = dh > 768 ? 0 : (dh > 600 ? 1 : 2);
    for (int i = first; i < 3; ++i)
        if (openMode(sizes[i][0], sizes[i][1], 0)) return true;
    return false;
}
}  // namespace

TOptions::TOptions() = default;

std::string settingsPath() { return myDocsFolder + "/Data/settings.dat"; }

int TOptions::loadOptions() {
    const std::string path = settingsPath();
    // The type is asked again below because this write can fail; the defaults in v then apply
    // without a message about reading.
    if (files::fileType(path) == files::FILETYPE_NONE) saveOptions();
    TSettingsValues v;  // a first start's values, unless the file gives others
    if (files::fileType(path) != files::FILETYPE_NONE) {
        std::string problem;
        auto text = readUserFile(path, problem);
        if (!text) {
            Notify("The settings file \"" + path + "\" " + problem + ". The default settings are used.");
        } else if (!readSettingsText(std::move(*text), v)) {
            const std::string copy = keepCorruptCopy(path);
            Notify("The settings file \"" + path + "\" is damaged, so the default settings are used." +
                   (copy.empty() ? std::string() : " A copy of it is kept as \"" + copy + "\"."));
        }
    }
    fullScreen = v.fullScreen;
    wideScreen = v.wideScreen;
    customCursor = v.customCursor;
    soundVol = v.soundVol;
    musicVol = v.musicVol;
    // musicVol is assigned before this call because a track restarted from silence takes its
    // volume from options.musicVol, not from the argument.
    globalSnd.setMusicVol(musicVol);
    globalSnd.setSoundVol(soundVol);
    return 0;
}

int TOptions::saveOptions() {
    const TSettingsValues v{fullScreen, wideScreen, customCursor, musicVol, soundVol};
    const std::string path = settingsPath();
    noteSaveResult(files::saveText(settingsText(v), path), path);
    return 0;
}

int TOptions::openScreen() { return openScreenASPECT(1024, 768, fullScreen, wideScreen); }

int TOptions::switchScreen() {
    fullScreen = fullScreen != 0 ? 0 : 1;
    return openScreen();
}

int TOptions::setupMouse() {
    if (customCursor != 0) {
        mouse._v = 1;
        HideMouse();
    } else {
        mouse._v = 0;
        ShowMouse();
    }
    return 0;
}

int TOptions::checkSoundStuff() {
    musicVol = VolumeInRange(musicVol);
    soundVol = VolumeInRange(soundVol);
    globalSnd.setMusicVol(musicVol);
    globalSnd.setSoundVol(soundVol);
    return 0;
}

int openScreenASPECT(int32_t width, int32_t height, int32_t full, int32_t wide) {
    const int32_t dw = _desktopWidth(), dh = _desktopHeight();
    bool opened = false;
    if (full != 0) {
        if (wide != 0) {
            opened = openMode(dw, dh, 32) || openMode(dw, dh, 32);
        } else {
            opened = openMode(width, height, 32) || openMode(800, 600, 32);
        }
        // Both full-screen modes refused: a window is better than no display at all.
        if (!opened) opened = openWindowFor(dh);
    } else {
        opened = openWindowFor(dh);
    }
    // Reached only after the window sizes were refused too, whichever mode was asked for.
    if (!opened) {
        Notify("The display could not be opened (no full-screen mode and no window). The game ends.",
               true);
        endProcessWithCode(1);
    }
    // A window keeps the 1024 x 768 picture whatever size was opened, so an 819 x 614 window uses
    // the same coordinates. In full screen the requested size counts, even when the 800 x 600
    // fallback opened.
    SetAspectResolution(float(full != 0 ? width : 1024), float(full != 0 ? height : 768), 3);
    return 0;
}

int32_t _desktopWidth() { return _START_DESKTOP_WIDTH; }
int32_t _desktopHeight() { return _START_DESKTOP_HEIGHT; }

void SetDisplayOpener(std::function<bool(int, int, int, int)> opener) { gOpener = std::move(opener); }

// Assigns the fields only: the display is not reopened and the sound service is not told. The
// mouse gets the addresses of two fields, which stay valid because options is a global.
void resetOptions() {
    options.fullScreen = 1;
    options.wideScreen = 1;
    options.customCursor = 1;
    options.soundVol = 0.5f;
    options.musicVol = 0.5f;
    options.cursor = 0;
    options.debugMode = 1;
    options.ekran = nullptr;
    options.wynik.clear();
    gOpener = nullptr;
    SetMouseOptionSource(&options.fullScreen, &options.customCursor);
}
