/*
 * Shows the start-up logos one after another, all driven by the single fade value m_fade. Enter
 * creates the sprites hidden, in showing order, and starts the fade; Update then shows the sprite
 * at m_currentLogo, hides it when the fade ends and moves on. When the last one is done it asks
 * for the menu mode.
 */
#include "menus/splash_mode.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/drawed_object.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"

namespace {

std::string LogoName(const char* folder, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s\\logo%i", folder, number);
    return name;
}

constexpr const char* kLooseFolder = "NativeFileSystem";
constexpr const char* kPackedFolder = "Graphics";

}  // namespace

CSplashMode::CSplashMode(CObjectManager* objectManager, IRenderDevice* device) : CBaseMode(objectManager, device)
{
    m_fade.Reset(0.0f);
    m_fade.mode = CSmoothValue::kIdle;
    m_fade.speed = 0.01f;
}

CDrawedObject* CSplashMode::Logo(int i) const
{
    return i >= 0 && i < m_logoCount ? m_logos[static_cast<size_t>(i)].Get() : nullptr;
}

int CSplashMode::CountLooseLogos()
{
    CTextureManager* textures = GetTextureManager();
    // found is both the count and the next index: with two pictures found, "logo3" is tried and
    // its record would go to m_probes[2].
    int found = 0;
    while (found < kMaxLooseLogos) {
        TextureRecord* probe = textures->GetTexture(LogoName(kLooseFolder, found + 1), 0, 0);
        if (!probe)
            break;
        m_probes[static_cast<size_t>(found++)] = *probe;
    }
    return found;
}

void CSplashMode::ReleaseProbes(int count)
{
    // The sprites hold their own references by now.
    for (int i = 0; i < count; ++i)
        GetTextureManager()->ReleaseTexture(m_probes[static_cast<size_t>(i)]);
}

void CSplashMode::AddLogo(const char* folder, int number)
{
    CDrawedObject* logo = nullptr;
    if (m_objectManager)
        logo = dynamic_cast<CDrawedObject*>(m_objectManager->CreateObject(kLogoLayer, kTypeDrawedObject, 0, nullptr));
    if (logo) {
        logo->Create(LogoName(folder, number), 800.0f, 600.0f, 0);
        logo->SetPosition(400.0f, 300.0f);
        logo->SetVisible(0);
    }
    // A sprite that could not be made still takes a slot, so its turn passes with nothing of its
    // own shown. At most 9 + 2 slots are filled, the size of m_logos.
    m_logos[static_cast<size_t>(m_logoCount++)] = MakeHandle(logo);
}

void CSplashMode::RestartFade()
{
    m_fade.value = 0.0f;
    m_fade.SetTarget(kFadeEnd);
    m_fade.speed = 0.01f;
}

bool CSplashMode::Enter()
{
    CBaseMode::Enter();
    m_logoCount = 0;
    m_currentLogo = 0;
    const int loose = CountLooseLogos();
    for (int i = 1; i <= loose; ++i)
        AddLogo(kLooseFolder, i);
    for (int i = 1; i <= kPackedLogos; ++i)
        AddLogo(kPackedFolder, i);
    // Has to follow the loops above, so the loose pictures stay loaded while their sprites are
    // created.
    ReleaseProbes(loose);
    RestartFade();
    return true;
}

bool CSplashMode::Leave()
{
    CBaseMode::Leave();
    for (auto& logo : m_logos)
        logo.Reset();
    return true;
}

bool CSplashMode::RequestExit()
{
    m_savedState = m_state;
    m_state = kStateExitDialog;
    return true;
}

void CSplashMode::Update(int* next, FrameInfo* frame)
{
    CBaseMode::Update(next, frame);
    // Cleared on each update, so the menu request below goes out in one update only: afterwards
    // m_currentLogo equals m_logoCount and the block is skipped.
    m_nextModeRequest = -1;
    UpdateSceneObjects(frame, 0);

    if (m_currentLogo < m_logoCount) {
        if (CDrawedObject* logo = Logo(m_currentLogo)) {
            logo->SetVisible(1);
            logo->SetAlpha(m_fade.value < kMaxAlpha ? m_fade.value : kMaxAlpha);
        }
        // A click ends the logo in this very frame.
        if (frame->leftClick)
            m_fade.Reset(kClickSkip);
        // Within one step of the target counts as finished, as the value need not land on it
        // exactly.
        if (std::fabs(m_fade.target - m_fade.value) < m_fade.speed) {
            if (CDrawedObject* logo = Logo(m_currentLogo))
                logo->SetVisible(0);
            ++m_currentLogo;
            if (m_currentLogo >= m_logoCount)
                m_nextModeRequest = kModeMenu;
            RestartFade();
        }
    }
    *next = m_nextModeRequest;
}
