#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chain/launcher/traveler.h"
#include "tests/chain/chain_scene.h"

// The chain scene with a launcher: its pictures served at their sizes, chains at rest (the
// level's speeds are 0), and frames with a scripted mouse.
class LauncherScene : public ChainScene {
 protected:
  void SetUp() override {
    ChainScene::SetUp();
    GetTextureManager()->SetFileReader([](const std::string& name, std::vector<uint8_t>& bytes) {
      struct Size {
        const char* name;
        int w, h;
      };
      static const Size kSizes[] = {
          {CTraveler::kPicture, 220, 1280}, {CTraveler::kMarkerPicture, 16, 112}, {CTraveler::kAimPicture, 10, 32}};
      for (const Size& s : kSizes) {
        if (name == s.name) {
          bytes = PlainPicture(s.w, s.h);
          return true;
        }
      }
      return BallPicture(name, bytes);
    });
    for (DifficultyParams& d : CGamePlay::Instance()->GetLevelParams(kKey).difficulty)
      d.BEGIN_SPEED = d.NORMAL_SPEED = d.END_SPEED = 0;
    frame.mouseX = 400;
    frame.mouseY = 300;
  }

  // A launcher as the level mode makes it, filed in its layer with its first ball.
  CTraveler* Launcher(int x = 400) {
    frame.mouseX = x;
    auto* t = static_cast<CTraveler*>(scene.CreateObject(CTraveler::kLayer, kTypeTraveler));
    t->Init();
    scene.Update(&frame, 0);
    return t;
  }

  // One frame with the mouse there and the buttons so.
  void Input(int x, int y, bool left, bool right = false, float dt = 1.0f / 60.0f) {
    frame.mouseX = x;
    frame.mouseY = y;
    frame.leftButtonDown = left ? 1 : 0;
    frame.rightButton = right ? 1 : 0;
    Step(dt);
  }

  // The launcher's dice, in this order.
  static std::function<int()> Script(std::vector<int> values) {
    auto next = std::make_shared<size_t>(0);
    return [values, next] { return values[(*next)++ % values.size()]; };
  }

  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }

  // The particle systems started so far with that name.
  static std::vector<const CParticleSystem*> Effects(const std::string& name) {
    std::vector<const CParticleSystem*> out;
    for (const CParticleSystem* s : GetParticleManager()->Systems())
      if (s->Name() == name) out.push_back(s);
    return out;
  }
};
