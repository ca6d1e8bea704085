// The end of a ball. Every kill mode ends the ball and its riding effects and fills the flask by
// the share its mode gives; a match or an effect (modes with one of the low three bits) also
// shows the explosion of the ball's colour.
#include <algorithm>
#include <string>

#include "chain/ball/ball.h"
#include "level/gameplay.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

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

}  // namespace

void CBall::Kill(int32_t mode) {
  if (state < 0) return;
  if (CParticleSystem* fx = kindEffect.Get()) fx->Kill(0);
  kindEffect.Reset();
  if (mode == 2) carriedBonus = 0;
  if (float amount = 0.0f; FlaskShare(*this, mode, &amount)) GetPlayerInfo()->AddLevelPoints(2, amount);
  if ((mode & 7) != 0) {
    const int n = std::clamp(GetColorIndex() + 1, 1, 8);
    GetParticleManager()->CreateParticleSystem("Particles\\explode" + std::to_string(n) + ".prs", 13, posX, posY);
  }
  // Converting a carried bonus comes with the bonus balls; until then a carrier bursts plainly.
  carriedBonus = 0;
  if (CParticleSystem* fx = carriedEffect.Get()) fx->Kill(0);
  carriedEffect.Reset();
  state = -1;
}
