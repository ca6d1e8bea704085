#pragma once

#include <cstdint>

#include "engine/drawed_object.h"
#include "engine/object_handle.h"

class CCoolChain;
class CParticleSystem;

// The lightning bonus (factory type 40, layer 3): 2L + 4 bolts, one every 0.2 s, each
// striking a random ball of the level's chains (alternating between two chains) with a line
// falling onto it. Draws nothing itself. The chains are checked handles: a chain deleted
// mid-strike is simply skipped.
class CLightning : public CDrawedObject {
 public:
  static constexpr int kMaxBolts = 10;
  static constexpr const char* kLineEffect = "Particles\\BonusLightLine_upg0.prs";

  explicit CLightning(CObjectManager* owner) : CDrawedObject(owner) {}
  ~CLightning() override;

  MessageRecord* Update(FrameInfo* frame) override;
  bool Draw() override { return true; }

  using CDrawedObject::Create;
  // The chains of the two slots (either may be null) and the LIGHTING level (clamped to 0..3).
  int32_t Create(CCoolChain* a, CCoolChain* b, int32_t level);

  int BoltCount() const { return 2 * level + 4; }
  CParticleSystem* BoltLine(int i) const { return lines[i].Get(); }

  int32_t level = 0;
  ObjectHandle<CCoolChain> chainA, chainB;

 private:
  void TryBolt(int i);

  ObjectHandle<CParticleSystem> lines[kMaxBolts];
};
