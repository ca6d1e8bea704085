/*
 * Sets a ball up and advances it frame by frame: looks, riding effects, bonus countdown, rolling
 * and the glide of an inserted shot. Create fetches the pictures once, and a later change of kind
 * only copies one of those records. Update runs the countdown, the glide and the rolling in that
 * order, then picks the picture cell from what they left. A negative state marks an ended ball, so
 * Update tests it again after the bonus and after the glide.
 */
#include "chain/ball/ball.h"

#include <cmath>
#include <cstdio>

#include "chain/cool_chain/cool_chain.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture_manager.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831853f;
// The glide shrinks by a fifth of what is left per 1/120 s.
constexpr float kGlideTick = 0.008333334f;

// Gives the number of the lowest set bit: kind 4 gives 2. A kind of 0 gives 0 instead of looping
// without end.
int TrailingZeros(BallKind kind) {
  int n = 0;
  while (kind != 0 && (kind & 1u) == 0) {
    kind >>= 1;
    ++n;
  }
  return n;
}

}  // namespace

// Entry i fills pictures[i], so moving a name without its Picture value shows the wrong picture.
const char* const CBall::kPictureNames[kPictureCount] = {
    "Graphics\\Freeze_Ball_ice.tga", "Graphics\\elem_FreezeBall.tga", "Graphics\\elem_Lightball.tga",
    "Graphics\\elem_back.tga",       "Graphics\\elem_Fireball.tga",   "Graphics\\destroy_plashka.tga",
    "Graphics\\destroy_bomb.tga",    "Graphics\\elem_pricel.tga",     "Graphics\\elem_stop.tga",
    "Graphics\\shadow_balls.tga",    "Graphics\\sb_StopBall.jpg",
};

CBall::CBall(CObjectManager* ownerManager) : CDrawedObject(ownerManager) {
  // This is below the 0.1 at which Update fires the bonus, so Create, which resets the countdown
  // to 10, has to run before the first Update.
  activation.value = 0.0f;
  activation.mode = CSmoothValue::kIdle;
  activation.speed = 0.01f;
}

CBall::~CBall() = default;

int32_t CBall::Create(float x, float y, BallKind newKind, CCoolChain* ownerChain) {
  Log("Create Ball");
  inserting = 0;
  chain = ownerChain;
  driving = 0;
  kind = newKind;
  const int32_t result = CDrawedObject::Create(kBallPicture, kBallSize, kBallSize, 0) ? 1 : 0;
  CTextureManager* textures = GetTextureManager();
  for (int i = 0; i < kPictureCount; ++i) {
    // The cache keeps its entries: the ball only copies the record.
    const TextureRecord* record = textures->GetTexture(kPictureNames[i], 0, 0);
    // A picture that is not found leaves a blank record, and the set-up goes on.
    pictures[i] = record ? *record : TextureRecord{};
  }
  carriedEffect = MakeHandle(GetParticleManager()->CreateParticleSystem(kCarriedBonusEffect, 11, 0, 0));
  // The effect is made in advance but kept from emitting, since a new ball carries no bonus yet.
  if (CParticleSystem* fx = carriedEffect.Get()) fx->StopEmitting();
  kindEffect.Reset();
  SetPosition(x, y);
  state = 0;
  frameCount = 1;
  sourceX = sourceY = 0.0f;
  activation.Reset(10.0f);
  crystalCarrier = 0;
  rollingPhase = 0.0f;
  return result;
}

void CBall::EndKindEffect() {
  if (CParticleSystem* fx = kindEffect.Get()) fx->Finish();
  kindEffect.Reset();
}

void CBall::UseKindPicture(Picture picture, float size, int32_t frames) {
  // Size and frame count change together with the picture because UpdatePictureCell computes the
  // cell from them.
  width = height = size;
  textureRecord = pictures[picture];
  texture = textureRecord.texture;
  frameCount = frames;
}

