#pragma once

#include "engine/object_handle.h"
#include "tests/support/chain_scene_mode.h"

class CTraveler;

// The chain scene with the launcher at the bottom (tests only): the second chain is rebuilt
// from a saved chain that holds every bonus ball and a coin ball. Each frame the scene
// publishes the launcher in the frame record, as the level mode does.
//
//   GameHarness h;
//   h.Start({"--windowed", "--mode", "2"});
//   LauncherSceneMode* scene = InstallLauncherScene(h);  // before the first frame
//   h.RunFrames(2);
class LauncherSceneMode : public ChainSceneMode {
 public:
  explicit LauncherSceneMode(CObjectManager* scene);

  bool Enter() override;
  bool Leave() override;
  void Update(int* next, FrameInfo* frame) override;

  CTraveler* Launcher() const { return m_launcher.GetLiving(); }

  // Rear to front: colours in pairs with a bonus ball (and the coin ball) between them.
  static std::vector<BallDesc> BonusChain(float rearDistance);

 protected:
  std::vector<BallDesc> SavedChain(int slot, const CBezierPath& path, const DifficultyParams& level) const override;

 private:
  ObjectHandle<CTraveler> m_launcher;
};

class GameHarness;
// Installs the scene as mode 2 (the level) of a started harness, before its first frame.
LauncherSceneMode* InstallLauncherScene(GameHarness& harness);
