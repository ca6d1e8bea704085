#include "app/application.h"

#include <ctime>

#include "app/base_mode.h"
#include "chain/config.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/object_manager.h"
#include "engine/random.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "menus/main_menu/menu_mode.h"
#include "menus/map/map_mode.h"
#include "menus/splash_mode.h"
#include "particles/editor_particle_mode.h"
#include "particles/particle_manager.h"
#include "platform/clock.h"
#include "profile/profile_manager.h"

namespace {

CApplication* g_application = nullptr;

// Every sprite and texture draws on this device; when it goes away every texture goes with it.
void SetSharedDrawingDevice(IRenderDevice* device)
{
    CTextureManager* textures = GetTextureManager();
    if (!device)
        textures->ReleaseAll();
    textures->SetDevice(device);
}

// The full-screen setting saved for the current player, or fallback when there is none yet.
int ReadSavedFullscreenSetting(int fallback)
{
    // A record of its own: the live one is loaded later by the menus. Making it loads the
    // current player, if there is one.
    CProfileManager profiles;
    if (profiles.CurrentPlayerName().empty())
        return fallback;
    return profiles.Player().fullScreen ? 1 : 0;
}

int CurrentFullscreenSetting()
{
    return GetPlayerInfo()->fullScreen ? 1 : 0;
}

}  // namespace

CApplication* GetApplication()
{
    if (!g_application)
        CApplication::Create();
    return g_application;
}

CApplication* CApplication::Create()
{
    return new CApplication();
}

CApplication::CApplication(IClock* clock)
    : m_device(std::make_unique<CDevice>()), m_clock(clock ? clock : &SystemClock())
{
    // The newest application is the current one: a test's own outlives none made before it.
    g_application = this;
    // The player record takes its start level and flask sizes from the gameplay settings.
    LinkGameplayToPlayerRecord();
    m_objectManager = new CObjectManager();
    // Effects started by name anywhere in the game are made in the application's scene.
    GetParticleManager()->SetOwner(m_objectManager);
}

CApplication::~CApplication()
{
    if (m_currentMode)
        m_currentMode->Leave();
    for (auto& mode : m_modes)
        mode.reset();
    if (GetParticleManager()->Owner() == m_objectManager)
        GetParticleManager()->SetOwner(nullptr);
    delete m_objectManager;
    if (m_device->IsInitialised())
        SetSharedDrawingDevice(nullptr);
    if (g_application == this)
        g_application = nullptr;
}

CBaseMode* CApplication::Mode(int index) const
{
    return index >= 0 && index < kModeCount ? m_modes[index].get() : nullptr;
}

int CApplication::StartupDisplayMode()
{
    if (m_startupDisplayMode < 0) {
        const int saved = ReadSavedFullscreenSetting(1);
        m_startupDisplayMode = m_fullscreenOverride >= 0 ? m_fullscreenOverride : saved;
    }
    return m_startupDisplayMode;
}

bool CApplication::Init(IWindow* window)
{
    m_window = window;
    return Start([this, window](int mode) { return m_device->Init(window, mode); });
}

bool CApplication::InitWindowless(IRenderDevice* device)
{
    m_fullscreenOverride = 0;
    return Start([this, device](int) { return m_device->InitWindowless(device); });
}

bool CApplication::Start(const std::function<bool(int displayMode)>& initDevice)
{
    m_frame.gameTime = 0.0f;
    m_frame.frameCounter = 0;
    m_frame.rightButton = 0;
    m_frame.frozen = 0;
    m_displayMode = StartupDisplayMode();
    if (!initDevice(m_displayMode))
        return false;
    SetSharedDrawingDevice(m_device->GetD3DDevice());
    m_frame.keys = m_device->GetKeyState();
    m_frame.keyChars = m_device->GetKeyChars();
    // The command line's choice holds until the player's own setting changes.
    m_overriddenSetting = CurrentFullscreenSetting();
    SeedGameRand(static_cast<uint32_t>(std::time(nullptr)));
    CreateModes();
    m_currentModeIndex = kModeSplash;
    m_currentMode = m_modes[kModeSplash].get();
    m_currentMode->Enter();
    m_frame.leftButtonDown = 0;
    m_frame.leftClick = 0;
    GetConfig();  // reads conf.ini once
    m_previousCounter = m_clock->Counter();
    m_deviceLost = 0;
    Log("Graphics Initialize");
    return true;
}

void CApplication::InstallMode(int index, std::unique_ptr<CBaseMode> mode)
{
    if (index >= 0 && index < kModeCount && (!m_currentMode || m_modes[index].get() != m_currentMode))
        m_modes[index] = std::move(mode);
}

template <typename Mode>
static void MakeMode(std::unique_ptr<CBaseMode>& slot, CObjectManager* scene, IRenderDevice* device)
{
    if (!slot)
        slot = std::make_unique<Mode>(scene, device);
}

