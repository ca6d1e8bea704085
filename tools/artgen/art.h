#pragma once

#include <string>

// Where the generator writes and what it draws with.
struct ArtContext {
    std::string outDir;      // laid out like the data file: <outDir>/Graphics/..., <outDir>/Gonfig/...
    std::string fontDir;     // folder of the DejaVu TrueType fonts
    std::string previewDir;  // PNG previews for eyeballing; empty for none

    std::string Font(const char* file) const { return fontDir + "/" + file; }
    std::string Out(const std::string& rel) const { return outDir + "/" + rel; }
};

bool MakeFonts(const ArtContext& ctx);
bool MakeCursor(const ArtContext& ctx);
bool MakeLogos(const ArtContext& ctx);
bool MakeLauncherArt(const ArtContext& ctx);
bool MakePanelArt(const ArtContext& ctx);
bool MakeLevelScreens(const ArtContext& ctx);
bool MakeMenuArt(const ArtContext& ctx);
bool MakeBallArt(const ArtContext& ctx);
bool MakeChainEffects(const ArtContext& ctx);
bool MakePickupArt(const ArtContext& ctx);
bool MakeBossArt(const ArtContext& ctx);
bool MakeMainMenuArt(const ArtContext& ctx);
bool MakePreloadStandIns(const ArtContext& ctx);
bool MakeShopArt(const ArtContext& ctx);
bool MakeWallArt(const ArtContext& ctx);
bool MakeStoryArt(const ArtContext& ctx);
bool MakeProfileMenuArt(const ArtContext& ctx);
bool MakeHelpArt(const ArtContext& ctx);
bool MakeWallpaperArt(const ArtContext& ctx);
