// World map: the signs of the reached levels, the coin marker on the current one and the
// landmark of the last stage entered.
#include <cstdio>

#include "engine/object_factory.h"
#include "level/gameplay.h"
#include "menus/map/map_mode.h"
#include "menus/map/map_sign.h"
#include "menus/map/stage_pictures.h"
#include "profile/player_info.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"

namespace {

int Order(const CLevelKey& key)
{
    return key.world * 10 + key.level;
}

}  // namespace

CVector2 CMapMode::WorldPointAt(int index, float progress) const
{
    const CVector2 p = m_mapPath.PointAtParameter(static_cast<float>(index) + progress);
    return CVector2(p.x - 400.0f, p.y - 300.0f);
}

// Walks the level list, not the level records: the map's own look-ups insert the current key
// into those.
void CMapMode::PlaceSigns()
{
    m_signs.clear();
    m_markerSign.Reset();
    m_coinEffect.Reset();
    m_stagePicture.Reset();
    m_markerIndex = -1;
    if (!m_mapPath.IsBuilt())
        return;
    const CLevelKey current = Player()->levelKey;
    for (const CLevelKey& key : CGamePlay::Instance()->levelList)
        if (Order(key) <= Order(current))
            PlaceSign(key, current);
}

void CMapMode::PlaceSign(const CLevelKey& key, const CLevelKey& current)
{
    const LevelIndexMap& indices = CGamePlay::Instance()->levelIndex;
    const auto found = indices.find(key);
    auto* sign = dynamic_cast<CMapSign*>(m_objectManager->CreateObject(12, kTypeMapSign));
    if (found == indices.end() || !sign)
        return;
    const bool isCurrent = key.world == current.world && key.level == current.level;
    const CVector2 place = WorldPointAt(found->second, 1.0f);
    sign->Init(place.x, place.y, key.goalKind, isCurrent ? 1 : 0);
    m_signs.push_back(MakeHandle(sign));
    if (isCurrent) {
        m_markerSign = MakeHandle(sign);
        m_markerIndex = found->second;
        char effect[48];
        std::snprintf(effect, sizeof effect, "Particles\\Map_Moneta_%i.prs", key.goalKind);
        m_coinEffect = MakeHandle(GetParticleManager()->CreateParticleSystem(effect, 11, 0.0f, 0.0f));
    }
    if (key.level == 1 && key.world != 1)
        MakeStagePicture(key.world);
}

void CMapMode::MakeStagePicture(int stage)
{
    const StagePicturePlace* place = FindStagePicture(stage);
    if (!place)
        return;
    auto* picture = dynamic_cast<CDrawedObject*>(m_objectManager->CreateObject(11, kTypeDrawedObject));
    if (!picture)
        return;
    picture->Create("Graphics\\map_bild_" + std::to_string(stage - 1) + ".tga", place->width, place->height, 0);
    picture->SetPosition(place->left + place->width / 2.0f, place->top + place->height / 2.0f);
    m_stagePicture = MakeHandle(picture);
}

// After a won level the marker slides from the previous level's place towards its own.
void CMapMode::MoveMarker()
{
    CMapSign* marker = m_markerSign.Get();
    if (!marker || m_markerIndex < 0)
        return;
    const CVector2 place = WorldPointAt(m_markerIndex, m_markerProgress.value);
    marker->SetPosition(place.x, place.y);
    if (CParticleSystem* coin = m_coinEffect.Get())
        coin->SetPosition(place.x, place.y);
}
