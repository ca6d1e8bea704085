// The scenes of the built data file: every background has its scene, masked copy and shadow;
// every name resolves; the overhead pictures keep off the tracks; the masked copy hides the
// balls under each cover and shows them wherever their groove shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "chain/ase_shape_paths.h"
#include "data/packed_file.h"
#include "data/storage_stream.h"
#include "data/text_file.h"
#include "data/xml/xml_reader.h"
#include "engine/object_factory.h"
#include "engine/texture_manager.h"
#include "level/background_names.h"
#include "level/scene/background_part.h"
#include "level/scene/fish.h"
#include "level/scene/flash.h"
#include "level/scene/water.h"
#include "particles/base_emiter.h"
#include "particles/particle_data_file.h"
#include "particles/particle_system.h"
#include "platform/image_codec.h"
#include "tests/level/scene_fixture.h"

namespace scene_test {
namespace {

// Distances are in screen pixels. The first is measured from a track's centre line, the second is
// the y that overhead pictures must stay above, and the third is how far before the end of an open
// path the balls count as covered.
constexpr float kGrooveHalfWidth = 23, kLauncherRowTop = 500, kWellApproach = 72;

// One sample of a path. The path index and segment number let the mask test tell a track crossing
// over another from the same track simply running on.
struct Track {
    CVector2 at;
    int path, segment;
    bool under;  // a stretch where the balls run under the masked copy
};

class SceneDataTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        const std::string path = std::string(ORMEL_GAME_DIR) + "/data.dat";
        // A skip returns from SetUp and the test body does not run, so a tree without built
        // content reports skips instead of failures.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "no " << path << ": build the content target first";
        std::string error;
        ASSERT_TRUE(OpenPackedDataFile(path, &error)) << error;
        dataOpen = true;
        // Pictures and effects from the data file.
        GetTextureManager()->SetFileReader({});
        SetParticleFileReader({});
    }

    // False covers both a name the data file lacks and bytes that do not decode. The name goes
    // along to the decoder as well.
    static bool Decode(const std::string& name, DecodedImage& image)
    {
        std::vector<uint8_t> bytes;
        return ReadDataFile(name, &bytes) && DecodeImage(bytes.data(), bytes.size(), image, name);
    }

    static std::vector<CBezierPath> Paths(const std::string& aseName)
    {
        std::vector<std::vector<CPathSegment>> lines;
        CTextFile file(aseName);
        for (;;) {
            const CTextNode node = file.ReadNode();
            // The node is handled before its end-of-file flag is looked at, so a shape carried by
            // the last node is still read.
            if (node.name == "SHAPEOBJECT")
                ReadAseShapePaths(node, lines);
            if (node.endOfFile)
                break;
        }
        // Paths keep the order of the lines, so an index here is the same number that Track::path
        // holds.
        std::vector<CBezierPath> paths(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            paths[i].Build(lines[i]);
        return paths;
    }

    // Samples every path at 3-pixel steps from its start, so a path 300 long gives 101 points.
    // With wells set, the last stretch of each open path is marked as under even where its segment
    // value does not say so.
    static std::vector<Track> Tracks(const std::vector<CBezierPath>& paths, bool wells)
    {
        std::vector<Track> out;
        for (size_t p = 0; p < paths.size(); ++p) {
            const CBezierPath& path = paths[p];
            const CVector2 start = path.PointAt(0), end = path.PointAt(path.length);
            // Ends less than 2 pixels apart count as a loop, which has no final approach to mark.
            const bool closed = std::hypot(start.x - end.x, start.y - end.y) < 2;
            for (float d = 0; d <= path.length; d += 3) {
                // On an open path 600 long the approach begins past 528, so the first sample it
                // marks is the one at 531.
                const bool approach = wells && !closed && d > path.length - kWellApproach;
                // The path parameter is cut to its whole part, which serves as the segment number.
                out.push_back({path.PointAt(d), static_cast<int>(p), static_cast<int>(path.ParameterAt(d)),
                               path.SegmentValueAt(d) > 0 || approach});
            }
        }
        return out;
    }
};

TEST_F(SceneDataTest, EveryBackgroundHasItsSceneMaskAndShadow)
{
    for (int b = 1; b <= kBackgroundCount; ++b) {
        const std::string name = BackgroundName(b);
        SCOPED_TRACE(name);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadDataFile("Levels\\" + name + ".lef", &bytes));
        for (const std::string& picture : {name + "_mask.gif", name + "_shadow.jpg", name + ".jpg"}) {
            DecodedImage image;
            // An assertion rather than an expectation, since the size checks below mean nothing
            // for a picture that did not decode. The size is the 800 x 600 screen with 10 pixels
            // added on each side, an offset the mask test counts on.
            ASSERT_TRUE(Decode("Graphics\\" + picture, image)) << picture;
            EXPECT_EQ(image.width, 820) << picture;
            EXPECT_EQ(image.height, 620) << picture;
        }
        // The shadow darkens by at most 45 %.
        DecodedImage shadow;
        Decode("Graphics\\" + name + "_shadow.jpg", shadow);
        uint32_t darkest = 0;
        // The green byte stands for the shadow's strength, and a higher value darkens more, hence
        // the maximum. The limit works out at 115.75, so 115 passes and 116 fails.
        for (uint32_t p : shadow.argb)
            darkest = std::max(darkest, (p >> 8) & 255);
        EXPECT_LE(darkest, 0.45 * 255 + 1);
    }
}

