#pragma once
// The settings file's five values, apart from the options screen that owns them, so that
// its reading and writing can be tested and fuzzed on their own.
#include <cstdint>
#include <string>

struct TSettingsValues {
    // The values of a first start.
    int32_t fullScreen = 1;
    int32_t wideScreen = 1;
    int32_t customCursor = 1;
    float musicVol = 0.5f;
    float soundVol = 0.5f;
    bool operator==(const TSettingsValues&) const = default;
};

// Reads settings text. False when it is not a settings file (no "settings" group, or not a
// keyed data file at all): the values are then left as they were. Otherwise the values are
// taken as they stand: a switch truncated toward zero (any value but 0 is on), a key missing
// reads as 0 and a volume below 0.05 as 0; nothing else is brought into range here (a
// volume above 1 stays as it is until the player moves its slider; `VolumeInRange` holds it
// where it is used).
bool readSettingsText(std::string text, TSettingsValues& values);
// The file's text, the five entries in their fixed order.
std::string settingsText(const TSettingsValues& values);
