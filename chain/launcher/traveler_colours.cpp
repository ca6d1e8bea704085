// The colours the launcher offers: those still in the chains, mostly the front balls' as a
// chain nears its well; on a combo level a cycle over the first chain's colours.
#include <algorithm>
#include <cmath>

#include "chain/ball/ball.h"
#include "chain/cool_chain/cool_chain.h"
#include "chain/launcher/traveler.h"
#include "engine/object_manager.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr int kGoalFlask = 0;
constexpr int kGoalCombo = 2;

bool Contains(const std::vector<int>& list, int colour) {
  return std::find(list.begin(), list.end(), colour) != list.end();
}

std::vector<int> Distinct(std::vector<int> list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

}  // namespace

void CTraveler::CollectChainColours() {
  for (int slot = 0; slot < 2; ++slot) {
    colours[slot].clear();
    const CCoolChain* chain = owner->GetCoolChain(slot);
    if (!chain) continue;
    for (const CBall* b = chain->first; b; b = b->next) {
      const int colour = ColorIndexOfKind(b->kind);
      if (colour >= 0) colours[slot].push_back(colour);
    }
  }
  slot0Colours = Distinct(colours[0]);
}

BallKind CTraveler::ChooseNextColour() {
  int s = random() % 2;
  if (colours[1].empty()) s = 0;
  if (colours[0].empty()) s = 1;
  if (colours[0].empty() && colours[1].empty()) return 1;
  const std::vector<int>& list = colours[s];
  const CCoolChain* chain = owner->GetCoolChain(s);
  const int n = static_cast<int>(list.size());

  const float u = 1.0f - static_cast<float>(random()) / 32767.0f;
  const float f = chain ? chain->FrontProgress() : 0.0f;
  // w near 0 when the front ball nears the well: the choice keeps to the front-most balls.
  const float w = 1.0f - (1.0f - std::pow(u, 5.0f)) * f;
  const int k = std::max(1, static_cast<int>(static_cast<float>(n) * w));
  if (!(w > 0.0f)) return 1;

  switch (GetPlayerInfo()->levelKey.goalKind) {
    case kGoalFlask:
      return ColourKind(list[n - 1 - random() % k]);
    case kGoalCombo: {
      // Without a coloured ball in the first chain the cycle runs over the second chain's.
      const std::vector<int> cycle = slot0Colours.empty() ? Distinct(colours[1]) : slot0Colours;
      if (colourCycle < 0 || colourCycle >= static_cast<int32_t>(cycle.size())) colourCycle = 0;
      return ColourKind(cycle[colourCycle++]);
    }
    default:
      return ColourKind(list[random() % n]);
  }
}

bool CTraveler::HasColour(int colour) const { return Contains(colours[0], colour) || Contains(colours[1], colour); }

void CTraveler::ReviseBallColours() {
  if (nextShotBonus != 0) return;
  CBall* b = Ball();
  if (colours[0].empty() && colours[1].empty()) {
    if (b) b->SetKind(1);
    nextKind = 1;
    return;
  }
  if (b && !HasColour(b->GetColorIndex())) b->SetKind(ChooseNextColour());
  if (!HasColour(ColorIndexOfKind(nextKind))) nextKind = ChooseNextColour();
}
