// The player record stream of data.usr: fields in a fixed order, then the two saved chains.
#include <algorithm>
#include <cmath>

#include "profile/byte_io.h"
#include "profile/player_info.h"

namespace {

// Each ball takes five four-byte values, so kStoredBallSize (20) and the reads in ReadChain must
// change together with this list.
void WriteChain(CByteWriter& out, const std::vector<BallDesc>& chain) {
  out.U32(static_cast<std::uint32_t>(chain.size()));
  for (const BallDesc& ball : chain) {
    out.U32(ball.kind);
    out.I32(ball.segmentHead);
    out.F32(ball.distance);
    out.U32(ball.carriedBonus);
    out.I32(ball.paintColour);
  }
}

// Works for streams cut short at any point: the first failed read returns false and the chain may
// then be half filled, which is harmless because Read passes a chain of its scratch record.
bool ReadChain(CByteReader& in, std::vector<BallDesc>* chain) {
  std::uint32_t count = 0;
  if (!in.U32(&count)) return false;
  // The count comes from the file: never trust it beyond what the stream holds.
  if (count > in.Remaining() / CPlayerInfo::kStoredBallSize) return false;
  // The chain arrives with the balls of the record that Read copied, so they must go before the
  // stored ones are appended. The count was checked first, which keeps the reserve within the size
  // of the input: with 50 bytes left, 50 / 20 allows 2 balls and a count of 3 is refused.
  chain->clear();
  chain->reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    BallDesc ball;
    if (!in.U32(&ball.kind) || !in.I32(&ball.segmentHead) || !in.F32(&ball.distance) ||
        !in.U32(&ball.carriedBonus) || !in.I32(&ball.paintColour))
      return false;
    chain->push_back(ball);
  }
  return true;
}

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Numbers a file can hold but the game cannot use (NaN, infinities, a difficulty or level far
// outside) take the record's defaults, or the nearest limit, before anything else sees them.
void KeepWithinLimits(CPlayerInfo* r, float* levelPoints, float* score) {
  // A freshly built record supplies the fallbacks, so a changed default in the class applies here
  // too.
  const CPlayerInfo defaults;
  *levelPoints = FiniteOr(*levelPoints, defaults.levelPoints.value);
  *score = FiniteOr(*score, defaults.score.value);
  r->levelTime = FiniteOr(r->levelTime, defaults.levelTime);
  // The finite test has to come before the clamp, because a NaN compares false with both limits
  // and would pass through it. A stored 1.7 becomes 1, -0.5 becomes 0, and an infinity takes the
  // default.
  r->musicVolume = std::clamp(FiniteOr(r->musicVolume, defaults.musicVolume), 0.0f, 1.0f);
  r->soundVolume = std::clamp(FiniteOr(r->soundVolume, defaults.soundVolume), 0.0f, 1.0f);
  // The field is unsigned, so a stored negative number reads as a huge one and is caught by this
  // single test.
  if (r->difficulty > 2) r->difficulty = defaults.difficulty;
  if (!LevelKeyInRange(r->levelKey)) r->levelKey = defaults.levelKey;
  for (std::vector<BallDesc>& chain : r->savedChains) {
    // One unusable distance drops the whole chain, since the balls are kept as a sequence; the
    // other chain is judged by itself.
    const bool usable = std::all_of(chain.begin(), chain.end(), [](const BallDesc& b) { return std::isfinite(b.distance); });
    if (!usable) chain.clear();
  }
}

}  // namespace

// Read takes the fields in exactly this order, with no tags or version between them. The fixed
// part is 34 four-byte values, counting the two chain lengths, which gives kFixedRecordSize: 34 *
// 4 = 136.
std::vector<std::uint8_t> CPlayerInfo::Write() const {
  CByteWriter out;
  out.F32(levelPoints.value);
  out.F32(score.value);
  out.I32(crystals);
  out.I32(maxCombo);
  out.I32(coins);
  for (int i = 0; i < kUpgradeKinds; ++i) out.I32(StoredUpgrade(i));
  out.I32(shots);
  out.F32(levelTime);
  out.I32(lives);
  out.I32(levelKey.world);
  out.I32(levelKey.level);
  out.I32(levelKey.goalKind);
  out.I32(lavaGranted);
  out.I32(recolorGranted);
  out.I32(goldGranted);
  out.U32(difficulty);
  out.I32(fullScreen);
  out.F32(musicVolume);
  out.F32(soundVolume);
  out.I32(soundOff);
  out.I32(newGame);
  out.I32(bossHit);
  out.U32(hintBits);
  WriteChain(out, savedChains[0]);
  WriteChain(out, savedChains[1]);
  out.I32(gameCompleted);
  out.I32(newGame);
  return std::move(out.Buffer());
}

bool CPlayerInfo::Read(const std::vector<std::uint8_t>& bytes) {
  CByteReader in(bytes);
  // Reading into a copy leaves this record untouched on failure, and fields the stream does not
  // hold, such as the name and the bonus timers, keep their present values.
  CPlayerInfo r(*this);
  float levelPointsValue = 0.0f;
  float scoreValue = 0.0f;
  bool ok = in.F32(&levelPointsValue) && in.F32(&scoreValue) && in.I32(&r.crystals) &&
            in.I32(&r.maxCombo) && in.I32(&r.coins);
  for (int i = 0; ok && i < kUpgradeKinds; ++i) ok = in.I32(&r.StoredUpgrade(i));
  // The && chain stops at the first short read. newGame is stored twice, and the later value at
  // the end of the stream is the one that stays.
  ok = ok && in.I32(&r.shots) && in.F32(&r.levelTime) && in.I32(&r.lives) &&
       in.I32(&r.levelKey.world) && in.I32(&r.levelKey.level) && in.I32(&r.levelKey.goalKind) &&
       in.I32(&r.lavaGranted) && in.I32(&r.recolorGranted) && in.I32(&r.goldGranted) &&
       in.U32(&r.difficulty) && in.I32(&r.fullScreen) && in.F32(&r.musicVolume) &&
       in.F32(&r.soundVolume) && in.I32(&r.soundOff) && in.I32(&r.newGame) &&
       in.I32(&r.bossHit) && in.U32(&r.hintBits) && ReadChain(in, &r.savedChains[0]) &&
       ReadChain(in, &r.savedChains[1]) && in.I32(&r.gameCompleted) && in.I32(&r.newGame);
  if (!ok) return false;
  KeepWithinLimits(&r, &levelPointsValue, &scoreValue);
  // Both set value and target; the mode stays as it was.
  r.levelPoints.value = r.levelPoints.target = levelPointsValue;
  r.score.value = r.score.target = scoreValue;
  *this = r;
  // Runs after the copy because it writes to this record's own levelKey, which the assignment
  // would otherwise overwrite.
  ApplyStartLevelOverride();
  return true;
}

// A start key of world 1, level 1 counts as no override, so the saved level stays; world 3, level
// 2 would replace it. goalKind plays no part in that test but is copied with the key.
void CPlayerInfo::ApplyStartLevelOverride() {
  auto startKey = GetPlayerGameplayLink().startLevelKey;
  CLevelKey key;
  if (!startKey || !startKey(&key)) return;
  if (key.world != 1 || key.level != 1) levelKey = key;
}
