#pragma once

#include <cstdint>

class CBezierPath;

// The ten words that start a chain. The level mode fills them from the level's settings;
// CObjectManager::CreateCoolChain overwrites the start distance.
struct ChainStartParams {
  CBezierPath* path = nullptr;  // not owned
  int32_t slot = 0;             // 0 or 1: sent with the rear-ball-in-the-well event
  int32_t ballCount = 0;        // COUNT_BALL: length of a random sequence
  float beginSpeed = 0.0f;      // speed of the first ball of a rolled-out sequence
  float normalSpeed = 0.0f;     // stored only: the chain reads the level's settings
  float endSpeed = 0.0f;        // stored only
  float startDistance = 0.0f;   // -32 x ball count: where a rolled-out sequence starts
  float reserved = 0.0f;        // the level's word 7, stored only
  int32_t colourCount = 0;      // stored only
  int32_t saveSlot = 0;         // the player record's saved chain to rebuild
};
