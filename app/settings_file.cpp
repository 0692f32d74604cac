#include "app/settings_file.h"

#include <cmath>

#include "gui/data/qcmfile.h"
#include "platform/audio.h"

bool readSettingsText(std::string text, TSettingsValues& values) {
    TQCMFile file;
    if (!file.parse(std::move(text)) || file.groupAt("settings") == nullptr) return false;
    TSettingsValues v;
    v.fullScreen = qcmTruncInt(file.getFloat("settings::fullScreen", 0));
    v.wideScreen = qcmTruncInt(file.getFloat("settings::wideScreen", 0));
    v.customCursor = qcmTruncInt(file.getFloat("settings::customCursor", 0));
    v.soundVol = file.getFloat("settings::soundVolume", 0);
    v.musicVol = file.getFloat("settings::musicVolume", 0);
    // Below 0.05 is silence; 0.05 itself (as a float) is kept.
    if (v.musicVol < 0.05f) v.musicVol = 0;
    if (v.soundVol < 0.05f) v.soundVol = 0;
    values = v;
    return true;
}

std::string settingsText(const TSettingsValues& v) {
    TQCMFile file;
    file.setFloat("settings::fullScreen", float(v.fullScreen), 0);
    file.setFloat("settings::wideScreen", float(v.wideScreen), 0);
    file.setFloat("settings::customCursor", float(v.customCursor), 0);
    // A volume that is no number would be written as a word that reads back as silence:
    // it is written as the mixer held it.
    auto stored = [](float vol) { return std::isfinite(vol) ? vol : VolumeInRange(vol); };
    file.setFloat("settings::musicVolume", stored(v.musicVol), 0);
    file.setFloat("settings::soundVolume", stored(v.soundVol), 0);
    return file.toText();
}
