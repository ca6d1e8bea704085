// A chain's start: the bonus settings, a rebuilt saved chain or a fresh roll-out, and the
// colour and item rules of a rolled-out sequence.
#include <algorithm>
#include <cmath>

#include "chain/ball/ball.h"
#include "chain/boss/scorpion.h"
#include "chain/boss/snake_part.h"
#include "chain/cool_chain/bonus_settings.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/log.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/random.h"
#include "level/gameplay.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

// Fills a chain with balls and turns a sequence of codes into linked balls. Start reads the bonus
// settings, then either rebuilds the player's saved list through BuildChain or calls RollOut,
// which draws random colours and item positions or parses a predefined text. Both paths create
// balls with MakeBall and link them from the rear ball towards the front, the same order in which
// SaveBalls writes them. The random helpers treat GameRand as a number from 0 to 32767.
constexpr float kRollingPhaseRange = 6.2831859f;

// Truncation leaves a whole number from 0 to 6: a roll of 16384 gives about 3.14, stored as 3.
float RandomRollingPhase() {
  return std::trunc(static_cast<float>(GameRand()) / 32767.0f * kRollingPhaseRange);
}

bool Contains(const std::vector<int>& set, int i) { return std::find(set.begin(), set.end(), i) != set.end(); }

// A saved chain is rebuilt only when every distance is a number: anything else rolls out anew.
bool IsUsable(const std::vector<BallDesc>& saved) {
  if (saved.empty()) return false;
  for (const BallDesc& d : saved) {
    if (!std::isfinite(d.distance)) {
      Log("Saved chain with a distance that is no number: a new chain rolls out");
      return false;
    }
  }
  return true;
}

}  // namespace

const DifficultyParams& CurrentDifficulty() { return *CGamePlay::GetCurrentLevelParams()->GetDifficultyParams(); }

int ClampedColourCount(int colourBall) {
  if (colourBall >= 1 && colourBall <= kBallColourCount) return colourBall;
  Log("COLOR_BALL %d is outside 1..7: clamped", colourBall);
  return std::clamp(colourBall, 1, kBallColourCount);
}

// A roll strictly below the fraction rounds up: 2.3 gives 3 in about 30% of calls and 2 otherwise,
// while a whole number stays as it is.
int StochasticRound(float v) {
  const int w = static_cast<int>(v);
  return (v - static_cast<float>(w)) > static_cast<float>(GameRand()) / 32767.0f ? w + 1 : w;
}

// For v = 5 the results are 0 to 4, and 5 only when GameRand returns 32767.
int RandomScaled(float v) { return static_cast<int>(static_cast<float>(GameRand()) / 32767.0f * v); }

CCoolChain::CCoolChain(CObjectManager* ownerManager) : CGameObject(ownerManager) {
  type = kTypeNone;
  if (!owner) return;
  auto* made = dynamic_cast<CScorpion*>(owner->CreateObject(9, kTypeScorpion, 0));
  if (made) {
    made->Create();
    // Hidden until PlaceRunner shows it during a lava run.
    made->SetVisible(0);
  }
  runner = MakeHandle(made);
}

CCoolChain::~CCoolChain() {
  // The balls stay in the scene: they no longer belong to a chain.
  for (CBall* b = first; b; b = b->next) b->chain = nullptr;
  first = last = nullptr;
  // Its runner and snake would stay behind, frozen where the chain left them (a new chain after
  // a lost life brings its own).
  if (CScorpion* s = runner.Get()) s->Kill(0);
  for (ObjectHandle<CSnakePart>* part : {&headPart, &wingPart, &tailParts[0], &tailParts[1], &tailParts[2], &tailParts[3]})
    if (CSnakePart* p = part->Get()) p->Kill(0);
}

void CCoolChain::Start(const ChainStartParams& startParams) {
  CPlayerInfo* player = GetPlayerInfo();
  // Must come before RollOut, which adds addBonus to the bonus average and lets MarkItems look at
  // replace.
  GetBonusSettings().ReadFile(*player);
  boss = CGamePlay::GetCurrentLevelParams()->key.goalKind == 1;
  params = startParams;
  predefinedCount = static_cast<int32_t>(CGamePlay::Instance()->CurrentBossChains().chains.size());
  predefinedCounter = 0;
  std::vector<BallDesc>& saved = player->savedChains[params.saveSlot == 1 ? 1 : 0];
  if (IsUsable(saved)) {
    BuildChain(saved);
  } else {
    saved.clear();
    RollOut();
  }
  CreateSnakeParts();
}

