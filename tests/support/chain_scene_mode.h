#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/base_mode.h"
#include "chain/bezier_path.h"
#include "profile/ball_desc.h"
#include "profile/level_key.h"

class CCoolChain;
struct DifficultyParams;

// A level's chains alone, as a mode for the headless harness (tests only): the first ordinary
// campaign level with two paths, its background, and one chain per path started from the
// level's settings as the level mode starts them. It records the chains' events.
//
//   GameHarness h;
//   h.Start({"--windowed", "--mode", "2"});
//   ChainSceneMode* scene = InstallChainScene(h);  // before the first frame
//   h.RunFrames(2);
class ChainSceneMode : public CBaseMode {
 public:
  struct Event {
    int slot;
    int subKind;
    int code;
  };

  explicit ChainSceneMode(CObjectManager* scene);
  ~ChainSceneMode() override;

  bool Enter() override;
  bool Leave() override;
  void Update(int* next, FrameInfo* frame) override;

  CCoolChain* Chain(int slot) const;
  const CBezierPath& Path(int slot) const { return *m_paths[slot]; }
  const CLevelKey& Level() const { return m_key; }
  // Each change of a chain's reported event, in order.
  const std::vector<Event>& Events() const { return m_events; }

 protected:
  // The saved chain the slot's chain is rebuilt from; none (a fresh roll-out) by default.
  virtual std::vector<BallDesc> SavedChain(int slot, const CBezierPath& path, const DifficultyParams& level) const;

 private:
  std::array<std::unique_ptr<CBezierPath>, 2> m_paths;
  CLevelKey m_key;
  std::vector<Event> m_events;
};

class GameHarness;
// Installs the scene as mode 2 (the level) of a started harness, before its first frame.
ChainSceneMode* InstallChainScene(GameHarness& harness);
