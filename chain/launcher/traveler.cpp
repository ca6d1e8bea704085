// The launcher's frame: the flap, following the mouse, shooting, swapping, the flight of the
// ball and the aim of the crosshair bonus.
#include "chain/launcher/traveler.h"

#include <algorithm>
#include <cmath>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "chain/upgrade_level.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/random.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "particles/particle_system.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr float kFrameHeight = 64.0f;
constexpr float kFrameWidth = 220.0f;
// The flap: 30 phase units a second over a 120-unit cycle, frames shown in the first 60.
constexpr float kPhaseRate = 30.0f;
constexpr float kPhaseCycle = 120.0f;
constexpr float kFlapEnd = 60.0f;
constexpr int kFramesPerFlap = 20;
// Past the top of the screen: risen so far that the ball's lower edge has left it.
constexpr float kScreenTop = 600.0f;
constexpr float kBallRadius = 16.0f;
constexpr float kTouch = 32.0f;

}  // namespace

CTraveler::CTraveler(CObjectManager* ownerManager) : CDrawedObject(ownerManager), random(&GameRand) {
  candidates.reserve(10);
}

CTraveler::~CTraveler() {
  CTextureManager* textures = GetTextureManager();
  if (markerTexture.texture) textures->ReleaseTexture(markerTexture);
  if (aimTexture.texture) textures->ReleaseTexture(aimTexture);
}

int32_t CTraveler::Init() {
  state = kReady;
  Create(kPicture, kFrameWidth, kFrameHeight, 0);
  SetPosition(400.0f, kRestY);
  // A shot in the very first update leaves from the launcher, not from x 0.
  flightX = posX;
  sourceX = sourceY = 0.0f;
  currentKind = 1;
  const CLevelParams* level = CGamePlay::GetCurrentLevelParams();
  // The easy block's colour count, whatever the difficulty.
  const int colours = ClampedColourCount(level->GetDifficultyParams(0)->COLOR_BALL);
  nextKind = ColourKind(random() % colours);
  CTextureManager* textures = GetTextureManager();
  if (const TextureRecord* r = textures->GetTexture(kMarkerPicture, 0, 0)) markerTexture = *r;
  if (const TextureRecord* r = textures->GetTexture(kAimPicture, 0, 0)) aimTexture = *r;
  LoadNextBall();
  return 1;
}

CBall* CTraveler::Ball() const { return ball.GetLiving(); }

bool CTraveler::InShootingZone(int32_t mouseX, int32_t mouseY) {
  return mouseY < 564 || mouseX < 75 || (mouseX > 185 && mouseX < 675);
}

void CTraveler::LoadNextBall() {
  currentKind = nextKind;
  nextKind = ChooseNextColour();
  flightDistance = 0.0f;
  flightSpeed = kFlightSpeed;
  auto* made = dynamic_cast<CBall*>(owner->CreateObject(kFlightLayer, kTypeBall));
  ball = MakeHandle(made);
  if (made) {
    made->Create(posX, posY - flightDistance - kCradleHeight, currentKind, nullptr);
    made->SetupKindVisuals();
    made->speed = flightSpeed / 10.0f;
  }
  // A ball loaded while the button is still down waits for its release: every shot needs a
  // press of its own.
  if (frameInfo) state = frameInfo->leftButtonDown ? kHeld : kReady;
}

void CTraveler::SwapBalls() {
  CBall* b = Ball();
  if (nextShotBonus != 0 || !b) return;
  const BallKind old = nextKind;
  nextKind = b->kind;
  b->SetKind(old);
  PlayChainSound("MOUSE_SWAP");
}

void CTraveler::ApplyBonusKind(BonusId id) {
  const BallKind kind = NextShotKind(id);
  if (CBall* b = Ball(); b && kind != 0) b->SetKind(kind);
}

void CTraveler::Animate() {
  phase += kPhaseRate * delta;
  if (phase > kPhaseCycle) phase = 0.0f;
  const int whole = static_cast<int>(phase);
  if (phase < kFlapEnd) {
    // Once as the flap starts over, not in every update that lands on the same whole phase.
    if (whole % kFramesPerFlap == 0 && whole != lastWholePhase) PlayChainSound("VSMAH");
    sourceY = static_cast<float>(whole % kFramesPerFlap) * kFrameHeight;
  } else {
    sourceY = 0.0f;
  }
  lastWholePhase = whole;
}

