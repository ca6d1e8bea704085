#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chain/boss/fire_ball.h"
#include "tests/chain/chain_scene.h"

// The chain scene as a boss level: its chains are boss chains with NORMAL_SPEED 50 and the
// boss's words set, the player on a stage of the test's choice.
class BossScene : public ChainScene {
 protected:
  void SetUp() override {
    ChainScene::SetUp();
    CLevelParams& record = CGamePlay::Instance()->GetLevelParams(kKey);
    record.key.goalKind = 1;
    record.bossLevel = true;
    player->levelKey.goalKind = 1;
    for (DifficultyParams& d : record.difficulty) {
      d.NORMAL_SPEED = 50;
      d.BOSS_TIME_ACCELERATION = 2;
      d.BOSS_TIME_CREISER = 3;
      d.BOSS_TIME_CREISER_MAX = 5;
      d.BOSS_RED_SPEED = 200;
      d.BOSS_GREEN_SPEED = 150;
      d.BOSS_BLUE_SPEED = 120;
      d.BOSS_YELLOW_SPEED = 170;
      d.BOSS_BLACK_SPEED = 170;
      d.BOSS_CYAN_SPEED = 170;
    }
  }

  void TearDown() override {
    if (stageKey.world != kKey.world) CGamePlay::Instance()->GetLevelParams(stageKey) = stageRecord;
    ChainScene::TearDown();
  }

  // The player on that stage, on a level with the same settings (the parts take their pictures
  // and the wings from the player's stage).
  void UseStage(int stage) {
    CGamePlay* gameplay = CGamePlay::Instance();
    stageKey = CLevelKey{stage, kKey.level, 1};
    stageRecord = gameplay->GetLevelParams(stageKey);
    CLevelParams record = gameplay->GetLevelParams(kKey);
    record.key = stageKey;
    gameplay->GetLevelParams(stageKey) = record;
    player->levelKey = stageKey;
  }

  // The boss's dice, in this order, round and round.
  static std::function<int()> Dice(std::vector<int> values) {
    auto next = std::make_shared<size_t>(0);
    return [values, next] { return values[(*next)++ % values.size()]; };
  }

  // The shots in the scene (filed or not), in the order they were made.
  std::vector<CFireBall*> Shots() {
    scene.Update(&frame, 0);
    std::vector<CFireBall*> out;
    for (CGameObject* o : scene.GetLayer(13))
      if (auto* s = dynamic_cast<CFireBall*>(o); s && !s->IsDead()) out.push_back(s);
    return out;
  }
  CLevelKey stageKey = kKey;
  CLevelParams stageRecord;

  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }
};
