#pragma once

#include <climits>
#include <cstdint>

// One level of the game: world, level within the world, and the kind of goal
// (0 flask, 1 boss, 2 combo, 3 destroy). Stored as three int32 words in the player file.
struct CLevelKey {
  std::int32_t world = 1;
  std::int32_t level = 1;
  std::int32_t goalKind = 0;

  friend bool operator==(const CLevelKey&, const CLevelKey&) = default;
};

// Orders keys by world * 10 + level (32-bit wrap-around arithmetic); the goal kind takes no
// part, so world 1 level 10 and world 2 level 0 compare equal.
inline bool LevelKeyLess(const CLevelKey& a, const CLevelKey& b) {
  auto rank = [](const CLevelKey& k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(k.world) * 10u +
                                     static_cast<std::uint32_t>(k.level));
  };
  return rank(a) < rank(b);
}

// A key the order above ranks without wrapping round (world * 10 + level fits 32 bits) and whose
// goal kind is one of the four. Keys from files outside this are refused.
inline bool LevelKeyInRange(const CLevelKey& k) {
  const std::int64_t rank = std::int64_t(k.world) * 10 + k.level;
  return rank >= INT32_MIN && rank <= INT32_MAX && k.goalKind >= 0 && k.goalKind <= 3;
}

// Comparator for std::map / std::set of level keys.
struct LevelKeyLessFn {
  bool operator()(const CLevelKey& a, const CLevelKey& b) const { return LevelKeyLess(a, b); }
};
