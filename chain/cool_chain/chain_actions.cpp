// Random picks from the chain and the bonus actions that work on the whole chain (destroy a
// colour, fire blast, paint, the combo's coins).
#include <algorithm>
#include <cmath>

#include "chain/ball/ball.h"
#include "chain/bonus/pickup_throw.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"
#include "engine/random.h"

namespace {

bool IsFrozenOrGold(const CBall* b) { return (b->kind & (kKindFrozen | kKindGold)) != 0; }

}  // namespace

template <class Test>
std::vector<CBall*> CCoolChain::Collect(Test test) const {
  // The matches are copied into a list of their own, so callers can kill balls without disturbing
  // a walk along the links.
  std::vector<CBall*> out;
  for (CBall* b = first; b; b = b->next) {
    if (test(b)) out.push_back(b);
  }
  return out;
}

template <class Test>
CBall* CCoolChain::PickRandom(Test test) const {
  const std::vector<CBall*> list = Collect(test);
  // Each match is equally likely. An empty list gives null and draws no random number.
  return list.empty() ? nullptr : list[static_cast<size_t>(GameRand()) % list.size()];
}

CBall* CCoolChain::PickRandomBall() const {
  return PickRandom([](const CBall*) { return true; });
}

CBall* CCoolChain::PickRandomPlainBall() const {
  // A kind below 256 has no flag above the colour byte; balls already killed are left out as well.
  return PickRandom([](const CBall* b) { return b->state >= 0 && b->kind < 256; });
}

CBall* CCoolChain::PickRandomBonusBall() const {
  return PickRandom([](const CBall* b) { return (b->kind & 0xFFu) == 0; });
}

CBall* CCoolChain::PickRandomBonusCarrier() const {
  return PickRandom([](const CBall* b) { return b->carriedBonus != 0; });
}

CBall* CCoolChain::PickRandomVisibleBall() const {
  return PickRandom([](const CBall* b) { return b->distance > 0.0f; });
}

int CCoolChain::RandomChainColour() const {
  const CBall* b = PickRandomPlainBall();
  // With no plain ball in the chain the answer is colour index 1.
  return b ? b->GetColorIndex() : 1;
}

void CCoolChain::DestroyColourBalls(uint32_t colourMask, int level) {
  std::vector<CBall*> candidates = Collect([colourMask](const CBall* b) { return (b->kind & colourMask) != 0; });
  const int n = static_cast<int>(candidates.size());
  // Shuffles the whole list, swapping each entry with a random one at or before it, so the first
  // count entries are a fair random choice without repeats.
  for (int i = 1; i < n; ++i) std::swap(candidates[i], candidates[GameRand() % (i + 1)]);
  // Levels 0, 1 and 2 destroy up to 3, 5 and 7 balls; level 3 destroys every match.
  const int count = level == 3 ? n : std::min(2 * level + 3, n);
  for (int i = 0; i < count; ++i) {
    candidates[i]->Kill(2);
    ShowScoreHint(owner, candidates[i]->posX, candidates[i]->posY, 70);
  }
  // Dead balls are unlinked once, after the loop, when the candidate pointers are no longer
  // needed.
  RemoveDeadBalls();
}

// Measures straight across the screen and not along the path, so balls on a neighbouring bend of
// the path count too. The centre itself is left out.
std::vector<CBall*> CCoolChain::CollectBallsInRadius(const CBall* centre, int n) const {
  const float radius = kSpacing * static_cast<float>(n);
  return Collect([centre, radius](const CBall* b) {
    const float dx = b->posX - centre->posX, dy = b->posY - centre->posY;
    return b != centre && std::sqrt(dx * dx + dy * dy) < radius;
  });
}

void CCoolChain::FireBlast(CBall* fire, int n) {
  // The victims are gathered around the fire ball before anything is killed. Frozen and gold balls
  // are then taken off the list and survive.
  std::vector<CBall*> hit = CollectBallsInRadius(fire, n);
  hit.erase(std::remove_if(hit.begin(), hit.end(), IsFrozenOrGold), hit.end());
  fire->Kill(0);
  for (CBall* b : hit) b->Kill(2);
  // The hint counts the victims without the fire ball: 6 of them show 600. It comes before
  // RemoveDeadBalls because it still reads the fire ball's position.
  ShowScoreHint(owner, fire->posX, fire->posY, 100 * static_cast<int32_t>(hit.size()));
  RemoveDeadBalls();
}

// Walks both ways from the centre and stops at the first ball out of reach. A ball with a flag
// above the colour byte is passed over without ending the walk, but the centre is included
// whatever its kind. The limit is strict: with balls exactly one kSpacing apart, n = 3 takes two
// on each side.
std::vector<CBall*> CCoolChain::CollectBallsAlongPath(CBall* centre, int n) const {
  const float reach = kSpacing * static_cast<float>(n);
  std::vector<CBall*> out{centre};
  auto near = [centre, reach](const CBall* b) { return std::fabs(b->distance - centre->distance) < reach; };
  for (CBall* b = centre->next; b && near(b); b = b->next) {
    if (b->kind < 256) out.push_back(b);
  }
  for (CBall* b = centre->previous; b && near(b); b = b->previous) {
    if (b->kind < 256) out.push_back(b);
  }
  return out;
}

void CCoolChain::PaintAround(CBall* paint, uint32_t colourMask, int n) {
  if (paint->next) paint->next->skipJoin = 1;
  // The list starts with the paint ball, so it takes the new colour as well.
  for (CBall* b : CollectBallsAlongPath(paint, n)) b->SetKind(colourMask);
}

// The closing 1 turns on the coins' with-sound flag.
void CCoolChain::BurstCoins(float x, float y, int count) { ThrowPickups(owner, kTypeCoin, count, x, y, 350.0f, 1); }
