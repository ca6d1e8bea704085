#pragma once

#include <cstdint>

// One ball of a saved or predefined chain, seven words in this order. The player file keeps
// words 0, 3, 2, 1 and 4; the last two are rebuilt as 0.
struct BallDesc {
  std::uint32_t kind = 0;          // kind mask
  std::uint32_t carriedBonus = 0;  // bonus id, 0 for none
  float distance = 0.0f;           // along the path
  std::int32_t segmentHead = 0;
  std::int32_t paintColour = 0;
  std::int32_t notCounted = 0;     // changed by the recolour run
  std::int32_t goal = 0;           // part of a predefined sequence

  friend bool operator==(const BallDesc&, const BallDesc&) = default;
};
