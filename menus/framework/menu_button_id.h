#pragma once

#include <cstdint>

// The fixed sender ids of menu buttons (their creation argument). Modes tell the buttons of
// programmed menus apart by these; every item of a menu read from a file carries
// kButtonFromFile and is told apart by its name.
enum MenuButtonId : int32_t {
    kButtonHiScoreClear = -241,
    kButtonHelpContinue = -242,
    kButtonStorySkip = -243,
    kButtonWallpaperClose = -244,
    kButtonWallpaperSet = -245,
    kButtonGalleryClose = -246,
    kButtonNameOk = -247,  // also the final picture's button
    kButtonSelectCancel = -248,
    kButtonSelectDelete = -249,
    kButtonSelectSelect = -250,
    kButtonSelectCreate = -251,
    kButtonShopMenu = -252,
    kButtonShopContinue = -253,
    kButtonFromFile = -254,
    kButtonHiScoreOk = -255,
};
