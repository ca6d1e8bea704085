// The ".lef" reader: which objects a scene file makes, with which values.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/object_factory.h"
#include "level/scene/background_part.h"
#include "level/scene/fish.h"
#include "level/scene/flash.h"
#include "level/scene/water.h"
#include "particles/particle_system.h"
#include "tests/level/scene_fixture.h"

namespace scene_test {
namespace {

// Feeds small XML scenes to the reader and compares the objects it makes as lines of text.
// SceneFileTest::Load passes the XML on, steps once with zero time so the new objects reach their
// layers, and has Describe turn each into a line. The lines come out by layer, so expected lists
// follow layers rather than the document. The later tests look at particle systems, layer limits
// and file lookup directly on the scene and the mode.
std::string Describe(CGameObject* object)
{
    char line[256];
    // The first matching cast wins, so a class derived from another one listed here would have to
    // be tested before its base.
    if (auto* part = dynamic_cast<CBackGroundPart*>(object)) {
        // %g drops trailing zeros, which keeps the expected text short: 120, not 120.000000. Text
        // longer than the buffer is cut off.
        std::snprintf(line, sizeof line, "part L%d %s at %g,%g size %gx%g", part->layer,
                      part->description.path.c_str(), part->posX, part->posY, part->width, part->height);
    } else if (auto* water = dynamic_cast<CWater*>(object)) {
        std::snprintf(line, sizeof line, "water L%d %s at %g,%g size %gx%g alpha %g", water->layer,
                      water->description.path.c_str(), water->posX, water->posY, water->width, water->height,
                      water->description.alpha);
    } else if (auto* flash = dynamic_cast<CFlash*>(object)) {
        std::snprintf(line, sizeof line, "flash L%d %s at %g,%g on %g off %g", flash->layer,
                      flash->description.path.c_str(), flash->posX, flash->posY, flash->description.onTime,
                      flash->description.offTime);
    } else if (auto* fish = dynamic_cast<CFish*>(object)) {
        const CFishDesc& d = fish->description;
        std::snprintf(line, sizeof line, "fish L%d %s %s %s type %d rand %d count %g-%g speed %g-%g scale %g-%g size %gx%g",
                      fish->layer, d.pathFile.c_str(), d.picture.c_str(), d.effect.c_str(), d.type, d.rand,
                      d.countMin, d.countMax, d.speedMin, d.speedMax, d.scaleMin, d.scaleMax, d.sizeX, d.sizeY);
    } else if (auto* system = dynamic_cast<CParticleSystem*>(object)) {
        std::snprintf(line, sizeof line, "effect L%d %s", system->layer, system->Name().c_str());
    } else {
        // An object of another class still gets a line, so an unexpected one makes the comparison
        // fail instead of going unnoticed.
        std::snprintf(line, sizeof line, "type %d L%d", object->type, object->layer);
    }
    return line;
}

class SceneFileTest : public SceneTest {
protected:
    // Returns the lines of everything in the scene, not just of this XML, so a caller that loads
    // twice must empty the scene in between.
    std::vector<std::string> Load(const std::string& xml)
    {
        LoadLef(xml);
        Step(0.0f);  // files the new objects, does not update them yet
        std::vector<std::string> out;
        // Layers are walked upwards, and within a layer the scene's own order is kept.
        for (int layer = 0; layer < CObjectManager::kLayerCount; ++layer)
            for (CGameObject* object : scene.GetLayer(layer))
                out.push_back(Describe(object));
        return out;
    }
};

struct ReaderCase {
    const char* what;
    const char* xml;
    std::vector<std::string> objects;
};

// Layer 1 in the file is scene layer 12, as 11 is added. The corner 100, 50 with size 40x30 gives
// the centre 120, 65, and "0" as the water name means no water.
const char* const kOneBack = R"(<Back><i backFileName="rock.tga" waterFileName="0" layer="1">
  <size x="40" y="30"/><coord x="100" y="50"/></i></Back>)";

// The expected lines share some rules: a missing layer counts as 0 and gives L11, water lies one
// layer above its part, and positions are centres. For the flash, 110 - 10 + 40 / 2 = 120 and 210
// - 10 + 30 / 2 = 215.
TEST_F(SceneFileTest, ItemsMakeTheirObjects)
{
    // Reading of an item goes on until an end tag. An empty-element item has none, so <a/> reads
    // on through <b>, takes its size 6x4 and stops at </b>; b itself is never made. In the last
    // case the text breaks off inside the third item, which is therefore not made, while the two
    // finished ones stay.
    const std::vector<ReaderCase> cases = {
        {"a top-level section", kOneBack, {"part L12 Graphics\\rock.tga at 120,65 size 40x30"}},
        {"the same section inside a scene root",
         R"(<?xml version="1.0"?><scene><!-- props --><group><Back><i backFileName="rock.tga" waterFileName="0" layer="1">
  <size x="40" y="30"/><coord x="100" y="50"/></i></Back></group></scene>)",
         {"part L12 Graphics\\rock.tga at 120,65 size 40x30"}},
        {"names are compared with their case: back is no section",
         R"(<back><i backFileName="rock.tga" waterFileName="0"/></back>)", {}},
        {"two sections in document order",
         R"(<Back><i backFileName="a.tga" waterFileName="0"><size x="2" y="2"/></i></Back>
            <Back><i backFileName="b.tga" waterFileName="0"><size x="4" y="4"/></i></Back>)",
         {"part L11 Graphics\\a.tga at 1,1 size 2x2", "part L11 Graphics\\b.tga at 2,2 size 4x4"}},
        {"water on the next layer over the same rectangle, opacity missing",
         R"(<Back><i backFileName="pool.tga" waterFileName="wave.jpg"><size x="64" y="32"/></i></Back>)",
         {"part L11 Graphics\\pool.tga at 32,16 size 64x32",
          "water L12 Graphics\\wave.jpg at 32,16 size 64x32 alpha 0.5"}},
        {"an empty opacity is 0.5, an empty water name still makes water",
         R"(<Back><i backFileName="p.tga" waterFileName="" opacity=""><size x="8" y="8"/></i></Back>)",
         {"part L11 Graphics\\p.tga at 4,4 size 8x8", "water L12 Graphics\\ at 4,4 size 8x8 alpha 0.5"}},
        {"opacity 1 gives opaque water",
         R"(<Back><i backFileName="p.tga" waterFileName="w.jpg" opacity="1"><size x="8" y="8"/></i></Back>)",
         {"part L11 Graphics\\p.tga at 4,4 size 8x8", "water L12 Graphics\\w.jpg at 4,4 size 8x8 alpha 1"}},
        {"a flash's corner lies 10 pixels up and left of its coord",
         R"(<Flash><i flashFileName="glint.tga" onTime="1" offTime="3" layer="2">
              <coord x="110" y="210"/><size x="40" y="30"/></i></Flash>)",
         {"flash L13 Graphics\\glint.tga at 120,215 on 1 off 3"}},
        {"fish: rand missing, empty, 1; every item starts from zero ranges",
         R"(<fish>
              <a aseFileName="f.ase" textureFileName="f.tga" psFileName="0" type="1">
                <count min="2" max="3"/><speed min="10" max="20"/><scale min="80" max="100"/>
                <frequence min="1" max="2"/><size x="32" y="16"/></a>
              <b aseFileName="f.ase" textureFileName="f.tga" psFileName="b.prs" rand=""><size x="8" y="8"/></b>
              <c aseFileName="f.ase" textureFileName="f.tga" psFileName="0" rand="1" layer="3"></c>
            </fish>)",
         {"fish L11 Levels\\f.ase Graphics\\f.tga Levels\\0 type 1 rand 0 count 2-3 speed 10-20 scale 80-100 size 32x16",
          "fish L11 Levels\\f.ase Graphics\\f.tga Levels\\b.prs type 0 rand 0 count 0-0 speed 0-0 scale 0-0 size 8x8",
          "fish L14 Levels\\f.ase Graphics\\f.tga Levels\\0 type 0 rand 1 count 0-0 speed 0-0 scale 0-0 size 0x0"}},
        {"an item without a required attribute is skipped, the next one is made",
         R"(<Back><i waterFileName="0"><size x="2" y="2"/></i>
                  <i backFileName="b.tga" waterFileName="0"><size x="4" y="4"/></i></Back>
            <Flash><i><size x="2" y="2"/></i></Flash>
            <fish><i aseFileName="f.ase" textureFileName="f.tga"/></fish>)",
         {"part L11 Graphics\\b.tga at 2,2 size 4x4"}},
        {"an empty-element item takes the next item's properties and ends at its end tag",
         R"(<Back><a backFileName="a.tga" waterFileName="0"/>
                  <b backFileName="b.tga" waterFileName="0"><size x="6" y="4"/></b></Back>)",
         {"part L11 Graphics\\a.tga at 3,2 size 6x4"}},
        {"a later property wins; other properties are passed over",
         R"(<Back><i backFileName="a.tga" waterFileName="0"><size x="2" y="2"/><colour r="1"/>
              <size x="10" y="20"/></i></Back>)",
         {"part L11 Graphics\\a.tga at 5,10 size 10x20"}},
        {"the document stops after two items: both stay",
         R"(<Back><i backFileName="a.tga" waterFileName="0"><size x="2" y="2"/></i>
                  <i backFileName="b.tga" waterFileName="0"><size x="2" y="2"/></i>
                  <i backFileName="c.tga" waterFileName="0"><size x="2" y="2)",
         {"part L11 Graphics\\a.tga at 1,1 size 2x2", "part L11 Graphics\\b.tga at 1,1 size 2x2"}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares whole lists, so a missing, extra or misplaced object fails as well as a wrong
        // value.
        EXPECT_EQ(Load(c.xml), c.objects);
        // Load lists the whole scene, so objects left here would show up in the next case.
        scene.DeleteAllObjects();
    }
}

