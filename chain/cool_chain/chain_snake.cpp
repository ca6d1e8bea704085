// The boss snake's body around its balls: a neck ring and the head over the front ball, tail
// pieces trailing behind the rear ball, wings over the front ball on the last stage. Every
// chain has the parts; only a boss chain shows them.
#include <cmath>

#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/boss/snake_part.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr int kPartLayer = 12;
constexpr int kWingStage = 12;
constexpr float kHeadLookAhead = 27.0f;
constexpr int kUnderLayer = 9;
constexpr int kOverLayer = 11;

bool WingStage() { return GetPlayerInfo()->levelKey.world == kWingStage; }

}  // namespace

void CCoolChain::CreateSnakeParts() {
  auto make = [this](int32_t kind) {
    auto* part = dynamic_cast<CSnakePart*>(owner->CreateObject(kPartLayer, kTypeSnakePart, 0));
    if (part) {
      part->Create(kind);
      part->SetVisible(0);
    }
    return MakeHandle(part);
  };
  wingPart = WingStage() ? make(CSnakePart::kWing) : ObjectHandle<CSnakePart>();
  headPart = make(CSnakePart::kHead);
  for (ObjectHandle<CSnakePart>& tail : tailParts) tail = make(CSnakePart::kTail);
  bossState = kBossEnter;
}

void CCoolChain::SetSnakePartsVisible(int32_t flag) {
  for (ObjectHandle<CSnakePart>& tail : tailParts)
    if (CSnakePart* part = tail.Get()) part->SetVisible(flag);
  if (CSnakePart* part = headPart.Get()) part->SetVisible(flag);
  // The wings are shown only where they are laid, but go with the rest of the snake.
  if (CSnakePart* part = wingPart.Get(); part && !flag) part->SetVisible(0);
}

void CCoolChain::PlaceSnakeParts() {
  if (!CGamePlay::GetCurrentLevelParams()->bossLevel || !first || !params.path) return;
  const CBezierPath& path = *params.path;
  const float length = path.length;
  const int w = WingStage() ? 1 : 0;
  auto lay = [&](CSnakePart* part, float x, float y, float along) {
    const CVector2 direction = path.TangentAt(WrapDistance(along));
    part->Lay(x, y, direction.x, direction.y);
  };
  // Under the scenery where the path runs beneath it.
  auto sink = [&](CSnakePart* part, float at) {
    owner->SetObjectLayer(part, path.SegmentValueAt(WrapDistance(at)) > 0.0f ? kUnderLayer : kOverLayer);
  };
  for (int i = 0; i < 4 - w; ++i) {
    CSnakePart* part = tailParts[i].Get();
    if (!part) continue;
    part->sourceY = part->height * static_cast<float>(i);
    part->SetVisible(1);
    float d;
    if (i == 0 && w == 0) {
      // The neck ring takes the front ball's place under the head.
      d = last->distance;
      if (last->previous) last->previous->SetVisible(1);
      last->SetVisible(0);
    } else {
      d = first->distance - kSpacing * static_cast<float>(i + w);
    }
    // fmod, not repeated subtraction: a far distance would not shrink by one length.
    if (length > 0.0f && d > length) d = std::fmod(d, length);
    const CVector2 p = path.PointAt(d);
    lay(part, p.x, p.y, d);
    sink(part, d + kSpacing);
  }
  // Three tail pieces on the last stage: a fourth would sit where it was made, at the corner.
  if (w == 1)
    if (CSnakePart* part = tailParts[3].Get()) part->SetVisible(0);
  if (CSnakePart* wing = wingPart.Get(); wing && w == 1) {
    if (last->previous) {
      lay(wing, last->posX, last->posY, last->distance);
      last->SetVisible(0);
      wing->SetVisible(1);
    } else {
      wing->SetVisible(0);
    }
  }
  if (CSnakePart* head = headPart.Get()) {
    head->SetVisible(1);
    lay(head, last->posX, last->posY, last->distance + kHeadLookAhead);
    sink(head, last->distance + kSpacing);
  }
}
