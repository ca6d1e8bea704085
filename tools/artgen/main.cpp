// artgen <out dir> <font dir> [preview dir]: draws the game's fonts and pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>

#include "art.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: artgen <out dir> <font dir> [preview dir]\n");
        return 2;
    }
    // Without a third argument previewDir stays empty, which the drawing code takes to mean that
    // no previews are wanted.
    ArtContext ctx{argv[1], argv[2], argc > 3 ? argv[3] : ""};
    std::error_code ec;
    // The error_code overload does not throw, and a directory that already exists is no error, so
    // the tool can be run again over its own output.
    std::filesystem::create_directories(ctx.Out("Graphics"), ec);
    std::filesystem::create_directories(ctx.Out("Gonfig"), ec);
    if (!ctx.previewDir.empty()) std::filesystem::create_directories(ctx.previewDir, ec);

    // Must come before the drawing calls, since they open fonts.
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The first failure skips all later stages, but control still reaches the shutdown calls
    // below. Files written before it stay on disk.
    bool ok = MakeFonts(ctx) && MakeCursor(ctx) && MakeLogos(ctx);
    ok = ok && MakeLauncherArt(ctx) && MakePanelArt(ctx) && MakeLevelScreens(ctx);
    ok = ok && MakeMenuArt(ctx) && MakeProfileMenuArt(ctx);
    ok = ok && MakeBallArt(ctx) && MakeChainEffects(ctx) && MakePickupArt(ctx);
    ok = ok && MakeBossArt(ctx);
    ok = ok && MakeMainMenuArt(ctx) && MakePreloadStandIns(ctx);
    ok = ok && MakeShopArt(ctx) && MakeWallArt(ctx) && MakeStoryArt(ctx);
    ok = ok && MakeHelpArt(ctx) && MakeWallpaperArt(ctx);
    IMG_Quit();
    TTF_Quit();
    if (!ok) {
        std::fprintf(stderr, "artgen: failed\n");
        return 1;
    }
    return 0;
}
