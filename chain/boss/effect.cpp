/*
 * Sets up a still sprite for the boss's effects and plays the explosion strip, whose current
 * picture number is kept in state until the strip ends and the sprite kills itself.
 */
#include "chain/boss/effect.h"

#include "app/frame_info.h"

bool CEffect::Init(const std::string& textureName, float x, float y, float w, float h) {
  const bool made = Create(textureName, w, h, 0);
  SetPosition(x, y);
  state = 0;
  color = 0xFFFFFFFFu;
  sourceX = sourceY = 0.0f;
  return made;
}

MessageRecord* CExplodeBall::Update(FrameInfo* frame) {
  MessageRecord* record = CDrawedObject::Update(frame);
  if (!started) {
    started = 1;
    startTime = frame ? frame->gameTime : 0.0f;
  }
  if (state < 0) return record;
  // At 0.5 s this gives picture 9; picture 20 would come at about 1.05 s, and there the strip
  // ends.
  state = static_cast<int32_t>(localClock * 19.0f);
  if (state > 19) {
    Kill(0);
    return record;
  }
  sourceY = width * static_cast<float>(state);
  return record;
}