TEST_F(SceneFileTest, ParticleSystemsJoinTheItemListAndStartFast)
{
    // Must be in place before the load, which refers to the effect by this full name, with the
    // "Levels" folder in front of the name from the XML.
    effects["Levels\\amb.prs"] = EndlessEffect();
    EXPECT_EQ(Load(R"(<ParticleSystems><e fileName="amb.prs" layer="4"><coord x="30" y="40"/></e></ParticleSystems>)"),
              std::vector<std::string>{"effect L15 Levels\\amb.prs"});
    // Besides being in the scene, the system is entered in the mode's item list, which the calls
    // further down act on.
    ASSERT_EQ(mode.FirstItems().size(), 1u);
    auto* system = dynamic_cast<CParticleSystem*>(mode.FirstItems()[0].Get());
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->timeScale.value, 10.0f);

    // Back to normal speed after about 0.36 game seconds.
    float elapsed = 0.0f;
    // The limit of 2 seconds ends the loop if the speed never comes down; the check on elapsed
    // then fails.
    while (system->timeScale.value > 1.0f && elapsed < 2.0f) {
        Step(1.0f / 60.0f);
        elapsed += 1.0f / 60.0f;
    }
    // At 60 steps a second, 0.36 seconds is about 22 steps, and the tolerance allows 3 steps
    // either way.
    EXPECT_NEAR(elapsed, 0.36f, 0.05f);
    EXPECT_FLOAT_EQ(system->timeScale.value, 1.0f);

    // The list holds checked handles: a deleted system leaves nothing behind.
    mode.DisableAllItems();
    EXPECT_EQ(system->visible, 0);
    system->Kill();
    // The killed system goes away during this step, so the raw pointer must not be used after it;
    // the handle reads null instead.
    Step(1.0f / 60.0f);
    EXPECT_EQ(mode.FirstItems()[0].Get(), nullptr);
    // The list still has its entry, now with an empty handle, and the call has to pass over it.
    mode.EnableAllItems();
}

