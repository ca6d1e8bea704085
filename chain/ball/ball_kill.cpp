// The end of a ball. A match or an effect shows the explosion of the ball's colour, fills the
// flask by its mode's share and turns a carrier into its bonus ball instead of ending it; an
// effect sets a bonus ball to fire a moment later, and throws a coin ball's coin and a crystal
// carrier's crystals. A silent removal (mode 0) only ends the ball.
#include <algorithm>
#include <string>

#include "chain/ball/ball.h"
#include "chain/bonus/pickup_throw.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"
#include "level/gameplay.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr float kThrowSpeed = 150.0f;

// The flask share of one destroyed ball, false when its mode gives the flask nothing to add
// (a silent removal on a flask level); 0 on a goal level whose chain texts are empty.
bool FlaskShare(const CBall& ball, int32_t mode, float* amount) {
  CGamePlay* gameplay = CGamePlay::Instance();
  const CLevelKey key = GetPlayerInfo()->levelKey;
  const float capacity = gameplay->GetLevelParams(key).GetDifficultyParams()->INC_KOLBA;
  const int32_t total = gameplay->BossChainsOf(key).total;
  if (key.goalKind > 0) {
    *amount = ball.goal && total > 0 ? capacity / static_cast<float>(total) : 0.0f;
    return true;
  }
  if ((mode & 7) == 0) return false;
  *amount = (mode & 1) ? 1.0f : 0.7f;
  return true;
}

// The universal shot carries the coin's bit but is no coin ball.
bool IsCoinBall(BallKind kind) { return (kind & kKindCoin) != 0 && (kind & 0xFFu) != kKindUniversal; }

}  // namespace

int CBall::ConvertedPaintColour() const {
  const CPlayerInfo* player = GetPlayerInfo();
  // A bonus colour outside the seven would paint nothing: the chain's colour stands.
  if (player->replaceBonusColour && player->bonusColour >= 0 && player->bonusColour < kBallColourCount)
    return player->bonusColour;
  const int c = chain ? chain->RandomChainColour() : 1;
  return c < 0 ? 0 : c;
}

void CBall::ConvertCarriedBonus() {
  const BallKind converted = CarriedBonusKind(carriedBonus);
  if (converted == 0) return;
  if (carriedBonus == kBonusPaint || carriedBonus == kBonusDestroy) paintColour = ConvertedPaintColour();
  SetKind(converted);
}

void CBall::Kill(int32_t mode) {
  if (state < 0) return;
  if ((mode & 2) && IsBonusBallKind(kind)) {
    // Set to fire: the countdown runs out and Update activates the bonus.
    kind &= ~kKindFrozen;
    activation.SetTarget(0.0f);
    return;
  }
  if (crystalCarrier && (mode == 1 || mode == 2))
    ThrowPickups(owner, kTypeSmallCrystal, 3, posX, posY, kThrowSpeed, GetColorIndex());
  if (IsCoinBall(kind) && (mode & 2)) ThrowPickups(owner, kTypeCoin, 1, posX, posY, kThrowSpeed, 1);
  if (CParticleSystem* fx = kindEffect.Get()) fx->Kill(0);
  kindEffect.Reset();
  if (mode == 2) carriedBonus = 0;
  if ((mode & 7) != 0) ConvertCarriedBonus();
  if (float amount = 0.0f; FlaskShare(*this, mode, &amount)) GetPlayerInfo()->AddLevelPoints(2, amount);
  if ((mode & 7) != 0) {
    const int n = std::clamp(GetColorIndex() + 1, 1, 8);
    GetParticleManager()->CreateParticleSystem("Particles\\explode" + std::to_string(n) + ".prs", 13, posX, posY);
  }
  if (carriedBonus != 0) {
    // Converted (or, silently removed, only stripped of the bonus): the ball lives on.
    carriedBonus = 0;
    return;
  }
  if (CParticleSystem* fx = carriedEffect.Get()) fx->Kill(0);
  carriedEffect.Reset();
  state = -1;
}