// The names of a scene file, each joined to its folder as the reader joins it.
std::vector<std::string> NamesIn(const std::string& lef)
{
    CStorageStream stream(lef);
    std::unique_ptr<IXmlReader> reader = CreateXmlReader(stream);
    // The folder depends on the attribute and not on the element, so a textureFileName of "a.tga"
    // becomes "Graphics\a.tga" wherever it occurs.
    const std::pair<const char*, const char*> attributes[] = {
        {"backFileName", "Graphics\\"}, {"waterFileName", "Graphics\\"}, {"flashFileName", "Graphics\\"},
        {"textureFileName", "Graphics\\"}, {"aseFileName", "Levels\\"},  {"psFileName", "Levels\\"},
        {"fileName", "Levels\\"}};
    std::vector<std::string> names;
    while (reader->Read()) {
        if (reader->NodeType() != XmlNodeType::Element)
            continue;
        for (const auto& [attribute, folder] : attributes) {
            const char* value = reader->Attribute(attribute);
            // A value of "0" means that no file is named. An empty value is not skipped and comes
            // out as the bare folder.
            if (value && std::string(value) != "0")
                names.push_back(folder + std::string(value));
        }
    }
    return names;
}

std::vector<std::string> SceneFiles()
{
    std::vector<std::string> files = {"Gonfig\\mainmenu.lef", "Gonfig//map.lef"};
    for (int b = 1; b <= kBackgroundCount; ++b)
        files.push_back("Levels\\" + std::string(BackgroundName(b)) + ".lef");
    return files;
}

TEST_F(SceneDataTest, EveryNameResolvesAndEveryEffectIsEndless)
{
    // A set, so an effect shared by several scenes is loaded and checked once.
    std::set<std::string> effects;
    for (const std::string& lef : SceneFiles()) {
        SCOPED_TRACE(lef);
        const std::vector<std::string> names = NamesIn(lef);
        // Without this a scene file that yields no names would pass the loop below unchecked.
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names) {
            std::vector<uint8_t> bytes;
            EXPECT_TRUE(ReadDataFile(name, &bytes)) << name;
            // The length test comes first because size() - 4 would wrap round for a shorter name
            // and make substr throw.
            if (name.size() > 4 && name.substr(name.size() - 4) == ".prs")
                effects.insert(name);
        }
    }
    for (const std::string& name : effects) {
        auto* system = dynamic_cast<CParticleSystem*>(scene.CreateObject(14, kTypeParticleSystem));
        ASSERT_NE(system, nullptr);
        system->LoadFromFile(400, 300, name);
        // An empty emitter list would let the loop below pass without checking anything.
        ASSERT_FALSE(system->Simulation().Emitters().empty()) << name;
        for (const auto& emitter : system->Simulation().Emitters())
            EXPECT_GE(emitter->Timing().duration, CBaseEmiter::kEndlessDuration) << name;
    }
}

