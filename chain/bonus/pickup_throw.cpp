/*
 * Creates coins and crystals in the scene and launches them upward in a fan. Both public functions
 * loop over ThrowOne and differ in where the last Init argument comes from: one fixed value for
 * the whole throw, or a fresh random colour per crystal. The order of random draws is fixed for
 * each pick-up, angle first and colour second.
 */
#include "chain/bonus/pickup_throw.h"

#include <cmath>

#include "chain/bonus/coin.h"
#include "chain/bonus/crystal.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/random.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int32_t kPickupLayer = 12;

}  // namespace

namespace {

// One pick-up thrown upward at a random angle of the upper half-turn; its last Init argument
// comes from `extra`, asked after the angle is drawn.
template <class Extra>
void ThrowOne(CObjectManager* scene, int32_t type, float x, float y, float speed, Extra extra) {
  CGameObject* made = scene->CreateObject(kPickupLayer, type, 0);
  // The draw of 0..99 covers 0 to 0.99 pi. A draw of 50 gives pi / 2, which is straight up: vx
  // about 0 and vy = -speed, since y grows downward.
  const float a = static_cast<float>(GameRand() % 100) * kPi / 100.0f;
  const float vx = speed * std::cos(a), vy = -speed * std::sin(a);
  const int32_t value = extra();
  if (auto* coin = dynamic_cast<CCoin*>(made)) {
    coin->Init(x, y, vx, vy, value);
  } else if (auto* crystal = dynamic_cast<CCrystal*>(made)) {
    crystal->Init(x, y, vx, vy, value);
  }
}

}  // namespace

void ThrowPickups(CObjectManager* scene, int32_t type, int count, float x, float y, float speed, int32_t extra) {
  if (!scene) return;
  for (int i = 0; i < count; ++i) ThrowOne(scene, type, x, y, speed, [extra] { return extra; });
}

void ThrowCrystals(CObjectManager* scene, int count, float x, float y, float speed, int colours) {
  // At least one colour is needed, because the draw is taken modulo this count.
  if (!scene || colours < 1) return;
  for (int i = 0; i < count; ++i)
    ThrowOne(scene, kTypeCrystal, x, y, speed, [colours] { return static_cast<int32_t>(GameRand() % colours); });
}