void CApplication::CreateModes()
{
    IRenderDevice* device = m_device->GetD3DDevice();
    MakeMode<CSplashMode>(m_modes[kModeSplash], m_objectManager, device);
    MakeMode<CMenuMode>(m_modes[kModeMenu], m_objectManager, device);
    MakeMode<CMapMode>(m_modes[kModeMap], m_objectManager, device);
    MakeMode<CLevelMode>(m_modes[kModeLevel], m_objectManager, device);
    MakeMode<CEditorParticleMode>(m_modes[kModeParticlePreview], m_objectManager, device);
}

float CApplication::MeasureStep()
{
    const uint64_t counter = m_clock->Counter();
    const uint64_t frequency = m_clock->Frequency();
    const int64_t ticks = static_cast<int64_t>(counter - m_previousCounter);
    m_previousCounter = counter;
    const float dt = static_cast<float>(static_cast<double>(ticks) / static_cast<double>(frequency));
    // A stall of more than a second costs the game no time at all.
    return dt < 0.0f || dt > 1.0f ? 0.0f : dt;
}

bool CApplication::Frame()
{
    if (!m_currentMode)
        return true;  // not started
    const float dt = MeasureStep();
    m_frame.frameCounter += 1;
    m_frame.gameTime = static_cast<float>(m_frame.gameTime + dt * 3.0f * 0.25f);
    m_device->EndFrame();
    if (!CheckDevice(WantedDisplayMode()))
        return true;
    CBaseSmoothValue::UpdateAll(m_frame.gameTime);
    if (m_inactive)
        m_clock->Sleep(20);
    m_device->ReadKeyboard();
    m_frame.rightButton = m_device->GetMouseState();
    m_frame.keys = m_device->GetKeyState();
    m_frame.keyChars = m_device->GetKeyChars();
    GetPlayerInfo()->Update(&m_frame);
    int next = -1;
    m_currentMode->Update(&next, &m_frame);
    if (m_requestedMode >= 0) {
        next = m_requestedMode;
        m_requestedMode = -1;
    }
    if (next >= 0)
        SwitchMode(next);
    m_frame.leftClick = 0;
    m_typedText.clear();
    m_device->BeginFrame();
    m_objectManager->Draw();
    return true;
}

void CApplication::SwitchMode(int next)
{
    if (next >= kModeCount) {
        Log("Ignored request for mode %d", next);
        return;
    }
    m_currentMode->Leave();
    // What the new mode draws is made again on its first draw; the rest stays out of memory.
    GetTextureManager()->DropAllStorage();
    m_currentModeIndex = next;
    m_currentMode = m_modes[next].get();
    m_currentMode->Enter();
}

int CApplication::WantedDisplayMode()
{
    const int setting = CurrentFullscreenSetting();
    if (m_fullscreenOverride >= 0) {
        if (setting == m_overriddenSetting)
            return m_fullscreenOverride;
        m_fullscreenOverride = -1;
    }
    return setting;
}

bool CApplication::ResetDevice(int wantedFullscreen)
{
    // Particle systems hold the only device objects a reset destroys.
    GetParticleManager()->ReleaseDeviceObjects();
    if (!m_device->SetMode(wantedFullscreen))
        return false;
    GetParticleManager()->RestoreDeviceObjects();
    return true;
}

bool CApplication::CheckDevice(int wantedFullscreen)
{
    IRenderDevice* device = m_device->GetD3DDevice();
    if (device->TestCooperativeLevel() == DeviceStatus::Lost) {
        m_deviceLost = 1;
        return false;
    }
    if (m_deviceLost) {
        m_deviceLost = 0;
        return ResetDevice(wantedFullscreen);
    }
    if (device->TestCooperativeLevel() == DeviceStatus::NotReset && !ResetDevice(wantedFullscreen))
        return false;
    if (m_displayMode == wantedFullscreen)
        return true;
    if (!ResetDevice(wantedFullscreen))
        return false;
    m_displayMode = wantedFullscreen;
    return true;
}

void CApplication::SetInactive(int flag)
{
    m_inactive = flag;
    if (m_currentModeIndex != kModeLevel)
        return;
    auto* level = dynamic_cast<CLevelMode*>(m_modes[kModeLevel].get());
    if (!level)
        return;
    level->OnFocusChange(flag);
}

bool CApplication::RequestQuit()
{
    if (m_currentMode)
        m_currentMode->RequestExit();
    else
        EndLoop();
    return true;
}

void CApplication::QuitOnSignal()
{
    if (m_currentMode)
        m_currentMode->SaveBeforeQuit();
    EndLoop();
}

void CApplication::SetMousePos(int32_t x, int32_t y)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_frame.mouseX = x;
    m_frame.mouseY = y;
}

void CApplication::SetLeftButton(int32_t down)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_frame.leftClick = 0;
    if (m_frame.leftButtonDown && !down)
        m_frame.leftClick = 1;
    m_frame.leftButtonDown = down;
}

void CApplication::OnCopyData(std::string text)
{
    if (m_currentModeIndex != kModeParticlePreview)
        return;
    // The text ends at its first zero, as a C string would.
    text.resize(std::char_traits<char>::length(text.c_str()));
    if (auto* preview = dynamic_cast<CEditorParticleMode*>(m_modes[kModeParticlePreview].get()))
        preview->SetFileName(text);
}