CBall* CCoolChain::MakeBall(int index, BallKind kind) {
  auto* ball = dynamic_cast<CBall*>(owner->CreateObject(kBallLayer, kTypeBall, index));
  if (ball) ball->Create(-100.0f, -100.0f, kind, this);
  return ball;
}

// index counts the balls made so far, not the codes, so the first ball that could be created
// becomes the head even if an earlier one failed. Only that ball gets a speed and a distance here;
// the others just get their links.
void CCoolChain::AppendRolledBall(CBall* ball, int index) {
  if (index == 0) {
    first = last = ball;
    ball->previous = ball->next = nullptr;
    ball->segmentHead = 1;
    ball->speed = params.beginSpeed;
    ball->distance = params.startDistance;
    return;
  }
  ball->previous = last;
  ball->next = nullptr;
  last->next = ball;
  last = ball;
}

// An index found in several lists gets one item: a bonus goes before a coin, a coin before a
// crystal.
void CCoolChain::MarkItems(CBall* ball, int index, const std::vector<int>& bonus, const std::vector<int>& coin,
                           const std::vector<int>& crystal, std::vector<int>& givenBonuses) {
  const BonusSettings& settings = GetBonusSettings();
  if (Contains(bonus, index)) {
    if (settings.replace) {
      ball->carriedBonus = static_cast<BonusId>(settings.bonus);
      return;
    }
    // Draws one of eight bonuses, again while it was already given. After eight, all are used up
    // and repeats are accepted; without the size check the loop would never end.
    int r = GameRand() % 8;
    while (givenBonuses.size() < 8 && Contains(givenBonuses, r)) r = GameRand() % 8;
    givenBonuses.push_back(r);
    ball->carriedBonus = BonusId{1} << r;
  } else if (Contains(coin, index)) {
    ball->coin = 1;
    ball->SetKind(kKindCoin);
  } else if (Contains(crystal, index)) {
    ball->crystalCarrier = 1;
  }
}

// Builds a new sequence at the rear and links it behind any balls still in the chain, so it can
// run more than once. When no ball is made, the old chain stays as it was.
void CCoolChain::RollOut() {
  // Kept because the first AppendRolledBall overwrites first and last.
  CBall* oldFirst = first;
  CBall* oldLast = last;
  const DifficultyParams& level = CurrentDifficulty();
  CPlayerInfo* player = GetPlayerInfo();
  const bool predefined = player->levelKey.goalKind > 0;

  std::vector<int> bonus, coin, crystal, codes;
  if (!predefined) {
    // Without bit 0 of hintBits a random sequence carries no bonuses, whatever the settings add.
    const float bonusAverage =
        (player->hintBits & 1u) ? level.BONUS_AVERAGE + static_cast<float>(GetBonusSettings().addBonus) : 0.0f;
    SplitItemPositions(params.ballCount, bonusAverage, level.COIN_AVERAGE, level.CRYSTALS_AVERAGE, bonus, coin,
                       crystal);
    codes = MakeRandomColours(params.ballCount, ClampedColourCount(level.COLOR_BALL), level.EQUAL_BALL);
  } else {
    const std::vector<std::string>& texts = CGamePlay::Instance()->CurrentBossChains().chains;
    if (predefinedCounter >= 0 && predefinedCounter < static_cast<int32_t>(texts.size()))
      codes = ParseColourString(texts[predefinedCounter]);
  }
  // The next roll-out takes the next text. Once the counter reaches the count, a predefined
  // roll-out gets no codes and adds no balls.
  if (predefinedCounter < predefinedCount) ++predefinedCounter;

  std::vector<int> givenBonuses;
  int made = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    // Codes below 8 map to one kind bit, so code 3 gives kind 8. Higher codes start as kind 1 and
    // get their own kind below, once the paint colour is set.
    CBall* ball = MakeBall(static_cast<int>(i), code < 8 ? BallKind{1} << code : 1u);
    if (!ball) continue;
    if (code >= 8) {
      const CBall* source = PickRandomPlainBall();
      ball->paintColour = source ? std::max(source->GetColorIndex(), 0) : 1;
      ball->SetKind(BallKind{1} << code);
    }
    ball->rollingPhase = RandomRollingPhase();
    ball->goal = predefined ? 1 : 0;
    // Items go by the place in the sequence, i, while the links go by made, which skips balls that
    // could not be created.
    MarkItems(ball, static_cast<int>(i), bonus, coin, crystal, givenBonuses);
    AppendRolledBall(ball, made++);
  }
  if (made == 0) {
    first = oldFirst;
    last = oldLast;
  } else if (oldFirst) {
    // The old balls stay a segment of their own until the new one catches up.
    last->next = oldFirst;
    oldFirst->previous = last;
    last = oldLast;
  }
  stopState.active = false;
  if (first) {
    first->segmentHead = 1;
    first->driving = 1;
  }
  if (boss) {
    if (last) last->kind = kKindBossHead;
    bossState = kBossEnter;
  } else {
    PlayChainSound("VIKAT");
  }
}