void CBall::StartKindEffect(const char* name, int layerOfEffect) {
  kindEffect = MakeHandle(GetParticleManager()->CreateParticleSystem(name, layerOfEffect, 0, 0));
  if (CParticleSystem* fx = kindEffect.Get()) fx->Restart(1);
}

void CBall::SetupKindVisuals() {
  localClock = 0.0f;
  EndKindEffect();
  char name[64];
  // The effect files count from 1: paintColour 2 loads PaintBall_shar_3.prs.
  const int paintFile = paintColour + 1;
  bool bonusCountdown = true;
  // The universal kind is compared as a whole before the bit tests, because it shares bits with
  // other kinds. After that the first matching bit wins: a kind with both the fire and the frozen
  // bit looks like fire.
  if (kind == kKindUniversal) {
    UseKindPicture(kPicCrosshair, 36, 30);
    bonusCountdown = false;
  } else if (kind & kKindFire) {
    UseKindPicture(kPicFire, 36, 30);
  } else if (kind & kKindLightning) {
    UseKindPicture(kPicLightning, 36, 30);
  } else if (kind & kKindBack) {
    UseKindPicture(kPicBack, 36, 30);
  } else if (kind & kKindCrosshair) {
    UseKindPicture(kPicCrosshair, 36, 30);
  } else if (kind & kKindPaint) {
    UseKindPicture(kPicPlate, 37, 1);
    std::snprintf(name, sizeof name, "Particles\\PaintBall_shar_%i.prs", paintFile);
    StartKindEffect(name, layer + 1);
  } else if (kind & kKindFreeze) {
    UseKindPicture(kPicFreeze, 36, 30);
  } else if (kind & kKindStop) {
    UseKindPicture(kPicStop, 36, 30);
  } else if (kind & kKindGold) {
    UseKindPicture(kPicGold, 34, 30);
    StartKindEffect("Particles\\SBonusGoldRun.prs", layer + 1);
    bonusCountdown = false;
  } else if (kind & kKindGoldShot) {
    UseKindPicture(kPicGold, 34, 30);
    StartKindEffect("Particles\\SBonusGoldRun.prs", 11);
    bonusCountdown = false;
  } else if (kind & kKindDestroy) {
    UseKindPicture(kPicPlate, 37, 1);
    std::snprintf(name, sizeof name, "Particles\\DestroyBall_fitil_%i.prs", paintFile);
    StartKindEffect(name, layer + 1);
  } else if (kind & kKindFrozen) {
    // A frozen ball keeps its present picture and size and only gains the effect.
    StartKindEffect("Particles\\BonusFreezePar.prs", layer + 1);
  } else {
    bonusCountdown = false;
  }
  // 0.3 lies just above the firing limit of 0.1, so once Kill sets the target to 0 the bonus fires
  // after a short fall.
  if (bonusCountdown) activation.Reset(0.3f);
}

void CBall::SetKind(BallKind newKind) {
  if (newKind == kind) return;
  kind = newKind;
  SetupKindVisuals();
}

void CBall::AttachSnakeBallEffect() {
  // The snake's mark replaces whatever rode on the ball; the earlier effect is ended first.
  EndKindEffect();
  kindEffect = MakeHandle(GetParticleManager()->CreateParticleSystem("Particles\\Snake_ball.prs", layer + 1, 0, 0));
  if (CParticleSystem* fx = kindEffect.Get()) fx->Restart(0);
}

int32_t CBall::SetVisible(int32_t flag) {
  const int32_t result = CDrawedObject::SetVisible(flag);
  if (CParticleSystem* fx = kindEffect.Get()) fx->SetVisible(flag);
  return result;
}

void CBall::RandomizeShake() {
  // A draw of 0 gives -10 and one of 32767 gives 10.
  shakeX = static_cast<float>(GameRand()) * 20.0f / 32767.0f - 10.0f;
  shakeY = static_cast<float>(GameRand()) * 20.0f / 32767.0f - 10.0f;
}

void CBall::StartInsertMotion(float remaining, float total, float step, float x, float y) {
  remainingTravel = remaining;
  totalTravel = total;
  insertStep = step;
  offsetX = x;
  offsetY = y;
}

