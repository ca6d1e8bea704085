// Writes the particle pictures into <out>/Graphics/Particles/ and the preview backdrop into
// <out>/temp.jpg.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "effect_sheet.h"
#include "effect_xml.h"
#include "particle_art.h"

namespace {

// Reports the failing path at once, so that main only has to keep the overall result.
bool Save(const Image& image, const std::string& path)
{
    if (WriteTga(image, path))
        return true;
    std::fprintf(stderr, "particlegen: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: particlegen <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string folder = out + "/Graphics/Particles";
    // Parents come first because mkdir makes one level at a time; the output folder itself must
    // already exist. Results are ignored, since a folder left from an earlier run is fine and a
    // real failure shows up when a file in it cannot be written.
    mkdir((out + "/Graphics").c_str(), 0755);
    mkdir(folder.c_str(), 0755);

    bool ok = true;
    // Each call stands before "&& ok", so one failed picture does not stop the others.
    ok = Save(SoftDot(32), folder + "/dot.tga") && ok;
    ok = Save(Halo(64), folder + "/glow.tga") && ok;
    ok = Save(Spark(16, 64), folder + "/spark.tga") && ok;
    ok = Save(Star(32, 4), folder + "/star.tga") && ok;
    ok = Save(Star(32, 5), folder + "/star5.tga") && ok;
    ok = Save(SmokePuffs(64, 4), folder + "/smoke.tga") && ok;
    ok = Save(Ring(64), folder + "/ring.tga") && ok;
    ok = Save(Flare(128), folder + "/flare.tga") && ok;
    ok = Save(EffectSheet(), folder + "/fx_sheet.tga") && ok;

    const std::string effects = out + "/Particles";
    mkdir(effects.c_str(), 0755);
    ok = WriteBonusHitEffects(effects) && ok;
    ok = WriteLevelEffects(effects) && ok;
    ok = WritePickupEffects(effects) && ok;
    const std::string gonfig = out + "/Gonfig";
    mkdir(gonfig.c_str(), 0755);
    ok = WriteBossEffects(effects, gonfig) && ok;

    // IMG_Init returns the formats it could load, so 0 means no JPEG support and the backdrop is
    // not even drawn.
    if (IMG_Init(IMG_INIT_JPG) == 0 || !WriteJpg(Backdrop(), out + "/temp.jpg", 90)) {
        std::fprintf(stderr, "particlegen: cannot write temp.jpg: %s\n", IMG_GetError());
        ok = false;
    }
    IMG_Quit();
    // Exit code 1 means at least one file failed; 2 is kept for wrong usage.
    return ok ? 0 : 1;
}