// Expects the list from rear to front. Distances come from the record, but the rolling phase is
// drawn anew.
void CCoolChain::BuildChain(std::vector<BallDesc>& balls) {
  for (size_t i = 0; i < balls.size(); ++i) {
    const BallDesc& d = balls[i];
    CBall* ball = MakeBall(static_cast<int>(i), d.kind);
    if (!ball) continue;
    ball->rollingPhase = RandomRollingPhase();
    ball->distance = d.distance;
    ball->segmentHead = d.segmentHead;
    ball->carriedBonus = d.carriedBonus;
    ball->kind = d.kind;
    ball->notCounted = d.notCounted;
    // A damaged record's colour would pick a picture row and an effect that do not exist.
    ball->paintColour = d.paintColour >= 0 && d.paintColour < kBallColourCount ? d.paintColour : 0;
    ball->goal = d.goal;
    ball->SetupKindVisuals();
    if (!first) {
      first = last = ball;
      // The rear ball has to head a driven segment whatever the record says, or nothing would push
      // the chain.
      ball->segmentHead = 1;
      ball->driving = 1;
      ball->speed = 0.0f;
    } else {
      ball->previous = last;
      last->next = ball;
      last = ball;
    }
  }
  // The record is used up, so a later Start on the same slot rolls out anew unless the chain is
  // saved again.
  balls.clear();
}

// Appends to out without clearing it. IsCleared is more than a test: it can stop the rear ball's
// drive or remove a boss's last ball, and a cleared chain saves nothing.
void CCoolChain::SaveBalls(std::vector<BallDesc>& out) {
  if (IsCleared() || !first) return;
  for (const CBall* b = first; b; b = b->next) {
    out.push_back({b->kind, b->carriedBonus, b->distance, b->segmentHead, b->paintColour, b->notCounted, b->goal});
  }
}

// repeatLimit counts repeats after the first ball of a run, so a limit of 2 allows three equal
// balls in a row and forces a change on the fourth.
std::vector<int> CCoolChain::MakeRandomColours(int n, int colours, int repeatLimit) {
  std::vector<int> out;
  if (n <= 0 || colours <= 0) return out;
  out.reserve(static_cast<size_t>(n));
  // Matches no colour, so the first ball is never a repeat.
  int previous = -1;
  int repeats = 0;
  for (int i = 0; i < n; ++i) {
    int c = GameRand() % colours;
    // With one colour the limit cannot be kept: the repeat is accepted.
    if (repeats >= repeatLimit && colours > 1) {
      while (c == previous) c = GameRand() % colours;
    }
    repeats = c == previous ? repeats + 1 : 0;
    out.push_back(c);
    previous = c;
  }
  return out;
}

std::vector<int> CCoolChain::ParseColourString(const std::string& text) {
  std::vector<int> codes;
  codes.reserve(text.size());
  for (char c : text) codes.push_back(ChainTextCode(c));
  return codes;
}

void CCoolChain::SplitItemPositions(int n, float bonusAverage, float coinAverage, float crystalAverage,
                                    std::vector<int>& bonus, std::vector<int>& coin, std::vector<int>& crystal) {
  if (n < 0) n = 0;
  // Counts beyond the sequence would read outside it; coins and crystals share the tail.
  const int nb = std::clamp(StochasticRound(bonusAverage), 0, n);
  const int nc = std::clamp(StochasticRound(coinAverage), 0, n);
  const int nk = std::clamp(StochasticRound(crystalAverage), 0, n - nc);
  std::vector<int> positions(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) positions[i] = i;
  // A Fisher-Yates shuffle: position i swaps with a random one from 0 to i, so the slices cut
  // below are random picks without duplicates.
  for (int i = 1; i < n; ++i) std::swap(positions[i], positions[GameRand() % (i + 1)]);
  // With n = 10 and counts of 2 bonuses, 3 coins and 1 crystal, bonuses take shuffled places 0 and
  // 1, coins 7 to 9 and the crystal 6. Large counts can make bonuses overlap the tail; MarkItems
  // settles that.
  bonus.assign(positions.begin(), positions.begin() + nb);
  coin.assign(positions.end() - nc, positions.end());
  crystal.assign(positions.end() - nc - nk, positions.end() - nc);
}