TEST_F(SceneDataTest, OverheadPicturesKeepOffTheTracksTheLauncherRowAndThePanel)
{
    for (int b = 1; b <= kBackgroundCount; ++b) {
        const std::string name = BackgroundName(b);
        SCOPED_TRACE(name);
        mode.LoadLefFile("Levels\\" + name + ".lef");
        Step(0.0f);
        // Only the positions matter in this test, so the approaches to the wells need no marking.
        const std::vector<Track> tracks = Tracks(Paths("Levels\\" + name + ".ase"), false);
        size_t overhead = 0;
        // Level items use item layers 0..4 (objects 11..15); effects, which drift over the whole
        // field, stay under the balls.
        for (int layer = 0; layer < CObjectManager::kLayerCount; ++layer) {
            for (CGameObject* object : scene.GetLayer(layer)) {
                EXPECT_GE(layer, 11);
                EXPECT_LE(layer, 15);
                if (auto* system = dynamic_cast<CParticleSystem*>(object)) {
                    EXPECT_EQ(layer, 11) << system->Name();
                }
            }
        }
        for (int layer = 12; layer < CObjectManager::kLayerCount; ++layer) {
            for (CGameObject* object : scene.GetLayer(layer)) {
                auto* picture = dynamic_cast<CDrawedObject*>(object);
                // Effects were held to layer 11 just above, and fish are checked further down by
                // their path counts, so only still pictures go on to the distance checks.
                if (!picture || dynamic_cast<CParticleSystem*>(object) || dynamic_cast<CFish*>(object))
                    continue;
                ++overhead;
                EXPECT_NE(picture->texture, nullptr) << picture->textureName;
                // The position is the picture's centre and y grows downwards, so top is the
                // smaller value.
                const float left = picture->posX - picture->width / 2, right = picture->posX + picture->width / 2;
                const float top = picture->posY - picture->height / 2, bottom = picture->posY + picture->height / 2;
                EXPECT_LT(bottom, kLauncherRowTop) << picture->textureName;
                for (const Track& t : tracks) {
                    // Distance from a point to a rectangle: each axis gives 0 while the point lies
                    // within the picture's span. A picture from x 100 to 200 and a track at x 80
                    // give dx 20; with dy 15 the distance is 25, which passes the limit of 23. A
                    // track under the picture gives 0.
                    const float dx = std::max({left - t.at.x, 0.0f, t.at.x - right});
                    const float dy = std::max({top - t.at.y, 0.0f, t.at.y - bottom});
                    ASSERT_GE(std::hypot(dx, dy), kGrooveHalfWidth)
                        << picture->textureName << " at " << t.at.x << "," << t.at.y;
                }
            }
        }
        // Swarms never hold more fish than paths.
        for (CGameObject* object : ObjectsOfType(kTypeFish)) {
            auto* fish = static_cast<CFish*>(object);
            EXPECT_GT(fish->PathCount(), 0u) << fish->description.pathFile;
            EXPECT_LE(fish->description.countMax, static_cast<float>(fish->PathCount()));
            EXPECT_NE(fish->texture, nullptr);
        }
        for (CGameObject* object : ObjectsOfType(kTypeBackGroundPart)) {
            auto* part = static_cast<CDrawedObject*>(object);
            EXPECT_NE(part->texture, nullptr) << part->textureName;
            // Parts on higher layers have already been through the overhead check, which has a
            // smaller margin.
            if (part->layer != 11)
                continue;
            // Props under the balls keep 24 pixels from the edge of every groove.
            const float left = part->posX - part->width / 2, right = part->posX + part->width / 2;
            const float top = part->posY - part->height / 2, bottom = part->posY + part->height / 2;
            for (const Track& t : tracks) {
                const float dx = std::max({left - t.at.x, 0.0f, t.at.x - right});
                const float dy = std::max({top - t.at.y, 0.0f, t.at.y - bottom});
                // The limit is 23 + 24 = 47 pixels from the centre line, as the samples lie in the
                // middle of the groove.
                ASSERT_GE(std::hypot(dx, dy), kGrooveHalfWidth + 24) << part->textureName;
            }
        }
        // Shows that the distance checks above had at least one picture to work on.
        EXPECT_GT(overhead, 0u);
        // What every level scene holds: 3-6 props beside the tracks (a pool's floor, under its
        // water, is none), 1-3 glints, one swarm, 1-2 ambient effects.
        const size_t props = std::count_if(scene.GetLayer(11).begin(), scene.GetLayer(11).end(), [](CGameObject* o) {
            return dynamic_cast<CBackGroundPart*>(o) != nullptr;
        }) - ObjectsOfType(kTypeWater).size();
        EXPECT_GE(props, 3u);
        EXPECT_LE(props, 6u);
        EXPECT_GE(ObjectsOfType(kTypeFlash).size(), 1u);
        EXPECT_LE(ObjectsOfType(kTypeFlash).size(), 3u);
        EXPECT_EQ(ObjectsOfType(kTypeFish).size(), 1u);
        // The item list keeps the handles of the levels before, which read empty now.
        const size_t effects = std::count_if(mode.FirstItems().begin(), mode.FirstItems().end(),
                                             [](const ObjectHandle<CGameObject>& h) { return h.Get() != nullptr; });
        EXPECT_GE(effects, 1u);
        EXPECT_LE(effects, 2u);
        // The scene is emptied before the next background loads, so that the counts above see one
        // level at a time.
        scene.DeleteAllObjects();
    }
}

