/*
 * Builds a small level scene for harness tests, with a background and two chains, and boils the
 * chains' reports down to a list of changes. InstallChainScene hands the mode to the application;
 * Enter then picks the level, builds its paths and starts a chain on each. Update runs the scene
 * and collects events, and Leave frees the paths.
 */
#include "tests/support/chain_scene_mode.h"

#include "app/application.h"
#include "app/frame_info.h"
#include "chain/ase_shape_paths.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/drawed_object.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/support/harness.h"

namespace {

// The paths of a level, built.
std::vector<std::vector<CPathSegment>> LevelPaths(const CLevelParams& record) {
  std::vector<std::vector<CPathSegment>> paths;
  for (const CTextNode& shape : record.shapes) ReadAseShapePaths(shape, paths);
  return paths;
}

}  // namespace

ChainSceneMode::ChainSceneMode(CObjectManager* scene) : CBaseMode(scene, nullptr) {}

ChainSceneMode::~ChainSceneMode() = default;

bool ChainSceneMode::Enter() {
  CBaseMode::Enter();
  CGamePlay* gameplay = CGamePlay::Instance();
  CPlayerInfo* player = GetPlayerInfo();
  std::vector<std::vector<CPathSegment>> paths;
  for (const CLevelKey& key : gameplay->levelList) {
    if (key.goalKind != 0) continue;
    // The geometry is loaded before the record is read, because LevelPaths works from the record's
    // shapes.
    gameplay->LoadLevelGeometry(key);
    paths = LevelPaths(gameplay->GetLevelParams(key));
    if (paths.size() == 2) {
      m_key = key;
      break;
    }
  }
  // With no match, paths still holds those of the last level tried, so the count is tested again
  // before anything is created.
  if (paths.size() != 2) return false;
  player->levelKey = m_key;
  player->hintBits = 0;
  CLevelParams& record = gameplay->GetLevelParams(m_key);

  auto* back = static_cast<CDrawedObject*>(m_objectManager->CreateObject(0, kTypeDrawedObject));
  back->Create(record.picturePath, 800, 600, 0);
  back->SetPosition(400, 300);

  const DifficultyParams& level = *record.GetDifficultyParams();
  for (int i = 0; i < 2; ++i) {
    m_paths[i] = std::make_unique<CBezierPath>();
    m_paths[i]->Build(paths[i]);
    // Filled in before CreateCoolChain, whose saveSlot names this entry. The path is already
    // built, so an override of SavedChain can use it.
    player->savedChains[i] = SavedChain(i, *m_paths[i], level);
    ChainStartParams p;
    // The chain gets a raw pointer; m_paths keeps ownership.
    p.path = m_paths[i].get();
    p.slot = i;
    p.ballCount = level.COUNT_BALL;
    p.beginSpeed = level.BEGIN_SPEED;
    p.normalSpeed = level.NORMAL_SPEED;
    p.endSpeed = level.END_SPEED;
    p.reserved = level.reserved7;
    p.colourCount = level.COLOR_BALL;
    p.saveSlot = i;
    m_objectManager->CreateCoolChain(p);
  }
  return true;
}

std::vector<BallDesc> ChainSceneMode::SavedChain(int, const CBezierPath&, const DifficultyParams&) const { return {}; }

bool ChainSceneMode::Leave() {
  CBaseMode::Leave();
  // The chains were given pointers to these paths, so they go only after the base mode has left.
  for (auto& path : m_paths) path.reset();
  return true;
}

CCoolChain* ChainSceneMode::Chain(int slot) const { return m_objectManager->GetCoolChain(slot); }

void ChainSceneMode::Update(int* next, FrameInfo* frame) {
  UpdateWithScene(next, frame, 0);
  for (const MessageRecord* r : m_objectManager->GetEvents()) {
    if (r->value != 2) continue;
    const int slot = r->sender == Chain(0) ? 0 : 1;
    bool seen = false;
    // Looks back for this slot's latest event only, so a report repeated each frame is stored
    // once. Reports 5, 5, 6, 5 from one chain are kept as 5, 6, 5, whatever the other chain sends
    // in between. A slot's first report is always kept.
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
      if (it->slot != slot) continue;
      seen = it->subKind == r->value2 && it->code == r->eventCode;
      break;
    }
    if (!seen) m_events.push_back({slot, r->value2, r->eventCode});
  }
}

ChainSceneMode* InstallChainScene(GameHarness& harness) {
  auto mode = std::make_unique<ChainSceneMode>(harness.App().GetObjectManager());
  // Taken before the move; the application owns the mode, and the caller only borrows it.
  ChainSceneMode* scene = mode.get();
  harness.App().InstallMode(kModeLevel, std::move(mode));
  return scene;
}
