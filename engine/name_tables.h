#pragma once

#include <array>

// Fixed name tables of the bonus and upgrade system and of the level backgrounds, read by index.
// The spellings are those of the data set's picture names ("freez", "LIGHTNG", ...).

// The falling bonus pick-up's picture is "elem_" + entry.
inline constexpr std::array<const char*, 9> BonusBallTextureNames = {
    "PaintBall.tga", "DestroyBall.tga", "stop.tga", "pricel.tga",        "FireBall.tga",
    "FreezeBall.tga", "LightBall.tga",  "back.tga", "UniversalBall.tga",
};

// Background number n (1..36) is entry n - 1: picture "Graphics\" + name + ".jpg", level
// geometry "Levels\" + name + ".ase".
inline constexpr std::array<const char*, 36> BackgroundNames = {
    "Fon_01",       "Fon_02",       "Fon_03",       "Fon_04",       "Fon_05",       "Fon_06",
    "Fon_07",       "Fon_08",       "Fon_09",       "Fon_10",       "Fon_11",       "Fon_12",
    "Fon_13",       "Fon_14",       "Fon_15",       "Fon_16",       "Fon_17",       "Fon_18",
    "Fon_19",       "Fon_20",       "Fon_21",       "Fon_22",       "Fon_23",       "Fon_24",
    "Fon_Snake_01", "Fon_Snake_02", "Fon_Snake_03", "Fon_Snake_04", "Fon_Snake_05", "Fon_Snake_06",
    "Fon_Snake_07", "Fon_Snake_08", "Fon_Snake_09", "Fon_Snake_10", "Fon_Snake_11", "Fon_Snake_12",
};

// The eight bonus upgrades in the upgrade menu's order.
inline constexpr std::array<const char*, 8> BonusTitles = {
    "ROLLBACK", "STOP", "BALL OF DESTRUCTION", "FIREBALL", "FREEZEBALL", "LIGHTING", "CROSSHAIR", "PAINTBALL",
};

// The same order plus the extra life; the upgrade menu shows
// "Graphics\menu_upgrade_text_" + key + ".jpg".
inline constexpr std::array<const char*, 9> BonusKeys = {
    "back", "stop", "destroy", "fireball", "freez", "LIGHTNG", "pricel", "PAINTBALL", "life",
};

// Background number 1..36 to its name; null outside.
inline const char* BackgroundName(int number)
{
    return number >= 1 && number <= static_cast<int>(BackgroundNames.size()) ? BackgroundNames[number - 1] : nullptr;
}
