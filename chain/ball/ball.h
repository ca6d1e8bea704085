#pragma once

#include <cstdint>

#include "chain/ball_kind.h"
#include "engine/drawed_object.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"
#include "engine/texture_record.h"

class CCoolChain;
class CParticleSystem;

// One ball on the screen (factory type 2): a ball of a chain (layer 11), the launcher's ball
// (layer 13) or a menu's demonstration ball. It keeps its kind, its pictures and the effects
// riding on it, the fields the chain moves it by, and the glide of a freshly inserted shot; it
// animates and draws itself (rolling or animated picture, shadow, ice, bomb).
//
// The chain links (next, previous) are plain pointers: the chain unlinks a killed ball before
// the scene deletes it. The riding effects are checked handles: a finished effect removes itself.
class CBall : public CDrawedObject {
 public:
  static constexpr float kBallSize = 34.0f;
  static constexpr int kRollingFrames = 60;

  // The pictures loaded by Create, in this order.
  enum Picture {
    kPicIce, kPicFreeze, kPicLightning, kPicBack, kPicFire, kPicPlate, kPicBomb,
    kPicCrosshair, kPicStop, kPicShadow, kPicGold, kPictureCount
  };
  static const char* const kPictureNames[kPictureCount];
  static constexpr const char* kBallPicture = "Graphics\\Shar_All.tga";
  static constexpr const char* kCarriedBonusEffect = "Levels\\bonuses.prs";

  explicit CBall(CObjectManager* owner);
  ~CBall() override;

  MessageRecord* Update(FrameInfo* frame) override;
  // Modes: 0 silent removal, 1 a match, 2 an effect (a carried bonus is lost), 10 a bolt.
  void Kill(int32_t mode = 0) override;
  // Fires the bonus of the ball's kind (its particles, sound and chain action).
  void ActivateBonus();
  int32_t SetVisible(int32_t flag) override;
  bool Render() override;

  using CDrawedObject::Create;
  // Sets the ball up at (x, y); the looks of a bonus kind come from SetupKindVisuals or SetKind.
  int32_t Create(float x, float y, BallKind kind, CCoolChain* chain);
  // Picture, size, frame count, riding effect and activation countdown for the current kind.
  void SetupKindVisuals();
  // Stores a different kind and renews the looks; the same kind changes nothing.
  void SetKind(BallKind newKind);
  int32_t GetColorIndex() const { return ColorIndexOfKind(kind); }
  void AttachSnakeBallEffect();
  void RandomizeShake();
  void StartInsertMotion(float remaining, float total, float step, float offsetX, float offsetY);

  CParticleSystem* KindEffect() const { return kindEffect.Get(); }
  CParticleSystem* CarriedEffect() const { return carriedEffect.Get(); }
  const TextureRecord& PictureRecord(Picture p) const { return pictures[p]; }

  CBall* next = nullptr;      // towards the path end
  CBall* previous = nullptr;  // towards the path start
  ObjectHandle<CParticleSystem> carriedEffect;  // "Levels\bonuses.prs", emits while carrying
  int32_t paintColour = 0;
  ObjectHandle<CParticleSystem> kindEffect;
  int32_t hittable = 0;
  CSmoothValue activation;  // 10 on plain balls, 0.3 on bonus balls
  int32_t goal = 0;
  float shakeX = 0.0f, shakeY = 0.0f;
  int32_t notCounted = 0;
  int32_t comboDepth = 0;
  int32_t skipJoin = 0;
  float shakeAmount = 0.0f;
  uint8_t freezeMark = 0;
  float iceOpacity = 0.0f;
  int32_t countedRemoval = 0;
  float iceCoverage = 0.0f;
  int32_t segmentHead = 0;
  float speed = 0.0f;
  float gap = 0.0f;
  float tangentX = 0.0f, tangentY = 0.0f;
  BonusId carriedBonus = 0;
  float remainingTravel = 0.0f, totalTravel = 0.0f, insertStep = 0.0f;
  float offsetX = 0.0f, offsetY = 0.0f;
  int32_t inserting = 0;
  int32_t previousInserting = 0;
  int32_t driving = 0;
  int32_t collidable = 1;
  int32_t frameCount = 1;
  float rollingPhase = 0.0f;
  CCoolChain* chain = nullptr;  // owner chain; null on the launcher and in menus
  BallKind kind = 1;
  float distance = 0.0f;
  int32_t coin = 0;
  int32_t crystalCarrier = 0;
  uint8_t matchGuard = 1;

 private:
  void UseKindPicture(Picture picture, float size, int32_t frames);
  void StartKindEffect(const char* name, int layerOfEffect);
  void UpdateGlide();
  void UpdatePictureCell();
  void EndKindEffect();
  void ConvertCarriedBonus();
  int ConvertedPaintColour() const;
  // One quad of the local frame from (a, c) to (b, d), over pixels (p, r)..(q, t) of a picture.
  void DrawQuad(const TextureRecord& picture, float a, float b, float c, float d, float p, float q,
                float r, float t, uint32_t argb);

  TextureRecord pictures[kPictureCount];
};
