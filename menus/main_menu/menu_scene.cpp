// Main menu: the scene behind its dialogs (sky, drifting sea, coast with the player's name on a
// sign) and the full-screen cover that fades it in.
#include "engine/font.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/scene/background.h"
#include "menus/main_menu/menu_mode.h"
#include "menus/main_menu/scene_objects.h"
#include "profile/profile_manager.h"
#include "data/text_codec.h"

namespace {

constexpr int kSkyLayer = 0;
constexpr int kGroundLayer = 1;
constexpr int kNameLayer = 3;
constexpr int kCoverLayer = 5;
// The sign on the coast that carries the player's name.
constexpr float kSignX = 143.0f;
constexpr float kSignLine = 214.0f;
// Pixels of the sea picture per game second.
constexpr float kSeaDrift = 3.0f;

}  // namespace

void CMenuMode::CreateScene()
{
    // The ground's creation argument 1 tells it from the other pictures.
    auto* ground = dynamic_cast<CDrawedObject*>(m_objectManager->CreateObject(kGroundLayer, kTypeDrawedObject, 1, nullptr));
    if (ground) {
        ground->Create("Graphics\\Main_Menu_ground.jpg", 800.0f, 397.0f, 0);
        ground->SetPosition(400.0f, 401.0f);
    }
    m_ground = MakeHandle(ground);
    m_sky = MakeHandle(MakePicture(m_objectManager, kSkyLayer, "Graphics\\Main_Menu_sky.jpg", 800.0f, 339.0f, 400.0f, 169.0f));
    m_sea = MakeHandle(
        MakePicture(m_objectManager, kSkyLayer, "Graphics\\Main_Menu_sea.jpg", 800.0f, 126.0f, 400.0f, 401.0f, 1));
    for (CDrawedObject* part : {m_ground.Get(), m_sky.Get(), m_sea.Get()})
        if (part)
            part->SetVisible(0);
    m_playerName = MakeHandle(MakeText(m_objectManager, kNameLayer, 153.0f, 180.0f));
    UpdateScene();
    if (CFont* name = m_playerName.Get())
        name->SetVisible(0);
}

void CMenuMode::CreateCover()
{
    auto* cover = CreateHeld<CBackGround>(m_cover, kCoverLayer, kTypeBackGround);
    if (!cover)
        return;
    cover->Create(std::string());
    // The loading screen turns white into the menu; a return from the map fades in from black.
    if (m_loading) {
        cover->SetColor(0xFFFFFFFFu);
    } else {
        cover->SetColor(0xFF000000u);
        m_coverAlpha.SetTarget(0.01f);
    }
    cover->SetAlpha(m_coverAlpha.value);
    cover->SetVisible(0);
}

void CMenuMode::UpdateScene()
{
    if (CDrawedObject* sea = m_sea.Get())
        sea->sourceX += kSeaDrift * m_frameDelta;
    if (CBackGround* cover = m_cover.Get())
        cover->SetAlpha(m_coverAlpha.value);
    if (CFont* name = m_playerName.Get()) {
        // The name as the player typed it, never looked up as a text key.
        name->SetRawText(ToNarrowString(GetProfileManager()->CurrentPlayerName()));
        name->SetHighlight(1);
        name->SetPosition(kSignX - name->GetTextWidth() / 2.0f, kSignLine);
    }
}
