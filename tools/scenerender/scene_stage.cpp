/*
 * Renders a game scene outside the game, one fixed step at a time. Build fills the object manager
 * with the scene's objects, Run or Step moves time on, and Capture or Draw shows the result, in
 * that order. The constructor binds the shared texture and particle managers and the game's random
 * generator to this stage, and the destructor unbinds them. Keep one stage alive at a time,
 * because those managers belong to the whole process.
 */
#include "scene_stage.h"

#include <cstdlib>

#include "engine/object_factory.h"
#include "engine/random.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "level/background_names.h"
#include "level/scene/background_big.h"
#include "level/scene/background_mask.h"
#include "level/scene/common_shadow.h"
#include "particles/particle_manager.h"
#include "platform/render_device.h"

namespace {

// The layers of a level's pictures: background, its masked copy over the balls that run under
// the scenery, the shadow over the scene's own pictures of layers 11..14.
constexpr int kBackgroundLayer = 3, kMaskLayer = 10, kShadowLayer = 15;

template <class T>
T* Make(CObjectManager& scene, int layer, int type)
{
    // The cast gives null when the manager returns no object or one of another type, so Build
    // tests each result before using it.
    return dynamic_cast<T*>(scene.CreateObject(layer, type));
}

}  // namespace

SceneStage::SceneStage(IRenderDevice* device, uint32_t seed)
    : m_device(device), m_mode(&m_scene, device)
{
    GetTextureManager()->SetDevice(device);
    GetParticleManager()->SetOwner(&m_scene);
    SeedGameRand(seed);
    CBaseSmoothValue::ResetClock();
    m_frame.gameTime = 1.0f;
}

SceneStage::~SceneStage()
{
    // The update files objects that were still waiting to be added, so the second delete reaches
    // those too. All this runs before the particle manager loses its owner.
    m_scene.DeleteAllObjects();
    m_scene.Update(&m_frame, 0);
    m_scene.DeleteAllObjects();
    GetParticleManager()->SetOwner(nullptr);
    GetTextureManager()->ReleaseAll();
}

bool SceneStage::Build(const std::string& name)
{
    if (name == "mainmenu") {
        m_mode.LoadLefFile("Gonfig\\mainmenu.lef");
        return true;
    }
    if (name == "map") {
        m_mode.LoadLefFile("Gonfig//map.lef");
        return true;
    }
    if (name.empty())
        return false;
    const std::string picture = "Graphics\\" + name + ".jpg";
    if (auto* back = Make<CBackGroundBig>(m_scene, kBackgroundLayer, kTypeBackGroundBig))
        back->Create(picture);
    if (auto* mask = Make<CBackGroundMask>(m_scene, kMaskLayer, kTypeBackGroundMask))
        mask->Create(picture);
    if (auto* shadow = Make<CCommonShadow>(m_scene, kShadowLayer, kTypeCommonShadow))
        shadow->Create("Graphics\\" + name + "_shadow");
    m_mode.LoadLefFile("Levels\\" + name + ".lef");
    return true;
}

void SceneStage::Step(float dt)
{
    m_frame.gameTime += dt;
    ++m_frame.frameCounter;
    CBaseSmoothValue::UpdateAll(m_frame.gameTime);
    m_scene.Update(&m_frame, 0);
}

void SceneStage::Run(float seconds)
{
    // Two updates first: new objects are filed, then they start their clocks.
    Step(0.0f);
    Step(0.0f);
    // Rounds to the nearest frame: 0.04 s gives 2.4 + 0.5 = 2.9, so 2 steps. Zero or less leaves
    // just the two opening steps.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
        Step(1.0f / 60.0f);
}

void SceneStage::SetView(float x, float y)
{
    m_scene.SetViewOffset(0, x, y);
    m_scene.SetViewOffset(1, x, y);
}

void SceneStage::Draw()
{
    m_scene.Draw();
}

bool SceneStage::Capture(std::vector<uint32_t>& argb)
{
    if (!m_device->BeginScene())
        return false;
    m_device->Clear(0xFF000000u);
    m_scene.Draw();
    // Pixels are read before the frame ends and is presented. The result is kept so that a failed
    // read still closes the scene.
    const bool ok = m_device->ReadPixels(argb);
    m_device->EndScene();
    m_device->Present();
    return ok;
}

std::string SceneName(const std::string& nameOrNumber)
{
    char* end = nullptr;
    const long number = std::strtol(nameOrNumber.c_str(), &end, 10);
    // Only a string that is a number to its last character counts as one: "7" is looked up, "40"
    // gives "", and "Fon_07" comes back unchanged.
    if (end && *end == '\0' && !nameOrNumber.empty()) {
        if (number < 1 || number > 36)
            return "";
        return BackgroundName(static_cast<int>(number));
    }
    return nameOrNumber;
}