// Sorts each covered sample by its distance to crossing tracks and path ends into cover, groove or
// neither. Covers must be opaque in the masked copy and grooves fully clear; samples in between
// are left unchecked, as a cover's edge may fall there.
TEST_F(SceneDataTest, MaskedCopyHidesTheBallsUnderCoversAndShowsTheirGroove)
{
    for (int b = 1; b <= kBackgroundCount; ++b) {
        const std::string name = BackgroundName(b);
        SCOPED_TRACE(name);
        DecodedImage picture;
        ASSERT_TRUE(Decode("Graphics\\" + name + ".jpg", picture));
        // Finding the prefix at position 0 means the name starts with it. These backgrounds get no
        // well approaches and no well distances.
        const bool boss = name.rfind("Fon_Snake", 0) == 0;
        const std::vector<CBezierPath> paths = Paths("Levels\\" + name + ".ase");
        const std::vector<Track> tracks = Tracks(paths, !boss);
        auto alphaAt = [&](CVector2 p) {
            // Adds the 10-pixel border and half a pixel for rounding, so x 100.2 reads column 110
            // and x 100.6 reads column 111.
            const int x = static_cast<int>(p.x + 10.5f), y = static_cast<int>(p.y + 10.5f);
            const uint32_t c = picture.argb[static_cast<size_t>(y) * 820 + x];
            const float sum = (((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255)) / 255.0f;
            // Opacity comes from the summed colour, which runs from 0 to 3: up to 1.5 is clear, 2
            // and above is opaque, and 1.75 gives 0.5.
            return std::clamp(2 * sum - 3, 0.0f, 1.0f);
        };
        int covers = 0, shows = 0;
        const bool anyUnder = std::any_of(tracks.begin(), tracks.end(), [](const Track& t) { return t.under; });
        for (const Track& t : tracks) {
            if (!t.under)
                continue;
            // A bridge: an open stretch that is not this one running on.
            float bridge = 1e9f;
            for (const Track& o : tracks) {
                // Open samples of the same path within two segments are its own continuation. For
                // a sample on segment 7, segments 5 to 9 are passed over, while segment 12 of that
                // path can still count as a crossing.
                if (o.under || (o.path == t.path && std::abs(o.segment - t.segment) <= 2))
                    continue;
                bridge = std::min(bridge, std::hypot(o.at.x - t.at.x, o.at.y - t.at.y));
            }
            // Stays huge for the boss backgrounds, so the ring test below never holds there and
            // the groove test depends on the bridge distance alone.
            float well = 1e9f;
            if (!boss)
                for (const CBezierPath& p : paths) {
                    const CVector2 end = p.PointAt(p.length);
                    well = std::min(well, std::hypot(end.x - t.at.x, end.y - t.at.y));
                }
            // A cover lies within 14 pixels of a crossing track or in a ring 25 to 31 pixels from
            // a path's end.
            const bool cover = bridge < 14 || (well > 25 && well < 31);
            // The ranges leave gaps on purpose and cannot both hold. A sample 20 pixels from a
            // crossing and 100 from any end is neither.
            const bool groove = bridge > 36 && (well < 17 || well > 40);
            if (cover) {
                ++covers;
                EXPECT_GE(alphaAt(t.at), 0.99f) << "cover at " << t.at.x << "," << t.at.y;
            } else if (groove) {
                ++shows;
                // Exact equality works because the clamp returns exactly 0 for every sum up to
                // 1.5.
                EXPECT_EQ(alphaAt(t.at), 0.0f) << "groove at " << t.at.x << "," << t.at.y;
            }
        }
        // A background with covered stretches must have given at least one cover sample, or the
        // opacity check would have passed without looking at anything.
        if (anyUnder) {
            EXPECT_GT(covers, 0);
        }
    }
}

}  // namespace
}  // namespace scene_test