TEST_F(SceneFileTest, LayersOutsideTheSceneAreClampedByTheManager)
{
    // 34 is the top layer. The first part gets 23 + 11 = 34 and just fits, its water would get 35
    // and is brought down to 34, and -40 + 11 = -29 is raised to 0. That is why b comes first in
    // the list although it is second in the document.
    EXPECT_EQ(Load(R"(<Back><i backFileName="a.tga" waterFileName="w.jpg" layer="23"></i>
                      <j backFileName="b.tga" waterFileName="0" layer="-40"></j></Back>)"),
              (std::vector<std::string>{"part L0 Graphics\\b.tga at 0,0 size 0x0",
                                        "part L34 Graphics\\a.tga at 0,0 size 0x0",
                                        "water L34 Graphics\\w.jpg at 0,0 size 0x0 alpha 0.5"}));
}

TEST_F(SceneFileTest, AMissingFileMakesNothing)
{
    // The data holds a different file, so the lookup itself has to fail, not the access to the
    // data.
    UseData({{"Levels/other.lef", "<Back/>"}});
    mode.LoadLefFile("Levels\\Fon_99.lef");
    // New objects are filed only by a step, so the count is taken after one.
    Step(0.0f);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneFileTest, ReadsFromTheDataFileWithEitherSeparator)
{
    UseData({{"Gonfig/map.lef", kOneBack}});
    // The doubled slash must still find the entry stored with a single one.
    mode.LoadLefFile("Gonfig//map.lef");
    Step(0.0f);
    EXPECT_EQ(ObjectsOfType(kTypeBackGroundPart).size(), 1u);
}

}  // namespace
}  // namespace scene_test
