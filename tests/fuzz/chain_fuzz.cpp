// A chain built from arbitrary bonus settings, chain texts and saved chains, then 100 updates
// with shots, removals and bonus actions picked by the input.
//
// Input: 6 bytes of level settings, then three parts split at the first two '\n': the
// "Gonfig\bonuses.txt" text, a CHAIN text, and saved balls as raw 28-byte records.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/bonus_settings.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/random.h"
#include "level/gameplay.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

CBezierPath& TestPath() {
  // Built on the first call and kept for the whole run, so the segment tables are not rebuilt for
  // every input and the pointer given to a chain stays valid. The second segment starts at (750,
  // 300), where the first one ends.
  static CBezierPath path = [] {
    CBezierPath p;
    CPathSegment a, b;
    a.x0 = 50, a.y0 = 100, a.x1 = 400, a.y1 = 0, a.x2 = 700, a.y2 = 200, a.x3 = 750, a.y3 = 300;
    b.x0 = 750, b.y0 = 300, b.x1 = 800, b.y1 = 500, b.x2 = 200, b.y2 = 600, b.x3 = 100, b.y3 = 450;
    b.value = 95;
    p.Build({a, b});
    return p;
  }();
  return path;
}

// Returns the text up to the next newline and moves the position past it. On "ab\ncd" the calls
// give "ab" (position 3), then "cd" (position 5); after that the position stays at the end and
// parts are empty.
std::string Part(const std::string& text, size_t& at) {
  const size_t end = text.find('\n', at);
  std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  at = end == std::string::npos ? text.size() : end + 1;
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  // Seeding from the input lets the same input repeat the same random choices.
  SeedGameRand(data[0]);
  const CLevelKey key{5, 5, data[1] % 4};
  // The player, the level record and the bonus settings outlive a call, so each is reset before
  // use; otherwise a result would depend on the inputs run earlier.
  CPlayerInfo* player = GetPlayerInfo();
  *player = CPlayerInfo();
  player->levelKey = key;
  player->hintBits = data[2] & 1;
  CGamePlay* gameplay = CGamePlay::Instance();
  CLevelParams& record = gameplay->GetLevelParams(key);
  record = CLevelParams();
  record.key = key;
  record.bossLevel = key.goalKind == 1;
  DifficultyParams& level = *record.GetDifficultyParams();
  // The signed casts let bytes from 0x80 up give negative settings: 0xFF makes EQUAL_BALL -1, and
  // 0x80 makes the distance -2560.
  level.COLOR_BALL = static_cast<int8_t>(data[3]);
  level.EQUAL_BALL = static_cast<int8_t>(data[4]) % 4;
  level.BEGIN_SPEED = 300, level.NORMAL_SPEED = 60, level.END_SPEED = 120;
  level.FON_DISTANCE_FOR_NORMAL_SPEED = static_cast<int8_t>(data[5]) * 20;
  level.BONUS_AVERAGE = 3, level.COIN_AVERAGE = 2, level.CRYSTALS_AVERAGE = 1;

  const std::string rest(reinterpret_cast<const char*>(data) + 6, size - 6);
  size_t at = 0;
  GetBonusSettings() = BonusSettings{};
  GetBonusSettings().Apply(Part(rest, at), *player);
  gameplay->BossChainsOf(key) = BossChainDesc{{Part(rest, at)}, 0, 0};
  // Only whole records are taken, so a shorter tail is ignored, and 200 balls is the limit. The
  // bytes are copied with memcpy because they may not be aligned for a BallDesc.
  for (; at + sizeof(BallDesc) <= rest.size() && player->savedChains[0].size() < 200; at += sizeof(BallDesc)) {
    BallDesc d;
    std::memcpy(&d, rest.data() + at, sizeof d);
    player->savedChains[0].push_back(d);
  }

  CObjectManager scene{std::string_view{}};
  ChainStartParams p;
  p.path = &TestPath();
  p.ballCount = 1 + data[4] % 40;
  p.beginSpeed = 300;
  CCoolChain* chain = scene.CreateCoolChain(p);
  FrameInfo frame;
  for (int i = 0; i < 100 && chain; ++i) {
    // Steps 6, 13, 20 and so on are the long ones.
    frame.gameTime += (i % 7 == 6) ? 1.5f : 1.0f / 60.0f;  // now and then a step beyond a second
    // Operations start at byte 6 and wrap round, so short inputs reuse their setting bytes; the
    // size check at the top also keeps this modulo from dividing by zero.
    const uint8_t op = data[(i + 6) % size];
    // Picked afresh at each step, since the last operation or update may have removed the previous
    // target.
    CBall* target = chain->PickRandomBall();
    if (target && target->state >= 0) {
      switch (op % 10) {
        case 0: {
          auto* shot = static_cast<CBall*>(scene.CreateObject(13, kTypeBall));
          shot->Create(target->posX + (op & 16 ? 10 : -10), target->posY - 10, BallKind{1} << (op % 8), nullptr);
          // A nonzero result means the shot did not go into the chain, so it is killed here
          // instead of being left in the scene.
          if (chain->InsertBall(shot, target) != 0) shot->Kill(0);
          break;
        }
        case 1: chain->RemoveBall(target); break;
        case 2: chain->DestroyColourBalls(target->kind, op % 4); break;
        case 3: chain->FireBlast(target, 3); break;
        case 4: chain->PaintAround(target, 1u << (op % 7), 3); chain->KillBallKeepLinks(target); break;
        case 5: chain->StartStop(1.0f); break;
        case 6: chain->StartRollback(0.5f, -500.0f); break;
        case 7: chain->RollOut(); break;
        case 8: chain->StartGold(target, 0.5f); break;
        default: break;
      }
    }
    scene.Update(&frame, 0);
  }
  if (chain) {
    std::vector<BallDesc> saved;
    chain->SaveBalls(saved);
    (void)chain->IsCleared();
  }
  scene.DeleteAllObjects();
  return 0;
}
