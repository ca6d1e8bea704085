/*
 * Stands up a small scene whose pictures and particle descriptions come from maps that the test
 * fills. SetUp points the shared texture and particle managers at those maps and at one recording
 * device. A test then loads a scene, moves it with Step and reads the result through ObjectsOfType
 * or DrawScene. TearDown releases the scene first and then closes the data file, if UseData opened
 * one.
 */
#include "tests/level/scene_fixture.h"

#include "data/packed_file.h"
#include "data/xml/xml_reader.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"
#include "tests/support/data_image.h"
#include "tests/support/scene_helpers.h"

namespace scene_test {

std::vector<uint8_t> Tga(int width, int height, const std::vector<uint32_t>& argb)
{
    // The zeroed header means no image id and no colour map; type 2 is uncompressed true colour.
    // Sizes are stored low byte first: width 300 gives 44, then 1.
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;
    tga[12] = static_cast<uint8_t>(width & 255);
    tga[13] = static_cast<uint8_t>(width >> 8);
    tga[14] = static_cast<uint8_t>(height & 255);
    tga[15] = static_cast<uint8_t>(height >> 8);
    tga[16] = 32;
    tga[17] = 0x28;  // top row first, 8 alpha bits
    // Bytes go out as blue, green, red, alpha: 0x80FF0000 becomes 00 00 FF 80. The caller must
    // pass width * height pixels, as nothing here checks the count.
    for (uint32_t c : argb)
        tga.insert(tga.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                               static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 24)});
    return tga;
}

std::vector<uint8_t> SolidTga(int width, int height, uint32_t argb)
{
    return Tga(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}

std::string EndlessEffect()
{
    // Emitters that emit for 10 system seconds or more never finish.
    return R"(<ParticleSystem>
  <Parameter texture="Graphics\dot.tga" render="ADD"/>
  <Emiters>
    <Emiter type="FILLCIRCLE" radius="4" particlePerSecond="10" starttime="0" duaration="10" periodic="0">
      <PEP mask="1"><size x="8" y="8"/><lifetime min="1" max="1"/></PEP>
    </Emiter>
  </Emiters>
</ParticleSystem>)";
}

RecordingRenderDevice& SceneTest::Device()
{
    static RecordingRenderDevice device;
    return device;
}

void SceneTest::SetUp()
{
    Device().SetCallLogging(false);
    Device().ClearRecords();
    GetTextureManager()->SetDevice(&Device());
    // The map is searched at the time of the call, so a picture added after SetUp is still found.
    GetTextureManager()->SetFileReader([this](const std::string& name, std::vector<uint8_t>& bytes) {
        auto it = pictures.find(name);
        if (it == pictures.end())
            return false;
        bytes = it->second;
        return true;
    });
    SetParticleFileReader([this](const std::string& name, std::string& text) {
        auto it = effects.find(name);
        if (it == effects.end())
            return false;
        text = it->second;
        return true;
    });
    GetParticleManager()->SetOwner(&scene);
    GetParticleManager()->ClearTemplatesForTests();
    CBaseSmoothValue::ResetClock();
    frame.gameTime = 1.0f;
}

void SceneTest::TearDown()
{
    ReleaseTestScene(scene, frame);
    if (dataOpen)
        ClosePackedDataFile();
}

void SceneTest::UseData(const std::map<std::string, std::string>& files)
{
    std::string error;
    // A failed ASSERT_TRUE returns here, which leaves dataOpen false and keeps TearDown from
    // closing a file that never opened.
    ASSERT_TRUE(ormel_test::UseDataImage(files, &error)) << error;
    dataOpen = true;
}

void SceneTest::LoadLef(const std::string& xml)
{
    CMemoryXmlSource source(xml);
    mode.LoadLefFrom(source);
}

void SceneTest::Step(float dt)
{
    AdvanceFrame(frame, dt);
    scene.Update(&frame, 0);
}

std::vector<CGameObject*> SceneTest::ObjectsOfType(int type) const
{
    std::vector<CGameObject*> found;
    for (int layer = 0; layer < CObjectManager::kLayerCount; ++layer)
        for (CGameObject* object : scene.GetLayer(layer))
            if (object->type == type)
                found.push_back(object);
    return found;
}

std::vector<RecordedDraw> SceneTest::DrawScene()
{
    // Clearing first keeps draws of earlier frames out of the result.
    Device().ClearRecords();
    scene.Draw();
    return Device().draws();
}

}  // namespace scene_test