void CTraveler::TakeShot(const FrameInfo& frame) {
  if (!frame.leftButtonDown && state != kFlying) state = kReady;
  if (frame.leftButtonDown && state == kReady && InShootingZone(frame.mouseX, frame.mouseY)) {
    state = kFlying;
    ++GetPlayerInfo()->shots;
    PlayChainSound("BALL_SHOT");
  }
}

void CTraveler::TakeSwap(const FrameInfo& frame) {
  if (!frame.rightButton) {
    swapLatch = 0;
  } else if (nextShotBonus == 0 && state != kFlying && swapLatch == 0) {
    SwapBalls();
    swapLatch = 1;
  }
}

void CTraveler::PlaceBall() {
  if (state != kFlying) flightX = posX;
  CBall* b = Ball();
  if (!b) return;
  const float x = flightX;
  const float y = posY - kCradleHeight - flightDistance;
  b->SetPosition(x, y);
  if (CParticleSystem* fx = b->KindEffect()) {
    fx->SetOrigin(x, y);
    owner->SetObjectLayer(fx, 14);
  }
}

float CTraveler::FlightFactor() const { return 2.0f + 0.2f * static_cast<float>(BonusUpgradeLevel(kUpgradeCrosshair)); }

bool CTraveler::Fly() {
  CBall* b = Ball();
  if (!b) {
    // The ball went with its scene: the launcher loads another.
    LoadNextBall();
    return true;
  }
  owner->SetObjectLayer(b, kFlightLayer);
  const float step = flightSpeed * delta;
  if (nextShotBonus == kBonusFire) {
    flightDistance += step * 3.0f;
    b->SetKind(kKindFire);
  } else if (timedFlags & kBonusCrosshair) {
    flightDistance += step * FlightFactor();
  } else if (nextShotBonus == kBonusDestroy) {
    flightDistance += step;
    b->SetKind(kKindDestroy);
    b->speed = flightSpeed;
  } else {
    // The lightning shot flies like a plain one.
    flightDistance += step;
    b->speed = flightSpeed / 10.0f;
  }
  if (CheckCollisions()) return true;
  if (flightDistance + kBallRadius > kScreenTop) {
    flightDistance = 0.0f;
    b->Kill(0);
    LoadNextBall();
    // A missed shot spends the armed bonus, except the timed ones and the lightning.
    BonusId& armed = GetPlayerInfo()->nextShotBonus;
    if (armed != kBonusStop && armed != kBonusCrosshair && armed != kBonusLightning) armed = 0;
    return true;
  }
  return false;
}

void CTraveler::UpdateAimHeight() {
  const CBall* shot = Ball();
  aimHeight = kTouch;
  for (CGameObject* o : owner->GetLayer(CCoolChain::kBallLayer)) {
    if (o->type != kTypeBall) continue;
    const auto* b = dynamic_cast<const CBall*>(o);
    if (!b || b == shot) continue;
    const float dx = std::fabs(b->posX - posX);
    if (dx <= kTouch) aimHeight = std::max(aimHeight, b->posY + std::sqrt(kTouch * kTouch - dx * dx));
  }
}

MessageRecord* CTraveler::Update(FrameInfo* frame) {
  MessageRecord* record = CDrawedObject::Update(frame);
  if (state < 0 || !frame) return record;
  CPlayerInfo* player = GetPlayerInfo();
  nextShotBonus = player->nextShotBonus;
  timedFlags = player->timedFlags;
  Animate();
  SetPosition(static_cast<float>(frame->mouseX), kRestY);
  if (nextShotBonus != appliedBonus) ApplyBonusKind(nextShotBonus);
  TakeShot(*frame);
  TakeSwap(*frame);
  CollectChainColours();
  ReviseBallColours();
  PlaceBall();
  if (state == kFlying && Fly()) return record;
  if (timedFlags & kBonusCrosshair) UpdateAimHeight();
  appliedBonus = nextShotBonus;
  return record;
}

void PublishLauncher(FrameInfo& frame, CTraveler* launcher) {
  frame.launcher = MakeHandle(launcher);
  if (!launcher) return;
  frame.launcherX = launcher->posX;
  frame.launcherY = launcher->posY;
  const CBall* b = launcher->Ball();
  frame.ballColour = b ? ColorIndexOfKind(b->kind) : 0;
}
