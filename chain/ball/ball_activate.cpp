// A bonus ball firing inside its chain: after an effect set it to fire, once its countdown ran
// out. The bonus's shake comes from the launcher, the rest from the bonus table.
#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/bonus/bonus_actions.h"
#include "chain/launcher/traveler.h"

void CBall::ActivateBonus() {
  if (IsSpecialKind(kind) && frameInfo) {
    if (CTraveler* launcher = frameInfo->launcher.Get()) launcher->StartBonusShake(kind, 0);
  }
  RunBonusAction(this, nullptr);
}