void CBall::UpdateGlide() {
  previousInserting = inserting;
  inserting = 0;
  if (remainingTravel > 1.0f) {
    inserting = 1;
    // With 10 left and a delta of one tick, the step is 2 and 8 remain. A delta above five ticks
    // takes the rest below zero, which the next update treats as arrived.
    insertStep = remainingTravel / 5.0f;
    remainingTravel -= delta / kGlideTick * insertStep;
  }
  // True only in the first update after the glide stops, so the chain hears of each landing once.
  // A ball without a chain reports nothing.
  if (previousInserting && !inserting && chain) {
    chain->burstCounter = 0;
    chain->OnBallInserted(this);
  }
}

void CBall::UpdatePictureCell() {
  // While it is not negative, state doubles as the frame number: at clock 1.5 with 30 frames, 45 %
  // 30 gives frame 15.
  if (state >= 0) state = static_cast<int32_t>(localClock * 30.0f) % (frameCount > 0 ? frameCount : 1);
  // Colours, coins, frozen balls and the fire ball roll; the other bonus pictures animate.
  if ((kind & (0xFFu | kKindFire | kKindFrozen)) == 0 || kind == kKindUniversal) {
    sourceY = height * static_cast<float>(state >= 0 ? state : 0);
  } else {
    // A phase of half a turn gives cell 30 of 60. The phase must stay below a full turn, or the
    // cell would lie past the last one.
    sourceY = width * static_cast<float>(static_cast<int>(rollingPhase / kTwoPi * kRollingFrames));
  }
  if (kind & kKindGold) {
    sourceX = width;
    // For gold the ice replaces the rolling: opacity 1 shows cell 0 and 0.5 shows cell 15, in the
    // second column.
    sourceY = height * static_cast<float>(static_cast<int>((1.0f - iceOpacity) * 30.0f));
  }
}

MessageRecord* CBall::Update(FrameInfo* frameRecord) {
  MessageRecord* record = CDrawedObject::Update(frameRecord);
  if (state < 0) return record;
  RandomizeShake();
  if (activation.value < 0.1f) {
    ActivateBonus();
    if (state < 0) return record;
  }
  // The low eight bits are the colours, one 34-pixel column each: kind 4 starts at 68.
  sourceX = (kind & 0xFFu) != 0 ? 34.0f * static_cast<float>(TrailingZeros(kind)) : 0.0f;
  message.hasEvent = 0;
  // A negative delta would lengthen the glide again.
  if (delta < 0.0f) delta = 0.0f;
  UpdateGlide();
  if (state < 0) return record;  // the landing burst this ball
  // A tangent of (1, 0) gives rotation 0, and (0, 1) gives minus a quarter turn.
  rotation = kind == kKindDestroy ? 0.0f : std::atan2(tangentX, tangentY) - kPi / 2.0f;
  // The ball turns once for each circumference travelled, about 107 pixels at width 34.
  rollingPhase += speed * kTwoPi * delta / (width * kPi);
  // A zero width can make the phase infinite or NaN, which must not reach the cast to a cell
  // number.
  if (std::isnan(rollingPhase) || std::isinf(rollingPhase)) rollingPhase = 0.0f;
  rollingPhase = std::fmod(rollingPhase, kTwoPi);
  if (rollingPhase < 0.0f) rollingPhase += kTwoPi;
  // Adding a full turn to a tiny negative phase can round to exactly a full turn, which would
  // select cell 60.
  if (rollingPhase >= kTwoPi) rollingPhase = 0.0f;
  UpdatePictureCell();
  // Paint and destroy balls spin by the clock at 2 radians a second, replacing the angle taken
  // from the path.
  if (kind & (kKindPaint | kKindDestroy)) rotation = -2.0f * localClock;
  if (kindEffect.Get() && iceOpacity < 0.1f && (kind & kKindFrozen)) EndKindEffect();
  return record;
}
